/*
 * Runs the connection states of the transport layer. Handlers work on the memento, which holds the
 * queues, the status and the reassembly, and return the state to enter next. A calling stack goes
 * from CLOSED through WFCC to OPEN, a called one from CLOSED through WFRESP to OPEN. In OPEN,
 * CreatePDU puts data headers on outgoing PDUs and DTHandler joins ingoing segments.
 * TransportStateFactory builds the states and passes the same TPDUFactory to them all.
 */
#include "osi/TransportLayer.h"

#include "osi/TLState.h"

namespace {

class CLOSED final : public TLState {
public:
    using TLState::TLState;

    StateId TCONreqHandler() override
    {
        // The connection request is queued straight away, so a calling stack reaches WFCC without
        // passing through WFNC.
        queue(factory_.connectionRequest());
        memento_.status = StackStatus::CON_REQ_TRANS;
        return StateId::WFCC;
    }

    StateId CRHandler() override
    {
        factory_.connection.remoteReference = shortAt(received(), Tpdu::SourceReferenceOffset);
        if (!takeConnectParameters())
            return StateId::CLOSED;
        signalUpper(StackEvent::TCONind);
        memento_.setStatus(StackStatus::CON_EST_TRANS,
                           "Transport Layer in state CLOSED. Get CR_PDU. Set CON_EST_TRANS");
        return StateId::WFRESP;
    }
};

class WFNC final : public TLState {
public:
    using TLState::TLState;

    StateId NCONconfHandler() override
    {
        queue(factory_.connectionRequest());
        return StateId::WFCC;
    }

    StateId TDISreqHandler() override { return indicateDisconnect(); }
};

class WFCC final : public TLState {
public:
    using TLState::TLState;

    // The session is told nothing yet: the confirm reaches it together with the Initiate request.
    StateId CCHandler() override
    {
        if (!takeConnectParameters())
            return StateId::CLOSED;
        memento_.setStatus(StackStatus::CON_EST_TRANS, "Transport Layer in state WFCC. Get CC_PDU. Set CON_EST_TRANS");
        return StateId::OPEN;
    }

    StateId TDISreqHandler() override
    {
        return close("Transport Layer in state WFCC. Get event TDISreqHandler. Set STACK_CLOSED.");
    }

    StateId NRSTindHandler() override { return indicateDisconnect(); }
};

class WFRESP final : public TLState {
public:
    using TLState::TLState;

    StateId TCONrespHandler() override
    {
        memento_.setStatus(StackStatus::CON_EST_TRANS,
                           "Transport Layer in state WFRESP. Get event TCONresp. Set CON_EST_TRANS");
        queue(factory_.connectionConfirm());
        return StateId::OPEN;
    }

    StateId TDISreqHandler() override { return StateId::CLOSED; }
    StateId NRSTindHandler() override { return indicateDisconnect(); }
};

class OPEN final : public TLState {
public:
    using TLState::TLState;

    // Frames the waiting PDU as one TPDU or several and returns the count of outgoing TPDUs, or -1
    // if the queue is empty.
    int CreatePDU() override
    {
        if (memento_.OutgoingQueueIsEmpty())
            return -1;
        if (memento_.outgoingSize() <= factory_.segmentPayload())
            frame(true);
        else
            cutIntoSegments();
        return memento_.GetCountOfOutgoing();
    }

    StateId DTHandler() override
    {
        IngoingProtocolBufer& segment = received();
        if (!memento_.reassembly.hasRoomFor(segment))
            return refuseOversizedPdu();

        // The flag is read before Strip takes away the header that holds it.
        const bool last = segment.GetByte(Tpdu::EndOfPduOffset) != 0;
        segment.Strip(std::tuple_size_v<Tpdu::DataHeader>);
        if (last) {
            memento_.reassembly.complete(segment);
            memento_.userPduReady = true;
        } else {
            // The append comes before the drop, since segment refers to the buffer that is
            // dropped.
            memento_.reassembly.append(segment);
            memento_.dropIngoingPDU();
        }
        return StateId::OPEN;
    }

    StateId TDISreqHandler() override
    {
        return close("Transport Layer in state OPEN. Get event TDISreq. Set STACK_CLOSED.");
    }

    StateId NRSTindHandler() override { return indicateDisconnect(); }

private:
    void frame(bool lastSegment)
    {
        // The size is taken before the header is prepended, so it covers the payload alone.
        const auto header = TPDUFactory::dataHeader(memento_.outgoingSize(), lastSegment);
        memento_.prependToOutgoing(header.data(), header.size());
    }

    void cutIntoSegments()
    {
        const OutgoingProtocolBufer& whole = *memento_.GetOutgoingPDUToLayer();
        // A copy is needed because whole refers to the queued PDU, which is deleted before the
        // segments are cut.
        const ByteString pdu(whole.data(), whole.data() + whole.GetSize());
        memento_.DeleteLastOutgoingPDU();

        // Queued last segment first: the stack hands out its newest TPDU first.
        const size_t payload = factory_.segmentPayload();
        for (size_t end = pdu.size(); end > 0;) {
            // With 2500 bytes and a payload of 1000, the segments start at 2000, 1000 and 0. The
            // subtraction matters when end is a multiple of the payload: for 2000, 1999 / 1000 *
            // 1000 gives 1000, whereas 2000 / 1000 * 1000 would give 2000 again, an empty segment
            // and a loop that does not advance.
            const size_t start = (end - 1) / payload * payload;
            memento_.AcceptOutgoingPDU(&pdu[start], end - start);
            // End equals the full size in the first pass alone, so the last-segment mark goes to
            // the tail of the PDU.
            frame(end == pdu.size());
            end = start;
        }
    }

    StateId refuseOversizedPdu()
    {
        // The refused segment goes together with those gathered before it, so no partial PDU is
        // left behind.
        memento_.dropIngoingPDU();
        memento_.reassembly.discard();
        return close("Transport Layer in state OPEN. The segments of one PDU exceed " +
                     std::to_string(memento_.reassembly.limit()) + " bytes. Set STACK_CLOSED.");
    }
};

class TransportStateFactory final : public AbstractStateFactory {
public:
    TransportStateFactory(ProtocolMemento& memento, uint16_t localReference)
        : AbstractStateFactory(memento), tpdus_(localReference)
    {
    }

private:
    std::unique_ptr<AbstractState> makeState(StateId id) override
    {
        switch (id) {
        case StateId::CLOSED:
            return std::make_unique<CLOSED>(memento_, tpdus_, id);
        case StateId::WFCC:
            return std::make_unique<WFCC>(memento_, tpdus_, id);
        case StateId::WFRESP:
            return std::make_unique<WFRESP>(memento_, tpdus_, id);
        case StateId::OPEN:
            return std::make_unique<OPEN>(memento_, tpdus_, id);
        default:
            // An id without a case of its own becomes WFNC, and the new state is given WFNC as its
            // id, not the one asked for.
            return std::make_unique<WFNC>(memento_, tpdus_, StateId::WFNC);
        }
    }

    TPDUFactory tpdus_;
};

} // namespace

// The counter is atomic and raised before use, so layers built in different threads draw different
// counts, starting with 1.
TransportLayer::TransportLayer(ProtocolMemento& memento)
    : AbstractProtocolLayer(memento, LayerIndex::Transport,
                            std::make_unique<TransportStateFactory>(memento, static_cast<uint16_t>(++connectionNumber)),
                            StateId::CLOSED)
{
}
