/*
 * Waits until the shared step has reached or passed the wanted one.
 */
#include "bench/SendLog.h"

#include "bench/Meters.h"

namespace bench {

void SendLog::await(Step wanted) const
{
    bench::await("the other process", [&] { return step.load() >= wanted; });
}

} // namespace bench
