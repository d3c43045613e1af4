// What the host makes of each type of value, and of each bit of a quality.

#include "tests/line/ValueFixture.h"

#include <algorithm>

using host::TagValue;
using sim::Value;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using ValueTypes = ValueTest;

// One value as the device sends it, and what the tag must get. An empty `delivered` means that no
// arrival at all may come, not even a doubtful one, because the tests compare the complete list of
// arrivals.
struct TypeCase {
    Value sent;
    std::optional<TagValue> delivered;
    // Goes to the tag as its ProtInfo parameter. With "Dbpos" the position On arrives as byte 1,
    // while the plain bits 10 arrive as integer 2. Thirteen bits stay an integer even with it:
    // 1000000000001 is 4096 + 1 = 4097.
    std::string protInfo = {};
};

// EveryType makes each object's name and time from the position in this list, so the entry at
// position 2 becomes A2 with stamp(2). An entry can be put in anywhere, as name and expectation
// are derived together.
std::vector<TypeCase> typeCases()
{
    const auto integer = TagValue::ofInteger;
    return {
        {true, TagValue::ofByte(1)},
        {false, TagValue::ofByte(0)},
        {Value::doublePoint(sim::position::Intermediate), TagValue::ofByte(0).withFlags(Doubtful), "Dbpos"},
        {Value::doublePoint(sim::position::Off), TagValue::ofByte(0), "Dbpos"},
        {Value::doublePoint(sim::position::On), TagValue::ofByte(1), "Dbpos"},
        {Value::doublePoint(sim::position::Bad), TagValue::ofByte(1).withFlags(Doubtful), "Dbpos"},
        {Value::bitString("10"), integer(2)},
        {Value::bitString("1000000000001"), integer(4097), "Dbpos"},
        {Value::bitString("1" + std::string(30, '0') + "1"), integer(0x8000'0001)},
        {Value::integer(-128, 8), integer(-128)},
        {Value::integer(-2, 16), integer(-2)},
        {Value::integer(-70'000, 24), integer(-70'000)},
        {Value::integer(INT32_MIN), integer(INT32_MIN)},
        {Value::integer(INT32_MAX), integer(INT32_MAX)},
        {Value::unsignedInteger(255, 8), integer(255)},
        {Value::unsignedInteger(65'535, 16), integer(65'535)},
        {Value::unsignedInteger(0xFF'FFFF, 24), integer(0xFF'FFFF)},
        {Value::unsignedInteger(0x8000'0000), integer(0x8000'0000)},
        {Value::unsignedInteger(UINT32_MAX), integer(UINT32_MAX)},
        {Value::float32(-0.1f), TagValue::ofDouble(-0.1f)},
        {Value::float64(1e-300), TagValue::ofDouble(1e-300)},
        {Value::octetString({0, 0xFF, 0}), TagValue::ofBlock({"\0\xFF\0", 3})},
        {"100%s", TagValue::ofBlock("100%s")},
        {std::string(255, 'x'), TagValue::ofBlock(std::string(255, 'x'))},
        // No tag can take these.
        {"", {}},
        {Value::octetString({}), {}},
        {Value::bitString(std::string(33, '1')), {}},
        {Value::mmsString("text"), {}},
        {Value::utcTime(stamp(1)), {}},
        {Value::binaryTime(stamp(1)), {}},
    };
}

class EveryType : public ValueTest {
protected:
    EveryType()
    {
        for (const TypeCase& type : typeCases()) {
            const int i = static_cast<int>(members.size());
            const std::string object = A + std::to_string(i);
            members.push_back(addStatus(object, type.sent, {{"ProtInfo", type.protInfo}}));
            // addStatus has given the object stamp(0). With a time of its own for each object, a
            // value delivered with its neighbour's time is noticed.
            device.set(object + "$t", Value::utcTime(stamp(i)));
            // A type that no tag takes is still a member of the set, so it would show up as a
            // surplus arrival if it were delivered.
            if (type.delivered)
                expected.push_back({object + "$stVal", *type.delivered, stamp(i)});
        }
    }

    std::vector<rig::Member> members;
    Arrivals expected;
};

} // namespace

TEST_F(EveryType, ArrivesInAReport)
{
    addReportedSet("Types", members);
    EXPECT_EQ(run(), expected);
}

TEST_F(EveryType, ArrivesInAPoll)
{
    addPolledSet(members);
    // A set that is read brings nothing with the general interrogation; its values come with the
    // poll.
    EXPECT_THAT(run(), IsEmpty());
    poll();
    EXPECT_EQ(arrivals(), expected);
}

TEST_F(ValueTypes, AStringKeepsNothingOfTheOneBefore)
{
    addReportedSet("Texts", {addStatus(A, "a rather long text, to begin with")});
    run();
    // Advances for the empty text too, which brings no arrival: the times that arrive are
    // therefore 1 and 3.
    int time = 0;
    for (const char* text : {"short", "", "x"})
        device.change(A + "$stVal", text, {}, stamp(++time));
    EXPECT_THAT(arrivals(), ElementsAre(Arrival{A + "$stVal", TagValue::ofBlock("short"), stamp(1)},
                                        Arrival{A + "$stVal", TagValue::ofBlock("x"), stamp(3)}));
}

TEST_F(ValueTypes, AnUnsignedValueIsNeverReadAsNegative)
{
    const std::string block = addReportedSet("Set", {addStatus(A, Value::unsignedInteger(0))});
    run();
    // The device encodes -56 as the one octet C8, which is 200 without its leading zero.
    send(reportOf(block, {status(Value::unsignedInteger(-56), 1)}));
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 200, stamp(1))));

    // The same -56 in eight octets. Read as unsigned it is far above UINT32_MAX, so the tag keeps
    // the 200 from before, marked doubtful and without the stamp(2) that was sent.
    const Value huge = Value::octetString({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC8});
    // The eight octets follow one octet of tag and one of length, so two back from the place found
    // is the tag.
    sim::Bytes pdu = sim::pdu::report(reportOf(block, {status(huge, 2)}));
    *(std::search(pdu.begin(), pdu.end(), huge.octets.begin(), huge.octets.end()) - 2) = 0x86; // Retagged as unsigned.
    device.sendPdu(pdu);
    EXPECT_THAT(arrivals(), ElementsAre(counted(A, 200, CurrentTime, Doubtful))) << "32 bits cannot hold it";
}

TEST_F(ValueTypes, EachQualityBitHasItsFlagAndNoInvalidValuePassesForGood)
{
    namespace q = sim::quality;
    // A detail bit replaces the general mark: Invalid with Overflow gives 0x040 alone, without
    // Doubtful. Substituted, Test and OperatorBlocked do not replace it, so with Invalid they give
    // Doubtful plus 0x080 + 0x400 + 0x008 = 0x488.
    const std::pair<unsigned, uint32_t> cases[] = {
        {q::Overflow, 0x040},
        {q::OutOfRange, 0x020},
        {q::BadReference, 0x001},
        {q::Oscillatory, 0x010},
        {q::Failure, 0x002},
        {q::OldData, 0x004},
        {q::Inconsistent, 0x100},
        {q::Inaccurate, 0x200},
        {q::Substituted, 0x080},
        {q::Test, 0x400},
        {q::OperatorBlocked, 0x008},
        {q::Invalid, Doubtful},
        {q::Questionable, Doubtful},
        {q::Invalid | q::Substituted | q::Test | q::OperatorBlocked, Doubtful | 0x488},
        {q::Invalid | q::Overflow, 0x040},
        {q::Questionable | q::Inaccurate, 0x200},
        {q::Good, 0},
    };
    addReportedSet("Set", {addStatus(A)});
    run();
    Arrivals expected;
    for (const auto& [quality, flags] : cases) {
        const int n = static_cast<int>(expected.size()) + 1;
        device.change(A + "$stVal", n, quality, stamp(n));
        expected.push_back(counted(A, n, stamp(n), flags));
    }
    EXPECT_EQ(arrivals(), expected);
}

TEST_F(ValueTypes, TimesKeepTheirMilliseconds)
{
    addReportedSet("Set", {addStatus(A)});
    run();
    Arrivals expected;
    // The range runs from the epoch itself to 4,000,000,000 seconds, which is more than the
    // 2,147,483,647 of a signed 32-bit count.
    for (const sim::Time time : {sim::at(0), sim::at(1, 1), sim::at(1'700'000'000, 999), sim::at(4'000'000'000, 500)}) {
        const int n = static_cast<int>(expected.size()) + 1;
        device.change(A + "$stVal", n, {}, time);
        expected.push_back(counted(A, n, time));
    }
    EXPECT_EQ(arrivals(), expected);
}
