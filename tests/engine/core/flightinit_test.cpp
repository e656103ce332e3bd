// Flight initialisation: its log markers in order, the version check, the
// unknown-airport page and the interface watches.
#include <algorithm>
#include <strings.h>

#include "engine/core/core_env.h"
#include "engine/core/flightinit.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/simdata.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/simlink.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/monitor.h"
#include "engine/state/device.h"
#include "engine/state/flightinit.h"
#include "engine/state/interface.h"
#include "engine/state/worldinputs.h"
#include "platform/win/textfile.h"

namespace {

// The aircraft identification: a title when the test has an aircraft.
const char* AircraftForTest = "Test Jet";
// The value -1 means that MakeFailure has not run since SetUp, so a draw made at 0 percent can
// still be told from no draw.
int FailurePctAtDraw = -1;
int FoCalloutResets = 0;
int CalloutFlagResets = 0;

} // namespace

// This and the next three functions stand outside the unnamed namespace, so they have external
// linkage and calls from the engine code reach them. It returns 1 for an empty title too, so a
// test signals an unknown aircraft through the title and not through the result.
int SA(int) {
    scpy(FlightInit.AircraftTitle, sizeof FlightInit.AircraftTitle, AircraftForTest);
    return 1;
}
// Copies the percentage in force at the moment of the call, so a test sees what the draw worked
// with whatever happens to the profile later.
void MakeFailure() { FailurePctAtDraw = Profile.FailurePct; }
void ResetFOCallouts() { ++FoCalloutResets; }
void ResetCalloutFlags() { ++CalloutFlagResets; }

namespace {

// Starts each test from a run that can go all the way: configuration loaded, folder access
// confirmed, logbook present and an aircraft title given. A test then spoils the one condition it
// is about and runs IA().
class FlightInitTest : public CoreEnv {
protected:
    // The base class prepares its environment first. The FlightInit fields are filled in after
    // ResetFlightInitState, because a reset placed later could undo them.
    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        ResetFlightInitState();
        ResetInterfaceState();
        ResetWorldInputs();
        // No test expects page -1, so an expected page, page 0 included, must have been set by the
        // run itself.
        Pages.PageId = -1;
        AircraftForTest = "Test Jet";
        FailurePctAtDraw = -1;
        FoCalloutResets = CalloutFlagResets = 0;
        ResetSimLinkState();
        FlightInit.ConfigLoaded = 1;
        FlightInit.FolderAccessConfirmed = 1;
        FlightInit.LogbookExists = 1;
        Options.DisableAssignments = 1;
    }
    // The engine's state is global and outlives the fixture, so it is reset here for the next
    // test. The base class goes last, the reverse of SetUp.
    void TearDown() override {
        ResetSimLinkState();
        ResetFlightInitState();
        ResetInterfaceState();
        CoreEnv::TearDown();
    }
    // For lines whose end varies, such as the text after "Base: ". Searching backwards from
    // position 0 can match only at the start of the line, which makes rfind a starts-with test.
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (const std::string& l : LogTexts())
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // Reads the whole log, so after several runs in one test the markers of all of them follow one
    // another. Any line that begins with "IA(" counts, even one with more text after the bracket.
    std::vector<std::string> Markers() const {
        std::vector<std::string> out;
        for (const std::string& l : LogTexts())
            if (l.rfind("IA(", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(FlightInitTest, MarkersAppearInOrderAndAnUnknownAirportOpensPage8) {
    EXPECT_EQ(IA(), 0);
    // IA(4) is not in the list because this run ends on page 8; the next test expects that marker
    // only on page 10.
    const std::vector<std::string> want = {"IA(0)", "IA(0.5)", "IA(1)", "IA(2)",  "IA(3)", "IA(8)",
                                           "IA(9)", "IA(10)",  "IA(11)", "IA(12)", "IA(13)", "IA(99)"};
    EXPECT_EQ(Markers(), want);
    EXPECT_EQ(Pages.PageId, 8);   // the empty airport table knows no airport
    EXPECT_EQ(CountPrefix("ERROR, Airport Unknown.  Base: "), 1);
    EXPECT_TRUE(Logged("SCT=30"));
    EXPECT_EQ(FlightInit.Sct, 30);
}

TEST_F(FlightInitTest, KnownAirportOpensPage10UnlessTheAircraftOrItsMapMismatch) {
    struct Case {
        const char* name;
        int configCode, configFlag, mappings, acknowledged;
        int page;
        // Null when neither mismatch line may be logged.
        const char* line;
    };
    // "config code 10" also has 3 mapping mismatches and still expects page 9, so the
    // configuration mismatch goes before the mapping one. Code 2 shows that a nonzero code alone
    // does not open the notice.
    const Case cases[] = {
        {"clean", 0, 0, 0, 0, 10, nullptr},
        {"config code 1", 1, 0, 0, 0, 9, "Config Mismatch Issued"},
        {"config code 10", 10, 0, 3, 0, 9, "Config Mismatch Issued"},
        {"config flag", 0, 1, 0, 0, 9, "Config Mismatch Issued"},
        {"other config code", 2, 0, 0, 0, 10, nullptr},
        {"mapping", 0, 0, 3, 0, 4, "Mapping Mismatch Issued"},
        {"mapping acknowledged", 0, 0, 3, 1, 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAirportState();
        AirportTable.Count = 1;
        scpy(AirportTable.Icao[0], sizeof AirportTable.Icao[0], "KBFI");
        // The aircraft is put 0.0001 degrees away from the airport on both axes: near enough to be
        // matched, yet different enough to show below whether the position was replaced.
        AirportTable.Lat[0] = 47.53;
        AirportTable.Lon[0] = -122.30;
        Monitor.AircraftLatitude = 47.5301;
        Monitor.AircraftLongitude = -122.3001;
        FlightInit.ConfigMismatch = c.configCode;
        FlightInit.ConfigMismatchFlag = c.configFlag;
        FlightInit.MappingMismatches = c.mappings;
        FlightInit.MappingAcknowledged = c.acknowledged;
        // The log keeps growing from case to case, so only the lines added after this point belong
        // to the current run.
        const size_t before = LogTexts().size();
        IA();
        const std::vector<std::string> all = LogTexts();
        const std::vector<std::string> run(all.begin() + static_cast<long>(before), all.end());
        const auto count = [&run](const std::string& text) { return std::count(run.begin(), run.end(), text); };
        EXPECT_EQ(count("Current Airport: KBFI ptr 0 (others: 1)"), 1);
        EXPECT_EQ(Pages.PageId, c.page);
        EXPECT_EQ(LinkInputs.Stage, 0);
        // The exact table value, no longer 47.5301: the run has moved the monitor's position onto
        // the airport.
        EXPECT_EQ(Monitor.AircraftLatitude, 47.53);
        // The sum rules out both lines together and either one twice; the check after it makes
        // sure that the right one was logged.
        EXPECT_EQ(count("Config Mismatch Issued") + count("Mapping Mismatch Issued"), c.line ? 1 : 0);
        if (c.line) {
            EXPECT_EQ(count(c.line), 1);
        }
        // Only a flight still on page 10 looks for the pilot's open flight.
        EXPECT_EQ(count("IA(4)"), c.page == 10 ? 1 : 0);
    }
    // This fixture's own TearDown resets neither of these.
    ResetAirportState();
    ResetMonitorState();
}

TEST_F(FlightInitTest, ConfigurationFileWrittenByTheIdentificationOpensTheNotice) {
    for (const int notice : {1, 10}) {
        SCOPED_TRACE(notice);
        ResetAirportState();
        AirportTable.Count = 1;
        scpy(AirportTable.Icao[0], sizeof AirportTable.Icao[0], "KBFI");
        AirportTable.Lat[0] = 47.53;
        AirportTable.Lon[0] = -122.30;
        Monitor.AircraftLatitude = 47.5301;
        Monitor.AircraftLongitude = -122.3001;
        // Set on Plane, while FlightInit.ConfigMismatch is left alone, so page 9 has to come from
        // this notice. The values are the two codes that open page 9 in the test above.
        Plane.AircraftConfigNotice = notice;
        IA();
        EXPECT_EQ(Pages.PageId, 9);
    }
    Plane.AircraftConfigNotice = 0;
    ResetAirportState();
    ResetMonitorState();
}

TEST_F(FlightInitTest, VersionMismatchStopsAtPage46WithoutTheLastMarker) {
    FlightInit.EngineStateVersion = 7;
    IA();
    EXPECT_TRUE(Logged("ERROR: Version mismatch found 7 expected 8"));
    EXPECT_EQ(Pages.PageId, 46);
    // Even IA(0) is absent, so a version mismatch ends the run before the first marker.
    EXPECT_TRUE(Markers().empty());
}

// A first start without a logbook writes one; the log claims the new
// logbook only when the write went through.
TEST_F(FlightInitTest, FirstStartSaysNewLogCreatedOnlyWhenItWasWritten) {
    struct Case {
        const char* airline;
        bool written;
    };
    // The airline's name becomes the log's file name. The backslash in the second one points into
    // a folder "No" that the test never creates, so that write fails.
    for (const Case c : {Case{"First Air", true}, Case{"No\\Such", false}}) {
        SCOPED_TRACE(c.airline);
        scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, c.airline);
        // Set again for each case, since a successful run leaves it at 1.
        FlightInit.LogbookExists = 0;
        const size_t before = LogTexts().size();
        IA();
        const std::vector<std::string> all = LogTexts();
        const std::vector<std::string> run(all.begin() + static_cast<long>(before), all.end());
        const auto count = [&run](const std::string& text) { return std::count(run.begin(), run.end(), text); };
        // The attempt is logged in both cases; only the line about its outcome differs.
        EXPECT_EQ(count("Writelog(0) Location 04"), 1);
        EXPECT_EQ(count("New Log Created"), c.written ? 1 : 0);
        EXPECT_EQ(count("ERROR: New Log not created, the logbook could not be written"), c.written ? 0 : 1);
        if (c.written) {
            EXPECT_TRUE(std::filesystem::exists(win::HostPath("C:\\FSX\\Skyhollow\\Data\\First Air.log")));
        }
    }
}

// SetUp left ConfigLoaded at 1, so the 0 found here was written by the run, which stops after its
// second marker.
TEST_F(FlightInitTest, UnknownAircraftReturnsAtPage9AndUnconfigures) {
    AircraftForTest = "";
    IA();
    EXPECT_EQ(Pages.PageId, 9);
    EXPECT_EQ(FlightInit.ConfigLoaded, 0);
    EXPECT_EQ(Markers(), (std::vector<std::string>{"IA(0)", "IA(0.5)"}));
}

TEST_F(FlightInitTest, WithoutConfigurationPage0AndNoFailureDrawn) {
    FlightInit.ConfigLoaded = 0;
    FlightInit.FolderAccessConfirmed = 1;
    // Folders has a ConfigLoaded of its own; only the one in FlightInit is 0 here.
    Folders.ConfigLoaded = 1;
    IA();
    EXPECT_EQ(Pages.PageId, 0);
    EXPECT_TRUE(Logged("IA(-99) CV 0, PE 1."));
    const auto m = Markers();
    // The run skips IA(9) but still reaches its last marker.
    EXPECT_EQ(std::count(m.begin(), m.end(), "IA(9)"), 0);
    EXPECT_EQ(m.back(), "IA(99)");
    // Clearing the previous flight clears the crew's callouts even without a
    // configuration; the flight's callout flags are reset only with one.
    EXPECT_EQ(FoCalloutResets, 1);
    EXPECT_EQ(CalloutFlagResets, 0);
}

TEST_F(FlightInitTest, OptionsThatCannotBeReadWholeOpenTheConfigurationErrorPage) {
    win::ForgetTextFiles();
    // The length is given because the text holds a NUL, at which a plain C string would end.
    const std::string damaged("\x8F\x01\x00\xFFK", 5);
    WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", "PILOT=1,Jordan Avery,1,0,19850412,15,3,3\n");
    WriteText("C:\\FSX\\Skyhollow\\Config\\options.cfg", damaged);
    FlightInit.ConfigLoaded = 0;
    IA();
    EXPECT_EQ(Pages.PageId, 0) << "the page says which file and why";
    EXPECT_EQ(FlightInit.ConfigLoaded, 0);
    EXPECT_STREQ(Options.OptionsFileError, "it is not text (byte 0x01 at offset 1)");
    // The damaged file must stay byte for byte as it was, so a start may not write options over
    // what it could not read.
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Config\\options.cfg"), damaged);
    win::ForgetTextFiles();
}

TEST_F(FlightInitTest, AircraftPublishingFailuresGetsNoneAndWatchesAreArmed) {
    Profile.FailurePct = 7;
    IA();
    EXPECT_EQ(FailurePctAtDraw, 7);

    // The module reports the aircraft's ORVOFLAG.
    int slot = FindLvar("ORVOFLAG,enum");   // registered by the first run
    if (slot < 0) slot = AddLvar("ORVOFLAG,enum");
    ModuleLink.Values[slot] = 1;
    ModuleLink.Arrived = 1;
    ModuleLink.PollReplies = 1;
    InterfaceState.ENGINES = 48 + 1;
    InterfaceState.GFORCE = 10000;
    InterfaceState.GEAR = 3;
    IA();
    // The first run left 7 here, so 0 proves that a second draw took place, with the percentage at
    // zero.
    EXPECT_EQ(FailurePctAtDraw, 0);
    EXPECT_EQ(Adapters.OrvoEngineCount, 2);
    EXPECT_EQ(Adapters.WatchOrvoGForce, 1);
    // The test gives no vertical speed value, so this watch stays off while the other two are
    // armed.
    EXPECT_EQ(Adapters.WatchOrvoVSpeed, 0);
    EXPECT_EQ(Adapters.WatchOrvoGears, 1);
    EXPECT_TRUE(Logged("Watching 2 ORVO Engines"));
    EXPECT_TRUE(Logged("Watching ORVO Gears"));
}

// The unknown airport's page reports the simulator's position, and the
// monitor takes it as the aircraft's.
TEST_F(FlightInitTest, AnUnknownAirportTakesTheAircraftPositionFromTheSimulator) {
    ClearStandInVars();
    // Both numbers are exact in binary, so the equality checks below hold without a tolerance.
    // They also lie far from the monitor's earlier position, which therefore cannot pass for them.
    SetStandInVar("(A:PLANE LATITUDE,degrees)", 12.5);
    SetStandInVar("(A:PLANE LONGITUDE,degrees)", -45.25);
    Monitor.AircraftLatitude = 47.53;
    Monitor.AircraftLongitude = -122.30;
    IA();
    EXPECT_EQ(Pages.PageId, 8);
    EXPECT_EQ(Monitor.AircraftLatitude, 12.5);
    EXPECT_EQ(Monitor.AircraftLongitude, -45.25);
    EXPECT_EQ(CountPrefix("ERROR, Airport Unknown.  Base: "), 1);
    ClearStandInVars();
    ResetMonitorState();
}

// A logbook that disappears between two starts in one run is written anew
// by the second.
TEST_F(FlightInitTest, ALogbookRemovedBeforeALaterStartIsCreatedAgain) {
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "First Air");
    const std::filesystem::path log = win::HostPath("C:\\FSX\\Skyhollow\\Data\\First Air.log");
    FlightInit.LogbookExists = 0;
    IA();
    ASSERT_TRUE(std::filesystem::exists(log));
    // LogbookExists is deliberately not set back to 0, so the second run has to notice by itself
    // that the file has gone.
    std::filesystem::remove(log);
    const size_t before = LogTexts().size();
    IA();
    const std::vector<std::string> all = LogTexts();
    const std::vector<std::string> run(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(std::count(run.begin(), run.end(), "Writelog(0) Location 04"), 1);
    EXPECT_EQ(std::count(run.begin(), run.end(), "New Log Created"), 1);
    EXPECT_TRUE(std::filesystem::exists(log));
    EXPECT_EQ(FlightInit.LogbookExists, 1);
}

// An airline that asks for its ATC name sends a mismatching aircraft to
// page 7; the names are compared without regard to case.
TEST_F(FlightInitTest, TheAirlinesAtcNameCheckOpensPage7OnAMismatch) {
    struct Case {
        int required;
        const char* simName;
        bool page7;
    };
    // The third case repeats the mismatching name with the check switched off, so the name alone
    // does not open page 7.
    const Case cases[] = {
        {1, "Other Wings", true},
        {1, "SKYHOLLOW air", false},
        {0, "Other Wings", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.simName);
        ClearStandInVars();
        // Finds the text datum by name and writes straight into the state block at its offset, as
        // if the simulator had sent it.
        for (int i = 0; i < SimStateDatumCount; ++i) {
            if (StateDatums[i].Kind != 'T' || strcasecmp(StateDatums[i].Name, "ATC AIRLINE") != 0) continue;
            const int at = StateDatumOffset(i);
            // The copy below writes no terminator, so the field is zeroed first. Otherwise "Other
            // Wings", 11 characters, written over "SKYHOLLOW air", 13 characters, would keep the
            // "ir" at the end.
            std::memset(StateBlock.Bytes + at, 0, static_cast<size_t>(StateDatums[i].Size));
            std::memcpy(StateBlock.Bytes + at, c.simName, std::strlen(c.simName));
        }
        Airline.Loaded = 1;
        Airline.RequiredAc = c.required;
        scpy(Airline.AtcName, sizeof Airline.AtcName, "Skyhollow Air");
        IA();
        // Compares two truths, so a case without a mismatch may end on any page but 7.
        EXPECT_EQ(Pages.PageId == 7, c.page7);
    }
    ClearStandInVars();
    // This fixture's TearDown does not reset Airline, so the name check is switched off by hand.
    Airline.RequiredAc = 0;
    Airline.AtcName[0] = '\0';
}

} // namespace
