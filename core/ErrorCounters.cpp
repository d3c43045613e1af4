#include "core/ErrorCounters.h"

const ErrorDescription ErrorDesc[] = {
    {UnknownError, "UnknowError"},
    {DataSetNumberMismatch, "NOT correspond LocNum for DataSet and index in List"},
    {EmptySignalObject, "Empty Object in FullDataListSignal"},
    {MissingRuntimeDataSet, "NULL pointer on RTDataSet"},
    {MaskIndexBeyondList, "Mask Index is greate that List Count"},
};

const ErrorDescription WarningDesc[] = {
    {UnknownWarning, "UnknowWarning"},
    {EmptySignalList, "Empty Signal List"},
};

std::atomic<int> ErrorCount{0};
std::atomic<int> WarningCount{0};

void PutError(int /*code*/)
{
    ++ErrorCount;
}

void PutWarning(int /*code*/)
{
    ++WarningCount;
}
