#pragma once

#include "tools/host/Observer.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

namespace host {

/// Waits in real time for something that another thread brings about; false when the limit passed first.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds limit = std::chrono::seconds(10));

/// Keeps all that it hears, in order, for a test to look at from any thread.
class Recorder : public Observer {
public:
    struct Delivery {
        std::string tagId;
        TagValue value;
        uint32_t tagNumber = 0; ///< Tells apart tags of the same id.
    };

    struct LogLine {
        int level;
        std::string function;
        std::string text;
    };

    std::vector<Delivery> values() const { return copyOf(m_values); }
    std::vector<TagValue> values(const std::string& tagId) const;
    size_t valueCount() const;
    std::vector<LogLine> log() const { return copyOf(m_log); }
    /// The texts of the log up to this level.
    std::vector<std::string> logTexts(int level = KIV_LOG_TRACE) const;
    /// Whether a text of the log contains this one.
    bool logged(const std::string& part) const;
    std::vector<bool> states() const { return copyOf(m_states); }
    std::vector<LineMessage> answers() const { return copyOf(m_answers); }
    int conclusions() const { return copyOf(m_conclusions); }
    void clear();
    /// Runs after each line of the log, on the thread that wrote it, and may hold that thread up.
    void setLogHook(std::function<void(std::string_view text)> hook);

    bool onValue(const Tag& tag, const kivVariant& value) override;
    void onLog(const Line& line, int level, const char* function, const char* text) override;
    void onState(const Line& line, bool active) override;
    void onAnswer(const Line& line, const LineMessage& answer) override;
    void onConcluding(const Line& line) override;

private:
    template <class T>
    T copyOf(const T& member) const
    {
        const std::lock_guard lock(m_mutex);
        return member;
    }

    mutable std::mutex m_mutex;
    std::vector<Delivery> m_values;
    std::vector<LogLine> m_log;
    std::vector<bool> m_states;
    std::vector<LineMessage> m_answers;
    int m_conclusions = 0;
    std::function<void(std::string_view)> m_logHook;
};

} // namespace host
