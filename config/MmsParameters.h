#pragma once

#include "config/URTxmlBDclasses.h"

/// A bit string: Count bits, written in Text as two hexadecimal digits per byte.
class vuTabBitSet : public vuRTxmlBD, public Counted<vuTabBitSet> {
public:
    explicit vuTabBitSet(vuRTxmlBD* parent = nullptr);

    int32_t Count = 0;
};

/// "CfgProtMMSInfo": what the client proposes in its Initiate request. A copy is independent of its source.
class vuTabMMSProtInfo : public vuRTxmlBD, public Counted<vuTabMMSProtInfo> {
public:
    static constexpr std::string_view Tag = "CfgProtMMSInfo";
    static constexpr int ParameterCbbBits = 11;
    static constexpr int ServicesSupportedBits = 85;

    explicit vuTabMMSProtInfo(vuRTxmlBD* parent = nullptr);
    /// Leaves the project name and the two bit counts alone.
    void SetDefault();

    int DecodeElement(const TiXmlNode* child, std::string_view name) override;
    std::string GetInfo() const override;
    std::string SaveToStr() const;
    void LoadFromFile(const std::string& /*path*/) {}

    std::string PrjName;
    int32_t MMSVersNum;
    int32_t NegMMSPduSize;
    int32_t NegMaxOutstandReqCalling;
    int32_t NegMaxOutstandReqCalled;
    int32_t NegDataNestingLevel;
    // These two have no Parent, which a copy would leave pointing at the source.
    vuTabBitSet NegParCBBs;
    vuTabBitSet ServicesSuppCall;
    std::string IPaddr;
    bool IedsInNotActive;
    bool AvailPut2MainLog;
    bool AvailDetailMLogPak;
};

/// Decodes the first "CfgProtMMSInfo" at or below the node, and its later siblings, into one record.
void RakeNodeXMLMMSInfo(const TiXmlNode* node, std::unique_ptr<vuTabMMSProtInfo>& info, int& count);
