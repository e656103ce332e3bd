#pragma once
// A scratch simulator root for the airport, runway and geodesy tests (and,
// through SimRootFixture, the weather tests): drive C: mapped to a
// temporary folder, the root at C:\SIM\ with its Config and Data\Logs
// folders, every record these areas read reset (the monitor, link and
// device records too, so no test sees another test's stage or page).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/folders.h"
#include "engine/state/geodesy.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"

// The scratch root and the records every area's tests start from.
class SimRootFixture : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        char tmpl[] = "/tmp/skh_world_XXXXXX";
        const char* p = mkdtemp(tmpl);
        ASSERT_NE(p, nullptr);
        root = p;
        std::filesystem::create_directories(root / "SIM/Skyhollow/Config");
        std::filesystem::create_directories(root / "SIM/Skyhollow/Data/Logs");
        win::ClearDriveMaps();
        win::SetDriveMap('C', root.string());
        win::UseVirtualClock(1646316309000LL);
        win::SetTimeZoneMinutes(0);
        ResetFolderState();
        ResetSimKind();
        ResetProfileState();
        ResetLogState();
        ResetOptions();
        ResetAirlineState();
        ResetAirportState();
        ResetRunwayState();
        ResetWorldInputs();
        ResetMonitorState();
        ResetInterfaceState();
        ResetDeviceState();
        ResetGeodesyState();
        ResetTimeState();
        ClearStandInVars();
        OverrunFlag = 0;
        std::strcpy(Folders.RootFolder, "C:\\SIM\\");
        Folders.ConfigLoaded = 1;
    }

    void TearDown() override {
        ClearStandInVars();
        win::ClearDriveMaps();
        win::UseRealClock();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void WriteHost(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }

    // The program log of this run so far.
    std::string LogText() const {
        if (!Log.LogPath[0]) return "";
        std::ifstream in(win::HostPath(Log.LogPath), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool Logged(const std::string& text) const { return LogText().find(text) != std::string::npos; }
};

class AirportFixture : public SimRootFixture {
protected:
    void SetUp() override {
        SimRootFixture::SetUp();
        std::strcpy(Profile.MrRoot, "C:\\SIM\\");
        Aircraft.Reliability = 1000;
        Options.RunwayFactorForSchedule = 0.95;
        Options.IlsTailwind = 4;
        Options.IlsCrosswind = 10;
    }

    static std::string Fixture(const std::string& name) {
        std::ifstream in(std::string(SKH_SOURCE_DIR) + "/tests/fixtures/world/" + name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void UseAirports(const std::string& fixture) const { WriteHost("SIM/Skyhollow/Config/airports.cfg", Fixture(fixture)); }
    void UseRunways(const std::string& text) const { WriteHost("SIM/R5.csv", text); }

    static void PlaceAircraft(double lat, double lon, int onGround = 1) {
        Monitor.AircraftLatitude = lat;
        Monitor.AircraftLongitude = lon;
        Monitor.OnGround = onGround;
        SetStandInVar("(A:PLANE LATITUDE,degrees)", lat);
        SetStandInVar("(A:PLANE LONGITUDE,degrees)", lon);
    }
};
