#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct EnumRow {
    const char* name;
    int16_t value;
};

/// A table whose values are the positions of the names.
template <class... Names>
constexpr std::array<EnumRow, sizeof...(Names)> numberedRows(Names... names)
{
    int16_t value = 0;
    return {{EnumRow{names, value++}...}};
}

/// A value of an enumeration whose names stand in a static table.
class myBaseEnum {
public:
    virtual ~myBaseEnum() = default;

    virtual std::string GetStrValue() const;
    virtual uint16_t GetValue() const { return value_; }
    /// Both return the index of the row taken, or -1 and change nothing. Case matters.
    virtual int SetValue(std::string_view name);
    virtual int SetValue(short value);
    /// Looks a name up without taking its value.
    virtual bool GetIDBystrVal(std::string_view name, int& value) const;

protected:
    myBaseEnum() = default;
    myBaseEnum(const EnumRow* rows, size_t count) : rows_(rows), count_(static_cast<int>(count)) {}

private:
    int rowOfName(std::string_view name) const;
    int rowOfValue(short value) const;
    int take(int row);

    const EnumRow* rows_ = nullptr;
    int count_ = 0;
    uint16_t value_ = 0;
};

/// The enumeration over one table.
template <const auto& Rows>
class TableEnum : public myBaseEnum {
public:
    TableEnum() : myBaseEnum(Rows.data(), Rows.size()) {}
    explicit TableEnum(short value) : TableEnum() { myBaseEnum::SetValue(value); }
};

/// Who may change an attribute of a control block: a client, the configuration, or nobody.
enum ServiceSetting : short { SettingDyn = 0, SettingConf = 1, SettingFix = 2 };

inline constexpr std::array<EnumRow, 3> tServiceSettingEnum_List{
    {{"Dyn", SettingDyn}, {"Conf", SettingConf}, {"Fix", SettingFix}}};

using tServiceSettingEnum = TableEnum<tServiceSettingEnum_List>;
using tServiceSettingsEnum = tServiceSettingEnum;

/// Whether a client may write the attribute that the setting stands for.
inline bool isDyn(const myBaseEnum& setting)
{
    return setting.GetValue() == SettingDyn;
}
