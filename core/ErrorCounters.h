#pragma once

#include <atomic>

/// What a code of PutError or PutWarning means.
struct ErrorDescription {
    int code;
    const char* text;
};

constexpr int ErrorDescCount = 5;
constexpr int WarningDescCount = 2;
extern const ErrorDescription ErrorDesc[ErrorDescCount];
extern const ErrorDescription WarningDesc[WarningDescCount];

/// The codes of ErrorDesc.
enum ErrorCode {
    UnknownError = 0,
    DataSetNumberMismatch = 1,
    EmptySignalObject = 2,
    MissingRuntimeDataSet = 3,
    MaskIndexBeyondList = 4,
};

/// The codes of WarningDesc.
enum WarningCode { UnknownWarning = 0, EmptySignalList = 1 };

/// Counted for the whole process, whatever the code.
extern std::atomic<int> ErrorCount;
extern std::atomic<int> WarningCount;
void PutError(int code);
void PutWarning(int code);
