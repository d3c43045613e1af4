// From the host's tags to the unit's items, and from those to the IED's signals.

#include "driver/CClient61850.h"
#include "ied/UIedClass.h"

#include <cstdio>

namespace {

// Atomic, since lines of one process share it. A start-up that fails does not give its numbers
// back, so they are unique but may have gaps.
std::atomic<int> GlobTagNum{0}; ///< The running number of the last item of the process.

constexpr size_t LongestName = 254;

// One row for each text that may be absent. The member pointer lets a single loop in readTag fill
// them all; longest counts bytes.
struct OptionalText {
    const char* name;
    std::string ItemTag61850::*field;
    size_t longest;
};

// clang-format off
constexpr OptionalText OptionalTexts[] = {
    {"caption",          &ItemTag61850::caption,          LongestName},
    {"ProtInfo",         &ItemTag61850::ProtInfo,         63},
    {"sFC",              &ItemTag61850::sFC,              3},
    {"sDataSetMask",     &ItemTag61850::sDataSetMask,     126},
    {"sUserDataSetMask", &ItemTag61850::sUserDataSetMask, 63},
};
// clang-format on

std::unique_ptr<vuTabSignal> signalOf(const ItemTag61850& item)
{
    auto signal = std::make_unique<vuTabSignal>();
    signal->ProtName = item.ProtName;
    signal->ProtInfo = item.ProtInfo;
    signal->sFC = item.sFC;
    signal->sDataSetMask = item.sDataSetMask;
    signal->sUserDataSetMask = item.sUserDataSetMask;
    // Both fields take the item's OwnId, not the host's tag number, so a signal leads back to one
    // item of the process.
    signal->TagNum = signal->IdxDump = item.OwnId;
    return signal;
}

} // namespace

bool CClient61850::readTags(const kivUnit& unit)
{
    for (size_t list = 0; list < KIV_TAG_LISTS; ++list) {
        for (uint32_t i = 0; i < unit.tagCount[list]; ++i) {
            auto item = std::make_unique<ItemTag61850>(++GlobTagNum);
            item->owner = this;
            item->hostTag = unit.tags[list][i];
            item->TagNum = item->hostTag->number;
            item->hostKind = item->hostTag->kind;
            // A null pointer means that the tag is good; otherwise it is the text to log. The
            // first bad tag ends the start-up, and its item is freed here.
            if (const char* violation = readTag(*item, list)) {
                logStartup(violation);
                return false;
            }
            m_unit.AddItem(std::move(item));
        }
    }
    m_unit.SortTagItems();
    return true;
}

const char* CClient61850::readTag(ItemTag61850& item, size_t list) const
{
    const kivParamHandle params = item.hostTag->params;
    const std::string id = textParam(params, "tag_id").value_or("");
    if (id.empty())
        return "В конфигурации неверно описано или отсутствует идентификатор тэга 61850";
    // A name of 300 bytes is cut to 254 and logged as an error, but the tag is still accepted.
    item.tag_id = id.substr(0, LongestName);
    if (id.size() > LongestName)
        log(KIV_LOG_ERROR, "CClient61850::Init",
            ("The tag_id " + id + " is longer than " + std::to_string(LongestName) +
             " characters: the line takes only its first " + std::to_string(LongestName))
                .c_str());

    // A missing type reads as 0 and is refused along with negative ones.
    const int type = intParam(params, "tag_type").value_or(0);
    if (type < 1)
        return "В конфигурации неверно описано или отсутствует тип тэга 61850";
    item.tag_type = static_cast<uint16_t>(type);

    const auto name = textParam(params, "ProtName");
    // ProtName may only repeat tag_id. The comparison uses the uncut id, so two long names that
    // differ after byte 254 are still told apart. An empty ProtName fails as well, since the id is
    // not empty.
    if (name && *name != id)
        return "В конфигурации kiv неверно описано имя тэга 61850 в поле tag_id";
    if (!name && list != KIV_COMMAND_LIST)
        return "В конфигурации неверно описано или отсутствует имя тэга 61850";
    // Only a tag in the command list gets this far without a ProtName, and that absence makes it a
    // command tag. A tag of that list with a ProtName is treated as a variable.
    item.IsCommand = !name;
    // Takes the cut tag_id, so the two names stay identical.
    item.ProtName = name ? item.tag_id : "";

    // A missing text becomes empty, and one that is too long is cut without a message: an sFC of
    // four characters keeps three.
    for (const OptionalText& text : OptionalTexts)
        item.*text.field = textParam(params, text.name).value_or("").substr(0, text.longest);
    return nullptr;
}

// Needs both the items from readTags and the m_ied from InitClient.
void CClient61850::CheckConfig()
{
    FillCfgSignalList();
    m_unit.FillArrTagIdAndTagNum();
}

void CClient61850::FillCfgSignalList()
{
    vuTabIed& config = m_ied->Config;
    for (const auto& item : m_unit.Items()) {
        // A command tag names no variable, so it gets no signal and no entry in the index.
        if (item->IsCommand)
            continue;
        const int position = config.CfgSignalList.AddObject(item->ProtName, signalOf(*item));
        // The signal stores its place in the list, and the index pairs that place with the item's
        // OwnId, so each can be found from the other.
        config.CfgSignalList.Objects(position)->IdSign = position;
        config.SignalIndex.push_back({position, item->OwnId});
    }
    // Sorted once, after the last entry is in.
    sortByTagNum(config.SignalIndex);
    std::printf("\n%s: Unit61850->ItemTagList->count = %d, count_sign = %d\n", m_unit.IedName.c_str(),
                static_cast<int>(m_unit.Items().size()), config.CfgSignalList.Count());
}
