#include "osi/PPDUUnwrapping.h"

#include "asn1/Codecs.h"
#include "osi/BerFraming.h"

#include <cstring>
#include <optional>

namespace {

const PDV_list* firstPdvList(const User_data* userData)
{
    if (!userData || userData->present != User_data_PR_fully_encoded_data)
        return nullptr;
    const auto lists = itemsOf(userData->choice.fully_encoded_data);
    return lists.empty() ? nullptr : &lists[0];
}

template <class ConnectPpdu>
const PDV_list* firstPdvListOfConnect(const ConnectPpdu& ppdu)
{
    return ppdu.normal_mode_parameters ? firstPdvList(ppdu.normal_mode_parameters->user_data) : nullptr;
}

const ANY_t* valueOf(const PDV_list* list)
{
    if (!list || list->presentation_data_values.present != PDV_values_PR_single_ASN1_type)
        return nullptr;
    return &list->presentation_data_values.choice.single_ASN1_type;
}

const ANY_t* valueOf(const Association_information* information)
{
    if (!information || itemsOf(*information).empty())
        return nullptr;
    const External_encoding& encoding = itemsOf(*information)[0].encoding;
    return encoding.present == External_encoding_PR_single_ASN1_type ? &encoding.choice.single_ASN1_type : nullptr;
}

/// Where the value embedded in presentation data begins, when the data has the plain form that peers send:
/// fully encoded, with one PDV list whose single ASN.1 value fills it to the end. Nothing for any other form,
/// which the codec then reads.
std::optional<size_t> plainDataValueAt(const uint8_t* bytes, size_t size)
{
    constexpr uint8_t FullyEncodedData = 0x61;
    constexpr uint8_t Sequence = 0x30;
    constexpr uint8_t ObjectIdentifier = 0x06;
    constexpr uint8_t Integer = 0x02;
    constexpr uint8_t SingleAsn1Type = 0xA0;
    constexpr size_t LongestContextId = 4;

    const auto data = berElementAt(bytes, 0, size);
    if (!data || data->identifier != FullyEncodedData)
        return std::nullopt;
    const auto list = berElementAt(bytes, data->contentAt, data->end);
    if (!list || list->identifier != Sequence || list->end != data->end)
        return std::nullopt;
    auto member = berElementAt(bytes, list->contentAt, list->end);
    if (member && member->identifier == ObjectIdentifier)
        member = berElementAt(bytes, member->end, list->end);
    if (!member || member->identifier != Integer || member->contentLength() == 0 ||
        member->contentLength() > LongestContextId)
        return std::nullopt;
    const auto values = berElementAt(bytes, member->end, list->end);
    if (!values || values->identifier != SingleAsn1Type || values->end != list->end)
        return std::nullopt;
    const auto value = berElementAt(bytes, values->contentAt, values->end);
    if (!value || value->end != values->end || !isWellFramed(bytes, *value))
        return std::nullopt;
    return value->at;
}

template <class Outer, class FindValue>
bool unwrap(IngoingProtocolBufer& pdu, FindValue findValue)
{
    const auto outer = decodeBer<Outer>(pdu.data(), pdu.GetSize());
    const ANY_t* value = outer.value ? findValue(*outer.value) : nullptr;
    if (!value || value->size <= 0)
        return false;

    // The value nearly always ends where the outer PDU does. It does not when end-of-contents octets or further
    // members follow it; the decoder's copy serves then.
    const auto length = static_cast<size_t>(value->size);
    if (length <= outer.consumed && std::memcmp(pdu.data() + outer.consumed - length, value->buf, length) == 0) {
        pdu.Strip(outer.consumed - length);
    } else {
        pdu.Clear();
        pdu.Add(value->buf, length);
    }
    return true;
}

} // namespace

bool unwrapCP(IngoingProtocolBufer& pdu, uint32_t& contextId)
{
    return unwrap<CP_type>(pdu, [&contextId](const CP_type& cp) {
        const PDV_list* list = firstPdvListOfConnect(cp);
        if (list)
            contextId = static_cast<uint32_t>(list->presentation_context_identifier);
        return valueOf(list);
    });
}

bool unwrapCPA(IngoingProtocolBufer& pdu)
{
    return unwrap<CPA_PPDU>(pdu, [](const CPA_PPDU& cpa) { return valueOf(firstPdvListOfConnect(cpa)); });
}

bool unwrapCPC(IngoingProtocolBufer& pdu)
{
    // Every MMS PDU comes this way, and the codec would copy the whole of it.
    if (const auto valueAt = plainDataValueAt(pdu.data(), pdu.GetSize())) {
        pdu.Strip(*valueAt);
        return true;
    }
    return unwrap<CPC_type_t>(pdu, [](const CPC_type_t& cpc) { return valueOf(firstPdvList(&cpc)); });
}

bool unwrapAARQ(IngoingProtocolBufer& pdu)
{
    return unwrap<AARQ_apdu>(pdu, [](const AARQ_apdu& aarq) { return valueOf(aarq.user_information); });
}

bool unwrapAARE(IngoingProtocolBufer& pdu)
{
    return unwrap<AARE_apdu>(pdu, [](const AARE_apdu& aare) { return valueOf(aare.user_information); });
}
