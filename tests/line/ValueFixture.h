#pragma once

#include "tests/line/LineFixture.h"

/// A value as the host got it.
struct Arrival {
    std::string tag;
    host::TagValue value;
    std::optional<sim::Time> time; ///< To the millisecond; nothing where the driver has put in the current time.
    uint32_t tagNumber = 0;        ///< Not compared: it only tells apart tags of the same id.
};

bool operator==(const Arrival& a, const Arrival& b);
std::ostream& operator<<(std::ostream& out, const Arrival& arrival);

using Arrivals = std::vector<Arrival>;

inline constexpr std::nullopt_t CurrentTime = std::nullopt;
inline constexpr uint32_t Doubtful = KIV_QUALITY_UNDEFINED_POSITION;

/// A time of the device, long ago, that differs from its neighbours in seconds and in milliseconds.
inline sim::Time stamp(int n)
{
    return sim::at(1'700'000'000 + n, 37 * n % 1000);
}

/// A line without data sets and tags, to which a test adds its own, and a complete account of what the host gets.
class ValueTest : public LineTest {
protected:
    ValueTest();

    /// A data object of the device with stamp(0), and a tag for its stVal.
    rig::Member addStatus(const std::string& object, const sim::Value& stVal = 0, const host::Params& tagParams = {});
    void addTag(const std::string& id, const host::Params& params = {});
    /// A predefined set and a block for it, in device and description. Gives the block's full name.
    std::string addReportedSet(const std::string& name, const std::vector<rig::Member>& members, bool buffered = false);
    /// A set that the device lacks, and that is therefore read.
    void addPolledSet(const std::vector<rig::Member>& members);

    /// Starts the line, and gives what the general interrogation brought.
    Arrivals run();
    /// Returns when the device has been asked.
    void poll();
    /// All that has arrived since the last call, up to the last thing that the device has sent. The line must be up.
    Arrivals arrivals();
    /// The same without waiting.
    Arrivals arrivalsSoFar();

    /// A data object as it stands in a report or an answer.
    static sim::Value status(const sim::Value& stVal, int time, unsigned quality = sim::quality::Good);
    /// A report without optional fields that includes the members which have a value.
    static sim::Report reportOf(const std::string& id, const std::vector<std::optional<sim::AccessResult>>& members);
    void send(const sim::Report& report) { device.sendPdu(sim::pdu::report(report)); }

    /// What the tag of an integer stVal gets.
    static Arrival counted(const std::string& object, int64_t value, std::optional<sim::Time> time, uint32_t flags = 0);

    const std::string A = "LD0/GGIO2$ST$A";
    const std::string B = "LD0/GGIO2$ST$B";
    const std::string C = "LD0/GGIO2$ST$C";

private:
    int m_markers = 0;
    size_t m_taken = 0;
};
