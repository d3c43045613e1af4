// From a variable that has just got its value to the host signals that are bound to it.

#include "core/LogText.h"
#include "mms/Binding.h"
#include "mms/ValueStore.h"

namespace {

constexpr const char* Title = "MarkValue...";

void deliverSignal(vuIedRT& ied, int index)
{
    ied.Prt2KivLog(Title, LogText("НАЙДЕН сигнал !1, idS=pmBufVal->IdxInSL = ", index).c_str());
    // The index may name no signal; that is logged, and the variable's other signals are still
    // delivered.
    vuTabSignal* signal = ied.Config.CfgSignalList.Objects(index);
    if (!signal) {
        const LogText text("Не найден сигнал pIed->GetTabSigById(idS), idS=pmBufVal->IdxInSL = ", index);
        ied.Put2Log(text.c_str());
        return ied.Prt2KivLog(Title, text.c_str());
    }
    // Set before the signal is handed on, so that it is already marked when ToMyTagKiv runs.
    signal->Changed = true;
    ied.Prt2KivLog("MarkValue..", LogText("BEFORE ToMyTagKiv ", signal->ProtName).c_str());
    ied.Line->ToMyTagKiv(index);
}

} // namespace

// Changes nothing: it hints the processor to load what a delivery of this variable will touch. The
// position must name an existing item list.
void prefetchVariable(const vuIedRT& ied, TwoInt position)
{
    const ItemList& items = *ied.Model.Objects(position.first);
    __builtin_prefetch(items.Strings(position.second).data());
    for (int i = position.second, end = items.EndOfComponents(i); i < end; ++i) {
        const MyBufValueC* buffer = items.Objects(i);
        if (const vuTabSignal* signal = buffer ? ied.Config.CfgSignalList.Objects(buffer->IdxInSL) : nullptr) {
            __builtin_prefetch(signal->ProtName.data());
            __builtin_prefetch(&signal->TagNum);
            __builtin_prefetch(&signal->ValBuf);
            __builtin_prefetch(&signal->Changed);
        }
    }
}

// Gives -1 when the signal list is empty, or else 0, even if no signal is bound to the variable.
int MarkValueAndFillSupplBuf_New(TwoInt position, vuIedRT& ied)
{
    if (ied.Config.CfgSignalList.IsEmpty()) {
        ied.Prt2KivLog(Title, "The signal list of the IED is missing");
        return -1;
    }
    const ItemList& items = *ied.Model.Objects(position.first);
    // The variable and its nested components lie in one run: with the variable at 10 and
    // EndOfComponents giving 14, items 10 to 13 are visited.
    for (int i = position.second, end = items.EndOfComponents(i); i < end; ++i) {
        if (const MyBufValueC* buffer = items.Objects(i))
            forEachSignalOf(ied, *buffer, [&](int index) { deliverSignal(ied, index); });
    }
    return 0;
}
