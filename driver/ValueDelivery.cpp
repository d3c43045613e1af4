// From a value buffer to the host's tag: ToMyTagKiv queues the value, writeToHost hands it over.

#include "core/LogText.h"
#include "driver/CClient61850.h"
#include "driver/UReadWriteKivThr.h"
#include "ied/UIedClass.h"

#include <cstdio>

namespace {

constexpr const char* Function = "ToMyTagKiv...";
constexpr uint32_t ValidityBits = 0x0003;
constexpr uint32_t DetailBits = 0x03FC;

bool setByte(kivMyTag& tag, bool on)
{
    tag.tag_type = KIV_TYPE_BYTE;
    tag.value.byte = on ? 1 : 0;
    return true;
}

bool setInteger(kivMyTag& tag, int64_t value)
{
    tag.tag_type = KIV_TYPE_INTEGER;
    tag.value.integer = value;
    return true;
}

/// 01 is off and 10 is on; 00 (intermediate) and 11 (bad state) are neither.
bool setDoublePoint(kivMyTag& tag, uint8_t bits)
{
    const bool on = bits & 0x80;
    const bool off = bits & 0x40;
    tag.quality = on == off ? KIV_QUALITY_UNDEFINED_POSITION : 0;
    return setByte(tag, on);
}

bool setReal(kivMyTag& tag, const MyBufValueC& buffer)
{
    double real = 0;
    if (!buffer.ToDOUBLE(&real))
        return false;
    tag.tag_type = KIV_TYPE_DOUBLE;
    tag.value.real = real;
    return true;
}

/// False when the buffer holds nothing that a tag can take.
bool setValue(kivMyTag& tag, const MyBufValueC& buffer, const vuTabSignal& signal)
{
    tag.quality = 0;
    if (buffer.Size() == 0)
        return false;
    int bits = 0;
    int64_t number = 0;
    switch (buffer.Type()) {
    case ValueType::Boolean:
        return setByte(tag, *buffer.RawBytes() != 0);
    case ValueType::BitString:
        if (buffer.Size() == 1 && signal.ProtInfo == "Dbpos")
            return setDoublePoint(tag, *buffer.RawBytes());
        return buffer.ToINT(&bits) && setInteger(tag, static_cast<uint32_t>(bits));
    case ValueType::Integer:
    case ValueType::Unsigned:
        return buffer.ToINT64(&number) && setInteger(tag, number);
    case ValueType::FloatingPoint:
        return setReal(tag, buffer);
    case ValueType::OctetString:
    case ValueType::VisibleString:
        tag.tag_type = KIV_TYPE_BLOCK;
        tag.block = buffer.Bytes();
        return true;
    default:
        return false;
    }
}

/// The host has flags for the details of a quality but none for its validity, which must not get lost; nor for a
/// value that the device did not give, or that a model of another configuration of the device placed.
uint32_t qualityOf(const vuIedRT& ied, const vuTabSignal& signal)
{
    const uint32_t quality = ied.GetQual(signal);
    const bool unexplained = (quality & ValidityBits) != 0 && (quality & DetailBits) == 0;
    const bool doubtful = (signal.QualBuf && (unexplained || signal.QualBuf->Invalid)) || signal.ValBuf->Invalid ||
                          ied.Revisions.isDoubtful(signal.AttrPos.first);
    return quality | (doubtful ? KIV_QUALITY_UNDEFINED_POSITION : 0);
}

/// Only a time that came with the value is its time.
bool takeDeviceTime(kivMyTag& tag, const MyBufValueC* time, const MyBufValueC& value)
{
    if (!time || !time->HasValue() || time->Invalid || time->Type() != ValueType::UtcTime ||
        time->Arrival != value.Arrival)
        return false;
    time->Bytes().copy(reinterpret_cast<char*>(tag.time.data()), tag.time.size());
    return true;
}

} // namespace

int CClient61850::ToMyTagKiv(int signalIndex)
{
    const vuTabSignal* signal = m_ied->Config.CfgSignalList.Objects(signalIndex);
    if (!signal) {
        const LogText text("Нет объекта i=", signalIndex, " \n");
        m_ied->Put2Log(text.c_str());
        m_ied->Prt2KivLog(Function, text.c_str());
        return -1;
    }
    ItemTag61850* item = m_unit.FindItemByOwnId(signal->TagNum);
    if (!item) {
        m_ied->Put2Log(LogText("Не найдена запись в ArrTagIdAndTagNum TagNum=", signal->TagNum, " \n").c_str());
        return -1;
    }
    // Both are read when the value is handed over; see prefetchVariable.
    __builtin_prefetch(item->tag_id.data());
    __builtin_prefetch(item->hostTag);
    // A value that did not come goes out doubtful: as its buffer has kept it or, if the tag cannot take that, as the
    // tag had it last.
    if (!signal->ValBuf || (!setValue(*item, *signal->ValBuf, *signal) && !signal->ValBuf->Invalid))
        return -1;

    item->quality |= qualityOf(*m_ied, *signal);
    if (!takeDeviceTime(*item, signal->TimeBuf, *signal->ValBuf)) {
        item->time = UTCtimeWyl().bytes();
        m_ied->Prt2KivLog("ToMyTagKiv:", LogText("отсутствуют q & t у ", signal->ProtName).c_str());
    }
    m_ied->Prt2KivLog(Function, LogText("Before QueueSendKiv.Put ", signal->ProtName).c_str());
    m_forHost.push_back(*item);
    return 0;
}

void CClient61850::handOverValues()
{
    if (m_forHost.empty())
        return;
    m_queues->putForHost(m_forHost, m_delivery);
    m_forHost.clear();
    m_srv->WakeLine(m_line, KIV_WAKE_VALUES);
}

void CClient61850::SetKvit(ItemTag61850& item, uint8_t value, bool positive)
{
    putAcknowledgement(acknowledgementOf(item, value, positive));
}

void CClient61850::refuseWrite(const kivMyTag& write)
{
    const std::optional<int64_t> whole = write.wholeNumber();
    kivMyTag acknowledgement = acknowledgementOf(*write.item, static_cast<uint8_t>(whole.value_or(0)), false);
    // No byte would show what was written.
    if (!whole && write.tag_type == KIV_TYPE_DOUBLE) {
        acknowledgement.tag_type = KIV_TYPE_DOUBLE;
        acknowledgement.value.real = write.value.real;
    }
    putAcknowledgement(std::move(acknowledgement));
}

kivMyTag CClient61850::acknowledgementOf(ItemTag61850& item, uint8_t value, bool positive)
{
    const QOptex::Guard guard(m_ied->StatusLock);
    item.time = UTCtimeWyl().bytes();
    item.IsCommand = positive;
    item.tag_type = KIV_TYPE_BYTE;
    item.value.byte = value;
    item.quality = 0;
    return item;
}

void CClient61850::putAcknowledgement(kivMyTag acknowledgement)
{
    if (!m_queues->onWorker())
        handOverValues(); // They came before it.
    m_queues->putForHost(std::move(acknowledgement), m_delivery);
}

bool CClient61850::writeToHost(const kivMyTag& record) const noexcept
{
    constexpr const char* Title = "Write2Server";
    try {
        return handToHost(record);
    } catch (const std::exception& error) {
        logIfPossible(KIV_LOG_ERROR, Title,
                      LogText("The host failed to take a value of ", record.item->tag_id, ": ", error.what()).c_str());
    } catch (...) {
        logIfPossible(KIV_LOG_ERROR, Title,
                      LogText("The host failed to take a value of ", record.item->tag_id).c_str());
    }
    return false;
}

bool CClient61850::handToHost(const kivMyTag& record) const
{
    const VariantPtr variant = newVariant();
    if (!variant) {
        m_missingRecords.count();
        tellOfMissingRecords();
        return false;
    }
    variant->DTCP = ConvertTimeFrom61850(record.time);
    variant->DT = UTCtimeWyl().AsDouble();
    variant->FLAG = ConvertQualFrom61850(record.quality);
    variant->cot = KIV_CAUSE_NONE;
    if (record.hostKind == KIV_TAG_ACKNOWLEDGED)
        variant->cot = record.IsCommand ? KIV_CAUSE_POSITIVE_ACK : KIV_CAUSE_NEGATIVE_ACK;

    variant->TYPE = static_cast<uint8_t>(record.tag_type);
    variant->value = {};
    if (record.tag_type == KIV_TYPE_BYTE)
        variant->value.byte = record.value.byte;
    else if (record.tag_type == KIV_TYPE_BLOCK)
        variant->value.block = {static_cast<uint32_t>(record.block.size()), record.block.data()};
    else
        variant->value = record.value;

    log(KIV_LOG_TRACE, "Write2Server",
        LogText("Try Send ", record.item->tag_id, " Type=", int{record.tag_type}, "\n").c_str());
    return m_srv->WriteTagValue(record.hostTag, variant.get());
}

void CClient61850::tellOfMissingRecords() const noexcept
{
    try {
        const size_t missing = m_missingRecords.takeDue(steadyTime());
        if (missing == 0)
            return;
        char text[128];
        std::snprintf(text, sizeof text, "The host gave no value record for %zu value%s of the line, which %s lost",
                      missing, missing == 1 ? "" : "s", missing == 1 ? "is" : "are");
        logIfPossible(KIV_LOG_ERROR, "Write2Server", text);
    } catch (...) {
        // The host's tick counter threw: the count waits for the next time.
    }
}
