#pragma once

// For a thread that would supervise all IEDs of the process. The lines supervise their own.

#include "ied/UIedClass.h"

constexpr int IedKeyAttempt = 5;
constexpr int IedKeyDTm = 60;

/// Makes a bad IED ready again after IedKeyDTm seconds, at most IedKeyAttempt times.
void TestBad(vuIedRT& ied);
void DiscardBad(vuIedRT& ied);
/// Would mark the signals as uncertain; it only waits for the status lock.
void SetUncer(vuIedRT& ied);
void FreeSockAndPutStatus(vuIedRT& ied, IedStatus status);
/// Sets the close flag; gives 1.
int TermThrREAD(vuIedRT& ied);

/// Gives the IED's two thread records their events, once.
void RunThreads(vuIedRT& ied);
void ThrAtt2Zero(vuIedRT& ied);
/// Null when there is no such record or it has no event yet.
StatusEvent* GetThrAttById(const vuIedRT& ied, int i);

/// Forgets what was learned from the device.
void ClearBeforeStart(vuIedRT& ied);
/// Forgets the configured data sets, blocks and logical devices as well.
void Clear(vuIedRT& ied);
inline void FullClearvuIedRTList(ObjectList<vuIedRT>& /*ieds*/) {}

/// Derives the suffix of association-specific data set names from the local address of a socket.
void SetIP4USds(vuIedRT& ied, int socket);
