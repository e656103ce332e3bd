#pragma once
// A device under test: every engine and platform record reset, drive C:
// mapped to a scratch folder that holds the product's log folder, a fixed
// virtual clock, and the program log readable as text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/folders.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/paths.h"
#include "platform/win/settings.h"
#include "platform/win/window.h"

class DeviceEnv : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        // A test that starts afresh by calling SetUp again leaves no folder behind.
        if (!root.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        }
        // Named by the process, so a run's folders can be told from another's.
        char tmpl[64];
        std::snprintf(tmpl, sizeof tmpl, "/tmp/skh_device_%d_XXXXXX", static_cast<int>(getpid()));
        const char* p = mkdtemp(tmpl);
        ASSERT_NE(p, nullptr);
        root = p;
        std::filesystem::create_directories(root / "Skyhollow" / "Data" / "Logs");
        std::filesystem::create_directories(root / "Skyhollow" / "Config");
        win::ClearDriveMaps();
        win::SetDriveMap('C', root.string());
        win::ClearAnswers();
        win::ClearDialogLog();
        int64_t ms = 0;
        win::ParseUtcIso("2024-06-03T14:20:00Z", &ms);
        win::UseVirtualClock(ms);
        win::SetTimeZoneMinutes(0);
        // No simulator answers on this socket.
        setenv("SKH_SIM_SOCKET", (root / "no-sim.sock").c_str(), 1);
        win::ResetWindows();
        ResetDisplayFonts();
        win::ResetGdi();
        ResetFolderState();
        ResetLogState();
        ResetOptions();
        ResetProfileState();
        ResetSimKind();
        ResetSimLinkState();
        ResetInterfaceState();
        ResetWorldInputs();
        ResetAirlineState();
        ResetAirportState();
        ResetTimeState();
        ResetDeviceState();
        std::strcpy(Folders.RootFolder, "C:\\");
        Folders.ConfigLoaded = 1;
        CreateLog();
        // The configuration and the airline count as read.
        Options.OptionKeyCount = 1;
        Airline.Loaded = 1;
    }

    void TearDown() override {
        win::ResetWindows();
        ResetDisplayFonts();
        win::ResetGdi();
        win::ClearAnswers();
        win::ClearDriveMaps();
        win::UseRealClock();
        unsetenv("SKH_SIM_SOCKET");
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string LogText() const {
        std::ifstream in(win::HostPath(Log.LogPath));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // The visible texts of the display list on a row, joined by "|".
    // A press of a function key (EXEC, NEXT, ...) as the pilot makes it.
    static void PressFunctionKey(int code) {
        for (int i = 0; i < DeviceKeyCount; ++i)
            if (DeviceKeys[i].type == KeyFunction && DeviceKeys[i].code == code) return DoKeyPress(i);
        FAIL() << "no function key " << code;
    }

    static std::string Row(int row) {
        std::string out;
        for (int i = 0; i < DisplayList.count; ++i) {
            const DisplayItem& it = DisplayList.items[i];
            if (it.row != row || it.colour == ColourHidden) continue;
            if (!out.empty()) out += "|";
            out += it.text;
        }
        return out;
    }

    static bool Shows(const char* text) {
        for (int i = 0; i < DisplayList.count; ++i)
            if (DisplayList.items[i].colour != ColourHidden && std::string(DisplayList.items[i].text) == text)
                return true;
        return false;
    }
};
