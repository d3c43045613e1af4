#pragma once

#include "config/UnitSCL_Enums.h"

#include <memory>

/// An enumeration that accepts any text; its value is always 0.
class tExtension_myBaseEnum : public myBaseEnum {
public:
    std::string GetStrValue() const override { return text_; }
    int SetValue(short value) override { return value == 0 ? 0 : -1; }
    int SetValue(std::string_view name) override
    {
        text_ = name;
        return 0;
    }

private:
    std::string text_;
};

/// A union of enumerations. The first name that it is given chooses the first member that accepts it, for good.
template <class... Members>
class CompositeEnum : public myBaseEnum {
public:
    static constexpr uint16_t NoValue = 0xFFFF;

    std::string GetStrValue() const override { return member_ ? member_->GetStrValue() : std::string(); }
    uint16_t GetValue() const override { return member_ ? member_->GetValue() : NoValue; }
    int SetValue(short value) override { return member_ ? member_->SetValue(value) : -1; }
    int SetValue(std::string_view name) override
    {
        if (member_)
            return member_->SetValue(name);
        int row = -1;
        if (!(((row = tryMember<Members>(name)) >= 0) || ...))
            memberKind_ = 0;
        return row;
    }

    /// The number of the chosen member, counted from 1; 0 while there is none.
    int MemberKind() const { return memberKind_; }

private:
    template <class Member>
    int tryMember(std::string_view name)
    {
        ++memberKind_;
        auto member = std::make_unique<Member>();
        const int row = member->SetValue(name);
        if (row >= 0)
            member_ = std::move(member);
        return row;
    }

    int memberKind_ = 0;
    std::unique_ptr<myBaseEnum> member_;
};
