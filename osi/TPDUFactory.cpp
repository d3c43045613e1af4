#include "osi/TPDUFactory.h"

#include "osi/ProtocolParamHolder.h"

#include <algorithm>

namespace {

constexpr uint8_t TpktVersion = 3;
constexpr uint8_t EndOfPdu = 0x80;
constexpr uint16_t DefaultTsap = 0x0001;

// A size code is the binary logarithm of the TPDU size.
constexpr uint8_t SmallestSizeCode = 7;
constexpr uint8_t DefaultSizeCode = 10;
constexpr uint8_t LargestSizeCode = 11;
/// What a full segment's payload is short of the TPDU size.
constexpr size_t SegmentReserve = 6;

uint8_t high(size_t value)
{
    return static_cast<uint8_t>(value >> 8);
}

uint8_t low(size_t value)
{
    return static_cast<uint8_t>(value);
}

} // namespace

TPDUFactory::TPDUFactory(uint16_t localReference)
    : connection{localReference, 0},
      transportParams(sharedParams<TransportParams>(&ProtocolParamHolder::getTransportParams)),
      sizeCode_(transportParams->tpduSize)
{
}

Tpdu::Connect TPDUFactory::connectionRequest() const
{
    return connect(Tpdu::CR, 0, DefaultTsap, DefaultTsap);
}

Tpdu::Connect TPDUFactory::connectionConfirm() const
{
    constexpr uint16_t BitZeroOfBothBytes = 0x0101;
    return connect(Tpdu::CC, connection.remoteReference, calledTSEL, callingTSEL | BitZeroOfBothBytes);
}

Tpdu::Connect TPDUFactory::connect(uint8_t code, uint16_t destination, uint16_t callingTsap, uint16_t calledTsap) const
{
    constexpr uint8_t Length = std::tuple_size_v<Tpdu::Connect>;
    const uint16_t source = connection.localReference;
    // clang-format off
    return {TpktVersion, 0, 0, Length,
            Length - Tpdu::CodeOffset, code,
            high(destination), low(destination),
            high(source), low(source),
            transportParams->classOption,
            Tpdu::CallingTsapParameter, 2, high(callingTsap), low(callingTsap),
            Tpdu::CalledTsapParameter, 2, high(calledTsap), low(calledTsap),
            Tpdu::SizeParameter, 1, sizeCode_};
    // clang-format on
}

Tpdu::DataHeader TPDUFactory::dataHeader(size_t payloadLength, bool lastSegment)
{
    const size_t length = std::tuple_size_v<Tpdu::DataHeader> + payloadLength;
    return {TpktVersion, 0, high(length), low(length), 2, Tpdu::DT, lastSegment ? EndOfPdu : uint8_t{0}};
}

void TPDUFactory::setSegmentSize(uint8_t code)
{
    if (code >= SmallestSizeCode)
        sizeCode_ = std::min(sizeCode_, code);
}

size_t TPDUFactory::segmentPayload() const
{
    const bool known = sizeCode_ >= SmallestSizeCode && sizeCode_ <= LargestSizeCode;
    return (size_t{1} << (known ? sizeCode_ : DefaultSizeCode)) - SegmentReserve;
}
