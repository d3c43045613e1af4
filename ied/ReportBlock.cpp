#include "ied/ReportBlock.h"

#include "core/ObjectRef.h"
#include "ied/MyBufValueC.h"

#include <algorithm>

namespace {

using A = RepAttributes;

// clang-format off
const std::vector<RepAttributeRow> BRCBDesc = {
    {"RptID",       &A::RptID,       ValueType::VisibleString, -63},
    {"RptEna",      &A::RptEna,      ValueType::Boolean,         0},
    {"DatSet",      &A::DatSet,      ValueType::VisibleString, -63},
    {"ConfRev",     &A::ConfRev,     ValueType::Unsigned,       32},
    {"OptFlds",     &A::OptFlds,     ValueType::BitString,     -10},
    {"OptFields",   &A::OptFlds,     ValueType::BitString,     -10},
    {"BufTm",       &A::BufTm,       ValueType::Unsigned,       32},
    {"SqNum",       &A::SqNum,       ValueType::Unsigned,       16},
    {"TrgOp",       &A::TrgOps,      ValueType::BitString,      -6},
    {"TrgOps",      &A::TrgOps,      ValueType::BitString,      -6},
    {"IntgPd",      &A::IntgPd,      ValueType::Unsigned,       32},
    {"GI",          &A::GI,          ValueType::Boolean,         0},
    {"PurgeBuf",    &A::PurgeBuf,    ValueType::Boolean,         0},
    {"EntryID",     &A::EntryID,     ValueType::OctetString,     8},
    {"TimeOfEntry", &A::TimeOfEntry, ValueType::BinaryTime,      1},
    {"ResvTms",     &A::ResvTms,     ValueType::Integer,        16},
};

const std::vector<RepAttributeRow> URCBDesc = {
    {"RptID",       &A::RptID,       ValueType::VisibleString, -63},
    {"RptEna",      &A::RptEna,      ValueType::Boolean,         0},
    {"Resv",        &A::Resv,        ValueType::Boolean,         0},
    {"DatSet",      &A::DatSet,      ValueType::VisibleString, -63},
    {"ConfRev",     &A::ConfRev,     ValueType::Unsigned,       32},
    {"OptFlds",     &A::OptFlds,     ValueType::BitString,     -10},
    {"OptFields",   &A::OptFlds,     ValueType::BitString,     -10},
    {"BufTm",       &A::BufTm,       ValueType::Unsigned,       32},
    {"SqNum",       &A::SqNum,       ValueType::Unsigned,       16},
    {"TrgOp",       &A::TrgOps,      ValueType::BitString,      -6},
    {"TrgOps",      &A::TrgOps,      ValueType::BitString,      -6},
    {"IntgPd",      &A::IntgPd,      ValueType::Unsigned,       32},
    {"GI",          &A::GI,          ValueType::Boolean,         0},
};
// clang-format on

template <class T>
bool mirrors(const RepAttributeRow& row, T A::*field)
{
    return row.field == decltype(row.field)(field);
}

/// Whether the attribute takes a value of that many octets.
bool takesLength(const RepAttributeRow& row, size_t length)
{
    const auto upTo = [length](size_t most) { return length >= 1 && length <= most; };
    if (mirrors(row, &A::OptFlds))
        return length == sizeof A::OptFlds;
    if (mirrors(row, &A::TrgOps))
        return length == sizeof A::TrgOps;
    if (mirrors(row, &A::EntryID))
        return upTo(sizeof A::EntryID);
    if (mirrors(row, &A::TimeOfEntry))
        return upTo(sizeof A::TimeOfEntry);
    if (mirrors(row, &A::ResvTms))
        return upTo(sizeof A::ResvTms);
    return true;
}

// Each takes as many octets of a value as the field holds.

void take(std::string& text, std::string_view octets)
{
    text = octets;
}

void take(bool& flag, std::string_view octets)
{
    flag = !octets.empty() && octets.front() != 0;
}

template <class Number>
void take(Number& number, std::string_view octets)
{
    number = 0;
    octets.copy(reinterpret_cast<char*>(&number), sizeof number);
}

template <size_t Size>
void take(std::array<uint8_t, Size>& field, std::string_view octets)
{
    octets.copy(reinterpret_cast<char*>(field.data()), Size);
}

} // namespace

vuRepCtrlRT::vuRepCtrlRT(const vuSelRepByIdIed& record, std::string fullName,
                         const std::vector<RepAttributeRow>& attributes)
    : Record(record), Attributes(attributes), fullName_(std::move(fullName))
{
    constexpr size_t InstanceDigits = 2;
    Reserved =
        contains(record.ExtRedundancy, fullName_.substr(std::max(fullName_.size(), InstanceDigits) - InstanceDigits));
}

vuRepBRCBRT::vuRepBRCBRT(const vuSelRepByIdIed& record, std::string fullName)
    : vuRepCtrlRT(record, std::move(fullName), BRCBDesc)
{
    DatSet = record.DataSetname;
}

vuRepURCBRT::vuRepURCBRT(const vuSelRepByIdIed& record, std::string fullName)
    : vuRepCtrlRT(record, std::move(fullName), URCBDesc)
{
}

bool vuRepCtrlRT::IsBuf() const
{
    return IsBRCBMember(fullName_);
}

std::string vuRepCtrlRT::GetFNamedomainSpecDS() const
{
    // A reference to a set of another node or scope is complete as well.
    const bool complete = contains(DatSet, Record.ReportPref) || contains(DatSet, "/") || startsWith(DatSet, "@");
    return DatSet.empty() || complete ? DatSet : Record.ReportPref + "$" + DatSet;
}

void vuRepCtrlRT::Mirror(std::string_view attribute, const MyBufValueC& value, double now)
{
    const auto row = std::find_if(Attributes.begin(), Attributes.end(), [&](const RepAttributeRow& candidate) {
        return MyCompareSTLstringWOreg(candidate.name, attribute) == 0;
    });
    if (row == Attributes.end() || !takesLength(*row, value.Bytes().size()))
        return;
    std::visit([&](auto field) { take(this->*field, value.Bytes()); }, row->field);
    if (mirrors(*row, &A::EntryID))
        EntryIDTime = now;
    if (mirrors(*row, &A::RptID) && RptID.empty())
        RptID = fullName_;
}

vuRepCtrlRT& vuRepCtrlRT::GetLastNext()
{
    vuRepCtrlRT* last = this;
    while (last->Next)
        last = last->Next;
    return *last;
}

bool IsBRCBMember(std::string_view name)
{
    return contains(name, reportInfix(true));
}

bool IsURCBMember(std::string_view name)
{
    return contains(name, reportInfix(false));
}

bool IsRepMember(std::string_view name)
{
    return IsURCBMember(name) || IsBRCBMember(name);
}

std::string GetFullRepNameByVarName(std::string_view domain, std::string_view variable)
{
    const size_t last = variable.rfind(ObjectRef::PartSeparator);
    if (last == std::string_view::npos)
        return {};
    return ObjectRef{std::string(domain), std::string(variable.substr(0, last))}.text();
}

std::string GetShortRepVarName(std::string_view variable)
{
    return GetLastVar(variable).substr(0, ObjectRef::MaxItemLength);
}
