#pragma once

#include "core/ObjectList.h"
#include "core/UStringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TiXmlNode;

/// A stored type descriptor. The lowest byte of the parameter is the width, the next the exponent width.
struct vuTypeDescC {
    uint32_t type = 0;
    uint32_t parameter = 0;
};

/// Overwrites the front of the descriptor with the bytes of a text such as "5 0 0 0 16 0 0 0 ".
/// More than eight numbers change nothing; a piece that is no number gives type 0.
void string2TypeDescC(vuTypeDescC& descriptor, std::string_view text);

/// Base of the elements of the short model: a stored copy of the device's object model.
class shortBase {
public:
    virtual ~shortBase() = default;

    virtual int DecodeXML(const TiXmlNode* node);
    /// `name` is the child's tag, and empty unless it is an element.
    virtual int DecodeElement(const TiXmlNode* child, std::string_view name);
    virtual int SetAttFromStr(std::string_view name, const std::string& value);
};

/// "shortElemOb": one variable.
class shotElemOb : public shortBase {
public:
    int SetAttFromStr(std::string_view name, const std::string& value) override;

    std::string Obname;
    std::string present; ///< One character, whose code is the number given.
    std::string bytes;   ///< The type descriptor, as string2TypeDescC reads it.
};

/// "shortLD": one logical device.
class shortLD : public shortBase {
public:
    int DecodeElement(const TiXmlNode* child, std::string_view tag) override;
    int SetAttFromStr(std::string_view attribute, const std::string& value) override;

    std::string name;
    OwningList<shotElemOb> Elements;
    StringList Reports;
};

/// "shortIED": the whole model.
class shortIED : public shortBase {
public:
    int DecodeElement(const TiXmlNode* child, std::string_view name) override;

    OwningList<shortLD> LDList;
};

/// Decodes the first "shortIED" at or below the node; a later sibling of that name replaces it.
void RakeShort(const TiXmlNode* node, std::unique_ptr<shortIED>& model, int& count);
