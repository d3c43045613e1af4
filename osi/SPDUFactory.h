#pragma once

#include "osi/LayerParams.h"

#include <array>
#include <atomic>
#include <memory>

/// Codes of ISO 8327.
struct Spdu {
    static constexpr uint8_t GT = 0x01; ///< Give tokens; it stands in front of every DT.
    static constexpr uint8_t DT = 0x01; ///< Data transfer.
    static constexpr uint8_t CN = 0x0D; ///< Connect.
    static constexpr uint8_t AC = 0x0E; ///< Accept.
    static constexpr uint8_t AB = 0x19; ///< Abort.

    static constexpr uint8_t UserData = 0xC1;
    /// In place of a length above 254, which then follows in two bytes.
    static constexpr uint8_t LongLength = 0xFF;

    static constexpr std::array<uint8_t, 4> DataHeader{GT, 0, DT, 0};
};

/// The session selectors of the last CN that any stack of the process received.
inline std::atomic<uint16_t> callingSSE{0};
inline std::atomic<uint16_t> calledSSE{0};

/// Builds the header that an SPDU has in front of so many bytes of user data.
class SPDUFactory {
public:
    SPDUFactory();

    ByteString connectHeader(size_t dataLength) const;
    ByteString acceptHeader(size_t dataLength) const;
    static ByteString abortHeader(size_t dataLength);

private:
    /// The parameters that CN and AC have in common.
    ByteString negotiatedParameters() const;

    std::shared_ptr<const SessionParams> sessionParams;
};
