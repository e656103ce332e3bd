// SA on a scripted simulator aircraft.
#include "engine/device/pages.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "groundops_env.h"

class IdentifyTest : public GroundEnv {
protected:
    void SetUp() override {
        GroundEnv::SetUp();
        Aircraft737();
    }

    static void Aircraft737() {
        SetSimText("ATC Type", "Boeing");
        SetSimText("ATC Model", "B738");
        SetSimText("ATC ID", "N801CC");
        SetSimText("Title", "Boeing 737-800 Cascadia");
        SetSim("(A:ENGINE TYPE,enum)", 1);
        SetSim("(A:NUMBER OF ENGINES,number)", 2);
        SetSim("(A:MAX GROSS WEIGHT,pounds)", 174200);
        SetSim("(A:EMPTY WEIGHT,pounds)", 91300);
        SetSim("(A:DESIGN SPEED VC,feet per second)", 510);
        SetSim("(A:IS GEAR RETRACTABLE,bool)", 1);
        SetSim("(A:IS GEAR WHEELS,bool)", 1);
        SetSim("(A:ATC SUGGESTED MIN RWY TAKEOFF,feet)", 7000);
        SetSim("(A:ATC SUGGESTED MIN RWY LANDING,feet)", 5500);
        SetSim("(A:FUEL WEIGHT PER GALLON,pounds)", 6.7);
        SetSim("(A:FUEL TOTAL CAPACITY,gallons)", 6875);
        SetSim("(A:ESTIMATED FUEL FLOW,pounds per hour)", 2400);
    }

    void Arrivals(int n) {
        Logbook.Count = n;
        for (int i = 0; i < n; ++i) {
            FlightRecord& r = Logbook.Records[i];
            std::memset(&r, 0, sizeof r);
            r.Status = 1;
            std::strcpy(r.ACType, "B738");
            r.AvgGS = 400 + 10 * i;
        }
    }
};

TEST_F(IdentifyTest, NoAircraftYetLeavesTheModelEmpty) {
    SetSimText("ATC Type", "");
    SetSimText("ATC Model", "");
    std::strcpy(Plane.PlaneModel, "OLD");
    Phase.LaserTimer = -2;
    EXPECT_EQ(SA(1), 0);
    EXPECT_STREQ(Plane.PlaneModel, "");
    EXPECT_EQ(Phase.LaserTimer, -2);   // nothing else changes
}

TEST_F(IdentifyTest, ModelTextBecomesTheWorkingModel) {
    SetSimText("ATC Model", "boeing 737 800 wl");   // 17 characters with blanks
    SA(1);
    EXPECT_STREQ(SimAircraft.AtcModel, "boeing_737_800_w");
    EXPECT_STREQ(Plane.PlaneModel, "BOEING_737_800_W");
    EXPECT_STREQ(Plane.PlaneRegistration, "N801CC");

    SetSimText("ATC Model", "");
    SA(1);
    EXPECT_STREQ(Plane.PlaneModel, "BOEING");
}

// Only the model's blanks become underscores: a type taken in its place
// names the file as the simulator spells it.
TEST_F(IdentifyTest, AnEmptyModelTakesTheTypeAsItIsSpelt) {
    SetSimText("ATC Model", "");
    SetSimText("ATC Type", "Cessna 172");
    WriteAc("Cessna 172.cfg", "PAXSEATS=3\n");
    SA(1);
    EXPECT_STREQ(SimAircraft.AtcModel, "Cessna 172");
    EXPECT_EQ(AcConfig.CfgSource, 4);
    EXPECT_EQ(AcConfig.PAXSeats, 3);
    EXPECT_STREQ(Plane.PlaneModel, "CESSNA_172");
}

TEST_F(IdentifyTest, FuelBurnsAndSpeeds) {
    struct Case {
        double perGallon;
        int fuelType;
    };
    // A file that gives no fuel values, so the simulator's stand.
    WriteAc("B738.cfg", "PAXSEATS=160\n");
    for (const Case& k : {Case{6.7, 67}, Case{6.0, 60}, Case{12.0, 60}}) {
        SetSim("(A:FUEL WEIGHT PER GALLON,pounds)", k.perGallon);
        SA(1);
        EXPECT_EQ(Plane.PlaneFuelType, k.fuelType) << k.perGallon;
    }
    EXPECT_EQ(Plane.PlaneCruiseBurn, 41);
    EXPECT_EQ(Plane.PlaneClimbBurn, 82);
    EXPECT_EQ(Plane.PlaneDescentBurn, 21);
    EXPECT_EQ(Plane.PlaneCruiseSpeed, 302);
    EXPECT_EQ(Plane.PlaneMaxHeadwind, 80);
    SetSim("(A:DESIGN SPEED VC,feet per second)", 506.3);
    Profile.MaxHeadwind = 50;
    SA(1);
    EXPECT_EQ(Plane.PlaneCruiseSpeed, 299);
    EXPECT_EQ(Plane.PlaneMaxHeadwind, 50);
}

TEST_F(IdentifyTest, RangeFromTheFileCapacityAndCruise) {
    WriteAc("B738.cfg", "FUELCAPACITY=20000\nCRUISESPEED=450\n");
    SA(1);
    EXPECT_EQ(Plane.PlaneFuelCapacity, 20000);
    EXPECT_EQ(Plane.PlaneMaxRange, 3600);
    EXPECT_EQ(Aircraft.AircraftRange, 3600);
    EXPECT_EQ(Aircraft.Identified, 1);
}

TEST_F(IdentifyTest, CruiseSpeedFromFiveArrivals) {
    WriteAc("B738.cfg", "PAXSEATS=160\n");
    Arrivals(4);
    SA(1);
    EXPECT_EQ(Plane.PlaneCruiseSpeed, 302);
    Arrivals(5);
    SA(1);
    EXPECT_EQ(Plane.PlaneCruiseSpeed, 420);
}

TEST_F(IdentifyTest, WithoutAFileItWritesAnOverrideAndATypeFile) {
    std::strcpy(SimLink.AirPath, "C:\\FSX\\SimObjects\\Airplanes\\B737_800\\B737_800.air");
    SA(1);
    EXPECT_EQ(AcConfig.CfgSource, 0);
    EXPECT_EQ(Plane.AircraftConfigNotice, 1);
    const std::string header = "; This file is written by the Skyhollow Administrator and should only be hand-edited";
    ASSERT_TRUE(Exists(Ac + "B738.cfg"));
    EXPECT_EQ(ReadText(Ac + "B738.cfg").rfind(header, 0), 0u);
    ASSERT_TRUE(Exists(Ac + "OVERRIDES\\B737_800.cfg"));
    EXPECT_EQ(ReadText(Ac + "OVERRIDES\\B737_800.cfg").rfind(header, 0), 0u);
    EXPECT_TRUE(Logged("How:0, WT:1, WO:1, TR:"));
    // The default load map from the simulator's stations.
    EXPECT_TRUE(Exists(Maps + "B737_800.cfg"));
    EXPECT_TRUE(Logged("WriteMapping (B737_800) = 1"));

    // The next identification finds the override file.
    SA(1);
    EXPECT_EQ(AcConfig.CfgSource, 2);
    EXPECT_STREQ(AcConfig.CfgFileName, "Overrides\\B737_800.cfg");
}

// With no map lookup yet the override file is named by the registration alone.
TEST_F(IdentifyTest, ARegistrationFileWithoutAMapLookupGetsItsOverride) {
    SimLink.AirPath[0] = '\0';
    WriteAc("B738_N801CC.cfg", "PAXSEATS=150\n");
    SA(1);
    EXPECT_EQ(AcConfig.CfgSource, 1);
    EXPECT_EQ(Plane.AircraftConfigNotice, 10);
    EXPECT_TRUE(Exists(Ac + "OVERRIDES\\_N801CC.cfg"));
    EXPECT_TRUE(Logged("How:1, WT:0, WO:1, TR:N801CC"));
}

// The notice tells of a file created in the Overrides folder: not when
// that write failed.
TEST_F(IdentifyTest, AFailedOverrideWriteRaisesNoNotice) {
    std::strcpy(SimLink.AirPath, "C:\\FSX\\SimObjects\\Airplanes\\B737_800\\B737_800.air");
    WriteAc("B738.cfg", "PAXSEATS=150\n");
    WriteAc("OVERRIDES", "not a folder\n");
    Plane.AircraftConfigNotice = 0;
    SA(1);
    EXPECT_EQ(AcConfig.CfgSource, 4);
    EXPECT_TRUE(Logged("How:4, WT:0, WO:0, TR:"));
    EXPECT_EQ(Plane.AircraftConfigNotice, 0);
}

TEST_F(IdentifyTest, CargoFlightInASmallAircraftKeepsSimulatorSeats) {
    SetSim("(A:EMPTY WEIGHT,pounds)", 8000);
    SetSim("(A:MAX GROSS WEIGHT,pounds)", 12000);
    SetSim("(A:ENGINE TYPE,enum)", 5);
    WriteAc("B738.cfg", "PAXSEATS=12\nCONFIG=CARGO\n");
    SA(1);
    EXPECT_EQ(FlightType, FLIGHT_TYPE_CARGO);
    EXPECT_EQ(Plane.PlaneVolumeClass, 1);
    EXPECT_EQ(Plane.PlanePaxSeats, 8);
    EXPECT_EQ(Plane.PlaneAttendants, 0);
    EXPECT_EQ(Plane.PlaneCopilot, 0);
}

TEST_F(IdentifyTest, FileValuesAndProfileSwitches) {
    WriteAc("B738.cfg", "NOLOAD=1\nATTENDANTS=5\nRELIABILITY=99.5\nGPWS=1\nWINGICE_INOP=1\nNOFA=1\n");
    SA(0);
    EXPECT_EQ(Plane.PlaneNoLoad, 1);
    EXPECT_EQ(Plane.PlaneReliability, 995);
    EXPECT_EQ(Plane.PlaneGPWS, 1);
    EXPECT_EQ(Plane.PlaneWingIceInop, 1);
    EXPECT_EQ(LinkInputs.Inop.WINGICE_INOP, 1);
    EXPECT_EQ(Plane.PlaneAttendants, 0);
    EXPECT_EQ(Plane.SilencedAttendants, 5);
    EXPECT_EQ(Plane.LandingVspeedLimit, 900);
    EXPECT_STREQ(FlightInit.AircraftTitle, "Boeing 737-800 Cascadia");
}

TEST_F(IdentifyTest, DeadReckoningMinutesReachTheMonitor) {
    WriteAc("B738.cfg", "DEAD_RECKONING_MINUTES=5\n");
    SA(0);
    EXPECT_EQ(Monitor.DeadReckoningMinutes, 5);
    WriteAc("B738.cfg", "DEAD_RECKONING_MINUTES=0\n");
    SA(0);
    EXPECT_EQ(Monitor.DeadReckoningMinutes, 0);
}

TEST_F(IdentifyTest, FlightTypeFromConfigAirlineAndPilot) {
    Airline.Role = 1;
    SetFlightType();
    EXPECT_EQ(FlightType, 1);
    Pilots.Count = 1;
    Pilots.Pilots[0].Id = 7;
    Pilots.Pilots[0].FlightTypePref = 1;
    Pilots.CurrentId = 7;
    SetFlightType();
    EXPECT_EQ(FlightType, 2);
    Airline.Specialization = 1;
    SetFlightType();
    EXPECT_EQ(FlightType, 1);
    Plane.PlaneConfigType = 2;
    SetFlightType();
    EXPECT_EQ(FlightType, 2);
    EXPECT_TRUE(Logged("Using Flight Type of 2."));
}

TEST_F(IdentifyTest, TheDeviceIdentifiesForItsAircraftPages) {
    SetPage(57);
    EXPECT_STREQ(Plane.PlaneModel, "B738");
    // Without an aircraft file the monitor and the planner keep asking.
    EXPECT_EQ(Aircraft.Identified, 0);

    ResetAircraftState();
    WriteAc("B738.cfg", "PAXSEATS=160\n");
    SetPage(60);
    Pages.DeviceOn = 1;
    EXPECT_EQ(SimAircraft.SimEngineType, -1);
    RenderPage();
    EXPECT_EQ(SimAircraft.SimEngineType, 1);
    EXPECT_EQ(Aircraft.Identified, 1);
    SetPage(-1);
}
