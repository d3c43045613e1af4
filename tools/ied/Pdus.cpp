#include "tools/ied/Pdus.h"

#include "tools/ied/wire/Data.h"

namespace sim {

std::vector<AccessResult> Report::entries() const
{
    std::vector<AccessResult> all{Value(id), Value::bitMask(options, option::Bits)};
    const auto addIf = [&](unsigned wanted, Value value) {
        if (options & wanted)
            all.emplace_back(std::move(value));
    };
    addIf(option::SequenceNumber, Value::unsignedInteger(sequenceNumber));
    addIf(option::TimeStamp, Value::binaryTime(time));
    addIf(option::DataSetName, dataSet);
    addIf(option::BufferOverflow, overflow);
    addIf(option::EntryId, Value::octetString(bigEndian(entryId, sizeof entryId)));
    addIf(option::ConfRevision, Value::unsignedInteger(confRev));
    addIf(option::Segmentation, Value::unsignedInteger(segment));
    addIf(option::Segmentation, moreSegments);

    std::string inclusion(dataSetSize, '0');
    for (const Member& member : members)
        inclusion.at(member.index) = '1';
    all.emplace_back(Value::bitString(inclusion));
    for (const Member& member : members)
        addIf(option::DataReference, member.reference);
    for (const Member& member : members)
        all.push_back(member.value);
    for (const Member& member : members)
        addIf(option::Reason, trigger::bits(member.reason));
    return all;
}

namespace pdu {
namespace {

using namespace ber;

constexpr Tag ConfirmedRequest = group(0), ConfirmedResponse = group(1), ConfirmedError = group(2),
              Unconfirmed = group(3), Reject = group(4), InitiateResponse = group(9), InitiateError = group(10),
              ConcludeResponse = field(12);

Tag tagOf(Service service)
{
    return group(static_cast<unsigned>(service));
}

Bytes failure(AccessError error)
{
    return integer(field(0), static_cast<int>(error));
}

Bytes errorClass(ServiceError error)
{
    return element(group(0), integer(field(error.errorClass), error.code));
}

Bytes encodeResults(const std::vector<AccessResult>& results)
{
    Bytes list;
    for (const AccessResult& result : results) {
        const Value* value = std::get_if<Value>(&result);
        append(list, value ? encodeData(*value) : failure(std::get<AccessError>(result)));
    }
    return list;
}

Bytes unconfirmed(const Bytes& specification, const std::vector<AccessResult>& results)
{
    return element(Unconfirmed, nest(group(0), {specification, element(group(0), encodeResults(results))}));
}

Bytes bitsAs(Tag tag, std::string_view bits)
{
    Bytes encoded = encodeData(Value::bitString(bits));
    encoded[0] = static_cast<std::uint8_t>(tag);
    return encoded;
}

} // namespace

Bytes response(std::uint32_t invokeId, const Bytes& service)
{
    return nest(ConfirmedResponse, {integer(Integer, invokeId), service});
}

Bytes response(const Request& request, std::initializer_list<Bytes> fields)
{
    const auto number = static_cast<unsigned>(request.service);
    return response(request.invokeId, nest(fields.size() == 0 ? field(number) : group(number), fields));
}

Bytes confirmedError(std::uint32_t invokeId, ServiceError error)
{
    return nest(ConfirmedError, {integer(field(0), invokeId), element(group(2), errorClass(error))});
}

Bytes reject(std::uint32_t invokeId, RejectReason reason)
{
    return nest(Reject, {integer(field(0), invokeId), integer(field(1), static_cast<int>(reason))});
}

Bytes rejectInvalidPdu()
{
    return element(Reject, integer(field(5), 1));
}

Bytes initiateResponse(std::optional<std::size_t> pduSize, int outstanding, const std::vector<Service>& granted)
{
    constexpr int NestingLevel = 5, Version = 1, ServiceBits = 85;
    constexpr std::string_view Parameters = "11100001000"; // Arrays, structures, named variables and their lists.
    std::string services(ServiceBits, '0');
    for (const Service service : granted)
        services.at(static_cast<std::size_t>(service)) = '1';
    return nest(
        InitiateResponse,
        {pduSize ? integer(field(0), static_cast<std::int64_t>(*pduSize)) : Bytes(), integer(field(1), outstanding),
         integer(field(2), outstanding), integer(field(3), NestingLevel),
         nest(group(4), {integer(field(0), Version), bitsAs(field(1), Parameters), bitsAs(field(2), services)})});
}

Bytes initiateError()
{
    constexpr ServiceError InitiateOther{8, 0};
    return element(InitiateError, errorClass(InitiateOther));
}

Bytes concludeResponse()
{
    return element(ConcludeResponse);
}

Bytes identifyRequest(std::uint32_t invokeId)
{
    return nest(ConfirmedRequest,
                {integer(Integer, invokeId), element(field(static_cast<unsigned>(Service::Identify)))});
}

Bytes nameListResponse(std::uint32_t invokeId, const std::vector<std::string>& names, bool moreFollows)
{
    Bytes list;
    for (const std::string& name : names)
        append(list, text(VisibleString, name));
    return response(invokeId, nest(tagOf(Service::GetNameList),
                                   {element(group(0), list), moreFollows ? Bytes() : boolean(field(1), false)}));
}

Bytes readResponse(std::uint32_t invokeId, const std::vector<AccessResult>& results, const Bytes& specification)
{
    return response(invokeId, nest(tagOf(Service::Read), {specification, element(group(1), encodeResults(results))}));
}

Bytes writeResponse(std::uint32_t invokeId, const std::vector<WriteResult>& results)
{
    Bytes list;
    for (const WriteResult& result : results)
        append(list, result ? failure(*result) : element(field(1)));
    return response(invokeId, element(tagOf(Service::Write), list));
}

Bytes typeResponse(std::uint32_t invokeId, const Value& value)
{
    return response(invokeId, nest(tagOf(Service::GetVariableAccessAttributes),
                                   {boolean(field(0), false), element(group(2), encodeType(value))}));
}

Bytes dataSetResponse(std::uint32_t invokeId, const std::vector<std::string>& members, bool deletable)
{
    return response(invokeId, nest(tagOf(Service::GetNamedVariableListAttributes),
                                   {boolean(field(0), deletable), element(group(1), encodeVariables(members))}));
}

Bytes report(const Report& report)
{
    return reportOf(report.entries());
}

Bytes reportOf(const std::vector<AccessResult>& entries)
{
    return unconfirmed(element(group(1), encodeName("/RPT")), entries);
}

Bytes informationReport(const std::vector<std::string>& names, const std::vector<AccessResult>& results)
{
    return unconfirmed(element(group(0), encodeVariables(names)), results);
}

} // namespace pdu
} // namespace sim
