#pragma once

#include "tools/host/Observer.h"
#include "tools/host/Waker.h"

#include <mutex>

namespace host {

/// Shows a person what one line does: values, states and answers on standard output, the log on standard error.
class Printer : public Observer {
public:
    /// Wakes `ended` when the line ends.
    Printer(bool verbose, Waker& ended) : m_verbose(verbose), m_ended(ended) {}

    /// Ends the start-up, and gives the log that was held back during it.
    std::string takeStartUpLog();

    bool onValue(const Tag& tag, const kivVariant& value) override;
    void onLog(const Line& line, int level, const char* function, const char* text) override;
    void onState(const Line& line, bool active) override;
    void onAnswer(const Line& line, const LineMessage& answer) override;
    void onEnded(const Line& line) override;

private:
    const bool m_verbose;
    Waker& m_ended;
    std::atomic<bool> m_active{false};
    std::mutex m_mutex;
    std::optional<std::string> m_startUpLog = std::string();
};

} // namespace host
