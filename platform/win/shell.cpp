/*
 * Answers queries for shell folders and the computer's name from settings, with the host's home
 * folder or host name behind them. The Documents and application data settings sit in one static
 * record that the setters change; Program Files and the computer name are looked up in the
 * environment at each call. Folder text becomes a Windows path only when it is asked for, and
 * CopyOut then decides whether it fits the caller's buffer.
 */
#include "platform/win/shell.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/win/paths.h"
#include "platform/win/text_util.h"

namespace win {
namespace {

struct ShellSettings {
    bool loaded = false;
    std::string documents;
    std::string appData;
};

// The setters come through here too, so the environment is read before an override is stored and
// cannot replace it later.
ShellSettings& Shell()
{
    static ShellSettings s;
    if (!s.loaded) {
        s.loaded = true;
        s.documents = EnvSetting("SKH_DOCUMENTS");
        s.appData = EnvSetting("SKH_APPDATA");
    }
    return s;
}

// A setting in either form to a Windows folder without a trailing "\".
std::string WindowsFolder(const std::string& setting)
{
    // The loop below stops at three characters, so "C:\" keeps its backslash while "C:\Docs\"
    // becomes "C:\Docs".
    std::string w = setting[0] == '/' ? WinPath(setting) : FullPathName(setting.c_str());
    while (w.size() > 3 && w.back() == '\\') w.pop_back();
    return w;
}

std::string HomeFolder(const char* hostTail, const char* fallback)
{
    std::string home = EnvSetting("HOME");
    if (home.empty() || home[0] != '/') return fallback;
    return WinPath(home + hostTail);
}

int Answer(const std::string& setting, const char* hostTail, const char* fallback, char* out,
           unsigned size)
{
    std::string folder = setting.empty() ? HomeFolder(hostTail, fallback) : WindowsFolder(setting);
    if (folder.empty()) {
        if (out && size) out[0] = '\0';
        return 0;
    }
    return CopyOut(folder, out, size);
}

} // namespace

int GetDocumentsFolder(char* out, unsigned size)
{
    return Answer(Shell().documents, "/Documents", "C:\\Users\\Pilot\\Documents", out, size);
}

int GetAppDataFolder(char* out, unsigned size)
{
    return Answer(Shell().appData, "/AppData/Roaming", "C:\\Users\\Pilot\\AppData\\Roaming", out,
                  size);
}

int GetProgramFilesFolder(char* out, unsigned size)
{
    std::string s = EnvSetting("SKH_PROGRAMFILES");
    if (s.empty()) s = "C:\\Program Files";
    return CopyOut(WindowsFolder(s), out, size);
}

void SetDocumentsFolder(const std::string& folder) { Shell().documents = folder; }
void SetAppDataFolder(const std::string& folder) { Shell().appData = folder; }

int GetComputerName(char* out, unsigned* size)
{
    if (!size) return 0;
    std::string name = EnvSetting("SKH_COMPUTERNAME");
    if (name.empty()) {
        char buf[256] = {};
        // One byte less is offered than the buffer holds, so a name that is cut still ends in a
        // zero.
        if (gethostname(buf, sizeof buf - 1) != 0 || !buf[0]) std::snprintf(buf, sizeof buf, "PILOT-PC");
        name = buf;
        size_t dot = name.find('.');
        if (dot != std::string::npos) name.resize(dot);
        for (char& c : name)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    // The size asked for counts the terminator, the size given on success does not: "PILOT-PC"
    // needs 9 and reports 8.
    if (!out || *size < name.size() + 1) {
        *size = unsigned(name.size() + 1);
        return 0;
    }
    CopyOut(name, out, *size);
    *size = unsigned(name.size());
    return 1;
}

} // namespace win
