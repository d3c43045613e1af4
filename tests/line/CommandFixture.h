#pragma once

#include "tests/line/LineFixture.h"

/// The example bay, whose breaker the host switches.
class CommandTest : public LineTest {
protected:
    using Model = sim::ControlModel;
    using Outcome = sim::ControlOutcome;

    static inline const std::string Control = "CSWI1$CO$Pos";
    /// Beyond the time-out of every control model.
    static constexpr int PastTimeOutMs = 27'000;

    void runWith(Model model)
    {
        device = sim::exampleBay(model);
        runUntilActive();
        device.clearJournal();
    }

    /// Adds a control to the device and a tag for it to the host; gives the tag's id.
    std::string addControl(const std::string& object, const sim::ControlOptions& options)
    {
        device.addControl(object, options);
        std::string id = "LD0/" + object + "$Oper$ctlVal";
        config.tags.push_back(rig::controlTag(id));
        return id;
    }

    /// Writes a byte, and lets the command run as far as it can.
    void command(uint8_t value, const std::string& tag = rig::Switch)
    {
        line->write(tag, host::TagValue::ofByte(value));
        settle();
    }

    /// The acknowledgements that a tag has had, such as "+1 -0": the verdict and the value of each.
    std::string acks(const std::string& tag = rig::Switch) const
    {
        std::string text;
        for (const host::TagValue& value : host.values(tag)) {
            text += text.empty() ? "" : " ";
            text += value.cause == KIV_CAUSE_POSITIVE_ACK ? '+' : value.cause == KIV_CAUSE_NEGATIVE_ACK ? '-' : '?';
            text += std::to_string(value.integer);
        }
        return text;
    }

    /// What the device was asked of an object's components, such as "SBOw=1 Oper=1", or "SBO" for the read.
    std::string received(const std::string& object = Control) const
    {
        const std::string prefix = device.fullName(object) + "$";
        std::string text;
        for (const sim::Request& request : device.journal()) {
            const bool isWrite = request.service == sim::Service::Write;
            if ((!isWrite && request.service != sim::Service::Read) || request.name().rfind(prefix, 0) != 0)
                continue;
            text += (text.empty() ? "" : " ") + request.name().substr(prefix.size());
            text += isWrite ? "=" + std::to_string(request.values.at(0)[0].asInt()) : "";
        }
        return text;
    }
};
