// From the device's type descriptions to the flattened variables of the object model.

#include "mms/MmsNames.h"
#include "mms/NameLists.h"

namespace {

constexpr int TypeNameNotSupported = -1;
constexpr int NoSuchVariable = -2;

int ParseStruct4GetVariableAccessAttributes(int parent, ItemList& items, const StructureType& structure);

/// An array is kept as one entry, which no value fits: its values fail and mark only its own tags.
int applyType(int index, ItemList& items, const TypeDescription& type)
{
    items.ProvideBuffer(index).SetType(type);
    if (type.present == TypeDescription_PR_structure)
        return ParseStruct4GetVariableAccessAttributes(index, items, *type.choice.structure);
    return 0;
}

/// The entry of a component; it is appended unless it follows its parent already.
int entryOfComponent(int parent, ItemList& items, std::string name)
{
    if (items.IndexOf(name) >= 0) {
        for (int i = parent + 1; isComponentOf(items.Strings(i), items.Strings(parent)); ++i) {
            if (items.Strings(i) == name)
                return i;
        }
    }
    return items.AddVariable(std::move(name));
}

int ParseStruct4GetVariableAccessAttributes(int parent, ItemList& items, const StructureType& structure)
{
    for (const TypeComponent& component : itemsOf(*structure.components)) {
        const std::string_view name = component.componentName ? textOf(*component.componentName) : std::string_view();
        const int index = entryOfComponent(parent, items, items.Strings(parent) + "$" + std::string(name));
        const TypeSpecification& type = *component.componentType;
        if (type.present != TypeSpecification_PR_typeDescription)
            return TypeNameNotSupported;
        // What a nested structure holds that cannot be used is left for its values to fail on.
        applyType(index, items, *type.choice.typeDescription);
    }
    return 0;
}

} // namespace

int ParseGetVariableAccessAttributes(const VariableAttributesRequest& request,
                                     const VariableAttributesResponse& response, vuIedRT& ied)
{
    const auto name =
        request.present == VariableAttributesRequest_PR_name ? domainSpecific(request.choice.name) : std::nullopt;
    ItemList* items = name ? ied.Model.ObjectOf(name->domain) : nullptr;
    if (!items)
        return NoSuchVariable;
    int index = items->IndexOf(name->item);
    if (index < 0)
        index = items->AddVariable(std::string(name->item));
    return items->Objects(index) ? applyType(index, *items, response.typeDescription) : NoSuchVariable;
}
