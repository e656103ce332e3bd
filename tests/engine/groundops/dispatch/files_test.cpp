// The manifest and preflight files: round trips, the TAF tail, the load
// plan and names that would leave the Manifests folder.
#include "dispatch_env.h"

namespace {

class FilesTest : public DispatchEnv {
protected:
    // Built from the pilot, flight number and destination that DispatchEnv sets. A test that
    // changes one of them has to build its own path.
    std::string PreflightPath() const { return Manifests + "Jane Doe_preflight_123_KBBB.txt"; }

    // Fills six stations of two kinds: 0 to 4 are class 'Y' with room for 10 x 100 = 1000 lb each,
    // and 5 is class 'G' with room for 10 x 10 = 100 lb. The small unit weight of station 5 makes
    // it easy to overload.
    static void TwoStations() {
        std::strcpy(Mapping.MapPath, "C:\\FSX\\Skyhollow\\Aircraft\\Maps\\PAX\\B737.cfg");
        for (int i = 0; i < 6; ++i) {
            PayloadStation& s = PayloadStations[i];
            s.LoadClass = i == 5 ? 'G' : 'Y';
            s.Declared = 1;
            s.Units = 10;
            s.UnitWeight = i == 5 ? 10 : 100;
            s.AcStation = i;
            Mapping.Slots[i].LoadClass = s.LoadClass;
        }
    }
};

// The middle line has weight but no units, so it is left out of the file and three lines come back
// as two. The file puts the units first, while the struct starts with the code.
TEST_F(FilesTest, ManifestRoundTripDropsEmptyLines) {
    Manifest.LineCount[2] = 3;
    const ManifestLine lines[3] = {{"PAX", "Passengers", 12, 2040, 0},
                                   {"Crate", "Commercial Cargo", 0, 300, 0},
                                   {"Bags", "Mail", 3, 150, 4}};
    for (int i = 0; i < 3; ++i) Manifest.Lines[2][i] = lines[i];
    ASSERT_EQ(WriteManifest("KBBB", 2), 1);
    EXPECT_EQ(ReadText(Manifests + "Jane Doe_manifest_123_KBBB.txt"), "12,PAX,Passengers,2040,0\n3,Bags,Mail,150,4\n");
    EXPECT_TRUE(Logged("Manifest data written."));

    // Cleared so that whatever is checked next can come from nowhere but the file.
    std::memset(&Manifest, 0, sizeof Manifest);
    ASSERT_EQ(LoadManifest("KBBB", 2), 1);
    ASSERT_EQ(Manifest.LineCount[2], 2);
    EXPECT_STREQ(Manifest.Lines[2][1].Description, "Mail");
    EXPECT_EQ(Manifest.Lines[2][1].Flags, 4);
    // The file's five columns hold no line kind, so the kind must be set while loading.
    EXPECT_EQ(Manifest.LineKind[0], LINE_PEOPLE);
    EXPECT_TRUE(Logged("Manifest line 1: 3 Mail, 150 lbs; 4."));
    EXPECT_EQ(LoadManifest("KZZZ", 2), -1);

    // A sequence number goes between flight number and airport here; in a preflight name it comes
    // last.
    CurrentFlight.Sequence = 4;
    ASSERT_EQ(WriteManifest("KBBB", 2), 1);
    EXPECT_TRUE(Exists(Manifests + "Jane Doe_manifest_123_4_KBBB.txt"));
}

// Writes a filled-in flight, checks the text, wipes the state and reads it back. The values differ
// from one another so that a field stored under the wrong key shows up.
TEST_F(FilesTest, PreflightRoundTrip) {
    std::strcpy(CurrentFlight.Alternate, "KCCC");
    CurrentFlight.DepartureTime = 930;
    // An unset time is written as plain -1, while 930 above is split into hour and minute as
    // 09,30.
    CurrentFlight.ArrivalTime = -1;
    CurrentFlight.CruiseAltitude = 33000;
    CurrentFlight.BlockTime = 95;
    CurrentFlight.TaxiFuel = 400;
    CurrentFlight.TripFuel = 9000;
    CurrentFlight.AltFuel = 1500;
    CurrentFlight.ReserveFuel = 2500;
    CurrentFlight.HoldFuel = 1200;
    CurrentFlight.AdjustedFuel = -200;
    CurrentFlight.ServiceCode = 2;
    CurrentFlight.Sequence = 3;
    // A figure of its own, not a sum: the fuel parts above add up to 14400, and 16400 must still
    // come back.
    Plan.PlannedFuel = 16400;
    Plan.PaxCount = 88;
    Plan.PlannedPayload = 21000;
    Plan.CargoFlags = 5;
    Preflight.LegSeq = 1;
    Preflight.ScheduledYear = 2022;
    // Year and day of year are joined, with the day padded to three digits: 2022 and 62 give
    // 2022062.
    Preflight.ScheduledDay = 62;
    std::strcpy(FlightPlan.Path, "C:\\Plans\\KAAA-KBBB.pln");
    std::strcpy(ParkingIn.Codeshare, "XYZ");
    Preflight.GateNumber = 12;
    Preflight.GateArea = 3;
    Preflight.WindCount = 1;
    std::strcpy(Preflight.Winds[0].Point, "ABC");
    Preflight.Winds[0].Altitude = 30000;
    Preflight.Winds[0].Direction = 270;
    Preflight.Winds[0].Speed = 45;
    Preflight.Winds[0].Temperature = -40;
    // The line break at the end is not kept; the text read back below ends at "-05".
    std::strcpy(Preflight.Winds[0].AloftLine, "ABC 2715 2720-05\n");
    std::strcpy(Preflight.WindsHeader, "FT  3000    6000");
    std::strcpy(Preflight.Taf, "TAF KBBB 031130Z 0312/0412 27010KT P6SM\n  FM031800 30012KT");
    ASSERT_EQ(WritePreflight("KBBB"), 1);
    const std::string text = ReadText(PreflightPath());
    // Compares the head of the file up to "TIME=" and leaves the time's value open.
    EXPECT_EQ(text.rfind("FROM=KAAA\nTO=KBBB\nALT=KCCC\nDATE=2022062\nTIME=", 0), 0u) << text;
    EXPECT_NE(text.find("\nDEPART=09,30\nARRIVE=-1\nCODESHARE=XYZ\nLEG_SEQ=1\nFLIGHT_SEQ=3\n"), std::string::npos);
    EXPECT_NE(text.find("\nTAXI_FUEL=400\nTRIP_FUEL=9000\nALT_FUEL=1500\nRESERVE_FUEL=2500\nHOLD_FUEL=1200\n"
                        "ADJUSTED_FUEL=-200\nPAX=88\nPAYLOAD=21000\nNO_LOPL=0\nSPECIAL=5\nSERVICE_CODE=2\nGATE=12,3\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nSRC=0\nTAF=TAF KBBB"), std::string::npos);
    // With a sequence set, the writer makes two files with the same text, one with the sequence in
    // its name and one without.
    EXPECT_TRUE(Exists(Manifests + "Jane Doe_preflight_123_KBBB_3.txt"));
    EXPECT_EQ(ReadText(Manifests + "Jane Doe_preflight_123_KBBB_3.txt"), text);

    ResetDispatchState();
    ResetWorldInputs();
    ResetPlanningState();
    ParkingIn.Codeshare[0] = '\0';
    // Set again after the resets because the flight number is part of the file name.
    CurrentFlight.FlightNumber = 123;
    ASSERT_EQ(ReadPreflight("KBBB"), 1);
    EXPECT_STREQ(CurrentFlight.Departure, "KAAA");
    EXPECT_STREQ(CurrentFlight.Destination, "KBBB");
    EXPECT_STREQ(CurrentFlight.Alternate, "KCCC");
    EXPECT_EQ(CurrentFlight.DepartureTime, 930);
    EXPECT_EQ(CurrentFlight.ArrivalTime, -1);
    EXPECT_EQ(CurrentFlight.CruiseAltitude, 33000);
    EXPECT_EQ(CurrentFlight.BlockTime, 95);
    EXPECT_EQ(CurrentFlight.ServiceCode, 2);
    EXPECT_EQ(CurrentFlight.Sequence, 3);
    EXPECT_EQ(Plan.PlannedFuel, 16400);
    // The writer takes the fuel parts from CurrentFlight, but the reader puts them into Preflight.
    // Code that needs them after a read has to look there.
    EXPECT_EQ(Preflight.TaxiFuel, 400);
    EXPECT_EQ(Preflight.TripFuel, 9000);
    EXPECT_EQ(Preflight.AltFuel, 1500);
    EXPECT_EQ(Preflight.ReserveFuel, 2500);
    EXPECT_EQ(Preflight.HoldFuel, 1200);
    EXPECT_EQ(Preflight.AdjustedFuel, -200);
    EXPECT_EQ(Plan.PaxCount, 88);
    EXPECT_EQ(Plan.PlannedPayload, 21000);
    EXPECT_EQ(Plan.CargoFlags, 5);
    EXPECT_EQ(Preflight.LegSeq, 1);
    EXPECT_STREQ(FlightPlan.Path, "C:\\Plans\\KAAA-KBBB.pln");
    EXPECT_STREQ(ParkingIn.Codeshare, "XYZ");
    EXPECT_EQ(Preflight.GateNumber, 12);
    EXPECT_EQ(Preflight.GateArea, 3);
    ASSERT_EQ(Preflight.WindCount, 1);
    EXPECT_STREQ(Preflight.Winds[0].Point, "ABC");
    EXPECT_EQ(Preflight.Winds[0].Temperature, -40);
    EXPECT_STREQ(Preflight.Winds[0].AloftLine, "ABC 2715 2720-05");
    EXPECT_STREQ(Preflight.WindsHeader, "FT  3000    6000");
    EXPECT_STREQ(Preflight.Taf, "TAF KBBB 031130Z 0312/0412 27010KT P6SM\n  FM031800 30012KT");
    EXPECT_TRUE(Logged("Preflight Read with Block Time=95 Fuel=16400"));

    CurrentFlight.FlightNumber = 999;
    EXPECT_EQ(ReadPreflight("KBBB"), -1);
    EXPECT_TRUE(Logged("No preflight information found."));
}

// SPECIAL=3 follows the TAF and becomes part of its text, so the earlier SPECIAL=20 is the one
// that counts, capped to 15. PAX=9 comes after the BECMG line and is taken as a key again,
// replacing the 7. The last line has neither an equals sign nor a line break and is passed over.
TEST_F(FilesTest, KeysAfterTheTafAreTafTextAndFlagsAreCapped) {
    WriteText(PreflightPath(),
              "; written by hand\nFROM=KAAA\nSPECIAL=20\nPAX=7\nTAF=TAF KBBB 0312/0412\nSPECIAL=3\nBECMG 0320/0322\n"
              "PAX=9\nTO=KQQQ\nunfinished");
    Plan.CargoFlags = 1;
    ASSERT_EQ(ReadPreflight("KBBB"), 1);
    EXPECT_EQ(Plan.CargoFlags, 15);
    EXPECT_EQ(Plan.PaxCount, 9);
    EXPECT_STREQ(Preflight.Taf, "TAF KBBB 0312/0412\nSPECIAL=3\nBECMG 0320/0322");
    EXPECT_STREQ(CurrentFlight.Destination, "KBBB");  // kept: it was set
    EXPECT_EQ(Preflight.WindCount, 0);
}

// A plan line holds the map followed by triples of station, units and weight. Units are rounded up
// from the weight: 850 lb at 100 per unit gives 9, and 95 lb at 10 gives 10. Empty stations are
// written too, as zeros.
TEST_F(FilesTest, LoadPlanRoundTripLocksTheStations) {
    TwoStations();
    // Leg 0 needs a manifest line for the stations to be written; with a count of 0 the file gets
    // NO_LOPL=0, as the end of this test shows.
    Manifest.LineCount[0] = 1;
    PayloadStations[0].Assigned = 850;
    PayloadStations[1].Assigned = 0;
    PayloadStations[5].Assigned = 95;
    ASSERT_EQ(WritePreflight("KBBB"), 1);
    const std::string text = ReadText(PreflightPath());
    EXPECT_NE(text.find("\nLOPL=\\MAPS\\PAX\\B737.CFG,0,9,850,1,0,0,2,0,0,3,0,0,4,0,0,5,10,95\n"), std::string::npos)
        << text;
    EXPECT_EQ(MapLookup.LoadPlanLocked, 1);

    // Emptied so that the 850 and 95 below must come from the file.
    for (PayloadStation& s : PayloadStations) s.Assigned = 0;
    ASSERT_EQ(ReadPreflight("KBBB"), 1);
    EXPECT_EQ(MapLookup.LoadPlanLocked, 1);
    EXPECT_EQ(PayloadStations[0].Assigned, 850);
    EXPECT_EQ(PayloadStations[5].Assigned, 95);
    // The 9 units of station 0; the 10 units of the 'G' station are not counted here.
    EXPECT_EQ(Preflight.ClassSeats[3], 9);

    Manifest.LineCount[0] = 0;
    ASSERT_EQ(WritePreflight("KBBB"), 1);
    EXPECT_NE(ReadText(PreflightPath()).find("\nNO_LOPL=0\n"), std::string::npos);
}

TEST_F(FilesTest, APlanWithNoStationWrittenLocksNothing) {
    // A map path without stations that hold units: the plan line names the
    // map only, and the stations were never handed to the preflight file.
    std::strcpy(Mapping.MapPath, "C:\\FSX\\Skyhollow\\Aircraft\\Maps\\PAX\\B737.cfg");
    Manifest.LineCount[0] = 1;
    MapLookup.LoadPlanLocked = 0;
    ASSERT_EQ(WritePreflight("KBBB"), 1);
    EXPECT_NE(ReadText(PreflightPath()).find("\nLOPL=\\MAPS\\PAX\\B737.CFG\n"), std::string::npos);
    EXPECT_EQ(MapLookup.LoadPlanLocked, 0);
}

// In each case one triple weighs more than its units allow on the station tested. ActualStage
// decides which station that is: the one the triple names, or in flight the one at the triple's
// place in the line. In the last case the second triple names station 7 but is tested on station
// 1, where one unit of 100 lb cannot weigh 500.
TEST_F(FilesTest, AnOverweightTripleIsTestedOnTheStationItNames) {
    TwoStations();
    const struct {
        const char* triples;
        int stage;
        int station;
    } cases[] = {
        {",5,2,150", 0, 5},          // 2 units of 10 lb cannot weigh 150
        {",0,1,90,100000,1,9999", 3, 100000},  // in flight: a file's station far beyond the table
        {",0,1,90,7,1,500", 3, 7},   // in flight the target is the triple's order
    };
    for (const auto& c : cases) {
        LinkInputs.ActualStage = c.stage;
        WriteText(PreflightPath(), std::string("LOPL=\\MAPS\\PAX\\B737.CFG") + c.triples + "\n");
        ASSERT_EQ(ReadPreflight("KBBB"), 1);
        EXPECT_EQ(MapLookup.LoadPlanLocked, 0) << c.triples;
        EXPECT_TRUE(LogHas("LOPL Station Mismatch! Load Station: ")) << c.triples;
        // The message gives the station number as the file has it, even when another station was
        // tested.
        EXPECT_TRUE(LogHas("A/C Station: " + std::to_string(c.station) + ",")) << c.triples;
        // One bad triple undoes the whole plan: the 90 lb of the first triple would fit station 0,
        // yet nothing stays assigned.
        for (const PayloadStation& s : PayloadStations) EXPECT_EQ(s.Assigned, 0);
        EXPECT_EQ(ManifestWeights.MapPaxWeight, 0);
    }
    // Before block-out a station outside the table is passed over.
    LinkInputs.ActualStage = 0;
    // The same text as the second case above. At stage 0 the far station is skipped instead of
    // failing the plan, so the first triple stays and the plan is locked.
    WriteText(PreflightPath(), "LOPL=\\MAPS\\PAX\\B737.CFG,0,1,90,100000,1,9999\n");
    ASSERT_EQ(ReadPreflight("KBBB"), 1);
    EXPECT_EQ(MapLookup.LoadPlanLocked, 1);
    EXPECT_EQ(PayloadStations[0].Assigned, 90);
    WriteText(PreflightPath(), "LOPL=\\MAPS\\CARGO\\OTHER.CFG,0,1,90\n");
    // A plan for another map is reported in the log, but the read as a whole still succeeds.
    ASSERT_EQ(ReadPreflight("KBBB"), 1);
    EXPECT_TRUE(LogHas("LOPL Map Mismatch!  Map in use is: C:\\FSX\\Skyhollow\\Aircraft\\Maps\\PAX\\B737.cfg"));
}

// Both the pilot's name and the airport code end up in the file name, so both are checked. "C:x"
// has no slash or dots and is refused as well.
TEST_F(FilesTest, NamesThatLeaveTheManifestsFolderAreRefused) {
    Manifest.LineCount[0] = 1;
    // Gives the writer something to write, so the refusals come from the names; the last call
    // writes this same manifest and returns 1.
    Manifest.Lines[0][0] = {"PAX", "Passenger", 1, 170, 0};
    std::strcpy(Pilots.CurrentName, "..\\..\\Config\\options");
    EXPECT_EQ(WriteManifest("KBBB", 0), -1);
    EXPECT_EQ(WritePreflight("KBBB"), -1);
    EXPECT_EQ(ReadPreflight("KBBB"), -1);
    EXPECT_TRUE(LogHas("refused"));
    std::strcpy(Pilots.CurrentName, "Jane Doe");
    EXPECT_EQ(WriteManifest("..\\x", 0), -1);
    EXPECT_EQ(WriteManifest("C:x", 0), -1);
    EXPECT_EQ(WriteManifest("KBBB", 0), 1);
}

// An unplanned flight and a planned one without a file both give 0, and the log line tells them
// apart. ReadPreflight reports a missing file as -1 instead.
TEST_F(FilesTest, FindPreflightOnlyForAPlannedFlight) {
    EXPECT_EQ(FindPreflight("KBBB"), 0);
    EXPECT_TRUE(Logged("Not looking for a preflight file, since this flight doesn't seem to be previously planned."));
    Preflight.PreviouslyPlanned = 1;
    EXPECT_EQ(FindPreflight("KBBB"), 0);
    EXPECT_TRUE(Logged("No existing preflight file was found"));
    WriteText(PreflightPath(), "FROM=KAAA\n");
    EXPECT_EQ(FindPreflight("KBBB"), 1);
}

} // namespace

namespace {

// Figures beyond the range of an int are cut to 9999999 instead of wrapping. The units are cut as
// well, and 9999999 units of 100 lb still fit in a 32-bit int, so the weight check on station 0
// passes.
TEST_F(FilesTest, HugeNumbersStayWithinSevenDigits) {
    TwoStations();
    WriteText(PreflightPath(),
              "DEPART=99999999999,99\nFUEL=99999999999\nLOPL=\\MAPS\\PAX\\B737.CFG,0,2147483647,2147483647,"
              "1,99999999999,5\n");
    ASSERT_EQ(ReadPreflight("KBBB"), 1);
    EXPECT_EQ(Plan.PlannedFuel, 9999999);
    EXPECT_EQ(CurrentFlight.DepartureTime, 9999999);
    EXPECT_EQ(PayloadStations[0].Assigned, 9999999);
    EXPECT_EQ(PayloadStations[1].Assigned, 5);

    WriteText(Manifests + "Jane Doe_manifest_123_KBBB.txt", "99999999999,Crate,Goods,-99999999999,1\n");
    // Leg 0 reads the same name that the round trip used for leg 2: the leg is not part of the
    // file name.
    ASSERT_EQ(LoadManifest("KBBB", 0), 1);
    EXPECT_EQ(Manifest.Lines[0][0].Units, 9999999);
    // The limit also holds below zero.
    EXPECT_EQ(Manifest.Lines[0][0].Weight, -9999999);
}

} // namespace
