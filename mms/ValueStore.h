#pragma once

// Storing MMS values in the buffers of the object model.

#include "ied/UIedClass.h"

/// From best to worst: a structure fares as the worst of its components.
enum class Stored {
    Whole,
    Withheld, ///< A part is missing or of another kind than its buffer.
    Refused,  ///< It is of a kind or shape that the model cannot take.
};

/// Stores a value that was read or reported in the variable at the position, and mirrors the attributes of a report
/// control block. `arrival` is that of the answer or report (ObjectModel::NewArrival). Unless the value is stored
/// whole, every buffer of the variable is marked as invalid, and keeps its old value where it has not taken a new one.
Stored storeReceived(vuIedRT& ied, TwoInt position, const AccessResult& result, uint64_t arrival);
/// The same for a value that the device has accepted in a write.
Stored storeWritten(vuIedRT& ied, TwoInt position, const Data& value);

/// Asks the processor for the memory that storing and delivering a variable will touch. A large model does not fit
/// its cache, and the fetches for all members of a report overlap when they are asked for together.
void prefetchVariable(const vuIedRT& ied, TwoInt position);

/// Delivers the signals that are bound to a variable or to its components; -1 when the IED has no signals.
int MarkValueAndFillSupplBuf_New(TwoInt position, vuIedRT& ied);
