/*
 * Gives the host its entry points for a client line: creation through a factory, the run, and the
 * version. A successful creation keeps its hold on the static objects until the run of that handle
 * returns, while a failed one gives it back at once.
 */
#include "driver/CClient61850.h"
#include "driver/LineLifecycle.h"
#include "driver/StaticObjects.h"

namespace {

std::unique_ptr<CKivProtocol> makeLine(kivLine* line, kivSrvInterface* services)
{
    return std::make_unique<CClient61850>(line, services);
}

} // namespace

void* KivInit(kivLine* line, kivSrvInterface* services)
{
    keepStaticObjects();
    void* const handle = initLine(line, services, makeLine);
    if (!handle)
        releaseStaticObjects();
    return handle;
}

void KivRun(void* handle)
{
    runLine(handle);
    // A null handle means that KivInit has already given the hold back, so a second release here
    // would unbalance the pair.
    if (handle)
        releaseStaticObjects();
}

void KivVersion(int64_t* major, int64_t* minor, int64_t* build, void*, const char** text)
{
    if (major)
        *major = VERSION_MAJOR;
    if (minor)
        *minor = VERSION_MINOR;
    if (build)
        *build = VERSION_BUILD;
    if (text)
        *text = "IEC 61850 client line driver";
}
