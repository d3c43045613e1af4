#pragma once

#include "osi/BuferPool.h"
#include "osi/Reassembly.h"
#include "osi/StackCodes.h"

#include <array>
#include <string>
#include <string_view>

class AbstractProtocolLayer;
class MyBuf;
struct MMSpdu;

/// The events that a layer has raised for its neighbours and not yet passed on.
struct EventHolder {
    StackEvent forUpper = StackEvent::None;
    StackEvent forLower = StackEvent::None;
};

/// What the layers of one stack share. They always work on the newest buffer of either queue.
class ProtocolMemento {
public:
    ProtocolMemento();
    ~ProtocolMemento();
    ProtocolMemento(const ProtocolMemento&) = delete;
    ProtocolMemento& operator=(const ProtocolMemento&) = delete;

    void ResetMemento();

    /// Queues a copy of the bytes. Returns the count before.
    int AcceptIngoingPDU(const uint8_t* bytes, size_t count);
    /// Null when the queue is empty.
    IngoingProtocolBufer* GetIngoingPDUToLayer() { return ingoing_.newest(); }
    /// Moves the oldest PDU out. Returns its length, or -1 when there is none.
    int GetIngoingPDU(MyBuf& destination);
    /// Returns the count that remains.
    int DeleteLastIngoingPDU();
    void DeleteIngoingBufers();
    void IncCountOfIngoing() { ingoing_.push(); }
    void DecCountOfIngoing() { ingoing_.popNewest(); }
    int GetCountOfIngoing() const { return ingoing_.count(); }
    bool IngoingQueueIsEmpty() const { return ingoing_.count() == 0; }
    int GetIngoingCapacity() const { return ingoing_.capacity(); }

    /// Queues a copy of the bytes.
    void AcceptOutgoingPDU(const uint8_t* bytes, size_t count) { outgoing_.push().Add(bytes, count); }
    /// Null when the queue is empty.
    OutgoingProtocolBufer* GetOutgoingPDUToLayer() { return outgoing_.newest(); }
    /// Puts a header in front of the newest outgoing PDU, if there is one.
    void prependToOutgoing(const uint8_t* header, size_t count);
    /// The size of the newest outgoing PDU; 0 when there is none.
    size_t outgoingSize();
    /// Moves the newest PDU out. Returns its length, or -1 when there is none.
    int GetOutgoingPDU(MyBuf& destination);
    /// Returns the count that remains.
    int DeleteLastOutgoingPDU();
    void IncCountOfOutgoing() { outgoing_.push(); }
    void DecCountOfOutgoing() { outgoing_.popNewest(); }
    int GetCountOfOutgoing() const { return outgoing_.count(); }
    bool OutgoingQueueIsEmpty() const { return outgoing_.count() == 0; }
    int GetOutgoingCapacity() const { return outgoing_.capacity(); }

    std::string getLastError() const { return lastError_; }
    void setLastError(std::string_view text) { lastError_ = text; }
    /// Changes the status and says why.
    void setStatus(StackStatus newStatus, std::string_view reason);
    /// Removes the PDU being received: nothing of it goes further up.
    void dropIngoingPDU();
    /// Drops the PDU being received and closes the stack.
    void refuseIngoingPDU(std::string_view reason);

    struct LayerRecord {
        std::unique_ptr<AbstractProtocolLayer> layer;
        StateId state{};
        EventHolder events;
    };
    LayerRecord& record(LayerIndex index) { return layers_[static_cast<size_t>(index)]; }
    AbstractProtocolLayer& layer(LayerIndex index) { return *record(index).layer; }

    StackStatus status = StackStatus::STACK_CLOSED;
    /// Set by a layer that has completed a PDU for the layer above it or for the user.
    bool userPduReady = false;
    /// The caller's PDU, for as long as it is being encoded.
    const MMSpdu* outgoingMms = nullptr;
    Reassembly reassembly;

private:
    BuferPool<IngoingProtocolBufer> ingoing_;
    BuferPool<OutgoingProtocolBufer> outgoing_;
    std::array<LayerRecord, 3> layers_;
    std::string lastError_;
};
