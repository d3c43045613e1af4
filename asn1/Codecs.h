#pragma once

// The generated codecs, and what makes their C structures safe and brief to use from C++.

#include <ACSE-apdu.h>
#include <CP-type.h>
#include <CPA-PPDU.h>
#include <CPC-type.h>
#include <MMSpdu.h>
#include <RequestHead.h>

#include "asn1/Lists.h"
#include "asn1/Members.h"

#include <cstdint>
#include <memory>
#include <vector>

asn_TYPE_descriptor_t* get_asn_DEF_MMSpdu();
asn_TYPE_descriptor_t* get_asn_DEF_ACSE_apdu();
asn_TYPE_descriptor_t* get_asn_DEF_AARQ_apdu();
asn_TYPE_descriptor_t* get_asn_DEF_AARE_apdu();
asn_TYPE_descriptor_t* get_asn_DEF_CP_type();
asn_TYPE_descriptor_t* get_asn_DEF_CPA_PPDU();
asn_TYPE_descriptor_t* get_asn_DEF_CPC_type();
asn_TYPE_descriptor_t* get_asn_DEF_Identifier();
asn_TYPE_descriptor_t* get_asn_DEF_OCTET_STRING();

/// The descriptor of each type that can be owned, decoded and encoded by itself.
template <class T>
asn_TYPE_descriptor_t* descriptorOf() = delete;
// clang-format off
template <> inline asn_TYPE_descriptor_t* descriptorOf<MMSpdu>()          { return get_asn_DEF_MMSpdu(); }
template <> inline asn_TYPE_descriptor_t* descriptorOf<RequestHead>()     { return &asn_DEF_RequestHead; }
template <> inline asn_TYPE_descriptor_t* descriptorOf<Data>()            { return &asn_DEF_Data; }
template <> inline asn_TYPE_descriptor_t* descriptorOf<TypeDescription>() { return &asn_DEF_TypeDescription; }
template <> inline asn_TYPE_descriptor_t* descriptorOf<ACSE_apdu>()       { return get_asn_DEF_ACSE_apdu(); }
template <> inline asn_TYPE_descriptor_t* descriptorOf<AARQ_apdu>()       { return get_asn_DEF_AARQ_apdu(); }
template <> inline asn_TYPE_descriptor_t* descriptorOf<AARE_apdu>()       { return get_asn_DEF_AARE_apdu(); }
template <> inline asn_TYPE_descriptor_t* descriptorOf<CP_type>()         { return get_asn_DEF_CP_type(); }
template <> inline asn_TYPE_descriptor_t* descriptorOf<CPA_PPDU>()        { return get_asn_DEF_CPA_PPDU(); }
template <> inline asn_TYPE_descriptor_t* descriptorOf<CPC_type_t>()      { return get_asn_DEF_CPC_type(); }
// clang-format on

template <class T>
struct AsnDeleter {
    void operator()(T* structure) const { ASN_STRUCT_FREE(*descriptorOf<T>(), structure); }
};

/// Owns a generated structure and everything reachable from it.
template <class T>
using AsnPtr = std::unique_ptr<T, AsnDeleter<T>>;

using MmsPduPtr = AsnPtr<MMSpdu>;
using DataPtr = AsnPtr<Data>;
using TypeDescriptionPtr = AsnPtr<TypeDescription>;
using AcseApduPtr = AsnPtr<ACSE_apdu>;

/// A new, zeroed structure.
template <class T>
AsnPtr<T> makeAsn()
{
    return AsnPtr<T>(allocateZeroed<T>());
}

/// Hands an owned structure over to a SEQUENCE OF.
template <class List, class T>
T& append(List& list, AsnPtr<T> element)
{
    T& slot = append(list);
    std::swap(slot, *element);
    return slot;
}

template <class T>
struct Decoded {
    AsnPtr<T> value; ///< Empty when the bytes are malformed or incomplete.
    size_t consumed = 0;
};

/// Decodes the structure at the front of the bytes; what follows it is not looked at.
template <class T>
Decoded<T> decodeBer(const void* bytes, size_t size)
{
    void* structure = nullptr;
    const asn_dec_rval_t result = ber_decode(nullptr, descriptorOf<T>(), &structure, bytes, size);
    AsnPtr<T> owner(static_cast<T*>(structure));
    if (result.code != RC_OK)
        return {};
    return {std::move(owner), result.consumed};
}

std::vector<uint8_t> encodeDer(asn_TYPE_descriptor_t* descriptor, const void* structure);

/// No bytes when the structure is incomplete, as with a CHOICE that has nothing selected.
template <class T>
std::vector<uint8_t> encodeDer(const T& structure)
{
    return encodeDer(descriptorOf<T>(), &structure);
}

/// Stores the encoding of a structure in an open type; false when it cannot be encoded.
template <class T>
bool embed(ANY_t& any, const T& structure)
{
    return ANY_fromType(&any, descriptorOf<T>(), const_cast<T*>(&structure)) == 0;
}
