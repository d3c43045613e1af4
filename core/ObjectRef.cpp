#include "core/ObjectRef.h"

#include "core/UMystringOper.h"
#include "core/UStringList.h"

#include <algorithm>
#include <array>

namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::size_t FcLength = 2;
constexpr std::size_t MaxInstanceDigits = 2;

/// What follows the first "$"; empty when there is none.
std::string_view afterFirstPart(std::string_view name)
{
    const auto separator = name.find(ObjectRef::PartSeparator);
    return separator == npos ? std::string_view() : name.substr(separator + 1);
}

std::string_view firstPart(std::string_view name)
{
    return name.substr(0, name.find(ObjectRef::PartSeparator));
}

/// Looks the component up by name, since it may stand anywhere in the list, with or without its variable.
void findComponent(const StringList& list, std::string_view variable, const char* component, int& index)
{
    if (index == -1)
        index = list.IndexOf(std::string(variable) + component);
}

} // namespace

std::optional<ObjectRef> ObjectRef::parse(std::string_view reference)
{
    const auto slash = reference.find(DomainSeparator);
    if (slash == npos)
        return std::nullopt;
    return ObjectRef{std::string(reference.substr(0, slash)), std::string(reference.substr(slash + 1, MaxItemLength))};
}

std::string GetLastVar(std::string_view name)
{
    const auto separator = name.rfind(ObjectRef::PartSeparator);
    return separator == npos ? std::string() : std::string(name.substr(separator + 1));
}

int GetMainDOI(std::string_view reference, std::string& result)
{
    const auto fromDataObject = afterFirstPart(afterFirstPart(reference));
    if (fromDataObject.empty())
        return -1;
    result = reference.substr(0, reference.size() - fromDataObject.size() + firstPart(fromDataObject).size());
    return 0;
}

int GetFCfromStr(std::string_view reference, std::string& fc)
{
    const auto part = firstPart(afterFirstPart(reference));
    fc = part.size() == FcLength ? part : "";
    return fc.empty() ? -1 : 0;
}

bool IsWriteAble(std::string_view fc)
{
    static constexpr std::array writable{"co", "sp", "sv", "cf", "dc", "br", "rp", "lg", "go", "gs", "ms", "us"};
    return std::find(writable.begin(), writable.end(), Str2LowerP(fc)) != writable.end();
}

std::string GetPureLD(std::string_view reference, std::string_view iedName)
{
    const auto slash = reference.find(ObjectRef::DomainSeparator);
    auto device = reference.substr(0, slash);
    if (slash == iedName.size())
        return std::string(device);
    if (startsWith(device, iedName))
        device.remove_prefix(iedName.size());
    return device.find(ObjectRef::PartSeparator) == npos ? std::string(device) : std::string();
}

int GetMinLPref(std::string_view text, char separator)
{
    const auto first = text.find(separator);
    if (first == npos)
        return -1;
    const auto second = text.substr(0, first + 1 + ObjectRef::MaxItemLength).find(separator, first + 1);
    return second == npos ? -1 : static_cast<int>(second + 1);
}

bool IsRepBySample(std::string_view name, std::string_view sample)
{
    if (!startsWith(name, sample))
        return false;
    const auto instance = name.substr(sample.size());
    return instance.empty() || (instance.size() <= MaxInstanceDigits && Str2Int(instance) != 0);
}

bool FindQTInList(const StringList& list, std::string_view prefix, int& tIndex, int& qIndex, int minLength)
{
    while (static_cast<int>(prefix.size()) >= minLength) {
        findComponent(list, prefix, "$t", tIndex);
        findComponent(list, prefix, "$T", tIndex);
        findComponent(list, prefix, "$q", qIndex);
        if (tIndex != -1 && qIndex != -1)
            return true;
        const auto separator = prefix.rfind(ObjectRef::PartSeparator);
        if (separator == npos || separator == 0)
            return false;
        prefix = prefix.substr(0, separator);
    }
    return false;
}
