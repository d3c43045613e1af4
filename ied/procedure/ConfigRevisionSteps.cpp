// Row 1: the configuration revision of each logical device, against the one that the model in use is of. A device
// that has been given a new configuration may keep the types of an object while its components move, and a model of
// the earlier one would give their values to each other's tags.

#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"
#include "mms/RequestSize.h"
#include "mms/UMMSonC.h"

namespace {

constexpr const char* Title = "fCheckAllNamPlt";

/// The revisions of the logical devices from `from` on, as many as one request of the granted PDU size holds.
MmsPduPtr revisionRead(vuIedRT& ied, int from)
{
    StringList references;
    for (int i = 0; i < ied.Model.Count(); ++i)
        references.AddString(ied.Model.Strings(i) + "/" + ConfigRevisions::Item);
    int to = from + 1;
    MmsPduPtr read = pduGetReadDomainSpecList(references, from, to);
    for (; to < references.Count(); ++to) {
        MmsPduPtr larger = pduGetReadDomainSpecList(references, from, to + 1);
        if (ied.GrantedPduSize && static_cast<long long>(sizeOnTheWire(*larger)) > *ied.GrantedPduSize)
            break;
        read = std::move(larger);
    }
    ied.Revisions.asking = static_cast<std::size_t>(to - from);
    return read;
}

std::string listed(const std::vector<std::string>& devices)
{
    std::string text;
    for (const std::string& device : devices)
        text += (text.empty() ? "" : ", ") + device;
    return text;
}

void tellChange(vuIedRT& ied, std::size_t device, const std::string& known, const std::string& read)
{
    const std::string& name = ied.Model.Strings(static_cast<int>(device));
    const std::string change = "The configuration revision of " + name + " (" + ConfigRevisions::Item +
                               ") has changed from " + known + " to " + read;
    if (ied.PrevRead) {
        ied.Revisions.setDoubtful(device);
        ied.logErrorToBoth(Title, change +
                                      ", so the shortIED of the description is of another configuration: the "
                                      "values of " +
                                      name +
                                      " are flagged 0x10000 until shortIED is made again and the line restarted");
    } else {
        ied.Revisions.setModelStale(true);
        ied.logErrorToBoth(Title, change + ": the device's model is read anew");
    }
}

/// Before the rows that read the model, which fill it from the start.
void readModelAnew(vuIedRT& ied)
{
    {
        const QOptex::Guard guard(ied.StatusLock);
        ied.UnbindSignals();
        ied.Model.ClearLDContentLists();
        ied.CleardsRTContent();
    }
    ied.forgetToldLacks();
    SetStageParam1(ied);
}

void judgeRevisions(vuIedRT& ied)
{
    ConfigRevisions& revisions = ied.Revisions;
    const bool wasStale = revisions.modelStale();
    std::vector<std::string> unread;
    for (std::size_t i = 0; i < revisions.read().size(); ++i) {
        const ConfigRevisions::Revision& read = revisions.read()[i];
        const ConfigRevisions::Revision& known = revisions.known(i);
        const std::string& device = ied.Model.Strings(static_cast<int>(i));
        // One that the device lacks has been told of as such.
        if (!read && !ied.Model.LacksDomain(device))
            unread.push_back(device);
        if (!read)
            continue;
        if (known && *known != *read)
            tellChange(ied, i, *known, *read);
        revisions.setKnown(i, *read);
    }
    if (!unread.empty() && !std::exchange(revisions.unreadTold, true))
        ied.logErrorToBoth(Title, "The configuration revision (" + std::string(ConfigRevisions::Item) + ") of " +
                                      listed(unread) + " cannot be read, so a changed model would go unseen");
    if (revisions.modelStale() && !wasStale)
        readModelAnew(ied);
}

} // namespace

void fCheckAllNamPlt(vuIedRT& ied)
{
    if (std::exchange(ied.Procedure.StadyFirst, false)) {
        ied.Put2Log("Function fCheckAllNamPl");
        ied.Revisions.begin();
    }
    BaseQueryInBigCon(ied, revisionRead(ied, static_cast<int>(ied.Revisions.taken())));
}

void fCheckAllNamPltRud(vuIedRT& ied)
{
    if (ied.Revisions.taken() < static_cast<std::size_t>(ied.Model.Count()))
        return RunStage(ied);
    judgeRevisions(ied);
    passOver(ied);
}

bool passOverUnreadRevisions(vuIedRT& ied)
{
    const StageSequence& cursor = ied.Procedure;
    if (!ied.IsInBigConnect() || cursor.Stady != cursor.GetStageNumByName(ConfigRevisions::Row))
        return false;
    const std::size_t asked = std::exchange(ied.Revisions.asking, 0);
    for (std::size_t i = 0; i < asked; ++i)
        ied.Revisions.take(std::nullopt);
    fCheckAllNamPltRud(ied);
    return true;
}
