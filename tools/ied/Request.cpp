#include "tools/ied/Request.h"

#include "tools/ied/wire/Data.h"

#include <algorithm>
#include <map>
#include <ostream>

namespace sim {
namespace {

using namespace ber;

void readVariables(Reader list, Request& request)
{
    while (!list.atEnd()) {
        Reader entry = list.expect(Sequence);
        Reader name = entry.expect(group(0));
        request.names.push_back(decodeName(name));
        if (!entry.atEnd())
            throw Malformed("alternate access is not supported");
    }
}

void readAccessSpecification(Reader& reader, Request& request)
{
    if (auto name = reader.optional(group(1)))
        request.dataSet = decodeName(*name);
    else
        readVariables(reader.expect(group(0)), request);
}

void readNameListRequest(Reader body, Request& request)
{
    request.objectClass = static_cast<ObjectClass>(body.expect(group(0)).expect(field(0)).integer());
    const Reader scope = body.expect(group(1)).any();
    request.scope = static_cast<Scope>(scope.tagNumber());
    request.domain = scope.text();
    if (const auto after = body.optional(field(2)))
        request.continueAfter = after->text();
}

void readDeletion(Reader body, Request& request)
{
    static const std::map<std::int64_t, Scope> scopes = {{1, Scope::Association}, {2, Scope::Domain}, {3, Scope::Vmd}};
    if (const auto scope = body.optional(field(0)); scope && scopes.count(scope->integer()))
        request.scope = scopes.at(scope->integer());
    for (auto names = body.optional(group(1)); names && !names->atEnd();)
        request.names.push_back(decodeName(*names));
    if (const auto domain = body.optional(field(2)))
        request.domain = domain->text();
}

std::string readFileName(Reader parts)
{
    std::string name;
    while (!parts.atEnd())
        name += parts.expect(GraphicString).text();
    return name;
}

void readArguments(Reader body, Request& request)
{
    switch (request.service) {
    case Service::GetNameList:
        return readNameListRequest(body, request);
    case Service::Read: {
        if (const auto flag = body.optional(field(0)))
            request.specificationWithResult = flag->integer() != 0;
        Reader specification = body.expect(group(1));
        return readAccessSpecification(specification, request);
    }
    case Service::Write:
        readAccessSpecification(body, request);
        for (Reader data = body.expect(group(0)); !data.atEnd();)
            request.values.push_back(decodeData(data));
        return;
    case Service::GetVariableAccessAttributes: {
        Reader name = body.expect(group(0));
        return request.names.push_back(decodeName(name));
    }
    case Service::DefineNamedVariableList:
        request.dataSet = decodeName(body);
        return readVariables(body.expect(group(0)), request);
    case Service::GetNamedVariableListAttributes:
        request.dataSet = decodeName(body);
        return;
    case Service::DeleteNamedVariableList:
        return readDeletion(body, request);
    case Service::FileOpen:
        request.names.push_back(readFileName(body.expect(group(0))));
        request.filePosition = body.expect(field(1)).integer();
        return;
    case Service::FileRead:
    case Service::FileClose:
        request.fileHandle = body.integer();
        return;
    case Service::FileDirectory:
        if (const auto name = body.optional(group(0)))
            request.names.push_back(readFileName(*name));
        if (const auto after = body.optional(group(1)))
            request.continueAfter = readFileName(*after);
        return;
    default:
        return;
    }
}

} // namespace

bool Request::is(Service wanted, std::string_view nameEnd) const
{
    const auto matches = [&](std::string_view name) { return endsWith(name, nameEnd); };
    return service == wanted && (matches(dataSet) || std::any_of(names.begin(), names.end(), matches));
}

Request decodeRequest(const Bytes& pdu)
{
    constexpr Tag ConfirmedRequest = group(0), Reject = group(4), ConcludeRequest = field(11);
    Request request;
    request.pdu = pdu;
    try {
        Reader reader(pdu);
        if (reader.optional(ConcludeRequest)) {
            request.service = Service::Conclude;
            return request;
        }
        if (auto reject = reader.optional(Reject)) {
            request.service = Service::Rejection;
            if (const auto original = reject->optional(field(0)))
                request.invokeId = static_cast<std::uint32_t>(original->integer());
            return request;
        }
        Reader confirmed = reader.expect(ConfirmedRequest);
        request.invokeId = static_cast<std::uint32_t>(confirmed.expect(Integer).integer());
        const Reader body = confirmed.any();
        request.service = static_cast<Service>(body.tagNumber());
        readArguments(body, request);
    } catch (const Malformed& error) {
        request.service = Service::Malformed;
        request.problem = error.what();
    }
    return request;
}

std::ostream& operator<<(std::ostream& out, Service service)
{
    static const std::map<Service, const char*> names = {
        {Service::Status, "Status"},
        {Service::GetNameList, "GetNameList"},
        {Service::Identify, "Identify"},
        {Service::Read, "Read"},
        {Service::Write, "Write"},
        {Service::GetVariableAccessAttributes, "GetVariableAccessAttributes"},
        {Service::DefineNamedVariableList, "DefineNamedVariableList"},
        {Service::GetNamedVariableListAttributes, "GetNamedVariableListAttributes"},
        {Service::DeleteNamedVariableList, "DeleteNamedVariableList"},
        {Service::FileOpen, "FileOpen"},
        {Service::FileRead, "FileRead"},
        {Service::FileClose, "FileClose"},
        {Service::FileDirectory, "FileDirectory"},
        {Service::Conclude, "Conclude"},
        {Service::Connect, "Connect"},
        {Service::Initiate, "Initiate"},
        {Service::Release, "Release"},
        {Service::Abort, "Abort"},
        {Service::Rejection, "Rejection"},
        {Service::Malformed, "Malformed"},
    };
    const auto found = names.find(service);
    return found != names.end() ? out << found->second : out << "service " << static_cast<int>(service);
}

std::ostream& operator<<(std::ostream& out, const Request& request)
{
    out << '#' << request.association << ' ' << request.service;
    for (const std::string& text : {request.domain, request.dataSet, request.problem})
        out << (text.empty() ? "" : " ") << text;
    for (const std::string& name : request.names)
        out << ' ' << name;
    for (const Value& value : request.values)
        out << " = " << value;
    return out;
}

} // namespace sim
