#include "misc.h"

#include <cmath>

#include <sys/stat.h>

bool IsEqual(double a, double b) {
    return std::fabs(a - b) < 1e-16;
}

std::string NotARegularFile(const std::string& path) {
    struct stat info {};
    // stat follows links: a link is judged by what it points to, and a name
    // that names nothing (or a dangling link) is a new file.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    const char* kind = "a special file";
    if (S_ISDIR(info.st_mode))
        kind = "a folder";
    else if (S_ISFIFO(info.st_mode))
        kind = "a named pipe";
    else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        kind = "a device";
    else if (S_ISSOCK(info.st_mode))
        kind = "a socket";
    return "\"" + path + "\" is " + kind + ", not a regular file: it was left as it is.";
}
