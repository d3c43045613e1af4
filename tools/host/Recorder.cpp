/*
 * Takes what observed lines report and keeps it for a test on another thread. The callbacks append
 * under m_mutex and the getters copy out under the same mutex, so a caller holds a snapshot that
 * later deliveries don't change. A test can give waitUntil a condition built on those getters.
 */
#include "tools/host/Recorder.h"

#include "tools/host/Unit.h"

#include <algorithm>
#include <thread>

namespace host {

// The condition runs on the calling thread and is tried before the clock is looked at, so a limit
// of zero still tries it once.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<TagValue> Recorder::values(const std::string& tagId) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<TagValue> found;
    for (const Delivery& entry : m_values) {
        if (entry.tagId == tagId)
            found.push_back(entry.value);
    }
    return found;
}

size_t Recorder::valueCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_values.size();
}

std::vector<std::string> Recorder::logTexts(int level) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const LogLine& line : m_log) {
        if (line.level <= level)
            texts.push_back(line.text);
    }
    return texts;
}

bool Recorder::logged(const std::string& part) const
{
    const std::lock_guard lock(m_mutex);
    return std::any_of(m_log.begin(), m_log.end(),
                       [&](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

// The log hook stays in place.
void Recorder::clear()
{
    const std::lock_guard lock(m_mutex);
    m_values.clear();
    m_log.clear();
    m_states.clear();
    m_answers.clear();
    m_conclusions = 0;
}

bool Recorder::onValue(const Tag& tag, const kivVariant& value)
{
    const std::lock_guard lock(m_mutex);
    m_values.push_back({tag.id(), TagValue::of(value), tag.number()});
    return true;
}

void Recorder::onLog(const Line&, int level, const char* function, const char* text)
{
    // The hook runs unlocked, because it may block or call the getters, which would deadlock on
    // this non-recursive mutex. It is copied first, since setLogHook may replace it meanwhile; a
    // replaced hook can therefore still finish one run.
    std::unique_lock lock(m_mutex);
    m_log.push_back({level, function, text});
    const auto hook = m_logHook;
    lock.unlock();
    if (hook)
        hook(text);
}

void Recorder::setLogHook(std::function<void(std::string_view)> hook)
{
    const std::lock_guard lock(m_mutex);
    m_logHook = std::move(hook);
}

void Recorder::onState(const Line&, bool active)
{
    const std::lock_guard lock(m_mutex);
    m_states.push_back(active);
}

void Recorder::onAnswer(const Line&, const LineMessage& answer)
{
    const std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

void Recorder::onConcluding(const Line&)
{
    const std::lock_guard lock(m_mutex);
    ++m_conclusions;
}

} // namespace host
