#pragma once

#include <cstdint>
#include <string>

class StringList;
struct dirent;

/// The name, time and size of a local file.
struct myFileParams {
    std::string name;      ///< the full path
    std::int64_t time = 0; ///< seconds since 1970
    std::int32_t size = 0;

    /// Describes a directory entry, with the time of its last modification.
    /// 0; -1, and nothing changes, when there is no entry or its status cannot be read.
    int SetFromfinddata(const std::string& directory, const dirent* entry);
};

int SetFromfinddata(myFileParams& params, const std::string& directory, const dirent* entry);
/// Sets the name only; gives 0.
int SetFromfinddata(myFileParams& params, const std::string& directory, const std::string& name);
/// Reads the size of the named file and the time of its last status change; -1 when it cannot be opened.
int GetFileParams(myFileParams& params);
/// The first entry that carries this object; -1 when there is none or the object is null.
int GetIdxObj(const StringList& list, const void* object);
