// The folder scan over the fixture simulator, the add-on lists in both
// encodings and the ignore rules.
#include "engine/admin/fields.h"
#include "engine/admin/pages.h"
#include "engine/admin/profilepage.h"
#include "engine/admin/startup.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/window.h"
#include "engine/core/linereader.h"
#include "fleet_env.h"
#include "corpus.h"
#include <fstream>
#include <iterator>
#include "platform/win/byteorder.h"
#include "platform/win/paths.h"
#include "engine/core/log.h"

namespace {

class FleetScanTest : public FleetEnv {};

const char* const RuleFile = "C:\\FSX\\Skyhollow\\Config\\no_scan_folders.txt";

} // namespace

TEST_F(FleetScanTest, FixtureTreeGivesThreeEntriesTheDatabaseAndItsTwins) {
    CopyFixtureTree();
    ScanAllAircraft();
    // The panel-less King Air is left out; the 737's second livery has a
    // definition of its own and gives a second entry.
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             "C172||Cessna 172 \"Classic\"|Plain172",
                             "B738||Boeing 737-800|Twin738",
                             "B738|N738B|Skyhollow Charter 738 N738B|Twin738",
                         }));
    const FleetEntry& twin = *FleetAt(1);
    EXPECT_STREQ(twin.cfgPath, "C:\\FSX\\SimObjects\\Airplanes\\Twin738\\aircraft.cfg");
    EXPECT_EQ(Regs(twin), "N738A/N738B/");
    EXPECT_EQ(twin.maxGrossWeight, 174200);
    EXPECT_EQ(twin.emptyWeight, 91300);
    EXPECT_EQ(twin.engineType, 1);
    EXPECT_EQ(twin.noRegistration, 0);
    EXPECT_STREQ(twin.titleList, ",\"Boeing 737-800 Skyhollow Air\",\"Boeing 737-800 Charter\"");
    EXPECT_EQ(FleetAt(2)->registrationList[0], '\0');
    EXPECT_EQ(FleetAt(0)->maxGrossWeight, 2550);  // the comment after the number is no part of it
    EXPECT_TRUE(Logged("ATC_MODEL read and accepted - B738."));
    EXPECT_TRUE(Logged("ATC_MODEL read but not accepted - B737."));
    EXPECT_TRUE(Logged("We can't find a panel for this this aircraft so it likely can't be flown by a human."));

    const std::string bin = ReadText("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.bin");
    ASSERT_GE(bin.size(), 8u);
    EXPECT_EQ(win::GetI32(reinterpret_cast<const uint8_t*>(bin.data())), 3);
    EXPECT_EQ(win::GetI32(reinterpret_cast<const uint8_t*>(bin.data() + bin.size() - 4)), 31);
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.bak")));
    const std::vector<std::string> csv = SplitLines(ReadText("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.csv"));
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0], "3");
    EXPECT_EQ(csv[2], "\"C:\\FSX\\SimObjects\\Airplanes\\Twin738\\aircraft.cfg\",\"Twin738\",\"B738\",\"\","
                      "\"Boeing 737-800\",\"N738A,N738B\",174200,91300,0,1");
    const std::vector<std::string> liveries =
        SplitLines(ReadText("C:\\FSX\\Skyhollow\\Aircraft\\MyLiveries.csv"));
    ASSERT_EQ(liveries.size(), 2u);  // the registration entry has no titles
    EXPECT_EQ(liveries[1], "\"C:\\FSX\\SimObjects\\Airplanes\\Twin738\\aircraft.cfg\",\"B738\",2,"
                           "\"Boeing 737-800 Skyhollow Air\",\"Boeing 737-800 Charter\"");

    // A rescan in the same run: the same table (title lists start empty
    // again), and the first database becomes the backup.
    ScanAllAircraft();
    EXPECT_EQ(FleetCount(), 3);
    EXPECT_STREQ(FleetAt(1)->titleList, ",\"Boeing 737-800 Skyhollow Air\",\"Boeing 737-800 Charter\"");
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.bak"), bin);
    EXPECT_TRUE(Logged("Aircraft database backed up."));

    // Read back without the autoscan: the same table, titles aside.
    std::vector<FleetEntry> before;
    for (int i = 0; i < FleetCount(); ++i) before.push_back(*FleetAt(i));
    Options.AutoscanAircraftOnStart = 0;
    ASSERT_TRUE(LoadMyAircraft());
    ASSERT_EQ(FleetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        FleetEntry want = before[static_cast<size_t>(i)];
        std::memset(want.titleList, 0, sizeof want.titleList);
        EXPECT_EQ(std::memcmp(&want, FleetAt(i), sizeof want), 0) << i;
    }
    // With the autoscan on the stored database is never used.
    Options.AutoscanAircraftOnStart = 1;
    EXPECT_FALSE(LoadMyAircraft());
}

TEST_F(FleetScanTest, QuotedTextsReadBackAsOneField) {
    CopyFixtureTree();
    ScanAllAircraft();
    const std::vector<std::string> csv = SplitLines(ReadText("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.csv"));
    ASSERT_GE(csv.size(), 2u);
    const std::vector<std::string> fields = CsvFields(csv[1]);
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[4], "Cessna 172 \"Classic\"");
    const std::vector<std::string> liveries =
        SplitLines(ReadText("C:\\FSX\\Skyhollow\\Aircraft\\MyLiveries.csv"));
    ASSERT_GE(liveries.size(), 1u);
    const std::vector<std::string> lf = CsvFields(liveries[0]);
    ASSERT_EQ(lf.size(), 4u);
    EXPECT_EQ(lf[2], "1");
    EXPECT_EQ(lf[3], "Cessna 172 \"Classic\" Skyhollow");
}

TEST_F(FleetScanTest, AnEmptyScanLeavesTheDatabaseAlone) {
    WriteText("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.bin", "old");
    MakeDir("C:\\FSX\\SimObjects\\Airplanes");
    ScanAllAircraft();
    EXPECT_EQ(FleetCount(), 0);
    EXPECT_EQ(LastFleetWrite(), 0);
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.bin"), "old");
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.csv")));
}

TEST_F(FleetScanTest, AddOnsCfgInBothEncodingsGivesTheSameFolders) {
    CopyFixtureTree();
    Profile.ConfigLogLevel = 3;
    ReadAddOnsCfg("C:\\FSX\\Addons\\add-ons.cfg");
    const std::vector<std::string> ansi = SimObjectFolders();
    EXPECT_TRUE(Logged("add-ons.cfg is not Unicode."));
    // The absolute path into the Prepar3D v4 Add-ons folder is skipped; the
    // relative one is taken under the package folder, in the line's case.
    EXPECT_EQ(ansi, (std::vector<std::string>{"C:\\FSX\\Addons\\Package\\SIMOBJECTS\\AIRPLANES\\"}));
    EXPECT_TRUE(Logged("add-ons.cfg has been closed."));

    ResetAdminStart();
    ReadAddOnsCfg("C:\\FSX\\Addons\\add-ons-utf16.cfg");
    EXPECT_TRUE(Logged("add-ons.cfg is Unicode."));
    EXPECT_EQ(SimObjectFolders(), ansi);

    ResetAdminStart();
    ReadAddOnsCfg("C:\\FSX\\Addons\\nothing.cfg");
    EXPECT_TRUE(Logged("add-ons.cfg not found!"));
    EXPECT_TRUE(SimObjectFolders().empty());
}

TEST_F(FleetScanTest, PackageInsideTheAddOnsFolderAndALastLineWithoutItsEnd) {
    // The Add-ons folder test looks at the Path line only: a relative path of
    // a package that lies in that folder is taken. The PATH line is the
    // file's last and has no line end.
    const std::string pkg = "C:\\Users\\P\\Documents\\Prepar3D v4 Add-ons\\Pkg";
    WriteText(pkg + "\\add-on.xml", "<Category>SimObjects</Category>\n<Path>Planes</Path>\n");
    WriteText("C:\\P3D\\add-ons.cfg", "[Package.0]\nPATH=" + pkg);
    ReadAddOnsCfg("C:\\P3D\\add-ons.cfg");
    EXPECT_EQ(SimObjectFolders(), (std::vector<std::string>{pkg + "\\PLANES\\"}));
}

TEST_F(FleetScanTest, SimObjectsPathsThatDoNotFitAreRefusedNotCut) {
    // 258 characters and the final "\\" fit; one more is refused whole, for
    // cut it would name another folder.
    const std::string fits = "SIMOBJECTS\\" + std::string(247, 'A');
    const std::string over = "SIMOBJECTS\\" + std::string(248, 'B') + "\\PLANES";
    const std::string cfg = "[Main]\nSimObjectPaths.0=" + fits + "\nSimObjectPaths.1=" + over + "\n";
    ReadSimConfigurationText(reinterpret_cast<const unsigned char*>(cfg.data()), cfg.size());
    EXPECT_EQ(SimObjectFolders(), (std::vector<std::string>{fits + "\\"}));
    EXPECT_TRUE(Logged("SimObject path too long, not added: " + over));
}

TEST_F(FleetScanTest, AddOnXmlPathForms) {
    struct Case {
        std::string xml;
        std::vector<std::string> folders;
    } cases[] = {
        // Absolute forms are taken unchanged.
        {"<Category>SimObjects</Category>\n<Path>D:\\Planes</Path>\n", {"D:\\PLANES\\"}},
        {"<Category>SimObjects</Category>\n<Path>\\\\NAS\\Planes\\</Path>\n", {"\\\\NAS\\PLANES\\"}},
        // Only the line right after the category counts.
        {"<Category>SimObjects</Category>\n<Name>x</Name>\n<Path>Later</Path>\n", {}},
        {"<Category>Scenery</Category>\n<Path>Scenery</Path>\n", {}},
        {"<Category>SimObjects</Category>\n<Path>C:\\Prepar3D v5 Add-ons\\X</Path>\n", {}},
        {"<Category>SimObjects</Category>\n<Path>Unclosed\n", {}},
        // The last line counts without a line end.
        {"<Category>SimObjects</Category>\n<Path>Last</Path>", {"C:\\Pkg\\LAST\\"}},
        // A path that would not fit the list is refused, not cut.
        {"<Category>SimObjects</Category>\n<Path>D:\\" + std::string(300, 'a') + "</Path>\n", {}},
    };
    for (const Case& k : cases) {
        ResetAdminStart();
        WriteText("C:\\Pkg\\add-on.xml", k.xml);
        ReadAddOnXml("C:\\Pkg");
        EXPECT_EQ(SimObjectFolders(), k.folders) << k.xml;
    }
}

TEST_F(FleetScanTest, AddOnXmlInUtf16WithCrlfGivesItsFolders) {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n"
                            "<SimBase.Document Type=\"AddOnXml\" version=\"4,0\">\r\n"
                            "  <AddOn.Component>\r\n    <Category>SimObjects</Category>\r\n"
                            "    <Path>Planes\\Jets</Path>\r\n  </AddOn.Component>\r\n</SimBase.Document>\r\n";
    std::string wide = "\xff\xfe";
    for (char ch : xml) wide += std::string(1, ch) + '\0';
    WriteText("C:\\Pkg\\add-on.xml", wide);
    ReadAddOnXml("C:\\Pkg");
    EXPECT_EQ(SimObjectFolders(), (std::vector<std::string>{"C:\\Pkg\\PLANES\\JETS\\"}));
    ResetAdminStart();
    WriteText("C:\\Pkg\\add-on.xml", xml);
    ReadAddOnXml("C:\\Pkg");
    EXPECT_EQ(SimObjectFolders(), (std::vector<std::string>{"C:\\Pkg\\PLANES\\JETS\\"}));
}

// The corpus's add-on lists in every encoding: only a SimObjects component
// gives a folder.
TEST_F(FleetScanTest, CorpusAddOnXmlFilesGiveTheirSimObjectsFolders) {
    if (const std::string why = corpus::Missing("addon-xml"); !why.empty()) GTEST_SKIP() << why;
    const std::vector<std::string> planes = {"C:\\Pkg\\CONTENT\\SIMOBJECTS\\AIRPLANES\\"};
    const struct {
        const char* file;
        std::vector<std::string> folders;
    } cases[] = {
        {"add-on.xml", planes},
        {"add-on_copy.xml", planes},
        {"add-on-utf-16.xml", {}},
        {"add-on_encoding_mismatch.xml", {}},
        {"add-on_win_encoding_no_bom.xml", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(corpus::Dir() + "/addon-xml/" + c.file, std::ios::binary);
        if (!in) continue;
        ResetAdminStart();
        WriteText("C:\\Pkg\\add-on.xml", std::string{std::istreambuf_iterator<char>(in), {}});
        ReadAddOnXml("C:\\Pkg");
        EXPECT_EQ(SimObjectFolders(), c.folders);
        EXPECT_TRUE(Logged("This add-on.xml has been closed."));
    }
}

TEST_F(FleetScanTest, IgnoreRulesAsATable) {
    WriteText(RuleFile,
              "\\SimObjectsOld\n"   // protected text
              "\\ab.cd\n"           // a full stop
              "\\abc\\def\n"        // cut after the "\"
              "\\ab\\cdef\n"        // cut after the "\": four characters are kept
              "\\abcdef\\x\n"       // a "\" further on
              "\\MyOldPlanes;retired\n"
              "\\B737 ;blank kept\n"
              "\\abc\\ghi\n"        // the same rule again
              "no backslash\n"
              "\\ab\n"
              "\\LONGLONGLONGLONGLONGLONGLONGLONGLONG\n"
              "\\Tail=rest");       // last line without a line end
    LoadIgnoreRules();
    std::vector<std::string> rules;
    for (int i = 0; i < IgnoreRules.Count; ++i) rules.push_back(IgnoreRules.Rules[i]);
    EXPECT_EQ(rules, (std::vector<std::string>{"\\ABC\\", "\\AB\\", "\\MYOLDPLANES", "\\B737 ",
                                               "\\LONGLONGLONGLONGLONGLONGLONGLO", "\\TAIL"}));
    EXPECT_TRUE(Logged("Ignoring(1): \\ABC\\"));
    EXPECT_TRUE(Logged("Ignoring(2): \\AB\\"));
    EXPECT_TRUE(Logged("6 folders to ignore."));
    // Refused lines leave no trace in the log.
    const std::string log = ReadHost(win::HostPath(Log.LogPath));
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
    EXPECT_EQ(log.find("ab.cd"), std::string::npos) << log;

    struct Probe {
        const char* folder;
        bool ignored;
    } probes[] = {
        {"C:\\Games\\abc\\Planes", true},
        {"myoldplanes", true},
        {"C:\\x\\B737 NG", true},
        {"C:\\x\\B737NG", false},   // the rule keeps its blank
        {"C:\\Games\\abcd\\Planes", false},
        {"C:\\Games\\ab\\Planes", true},
        {"tail", true},
    };
    for (const Probe& p : probes) EXPECT_EQ(IsIgnoredFolder(p.folder), p.ignored) << p.folder;
    EXPECT_TRUE(Logged("Ignoring folder: \\MYOLDPLANES because of rule: \\MYOLDPLANES"));

    // Loaded once a run.
    WriteText(RuleFile, "\\Other\n");
    LoadIgnoreRules();
    EXPECT_EQ(IgnoreRules.Count, 6);
    EXPECT_TRUE(Logged("6 ignored folders already loaded."));
}

TEST_F(FleetScanTest, RuleFileWithoutAValidRuleIsReadAgain) {
    LoadIgnoreRules();
    EXPECT_TRUE(Logged("C:\\FSX\\Skyhollow\\Config\\no_scan_folders.txt not found."));
    WriteText(RuleFile, "\\SIMOBJECTS\n");
    LoadIgnoreRules();
    EXPECT_EQ(IgnoreRules.Count, 0);
    EXPECT_TRUE(Logged("0 folders to ignore."));
    WriteText(RuleFile, "\\Retired\n");
    LoadIgnoreRules();
    EXPECT_EQ(IgnoreRules.Count, 1);
}

TEST_F(FleetScanTest, IgnoredFoldersAreNotScanned) {
    CopyFixtureTree();
    // The same aircraft in an add-on folder under an ignored path, and one
    // in a folder whose own name a rule names.
    MakeDir("C:\\Old\\Retired\\SimObjects\\P1");
    MakeDir("C:\\Kept\\SimObjects\\P2");
    std::filesystem::copy(Fixture("sim/SimObjects/Airplanes/Plain172"), Host("C:\\Old\\Retired\\SimObjects\\P1"),
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(Fixture("sim/SimObjects/Airplanes/Plain172"), Host("C:\\FSX\\SimObjects\\Airplanes\\Old172"),
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(Fixture("sim/SimObjects/Airplanes/Plain172"), Host("C:\\Kept\\SimObjects\\P2"),
                          std::filesystem::copy_options::recursive);
    WriteText(RuleFile, "\\Retired\n\\OLD172\n");
    ASSERT_TRUE(AddSimObjectFolder("C:\\Old\\Retired\\SimObjects"));
    ASSERT_TRUE(AddSimObjectFolder("C:\\Kept\\SimObjects"));
    ScanAllAircraft();
    std::vector<std::string> folders;
    for (int i = 0; i < FleetCount(); ++i) folders.push_back(FleetAt(i)->folderName);
    EXPECT_EQ(folders, (std::vector<std::string>{"Plain172", "Twin738", "Twin738", "P2"}));
    EXPECT_TRUE(Logged("Scanning for all aircraft in: C:\\Kept\\SimObjects\\"));
    EXPECT_FALSE(Logged("Scanning for all aircraft in: C:\\Old\\Retired\\SimObjects\\"));
}

TEST_F(FleetScanTest, FieldReadersOfTheLongLine) {
    struct Case {
        const char* line;
        int upper;
        bool longField;
        const char* token;
        int stop;
    } cases[] = {
        {"Path=C:\\A b", 1, false, "PATH", 4},
        {"C:\\a b:c,d", 0, false, "C:\\a b:c", 8},
        {"x\ty", 1, false, "X", 1},
        {"", 1, false, "", 0},
    };
    for (const Case& k : cases) {
        scpy(LongLine, LongLineSize, k.line);
        Reader.Position = 0;
        EXPECT_EQ(GetField64(k.upper), 0);
        EXPECT_STREQ(Reader.Token, k.token) << k.line;
        EXPECT_EQ(Reader.Position, k.stop) << k.line;
    }
    // 64 characters are kept of a longer field; the position still reaches
    // its end. The long reader keeps 511.
    const std::string big(600, 'q');
    scpy(LongLine, LongLineSize, (big + "=v").c_str());
    Reader.Position = 0;
    GetField64(0);
    EXPECT_EQ(std::strlen(Reader.Token), 64u);
    EXPECT_EQ(Reader.Position, 600);
    Reader.Position = 0;
    GetFieldLong(0);
    EXPECT_EQ(std::strlen(Reader.Token), 511u);
}

TEST_F(FleetScanTest, RescanButtonTellsTheCountAndAFailedWrite) {
    CopyFixtureTree();
    win::ResetWindows();
    win::HWND page =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(107), nullptr, ProfileSettingsProc);
    ASSERT_NE(page, nullptr);
    auto rescan = [page]() {
        win::ClearDialogLog();
        win::PushAnswers("ok");
        win::SendMessage(page, win::WM_COMMAND, win::MAKEWPARAM(1365, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(page, 1365)));
        return win::DialogLog().empty() ? std::string() : win::DialogLog().back().text;
    };
    EXPECT_EQ(rescan(), "3 aircraft found after rescan.");
    // A folder where the database belongs: nothing can be renamed over it.
    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.bin"));
    MakeDir("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.bin");
    EXPECT_EQ(rescan(), "3 aircraft found after rescan.\nThe fleet database could not be written; the previous one "
                        "is kept.");
    EXPECT_EQ(LastFleetWrite(), -1);
    win::DestroyWindow(page);
    win::ResetWindows();
}
