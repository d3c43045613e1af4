// The row that compares the members of the predefined data sets with the device's. It is switched off.

#include "core/FormatText.h"
#include "ied/procedure/Procedure.h"
#include "ied/procedure/Steps.h"

namespace {

constexpr const char* Title = "CompareContPdfDS";

// Despite its name it only writes two log lines; it changes no state, and the row still ends
// through passOver.
void BreakAndSetKey(vuIedRT& ied)
{
    ied.Prt2KivLog("BreakAndSetKey", "CompareContDS");
    ied.Put2Log("BreakAndSetKeyCompareContDS");
}

/// Gives the number of members that stand elsewhere in the device, or nowhere.
int compareMembers(vuIedRT& ied, vuDataSetRT& set)
{
    const int flagCount = static_cast<int>(set.MemberFlags.size());
    // Two swapped members count twice: configured A, B, C against A, C, B on the device gives 2.
    int mismatches = 0;
    for (int configured = 0; configured < set.GetdsContCount(); ++configured) {
        vuTabSigInDS& member = *set.PredefinedRecord->CfgSigInPredDSList.Objects(configured);
        const int actual = set.Content.IndexOf(member.Signame);
        if (member.HasSignals)
            set.Content.AddObjToString(&member, actual);
        if (actual == configured)
            continue;

        // The flag is carried to the device's position: with configured 0, actual 2 and
        // MemberFlags[0] set, MemberFlags[2] becomes 1 while MemberFlags[0] stays. Both indexes
        // are checked because a missing member gives a negative one and the flags may be fewer
        // than the members.
        if (actual >= 0 && actual < flagCount && configured < flagCount && set.MemberFlags[configured] > 0)
            set.MemberFlags[actual] = 1;
        // Only a set's first mismatch names the set and the member; later ones give just the two
        // positions.
        const std::string warning = mismatches++ == 0
                                        ? formatText("Warning : DS_name %s item %s Idconf=%d Iddev=%d",
                                                     set.Name.c_str(), member.Signame.c_str(), configured, actual)
                                        : formatText("Warning :  Idconf=%d Iddev=%d", configured, actual);
        ied.Put2Log(warning);
        ied.Prt2KivLog(Title, warning);
    }
    return mismatches;
}

} // namespace

void CompareContPdfDS(vuIedRT& ied)
{
    if (!ied.PdfDSList.IsEmpty())
        ied.Prt2KivLog(Title, "Begin Compare");
    int mismatches = 0;
    // OnDevice comes from confirmOnDevice; a set without it adds nothing.
    for (vuDataSetRT* set : ied.PdfDSList)
        mismatches += set->OnDevice ? compareMembers(ied, *set) : 0;
    if (mismatches > 0)
        BreakAndSetKey(ied);
    passOver(ied);
}
