#pragma once

// The answers to the reads of one set in one poll are one arrival, in whatever order they come: where a value's
// quality or time is in another read, the values wait for the last answer of the poll, or for the release of held
// values (HeldValues.h). A read that is refused or lost brings its members as doubtful, in the same arrival.

#include "ied/UIedClass.h"

/// Notes a read of its PolledSet that is about to be sent. The first read of a poll begins the arrival, and what the
/// set holds of an earlier poll goes out.
void joinPollArrival(vuIedRT& ied, ElemReq4Cfg& read, bool firstOfPoll);
/// The arrival of the answer to a request: its poll's, while that awaits it, and a new one otherwise. What is held of
/// the answered variables, by whatever report or poll, goes out before they change.
uint64_t arrivalOfAnswer(vuIedRT& ied, const ElemReq4Cfg& request, const std::vector<TwoInt>& answered);
/// Delivers the answered variables, or holds them while other reads of their poll are awaited; the last delivers all.
void deliverAnswer(vuIedRT& ied, const ElemReq4Cfg& request, const std::vector<TwoInt>& answered);
/// A read of a poll that no longer waits for its answer: its members are delivered as doubtful with their last
/// values, and the arrival ends with what it has. An answer that still comes is an arrival of its own. The read stays
/// among the outstanding requests for the caller to take out.
void takeLostPollRead(const ElemReq4Cfg& read, vuIedRT& ied);
