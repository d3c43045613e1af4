#include "core/spare/EntryIdRecords.h"

#include "core/FormatText.h"

void ObEntryID2Str(const ObEntryID& entryId, std::string& text)
{
    for (const std::uint8_t byte : entryId)
        text += formatText("%2x ", byte);
}

void D4EI2Str(const D4EID& record, std::string& text)
{
    text = record.name + "    ";
    ObEntryID2Str(record.entryId, text);
}

void D4EID2Str(const D4EIDres& record, std::string& text)
{
    D4EI2Str(record, text);
    text += std::to_string(record.result);
}
