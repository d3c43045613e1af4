// The rows that ask for the type of every variable that the line needs.

#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"
#include "mms/Binding.h"
#include "mms/UMMSonC.h"

namespace {

enum CommandStep { AskControlType, AskConfigurationType, ReadConfiguration, ReadControl };

/// Whether the device's lists hold the variable; true where they were not read. One that they lack is logged.
bool isListed(vuIedRT& ied, const std::string& domain, std::string_view item)
{
    const std::string reference = domain + "/" + std::string(item);
    if (!ied.ListedNames || ied.ListedNames->count(reference))
        return true;
    ied.Put2Log("The device does not list " + reference + ", so its type is not asked");
    return false;
}

/// A stage for each set, a step for each member.
void askMemberType(vuIedRT& ied, const vuDataSetRT& set, const char* entryLine, const char* refusalLine)
{
    StageSequence& cursor = ied.Procedure;
    if (std::exchange(cursor.StageFirst, false)) {
        ied.Put2Log(entryLine);
        cursor.StadyFirst = false;
        cursor.Row().StepCount = set.GetdsContCount();
    }
    const std::string& name = set.GetFObName(cursor.Step);
    const auto member = ObjectRef::parse(name);
    if (!member) {
        ied.Put2Log("Error dataset " + (set.IsPredefined() ? set.Name : set.UserRecord->nameDS) + "invalid obj " +
                    name);
        return passOver(ied);
    }
    const std::string domain = ied.DeviceName(member->domain);
    if (!isListed(ied, domain, member->item))
        return passOver(ied);
    if (BaseQueryInBigCon(ied, pduGetVarAccessAttribDomainSpec(domain, member->item)) < 0)
        ied.Put2Log(refusalLine);
}

void askTypeUnlessKnown(vuIedRT& ied, std::string_view reference,
                        std::string (vuIedRT::*domainOf)(std::string_view) const)
{
    ied.Procedure.StadyFirst = false;
    const auto variable = ObjectRef::parse(reference);
    if (!variable || variable->domain.empty() || variable->item.empty()) {
        ied.Put2Log("Not correct domain or item name");
        return passOver(ied);
    }
    const std::string domain = (ied.*domainOf)(variable->domain);
    const TwoInt position = ied.Model.Locate(domain, variable->item);
    if (position.first < 0) {
        ied.Put2Log("Not correct domain or item name: not find in List");
        passOver(ied);
    } else if (position.second < 0 && isListed(ied, domain, variable->item))
        BaseQueryInBigCon(ied, pduGetVarAccessAttribDomainSpec(domain, variable->item));
    else
        passOver(ied);
}

/// Until the device answers, nothing that an earlier connection read of the configuration counts.
void forgetValues(vuIedRT& ied, const std::string& domain, const std::string& item)
{
    const TwoInt position = ied.Model.Locate(domain, item);
    if (!isComplete(position))
        return;
    const ItemList& items = *ied.Model.Objects(position.first);
    for (int i = position.second, end = items.EndOfComponents(i); i < end; ++i) {
        if (MyBufValueC* buffer = items.Objects(i))
            buffer->Invalid = true;
    }
}

} // namespace

void GetVarAccAtt4PdfDS(vuIedRT& ied)
{
    askMemberType(ied, *ied.PdfDSList.Objects(ied.Procedure.Stage), "Function  GetVarAccAtt4PdfDS",
                  "Error on Put 2 IedQueue");
}

void GetVarAccAtt4UDS(vuIedRT& ied)
{
    askMemberType(ied, *ied.UserDSList.Objects(ied.Procedure.Stage), "Function  GetVarAccAtt4UDS",
                  "Error on Put 2 IedQueue(GerVarAccess.. for UserDS");
}

void GetVarAccAtt4FreeOb(vuIedRT& ied)
{
    askTypeUnlessKnown(ied, ied.Config.FreeOb->CfgSigInPredDSList.Strings(ied.Procedure.Stage), &vuIedRT::PrefixedName);
}

void GetVarAccAtt4Free(vuIedRT& ied)
{
    askTypeUnlessKnown(ied, ied.Config.CfgSignalList.Strings(ied.FreeDAIdx.at(ied.Procedure.Stage)),
                       &vuIedRT::DeviceName);
}

void GetVarAccAtt4Cmd(vuIedRT& ied)
{
    StageSequence& cursor = ied.Procedure;
    if (std::exchange(cursor.StadyFirst, false))
        ied.Put2Log("Function  GetVarAccAtt4Cmd");
    const ObjectRef& control = ied.CmdList.Objects(cursor.Stage)->DOI;
    const std::string configuration = configurationItemOf(control.item);
    // Without either object there is nothing to operate.
    if (!isListed(ied, control.domain, control.item) || !isListed(ied, control.domain, configuration))
        return leaveStage(ied);
    // Where the types are stored or were read before, only the configuration is read: with a stored model on every
    // connection, since it holds no values; otherwise until the device has given the ctlModel.
    const bool typesKnown = ied.PrevRead || !ied.GetFirstLoad();
    if (typesKnown && !ied.PrevRead && !isControlModelUnread(ied, control))
        return leaveStage(ied);
    if (typesKnown &&
        (cursor.Step != ReadConfiguration || !isComplete(ied.Model.Locate(control.domain, configuration))))
        return passOver(ied);

    const std::string& item =
        cursor.Step == AskControlType || cursor.Step == ReadControl ? control.item : configuration;
    if (cursor.Step == ReadConfiguration)
        forgetValues(ied, control.domain, item);
    if (cursor.Step < ReadConfiguration)
        BaseQueryInBigCon(ied, pduGetVarAccessAttribDomainSpec(control.domain, item));
    else
        BaseQueryInBigCon(ied, pduGetReadDomainSpec(control.domain, item));
}

bool passOverRefusedConfiguration(vuIedRT& ied)
{
    // The values stay unread, so each later connection reads the configuration again until the device gives it.
    const StageSequence& cursor = ied.Procedure;
    if (!ied.IsInBigConnect() || cursor.Step != ReadConfiguration ||
        cursor.Stady != cursor.GetStageNumByName("PerformGetVariableAccessAttributes4Cmd"))
        return false;
    const std::string text = "The device refused " + ied.LastRefusal +
                             ". The control model of that command is not known on this connection, and the next one "
                             "reads it again";
    ied.logErrorToBoth("GetVarAccAtt4Cmd", text);
    StandRud(ied);
    return true;
}
