// The older airport table rebuild over a small scenery tree of fixture
// BGL files: which folders are walked, the airport and fuel point lines,
// the build log, the runway extractor's start and its bounded wait, and
// that the old Airports.cfg stays whenever no new one takes its place.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/airportrebuild.h"
#include "legacy/admin/bgl.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/process.h"
#include "platform/win/shell.h"
#include "tests/legacy/admin/fixtures/bgl/writer.h"
#include "tests/legacy/common/legacy_env.h"

using namespace bglfix;

namespace {

// Local names decide which folders are walked. The first area is the default scenery and the
// second an add-on under the simulator's folder; the third lies outside that folder and must add
// nothing.
constexpr char SceneryCfg[] =
    "[General]\nTitle=FS World\n"
    "[Area.001]\nTitle=Default Terrain\nLocal=Scenery\\World\nLayer=1\nActive=TRUE\n"
    "[Area.002]\nTitle=My Field\nLocal=Addon Scenery\\MyField\nLayer=2\nActive=TRUE\n"
    "[Area.003]\nTitle=Elsewhere\nLocal=C:\\Other\\Scenery\nLayer=3\nActive=TRUE\n";

// Makes an airport record with one runway, at longitude 10. The table gives lengths in feet to the
// nearest hundred: 2000 m is 6562 ft and becomes 6600, 1372 m is 4501 ft and becomes 4500. Surface
// 4 gives a 1 in the third column of the table, surface 1 gives a 0.
Bytes Field(const std::string& icao, double lat, float metres, uint16_t surface = 4) {
    Bytes n = Name("Field " + icao);
    Append(n, Runway(surface, metres));
    return Airport(Fsx, icao, lat, 10, n);
}

// Drives whole rebuilds over scenery files made by the fixture writer. What a rebuild did is read
// from the files in Config, the dialog log and the list of extractor starts.
class RebuildTest : public LegacyEnv {
protected:
    // The copied extractor notes its starts in this file, which it finds through SKH_SCANNER_LOG.
    std::filesystem::path calls;

    void SetUp() override {
        LegacyEnv::SetUp();
        std::snprintf(legacy::AdminState.Root, sizeof legacy::AdminState.Root, "C:\\FSX\\");
        // 10 selects FSX, and with it the FSX folder under AppData where SceneryTree puts
        // SCENERY.CFG.
        legacy::AdminState.SimKind = 10;
        legacy::RebuildOptions = legacy::RebuildSettings{};
        // No pauses, and twenty seconds for the extractor, so that a slow machine does not turn a
        // normal run into the timeout case.
        legacy::RebuildOptions.PauseMs = 0;
        legacy::RebuildOptions.ExtractorWaitMs = 20000;
        win::SetAppDataFolder("C:\\AppData");
        // Failures of the shell's log that earlier tests left are not ours.
        ::Log.Status = 0;
        ::Log.FailureCount = 0;
        win::ClearDialogLog();
        calls = root / "extractor_calls.txt";
        // Set in this process's environment because the extractor is started as a child and
        // inherits it.
        setenv("SKH_SCANNER_LOG", calls.c_str(), 1);
        unsetenv("SKH_SCANNER_SLEEP_MS");
    }
    void TearDown() override {
        unsetenv("SKH_SCANNER_LOG");
        unsetenv("SKH_SCANNER_SLEEP_MS");
        win::SetAppDataFolder("");
        legacy::RebuildOptions = legacy::RebuildSettings{};
        LegacyEnv::TearDown();
    }

    // Puts the test extractor under the name the rebuild starts, in the simulator's folder. A test
    // that leaves this call out gets the case of a missing extractor.
    void InstallExtractor() const {
        const std::filesystem::path to = sim / "Makerwys.exe";
        std::filesystem::copy_file(SKH_SCANNER_STANDIN, to, std::filesystem::copy_options::overwrite_existing);
        ::chmod(to.c_str(), 0755);
    }
    // The path starts at the temporary root, so scenery can also be put outside the FSX folder, as
    // OUT.BGL is. Put, in contrast, is used with paths inside the product folder.
    void PutBgl(const std::string& rel, const Bytes& file) const {
        const std::filesystem::path p = root / rel;
        std::filesystem::create_directories(p.parent_path());
        Save(p.string(), file);
    }
    void PutText(const std::filesystem::path& p, const std::string& text) const {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // The tree: add-on scenery one level down is read before the default
    // scenery, a second add-on three levels down after it.
    void SceneryTree() const {
        PutText(root / "AppData/MICROSOFT/FSX/SCENERY.CFG", SceneryCfg);
        PutBgl("FSX/Addon Scenery/EARLY.BGL", File({{3, {Field("KONE", 10, 2000)}}}));
        // KONE was already read from EARLY.BGL with 2000 m, so this one of 3000 m must be dropped:
        // the table shows 6600 ft and not 9800.
        Bytes base = Field("KONE", 10, 3000);
        Append(base, Field("KDUP", 20, 1372));
        Append(base, Field("KNEA", 20.09, 1000));   // nearer the fuel point, but written later
        PutBgl("FSX/Scenery/BASE.BGL",
               File({{3, {base}},
                     {37, {[] {
                          // A minute of latitude is one nautical mile, so 5.9 / 60 degrees is 5.9
                          // nm. The two points lie on either side of the distance up to which fuel
                          // is given to an airport. The first lies only 0.5 nm from KNEA, yet KDUP
                          // gets it because the first airport in range wins, not the nearest.
                          Bytes o = Fuel(Fsx, 20 + 5.9 / 60, 10);   // 5.9 nm north of KDUP
                          Append(o, Fuel(Fsx, 20 - 6.5 / 60, 10));  // 6.5 nm south: nobody's
                          return o;
                      }()}}}));
        PutBgl("FSX/Addon Scenery/MyField/scenery/ADD.BGL", File({{3, {Field("KDUP", 20.001, 2500, 1)}}}));
        PutBgl("FSX/SimObjects/OBJ.BGL", File({{3, {Field("KSIM", 30, 2000)}}}));   // no scenery area's name
        PutBgl("Other/Scenery/OUT.BGL", File({{3, {Field("KOUT", 40, 2000)}}}));    // outside the root
    }
    // A missing file gives no lines, so a test that reads the first or last line needs the file to
    // be there.
    std::vector<std::string> FileLines(const std::string& rel) const {
        std::vector<std::string> out;
        std::istringstream in(Get(rel));
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const win::DialogRecord& r : win::DialogLog()) out.push_back(r.caption + " | " + r.text);
        return out;
    }
    // One line for a start, the program and its arguments. An empty result means that the
    // extractor was not started.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        std::ifstream in(calls);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

} // namespace

TEST_F(RebuildTest, RebuildWritesTheTablesFromTheSceneryAndRunsTheExtractor) {
    SceneryTree();
    InstallExtractor();
    Put("Config/Airports.cfg", "OLD,1\n");
    EXPECT_EQ(legacy::RebuildAirports(), 1);

    // An airport of the default scenery met again in an add-on gives two
    // lines, the add-on's last; one met in an add-on first gives one.
    EXPECT_EQ(FileLines("Config/Airports.cfg"),
              (std::vector<std::string>{"KONE,6600,1,0,0,10.000000,10.000000,Field KONE,0",
                                        "KDUP,4500,1,0,0,20.000000,10.000000,Field KDUP,1",
                                        "KNEA,3300,1,0,0,20.090000,10.000000,Field KNEA,1",
                                        "KDUP,8200,0,0,0,20.001000,10.000000,Field KDUP,0"}));
    // KDUP is the only airport met in the default scenery first and in an add-on later. KONE came
    // from an add-on first, so its second record overrides nothing.
    ASSERT_EQ(legacy::Rebuild.OverrideCount, 1);
    EXPECT_STREQ(legacy::Rebuild.Override[0], "KDUP");
    // The table is written under this name and renamed at the end, so that Airports.cfg is not
    // seen half written.
    EXPECT_FALSE(Exists("Config/New_Airports.cfg"));
    EXPECT_TRUE(Exists("Config/Gates.cfg"));
    EXPECT_EQ(Get("Config/Gates.cfg"), "");
    const std::vector<std::string> fuel = FileLines("Config/Fuel.cfg");
    ASSERT_EQ(fuel.size(), 1u);
    // 20 + 5.9 / 60 is 20.0983; the point 6.5 nm to the south gives no line.
    EXPECT_EQ(fuel[0].rfind("KDUP,20.0983", 0), 0u) << fuel[0];

    const std::vector<std::string> log = FileLines("Config/Buildlog.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "Starting Airport Rebuild with dirmax at 32768");
    // The five are the simulator's folder, Addon Scenery, Scenery, MyField and MyField/scenery.
    // SimObjects is left out because no area path contains its name.
    EXPECT_NE(std::find(log.begin(), log.end(), "Processing 5 Directories..."), log.end());
    // Counts written lines and not distinct airports, so KDUP counts twice.
    EXPECT_EQ(log.back(), "Total number of airports rebuilt: 4");
    // The log is written as Buildlog1.txt and takes its final name when the rebuild ends.
    EXPECT_FALSE(Exists("Config/Buildlog1.txt"));

    // The extractor ran in the root with "two"; it left its files there.
    EXPECT_EQ(Calls(), std::vector<std::string>{"Makerwys.exe | two"});
    EXPECT_TRUE(std::filesystem::exists(sim / "r5.csv"));
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    EXPECT_EQ(legacy::Rebuild.ParkingFromG5, 1);
}

TEST_F(RebuildTest, NoAirportsLeavesTheOldTablesAndNamesTheSimulator) {
    struct {
        int kind;
        const char* text;
    } cases[] = {{10, "No FS airports were found in 1 folders under C:\\FSX\\ for FSX"},
                 {9, "No FS airports were found in 1 folders under C:\\FSX\\ for FS9"}};
    InstallExtractor();
    Put("Config/Airports.cfg", "OLD,1\n");
    Put("Config/Fuel.cfg", "OLD,1,2\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        legacy::AdminState.SimKind = c.kind;
        win::ClearDialogLog();
        // Cleared so that the check below sees only this pass's start.
        std::filesystem::remove(calls);
        // Finding no airports still returns 1; only the box and the log tell the pilot. The
        // extractor is run all the same.
        EXPECT_EQ(legacy::RebuildAirports(), 1);
        EXPECT_EQ(Boxes(), std::vector<std::string>{std::string("Rebuild Airports | ") + c.text});
        EXPECT_EQ(Get("Config/Airports.cfg"), "OLD,1\n");
        EXPECT_EQ(Get("Config/Fuel.cfg"), "OLD,1,2\n");
        EXPECT_FALSE(Exists("Config/Gates.cfg"));
        EXPECT_EQ(FileLines("Config/Buildlog.txt").back(), c.text);
        // There is no scenery in this test, so the one folder in the text is the simulator's own.
        EXPECT_EQ(Calls(), std::vector<std::string>{"Makerwys.exe | two"});
    }
}

TEST_F(RebuildTest, AirportsOfUnknownKindsAreToldAtTheEnd) {
    InstallExtractor();
    PutText(root / "AppData/MICROSOFT/FSX/SCENERY.CFG", SceneryCfg);
    // 0xAB is a record kind the reader does not know. Two such records here and one in LATER2.BGL
    // make the 3 records in 2 files of the text.
    PutBgl("FSX/Scenery/LATER.BGL", File({{3, {[] {
                                            Bytes b = Record(0xAB, 90);
                                            Append(b, Record(0xAB, 90));
                                            return b;
                                        }()}}}));
    PutBgl("FSX/Scenery/LATER2.BGL", File({{3, {Record(0xAB, 90)}}}));
    PutBgl("FSX/Scenery/KNOWN.BGL", File({{3, {Field("KONE", 10, 2000)}}}));
    const std::string told = "3 airport records of kinds this rebuild does not read were skipped in 2 BGL files; "
                             "those airports are not in the airport table.";
    EXPECT_EQ(legacy::RebuildAirports(), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Rebuild Airports | " + told});
    EXPECT_EQ(FileLines("Config/Buildlog.txt").back(), told);
    // The unknown records do not spoil the rebuild: KONE is still written.
    EXPECT_EQ(FileLines("Config/Airports.cfg").size(), 1u);

    // Over such scenery alone the table stays empty, and both are told.
    std::filesystem::remove(root / "FSX/Scenery/KNOWN.BGL");
    win::ClearDialogLog();
    EXPECT_EQ(legacy::RebuildAirports(), 1);
    const std::vector<std::string> boxes = Boxes();
    // The boxes come in this order: first that no airports were found, then the skipped records.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rfind("Rebuild Airports | No FS airports were found in ", 0), 0u) << boxes[0];
    EXPECT_EQ(boxes[1], "Rebuild Airports | " + told);
}

TEST_F(RebuildTest, FailedRenameLeavesTheOldAirportsFile) {
    SceneryTree();
    InstallExtractor();
    Put("Config/Airports.cfg", "OLD,1\n");
    // Fails only the rename onto Airports.cfg and passes other renames on, so that the build log
    // still gets its final name. TearDown resets the options and with them this function.
    legacy::RebuildOptions.Replace = [](const char* from, const char* to) {
        if (std::strstr(to, "Airports.cfg")) {
            errno = EACCES;
            return 0;
        }
        return win::MoveFileReplace(from, to);
    };
    EXPECT_EQ(legacy::RebuildAirports(), 1);
    EXPECT_EQ(Get("Config/Airports.cfg"), "OLD,1\n");
    // The finished table stays under its temporary name with its four lines, so the work is not
    // lost.
    EXPECT_EQ(FileLines("Config/New_Airports.cfg").size(), 4u);
    // 13 is EACCES, the errno set by the function above.
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Rebuild Airports | Rename from C:\\FSX\\Skyhollow\\Config\\New_Airports.cfg to "
                           "C:\\FSX\\Skyhollow\\Config\\Airports.cfg failed with 13."});
    EXPECT_TRUE(Exists("Config/Gates.cfg"));
}

TEST_F(RebuildTest, ExtractorThatIsMissingOrDoesNotEndIsToldAndTheRebuildEnds) {
    SceneryTree();
    // No extractor is installed yet. The airport table does not depend on it and is replaced in
    // spite of the box.
    EXPECT_EQ(legacy::RebuildAirports(), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Rebuild Airports | Unable to start C:\\FSX\\Makerwys.exe; the runway "
                                                "and parking files were not rebuilt."});
    EXPECT_EQ(FileLines("Config/Airports.cfg").size(), 4u);

    InstallExtractor();
    win::ClearDialogLog();
    // Forgets earlier starts, so that the loop below ends only the process of this phase.
    win::ClearProcessStarts();
    // The extractor sleeps 30 seconds while the rebuild waits one, so the wait has to run out.
    setenv("SKH_SCANNER_SLEEP_MS", "30000", 1);
    legacy::RebuildOptions.ExtractorWaitMs = 1000;
    EXPECT_EQ(legacy::RebuildAirports(), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Rebuild Airports | C:\\FSX\\Makerwys.exe has not finished after 1 "
                                                "seconds; it goes on by itself and the rebuild is done without it."});
    // The rebuild leaves the late extractor running by design; it is ended here so that it does
    // not write into the folder during the next phase.
    for (const win::ProcessStart& s : win::ProcessStarts()) win::TerminateProcessId(s.processId, 9);
    unsetenv("SKH_SCANNER_SLEEP_MS");

    // An extractor that fails is told too, not only logged.
    win::ClearDialogLog();
    setenv("SKH_SCANNER_FAIL", "Makerwys.exe", 1);
    EXPECT_EQ(legacy::RebuildAirports(), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Rebuild Airports | C:\\FSX\\Makerwys.exe ended with 3; the runway and "
                                                "parking files may not have been rebuilt."});
    // The fixture does not clear this variable, so it has to be unset here or the extractor would
    // also fail in later tests.
    unsetenv("SKH_SCANNER_FAIL");
}

TEST_F(RebuildTest, BuildLogThatCannotBeCreatedStopsBeforeAnything) {
    SceneryTree();
    InstallExtractor();
    Put("Config/Airports.cfg", "OLD,1\n");
    // A folder with the log's working name makes opening the file fail, whatever rights the user
    // has. The log is opened first, so nothing else may have been touched.
    std::filesystem::create_directories(sim / "Skyhollow/Config/Buildlog1.txt");
    EXPECT_EQ(legacy::RebuildAirports(), -1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Rebuild Airports | Unable to rebuild airports due to file problems"});
    EXPECT_EQ(Get("Config/Airports.cfg"), "OLD,1\n");
    EXPECT_FALSE(Exists("Config/New_Airports.cfg"));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(RebuildTest, FullFolderListStopsWithoutTouchingTheAirportFiles) {
    // A folder whose 1,024 sub-folders are links back to itself (a loop
    // of junctions): the walk meets more folders than the list holds. The
    // names are parts of the area paths, so every one qualifies.
    std::filesystem::create_directories(sim / "loop");
    std::string cfg, area;
    int areas = 0;
    // Closes an area entry with the names gathered so far and starts the next. A name with its
    // backslash is 6 characters, so an entry is closed after 39 names, at 234 characters, which
    // keeps a Local line short.
    auto flush = [&] {
        cfg += "[Area." + std::to_string(++areas) + "]\nLocal=C:\\X\\loop\\" + area + "\nActive=TRUE\n";
        area.clear();
    };
    // The first level gives 1,024 folders and the second would give 1,024 times as many, so the
    // limit of 32,768 is passed while the second level is being read.
    for (int b = 0; b < 1024; ++b) {
        char name[16];
        std::snprintf(name, sizeof name, "b%04d", b);
        std::filesystem::create_directory_symlink(sim / "loop", sim / "loop" / name);
        area += std::string(name) + "\\";
        if (area.size() > 230) flush();
    }
    // 26 entries of 39 names take 1,014 of the 1,024; this writes the last ten.
    flush();
    PutText(root / "AppData/MICROSOFT/FSX/SCENERY.CFG", cfg);
    PutBgl("FSX/loop/A.BGL", File({{3, {Field("KONE", 10, 2000)}}}));
    InstallExtractor();
    Put("Config/Airports.cfg", "OLD,1\n");
    // The airport in the loop folder would be enough for a table. An incomplete folder list still
    // has to stop the rebuild before the tables and the extractor, since airports would be missing
    // without a word.
    EXPECT_EQ(legacy::RebuildAirports(), -1);
    EXPECT_EQ(legacy::Rebuild.FolderCount, legacy::RebuildDirMax);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Rebuild Airports | We didn't have enough room to process all the folders"});
    EXPECT_EQ(FileLines("Config/Buildlog.txt").back(), "Not enough room: 32768");
    EXPECT_EQ(Get("Config/Airports.cfg"), "OLD,1\n");
    EXPECT_FALSE(Exists("Config/New_Airports.cfg"));
    EXPECT_TRUE(Calls().empty());
}

// A new table or fuel file that cannot be written whole is told, and the
// old tables stay in place of a part of the new one.
TEST_F(RebuildTest, OutputsThatCannotBeWrittenAreToldAndTheOldTablesStay) {
    struct Case {
        const char* what;
        void (*setup)(const std::filesystem::path& config);
        rlim_t sizeLimit;   // of every file written, 0: none
        std::vector<std::string> boxes;
        bool oldTables;
    } cases[] = {
        {"new table cannot be opened",
         [](const std::filesystem::path& config) { std::filesystem::create_directories(config / "New_Airports.cfg"); },
         0, {"Rebuild Airports | Unable to rebuild airports due to file problems"}, true},
        {"new table cut short by a full disk", nullptr, 16384,
         {"Rebuild Airports | Writing C:\\FSX\\Skyhollow\\Config\\New_Airports.cfg failed with 27; Airports.cfg, "
          "Gates.cfg and Fuel.cfg were left as they were."},
         true},
        {"fuel points cannot be written",
         [](const std::filesystem::path& config) { std::filesystem::create_directories(config / "Fuel.cfg"); }, 0,
         {"Rebuild Airports | Unable to write C:\\FSX\\Skyhollow\\Config\\Fuel.cfg; the fuel points were not rebuilt."},
         false},
    };
    // Enough airports that the new table outgrows the size limit.
    Bytes many;
    // A line is 45 to 49 characters long, so 400 of them come to about 19,000 bytes, more than the
    // limit of 16,384.
    for (int i = 0; i < 400; ++i) Append(many, Field("X" + std::to_string(i), 50 + i * 0.01, 2000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases leave folders in place of files, so Config is made anew for the next one.
        std::filesystem::remove_all(sim / "Skyhollow/Config");
        std::filesystem::create_directories(sim / "Skyhollow/Config");
        SceneryTree();
        PutBgl("FSX/Scenery/MANY.BGL", File({{3, {many}}}));
        InstallExtractor();
        Put("Config/Airports.cfg", "OLD,1\n");
        Put("Config/Gates.cfg", "OLD,2\n");
        if (c.setup) c.setup(sim / "Skyhollow/Config");
        win::ClearDialogLog();
        rlimit was{};
        if (c.sizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &was);
            // Only the soft limit is lowered, so it can be raised again without special rights.
            // With SIGXFSZ ignored, a write beyond it fails with EFBIG, the 27 in the text, and
            // does not end the test program.
            rlimit cut = was;
            cut.rlim_cur = c.sizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &cut);
        }
        const int result = legacy::RebuildAirports();
        // Restored before the checks, because the limit holds for the whole process and so for the
        // test's own files too.
        if (c.sizeLimit) ::setrlimit(RLIMIT_FSIZE, &was);
        // Only the case that cannot open its outputs returns -1. A table cut short and unwritten
        // fuel points are told, but the rebuild still ends with 1.
        EXPECT_EQ(result, c.boxes[0].find("Unable to rebuild") != std::string::npos ? -1 : 1);
        EXPECT_EQ(Boxes(), c.boxes);
        // Works both ways: where oldTables is false the old text must be gone, so a failed fuel
        // file must not hold back the new airport table.
        EXPECT_EQ(Get("Config/Airports.cfg") == "OLD,1\n", c.oldTables);
        EXPECT_EQ(Get("Config/Gates.cfg") == "OLD,2\n", c.oldTables);
    }
}

// The table lines are what "%s,%d,%d,%d,%d,%f,%f,%s,%d" and "%s,%f,%f"
// print, to the last digit: halfway sixth decimals, signs of values that
// round to zero, the ends of the ranges.
TEST_F(RebuildTest, TableLinesArePrintedAsTheFormatPrintsThem) {
    const double values[] = {-0.0, -4e-7, 5e-7, 1.0000005, 2.5e-7, 41.35186742, -89.15308328, 179.9999995,
                             -179.9999995, 90, -90, 12.3456785};
    legacy::ResetRebuild();
    // The writers are called directly, without a scan, so the outputs have to be opened here
    // first.
    ASSERT_EQ(legacy::OpenRebuildOutputs(), 1);
    std::string airports, fuel;
    char line[200];
    int n = 0;
    for (double lat : values) {
        // Shifting by five uses each value once as a latitude and once as a longitude. It also
        // keeps the airports near the equator far apart in longitude; close together, a fuel point
        // would go to the first of them and carry the wrong code.
        const double lon = values[(n + 5) % std::size(values)];
        const std::string icao = "K" + std::to_string(n++);
        ASSERT_EQ(legacy::WriteAirportRecord(icao.c_str(), 12300, 1, 0, 1, lat, lon, "Some Field", 0, "C:\\FSX\\Addon\\"),
                  1);
        std::snprintf(line, sizeof line, "%s,%d,%d,%d,%d,%f,%f,%s,%d\n", icao.c_str(), 12300, 1, 0, 1, lat, lon,
                      "Some Field", 0);
        airports += line;
        // A fuel point on the airport itself.
        legacy::AddFuelPoint(lat, lon);
        std::snprintf(line, sizeof line, "%s,%f,%f\n", icao.c_str(), lat, lon);
        fuel += line;
    }
    // Closing completes the file and tells whether it was written whole, so it comes before the
    // comparison.
    EXPECT_EQ(legacy::CloseRebuildOutputs(), 1);
    EXPECT_EQ(Get("Config/New_Airports.cfg"), airports);
    ASSERT_EQ(legacy::WriteFuelPoints(), 1);
    EXPECT_EQ(Get("Config/Fuel.cfg"), fuel);
}

// More airports than the written table holds: the pilot is told after the
// scan, every line is still written and the tables are replaced; an airport
// past the table's end is not matched again, so its repeat is written too.
TEST_F(RebuildTest, FullAirportTableIsToldAndTheTablesAreStillReplaced) {
    // Writes n in base 26, lowest digit first, with letters as digits: 0 gives QAAAA, 1 gives
    // QBAAA and 26 gives QABAA. Four digits allow 456,976 codes, so none repeats here.
    auto icao = [](int n) {
        std::string s = "Q";
        for (int i = 0; i < 4; ++i, n /= 26) s += char('A' + n % 26);
        return s;
    };
    Bytes all;
    // The <= adds one airport more than the table holds. The latitude runs from 0 to 89.9 and
    // starts again, so it stays valid.
    for (int n = 0; n <= legacy::RebuildAirportMax; ++n) Append(all, Field(icao(n), (n % 900) * 0.1, 2000));
    Append(all, Field(icao(0), 1, 2000));                            // in the table: dropped
    Append(all, Field(icao(legacy::RebuildAirportMax), 1, 2000));   // past it: written again
    PutText(root / "AppData/MICROSOFT/FSX/SCENERY.CFG", SceneryCfg);
    PutBgl("FSX/Scenery/MANY.BGL", File({{3, {all}}}));
    InstallExtractor();
    Put("Config/Airports.cfg", "OLD,1\n");
    EXPECT_EQ(legacy::RebuildAirports(), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Rebuild Airports | You have too many airports for the rebuilder to process"});
    const std::vector<std::string> lines = FileLines("Config/Airports.cfg");
    // The airports of the loop are one more than the maximum, and the repeat of the last one adds
    // another line: 32,000 + 2 is the 32,002 in the log.
    ASSERT_EQ(lines.size(), size_t(legacy::RebuildAirportMax) + 2);
    // Six characters are the five-letter code and its comma. The last line being this airport
    // shows that the repeat of the first one was dropped.
    EXPECT_EQ(lines.back().substr(0, 6), icao(legacy::RebuildAirportMax) + ",");
    EXPECT_EQ(FileLines("Config/Buildlog.txt").back(), "Total number of airports rebuilt: 32002");
}
