/*
 * Fills the device with what clients can see: variables, controls, data sets, report blocks and
 * files. The ready-made data objects are put together as records and passed to addVariable, so
 * they enter the model as any other variable does. Controls and blocks are built with a reference
 * to the station and kept beside the model. The members of a data set must exist before it, as
 * they are looked up when it is added.
 */
#include "tools/ied/station/Station.h"

namespace sim {
namespace {

// The time is that of the call, so a new object starts with a current t.
Value withQualityAndTime(const std::string& name, const Value& value)
{
    return Value::record(
        {{name, value}, {"q", Value::quality()}, {"t", Value::utcTime(std::chrono::system_clock::now())}});
}

} // namespace

void Device::addLogicalDevice(const std::string& name)
{
    Locked(m_station)->model.addDomain(name);
}

void Device::addVariable(const std::string& reference, const Value& value)
{
    Locked(m_station)->model.add(reference, value);
}

void Device::addStatus(const std::string& reference, const Value& stVal)
{
    addVariable(reference, withQualityAndTime("stVal", stVal));
}

void Device::addSinglePoint(const std::string& reference, bool state)
{
    addStatus(reference, state);
}

void Device::addDoublePoint(const std::string& reference, int state)
{
    addStatus(reference, Value::doublePoint(state));
}

void Device::addMeasurement(const std::string& reference, double magnitude)
{
    // The magnitude sits in a record of its own, which makes its reference end in mag$f.
    addVariable(reference, withQualityAndTime("mag", Value::record({{"f", magnitude}})));
}

void Device::addNameplate(const std::string& node, const std::string& vendor, const std::string& swRev,
                          const std::string& configRev)
{
    addVariable(node + "$DC$NamPlt",
                Value::record({{"vendor", vendor}, {"swRev", swRev}, {"d", node}, {"configRev", configRev}}));
}

void Device::reorder(const std::string& reference, const std::vector<std::pair<std::string, Value>>& components)
{
    Locked(m_station)->model.reorder(reference, components);
}

void Device::addControl(const std::string& reference, const ControlOptions& options)
{
    const Locked station(m_station);
    station->controls.emplace_back(*station, reference, options);
}

void Device::addDataSet(const std::string& reference, const std::vector<std::string>& members, bool deletable)
{
    const Locked station(m_station);
    // All members are looked up before anything is stored, so an unknown one throws and leaves no
    // partial data set behind.
    std::vector<const Variable*> variables;
    for (const std::string& member : members)
        variables.push_back(&station->model.get(member));
    const std::string name = fullName(reference);
    // The key is the full name, so a short and a long reference to the same data set collide. The
    // one that exists stays as it was.
    if (!station->dataSets.emplace(name, std::make_shared<DataSet>(name, std::move(variables), deletable)).second)
        throw std::invalid_argument(name + " exists already");
}

void Device::addReportBlock(const std::string& reference, const BlockOptions& options)
{
    const Locked station(m_station);
    // The block has to be there before set() can find its DatSet. The lock, held throughout, hides
    // the state in between.
    const auto add = [&](const std::string& name) {
        station->blocks.emplace_back(*station, name, options);
        set(name + "$DatSet", options.dataSet);
    };
    if (options.instances == 0)
        add(reference);
    // Numbers below 10 get a leading zero: 12 instances run from "01" to "12". With 0 the loop
    // does nothing, and only the plain name above is added.
    for (int instance = 1; instance <= options.instances; ++instance)
        add(reference + (instance < 10 ? "0" : "") + std::to_string(instance));
}

void Device::addFile(const std::string& name, const std::string& content, Time modified)
{
    // A file that has this name already is replaced, with its time.
    Locked(m_station)->files.insert_or_assign(name, Station::File{content, modified});
}

void Device::removeFile(const std::string& name)
{
    Locked(m_station)->files.erase(name);
}

} // namespace sim
