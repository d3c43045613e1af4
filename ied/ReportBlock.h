#pragma once

#include "config/ReportRecord.h"
#include "core/UMystringOper.h"
#include "core/ValueType.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class MyBufValueC;
class vuDataSetRT;
class vuIedRT;

using EntryId = std::array<uint8_t, 8>;
using EntryTime = std::array<uint8_t, 6>;
using OptFldsBits = std::array<uint8_t, 2>;

/// The attributes of a report control block, as they were last read or written. Resv is an unbuffered block's own;
/// those from PurgeBuf on are a buffered one's.
struct RepAttributes {
    std::string RptID;
    bool RptEna = false;
    bool Resv = false;
    std::string DatSet;
    uint32_t ConfRev = 0;
    OptFldsBits OptFlds{};
    uint32_t BufTm = 0;
    uint16_t SqNum = 0;
    uint8_t TrgOps = 0;
    uint32_t IntgPd = 0;
    bool GI = false;
    bool PurgeBuf = false;
    EntryId EntryID{};
    EntryTime TimeOfEntry{};
    uint16_t ResvTms = 0;
};

/// One attribute of a report control block and the field that mirrors it.
struct RepAttributeRow {
    template <class T>
    using Field = T RepAttributes::*;

    const char* name;
    std::variant<Field<std::string>, Field<bool>, Field<uint8_t>, Field<uint16_t>, Field<uint32_t>, Field<OptFldsBits>,
                 Field<EntryId>, Field<EntryTime>>
        field;
    ValueType type;
    int size; ///< Bits of a number, octets of an octet string; negative for "up to".
};

/// One instance of a report control block of the device.
class vuRepCtrlRT : public RepAttributes {
public:
    virtual ~vuRepCtrlRT() = default;

    const std::string& GetFullRTName() const { return fullName_; }
    bool IsBuf() const;
    bool GetRptEna() const { return RptEna; }
    const std::string& GetRepID() const { return RptID; }
    /// DatSet as a domain-specific reference.
    std::string GetFNamedomainSpecDS() const;
    /// Takes over the value of an attribute that was read or written at the line's steady time `now`.
    void Mirror(std::string_view attribute, const MyBufValueC& value, double now);

    /// Gives the attributes their defaults, here and in the object model at Position.
    virtual void SetDefValue(vuIedRT& ied) = 0;
    /// Finds a reference in the object model and makes it the block's Position; 0 or -1.
    int BindRep(const vuIedRT& ied, std::string_view reference);
    vuRepCtrlRT& GetLastNext();
    int SetVar(std::string_view /*name*/, const MyBufValueC& /*value*/) { return 1; }

    const vuSelRepByIdIed& Record;
    const std::vector<RepAttributeRow>& Attributes;
    vuRepCtrlRT* Next = nullptr; ///< The next instance of the same record.
    bool Reserved = false;       ///< The description leaves this instance to another client.
    TwoInt Position{-1, -1};     ///< In the object model.

    vuDataSetRT* dsRT = nullptr;   ///< The data set that it reports.
    std::string SavedDatSet;       ///< What a read gave DatSet before our first capture changed it.
    std::string DatSetFound;       ///< What the present capture read in DatSet; empty where it read none.
    bool LastWriteRefused = false; ///< How the device answered the last write of an attribute.
    /// What the present capture read in BufTm before the device took the capture's own; nothing where it read none,
    /// wrote none, or the device refused the write.
    std::optional<uint32_t> BufTmFound;
    bool KeepsOtherSet = false;  ///< The device refused our DatSet, so the capture is undone and given up.
    int ErrorSummaries = 0;      ///< How often the log has said that members of a report were lost.
    bool EnabledEarlier = false; ///< A capture has enabled it, on this connection or an earlier one.

    // A report in several segments is one arrival (MyBufValueC::Arrival).
    bool SegmentsAwaited = false;              ///< The last report said that more segments follow.
    std::optional<uint64_t> SegmentsAwaitedOf; ///< Its SeqNum, where the block's options carry one.
    uint64_t ReportArrival = 0;                ///< That of the last report, which its later segments share.

    // Where a buffered block resumes.
    EntryId LastEntryID{};  ///< Of the last entry whose segments all came.
    double EntryIDTime = 0; ///< When the attribute EntryID was last mirrored, in steady time.

protected:
    vuRepCtrlRT(const vuSelRepByIdIed& record, std::string fullName, const std::vector<RepAttributeRow>& attributes);
    /// The defaults that both kinds share, after which all attributes are copied to the object model.
    void setCommonDefaults(vuIedRT& ied);

private:
    const std::string fullName_;
};

/// A buffered report control block.
class vuRepBRCBRT : public vuRepCtrlRT {
public:
    vuRepBRCBRT(const vuSelRepByIdIed& record, std::string fullName);
    void SetDefValue(vuIedRT& ied) override;
    std::string EntryID2Str() const;
};

/// An unbuffered report control block.
class vuRepURCBRT : public vuRepCtrlRT {
public:
    vuRepURCBRT(const vuSelRepByIdIed& record, std::string fullName);
    void SetDefValue(vuIedRT& ied) override;
};

// Whether a variable is, or belongs to, a buffered, an unbuffered or any report control block.
bool IsBRCBMember(std::string_view name);
bool IsURCBMember(std::string_view name);
bool IsRepMember(std::string_view name);
/// The block of an attribute: "LD/LLN0$BR$brcb01" for "LLN0$BR$brcb01$GI"; empty for a name without "$".
std::string GetFullRepNameByVarName(std::string_view domain, std::string_view variable);
std::string GetShortRepVarName(std::string_view variable);
