#pragma once

#include "config/URTxmlBDclasses.h"
#include "core/UMystringOper.h"

class MyBufValueC;
class vuTabNameEnum;

/// "CfgAddAlarm": an additional alarm of a signal.
class vuTabAddAlarm : public vuRTxmlBD, public Counted<vuTabAddAlarm> {
public:
    explicit vuTabAddAlarm(vuRTxmlBD* parent = nullptr);
    std::string Key() const { return std::to_string(OnValue); }

    int32_t IdAddAlarm = -1;
    int32_t IdSign = -1;
    int32_t OnValue = -1;
    std::string Field1;
    std::string Field2;
    std::string Field3;
};

/// The kinds of data set that a signal's masks name.
struct TwoMask {
    bool InUserDataSet = false;
    bool InDataSet = false;
    std::string DataSetMask;
};

/// One host signal of the line. It is built from a host tag, not from the IED description.
class vuTabSignal : public vuRTxmlBD, public Counted<vuTabSignal> {
public:
    explicit vuTabSignal(vuRTxmlBD* parent = nullptr);
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;

    std::string GetFullProtName(std::string_view prefix) const;
    void DiscardBad() {}

    /// ProtName without its logical device; empty when it has no "/".
    std::string GetShortProtName() const;
    /// Index of the first additional alarm with that OnValue, or -1.
    int FindAddAlarmByOnValue(int value) const;
    /// Whether the signal is in use but in no data set.
    bool IsNoName() const;
    bool TimeIsOver() const { return false; }
    /// Raises the flags that apply; true when none is raised afterwards. The number is not looked at.
    bool GetMasks(int, TwoMask& masks) const;
    std::string GetFieldByName(std::string_view name) const;

    int32_t IdSign = 0; ///< Position in the IED's signal list.
    int32_t IdIed = 0;
    int32_t IdFC = 0;
    std::string ProtName; ///< The MMS object reference.
    std::string ctlModel;
    std::string ObDesc;
    std::string ProtInfo;
    std::string sFC;
    std::string InformationType;
    std::string CommandAssigment;
    std::string CmdAssDesc;
    std::string CDC;
    bool Use = true;
    bool ReadOnly = false;
    int32_t DataSetMask = 0;
    int32_t IdEnum = 0;
    int32_t IdFeedBack = 0;
    int32_t UserDataSetMask = 0;
    std::string sGUID;
    std::string Check;
    std::string Tag;
    int32_t TagTypeInt = -1;
    bool UseScada = false;
    int32_t MsgNr = -1;
    std::string MessErr;
    std::string PointOfErr;
    OwningList<vuTabAddAlarm> CfgAddAlarmList;
    std::string Field1;
    int32_t Class = -1;
    int32_t KivObTyp = -1;
    int32_t TagNum = 0;           ///< The own id of the host tag's item.
    std::string sDataSetMask;     ///< Numbers of predefined data sets, separated by ";".
    std::string sUserDataSetMask; ///< Names of client data sets, separated by ";".
    int32_t DOorDA = 0;
    int32_t IdxDump = -1;

    // Places in the object model (logical device, variable) and the buffers there; set by the binders.
    TwoInt MemberPos{-1, -1}; ///< The data set member that carries the signal.
    TwoInt AttrPos{-1, -1};
    TwoInt QualPos{-1, -1};
    TwoInt TimePos{-1, -1};
    MyBufValueC* ValBuf = nullptr;
    MyBufValueC* QualBuf = nullptr;
    MyBufValueC* TimeBuf = nullptr;
    int32_t NextTwin = -1; ///< The next signal on the same reference; it shares this one's binding and values.

    bool IsInDS = false;
    bool IsFreeDA = false;    ///< A data attribute that is no command and whose masks name no data set.
    bool IsFree = false;      ///< None of the data sets in its masks is polled.
    bool IsCmdSignal = false; ///< The ctlVal of a command.
    bool Changed = false;     ///< Raised when a value or a command status is stored for it.
    bool EqPrevDO = false;    ///< The signal before it in the list has the same ProtName.
    vuTabNameEnum* Enum = nullptr;
};
