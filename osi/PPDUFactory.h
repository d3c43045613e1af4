#pragma once

#include "asn1/Codecs.h"
#include "osi/LayerParams.h"
#include "osi/ProtocolMemento.h"

/// Builds presentation and ACSE PDUs around the memento's MMS PDU.
class PPDUFactory {
public:
    /// The presentation contexts that the CP defines.
    static constexpr uint8_t AcseContext = 1;
    static constexpr uint8_t MmsContext = 3;

    explicit PPDUFactory(ProtocolMemento& memento);

    // Each queues a new outgoing PDU; false, with nothing queued, when the MMS PDU cannot be encoded.
    bool GetCP();
    bool getCPA();
    bool getDt();

    /// The header of an abort PPDU in front of so many bytes of ACSE PDU.
    static ByteString GetARU(size_t length);
    /// The ACSE abort, ABRT, with the service user as its source.
    static ByteString GetACSEAB();

    /// The first context identifier of the CP that was received.
    uint32_t presentationContextId = 0;

private:
    using Scratch = std::array<uint8_t, 32>;

    AcseApduPtr getAARQ() const;
    AcseApduPtr getAARE() const;

    bool setUserInformation(Association_information& information) const;
    template <class Pdu>
    static bool setUserData(User_data& userData, long context, const Pdu& pdu)
    {
        return embed(addPdvList(userData, context), pdu);
    }
    static ANY_t& addPdvList(User_data& userData, long context);
    static void setTitle(AP_title& title, const ByteString& identifier);
    static void setQualifier(AE_qualifier& qualifier, uint32_t value);
    static void setSelector(OCTET_STRING_t& selector, const ByteString& bytes);
    static uint8_t* octet2Buf(const ByteString& bytes);
    static void string2ObjectIdentifier(OBJECT_IDENTIFIER_t& identifier, const ByteString& contents);
    static void bitString2BIT_STRING(BIT_STRING_t& bits, const BitString& source);
    /// Writes a BER length that ends in front of `index` and moves the index to its start. Returns its size.
    static size_t LengthConverter(Scratch& scratch, size_t length, size_t& index);

    bool queue(asn_TYPE_descriptor_t* descriptor, void* structure);

    ProtocolMemento& memento_;
    IngoingProtocolBufer encoding_;
    std::shared_ptr<const PresentationParams> presentationParams;
    std::shared_ptr<const AssociationParams> associationParams;
};
