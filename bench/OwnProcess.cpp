/*
 * Runs work in forked children and judges them by their exit status. runInChild() waits for the
 * child and fetches its result through a pipe, while a ChildProcess runs on beside the parent
 * until join() or the destructor reaps it. Memory from mapShared() stays common to the parent and
 * the children forked after the mapping.
 */
#include "bench/OwnProcess.h"

#include "bench/Meters.h"
#include "tools/ied/Server.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/mman.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace bench {

namespace {

[[noreturn]] void beChild(const std::function<void()>& work, const void* result, size_t size, int pipe)
{
    try {
        // The driver's own prints would bury the figures.
        if (!std::freopen("/dev/null", "w", stdout))
            throw std::runtime_error("the standard output cannot be redirected");
        work();
        // _exit() leaves without the exit handlers and stream buffers that were copied from the
        // parent. A short write counts as failure.
        _exit(size == 0 || write(pipe, result, size) == static_cast<ssize_t>(size) ? EXIT_SUCCESS : EXIT_FAILURE);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kivbench: %s\n", error.what());
        _exit(EXIT_FAILURE);
    }
}

bool succeeded(pid_t child)
{
    int status = 0;
    // The status is 0 only after a normal exit with code 0, so a child ended by a signal has
    // failed too. The check of the id comes first because waitpid() takes -1 for any child.
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

} // namespace

void runInChild(const std::function<void()>& work, void* result, size_t size)
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    const sim::Descriptor readEnd(ends[0]);
    const sim::Descriptor writeEnd(ends[1]);
    // Text left in the buffer would be copied into the child and printed a second time when
    // freopen() flushes it there.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0)
        beChild(work, result, size, writeEnd);
    // The pipe is read only after the child has ended, so the result has to fit into the pipe's
    // buffer; a larger one would leave the child stuck in write() and the parent in waitpid().
    if (!succeeded(child) || read(readEnd, result, size) != static_cast<ssize_t>(size))
        throw std::runtime_error("a measure failed");
}

ChildProcess::ChildProcess(const std::function<void()>& work)
{
    std::fflush(stdout);
    m_id = fork();
    if (m_id == 0)
        beChild(work, nullptr, 0, -1);
    if (m_id < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
}

ChildProcess::~ChildProcess()
{
    // Only a failure on this side leaves the child unjoined, and it would wait in vain for its next step.
    if (!m_joined && m_id > 0) {
        kill(m_id, SIGKILL);
        // Reaps the killed child so that no zombie stays behind; its failure is expected and
        // ignored.
        succeeded(m_id);
    }
}

double ChildProcess::processorTime() const
{
    clockid_t clock{};
    timespec time{};
    // The clock belongs to the process id, so it has to be read before join() reaps the child.
    if (clock_getcpuclockid(m_id, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("the processor time of a child cannot be read");
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / std::nano::den;
}

void ChildProcess::join()
{
    // Set before the wait, so that the destructor does not signal an id that has been reaped, even
    // when this throws.
    m_joined = true;
    if (!succeeded(m_id))
        throw std::runtime_error("a child process failed");
}

void* mapShared(size_t size)
{
    void* const address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        throw std::system_error(errno, std::generic_category(), "mmap");
    return address;
}

void unmapShared(void* address, size_t size)
{
    munmap(address, size);
}

} // namespace bench
