#pragma once

#include "driver/kivMod.h"

/// What the entry points do with a line of any protocol. No exception gets past them into the host.
using LineMaker = std::unique_ptr<CKivProtocol> (*)(kivLine* line, kivSrvInterface* services);

/// Makes and initialises a line. Gives its handle, or null when that failed.
void* initLine(kivLine* line, kivSrvInterface* services, LineMaker make) noexcept;

/// Runs the line to its end and destroys it.
void runLine(void* handle) noexcept;
