// The aircraft set-up's derived values.
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/logbook.h"
#include "legacy/common/planning.h"
#include "legacy/common/times.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

// The tests fill s with what the simulator would report, call Derive, and read the results from
// the global Aircraft. s keeps its values between calls, so a test can change one field and derive
// again to see what depends on it.
class AircraftSetup : public LegacyEnv {
protected:
    LegacyAircraftSim s{};
    void Derive() {
        IdentifyAircraft(s);
        DeriveAircraft(s);
    }
};

TEST_F(AircraftSetup, JetWithoutDefinition) {
    std::strcpy(s.AtcModel, "B737-800-LONGNAME");
    s.EngineType = 1;
    s.EmptyWeight = 95000;
    s.MaxGrossWeight = 150000;
    s.Fsx = 1;
    Derive();
    const LegacyAircraftConfig& a = Aircraft;
    // The model name is cut to ten characters.
    EXPECT_STREQ(a.Model, "B737-800-L");
    EXPECT_EQ(a.SizeClass, 3);
    // An empty weight of 95000 gives 95 seats when no definition says otherwise.
    EXPECT_EQ(a.PaxSeats, 95);
    EXPECT_EQ(a.Attendants, 2);
    EXPECT_EQ(a.Copilot, 1);
    EXPECT_EQ(a.Jumpseats, 19);
    EXPECT_EQ(a.GrassTaxi, 0);
    EXPECT_EQ(a.Pressurized, 1);
    EXPECT_EQ(a.Ife, 2);
    EXPECT_EQ(a.ServiceAgl, 8000);
    EXPECT_EQ(a.SeatBeltSwitch, 1);
    // Only the gross weight changes between the two runs, so the step in Ife from 2 to 3 comes
    // from it alone.
    s.MaxGrossWeight = 200000;
    Derive();
    EXPECT_EQ(Aircraft.Ife, 3);
}

// The load window and the block time read the set-up's values: a jet's
// 112 nm hop plans well under an hour, not the hundreds of hours a set-up
// left unpublished (all speeds 0) gives.
TEST_F(AircraftSetup, PlanningReadsThePublishedSetup) {
    s.EngineType = 1;
    s.EmptyWeight = 91300;
    s.MaxGrossWeight = 174200;
    s.DesignSpeedFps = 760;   // 450 kt
    s.FuelPerGallon = 6.7;
    s.FuelCapacityGallons = 6875;
    s.FuelFlowPph = 5400;
    s.Fsx = 1;
    Derive();
    // Copies the derived values from Aircraft into Performance, which the block time is planned
    // from. It has to follow Derive and come before CalcBlockTime.
    PublishPlanning();
    const LegacyAircraftConfig& a = Aircraft;
    EXPECT_EQ(Performance.CruiseSpeed, a.CruiseSpeed);
    // The comparisons with Aircraft would also hold if both sides were 0; this bound and the one
    // on Range rule that out.
    EXPECT_GT(Performance.CruiseSpeed, 400);
    EXPECT_EQ(Performance.ClimbSpeed, a.ClimbSpeed);
    EXPECT_EQ(Performance.DescentSpeed, a.DescentSpeed);
    EXPECT_EQ(Performance.ClimbFpm, a.ClimbFpm);
    EXPECT_EQ(Performance.CruiseAlt, a.CruiseAlt);
    EXPECT_EQ(Performance.CruiseBurn, a.CruiseFlow);
    EXPECT_EQ(Performance.ClimbBurn, a.ClimbFlow);
    EXPECT_EQ(Performance.DescentBurn, a.DescentFlow);
    EXPECT_EQ(Performance.FuelCapacity, a.FuelCapacity);
    EXPECT_EQ(Performance.Range, a.Range);
    EXPECT_GT(Performance.Range, 1000);
    EXPECT_EQ(Performance.MinRunway, a.MinRunway);
    EXPECT_EQ(Performance.GrassTaxi, 0);
    EXPECT_EQ(Performance.ServiceKind, a.ServiceKind);
    EXPECT_EQ(Performance.SizeClass, a.SizeClass);
    EXPECT_EQ(Performance.MaxLandingWeight, a.MaxLandingWeight);
    EXPECT_EQ(Performance.EmptyWeight, 91300);
    Plan.Shortfall = 0;
    // Times are in minutes. 112 nm at 450 kt alone takes about 15, so the limits of 20 and 90
    // leave room for a slower climb and descent, while speeds of 0 would land far outside them.
    CalcBlockTime(112, 20, Performance.CruiseAlt);
    EXPECT_GT(Plan.Ete, 20);
    EXPECT_LT(Plan.Ete, 90);
    EXPECT_LE(Plan.MinEte, Plan.Ete);
    EXPECT_GE(Plan.MaxEte, Plan.Ete);
}

TEST_F(AircraftSetup, PistonSingle) {
    std::strcpy(s.AtcType, "C172");
    // Engine type 0 is the piston, 1 the jet of the other tests. With the low weights it turns
    // most defaults round: grass taxiing allowed, no copilot, no attendants and a lower service
    // height.
    s.EngineType = 0;
    s.EmptyWeight = 1500;
    s.MaxGrossWeight = 2400;
    s.FuelPerGallon = 6;
    Derive();
    const LegacyAircraftConfig& a = Aircraft;
    EXPECT_STREQ(a.Model, "C172");   // the type when there is no model
    EXPECT_EQ(a.SizeClass, 0);
    EXPECT_EQ(a.Attendants, 0);
    EXPECT_EQ(a.Copilot, 0);
    EXPECT_EQ(a.Jumpseats, 2);
    EXPECT_EQ(a.GrassTaxi, 1);
    EXPECT_EQ(a.ClimbFpm, 700);
    EXPECT_EQ(a.CruiseAlt, 8000);
    EXPECT_EQ(a.FuelType, 60);
    EXPECT_EQ(a.ServiceAgl, 2000);
}

TEST_F(AircraftSetup, SpeedsFuelAndRange) {
    s.EngineType = 1;
    Profile.MaxHeadwind = 50;
    // Feet per second become whole knots with the fraction dropped: 508 is 300.98 kt and gives
    // 300. Up to 300 kt the profile's headwind of 50 stands; from 301 it becomes 80.
    const struct {
        double fps;
        int knots;
        int headwind;
    } speeds[] = {{200, 118, 50}, {508, 300, 50}, {509, 301, 80}};
    for (const auto& c : speeds) {
        s.DesignSpeedFps = c.fps;
        Derive();
        EXPECT_EQ(Aircraft.CruiseSpeed, c.knots) << c.fps;
        EXPECT_EQ(Aircraft.MaxHeadwind, c.headwind) << c.fps;
    }
    // The result is a fuel code and not simply the weight times ten: 6.6 gives 67, the same as
    // 6.7, and 12 gives 60.
    const struct {
        double perGallon;
        int code;
    } fuels[] = {{6.6, 67}, {12, 60}, {6.7, 67}};
    for (const auto& c : fuels) {
        s.FuelPerGallon = c.perGallon;
        Derive();
        EXPECT_EQ(Aircraft.FuelType, c.code) << c.perGallon;
    }
    // 40000 lb at 5000 lb/h is 84 lb/min, 7 whole hours; at 450 kt 3100 nm.
    s.FuelPerGallon = 5;
    s.FuelCapacityGallons = 8000;
    s.FuelFlowPph = 5000;
    s.DesignSpeedFps = 760;
    Derive();
    EXPECT_EQ(Aircraft.CruiseSpeed, 450);
    // 5000 / 60 is 83.3, rounded up to 84. Climb takes twice that, 168.
    EXPECT_EQ(Aircraft.CruiseFlow, 84);
    EXPECT_EQ(Aircraft.ClimbFlow, 168);
    EXPECT_EQ(Aircraft.DescentFlow, 43);
    // 8000 gallons at 5 lb are 40000 lb; at 84 a minute that lasts 476 minutes, so 7 whole hours
    // and not 8. 7 times 450 is 3150, given as 3100.
    EXPECT_EQ(Aircraft.Range, 3100);
    EXPECT_EQ(Aircraft.ClimbSpeed, 225);
    EXPECT_EQ(Aircraft.DescentSpeed, 290);
    EXPECT_EQ(Aircraft.CruiseAlt, 30000);
}

TEST_F(AircraftSetup, CruiseSpeedFromMoreThanFourLoggedFlights) {
    std::strcpy(s.AtcModel, "B738");
    s.EngineType = 1;
    s.DesignSpeedFps = 200;   // 118 kt
    Pilots.CurrentNumber = 7;
    // Four flights are too few, so the design speed of 118 kt stands. Five flights at 400, 410,
    // 420, 430 and 440 average 420.
    const struct {
        int flights;
        int cruise;
    } cases[] = {{4, 118}, {5, 420}};
    for (const auto& c : cases) {
        // Two records more than the flights that should count. If either were counted, the first
        // case would reach five flights and leave 118.
        Logbook.Count = c.flights + 2;
        for (int i = 0; i < Logbook.Count; ++i) {
            FlightRecord& r = Logbook.Records[i];
            // The second pass reuses the same records, two of which the first pass had altered, so
            // each is reset before it is filled.
            r = FlightRecord{};
            std::strcpy(r.ACType, "B738");
            r.Status = 1;
            r.PilotNo = 7;
            r.AvgTAS = 400 + 10 * i;
        }
        Logbook.Records[c.flights].Status = 0;       // open: not counted
        Logbook.Records[c.flights + 1].PilotNo = 8;  // another pilot's
        Derive();
        EXPECT_EQ(Aircraft.CruiseSpeed, c.cruise) << c.flights;
    }
    // The logbook is global; emptied so these flights do not affect later derivations.
    Logbook.Count = 0;
}

TEST_F(AircraftSetup, DefinitionValuesWinAndProfileSwitchesApply) {
    s.EngineType = 1;
    s.EmptyWeight = 95000;
    ClearDefinition(&Aircraft.Def);
    Aircraft.Def.PaxSeats = 160;
    Aircraft.Def.CruisePph = 0;   // no flow: the range does not divide by it
    Aircraft.Def.FuelCapacity = 1000;
    Aircraft.DefinitionRead = 0;
    Derive();
    EXPECT_EQ(Aircraft.PaxSeats, 95);   // not read: not used
    Aircraft.DefinitionRead = 1;
    Derive();
    EXPECT_EQ(Aircraft.PaxSeats, 160);
    EXPECT_EQ(Aircraft.Attendants, 4);
    // A given 0 is a value, unlike the -1 of an unset field, and is carried through to the flow.
    EXPECT_EQ(Aircraft.CruiseFlow, 0);
    EXPECT_GE(Aircraft.Range, 0);
    Profile.NoFa = 1;
    Profile.NoLoad = 0;
    // Works on the values already derived, without another Derive: the four attendants become none
    // as soon as NoFa is set.
    ApplyProfileSwitches();
    EXPECT_EQ(Aircraft.NoFa, 1);
    EXPECT_EQ(Aircraft.Attendants, 0);
    EXPECT_EQ(Aircraft.NoLoad, 0);
}

TEST_F(AircraftSetup, ServiceKind) {
    Pilots.Count = 1;
    // The current pilot is found by number, so this record must carry the same 4 as CurrentNumber
    // for its RolePref to be used.
    Pilots.Pilots[0].Number = 4;
    Pilots.CurrentNumber = 4;
    // Kind 2 is passenger and 1 is cargo. Preference 3 leaves the airline's role as it is, 2 turns
    // passenger into cargo and 1 turns cargo into passenger. A config of -1 means the definition
    // does not say; in the first row its 2 wins even over a specialised airline.
    const struct {
        int config, role, pref, specialization, kind;
    } cases[] = {
        {2, 1, 1, 1, 2},    // the definition says
        {-1, 2, 3, 0, 2},   // the airline's role
        {-1, 2, 2, 0, 1},   // the pilot's preference turns it
        {-1, 1, 1, 0, 2},
        {-1, 2, 3, 1, 1},   // a specialised airline flies cargo
    };
    for (const auto& c : cases) {
        ClearDefinition(&Aircraft.Def);
        Aircraft.Def.Config = c.config;
        Aircraft.DefinitionRead = 1;
        Airline.Role = c.role;
        Airline.Specialization = c.specialization;
        Pilots.Pilots[0].RolePref = c.pref;
        Derive();
        EXPECT_EQ(Aircraft.ServiceKind, c.kind) << c.config << c.role << c.pref << c.specialization;
    }
}

// The map's NoGPWS goes into the definition as it stands: 1 silences the
// callouts, 0 keeps them, -1 leaves the definition's own value.
TEST_F(AircraftSetup, MapNoGpwsIsCopiedAsItStands) {
    s.EngineType = 1;
    s.EmptyWeight = 95000;
    const struct {
        int mapValue, defValue, gpws;
    } cases[] = {{0, 1, 0}, {1, 0, 1}, {-1, 1, 1}, {-1, 0, 0}};
    for (const auto& c : cases) {
        ClearDefinition(&Aircraft.Def);
        std::memset(&Map, 0, sizeof Map);
        // After the memset every field is 0, which the copy would take as a given value. These are
        // set to -1, meaning unset, so that NoGpws is the one under test.
        Map.Config = Map.EmptyPayload = -1;
        Map.NoFo = Map.PaxSeats = Map.Jumpseats = Map.Attendants = Map.NoLoad = Map.NoLoadFuel = -1;
        Map.SimLoad = Map.NoFa = -1;
        Aircraft.Def.Gpws = c.defValue;
        Aircraft.DefinitionRead = 1;
        Map.NoGpws = c.mapValue;
        CopyMapToDefinition();
        EXPECT_EQ(Aircraft.Def.Gpws, c.gpws) << c.mapValue << c.defValue;
        // The second stage: with DefinitionRead set, the value copied into the definition must
        // reach Aircraft.Gpws unchanged, without being turned round on the way.
        Derive();
        EXPECT_EQ(Aircraft.Gpws, c.gpws) << c.mapValue << c.defValue;
    }
}

} // namespace
