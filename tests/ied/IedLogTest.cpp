/*
 * Checks that Put2Log splits at CR LF but not at a lone line break, and drops pieces of up to
 * three characters.
 */
#include "tests/support/BareIed.h"

using namespace testing;
using IedLog = BareIed;

TEST_F(IedLog, WritesEachCrLfPieceOfMoreThanThreeCharacters)
{
    create();
    const size_t before = log().size();
    ied->Put2Log("abc");
    ied->Put2Log("abcd\r\nxy\r\none\npiece\r\n");
    EXPECT_THAT(log().substr(before), MatchesRegex("[0-9hms :]+abcd\n[0-9hms :]+one\npiece\n"));
}
