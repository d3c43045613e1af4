/*
 * Reads the command line into Options and holds the help text. parse() goes through the arguments
 * once, then checks that a line file was named and fills in the default library. A mistake in the
 * arguments ends it with std::invalid_argument.
 */
#include "tools/host/program/Options.h"

#include <filesystem>
#include <stdexcept>

namespace host {

namespace fs = std::filesystem;

const char* const Options::Help = R"(usage: kivhost [--library FILE] [--verbose] LINEFILE

Runs the lines of LINEFILE and prints each tag value with its time and quality.
The driver writes its own logs to logs/ under the current directory.

  --library FILE  the driver; by default libdu_ziziri61850.so beside this program or in ../lib
  --verbose       show the host log on standard error, with its traces for a line with debug="5"
  --help          show this text

A line file holds <Line> elements, each with one <Unit>. Attributes are the driver's parameters:

  <Lines>
    <Line number="1" driver="Tcp" IPaddress="127.0.0.1" port="102">
      <Unit ied_name="IED1" type_load="0" description="ied1.xml">
        <Tag tag_id="LD0/XCBR1$ST$Pos$stVal" tag_type="1" ProtInfo="Dbpos"/>
        <Tag tag_id="LD0/CSWI1$CO$Pos$Oper$ctlVal" tag_type="1" kind="3"/>
      </Unit>
    </Line>
  </Lines>

The description is found from the line file's folder. tag_type is 1 byte, 2 integer, 3 double, 4 block or
5 short text. A <Tag> is in list 0 and its ProtName is its tag_id; with kind="3" it shows acknowledgements.
A <Command> is a tag of list 1 and kind 3 without a ProtName. list="0" to "3" puts either into another list.

)";

namespace {

fs::path defaultLibrary()
{
    const char* const name = "libdu_ziziri61850.so";
    // This link leads to the running program, so the folder does not depend on the current
    // directory.
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path installed = folder / LIBRARY_FOLDER / name;
    // The file beside the program wins. The other place is taken only if the file exists there and
    // not here; if it is in neither, the result is still the path beside the program.
    return !fs::exists(folder / name) && fs::exists(installed) ? installed : folder / name;
}

} // namespace

Options Options::parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--verbose" || argument == "-v") {
            options.verbose = true;
        } else if (argument == "--library") {
            // The next argument is taken as the file whatever it looks like, even with a leading
            // dash.
            if (++i == argc)
                throw std::invalid_argument("--library needs a file");
            // A relative name is tied to the current directory now, so it means the same file
            // wherever it is used later.
            options.library = fs::absolute(argv[i]);
        } else if (argument[0] != '-' && options.lineFile.empty()) {
            // A second word without a dash ends up in the branch below, as the line file is no
            // longer empty.
            options.lineFile = argument;
        } else {
            throw std::invalid_argument("unexpected argument " + argument);
        }
    }
    if (options.lineFile.empty() && !options.help)
        throw std::invalid_argument("no line file is given");
    if (options.library.empty())
        options.library = defaultLibrary();
    return options;
}

} // namespace host
