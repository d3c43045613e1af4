/*
 * Builds the table of C functions through which a driver calls its host. The entries turn the
 * records they are given back into host objects and forward the call to them or to the line's
 * observer. Incoming messages and routed values are pulled by the driver from queues of the line,
 * while values, answers and log lines go out to the observer. services() fills one table on first
 * use and hands the same one to each caller.
 */
#include "tools/host/Line.h"
#include "tools/host/Variant.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace host {

/// Fills the service table, one concern at a time.
struct Services {
    // The lambdas here and below capture nothing, as only such lambdas convert to plain function
    // pointers. What they need must therefore be reachable from the record they are passed.
    static void addLineState(kivSrvInterface& table)
    {
        table.ReportLineState = [](kivLine* line, bool active) { Line::of(line).reportState(active); };
        table.SetLineFlag = [](kivLine* line, uint32_t flag, bool on) { Line::of(line).setFlag(flag, on); };
        table.LineConcluding = [](kivLine* line) { Line::of(line).observer().onConcluding(Line::of(line)); };
        table.Log = log;
        table.GroupLog = [](kivGroupObject* object, int level, const char* function, const char* text) {
            // A group has no log of its own, so its first line stands in for it; the group must
            // have at least one line.
            log(Group::of(object).lines().front(), level, function, text, 0, 0);
        };
    }

    static void addMessages(kivSrvInterface& table)
    {
        table.GetMessage = getMessage;
        // A null text becomes an empty one. A null value leaves answer.value unset, which an
        // observer can tell from a value that is there but has no known type.
        table.SendMessage = [](uint64_t sender, kivVariant* value, kivLine* line, uint8_t code, const char* text) {
            LineMessage answer{code, text ? text : "", sender, std::nullopt};
            if (value)
                answer.value = TagValue::of(*value);
            Line::of(line).observer().onAnswer(Line::of(line), answer);
        };
    }

    static void addValues(kivSrvInterface& table)
    {
        // The value is passed on by reference and not freed here, so the record stays with the
        // driver. What the observer returns becomes the driver's result.
        table.WriteTagValue = [](kivTag* record, kivVariant* value) {
            const Tag& tag = Tag::of(record);
            return tag.line().observer().onValue(tag, *value);
        };
        table.NextRoutedValue = nextRoutedValue;
        table.FindTag = [](kivLine* line, uint32_t number) {
            Tag* const tag = Line::of(line).unit().findTag(number);
            return tag ? tag->record() : nullptr;
        };
        // The observer hears of the request even when m_noValueRecords then makes it fail, so
        // refused requests show up as well. A record that is returned belongs to the driver until
        // FreeVariant takes it back.
        table.NewVariant = [](kivLine* line) -> kivVariant* {
            Line::of(line).observer().onNewVariant(Line::of(line));
            if (Line::of(line).m_noValueRecords)
                return nullptr;
            auto record = std::make_unique<Variant>();
            record->maker = &Line::of(line);
            return record.release();
        };
        // The unique_ptr deletes the record at the end, after the observer has heard of it. Null
        // is accepted and does nothing. A record without a maker is deleted unreported. The cast
        // requires that the record was made as a Variant, not as a bare kivVariant of the driver.
        table.FreeVariant = [](kivVariant* value) {
            const std::unique_ptr<Variant> record(static_cast<Variant*>(value));
            if (record && record->maker)
                record->maker->observer().onFreeVariant(*record->maker);
        };
        // The source is read out in full before the target is touched, so both may be the same
        // record.
        table.CopyVariant = [](kivVariant* to, const kivVariant* from) { Variant::of(to).assign(TagValue::of(*from)); };
        table.SetVariantBlock = [](kivVariant* value, const void* bytes, uint32_t length) {
            Variant::of(value).setBlock(bytes, length);
        };
        table.FreeVariantBlock = [](kivVariant* value) { Variant::of(value).freeBlock(); };
    }

    static void addParams(kivSrvInterface& table)
    {
        // A null handle acts as an empty parameter list here and in ParamCount. The other entries
        // need a real handle.
        table.GetParam = [](kivParamHandle params, const char* name, kivParamValue* value) {
            return params && ParamStore::of(params)->get(name, *value);
        };
        table.SetParam = [](kivParamHandle params, const char* name, const kivParamValue* value) {
            ParamStore::of(params)->set(name, *value);
        };
        table.ParamCount = [](kivParamHandle params) { return params ? ParamStore::of(params)->count() : 0; };
        table.ParamNameAt = [](kivParamHandle params, uint32_t index) { return ParamStore::of(params)->nameAt(index); };
        table.ParamValueAt = [](kivParamHandle params, uint32_t index, kivParamValue* value) {
            return ParamStore::of(params)->valueAt(index, *value);
        };
        table.GetUnitBlock = getUnitBlock;
    }

    static void addTime(kivSrvInterface& table)
    {
        table.WaitEvents = [](kivLine* line, uint32_t ms) -> uint32_t { return Line::of(line).waitEvents(ms); };
        // The request is counted before the wake, so that a line which wakes up finds it counted
        // already.
        table.WakeLine = [](kivLine* line, uint32_t) {
            ++Line::of(line).m_wakeRequests;
            Line::of(line).wake();
        };
        table.Sleep = Line::sleep;
        table.TickCount = [](kivLine* line) { return Line::of(line).clock().ticks(); };
        table.Now = [](kivLine* line) { return Line::of(line).clock().now(); };
        table.SplitTime = splitTime;
        table.SetTimer = [](kivLine* line, int id, uint32_t ms) { Line::of(line).timers().set(id, ms); };
        table.NextTimerDelay = [](kivLine* line) { return Line::of(line).timers().nextDelay(); };
        // This only asks whether the earliest timer is due. ExpiredTimer also stops the timer that
        // it returns, so asking that one twice gives two different answers.
        table.TimerExpired = [](kivLine* line) { return Line::of(line).timers().nextDelay() == 0; };
        table.ExpiredTimer = [](kivLine* line) { return Line::of(line).timers().takeExpired(); };
        table.RunningTimers = [](kivLine* line) { return Line::of(line).timers().running(); };
    }

    static void addDrivers(kivSrvInterface& table)
    {
        table.DriverCreate = [](kivLine* line, uint32_t kind) { return Line::of(line).createDriver(kind); };
        table.DriverOpen = [](kivDriver* drv) { Driver::of(drv).open(); };
        table.DriverClose = [](kivDriver* drv) { Driver::of(drv).close(); };
        table.DriverPoll = [](kivDriver* drv) { Driver::of(drv).poll(); };
        table.DriverRead = [](kivDriver* drv, void* buffer, int length, uint32_t ms) {
            return Driver::of(drv).read(buffer, length, ms);
        };
        table.DriverWrite = [](kivDriver* drv, const void* buffer, int length, uint32_t ms) {
            return Driver::of(drv).write(buffer, length, ms);
        };
    }

private:
    // The formatted line is thrown away; the observer gets the raw text.
    static void log(kivLine* record, int level, const char* function, const char* text, int, int)
    {
        const Line& line = Line::of(record);
        formatLogLine(line, level, function, text);
        line.observer().onLog(line, level, function, text);
    }

    /// What a host does with every line that it is given before it decides where the line goes, so that a log call
    /// of the driver costs here what it costs there. The time of day is reckoned, not looked up: the C library's
    /// conversions share one lock, which would be the stand-in's cost rather than the driver's.
    static void formatLogLine(const Line& line, int level, const char* function, const char* text)
    {
        constexpr size_t LongestLine = 512;
        constexpr long long MsPerDay = 86'400'000;
        // One buffer per thread needs no lock. A longer line is cut by snprintf to 511 characters
        // and a terminating zero.
        thread_local char formatted[LongestLine];
        // For a clock at 90061.5 seconds this gives 90061500 ms, of which 3661500 remain after a
        // whole day, printed as 01:01:01.500.
        const long long ms = std::llround(line.clock().now() * 1000) % MsPerDay;
        std::snprintf(formatted, sizeof formatted, "%02lld:%02lld:%02lld.%03lld line %u level %d %s: %s",
                      ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000, line.number(), level,
                      function ? function : "", text ? text : "");
    }

    // With an empty queue the outputs stay untouched. Otherwise the driver becomes the owner of
    // the record in *value. If it passes no place for a value, the message's value is dropped,
    // while sender, code and text must always have a place.
    static bool getMessage(kivLine* line, kivVariant** value, uint64_t* sender, uint8_t* code, char* text)
    {
        const auto message = Line::of(line).m_messages.take();
        if (!message)
            return false;
        if (value)
            *value = message->value ? Variant::from(*message->value).release() : nullptr;
        *sender = message->sender;
        *code = message->code;
        // A text that fills the buffer goes without its terminating zero.
        if (const size_t length = message->text.copy(text, KIV_MSG_TEXT_SIZE); length < KIV_MSG_TEXT_SIZE)
            text[length] = '\0';
        return true;
    }

    // Null means that nothing is queued, and *tag is then left as it was. A returned record
    // belongs to the driver, but the tag's record remains the host's.
    static kivVariant* nextRoutedValue(kivLine* line, kivTag** tag)
    {
        const auto routed = Line::of(line).m_routed.take();
        if (!routed)
            return nullptr;
        *tag = routed->tag->record();
        return Variant::from(routed->value).release();
    }

    // The lines of a group may belong to different units, so they are searched for the first one
    // whose unit has this number. Another kind of block or an unknown number gives false, with
    // *value unchanged.
    static bool getUnitBlock(kivGroupObject* object, uint32_t block, uint32_t unitNumber, kivParamValue* value)
    {
        for (kivLine* line : Group::of(object).lines()) {
            Unit& unit = Line::of(line).unit();
            if (block == KIV_BLOCK_DESCRIPTION && unit.record()->number == unitNumber)
                return unit.getDescription(*value);
        }
        return false;
    }

    static void splitTime(double time, kivTimeParts* parts)
    {
        // Rounding comes before splitting, so that the carry reaches the seconds: 1.9996 becomes
        // 2000 ms and thus second 2 with 0 ms, not second 1 with 1000 ms.
        const long long ms = std::llround(time * 1000);
        const std::time_t seconds = ms / 1000;
        std::tm t{};
        // gmtime_r gives UTC and writes to the caller's own tm, where gmtime would share one among
        // threads. Its years count from 1900 and its months from 0, hence the additions below.
        gmtime_r(&seconds, &t);
        *parts = {t.tm_year + 1900,           t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                  static_cast<int>(ms % 1000)};
    }
};

kivSrvInterface* services()
{
    // The static is initialized once, even if several threads come first together. Entries that no
    // add function sets stay null.
    static kivSrvInterface table = [] {
        kivSrvInterface filled{};
        Services::addLineState(filled);
        Services::addMessages(filled);
        Services::addValues(filled);
        Services::addParams(filled);
        Services::addTime(filled);
        Services::addDrivers(filled);
        return filled;
    }();
    return &table;
}

} // namespace host
