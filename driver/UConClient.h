#pragma once

// What the lines of one process have in common at start-up.

#include "config/InitiateDefaults.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class CClient61850;
class vuTabMMSProtInfo;

/// The lines of the process by the number of their unit. Any thread may use it.
class UnitRegistry {
public:
    void add(uint32_t unitNumber, CClient61850& line);
    /// Leaves the entry of a later line with the same unit number alone.
    void remove(uint32_t unitNumber, const CClient61850& line);

private:
    std::mutex mutex_;
    std::map<uint32_t, CClient61850*> lines_;
};

extern UnitRegistry GlobUnitId;

/// What every new line does first; most of it happens once.
void prepareProcess();
/// The Initiate response defaults of the built-in resource.
const ExInitRespMMS& myExInitRespMMS();
/// The absolute path of the current directory.
std::string current_directory();
/// The parameters of the Initiate request, with that PDU size.
std::shared_ptr<const vuTabMMSProtInfo> ParseComProtInfo(int pduSize);
