/*
 * Holds what the lines of a process share: a mutex-guarded registry from unit number to line,
 * one-time start-up work, and the parameters of the Initiate exchange. The registry stores plain
 * pointers and owns no line, so a line has to be removed before it is destroyed. The Initiate
 * defaults are read once and then shared, while each request gets a parameter object of its own.
 */
#include "driver/UConClient.h"

#include "config/MmsParameters.h"
#include "config/NameTables.h"

#include <QtGlobal>

#include <dlfcn.h>
#include <filesystem>

UnitRegistry GlobUnitId;

namespace {

/// A thread that Qt has started, or has only seen, runs some of Qt's code at its very end, which may come after
/// the host has unloaded us.
void keepQtLoaded()
{
    Dl_info qt{};
    if (dladdr(qVersion(), &qt) == 0)
        return;
    // RTLD_NOLOAD gives a handle only if the library is already loaded, and RTLD_NODELETE stays in
    // force after dlclose, which just returns the reference taken here.
    if (void* handle = dlopen(qt.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
        dlclose(handle);
}

void FillMMSInfo(vuTabMMSProtInfo& parameters, int pduSize)
{
    parameters.MMSVersNum = 1;
    parameters.NegMMSPduSize = pduSize;
    parameters.NegMaxOutstandReqCalling = 5;
    parameters.NegMaxOutstandReqCalled = 5;
    parameters.NegDataNestingLevel = 5;
    parameters.NegParCBBs.Text = "fb00";
    parameters.ServicesSuppCall.Text = "4e1c000000000000000100";
}

} // namespace

void UnitRegistry::add(uint32_t unitNumber, CClient61850& line)
{
    const std::lock_guard guard(mutex_);
    lines_[unitNumber] = &line;
}

void UnitRegistry::remove(uint32_t unitNumber, const CClient61850& line)
{
    const std::lock_guard guard(mutex_);
    // If line B has replaced line A under unit 7, A's late removal finds B's pointer and erases
    // nothing.
    if (const auto entry = lines_.find(unitNumber); entry != lines_.end() && entry->second == &line)
        lines_.erase(entry);
}

void prepareProcess()
{
    keepQtLoaded();
    // Called for its side effect: the defaults are read now, not at first use.
    myExInitRespMMS();
    SortFullPduDesc();
    std::error_code ignored; // Nothing is kept there.
    std::filesystem::create_directory("ProtocolParams", ignored);
}

const ExInitRespMMS& myExInitRespMMS()
{
    static const ExInitRespMMS defaults = [] {
        ExInitRespMMS read;
        ExInitRespMMSFromIniFile({}, read);
        return read;
    }();
    return defaults;
}

std::string current_directory()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    return error ? "." : path.string();
}

std::shared_ptr<const vuTabMMSProtInfo> ParseComProtInfo(int pduSize)
{
    auto parameters = std::make_shared<vuTabMMSProtInfo>();
    FillMMSInfo(*parameters, pduSize);
    return parameters;
}
