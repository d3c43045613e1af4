#include "osi/SPDUFactory.h"

#include "osi/ProtocolBufer.h"
#include "osi/ProtocolParamHolder.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint8_t ConnectAcceptItem = 0x05;
constexpr uint8_t TransportDisconnect = 0x11;
constexpr uint8_t ProtocolOptions = 0x13;
constexpr uint8_t UserRequirements = 0x14;
constexpr uint8_t VersionNumber = 0x16;
constexpr uint8_t CallingSelector = 0x33;
constexpr uint8_t CalledSelector = 0x34;

constexpr uint16_t DefaultSelector = 0x0001;
constexpr uint8_t ReleasedByUserAbort = 0x03;

ByteString operator+(ByteString front, const ByteString& back)
{
    std::copy(back.begin(), back.end(), std::back_inserter(front));
    return front;
}

ByteString twoBytes(size_t value)
{
    ByteString bytes(2);
    Short2Uchar(static_cast<uint16_t>(value), bytes.data());
    return bytes;
}

ByteString codeAndLength(uint8_t code, size_t length)
{
    if (length < Spdu::LongLength)
        return {code, static_cast<uint8_t>(length)};
    return ByteString{code, Spdu::LongLength} + twoBytes(length);
}

ByteString parameter(uint8_t code, const ByteString& value)
{
    return codeAndLength(code, value.size()) + value;
}

ByteString header(uint8_t spdu, const ByteString& parameters, size_t dataLength)
{
    const ByteString body = parameters + codeAndLength(Spdu::UserData, dataLength);
    return codeAndLength(spdu, body.size() + dataLength) + body;
}

} // namespace

SPDUFactory::SPDUFactory() : sessionParams(sharedParams<SessionParams>(&ProtocolParamHolder::getSessionParams)) {}

ByteString SPDUFactory::connectHeader(size_t dataLength) const
{
    const ByteString selector = twoBytes(DefaultSelector);
    const ByteString selectors = parameter(CallingSelector, selector) + parameter(CalledSelector, selector);
    return header(Spdu::CN, negotiatedParameters() + selectors, dataLength);
}

ByteString SPDUFactory::acceptHeader(size_t dataLength) const
{
    return header(Spdu::AC, negotiatedParameters(), dataLength);
}

ByteString SPDUFactory::abortHeader(size_t dataLength)
{
    return header(Spdu::AB, parameter(TransportDisconnect, {ReleasedByUserAbort}), dataLength);
}

ByteString SPDUFactory::negotiatedParameters() const
{
    const ByteString options = parameter(ProtocolOptions, {sessionParams->protocolOptions});
    const ByteString version = parameter(VersionNumber, {sessionParams->sessionVersionNumber});
    return parameter(ConnectAcceptItem, options + version) +
           parameter(UserRequirements, twoBytes(sessionParams->sessionUserRequirments));
}
