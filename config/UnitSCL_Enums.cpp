#include "config/UnitSCL_Enums.h"

std::string myBaseEnum::GetStrValue() const
{
    const int row = rowOfValue(static_cast<short>(value_));
    return row >= 0 ? rows_[row].name : "UnknowEnumValue";
}

int myBaseEnum::SetValue(std::string_view name)
{
    return take(rowOfName(name));
}

int myBaseEnum::SetValue(short value)
{
    return take(rowOfValue(value));
}

bool myBaseEnum::GetIDBystrVal(std::string_view name, int& value) const
{
    const int row = rowOfName(name);
    if (row >= 0)
        value = rows_[row].value;
    return row >= 0;
}

int myBaseEnum::rowOfName(std::string_view name) const
{
    for (int row = 0; row < count_; ++row) {
        if (name == rows_[row].name)
            return row;
    }
    return -1;
}

int myBaseEnum::rowOfValue(short value) const
{
    for (int row = 0; row < count_; ++row) {
        if (value == rows_[row].value)
            return row;
    }
    return -1;
}

int myBaseEnum::take(int row)
{
    if (row >= 0)
        value_ = rows_[row].value;
    return row;
}
