// A host whose NewVariant gives no record loses those values, and its log hears of them once a second, counted.

#include "tests/line/LineFixture.h"

using host::TagValue;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Changes a device value while the host gives no value records, then reads the error log to see
// how the losses are told. change() numbers the values through m_power over the whole test, so the
// numbers that do arrive show which ones were lost.
class MissingValueRecords : public LineTest {
protected:
    std::vector<std::string> complaints() const
    {
        std::vector<std::string> found;
        for (const std::string& text : host.logTexts(KIV_LOG_ERROR)) {
            if (text.find("gave no value record") != text.npos)
                found.push_back(text);
        }
        return found;
    }

    void change(int times)
    {
        for (int i = 0; i < times; ++i)
            device.change(rig::Power, ++m_power);
        settle();
    }

private:
    double m_power = 0;
};

TEST_F(MissingValueRecords, AreToldOnceASecondWithTheirCount)
{
    runUntilActive();
    line->giveNoValueRecords(true);
    change(1);
    change(4);
    EXPECT_THAT(complaints(), ElementsAre(HasSubstr("for 1 value of the line, which is lost")));

    // The first complaint told of value 1 alone. Values 2 to 5 fell within the same second, so
    // they wait for the clock and are told together as 4.
    clock.advance(1000);
    line->wake();
    EXPECT_SOON(complaints().size() == 2);
    EXPECT_THAT(complaints().back(), HasSubstr("for 4 values of the line, which are lost"));

    line->giveNoValueRecords(false);
    clock.advance(5000);
    change(1);
    EXPECT_EQ(complaints().size(), 2u);
    EXPECT_THAT(host.values(rig::Power), ElementsAre(TagValue::ofDouble(1500), TagValue::ofDouble(6)));
}

} // namespace
