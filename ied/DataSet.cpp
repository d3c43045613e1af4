#include "ied/DataSet.h"

#include "ied/UIedClass.h"

vuDataSetRT::vuDataSetRT(vuTabDataSet& record)
    : PredefinedRecord(&record), Scope(NameScope::Domain), Name(record.DataSetname)
{
}

vuDataSetRT::vuDataSetRT(vuTabCl_DS& record, const std::string& suffix)
    : UserRecord(&record), Scope(static_cast<NameScope>(record.TypeScope)),
      Name(Scope == NameScope::Association ? record.nameDS + suffix : record.nameDS), Buffered(record.buffered)
{
}

const StringList& vuDataSetRT::GetDSListRef() const
{
    return IsPredefined() ? PredefinedRecord->CfgSigInPredDSList.Keys() : UserRecord->CfgUDSSignalList.Keys();
}

StringList vuDataSetRT::MembersHeld(const vuIedRT& ied) const
{
    StringList held;
    for (int i = 0; i < GetdsContCount(); ++i) {
        if (isComplete(ied.Model.Locate(ied.DeviceName(GetFObName(i)))))
            held.AddString(GetFObName(i));
    }
    return held;
}

DataSetMember& vuDataSetRT::Member(int i) const
{
    if (IsPredefined())
        return *PredefinedRecord->CfgSigInPredDSList.Objects(i);
    return *UserRecord->CfgUDSSignalList.Objects(i);
}

void vuDataSetRT::GetAllDaiList(ObjectList<vuSigDAElem>& out) const
{
    if (IsPredefined())
        PredefinedRecord->GetAllDaiList(out);
    else
        UserRecord->GetAllDaiList(out);
}

int vuDataSetRT::GetPoolTm() const
{
    return IsPredefined() ? PredefinedRecord->poolTm : static_cast<int>(UserRecord->PoolTm);
}

std::string vuDataSetRT::GetDataSetRef(const std::string& prefix) const
{
    switch (Scope) {
    case NameScope::Vmd:
        return "/" + Name;
    case NameScope::Domain:
        return prefix + Name;
    case NameScope::Association:
        return "@" + Name;
    }
    return {};
}

std::string vuDataSetRT::GetDataSetRef(const vuIedRT& ied) const
{
    return GetDataSetRef(ied.HasFullNames() ? "" : ied.IedName());
}

std::string vuDataSetRT::NameOnDevice(const vuIedRT& ied) const
{
    return Scope == NameScope::Domain ? ied.DeviceName(Name) : Name;
}

int vuDataSetRT::Add2RepInstList(std::string name, vuRepCtrlRT& block)
{
    block.dsRT = this;
    return RepInstList.AddObject(std::move(name), &block);
}

int vuDataSetRT::Add2RTContList(const std::string& reference)
{
    const int known = Content.IndexOf(reference);
    return known >= 0 ? known : Content.AddString(reference);
}
