/*
 * Prepares the generated type descriptors while the program loads and turns C structures into DER
 * bytes. The preparation walks from the five outermost PDU types through the members of each type,
 * before other threads can use a codec. Encoding collects the pieces that der_encode hands out in
 * one vector. The accessors at the end give descriptorOf in the header the addresses of the
 * descriptors.
 */
#include "asn1/Codecs.h"

#include <set>

namespace {

void settle(asn_TYPE_descriptor_t* type, std::set<asn_TYPE_descriptor_t*>& settled)
{
    // Types can contain themselves, as Data does through its arrays. Marking a type before its
    // members are visited ends the recursion.
    if (!settled.insert(type).second)
        return;
    // Must come before the loop: a derived type takes over its parent's elements in this call, and
    // the loop reads them.
    type->free_struct(type, nullptr, 0);
    for (int i = 0; i < type->elements_count; ++i)
        settle(type->elements[i].type, settled);
}

/// The descriptor of a derived type rewrites itself at its first use, which would be a race between lines.
/// Each is therefore used once, to free nothing, while the library is loaded.
[[maybe_unused]] const bool descriptorsSettled = [] {
    std::set<asn_TYPE_descriptor_t*> settled;
    for (auto* pdu : {&asn_DEF_MMSpdu, &asn_DEF_ACSE_apdu, &asn_DEF_CP_type, &asn_DEF_CPA_PPDU, &asn_DEF_CPC_type})
        settle(pdu, settled);
    return true;
}();

// Zero tells der_encode to go on; a negative result would end the encoding.
int appendPiece(const void* piece, size_t size, void* context)
{
    auto& encoding = *static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(piece);
    encoding.insert(encoding.end(), bytes, bytes + size);
    return 0;
}

} // namespace

std::vector<uint8_t> encodeDer(asn_TYPE_descriptor_t* descriptor, const void* structure)
{
    std::vector<uint8_t> encoding;
    // A failure may come after some pieces were appended. They are dropped, so the caller gets a
    // whole encoding or none.
    if (der_encode(descriptor, const_cast<void*>(structure), appendPiece, &encoding).encoded < 0)
        encoding.clear();
    return encoding;
}

// clang-format off
asn_TYPE_descriptor_t* get_asn_DEF_MMSpdu()       { return &asn_DEF_MMSpdu; }
asn_TYPE_descriptor_t* get_asn_DEF_ACSE_apdu()    { return &asn_DEF_ACSE_apdu; }
asn_TYPE_descriptor_t* get_asn_DEF_AARQ_apdu()    { return &asn_DEF_AARQ_apdu; }
asn_TYPE_descriptor_t* get_asn_DEF_AARE_apdu()    { return &asn_DEF_AARE_apdu; }
asn_TYPE_descriptor_t* get_asn_DEF_CP_type()      { return &asn_DEF_CP_type; }
asn_TYPE_descriptor_t* get_asn_DEF_CPA_PPDU()     { return &asn_DEF_CPA_PPDU; }
asn_TYPE_descriptor_t* get_asn_DEF_CPC_type()     { return &asn_DEF_CPC_type; }
asn_TYPE_descriptor_t* get_asn_DEF_Identifier()   { return &asn_DEF_Identifier; }
asn_TYPE_descriptor_t* get_asn_DEF_OCTET_STRING() { return &asn_DEF_OCTET_STRING; }
// clang-format on
