#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/// A selector, or the BER content octets of an object identifier.
using ByteString = std::vector<uint8_t>;

struct BitString {
    /// Takes size - 1 bytes from a text of hexadecimal numbers.
    void loadFromXml(uint32_t newSize, uint32_t newEmptyBit, std::string_view text);

    uint32_t size = 0;     ///< The number of bytes plus one.
    uint32_t emptyBit = 0; ///< Bits not in use in the last byte.
    ByteString data;
};

struct TransportParams {
    uint8_t classOption = 0;
    ByteString TSel;
    uint8_t tpduSize = 0; ///< The size is 2 to this power.
};

struct SessionParams {
    uint8_t protocolOptions = 0;
    uint8_t sessionVersionNumber = 0;
    uint16_t sessionUserRequirments = 0;
    ByteString SSel;
};

struct PresentationParams {
    uint32_t modeSelector = 0;
    ByteString acseAsId;            ///< The abstract syntax of ACSE.
    ByteString mmsSyntaxVersion;    ///< The abstract syntax of MMS.
    ByteString transportSyntaxName; ///< The transfer syntax of both.
    ByteString PSel;
    BitString presentationRequirments;
};

struct AssociationParams {
    BitString protocolVersion;
    ByteString appContextName;
    uint32_t result = 0;
    uint32_t resSourDiag = 0; ///< The source of the result: 0 the service user, 1 the service provider.
    ByteString apTitle;
    ByteString callingApTitle;
    uint32_t aeQualifier = 0;
    uint32_t callingAeQualifier = 0;
    uint32_t aeInvocId = 0;
    uint32_t apInvocId = 0;
};
