#include "config/spare/ValueConversions.h"

#include <QString>
#include <QUuid>

#include <algorithm>

int QUuidCompare(const QUuid& a, const QUuid& b)
{
    if (a == b)
        return 0;
    return a < b ? -1 : 1;
}

QString ConvToQStr(const char* text)
{
    return QString::fromLocal8Bit(text);
}

std::string ChangeComma2Point(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}
