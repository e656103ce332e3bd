/*
 * Lists a host folder's entries by name, sorted because readdir promises no order; a folder that
 * cannot be opened gives an empty list.
 */
#include "platform/win/win_test_util.h"

#include <dirent.h>

#include <algorithm>

namespace wintest {

std::vector<std::string> HostListing(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace wintest
