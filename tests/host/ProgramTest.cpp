#include "tests/host/Samples.h"
#include "tests/host/Shell.h"
#include "tools/host/ScratchDirectory.h"

#include <gmock/gmock.h>

using namespace testing;

class Program : public Test {
protected:
    void writeLineFile(const std::string& driver)
    {
        directory.write("ied.xml", Description);
        directory.write("lines.xml", R"(<Line number="4" IPaddress="127.0.0.1" port="0" driver=")" + driver +
                                         R"("><Unit ied_name="IED1" type_load="0" description="ied.xml">)" +
                                         R"(<Tag tag_type="1" tag_id=")" + Indication + R"("/></Unit></Line>)");
    }

    const host::ScratchDirectory directory;
    const std::string kivhost = "timeout -s KILL 30 '" KIVHOST_FILE "' ";
};

TEST_F(Program, OutlivesItsInputAndFinishesOnASignal)
{
    writeLineFile("Tcp");
    std::filesystem::remove("logs");
    directory.write("input", "write 4 " + Indication + " maybe\nstats");
    const Outcome outcome =
        shell(kivhost + "lines.xml <input >output 2>&1 & "
                        "for i in $(seq 1000); do grep -qs answers output && break; sleep 0.02; done; "
                        "kill -TERM $!; wait $!");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(directory.read("output"),
                AllOf(HasSubstr("\"maybe\" is not on, off"), HasSubstr("line 4  answers: Нет данных"),
                      HasSubstr("line 4  has ended")));
    EXPECT_TRUE(std::filesystem::is_directory("logs"));
}

TEST_F(Program, FailsWithTheReason)
{
    writeLineFile("Udp");
    const std::pair<std::string, std::string> cases[] = {
        {"", "no line file"},
        {"absent.xml", "absent.xml: cannot read"},
        {"--library absent.so lines.xml", "absent.so"},
        {"lines.xml", "Драйвер (Udp) не создан"},
    };
    for (const auto& [arguments, reason] : cases) {
        const Outcome outcome = shell(kivhost + arguments + " </dev/null");
        EXPECT_THAT(outcome.status, AnyOf(1, 2)) << arguments;
        EXPECT_THAT(outcome.output, HasSubstr(reason));
    }
}
