/*
 * Checks the log file, the description of a file by its parameters and the reading of built-in
 * resources. Each test of the fixture gets a log in a temporary directory of its own and reads it
 * back as plain lines. A log line is stamped, cut to a fixed length and ended by the writer, and a
 * full log starts again at its beginning.
 */
#include "core/Resources.h"
#include "core/ULogClasses.h"
#include "core/UMyFOper.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <thread>

using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Optional;

namespace {

struct LogFile : testing::Test {
    std::vector<std::string> firstLines(std::size_t count) const
    {
        std::vector<std::string> lines;
        std::ifstream file(path);
        for (std::string line; lines.size() < count && std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    // The order of these members matters: path needs the directory and log needs the path. They
    // are destroyed in reverse, so the log goes before its directory is removed.
    QTemporaryDir directory;
    std::string path = directory.filePath("ied.log").toStdString();
    MyFileWRITE log{path};
};

} // namespace

TEST_F(LogFile, StampsCutsAndEndsEachLine)
{
    log.WRString("100%s");
    log.WRString("ended\r\n");
    log.WRString(std::string(400, 'x'));
    // Closing is final: the next text is dropped and the file keeps three lines.
    log.CloseFile();
    log.WRString("too late");
    // The path leads through a file as if it were a directory, so it cannot be opened, and writing
    // to it must do nothing.
    MyFileWRITE(path + "/impossible").WRString("nowhere");
    EXPECT_THAT(firstLines(9), testing::ElementsAre(MatchesRegex("[0-9]+h[0-9]+m[0-9]+s :(0|[0-9]+000) 100%s"),
                                                    testing::EndsWith(" ended\r"), testing::SizeIs(352)));
}

TEST_F(LogFile, IsWrittenOverFromItsStartWhenFull)
{
    constexpr int lineSize = 353;
    constexpr int linesThatFill = 26214400 / lineSize + 1;
    const std::string text(400, 'x');
    for (int i = 0; i < linesThatFill; ++i)
        log.WRString(text);
    // The limit is looked at before a line is written, so the line that crosses it still goes to
    // the end.
    EXPECT_EQ(log.WrapCount(), 0u);
    log.WRString("newest");
    log.WRString("and next");
    EXPECT_EQ(log.WrapCount(), 1u);
    EXPECT_THAT(firstLines(2), testing::ElementsAre(HasSubstr("newest"), HasSubstr("and next")));
    // Old lines behind the new ones stay, so the size does not shrink.
    EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t{linesThatFill} * lineSize);
}

TEST_F(LogFile, IsDescribedByItsFileParams)
{
    log.WRString(std::string(400, 'x'));
    myFileParams params;
    EXPECT_EQ(params.SetFromfinddata("anywhere", nullptr), -1);
    // The refused call above has set no name, so there is no file to look up.
    EXPECT_EQ(GetFileParams(params), -1);
    SetFromfinddata(params, directory.path().toStdString(), "ied.log");
    EXPECT_EQ(GetFileParams(params), 0);
    EXPECT_EQ(params.size, 353);
}

TEST(Resources, AreReadByLinesThatStartTogether)
{
    std::thread other([] { EXPECT_THAT(readResource(":/InitMMS"), Optional(HasSubstr("localDetailCalled=10000\n"))); });
    EXPECT_THAT(readResource(":/ProtocolParams"), Optional(HasSubstr("sessionVersionNumber=\"2\"")));
    // An unknown path gives an empty optional.
    EXPECT_FALSE(readResource(":/Missing"));
    other.join();
}
