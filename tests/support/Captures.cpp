/*
 * Reads a recorded exchange into packets, in the order of the file. A missing folder gives
 * nullopt, but a missing file in an existing folder throws.
 */
#include "tests/support/Captures.h"

#include "tests/support/Hex.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

std::optional<std::vector<Packet>> readCapture(const std::string& fileName)
{
    const std::filesystem::path folder = CAPTURES_FOLDER;
    if (!std::filesystem::is_directory(folder))
        return std::nullopt;
    std::ifstream file(folder / fileName);
    if (!file)
        throw std::runtime_error("There is no recording " + fileName);

    std::vector<Packet> packets;
    for (std::string line; std::getline(file, line);) {
        // An empty line has a null character at index 0 and is skipped. fromHex passes over the
        // arrow.
        if (line[0] == '>' || line[0] == '<')
            packets.push_back({line[0] == '>' ? Direction::ToDevice : Direction::FromDevice, fromHex(line)});
    }
    return packets;
}
