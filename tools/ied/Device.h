#pragma once

#include "tools/ied/Script.h"

#include <chrono>
#include <limits>
#include <memory>

namespace sim {

struct Station;

/// What the device does with a request larger than the PDU size that its Initiate granted. One that serves it keeps
/// its answers to no size either.
enum class LargerRequest { Reject, EndConnection, Serve };

struct Settings {
    Admission admission = Admission::Accept;
    /// A request for another service is rejected.
    std::vector<Service> services = {Service::Status,
                                     Service::GetNameList,
                                     Service::Identify,
                                     Service::Read,
                                     Service::Write,
                                     Service::GetVariableAccessAttributes,
                                     Service::DefineNamedVariableList,
                                     Service::GetNamedVariableListAttributes,
                                     Service::DeleteNamedVariableList,
                                     Service::FileOpen,
                                     Service::FileRead,
                                     Service::FileClose,
                                     Service::FileDirectory,
                                     Service::InformationReport,
                                     Service::Conclude};
    int tpduSizeCode = 13;       ///< 7 (128 octets) to 13 (8192); the client's holds if it is smaller.
    bool namesTpduSize = true;   ///< False: the connection confirm leaves the size out, so both keep to 128 octets.
    std::size_t pduSize = 65000; ///< Likewise.
    int outstanding = 10;        ///< Announced; enforced only where serviceTime makes requests wait.
    /// If not 0, the requests of an association are served one after another, each this long after the later of its
    /// arrival and the service of the one before, as by a busy device. One that finds `outstanding` requests waiting
    /// is rejected (max-serv-outstanding-exceeded).
    std::chrono::milliseconds serviceTime{0};
    std::size_t namesPerPage = std::numeric_limits<std::size_t>::max(); ///< Files too; the PDU size also bounds it.
    /// If set, a name list of this class answers the continuation after its second page with its first page again.
    /// Only with a namesPerPage that pages it.
    std::optional<ObjectClass> namesGoRound = {};
    bool namesRepeatContinuation = false; ///< A continued name list begins with the name that it goes on after.
    std::size_t fileHandles = 4;
    std::size_t fileChunk = 1024;
    std::size_t outputChunk = 0;          ///< If not 0, output leaves in pieces of at most this size.
    std::size_t outputLimit = 256u << 20; ///< A client that leaves more than this unread is dropped.
    bool journal = true;
    /// If set, the device asks the client to identify itself right after each association, with this invoke id, as
    /// some servers do. It takes no answer amiss.
    std::optional<std::uint32_t> asksIdentity = {};
    /// What it does with a request larger than its pduSize, or than the client's if that is smaller.
    LargerRequest largerRequest = LargerRequest::Reject;
    bool namesPduSize = true; ///< False: the Initiate response leaves out the PDU size, which the device keeps to.
};

enum class ControlModel { StatusOnly = 0, Direct = 1, Select = 2, DirectEnhanced = 3, SelectEnhanced = 4 };
enum class Selection { AsTheModelSays, Sbo, SbOw };

struct ControlOptions {
    ControlModel model = ControlModel::Direct;
    std::string status = {}; ///< The attribute that follows an operation, such as "XCBR1$ST$Pos$stVal".
    Value ctlVal = false;    ///< Gives the type: a boolean, Value::integer(0, 8) or Value::doublePoint(0).
    Selection selection = Selection::AsTheModelSays;
    bool operTm = false;
};

struct BlockOptions {
    std::string dataSet = {};
    int instances = 0; ///< If not 0, so many blocks with "01", "02", ... after the name.
    std::string rptId = {};
    unsigned trgOps = trigger::DataChange | trigger::QualityChange | trigger::Interrogation;
    unsigned optFlds =
        option::SequenceNumber | option::TimeStamp | option::Reason | option::DataSetName | option::EntryId;
    std::size_t capacity = 1000; ///< The entries that a buffered block keeps.
};

/// A new value, with the q and t of its data object. Without them q stays and t becomes the present time.
struct Change {
    std::string reference;
    Value value;
    std::optional<unsigned> quality = {};
    std::optional<Time> time = {};
};

struct BlockState {
    bool enabled = false;
    int owner = 0; ///< The association that has enabled or reserved it; -1 for a foreign holder.
    std::string dataSet;
    std::size_t buffered = 0;
};

struct Counters {
    int connections = 0;     ///< So far.
    int associations = 0;    ///< So far.
    int associated = 0;      ///< Now.
    std::size_t packets = 0; ///< TPKTs so far, in both directions.
    std::size_t heldRequests = 0;
    std::size_t mostWaitingRequests = 0; ///< That waited their turn at once, as Settings::serviceTime makes them.
    std::size_t pendingOutput = 0;
    std::size_t openFiles = 0;
    std::size_t mostOpenFiles = 0;
    std::size_t filesOpened = 0;
    std::size_t filesClosed = 0; ///< By request, and not by the end of an association.
};

enum class Direction { FromClient, ToClient };
enum class Layer { Tpkt, Mms };
using Tap = std::function<void(Direction, Layer, const Bytes&)>;

/// A simulated IED. A Server, or an Association in memory, connects clients to it.
///
/// Any thread may call it at any time. A reference is "IED1LD0/GGIO1$ST$Ind1", "LD0/GGIO1$ST$Ind1" or, in the first
/// logical device, "GGIO1$ST$Ind1". An unknown reference or an unfit value throws std::invalid_argument.
class Device {
public:
    explicit Device(std::string iedName = "IED1", const std::string& firstLogicalDevice = "LD0");
    Device(Device&&) = default;
    Device& operator=(Device&&) = default;

    /// The reference as it is on the wire.
    std::string fullName(const std::string& reference) const;
    Settings settings() const;
    void configure(const std::function<void(Settings&)>& edit);

    // The model

    void addLogicalDevice(const std::string& name);
    /// Any variable; the components of a Value::record become variables too.
    void addVariable(const std::string& reference, const Value& value);
    /// A data object of stVal, q and t, whose stVal has the type of the value.
    void addStatus(const std::string& reference, const Value& stVal);
    void addSinglePoint(const std::string& reference, bool state = false);
    void addDoublePoint(const std::string& reference, int state = position::Off);
    /// A data object of mag$f, q and t.
    void addMeasurement(const std::string& reference, double magnitude = 0);
    /// The node's DC$NamPlt.
    void addNameplate(const std::string& node, const std::string& vendor = "Simulated",
                      const std::string& swRev = "1.0", const std::string& configRev = "1");
    /// Puts the components of a structure in the order named, as a new configuration of the device may; those not
    /// named follow in their order. A name that it lacks is added there with the value given.
    void reorder(const std::string& reference, const std::vector<std::pair<std::string, Value>>& components);
    /// A control such as "CSWI1$CO$Pos", and its CF object with ctlModel and sboTimeout.
    void addControl(const std::string& reference, const ControlOptions& options = {});
    /// "LLN0$Events", or "/name" for one of the whole device.
    void addDataSet(const std::string& reference, const std::vector<std::string>& members, bool deletable = false);
    /// Buffered ("LLN0$BR$brcb") or unbuffered ("LLN0$RP$urcb"). BufTm is kept, but reports leave at once.
    void addReportBlock(const std::string& reference, const BlockOptions& options = {});
    void addFile(const std::string& name, const std::string& content, Time modified = at(1'700'000'000));
    void removeFile(const std::string& name);

    // The process

    /// Changes an attribute and reports it as TrgOps say. A t that is a member of its own triggers nothing.
    void change(const std::string& reference, const Value& value, std::optional<unsigned> quality = {},
                std::optional<Time> time = {});
    /// Several changes, in one report of each block.
    void changeTogether(const std::vector<Change>& changes);
    /// Sets any variable, also an attribute of a block, without a report and without touching t.
    void set(const std::string& reference, const Value& value);
    /// Makes a block report these members of its data set (all, if none is given), whatever its TrgOps.
    void report(const std::string& block, std::vector<std::size_t> members = {}, unsigned reason = trigger::DataChange);
    /// Sends the integrity reports that are due, and tells how long it is until the next. A Server calls it.
    std::optional<std::chrono::milliseconds> serveTimers();

    // Observation

    Value value(const std::string& reference) const;
    BlockState block(const std::string& reference) const;
    /// The full names of the members, if the data set exists; "@name" is looked for in every association.
    std::optional<std::vector<std::string>> dataSet(const std::string& reference) const;
    bool isSelected(const std::string& control) const;
    /// The ctlVal of each Oper that the control has accepted. Kept, like the requests, while the journal is on.
    std::vector<Value> operations(const std::string& control) const;
    Counters counters() const;
    std::vector<Request> journal() const;
    /// The requests of the journal for a service, with a name that ends in the given text.
    std::vector<Request> requests(Service service, std::string_view nameEnd = {}) const;
    /// The values that clients have tried to write to variables whose names end in the given text.
    std::vector<Value> written(std::string_view nameEnd) const;
    void clearJournal();
    /// Sees all traffic. Like a rule, it runs with the device locked.
    void setTap(Tap tap);
    /// Sees each request with its outcome, also while the journal is off. Runs with the device locked.
    void setObserver(std::function<void(const Request&)> observer);
    /// Waits for a condition on the device, which is tested whenever a client has done something. Not from a rule.
    bool waitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    // Misbehaviour

    /// Rules are asked newest first, until one does not say "normal".
    void addRule(Rule rule);
    /// A rule for the requests of a service with a name that ends in the given text.
    void on(Service service, std::string nameEnd, Reaction reaction);
    /// The same, for the first such request only.
    void once(Service service, std::string nameEnd, Reaction reaction);
    void clearRules();
    void releaseHeld();
    /// Carries out and answers the request held longest, as a device that serves one request at a time.
    void releaseOldestHeld();

    /// Makes a variable refuse writes: an attribute of a block such as RptID or RptEna, too.
    void setReadOnly(const std::string& reference, bool readOnly = true);
    /// Gives a variable a value that no client can change.
    void fix(const std::string& reference, const Value& value);
    void holdBlock(const std::string& reference, Holder holder = Holder::Enabled);
    void setOutcome(const std::string& control, ControlOutcome outcome);
    /// Ends the command that ControlOutcome::NoTermination has left open.
    void terminate(const std::string& control, bool positive = true);
    /// Ends a selection, as its time-out would. Until then a second select is refused, from the same client too.
    void deselect(const std::string& control);

    /// Ends every connection, behind what has been sent on it.
    void dropConnection();
    /// Drops the connection, once, at the n-th TPKT from now (from 1, both directions counted).
    /// Cut after a request, the device carries it out but sends no answer.
    void dropAtPacket(std::size_t n, Cut cut);
    /// Sends only the first bytes of the next packet.
    void truncateNextPacket(std::size_t keep, bool thenDrop = false);
    /// Keeps all output back, so that it leaves in one piece when it is resumed.
    void pauseOutput();
    void resumeOutput();
    /// To every connection, as they are.
    void sendBytes(const Bytes& bytes);
    /// To every association, framed.
    void sendPdu(const Bytes& mmsPdu);

private:
    friend class Association;
    std::shared_ptr<Station> m_station;
};

} // namespace sim
