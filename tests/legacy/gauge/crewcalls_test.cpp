// The crew's further callouts and announcements of the callout period,
// the pages' requests for the crew, the applause, the emergency sequence
// and stopping every sound.
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/logbook.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/pushback.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"
#include "legacy_env.h"
#include "platform/sound/sound.h"

namespace {

using namespace legacy;

using legacytest::Draws;
using legacytest::Scripted;

// Runs the crew's callouts one period at a time and checks which clips land in the shared
// VoiceQueue, and for whom. Baseline puts the global flight, cabin and sound state at a quiet
// gate; a test then changes a few fields, steps the periods and reads the queue, the recorded keys
// or the flags. Table tests repeat this for many rows through RunCases. A derived fixture adds
// sound files so that played effects can be checked, and the closing tests drive the monitor and
// the callout period as well.
class CrewCallsTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        // Random draws come from this list through Scripted, which makes waits that depend on
        // chance repeatable. Draws left by an earlier test would change them, so the list is
        // emptied first.
        Draws().clear();
        SetRandomSource(Scripted);
        sound::ResetSound();
        Baseline();
    }
    void TearDown() override {
        SetRandomSource(nullptr);
        sound::ResetSound();
        LegacyEnv::TearDown();
    }
    // A flight parked at the gate before boarding, nothing due.
    void Baseline() {
        // Baseline also runs between the cases inside one test, where SetUp does not. The queue
        // has to come out empty: PAXBLT is expected in neighbouring rows, and one left over would
        // fail the check before the debounce.
        Aircraft.Copilot = 1;
        Aircraft.Attendants = 1;
        Aircraft.ServiceKind = 2;
        Aircraft.ServiceAgl = 2000;
        Aircraft.EngineType = 0;
        Aircraft.Pressurized = 0;
        Airline = LegacyAirline{};
        ResetSounds();
        ResetCabinState();
        ResetBoardingRun();
        ResetFlightCallouts();
        CurrentFlight = FlightRecord{};
        // These follow the assignment of a fresh record, which would otherwise overwrite them.
        CurrentFlight.MinG = CurrentFlight.MaxG = 10000;
        Mon.Flight.Passengers = 50;
        Mon.Flight.Status[0] = '\0';
        Mon.Flight.TouchdownRate = 0;
        Mon.ActualStage = StageLogin;
        Mon.OnGround = 1;
        Mon.GroundSpeed = 0;
        Mon.AboveGround = 0;
        Mon.FlightPhase = 0;
        Mon.PushbackState = 0;
        Mon.TakeoffAlert = Mon.LandingAlert = 0;
        Mon.TakeoffAbortSpeed = 80;
        Mon.EmergencyReturn = 0;
        // These values live in the simulated world, not in the globals reset above, so a light or
        // an open exit from one case would carry into the next.
        for (const char* v : {"INDICATED ALTITUDE", "VERTICAL SPEED", "PLANE BANK DEGREES", "LIGHT LANDING",
                              "LIGHT TAXI", "TRAILING EDGE FLAPS LEFT ANGLE", "EXIT OPEN"})
            sim::SetVar('A', v, 0, 0, "number");
        LocalHour(12);
        sim::SetLVar("ORVOBELTS", 0);
    }
    // The clock stands at 06:13 UTC: the local hour follows the time zone
    // (and night, from 20 h, with it).
    static void LocalHour(int h) { win::SetTimeZoneMinutes((h - 6) * 60); }
    // Debounces count calls, so no clock has to advance. Just CrewCallouts runs here; a test that
    // needs EmergencySequence or CalloutPeriod calls it itself.
    static void Periods(int n) {
        for (int i = 0; i < n; ++i) CrewCallouts();
    }
    // Requests of one speaker in queue order, without the chime.
    static std::vector<std::string> Said(int speaker) {
        // CrewCallouts adds to the queue and nothing here plays it, so the list holds the requests
        // made since the last Baseline.
        std::vector<std::string> out;
        for (int i = 0; i < VoiceQueue.Count; ++i) {
            const VoiceEntry& e = VoiceQueue.Entries[i];
            if (e.Speaker == speaker && std::strcmp(e.Clip, "DINGER") != 0) out.emplace_back(e.Clip);
        }
        return out;
    }
    static int Count(int speaker, const char* clip) {
        int n = 0;
        for (const std::string& s : Said(speaker)) n += s == clip;
        return n;
    }
    // The variable holds 2 for on and 1 for off, whereas GetBelts reports on as 1. HasBeltSign is
    // set too, because without it the aircraft counts as having no sign, as in the descent row
    // that does not call Belts.
    static void Belts(int on) { sim::SetLVar("ORVOBELTS", on ? 2 : 1); Cabin.HasBeltSign = 1; }
};

// One table row. With periods at 3, calls 1 and 2 must stay silent and call 3 must queue the clip.
struct Case {
    const char* what;
    std::function<void()> setup;
    int periods;   // the period it is said on; 0 never
    const char* clip;
};

// Each case: nothing before its debounce, then the clip once per flight.
void RunCases(CrewCallsTest* t, const std::vector<Case>& cases, int speaker, void (*baseline)(CrewCallsTest*)) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        baseline(t);
        // Runs after the baseline, so a row states just what differs from the parked flight.
        k.setup();
        if (k.periods == 0) {
            // Forty periods outlast the debounces of the clips that have a row with 0; the longest
            // of those is APOLGY, said on period 16.
            for (int i = 0; i < 40; ++i) CrewCallouts();
            int n = 0;
            for (int i = 0; i < VoiceQueue.Count; ++i)
                n += VoiceQueue.Entries[i].Speaker == speaker && std::strcmp(VoiceQueue.Entries[i].Clip, k.clip) == 0;
            EXPECT_EQ(n, 0);
            continue;
        }
        // Reads the queue afresh at each call and counts one speaker with one clip, so other calls
        // that the same setup triggers do not disturb the row.
        auto count = [&] {
            int n = 0;
            for (int i = 0; i < VoiceQueue.Count; ++i)
                n += VoiceQueue.Entries[i].Speaker == speaker && std::strcmp(VoiceQueue.Entries[i].Clip, k.clip) == 0;
            return n;
        };
        // Makes periods - 1 calls. For FLAPUP that is 90 silent ones before the 91st speaks; for a
        // row with 1 the loop is empty and the check sees the queue right after setup.
        for (int i = 1; i < k.periods; ++i) CrewCallouts();
        EXPECT_EQ(count(), 0) << "before its debounce";
        CrewCallouts();
        EXPECT_EQ(count(), 1) << "on period " << k.periods;
        // The condition still holds during these periods, so a call that forgot it had been said
        // would show up as a second entry.
        for (int i = 0; i < 15; ++i) CrewCallouts();
        EXPECT_EQ(count(), 1) << "once";
    }
}

// Baseline is protected and RunCases is a free function that takes a plain function pointer, so
// this static member bridges the two. C++ lets a derived class reach a protected base member only
// through its own type, hence the cast; it is valid because the tests that pass Base run in this
// fixture.
class CrewCallsCases : public CrewCallsTest {
public:
    static void Base(CrewCallsTest* t) { static_cast<CrewCallsCases*>(t)->Baseline(); }
};

TEST_F(CrewCallsCases, TheFirstOfficerCallsEachOnceAfterItsDebounce) {
    // The height above ground and the indicated altitude are separate inputs, so a row can set
    // them apart. Rows capture this lambda by reference, which holds because RunCases finishes
    // before the function returns.
    auto air = [](int height, int altitude) {
        Mon.OnGround = 0;
        Mon.ActualStage = StageAirborne;
        Mon.AboveGround = height;
        sim::SetVar('A', "INDICATED ALTITUDE", 0, altitude, "feet");
    };
    // Several rows come in pairs around a limit. In the descent 3900 ft brings the belt call and
    // 4100 ft does not; a touchdown at -240 is soft, -500 says nothing and -700 is hard. When
    // changing a limit, check that its rows still fall on opposite sides.
    const std::vector<Case> cases = {
        {"morning greeting", [] { VoicePlayer.GreetPeriod = 2; LocalHour(8); }, 2, "GRTMRN"},
        {"early greeting", [] { VoicePlayer.GreetPeriod = 1; LocalHour(4); }, 2, "GRTELY"},
        {"afternoon greeting", [] { VoicePlayer.GreetPeriod = 3; LocalHour(14); }, 2, "GRTAFT"},
        {"evening greeting", [] { VoicePlayer.GreetPeriod = 4; LocalHour(20); }, 2, "GRTNIG"},
        {"late greeting", [] { VoicePlayer.GreetPeriod = 5; LocalHour(23); }, 2, "GRTLAT"},
        {"no greeting before the crew boards", [] {}, 0, "GRTAFT"},
        {"landing light on high", [&] { air(11000, 12000); sim::SetVar('A', "LIGHT LANDING", 0, 1, "bool"); }, 3, "LGTLNU"},
        {"landing light off on the way down", [&] { air(8000, 9000); Callouts.AboveLightLevel = 1; }, 3, "LGTLND"},
        {"landing light off after the takeoff alert", [] { Mon.ActualStage = StageTaxiOut; Mon.TakeoffAlert = 1; }, 3, "LGTLND"},
        {"no light calls without the policy", [&] { Airline.PolicyLights = 0; air(11000, 12000); sim::SetVar('A', "LIGHT LANDING", 0, 1, "bool"); }, 0, "LGTLNU"},
        {"taxiing fast", [] { Mon.ActualStage = StageTaxiOut; Mon.GroundSpeed = 30; }, 1, "TAXISP"},
        {"taxiing fast after the landing roll is fine", [] { Mon.GroundSpeed = 30; Cabin.LandingRoll = 1; }, 0, "TAXISP"},
        {"steep climb unpressurised", [&] { air(3000, 3000); sim::SetVar('A', "VERTICAL SPEED", 0, 1000, "feet per minute"); }, 4, "PAXCLB"},
        {"steep descent unpressurised", [&] { air(3000, 3000); sim::SetVar('A', "VERTICAL SPEED", 0, -1000, "feet per minute"); }, 4, "PAXDES"},
        {"steep descent pressurised", [&] { Aircraft.Pressurized = 1; air(3000, 3000); sim::SetVar('A', "VERTICAL SPEED", 0, -1500, "feet per minute"); }, 0, "PAXDES"},
        {"belts off at the holding point", [] { Mon.ActualStage = StageTaxiOut; }, 1, "PAXBLT"},
        {"belts off in turbulence", [&] { air(20000, 20000); Belts(0); Cabin.TurbSmoothed = 2; }, 1, "PAXBLT"},
        {"belts off in the descent", [&] { air(3900, 3900); Belts(0); Mon.FlightPhase = 3; }, 1, "PAXBLT"},
        {"belts off high in the descent", [&] { air(4100, 4100); Belts(0); Mon.FlightPhase = 3; }, 0, "PAXBLT"},
        {"the first officer does the belts", [] { Airline.FoDoesBelt = 1; Belts(0); Mon.ActualStage = StageLoading; }, 3, "GRDBLT"},
        {"cleared for departure", [] { MarkClearedForDeparture(); }, 3, "CLRDEP"},
        {"cabin secure, jet", [] { Aircraft.EngineType = 1; BoardingRun.CabinClosed = 1; }, 2, "SECJET"},
        {"cabin secure, prop", [] { BoardingRun.CabinClosed = 1; }, 2, "SECPRP"},
        {"cabin secure at a fuel stop", [] { BoardingRun.CabinClosed = 1; Mon.FuelStop = 1; }, 0, "SECPRP"},
        {"flaps left down after landing", [] { Mon.ActualStage = StageTaxiIn; Mon.GroundSpeed = 30; sim::SetVar('A', "TRAILING EDGE FLAPS LEFT ANGLE", 0, 10, "degrees"); }, 91, "FLAPUP"},
        {"soft landing", [] { Mon.ActualStage = StageTaxiIn; Mon.GroundSpeed = 30; Mon.Flight.TouchdownRate = -240; }, 5, "PAXLND"},
        {"hard landing", [] { Mon.ActualStage = StageTaxiIn; Mon.GroundSpeed = 30; Mon.Flight.TouchdownRate = -700; }, 1, "PAXHRD"},
        {"ordinary landing", [] { Mon.ActualStage = StageTaxiIn; Mon.GroundSpeed = 30; Mon.Flight.TouchdownRate = -500; }, 0, "PAXLND"},
        {"steep bank", [&] { air(2000, 2000); sim::SetVar('A', "PLANE BANK DEGREES", 0, 56, "degrees"); }, 1, "PAXBAD"},
        {"plunge of a prop", [&] { air(2000, 2000); sim::SetVar('A', "VERTICAL SPEED", 0, -3100, "feet per minute"); }, 1, "PAXBAD"},
        {"the same plunge of a jet", [&] { Aircraft.EngineType = 1; Aircraft.Pressurized = 1; air(2000, 2000); sim::SetVar('A', "VERTICAL SPEED", 0, -3100, "feet per minute"); }, 0, "PAXBAD"},
        {"exit open while taxiing", [] { Mon.ActualStage = StageTaxiOut; sim::SetVar('A', "EXIT OPEN", 0, 100, "percent"); }, 1, "PAXBAD"},
        {"passengers on a cargo flight", [] { Aircraft.ServiceKind = 1; Mon.ActualStage = StageTaxiOut; }, 25, "SAFPRP"},
    };
    RunCases(this, cases, SpeakerFo, Base);
}

TEST_F(CrewCallsCases, TheAttendantsAnnounceEachOnceAfterItsDebounce) {
    // The boarding wait follows the random draw: a draw of 1 gives three periods here, and a draw
    // of 0 gives two in the birthday test. The arrival call compares the destination with the
    // current airport, so KPDX at KPDX is ARRIVL and KPDX at KSEA is REFUEL.
    const std::vector<Case> cases = {
        {"boarding ready", [] { Mon.ActualStage = StageLoading; BoardingRun.State = BoardingRunning; Draws() = {1}; }, 3, "AREADY"},
        {"welcome once cleared", [] { MarkClearedForDeparture(); }, 10, "WELCOM"},
        {"welcome waits for the pushback", [] { MarkClearedForDeparture(); Mon.PushbackState = 2; }, 0, "WELCOM"},
        {"night takeoff", [] { Callouts.Fa[FaTakeoff].Said = 1; LocalHour(22); }, 11, "TNIGHT"},
        {"day takeoff", [] { Callouts.Fa[FaTakeoff].Said = 1; }, 0, "TNIGHT"},
        {"descent, belts off", [] { Mon.OnGround = 0; Mon.ActualStage = StageAirborne; Mon.FlightPhase = 3; Mon.AboveGround = 2900; Belts(0); }, 6, "DESBLT"},
        {"descent, belts on", [] { Mon.OnGround = 0; Mon.ActualStage = StageAirborne; Mon.FlightPhase = 3; Mon.AboveGround = 2900; Belts(1); }, 6, "DESNOB"},
        {"descent without a belt sign", [] { Mon.OnGround = 0; Mon.ActualStage = StageAirborne; Mon.FlightPhase = 3; Mon.AboveGround = 2900; }, 6, "DESNOB"},
        {"arrival at the destination", [] { Mon.ActualStage = StageTaxiIn; Mon.GroundSpeed = 20; std::snprintf(Mon.Flight.Destination, 5, "KPDX"); std::snprintf(Airports.Current, sizeof Airports.Current, "KPDX"); }, 7, "ARRIVL"},
        {"arrival at a fuel stop", [] { Mon.ActualStage = StageTaxiIn; Mon.GroundSpeed = 20; std::snprintf(Mon.Flight.Destination, 5, "KPDX"); std::snprintf(Airports.Current, sizeof Airports.Current, "KSEA"); }, 7, "REFUEL"},
        {"no arrival call when diverted", [] { Mon.ActualStage = StageTaxiIn; Mon.GroundSpeed = 20; std::snprintf(Mon.Flight.Status, 3, "AW"); }, 0, "REFUEL"},
        {"diverting", [] { Mon.OnGround = 0; Mon.ActualStage = StageAirborne; Mon.AboveGround = 9000; std::snprintf(Mon.Flight.Status, 3, "AW"); }, 11, "DIVERT"},
        {"all passengers off", [] { Mon.ActualStage = StageUnloading; BoardingRun.UnloadDone = 1; }, 3, "ALLOFF"},
        {"an apology for a rough flight", [] { Mon.ActualStage = StageUnloading; CurrentFlight.LandSpeed = -2000; }, 16, "APOLGY"},
        {"no apology for a good one", [] { Mon.ActualStage = StageUnloading; CurrentFlight.LandSpeed = -100; }, 0, "APOLGY"},
        {"nothing without attendants", [] { Aircraft.Attendants = 0; MarkClearedForDeparture(); }, 0, "WELCOM"},
    };
    RunCases(this, cases, SpeakerFa, Base);
}

TEST_F(CrewCallsTest, OnThePilotsBirthdayTheAttendantSaysSoOnceADay) {
    Pilots.Count = 1;
    Pilots.Pilots[0].Number = 7;
    // The pilot's date and the virtual clock share month and day but not the year, so the match
    // rests on the day alone.
    Pilots.Pilots[0].Date = 19820315;
    Pilots.CurrentNumber = 7;
    // The value is noon UTC. Baseline's offset of 360 minutes makes it 18:00 local, still the same
    // day.
    win::UseVirtualClock(1300190400000);   // 15 March 2011
    // The folder name is FA_ followed by the PreferredFa set in the loop.
    std::filesystem::create_directories(c / "SIM/Skyhollow/sound/FA_SMITH");
    // Baseline does not wipe the record of when a clip was last used. That record is what turns
    // the second flight of the day to the ordinary AREADY.
    for (const char* expected : {"BIRTHD", "AREADY"}) {   // two flights that day
        Baseline();
        // The attendant and the music setting belong to Airline, which Baseline has just replaced,
        // so they are set again on each pass.
        std::snprintf(Airline.PreferredFa, sizeof Airline.PreferredFa, "SMITH");
        FaClips.Count = 1;
        FaClips.Clips[0] = ClipEntry{"BIRTHD", 1};
        Airline.MusicBoard = 0;
        Mon.ActualStage = StageLoading;
        BoardingRun.State = BoardingRunning;
        Draws() = {0};   // the shortest wait, two periods
        Periods(2);
        EXPECT_EQ(Said(SpeakerFa), (std::vector<std::string>{expected}));
    }
    EXPECT_EQ(DaysSinceComment(1, "BIRTHD"), 0);
}

TEST_F(CrewCallsTest, TheDescentAnnouncementStopsTheService) {
    Callouts.Service.Run = ServiceServing;
    Mon.OnGround = 0;
    Mon.ActualStage = StageAirborne;
    Mon.FlightPhase = 3;
    Mon.AboveGround = 2900;
    // Six periods is the debounce of the descent rows in the attendants' table, so the order is
    // read in the period in which the announcement falls due.
    Periods(6);
    EXPECT_EQ(Callouts.Service.Order, 4);
}

TEST_F(CrewCallsTest, TheFirstOfficerSwitchesTheSignsOnWhenTheAirlineLeavesThemToHim) {
    Airline.FoDoesBelt = 1;
    Belts(0);
    sim::SetLVar("ORVOSMOKE", 1);
    Mon.ActualStage = StageLoading;
    // GRDBLT has a debounce of three periods, as in the first officer's table.
    Periods(3);
    EXPECT_EQ(Count(SpeakerFo, "GRDBLT"), 1);
    EXPECT_EQ(GetBelts(), 1);
    EXPECT_EQ(GetSmoking(), 1);
    // In the air he switches them on again instead of calling for them.
    Belts(0);
    Mon.OnGround = 0;
    Mon.ActualStage = StageAirborne;
    Mon.AboveGround = 20000;
    // This is the setup of the turbulence row, where PAXBLT is said in the first period. With
    // FoDoesBelt set, the same period switches the sign instead.
    Cabin.TurbSmoothed = 2;
    Periods(1);
    EXPECT_EQ(GetBelts(), 1);
    EXPECT_EQ(Count(SpeakerFo, "PAXBLT"), 0);
}

TEST_F(CrewCallsTest, BoardingCompleteClosesTheExitThenAnnouncesAndFadesTheMusic) {
    Mon.ActualStage = StageLoading;
    BoardingRun.BoardingDone = 1;
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    Mon.MusicPlaying = 1;
    Periods(1);
    // A fatal check, because back() on an empty list is undefined.
    ASSERT_FALSE(RecordedKeys().empty());
    EXPECT_EQ(RecordedKeys().back(), (std::pair<uint32_t, uint32_t>{66389, 0}));
    const size_t keys = RecordedKeys().size();
    // The announcement lags the key: period 1 works the exit, periods 2 and 3 stay silent, and
    // period 4 says ABOARD.
    Periods(2);
    EXPECT_EQ(BoardingAnnounced(), 0);
    Periods(1);
    EXPECT_EQ(Said(SpeakerFa), (std::vector<std::string>{"ABOARD"}));
    EXPECT_EQ(BoardingAnnounced(), 1);
    // The music is not cut at this point; a pending flag asks for it to stop.
    EXPECT_EQ(Callouts.MusicStopPending, 1);
    Periods(5);
    EXPECT_EQ(RecordedKeys().size(), keys);   // the exit is closed once
}

TEST_F(CrewCallsTest, BeltCallsAboveTheServiceHeightAlternateFromOff) {
    Mon.OnGround = 0;
    Mon.ActualStage = StageAirborne;
    Mon.AboveGround = 20000;
    Belts(1);
    Periods(5);   // on from the start: the first call waits for them to go off
    Belts(0);
    Periods(3);
    Belts(1);
    Periods(2);
    Belts(0);   // too short a change: no call
    Periods(1);
    Belts(1);
    Periods(3);
    Belts(0);
    Periods(3);
    // The exact list also rules out extra calls: had the single period of belts off counted as a
    // change, there would be more than three entries.
    EXPECT_EQ(Said(SpeakerFa), (std::vector<std::string>{"BLTOFF", "BLTSON", "BLTOFF"}));
}

TEST_F(CrewCallsTest, ARejectedTakeoffIsAnnouncedAndReArmsTheTakeoffCalls) {
    Mon.ActualStage = StageTaxiOut;
    // Pretends that the takeoff calls have been made, so that the test can see the abort clear
    // them for another attempt.
    Callouts.Fa[FaTakeoff].Said = 1;
    Mon.TakeoffAnnounced = 1;
    Callouts.SpeedCall = 3;
    const struct {
        // The abort has to be earned: 60 kt alone says nothing, 85 exceeds the TakeoffAbortSpeed
        // of 80 from Baseline, slowing to 60 is still silent, and 49 brings the call. The expected
        // number is a running total, so it stays 1 at 10 kt.
        double kt;
        int told;
    } run[] = {{60, 0}, {85, 0}, {60, 0}, {49, 1}, {10, 1}};
    for (const auto& r : run) {
        Mon.GroundSpeed = r.kt;
        Periods(1);
        EXPECT_EQ(Count(SpeakerFa, "TOABRT"), r.told) << r.kt;
    }
    EXPECT_EQ(Callouts.Fa[FaTakeoff].Said, 0);
    EXPECT_EQ(Mon.TakeoffAnnounced, 0);
    EXPECT_EQ(Callouts.SpeedCall, 0);
    // Once the aircraft has flown, slowing on the ground is no abort.
    Baseline();
    // One period in the air is enough to mark the aircraft as flown. The run from 90 to 20 kt that
    // follows would otherwise look like the abort above.
    Mon.OnGround = 0;
    Mon.AboveGround = 150;
    Periods(1);
    Mon.OnGround = 1;
    Mon.AboveGround = 0;
    for (double kt : {90.0, 20.0}) {
        Mon.GroundSpeed = kt;
        Periods(1);
    }
    EXPECT_EQ(Count(SpeakerFa, "TOABRT"), 0);
}

TEST_F(CrewCallsTest, AGoAroundNeedsTheClimbToBeSeenBetween900And1000Feet) {
    const struct {
        std::vector<int> heights;
        int phase;
        bool told;
    } cases[] = {
        {{2000, 1200, 400, 950}, 3, true},
        {{2000, 400, 1100, 950}, 3, false},   // straight through 1000 ft within a period
        {{1200, 400, 950}, 3, false},         // never above 1500 ft
        {{2000, 400, 950}, 1, false},         // in the climb phase
    };
    for (const auto& k : cases) {
        Baseline();
        Mon.OnGround = 0;
        Mon.ActualStage = StageAirborne;
        Mon.FlightPhase = k.phase;
        // Each height lasts one period, so the rule sees samples and not a smooth climb. From 400
        // to 950 is a climb into the band; in the second row 950 is reached from 1100, on the way
        // down.
        for (int h : k.heights) {
            Mon.AboveGround = h;
            Periods(1);
        }
        EXPECT_EQ(Count(SpeakerFa, "GOARND"), k.told ? 1 : 0) << k.heights.size() << " " << k.phase;
        // The cabin flag must agree with the announcement, in the silent rows too.
        EXPECT_EQ(Cabin.GoAround, k.told ? 1 : 0);
    }
}

TEST_F(CrewCallsTest, ThePagesRequestsAreRelayedAfterTwoPeriods) {
    CaptainAnnouncement(3);
    CabinPageOrder(7);
    CaptainAnnouncement(9);   // no such announcement: the pending one stays
    Periods(1);
    EXPECT_TRUE(Said(SpeakerFo).empty());
    Periods(1);
    EXPECT_EQ(Said(SpeakerFo), (std::vector<std::string>{"ANNO3A", "SRVTKO"}));
    EXPECT_EQ(Said(SpeakerFa), (std::vector<std::string>{"YESYES"}));
    // The raw queue is indexed here, without Said's filter, so a chime placed ahead of the two
    // requests would shift these positions.
    EXPECT_EQ(VoiceQueue.Entries[0].Offset, 30);
    EXPECT_EQ(VoiceQueue.Entries[1].Offset, 8);
    EXPECT_EQ(Mon.TakeoffAlert, 1);
    Periods(5);
    EXPECT_EQ(Said(SpeakerFo).size(), 2u);   // each said once
    // Without a first officer the landing alert reaches the cabin at once.
    Aircraft.Copilot = 0;
    // No period runs between the order and the check, so the alert has to be set inside
    // CabinPageOrder itself.
    CabinPageOrder(8);
    EXPECT_EQ(Mon.LandingAlert, 1);
}

// The effects of the sound library, with a file for each.
class CrewSoundsTest : public CrewCallsTest {
protected:
    void SetUp() override {
        CrewCallsTest::SetUp();
        // Effects go out through the function pointers in Mon, so the switch and both pointers are
        // set before a test triggers a sound. They lead into the recording that Effects and
        // Playing read.
        Mon.SoundLibrary = 1;
        Mon.PlaySound = sound::GaugePlaySound;
        Mon.StopSound = sound::GaugeStopSound;
        std::filesystem::create_directories(c / "SIM/Skyhollow/sound");
        for (const char* n : {"applausel", "applausem", "bgair", "white"})
            std::ofstream(c / "SIM/Skyhollow/sound" / (std::string(n) + ".wav"), std::ios::binary) << "RIFF";
    }
    static std::vector<std::string> Effects() {
        std::vector<std::string> out;
        // Keeps entries that begin with "library " and cuts them after the last backslash, leaving
        // a name such as bgair.wav. An entry without a backslash would come back whole, since npos
        // + 1 is 0.
        for (const std::string& p : sound::PlayedClips())
            if (p.rfind("library ", 0) == 0) out.push_back(p.substr(p.rfind('\\') + 1));
        return out;
    }
    static bool Playing(const char* name) {
        // Starts at 0, so a status call that leaves it untouched reads as not playing.
        int playing = 0;
        sound::GaugeSoundStatus(name, &playing);
        return playing != 0;
    }
};

TEST_F(CrewSoundsTest, ApplauseForALandingBelowTheMinimaOnce) {
    const struct {
        const char* what;
        int vis, ceil, wind, flag, size, applause, emergency, link;
        std::vector<std::string> heard;
    } cases[] = {
        {"fine weather", 9999, 5000, 10, 2, 3, 0, 0, 1, {}},
        {"low visibility, large aircraft", 2000, 5000, 10, 2, 3, 0, 0, 1, {"applausel.wav"}},
        {"low ceiling, small aircraft", 9999, 300, 10, 2, 2, 0, 0, 1, {"applausem.wav"}},
        {"strong wind", 9999, 5000, 31, 2, 1, 0, 0, 1, {"applausem.wav"}},
        {"thunderstorm", 9999, 5000, 10, 3, 1, 0, 0, 1, {"applausem.wav"}},
        {"the cabin secured after an emergency", 9999, 5000, 10, 2, 1, 1, 0, 1, {"applausem.wav"}},
        {"after an evacuation order", 2000, 5000, 10, 2, 3, 0, 5, 1, {}},
        {"without a simulator link", 2000, 5000, 10, 2, 3, 0, 0, 0, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Baseline();
        // This is not the ResetSounds that Baseline calls. The played effects must be empty for
        // each row, or the check during the roll would see the applause of the row before.
        sound::ResetSound();
        // The snapshot takes wind before ceiling, while the table lists ceiling before wind; keep
        // the two orders apart when adding a row.
        Snapshot = WeatherSnapshot{k.vis, k.wind, k.ceil, 0, k.flag};
        Aircraft.SizeClass = k.size;
        Callouts.Applause = k.applause;
        Link.SimConnectOpen = k.link;
        Mon.ActualStage = StageTaxiIn;
        Mon.GroundSpeed = 30;
        Periods(1);   // still rolling: not decided yet
        EXPECT_TRUE(Effects().empty());
        // The landing is judged once the aircraft has slowed: nothing at 30 kt, then a decision at
        // 9. Three periods at that speed show that the applause is not repeated.
        Mon.GroundSpeed = 9;
        Callouts.Emergency = k.emergency;
        Periods(3);
        EXPECT_EQ(Effects(), k.heard);
    }
    // Baseline does not touch Link, so it is put back by hand, whatever the last row used.
    Link.SimConnectOpen = 0;
}

TEST_F(CrewSoundsTest, TheEmergencySequenceFromTheProblemToTheGround) {
    // Callouts run before the sequence in each step. Keep this order, since the period counts
    // below depend on it.
    auto period = [] {
        CrewCallouts();
        EmergencySequence();
    };
    Mon.OnGround = 0;
    Mon.ActualStage = StageAirborne;
    Mon.AboveGround = 9000;
    Mon.ElapsedMinutes = 42;
    StartEmergencySequence();
    period();
    period();
    EXPECT_EQ(Said(SpeakerFo), (std::vector<std::string>{"PRBLEM"}));
    EXPECT_EQ(Callouts.Emergency, EmergencyProblem);
    // The service height is 2000 ft from Baseline, which puts the limit at 3000.
    Mon.AboveGround = 2900;   // below the service height + 1000 ft
    period();
    EXPECT_EQ(Callouts.Emergency, EmergencyPrepare);
    // Preparation lasts through eight more periods and the ninth starts the descent.
    for (int i = 0; i < 8; ++i) period();
    EXPECT_EQ(Callouts.Emergency, EmergencyPrepare);
    period();
    EXPECT_EQ(Callouts.Emergency, EmergencyDescent);
    EXPECT_EQ(Mon.FlightPhase, 3);
    // The descent phase and its average rate are forced here by the sequence; the test has not
    // flown them.
    EXPECT_EQ(Mon.AvgVerticalSpeed, -220);
    EXPECT_EQ(Cabin.EmergencyDescent, 1);
    EXPECT_EQ(Cabin.DescentMarked, 1);
    EXPECT_EQ(Callouts.EmergencyStartMinute, 42);
    // The drop to 599 ft brings EMERLD while the stage remains the descent. On the ground, 40 kt
    // is still too fast for the next stage and 14 is slow enough.
    Mon.AboveGround = 599;
    period();
    period();
    Mon.OnGround = 1;
    Mon.AboveGround = 0;
    Mon.GroundSpeed = 40;
    period();
    EXPECT_EQ(Callouts.Emergency, EmergencyDescent);
    Mon.GroundSpeed = 14;
    period();
    EXPECT_EQ(Callouts.Emergency, EmergencyGround);
    EXPECT_EQ(Said(SpeakerFo), (std::vector<std::string>{"PRBLEM", "EMERDS", "EMERLD", "EMERGR"}));
}

TEST_F(CrewSoundsTest, AnEvacuationOpensTheExitAndEndsWhenTheCabinIsEmpty) {
    Profile.Background = 1;
    sim::SetVar('A', "EXIT OPEN", 0, 0, "percent");
    BoardingRun.CabinClosed = 1;
    Mon.GroundSpeed = 0;
    // Setting the stage directly skips the earlier ones, so their calls do not appear in the lists
    // below.
    Callouts.Emergency = EmergencyEvacuate;   // ordered on the emergency page
    // CrewCallouts is left out, so the calls found in the queue come from the emergency sequence.
    auto frame = [](int periods) {
        for (int i = 0; i < periods; ++i) {
            EmergencySequence();
            CabinBackground();
        }
    };
    frame(2);
    EXPECT_TRUE(Said(SpeakerFo).empty());
    frame(1);
    EXPECT_EQ(Said(SpeakerFo), (std::vector<std::string>{"EVACAT"}));
    ASSERT_FALSE(RecordedKeys().empty());
    // The boarding test sees the same key for closing the exit. Here the exit stands at 0 percent,
    // so the key opens it.
    EXPECT_EQ(RecordedKeys().back(), (std::pair<uint32_t, uint32_t>{66389, 0}));
    EXPECT_EQ(Effects(), (std::vector<std::string>{"bgair.wav"}));
    frame(10);   // passengers still aboard; the closed cabin does not silence it
    EXPECT_TRUE(Playing("bgair.wav"));
    EXPECT_TRUE(Said(SpeakerFa).empty());
    // With the cabin empty a new wait begins: two silent periods, then EVACDN on the third, which
    // also ends the background loop.
    BoardingRun.UnloadDone = 1;
    frame(2);
    EXPECT_TRUE(Said(SpeakerFa).empty());
    frame(1);
    EXPECT_EQ(Said(SpeakerFa), (std::vector<std::string>{"EVACDN"}));
    EXPECT_FALSE(Playing("bgair.wav"));
    frame(5);
    EXPECT_EQ(Said(SpeakerFa).size(), 1u);
    // The loop has not been started a second time after the evacuation ended.
    EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(CrewSoundsTest, StopAllSoundsClosesTheMusicTheTugAndTheLoops) {
    std::filesystem::create_directories(c / "SIM/Skyhollow/sound/Music");
    std::ofstream(c / "SIM/Skyhollow/sound/Music/t.wav", std::ios::binary) << "RIFF";
    Profile.Background = 1;
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    CabinBackground();
    // These are fatal checks because the test proves something only if the loop and the music were
    // running before the stop.
    ASSERT_TRUE(Playing("bgair.wav"));
    ASSERT_EQ(SoundOpen("Skyhollow\\Sound\\Music\\t.wav", "music"), 1);
    Mon.MusicPlaying = 1;
    Push.TugSound = 1;
    StopAllSounds();
    EXPECT_EQ(Mon.MusicPlaying, 0);
    EXPECT_EQ(Push.TugSound, 0);
    EXPECT_FALSE(Playing("bgair.wav"));
    bool closed = false;
    // The music was opened under the alias "music", so its closing shows as an MCI command with
    // that alias. The scan covers the whole event list, and its place among the other events does
    // not matter.
    for (const sound::SoundEvent& e : sound::SoundEvents()) closed |= e.api == "mci" && e.text == "close music";
    EXPECT_TRUE(closed);
}

} // namespace

namespace {

TEST_F(CrewCallsTest, TheMonitorRunsTheSequenceOnceEverySixtyFrames) {
    GaugeModuleInit();
    Pages.DeviceOn = 1;
    Mon.ActualStage = StageAirborne;
    Aircraft.ServiceAgl = 2000;
    // The position is given as simulator variables here, where the tests that call CrewCallouts
    // directly write to Mon.
    sim::SetVar('A', "SIM ON GROUND", 0, 0, "bool");
    sim::SetVar('A', "PLANE ALT ABOVE GROUND", 0, 9000, "feet");
    StartEmergencySequence();
    // Each frame advances the clock by 1000 ms. After 59 frames the sequence has not yet run, and
    // the 60th runs it.
    for (int i = 0; i < 59; ++i) {
        win::AdvanceVirtualClock(1000);
        MonitorFrame();
    }
    EXPECT_EQ(Callouts.EmergencySaid, 0);
    win::AdvanceVirtualClock(1000);
    MonitorFrame();
    EXPECT_EQ(Callouts.EmergencySaid, 1);   // the problem was called
}

// Announcements of the ground still waiting for their debounce at the
// takeoff are not given in the air.
TEST_F(CrewCallsTest, TheGroundsAnnouncementsAreNotGivenAfterTheTakeoff) {
    Mon.ActualStage = StageTaxiOut;
    MarkClearedForDeparture();
    Mon.TakeoffAlert = 1;
    // Two periods leave the welcome waiting, since the table gives it a debounce of ten.
    for (int i = 0; i < 2; ++i) {
        CalloutPeriod();
        CrewCallouts();
    }
    Mon.AnnouncementsDone = 1;   // the stage handler saw the takeoff
    Mon.ActualStage = StageAirborne;
    Mon.OnGround = 0;
    // Twenty-five periods are well past that debounce, so a wait that kept counting in the air
    // would have spoken by now.
    for (int i = 0; i < 25; ++i) {
        CalloutPeriod();
        CrewCallouts();
    }
    // Both safety clips are checked, so the result does not depend on the engine type.
    for (const char* clip : {"WELCOM", "TAKEOF", "SAFPRP", "SAFJET"}) EXPECT_EQ(Count(SpeakerFa, clip), 0) << clip;
    EXPECT_EQ(Mon.TakeoffAnnounced, 0);
}

} // namespace
