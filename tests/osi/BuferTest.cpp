#include "tests/osi/StackFixture.h"

namespace {

Bytes visible(const AbstractProtocolBufer& bufer)
{
    return {bufer.data(), bufer.data() + bufer.GetSize()};
}

const Bytes Small{1, 2, 3, 4, 5};
const Bytes Large = mmsOfSize(AbstractProtocolBufer::DefaultCapacity);

} // namespace

TEST(Bufers, IngoingKeepsItsVisibleBytesWhenItOutgrowsItsBlock)
{
    IngoingProtocolBufer bufer(Small.data(), Small.size());
    bufer.Strip(2);
    EXPECT_EQ(bufer.CountOfInvisibleBytes(), 2u);
    EXPECT_EQ(bufer.GetByte(3), 0);
    EXPECT_EQ(bufer.Get(3), nullptr);

    EXPECT_EQ(bufer.Concatenate(IngoingProtocolBufer(Large.data(), Large.size())), Large.size() + 3);
    EXPECT_TRUE(visible(bufer) == Bytes({3, 4, 5}) + Large);
    EXPECT_EQ(bufer.MovePosRight(SIZE_MAX), bufer.GetSize());
    EXPECT_EQ(bufer.MovePosLeft(SIZE_MAX), bufer.GetSize());
}

TEST(Bufers, OutgoingGrowsAtTheFront)
{
    OutgoingProtocolBufer bufer(Large.data(), Large.size());
    bufer.Add(Small.data(), Small.size());
    EXPECT_TRUE(visible(bufer) == Small + Large);

    bufer.MovePosRight(2);
    bufer.ClearBytes(3);
    EXPECT_TRUE(visible(bufer) == Large);
}
