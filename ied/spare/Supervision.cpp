#include "ied/spare/Supervision.h"

#include "ied/StatusEvent.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>

void TestBad(vuIedRT& ied)
{
    const QOptex::Guard guard(ied.StatusLock);
    if (ied.GetStatus() != IedBad || ied.IedBadCount > IedKeyAttempt ||
        ied.IedBadTime + IedKeyDTm >= std::time(nullptr))
        return;
    ied.IedBadTime = 0;
    ied.Put2Log("TestBad IedBadCount=" + Int2Str(ied.IedBadCount));
    ied.PutStatus(IedReady);
}

void DiscardBad(vuIedRT& ied)
{
    const QOptex::Guard guard(ied.StatusLock);
    for (vuTabSignal* signal : ied.Config.CfgSignalList)
        signal->DiscardBad();
}

void SetUncer(vuIedRT& ied)
{
    const QOptex::Guard guard(ied.StatusLock);
}

void FreeSockAndPutStatus(vuIedRT& ied, IedStatus status)
{
    ied.PutStatus(status);
}

int TermThrREAD(vuIedRT& ied)
{
    ied.PutCloseStady(true);
    return 1;
}

void RunThreads(vuIedRT& ied)
{
    for (auto& event : ied.ThreadAttrib) {
        if (!event)
            event = std::make_shared<StatusEvent>();
    }
}

void ThrAtt2Zero(vuIedRT& ied)
{
    const QOptex::Guard guard(ied.StatusLock);
    ied.ThreadAttrib = {};
}

StatusEvent* GetThrAttById(const vuIedRT& ied, int i)
{
    return static_cast<size_t>(i) < ied.ThreadAttrib.size() ? ied.ThreadAttrib[i].get() : nullptr;
}

void ClearBeforeStart(vuIedRT& ied)
{
    ied.GrantedServices = wylBitSet(ied.GrantedServices.BitCount());
    ied.UnbindSignals();
    ied.Model.ClearLDContentLists();
    ied.ConfReqArray.Clear();
}

void Clear(vuIedRT& ied)
{
    ClearBeforeStart(ied);
    ied.RequestQueue.Clear();
    ied.FullClearRepLists();
    ied.OnlyReadList.Clear();
    ied.PdfDSList.Clear();
    ied.UserDSList.Clear();
    ied.DataSetsOnDevice.Clear();
    ied.Model.Clear();
}

void SetIP4USds(vuIedRT& ied, int socket)
{
    sockaddr_in local{};
    socklen_t size = sizeof local;
    char address[INET_ADDRSTRLEN];
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET ||
        local.sin_addr.s_addr == INADDR_ANY || !inet_ntop(AF_INET, &local.sin_addr, address, sizeof address))
        return ied.Put2Log("Error on call getsockname");
    std::printf("client's localAddress() %s\n", address);
    ied.UserDataSetSuffix = std::string("_") + address;
    std::replace(ied.UserDataSetSuffix.begin(), ied.UserDataSetSuffix.end(), '.', '_');
}
