// Finding the device's instances of the configured report control blocks.

#include "core/FormatText.h"
#include "ied/UIedClass.h"

namespace {

/// "LLN0$BR": what the blocks of the record's logical node and kind begin with.
std::string prefixOf(const vuSelRepByIdIed& record)
{
    return record.GetRepLN() + (record.Buffered ? "$BR" : "$RP");
}

/// "LLN0$BR$brcbA": what the record's instances begin with.
std::string sampleOf(const vuSelRepByIdIed& record)
{
    return prefixOf(record) + "$" + record.Reportname;
}

void logUnknownDomain(vuIedRT& ied, const std::string& domain)
{
    ied.Put2Log("UNKNOW domain in Rep Binding: " + domain);
}

void logNoInstance(vuIedRT& ied, const vuSelRepByIdIed& record)
{
    ied.Put2Log("Warning: Not found instance Reports for sample: " + sampleOf(record));
}

void logCounts(vuIedRT& ied)
{
    ied.Put2Log(formatText("BufferedReport Count= %d UNBufferedReport Count= %d\r\n", ied.BRepList.Count(),
                           ied.URepList.Count()));
}

/// The first name that holds the record's sample; -1, with a log line, when there is none.
int findFirstInstance(vuIedRT& ied, const vuSelRepByIdIed& record, const ItemList& names)
{
    const int prefixAt = names.IndexOf(prefixOf(record));
    if (prefixAt < 0) {
        ied.Put2Log("Not found  report by sexample :" + sampleOf(record) + "ts1=" + prefixOf(record));
        return -1;
    }
    const int first = names.IndexOfAfterPosPartialKey(prefixAt + 1, sampleOf(record));
    if (first < 0)
        ied.Put2Log("Not found example for " + record.ReportPref + "$" + record.Reportname);
    return first;
}

int addListedInstances(vuIedRT& ied, vuSelRepByIdIed& record)
{
    const std::string domain = ied.DeviceName(record.GetRepDomain());
    const ItemList* names = ied.Model.ObjectOf(domain);
    if (!names) {
        logUnknownDomain(ied, domain);
        return 0;
    }
    const int first = findFirstInstance(ied, record, *names);
    if (first < 0)
        return 0;

    const std::string prefix = prefixOf(record);
    const std::string sample = sampleOf(record);
    int found = 0;
    for (int i = first; contains(names->Strings(i), prefix); ++i) {
        const std::string& name = names->Strings(i);
        if (IsRepBySample(name, sample) && name.rfind(ObjectRef::PartSeparator) == prefix.size()) {
            ied.AddReportInstance(record, domain + "/" + name);
            ++found;
        }
    }
    if (found == 0)
        logNoInstance(ied, record);
    return found;
}

int addStoredInstances(vuIedRT& ied, vuSelRepByIdIed& record)
{
    const std::string domain = ied.DeviceName(record.GetRepDomain());
    const shortLD* stored = ied.Config.ShortModel->LDList.ObjectOf(domain);
    if (!stored) {
        logUnknownDomain(ied, domain);
        return 0;
    }
    const std::string sample = sampleOf(record);
    int added = 0;
    for (int i = 0; i < stored->Reports.Count(); ++i) {
        const std::string& name = stored->Reports.Strings(i);
        if (contains(name, sample) && ied.AddReportInstance(record, domain + "/" + name))
            ++added;
    }
    return added;
}

} // namespace

int vuIedRT::FillRepList2()
{
    if (Config.CfgReportList.IsEmpty())
        return -1;
    FullClearRepLists();
    int found = 0;
    for (vuSelRepByIdIed* record : Config.CfgReportList)
        found += addListedInstances(*this, *record);
    logCounts(*this);
    return found;
}

int vuIedRT::FillRepList_PrevRead()
{
    if (Config.CfgReportList.IsEmpty())
        return -1;
    if (!Config.ShortModel)
        return 0;
    FullClearRepLists();
    int added = 0;
    for (int i = Config.CfgReportList.Count() - 1; i >= 0; --i)
        added = addStoredInstances(*this, *Config.CfgReportList.Objects(i));
    if (added == 0)
        logNoInstance(*this, *Config.CfgReportList.Objects(0));
    logCounts(*this);
    return added;
}
