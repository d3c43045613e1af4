#pragma once

#include "tests/support/Packet.h"

#include <map>
#include <string>

/// What Wireshark's dissectors make of one packet.
struct DissectedFrame {
    std::string protocols; ///< As "eth:ethertype:ip:tcp:tpkt:cotp:ses:pres:mms".
    std::string problems;  ///< Empty unless something is malformed or draws a warning.
    /// By field name: its occurrences joined by commas, empty when there is none.
    std::map<std::string, std::string> fields;
};

/// Runs tshark over the packets as one TCP connection to port 102 and gives a frame for each; throws if it cannot.
/// Data is only followed down to MMS after a connect request that defines the presentation contexts.
std::vector<DissectedFrame> dissect(const std::vector<Packet>& packets, const std::vector<std::string>& fields = {});

/// The problems of all frames, each with its frame number; empty when all is well.
std::string problemsOf(const std::vector<DissectedFrame>& frames);
