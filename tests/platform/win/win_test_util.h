#pragma once
// Helpers for the platform tests: a scratch folder mapped as a drive, and
// host file reads and writes that do not go through the code under test.
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/paths.h"

namespace wintest {

class TempDir {
public:
    TempDir()
    {
        std::string tmpl = "/tmp/skh_win_XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        path_ = mkdtemp(buf.data()) ? buf.data() : "";
    }
    ~TempDir()
    {
        if (!path_.empty())
            nftw(path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); },
                 16, FTW_DEPTH | FTW_PHYS);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

private:
    std::string path_;
};

inline void MakeDirs(const std::string& host)
{
    for (size_t i = 1; i <= host.size(); ++i)
        if (i == host.size() || host[i] == '/') mkdir(host.substr(0, i).c_str(), 0777);
}

inline void WriteHost(const std::string& host, const std::string& content)
{
    size_t slash = host.find_last_of('/');
    MakeDirs(host.substr(0, slash));
    std::ofstream(host, std::ios::binary) << content;
}

inline std::string ReadHost(const std::string& host)
{
    std::ifstream in(host, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline bool HostExists(const std::string& host)
{
    struct stat st;
    return lstat(host.c_str(), &st) == 0;
}

// Names in a host folder, sorted, without "." and "..".
std::vector<std::string> HostListing(const std::string& folder);

// Drive C over a scratch folder and the current folder at its root, so no
// test sees the machine's own folders.
inline void MapScratchDrive(const TempDir& dir)
{
    win::ClearDriveMaps();
    win::SetDriveMap('C', dir.path());
    win::SetCurrentFolderSetting("C:\\");
}

} // namespace wintest
