#include "ied/procedure/BlockTuning.h"

#include "ied/procedure/Procedure.h"
#include "mms/ReportLosses.h"
#include "mms/UMMSonC.h"

#include <algorithm>

namespace {

constexpr uint32_t DefbufTime = 100; ///< In ms, for a record without a BufTime.
constexpr int TrgOpsBitCount = 6;
constexpr int OptFldsBitCount = 10;
constexpr double EntryIdLifeSeconds = 600;

/// Nothing: the substep does not apply, and the next one runs.
using Outcome = std::optional<Capture>;

/// Devices write a reference with "$" or with ".".
bool isSameReference(std::string a, std::string b)
{
    std::replace(a.begin(), a.end(), '.', '$');
    std::replace(b.begin(), b.end(), '.', '$');
    return a == b;
}

/// The substeps for one block and one data set.
struct Tuning {
    vuIedRT& ied;
    vuRepCtrlRT& block;
    vuDataSetRT& set;
    const ObjectRef name;

    Outcome ask(MmsPduPtr request) const
    {
        return FunBaseBigConnectQuery(ied, std::move(request)) < 0 ? Capture::CannotGoOn : Capture::RequestQueued;
    }

    Outcome write(const char* attribute, DataPtr value) const
    {
        return ask(pduWriteDomainSpec(name.domain, name.item + "$" + attribute, std::move(value)));
    }

    /// For the attributes whose spelling differs between the editions of the standard.
    Outcome writeBits(const char* beginning, std::string_view octets, int bitCount) const
    {
        const ItemList& items = *ied.Model.Objects(block.Position.first);
        const int found = items.IndexOfAfterPosPartialKey(block.Position.second, name.item + "$" + beginning);
        if (found < 0)
            return {};
        return ask(pduWriteDomainSpec(name.domain, items.Strings(found), bitStringData(octets, bitCount)));
    }

    Outcome askType() { return ask(pduGetVarAccessAttribDomainSpec(name.domain, name.item)); }
    Outcome read() { return ask(pduGetReadDomainSpec(name.domain, name.item)); }
    Outcome readUnlessLinked() { return block.dsRT ? Outcome() : read(); }

    Outcome reserve()
    {
        if (block.RptEna || block.Resv || block.Reserved || keepsAnotherSet())
            return Capture::BlockUnusable;
        return write("Resv", booleanData(true));
    }

    Outcome writeBufTmUnlessBusy()
    {
        return block.RptEna || block.Reserved || keepsAnotherSet() ? Capture::BlockUnusable : writeBufTm();
    }

    Outcome writeBufTm()
    {
        block.BufTmFound.reset();
        if (!ied.IsDynSetting(&vuReportSettings::bufTime))
            return {};
        block.BufTmFound = bufTmRead();
        return write("BufTm", unsignedData(block.Record.BufTime ? block.Record.BufTime : DefbufTime));
    }

    /// Whether the read just before gave the attribute. The read leaves its buffer valid only where it brought a value
    /// that the mirror took; otherwise the mirror holds what the record, an earlier connection or the defaults left.
    bool readGave(const char* attribute) const
    {
        const ItemList& items = *ied.Model.Objects(block.Position.first);
        const MyBufValueC* found = items.Objects(items.FindComponent(block.Position.second, attribute));
        return found && !found->Invalid;
    }

    /// What the read just before gave BufTm.
    std::optional<uint32_t> bufTmRead() const { return readGave("BufTm") ? std::optional(block.BufTm) : std::nullopt; }

    /// Follows the write of BufTm: a value that the device did not take needs no giving back.
    void forgetBufTmIfRefused()
    {
        if (block.LastWriteRefused)
            block.BufTmFound.reset();
    }

    /// What the read just before gave DatSet; empty where it gave none.
    std::string datSetRead() const { return readGave("DatSet") ? block.GetFNamedomainSpecDS() : std::string(); }

    Outcome writeDatSet()
    {
        block.DatSetFound = datSetRead();
        block.LastWriteRefused = false;
        if (!ied.IsDynSetting(&vuReportSettings::datSet))
            return {};
        return write("DatSet", visibleStringData(set.GetDataSetRef(ied)));
    }

    Outcome saveAndWriteDatSet()
    {
        forgetBufTmIfRefused();
        // Only what the device held is given back. After a lost connection the block may still name our set, or the
        // read may give nothing; what an earlier connection read then stays.
        const std::string found = block.GetFNamedomainSpecDS();
        const bool savedBefore = !block.SavedDatSet.empty() && found == set.GetDataSetRef(ied);
        if (ied.IsDynSetting(&vuReportSettings::datSet) && !block.Record.DataSetname.empty() && readGave("DatSet") &&
            !savedBefore)
            block.SavedDatSet = found;
        return writeDatSet();
    }

    bool isOurSet(const std::string& reference) const
    {
        return isSameReference(reference, set.GetDataSetRef(ied)) || isSameReference(reference, set.Name);
    }

    /// Follows the write of DatSet. The reports of another set would land on the wrong tags.
    bool namesAnotherSet() const { return block.LastWriteRefused && !isOurSet(block.DatSetFound); }

    /// Follows the read, so that a block that has to keep another set is left before anything is written to it.
    /// An empty or unread DatSet is no other set.
    bool keepsAnotherSet() const
    {
        const std::string found = block.GetFNamedomainSpecDS();
        return !ied.IsDynSetting(&vuReportSettings::datSet) && !found.empty() && !isOurSet(found);
    }

    /// A buffered block that keeps another set gets back the BufTm that it had, where this capture read and replaced
    /// it.
    Outcome restoreBufTmIfDatSetRefused()
    {
        block.KeepsOtherSet = namesAnotherSet();
        if (!block.KeepsOtherSet || !block.BufTmFound)
            return {};
        return write("BufTm", unsignedData(*block.BufTmFound));
    }

    /// An unbuffered block that keeps another set is left free for other clients.
    Outcome unreserveIfDatSetRefused()
    {
        block.KeepsOtherSet = namesAnotherSet();
        return block.KeepsOtherSet ? write("Resv", booleanData(false)) : Outcome();
    }

    Outcome writeRptIDIfDatSetHolds() { return block.KeepsOtherSet ? Capture::BlockUnusable : writeRptID(); }
    Outcome writeBufTmIfDatSetHolds() { return block.KeepsOtherSet ? Capture::BlockUnusable : writeBufTm(); }

    Outcome writeRptID()
    {
        if (!ied.IsDynSetting(&vuReportSettings::rptID) || block.GetRepID() == name.text())
            return {};
        return write("RptID", visibleStringData(name.text()));
    }

    Outcome writeTrgOps()
    {
        const char octet = static_cast<char>(block.Record.TrgOps);
        return ied.IsDynSetting(&vuReportSettings::trgOps) ? writeBits("Trg", {&octet, 1}, TrgOpsBitCount) : Outcome();
    }

    Outcome writeOptFlds()
    {
        const char octets[] = {static_cast<char>(block.Record.OptFields >> 8),
                               static_cast<char>(block.Record.OptFields)};
        if (!ied.IsDynSetting(&vuReportSettings::optFields))
            return {};
        return writeBits("Opt", {octets, sizeof octets}, OptFldsBitCount);
    }

    Outcome writeIntgPd()
    {
        const auto period = static_cast<uint32_t>(block.Record.IntgPd);
        if (!ied.IsDynSetting(&vuReportSettings::intgPd) || block.IntgPd == period)
            return {};
        return write("IntgPd", unsignedData(period));
    }

    Outcome resumeOrPurge()
    {
        const EntryId& last = block.LastEntryID;
        const bool none = last == EntryId{};
        if (!none && ied.Line->steadyTime() - block.EntryIDTime <= EntryIdLifeSeconds)
            return write("EntryID", octetStringData({reinterpret_cast<const char*>(last.data()), last.size()}));
        if (block.EnabledEarlier)
            tellOfPurge(ied, block, none ? "no report of it brought an EntryID" : "its last EntryID is too old");
        return write("PurgeBuf", booleanData(true));
    }

    Outcome link()
    {
        block.dsRT = &set;
        return {};
    }

    /// The block is listed first, because its reports may overtake the answer.
    Outcome enable()
    {
        link();
        ied.TryAddRep2ActRepList(block);
        return write("RptEna", booleanData(true));
    }

    Outcome giveUp()
    {
        ied.ActRepList.Delete(ied.ActRepList.IndexOf(block.GetFullRTName()));
        return Capture::BlockUnusable;
    }

    Outcome interrogate() { return block.LastWriteRefused ? giveUp() : write("GI", booleanData(true)); }
    Outcome readRptEna() { return ask(pduGetReadDomainSpec(name.domain, name.item + "$RptEna")); }

    Outcome judge()
    {
        if (!block.RptEna)
            return giveUp();
        set.LastRepName = block.GetFullRTName();
        block.EnabledEarlier = true;
        return Capture::Captured;
    }
};

using SubStep = Outcome (Tuning::*)();

// clang-format off
constexpr std::array<SubStep, BufferedSubStepCount> BufferedSubSteps = {
    &Tuning::askType,
    &Tuning::read,
    &Tuning::writeBufTmUnlessBusy,
    &Tuning::saveAndWriteDatSet,
    &Tuning::restoreBufTmIfDatSetRefused,
    &Tuning::writeRptIDIfDatSetHolds,
    &Tuning::writeTrgOps,
    &Tuning::writeOptFlds,
    &Tuning::resumeOrPurge,
    &Tuning::readUnlessLinked,
    &Tuning::writeIntgPd,
    &Tuning::enable,
    &Tuning::interrogate,
    &Tuning::readRptEna,
    &Tuning::judge,
};

constexpr std::array<SubStep, UnbufferedSubStepCount> UnbufferedSubSteps = {
    &Tuning::askType,
    &Tuning::read,
    &Tuning::reserve,
    &Tuning::writeDatSet,
    &Tuning::unreserveIfDatSetRefused,
    &Tuning::writeBufTmIfDatSetHolds,
    &Tuning::writeRptID,
    &Tuning::writeTrgOps,
    &Tuning::writeIntgPd,
    &Tuning::writeOptFlds,
    &Tuning::readUnlessLinked,
    &Tuning::link,
    &Tuning::enable,
    &Tuning::interrogate,
    &Tuning::readRptEna,
    &Tuning::judge,
};
// clang-format on

template <size_t Count>
Capture run(const std::array<SubStep, Count>& subSteps, vuRepCtrlRT& block, vuIedRT& ied, vuDataSetRT& set)
{
    const auto name = ObjectRef::parse(block.GetFullRTName());
    block.Position = ied.Model.Locate(block.GetFullRTName());
    if (!name || block.Position.first < 0)
        return Capture::CannotGoOn;

    Tuning tuning{ied, block, set, *name};
    StageSequence& cursor = ied.Procedure;
    do {
        if (const Outcome outcome = (tuning.*subSteps.at(cursor.SubStep))())
            return *outcome;
    } while (cursor.ToSubStepNum(cursor.SubStep + 1) == 0);
    return Capture::CannotGoOn;
}

} // namespace

Capture TuningAndCaptureBRep(vuRepCtrlRT& block, vuIedRT& ied, vuDataSetRT& set)
{
    return run(BufferedSubSteps, block, ied, set);
}

Capture TuningAndCaptureURep(vuRepCtrlRT& block, vuIedRT& ied, vuDataSetRT& set)
{
    return run(UnbufferedSubSteps, block, ied, set);
}
