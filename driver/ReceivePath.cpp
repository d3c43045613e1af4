// From the channel's bytes to MMS PDUs. A packet is a TPKT: version, a reserved byte, its whole length, a TPDU.

#include "core/FormatText.h"
#include "driver/CClient61850.h"
#include "ied/procedure/Procedure.h"
#include "mms/FileServices.h"
#include "mms/Initiate.h"
#include "mms/UParseRecvBuf.h"
#include "osi/TransportDisconnect.h"

#include <QtDebug>

namespace {

constexpr uint8_t TpktVersion = 3;
constexpr int TpktHeaderSize = 4;
// The length field fills bytes 2 and 3, high byte first, and counts the header too.
constexpr int TpktLengthAt = 2;
constexpr int TpduCodeAt = 5;
constexpr int EndMarkAt = 6;
constexpr int ShortestTpkt = 7;
// readBody writes through a bare pointer, so this limit, which readHeader applies, is what keeps a
// packet inside the receive buffer.
constexpr int LongestTpkt = MyBuf::DefaultCapacity - 1;
constexpr uint8_t ConnectionConfirm = 0xD0;
constexpr uint8_t DataTpdu = 0xF0;

constexpr uint32_t ReadTimeoutMs = 10;
constexpr int PacketsWithoutPduLimit = 30;

// A data TPDU whose end mark is clear has more segments to follow: 03 00 00 07 02 F0 00 is
// unfinished, the same with 80 as its last byte is not. The length test comes first, since a
// shorter packet has no byte 6.
bool isUnfinishedData(const MyBuf& packet)
{
    return packet.Length() >= ShortestTpkt && packet[TpduCodeAt] == DataTpdu && packet[EndMarkAt] == 0;
}

} // namespace

void CClient61850::ProcessingInput()
{
    // A call reads the channel once at most, for a header or for a body, so a packet needs at
    // least two calls. Whatever is still incomplete stays in the buffer for the next one.
    if (readPacket() != Input::Whole)
        return;
    // Only lengths 5 and 6 come here, since readHeader refuses smaller ones. They are logged and
    // still go on to the stack.
    if (packetIsShort())
        m_ied->Put2Log("a few bytes, my be Sock Recv error:retRes==" + Int2Str(m_packetLength));
    takePacket();
}

CClient61850::Input CClient61850::readPacket()
{
    // m_bytesHeld carries the progress from call to call. It is 0 again once a packet is whole,
    // which makes the next read a header.
    return m_bytesHeld < TpktHeaderSize ? readHeader() : readBody();
}

CClient61850::Input CClient61850::readHeader()
{
    uint8_t* const header = m_receiveBuffer.Data();
    // Asks for no more than the rest of the header, so no byte of the body is taken before its
    // length is known.
    const int count = readDriver(header + m_bytesHeld, TpktHeaderSize - m_bytesHeld, ReadTimeoutMs);
    if (count <= 0)
        return count == 0 ? Input::Nothing : failInput("The channel is closed");
    // The count is positive here, so the first byte is there even if the header is still
    // incomplete.
    if (header[0] != TpktVersion) {
        m_ied->HasError = true;
        qDebug() << m_ied->IedName().c_str() << "TCP (read): Buf[0]!=3 ";
        return Input::Error;
    }
    m_bytesHeld += count;
    if (m_bytesHeld < TpktHeaderSize)
        return Input::Partial;

    // Bytes 00 16 give 22: the header and 18 bytes of body. The value must last until readBody has
    // them all, perhaps several calls later.
    m_packetLength = static_cast<int>(readBigEndian(header + TpktLengthAt, 2));
    if (m_packetLength > TpktHeaderSize && m_packetLength <= LongestTpkt)
        return Input::Partial;
    const std::string text = "TCP (read): Fullrecv = " + Int2Str(m_packetLength) +
                             (m_packetLength > LongestTpkt ? ">=DATA_BUFSIZE" : ", no TPDU");
    qDebug() << text.c_str();
    m_ied->Prt2KivLog("CClient61850::ProcessingInput", text);
    return failInput(text);
}

CClient61850::Input CClient61850::readBody()
{
    // With length 22 and 4 bytes held it asks for 18. If 10 come, 14 are held and the next call
    // asks for 8.
    const int count = readDriver(m_receiveBuffer.Data() + m_bytesHeld, m_packetLength - m_bytesHeld, ReadTimeoutMs);
    if (count <= 0)
        return count == 0 ? Input::Nothing : failInput("The channel is closed");
    m_bytesHeld += count;
    if (m_bytesHeld < m_packetLength)
        return Input::Partial;
    // The reads went straight into the storage, so the length is set only now. The exchange also
    // zeroes the count, and the next packet starts with its header.
    m_receiveBuffer.SetLength(std::exchange(m_bytesHeld, 0));
    return Input::Whole;
}

bool CClient61850::packetIsShort() const
{
    return m_packetLength < ShortestTpkt;
}

CClient61850::Input CClient61850::takePacket()
{
    ProtocolStack& stack = m_ied->protOSI;
    const MyBuf& packet = m_receiveBuffer;
    // The stack takes the packet first, because the checks below judge the state that the packet
    // has led to.
    stack.AcceptIngoingPDU(packet.Data(), packet.Length());
    if (packet.Length() > TpduCodeAt && packet[TpduCodeAt] == ConnectionConfirm)
        return takeConnectionConfirm();

    // With a small TPDU size even the answer to the Initiate comes in segments.
    const bool associating = stack.GetCurrentState() == StackStatus::CON_EST_TRANS && isUnfinishedData(packet);
    // Before DATA_TRANS, only an unfinished segment during association may pass. The packet that
    // completes the answer passes only if the stack has reached DATA_TRANS with it.
    if (stack.GetCurrentState() != StackStatus::DATA_TRANS && !associating) {
        tellTransportDisconnect();
        return failInput("!=DATA_TRANS k_attemp=" + Int2Str(k_attemp));
    }
    if (!stack.IngoingBuferGetReady())
        return takeSegment();

    // The whole PDU replaces the last packet in the same buffer, so the reference packet no longer
    // shows a packet from here on.
    stack.GetIngoingPDU(m_receiveBuffer);
    m_ied->SetLastResp(static_cast<std::time_t>(hostTime()));
    m_ied->ConfReqArray.HeardAt = steadyTime();
    ParseRecvBuf();
    // Reset only after a complete PDU, so k_attemp counts the packets since the last one.
    k_attemp = 0;
    return Input::Handled;
}

void CClient61850::tellTransportDisconnect() const
{
    const auto tpdu = describeTransportDisconnect(m_receiveBuffer.Data(), m_receiveBuffer.Length());
    if (tpdu)
        m_ied->logErrorToBoth("CClient61850::ProcessingInput", "The device ended the transport connection (" + *tpdu +
                                                                   "); the line connects again after t0");
}

CClient61850::Input CClient61850::takeConnectionConfirm()
{
    // The state is tested first, so a confirm that comes at any other time forms no request and
    // ends the connection.
    if (m_ied->protOSI.GetCurrentState() != StackStatus::CON_EST_TRANS || !FormInitReqN(*m_ied, m_sendBuffer))
        return failInput("No Initiate request can follow the connection confirm");
    awaitStep("the Initiate request");
    return Input::Handled;
}

CClient61850::Input CClient61850::takeSegment()
{
    // Thirty packets in a row may leave the PDU incomplete; the 31st is the error. Unlike
    // failInput, this path sets HasError without dropping the connection itself.
    if (k_attemp < PacketsWithoutPduLimit) {
        ++k_attemp;
        return Input::Partial;
    }
    m_ied->HasError = true;
    m_ied->Put2Log("Error on Protocol Stack retval=-10");
    m_ied->Put2Log(
        formatText("Error conclude Recived bufer contain %d subpakets, Recv Bytes Count=%d", k_attemp, m_packetLength));
    m_ied->Put2Log("LastError from ProtocolStack: " + m_ied->protOSI.getLastError());
    return Input::Error;
}

// Returns Error in every case, so that a caller can log, drop the connection and leave in one
// statement.
CClient61850::Input CClient61850::failInput(const std::string& why)
{
    m_ied->Put2Log(why);
    m_ied->HasError = true;
    dropConnection();
    return Input::Error;
}

void CClient61850::ParseRecvBuf()
{
    const Received received = ParseMMS(*m_ied, m_receiveBuffer);
    // Comes before the switch, so values are handed over even when the result then ends the
    // connection.
    handOverValues();
    switch (received) {
    case Received::InitiateRefused:
    case Received::Undecodable:
    case Received::Mismatch:
        return dropConnection();
    case Received::Associated:
        m_awaitedStep.reset();
        return startProcedure(*m_ied);
    case Received::ProcedureResponse:
        return continueProcedure(*m_ied);
    case Received::ProcedureRefusal:
        // A refusal does not by itself end the connection: the procedure decides, and true means
        // that it cannot go on.
        if (procedureRefused(*m_ied))
            dropConnection();
        return;
    case Received::ProcedureMisfit:
        if (procedureAnswerUnfit(*m_ied))
            dropConnection();
        return;
    case Received::FileResponse:
        return FileOper(*m_ied);
    case Received::Response:
    case Received::Nothing:
        return;
    }
}
