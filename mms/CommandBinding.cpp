#include "mms/Binding.h"

namespace {

const MyBufValueC* ctlModelOf(const vuIedRT& ied, const ObjectRef& dataObject)
{
    const TwoInt configuration = ied.Model.Locate(dataObject.domain, configurationItemOf(dataObject.item));
    if (!isComplete(configuration))
        return nullptr;
    const ItemList& items = *ied.Model.Objects(configuration.first);
    return items.Objects(items.FindComponent(configuration.second, "ctlModel"));
}

ControlModel SetctlModel(std::optional<int64_t> model)
{
    const bool known = model && *model >= 0 && *model <= static_cast<int>(ControlModel::SboEnhanced);
    return known ? static_cast<ControlModel>(*model) : ControlModel::Unknown;
}

/// Why no write to the object can be carried out under the model that the device gave; empty when one can.
std::string whyNotOperable(std::optional<int64_t> model)
{
    if (!model)
        return "the device's object has no ctlModel that can be read";
    if (*model == static_cast<int>(ControlModel::StatusOnly))
        return "its ctlModel is 0, status only";
    if (SetctlModel(model) == ControlModel::Unknown)
        return "its ctlModel is " + std::to_string(*model) + ", which no control model has";
    return {};
}

bool bindCommand(vuIedRT& ied, CmdDesc& command)
{
    const TwoInt position = ied.Model.Locate(command.CtlValName);
    if (!isComplete(position)) {
        ied.Put2Log("Try BindCMD: not finded in Lists: " + command.CtlValName);
        command.Unbound = (ied.PrevRead ? "the stored model has no " : "the device has no ") + command.CtlValName;
        return false;
    }
    command.Signal.MemberPos = position;
    bindValue(ied, command.Signal, position);
    bindNearestStamps(ied, command.Signal);

    // Read on this connection, or not at all: the device may have been given another model since the last.
    const MyBufValueC* ctlModel = ctlModelOf(ied, command.DOI);
    const bool unread = isControlModelUnread(ied, command.DOI);
    const std::optional<int64_t> model = unread ? std::nullopt : numberIn(ctlModel);
    command.Unbound = unread ? "the device did not give its ctlModel when it was read" : whyNotOperable(model);
    command.ctlModel = SetctlModel(model);
    if (command.ctlModel == ControlModel::Unknown)
        ied.Put2Log("Invalid ctlModel for " + command.DOI.text());
    else if (command.Unbound.empty())
        ied.Put2Log("Read ctlModel for " + command.DOI.text() + " good");
    else
        ied.Put2Log("Read ctlModel for " + command.DOI.text() + ": " + command.Unbound);
    return true;
}

} // namespace

int BindSignalfromCmdList(vuIedRT& ied)
{
    int failures = 0;
    for (CmdDesc* command : ied.CmdList)
        failures += bindCommand(ied, *command) ? 0 : 1;
    return failures;
}

bool isControlModelUnread(const vuIedRT& ied, const ObjectRef& dataObject)
{
    const MyBufValueC* ctlModel = ctlModelOf(ied, dataObject);
    return ctlModel && ctlModel->Invalid;
}

std::string configurationItemOf(std::string_view controlItem)
{
    constexpr std::string_view Constraint = "$CF$";
    std::string item(controlItem);
    if (const size_t afterNode = item.find(ObjectRef::PartSeparator); afterNode != std::string::npos)
        item.replace(afterNode, Constraint.size(), Constraint);
    return item;
}

std::optional<int64_t> numberIn(const MyBufValueC* buffer)
{
    int64_t number = 0;
    return buffer && buffer->HasValue() && buffer->ToINT64(&number) ? std::optional(number) : std::nullopt;
}

unsigned IsSBO(const ObjectRef& dataObject, const vuIedRT& ied)
{
    const TwoInt position = ied.Model.Locate(dataObject.domain, dataObject.item);
    if (!isComplete(position))
        return 0;
    const ItemList& items = *ied.Model.Objects(position.first);
    unsigned ways = 0;
    for (int i = position.second + 1, end = items.EndOfComponents(position.second); i < end; ++i) {
        const std::string component = Str2LowerP(items.Strings(i).substr(dataObject.item.size()));
        if (contains(component, "sbo"))
            ways |= contains(component, "sbow") ? SelectByWrite : SelectByRead;
    }
    return ways;
}
