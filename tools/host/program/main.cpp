/*
 * Runs the lines of a line file until a signal, the user or the lines themselves end the run.
 * runLines() reads the file, sets up the signals and adds each line to a Host, which starts them
 * all and then serves standard input and the signals from one poll loop. The exit status tells
 * wrong usage from other failures.
 */
#include "tools/host/LineFile.h"
#include "tools/host/program/Console.h"
#include "tools/host/program/Options.h"
#include "tools/host/program/Printer.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/signalfd.h>
#include <unistd.h>

using namespace host;

namespace {

constexpr int UsageError = 2;

/// A descriptor that Ctrl-C, SIGTERM and SIGHUP (the terminal closes) make readable. Threads started later inherit the
/// blocked signals.
int catchStopSignals()
{
    // A write to a closed pipe or socket then fails with an error and does not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGTTIN, SIG_IGN); // In the background, reading the terminal then fails and does not suspend us.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    // Only a blocked signal waits to be read from the descriptor; otherwise its default action
    // would end the process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

class Host {
public:
    explicit Host(const Options& options) : m_verbose(options.verbose), m_library(options.library) {}

    /// Throws with the driver's reasons when the start-up fails.
    void add(const LineConfig& config)
    {
        Printer& printer = m_printers.emplace_back(m_verbose, m_lineEnded);
        Line& line = m_lines.emplace_back(config, m_clock, printer);
        // The driver gives its reasons only at the highest debug level.
        line.setDebugLevel(KIV_LOG_TRACE);
        const bool ready = line.init(m_library);
        line.setDebugLevel(config.debugLevel);

        const std::string name = "line " + std::to_string(config.number);
        // Needed on success too, as it ends the holding back of the log.
        const std::string log = printer.takeStartUpLog();
        // The log's last newline is cut off. With an empty log, size() - 1 wraps to a huge count,
        // and substr() still gives an empty text.
        if (!ready)
            throw std::runtime_error(name + " failed to start; the driver logged:\n" + log.substr(0, log.size() - 1));
        if (m_verbose)
            std::fprintf(stderr, "%s started up:\n%s", name.c_str(), log.c_str());
    }

    /// False when a line gave up by itself.
    bool run(int stopSignals)
    {
        std::vector<Line*> lines;
        for (Line& line : m_lines) {
            line.start();
            lines.push_back(&line);
        }
        serve(Console(lines), stopSignals);

        // Counted before the lines are asked to finish, so that only those that ended by
        // themselves are seen.
        const bool allRan = endedLines() == 0;
        // All are asked before the first finish(), so that no line has to wait for another to be
        // told.
        for (Line& line : m_lines)
            line.requestFinish();
        for (Line& line : m_lines)
            line.finish();
        return allRan;
    }

private:
    void serve(Console console, int stopSignals)
    {
        constexpr size_t Signals = 0, Input = 1;
        std::vector<pollfd> watched = {{stopSignals, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        // One line that ends does not stop the others; the loop goes on until all have ended.
        while (!watched[Signals].revents && !console.wantsToQuit() && endedLines() < m_lines.size()) {
            // block() skips the poll when the event is already raised, and the old result would
            // then lead to a read that may hang.
            watched[Input].revents = 0;
            m_lineEnded.block(watched, -1);
            // Left raised, the event would keep block() from ever sleeping. It is cleared before
            // the lines are counted, so an end that comes later wakes the next round.
            m_lineEnded.take();
            // poll() ignores a negative descriptor. Without this, an input that has ended would
            // stay ready and the loop would spin.
            if (watched[Input].revents && !console.readFrom(STDIN_FILENO))
                watched[Input].fd = -1;
        }
    }

    size_t endedLines() const
    {
        return std::count_if(m_lines.begin(), m_lines.end(), [](const Line& line) { return line.hasEnded(); });
    }

    const bool m_verbose;
    // Members are destroyed from the last to the first, so the lines go before the printers, the
    // waker, the clock and the library they were given.
    const Library m_library;
    Clock m_clock;
    Waker m_lineEnded;
    // Deques, because references and pointers to the elements are handed out while more are added.
    std::deque<Printer> m_printers;
    std::deque<Line> m_lines;
};

bool runLines(const Options& options)
{
    const auto configs = readLineFile(options.lineFile);
    // This comes before any line is added, so that threads started from there on have the signals
    // blocked.
    const int stopSignals = catchStopSignals();
    Host host(options);
    std::filesystem::create_directory("logs");
    for (const LineConfig& config : configs)
        host.add(config);
    return host.run(stopSignals);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        const Options options = Options::parse(argc, argv);
        if (options.help) {
            std::printf("%s%s", Options::Help, Console::Help);
            return EXIT_SUCCESS;
        }
        return runLines(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::invalid_argument& mistake) {
        // This handler has to come before the one for std::exception, its base, which would
        // otherwise take the mistake.
        std::fprintf(stderr, "kivhost: %s; try --help\n", mistake.what());
        return UsageError;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kivhost: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
