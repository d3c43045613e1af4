#pragma once

#include "tools/host/LineConfig.h"

#include <string>
#include <vector>

/// What tests, fuzzers and the benchmark need to put a line of the stand-in host in front of a simulated device.
namespace rig {

/// A member of a data set, and the attributes in it that the description lists.
struct Member {
    struct Element {
        std::string name;
        std::string quality = {};
        std::string time = {};
    };

    std::string name;
    std::vector<Element> elements = {};
};

/// A data object with one attribute ("stVal", "mag$f") and the object's q and t.
Member object(const std::string& name, const std::string& attribute = "stVal");

constexpr int VmdScope = 1;
constexpr int DomainScope = 2;
constexpr int AssociationScope = 3;

/// Writes an IED description.
struct Description {
    /// A predefined set, such as "LD0/LLN0$Events".
    Description& dataSet(const std::string& name, const std::vector<Member>& members);
    Description& userSet(const std::string& name, int scope, const std::vector<Member>& members, bool buffered = false);
    /// The blocks of a name such as "LD0/LLN0$BR$brcbEvents" or "LD0/LLN0$RP$urcb"; `dataSet` is "Events" or empty.
    Description& report(const std::string& name, const std::string& dataSet = {}, const std::string& attributes = {});
    std::string xml() const;

    std::string iedName = "IED1";
    std::vector<std::string> logicalDevices = {"LD0"};
    std::string body; ///< The elements so far; any other may be appended.
    std::string services = R"(<DynDataSet max="8" maxAttributes="100"/>)"
                           R"(<ReportSettings datSet="Dyn" rptID="Dyn" optFields="Dyn" bufTime="Dyn" trgOps="Dyn")"
                           R"( intgPd="Dyn"/>)";
};

/// A TCP line to the loopback address, with short names, and without port, description or tags.
host::LineConfig bareLine(uint32_t number = 1);

// The line for sim::exampleBay(): a predefined set in a buffered block, a user set in a spare one, and a command.
inline const std::string Breaker = "LD0/XCBR1$ST$Pos$stVal";
inline const std::string Indication = "LD0/GGIO1$ST$Ind1$stVal";
inline const std::string Power = "LD0/MMXU1$MX$TotW$mag$f";
inline const std::string Switch = "LD0/CSWI1$CO$Pos$Oper$ctlVal";

Description bayDescription();
std::vector<host::TagConfig> bayTags();
/// A signal tag of the kind that tells a negative acknowledgement from a positive one.
host::TagConfig controlTag(const std::string& id, int type = KIV_TYPE_BYTE);

} // namespace rig
