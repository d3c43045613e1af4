#include "tests/line/LineFixture.h"

using testing::ElementsAre;

namespace {

class Console : public LineTest {
protected:
    /// Gives the texts with which the line answers, once there are that many.
    std::vector<std::string> ask(const std::string& text, size_t count, uint64_t sender = host::Line::Console)
    {
        const size_t before = host.answers().size();
        line->send(KIV_MSG_CONSOLE, text, sender);
        return answersAfter(before, count);
    }

    std::vector<std::string> answersAfter(size_t before, size_t count)
    {
        EXPECT_SOON(host.answers().size() >= before + count);
        settle();
        const std::vector<host::LineMessage> answers = host.answers();
        std::vector<std::string> texts;
        for (size_t i = before; i < answers.size(); ++i) {
            EXPECT_EQ(answers[i].code, KIV_MSG_CONSOLE_ANSWER);
            texts.push_back(answers[i].text);
        }
        return texts;
    }
};

} // namespace

TEST_F(Console, ListsItsCommandsAndRefusesOthers)
{
    runUntilActive();
    EXPECT_THAT(ask("HELP", 4), ElementsAre("Перечень команд, поддерживаемых данным протоколом", "Команда: CMD=0x0001",
                                            "Команда: CMD=0x0010", "Команда: CMD=0x0100"));
    EXPECT_THAT(ask("help %1 %s", 2), ElementsAre("Команда help %1 %s не поддерживается данным протоколом.",
                                                  "Для справки отправьте команду HELP"));
    EXPECT_THAT(ask("HELP", 0, 0), ElementsAre()) << "without a sender";
}

TEST_F(Console, EachTraceCommandIsAnsweredNineTimes)
{
    runUntilActive();
    for (const std::string command : {"CMD=0x0001", "CMD=0x0100"}) {
        std::vector<std::string> expected(10, "Трассировка для команды " + command);
        expected[0] = "Команда " + command + " принята к исполнению";
        EXPECT_EQ(ask(command, expected.size()), expected);
    }
}

TEST_F(Console, AnEmptyTextCallsOffATraceThatWaitsForTheConnection)
{
    runUntilActive();
    device.dropConnection();
    waitUntilDown();
    EXPECT_THAT(ask("CMD=0x0010", 1), ElementsAre("Команда CMD=0x0010 принята к исполнению"));
    ask("", 0);
    runUntilActive();
    EXPECT_THAT(answersAfter(1, 0), ElementsAre());
}
