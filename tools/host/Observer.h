#pragma once

#include "tools/host/TagValue.h"

#include <optional>

namespace host {

class Line;
class Tag;

/// A message to a line, or its answer.
struct LineMessage {
    uint8_t code = 0;
    std::string text;
    uint64_t sender = 0;
    std::optional<TagValue> value;
};

/// Hears what a driver tells the host, on whichever thread it does. Nothing is copied on the way to the busy ones.
class Observer {
public:
    virtual ~Observer() = default;

    /// Returns whether the value is stored. `TagValue::of` copies the record.
    virtual bool onValue(const Tag&, const kivVariant&) { return true; }
    /// Gets every level; filtering is up to the observer.
    virtual void onLog(const Line&, int /*level*/, const char* /*function*/, const char* /*text*/) {}
    /// The driver asks for a value record, or gives back one that it asked for; either may throw, as a host's may.
    virtual void onNewVariant(const Line&) {}
    virtual void onFreeVariant(const Line&) {}
    virtual void onState(const Line&, bool /*active*/) {}
    virtual void onAnswer(const Line&, const LineMessage&) {}
    virtual void onConcluding(const Line&) {}
    /// KivRun has returned.
    virtual void onEnded(const Line&) {}
};

} // namespace host
