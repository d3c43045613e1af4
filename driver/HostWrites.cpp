// From a value that the host routes to a tag, to the worker thread and the command admission.

#include "driver/CClient61850.h"
#include "driver/UReadWriteKivThr.h"
#include "mms/CommandRefusals.h"
#include "mms/Control.h"

#include <cstdio>

namespace {

constexpr const char* Router = "CClient61850::ProcessingRouter";

} // namespace

void CClient61850::ProcessingRouter()
{
    if (isRunning()) {
        // A write for which there is no room stays with the host.
        if (const HostQueues::RecvSlot slot(*m_queues); slot && routedValuesWaiting())
            m_busy |= takeWrite(true);
    } else {
        // All of them, so that none is left to run late.
        for (uint32_t waiting = kivRoutedCount(m_line).load(); waiting > 0; --waiting)
            m_busy |= takeWrite(false);
    }
    m_busy |= m_queues->deliverUnlessBusy(m_delivery, &m_deliveryUnfinished) > 0;
    if (IsActive())
        sendTraceAnswer();
}

/// False when the host had none.
bool CClient61850::takeWrite(bool accepting)
{
    kivTag* tag = nullptr;
    const VariantPtr value = ownVariant(m_srv->NextRoutedValue(m_line, &tag));
    log(KIV_LOG_TRACE, Router, "Получили значение");
    m_ied->Put2Log("CClient61850::ProcessingRouter-- получено значение");
    if (!value || !tag)
        return false;
    m_ied->Put2Log("Take Tag = " + Int2Str(static_cast<int>(tag->number)));
    if (ItemTag61850* item = m_unit.FindItemByID(tag->number)) {
        kivMyTag write = applyToItem(*item, *tag, *value);
        if (accepting)
            queueForWorker(std::move(write));
        else
            refuseWhileNotRunning(write);
    }
    return true;
}

/// Gives the record of this write, which the next write to the item leaves alone.
kivMyTag CClient61850::applyToItem(ItemTag61850& item, const kivTag& tag, const kivVariant& value)
{
    const QOptex::Guard guard(m_ied->StatusLock);
    m_ied->Put2Log("Before ConvertQualTo61850");
    item.quality = ConvertQualTo61850(value.FLAG);
    item.hostKind = tag.kind;
    m_ied->Put2Log("Before ConvertTimeTo61850(comment)");

    item.CheckType = item.CheckType && (value.TYPE == KIV_TYPE_NONE || value.TYPE != item.tag_type);
    if (item.CheckType) {
        logDebug(Router, ("Тип сигнала " + item.caption + " не соответствует полученному типу").c_str());
        m_ied->Put2Log("Не соответствие типов при обработке команды");
    }
    item.memcopy_value(value.value, value.TYPE);

    kivMyTag write = item;
    write.tag_type = value.TYPE;
    write.connection = m_ied->Connection;
    write.takenAt = steadyTime();
    return write;
}

void CClient61850::queueForWorker(kivMyTag write)
{
    constexpr const char* Queueing = "Отправка полученного  в QueueRecvKiv";
    log(KIV_LOG_INFO, Router, Queueing);
    m_ied->Put2Log(Queueing);
    ++m_writesWithWorker;
    m_queues->QueueRecvKiv.Put(std::move(write));
    m_ied->Put2Log("Кладем в очередь (при обработке команды)");
    m_queues->wakeWorker();
}

void CClient61850::refuseWhileNotRunning(const kivMyTag& write)
{
    const ItemTag61850& item = *write.item;
    if (const CmdDesc* command = commandOfTag(*m_ied, item.tag_id))
        tellOwnRefusal(*m_ied, command->DOI.text(), "the line is not running");
    else if (item.IsCommandTag())
        logNoControlObject(*m_ied, item.tag_id);
    else
        return;
    refuseWrite(write);
}

/// A write to a command that failed before its command went out is acknowledged negatively, and the object is free
/// for the next. One whose command is on its way is answered by the command, as any other.
void CClient61850::answerFailedWrite(const kivMyTag& write, const char* reason) noexcept
{
    char text[320];
    std::snprintf(text, sizeof text, "The write to %.100s failed (%.160s)", write.item->tag_id.c_str(), reason);
    logIfPossible(KIV_LOG_ERROR, "ParseBufKiv", text);
    try {
        if (abandonUnsentCommand(*m_ied, write.item->tag_id) || write.item->IsCommandTag())
            refuseWrite(write);
    } catch (...) {
        logIfPossible(KIV_LOG_ERROR, "ParseBufKiv", "Nor could the write be acknowledged");
    }
}

void CClient61850::ParseBufKiv(const kivMyTag& record) noexcept
{
    try {
        m_ied->Prt2KivLog("ParseKivRecvQueue::run", "MyBe COMMAND");
        m_ied->Put2Log("Разбор очереди (при обработке команды)");
        log(KIV_LOG_INFO, "ParseBufKiv", "Attemp Parse QueueRecvKiv");
        m_ied->Put2Log("BEFORE SetValue (обработка команды)");
        Unit61850::SetValue(*m_ied, record);
        m_ied->Put2Log("AFTER SetValue (обработка команды)");
    } catch (const std::exception& error) {
        answerFailedWrite(record, error.what());
    } catch (...) {
        answerFailedWrite(record, "an exception of no standard type");
    }
    // The requests and the acknowledgement that the write has brought wait for the line, which may be asleep.
    m_srv->WakeLine(m_line, KIV_WAKE_VALUES);
    --m_writesWithWorker; // Last: from here on the line may be gone.
}
