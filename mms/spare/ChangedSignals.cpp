#include "mms/spare/ChangedSignals.h"

#include "core/UwylTime_ETC.h"
#include "ied/spare/ProcessEvents.h"
#include "mms/MmsNames.h"
#include "mms/ReportHeader.h"
#include "mms/ValueStore.h"

#include <QUuid>

namespace {

void markSignals(vuIedRT& ied, TwoInt member)
{
    const ItemList& items = *ied.Model.Objects(member.first);
    for (int i = member.second, end = items.EndOfComponents(i); i < end; ++i) {
        if (vuTabSignal* signal =
                items.Objects(i) ? ied.Config.CfgSignalList.Objects(items.Objects(i)->IdxInSL) : nullptr)
            signal->Changed = true;
    }
}

const InformationReport* dataSetReportIn(const MMSpdu& pdu)
{
    const UnconfirmedService& service = pdu.choice.unconfirmed_PDU.service;
    if (pdu.present != MMSpdu_PR_unconfirmed_PDU || service.present != UnconfirmedService_PR_informationReport)
        return nullptr;
    const VariableAccessSpecification& access = service.choice.informationReport.variableAccessSpecification;
    const bool named = access.present == VariableAccessSpecification_PR_variableListName;
    return named && isVmdName(&access.choice.variableListName, "RPT") ? &service.choice.informationReport : nullptr;
}

} // namespace

ExtType TypeMyBufValueC2TypeExt(const MyBufValueC& buffer)
{
    switch (buffer.Type()) {
    case ValueType::Boolean:
        return ExtType::Byte;
    case ValueType::Integer:
        return ExtType::Integer;
    case ValueType::Unsigned:
    case ValueType::BitString:
        return ExtType::Unsigned;
    case ValueType::FloatingPoint:
        return buffer.StorageWidth() == sizeof(float) ? ExtType::Float : ExtType::Double;
    case ValueType::OctetString:
    case ValueType::VisibleString:
        return ExtType::Block;
    default:
        return ExtType::Unknown;
    }
}

std::optional<DataReadResp> GetSignalAttribByIdx(const vuIedRT& ied, int signalIndex)
{
    const vuTabSignal* signal = ied.Config.CfgSignalList.Objects(signalIndex);
    if (!signal || !signal->ValBuf || !signal->ValBuf->HasValue() ||
        TypeMyBufValueC2TypeExt(*signal->ValBuf) == ExtType::Unknown)
        return std::nullopt;
    const MyBufValueC& value = *signal->ValBuf;
    DataReadResp record;
    record.type = TypeMyBufValueC2TypeExt(value);
    if (int narrow = 0; !value.ToINT64(&record.integer) && (value.ToBOOL(&narrow) || value.ToINT(&narrow)))
        record.integer = static_cast<uint32_t>(narrow);
    value.ToDOUBLE(&record.real);
    record.bytes = value.Bytes();
    record.quality = ied.GetQual(*signal);
    const MyBufValueC* time = signal->TimeBuf;
    record.time =
        (time && time->HasValue() && time->Size() == UTCtimeWyl::Size ? UTCtimeWyl(time->RawBytes()) : UTCtimeWyl())
            .bytes();
    return record;
}

std::vector<DataReadResp>& ListSigChange()
{
    static std::vector<DataReadResp> records;
    return records;
}

bool Add2Glob4ExUser(const vuIedRT& ied, int signalIndex)
{
    const auto record = GetSignalAttribByIdx(ied, signalIndex);
    const QOptex::Guard guard(CrSecData());
    if (record)
        ListSigChange().push_back(*record);
    return record.has_value();
}

void FullClearUnconfList()
{
    const QOptex::Guard guard(CrSecData());
    ListSigChange().clear();
}

int ParseUnconfirmed(const MMSpdu& pdu, vuIedRT& ied)
{
    const QOptex::Guard guard(ied.StatusLock);
    const InformationReport* report = dataSetReportIn(pdu);
    vuRepCtrlRT* block = report ? reportingBlock(report->listOfAccessResult, ied) : nullptr;
    const auto header = block ? parseReportHeader(report->listOfAccessResult, *block, ied) : std::nullopt;
    if (!header)
        return 0;
    const std::vector<TwoInt>& positions = header->block->dsRT->Positions;
    int errors = 0;
    const uint64_t arrival = ied.Model.NewArrival();
    size_t entry = header->firstValue;
    for (int member = header->included.GetOneAfter(-1); member >= 0;
         member = header->included.GetOneAfter(member), ++entry) {
        const TwoInt position = static_cast<size_t>(member) < positions.size() ? positions[member] : NoPosition;
        if (isComplete(position) &&
            storeReceived(ied, position, itemsOf(report->listOfAccessResult)[entry], arrival) == Stored::Whole)
            markSignals(ied, position);
        else
            ++errors;
    }
    return errors;
}

void FillListChangeN(vuIedRT& ied)
{
    const QOptex::Guard guard(ied.StatusLock);
    for (vuTabSignal* signal : ied.Config.CfgSignalList) {
        if (ied.Line && std::exchange(signal->Changed, false))
            ied.Line->ToMyTagKiv(signal->IdSign);
    }
}

int ConvertQuality(uint8_t firstByte, int& quality)
{
    quality = firstByte & 0x80 ? 0 : 0xC0;
    return 1;
}

std::string GetStatusIndInfo(const QUuid& identifier)
{
    return identifier.toString().toStdString();
}
