#include "driver/kivMod.h"

std::optional<kivParamValue> CKivProtocol::param(kivParamHandle params, const char* name) const
{
    kivParamValue value{};
    if (!params || !m_srv->GetParam(params, name, &value))
        return std::nullopt;
    return value;
}

std::optional<bool> CKivProtocol::boolParam(kivParamHandle params, const char* name) const
{
    const auto value = param(params, name);
    if (!value || value->type != KIV_PARAM_BOOL)
        return std::nullopt;
    return value->boolean != 0;
}

std::optional<int> CKivProtocol::intParam(kivParamHandle params, const char* name) const
{
    const auto value = param(params, name);
    if (!value || value->type != KIV_PARAM_INTEGER)
        return std::nullopt;
    return int{value->integer};
}

std::optional<std::string> CKivProtocol::textParam(kivParamHandle params, const char* name) const
{
    const auto value = param(params, name);
    if (!value || value->type != KIV_PARAM_TEXT)
        return std::nullopt;
    // A host may count a terminating zero in the length.
    const std::string_view text = viewOf(value->text);
    return std::string(text.substr(0, text.find('\0')));
}
