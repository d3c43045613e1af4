#pragma once

#include <string>

/// A service error in words; the class is the `present` number of its ErrorClass.
std::string ErrorClassCode(int errorClass, long code);
/// A DataAccessError as worded for the result of a write.
const char* SDataAccessErr(long code);
/// A DataAccessError as worded for the result of a read.
const char* getStrAccessResultFailure(long code);
/// The name of a confirmed service, by its `present` number.
const char* GetServiceConfReqById(int service);
