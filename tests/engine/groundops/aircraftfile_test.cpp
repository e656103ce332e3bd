// The aircraft configuration file: value forms, candidate files, ALIAS
// lines, reset rules and the writer's round trip.
#include "groundops_env.h"

// Uses GroundEnv as it stands. In these tests Load gives 1 when a file was read, 0 when none was
// found, and -1 when a registration was given that has no file of its own.
class AircraftFileTest : public GroundEnv {};

// MINRUNWAY sets the general length and then fills the takeoff and landing lengths only where they
// are still 0. In the second file takeoff is already 4000 when MINRUNWAY=5000 is read, so only
// landing becomes 5000. The result must also reach the Plane record.
TEST_F(AircraftFileTest, MinRunwaySetsTheLengthsStillZero) {
    WriteAc("RW1.cfg", "MINRUNWAY=5000\n");
    ASSERT_EQ(Load("RW1"), 1);
    EXPECT_EQ(AcConfig.Min_Runway, 5000);
    EXPECT_EQ(AcConfig.Min_Runway_Takeoff, 5000);
    EXPECT_EQ(AcConfig.Min_Runway_Landing, 5000);

    WriteAc("RW2.cfg", "MIN_RUNWAY_TAKEOFF=4000\nMINRUNWAY=5000\n");
    ASSERT_EQ(Load("RW2"), 1);
    EXPECT_EQ(AcConfig.Min_Runway_Takeoff, 4000);
    EXPECT_EQ(AcConfig.Min_Runway_Landing, 5000);
    EXPECT_EQ(Plane.PlaneMinRunwayTakeoff, 4000);
}

TEST_F(AircraftFileTest, ValueFormsOfTheKeyTable) {
    struct Case {
        const char* line;
        const int32_t* field;
        int expected;
    };
    // The cases hold pointers into the global record. They stay good over many loads because Load
    // refills that record in place.
    const AircraftConfig& c = AcConfig;
    // Several values are not stored as written. A decimal point in RELIABILITY is dropped, so 97.5
    // becomes 975 while 97 stays 97. Out-of-range numbers are pulled to a limit: a taxi multiplier
    // of 200 rises to 1000, 500 jumpseats fall to 120, and a preload of 5 rises to 10. A positive
    // INOP value of 5 becomes 1, but -3 is kept. VOLUMECLASS also sets Copilot, 1 for MEDIUM and 0
    // for SMALL.
    const Case cases[] = {
        {"RELIABILITY=97.5", &c.Reliability, 975},
        {"Reliability=97", &c.Reliability, 97},
        {"LLINOP=5", &c.Inop[INOP_LANDINGLIGHT], 1},
        {"LandingLight_INOP=-3", &c.Inop[INOP_LANDINGLIGHT], -3},
        {"BARO_INOP=1", &c.Inop[INOP_BAROMETER], 1},
        {"TAXI_PPM_MULTIPLIER=200", &c.Taxi_PPM_Multiplier, 1000},
        {"TAXI_PPM_MULTIPLIER=4000", &c.Taxi_PPM_Multiplier, 4000},
        {"CONFIG=FREIGHTER", &c.Config, -1},
        {"config=cargo", &c.Config, 1},
        {"ROTOR=MAYBE", &c.Rotor, 0},
        {"JUMPSEATS=500", &c.Jumpseats, 120},
        {"SEATBELTSWITCH=FS9", &c.SeatBeltSwitch, 2},
        {"FUELTYPE=Jet", &c.FuelType, 67},
        {"VOLUMECLASS=MEDIUM", &c.Copilot, 1},
        {"VOLUMECLASS=SMALL", &c.Copilot, 0},
        {"PRELOAD_FUEL_PCT=5", &c.Preload_Fuel_Pct, 10},
        {"MAX_INSPECTIVE_LANDING_VSPEED=2000", &c.Max_Inspective_Landing_Vspeed, 1200},
        // A blank before "=" makes another key, which nothing knows.
        {"COPILOT =1", &c.Copilot, -1},
        {"\tCOPILOT\t=\t1", &c.Copilot, 1},
    };
    for (const Case& k : cases) {
        // The same file is rewritten with a single line for each case, so no key can lean on
        // another one.
        WriteAc("FORM.cfg", std::string(k.line) + "\n");
        ASSERT_EQ(Load("FORM"), 1) << k.line;
        EXPECT_EQ(*k.field, k.expected) << k.line;
    }
    // The name ends at the comma. WATER=YES has two effects, the undercarriage text in the
    // configuration and the floats flag in the Plane record.
    WriteAc("FORM.cfg", "NAME=Dash Eight, the long one\nWATER=YES\n");
    ASSERT_EQ(Load("FORM"), 1);
    EXPECT_STREQ(AcConfig.Name, "Dash Eight");
    EXPECT_STREQ(AcConfig.Undercarriage, "Amphibious");
    EXPECT_EQ(Plane.PlaneFloats, 1);
}

// The key counts only in a file under Overrides, reached here through the folder name because no
// file exists for type NONE. Elsewhere the field keeps -1. Even under Overrides the value 1 is
// refused and leaves -1, while 12 is taken.
TEST_F(AircraftFileTest, UseThisInterfaceOnlyUnderOverrides) {
    WriteAc("UTI.cfg", "USE_THIS_INTERFACE=12\n");
    ASSERT_EQ(Load("UTI"), 1);
    EXPECT_EQ(AcConfig.Use_This_Interface, -1);
    WriteAc("Overrides\\UTIFOLDER.cfg", "USE_THIS_INTERFACE=12\n");
    ASSERT_EQ(Load("NONE", "", "", "UTIFOLDER"), 1);
    EXPECT_EQ(AcConfig.CfgSource, 2);
    EXPECT_EQ(AcConfig.Use_This_Interface, 12);
    WriteAc("Overrides\\UTIFOLDER.cfg", "USE_THIS_INTERFACE=1\n");
    ASSERT_EQ(Load("NONE", "", "", "UTIFOLDER"), 1);
    EXPECT_EQ(AcConfig.Use_This_Interface, -1);
}

// The five numbers go to indexes 1 to 5 and are stored only if all of them are present and
// acceptable. A last value of 1, a first value of 100 or a missing fifth number leaves index 1 at
// 0, so no partial set is used. The thresholds keep 1300 in every case, including the refused
// ones.
TEST_F(AircraftFileTest, SkidDivisorsAllOrNothing) {
    struct Case {
        const char* line;
        int second;
    };
    const Case cases[] = {
        {"Skid_Divisor=1300,140,60,30,17", 1300},
        {"Skid_Divisor=1300,140,60,30,1", 0},
        {"Skid_Divisor=100,140,60,30,17", 0},
        {"Skid_Divisor=1300,140,60,30", 0},
    };
    for (const Case& k : cases) {
        WriteAc("SKID.cfg", std::string(k.line) + "\n");
        ASSERT_EQ(Load("SKID"), 1);
        EXPECT_EQ(AcConfig.Skid_Divisor[1], k.second) << k.line;
        EXPECT_EQ(AcConfig.SkidThresholds[1], 1300) << k.line;
    }
}

TEST_F(AircraftFileTest, CandidateOrderAndTheRegistrationResult) {
    WriteAc("B738.cfg", "PAXSEATS=160\n");
    // The value 77 is a marker. Had the type's file been read it would be 160, and had the record
    // been reset it would be gone, so finding 77 after the -1 shows that the record was left
    // alone.
    AcConfig.PAXSeats = 77;
    // A registration is given and only the type's file is there: nothing is read.
    EXPECT_EQ(Load("B738", "N801CC"), -1);
    EXPECT_EQ(AcConfig.PAXSeats, 77);
    EXPECT_EQ(Load("B738"), 1);
    // CfgSource tells which candidate won: 4 is the type's file, 1 the type with the registration,
    // 5 the Overrides file named by folder and registration.
    EXPECT_EQ(AcConfig.CfgSource, 4);
    EXPECT_STREQ(AcConfig.CfgFileName, "B738.cfg");

    WriteAc("B738_N801CC.cfg", "PAXSEATS=150\n");
    EXPECT_EQ(Load("B738", "N801CC"), 1);
    EXPECT_EQ(AcConfig.CfgSource, 1);
    // The type and registration file from the step before is still there, so getting 140 and not
    // 150 shows that the Overrides file is tried first.
    WriteAc("Overrides\\B737_800_N801CC.cfg", "PAXSEATS=140\n");
    EXPECT_EQ(Load("B738", "N801CC", "", "B737_800"), 1);
    EXPECT_EQ(AcConfig.CfgSource, 5);
    EXPECT_EQ(AcConfig.PAXSeats, 140);

    EXPECT_EQ(Load("A320"), 0);
    EXPECT_TRUE(LoggedStart("ERROR: LoadAircraft not opened. File not found: T:A320 TAN:-1 R: P: PN:"));
}

TEST_F(AircraftFileTest, NamesFromTheSimulatorStayInTheirFolder) {
    // The file outside the folder carries the seat count 1, so reading that number back would mean
    // that a name had led there.
    WriteText("C:\\FSX\\Skyhollow\\secret.cfg", "PAXSEATS=1\n");
    // The names cover a parent path, bare dots, a drive prefix, a control character and a forward
    // slash. Each of them counts as not found.
    for (const char* type : {"..\\secret", "..", "C:x", "A\x01", "a/b"}) {
        EXPECT_EQ(Load(type), 0) << type;
        EXPECT_NE(AcConfig.PAXSeats, 1) << type;
    }
    EXPECT_EQ(Load("B738", "..\\..\\secret"), -1);
    // The writer refuses a bad registration as well as a bad type, and the check below makes sure
    // that no file was put in the parent folder.
    EXPECT_EQ(WriteAircraft("B738", "..\\x", 0, ""), -1);
    EXPECT_EQ(WriteAircraft("..\\B738", "", 0, ""), -1);
    EXPECT_FALSE(Exists("C:\\FSX\\Skyhollow\\B738.cfg"));
}

TEST_F(AircraftFileTest, AliasLinesOfTheTypeFile) {
    // The seat count after the alias line must not be used: 130 comes from B737.cfg, so reading
    // moves to the other file instead of merging the two.
    WriteAc("B736.cfg", "ALIAS=B737\nPAXSEATS=1\n");
    WriteAc("B737.cfg", "PAXSEATS=130\n");
    ASSERT_EQ(Load("B736"), 1);
    EXPECT_EQ(AcConfig.PAXSeats, 130);
    // LoadAircraft writes the aliased type back into the caller's text, so it needs a writable
    // buffer with room for the longer name and not a literal.
    char type[64] = "B736";
    ASSERT_EQ(LoadAircraft(type, "", "", ""), 1);
    EXPECT_STREQ(type, "B737");

    // Self-referential: logged and the file read on.
    WriteAc("SELF.cfg", "ALIAS=self\nPAXSEATS=12\n");
    ASSERT_EQ(Load("SELF"), 1);
    EXPECT_EQ(AcConfig.PAXSeats, 12);
    EXPECT_TRUE(Logged("Alias equals type - cannot process a self-referential alias."));

    // Under Overrides the line is passed over.
    WriteAc("Overrides\\FOLD.cfg", "ALIAS=B737\nPAXSEATS=5\n");
    ASSERT_EQ(Load("ZZZ", "", "", "FOLD"), 1);
    EXPECT_EQ(AcConfig.PAXSeats, 5);

    // An alias to a missing file makes the whole load fail with 0 and logs a message different
    // from the one for a missing type file.
    WriteAc("GONE.cfg", "ALIAS=MISSING\n");
    EXPECT_EQ(Load("GONE"), 0);
    EXPECT_TRUE(LoggedStart("ERROR: LoadAircraft not opened. Aliased file not found: "));
}

// The two files name each other, so following aliases without a limit would never finish. The load
// must still return 1 and log the alias error.
TEST_F(AircraftFileTest, AnAliasLoopEnds) {
    WriteAc("LOOPA.cfg", "ALIAS=LOOPB\nPAXSEATS=1\n");
    WriteAc("LOOPB.cfg", "ALIAS=LOOPA\nPAXSEATS=2\n");
    EXPECT_EQ(Load("LOOPA"), 1);
    EXPECT_TRUE(LoggedStart("ERROR: LoadAircraft alias "));
}

TEST_F(AircraftFileTest, SpeedcallsAndResetRules) {
    // The first entry has no call code and the second ends with 3. NOFO and CLIMBSPEED are there
    // for the second load, which treats them differently.
    WriteAc("SC.cfg",
            "CLIMBSPEED=250\nNOFO=1\nSpeedcall=5,100000,130,135,140,145\nSpeedcall=5,120000,140,145,150,155,3\n"
            "Speedcall=15,90000,120,125\n");
    ASSERT_EQ(Load("SC"), 1);
    const SpeedCallTable& t = AcConfig.SpeedCalls;
    // FlapKeyCount is the index of the last flap key and not a count: flaps 5 and 15 use indexes 0
    // and 1, so it reads 1.
    EXPECT_EQ(t.FlapKeyCount, 1);
    EXPECT_EQ(t.EntryCount[0], 2);
    EXPECT_EQ(t.Entries[0][1].CallCode, 3);
    // Four numbers make an entry that is not counted.
    EXPECT_EQ(t.EntryCount[1], 0);
    EXPECT_EQ(AcConfig.EightyKnotCall, 80);
    // The logged figure covers all three lines, including the short one that EntryCount leaves
    // out.
    EXPECT_TRUE(Logged("SPEEDCALLS: 3"));

    WriteAc("NEXT.cfg", "PAXSEATS=10\n");
    ASSERT_EQ(Load("NEXT"), 1);
    // A new load puts ClimbSpeed back to -1 and empties the speed calls, but NoFO keeps its 1 from
    // the file before. Code that relies on a fresh record after Load has to allow for that.
    EXPECT_EQ(AcConfig.ClimbSpeed, -1);
    EXPECT_EQ(AcConfig.NoFO, 1);
    EXPECT_EQ(AcConfig.SpeedCalls.EntryCount[0], 0);
}

TEST_F(AircraftFileTest, StationTankAndLoadLines) {
    WriteAc("ST.cfg",
            "Load=2,y,10,170,SEAT\nStation=1,2,5000\nStation=2,3,4000\nStation=200,1,1\nLoad=2,y,10,170,SEAT\n"
            "Load=1,G,1,500,BOX,7\nTank=Center,2\nTank=LEFTMAIN,1\nTank=NOSUCH,4\n");
    ASSERT_EQ(Load("ST"), 1);
    // Station 200 is not counted, so two lines remain. Tank lines are counted even when the name
    // is unknown, which makes three with NOSUCH.
    EXPECT_EQ(AcConfig.StationLineCount, 2);
    EXPECT_EQ(AcConfig.TankLineCount, 3);
    EXPECT_EQ(PayloadStations[1].LoadClass, 'Y');
    // File numbers start at 1 and slots at 0, so Load=2 fills slot 1. With no station field it
    // feeds its own index, 1, whereas the 7 that ends the other load line is stored as given.
    EXPECT_EQ(PayloadStations[1].AcStation, 1);
    EXPECT_STREQ(PayloadStations[1].StationCode, "SEAT");
    EXPECT_EQ(PayloadStations[0].AcStation, 7);
    EXPECT_EQ(FuelTanks.Tanks[0].TankMap.FillPriority, 2);
    // Tank names match in any case: LEFTMAIN lands in tank 3 and Center in tank 0.
    EXPECT_EQ(FuelTanks.Tanks[3].TankMap.MapFlag, 1);
    EXPECT_EQ(StationInfo.StationsFromFile, 1);
}

// A load line that stops before the station field feeds the slot's own
// station, but never one beyond the simulator's stations.
TEST_F(AircraftFileTest, ALoadLineWithoutItsStationFeedsItsOwnWithinTheSimulators) {
    Mapping.AC_Stations = 2;
    WriteAc("ST2.cfg", "Station=5,1,5000\nLoad=5,P,10,170\nStation=6,1,5000\nLoad=6,P,10,170,SEAT\n"
                       "Station=1,1,5000\nLoad=1,P,10,170\n");
    ASSERT_EQ(Load("ST2"), 1);
    EXPECT_EQ(PayloadStations[4].AcStation, 1);
    EXPECT_EQ(PayloadStations[5].AcStation, 1);
    EXPECT_EQ(PayloadStations[0].AcStation, 0);
    EXPECT_EQ(PayloadStations[4].Units, 10);
}

// The writer gathers its values from several records: most from Plane, some from AcConfig and the
// engine count from the Getters cache. All of them must be set before the call.
TEST_F(AircraftFileTest, WriterRoundTripsThroughTheReader) {
    PlaneRecord& p = Plane;
    std::strcpy(p.PlaneModel, "B738");
    std::strcpy(AcConfig.Name, "Boeing 737-800");
    p.PlaneConfigType = 2;
    p.PlaneVolumeClass = 3;
    p.PlaneCopilot = 1;
    p.PlanePaxSeats = 160;
    p.PlaneJumpseats = 2;
    p.PlaneAttendants = 4;
    p.PlaneMinRunwayTakeoff = 7000;
    p.PlaneMinRunwayLanding = 5500;
    p.PlaneWingIceInop = 1;
    p.PlaneSeatBeltSwitch = 1;
    p.PlanePressurized = 1;
    std::strcpy(p.PlaneUndercarriage, "Wheels");
    std::strcpy(AcConfig.EngineType, "Jet");
    p.PlaneReliability = 975;
    p.PlaneFuelType = 67;
    p.PlaneCruiseBurn = 41;
    p.PlaneMaxHeadwind = 80;
    AcConfig.Taxi_PPM_Multiplier = 1500;
    AcConfig.Combat = 1;
    AcConfig.Skid_Divisor[1] = 1300;
    AcConfig.Skid_Divisor[2] = 140;
    AcConfig.Skid_Divisor[3] = 60;
    AcConfig.Skid_Divisor[4] = 30;
    AcConfig.Skid_Divisor[5] = 17;
    AcConfig.SpeedCalls.FlapKey[0] = 5;
    // One flap key is in use, and since this field holds the last index it is 0 and not 1.
    AcConfig.SpeedCalls.FlapKeyCount = 0;
    AcConfig.SpeedCalls.EntryCount[0] = 1;
    AcConfig.SpeedCalls.Entries[0][0] = {100000, 130, 135, 140, 145, 2, 5};
    Getters.EngineCountCache = 2;
    ASSERT_EQ(WriteAircraft("B738", "", 0, ""), 1);
    const std::string text = ReadText(Ac + "B738.cfg");
    EXPECT_EQ(text.rfind("; This file is written by the Skyhollow Administrator and should only be hand-edited\n", 0), 0u);
    EXPECT_NE(text.find("Config=Passenger\nVolumeClass=Large\nCopilot=1\nEngines=2\n"), std::string::npos);
    EXPECT_NE(text.find("Reliability=97.5\n"), std::string::npos);
    // The burn is held per minute and written per hour: 41 * 60 = 2460. Reliability is likewise
    // turned back from 975 to 97.5.
    EXPECT_NE(text.find("CruisePPH=2460\n"), std::string::npos);
    EXPECT_NE(text.find("Use_This_Interface=-1\n"), std::string::npos);
    EXPECT_NE(text.find("Speedcall=5,100000,130,135,140,145,2\n"), std::string::npos);

    // Clears the records first, so every value checked below must have come from the file and not
    // from the setup above.
    ResetAircraftState();
    ASSERT_EQ(Load("B738"), 1);
    const AircraftConfig& c = AcConfig;
    EXPECT_STREQ(c.Type, "B738");
    EXPECT_STREQ(c.Name, "Boeing 737-800");
    EXPECT_EQ(c.Config, 2);
    EXPECT_EQ(c.VolumeClass, 3);
    EXPECT_EQ(c.PAXSeats, 160);
    EXPECT_EQ(c.Attendants, 4);
    EXPECT_EQ(c.Min_Runway_Takeoff, 7000);
    EXPECT_EQ(c.Inop[INOP_WINGICE], 1);
    EXPECT_EQ(c.SeatBeltSwitch, 1);
    EXPECT_EQ(c.Pressurized, 1);
    EXPECT_EQ(c.Reliability, 975);
    EXPECT_EQ(c.FuelType, 67);
    EXPECT_EQ(c.CruisePPH, 2460);
    EXPECT_EQ(c.Taxi_PPM_Multiplier, 1500);
    EXPECT_EQ(c.Combat, 1);
    EXPECT_EQ(c.Skid_Divisor[5], 17);
    EXPECT_EQ(c.SpeedCalls.EntryCount[0], 1);
    EXPECT_EQ(c.SpeedCalls.Entries[0][0].VRef, 145);
    EXPECT_EQ(c.Engines, 2);
    // Nothing but the file is left in the folder.
    int files = 0;
    // The file written must be the only one in the folder, so a working copy left behind by the
    // writer would fail here.
    for (const auto& e : std::filesystem::directory_iterator(Host(Ac))) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(AircraftFileTest, TheHeaderPointsToTheWebSite) {
    std::strcpy(Plane.PlaneModel, "HDR");
    ASSERT_EQ(WriteAircraft("HDR", "", 0, ""), 1);
    const std::string text = ReadText(Ac + "HDR.cfg");
    const std::string first =
        "; This file is written by the Skyhollow Administrator and should only be hand-edited\n"
        "; by those Captains with nerves of steel, and who have first made a backup of the original.\n";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It has to stop the test on failure because the offsets below build on it.
    ASSERT_EQ(text.rfind(first, 0), 0u);
    const size_t third = first.size();
    const size_t end = text.find('\n', third);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(third, end - third);
    EXPECT_EQ(line.rfind(";", 0), 0u) << line;
    EXPECT_NE(line.find("https://"), std::string::npos) << line;
    // After the line with the link come one bare comment line and then the first key, which starts
    // with T.
    EXPECT_EQ(text.substr(end + 1, 3), ";\nT");
}

TEST_F(AircraftFileTest, StationLinesAndExitMapsRoundTrip) {
    PayloadStations[0] = {1, 2, 5000, 'Y', 10, 170, "SEAT", 0, 0};
    PayloadStations[1] = {1, 1, 3000, 'G', 0, 0, "", 1, 0};
    FuelTanks.Tanks[0].TankMap = {1, 2};
    FuelTanks.Tanks[3].TankMap = {1, 1};
    // Starts from empty exit maps, so the third one, which is never read, is written as zeros.
    ResetExitMapping();
    SetLine("X=2,0,0,0");
    // Takes the name before the equals sign off the line, leaving the numbers for ReadExitMapLine.
    // Its argument picks the map, 0 for passengers and 1 for cargo.
    ReadToken(RT_UPPER);
    ReadExitMapLine(0);
    SetLine("X=-3,0,0,0");
    ReadToken(RT_UPPER);
    ReadExitMapLine(1);
    // The third argument is 1 here, where the other tests that write aircraft files pass 0; this
    // test needs the tank, station and exit map lines in the file.
    ASSERT_EQ(WriteAircraft("STN", "", 1, ""), 1);
    const std::string text = ReadText(Ac + "STN.cfg");
    EXPECT_NE(text.find("Tank=Center1,2\nTank=LeftMain,1\nStation=1,2,5000\nLoad=1,Y,10,170,SEAT\nStation=2,1,3000\n"),
              std::string::npos);
    EXPECT_NE(text.find("Pax_Exitmap=2,0,0,0\nCargo_Exitmap=-3,0,0,0\nOther_Exitmap=0,0,0,0\n"), std::string::npos);
    ResetAircraftConfig();
    ASSERT_EQ(Load("STN"), 1);
    EXPECT_EQ(PayloadStations[0].Units, 10);
    EXPECT_EQ(PayloadStations[1].WeightLimit, 3000);
    EXPECT_EQ(FuelTanks.Tanks[0].TankMap.FillPriority, 2);
}

// Both writers put a new file in place of the old one (a second name of the
// old file keeps the old text), so a failed write never leaves half a file.
TEST_F(AircraftFileTest, WritersReplaceTheirFilesWhole) {
    WriteAc("REP.cfg", "PAXSEATS=1\n");
    // A hard link is another name for the same data. A writer that emptied and refilled the file
    // in place would change old.txt too, so the old text surviving there shows that a new file
    // took over the name.
    std::filesystem::create_hard_link(Host(Ac + "REP.cfg"), Host(Ac + "old.txt"));
    std::strcpy(Plane.PlaneModel, "REP");
    ASSERT_EQ(WriteAircraft("REP", "", 0, ""), 1);
    EXPECT_EQ(ReadText(Ac + "old.txt"), "PAXSEATS=1\n");
    EXPECT_NE(ReadText(Ac + "REP.cfg").find("Type=REP\n"), std::string::npos);

    WriteMap("REP.cfg", "Name=old\n");
    std::filesystem::create_hard_link(Host(Maps + "REP.cfg"), Host(Maps + "old.txt"));
    std::strcpy(Mapping.Type, "REP");
    ASSERT_EQ(WriteMapping("REP", 1, ""), 1);
    EXPECT_EQ(ReadText(Maps + "old.txt"), "Name=old\n");
    EXPECT_NE(ReadText(Maps + "REP.cfg").find("Type=REP\n"), std::string::npos);
}

// A run of lookups answers misses from one listing of the two folders and
// reads the alias files once: every answer is the one the disk gives.
TEST_F(AircraftFileTest, ARunOfLookupsAnswersAsTheDiskDoes) {
    WriteText(Cfg + "TypeAliases_skh.txt", "B738,B737\n");
    WriteText(Cfg + "TypeAliases_user.txt", "; none\n");
    WriteAc("b737.CFG", "PAXSEATS=130\n");          // an alias's file, in another case
    WriteAc("A320_g-euoa.cfg", "PAXSEATS=150\n");   // a registration's own, in another case
    WriteAc("A320.cfg", "PAXSEATS=160\n");
    WriteAc("Overrides\\Fold_N1.cfg", "PAXSEATS=5\n");
    WriteAc("Overrides\\Fold.cfg", "PAXSEATS=6\n");
    WriteAc("Overrides\\Dir.cfg\\x.cfg", "PAXSEATS=7\n");   // a folder of that name is no file
    WriteText("C:\\Other\\C172.cfg", "PAXSEATS=3\n");
    struct Case {
        const char *type, *reg, *folder, *simFolder;
    };
    const Case cases[] = {
        {"B738", "", "", ""},        {"A320", "G-EUOA", "", ""},   {"A320", "N2", "", ""},
        {"A320", "", "", "FOLD"},    {"ZZZ", "n1", "", "fold"},    {"ZZZ", "", "", "Dir"},
        {"C172", "", "C:\\Other\\", ""}, {"C172", "", "", ""},     {"A320", "", "", "None"},
    };
    struct Answer {
        int result, source, pax;
        std::string path;
    };
    auto ask = [this](const Case& k) {
        // Sets a marker that no file here contains, so a load that reads nothing cannot pass off
        // the seats of the case before as its own.
        AcConfig.PAXSeats = -5;
        const int r = Load(k.type, k.reg, k.folder, k.simFolder);
        return Answer{r, AcConfig.CfgSource, AcConfig.PAXSeats, AcConfig.LoadedCfgPath};
    };
    for (const Case& k : cases) {
        // The plain answer is taken before the run begins and so comes straight from the disk.
        // Asking twice inside the run checks that the second answer agrees as well, when the
        // listing is already there.
        const Answer plain = ask(k);
        BeginDefinitionLookups();
        const Answer first = ask(k), again = ask(k);
        EndDefinitionLookups();
        for (const Answer& a : {first, again}) {
            EXPECT_EQ(a.result, plain.result) << k.type << " " << k.reg << " " << k.simFolder;
            EXPECT_EQ(a.source, plain.source) << k.type << " " << k.reg << " " << k.simFolder;
            EXPECT_EQ(a.pax, plain.pax) << k.type << " " << k.reg << " " << k.simFolder;
            EXPECT_EQ(a.path, plain.path) << k.type << " " << k.reg << " " << k.simFolder;
        }
    }
    // The cases find what they should, so the comparison means something.
    EXPECT_EQ(ask(cases[0]).pax, 130);
    EXPECT_EQ(ask(cases[1]).pax, 150);
    EXPECT_EQ(ask(cases[2]).result, -1);
    EXPECT_EQ(ask(cases[4]).pax, 5);
    EXPECT_EQ(ask(cases[6]).pax, 3);

    // Once the run is over the disk is asked again.
    BeginDefinitionLookups();
    // The miss is answered inside the run, and the file is written only after the run has ended. A
    // listing that outlived EndDefinitionLookups would still give 0 for NEW, so the 1 below shows
    // that it was dropped.
    EXPECT_EQ(Load("NEW"), 0);
    EndDefinitionLookups();
    WriteAc("NEW.cfg", "PAXSEATS=9\n");
    EXPECT_EQ(Load("NEW"), 1);
}
