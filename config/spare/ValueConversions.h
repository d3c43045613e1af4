#pragma once

#include <string>

class QString;
class QUuid;

/// -1, 0 or 1, in Qt's order of identifiers.
int QUuidCompare(const QUuid& a, const QUuid& b);
/// From the local 8-bit encoding; a null text gives an empty string.
QString ConvToQStr(const char* text);
std::string ChangeComma2Point(std::string text);
