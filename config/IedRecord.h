#pragma once

#include "config/DataSetRecords.h"
#include "config/DeviceRecords.h"
#include "config/EnumRecords.h"
#include "config/ReportRecord.h"
#include "config/ServiceRecords.h"
#include "config/ShortModel.h"
#include "config/SignalRecord.h"
#include "config/TagIndex.h"
#include "core/UwylBitSet.h"

#include <vector>

/// "CfgIed": the configuration of one IED, and the owner of all its other records.
class vuTabIed : public vuRTxmlBD, public Counted<vuTabIed> {
public:
    explicit vuTabIed(vuRTxmlBD* parent = nullptr);
    int DecodeXML(const TiXmlNode* node) override;
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;
    std::string GetInfo() const override;

    /// Builds ShortModel from ShortModelText, when there is one and it parses.
    void parseShortIED();
    /// Makes every report record forget its runtime block.
    void ClearReference2RTRep();
    /// LocNum of the first predefined data set, or -1.
    int GetMinLocNumPdfds() const;

    // The steps that follow decoding.
    /// Marks each signal that has the ProtName of the one before it.
    void SetEqPrevDO();
    void FillPdefDSBitSet();
    /// Gives each nameplate the names of its logical node and device.
    void BindNamPlts();

    /// LocNum of the first client data set, or -1.
    int GetMinLocNumUds() const;
    /// LocNum of the last client data set, or 0.
    int GetMaxLocNumUds() const;
    /// Whether IsUseRT holds for some client data set.
    bool IsExistRTUDS() const;
    /// Appends the report of that key and its neighbours of the same node and data set; returns their number.
    int GetCfgRepListBySample(std::string_view key, std::vector<vuSelRepByIdIed*>& out) const;
    vuTabNameEnum* GetEnumObjByIdEnum(int id) const;
    void SetEnumsToSignals();
    /// Index of the first signal at or after `from` whose sUserDataSetMask contains the mask, or -1.
    int FindObinDUMPbyUmask(int from, std::string_view mask) const;

    int32_t IdIed = 0;
    int32_t IdPrj = 0;
    int32_t Port = 102;
    std::string IedName;
    std::string IedDesc;
    std::string sAccessPoint;
    std::string configVersion;
    std::string sfsclfile;
    std::string IedGUID;
    std::string IP;
    std::string IP_SUBNET;
    std::string OSI_AP_Title;
    std::string OSI_AE_Qualifier;
    std::string OSI_PSEL;
    std::string OSI_SSEL;
    std::string OSI_TSEL;
    int32_t URCBfreeCount = 0;
    int32_t BRCBCount = 0;
    uint8_t TrgOps6 = 0;
    uint16_t OptFields10 = 0;
    uint32_t BufTm = 0;
    uint32_t CfgNumber = 0;
    uint32_t IntgPd = 0;
    bool CheckNamPlt = true; ///< Whether the connection procedure checks the nameplates.
    OwningList<vuTabLD> CfgLDList;
    OwningList<vuTabLN> CfgLNList; ///< Only the nodes that stand directly below "CfgIed".
    OwningList<vuTabNamPlt> CfgNamPltList;
    OwningList<vuTabDataSet> CfgDataSetList;
    OwningList<vuTabNameEnum> CfgNameEnumList;
    OwningList<vuTabCl_DS> CfgClDSList;
    OwningList<vuTabSignal> CfgSignalList;     ///< Keyed by ProtName; filled from the host's tags.
    OwningList<vuSelRepByIdIed> CfgReportList; ///< Sorted by key.

    std::unique_ptr<vuFreeOb> FreeOb;     ///< Null without "CfgFreeOb".
    std::unique_ptr<vuServices> Services; ///< Null without "Services".
    std::string ServicesText;
    std::string ShortModelText;
    std::unique_ptr<shortIED> ShortModel; ///< Null until parseShortIED.
    std::vector<TwoIntQ> SignalIndex;     ///< Positions in CfgSignalList, sorted by TagNum.

    static constexpr int PdefDSBitCount = 256;
    wylBitSet PdefDSBitSet{PdefDSBitCount}; ///< The numbers of the predefined data sets that signals name.
};

/// On how many sides (0 to 2) of the signal at `index` some signal's sUserDataSetMask contains the mask.
int GetRefCountByUserMask(const vuTabIed& ied, int index, const std::string& mask);
