// The working flight record: StoreRF and RF over a working slot.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/state/interface.h"
#include "monitor_env.h"

class WorkingRecordTest : public MonitorEnv {
protected:
    // The values sit in three globals: OpenFlight, CurrentFlight for the airport names, and
    // Monitor for the status. A test that wants to see them come back from a record has to clear
    // all three.
    static void FillFlight() {
        OpenFlightValues& f = OpenFlight;
        // All four bytes differ, so a swapped or dropped byte shows in the comparison.
        f.Carried[0] = 0x11223344;
        f.Carried[1] = -2;
        f.Carried16 = -7;
        f.Logno = 101;
        f.Seq = 3;
        Monitor.Status = 1;
        f.Type = 2;
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        std::strcpy(CurrentFlight.Alternate, "KEUG");
        f.Payload = 21000;
        f.PAX = 140;
        f.Special = 4;
        f.LoadTime = 25;
        f.ETE = 60;
        // The times agree with each other: from 16:05 to 17:02 on day 360 is the 57 in Minutes.
        f.OutYear = 2026;
        f.OutDay = 360;
        f.OutHour = 16;
        f.LogOutMin = 5;
        f.InYear = 2026;
        f.InDay = 360;
        f.InHour = 17;
        f.Min = 2;
        f.Minutes = 57;
        std::strcpy(f.Code, "DP");
        f.SnapFlag = 1;
        f.SnapVis = 9999;
        f.SnapWind = 12;
        f.AvgTAS = 310;
        f.AvgGS = 290;
        f.EteRevisions = 1;
        f.SnapCeil = 2500;
        f.SnapDist = 130;
        f.AltMins = -4;
        f.MaxHead = 35;
        f.Fault = 301;
        f.LogDamage = 101;
        f.MaxG = 14500;
        f.MinG = 8200;
        // Below -128, so the value does not fit a signed byte.
        f.LandSpeed = -180;
        f.AssignedNo = 555;
        // Highest and lowest bit of a 16-bit mask. Read back through a signed 16-bit type it would
        // be -32767 and fail the comparison with 0x8001.
        f.Violations = 0x8001;
        f.Arrival = 900;
        f.Comment = 0x3000;
        f.Service = -1;
        f.MaxTurb = 2;
        // Above 127, as is the gate number 200 below: a signed byte would give back -8 and -56.
        f.Check = 0xF8;
        f.GateNumber = 200;
        f.GateName = 3;
        f.FaultAlt = 17000;
        f.FuelBurn = 5400;
        // The first entry and the one at index 4 are filled, so a wrong stride between the names
        // shows up.
        std::strcpy(f.NextLegs[0], "KBOI");
        std::strcpy(f.NextLegs[4], "KSLC");
    }
};

// A round trip through slot 0: fill the globals, store them, wipe them, load them and compare with
// the literals of FillFlight. A field added to the record needs a value there and a check here.
TEST_F(WorkingRecordTest, StoreThenLoadRestoresEveryField) {
    FillFlight();
    FlightRecord& r = Logbook.Working[0];
    // Zeroed before the store, so what RF later finds in the stored columns was put there by
    // StoreRF.
    std::memset(&r, 0, sizeof r);
    // From here to CabinEvent the record is written directly, before StoreRF. These columns must
    // survive both calls, which the checks at the end confirm for most of them.
    r.Version[0] = 1;
    r.Version[1] = 8;
    r.Version[2] = 3;
    r.PilotNo = 7;
    std::strcpy(r.ACType, "B738");
    std::strcpy(r.ACID, "N101CC");
    r.Reserved[1] = 0x5A;
    r.EmergencyState = 12;
    r.CabinEvent = 13;
    StoreRF(0);
    // Copied before the wipe, because Carried[0] is compared with this copy and not with a
    // literal.
    const OpenFlightValues before = OpenFlight;
    // Without the wipe the values left by FillFlight would pass the checks even if RF loaded
    // nothing.
    std::memset(&OpenFlight, 0, sizeof OpenFlight);
    std::memset(&CurrentFlight, 0, sizeof CurrentFlight);
    // The status lives in Monitor, which the two memset calls do not reach.
    Monitor.Status = 0;
    RF(0);
    const OpenFlightValues& f = OpenFlight;
    EXPECT_EQ(f.Carried[0], before.Carried[0]);
    EXPECT_EQ(f.Carried[1], -2);
    EXPECT_EQ(f.Carried16, -7);
    EXPECT_EQ(f.Logno, 101);
    EXPECT_EQ(f.Seq, 3);
    EXPECT_EQ(Monitor.Status, 1);
    EXPECT_EQ(f.Type, 2);
    EXPECT_STREQ(CurrentFlight.Departure, "KSEA");
    EXPECT_STREQ(CurrentFlight.Destination, "KPDX");
    EXPECT_STREQ(CurrentFlight.Alternate, "KEUG");
    EXPECT_EQ(f.Payload, 21000);
    EXPECT_EQ(f.PAX, 140);
    EXPECT_EQ(f.Special, 4);
    EXPECT_EQ(f.LoadTime, 25);
    EXPECT_EQ(f.ETE, 60);
    EXPECT_EQ(f.OutYear, 2026);
    EXPECT_EQ(f.OutDay, 360);
    EXPECT_EQ(f.OutHour, 16);
    EXPECT_EQ(f.LogOutMin, 5);
    EXPECT_EQ(f.InYear, 2026);
    EXPECT_EQ(f.InDay, 360);
    EXPECT_EQ(f.InHour, 17);
    EXPECT_EQ(f.Min, 2);
    EXPECT_EQ(f.Minutes, 57);
    EXPECT_STREQ(f.Code, "DP");
    EXPECT_EQ(f.SnapFlag, 1);
    EXPECT_EQ(f.SnapVis, 9999);
    EXPECT_EQ(f.SnapWind, 12);
    EXPECT_EQ(f.AvgTAS, 310);
    EXPECT_EQ(f.AvgGS, 290);
    EXPECT_EQ(f.EteRevisions, 1);
    EXPECT_EQ(f.SnapCeil, 2500);
    EXPECT_EQ(f.SnapDist, 130);
    EXPECT_EQ(f.AltMins, -4);
    EXPECT_EQ(f.MaxHead, 35);
    EXPECT_EQ(f.Fault, 301);
    EXPECT_EQ(f.LogDamage, 101);
    EXPECT_EQ(f.MaxG, 14500);
    EXPECT_EQ(f.MinG, 8200);
    EXPECT_EQ(f.LandSpeed, -180);
    EXPECT_EQ(f.AssignedNo, 555);
    EXPECT_EQ(f.Violations, 0x8001);
    EXPECT_EQ(f.Arrival, 900);
    EXPECT_EQ(f.Comment, 0x3000);
    EXPECT_EQ(f.Service, -1);
    EXPECT_EQ(f.MaxTurb, 2);
    EXPECT_EQ(f.Check, 0xF8);
    EXPECT_EQ(f.GateNumber, 200);
    EXPECT_EQ(f.GateName, 3);
    EXPECT_EQ(f.FaultAlt, 17000);
    EXPECT_EQ(f.FuelBurn, 5400);
    EXPECT_STREQ(f.NextLegs[0], "KBOI");
    EXPECT_STREQ(f.NextLegs[4], "KSLC");
    // Columns outside the table stay as they were.
    EXPECT_EQ(r.Version[1], 8);
    EXPECT_EQ(r.PilotNo, 7);
    EXPECT_STREQ(r.ACType, "B738");
    EXPECT_STREQ(r.ACID, "N101CC");
    EXPECT_EQ(r.Reserved[1], 0x5A);
    EXPECT_EQ(r.EmergencyState, 12);
    EXPECT_EQ(r.CabinEvent, 13);
}

// The record keeps the Zulu choice in the sign of OutYear, 2026 being stored as -2026, and keeps
// the fuel burn without a sign. Code that reads OutYear straight from a record has to allow for
// the negative form.
TEST_F(WorkingRecordTest, ZuluYearAndFuelBurnSigns) {
    FillFlight();
    OpenFlight.FuelBurn = -300;
    Options.UseZuluTime = 1;
    StoreRF(0);
    EXPECT_EQ(Logbook.Working[0].OutYear, -2026);
    EXPECT_EQ(Logbook.Working[0].FuelBurn, 300);
    // The year comes back positive and its sign moves into Monitor.ZuluTimes, so the second store
    // below starts from 2026 again.
    RF(0);
    EXPECT_EQ(OpenFlight.OutYear, 2026);
    EXPECT_EQ(Monitor.ZuluTimes, 1);
    Options.UseZuluTime = 0;
    StoreRF(0);
    EXPECT_EQ(Logbook.Working[0].OutYear, 2026);
    // Written straight into the record, past StoreRF, to show that RF drops the sign by itself.
    Logbook.Working[0].FuelBurn = -77;
    RF(0);
    EXPECT_EQ(OpenFlight.FuelBurn, 77);
    EXPECT_EQ(Monitor.ZuluTimes, 0);
}

// A flight counts as out while OutText is filled and InText is empty. ZR and RFT then log the
// bypass with their argument and change nothing; filling InText lets the same calls through.
TEST_F(WorkingRecordTest, ResetsAreBypassedWhileTheFlightIsOut) {
    std::strcpy(Monitor.OutText, "03-MAR-22 14:05Z");
    OpenFlight.Violations = 5;
    ZR(9);
    RFT(4);
    EXPECT_TRUE(Logged("ZR(9) bypassed."));
    EXPECT_TRUE(Logged("RFT(4) bypassed."));
    EXPECT_EQ(OpenFlight.Violations, 5);
    EXPECT_NE(Monitor.OutText[0], 0);
    std::strcpy(Monitor.InText, "03-MAR-22 15:05Z");
    ZR(9);
    RFT(4);
    // Checked after both calls, so these lines show their joint effect and not which of the two
    // clears which field.
    EXPECT_EQ(OpenFlight.Violations, 0);
    EXPECT_STREQ(OpenFlight.Code, "--");
    EXPECT_EQ(Monitor.OutText[0], 0);
}

// With an add-on detected the reset asks it to restart all six services
// and blanks its name; the next reset detects it again.
TEST_F(WorkingRecordTest, GroundServiceResetRestartsTheDetectedAddOnsServices) {
    Adapters.GroundServiceKind = 1;
    std::strcpy(Adapters.GroundServiceLabel, "FSDT/GSX");
    std::strcpy(Adapters.GroundServiceShortLabel, "GSX");
    // An empty name makes the first reset a detection instead of a restart.
    Monitor.GroundServiceName[0] = '\0';
    Monitor.GroundServicePresent = 0;
    GroundServiceState& g = InterfaceState.Ground;
    // The values go in by order of declaration, so reordering the members of GroundServiceState
    // changes which service gets the 6.
    g = {1, 1, 1, 1, 6, 1, 1};
    ResetGroundServices();   // no name yet: the add-on is detected
    EXPECT_STREQ(Monitor.GroundServiceName, "GSX");
    EXPECT_EQ(Monitor.GroundServicePresent, 1);
    // Detection leaves the service states alone; the -1 comes with the following reset.
    EXPECT_EQ(g.DEPARTURE, 6);
    ResetGroundServices();
    for (int s : {g.BOARDING, g.CATERING, g.DEBOARDING, g.REFUELING, g.DEPARTURE, g.DEICING}) EXPECT_EQ(s, -1);
    // The hose is not one of the six services and keeps its value.
    EXPECT_EQ(g.FUELHOSE, 1);
    // The blanked name is one space, not an empty string, and the next reset must take that as no
    // name too.
    EXPECT_STREQ(Monitor.GroundServiceName, " ");
    EXPECT_EQ(Monitor.GroundServicePresent, 0);
    ResetGroundServices();
    EXPECT_STREQ(Monitor.GroundServiceName, "GSX");
    // These globals outlive the test, so the add-on is taken out by hand. EXPECT does not end a
    // test, so this also runs after a failed check.
    Adapters.GroundServiceKind = 0;
    Adapters.GroundServiceLabel[0] = Adapters.GroundServiceShortLabel[0] = '\0';
    Monitor.GroundServiceName[0] = '\0';
    Monitor.GroundServicePresent = 0;
    g = GroundServiceState{};
}

TEST_F(WorkingRecordTest, FlightDataResetClearsTheFlightAndTheScratchpad) {
    FillFlight();
    std::strcpy(Scratchpad.ScratchpadText, "KBOI");
    Scratchpad.Length = 4;
    // With an in time present the flight is no longer out. The reset has to clear this text as
    // well.
    std::strcpy(Monitor.InText, "03-MAR-22 15:05Z");
    OpenFlight.GateNumber = 12;
    RFD(3);
    EXPECT_TRUE(Logged("RFD(3) begins"));
    EXPECT_TRUE(Logged("RFD Finishes."));
    EXPECT_STREQ(Scratchpad.ScratchpadText, "");
    EXPECT_EQ(Scratchpad.Length, 0);
    EXPECT_STREQ(CurrentFlight.Destination, "");
    EXPECT_STREQ(CurrentFlight.Alternate, "");
    // GateNumber and Arrival go to -1 while Payload goes to 0, so zeroing the whole structure
    // would not be an equal reset.
    EXPECT_EQ(OpenFlight.GateNumber, -1);
    EXPECT_EQ(OpenFlight.Payload, 0);
    EXPECT_EQ(OpenFlight.Arrival, -1);
    EXPECT_EQ(Monitor.InText[0], 0);
}
