#pragma once

#include "osi/LayerParams.h"

#include <array>
#include <atomic>
#include <memory>

/// Codes and offsets of ISO 8073 class 0. Offsets count from the start of the TPKT.
struct Tpdu {
    static constexpr uint8_t CR = 0xE0; ///< Connection request.
    static constexpr uint8_t CC = 0xD0; ///< Connection confirm.
    static constexpr uint8_t DT = 0xF0; ///< Data.
    static constexpr uint8_t DR = 0x80; ///< Disconnect request.
    static constexpr uint8_t ER = 0x70; ///< Error: the peer could not take a TPDU.

    static constexpr uint8_t SizeParameter = 0xC0;
    /// 128 octets, which ISO 8073 assumes of a CR or CC that names no size.
    static constexpr uint8_t StandardSizeCode = 7;
    static constexpr uint8_t CallingTsapParameter = 0xC1;
    static constexpr uint8_t CalledTsapParameter = 0xC2;

    static constexpr size_t LengthIndicatorOffset = 4; ///< The header's length, which does not count itself.
    static constexpr size_t CodeOffset = 5;
    static constexpr size_t EndOfPduOffset = 6;
    static constexpr size_t SourceReferenceOffset = 8;
    static constexpr size_t RejectCauseOffset = 8;       ///< Of an ER.
    static constexpr size_t DisconnectReasonOffset = 10; ///< Of a DR.
    static constexpr size_t ParametersOffset = 11;

    using Connect = std::array<uint8_t, 22>;
    using DataHeader = std::array<uint8_t, 7>;
};

struct TransportConnection {
    uint16_t localReference = 0;
    uint16_t remoteReference = 0;
};

/// The transport selectors of the last CR that any stack of the process received.
inline std::atomic<uint16_t> callingTSEL{0};
inline std::atomic<uint16_t> calledTSEL{0};

/// Builds TPDUs, each with its TPKT header.
class TPDUFactory {
public:
    explicit TPDUFactory(uint16_t localReference);

    Tpdu::Connect connectionRequest() const;
    Tpdu::Connect connectionConfirm() const;
    static Tpdu::DataHeader dataHeader(size_t payloadLength, bool lastSegment);

    /// Lowers the TPDU size code to the peer's, for this connection and all later ones.
    void setSegmentSize(uint8_t code);
    /// The most bytes that one DT carries.
    size_t segmentPayload() const;

    TransportConnection connection;

private:
    Tpdu::Connect connect(uint8_t code, uint16_t destination, uint16_t callingTsap, uint16_t calledTsap) const;

    std::shared_ptr<const TransportParams> transportParams;
    uint8_t sizeCode_;
};
