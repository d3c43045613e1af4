// The values of a report: all are stored before any is delivered, since a quality or time may follow its value.

#include "core/FormatText.h"
#include "core/LogText.h"
#include "mms/HeldValues.h"
#include "mms/InformationReports.h"
#include "mms/MmsNames.h"
#include "mms/ReportHeader.h"
#include "mms/ReportLosses.h"
#include "mms/ValueStore.h"

namespace {

constexpr const char* StoreLogTitle = "Unconf";
constexpr int MaxErrorSummaries = 3;

class ReportValues {
public:
    ReportValues(const ReportHeader& header, vuIedRT& ied, uint64_t arrival)
        : ied_(ied), header_(header), set_(*header.block->dsRT), memberCount_(static_cast<int>(set_.Positions.size())),
          arrival_(arrival)
    {
    }

    void prefetch() const
    {
        for (int member = nextMember(-1); member >= 0; member = nextMember(member)) {
            if (isComplete(positionOf(member)))
                prefetchVariable(ied_, positionOf(member));
        }
    }

    /// What is held of the variables that the report brings, by this block or another, goes out before they change.
    void releaseOverwritten() const
    {
        if (ied_.Held.empty())
            return;
        std::vector<TwoInt> included;
        for (int member = nextMember(-1); member >= 0 && member < memberCount_; member = nextMember(member)) {
            if (!isPassedOver(member))
                included.push_back(positionOf(member));
        }
        releaseHeldValuesOver(ied_, included);
    }

    void store(const AccessResultList& list)
    {
        ied_.Prt2KivLog(StoreLogTitle, LogText("RepCtrl->dsRT->dsContCount=", memberCount_).c_str());
        const auto entries = itemsOf(list);
        size_t entry = header_.firstValue;
        for (int member = nextMember(-1); member >= 0 && member < memberCount_; member = nextMember(member), ++entry) {
            if (isPassedOver(member))
                continue;
            ++(storeMember(member, entries[entry]) ? stored_ : errors_);
        }
    }

    void deliver()
    {
        // A quality or time that lies in another member than its value may come with a later segment.
        const bool holds = header_.MoreSegmentsFollow && set_.HasDetachedStamps;
        if (!holds)
            deliverHeldValues(ied_, header_.block);
        std::vector<TwoInt> held;
        for (int member = nextMember(-1); member >= 0; member = nextMember(member)) {
            if (member >= memberCount_) {
                PrintLogLine(ied_, ReportLogTitle, LogText("tekone >=dsContCount=", memberCount_).c_str());
                break;
            }
            if (isPassedOver(member)) {
                PrintLogLine(ied_, ReportLogTitle, "IncBS:");
            } else if (!isComplete(positionOf(member))) {
                PrintLogLine(ied_, ReportLogTitle, "IncBS &newPos:");
            } else {
                // A member that brought nothing usable is delivered too, for its tags to show that they are doubtful.
                if (holds)
                    held.push_back(positionOf(member));
                else
                    MarkValueAndFillSupplBuf_New(positionOf(member), ied_);
                ++delivered_;
            }
        }
        if (holds)
            holdValues(ied_, header_.block, held);
    }

    /// Gives the number of errors.
    int summarise() const
    {
        if (errors_ > 0 && header_.block->ErrorSummaries < MaxErrorSummaries) {
            ++header_.block->ErrorSummaries;
            const std::string text = formatText("Not Find %d    Objects  %s kr= %d kmake=%d", errors_,
                                                std::string(header_.RptID).c_str(), stored_, delivered_);
            PrintLogLine(ied_, ReportLogTitle, text.c_str());
            ied_.Put2Log(text);
        }
        return errors_;
    }

private:
    int nextMember(int member) const { return header_.included.GetOneAfter(member); }
    bool isPassedOver(size_t member) const { return member < set_.MemberFlags.size() && set_.MemberFlags[member] < 0; }
    TwoInt positionOf(size_t member) const
    {
        return member < set_.Positions.size() ? set_.Positions[member] : NoPosition;
    }

    bool storeMember(int member, const AccessResult& value)
    {
        const TwoInt position = positionOf(member);
        if (!isComplete(position)) {
            ied_.Put2Log(" :NO FINDED");
            return false;
        }
        const std::string& domain = ied_.Model.Strings(position.first);
        const std::string& item = ied_.Model.Objects(position.first)->Strings(position.second);
        const bool isStructure = dataOf(value, Data_PR_structure) != nullptr;
        if (storeReceived(ied_, position, value, arrival_) != Stored::Whole) {
            const char* error = isStructure ? "ParseRead4Struct:Error:" : "ParseRead4Simple:Error:";
            ied_.Put2Log(LogText("Unconf--", error, domain, " ", item).c_str());
            PrintLogLine(ied_, ReportLogTitle, error);
            return false;
        }
        if (isStructure)
            ied_.Prt2KivLog(StoreLogTitle, LogText("Parse Read ", domain, ", ", item, " ", member).c_str());
        return true;
    }

    vuIedRT& ied_;
    const ReportHeader& header_;
    const vuDataSetRT& set_;
    const int memberCount_;
    const uint64_t arrival_;
    int stored_ = 0;
    int errors_ = 0;
    int delivered_ = 0;
};

/// Whether the report is a later segment of the block's last one.
bool continuesLastReport(const ReportHeader& header)
{
    const vuRepCtrlRT& block = *header.block;
    return header.SubSeqNum > 0 && block.SegmentsAwaited && block.SegmentsAwaitedOf == header.SeqNum;
}

/// A buffered block resumes after the last entry whose segments all came, so that one cut short is sent again.
void rememberWholeEntry(const ReportHeader& header)
{
    if (header.EntryID && !header.MoreSegmentsFollow && (header.SubSeqNum == 0 || continuesLastReport(header)))
        header.block->LastEntryID = *header.EntryID;
}

/// The segments of one report are one arrival. What the block holds of an earlier report, whose later segments have
/// not come, goes out first.
uint64_t arrivalOf(const ReportHeader& header, vuIedRT& ied)
{
    vuRepCtrlRT& block = *header.block;
    if (!continuesLastReport(header)) {
        deliverHeldValues(ied, &block);
        block.ReportArrival = ied.Model.NewArrival();
    }
    block.SegmentsAwaited = header.MoreSegmentsFollow;
    block.SegmentsAwaitedOf = header.SeqNum;
    return block.ReportArrival;
}

} // namespace

int ParseUnconfirmedEd2(const InformationReport& report, vuIedRT& ied)
{
    const VariableAccessSpecification& access = report.variableAccessSpecification;
    if (access.present != VariableAccessSpecification_PR_variableListName) {
        PrintLogLine(ied, ReportLogTitle, "variableAccessSpecification");
        return -1;
    }
    if (!isVmdName(&access.choice.variableListName, "RPT"))
        return 0;
    // A report that names no block stores nothing, so what waits for later segments waits on.
    vuRepCtrlRT* block = reportingBlock(report.listOfAccessResult, ied);
    if (!block)
        return 0;
    const auto header = parseReportHeader(report.listOfAccessResult, *block, ied);
    if (!header) {
        deliverAllHeldValues(ied); // What it would have brought cannot be told, so nothing waits for it.
        return 0;
    }
    if (header->BufOvfl && block->Record.Buffered)
        tellOfOverflow(ied, *block);
    rememberWholeEntry(*header); // before arrivalOf moves on what the block awaits

    ReportValues values(*header, ied, arrivalOf(*header, ied));
    values.releaseOverwritten();
    values.prefetch();
    values.store(report.listOfAccessResult);
    values.deliver();
    return values.summarise();
}
