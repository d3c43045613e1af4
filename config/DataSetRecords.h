#pragma once

#include "config/ReportRecord.h"
#include "config/URTxmlBDclasses.h"

/// "CfgSigDAElem" and "CfgSigDaiInUds": one data attribute of a data set member.
class vuSigDAElem : public vuRTxmlBD, public Counted<vuSigDAElem> {
public:
    explicit vuSigDAElem(vuRTxmlBD* parent = nullptr);
    const std::string& Key() const { return NameDAI; }

    int32_t IdDAI = 0;
    int32_t IdDSsig = 0;
    int32_t IdxDump = 0; ///< Once the line has started: that of the signal of the same name, or -1.
    std::string NameDAI;
    std::string StrT; ///< Reference of the time stamp that goes with the attribute.
    std::string StrQ; ///< Reference of its quality.
    std::string ObDesc;
    std::string ProtInfo;
    std::string sFC;
    int32_t IdFC = -1;
};

/// What the members of predefined and of client data sets have in common.
class DataSetMember : public vuRTxmlBD {
public:
    /// The member's object reference.
    virtual const std::string& Name() const = 0;
    const std::string& Key() const { return Name(); }

    OwningList<vuSigDAElem> Elements;

protected:
    using vuRTxmlBD::vuRTxmlBD;
};

/// "CfgSigInPredDS": a member of a predefined data set, or a free object.
class vuTabSigInDS : public DataSetMember, public Counted<vuTabSigInDS> {
public:
    explicit vuTabSigInDS(vuRTxmlBD* parent = nullptr);
    const std::string& Name() const override { return Signame; }
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;
    std::string GetInfo() const override;

    int32_t IdDSsig = 0;
    int32_t IdDatSet = 0;
    std::string Signame;

    bool HasSignals = false; ///< Set by the binder when a host signal is among the elements.
};

/// "CfgUDSSignal": a member of a client data set.
class vuTabDSSignal : public DataSetMember, public Counted<vuTabDSSignal> {
public:
    explicit vuTabDSSignal(vuRTxmlBD* parent = nullptr);
    const std::string& Name() const override { return ProtName; }
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;
    std::string GetInfo() const override;

    std::string ProtName;
    int32_t IdSign = -1;
};

/// "CfgDataSet": a predefined data set, one that the device holds.
class vuTabDataSet : public vuRTxmlBD, public Counted<vuTabDataSet> {
public:
    explicit vuTabDataSet(vuRTxmlBD* parent = nullptr);
    const std::string& Key() const { return DataSetname; }
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;
    std::string GetInfo() const override;

    /// The key of the report record that the description assigns to the data set; empty when it names none.
    std::string GetFullRepName() const;
    /// Appends the elements of all members.
    void GetAllDaiList(ObjectList<vuSigDAElem>& out) const;

    int32_t IdDataSet = 0;
    int32_t IdIed = 0;
    int32_t IdLN = 0;
    int32_t LocNum = 0; ///< The number by which the masks of signals name the set.
    std::string LDname;
    std::string LNname;
    std::string DataSetname;
    std::string Reportname;
    bool buffered = false;
    uint8_t TrgOps6 = 0;
    uint16_t OptFields10 = 0;
    uint32_t BufTm = 0;
    uint32_t IntgPd = 0;
    int32_t poolTm = 5000;  ///< Polling period in ms.
    bool unusedRep = false; ///< The set is polled, not reported.
    OwningList<vuTabSigInDS> CfgSigInPredDSList;

    ObjectList<vuSelRepByIdIed> Reports; ///< The report records that name this data set; filled by the runtime.
};

/// "CfgClDS": a client ("user") data set, one that we define on the device.
class vuTabCl_DS : public vuRTxmlBD, public Counted<vuTabCl_DS> {
public:
    explicit vuTabCl_DS(vuRTxmlBD* parent = nullptr);
    const std::string& Key() const { return nameDS; }
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;
    std::string GetInfo() const override;

    /// Appends the elements of all members.
    void GetAllDaiList(ObjectList<vuSigDAElem>& out) const;
    /// Whether some element has a positive IdxDump.
    bool IsUseRT() const;

    int32_t IdClDS = 0;
    int32_t IdIed = 0;
    std::string nameDS;
    bool buffered = false;
    int32_t LocNum = 0;
    uint8_t TrgOps6 = 0;
    uint16_t OptFields10 = 0;
    uint32_t BufTm = 0;
    uint32_t IntgPd = 0;
    uint8_t TypeScope = 0; ///< 1 vmd-specific, 2 domain-specific, 3 association-specific.
    uint32_t PoolTm = 0;   ///< Polling period in ms.

    OwningList<vuTabDSSignal> CfgUDSSignalList;
    bool IsDefined = false;
    std::string DefinedName;
};

/// "CfgFreeOb": holds the objects that belong to no data set.
class vuFreeOb : public vuRTxmlBD, public Counted<vuFreeOb> {
public:
    explicit vuFreeOb(vuRTxmlBD* parent = nullptr);
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;

    /// The object of that name, appended when it is new.
    vuTabSigInDS* Add(const std::string& name);

    OwningList<vuTabSigInDS> CfgSigInPredDSList;
};
