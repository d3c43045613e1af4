#pragma once

#include "config/IedRecord.h"
#include "core/RepeatLimit.h"
#include "core/ULogClasses.h"
#include "core/UShQueueN.h"
#include "ied/Command.h"
#include "ied/ConfigRevisions.h"
#include "ied/DataSet.h"
#include "ied/FileJob.h"
#include "ied/HeldValueList.h"
#include "ied/IedLine.h"
#include "ied/ListingMemory.h"
#include "ied/ObjectModel.h"
#include "ied/ReportBlock.h"
#include "ied/Requests.h"
#include "ied/StageSequence.h"
#include "osi/ProtocolStack.h"

#include <QObject>

#include <atomic>
#include <optional>
#include <unordered_set>

struct StatusEvent;

enum IedStatus : int {
    IedNop = 10,
    IedLoadCfg = 11,
    IedReady = 12, ///< Not associated.
    IedStarting = 13,
    IedRun = 14,
    IedStopping = 15,
    IedStopped = 16,
    IedUpdatingCfg = 17,
    IedFail = 18,
    IedBad = 19,
    IedInitPass = 20, ///< Associated; the connection procedure runs.
};

/// Switches the logs of all IEDs.
extern std::atomic<bool> AVAILPUT2IEDLOG;

/// Everything that is known of one device. It belongs to the line thread; the worker thread comes in only to start
/// commands, under StatusLock and while the status is IedRun.
class vuIedRT : public QObject {
    Q_OBJECT

    // First, so that they outlive all that refers to them.
    const std::unique_ptr<vuTabIed> config_;
    MyFileWRITE log_;

public:
    /// With `typeLoad` 1 the description and the tags name logical devices as the device does.
    vuIedRT(std::unique_ptr<vuTabIed> config, int typeLoad, const std::string& logFileName,
            const StageStepActions& procedure);
    ~vuIedRT() override;

    // Status.
    IedStatus GetStatus() const { return status_; }
    void PutStatus(IedStatus status);
    bool IsInBigConnect() const { return status_ == IedInitPass; }
    bool GetActive() const { return active_; }
    void PutActive(bool active) { active_ = active; }
    /// No connection procedure has come to its end yet.
    bool GetFirstLoad() const { return firstLoad_; }
    void PutFirstLoad(bool firstLoad) { firstLoad_ = firstLoad; }
    bool GetCloseStady() const { return closeStady_; }
    void PutCloseStady(bool close) { closeStady_ = close; }
    /// When the connection was last lost.
    double Getdtm() const { return timeOfLoss_; }
    void Setdtm(double time) { timeOfLoss_ = time; }
    /// When the device was last heard, in seconds of host time.
    std::time_t GetLastResp() const { return ConfReqArray.IdleTime; }
    void SetLastResp(std::time_t time);
    static constexpr int LastInvokeId = 29999;
    /// The next invoke id of the process, 1 to LastInvokeId.
    static int GetInvId();

    // Logs; any thread may write them.
    /// Writes each CR LF line of more than three characters to the IED's log file.
    void Put2Log(std::string_view text);
    /// Writes to the host's log, at level 4.
    void Prt2KivLog(const char* title, const char* text) const;
    void Prt2KivLog(const char* title, const std::string& text) const { Prt2KivLog(title, text.c_str()); }
    /// Writes to the host's log, at level 3.
    void logError(const char* title, const std::string& text) const;
    /// Writes the text to the IED's log file and to the host's log, at level 3.
    void logErrorToBoth(const char* title, const std::string& text);
    /// The same for a text that can repeat: the host's log hears it at most once a second while the connection
    /// stays as it is.
    void logRepeatableError(const char* title, const std::string& text);
    /// A connection has ended, so a repeated text tells of another situation and is heard again.
    void forgetRepeatedErrors() { errorRepeats_.clear(); }
    /// Logs the number of items of each logical device, and gives their sum.
    int GetBigCountInfo();

    // Names. Each takes a logical device, or a reference that begins with one.
    const std::string& IedName() const { return Config.IedName; }
    bool HasFullNames() const { return fullNames_; }
    /// As the device names it: with the IED name in front, unless the configured names are full.
    std::string DeviceName(std::string_view name) const;
    /// With the IED name in front, unless it is a full name of a configured logical device.
    std::string PrefixedName(std::string_view name) const;
    /// Whether the names are full and this is one of a configured logical device.
    bool IsFullName(std::string_view name) const;
    /// Derives the suffix of association-specific data set names from the configured address.
    void SetIP4USDS();

    // Signals.
    /// The quality bits of a signal: bit n of the MMS string is the value 1 << n.
    uint16_t GetQual(const vuTabSignal& signal) const;
    /// Logs the signals that the device lacks. Gives the number of those without a known logical device, or -1 when
    /// there are no signals.
    int CheckDump();
    /// Takes the device's whole list of domains, and logs the logical devices that it lacks; false where it lacks
    /// every one.
    bool takeDeviceDomains(const std::vector<std::string>& listed);
    /// Logs an object that the device's lists, or the stored model that stands for them, lack.
    void logLacking(const std::string& reference);
    /// Tells the host's log at level 3 that `holder` lacks the object, and what that costs: once for the life of the
    /// line, and not for an object that lies within one told of already, or holds one.
    void logLackingOnce(const char* title, const std::string& holder, const std::string& reference,
                        std::string_view cost);
    /// The model that those lines were of has gone.
    void forgetToldLacks() { toldLacking_.clear(); }
    /// Logs a signal whose logical device is none of the description's.
    void logStranger(const std::string& reference);
    void BornArrIdx();
    int Add2FreeDAIdx(int signalIndex);
    void UnbindSignals();

    // Definitions larger than the device grants.
    /// Notes a definition of the set, of so many bytes, that is about to be sent.
    void awaitDefinition(vuDataSetRT& set, std::size_t bytes);
    /// The device has taken the definition.
    void definitionTaken() { largeDefinition_.reset(); }
    /// The awaited definition, if it was larger than granted, is not sent again while the line runs; true if it was.
    /// `what` befell it, and begins the log line, which says whether the set is polled now or from the next connection.
    bool giveUpLargeDefinition(const char* what, bool pollsAtOnce = false);

    // Data sets.
    /// Builds the runtime data sets and the commands from the configuration.
    void FillDataSetRTList1();
    /// The predefined sets, then the user sets.
    std::vector<vuDataSetRT*> AllDataSets() const;
    vuDataSetRT* FindDSRT(std::string_view name) const;
    int GetIndFromAlreadyExistDS(std::string_view name) const { return DataSetsOnDevice.IndexOf(name); }
    void ResetActive4AllDS();
    void ResetUserDataset();
    void CleardsRTContent();
    /// Marks the logical devices and the scopes that hold data sets; gives the number of domain-specific sets.
    int FillMaskLD4DS();
    /// Has a set polled from now on; gives its index in OnlyReadList.
    int Add2OnlyReadList(const std::string& name, vuDataSetRT& set);
    /// Has those sets polled that no block is captured for.
    void FillList2ReadOnly(const OwningList<vuDataSetRT>& sets);

    // Report control blocks.
    /// Creates the blocks that the device's name lists show; their number, or -1 without report records.
    int FillRepList2();
    /// The same from the stored short model; gives the number of new blocks of the first record.
    int FillRepList_PrevRead();
    /// Creates the instance of a record behind the others of its chain; null when it exists.
    vuRepCtrlRT* AddReportInstance(vuSelRepByIdIed& record, const std::string& fullName);
    /// Offers all blocks for our own data sets, if the device lets a client set DatSet.
    void FillFreeRepLists();
    /// Links the predefined data sets and the blocks configured for them.
    void FillRepInstList();
    const vuReportSettings* GetReportSettings() const;
    /// Whether the description lets a client write the attribute behind this setting.
    bool IsDynSetting(tServiceSettingEnum vuReportSettings::*setting) const;
    /// The block that a variable is an attribute of, if any.
    vuRepCtrlRT* BlockOfAttribute(std::string_view domain, std::string_view variable) const;
    /// Its index among the captured blocks; -1 when it is there already.
    int TryAddRep2ActRepList(vuRepCtrlRT& block);
    /// Destroys all blocks, and forgets every reference to them.
    void FullClearRepLists();

    // Commands.
    void FillCmdList();
    /// The command of the data object that a reference, with its MMS domain, lies in.
    CmdDesc* CommandOf(std::string_view reference) const;

    vuTabIed& Config;
    IedLine* Line = nullptr; ///< Its entry in GlobIedList; null while it has none.
    bool PrevRead = false;   ///< The object model is the stored short model, not read from the device.
    bool NotUseRep = false;  ///< All data sets are polled.
    std::string UserDataSetSuffix;

    QOptex StatusLock; ///< Guards status changes, Connection, the object model and the host's tag items.
    QOptex CommandLock;
    std::shared_ptr<StatusEvent> StatusChanged;
    std::array<std::shared_ptr<StatusEvent>, 2> ThreadAttrib; ///< The events of two threads that it does not have.
    int IedBadCount = 0;
    std::time_t IedBadTime = 0;
    std::time_t LastTeardown = 0;
    bool HasError = false; ///< The line has seen a framing or stack error.

    // The connection.
    uint32_t Connection = 0; ///< Counts the connections that have ended.
    ProtocolStack protOSI;
    bool InitiateAwaited = false;
    wylBitSet GrantedServices;
    std::optional<long> GrantedPduSize; ///< By the device's Initiate response; nothing where it names none.
    int MostOutstanding = 1;            ///< Requests out at once: the fewer of those proposed and those granted.
    wylShQueue<ElemReq4Cfg> RequestQueue{RequestQueueSlots};
    ClElemReqArray ConfReqArray;
    StageSequence Procedure;
    std::string continueAfter;        ///< Where the name list that is being read goes on; empty at its end.
    ListingMemory ListingNames;       ///< Those that the name list being read has given so far.
    std::string ListingGoneRound;     ///< The name list that gave names of its earlier pages again; empty if none did.
    std::string LastRefusal;          ///< The procedure's request that the device turned down last, and its answer.
    bool LastRefusalRejected = false; ///< It was turned down by a reject, and not by a confirmed error.

    ObjectModel Model;
    ConfigRevisions Revisions; ///< Of the logical devices of Model, by which a changed model is seen.
    HeldValueList Held;        ///< The values of reports and polls that wait for a later segment or answer.
    /// "domain/item" for each name that the device listed, from the end of its lists to the end of the procedure.
    /// Nothing where the names were not listed.
    std::optional<std::unordered_set<std::string>> ListedNames;
    std::vector<int> FreeDAIdx; ///< The signals that are no commands, by position in the signal list.
    std::vector<int> ArrIdx;    ///< IdxDump of each signal.

    OwningList<vuDataSetRT> PdfDSList; ///< The predefined data sets.
    OwningList<vuDataSetRT> UserDSList;
    ObjectList<vuDataSetRT> OnlyReadList; ///< The sets that are polled.
    int OnlyReadCursor = 0;
    StringList DataSetsOnDevice;
    wylBitSet MaskLD4DS; ///< Bit i: configured logical device i holds one of our data sets.
    bool HasVmdDataSet = false;
    bool HasDomainOrAaDataSet = false;

    OwningList<vuRepCtrlRT> BRepList; ///< The buffered blocks, by full name.
    OwningList<vuRepCtrlRT> URepList; ///< The unbuffered ones.
    ObjectList<vuRepCtrlRT> FreeBRepList;
    ObjectList<vuRepCtrlRT> FreeURepList;
    ObjectList<vuRepCtrlRT> FreeARepList; ///< The free blocks of both kinds.
    ObjectList<vuRepCtrlRT> ActRepList;   ///< The captured blocks.
    OwningList<EntryId> ListEId;          ///< EntryIDs handed in from outside, by block.

    OwningList<CmdDesc> CmdList; ///< By the reference of the data object.

    std::optional<OwningList<FileJob>> FileJobs; ///< From the first directory answer on.
    int CurrentFileJob = -1;                     ///< The one whose open was sent last.

Q_SIGNALS:
    void CallRunStage();
    void ParseQueue4Ied();
    void signGetFileAttrib();
    void signSendCmd();
    void concIed();
    void Begining();
    void signalEndSoftDisconnect();
    void sigConclude();

private:
    void InitSomeVar();
    void FillFree();
    void FillDS_ASRep();
    int FillMaskLD4DSByList(const OwningList<vuDataSetRT>& sets);
    int TryAddItem2Cmd(int signalIndex);

    const bool fullNames_;
    std::atomic<IedStatus> status_{IedNop};
    std::atomic<bool> active_{false};
    std::atomic<bool> firstLoad_{true};
    std::atomic<bool> closeStady_{false};
    std::atomic<double> timeOfLoss_{0};

    struct LargeDefinition {
        vuDataSetRT* set;
        std::size_t bytes;
        long granted;
    };
    std::optional<LargeDefinition> largeDefinition_;               ///< Sent, and not answered yet.
    std::vector<std::pair<std::string, std::string>> toldLacking_; ///< Holder and object of each line of that.
    RepeatLimit errorRepeats_;                                     ///< Of logRepeatableError.
};

/// Writes to the host's log at level 5, whatever the debug level.
void PrintLogLine(const vuIedRT& ied, const char* title, const char* text);
/// The first instance of the report record with that key, if any.
vuRepCtrlRT* GetRepBySample(const vuIedRT& ied, std::string_view key);
/// Fills the object model from the stored short model.
void FillObjs4Tag(vuIedRT& ied);
