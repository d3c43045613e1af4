#pragma once

#include "ied/Requests.h"

#include <string>

/// The service of a request and the name that it is about, such as "getNameList IED1LD0", for the host's log.
std::string requestText(const ElemReq4Cfg& request);
