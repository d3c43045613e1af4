// An MMS PDU, or raw bytes, into a running line that waits for the answers to two polls, a file request and a command.

#include "fuzz/Answers.h"
#include "fuzz/Bay.h"
#include "fuzz/DeviceRequests.h"
#include "tools/ied/Framing.h"
#include "tools/rig/Description.h"

#include <map>

namespace fuzz {

namespace {

using sim::ControlModel;
using sim::Reaction;
using sim::Service;

/// PollApart reads the set whose values wait for their quality and time.
enum class Errand { Poll, PollApart, File, Command };
constexpr size_t Errands = 4;

struct Stage {
    Errand errand;
    Service service;
    std::string_view nameEnd = {};
    ControlModel model = ControlModel::SelectEnhanced;
};

/// The input chooses the stage whose request it answers. The other errands wait at their first request.
constexpr Stage Stages[] = {{Errand::Command, Service::Write, "SBOw"},
                            {Errand::Command, Service::Write, "Oper"},
                            {Errand::Command, Service::Read, "SBO", ControlModel::Select},
                            {Errand::Command, Service::Write, "Oper", ControlModel::Select},
                            {Errand::Command, Service::Write, "Oper", ControlModel::Direct},
                            {Errand::Command, Service::Write, "Oper", ControlModel::DirectEnhanced},
                            {Errand::PollApart, Service::Read, PolledApart},
                            {Errand::Poll, Service::Read},
                            {Errand::File, Service::FileDirectory},
                            {Errand::File, Service::FileOpen},
                            {Errand::File, Service::FileRead},
                            {Errand::File, Service::FileClose}};

/// Set in the input's first byte: the rest goes to the channel as it is, TPKT headers and all.
constexpr uint8_t Raw = 0x80;

constexpr int StepLimit = 15;
constexpr int StepsAfterwards = 4;
/// Real time for the worker thread, which starts the command.
constexpr std::chrono::microseconds WorkerTime{500};

const Stage* stageOf(const sim::Request& request, ControlModel model)
{
    const auto found = std::find_if(std::begin(Stages), std::end(Stages), [&](const Stage& stage) {
        return request.is(stage.service, stage.nameEnd) && (stage.errand != Errand::Command || stage.model == model);
    });
    return found == std::end(Stages) ? nullptr : found;
}

/// Gives a command once the line polls, and calls `act` when `ready` holds. False if it never did.
bool runCommand(Bay& bay, const std::function<bool()>& polls, const std::function<bool()>& ready,
                const std::function<void()>& act)
{
    int steps = 0;
    bool commanded = false;
    bool acted = false;
    bay.run([&] {
        if (!commanded && polls()) {
            commanded = true;
            bay.command();
        } else if (commanded && !acted && ready()) {
            acted = true;
            act();
            steps = StepLimit - StepsAfterwards;
        } else if (commanded && !acted) {
            std::this_thread::sleep_for(WorkerTime * (1 << steps / 2));
        }
        return ++steps < StepLimit;
    });
    return acted;
}

/// Reports of the detached set in segments: a value whose time comes later, or never, or again and again.
void addSegmentSeeds(std::vector<Bytes>& inputs, const sim::Device& device)
{
    constexpr size_t Value = 0, Time = 2;
    constexpr std::int64_t SequenceNumber = 5;
    const std::string id = device.value(DetachedBlock + "$RptID").asText();
    const auto segment = [&](std::int64_t number, bool more, size_t member) {
        sim::Report report;
        report.id = id.empty() ? device.fullName(DetachedBlock) : id;
        report.options = sim::option::SequenceNumber | sim::option::Segmentation;
        report.dataSetSize = Time + 1;
        report.sequenceNumber = SequenceNumber;
        report.segment = number;
        report.moreSegments = more;
        report.members = {{member, member == Time ? sim::Value::utcTime(sim::at(1'700'000'000))
                                                  : device.value(DetachedObject + "$stVal")}};
        return sim::pdu::report(report);
    };
    const Bytes first = segment(0, true, Value), last = segment(1, false, Time);
    // Alone, each meets the answer to a poll that reads the same value, whole or apart from its quality and time.
    for (size_t poll = 0; poll < std::size(Stages); ++poll) {
        if (Stages[poll].errand == Errand::Poll || Stages[poll].errand == Errand::PollApart) {
            inputs.push_back(inputOf(poll, first));
            inputs.push_back(inputOf(poll, last));
        }
    }
    const std::vector<Bytes> streams[] = {{first, last}, {first, segment(1, true, Value), segment(2, true, Value)}};
    for (const std::vector<Bytes>& pdus : streams) {
        Bytes stream;
        for (const Bytes& pdu : pdus)
            sim::append(stream, sim::frame(pdu));
        inputs.push_back(inputOf(Raw, stream));
    }
}

void addSeeds(std::vector<Bytes>& inputs, ControlModel model, sim::ControlOutcome outcome)
{
    Bay bay(model);
    size_t stage = 0;
    bool operated = false;
    bay.device.setOutcome("CSWI1$CO$Pos", outcome);
    bay.device.addRule([&](const sim::Request& request) {
        if (const Stage* found = bay.isThroughProcedure() ? stageOf(request, model) : nullptr) {
            stage = found - Stages;
            operated |= found->nameEnd == "Oper";
            if (found->service == Service::Read)
                inputs.push_back(inputOf(
                    stage, sim::pdu::readResponse(0, std::vector<sim::AccessResult>(request.names.size(),
                                                                                    sim::AccessError::AccessDenied))));
            inputs.push_back(inputOf(stage, sim::pdu::confirmedError(0, sim::error::AccessDenied)));
            inputs.push_back(inputOf(stage, sim::pdu::reject(0)));
        }
        return Reaction::normal();
    });
    bay.device.setTap([&](sim::Direction direction, sim::Layer layer, const Bytes& pdu) {
        if (direction == sim::Direction::ToClient && layer == sim::Layer::Mms && bay.isThroughProcedure())
            inputs.push_back(inputOf(stage, pdu));
    });
    const auto report = [&] {
        constexpr unsigned EveryField = 0x7FC0;
        bay.device.change(rig::Power, 1.0);
        bay.device.change(rig::Indication, true);
        bay.device.set("LLN0$BR$brcbEvents01$OptFlds", sim::Value::bitMask(EveryField, sim::option::Bits));
        bay.device.report("LLN0$BR$brcbEvents01");
        bay.device.report(DetachedBlock);
        if (model == ControlModel::SelectEnhanced && outcome == sim::ControlOutcome::Accept)
            addSegmentSeeds(inputs, bay.device);
    };
    if (!runCommand(
            bay, [&] { return bay.isThroughProcedure(); }, [&] { return operated; }, report))
        throw std::logic_error("The line did not get as far as an Oper");
}

/// The longest of the reports as raw bytes, in one packet and in several.
void addRawSeeds(std::vector<Bytes>& inputs)
{
    constexpr uint8_t Unconfirmed = 0xA3;
    Bytes report;
    for (const Bytes& input : inputs)
        if (input[1] == Unconfirmed && input.size() > report.size())
            report.assign(input.begin() + 1, input.end());
    for (const size_t tpduSize : {1024, 128, 8})
        inputs.push_back(inputOf(Raw, sim::frame(report, tpduSize)));
}

} // namespace

std::vector<Bytes> seeds()
{
    using Outcome = sim::ControlOutcome;
    std::vector<Bytes> inputs;
    for (const Outcome outcome : {Outcome::Accept, Outcome::RefuseOper, Outcome::NegativeTermination})
        addSeeds(inputs, ControlModel::SelectEnhanced, outcome);
    for (const ControlModel model : {ControlModel::Direct, ControlModel::Select, ControlModel::DirectEnhanced})
        addSeeds(inputs, model, Outcome::Accept);
    for (const Bytes& request : deviceRequests())
        inputs.push_back(inputOf(0, request));
    std::sort(inputs.begin(), inputs.end());
    inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
    addRawSeeds(inputs);
    return inputs;
}

void run(const Bytes& input)
{
    if (input.empty())
        return;
    const Stage& chosen = Stages[input[0] % std::size(Stages)];
    Bay bay(chosen.model);
    std::map<Errand, uint32_t> awaited;
    bay.device.addRule([&](const sim::Request& request) {
        const Stage* stage = bay.isThroughProcedure() ? stageOf(request, chosen.model) : nullptr;
        if (!stage || awaited.size() == Errands || (stage->errand == chosen.errand && stage != &chosen))
            return Reaction::normal();
        awaited.emplace(stage->errand, request.invokeId);
        return Reaction::hold();
    });
    runCommand(
        bay, [&] { return awaited.count(Errand::Poll) > 0; }, [&] { return awaited.size() == Errands; },
        [&] {
            if (input[0] & Raw)
                bay.device.sendBytes({input.begin() + 1, input.end()});
            else
                bay.device.sendPdu(answerIn(input, awaited[chosen.errand]));
            bay.device.releaseHeld();
        });
}

} // namespace fuzz
