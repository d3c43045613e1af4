// A device may grant a PDU size that a definition of one of our sets exceeds. Where it then turns the definition
// down, or ends the connection over it, the set is polled instead of being defined at every connection.

#include "core/FormatText.h"
#include "ied/UIedClass.h"

void vuIedRT::awaitDefinition(vuDataSetRT& set, std::size_t bytes)
{
    largeDefinition_.reset();
    if (GrantedPduSize && static_cast<long long>(bytes) > *GrantedPduSize)
        largeDefinition_ = LargeDefinition{&set, bytes, *GrantedPduSize};
}

bool vuIedRT::giveUpLargeDefinition(const char* what, bool pollsAtOnce)
{
    const auto definition = std::exchange(largeDefinition_, std::nullopt);
    if (!definition)
        return false;
    definition->set->TooLargeToDefine = true;
    const std::string text =
        formatText("%s the definition of data set %s, of %zu bytes where the device grants %ld: the set "
                   "is polled%s, and not defined again",
                   what, definition->set->Name.c_str(), definition->bytes, definition->granted,
                   pollsAtOnce ? "" : " from the next connection on");
    logErrorToBoth("DefineDynDS", text);
    return true;
}
