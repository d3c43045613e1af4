// The compiler registers the destructor of each static object with __cxa_atexit. The library is linked with --wrap
// for that name, so all of them pass through here.

#include "driver/StaticObjects.h"

#include <atomic>
#include <memory>

namespace {

std::atomic<int> keepers{0};

struct Destruction {
    void (*destroy)(void*);
    void* object;
};

void destroyUnlessKept(void* registered)
{
    const std::unique_ptr<Destruction> destruction(static_cast<Destruction*>(registered));
    if (keepers == 0)
        destruction->destroy(destruction->object);
}

} // namespace

extern "C" int __real___cxa_atexit(void (*destroy)(void*), void* object, void* library);

extern "C" int __wrap___cxa_atexit(void (*destroy)(void*), void* object, void* library)
{
    auto* destruction = new (std::nothrow) Destruction{destroy, object};
    return destruction ? __real___cxa_atexit(destroyUnlessKept, destruction, library) : -1;
}

void keepStaticObjects()
{
    ++keepers;
}

void releaseStaticObjects()
{
    --keepers;
}
