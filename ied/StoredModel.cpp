/*
 * Gives each logical device already in Model the items and types that the stored short model has
 * under the same name; a device without a stored entry is left as it is.
 */
#include "ied/UIedClass.h"

void FillObjs4Tag(vuIedRT& ied)
{
    if (!ied.Config.ShortModel)
        return;
    for (int i = 0; i < ied.Model.Count(); ++i) {
        const shortLD* stored = ied.Config.ShortModel->LDList.ObjectOf(ied.Model.Strings(i));
        if (!stored)
            continue;
        ItemList& items = *ied.Model.Objects(i);
        for (const shotElemOb* element : stored->Elements) {
            vuTypeDescC type;
            string2TypeDescC(type, element->bytes);
            items.Objects(items.AddVariable(element->Obname))->SetType(type);
        }
    }
}
