#pragma once

#include "config/IedDescription.h"
#include "core/Resources.h"
#include "ied/procedure/Procedure.h"
#include "mms/MmsNames.h"
#include "osi/ProtocolParamHolder.h"
#include "tools/host/ScratchDirectory.h"
#include "tools/rig/Description.h"

#include <gmock/gmock.h>

/// An IED without a line or a device. The test fills its model and takes the requests that it queues.
class BareIed : public testing::Test {
protected:
    using Names = std::vector<std::string>;

    /// Builds the IED from the description, with signals whose ids count from FirstId.
    void create(const Names& signalNames = {})
    {
        setProtocolParams(*readResource(ProtocolParamsResource));
        ied.emplace(parseIedDescription(description.xml()).ied, 0, "logs/ied.log", StageStepActionList);
        for (const std::string& name : signalNames) {
            auto signal = std::make_unique<vuTabSignal>();
            signal->ProtName = name;
            signal->IdSign = ied->Config.CfgSignalList.Count();
            signal->IdxDump = signal->TagNum = FirstId + signal->IdSign;
            ied->Config.CfgSignalList.AddObject(name, std::move(signal));
        }
        ied->FillDataSetRTList1();
        ied->BornArrIdx();
    }

    /// Appends a variable to the first logical device.
    MyBufValueC& variable(const std::string& item, ValueType type = ValueType::Structure, int parameter = 1)
    {
        ItemList& items = *ied->Model.Objects(0);
        MyBufValueC& buffer = *items.Objects(items.AddVariable(item));
        buffer.SetType(type, parameter);
        return buffer;
    }

    /// Empties the request queue, and gives the variables that each read or write names.
    std::vector<Names> takeRequests()
    {
        std::vector<Names> requests;
        for (ElemReq4Cfg request; ied->RequestQueue.Get(request) >= 0;) {
            Names& names = requests.emplace_back();
            const ServiceRequest& service = request.service();
            if (service.present != ServiceRequest_PR_read && service.present != ServiceRequest_PR_write)
                continue;
            const auto& access = service.present == ServiceRequest_PR_read
                                     ? service.choice.read.variableAccessSpecification
                                     : service.choice.write.variableAccessSpecification;
            for (const ListedVariable& listed : itemsOf(access.choice.listOfVariable))
                names.push_back(domainSpecific(listed)->text());
        }
        return requests;
    }

    std::string log() const { return directory.read("logs/ied.log"); }

    static constexpr int FirstId = 100;
    host::ScratchDirectory directory;
    rig::Description description;
    std::optional<vuIedRT> ied;
};
