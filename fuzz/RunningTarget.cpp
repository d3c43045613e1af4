// An MMS PDU, or raw bytes, into a running line that waits for the answers to two polls, a file request and a command.
// One poll is answered in two reads, with the other answers between them.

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

/// PollApart reads, in two requests, the set whose values wait for their quality and time.
enum class Errand { Poll, PollApart, File, Command };

struct Stage {
    Errand errand;
    Service service;
    std::string_view nameEnd = {};
    ControlModel model = ControlModel::SelectEnhanced;
};

/// The input chooses the stage whose request it answers. The other errands wait at their first request; a poll waits
/// at each of its reads.
constexpr Stage Stages[] = {{Errand::Command, Service::Write, "SBOw"},
                            {Errand::Command, Service::Write, "Oper"},
                            {Errand::Command, Service::Read, "SBO", ControlModel::Select},
                            {Errand::Command, Service::Write, "Oper", ControlModel::Select},
                            {Errand::Command, Service::Write, "Oper", ControlModel::Direct},
                            {Errand::Command, Service::Write, "Oper", ControlModel::DirectEnhanced},
                            {Errand::PollApart, Service::Read, ValueApart},
                            {Errand::PollApart, Service::Read, QualityApart},
                            {Errand::Poll, Service::Read},
                            {Errand::File, Service::FileDirectory},
                            {Errand::File, Service::FileOpen},
                            {Errand::File, Service::FileRead},
                            {Errand::File, Service::FileClose}};

bool isPollRead(const Stage& stage)
{
    return stage.errand == Errand::Poll || stage.errand == Errand::PollApart;
}

const Stage& stageNamed(Errand errand, std::string_view nameEnd = {})
{
    return *std::find_if(std::begin(Stages), std::end(Stages),
                         [&](const Stage& stage) { return stage.errand == errand && stage.nameEnd == nameEnd; });
}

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

/// The requests that wait for the input. The device has carried out the reads of a poll at once, and keeps their
/// answers back; those of the other errands it carries out when they are released.
struct Awaited {
    std::map<const Stage*, uint32_t> invokeIds;
    std::map<const Stage*, Bytes> answers;

    bool has(Errand errand) const
    {
        return std::any_of(invokeIds.begin(), invokeIds.end(),
                           [&](const auto& awaited) { return awaited.first->errand == errand; });
    }
    bool complete() const
    {
        return std::all_of(std::begin(Stages), std::end(Stages), [&](const Stage& stage) {
            return isPollRead(stage) ? invokeIds.count(&stage) > 0 : has(stage.errand);
        });
    }
    sim::Reaction await(const Stage& stage, uint32_t invokeId)
    {
        invokeIds.emplace(&stage, invokeId);
        if (!isPollRead(stage))
            return Reaction::hold();
        return Reaction::transform([this, &stage](Bytes answer) {
            answers[&stage] = std::move(answer);
            return Bytes();
        });
    }
};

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
        if (isPollRead(Stages[poll])) {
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

/// Between the two reads of the twin come the input, unless it answers one of them, and the answers of the file and
/// the command; so does the answer of the poll that reads the same value whole when the input is that answer, which
/// otherwise comes last. So what the first read holds meets PDUs that store elsewhere, over it, or nowhere. The input
/// for a read goes before the device's own answer, which the line passes over when it has taken the input.
void answerInTurn(Bay& bay, const Bytes& input, const Stage& chosen, Awaited& awaited)
{
    const bool raw = input[0] & Raw;
    const auto answer = [&](const Stage& stage) {
        if (&stage == &chosen && !raw)
            bay.device.sendPdu(answerIn(input, awaited.invokeIds.at(&stage)));
        if (const auto kept = awaited.answers.find(&stage); kept != awaited.answers.end())
            bay.device.sendPdu(kept->second);
    };
    const Stage& poll = stageNamed(Errand::Poll);
    const bool pollBetween = !raw && &chosen == &poll;
    answer(stageNamed(Errand::PollApart, ValueApart));
    if (raw)
        bay.device.sendBytes({input.begin() + 1, input.end()});
    else if (chosen.errand != Errand::PollApart)
        answer(chosen);
    bay.device.releaseHeld();
    answer(stageNamed(Errand::PollApart, QualityApart));
    if (!pollBetween)
        answer(poll);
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
    Awaited awaited;
    bay.device.addRule([&](const sim::Request& request) {
        const Stage* stage = bay.isThroughProcedure() ? stageOf(request, chosen.model) : nullptr;
        if (!stage || awaited.complete() || (!isPollRead(*stage) && stage->errand == chosen.errand && stage != &chosen))
            return Reaction::normal();
        return awaited.await(*stage, request.invokeId);
    });
    runCommand(
        bay, [&] { return awaited.has(Errand::Poll); }, [&] { return awaited.complete(); },
        [&] { answerInTurn(bay, input, chosen, awaited); });
}

} // namespace fuzz
