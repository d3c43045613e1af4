#include "bench/OwnProcess.h"

#include "tools/ied/Server.h"

#include <cstdio>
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
        _exit(write(pipe, result, size) == static_cast<ssize_t>(size) ? EXIT_SUCCESS : EXIT_FAILURE);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kivbench: %s\n", error.what());
        _exit(EXIT_FAILURE);
    }
}

} // namespace

void runInChild(const std::function<void()>& work, void* result, size_t size)
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    const sim::Descriptor readEnd(ends[0]);
    const sim::Descriptor writeEnd(ends[1]);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0)
        beChild(work, result, size, writeEnd);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0 || status != 0 ||
        read(readEnd, result, size) != static_cast<ssize_t>(size))
        throw std::runtime_error("a measure failed");
}

} // namespace bench
