#pragma once
// The scratch simulator root of the airport tests with a Data\Metars
// folder, every record the weather reads reset, the program log open, and
// the simulator's zulu clock set through the state block.
#include <cstring>
#include <string>

#include "corpus.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/vars.h"
#include "engine/state/flightrecord.h"
#include "engine/state/planning.h"
#include "engine/state/simlink.h"
#include "engine/state/weather.h"
#include "engine/weather/weather.h"
#include "tests/engine/world/airport_fixture.h"

class WeatherEnv : public SimRootFixture {
protected:
    void SetUp() override {
        SimRootFixture::SetUp();
        std::filesystem::create_directories(root / "SIM/Skyhollow/Data/Metars");
        ResetSimLinkState();
        ResetWeatherState();
        std::memset(&OpenFlight.Code, 0, sizeof OpenFlight.Code);
        CurrentFlight.DestinationIndex = CurrentFlight.AlternateIndex = CurrentFlight.DepartureIndex = -1;
        CurrentAirport.Index = -1;
        CreateLog();
        SetZulu(2022, 62, 12, 30, 3, 3);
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

    // Uses a weather file of the data folder as the file source.
    void UseWeatherFile(const std::string& name, const std::string& text) const {
        WriteHost("SIM/Skyhollow/Data/Metars/" + name, text);
        Profile.MetarSource = 1;
        Profile.MetarFormat = 2;
        const std::string path = "C:\\SIM\\Skyhollow\\Data\\Metars\\" + name;
        scpy(Profile.MetarData, sizeof Profile.MetarData, path.c_str());
        scpy(Profile.MetarFormat2Folder, sizeof Profile.MetarFormat2Folder, path.c_str());
    }

    int CountLogged(const std::string& text) const {
        const std::string log = LogText();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    // Where SKH_CORPUS_DIR says, as every test of the corpus reads it.
    static std::string CorpusDir() { return corpus::Dir(); }
};
