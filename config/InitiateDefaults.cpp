#include "config/InitiateDefaults.h"

#include "core/Resources.h"
#include "core/UMystringOper.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace {

struct BitStringShape {
    size_t size; ///< With the leading count of unused bits.
    uint8_t unused;
};

constexpr BitStringShape ParameterCbb{3, 5};
constexpr BitStringShape ServicesSupported{12, 3};

/// A value that is not hexadecimal leaves all bits clear.
void readBitString(MyBitStr& bitString, BitStringShape shape, std::string hex)
{
    CreateBitStr(bitString, shape.size, shape.unused);
    OctStr2Buf(hex.data(), bitString.bytes);
}

} // namespace

void ExInitRespMMSFromIniFile(std::string_view, ExInitRespMMS& out)
{
    const auto content = readResource(InitMMSResource);
    if (!content) {
        qDebug("Ошибка чтения файла");
        return;
    }
    for (const QByteArray& line : QByteArray::fromStdString(*content).split('\n'))
        Pchar2ExInitRespElem(line.trimmed().toStdString(), out);
}

int Pchar2ExInitRespElem(std::string_view line, ExInitRespMMS& out)
{
    const size_t equals = line.find('=');
    if (equals == line.npos)
        return 0;
    const std::string_view key = line.substr(0, equals);
    const std::string value(line.substr(equals + 1));

    if (key == "localDetailCalled")
        out.localDetailCalled = Str2Int(value);
    else if (key == "negotiatedMaxServOutstandingCalled")
        out.negotiatedMaxServOutstandingCalled = Str2Int(value);
    else if (key == "negotiatedDataStructureNestingLevel")
        out.negotiatedDataStructureNestingLevel = Str2Int(value);
    else if (key == "negotiatedVersionNumber")
        out.negotiatedVersionNumber = Str2Int(value);
    else if (key == "negotiatedParameterCBB")
        readBitString(out.negotiatedParameterCBB, ParameterCbb, value);
    else if (key == "servicesSupportedCalled")
        readBitString(out.servicesSupportedCalled, ServicesSupported, value);
    else if (key == "presentationContextIdentifier")
        out.presentationContextIdentifier = Str2Int(value);
    return 1;
}
