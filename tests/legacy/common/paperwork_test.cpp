// The release, preflight and manifest files and the flight-plan reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/common/paperwork.h"
#include "legacy/common/planning.h"
#include "legacy/common/weather.h"
#include "legacy_env.h"
#include "world_fake_sim.h"

namespace {

using namespace legacy;

// Binary mode keeps the fixture's bytes as they are, line ends included, on every platform. A
// fixture that can't be opened gives an empty string rather than an error, so a wrong name shows
// up only as failed expectations in the calling test.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(SKH_TEST_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only a full \r\n ends a line: text after the last one is dropped, and a file written with bare
// \n would give no lines at all. The release tests therefore check the line ends along with the
// content.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Compares whole lines, so padding and trailing blanks count. Tests that know only the start of a
// line use rfind(prefix, 0) == 0 instead.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// The functions under test take hardly any arguments; they work on global records such as Plan,
// CurrentFlight, Manifest and Preflight. This fixture puts those globals into a known state, and
// each test then changes just the fields it is about.
class Paperwork : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        worldfake::Reset();
        ResetLoading();
        Plan = LegacyPlannedFlight{};
        CurrentFlight = FlightRecord{};
        Generated = FlightGenState{};
        WxText = WeatherTexts{};
        Preflight = PreflightState{};
        ActivePlan = LegacyFlightPlan{};
        ReleaseInfo = ReleaseNotes{};
        PaperworkWriteHook = nullptr;
        std::snprintf(Airline.Name, sizeof Airline.Name, "Cascadia Connect");
        std::snprintf(Airline.ShortName, sizeof Airline.ShortName, "CASC");
        // 15 March 2011, 14:05 UTC.
        int* d = worldfake::State().date;
        // The order is year, day of the year, hour, minute. Day 74 of 2011 is 31 + 28 + 15, hence
        // 15 March; a leap year would make it the 14th.
        d[0] = 2011, d[1] = 74, d[2] = 14, d[3] = 5;
        CurrentFlight.Logno = 1234;
        // Five bytes are four letters plus the terminating zero.
        std::memcpy(CurrentFlight.SRC, "KSEA", 5);
        std::memcpy(CurrentFlight.DST, "KPDX", 5);
        Plan.Ete = 52;
    }
    void TearDown() override {
        // TearDown also runs after a fatal ASSERT, so a failing write hook can't leak out of the
        // test that set it.
        PaperworkWriteHook = nullptr;
        LegacyEnv::TearDown();
    }
    // The default name is the short name CASC plus log number 1234, with Seq still 0. A nonzero
    // Seq adds a suffix, so such tests pass their own name.
    std::vector<std::string> Release(const char* name = "Data/Manifests/CASC_release_1234.txt") {
        return Lines(Get(name));
    }
};

TEST_F(Paperwork, AReleaseWithoutManifestOrAlternateSaysSo) {
    ASSERT_EQ(WriteRelease(), 1);
    const auto lines = Release();
    // Must stop the test, not just fail it: the lines below index up to lines[5] without a check.
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[0], "CASCADIA CONNECT              DISPATCH RELEASE            SKYHOLLOW 1.02.00");
    EXPECT_EQ(lines[1], "                           P R E L I M I N A R Y");
    // No departure time is planned, so the header shows the simulator clock with a Z and no
    // arrival. With planned times it shows local ones marked L.
    EXPECT_EQ(lines[3], "FLIGHT 1234 KSEA-KPDX    15-MAR-11 14:05Z");
    // The label and its blank take 9 columns and the registration is padded to 16, which puts OUT
    // at column 25. The 18 letters used below push OUT to column 27 instead of being cut.
    EXPECT_EQ(lines[5].substr(0, 25), "AIRCRAFT                 ");
    EXPECT_EQ(lines[5].substr(25), "OUT: _______             OFF: _______");
    // A long registration is written whole; the columns follow it.
    std::snprintf(Aircraft.AtcId, sizeof Aircraft.AtcId, "N123-LONG-REGISTRY");
    ASSERT_EQ(WriteRelease(), 1);
    EXPECT_EQ(Release()[5], "AIRCRAFT N123-LONG-REGISTRYOUT: _______" + std::string(11, ' ') + "OFF: _______");
    // The variable still holds the first release, written before the registration was changed.
    EXPECT_FALSE(Has(lines, "CREW INFORMATION:"));
    EXPECT_FALSE(Has(lines, "LOAD MANIFEST:"));
    EXPECT_TRUE(Has(lines, "KSEA METAR not available"));
    EXPECT_TRUE(Has(lines, " METAR not available"));   // no alternate: an empty ICAO
    EXPECT_TRUE(Has(lines, "KPDX TAF not available"));
    bool none = false;
    for (const std::string& l : lines) none = none || l.rfind("NONE       0LB", 0) == 0;
    EXPECT_TRUE(none);
    EXPECT_TRUE(Has(lines, "- MANIFEST DATA NOT AVAILABLE."));
    EXPECT_TRUE(Has(lines, "- FLIGHT PLAN DATA NOT AVAILABLE."));
    EXPECT_TRUE(Has(lines, "- DISPATCHED WITHOUT ALTERNATE."));
    EXPECT_EQ(lines.back(), "- ARRIVAL WINDOW 10 MINS EARLY TO 5 MINS LATE.");
}

TEST_F(Paperwork, AScheduledReleaseCarriesItsTimesCrewManifestAndWeather) {
    // Times are hour and minute digits in one integer: 730 prints as 07:30L and the arrival 905 as
    // 09:05L.
    Plan.DepartureTime = 730;
    CurrentFlight.Arrival = 905;
    CurrentFlight.Seq = 1;
    std::memcpy(CurrentFlight.ALT, "KEUG", 5);
    std::snprintf(Profile.Dispatchers[0], sizeof Profile.Dispatchers[0], "Dana Reyes");
    Profile.DispatcherCount = 1;
    Manifest.Count = 1;
    Manifest.Lines[0] = ManifestLine{"Passengers", "Pax", 3, 510, 0, 1};
    Plan.Payload = 510;
    std::snprintf(WxText.DepartureMetar, sizeof WxText.DepartureMetar, "%s",
                  "KSEA 151353Z 16008KT 10SM FEW030 BKN045 11/05 A3001 RMK AO2 SLP170 T01110050 "
                  "10117 20083 53012");
    std::snprintf(ReleaseInfo.DestinationGate, sizeof ReleaseInfo.DestinationGate, "GATE C12");
    ASSERT_EQ(WriteRelease(), 1);
    const auto lines = Release("Data/Manifests/CASC_release_1234_1.txt");
    EXPECT_NE(lines[1], "                           P R E L I M I N A R Y");
    EXPECT_TRUE(Has(lines, "FLIGHT 1234 KSEA-KPDX    15-MAR-11 07:30L ARRIVE 09:05L"));
    EXPECT_TRUE(Has(lines, "CREW INFORMATION:"));
    EXPECT_TRUE(Has(lines, "DISP: DANA REYES         / ________________________________ (SIGNED)"));
    EXPECT_TRUE(Has(lines, " 1)   3 Pax      Passengers              510LB"));
    // The METAR wraps after its last blank within 70 characters.
    EXPECT_TRUE(Has(lines, "KSEA 151353Z 16008KT 10SM FEW030 BKN045 11/05 A3001 RMK AO2 SLP170"));
    // The first part is 66 characters long and the next group would bring it to 76, past the limit
    // of 70. The rest goes on a line of its own, indented by four blanks, and the blank at the
    // break is dropped.
    EXPECT_TRUE(Has(lines, "    T01110050 10117 20083 53012"));
    EXPECT_FALSE(Has(lines, "- MANIFEST DATA NOT AVAILABLE."));
    EXPECT_FALSE(Has(lines, "- DISPATCHED WITHOUT ALTERNATE."));
    EXPECT_TRUE(Has(lines, "- ON ARRIVAL EXPECT TAXI TO GATE C12."));
}

TEST_F(Paperwork, AShortNameThatIsNoFileNameWritesAndReadsNothing) {
    // Covers path separators of both kinds, the parent directory, a drive colon, wildcards, a pipe
    // and a control character. Both writers and both readers must refuse each name, since all four
    // build a path from it.
    for (const char* name : {"../x", "..", "C:", "a\\b", "a/b", "A*", "A?B", "A|B", "A\tB"}) {
        std::snprintf(Airline.ShortName, sizeof Airline.ShortName, "%s", name);
        EXPECT_EQ(WriteRelease(), -1) << name;
        EXPECT_EQ(WriteManifest(), -1) << name;
        EXPECT_EQ(LoadManifest(), -1) << name;
        EXPECT_EQ(ReadPreflight(), -1) << name;
    }
    // Refusal comes before anything touches the disk: not even the directory has been created.
    EXPECT_FALSE(Exists("Data/Manifests"));
    EXPECT_TRUE(Logged("Paperwork: airline short name '../x' is no file name; no release file"));
    // No airline at all: the release has a name of its own.
    Airline.ShortName[0] = '\0';
    // An empty name is not a refused one. The release then uses a fixed name without the log
    // number, unlike the manifest and preflight files, which keep the number and start with an
    // underscore.
    EXPECT_EQ(WriteRelease(), 1);
    EXPECT_TRUE(Exists("Data/Manifests/Release.txt"));
}

TEST_F(Paperwork, AShortNameWithBlanksNamesItsFiles) {
    std::snprintf(Airline.ShortName, sizeof Airline.ShortName, "Cascadia Connect");
    Manifest.Count = 1;
    Manifest.Lines[0] = ManifestLine{"Parcels", "Box", 2, 60, 1, 0};
    EXPECT_EQ(WriteRelease(), 1);
    EXPECT_EQ(WriteManifest(), 1);
    EXPECT_TRUE(Exists("Data/Manifests/Cascadia Connect_release_1234.txt"));
    EXPECT_TRUE(Exists("Data/Manifests/Cascadia Connect_manifest_1234.txt"));
    // Clearing the count makes sure that the 1 expected below comes from the file and not from the
    // table still in memory.
    Manifest.Count = 0;
    EXPECT_EQ(LoadManifest(), 1);
    EXPECT_EQ(Manifest.Count, 1);
}

// An airline without a short name still has its paperwork: the names are
// built from the empty text as it stands.
TEST_F(Paperwork, AnEmptyShortNameNamesTheFilesWithoutIt) {
    Airline.ShortName[0] = '\0';
    Manifest.Count = 1;
    Manifest.Lines[0] = ManifestLine{"Parcels", "Box", 2, 60, 1, 0};
    EXPECT_EQ(WriteManifest(), 1);
    EXPECT_TRUE(Exists("Data/Manifests/_manifest_1234.txt"));
    Manifest.Count = 0;
    EXPECT_EQ(LoadManifest(), 1);
    EXPECT_EQ(Manifest.Count, 1);
    // These lines end in bare \n, which the reader accepts although the writers produce \r\n.
    Put("Data/Manifests/_preflight_1234.txt", "ETE=95\nFUEL=12300\n");
    EXPECT_EQ(ReadPreflight(), 1);
    EXPECT_EQ(Preflight.Ete, 95);
    EXPECT_EQ(Preflight.Fuel, 12300);
}

TEST_F(Paperwork, AFailedWriteLeavesThePreviousFileWhole) {
    Manifest.Count = 1;
    Manifest.Lines[0] = ManifestLine{"Parcels", "Box", 2, 60, 1, 0};
    ASSERT_EQ(WriteRelease(), 1);
    ASSERT_EQ(WriteManifest(), 1);
    // Nothing existed before the first write, so no deletion may be logged. The message appears
    // only once a second write replaces the file.
    EXPECT_FALSE(Logged("WriteRelease deleted ./Skyhollow/Data/Manifests\\CASC_release_1234.txt"));
    // A second write takes the place of the first.
    ASSERT_EQ(WriteRelease(), 1);
    ASSERT_EQ(WriteManifest(), 1);
    EXPECT_TRUE(Logged("WriteRelease deleted ./Skyhollow/Data/Manifests\\CASC_release_1234.txt"));
    EXPECT_TRUE(Logged("WriteManifest deleted ./Skyhollow/Data/Manifests\\CASC_manifest_1234.txt"));
    const std::string release = Get("Data/Manifests/CASC_release_1234.txt");
    const std::string manifest = Get("Data/Manifests/CASC_manifest_1234.txt");
    // A hook that returns 0 makes the write fail. It takes effect for the release and the manifest
    // alike.
    PaperworkWriteHook = [](const char*) { return 0; };
    // Changes the content to be written, so a manifest replaced in spite of the failure would show
    // 9 units instead of 2 and differ from the saved text.
    Manifest.Lines[0].Units = 9;
    EXPECT_EQ(WriteRelease(), -1);
    EXPECT_EQ(WriteManifest(), -1);
    EXPECT_EQ(Get("Data/Manifests/CASC_release_1234.txt"), release);
    EXPECT_EQ(Get("Data/Manifests/CASC_manifest_1234.txt"), manifest);
}

TEST_F(Paperwork, TheManifestReadsBackAsWritten) {
    Manifest.Count = 3;
    Manifest.Lines[0] = ManifestLine{"Passengers", "Pax", 3, 510, 0, 1};
    Manifest.Lines[1] = ManifestLine{"Tulips, red", "Crates", 4, 2000, 1, 0};   // a comma of its own
    Manifest.Lines[2] = ManifestLine{"Mail", "Bag", 1, 40, 2, 0};
    ASSERT_EQ(WriteManifest(), 1);
    // The columns are line number from 1, units, code, description and weight. The comma inside a
    // description becomes a blank, which leaves two blanks in "Tulips  red" and keeps the line at
    // five fields; reading back does not restore it.
    EXPECT_EQ(Get("Data/Manifests/CASC_manifest_1234.txt"),
              "1,3,Pax,Passengers,510\r\n2,4,Crates,Tulips  red,2000\r\n3,1,Bag,Mail,40\r\n");
    Manifest = ManifestTable{};
    ASSERT_EQ(LoadManifest(), 1);
    ASSERT_EQ(Manifest.Count, 3);
    EXPECT_EQ(Manifest.Built, 1);   // the pages show a manifest read back
    // The file has no column for this flag, so the reader has to derive it from the others.
    EXPECT_EQ(Manifest.Lines[0].Passenger, 1);
    EXPECT_EQ(Manifest.Lines[1].Units, 4);
    EXPECT_STREQ(Manifest.Lines[1].Code, "Crates");
    EXPECT_STREQ(Manifest.Lines[1].Description, "Tulips  red");
    // The file holds no total either; it is summed while reading: 510 + 2000 + 40.
    EXPECT_EQ(Manifest.Weight, 2550);
    // A short line keeps what it had; a missing file reads nothing.
    Put("Data/Manifests/CASC_manifest_1234.txt", "1,2,Box\r\n");
    // Three of five fields are enough for a line to count. The table is replaced, not extended:
    // one line remains of the earlier three, and its missing weight reads as 0.
    ASSERT_EQ(LoadManifest(), 1);
    ASSERT_EQ(Manifest.Count, 1);
    EXPECT_EQ(Manifest.Lines[0].Units, 2);
    EXPECT_STREQ(Manifest.Lines[0].Code, "Box");
    EXPECT_EQ(Manifest.Lines[0].Weight, 0);
    // Another log number means another file name, and no such file exists.
    CurrentFlight.Logno = 99;
    EXPECT_EQ(LoadManifest(), -1);
}

TEST_F(Paperwork, ThePreflightFileBringsThePlanAndTheWholeTaf) {
    CurrentFlight.Seq = 1;
    EXPECT_EQ(ReadPreflight(), -1);
    std::filesystem::create_directories(sim / "Skyhollow/Data/Manifests");
    Put("Data/Manifests/CASC_preflight_1234_1.txt", Fixture("preflight.txt"));
    ASSERT_EQ(ReadPreflight(), 1);
    EXPECT_STREQ(Preflight.From, "KSEA");
    EXPECT_STREQ(Preflight.FlightPlan, "C:\\FSX\\Flight Plans\\KSEA to KPDX.pln");
    EXPECT_EQ(Preflight.Ete, 52);
    EXPECT_EQ(Preflight.Fuel, 4300);
    EXPECT_EQ(Preflight.Gate[0], 3);
    EXPECT_EQ(Preflight.Gate[1], 12);
    EXPECT_EQ(Preflight.WindSpeedDest, 12);
    EXPECT_EQ(Preflight.TempDep, 11);
    EXPECT_STREQ(Preflight.WindsAloft, "3000 1808 6000 2015");
    EXPECT_STREQ(Preflight.Taf, "TAF KPDX 151120Z 1512/1612 18012KT P6SM BKN040 FM151800 20015G25KT 5SM -RA OVC025 "
                                "FM160200 22010KT P6SM SCT030");
    // A line without a key of the file belongs to the TAF wherever it
    // follows it.
    Put("Data/Manifests/CASC_preflight_1234_1.txt",
        "TAF=TAF KPDX 151120Z 1512/1612 18012KT\nWINDS=180 AT 12\n    FM151800 20015G25KT\n");
    // The indented last line has no key, so it is joined to the TAF with a single blank, even
    // though WINDS came in between and keeps its own value.
    ASSERT_EQ(ReadPreflight(), 1);
    EXPECT_STREQ(Preflight.WindsDest, "180 AT 12");
    EXPECT_STREQ(Preflight.Taf, "TAF KPDX 151120Z 1512/1612 18012KT FM151800 20015G25KT");
    // Without a GATE line both gate values are -1.
    Put("Data/Manifests/CASC_preflight_1234_1.txt", "ETE=40\n");
    ASSERT_EQ(ReadPreflight(), 1);
    EXPECT_EQ(Preflight.Gate[0], -1);
    EXPECT_EQ(Preflight.Gate[1], -1);
}

TEST_F(Paperwork, CoordinatesQuotesAndTags) {
    // North and east are positive, south and west negative. Minutes count 1/60 and seconds 1/3600
    // of a degree, so N47* 26.98' is about 47.44967. The degree mark may be an asterisk, the
    // two-byte UTF-8 sign or the single byte B0. An unknown letter, missing digits, a missing mark
    // or a latitude beyond 90 gives -1.
    const struct {
        const char* text;
        double want;
    } cases[] = {
        {"N47* 26.98'", 47 + 26.98 / 60},
        {"W122* 18.50'", -(122 + 18.5 / 60)},
        {"S33\xc2\xb0 56' 24.00\"", -(33 + 56 / 60.0 + 24 / 3600.0)},
        {"E151\xb0 10' 12.00\"", 151 + 10 / 60.0 + 12 / 3600.0},
        {"X47* 26.98'", -1},
        {"N", -1},
        {"N47 26.98", -1},
        {"N95* 00.00'", -1},
    };
    for (const auto& k : cases) EXPECT_NEAR(ParseLatLon(k.text), k.want, 1e-9) << k.text;
    char out[16];
    // Leading blanks, tabs and the quotes go; the return value is the length of what was stored.
    EXPECT_EQ(StripQuotes(out, sizeof out, " \t\"KSEA\""), 4);
    EXPECT_STREQ(out, "KSEA");
    // The size includes the terminating zero, so a buffer of 4 takes three letters and the rest is
    // cut.
    EXPECT_EQ(StripQuotes(out, 4, "ABCDEFG"), 3);

    const char* line = "  <ATCWaypoint id=\"OLM\" kind='V'>text<ICAOIdent>OLM</ICAOIdent>";
    // The parser moves this position on, so repeated calls walk through the line tag by tag. It
    // has to be set back to 0 before another string is parsed.
    int pos = 0;
    PlnTag tag;
    ASSERT_EQ(ParsePlnTag(line, &pos, &tag, PlnAttrMax), 1);
    EXPECT_STREQ(tag.Name, "ATCWaypoint");
    ASSERT_EQ(tag.AttrCount, 2);
    EXPECT_STREQ(tag.AttrValue[0], "OLM");
    EXPECT_STREQ(tag.AttrName[1], "kind");
    // The text of a tag runs up to the next opening bracket, whether or not the tag has been
    // closed.
    EXPECT_STREQ(tag.Text, "text");
    ASSERT_EQ(ParsePlnTag(line, &pos, &tag, 0), 1);
    EXPECT_STREQ(tag.Name, "ICAOIdent");
    EXPECT_EQ(tag.AttrCount, 0);
    ASSERT_EQ(ParsePlnTag(line, &pos, &tag, 1), 1);
    // A closing tag is returned like any other, with the slash as part of its name, so callers
    // have to tell the two apart by it.
    EXPECT_STREQ(tag.Name, "/ICAOIdent");
    // The line is used up. The same -1 comes back below for a tag whose quote never closes.
    EXPECT_EQ(ParsePlnTag(line, &pos, &tag, 1), -1);
    pos = 0;
    EXPECT_EQ(ParsePlnTag("<open id=\"x", &pos, &tag, 1), -1);
}

TEST_F(Paperwork, TheFlightPlanGivesTheReleaseItsRouteTable) {
    Put("plan.pln", Fixture("KSEAKPDX.pln"));
    ASSERT_EQ(LoadFlightPlan("C:\\FSX\\Skyhollow\\plan.pln"), 1);
    ASSERT_EQ(ActivePlan.Count, 3);
    EXPECT_EQ(ActivePlan.CruiseAlt, 12000);
    EXPECT_STREQ(ActivePlan.Points[1].Ident, "OLM");
    EXPECT_STREQ(ActivePlan.Points[1].Airway, "V23");
    EXPECT_EQ(ActivePlan.Points[1].Kind, 'V');
    EXPECT_NEAR(ActivePlan.Points[0].Lat, 47 + 26 / 60.0 + 56 / 3600.0, 1e-9);
    EXPECT_EQ(ActivePlan.Points[2].Elevation, 31);
    EXPECT_EQ(LoadFlightPlan("C:\\FSX\\missing.pln"), -1);
    // A failed load does not keep the earlier plan: it leaves the active one empty, which is why
    // the file is loaded again below.
    EXPECT_EQ(ActivePlan.Count, 0);

    ASSERT_EQ(LoadFlightPlan("C:\\FSX\\Skyhollow\\plan.pln"), 1);
    Performance.CruiseSpeed = 240;
    Performance.ClimbSpeed = 160;
    Performance.DescentSpeed = 200;
    Performance.ClimbFpm = 1500;
    Performance.CruiseAlt = 12000;
    Performance.CruiseBurn = 20;
    Performance.ClimbBurn = 30;
    Performance.DescentBurn = 10;
    Plan.PlannedFuel = 4000;
    const int minutes = RouteWinds();
    // Only a plausible range is checked, so small changes in the climb, descent or wind arithmetic
    // don't break the test.
    EXPECT_GT(minutes, 20);
    EXPECT_LT(minutes, 60);
    // The first and last rows carry ground elevations, not the cruise altitude of 12000; the 31 of
    // the last row is the elevation read from the plan above.
    EXPECT_EQ(Route.Rows[0].Altitude, 433);
    EXPECT_EQ(Route.Rows[2].Altitude, 31);
    // Fuel must fall from row to row, starting below the 4000 planned.
    EXPECT_LT(Route.Rows[2].FuelLeft, Route.Rows[1].FuelLeft);
    EXPECT_LT(Route.Rows[1].FuelLeft, 4000);
    ASSERT_EQ(WriteRelease(), 1);
    const auto lines = Release();
    EXPECT_TRUE(Has(lines, "FLIGHTPLAN:         (CRUISE ALT: 12000FT)"));
    EXPECT_TRUE(Has(lines, "VIA    POS    FREQ   ALT   DIST  TIME  ETE  FUEL"));
    EXPECT_FALSE(Has(lines, "- FLIGHT PLAN DATA NOT AVAILABLE."));
    bool olm = false;
    // Checks just the airway and waypoint columns, as the distance, time and fuel further right
    // depend on the calculation.
    for (const std::string& l : lines) olm = olm || l.rfind("V23    OLM", 0) == 0;
    EXPECT_TRUE(olm);
}

} // namespace
