// An MMS PDU in place of the answer to the n-th request of a line, from the Initiate on.

#include "fuzz/Answers.h"
#include "fuzz/Bay.h"

namespace fuzz {

namespace {

using Change = std::function<Bytes(size_t number, uint32_t invokeId, Bytes answer)>;

// Takes a new bay through its procedure and lets the change replace each answer on the way. The
// references held by the rule stay valid, as runProcedure returns before the locals go.
void runWith(const Change& change)
{
    Bay bay;
    size_t requests = 0;
    bay.device.addRule([&](const sim::Request& request) {
        // Connect is not counted, so number 0 is the Initiate.
        if (request.service == sim::Service::Connect || bay.isThroughProcedure())
            return sim::Reaction::normal();
        // The number is fixed when the request arrives, as the counter has moved on by the time
        // later answers are made.
        return sim::Reaction::transform([&change, number = requests++, id = request.invokeId](Bytes answer) {
            return change(number, id, std::move(answer));
        });
    });
    bay.runProcedure();
    if (requests == 0)
        throw std::logic_error("The line has asked nothing");
}

} // namespace

std::vector<Bytes> seeds()
{
    std::vector<Bytes> inputs;
    runWith([&](size_t number, uint32_t invokeId, Bytes answer) {
        inputs.push_back(inputOf(number, answer));
        inputs.push_back(inputOf(number, sim::pdu::confirmedError(invokeId, sim::error::AccessDenied)));
        inputs.push_back(inputOf(number, sim::pdu::reject(invokeId)));
        // Returned unchanged, so the procedure goes on and later requests yield seeds too.
        return answer;
    });
    inputs.push_back(inputOf(0, sim::pdu::initiateError()));
    return inputs;
}

void run(const Bytes& input)
{
    if (!input.empty())
        runWith([&](size_t number, uint32_t invokeId, Bytes answer) {
            // A choice beyond the last request replaces nothing.
            return number == input[0] ? answerIn(input, invokeId) : answer;
        });
}

} // namespace fuzz
