#include "osi/ProtocolMemento.h"

#include "core/USockInfo.h"
#include "osi/RootClasses.h"

namespace {

int copyOut(const AbstractProtocolBufer* pdu, MyBuf& destination)
{
    if (!pdu)
        return -1;
    const int length = static_cast<int>(pdu->GetSize());
    destination.Clear();
    destination.Add(pdu->data(), length);
    return length;
}

} // namespace

ProtocolMemento::ProtocolMemento() = default;
ProtocolMemento::~ProtocolMemento() = default;

void ProtocolMemento::ResetMemento()
{
    DeleteIngoingBufers();
    outgoing_.clear();
    userPduReady = false;
    outgoingMms = nullptr;
    lastError_.clear();
}

int ProtocolMemento::AcceptIngoingPDU(const uint8_t* bytes, size_t count)
{
    ingoing_.push().Add(bytes, count);
    return ingoing_.count() - 1;
}

int ProtocolMemento::GetIngoingPDU(MyBuf& destination)
{
    const int length = copyOut(ingoing_.oldest(), destination);
    ingoing_.popOldest();
    return length;
}

int ProtocolMemento::DeleteLastIngoingPDU()
{
    ingoing_.popNewest();
    return ingoing_.count();
}

void ProtocolMemento::DeleteIngoingBufers()
{
    ingoing_.clear();
    reassembly.discard();
}

void ProtocolMemento::prependToOutgoing(const uint8_t* header, size_t count)
{
    if (auto* pdu = outgoing_.newest())
        pdu->Add(header, count);
}

size_t ProtocolMemento::outgoingSize()
{
    return OutgoingQueueIsEmpty() ? 0 : outgoing_.newest()->GetSize();
}

int ProtocolMemento::GetOutgoingPDU(MyBuf& destination)
{
    const int length = copyOut(outgoing_.newest(), destination);
    outgoing_.popNewest();
    return length;
}

int ProtocolMemento::DeleteLastOutgoingPDU()
{
    outgoing_.popNewest();
    return outgoing_.count();
}

void ProtocolMemento::setStatus(StackStatus newStatus, std::string_view reason)
{
    status = newStatus;
    setLastError(reason);
}

void ProtocolMemento::dropIngoingPDU()
{
    DeleteLastIngoingPDU();
    userPduReady = false;
}

void ProtocolMemento::refuseIngoingPDU(std::string_view reason)
{
    dropIngoingPDU();
    setStatus(StackStatus::STACK_CLOSED, reason);
}
