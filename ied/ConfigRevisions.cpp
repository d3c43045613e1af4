#include "ied/ConfigRevisions.h"

const ConfigRevisions::Revision& ConfigRevisions::known(std::size_t device) const
{
    static const Revision none;
    return device < known_.size() ? known_[device] : none;
}

void ConfigRevisions::setKnown(std::size_t device, const std::string& revision)
{
    if (device >= known_.size())
        known_.resize(device + 1);
    known_[device] = revision;
}

bool ConfigRevisions::isDoubtful(int device) const
{
    return device >= 0 && static_cast<std::size_t>(device) < doubtful_.size() && doubtful_[device];
}

void ConfigRevisions::setDoubtful(std::size_t device)
{
    if (device >= doubtful_.size())
        doubtful_.resize(device + 1);
    doubtful_[device] = true;
}
