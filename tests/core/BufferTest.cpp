/*
 * Checks the byte buffers, the queue elements built on them and the bit set. A buffer has a length
 * in use within a larger capacity: Add may enlarge the capacity, while SetLength moves only within
 * it. Queue elements copy a piece whole or refuse it with -1. The bit set takes its bits from
 * received bytes, highest bit first, and has to ignore the spare bits of the last byte.
 */
#include "core/ContentsFence.h"
#include "core/UMystringOper.h"
#include "core/UwylBitSet.h"
#include "core/spare/ElemQueue4ParseRecvV2.h"
#include "core/spare/MyBuf4QueSend.h"
#include "core/spare/MyBufN.h"

#include <gmock/gmock.h>

namespace {

std::string contentsOf(const MyBuf& buffer)
{
    return {buffer.Data(), buffer.Data() + buffer.Length()};
}

} // namespace

TEST(MyBuf, GrowsToWhatIsNeededAndShifts)
{
    // A size that is not positive gives the default capacity.
    EXPECT_EQ(MyBuf(-5).Capacity(), 32768);
    MyBuf buffer(4);
    buffer.Add("abc", 3);
    // The buffer is its own source here, so the bytes must survive the growth from 4 to 6.
    buffer.Add(buffer);
    EXPECT_EQ(buffer.Capacity(), 6);
    EXPECT_EQ(buffer.SetLength(7), -1);
    EXPECT_EQ(buffer.ExtendBuf(6), -1);
    buffer << 2;
    buffer >> 2;
    EXPECT_EQ(contentsOf(buffer), "cabc");
    // The first byte keeps its old value when the rest moves up, so cabc becomes ccabc.
    buffer >> 1;
    EXPECT_EQ(contentsOf(buffer), "ccabc");

    std::uint16_t number = 0;
    EXPECT_EQ(buffer.ByteToInt(3, 2, &number), -1);
    // The byte at the lower position is the high one: a (0x61) and b (0x62) give 0x6162.
    EXPECT_EQ(buffer.ByteToInt(2, 2, &number), 0);
    EXPECT_EQ(number, 0x6162);
    // A shift beyond the contents empties the buffer instead of making its length negative.
    buffer << 10;
    EXPECT_EQ(buffer.Length(), 0);
}

TEST(MyBuf, ReadsAndPrintsHexadecimalText)
{
    MyBufN digits;
    digits = "1fa";
    // Text with a character that is no hexadecimal digit is refused and the old contents stay. In
    // the text before it the odd last digit became a byte of its own, 0a.
    digits = "1g";
    EXPECT_EQ(digits.MakePrintValue("x", 0, 9), "x  value = 1f0a");

    MyBuf buffer;
    buffer.Update("-0123456789abcdefg", 18);
    std::string text;
    EXPECT_EQ(buffer.MakePrintValue(text, 99, 1, 99), 17);
    EXPECT_EQ(text, "3031323334353637 3839616263646566 \r\n67");
}

#ifdef __SANITIZE_ADDRESS__
TEST(MyBuf, UnderTheAddressSanitizerAFenceStopsAReadPastTheContentsWhileItLasts)
{
    MyBuf buffer(64);
    buffer.Add("abc", 3);
    // The volatile read keeps the compiler from dropping an access whose result is not used.
    const auto byteAt = [&](int i) { return static_cast<const volatile uint8_t*>(buffer.Data())[i]; };
    {
        // The block ends the fence before Add writes to byte 3, which is still poisoned until
        // then.
        const ContentsFence fence(buffer);
        EXPECT_EQ(byteAt(2), 'c');
        EXPECT_DEATH(byteAt(3), "use-after-poison");
    }
    buffer.Add("d", 1);
    EXPECT_EQ(byteAt(3), 'd');
    EXPECT_EQ(byteAt(63), 0);
}
#endif

TEST(QueueElements, TakeOnlyWhatFits)
{
    ElemQueue4ParseRecvV2 element, piece;
    piece.payload.SetLength(5000);
    piece.word = 7;
    EXPECT_EQ(element.AddElem(piece), 5000);
    EXPECT_EQ(element.word, 7u);
    EXPECT_EQ(element.AddElem(piece), -1);

    MyBuf4QueSend source(8), part(4);
    source.headerLength = 10;
    source.payload.Add("abcdefgh", 8);
    // Six bytes (2 times 3) exceed the 4 that part holds. The next call would read bytes 6 to 9 of
    // 8. The third copies 4 bytes from position 4.
    EXPECT_EQ(part.CopyWLimits(source, 0, 2, 3), -1);
    EXPECT_EQ(part.CopyWLimits(source, 6, 2, 2), -1);
    EXPECT_EQ(part.CopyWLimits(source, 4, 2, 2), 4);
    EXPECT_EQ(contentsOf(part.payload), "efgh");
    // The total comes first, low byte first: 10 bytes of header and 4 of payload are 14, or 0e.
    EXPECT_THAT(hexText(part.header.data(), 10), testing::MatchesRegex("0e000000....00000200"));
}

TEST(QueueElements, SequenceNumbersStepFromZeroToTwo)
{
    // The counter is shared by the process, so its start is unknown here. The bound allows one
    // full round and keeps a failure from looping for ever.
    for (int i = 0; i <= UINT16_MAX && GetSqNum() != UINT16_MAX; ++i) {
    }
    EXPECT_EQ(GetSqNum(), 0);
    EXPECT_EQ(GetSqNum(), 2);
}

TEST(BitSet, NeverReadsSpareBitsOrBeyondTheBytesReceived)
{
    const std::uint8_t bytes[] = {0xA0, 0x7F};
    wylBitSet bits;
    // Two bytes with 6 spare bits leave 10 bits, 1010000001; the six ones at the end of 0x7F must
    // not be counted.
    bits.FromBufMMS(bytes, 2, 6);
    EXPECT_EQ(bits.GetOneCount(), 3);
    EXPECT_EQ(bits.GetOneAfter(-1), 0);
    EXPECT_EQ(bits.GetOneAfter(2), 9);
    EXPECT_EQ(bits.GetOneAfter(9), -1);
    EXPECT_EQ(bits.GetIdx(10), -1);
    EXPECT_EQ(bits.REALLOCBUF(0), -1);
    // The new bits have to read as 0 although the spare bits in their place were ones.
    bits.Add(2);
    EXPECT_EQ(bits.BufToStr(), "\r\n Bits:  0 -- 15:  1 0 1 0 0 0 0 0 0 1 0 0");

    // A negative number of spare bits counts as none.
    bits.FromBufMMS(bytes, 2, -8);
    EXPECT_EQ(bits.BitCount(), 16);
    bits.FromBufMMS(nullptr, 0, 7);
    EXPECT_EQ(bits.BitCount(), 0);
}

TEST(BitSet, IsEditedAndCombined)
{
    wylBitSet bits(9), all(9);
    EXPECT_EQ(bits.SetBit(8), 0);
    EXPECT_EQ(bits.SetBit(9), -1);
    all.SetAll();
    EXPECT_EQ(all.BufAsOctStr(), "ff80");
    EXPECT_EQ(bits.OpOR(wylBitSet(10)), 0);
    // Bit 8 is set on both sides and cancels out, which leaves the first eight bits.
    EXPECT_EQ(bits.OpXOR(all), 1);
    std::uint16_t word = 0;
    EXPECT_TRUE(bits.ToUshort(word));
    EXPECT_EQ(word, 0xFF00);
    bits.Delete();
    EXPECT_EQ(bits.BufAsOctStr(), "ff");
}
