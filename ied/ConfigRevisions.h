#pragma once

#include <optional>
#include <string>
#include <vector>

/// The configuration revision (configRev of LLN0's nameplate) of each logical device of the object model. A device
/// states in it which configuration its model is of, so that a connection sees by it that the model has changed since
/// the line read it. Indexed as the logical devices of the object model.
class ConfigRevisions {
public:
    using Revision = std::optional<std::string>;
    static constexpr const char* Item = "LLN0$DC$NamPlt$configRev";
    /// The row of the connection procedure that reads them.
    static constexpr const char* Row = "fCheckAllNamPlt";

    /// A connection begins to read them.
    void begin() { read_.clear(); }
    /// The next logical device's, as this connection read it; nothing where it could not.
    void take(Revision revision) { read_.push_back(std::move(revision)); }
    /// How many logical devices this connection has asked about.
    std::size_t taken() const { return read_.size(); }
    const std::vector<Revision>& read() const { return read_; }

    /// The one that the model in use is of; nothing where no connection has read one.
    const Revision& known(std::size_t device) const;
    void setKnown(std::size_t device, const std::string& revision);

    /// The model in use is not of the device's configuration, and is to be read anew.
    bool modelStale() const { return modelStale_; }
    void setModelStale(bool stale) { modelStale_ = stale; }
    /// The values of this logical device come from a model of another configuration (the stored one).
    bool isDoubtful(int device) const;
    void setDoubtful(std::size_t device);

    /// The logical devices that the read under way asks about.
    std::size_t asking = 0;
    /// Whether the line has said that a revision cannot be read; it says so once.
    bool unreadTold = false;

private:
    std::vector<Revision> read_;
    std::vector<Revision> known_;
    std::vector<bool> doubtful_;
    bool modelStale_ = false;
};
