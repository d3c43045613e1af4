#pragma once

// Binding ties the host's signals, the data sets and the commands to their places in the object model.

#include "ied/UIedClass.h"

/// Binds all signals afresh, and gives the number of members and elements that could not be bound.
int BindSignalAsTwoInt4AllDs(vuIedRT& ied);
/// Binds the commands and notes their control models; gives the number that could not be bound.
int BindSignalfromCmdList(vuIedRT& ied);

/// Calls `take` with the index of each signal that gets the buffer's values: the one that the buffer names, then the
/// others on the same reference.
template <class Take>
void forEachSignalOf(const vuIedRT& ied, const MyBufValueC& buffer, Take take)
{
    for (int index = buffer.IdxInSL; index >= 0;) {
        take(index);
        const vuTabSignal* signal = ied.Config.CfgSignalList.Objects(index);
        index = signal ? signal->NextTwin : MyBufValueC::NoSignal;
    }
}

/// Makes the variable at the position the signal's value.
void bindValue(vuIedRT& ied, vuTabSignal& signal, TwoInt position);
/// Links the nearest q and t around the signal's value, as far as it has none yet.
void bindNearestStamps(vuIedRT& ied, vuTabSignal& signal);

/// "CSWI1$CF$Pos" for the controllable object "CSWI1$CO$Pos".
std::string configurationItemOf(std::string_view controlItem);
/// Whether the device did not give the object's ctlModel when it was last read; a later connection reads it again.
bool isControlModelUnread(const vuIedRT& ied, const ObjectRef& dataObject);
/// The number that the device gave for a variable; nothing when it gave none.
std::optional<int64_t> numberIn(const MyBufValueC* buffer);

// The ways to select that a controllable object offers.
constexpr unsigned SelectByRead = 0x01;
constexpr unsigned SelectByWrite = 0x10;
unsigned IsSBO(const ObjectRef& dataObject, const vuIedRT& ied);
