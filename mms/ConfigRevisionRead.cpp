#include "mms/ConfigRevisionRead.h"

#include <utility>

namespace {

ConfigRevisions::Revision revisionOf(const AccessResult& result)
{
    if (result.present != AccessResult_PR_success)
        return std::nullopt;
    const Data& data = result.choice.success;
    if (data.present == Data_PR_visible_string)
        return std::string(textOf(data.choice.visible_string));
    if (data.present == Data_PR_mMSString)
        return std::string(textOf(data.choice.mMSString));
    return std::nullopt;
}

} // namespace

bool isConfigRevisionRead(const vuIedRT& ied, const ElemReq4Cfg& request)
{
    // The procedure has one request outstanding.
    const StageSequence& cursor = ied.Procedure;
    return request.FromProcedure && ied.IsInBigConnect() &&
           cursor.Stady == cursor.GetStageNumByName(ConfigRevisions::Row);
}

int ParseConfigRevisions(const ReadResponse& response, vuIedRT& ied)
{
    ConfigRevisions& revisions = ied.Revisions;
    const auto results = itemsOf(response.listOfAccessResult);
    const std::size_t asked = std::exchange(revisions.asking, 0);
    // An answer short of results gives the rest no revision, as a failed access does: a change there goes unseen, and
    // the line says so and goes on.
    for (std::size_t i = 0; i < asked; ++i)
        revisions.take(i < results.size() ? revisionOf(results[i]) : std::nullopt);
    return 0;
}
