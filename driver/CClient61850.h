#pragma once

#include "core/USockInfo.h"
#include "driver/CountedComplaint.h"
#include "driver/FailedPasses.h"
#include "driver/IedLogName.h"
#include "driver/LineDelivery.h"
#include "driver/SteadyTicks.h"
#include "driver/Unit61850.h"
#include "driver/kivMod.h"
#include "ied/IedLine.h"

#include <atomic>
#include <deque>
#include <unordered_set>

class HostQueues;
class vuDataSetRT;
class vuIedRT;
class vuTabSignal;
struct DataReadResp;
struct ElemReq4Cfg;

/// A line that talks MMS to one device. Its members are spread over files by concern, as noted below.
class CClient61850 : public CKivProtocol, public IedLine {
public:
    CClient61850(kivLine* line, kivSrvInterface* services);
    ~CClient61850() override;

    Mode OperationMode() const override { return Mode::Client; }
    bool Init() override;
    void Run() override;
    void Connect() override;
    void Disconnect(bool stop) override;
    void ProcessingMessage() override;
    void ProcessingTimeout(int id) override;
    void ProcessingRouter() override;
    void ProcessingInput() override;
    void ProcessingOutput() override;

    uint32_t lineNumber() const override { return m_line->number; }
    double hostTime() const override { return m_srv->Now(m_line); }
    double steadyTime() const override { return m_ticks.seconds(tickCount()); }
    void logToHost(int level, const char* function, const char* text) const override { log(level, function, text); }
    void WriteMMS(MmsPduPtr request) override;
    void answerDevice(const MMSpdu& answer) override;
    void procedureEnded() override;
    int ToMyTagKiv(int signalIndex) override;
    void SetKvit(ItemTag61850& item, uint8_t value, bool positive) override;
    void refuseWrite(const kivMyTag& write) override;

    /// Queues the values that ToMyTagKiv has collected, in one go, and wakes the line to deliver them.
    void handOverValues();
    /// Writes a queued record to its host tag, on the thread of whichever line delivers; true when it was accepted.
    /// A host that throws loses that record only: the line's turn ends all the same, and its later records follow.
    bool writeToHost(const kivMyTag& record) const noexcept;
    /// Where the records of this line stand among the threads that deliver.
    LineDelivery& delivery() { return m_delivery; }
    /// Applies a queued write of the host, on the worker thread.
    void ParseBufKiv(const kivMyTag& record) noexcept;
    void answerFailedWrite(const kivMyTag& write, const char* reason) noexcept;

    /// A poll reads a set in requests of at most so many members.
    static constexpr int MembersPerPollRead = 30;

protected:
    /// What a step of reading came to. Whole stands only between reading a packet and taking it.
    enum class Input { Error = -1, Nothing = 0, Whole = 1, Partial = 2, Handled = 3 };
    /// A variant of ProcessingInput that drops a packet which is too short. In spare/; nothing calls it.
    Input ReadFromDriver();

private:
    /// writeToHost without its guard.
    bool handToHost(const kivMyTag& record) const;
    /// At most once a second, how many values found no record from the host's NewVariant.
    void tellOfMissingRecords() const noexcept;
    /// Marks the item as acknowledged with a byte, and gives the record to send.
    kivMyTag acknowledgementOf(ItemTag61850& item, uint8_t value, bool positive);
    void putAcknowledgement(kivMyTag acknowledgement);
    enum Timer { KeepAliveTimer = 1, PollTimer = 2, FileTimer = 3 };

    // Startup.cpp and StartupTags.cpp
    void readLineParameters();
    bool readUnitParameters(const kivUnit& unit);
    bool readTags(const kivUnit& unit);
    /// The rule that the tag's parameters violate; null when there is none.
    const char* readTag(ItemTag61850& item, size_t list) const;
    bool InitClient();
    bool LoadCfgIeds(const std::string& logDir);
    std::string_view GetBlobIedDesc() const;
    void CheckConfig();
    void FillCfgSignalList();
    void BindingWithDS();
    void logStartup(const char* text) const { logDebug("CClient61850::Init", text); }

    // CClient61850.cpp
    void trace(const char* text) const { log(KIV_LOG_TRACE, "CClient61850::Run", text); }
    void start();
    // A step of the line that throws costs at worst its connection; see CClient61850.cpp.
    bool startedSafely();
    void runPassSafely();
    template <class Step>
    bool survives(Step step);
    void dropAfterFailedPass() noexcept;
    void pauseAfterFailure() noexcept;
    void runPass();
    void releaseLateValues();
    /// The ms until values that wait for a later segment or answer go out without it.
    uint32_t untilHeldValuesAreDue() const;
    void serveChannel();
    /// The connection is up and wanted, and the channel is ready for this direction (KIV_DRIVER_READ or _WRITE).
    bool channelServes(uint32_t direction) const;
    void serveHostValues();
    void superviseConnection();
    bool expectsWorkSoon() const;
    void leaveHostQueues();
    /// Takes the line's records out of QueueSendKiv.
    void dropUndelivered() noexcept;

    // Connection.cpp
    bool awaitChannel();
    void beginConnection();
    /// Has the main loop drop the connection once the current step is over.
    void dropConnection() { m_dropWanted = true; }
    void SoftConclude(bool connected);
    bool sendRelease(MmsPduPtr request);

    // UnansweredRequests.cpp
    /// Notes a step of the association that the device has to answer before the next.
    void awaitStep(const char* what) { m_awaitedStep = AwaitedStep{what, steadyTime()}; }
    void giveUpUnanswered();
    /// In seconds: how long the device may leave every request unanswered.
    double patience() const;
    std::optional<double> oldestUnansweredSince() const;
    std::optional<double> unansweredFor() const;
    bool giveUpIsDue() const;
    std::string oldestUnanswered() const;
    void giveUp(double waited);
    void giveUpWhenTableIsFull();
    bool answersMayWait();
    /// Takes the requests that have waited too long off the outstanding ones.
    void loseOverdueRequests();
    bool anyRequestIsOverdue() const;
    void loseOverdueNow();
    bool isLost(const ElemReq4Cfg& request, double waited) const;
    void loseRequest(int slot, double waited);

    // ReceivePath.cpp
    Input readPacket();
    Input readHeader();
    Input readBody();
    bool packetIsShort() const;
    Input takePacket();
    Input takeConnectionConfirm();
    Input takeSegment();
    /// A level-3 line where the device ended the transport connection with a DR or an ER.
    void tellTransportDisconnect() const;
    Input failInput(const std::string& why);
    void ParseRecvBuf();

    // SendPath.cpp
    void FillCotp();
    void FunWriteFromQueue4SendN();
    int Write2Sock4realIed_N(ElemReq4Cfg request);
    int SendBufSend_N(const MMSpdu& pdu);
    int WriteSenBuf();
    void awaitSlowChannel();
    void failSending(const std::string& why);
    bool hasPendingBytes() const { return m_sendBuffer.Length() > 0; }

    // RequestRoom.cpp
    /// The requests whose answers the device still owes.
    int awaitedRequests(bool pollReadsOnly = false) const;
    bool hasRoomForQueued() const;
    bool hasRoomForPollRead() const;
    bool hasRoomForFileRequest() const;
    void sendFileRequests();
    /// A listing waits among the file service's requests for a place.
    bool listingWaitsForPlace() const;

    // Polling.cpp
    bool isRunning() const;
    bool keepAlive();
    void ScanRO_DS();
    void continuePoll();
    /// A read of a poll: the members before `end`, from where the poll stands.
    struct PollRead {
        MmsPduPtr pdu;
        int end;
        bool fits; ///< In the PDU size that the device granted.
    };
    PollRead fittingRead(const vuDataSetRT& set, int from) const;
    void failUnreadable(const ElemReq4Cfg& read, const std::string& member);
    void ScanFileDirectory();
    /// The listing that fell due during the walk, once the walk has ended.
    void sendDueListing();

    // HostWrites.cpp
    bool takeWrite(bool accepting);
    kivMyTag applyToItem(ItemTag61850& item, const kivTag& tag, const kivVariant& value);
    void queueForWorker(kivMyTag write);
    void refuseWhileNotRunning(const kivMyTag& write);

    // Console.cpp
    void answerConsole(const std::string& text);
    void sendTraceAnswer();

    // spare/LineVariants.cpp: nothing calls these.
    int SimpleVar2ItemKivMyTag(const DataReadResp& value, const vuTabSignal& signal);
    void Write2Kiv(const kivMyTag& record);
    void PrtLine() const;
    void disconnectWithoutRelease(bool stop);
    int AddItem() { return 0; }
    int FindIedByID() { return 0; }
    void SortIedItems() {}
    bool CheckSignalsConfig() { return true; }

    Unit61850 m_unit;
    std::optional<IedLogName> m_logName; ///< Held while the IED's log is open, which m_ied's end closes.
    std::unique_ptr<vuIedRT> m_ied;
    std::shared_ptr<HostQueues> m_queues; ///< From the start of Run on.
    std::atomic<int> m_writesWithWorker{0};
    std::vector<kivMyTag> m_forHost;   ///< Values of the PDU at hand; kept for its capacity.
    bool m_deliveryUnfinished = false; ///< This line has left records in QueueSendKiv that no thread delivers.
    std::optional<double> m_lateSince; ///< When the line found held values late, and began to read what waits.
    LineDelivery m_delivery{*this};
    FailedPasses m_passFailures;
    mutable SteadyTicks m_ticks;               ///< Extends the host's 32-bit milliseconds past their wrap.
    mutable CountedComplaint m_missingRecords; ///< Values for which the host gave no record; by any delivering thread.

    // The line's parameters.
    int m_mmsPduSize = 20000;
    uint32_t m_t1 = 5000;  ///< The period of the keep-alive in ms.
    uint32_t m_t2 = 5000;  ///< That of the poll; its whole seconds are the silence that calls for a keep-alive.
    uint32_t m_t3 = 15000; ///< That of the COMTRADE directory scan.
    bool m_fileManip = false;

    // The connection.
    uint32_t m_connections = 0;
    bool m_reportHold = false; ///< The procedure has not ended, and the host is told that the line is not active.
    bool m_dropWanted = false;
    bool m_channelFailed = false; ///< A write has failed, and no other is tried.
    /// What the transport connection or the association waits for: the request that was sent, and when.
    struct AwaitedStep {
        const char* what;
        double since;
    };
    std::optional<AwaitedStep> m_awaitedStep;

    MyBuf m_receiveBuffer;
    int m_bytesHeld = 0;    ///< Of the packet that is being read.
    int m_packetLength = 0; ///< From its header.
    int k_attemp = 0;       ///< Packets in a row that have completed no PDU.
    MyBuf m_sendBuffer;     ///< The bytes that the channel has not taken yet.

    /// Where the poll goes on; `set` indexes the read-only list.
    struct PollCursor {
        int set = 0;
        int member = 0;
    };
    std::optional<PollCursor> m_poll;
    bool m_listingDue = false;                    ///< The listing that t3 asked for waits for the end of the file walk.
    std::unordered_set<std::string> m_unreadable; ///< The polled members too large to read that this connection logged.
    std::deque<MmsPduPtr> m_fileRequests;         ///< Of the file service, waiting for a place among the outstanding.

    std::string m_traceCommand;
    bool m_tracing = false;
    uint64_t m_traceRequester = 0;
};
