#pragma once

#include "osi/LayerParams.h"

#include <string>

class TiXmlElement;

/// The parameters of one layer with their XML form, in which all numbers are hexadecimal.
class ParamHolder {
public:
    static constexpr size_t MaxSelectorLength = 32;

    virtual ~ParamHolder() = default;

    virtual void loadFromXml(const TiXmlElement& element) = 0;
    virtual void saveToXml(TiXmlElement& parent) const = 0;

    /// One byte for each blank-separated number, `max` at most.
    static ByteString textToSelector(std::string_view text, size_t max = MaxSelectorLength);
    static uint32_t xmlToInt(std::string_view text);
    static uint8_t intToByte(uint32_t value) { return static_cast<uint8_t>(value); }
    static std::string selectorToText(const ByteString& bytes);
    static std::string intToText(uint32_t value);
};

class TransportParamsHolder final : public ParamHolder, public TransportParams {
public:
    void loadFromXml(const TiXmlElement& element) override;
    void saveToXml(TiXmlElement& parent) const override;
};

/// The only holder that takes its values from the XML; those of the others are fixed.
class SessionParamsHolder final : public ParamHolder, public SessionParams {
public:
    void loadFromXml(const TiXmlElement& element) override;
    void saveToXml(TiXmlElement& parent) const override;
};

class PresentationParamsHolder final : public ParamHolder, public PresentationParams {
public:
    void loadFromXml(const TiXmlElement& element) override;
    void saveToXml(TiXmlElement& parent) const override;
};

class AssociationParamsHolder final : public ParamHolder, public AssociationParams {
public:
    void loadFromXml(const TiXmlElement& element) override;
    void saveToXml(TiXmlElement& parent) const override;
};
