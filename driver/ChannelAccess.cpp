/*
 * Passes channel calls on to the host for m_drv and covers a line without one: opening and polling
 * do nothing, transfers return -1, and the address is empty.
 */
#include "driver/kivMod.h"

#include <cstring>

void CKivProtocol::openDriver()
{
    if (m_drv)
        m_srv->DriverOpen(m_drv);
}

void CKivProtocol::pollDriver()
{
    if (m_drv)
        m_srv->DriverPoll(m_drv);
}

int CKivProtocol::readDriver(void* buffer, int length, uint32_t ms)
{
    return m_drv ? m_srv->DriverRead(m_drv, buffer, length, ms) : -1;
}

int CKivProtocol::writeDriver(const void* buffer, int length, uint32_t ms)
{
    return m_drv ? m_srv->DriverWrite(m_drv, buffer, length, ms) : -1;
}

std::string CKivProtocol::driverAddress() const
{
    // strnlen bounds the length because an address may fill its array without a closing zero.
    return m_drv ? std::string(m_drv->address, strnlen(m_drv->address, sizeof m_drv->address)) : std::string();
}
