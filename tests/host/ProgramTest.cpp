/*
 * Runs the built kivhost through the shell and judges it by its exit status, its output and the
 * files it leaves. A test writes the line file and the input, then runs the program either with
 * its input held open, so that the end of the input cannot be what ends it, or from a plain file
 * whose end does. Each run has a time limit after which it is killed, so a program that hangs
 * fails the test and does not block it.
 */
#include "tests/host/Samples.h"
#include "tests/host/Shell.h"
#include "tools/host/ScratchDirectory.h"

#include <gmock/gmock.h>

using namespace testing;

class Program : public Test {
protected:
    void writeLineFile(const std::string& driver, const std::string& moreTags = "")
    {
        directory.write("ied.xml", Description);
        directory.write("lines.xml", R"(<Line number="4" IPaddress="127.0.0.1" port="0" driver=")" + driver +
                                         R"("><Unit ied_name="IED1" type_load="0" description="ied.xml">)" +
                                         R"(<Tag tag_type="1" tag_id=")" + Indication + R"("/>)" + moreTags +
                                         "</Unit></Line>");
    }

    /// Runs kivhost with these arguments in the background, its input held open, and then the commands.
    Outcome runWithInputOpen(const std::string& arguments, const std::string& then = "wait $!") const
    {
        // Opening a fifo waits for the other side, so the program has to start in the background
        // before the shell opens descriptor 3. While the shell keeps that open, the program sees
        // no end of its input. The commands in `then` find the process in $! and should end with
        // its wait, whose status becomes the outcome.
        return shell("rm -f held; mkfifo held; " + kivhost + arguments + " <held & exec 3>held; " + then);
    }

    /// Runs the line file with the input until the output shows that text, then sends the signal.
    Outcome runUntilOutputShows(const std::string& text, const std::string& signal = "TERM") const
    {
        // The output is searched up to 1000 times, 0.02 s apart, so for about 20 s, which is less
        // than the 30 s of the time limit. If the text never comes, the signal is sent all the
        // same and the checks of the output fail. The signal goes to timeout, which passes it on
        // to kivhost.
        return runWithInputOpen("lines.xml >output 2>&1", "cat input >&3; for i in $(seq 1000); do grep -qs '" + text +
                                                              "' output && break; sleep 0.02; done; " + "kill -" +
                                                              signal + " $!; wait $!");
    }

    const host::ScratchDirectory directory;
    const std::string kivhost = "timeout -s KILL 30 '" KIVHOST_FILE "' ";
};

TEST_F(Program, FinishesOnASignal)
{
    // SIGHUP comes when the terminal closes.
    for (const char* signal : {"TERM", "HUP"}) {
        SCOPED_TRACE(signal);
        writeLineFile("Tcp");
        // Without this the second round would find the directory that the first one made.
        std::filesystem::remove_all("logs");
        directory.write("input", "write 4 " + Indication + " maybe\nstats\n");
        const Outcome outcome = runUntilOutputShows("answers", signal);
        // A program that the signal itself had ended would give 128 and its number, as 143 for
        // TERM.
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(directory.read("output"),
                    AllOf(HasSubstr("\"maybe\" is not on, off"), HasSubstr("line 4  answers: Нет данных"),
                          HasSubstr("line 4  has ended")));
        EXPECT_TRUE(std::filesystem::is_directory("logs"));
    }
}

TEST_F(Program, EndsAtTheEndOfItsInputAsAtQuit)
{
    writeLineFile("Tcp");
    // The command has no line break after it, so a last line that merely ends with the input must
    // still be carried out.
    directory.write("input", "help");
    const Outcome outcome = shell("timeout -s KILL 10 '" KIVHOST_FILE "' lines.xml <input");
    EXPECT_EQ(outcome.status, 0);
    const auto listsTheCommands = AllOf(HasSubstr("\n  tags LINE "), HasSubstr("\n  help "), HasSubstr("\n  quit "));
    EXPECT_THAT(outcome.output, AllOf(listsTheCommands, HasSubstr("line 4  has ended")));
    EXPECT_THAT(shell(kivhost + "--help").output, listsTheCommands);
}

TEST_F(Program, PassesOnlyAWriteToACommandTag)
{
    const std::string command = "LD0/CSWI1$CO$Pos$Oper$ctlVal";
    writeLineFile("Tcp", R"(<Tag tag_type="1" kind="3" tag_id=")" + command + R"("/>)");
    directory.write("input", "write 4 " + Indication + " on\nwrite 4 " + command + " on\n");
    const Outcome outcome = runUntilOutputShows("command refused");
    EXPECT_EQ(outcome.status, 0);
    // Not active, the line turns the command down, and so shows that it had the write.
    EXPECT_THAT(directory.read("output"),
                AllOf(HasSubstr('"' + Indication + "\" is no command tag, and nothing is sent"),
                      Not(HasSubstr(command + "\" is no command tag")),
                      HasSubstr(command + " = 1  good  command refused")));
}

TEST_F(Program, FailsWithTheReason)
{
    // Only the last case gets as far as this driver name; the others fail on their arguments.
    writeLineFile("Udp");
    const std::pair<std::string, std::string> cases[] = {
        {"", "no line file"},
        {"absent.xml", "absent.xml: cannot read"},
        {"--library absent.so lines.xml", "absent.so"},
        {"lines.xml", "Драйвер (Udp) не создан"},
    };
    for (const auto& [arguments, reason] : cases) {
        const Outcome outcome = runWithInputOpen(arguments);
        // A program that went on running would be killed at the time limit and give 137, which is
        // neither of these.
        EXPECT_THAT(outcome.status, AnyOf(1, 2)) << arguments;
        EXPECT_THAT(outcome.output, HasSubstr(reason));
    }
}

TEST_F(Program, WritesTheCommandTagOfAnIdThatASignalTagSharesWhicheverComesFirst)
{
    const std::string id = "LD0/CSWI1$CO$Pos$Oper$ctlVal";
    const std::string signalTag = R"(<Tag tag_type="1" tag_id=")" + id + R"("/>)";
    const std::string commandTag = R"(<Command tag_type="1" tag_id=")" + id + R"("/>)";
    // With one order alone, a search that simply takes the first tag of that id, or the last,
    // could pass by luck.
    for (const std::string& tags : {signalTag + commandTag, commandTag + signalTag}) {
        writeLineFile("Tcp", tags);
        directory.write("input", "write 4 " + id + " on\n");
        runUntilOutputShows("command refused");
        // Only the command tag, of kind 3, is told the verdict.
        EXPECT_THAT(directory.read("output"), HasSubstr(id + " = 1  good  command refused")) << tags;
    }
}
