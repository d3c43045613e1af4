// Short by default; `./run soak` sets FULL_SOAK for the whole length.

#include "tests/line/CountingBay.h"

#include <dlfcn.h>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace {

int64_t heapInUse()
{
    // A sanitizer brings its own allocator, which mallinfo2 knows nothing of, so its counter is
    // looked up at run time and used if the process has it.
    if (void* fromSanitizer = dlsym(RTLD_DEFAULT, "__sanitizer_get_current_allocated_bytes"))
        return reinterpret_cast<size_t (*)()>(fromSanitizer)();
    const auto heap = mallinfo2();
    // Blocks in use within the arenas, plus the large ones that malloc maps separately.
    return heap.uordblks + heap.hblkhd;
}

int64_t residentMemory()
{
    int64_t size = 0, resident = 0;
    // The kernel counts in pages here: the first number is the whole address space, read only to
    // reach the second.
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

/// Of the whole process, which is the host and the device too.
struct Usage {
    // The initialisers do the measuring, so declaring a Usage takes a snapshot at that very point.
    int files = entriesOf("/proc/self/fd");
    int threads = entriesOf("/proc/self/task");
    int64_t resident = residentMemory();
    int64_t heap = heapInUse();
};

std::ostream& operator<<(std::ostream& out, const Usage& usage)
{
    return out << "heap " << usage.heap << " B, resident " << usage.resident / 1024 << " KiB, " << usage.files
               << " files, " << usage.threads << " threads";
}

class Soak : public testing::Test {
protected:
    static constexpr int Batch = 200;

    // The variable only has to exist: FULL_SOAK=0 also chooses the full length.
    static int length(int brief, int full) { return std::getenv("FULL_SOAK") ? full : brief; }

    /// Until every slot of the queues and of the device's buffer has been used.
    void SetUp() override
    {
        bay.runUntilActive();
        ASSERT_SOON(bay.isUpToDate());
        report(6 * Batch);
        reconnect(3);
    }

    void report(int reports)
    {
        // Whole batches are sent, so a number that is no multiple of 200 is rounded up. Waiting
        // after each batch keeps the backlog to one batch.
        for (int sent = 0; sent < reports && !HasFailure(); sent += Batch) {
            bay.count(Batch);
            EXPECT_SOON(bay.isUpToDate());
        }
    }

    void reconnect(int times)
    {
        for (int i = 0; i < times && !HasFailure(); ++i) {
            bay.reconnect();
            bay.count();
            EXPECT_TRUE(bay.operate(true));
            EXPECT_SOON(bay.isUpToDate());
        }
    }

    void expectFlat(const Usage& before)
    {
        // The heap may grow by less than 64 KiB, however long the run. Files and threads must
        // match exactly, and resident memory is only printed.
        constexpr int64_t HeapNoise = 64 * 1024;
        const Usage after;
        std::cerr << "before: " << before << "\nafter:  " << after << "\n";
        EXPECT_LT(after.heap - before.heap, HeapNoise);
        EXPECT_EQ(after.files, before.files);
        EXPECT_EQ(after.threads, before.threads);
        EXPECT_EQ(bay.tally().wrong + bay.tally().unsorted, 0);
    }

    host::ScratchDirectory directory;
    CountingBay bay;
};

TEST_F(Soak, ReconnectionsUseNothingUp)
{
    const Usage before;
    reconnect(length(20, 1000));
    expectFlat(before);
    EXPECT_EQ(bay.opers, bay.accepted);
}

TEST_F(Soak, ReportsWithStringsUseNothingUp)
{
    // Taken after the reconnections of SetUp, so that only repeats during the reports themselves
    // count.
    const int repeated = bay.tally().repeated;
    const Usage before;
    report(length(2000, 1'000'000));
    expectFlat(before);
    EXPECT_EQ(bay.tally().repeated, repeated);
}

} // namespace
