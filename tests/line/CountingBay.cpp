/*
 * Runs one line against a simulated device that counts up on a number of tags, and checks each
 * value on arrival. count() raises m_count and changes the device; the values come back through
 * onValue, which passes the counting tags on to takeCount and keeps the distinct values of others.
 * onLog turns log texts into the state that runUntilActive and reconnect wait for. m_mutex guards
 * the arrived counts, the tally and the kept values, while the counters are atomic. channelTakes
 * has to be set before start().
 */
#include "tests/line/CountingBay.h"

#include "core/UMystringOper.h"
#include "tools/host/TcpChannel.h"

#include <stdexcept>

using host::TagValue;

namespace {

// At 36 characters it exceeds the in-place buffer of the common std::string implementations.
// takeCount strips it again by its size, so both sides must use this constant.
const std::string TextStart = "a text too long for a short string: ";
constexpr size_t BufferedReports = 16;

std::string counter(size_t tag)
{
    return "LD0/GGIO1$ST$Cnt" + std::to_string(tag);
}

// Tags 1, 3 and 5 are strings, tags 0, 2 and 4 integers; the default of two tags has one of each.
bool isText(size_t tag)
{
    return tag % 2 != 0;
}

/// Throws as a host's service may, if the countdown has not run out.
void throwUnlessDone(std::atomic<int>& countdown, const char* what)
{
    int left = countdown;
    // A failed exchange reloads `left`, so threads that call at once each take their own unit and
    // the countdown never falls below zero. Set to 2, it makes two calls throw and lets the third
    // through.
    while (left > 0 && !countdown.compare_exchange_weak(left, left - 1)) {
    }
    if (left > 0)
        throw std::runtime_error(what);
}

class HesitantChannel : public host::TcpChannel {
public:
    explicit HesitantChannel(std::function<bool()> takes) : m_takes(std::move(takes)) {}

    int write(const void* buffer, int length, uint32_t ms) override
    {
        return m_takes() ? TcpChannel::write(buffer, length, ms) : 0;
    }

private:
    const std::function<bool()> m_takes;
};

} // namespace

void Gate::close()
{
    const std::lock_guard lock(m_mutex);
    m_closed = true;
}

void Gate::open()
{
    const std::lock_guard lock(m_mutex);
    m_closed = false;
    m_opened.notify_all();
}

void Gate::pass()
{
    std::unique_lock lock(m_mutex);
    if (!m_closed)
        return;
    ++m_waiting;
    // Waiting releases the mutex, without which open() could not get in. After 30 s the thread
    // goes on even if the gate is still closed, so a forgotten gate cannot hang a test for good.
    m_opened.wait_for(lock, std::chrono::seconds(30), [&] { return !m_closed; });
    --m_waiting;
}

CountingBay::CountingBay(uint32_t number, int tags, sim::ControlModel model)
    : config(rig::bareLine(number)), m_arrived(tags, -1)
{
    std::vector<std::string> names;
    std::vector<rig::Member> members;
    for (size_t tag = 0; tag < m_arrived.size(); ++tag) {
        device.addStatus(names.emplace_back(counter(tag)), valueAt(tag, 0));
        members.push_back(rig::object(counter(tag)));
        // The counting tags go in ahead of the power and switch tags, because onValue tells them
        // apart by their number.
        config.tags.push_back(
            host::signalTag(counter(tag) + "$stVal", isText(tag) ? KIV_TYPE_BLOCK : KIV_TYPE_INTEGER));
    }
    sim::BlockOptions block{"LLN0$Counts"};
    block.capacity = BufferedReports;
    device.addNameplate("LLN0");
    device.addMeasurement("MMXU1$MX$TotW", 0);
    device.addControl("CSWI1$CO$Pos", {model});
    device.addDataSet(block.dataSet, names);
    device.addReportBlock("LLN0$BR$brcbCounts01", block);
    device.addReportBlock("LLN0$RP$urcbSpare01");
    device.configure([](sim::Settings& settings) { settings.journal = false; });
    device.setObserver([this](const sim::Request& request) { opers += request.is(sim::Service::Write, "$Oper"); });

    config.tags.push_back(host::signalTag(rig::Power, KIV_TYPE_DOUBLE));
    config.tags.push_back(rig::controlTag(rig::Switch));
    config.unit.description =
        rig::Description()
            .dataSet("LD0/LLN0$Counts", members)
            .report("LD0/LLN0$BR$brcbCounts", "Counts")
            .userSet("LD0/LLN0$Meas", rig::DomainScope, {rig::object("LD0/MMXU1$MX$TotW", "mag$f")})
            .report("LD0/LLN0$RP$urcbSpare")
            .xml();
    config.params.set("port", int{server.port()});
    // runUntilActive advances the clock by this same constant after a teardown, so the two must
    // stay equal.
    config.params.set("t0", ReconnectionMs);
    for (const char* timer : {"t1", "t2", "t3"})
        config.params.set(timer, LineUnderTest::NeverMs);
}

CountingBay::~CountingBay()
{
    // The gates open first, or a thread held in one would keep the line from ending. The line goes
    // next, while the mutex and maps that its callbacks use still exist: they are declared after
    // it and would otherwise be destroyed before it. The observer refers to this object and is
    // taken off last.
    delivery.open();
    logging.open();
    line.reset();
    device.setObserver({});
}

bool CountingBay::start()
{
    // A second call replaces the line. The channel gets its own copy of channelTakes, so assigning
    // a new function later does not reach it.
    line.emplace(config, clock, static_cast<Observer&>(*this),
                 host::always(std::make_shared<HesitantChannel>(channelTakes)));
    if (!line->init(host::Library(LIBRARY_FILE)))
        return false;
    line->start();
    return true;
}

void CountingBay::runUntilActive()
{
    const auto isThrough = [&] {
        // While the line is busy the flag is left alone and a later poll finds it. The exchange
        // makes one teardown advance the clock once; a further teardown during the wait sets the
        // flag again.
        if (line->isIdle() && m_down.exchange(false))
            clock.advance(ReconnectionMs);
        return running.load();
    };
    if ((!line && !start()) || !host::waitUntil(isThrough, std::chrono::seconds(60)))
        throw std::runtime_error("Line " + std::to_string(config.number) + " does not come up");
}

void CountingBay::reconnect()
{
    const int before = teardowns;
    device.dropConnection();
    // Until the teardown is logged, `running` still holds true from the old connection, and
    // runUntilActive would return at once.
    EXPECT_SOON(teardowns > before);
    runUntilActive();
}

void CountingBay::count(int reports)
{
    while (reports-- > 0) {
        // Raised before the device changes, since takeCount calls a count above m_count wrong and
        // the value may arrive at once.
        const int next = ++m_count;
        std::vector<sim::Change> changes;
        for (size_t tag = 0; tag < m_arrived.size(); ++tag)
            changes.push_back({counter(tag) + "$stVal", valueAt(tag, next)});
        device.changeTogether(changes);
    }
}

int CountingBay::arrived() const
{
    const std::lock_guard lock(m_mutex);
    // The slowest tag decides: counts of 5 and 4 give 4. Needs at least one counting tag.
    return *std::min_element(m_arrived.begin(), m_arrived.end());
}

CountingBay::Tally CountingBay::tally() const
{
    const std::lock_guard lock(m_mutex);
    return m_tally;
}

std::vector<TagValue> CountingBay::seen(const std::string& tagId) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_seen.find(tagId);
    return found == m_seen.end() ? std::vector<TagValue>() : found->second;
}

bool CountingBay::operate(bool on)
{
    const int before = accepted;
    line->write(rig::Switch, TagValue::ofByte(on));
    // A refusal does not end the wait; it gives false when the time runs out.
    return host::waitUntil([&] { return accepted > before; });
}

void CountingBay::holdLogOf(const char* text)
{
    // Closed before the text is set, so that a thread which matches the text finds the gate
    // closed. Only the pointer is kept, hence the literal.
    logging.close();
    m_heldText = text;
}

bool CountingBay::onValue(const host::Tag& tag, const kivVariant& record)
{
    // The gate and the throw come before the lock: a held thread must not block arrived(), tally()
    // and seen(), and a value that throws is not counted.
    delivery.pass();
    throwUnlessDone(hostThrows, "the host cannot take the value");
    const TagValue value = TagValue::of(record);
    const std::lock_guard lock(m_mutex);
    // Tag numbers start at 1, the index into m_arrived at 0.
    if (tag.number() <= m_arrived.size()) {
        takeCount(tag.number() - 1, value);
    } else if (tag.id() == rig::Switch) {
        ++(value.cause == KIV_CAUSE_POSITIVE_ACK ? accepted : refused);
    } else if (auto& values = m_seen[tag.id()]; values.empty() || values.back() != value) {
        values.push_back(value);
    }
    return true;
}

void CountingBay::takeCount(size_t tag, const TagValue& value)
{
    int64_t number = value.integer;
    // A text without the expected start becomes 0, which lies below the first value of every text
    // tag and so counts as wrong.
    if (isText(tag))
        number = value.text.rfind(TextStart, 0) == 0 ? std::atoll(value.text.c_str() + TextStart.size()) : 0;
    const int64_t count = number - firstValue(tag);
    if (count < 0 || count > m_count || value.flags != 0) {
        ++m_tally.wrong;
        return;
    }
    // After a last count of 4, another 4 is repeated, 5 is in order, and 3 or 6 is unsorted. The
    // very first value may be any count. A wrong one has returned above and leaves the last count
    // as it was.
    const int last = std::exchange(m_arrived[tag], static_cast<int>(count));
    m_tally.repeated += count == last;
    m_tally.unsorted += last >= 0 && count != last && count != last + 1;
}

void CountingBay::onLog(const host::Line&, int level, const char* function, const char* text)
{
    if (level == KIV_LOG_ERROR) {
        ++errorsLogged;
        throwUnlessDone(logThrows, "the host cannot log");
    }
    const std::string_view said = text;
    if (std::string_view(function) == "EndBigConnect") {
        running = true;
    } else if (said == "After OnFatalErr") {
        // `running` and m_down are set before teardowns rises, because reconnect() waits for
        // teardowns and then relies on both.
        running = false;
        m_down = true;
        ++teardowns;
    }
    valuesQueued += startsWith(said, ValueIsQueued);
    writesTaken += said == "Получили значение";
    // Checked last, so the counters already include the message whose thread is held.
    if (const char* held = m_heldText; held && startsWith(said, held))
        logging.pass();
}

void CountingBay::onNewVariant(const host::Line&)
{
    throwUnlessDone(newThrows, "the host has no value record");
}

void CountingBay::onFreeVariant(const host::Line&)
{
    throwUnlessDone(freeThrows, "the host cannot take back the value record");
}

/// Far from that of any other tag of any line.
int CountingBay::firstValue(size_t tag) const
{
    return static_cast<int>(config.number * 1000 + tag) * 10'000;
}

sim::Value CountingBay::valueAt(size_t tag, int count) const
{
    const int number = firstValue(tag) + count;
    return isText(tag) ? sim::Value(TextStart + std::to_string(number)) : sim::Value(number);
}

int entriesOf(const char* directory)
{
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(directory), {}));
}
