// What the device, the stored model or a data set of the device lacks, told once for the life of the line.

#include "ied/UIedClass.h"

#include <algorithm>

void vuIedRT::logLackingOnce(const char* title, const std::string& holder, const std::string& reference,
                             std::string_view cost)
{
    const auto told = [&](const std::pair<std::string, std::string>& line) {
        const std::string& object = line.second;
        return line.first == holder &&
               (object == reference || isComponentOf(reference, object) || isComponentOf(object, reference));
    };
    if (std::any_of(toldLacking_.begin(), toldLacking_.end(), told))
        return;
    toldLacking_.emplace_back(holder, reference);
    logError(title, holder + " lacks " + reference + ", " + std::string(cost));
}
