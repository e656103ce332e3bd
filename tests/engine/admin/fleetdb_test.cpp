// The aircraft.cfg parser's value forms and liveries, and the database
// codec: golden bytes, damaged files and the start-up's fallback to a scan.
#include "engine/admin/startup.h"
#include "fleet_env.h"
#include "platform/win/byteorder.h"
#include "platform/win/shell.h"

namespace {

const char* const Planes = "C:\\FSX\\SimObjects\\Airplanes";
const char* const Db = "C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.bin";

class FleetParseTest : public FleetEnv {
protected:
    // Both definitions are for type T1, but only the second names a registration. An aircraft of
    // type T1 therefore takes the name "Test One", and a livery N2 can match a definition of its
    // own.
    void SetUp() override {
        FleetEnv::SetUp();
        WriteText("C:\\FSX\\Skyhollow\\Aircraft\\T1.cfg", "Type=T1\nName=Test One\n");
        WriteText("C:\\FSX\\Skyhollow\\Aircraft\\T1_N2.cfg", "Type=T1\nName=Test Two\nReg=N2\n");
    }
    // One aircraft folder "A" with this aircraft.cfg (bytes as given).
    void Aircraft(const std::string& cfg, bool panelFolder = false) {
        // The whole tree goes, so no panel folder or second file from an earlier call in the same
        // test can affect this parse.
        std::filesystem::remove_all(Host("C:\\FSX\\SimObjects"));
        WriteText("C:\\FSX\\SimObjects\\Airplanes\\A\\aircraft.cfg", cfg);
        if (panelFolder) WriteText("C:\\FSX\\SimObjects\\Airplanes\\A\\panel\\panel.cfg", "[x]\n");
        // Tests read the result at index 0, which must be this call's aircraft and not one left
        // from the call before.
        ResetAircraftTables();
        ParseAircraftCfg(Planes);
    }
    static std::string Utf16(const std::string& ansi) {
        // Byte order mark of little-endian UTF-16. Each character then gets a zero high byte,
        // which is right for the ASCII texts used here but not for characters above 127.
        std::string out = "\xFF\xFE";
        for (char ch : ansi) {
            out.push_back(ch);
            out.push_back('\0');
        }
        return out;
    }
};

const char Head[] = "[fltsim.0]\ntitle=Livery\npanel=main\n[GENERAL]\natc_model=T1\n[other]\n";

} // namespace

TEST_F(FleetParseTest, TypeAndRegistrationForms) {
    struct Case {
        std::string cfg;
        std::string type;   // "" no entry
        std::string regs;
        int noRegistration;
    } cases[] = {
        // The first non-empty model stays; the type's last line wins.
        {"[fltsim.0]\npanel=p\n[General]\natc_model=\natc_model = T1 \natc_model=T9\n", "T1", "", 1},
        {"[fltsim.0]\npanel=p\n[General]\natc_type=X9\natc_type = T1\n", "T1", "", 1},
        // Keys outside [GENERAL] do not count there, and the reverse.
        {"[fltsim.0]\npanel=p\natc_model=T1\n[General]\natc_type=T1\natc_id=N5\n", "T1", "", 1},
        // Registrations: a substring of one listed is not listed again.
        {std::string(Head) + "atc_id=N123\natc_id=N12\n", "T1", "N123/", 0},
        {std::string(Head) + "atc_id=N12\natc_id=N123\n", "T1", "N12/N123/", 0},
        // The last atc_id decides noRegistration.
        {std::string(Head) + "atc_id=N1\natc_id=\n", "T1", "N1/", 1},
        // Quotes and blanks are no part of an id.
        {std::string(Head) + "atc_id = \"N 55\"\n", "T1", "N55/", 0},
        // An empty panel line is no panel, and without a panel folder the
        // aircraft cannot be flown.
        {"[fltsim.0]\npanel=\n[General]\natc_model=T1\n", "", "", 0},
        // No definition for the type.
        {"[fltsim.0]\npanel=p\n[General]\natc_model=NODEF\n", "", "", 0},
    };
    for (const Case& k : cases) {
        Aircraft(k.cfg);
        // No entry is expected, so the checks on entry 0 below must not run.
        if (k.type.empty()) {
            EXPECT_EQ(FleetCount(), 0) << k.cfg;
            continue;
        }
        ASSERT_GE(FleetCount(), 1) << k.cfg;
        EXPECT_STREQ(FleetAt(0)->type, k.type.c_str()) << k.cfg;
        EXPECT_EQ(Regs(*FleetAt(0)), k.regs) << k.cfg;
        EXPECT_EQ(FleetAt(0)->noRegistration, k.noRegistration) << k.cfg;
    }
}

TEST_F(FleetParseTest, PanelFolderWideFileAndForwardSlashes) {
    const std::string cfg = "[fltsim.0]\r\ntitle=Wide One\r\n\r\n[General]\r\natc_model=T1\r\n"
                            "[WEIGHT_AND_BALANCE]\r\nmax_gross_weight=5000.5\r\nempty_weight=3000\r\n";
    // This text has no panel line, so the panel folder is what makes the aircraft count as
    // flyable.
    Aircraft(cfg, true);
    ASSERT_EQ(FleetCount(), 1);
    // Taken as a copy, because the next Aircraft call resets the table that FleetAt points into.
    const FleetEntry narrow = *FleetAt(0);
    // The fraction is dropped: 5000.5 is stored as 5000.
    EXPECT_EQ(narrow.maxGrossWeight, 5000);
    // The text names no engine type, and -1 marks that; 0 is a value an entry can really have.
    EXPECT_EQ(narrow.engineType, -1);
    // Each title is stored in quotes with a comma before it, so the list starts with a comma.
    EXPECT_STREQ(narrow.titleList, ",\"Wide One\"");

    Aircraft(Utf16(cfg), true);
    ASSERT_EQ(FleetCount(), 1);
    // Compares the whole struct, including the bytes behind each string's end, so it also needs
    // both parses to start from a zeroed slot.
    EXPECT_EQ(std::memcmp(&narrow, FleetAt(0), sizeof narrow), 0);

    // Only the table is reset; the aircraft from the call above is still on disk and is parsed
    // again through the other spelling of its path.
    ResetAircraftTables();
    ParseAircraftCfg("C:/FSX/SimObjects/Airplanes");
    ASSERT_EQ(FleetCount(), 1);
    EXPECT_STREQ(FleetAt(0)->cfgPath, "C:\\FSX\\SimObjects\\Airplanes\\A\\aircraft.cfg");
}

// A folder of the newest simulators: localised model and type texts, quoted
// titles with comments, and the weights in flight_model.cfg.
TEST_F(FleetParseTest, NewestGenerationFolderReadsBothFiles) {
    const std::string dir = std::string(SKH_SOURCE_DIR) + "/tests/fixtures/admin/newest_aircraft/";
    std::filesystem::remove_all(Host("C:\\FSX\\SimObjects"));
    // ReadHost takes a path of the real file system and WriteText one of the simulated drive, so
    // the fixture files are carried over one by one.
    for (const char* file : {"aircraft.cfg", "flight_model.cfg"})
        WriteText(std::string("C:\\FSX\\SimObjects\\Airplanes\\A\\") + file, ReadHost(dir + file));
    WriteText("C:\\FSX\\SimObjects\\Airplanes\\A\\panel\\panel.cfg", "[x]\n");
    ResetAircraftTables();
    ParseAircraftCfg(Planes);
    ASSERT_EQ(FleetCount(), 1);
    const FleetEntry& e = *FleetAt(0);
    EXPECT_STREQ(e.type, "T1");
    EXPECT_EQ(e.maxGrossWeight, 174165);
    EXPECT_EQ(e.emptyWeight, 90000);
    EXPECT_EQ(Regs(e), "N701SH/N702SH/N703SH/");
    // A semicolon inside the quotes belongs to the title, as in "Skyhollow Test Jet; Night"; it
    // does not start a comment there.
    EXPECT_STREQ(e.titleList, ",\"Skyhollow Test Jet\",\"Skyhollow Test Jet; Night\",\"Skyhollow Test Jet Plain\"");
    EXPECT_TRUE(Logged("ATC_MODEL read and accepted - T1."));
}

TEST_F(FleetParseTest, LocalisedTextsAndFlightModelWeightsAsATable) {
    struct Case {
        std::string general, flightModel;
        const char* type;   // "" no entry
        // A weight that no accepted line gives stays 0.
        int gross, empty;
    } cases[] = {
        {"atc_model = \"TT:ATCCOM.AC_MODEL T1.0.text\"\n", "", "T1", 0, 0},
        {"atc_model=TT:ATCCOM.AC_MODEL_T1.0.text\n", "", "T1", 0, 0},
        // A localised model without its marker is empty: the type is taken.
        {"atc_model = \"TT:ATCCOM.NOTHING\"\natc_type = \"TT:ATCCOM.ATC_NAME T1.0.text\"\n", "", "T1", 0, 0},
        // Never the two-letter prefix.
        {"atc_model = \"TT:ATCCOM.AC_MODEL_TT.0.text\"\natc_type=T1\n", "", "", 0, 0},
        // The aircraft.cfg's own weight stays; flight_model.cfg gives the other.
        {"atc_model=T1\n[WEIGHT_AND_BALANCE]\nmax_gross_weight=5000\n",
         "[WEIGHT_AND_BALANCE]\nmax_gross_weight=9000\nempty_weight = 3000 ; lbs\n", "T1", 5000, 3000},
        // Weights under [GENERAL] are not the aircraft's, nor bad numbers.
        {"atc_model=T1\n", "[GENERAL]\nempty_weight=1\n[WEIGHT_AND_BALANCE]\nmax_gross_weight=heavy\n", "T1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general);
        // Also removes the flight_model.cfg of the case before, whose weights would otherwise turn
        // up in a case that has none.
        std::filesystem::remove_all(Host("C:\\FSX\\SimObjects"));
        // The case's text follows directly under [GENERAL], so its model and type lines count
        // there until it opens a section itself.
        WriteText("C:\\FSX\\SimObjects\\Airplanes\\A\\aircraft.cfg", "[fltsim.0]\npanel=p\n[GENERAL]\n" + c.general);
        if (!c.flightModel.empty()) WriteText("C:\\FSX\\SimObjects\\Airplanes\\A\\flight_model.cfg", c.flightModel);
        ResetAircraftTables();
        ParseAircraftCfg(Planes);
        if (!c.type[0]) {
            EXPECT_EQ(FleetCount(), 0);
            continue;
        }
        ASSERT_EQ(FleetCount(), 1);
        EXPECT_STREQ(FleetAt(0)->type, c.type);
        EXPECT_EQ(FleetAt(0)->maxGrossWeight, c.gross);
        EXPECT_EQ(FleetAt(0)->emptyWeight, c.empty);
    }
}

TEST_F(FleetParseTest, RegistrationEntriesOnlyForTheirOwnDefinitions) {
    // Three liveries without a definition of their own and two with the same
    // one: one entry for the aircraft and one for N2.
    Aircraft(std::string(Head) + "atc_id=N1\natc_id=N2\natc_id=N3\natc_id=N4\natc_id=n2\n");
    // The second entry's name is the definition's name with the registration added: "Test Two" and
    // N2 give "Test Two N2". The later id n2 differs only in case and adds no third entry.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"T1||Test One|A", "T1|N2|Test Two N2|A"}));
    EXPECT_EQ(FleetAt(1)->noRegistration, 0);
    EXPECT_STREQ(FleetAt(1)->cfgPath, FleetAt(0)->cfgPath);
    // A single registration gives no second entry even with a definition.
    Aircraft(std::string(Head) + "atc_id=N2\n");
    EXPECT_EQ(FleetCount(), 1);
}

TEST_F(FleetParseTest, LongLiveryListsStopAtTheirRoom) {
    std::string cfg = "[General]\natc_model=T1\n";
    // Far more liveries than the lists can hold, so both the title list and the registration list
    // must stop before the end of the input.
    for (int i = 0; i < 400; ++i)
        cfg += "[fltsim." + std::to_string(i) + "]\ntitle=" + std::string(40, 'x') + std::to_string(i) +
               "\natc_id=R" + std::string(20, 'r') + std::to_string(i) + "\npanel=p\n";
    Aircraft(cfg);
    ASSERT_GE(FleetCount(), 1);
    const FleetEntry& e = *FleetAt(0);
    // The length is bounded by the array, so a list without its terminating zero gives the full
    // size and fails the check below instead of reading past the end.
    const size_t titles = strnlen(e.titleList, sizeof e.titleList);
    const size_t regs = strnlen(e.registrationList, sizeof e.registrationList);
    EXPECT_LT(titles, sizeof e.titleList);
    // A title takes at most 46 bytes here: 40 letters, three digits, two quotes and a comma. A
    // list that stopped only for lack of room thus ends well within 100 bytes of its size.
    EXPECT_GT(titles, sizeof e.titleList - 100);
    EXPECT_LT(regs, sizeof e.registrationList);
    EXPECT_EQ(e.titleList[titles - 1], '"');          // whole titles only
    EXPECT_EQ(e.registrationList[regs - 1], '\x01');  // whole ids only
}

namespace {

class FleetDbTest : public FleetEnv {
protected:
    // Fills slot i by hand and makes it the last entry. Calls must go upwards from 0, since a
    // lower index cuts the count back and drops the entries after it. The title list is not set.
    static void Put(int i, const char* cfg, const char* folder, const char* type, const char* reg, const char* name,
                    const char* regs, int gross, int empty, int noReg, int engine) {
        FleetEntry* e = FleetSlot(i);
        scpy(e->cfgPath, sizeof e->cfgPath, cfg);
        scpy(e->folderName, sizeof e->folderName, folder);
        scpy(e->type, sizeof e->type, type);
        scpy(e->registration, sizeof e->registration, reg);
        scpy(e->name, sizeof e->name, name);
        scpy(e->registrationList, sizeof e->registrationList, regs);
        e->maxGrossWeight = gross;
        e->emptyWeight = empty;
        e->noRegistration = noReg;
        e->engineType = engine;
        SetFleetCount(i + 1);
    }
    // The expected database for the one entry that GoldenBytesAndTheirRoundTrip puts in: the entry
    // count, six texts, four numbers and a trailer. Numbers take four bytes, lowest byte first.
    static std::string Golden() {
        // The length is given because the literal holds zero bytes; without it the string would
        // end after the first byte.
        std::string g("\x01\x00\x00\x00", 4);
        // Writes a two-byte length and then the text without a terminating zero. The high byte is
        // fixed at 0, so a text must stay under 256 characters.
        auto counted = [&g](const std::string& s) {
            g.push_back(static_cast<char>(s.size()));
            g.push_back('\0');
            g += s;
        };
        counted("C:\\A\\aircraft.cfg");
        counted("A");
        counted("B738");
        counted("");
        counted("Boeing \"Max\"");
        // The hex escape ends at the N. An id starting with a digit or a letter from A to F would
        // be read as part of the escape, and the literal would have to be split.
        counted("N1\x01N2\x01");
        g += std::string("\xE8\x03\x00\x00", 4);   // 1000
        g += std::string("\x00\x02\x00\x00", 4);   // 512
        g += std::string("\x00\x00\x00\x00", 4);
        g += std::string("\xFF\xFF\xFF\xFF", 4);   // -1
        // The trailer is 1 plus 10 for each entry, ten being the number of fields in an entry. One
        // entry gives 11, three give 31 and an empty fleet gives 1.
        g += std::string("\x0B\x00\x00\x00", 4);   // 1 + 10
        return g;
    }
    void WriteDb(const std::string& bytes) { WriteText(Db, bytes); }
};

} // namespace

TEST_F(FleetDbTest, GoldenBytesAndTheirRoundTrip) {
    Put(0, "C:\\A\\aircraft.cfg", "A", "B738", "", "Boeing \"Max\"", "N1\x01N2\x01", 1000, 512, 0, -1);
    std::string bin, csv, liveries;
    EncodeFleet(&bin, &csv, &liveries);
    EXPECT_EQ(bin, Golden());
    // In the CSV the first line is the count, quotes inside a text are doubled, and the byte after
    // each id becomes a comma between ids, with none after the last.
    EXPECT_EQ(csv, "1\n\"C:\\A\\aircraft.cfg\",\"A\",\"B738\",\"\",\"Boeing \"\"Max\"\"\",\"N1,N2\",1000,512,0,-1\n");
    // An entry without titles gets no line in the liveries file.
    EXPECT_EQ(liveries, "");

    const std::string g = Golden();
    ASSERT_TRUE(DecodeFleet(reinterpret_cast<const unsigned char*>(g.data()), g.size()));
    ASSERT_EQ(FleetCount(), 1);
    EXPECT_STREQ(FleetAt(0)->name, "Boeing \"Max\"");
    EXPECT_STREQ(FleetAt(0)->registrationList, "N1\x01N2\x01");
    EXPECT_EQ(FleetAt(0)->emptyWeight, 512);
    EXPECT_EQ(FleetAt(0)->engineType, -1);
    std::string again, c2, l2;
    EncodeFleet(&again, &c2, &l2);
    // Encoding the decoded entry again also covers the fields not checked one by one above, such
    // as the path, the folder and the gross weight.
    EXPECT_EQ(again, g);
}

TEST_F(FleetDbTest, DamagedDatabasesAreRefused) {
    const std::string g = Golden();
    std::string longType = g;
    // Skips the 4-byte count, the path with its length (2 + 17) and the folder with its length (2
    // + 1), which leads to offset 26, the low byte of the type's length.
    longType[4 + 2 + 17 + 2 + 1] = 64;   // the type's length: its room is 63
    std::string wrongTrailer = g;
    // The low byte of the trailer, 11 for one entry; 12 no longer agrees with the count.
    wrongTrailer[g.size() - 4] = 12;
    const std::string cases[] = {
        wrongTrailer,
        g.substr(0, g.size() - 1),
        g.substr(0, 20),
        std::string("\xFF\xFF\xFF\xFF\x01\x00\x00\x00", 8),   // count -1
        std::string("\x01\x20\x00\x00", 4) + g.substr(4),     // count 8193
        longType,
        "",
    };
    // The log keeps growing over the loop, so the number of refusals found must rise by exactly
    // one with each case.
    int refusals = 0;
    for (const std::string& bytes : cases) {
        // Two other lines between refusals: the log drops a text equal to
        // one of the two before it.
        LogF("case %d", refusals);
        LogF("bytes %zu", bytes.size());
        WriteDb(bytes);
        // Otherwise the load would return false because of the autoscan, without a look at the
        // damaged bytes.
        Options.AutoscanAircraftOnStart = 0;
        EXPECT_FALSE(LoadMyAircraft()) << bytes.size();
        EXPECT_EQ(FleetCount(), 0);
        int n = 0;
        for (const std::string& l : LogTexts()) n += l == "Bad data in aircraft db.";
        EXPECT_EQ(n, ++refusals) << bytes.size();
    }
    // An empty fleet is a consistent database.
    WriteDb(std::string("\x00\x00\x00\x00\x01\x00\x00\x00", 8));
    EXPECT_TRUE(LoadMyAircraft());
    std::filesystem::remove(Host(Db));
    EXPECT_FALSE(LoadMyAircraft());
}

TEST_F(FleetDbTest, WrittenThroughTemporaryFilesAndBackedUp) {
    Put(0, "C:\\A\\aircraft.cfg", "A", "B738", "", "Boeing", "", 1000, 512, 1, 1);
    WriteMyAircraft();
    // 1 stands for a written database; a scan that finds nothing leaves 0 and a failed write gives
    // -1.
    EXPECT_EQ(LastFleetWrite(), 1);
    // Kept before the second write, which must move exactly these bytes to the backup.
    const std::string first = ReadText(Db);
    Put(1, "C:\\B\\aircraft.cfg", "B", "C172", "", "Cessna", "", 2550, 1663, 1, 0);
    WriteMyAircraft();
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.bak"), first);
    EXPECT_NE(ReadText(Db), first);
    // Neither write may leave a temporary file behind in the database's folder.
    for (const auto& f : std::filesystem::directory_iterator(Host("C:\\FSX\\Skyhollow\\Aircraft")))
        EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos) << f.path();
}

namespace {

class FleetStartupTest : public FleetEnv {};

} // namespace

TEST_F(FleetStartupTest, StartUpLoadsTheDatabaseElseScans) {
    CopyFixtureTree();
    WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", "LOGROOT=Skyhollow\\Data\\\nDISPATCHER=A. B\n");
    // InitializeInterface must find the autoscan off, or it would scan in both halves of this test
    // and never use the database.
    WriteText("C:\\FSX\\Skyhollow\\Config\\options.cfg", "AUTOSCAN_AIRCRAFT_ON_START=0\n");
    const std::filesystem::path reg = d / "registry.txt";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the registry is pointed at it.
    std::ofstream(reg) << "HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\AppPath=c:\\fsx\n";
    win::SetRegistryFile(reg.string());
    ASSERT_EQ(win::SetCurrentDirectory("C:\\FSX"), 1);
    Folders.RootFolder[0] = '\0';

    // A database whose trailer is wrong: logged, and the fleet is scanned.
    Sim.SimVersion = 10;
    scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\FSX\\");
    // This scan is here to write a valid database, which is then damaged in its trailer only.
    ScanAllAircraft();
    ResetAircraftTables();
    std::string bad = ReadText(Db);
    // The low byte of the trailer, which is 31 for the three entries.
    bad[bad.size() - 4] = 0;
    WriteText(Db, bad);
    InitializeInterface(0);
    EXPECT_TRUE(Logged("Bad data in aircraft db."));
    // Three entries but two aircraft: the second livery of Twin738 has its own definition and so
    // an entry of its own, which the log line below does not count.
    EXPECT_EQ(FleetCount(), 3);
    EXPECT_TRUE(Logged("Aircraft Loaded: 2"));

    // A good one is read and nothing is scanned.
    std::filesystem::remove_all(Host("C:\\FSX\\SimObjects"));
    ResetAircraftTables();
    InitializeInterface(0);
    EXPECT_EQ(FleetCount(), 3);
    EXPECT_STREQ(FleetAt(2)->registration, "N738B");
    win::SetRegistryFile("");
}

// The aircraft folder is always "A". The table shows that a map is also found in a subfolder, in
// another case and with an underscore after the folder's name, and that the definition's name
// stays when no map gives one.
TEST_F(FleetParseTest, LoadMapNamedAfterTheFolderNamesTheEntry) {
    struct Case {
        const char* map;    // under Maps\, "" none
        const char* text;
        const char* name;
    } cases[] = {
        {"", "", "Test One"},
        {"A.cfg", "Name=Mapped One\n", "Mapped One"},
        {"Combi\\a_.cfg", "Name=Combi One\n", "Combi One"},
        {"Combi\\A.cfg", "Type=T1\n", "Test One"},   // a map without a Name
        {"Other.cfg", "Name=Other\n", "Test One"},
    };
    for (const Case& k : cases) {
        // A map left over from the case before would still match folder "A" and name this entry.
        std::filesystem::remove_all(Host("C:\\FSX\\Skyhollow\\Aircraft\\Maps"));
        if (k.map[0]) WriteText(std::string("C:\\FSX\\Skyhollow\\Aircraft\\Maps\\") + k.map, k.text);
        Aircraft(Head);
        ASSERT_EQ(FleetCount(), 1) << k.map;
        EXPECT_STREQ(FleetAt(0)->name, k.name) << k.map;
    }
}

TEST_F(FleetParseTest, ABadNumberIsLoggedWithItsLineAndSkipped) {
    Aircraft(std::string(Head) + "max_gross_weight=9000\nmax_gross_weight=heavy\nempty_weight=99999999999\n");
    ASSERT_EQ(FleetCount(), 1);
    EXPECT_EQ(FleetAt(0)->maxGrossWeight, 9000);
    // 99999999999 does not fit in 32 bits and is treated like text, not cut to some other weight.
    EXPECT_EQ(FleetAt(0)->emptyWeight, 0);
    const std::string file = "C:\\FSX\\SimObjects\\Airplanes\\A\\aircraft.cfg";
    EXPECT_TRUE(Logged(file + " line 8: MAX_GROSS_WEIGHT is no number, line skipped: heavy"));
    EXPECT_TRUE(Logged(file + " line 9: EMPTY_WEIGHT is no number, line skipped: 99999999999"));
}

// A reset clears every slot it handed out, across chunks and to the last
// byte, and a cleared slot taken again after use is all zero too.
TEST_F(FleetDbTest, AResetLeavesEverySlotUsedAllZero) {
    ResetAircraftTables();
    const int used = 70;   // more than one chunk
    for (int i = 0; i < used; ++i) {
        FleetEntry* e = FleetSlot(i);
        ASSERT_NE(e, nullptr);
        // Fills every byte, padding included, so that anything the reset misses shows up in the
        // comparison.
        std::memset(static_cast<void*>(e), 0x5A, sizeof *e);
    }
    SetFleetCount(used);
    ResetAircraftTables();
    EXPECT_EQ(FleetCount(), 0);
    const std::string zero(sizeof(FleetEntry), '\0');
    // The first and last used slots, some between them, and 70, the first one not used before the
    // reset.
    for (int i : {0, 1, 63, 64, 69, 70}) {
        // Even slots come through FleetSlot and show that the reset itself cleared them; odd ones
        // take the clearing call, which must give the same result.
        FleetEntry* e = i % 2 ? ClearedFleetSlot(i) : FleetSlot(i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(std::memcmp(e, zero.data(), zero.size()), 0) << i;
    }
    FleetEntry* again = FleetSlot(5);
    std::memset(static_cast<void*>(again), 0x33, sizeof *again);
    // No reset lies between the fill and this call, so ClearedFleetSlot has to do the clearing
    // itself.
    EXPECT_EQ(std::memcmp(ClearedFleetSlot(5), zero.data(), zero.size()), 0);
    ResetAircraftTables();
}
