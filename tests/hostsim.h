#pragma once
// The simulator as the module host tests run it: the host stand-in with no
// socket on the virtual clock, and the simulator's main window that the
// modules hook.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/panel/loader.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"
#include "platform/win/window.h"

namespace hostsim {

inline win::LRESULT SimProc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return win::DefWindowProc(w, m, wp, lp);
}

// One add-on of a module list (dll.xml).
inline std::string AddonEntry(const char* name, const char* path) {
    return std::string("  <Launch.Addon>\n    <Name>") + name + "</Name>\n    <Disabled>False</Disabled>\n    <Path>" +
           path + "</Path>\n  </Launch.Addon>\n";
}

// A fresh scratch root /tmp/<stem>_XXXXXX holding the product's config
// folder with the demo's base.cfg and its empty log folder; empty when the
// folder could not be made.
inline std::filesystem::path ProductRoot(const char* stem) {
    std::string tmpl = std::string("/tmp/") + stem + "_XXXXXX";
    if (!mkdtemp(tmpl.data())) return {};
    const std::filesystem::path root = tmpl;
    std::filesystem::create_directories(root / "SIM/Skyhollow/Config");
    std::filesystem::create_directories(root / "SIM/Skyhollow/Data/Logs");
    std::filesystem::copy_file(std::filesystem::path(SKH_SOURCE_DIR) / "demo/Skyhollow/Config/base.cfg",
                               root / "SIM/Skyhollow/Config/base.cfg");
    return root;
}

// Run from C:\SIM\ (the caller maps the drives first). False when the host
// did not start; the main window otherwise.
inline bool Start(win::HWND* mainWindow) {
    win::SetCurrentDirectory("C:\\SIM\\");
    win::SetTimeZoneMinutes(0);
    win::UseVirtualClock(1718000000000);
    sim::ResetWorld();
    sim::HostOptions o;
    o.listen = false;
    if (!sim::StartHost(o)) return false;
    win::ResetWindows();
    win::WNDCLASS wc{};
    wc.lpfnWndProc = SimProc;
    wc.lpszClassName = "FS98MAIN";
    win::RegisterClass(&wc);
    const win::HWND w = win::CreateWindow("FS98MAIN", "Simulator", win::WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                          nullptr, nullptr, nullptr);
    if (mainWindow) *mainWindow = w;
    return true;
}

// The modules unloaded, the host stopped, the scratch root removed.
inline void Stop(const std::filesystem::path& root) {
    panel::UnloadAddons();
    sim::StopHost();
    win::ResetWindows();
    win::ClearDriveMaps();
    win::UseRealClock();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

// The first log in folder whose name starts with prefix; "" when none.
// name, when given, receives the log's file name.
inline std::string LogText(const std::filesystem::path& folder, const char* prefix, std::string* name = nullptr) {
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) {
            if (name) *name = e.path().filename().string();
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        }
    return "";
}

} // namespace hostsim
