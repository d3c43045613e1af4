// What libFuzzer calls. The seeds are written to the folder that FUZZ_SEEDS names, if it is set.

#include "fuzz/Target.h"
#include "tools/host/ScratchDirectory.h"

#include <QtGlobal>

#include <fstream>

namespace {

void writeSeeds(const std::filesystem::path& folder)
{
    int number = 0;
    for (const fuzz::Bytes& seed : fuzz::seeds())
        std::ofstream(folder / ("seed-" + std::to_string(++number)), std::ios::binary)
            << std::string(seed.begin(), seed.end());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // The driver writes into the working directory, so paths on the command line have to be absolute.
    static const host::ScratchDirectory directory;
    std::filesystem::remove("logs"); // Or the IED log would fill the disk.
    if (const char* folder = std::getenv("FUZZ_SEEDS"))
        writeSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::run({data, data + size});
    return 0;
}
