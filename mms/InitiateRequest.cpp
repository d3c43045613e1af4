/*
 * Builds the initiate request PDU from the proposed parameters. The numbers are copied straight
 * in, while the two bit strings are decoded from configured text by setFromHex, with a fixed
 * default behind each.
 */
#include "mms/InitiateRequest.h"

#include "config/MmsParameters.h"
#include "core/UMystringOper.h"

#include <climits>

namespace {

constexpr std::string_view DefaultParameterCbb = "fb00";
constexpr std::string_view DefaultServices = "0000000000000000000100";

/// A text that gives no octets stands for the default, and one that gives too many is cut.
void setFromHex(BIT_STRING_t& bits, int bitCount, std::string text, std::string_view defaultText)
{
    std::vector<uint8_t> octets;
    if (OctStr2Buf(text.data(), octets) <= 0)
        OctStr2Buf(defaultText, octets);
    // Rounds up to whole octets, and what is left over becomes the count of unused bits: 11 bits
    // give (11 + 7) / 8 = 2 octets, with 16 - 11 = 5 bits unused.
    const int size = (bitCount + CHAR_BIT - 1) / CHAR_BIT;
    setBits(bits, std::string(octets.begin(), octets.end()).substr(0, size), size * CHAR_BIT - bitCount);
}

} // namespace

MmsPduPtr MakeMMSInitRequest(const vuTabMMSProtInfo& proposed)
{
    auto pdu = makeAsn<MMSpdu>();
    pdu->present = MMSpdu_PR_initiate_RequestPDU;

    InitiateRequest& request = pdu->choice.initiate_RequestPDU;
    // This field is optional in the PDU and held by pointer, so it has to be allocated before it
    // can take a value.
    allocate(request.localDetailCalling) = proposed.NegMMSPduSize;
    request.proposedMaxServOutstandingCalling = proposed.NegMaxOutstandReqCalling;
    request.proposedMaxServOutstandingCalled = proposed.NegMaxOutstandReqCalled;
    allocate(request.proposedDataStructureNestingLevel) = proposed.NegDataNestingLevel;

    InitRequestDetail& detail = request.initRequestDetail;
    detail.proposedVersionNumber = proposed.MMSVersNum;
    setFromHex(detail.proposedParameterCBB, vuTabMMSProtInfo::ParameterCbbBits, proposed.NegParCBBs.Text,
               DefaultParameterCbb);
    setFromHex(detail.servicesSupportedCalling, vuTabMMSProtInfo::ServicesSupportedBits, proposed.ServicesSuppCall.Text,
               DefaultServices);
    return pdu;
}
