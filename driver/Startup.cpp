// From the host's parameters and the IED description to a line that is ready to run. Nothing that other lines can
// see changes before success is certain.

#include "config/IedDescription.h"
#include "core/Resources.h"
#include "driver/CClient61850.h"
#include "driver/UConClient.h"
#include "ied/IedRegistry.h"
#include "ied/StatusEvent.h"
#include "ied/procedure/Procedure.h"
#include "mms/Initiate.h"
#include "osi/ProtocolParamHolder.h"

#include <QtDebug>

#include <algorithm>
#include <cstdio>

namespace {

// A longer address is cut without a message. A dotted IPv4 address has at most 15 characters and
// fits.
constexpr size_t MaxAddressLength = 24;

} // namespace

// The order matters: the unit's parameters and tags are read first, InitClient then builds m_ied
// with them, and CheckConfig and BindingWithDS work on m_ied.
bool CClient61850::Init()
{
    if (!CKivProtocol::Init()) {
        logStartup("Ошибки инициализации базового класса");
        return false;
    }
    readLineParameters();
    // Only the first unit of the line is used.
    const kivUnit* unit = m_line->units ? m_line->units[0] : nullptr;
    if (!unit) {
        log(KIV_LOG_ERROR, "CClient61850::Init", "The line has no unit");
        return false;
    }
    if (!readUnitParameters(*unit) || !readTags(*unit))
        return false;
    if (!InitClient()) {
        logStartup("Ошибка инициализации клиента");
        std::puts("Error in Init(). See log-file");
        return false;
    }
    CheckConfig();
    BindingWithDS();

    // No step below can make the start-up fail, so a line that returned false earlier has left no
    // entry in these process-wide lists.
    GlobIedList.add(*m_ied, *this);
    GlobUnitId.add(m_unit.Number, *this);
    setPrjMMSDesc(ParseComProtInfo(m_mmsPduSize));
    kivFlags(m_line).set(KIV_LINE_ALL_UNIT);
    logStartup("Инициализация прошла успешно");
    return true;
}

void CClient61850::readLineParameters()
{
    const kivParamHandle params = m_line->params;
    // A parameter that is missing, zero or negative leaves the setting at its default.
    const auto readPositive = [&](const char* name, auto& setting) {
        if (const int value = intParam(params, name).value_or(0); value > 0)
            setting = value;
    };
    readPositive("negMMSPduSize", m_mmsPduSize);
    readPositive("t1", m_t1);
    readPositive("t2", m_t2);
    readPositive("t3", m_t3);
    m_unit.notUseRep = boolParam(params, "notUseRep").value_or(false);
    m_fileManip = boolParam(params, "FileManip").value_or(false);

    // A missing address is logged but does not stop the start-up; the unit then has an empty one.
    const auto address = textParam(params, "IPaddress");
    if (!address)
        logStartup("В конфигурации неверно описано или отсутствует ied_addr устройства");
    m_unit.Address = address.value_or("").substr(0, MaxAddressLength);
}

bool CClient61850::readUnitParameters(const kivUnit& unit)
{
    m_unit.Number = unit.number;
    // A unit without parameters is accepted and keeps its defaults. Once it has parameters,
    // type_load is required, while a missing prevRead is logged and counts as false.
    if (!unit.params)
        return true;
    m_unit.IedName = textParam(unit.params, "ied_name").value_or(m_unit.IedName);
    const auto typeLoad = intParam(unit.params, "type_load");
    if (!typeLoad) {
        logStartup("В конфигурации неверно описано или type_load");
        return false;
    }
    m_unit.type_load = *typeLoad;

    const auto prevRead = param(unit.params, "prevRead");
    if (!prevRead)
        logStartup("В конфигурации неверно описано или prevRead");
    m_unit.prevRead = prevRead && prevRead->boolean != 0;
    return true;
}

bool CClient61850::InitClient()
{
    const auto layerParameters = readResource(":/ProtocolParams");
    if (!layerParameters) {
        qDebug() << "Error on Open  :/ProtocolParams";
        return false;
    }
    setProtocolParams(*layerParameters);
    return LoadCfgIeds(current_directory() + "/logs");
}

// The view does not own the text, which stays in the memory the host gave. LoadCfgIeds parses it
// at once and does not keep the view.
std::string_view CClient61850::GetBlobIedDesc() const
{
    kivParamValue block{};
    const bool given = m_srv->GetUnitBlock(m_line->group->object, KIV_BLOCK_DESCRIPTION, m_unit.Number, &block);
    return given ? viewOf(block.text) : std::string_view();
}

bool CClient61850::LoadCfgIeds(const std::string& logDir)
{
    IedDescription description = parseIedDescription(GetBlobIedDesc());
    // An empty error with no IED means that the text was parsed but held no CfgIed, so the reason
    // is supplied here.
    if (!description.ied) {
        const std::string reason = description.error.empty() ? "it has no CfgIed element" : description.error;
        log(KIV_LOG_ERROR, "LoadCfgIeds", ("The IED description cannot be used: " + reason).c_str());
        return false;
    }
    if (description.ied->CfgLDList.IsEmpty()) {
        log(KIV_LOG_ERROR, "LoadCfgIeds",
            "The IED description cannot be used: it has no CfgLD, so the line would know no logical device of the "
            "device");
        return false;
    }
    // Has to happen while the description is still held here, before it moves into the vuIedRT
    // below.
    if (m_unit.prevRead)
        description.ied->parseShortIED();

    // The name is settled before the IED is made, because its constructor takes the log's path. It
    // also needs IedName, which is out of reach once the description has moved.
    m_logName.emplace(logDir, description.ied->IedName, lineNumber());
    if (m_logName->isUnusual())
        log(KIV_LOG_ERROR, "LoadCfgIeds",
            ("Another line of the process writes logs/" + m_logName->usual() +
             ", so this line writes its IED log to logs/" + m_logName->name())
                .c_str());
    // Ownership of the description passes to m_ied; description.ied is null afterwards, and later
    // steps reach the configuration through m_ied->Config.
    m_ied =
        std::make_unique<vuIedRT>(std::move(description.ied), m_unit.type_load, m_logName->path(), StageStepActionList);
    m_ied->StatusChanged = StatusEvent::shared();
    m_ied->PrevRead = m_unit.prevRead;
    m_ied->NotUseRep = m_unit.notUseRep;
    return true;
}

void CClient61850::BindingWithDS()
{
    m_unit.SetUseRep(m_ied->Config);
    // The address must be in Config before SetIP4USDS, which is given none as an argument.
    m_ied->Config.IP = m_unit.Address;
    m_ied->SetIP4USDS();
    m_ied->FillDataSetRTList1();
    m_ied->BornArrIdx();
}
