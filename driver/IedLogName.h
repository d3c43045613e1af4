#pragma once

#include <cstdint>
#include <string>

/// The name of a line's IED log in its directory, which no other line of the process has while this one lives. It is
/// the IED's name followed by the line number, unless another line has that already: IED1 on line 12 and IED11 on
/// line 2 would both write IED112.log.
class IedLogName {
public:
    IedLogName(const std::string& directory, const std::string& iedName, uint32_t lineNumber);
    ~IedLogName();
    IedLogName(const IedLogName&) = delete;
    IedLogName& operator=(const IedLogName&) = delete;

    /// A file name and no path.
    const std::string& name() const { return name_; }
    std::string path() const { return directory_ + "/" + name_; }
    /// Whether another line had the usual name, so that this one was chosen.
    bool isUnusual() const { return name_ != usual_; }
    const std::string& usual() const { return usual_; }

private:
    std::string directory_;
    std::string usual_;
    std::string name_;
};
