// An IED description through KivInit. A line that accepts it goes on through its procedure with it.

#include "fuzz/Bay.h"
#include "tools/rig/Description.h"

namespace fuzz {

std::vector<Bytes> seeds()
{
    const std::vector<rig::Member> members = {rig::object("LD0/MMXU1$MX$Hz", "mag$f"), {"LD0/GGIO1$ST$Ind1$q"}};
    const std::string texts[] = {Bay().config.unit.description, rig::Description().xml(),
                                 rig::Description()
                                     .userSet("LD0/LLN0$Own", rig::DomainScope, members, true)
                                     .userSet("Wide", rig::VmdScope, members)
                                     .report("LD0/LLN0$BR$brcbEvents")
                                     .xml()};
    std::vector<Bytes> inputs;
    for (const std::string& text : texts)
        inputs.emplace_back(text.begin(), text.end());
    return inputs;
}

void run(const Bytes& input)
{
    Bay bay;
    bay.config.unit.description.assign(input.begin(), input.end());
    bay.runProcedure();
}

} // namespace fuzz
