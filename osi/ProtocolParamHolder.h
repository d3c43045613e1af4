#pragma once

#include "osi/ParamHolder.h"
#include "osi/ReferenceCounter.h"

/// Sets `qProtocolParams`, the XML text of the layer parameters. Safe on any thread at any time: stacks that are
/// alive keep their parameters, and the text is read when a stack is next built while there is no other.
void setProtocolParams(std::string text);

/// The layer parameters of all stacks of the process. They never change once loaded.
class ProtocolParamHolder {
public:
    /// The singleton, loaded if need be. It lives for as long as anyone holds it.
    static std::shared_ptr<const ProtocolParamHolder> getInstance();
    /// Makes the next getInstance() load a new singleton.
    static void deleteInstance();

    const TransportParamsHolder& getTransportParams() const { return transport_; }
    const SessionParamsHolder& getSessionParams() const { return session_; }
    const PresentationParamsHolder& getPresentationParams() const { return presentation_; }
    const AssociationParamsHolder& getAssociationParams() const { return association_; }

    /// Writes the parameters as an XML file.
    bool saveParams(const std::string& path) const;

private:
    ProtocolParamHolder() { loadParams(); }
    void loadParams();

    TransportParamsHolder transport_;
    SessionParamsHolder session_;
    PresentationParamsHolder presentation_;
    AssociationParamsHolder association_;
};

/// The one copy of a record that all PDU factories alive at the same time share.
template <class Record, class Holder>
std::shared_ptr<const Record> sharedParams(const Holder& (ProtocolParamHolder::*holder)() const)
{
    static ReferenceCounter<Record> copy;
    return copy.acquire([holder]() -> Record { return (*ProtocolParamHolder::getInstance().*holder)(); });
}
