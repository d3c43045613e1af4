/*
 * Sets up an IED, keeps its status and turns configured names into the device's. The constructor
 * enters each configured logical device in Model under its DeviceName, so later searches must use
 * that form. PutStatus changes the status and the failure record together under StatusLock, then
 * signals the event and writes the log.
 */
#include "ied/UIedClass.h"

#include "config/NameTables.h"
#include "core/FormatText.h"
#include "ied/StatusEvent.h"

#include <algorithm>

vuIedRT::vuIedRT(std::unique_ptr<vuTabIed> config, int typeLoad, const std::string& logFileName,
                 const StageStepActions& procedure)
    : config_(std::move(config)), log_(logFileName), Config(*config_), Procedure(procedure), fullNames_(typeLoad == 1)
{
    InitSomeVar();
}

vuIedRT::~vuIedRT() = default;

void vuIedRT::InitSomeVar()
{
    // StatusChanged is still null during construction, so this wakes nobody.
    PutStatus(IedNop);
    Model.Sorted(true);
    for (const vuTabLD* device : Config.CfgLDList)
        Model.AddObject(DeviceName(device->LDname), std::make_unique<ItemList>());
    BRepList.Sorted(true);
    URepList.Sorted(true);
}

void vuIedRT::PutStatus(IedStatus status)
{
    {
        const QOptex::Guard guard(StatusLock);
        // Only the change into IedBad counts and sets the time; repeating it alters neither.
        if (status == IedBad && status_ != IedBad) {
            ++IedBadCount;
            IedBadTime = std::time(nullptr);
        } else if (status == IedStopped) {
            IedBadCount = 0;
            IedBadTime = 0;
        }
        status_ = status;
    }
    // Signalled after the guard has gone, so that a woken thread need not wait for it.
    if (StatusChanged)
        StatusChanged->signal();
    Put2Log(formatText("Change ied status = %d (%s)", status, GetTextIedStatByNum(status)));
}

void vuIedRT::SetLastResp(std::time_t time)
{
    ConfReqArray.IdleTime = std::max(ConfReqArray.IdleTime, time);
}

std::string vuIedRT::DeviceName(std::string_view name) const
{
    return (fullNames_ ? "" : IedName()) + std::string(name);
}

std::string vuIedRT::PrefixedName(std::string_view name) const
{
    return (IsFullName(name) ? "" : IedName()) + std::string(name);
}

bool vuIedRT::IsFullName(std::string_view name) const
{
    // Without a separator, find gives npos and the whole name is compared.
    return fullNames_ && Config.CfgLDList.IndexOf(name.substr(0, name.find(ObjectRef::DomainSeparator))) >= 0;
}

void vuIedRT::SetIP4USDS()
{
    UserDataSetSuffix = "_" + Config.IP;
    std::replace(UserDataSetSuffix.begin(), UserDataSetSuffix.end(), '.', '_');
}
