// What a listing keeps while it runs, and that it keeps nothing once it stops, however it stops.

#include "mms/NameLists.h"
#include "asn1/Codecs.h"
#include "core/FormatText.h"
#include "mms/UMMSonC.h"
#include "mms/UThreads.h"
#include "tests/support/BareIed.h"
#include "tools/ied/Pdus.h"

#include <functional>

namespace {

using testing::Gt;

class NameLists : public BareIed {
protected:
    void SetUp() override
    {
        description.dataSet("LD0/LLN0$Events", {rig::object("LD0/XCBR1$ST$Pos")});
        create();
        domain = ied->Model.Strings(0);
    }

    /// The device's page of names, of the variables or the data sets of the logical device, after the line's request
    /// for it.
    int answer(e_BasicObjectClass objectClass, const std::vector<std::string>& names, bool moreFollow)
    {
        // Made from the state of the listing: continueAfter is read anew for each page, so the
        // pages of one listing must be answered in order and on the same `ied`.
        const MmsPduPtr request = pduGetNameListReq({objectClass, NameScope::Domain, domain, ied->continueAfter});
        const sim::Bytes bytes = sim::pdu::nameListResponse(1, names, moreFollow);
        const MmsPduPtr response = decodeBer<MMSpdu>(bytes.data(), bytes.size()).value;
        return ParseGetNameList(request->choice.confirmed_RequestPDU.service.choice.getNameList,
                                response->choice.confirmed_ResponsePDU.service.choice.getNameList, *ied);
    }

    // The numbers run on from page to page: page(1) goes from GGIO1000 to GGIO1999. Two different
    // pages thus share no name, and page(0) given again repeats the first one exactly.
    static std::vector<std::string> page(int number, const char* form = "GGIO%d$ST$Ind")
    {
        std::vector<std::string> names;
        for (int i = 0; i < NamesPerPage; ++i)
            names.push_back(formatText(form, number * NamesPerPage + i));
        return names;
    }

    static constexpr int NamesPerPage = 1000;
    std::string domain;
};

TEST_F(NameLists, KeepNoRoomForTheirEarlierPagesOnceTheListingStops)
{
    // The functions look up `ied` when they are called, so they act on the one that create() makes
    // in each round.
    const std::pair<const char*, std::function<void()>> stops[] = {
        {"its last page", [this] { answer(BasicObjectClass_namedVariable, page(2), false); }},
        {"a page that goes round", [this] { answer(BasicObjectClass_namedVariable, page(0), true); }},
        {"a procedure that breaks off", [this] { BreakBigConnect(*ied); }},
        {"a lost connection", [this] { OnFatalErr(*ied); }},
    };
    for (const auto& [stop, bringAbout] : stops) {
        SCOPED_TRACE(stop);
        create();
        answer(BasicObjectClass_namedVariable, page(0), true);
        answer(BasicObjectClass_namedVariable, page(1), true);
        // Two pages of 1000 names must take more than 2 * 1000 * 8 = 16,000 bytes. Without this
        // check, the 0 below would also hold for a listing that had never kept anything.
        EXPECT_THAT(ied->ListingNames.heldBytes(), Gt(2 * NamesPerPage * sizeof(uint64_t)));
        bringAbout();
        EXPECT_EQ(ied->ListingNames.heldBytes(), 0u);
    }
}

TEST_F(NameLists, KeepNoRoomOnceTheDataSetsThatMatterHaveTurnedUp)
{
    answer(BasicObjectClass_namedVariableList, page(0, "LLN0$Set%d"), true);
    std::vector<std::string> second = page(1, "LLN0$Set%d");
    // The only data set in the description. Once it has turned up, the result is 0 and the names
    // are dropped, although the device says that more follow.
    second.push_back("LLN0$Events");
    EXPECT_EQ(answer(BasicObjectClass_namedVariableList, second, true), 0) << "The rest of the list is not asked for";
    EXPECT_EQ(ied->ListingNames.heldBytes(), 0u);
}

} // namespace
