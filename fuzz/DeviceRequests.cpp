/*
 * Builds the requests with one shared invoke id, which the nested ones carry ahead of the element
 * that names the service.
 */
#include "fuzz/DeviceRequests.h"

#include "tools/ied/Pdus.h"
#include "tools/ied/wire/Ber.h"

namespace fuzz {

std::vector<Bytes> deviceRequests()
{
    using namespace sim::ber;
    constexpr std::uint32_t InvokeId = 7;
    // BER tag numbers above 30 need a further octet, so 79 gives the long tag.
    constexpr unsigned Rename = 3, Unassigned = 79;
    return {sim::pdu::identifyRequest(InvokeId), nest(group(0), {integer(Integer, InvokeId), element(group(Rename))}),
            nest(group(0), {integer(Integer, InvokeId), element(field(Unassigned))})};
}

} // namespace fuzz
