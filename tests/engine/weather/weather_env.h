#pragma once
// A scratch simulator root for the weather tests: drive C: mapped to a
// temporary folder, the root at C:\SIM\ with its Config, Data\Logs and
// Data\Metars folders, every record the weather reads reset, the program
// log open, and the simulator's zulu clock set through the state block.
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
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/geodesy.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/timeinfo.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/weather.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"

class WeatherEnv : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        char tmpl[] = "/tmp/skh_wx_XXXXXX";
        const char* p = mkdtemp(tmpl);
        ASSERT_NE(p, nullptr);
        root = p;
        std::filesystem::create_directories(root / "SIM/Skyhollow/Config");
        std::filesystem::create_directories(root / "SIM/Skyhollow/Data/Logs");
        std::filesystem::create_directories(root / "SIM/Skyhollow/Data/Metars");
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
        ResetWorldInputs();
        ResetMonitorState();
        ResetInterfaceState();
        ResetDeviceState();
        ResetGeodesyState();
        ResetTimeState();
        ResetSimLinkState();
        ResetWeatherState();
        ClearStandInVars();
        std::memset(&OpenFlight.Code, 0, sizeof OpenFlight.Code);
        CurrentFlight.DestinationIndex = CurrentFlight.AlternateIndex = CurrentFlight.DepartureIndex = -1;
        CurrentAirport.Index = -1;
        std::strcpy(Folders.RootFolder, "C:\\SIM\\");
        Folders.ConfigLoaded = 1;
        CreateLog();
        SetZulu(2022, 62, 12, 30, 3, 3);
    }

    void TearDown() override {
        ClearStandInVars();
        win::ClearDriveMaps();
        win::UseRealClock();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // The simulator's zulu clock: year, day of year, hour, minute, month
    // and day of month.
    static void SetZulu(int year, int dayOfYear, int hour, int minute, int month, int day) {
        SetStandInVar("(E:ZULU YEAR,number)", year);
        SetStandInVar("(E:ZULU DAY OF YEAR,number)", dayOfYear);
        SetStandInVar("(E:ZULU TIME,number)", hour * 3600 + minute * 60);
        SetStandInVar("(E:ZULU MONTH OF YEAR,number)", month);
        SetStandInVar("(E:ZULU DAY OF MONTH,number)", day);
    }

    // Decodes one report as the cache does after placing it.
    static int Parse(const std::string& text) {
        scpy(Weather.CurrentMetar, MetarTextSize, text.c_str());
        return ParseMetar(1);
    }

    static int AddAirport(const char* icao, double lat, double lon, int longest = 9000) {
        AirportColumns& t = AirportTable;
        const int i = t.Count++;
        std::strcpy(t.Icao[i], icao);
        std::strcpy(t.ListedIcao[i], icao);
        t.Lat[i] = lat;
        t.Lon[i] = lon;
        t.Rwy[i] = static_cast<uint16_t>(longest);
        t.HardRwy[i] = static_cast<uint16_t>(longest);
        return i;
    }

    void WriteHost(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }

    // Uses a weather file of the data folder as the file source.
    void UseWeatherFile(const std::string& name, const std::string& text) const {
        WriteHost("SIM/Skyhollow/Data/Metars/" + name, text);
        Profile.MetarSource = 1;
        Profile.MetarFormat = 2;
        const std::string path = "C:\\SIM\\Skyhollow\\Data\\Metars\\" + name;
        scpy(Profile.MetarData, sizeof Profile.MetarData, path.c_str());
        scpy(Profile.MetarFormat2Folder, sizeof Profile.MetarFormat2Folder, path.c_str());
    }

    std::string LogText() const {
        if (!Log.LogPath[0]) return "";
        std::ifstream in(win::HostPath(Log.LogPath), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool Logged(const std::string& text) const { return LogText().find(text) != std::string::npos; }
    int CountLogged(const std::string& text) const {
        const std::string log = LogText();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    static std::string CorpusDir() { return std::string(SKH_CORPUS_DIR); }
};
