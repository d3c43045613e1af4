// Builders for which the line itself has no need.

#include "mms/UMMSonC.h"

#include "core/spare/FileExchange.h"
#include "mms/spare/PduKinds.h" // Has no source file of its own, and is compiled here.

namespace {

std::string_view textOf(const ExchangeText& field)
{
    return std::string_view(field.text.data(), field.text.size()).substr(0, field.length);
}

} // namespace

MmsPduPtr pduGetFileDirectoryReq(const DatGetFileAttribReq& request)
{
    const std::string_view specification = textOf(request.first);
    return pduGetFileDirectoryReq(specification, specification.empty() ? "" : textOf(request.second));
}

MmsPduPtr pduGetDeleteNamedVariableList(std::string_view name)
{
    return pduGetDeleteNamedVariableListN(NameScope::Association, name, {});
}

MmsPduPtr pduRejectSimple()
{
    auto pdu = makeAsn<MMSpdu>();
    pdu->present = MMSpdu_PR_rejectPDU;
    return pdu;
}
