#include "osi/ProtocolParamHolder.h"

#include <tinyxml.h>

#include <cstdio>

namespace {

std::mutex protocolParamsLock;
std::string qProtocolParams;
ReferenceCounter<ProtocolParamHolder> singleton;

std::string protocolParamsText()
{
    const std::lock_guard guard(protocolParamsLock);
    return qProtocolParams;
}

} // namespace

void setProtocolParams(std::string text)
{
    const std::lock_guard guard(protocolParamsLock);
    qProtocolParams = std::move(text);
}

std::shared_ptr<const ProtocolParamHolder> ProtocolParamHolder::getInstance()
{
    return singleton.acquire([] { return ProtocolParamHolder(); });
}

void ProtocolParamHolder::deleteInstance()
{
    singleton.forget();
}

void ProtocolParamHolder::loadParams()
{
    TiXmlDocument document;
    document.Parse(protocolParamsText().c_str());
    const TiXmlElement* root = document.RootElement();
    if (!root) {
        std::printf("ProtocolParamHolder::loadParams()  paramsRoot=%p. May be not exist file ProtocolParam.xml!!!\n",
                    static_cast<const void*>(root));
        return;
    }

    // The children are matched by position, not by name.
    const TiXmlElement* element = root->FirstChildElement();
    for (auto* holder : std::initializer_list<ParamHolder*>{&transport_, &session_, &presentation_, &association_}) {
        if (!element)
            break;
        holder->loadFromXml(*element);
        element = element->NextSiblingElement();
    }
}
