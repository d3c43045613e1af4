#include "core/UMyFOper.h"

#include "core/UStringList.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int myFileParams::SetFromfinddata(const std::string& directory, const dirent* entry)
{
    if (!entry)
        return -1;
    const std::string path = directory + '/' + entry->d_name;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return -1;
    name = path;
    time = status.st_mtime;
    size = static_cast<std::int32_t>(status.st_size);
    return 0;
}

int SetFromfinddata(myFileParams& params, const std::string& directory, const dirent* entry)
{
    return params.SetFromfinddata(directory, entry);
}

int SetFromfinddata(myFileParams& params, const std::string& directory, const std::string& name)
{
    params.name = directory + '/' + name;
    return 0;
}

int GetFileParams(myFileParams& params)
{
    const int file = open(params.name.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return -1;
    struct stat status {};
    const int result = fstat(file, &status);
    close(file);
    if (result != 0)
        return -1;
    params.time = status.st_ctime;
    params.size = static_cast<std::int32_t>(status.st_size);
    return 0;
}

int GetIdxObj(const StringList& list, const void* object)
{
    for (int i = 0; object && i < list.Count(); ++i)
        if (list.Objects(i) == object)
            return i;
    return -1;
}
