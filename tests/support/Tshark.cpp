/*
 * Has Wireshark's command line tools judge packets. dissect() writes them as a hex dump into a
 * temporary folder, text2pcap makes a capture of it, and tshark prints a line of tab-separated
 * columns for each frame, which parseFrame() takes apart. The columns carry no names, so the -e
 * options and the nextColumn() calls must keep the same order.
 */
#include "tests/support/Tshark.h"

#include "tests/support/Hex.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

/// The severity "warning" of Wireshark's expert information; only "error" is higher.
constexpr long WarningSeverity = 0x600000;

// Owns the folder and deletes it with its contents, also when a command throws; a copy would
// delete it a second time.
class WorkFolder {
public:
    WorkFolder() : path_(std::filesystem::temp_directory_path() / "dissect-XXXXXX")
    {
        // mkdtemp replaces the six X in place, so path_ then holds the real name.
        if (!mkdtemp(path_.data()))
            throw std::runtime_error("Cannot create " + path_);
    }
    WorkFolder(const WorkFolder&) = delete;
    ~WorkFolder() { std::filesystem::remove_all(path_); }

    std::string file(const char* name) const { return path_ + "/" + name; }

    /// Gives the command's output.
    std::stringstream run(const std::string& command) const
    {
        // The redirections apply after the cd, so both files land in the folder, and a failing
        // command is reported with its error output.
        const bool failed = std::system(("cd '" + path_ + "' && " + command + " >out 2>err").c_str()) != 0;
        std::stringstream text;
        // An empty file sets the fail bit of `text`, so the caller's first getline ends at once.
        text << std::ifstream(file(failed ? "err" : "out")).rdbuf();
        if (failed)
            throw std::runtime_error(command + " failed: " + text.str());
        return text;
    }

private:
    std::string path_;
};

void writeDump(const std::string& path, const std::vector<Packet>& packets)
{
    // Offset 000000 starts a new packet for text2pcap, and the letter before it gives the
    // direction.
    std::ofstream dump(path);
    for (const Packet& packet : packets)
        dump << (packet.direction == Direction::ToDevice ? "I" : "O") << "\n000000 " << toHex(packet.bytes) << "\n";
}

std::string nextColumn(std::istream& columns)
{
    std::string column;
    std::getline(columns, column, '\t');
    return column;
}

bool holdsWarning(const std::string& severities)
{
    std::istringstream list(severities);
    for (std::string severity; std::getline(list, severity, ',');) {
        // Base 0 accepts decimal and 0x notation. Of "4194304,6291456" the second is 0x600000 and
        // counts.
        if (std::stol(severity, nullptr, 0) >= WarningSeverity)
            return true;
    }
    return false;
}

DissectedFrame parseFrame(const std::string& line, const std::vector<std::string>& fields)
{
    std::istringstream columns(line);
    DissectedFrame frame;
    frame.protocols = nextColumn(columns);
    frame.problems = nextColumn(columns);
    const bool warned = holdsWarning(nextColumn(columns));
    // This column is read even without a warning, or the first requested field would receive the
    // messages.
    const std::string messages = nextColumn(columns);
    if (warned)
        frame.problems += messages;
    for (const std::string& field : fields)
        frame.fields[field] = nextColumn(columns);
    return frame;
}

} // namespace

std::vector<DissectedFrame> dissect(const std::vector<Packet>& packets, const std::vector<std::string>& fields)
{
    const WorkFolder folder;
    writeDump(folder.file("dump"), packets);
    folder.run("text2pcap -q -D -T 40000,102 dump capture");

    std::string command = "tshark -n -r capture -T fields"
                          " -e frame.protocols -e _ws.malformed -e _ws.expert.severity -e _ws.expert.message";
    for (const std::string& field : fields)
        command += " -e " + field;
    std::stringstream output = folder.run(command);

    std::vector<DissectedFrame> frames;
    for (std::string line; std::getline(output, line);)
        frames.push_back(parseFrame(line, fields));
    // A mismatch would assign results to the wrong packets.
    if (frames.size() != packets.size())
        throw std::runtime_error("tshark did not give one frame for each packet");
    return frames;
}

std::string problemsOf(const std::vector<DissectedFrame>& frames)
{
    std::string problems;
    for (size_t i = 0; i < frames.size(); ++i) {
        // Frames count from 1, as in Wireshark.
        if (!frames[i].problems.empty())
            problems += "frame " + std::to_string(i + 1) + ": " + frames[i].problems + "\n";
    }
    return problems;
}
