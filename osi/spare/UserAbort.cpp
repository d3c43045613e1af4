// Aborting an association, in the presentation and the session layer. The line just closes its channel instead.

#include "osi/PLState.h"
#include "osi/PPDUFactory.h"
#include "osi/SLState.h"

#include <QtGlobal>

#include <algorithm>

namespace {

/// The size of an ARU's header while all its lengths take one byte.
constexpr size_t AruHeaderLength = 22;

constexpr uint8_t ConstructedZeroTag = 0xA0;
constexpr uint8_t SequenceTag = 0x30;
constexpr uint8_t FullyEncodedDataTag = 0x61;

} // namespace

// Bypasses AUABreqHandler, so no ABRT is added to the ARU.
StateId PLState::abortOnUserRequest()
{
    qDebug("Abort on PUABreq");
    return PUABreqHandler();
}

// Queues the ABRT first, so that PUABreqHandler finds it as the user data to put the ARU header in
// front of.
StateId PLState::AUABreqHandler()
{
    const ByteString abrt = PPDUFactory::GetACSEAB();
    memento_.AcceptOutgoingPDU(abrt.data(), abrt.size());
    return PUABreqHandler();
}

StateId PLState::PUABreqHandler()
{
    if (memento_.OutgoingQueueIsEmpty())
        memento_.IncCountOfOutgoing();
    const ByteString aru = PPDUFactory::GetARU(memento_.outgoingSize());
    memento_.prependToOutgoing(aru.data(), aru.size());
    signalLower(StackEvent::SUABreq);
    return StateId::Sta10;
}

StateId PLState::ARUHandler()
{
    if (auto* pdu = memento_.GetIngoingPDUToLayer()) {
        pdu->Strip(AruHeaderLength);
        // An ARU that carried nothing behind its header leaves an empty PDU, which is removed from
        // the queue.
        if (pdu->GetSize() == 0)
            memento_.DeleteLastIngoingPDU();
    }
    memento_.setStatus(StackStatus::STACK_CLOSED, "Presentation Layer. Get ARU_PDU. Set STACK_CLOSED.");
    memento_.userPduReady = true;
    return StateId::Sta10;
}

StateId SLState::sendAbort()
{
    // The header is sized from the waiting PDU, and the finished SPDU is handed over before the
    // transport layer is told to disconnect.
    prepend(SPDUFactory::abortHeader(memento_.outgoingSize()));
    memento_.layer(LayerIndex::Transport).AcceptOutgoingPDU();
    return disconnectTransport();
}

ByteString PPDUFactory::GetACSEAB()
{
    return {0x64, 0x03, 0x80, 0x01, 0x00};
}

// Returns the header alone; length is that of the user data to follow it. For 5 bytes of user data
// the four enclosed lengths are, from the inside out, 5, 5 + 5 = 10, 5 + 7 = 12 and 5 + 20 = 25,
// and the header takes 22 bytes.
ByteString PPDUFactory::GetARU(size_t length)
{
    // Written from the back, so that each length is known when its turn comes.
    Scratch scratch{};
    size_t index = scratch.size();
    const auto put = [&](std::initializer_list<uint8_t> bytes) {
        index -= bytes.size();
        std::copy(bytes.begin(), bytes.end(), &scratch[index]);
    };
    const auto enclose = [&](uint8_t tag) {
        // The user data is not in scratch, so its length is added to the count of bytes written so
        // far. The tag is put after the length because it stands before it in memory.
        LengthConverter(scratch, length + scratch.size() - index, index);
        put({tag});
    };

    enclose(ConstructedZeroTag);
    put({0x02, 0x01, AcseContext});
    enclose(SequenceTag);
    enclose(FullyEncodedDataTag);
    // The context list: ACSE with the transfer syntax 2.1.1.
    put({ConstructedZeroTag, 0x09, SequenceTag, 0x07, 0x02, 0x01, AcseContext, 0x06, 0x02, 0x51, 0x01});
    enclose(ConstructedZeroTag);
    return {scratch.begin() + index, scratch.end()};
}

// Writes a BER length backwards from index and returns how many bytes it took: 5 gives 05, 200
// gives 81 c8 and 300 gives 82 01 2c. Two value bytes hold lengths up to 65535.
size_t PPDUFactory::LengthConverter(Scratch& scratch, size_t length, size_t& index)
{
    constexpr uint8_t LongForm = 0x80;
    scratch[--index] = static_cast<uint8_t>(length);
    if (length < LongForm)
        return 1;
    const uint8_t valueBytes = length > UINT8_MAX ? 2 : 1;
    if (valueBytes == 2)
        scratch[--index] = static_cast<uint8_t>(length >> 8);
    scratch[--index] = LongForm | valueBytes;
    return 1 + valueBytes;
}
