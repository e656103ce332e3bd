// The cabin readers and their source word, the averaged cabin rate, the
// turbulence level's decay, the sign toggles, the violation sampling and
// the block-in words.
#include <cstring>
#include <string>
#include <vector>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/loading.h"
#include "legacy/common/planning.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

using legacytest::Draws;
using legacytest::Scripted;

class CabinTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        ResetSounds();
        Draws().clear();
        SetRandomSource(Scripted);
        Airborne(true);
    }
    void TearDown() override {
        SetRandomSource(nullptr);
        LegacyEnv::TearDown();
    }
    void Airborne(bool up) {
        sim::SetVar('A', "SIM ON GROUND", 0, up ? 0.0 : 1.0, "bool");
        Mon.OnGround = up ? 0 : 1;
    }
};

TEST_F(CabinTest, CabinTemperatureIsTrustedOnlyOnceTheVariableHasShownARealValue) {
    const struct {
        double value;
        int want;
        const char* source;
    } readings[] = {
        {110, 22, "Simulated"}, {117, 22, "Simulated"}, {130, 30, "Aircraft"},
        {110, 10, "Aircraft"},  {101, 1, "Aircraft"},   {0, 22, "Simulated"},
    };
    for (const auto& r : readings) {
        SCOPED_TRACE(r.value);
        sim::SetLVar("ORVOCABINTEMP", r.value);
        EXPECT_EQ(GetCabinTemp(), r.want);
        EXPECT_STREQ(Cabin.Source, r.source);
    }
    // On the ground the sampled temperature is shown whatever the variable says.
    Airborne(false);
    sim::SetLVar("ORVOCABINTEMP", 130);
    EXPECT_EQ(GetCabinTemp(), 22);
    EXPECT_STREQ(Cabin.Source, "Simulated");
}

TEST_F(CabinTest, CabinAltitudeAndRateComeFromTheAircraftThenTheSimulator) {
    sim::SetVar('A', "INDICATED ALTITUDE", 0, 31000, "feet");
    sim::SetVar('A', "VERTICAL SPEED", 0, 20, "feet per second");
    EXPECT_EQ(GetCabinAlt(), 31000);
    EXPECT_STREQ(Cabin.Source, "INOP");
    EXPECT_EQ(GetCabinRate(), 1200);
    EXPECT_STREQ(Cabin.Source, "INOP");
    sim::SetVar('A', "PRESSURIZATION CABIN ALTITUDE", 0, 7000, "feet");
    sim::SetVar('A', "PRESSURIZATION CABIN ALTITUDE RATE", 0, -5, "feet per second");
    EXPECT_EQ(GetCabinAlt(), 7000);
    EXPECT_STREQ(Cabin.Source, "Aircraft/FSX");
    EXPECT_EQ(GetCabinRate(), -300);   // in fpm like every other source
    sim::SetLVar("ORVOCABINALT", 8000);
    sim::SetLVar("ORVOCABINROC", 10300);
    EXPECT_EQ(GetCabinAlt(), 7000);
    EXPECT_EQ(GetCabinRate(), 300);
    EXPECT_STREQ(Cabin.Source, "Aircraft");
}

TEST_F(CabinTest, AnAveragedCabinRateBeyond950RaisesTheEarComplaint) {
    const struct {
        double variable;
        int average, complaint;
    } cases[] = {{10950, 950, 0}, {10951, 951, 1}, {9050, -950, 0}, {9049, -951, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.average);
        ResetCabinState();
        Mon.AvgCabinRate = 9999;
        sim::SetLVar("ORVOCABINROC", k.variable);
        for (int i = 0; i < 39; ++i) PhaseAndComfort();
        EXPECT_EQ(Mon.AvgCabinRate, 9999);   // no average before the fortieth sample
        PhaseAndComfort();
        EXPECT_EQ(Mon.AvgCabinRate, k.average);
        EXPECT_EQ(Cabin.EarComplaint, k.complaint);
    }
    // The complaint reaches the passengers' comments when the draw is below
    // the passenger count.
    Mon.Flight.Passengers = 50;
    std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "OK");
    Draws() = {48};
    EXPECT_NE(EvaluateComments() & CommentEarPressure, 0);
    Draws() = {49};
    EXPECT_EQ(EvaluateComments() & CommentEarPressure, 0);
}

TEST_F(CabinTest, LevelFlightAfterTheClimbIsCruiseAndASinkIsDescent) {
    sim::SetLVar("ORVOCABINROC", 10000);
    sim::SetVar('A', "VERTICAL SPEED", 0, 0, "feet per second");
    for (int i = 0; i < 40; ++i) PhaseAndComfort();
    EXPECT_EQ(Mon.FlightPhase, 2);
    sim::SetVar('A', "VERTICAL SPEED", 0, -15, "feet per second");   // -900 fpm
    for (int i = 0; i < 40; ++i) PhaseAndComfort();
    EXPECT_EQ(Mon.AvgVerticalSpeed, -900);
    EXPECT_EQ(Mon.FlightPhase, 3);
    EXPECT_EQ(Cabin.DescentMarked, 1);
    Airborne(false);
    PhaseAndComfort();
    EXPECT_EQ(Mon.FlightPhase, 0);
    EXPECT_EQ(Mon.AvgVerticalSpeed, 9999);
}

TEST_F(CabinTest, TurbulenceRisesAtOnceAndFallsOneLevelAfterThirteenCalmerEvaluations) {
    // Each 36-frame window swings 1.25 / 0.8 G: four points, 20 in 180 frames.
    for (int f = 0; f < 180; ++f) {
        sim::SetVar('A', "G FORCE", 0, f % 36 < 18 ? 1.25 : 0.8, "Gforce");
        TurbulenceSampling();
    }
    EXPECT_EQ(Cabin.TurbInstant, 3);
    EXPECT_EQ(Cabin.TurbSmoothed, 3);
    sim::SetVar('A', "G FORCE", 0, 1.0, "Gforce");
    for (int e = 1; e <= 12; ++e)
        for (int f = 0; f < 180; ++f) TurbulenceSampling();
    EXPECT_EQ(Cabin.TurbInstant, 0);
    EXPECT_EQ(Cabin.TurbSmoothed, 3);
    for (int f = 0; f < 180; ++f) TurbulenceSampling();
    EXPECT_EQ(Cabin.TurbSmoothed, 2);
    EXPECT_EQ(Cabin.MaxTurbulence, 3);
    // The first frame on the ground clears the picture, offline as well;
    // the flight keeps its highest level.
    Mon.Offline = 1;
    Airborne(false);
    TurbulenceSampling();
    EXPECT_EQ(Cabin.TurbSmoothed, 0);
    EXPECT_EQ(Cabin.CalmCount + Cabin.DecayCount + Cabin.TurbFrames, 0);
    EXPECT_EQ(Cabin.MaxTurbulence, 3);
}

TEST_F(CabinTest, SignsReadTheAircraftsVariableElseTheSwitchAndTheToggleWritesBack) {
    sim::SetVar('A', "CABIN SEATBELTS ALERT SWITCH", 0, 1, "bool");
    EXPECT_EQ(GetBelts(), 1);
    EXPECT_STREQ(Cabin.Source, "Aircraft/FSX");
    EXPECT_EQ(Cabin.HasBeltSign, 0);
    sim::SetLVar("ORVOBELTS", 1);   // the aircraft's sign, off
    EXPECT_EQ(GetBelts(), 0);
    EXPECT_STREQ(Cabin.Source, "Aircraft");
    EXPECT_EQ(Cabin.HasBeltSign, 1);
    TB();
    EXPECT_EQ(sim::GetLVar("ORVOBELTS"), 2);
    EXPECT_EQ(Cabin.Belts, 1);
    ASSERT_FALSE(RecordedKeys().empty());
    EXPECT_EQ(RecordedKeys().back(), (std::pair<uint32_t, uint32_t>{66719, 0}));
    TB();
    EXPECT_EQ(sim::GetLVar("ORVOBELTS"), 1);
    sim::SetLVar("ORVOSMOKE", 2);
    TS();
    EXPECT_EQ(sim::GetLVar("ORVOSMOKE"), 1);
    EXPECT_EQ(RecordedKeys().back(), (std::pair<uint32_t, uint32_t>{66718, 0}));
}

TEST_F(CabinTest, DayOfYearToMonthAndDay) {
    const struct {
        int year, day, month, dom;
    } cases[] = {{2023, 1, 1, 1},    {2023, 59, 2, 28},  {2023, 60, 3, 1},  {2024, 60, 2, 29},
                 {2024, 366, 12, 31}, {2023, 0, 1, 1},   {2023, -5, 1, 1},  {2023, 335, 12, 1}};
    for (const auto& k : cases) {
        int month = 0;
        EXPECT_EQ(DayToMonth(k.year, k.day, &month), k.dom) << k.year << " " << k.day;
        EXPECT_EQ(month, k.month) << k.year << " " << k.day;
    }
}

TEST_F(CabinTest, SpeedingBelowTenThousandSetsItsFlagAndTheFirstOfficerSaysItOnce) {
    Mon.ActualStage = StageAirborne;
    Aircraft.LlInop = 1;
    sim::SetVar('A', "INDICATED ALTITUDE", 0, 8000, "feet");
    sim::SetVar('A', "AIRSPEED BARBER POLE", 0, 340, "knots");
    sim::SetVar('A', "AIRSPEED INDICATED", 0, 259, "knots");
    FlightStatistics();
    EXPECT_EQ(Cabin.Speed250, 0);
    sim::SetVar('A', "AIRSPEED INDICATED", 0, 260, "knots");
    sim::SetVar('A', "GEAR SPEED EXCEEDED", 0, 1, "bool");
    sim::SetVar('A', "STALL WARNING", 0, 1, "bool");
    for (int i = 0; i < 5; ++i) FlightStatistics();
    EXPECT_EQ(Cabin.Speed250, 1);
    int spoken = 0;
    for (int i = 0; i < VoiceQueue.Count; ++i) spoken += std::strcmp(VoiceQueue.Entries[i].Clip, "VIOSPD") == 0;
    EXPECT_EQ(spoken, 1);
    Msg.ReportCount = 2;
    const uint16_t w = EvaluateViolations();
    EXPECT_EQ(w & (Viol250Knots | ViolGearSpeed | ViolStall), Viol250Knots | ViolGearSpeed | ViolStall);
    EXPECT_EQ(w & (ViolPositionReports | ViolLights | ViolMaxSpeed | ViolGearDamage), 0);
    Msg.ReportCount = 1;
    EXPECT_NE(EvaluateViolations() & ViolPositionReports, 0);
}

TEST_F(CabinTest, ACancelledFlightHasNoComments) {
    Cabin.MaxTaxiSpeed = 40;
    Mon.EmergencyReturn = 1;
    std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "OK");
    EXPECT_EQ(EvaluateComments() & (CommentTaxiFast | CommentEmergencyReturn), CommentTaxiFast | CommentEmergencyReturn);
    Cabin.CabinEmergencyHandled = 1;
    EXPECT_EQ(EvaluateComments(), 0x3000);
    std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "CP");
    EXPECT_EQ(EvaluateComments(), 0);
}

TEST_F(CabinTest, FourSlowMinutesInARowOfferATaxiDelay) {
    Airborne(false);
    // A minute at a speed; its first second still ends the minute before.
    auto minute = [](double knots) {
        for (int s = 0; s < 60; ++s) {
            win::AdvanceVirtualClock(1000);   // the simulator's absolute time follows the clock
            TaxiDelayWatch();
            Mon.GroundSpeed = knots;
        }
    };
    minute(0);   // the watch starts its first minute here
    minute(4);
    minute(5);
    minute(12);   // a faster minute starts the count again
    minute(3);
    minute(2);
    minute(1);
    minute(0);
    EXPECT_EQ(Cabin.SlowMinutes, 3);
    EXPECT_EQ(Msg.TaxiDelay, 0);
    minute(0);
    // One flag: the one the revision page and the delay report read.
    EXPECT_EQ(Msg.TaxiDelay, 1);
}

TEST_F(CabinTest, AHoldingCircuitIsAHeadingItsReverseAndBackAgain) {
    // One sample every 10 seconds; a heading is steady once five samples
    // in a row after it stay within 10 degrees of it.
    auto fly = [](double heading, int samples) {
        sim::SetVar('A', "PLANE HEADING DEGREES GYRO", 0, heading, "degrees");
        for (int i = 0; i < samples * 10; ++i) {
            win::AdvanceVirtualClock(1000);
            TaxiDelayWatch();
        }
    };
    fly(90, 5);
    EXPECT_EQ(Cabin.HoldLeg, 0);
    fly(93, 1);
    EXPECT_EQ(Cabin.HoldLeg, 1);
    fly(180, 1);   // turning: not steady
    fly(275, 6);   // the reverse within 10 degrees
    fly(85, 6);
    EXPECT_EQ(Cabin.HoldingCircuits, 1);
    fly(270, 6);
    fly(130, 6);   // a steady new track starts the watch again
    fly(310, 6);
    fly(130, 6);
    EXPECT_EQ(Cabin.HoldingCircuits, 2);
    fly(0, 6);     // neither leg: the watch starts from here
    fly(90, 6);
    EXPECT_EQ(Cabin.HoldingCircuits, 2);
}

TEST_F(CabinTest, TheSimulatedCabinClimbsFourFeetARunUpToItsCeiling) {
    Aircraft.EngineType = 1;
    sim::SetVar('A', "INDICATED ALTITUDE", 0, 5990, "feet");
    CabinModel();   // starts at the aircraft's altitude
    EXPECT_EQ(Cabin.SimCabinAlt, 5990);
    sim::SetVar('A', "INDICATED ALTITUDE", 0, 15000, "feet");
    Draws() = {5, 5, 5, 5};   // ceiling 6005
    for (int i = 0; i < 4; ++i) CabinModel();
    EXPECT_EQ(Cabin.SimCabinAlt, 6006);   // 5990 + 4 x 4: the last step starts below the ceiling
    EXPECT_EQ(Cabin.SimCabinRate, 250);
    CabinModel();
    EXPECT_EQ(Cabin.SimCabinAlt, 6006);
    // A climb past the aircraft steps back.
    ResetCabinState();
    sim::SetVar('A', "INDICATED ALTITUDE", 0, 1000, "feet");
    CabinModel();
    sim::SetVar('A', "INDICATED ALTITUDE", 0, 1002, "feet");
    CabinModel();
    EXPECT_EQ(Cabin.SimCabinAlt, 1000);
    // Once the aircraft provides its cabin altitude, that is taken.
    sim::SetLVar("ORVOCabinAlt", 7500);
    sim::SetLVar("ORVOCABINROC", 10100);
    CabinModel();
    CabinModel();
    EXPECT_EQ(Cabin.SimCabinAlt, 6500);
    EXPECT_EQ(Cabin.SimCabinRate, 100);
}

// The landed flight's fuel and payload against its plan, and what the
// dispatch side noticed of the reports and the unloading.
TEST_F(CabinTest, TheBlockInViolationsReadThePlanThePayloadOnBoardAndTheDispatchSide) {
    Aircraft.LlInop = 1;
    Plan.PlannedFuel = 8000;
    Plan.Payload = 10000;
    Aircraft.EmptyPayload = 500;   // tolerance 10000 + 1000 + 500
    Mon.Flight.On.Year = 2024;
    std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "OK");
    sim::SetVar('A', "FUEL TOTAL QUANTITY WEIGHT", 0, 6000, "pounds");
    sim::SetVar('A', "PAYLOAD STATION COUNT", 0, 2, "number");
    sim::SetVar('A', "PAYLOAD STATION WEIGHT", 1, 6000, "pounds");
    const struct {
        double second;
        int over;
    } payloads[] = {{5500, 0}, {5501, 1}};
    for (const auto& k : payloads) {
        SCOPED_TRACE(k.second);
        sim::SetVar('A', "PAYLOAD STATION WEIGHT", 2, k.second, "pounds");
        const uint16_t w = EvaluateViolations();
        EXPECT_EQ((w & ViolPayloadOverPlan) != 0, k.over != 0);
        EXPECT_EQ(w & ViolFuelOverPlan, 0);
    }
    sim::SetVar('A', "FUEL TOTAL QUANTITY WEIGHT", 0, 8001, "pounds");
    EXPECT_NE(EvaluateViolations() & ViolFuelOverPlan, 0);

    Msg.ReportCount = 2;
    EXPECT_EQ(EvaluateViolations() & (ViolPositionReports | ViolUnloadLate), 0);
    Msg.ReportReminder = 1;
    EXPECT_NE(EvaluateViolations() & ViolPositionReports, 0);
    Msg.ReportReminder = 0;
    Msg.ReportCount = 1;
    EXPECT_NE(EvaluateViolations() & ViolPositionReports, 0);
    Msg.SlowUnload = 1;
    EXPECT_NE(EvaluateViolations() & ViolUnloadLate, 0);
}

TEST_F(CabinTest, FuelAddedOrPayloadMovedInTheAirIsNoticed) {
    Mon.ActualStage = StageAirborne;
    Aircraft.LlInop = 1;
    sim::SetVar('A', "FUEL TOTAL QUANTITY WEIGHT", 0, 5000, "pounds");
    sim::SetVar('A', "PAYLOAD STATION COUNT", 0, 2, "number");
    sim::SetVar('A', "PAYLOAD STATION WEIGHT", 1, 1000, "pounds");
    sim::SetVar('A', "PAYLOAD STATION WEIGHT", 2, 2000, "pounds");
    for (int kind : {2, 1}) {   // a passenger flight, then a cargo flight
        SCOPED_TRACE(kind);
        ResetCabinState();
        Aircraft.ServiceKind = kind;
        sim::SetVar('A', "PAYLOAD STATION WEIGHT", 1, 1000, "pounds");
        sim::SetVar('A', "PAYLOAD STATION WEIGHT", 2, 2000, "pounds");
        FlightStatistics();   // the first airborne frame records
        sim::SetVar('A', "FUEL TOTAL QUANTITY WEIGHT", 0, 4990, "pounds");
        FlightStatistics();
        EXPECT_EQ(Cabin.FuelAdded, 0);
        EXPECT_EQ(Cabin.PayloadChanged, 0);
        // Cargo moved aft: the same total, other station weights.
        sim::SetVar('A', "PAYLOAD STATION WEIGHT", 1, 500, "pounds");
        sim::SetVar('A', "PAYLOAD STATION WEIGHT", 2, 2500, "pounds");
        FlightStatistics();
        EXPECT_EQ(Cabin.PayloadChanged, kind == 1 ? 1 : 0);
        sim::SetVar('A', "PAYLOAD STATION WEIGHT", 2, 2600, "pounds");
        FlightStatistics();
        EXPECT_EQ(Cabin.PayloadChanged, 1);
        sim::SetVar('A', "FUEL TOTAL QUANTITY WEIGHT", 0, 5001, "pounds");
        FlightStatistics();
        EXPECT_EQ(Cabin.FuelAdded, 1);
        sim::SetVar('A', "FUEL TOTAL QUANTITY WEIGHT", 0, 5000, "pounds");
    }
}

// An airliner's own belt switch is a belt sign even without the named
// variable: taxiing with it off is noticed and reaches the comments.
TEST_F(CabinTest, TheAircraftsBeltSwitchCountsAsABeltSign) {
    Aircraft.SeatBeltSwitch = 1;
    Mon.Flight.Passengers = 50;
    std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "OK");
    Airborne(false);
    Mon.GroundSpeed = 12;
    sim::SetVar('A', "CABIN SEATBELTS ALERT SWITCH", 0, 0, "bool");
    PhaseAndComfort();
    EXPECT_EQ(Cabin.BeltMissed, 1);
    EXPECT_NE(EvaluateComments() & CommentBeltMissed, 0);
    // Without a sign nothing is expected of the pilot.
    ResetCabinState();
    Aircraft.SeatBeltSwitch = 0;
    PhaseAndComfort();
    EXPECT_EQ(Cabin.BeltMissed, 0);
}

// The praise of a calm flight: on time by the record's margins (60
// minutes: 10 early, 5 late), no passenger discomfort, paved surfaces.
TEST_F(CabinTest, PraiseNeedsTheMarginsAComfortableFlightAndPavedSurfaces) {
    const struct {
        const char* name;
        int block, touchdown, engine, offSurface, exposure;
        uint16_t want;
    } cases[] = {
        {"calm", 62, -200, 1, 0, 0, CommentProfessional | CommentNiceLanding},
        {"ten early", 50, -200, 1, 0, 0, CommentProfessional | CommentNiceLanding},
        {"eleven early", 49, -200, 1, 0, 0, CommentNiceLanding},
        {"five late", 65, -200, 1, 0, 0, CommentProfessional | CommentNiceLanding},
        {"six late", 66, -200, 1, 0, 0, CommentNiceLanding},
        {"hard landing", 62, -701, 1, 0, 0, 0},
        {"turboprop on grass", 62, -200, 5, 1, 0, CommentNiceLanding},
        {"piston on grass", 62, -200, 0, 1, 0, CommentProfessional | CommentNiceLanding},
        // Thin air counts against a pressurised jet as much as a piston.
        {"jet, exposure 30", 62, -200, 1, 0, 30, CommentProfessional | CommentNiceLanding},
        {"jet, exposure 31", 62, -200, 1, 0, 31, 0},
        {"piston, exposure 31", 62, -200, 0, 0, 31, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ResetCabinState();
        std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "OK");
        Mon.UninformedPassengers = 0;
        Mon.Flight.PlannedEte = 60;
        Mon.Flight.BlockMinutes = k.block;
        Mon.Flight.TouchdownRate = k.touchdown;
        Mon.Flight.MinG = 5000;   // no smooth-flight bit
        Mon.Flight.MaxG = 15000;
        Mon.Flight.MaxBank = 20;
        Aircraft.EngineType = k.engine;
        Cabin.OffSurface = k.offSurface;
        Mon.Flight.Exposure = k.exposure;
        EXPECT_EQ(EvaluateComments(), k.want);
    }
}

TEST_F(CabinTest, BeltCommentsAreSparedAMechanicalFaultAndAlertsAnEmergencyReturn) {
    Aircraft.SeatBeltSwitch = 1;
    std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "OK");
    Mon.Flight.MinG = 5000;
    Cabin.BeltMissed = 1;
    Mon.Flight.FaultCode = 100;   // not mechanical
    EXPECT_NE(EvaluateComments() & CommentBeltMissed, 0);
    Mon.Flight.FaultCode = 101;
    EXPECT_EQ(EvaluateComments() & CommentBeltMissed, 0);

    // The attendants' alerts are still judged after an emergency return;
    // only a return for a cabin emergency spares them.
    Aircraft.ServiceKind = 2;
    Aircraft.Attendants = 2;
    Mon.ServicePassengers = 0;
    Mon.EmergencyReturn = 1;
    const uint16_t alerts = CommentNoTakeoffAlert | CommentNoLandingAlert;
    EXPECT_EQ(EvaluateComments() & alerts, alerts);
    Cabin.ReturnedForCabinEmergency = 1;
    EXPECT_EQ(EvaluateComments() & alerts, 0);
}

// Belts off in rough air: the complaint after more than 35 periods (the
// passengers were told), and only then the one draw for an injury.
TEST_F(CabinTest, AnUnbeltedInjuryIsDrawnOnceWhenTheBeltsWereMissedInRoughAir) {
    Aircraft.SeatBeltSwitch = 1;
    Mon.Flight.Passengers = 50;
    Mon.UninformedPassengers = 0;
    sim::SetVar('A', "CABIN SEATBELTS ALERT SWITCH", 0, 0, "bool");
    Cabin.TurbSmoothed = 3;
    Cabin.CalmCount = 20;
    Draws() = {0, 0};
    for (int i = 0; i < 35; ++i) PhaseAndComfort();
    EXPECT_EQ(Cabin.BeltMissed, 0);
    EXPECT_EQ(Cabin.UnbeltedInjury, 0);
    EXPECT_EQ(Draws().size(), 2u);
    PhaseAndComfort();
    EXPECT_EQ(Cabin.BeltMissed, 1);
    EXPECT_EQ(Cabin.UnbeltedInjury, 1);
    for (int i = 0; i < 36; ++i) PhaseAndComfort();
    EXPECT_EQ(Draws().size(), 1u);   // decided once
}

// The fastest taxi off the runways, but not the landing roll or the
// takeoff run.
TEST_F(CabinTest, TheTaxiSpeedWatchLeavesOutTheLandingRoll) {
    const struct {
        double touchdown;
        int announced;
        int want;
    } cases[] = {{19, 0, 30}, {20, 0, 0}, {10, 1, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.touchdown);
        ResetCabinState();
        Mon.TakeoffAnnounced = k.announced;
        Airborne(true);
        Mon.WasOnGround = Mon.OnGround = 0;
        TaxiSpeedTracker();
        Airborne(false);
        Mon.GroundSpeed = k.touchdown;   // the first ground frame
        TaxiSpeedTracker();
        Mon.WasOnGround = 1;
        Mon.GroundSpeed = 30;
        TaxiSpeedTracker();
        EXPECT_EQ(Cabin.MaxTaxiSpeed, k.want);
    }
}

} // namespace
