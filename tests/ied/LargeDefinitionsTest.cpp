// A definition of one of our sets that is larger than the device grants is noted while its answer is awaited.

#include "ied/procedure/Steps.h"
#include "mms/UMMSonC.h"
#include "tests/support/BareIed.h"

using namespace testing;

namespace {

class LargeDefinitions : public BareIed {
protected:
    void SetUp() override
    {
        description.userSet("Mine", rig::AssociationScope, {rig::object("LD0/A")});
        create({"LD0/A$stVal"});
        variable("A");
        // This is too little even for a set of one object, so the definition of Mine counts as too
        // large.
        ied->GrantedPduSize = 10;
    }

    // Puts the cursor at the start of its row by hand, so that each call begins the definition
    // anew, whatever the last one left.
    void define()
    {
        StageSequence& cursor = ied->Procedure;
        cursor.Stady = rowNamed(*ied, "DefineDynDS").Index;
        cursor.Stage = cursor.Step = cursor.SubStep = 0;
        ied->PutStatus(IedInitPass);
        DefineDynDS(*ied);
    }

    void fillQueue()
    {
        // A negative result means that the queue takes no more.
        while (BasePut2Query(*ied, pduGetReadDomainSpec("IED1LD0", "A")) >= 0) {
        }
    }

    const vuDataSetRT& mine() const { return *ied->UserDSList.Objects(0); }
};

} // namespace

TEST_F(LargeDefinitions, OnlyOneThatWasQueuedIsGivenUpWhenTheConnectionEnds)
{
    // With a full queue the definition cannot be sent, so no answer was awaited and the end of the
    // connection says nothing about the set.
    fillQueue();
    define();
    ied->giveUpLargeDefinition("The connection ended while it awaited the answer to");
    EXPECT_FALSE(mine().TooLargeToDefine);
    EXPECT_THAT(log(), Not(HasSubstr("the definition of data set Mine")));

    // Empties the queue, so that this time the one request gets in.
    takeRequests();
    define();
    ASSERT_THAT(takeRequests(), SizeIs(1));
    ied->giveUpLargeDefinition("The connection ended while it awaited the answer to");
    EXPECT_TRUE(mine().TooLargeToDefine);
    EXPECT_THAT(log(), HasSubstr("the definition of data set Mine"));
}
