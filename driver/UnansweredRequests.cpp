// Giving up a device that leaves a request unanswered. The wait runs from the oldest request that is still
// unanswered, so that a device that answers slowly keeps its connection, however many requests it is asked.

#include "core/FormatText.h"
#include "core/SystemClock.h"
#include "driver/CClient61850.h"
#include "ied/UIedClass.h"
#include "mms/RequestText.h"

namespace {

/// In keep-alive periods: about as long as a silent device's keep-alives take to fill the outstanding table.
constexpr double PatienceInT1 = 60;

} // namespace

void CClient61850::giveUpUnanswered()
{
    if (!m_connectFlag || m_dropWanted)
        return;
    const std::optional<double> since = oldestUnansweredSince();
    if (!since)
        return;
    const double waited = hostTime() - *since;
    if (waited < PatienceInT1 * m_t1 / MsPerSecond)
        return;
    const std::string text = formatText("The device has not answered %s for %.0f s; the connection is given up",
                                        oldestUnanswered().c_str(), waited);
    m_ied->logErrorToBoth("CClient61850::giveUpUnanswered", text);
    dropConnection();
}

/// By the host's clock; nothing when no request waits for its answer.
std::optional<double> CClient61850::oldestUnansweredSince() const
{
    if (m_awaitedStep)
        return m_awaitedStep->since;
    const ElemReq4Cfg* oldest = m_ied->ConfReqArray.GetElem(0);
    return oldest ? std::optional(oldest->SentAt) : std::nullopt;
}

std::string CClient61850::oldestUnanswered() const
{
    return m_awaitedStep ? m_awaitedStep->what : requestText(*m_ied->ConfReqArray.GetElem(0));
}
