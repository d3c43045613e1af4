#pragma once

#include "core/UwylTime_ETC.h"
#include "include/kivHost.h"

#include <optional>
#include <string>

class CClient61850;
struct ItemTag61850;

/// The value of a host tag with its quality and time: the record of both host queues.
struct kivMyTag {
    /// Takes a routed value of that TYPE. A short text that is too long, and any other TYPE, change nothing.
    void memcopy_value(const kivVarData& from, uint8_t type);
    /// The value as a command takes it; nothing unless it is a whole number.
    std::optional<int64_t> wholeNumber() const;

    CClient61850* owner = nullptr;
    ItemTag61850* item = nullptr; ///< The item that this is, or is a copy of.
    kivTag* hostTag = nullptr;
    uint32_t TagNum = 0;
    uint8_t hostKind = 0;
    bool IsCommand = false; ///< At start-up: a command tag. Afterwards: the last acknowledgement was positive.

    uint16_t tag_type = KIV_TYPE_NONE; ///< As configured, until it becomes the TYPE of the last value.
    kivVarData value{};
    std::string block;     ///< The bytes of a KIV_TYPE_BLOCK value.
    uint32_t quality = 64; ///< IEC 61850 quality bits, bit n as 1 << n, and KIV_QUALITY_UNDEFINED_POSITION.
    UTCtimeWyl::Bytes time{};

    // When the line took a write of the host.
    uint32_t connection = 0;
    double takenAt = 0; ///< In the line's steady time.
};

/// One host tag of the line. Its texts are fixed at start-up; the rest is guarded by the IED's status lock.
struct ItemTag61850 : kivMyTag {
    explicit ItemTag61850(int runningNumber) : OwnId(runningNumber) { item = this; }
    ItemTag61850(const ItemTag61850&) = delete;
    ItemTag61850& operator=(const ItemTag61850&) = delete;

    /// Despite its name, whether the given value differs from the item's.
    bool IsEqualVal(const kivVarData& other, uint8_t type) const;
    /// A tag that only commands, through the control object of the tag with its tag_id, and names no variable.
    bool IsCommandTag() const { return ProtName.empty(); }

    std::string tag_id;
    std::string ProtName; ///< The MMS object reference; empty for a command tag.
    std::string caption;
    std::string ProtInfo;
    std::string sFC;
    std::string sDataSetMask;
    std::string sUserDataSetMask;

    const int OwnId;       ///< Unique among the items of all lines.
    bool CheckType = true; ///< No value of the configured type has been routed to it yet.
};

// Between the host's quality flags and the quality bits of IEC 61850.
uint32_t ConvertQualTo61850(uint32_t flag);
uint32_t ConvertQualFrom61850(uint32_t quality);
/// Seconds since 1970.
double ConvertTimeFrom61850(const UTCtimeWyl::Bytes& time);
/// Sets the time quality to that of the times which the driver makes.
void ConvertTimeTo61850(UTCtimeWyl::Bytes& time);
