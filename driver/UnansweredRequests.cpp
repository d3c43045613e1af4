// How long the line waits for the device's answers, on its steady time.
//
// A connection is given up when none of its requests has been answered for 60 t1, and never sooner than in 10 s,
// while requests wait: a device that answers slowly keeps its connection, however many requests it is asked. A single
// request that waits too long counts as lost, and costs only itself: a poll's read after three polls, a request of
// the file service after t3, any other after the same wait as the give-up.

#include "core/FormatText.h"
#include "driver/CClient61850.h"
#include "ied/UIedClass.h"
#include "mms/FileServices.h"
#include "mms/LostRequests.h"
#include "mms/RequestText.h"

#include <algorithm>

namespace {

/// In keep-alive periods: about as long as a silent device's keep-alives take to fill the outstanding table.
constexpr double PatienceInT1 = 60;
/// The least that any wait for an answer lasts, in seconds, however short the periods are set.
constexpr double LeastPatience = 10;
constexpr int PollsBeforeLoss = 3;
/// So many lost requests on one connection would leave too few invoke ids for the rest.
constexpr int MostLostRequests = 20'000;
/// Reads of the channel, of half a packet each, before the waits are judged.
constexpr int MostInputStepsBeforeJudging = 64;

double seconds(uint32_t ms)
{
    return double(ms) / MsPerSecond;
}

} // namespace

void CClient61850::giveUpUnanswered()
{
    if (!m_connectFlag || m_dropWanted || !(giveUpIsDue() || anyRequestIsOverdue()) || answersMayWait())
        return;
    if (giveUpIsDue())
        return giveUp(*unansweredFor());
    loseOverdueNow();
}

double CClient61850::patience() const
{
    return std::max(PatienceInT1 * seconds(m_t1), LeastPatience);
}

/// How long the device has answered none of the requests that wait; nothing when none waits.
std::optional<double> CClient61850::unansweredFor() const
{
    const std::optional<double> since = oldestUnansweredSince();
    return since ? std::optional(steadyTime() - *since) : std::nullopt;
}

bool CClient61850::giveUpIsDue() const
{
    const std::optional<double> waited = unansweredFor();
    return waited && *waited >= patience();
}

/// On the steady time; nothing when no request waits for its answer.
std::optional<double> CClient61850::oldestUnansweredSince() const
{
    if (m_awaitedStep)
        return m_awaitedStep->since;
    return m_ied->ConfReqArray.Count() > 0 ? m_ied->ConfReqArray.UnansweredSince() : std::nullopt;
}

std::string CClient61850::oldestUnanswered() const
{
    return m_awaitedStep ? m_awaitedStep->what : requestText(*m_ied->ConfReqArray.GetElem(0));
}

void CClient61850::giveUp(double waited)
{
    const std::string text = formatText("The device has not answered %s for %.1f s; the connection is given up",
                                        oldestUnanswered().c_str(), waited);
    m_ied->logErrorToBoth("CClient61850::giveUpUnanswered", text);
    dropConnection();
}

void CClient61850::giveUpWhenTableIsFull()
{
    giveUp(unansweredFor().value_or(0));
}

/// After the host has held the line up, answers may wait in the channel. They are read before anything counts as lost
/// or the device is given up, and while still more of them come, nothing does.
bool CClient61850::answersMayWait()
{
    for (int step = 0; step < MostInputStepsBeforeJudging; ++step) {
        pollDriver();
        if (!channelServes(KIV_DRIVER_READ))
            return false;
        ProcessingInput();
    }
    return true;
}

void CClient61850::loseOverdueRequests()
{
    if (anyRequestIsOverdue() && !answersMayWait())
        loseOverdueNow();
}

bool CClient61850::anyRequestIsOverdue() const
{
    const ClElemReqArray& outstanding = m_ied->ConfReqArray;
    if (outstanding.Count() == 0)
        return false; // without asking the host for its ticks, at every pass of an idle line
    const double now = steadyTime();
    return std::any_of(outstanding.begin(), outstanding.end(),
                       [&](const ElemReq4Cfg& request) { return isLost(request, now - request.SentAt); });
}

void CClient61850::loseOverdueNow()
{
    const double now = steadyTime();
    const ClElemReqArray& outstanding = m_ied->ConfReqArray;
    for (int i = 0; i < outstanding.Count() && !m_dropWanted;) {
        const ElemReq4Cfg& request = *outstanding.GetElem(i);
        if (isLost(request, now - request.SentAt))
            loseRequest(i, now - request.SentAt);
        else
            ++i;
    }
}

bool CClient61850::isLost(const ElemReq4Cfg& request, double waited) const
{
    double limit = patience();
    if (request.PolledSet)
        limit = std::min(limit, std::max(PollsBeforeLoss * seconds(m_t2), LeastPatience));
    else if (isFileRequest(request))
        limit = std::min(limit, std::max(seconds(m_t3), LeastPatience));
    return waited >= limit;
}

void CClient61850::loseRequest(int slot, double waited)
{
    if (m_ied->ConfReqArray.GetElem(slot)->FromProcedure)
        return giveUp(waited); // The procedure cannot go on without its answer.
    const ElemReq4Cfg lost = m_ied->ConfReqArray.Lose(slot);
    m_ied->Put2Log(formatText("No answer to %s for %.1f s: it counts as lost", requestText(lost).c_str(), waited));
    const bool walkGoesOn = takeLostRequest(lost, *m_ied);
    handOverValues();
    if (m_ied->ConfReqArray.LostCount() >= MostLostRequests) {
        const std::string text = formatText("The device has left %d requests unanswered; the connection is given up",
                                            m_ied->ConfReqArray.LostCount());
        m_ied->logErrorToBoth("CClient61850::giveUpUnanswered", text);
        return dropConnection();
    }
    if (walkGoesOn)
        FileOper(*m_ied);
}
