// What an IED record works out from its lists once they are decoded.
#include "config/IedRecord.h"

#include <cstdlib>
#include <sstream>
#include <unordered_map>

namespace {

/// Sets the bits that a text such as "0;3;7" names, up to its first item that is negative or no number.
void setListedBits(const std::string& numbers, wylBitSet& bits)
{
    std::istringstream items(numbers);
    for (std::string item; std::getline(items, item, ';');) {
        char* end = nullptr;
        const long number = std::strtol(item.c_str(), &end, 10);
        if (end == item.c_str() || number < 0)
            return;
        if (number < vuTabIed::PdefDSBitCount)
            bits.SetBit(static_cast<int>(number));
    }
}

struct NodePlace {
    const vuTabLN* node = nullptr;
    const vuTabLD* device = nullptr;
};

/// For each IdLN, the first node whose logical device is known or, failing that, the last node.
std::unordered_map<int, NodePlace> placesByIdLN(const vuTabIed& ied)
{
    std::unordered_map<int, const vuTabLD*> devices;
    for (const vuTabLD* device : ied.CfgLDList)
        devices.emplace(device->IdLD, device);

    std::unordered_map<int, NodePlace> places;
    for (const vuTabLN* node : ied.CfgLNList) {
        if (NodePlace& place = places[node->IdLN]; !place.device)
            place = {node, devices[node->IdLD]};
    }
    return places;
}

} // namespace

void vuTabIed::SetEqPrevDO()
{
    const vuTabSignal* previous = nullptr;
    for (vuTabSignal* signal : CfgSignalList) {
        if (previous && previous->ProtName == signal->ProtName)
            signal->EqPrevDO = true;
        previous = signal;
    }
}

void vuTabIed::FillPdefDSBitSet()
{
    if (CfgDataSetList.IsEmpty())
        return;
    for (const vuTabSignal* signal : CfgSignalList)
        setListedBits(signal->sDataSetMask, PdefDSBitSet);
}

void vuTabIed::BindNamPlts()
{
    const auto places = placesByIdLN(*this);
    for (vuTabNamPlt* plate : CfgNamPltList) {
        const auto found = places.find(plate->IdLN);
        if (plate->IdLN == 0 || found == places.end())
            continue;
        const auto [node, device] = found->second;
        plate->LNname = node->LNname;
        if (device) {
            plate->LDname = device->LDname;
            plate->IsBound = true;
        }
    }
}
