/*
 * Loads the built library file and checks it from outside: the symbols it exports, the version it
 * tells, and one line that runs from init to its end. The test advances the clock instead of
 * waiting out the timers, and after each message or advance it waits until the line is idle before
 * it looks at flags and answers.
 */
#include "tests/host/Samples.h"
#include "tests/host/Shell.h"
#include "tools/host/Line.h"
#include "tools/host/MemoryChannel.h"
#include "tools/host/Recorder.h"
#include "tools/host/ScratchDirectory.h"

#include <gmock/gmock.h>

using namespace host;

TEST(BuiltLibrary, ExportsExactlyItsInterface)
{
    // The C locale makes nm sort by bytes, capitals before small letters, so the whole output can
    // be compared as one string.
    EXPECT_EQ(shell("LC_ALL=C nm -D --defined-only --format=just-symbols '" LIBRARY_FILE "'").output,
              "KivInit\nKivRun\nKivVersion\nitoa\nltoa\nultoa\nxtoa\n");
}

TEST(BuiltLibrary, TellsItsVersion)
{
    const Library library(LIBRARY_FILE);
    int64_t numbers[] = {-1, -1, -1};
    const char* text = nullptr;
    // Each of the pointers may be null: this call wants nothing, and the next leaves out only the
    // fourth.
    library.version(nullptr, nullptr, nullptr, nullptr, nullptr);
    library.version(&numbers[0], &numbers[1], &numbers[2], nullptr, &text);
    EXPECT_THAT(numbers, testing::ElementsAre(2, 1, 0));
    EXPECT_NE(text, nullptr);
}

TEST(BuiltLibrary, RunsALineThroughMessagesTimersAndTheStoppedLinesFile)
{
    const ScratchDirectory directory;
    LineConfig config;
    config.number = 7;
    config.params = {{"driver", "Tcp"}, {"IPaddress", "127.0.0.1"}, {"port", 102}, {"t0", 60'000}};
    config.unit.params = {{"ied_name", "IED1"}, {"type_load", 0}};
    config.unit.description = Description;
    config.tags = {signalTag(Indication, KIV_TYPE_BYTE)};

    Clock clock(Clock::Mode::Test);
    Recorder heard;
    Line line(config, clock, heard, always(std::make_shared<MemoryChannel>(MemoryChannel::Opening::Refuse)));
    const auto idle = [&] { return line.isIdle(); };
    ASSERT_TRUE(line.init(Library(LIBRARY_FILE)));
    line.start();

    line.send(KIV_MSG_STATISTICS);
    ASSERT_TRUE(waitUntil(idle));
    EXPECT_EQ(heard.answers().at(0).value, TagValue::ofBlock("Нет данных"));

    // These bytes are config.number, 7, as a little-endian 32-bit integer. The length is given
    // because the string would otherwise end at the first zero byte.
    directory.write("host_stoppedLines.bin", std::string("\7\0\0\0", 4));
    // Half a minute is not enough for the file to be noticed; the flag comes with the second half.
    clock.advance(30'000);
    ASSERT_TRUE(waitUntil(idle));
    EXPECT_FALSE(line.hasFlag(KIV_LINE_STOP));
    clock.advance(30'000);
    ASSERT_TRUE(waitUntil(idle));
    EXPECT_TRUE(line.hasFlag(KIV_LINE_STOP));

    line.send(KIV_MSG_DISCONNECT);
    ASSERT_TRUE(waitUntil(idle));
    EXPECT_FALSE(line.hasFlag(KIV_LINE_STOP));
    EXPECT_NE(line.timers().delayOf(0), std::nullopt);

    line.requestFinish();
    EXPECT_TRUE(waitUntil([&] { return line.hasEnded(); }));
}
