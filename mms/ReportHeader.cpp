/*
 * Reads a report's leading entries, whose presence depends on the option bits near its start.
 * reportingBlock finds the control block from the first entry, and parseReportHeader then reads
 * the same list again from the beginning for that block. ReportEntries keeps the position, so each
 * entry that is present has to be taken or skipped in order, or all later ones are misread. The
 * values themselves are not read here; the header only tells where they begin.
 */
#include "mms/ReportHeader.h"

#include "mms/MmsNames.h"
#include "mms/ReportLosses.h"

#include <algorithm>

namespace {

/// The bits of OptFlds.
enum ReportOption {
    // The numbers are the positions asked of GetIdx. Header entries follow in this order, except
    // for the data references and the reasons for inclusion, which come after the inclusion bits.
    SequenceNumber = 1,
    ReportTimeStamp = 2,
    ReasonForInclusion = 3,
    DataSetName = 4,
    DataReference = 5,
    BufferOverflow = 6,
    EntryIdOption = 7,
    ConfRevision = 8,
    Segmentation = 9,
};

/// Reads the entries of a report in order; past their end it gives nothing.
class ReportEntries {
public:
    explicit ReportEntries(const AccessResultList& list) : entries_(itemsOf(list)) {}

    // Moves on even when the entry is of another kind or the list has ended, so a null still uses
    // up one entry and isOverrun can notice the shortage afterwards.
    const Data* next(Data_PR kind) { return next_++ < entries_.size() ? dataOf(entries_[next_ - 1], kind) : nullptr; }
    bool nextIsSuccess() { return next_++ < entries_.size() && entries_[next_ - 1].present == AccessResult_PR_success; }
    /// The number of the entry that was taken last, if it is one.
    std::optional<uint64_t> lastNumber() const
    {
        // Before anything is taken, next_ - 1 wraps round to the largest size_t, which fails the
        // comparison and gives no number.
        const AccessResult* last = next_ - 1 < entries_.size() ? &entries_[next_ - 1] : nullptr;
        if (const Data* number = last ? dataOf(*last, Data_PR_unsigned) : nullptr)
            return number->choice.Unsigned;
        // Signed numbers are accepted as well as unsigned ones.
        if (const Data* number = last ? dataOf(*last, Data_PR_integer) : nullptr)
            return static_cast<uint64_t>(number->choice.integer);
        return std::nullopt;
    }

    bool nextBits(wylBitSet& bits)
    {
        const Data* data = next(Data_PR_bit_string);
        if (data)
            bits.FromBufMMS(data->choice.bit_string.buf, data->choice.bit_string.size,
                            data->choice.bit_string.bits_unused);
        return data != nullptr;
    }

    // May go beyond the end without harm, as each access checks the position; isOverrun then tells
    // of it.
    void skip(size_t count) { next_ += count; }
    size_t position() const { return next_; }
    bool isOverrun() const { return next_ > entries_.size(); }

private:
    AsnItems<const AccessResult> entries_;
    size_t next_ = 0;
};

std::nullopt_t dropReport(vuIedRT& ied, const char* forHost, std::string_view forIedLog = {})
{
    // Gives nullopt, so that a parser can log and give up in one return statement.
    ied.Put2Log(forIedLog);
    PrintLogLine(ied, ReportLogTitle, forHost);
    return std::nullopt;
}

/// The captured block of that name or, where the device keeps an RptID of its own, the only one that has it.
vuRepCtrlRT* blockReportingAs(vuIedRT& ied, std::string_view id)
{
    if (vuRepCtrlRT* named = ied.ActRepList.ObjectOf(id))
        return named;
    std::vector<vuRepCtrlRT*> keeping;
    for (vuRepCtrlRT* block : ied.ActRepList) {
        // An empty id is never matched, or it would fit each block that has no RptID.
        if (!id.empty() && block->RptID == id)
            keeping.push_back(block);
    }
    if (keeping.size() == 1)
        return keeping.front();
    // With several candidates none is chosen, as the values could end up under the wrong block.
    if (keeping.size() > 1)
        tellOfSharedId(ied, id, keeping);
    return nullptr;
}

std::optional<EntryId> nextEntryId(ReportEntries& entries, std::string_view reportId, vuIedRT& ied)
{
    const Data* entry = entries.next(Data_PR_octet_string);
    if (!entry) {
        ied.Put2Log("Warning Not corresponded report types  entryID:" + std::string(reportId));
        PrintLogLine(ied, ReportLogTitle, " entryID:");
    }
    EntryId id;
    // An identifier of any other length is dropped, which also keeps the copy below within both
    // buffers. The report itself goes on without an EntryID.
    if (!entry || textOf(entry->choice.octet_string).size() != id.size())
        return std::nullopt;
    std::copy_n(entry->choice.octet_string.buf, id.size(), id.begin());
    return id;
}

} // namespace

vuRepCtrlRT* reportingBlock(const AccessResultList& list, vuIedRT& ied)
{
    ReportEntries entries(list);
    const Data* id = entries.next(Data_PR_visible_string);
    vuRepCtrlRT* block = id ? blockReportingAs(ied, textOf(id->choice.visible_string)) : nullptr;
    // A block without a data set is treated as not found, since its members could not be told.
    if (block && block->dsRT)
        return block;
    dropReport(ied, "RptID");
    return nullptr;
}

std::optional<ReportHeader> parseReportHeader(const AccessResultList& list, vuRepCtrlRT& block, vuIedRT& ied)
{
    ReportEntries entries(list);
    ReportHeader header;
    header.block = &block;
    if (const Data* id = entries.next(Data_PR_visible_string))
        header.RptID = textOf(id->choice.visible_string);

    wylBitSet options;
    if (!entries.nextBits(options))
        return dropReport(ied, "Not corresponded report types  Reported OptFlds",
                          "Warning: Not corresponded report types  Reported OptFlds");
    const auto has = [&](ReportOption option) { return options.GetIdx(option) == 1; };

    // Any successful entry is let through, whatever its kind. If it turns out not to be a number,
    // SeqNum stays empty and the report is still taken.
    if (has(SequenceNumber) && !entries.nextIsSuccess())
        return dropReport(ied, "SeqNum");
    if (has(SequenceNumber))
        header.SeqNum = entries.lastNumber();
    if (has(ReportTimeStamp) && !entries.next(Data_PR_binary_time))
        return dropReport(ied, "report-time-stamp", "Warning: Not corresponded report types  report-time-stamp");
    // The name is checked for its kind only and not compared with the block's data set.
    if (has(DataSetName) && !entries.next(Data_PR_visible_string))
        return dropReport(ied, "data-set-name", "Warning: Not corresponded report types  data-set-name");
    if (has(BufferOverflow)) {
        const Data* overflow = entries.next(Data_PR_boolean);
        header.BufOvfl = overflow && overflow->choice.boolean;
    }
    // For an unbuffered block no entry is taken here, even if the option bit is set.
    if (has(EntryIdOption) && header.block->Record.Buffered)
        header.EntryID = nextEntryId(entries, header.RptID, ied);
    entries.skip(has(ConfRevision) ? 1 : 0);
    if (has(Segmentation)) {
        // The skipped entry is the segment's number, which lastNumber then looks back at; anything
        // but a number counts as 0.
        entries.skip(1);
        header.SubSeqNum = entries.lastNumber().value_or(0);
        const Data* more = entries.next(Data_PR_boolean);
        header.MoreSegmentsFollow = more && more->choice.boolean;
    }
    if (!entries.nextBits(header.included))
        return dropReport(ied, " inclusion-bitstring", "Warning : Not corresponded report types  inclusion-bitstring ");

    // One bit is set for each member that the report carries, and the references, values and
    // reasons each come once per such member.
    const size_t members = header.included.GetOneCount();
    entries.skip(has(DataReference) ? members : 0);
    header.firstValue = entries.position();
    // Steps over the values only to check the length. If 3 members with reasons start at entry 4,
    // the position becomes 4 + 6 = 10, so a list of 9 entries is dropped while one of 10 or more
    // passes.
    entries.skip(has(ReasonForInclusion) ? 2 * members : members);
    if (entries.isOverrun())
        return dropReport(ied, "too few entries", "Warning: the report has fewer entries than its bits call for");
    return header;
}
