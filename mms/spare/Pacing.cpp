#include "mms/spare/Pacing.h"

#include "core/UwylTime_ETC.h"

#include <QThread>

const std::time_t MyContrTime = wylStartTime();

double dbStartTime()
{
    return UTCtimeWyl().AsDouble();
}

std::time_t wylStartTime()
{
    return std::time(nullptr);
}

void InspectTime(std::time_t& last)
{
    constexpr unsigned long PauseMs = 50;
    if (wylStartTime() - last <= 1)
        return;
    QThread::msleep(PauseMs);
    last = wylStartTime();
}
