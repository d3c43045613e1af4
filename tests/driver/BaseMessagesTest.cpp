/*
 * Puts host messages before a protocol that the test steps by hand, then looks at the channel, the
 * line's flags, the reconnection timer and the answers heard. The order within a test matters,
 * since each message acts on the state left by the one before.
 */
#include "tests/driver/ProtocolFixture.h"

using namespace host;
using namespace testing;
using BaseMessages = SteppedProtocol;

TEST_F(BaseMessages, StopHoldsTheLineDownUntilItIsRestarted)
{
    create();
    connect();
    deliver(KIV_MSG_STOP);
    EXPECT_FALSE(channel->isConnected());
    EXPECT_FALSE(line->isActive());
    EXPECT_TRUE(line->hasFlag(KIV_LINE_STOP));
    // No timer is armed, so nothing brings the line back by itself.
    EXPECT_EQ(reconnectionDelay(), std::nullopt);

    deliver(KIV_MSG_RECONNECT);
    EXPECT_FALSE(line->hasFlag(KIV_LINE_STOP));
    // An explicit restart waits just 250 ms; the plain disconnect below waits the usual 3000.
    EXPECT_EQ(reconnectionDelay(), 250u);

    protocol->Connect();
    deliver(KIV_MSG_DISCONNECT);
    EXPECT_FALSE(channel->isConnected());
    EXPECT_EQ(reconnectionDelay(), 3000u);
}

TEST_F(BaseMessages, ADisabledLineDisconnectsButDoesNotReconnect)
{
    create();
    connect();
    // The message still closes the channel, but a disabled group gets no timer for the next
    // attempt.
    line->group().enable(false);
    deliver(KIV_MSG_RECONNECT);
    EXPECT_FALSE(channel->isConnected());
    EXPECT_EQ(reconnectionDelay(), std::nullopt);
}

TEST_F(BaseMessages, OnlyASenderGetsAnAnswer)
{
    create();
    // Sender 0 means that nobody waits for an answer.
    for (const uint8_t code : {KIV_MSG_STATISTICS, KIV_MSG_CONSOLE, KIV_MSG_AUTOCONFIGURATION})
        deliver(code, "text", 0);
    // An empty console text and an unknown code stay unanswered too, even with a sender.
    deliver(KIV_MSG_CONSOLE, "");
    line->send({99, "unknown", 7, TagValue::ofBlock("a record to be freed")});
    protocol->ProcessingMessage();
    deliver(KIV_MSG_STATISTICS, "", 0x1122334455667788);
    // Format directives in a received text must not be interpreted; the reply is the fixed
    // sentence.
    deliver(KIV_MSG_CONSOLE, "%s%n");

    const auto answers = heard.answers();
    ASSERT_THAT(answers, SizeIs(2));
    EXPECT_EQ(answers[0].code, 34);
    // The sender is returned in all 64 bits.
    EXPECT_EQ(answers[0].sender, 0x1122334455667788u);
    ASSERT_EQ(answers[0].value, TagValue::ofBlock("Нет данных"));
    EXPECT_EQ(answers[0].value->sourceTime, clock.now());
    EXPECT_EQ(answers[1].code, 45);
    EXPECT_EQ(answers[1].value, std::nullopt);
    EXPECT_EQ(answers[1].text, "Отладочный режим для данного протокола не поддерживается");
}

TEST_F(BaseMessages, PrioritiesStaggerOneAttempt)
{
    const auto group = std::make_shared<Group>("host.xml", 0);
    config.priority = 2;
    // These two are never stepped; they give the group more members than the line under test.
    const Line first(config, clock, heard, realChannel, group);
    const Line second(config, clock, heard, realChannel, group);
    create(group);
    deliver(KIV_MSG_PRIORITIES);
    EXPECT_EQ(protocol->m_open_timeout, 100);

    config.priority = 3;
    create(group);
    deliver(KIV_MSG_PRIORITIES);
    EXPECT_TRUE(heard.logged("number = 1   priority = 3   m_open_timeout = 6100"));
    protocol->ProcessingTimeout(0);
    // The staggered delay served one attempt, and the next is back at the usual 3000.
    EXPECT_EQ(protocol->m_open_timeout, 3000);
}

TEST_F(BaseMessages, AutoconfigurationListsTheTagsAndEchoesAFullText)
{
    const auto tag = [](Params params, size_t list, std::vector<uint32_t> related) {
        TagConfig made;
        made.params = std::move(params);
        made.list = list;
        made.related = std::move(related);
        return made;
    };
    // Tags are numbered from 1. Tag 1 has an empty mrid and takes "near %s" from its related tag
    // 5. Tag 2 gets "far" by way of tag 3 from tag 4, and the link from 3 back to 2 must not trap
    // the search. Empty parameters are left out, and the tags of list 3 get no element of their
    // own.
    config.tags = {
        tag({{"mrid", ""}, {"on", true}, {"n", -3}, {"x", 0.5}, {"empty", ""}}, 0, {3, 5}),
        tag({}, 0, {3}),
        tag({}, 3, {2, 4}),
        tag({{"mrid", "far"}}, 3, {}),
        tag({{"mrid", "near %s"}}, 3, {}),
    };
    create();
    // Fills the text field to its last byte, leaving no room for a terminator, and must return
    // complete.
    const std::string full(KIV_MSG_TEXT_SIZE, 'x');
    deliver(KIV_MSG_AUTOCONFIGURATION, full);

    const LineMessage answer = heard.answers().at(0);
    EXPECT_EQ(answer.code, 49);
    EXPECT_EQ(answer.text, full);
    EXPECT_EQ(answer.value, TagValue::ofBlock("<tag mrid=\"near %s\" on=\"true\" n=\"-3\" x=\"0.500000\"/>\r\n"
                                              "<tag mrid=\"far\"/>\r\n"));
}
