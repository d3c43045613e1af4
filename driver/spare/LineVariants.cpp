// Members of the client line that its main loop does not call.

#include "driver/CClient61850.h"
#include "driver/UReadWriteKivThr.h"
#include "mms/spare/ChangedSignals.h"

#include <cstdio>

namespace {

using ByteQueue = std::deque<uint8_t>;

void StrToBuff(ByteQueue& queue, std::string_view bytes)
{
    queue.insert(queue.end(), bytes.begin(), bytes.end());
}

/// In the byte order of the machine.
template <class Number>
void numberToBuff(ByteQueue& queue, Number number)
{
    // The view points at the parameter's own bytes, which is enough because the queue copies them
    // before this call returns. Number must be a type whose raw bytes are its value, so no strings
    // or pointers.
    StrToBuff(queue, {reinterpret_cast<const char*>(&number), sizeof number});
}

constexpr auto Int32ToBuff = numberToBuff<uint32_t>;
constexpr auto Int64ToBuff = numberToBuff<int64_t>;
constexpr auto DoubleToBuff = numberToBuff<double>;
constexpr auto TimeToBuff = numberToBuff<UTCtimeWyl::Bytes>;

/// False for a type that no tag can take.
bool takeValue(kivMyTag& tag, const DataReadResp& value)
{
    // The integer kinds share one field and differ only in the tag type. An unsupported kind
    // returns before anything is assigned, so the tag keeps its former type and value.
    switch (value.type) {
    case ExtType::Byte:
    case ExtType::Integer:
    case ExtType::Unsigned:
        tag.tag_type = value.type == ExtType::Byte ? KIV_TYPE_BYTE : KIV_TYPE_INTEGER;
        tag.value.integer = value.integer;
        return true;
    case ExtType::Float:
    case ExtType::Double:
        // Both floating kinds become the double type, so a tag never has to say which of them
        // arrived.
        tag.tag_type = KIV_TYPE_DOUBLE;
        tag.value.real = value.real;
        return true;
    case ExtType::Block:
        tag.tag_type = KIV_TYPE_BLOCK;
        tag.block = value.bytes;
        return true;
    default:
        return false;
    }
}

} // namespace

CClient61850::Input CClient61850::ReadFromDriver()
{
    // Anything but a whole packet is handed straight back to the caller. Only a whole packet that
    // is also long enough reaches takePacket.
    if (const Input read = readPacket(); read != Input::Whole)
        return read;
    if (!packetIsShort())
        return takePacket();
    m_ied->Put2Log("Sock Recv error:retRes==" + Int2Str(m_packetLength));
    return Input::Error;
}

// Moves one decoded value into the tag that the signal names and queues it for the host. The
// result is -1 when the tag or the queues are missing; a value of an unsupported type is only
// logged and still gives 0.
int CClient61850::SimpleVar2ItemKivMyTag(const DataReadResp& value, const vuTabSignal& signal)
{
    ItemTag61850* item = m_unit.FindItemByOwnId(signal.TagNum);
    if (!item || !m_queues) {
        std::printf("SimpleVar2ItemKivMyTag: Ied %s  in IedsTag61850List not found\n", m_ied->IedName().c_str());
        return -1;
    }
    std::printf("before SEnd KIV %s IdxDump=%d TagNum=%d idx =%d DDR_type=%d\n", signal.ProtName.c_str(),
                signal.IdxDump, signal.TagNum, signal.IdSign, static_cast<int>(value.type));
    // Held until the return, so the tag's type, value, quality and time change as one step for
    // others that take the same lock, and the queue is fed from a complete tag.
    const QOptex::Guard guard(m_ied->StatusLock);
    if (!takeValue(*item, value)) {
        logDebug("SimpleVar2ItemKivMyTag", ("Тип сигнала " + item->caption + " неопределен").c_str());
        return 0;
    }
    item->quality = value.quality;
    item->time = value.time;
    // The value goes into the queue before the line is woken; the other way round the line could
    // wake, find nothing and wait again.
    m_queues->putForHost(*item, m_delivery);
    m_srv->WakeLine(m_line, KIV_WAKE_VALUES);
    return 0;
}

// Appends one record to m_output: the time twice, the quality in four bytes, then a payload whose
// form follows the tag type. Nothing is sent here; the bytes wait in the queue.
void CClient61850::Write2Kiv(const kivMyTag& record)
{
    TimeToBuff(m_output, record.time);
    TimeToBuff(m_output, record.time);
    Int32ToBuff(m_output, record.quality);
    if (record.tag_type == KIV_TYPE_BYTE) {
        m_output.push_back(record.value.byte);
    } else if (record.tag_type == KIV_TYPE_INTEGER) {
        Int64ToBuff(m_output, record.value.integer);
    } else if (record.tag_type == KIV_TYPE_DOUBLE) {
        DoubleToBuff(m_output, record.value.real);
    } else if (record.tag_type == KIV_TYPE_BLOCK || record.tag_type == KIV_TYPE_SHORT_TEXT) {
        const kivShortText& text = record.value.text;
        const std::string_view bytes = record.tag_type == KIV_TYPE_BLOCK ? std::string_view(record.block)
                                                                         : std::string_view(text.data, text.length);
        // Blocks and texts vary in length, so a four-byte count goes first: a block of 3 bytes
        // takes 4 + 3 = 7 bytes after the quality. Numbers have a fixed size and carry no count.
        Int32ToBuff(m_output, static_cast<uint32_t>(bytes.size()));
        StrToBuff(m_output, bytes);
    } else {
        m_output.resize(m_output.size() - 2);
    }
}

void CClient61850::PrtLine() const
{
    const kivGroup& group = *m_line->group;
    // The priority test does not change during the loop; it makes a line of priority 0 print
    // nothing at all.
    for (uint32_t i = 0; m_line->priority != 0 && i < group.lineCount; ++i) {
        kivLine* line = group.lines[i];
        const uint32_t flags = kivFlags(line).load();
        const int index = static_cast<int>(i);
        const int priority = static_cast<int>(line->priority);
        if (line == group.mainLine)
            std::printf("\n %s,  i = %d   priority = %d   flags = %x   flagMain=%x\n", "statusLine", index, priority,
                        flags, flags & KIV_LINE_ACTIVE);
        else
            std::printf("\n i = %d   priority = %d   flags = %x   flagActive= %x\n", index, priority, flags,
                        flags & KIV_LINE_ACTIVE);
    }
}

// Closes the channel as CKivProtocol::Disconnect does, but leaves the reconnection timer alone and
// does not mark the pass as busy. No new connection attempt is scheduled from here, even when stop
// is false.
void CClient61850::disconnectWithoutRelease(bool stop)
{
    constexpr uint32_t ConcludingFlag = 0x800;
    Print(KIV_LOG_INFO, "CClient61850::Disconnect", "Флаг isStop = %d", stop);
    m_srv->LineConcluding(m_line);
    kivFlags(m_line).clear(ConcludingFlag);
    // Cleared ahead of closeDriver, so IsActive is already false during the wait and the report
    // below says inactive whatever the driver's flags are.
    m_connectFlag = false;
    setLineFlag(KIV_LINE_STOP, stop);
    closeDriver();
    reportState(IsActive());
}
