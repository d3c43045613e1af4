#include "driver/kivMod.h"

#include "core/FormatText.h"

namespace {

const char* const Mrid = "mrid";

/// Empty for a value that is left out.
std::string attributeValue(const kivParamValue& value)
{
    switch (value.type) {
    case KIV_PARAM_BOOL:
        return value.boolean ? "true" : "false";
    case KIV_PARAM_INTEGER:
        return formatText("%i", value.integer);
    case KIV_PARAM_DOUBLE:
        return formatText("%f", value.real);
    case KIV_PARAM_TEXT:
        return std::string(viewOf(value.text));
    default:
        return {};
    }
}

std::string tagElement(const kivSrvInterface& services, kivParamHandle params)
{
    std::string element = "<tag";
    const uint32_t count = params ? services.ParamCount(params) : 0;
    for (uint32_t i = 0; i < count; ++i) {
        const char* const name = services.ParamNameAt(params, i);
        kivParamValue value{};
        if (!name || !services.ParamValueAt(params, i, &value))
            continue;
        if (const std::string text = attributeValue(value); !text.empty())
            element += std::string(" ") + name + "=\"" + text + '"';
    }
    return element + "/>\r\n";
}

} // namespace

void CKivProtocol::AutoconfigurationInfo(std::string& text)
{
    FillingMridFromRelayTags();
    for (uint32_t i = 0; i < m_line->tagCount0; ++i)
        text += tagElement(*m_srv, m_line->tags0[i]->params);
}

void CKivProtocol::FillingMridFromRelayTags()
{
    fillMrids(m_line->tags0, m_line->tagCount0);
    fillMrids(m_line->tags2, m_line->tagCount2);
}

void CKivProtocol::fillMrids(kivTag** tags, uint32_t count)
{
    // The first tag shows whether the list has the parameter at all.
    if (count == 0 || !textParam(tags[0]->params, Mrid))
        return;
    for (uint32_t i = 0; i < count; ++i) {
        const kivTag& tag = *tags[i];
        if (!tag.params || !mridOf(tag).empty())
            continue;
        const std::string mrid = relatedMrid(tag);
        if (mrid.empty())
            continue;
        kivParamValue value{};
        value.type = KIV_PARAM_TEXT;
        value.text = {static_cast<uint32_t>(mrid.size()), mrid.c_str()};
        m_srv->SetParam(tag.params, Mrid, &value);
    }
}

std::string CKivProtocol::mridOf(const kivTag& tag) const
{
    return textParam(tag.params, Mrid).value_or("");
}

/// The first `mrid` among the related tags, or failing that among theirs.
std::string CKivProtocol::relatedMrid(const kivTag& tag) const
{
    const auto amongRelated = [this](const kivTag& of) {
        std::string mrid;
        for (uint32_t i = 0; i < of.relatedCount && mrid.empty(); ++i)
            mrid = mridOf(*of.related[i]);
        return mrid;
    };
    std::string mrid = amongRelated(tag);
    for (uint32_t i = 0; i < tag.relatedCount && mrid.empty(); ++i)
        mrid = amongRelated(*tag.related[i]);
    return mrid;
}
