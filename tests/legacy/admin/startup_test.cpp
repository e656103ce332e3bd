// The older Administrator's start-up: the simulator and root it settles, the
// module's entry in FSX's module list, the voice and aircraft scans.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "corpus.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/startup.h"
#include "legacy/common/config.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"

namespace fs = std::filesystem;

namespace {

// Runs the start-up code against a scratch folder that stands for drives C: and D:, with a text
// file for the registry and scripted answers for the dialogs. A test lays out files, sets the
// answers, calls one start-up step and then reads back the global AdminState, the files on disk
// and the log of dialogs shown. Because state, drive maps, answers and current directory belong to
// the whole process, the fixture resets them around each test, and tests that start the
// Administrator more than once reset what they need in between. Files are reached by scratch paths
// such as C/FS, while the code under test sees the same place as C:\FS.
constexpr char FsxKey[] = "HKLM\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\SetupPath=";
// Both keys end in "=", so a key followed by a path is one complete line of the registry text file
// that Registry() writes.
constexpr char Fs9Key[] = "HKLM\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0\\EXE Path=";

// Drive C: is a scratch folder holding the simulator folder C:\FS with the
// product below it; D: is the application data folder.
class StartupTest : public ::testing::Test {
protected:
    // The real folder behind the drive maps. SetUp makes a new one each time and TearDown deletes
    // it with everything in it, so no test may keep a path into it.
    fs::path root;

    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters in place, so this has to be a
        // writable array and not a pointer to a literal.
        char tmpl[] = "/tmp/skh_admin07_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        for (const char* d : {"C/FS/Skyhollow/bin", "C/FS/Skyhollow/Config", "C/FS/Skyhollow/Aircraft",
                              "C/FS/Skyhollow/sound", "D/MICROSOFT/FSX"})
            fs::create_directories(root / d);
        // The maps must stand before SetCurrentDirectory below, which names its folder by drive
        // letter; the folder itself was made by the loop above.
        win::ClearDriveMaps();
        win::SetDriveMap('C', (root / "C").string());
        win::SetDriveMap('D', (root / "D").string());
        win::SetAppDataFolder("D:\\");
        ASSERT_EQ(win::SetCurrentDirectory("C:\\FS\\Skyhollow\\bin"), 1);
        win::SetRegistryFile("");
        win::ClearAnswers();
        win::ClearDialogLog();
        legacy::ResetLegacyConfig();
        // Assigning a fresh value clears the counts, root and flags that an earlier test's start
        // or scan left in the global state.
        legacy::AdminState = legacy::LegacyAdminState{};
        ResetAdminShell();
    }
    void TearDown() override {
        // The scans' cut names reach the current build's log, which later
        // dialogs would report.
        ResetLogState();
        win::SetRegistryFile("");
        win::SetAppDataFolder("");
        win::ClearAnswers();
        win::ClearDriveMaps();
        // With an error code remove_all reports failure instead of throwing, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Makes missing parent folders and replaces a file that already exists. Binary mode keeps the
    // line ends as given, which the module list tests depend on because they compare whole files
    // byte for byte.
    void Put(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // A file that is missing or cannot be opened reads as an empty string, the same as an empty
    // file. Use Exists() where the difference matters.
    std::string Get(const std::string& rel) const {
        std::ifstream in(root / rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& rel) const { return fs::exists(root / rel); }
    // An empty argument leaves its key out altogether instead of writing an empty value. With both
    // empty the file is still written and selected, so the start-up sees a registry without either
    // path.
    void Registry(const std::string& fsx, const std::string& fs9) {
        std::string text;
        if (!fsx.empty()) text += FsxKey + fsx + "\n";
        if (!fs9.empty()) text += Fs9Key + fs9 + "\n";
        Put("registry.txt", text);
        win::SetRegistryFile((root / "registry.txt").string());
    }
    // Counts message boxes only. A file chooser is logged under the kind "open", so a run that
    // asks the question and then opens the chooser still counts 1.
    int Boxes() const {
        int n = 0;
        for (const win::DialogRecord& r : win::DialogLog()) n += r.kind == "messagebox";
        return n;
    }
};

// Each row is one start. The rows show the order of preference: an executable beside the product
// beats the registry, a registry path counts only if it matches the product's parent folder, and
// the pilot is asked when neither settles it. In the "compare case and all" row c:\fs does not
// match C:\FS, so the question appears; "yes" then takes the FSX path from the registry, with a
// backslash added, and no chooser is needed.
TEST_F(StartupTest, SettlesTheSimulatorAndRoot) {
    struct Case {
        const char* name;
        const char* cwd;
        const char* exe;      // file put into C:\FS\, or null
        const char* fsx;      // registry paths
        const char* fs9;
        const char* answers;  // the question's and the chooser's
        // Expected SimKind: 10 where FSX is settled on, 9 where FS9 is.
        int kind;
        const char* root;
        // Whether a message box must have appeared, by Boxes(); the chooser alone would not make
        // this true.
        bool asked;
    } const cases[] = {
        {"FSX.EXE beside the product, registry elsewhere", "C:\\FS\\Skyhollow\\bin", "FSX.EXE", "D:\\Other",
         "E:\\Old", "", 10, "C:\\FS\\", false},
        {"FS9.EXE beside the product", "C:\\FS\\Skyhollow\\bin", "FS9.EXE", "", "", "", 9, "C:\\FS\\", false},
        {"the FS2004 registry path", "C:\\FS\\Skyhollow\\bin", nullptr, "", "C:\\FS", "", 9, "C:\\FS\\", false},
        {"both registry paths: FSX wins", "C:\\FS\\Skyhollow\\bin", nullptr, "C:\\FS\\", "C:\\FS\\", "", 10,
         "C:\\FS\\", false},
        {"registry paths compare case and all", "C:\\FS\\Skyhollow\\bin", nullptr, "c:\\fs", "", "yes", 10,
         "c:\\fs\\", true},
        {"run from the simulator folder itself", "C:\\FS", "FSX.EXE", "", "", "", 10, "C:\\FS\\", false},
        {"the question, then the chooser", "C:\\FS\\Skyhollow\\bin", nullptr, "", "", "no,file:C:\\Sims\\FS9.EXE",
         9, "C:\\Sims\\", true},
        {"a cancelled chooser leaves no root", "C:\\FS\\Skyhollow\\bin", nullptr, "", "", "yes,cancel", 10, "",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has already run SetUp once, so each row first tears that down and builds a
        // new scratch folder. Otherwise an FSX.EXE put there by one row would decide the next.
        TearDown();
        SetUp();
        if (c.exe) Put(std::string("C/FS/") + c.exe, "");
        Put("C/Sims/FS9.EXE", "");  // what the chooser is answered with
        Registry(c.fsx, c.fs9);
        // Comes after SetUp, which leaves the current directory in the product's bin folder; the
        // start-up finds the product from here.
        ASSERT_EQ(win::SetCurrentDirectory(c.cwd), 1);
        win::PushAnswers(c.answers);
        legacy::StartAdministrator();
        EXPECT_EQ(legacy::AdminState.SimKind, c.kind);
        EXPECT_STREQ(legacy::AdminState.Root, c.root);
        EXPECT_EQ(Boxes() > 0, c.asked);
        // No answer may be left over: a row with "yes,cancel" passes only if both the question and
        // the chooser were really shown.
        EXPECT_EQ(win::PendingAnswers(), 0u);
    }
}

TEST_F(StartupTest, NamesTheWindowAndLogsTheRoot) {
    Put("C/FS/FSX.EXE", "");
    legacy::StartAdministrator();
    EXPECT_STREQ(legacy::AdminState.SimFolderName, "FS");
    EXPECT_STREQ(legacy::AdminState.WindowTitle, "Skyhollow 1.2.0 (BETA 6) Administrator - FS");
    // The lines before the root was known reach the log too, in order.
    const std::string log = Get("C/FS/Skyhollow/Config/Qorm.log");
    // rfind with position 0 can match only at the very start, so this checks that the log begins
    // with these two lines and not merely that it contains them.
    EXPECT_EQ(log.rfind("Administrator 1.2.0 Initializing\nRoot Folder is FS\n", 0), 0u) << log;
    EXPECT_STREQ(legacy::Folders.Config, "C:\\FS\\Skyhollow\\Config\\");
    // The profile's relative folders are read from the simulator folder.
    char cwd[260] = {};
    win::GetCurrentDirectory(sizeof cwd, cwd);
    EXPECT_STREQ(cwd, "C:\\FS");
    // The start moves the current directory to the simulator folder, so the folder it was run from
    // survives only here.
    EXPECT_STREQ(legacy::AdminState.StartFolder, "C:\\FS\\Skyhollow\\bin");
}

TEST_F(StartupTest, QuestionAndChooserTexts) {
    Registry("", "");
    // "no" chooses FS9, which is why the chooser's caption further down names FS9.EXE; "cancel"
    // then ends the chooser.
    win::PushAnswers("no,cancel");
    legacy::StartAdministrator();
    const auto& log = win::DialogLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].caption, "Which Version?");
    EXPECT_EQ(log[0].text, "Do you want to administer for FSX?");
    EXPECT_EQ(log[1].kind, "open");
    EXPECT_EQ(log[1].caption, "Please browse and select FS9.EXE to locate your Flight Simulator folder");
}

TEST_F(StartupTest, AChosenFolderTooLongForTheRootIsRefused) {
    // C:\<120>\<131>\ is 256 characters: one more than the root holds.
    const std::string a(120, 'a'), b(131, 'b');
    Put("C/" + a + "/" + b + "/X", "");
    Registry("", "");
    win::PushAnswers("no,file:C:\\" + a + "\\" + b + "\\X");
    legacy::StartAdministrator();
    EXPECT_EQ(win::PendingAnswers(), 0u);
    EXPECT_STREQ(legacy::AdminState.Root, "");
    // The refusal is the last dialog because the question and the chooser are logged before it.
    EXPECT_EQ(win::DialogLog().back().text,
              "The chosen simulator folder's path is too long (at most 255 characters).");
}

TEST_F(StartupTest, ChooserOpensInItsInitialFolder) {
    Put("C/Sims/FS9.EXE", "");
    // A bare file name, so the full path expected below can come only from the initial folder
    // C:\Sims; the current directory is the product's bin folder.
    win::PushAnswer("file:FS9.EXE");
    char name[260] = {};
    // The filter is a list of description and pattern pairs, each ended by a zero character, with
    // one more zero to close the list. The caller's buffer receives the name as answered, while
    // AdminShell keeps the full path and its folder with the trailing backslash.
    ASSERT_EQ(ChooseOpenFile(nullptr, "t", name, sizeof name, "FS9.EXE", "All\0*.*\0\0", "C:\\Sims"), 1);
    EXPECT_STREQ(name, "FS9.EXE");
    EXPECT_STREQ(AdminShell.LastChosenFile, "C:\\Sims\\FS9.EXE");
    EXPECT_STREQ(AdminShell.SharedPath, "C:\\Sims\\");
}

// A launch list with CRLF line ends and deliberately no closing line, so that each row below can
// add its own ending. Type="Launch" matters: a document of another type is turned down.
const char ListText[] = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n"
                        "<SimBase.Document Type=\"Launch\" version=\"1,0\">\r\n"
                        "  <Launch.Addon>\r\n    <Name>Other</Name>\r\n  </Launch.Addon>\r\n";
// What the list must end with after the module is added. It includes the closing line because the
// new entry goes in front of it. The comparison is exact, so the indentation counts too.
const char Block[] = "  <Launch.Addon>\n"
                     "        <Name>Skyhollow</Name>\n"
                     "        <Disabled>False</Disabled>\n"
                     "        <ManualLoad>False</ManualLoad>\n"
                     "        <Path>Skyhollow\\bin\\Skyhollow.dll</Path>\n"
                     "  </Launch.Addon>\n"
                     "</SimBase.Document>\n";

// Expects text with bare LF line ends; text that already has CRLF would come out with two CRs, so
// it is applied to Block and never to ListText.
std::string Crlf(const std::string& text) {
    std::string out;
    for (char ch : text) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return out;
}

// Puts the little-endian byte order mark in front and gives each character a zero high byte, so
// "A" becomes the bytes 41 00. That is correct for ASCII only.
std::string Utf16Le(const std::string& ascii) {
    std::string out = "\xff\xfe";
    // The zero is added as a single character; as a string literal it would count as empty and add
    // nothing.
    for (char ch : ascii) out += std::string(1, ch) + '\0';
    return out;
}

// Each row is a list, the result expected from RegisterModule and the bytes expected afterwards.
// In the row without a final line end the result still ends in CRLF, since the closing line is
// written anew in the style of the other lines. The last row's extra "x" leaves an odd number of
// bytes, half of a UTF-16 unit.
TEST_F(StartupTest, ModuleListGainsTheBlockOnce) {
    const std::string lf = "<?xml version=\"1.0\"?>\n<SimBase.Document Type=\"Launch\" version=\"1,0\">\n";
    struct Case {
        const char* name;
        std::string list;
        int result;
        std::string after;  // "" : unchanged
        bool told = false;  // the pilot is told the module was not added
    } const cases[] = {
        // The block's lines end as the list's own lines do.
        {"closing line with its line end", std::string(ListText) + "</SimBase.Document>\r\n",
         legacy::ModuleListAdded, std::string(ListText) + Crlf(Block)},
        {"closing line without a line end", std::string(ListText) + "</SimBase.Document>", legacy::ModuleListAdded,
         std::string(ListText) + Crlf(Block)},
        {"lines after the closing one are kept", std::string(ListText) + "</SimBase.Document>\n<!-- end -->",
         legacy::ModuleListAdded, std::string(ListText) + Crlf(Block) + "<!-- end -->"},
        {"a list of LF lines", lf + "</SimBase.Document>\n", legacy::ModuleListAdded, lf + Block},
        {"UTF-16 with its mark, written back in UTF-16", Utf16Le(std::string(ListText) + "</SimBase.Document>\r\n"),
         legacy::ModuleListAdded, Utf16Le(std::string(ListText) + Crlf(Block))},
        {"named anywhere, even in a comment",
         std::string(ListText) + "<!-- Skyhollow\\bin\\Skyhollow.dll -->\n</SimBase.Document>\n",
         legacy::ModuleListHasModule, ""},
        {"named in a UTF-16 list", Utf16Le(std::string(ListText) + "<Path>Skyhollow\\bin\\Skyhollow.dll</Path>\r\n"),
         legacy::ModuleListHasModule, ""},
        {"no closing line", ListText, legacy::ModuleListNoEndTag, "", true},
        {"a document of another type", "<SimBase.Document Type=\"AddOnXml\">\n</SimBase.Document>\n",
         legacy::ModuleListOtherKind, "", true},
        {"a UTF-16 list cut inside a character", Utf16Le(std::string(ListText) + "</SimBase.Document>\r\n") + "x",
         legacy::ModuleListFailed, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A backup from the row before would make the check that an unchanged list gets no backup
        // fail.
        fs::remove(root / "D/MICROSOFT/FSX/DLLXML.BAK");
        Put("D/MICROSOFT/FSX/DLL.XML", c.list);
        // Cleared for each row so that Boxes() counts this row alone. The last row's message stays
        // in the log and is read after the loop, so the row cut inside a character has to remain
        // last.
        win::ClearDialogLog();
        EXPECT_EQ(legacy::RegisterModule(), c.result);
        EXPECT_EQ(Boxes(), c.told ? 1 : 0);
        if (c.after.empty()) {
            EXPECT_EQ(Get("D/MICROSOFT/FSX/DLL.XML"), c.list);
            EXPECT_FALSE(Exists("D/MICROSOFT/FSX/DLLXML.BAK"));
        } else {
            EXPECT_EQ(Get("D/MICROSOFT/FSX/DLL.XML"), c.after);
            EXPECT_EQ(Get("D/MICROSOFT/FSX/DLLXML.BAK"), c.list);
            // A second start finds the module and changes nothing.
            EXPECT_EQ(legacy::RegisterModule(), legacy::ModuleListHasModule);
            // The backup must still hold the original list; a second start that copied again would
            // replace it with the changed one.
            EXPECT_EQ(Get("D/MICROSOFT/FSX/DLLXML.BAK"), c.list);
        }
    }
    EXPECT_EQ(win::DialogLog().back().text,
              "Skyhollow could not be added to the simulator's module list:\nD:\\MICROSOFT\\FSX\\DLL.XML\nIt is "
              "UTF-16 text cut inside a character; the list was left as it was.");
}

TEST_F(StartupTest, ModuleListOfTheCorpusIsNotAddedTo) {
    // The corpus is optional: without it the test is skipped, with the reason given, and does not
    // fail.
    if (const std::string why = corpus::Missing("addon-xml"); !why.empty()) GTEST_SKIP() << why;
    // Counts the files tried, so that an empty corpus folder fails at the end instead of passing
    // without having checked anything.
    int read = 0;
    for (const auto& entry : fs::directory_iterator(corpus::Dir() + "/addon-xml")) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The empty braces make the end-of-stream iterator, so this reads the whole file without
        // changing any byte.
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        Put("D/MICROSOFT/FSX/DLL.XML", bytes);
        win::ClearDialogLog();
        EXPECT_EQ(legacy::RegisterModule(), legacy::ModuleListOtherKind);
        EXPECT_EQ(Get("D/MICROSOFT/FSX/DLL.XML"), bytes);
        EXPECT_FALSE(Exists("D/MICROSOFT/FSX/DLLXML.BAK"));
        // Stops here unless there is exactly one dialog, since the next check indexes the first.
        ASSERT_EQ(win::DialogLog().size(), 1u);
        EXPECT_NE(win::DialogLog()[0].text.find("It is a document of type \"AddOnXml\", not a list of add-ons to "
                                                "launch; the list was left as it was."),
                  std::string::npos);
        ++read;
    }
    EXPECT_GT(read, 0);
}

TEST_F(StartupTest, ModuleListFailuresLeaveTheOldList) {
    // SetUp makes the folder but no DLL.XML. A missing list is reported by its own result and is
    // not created.
    EXPECT_EQ(legacy::RegisterModule(), legacy::ModuleListMissing);
    EXPECT_FALSE(Exists("D/MICROSOFT/FSX/DLL.XML"));

    // A backup that cannot be written: the list is not touched, and the
    // pilot is told.
    const std::string list = std::string(ListText) + "</SimBase.Document>\n";
    Put("D/MICROSOFT/FSX/DLL.XML", list);
    // A folder with something in it stands where the backup should go, so it can be neither opened
    // for writing nor removed as a plain file.
    fs::create_directories(root / "D/MICROSOFT/FSX/DLLXML.BAK/x");
    EXPECT_EQ(legacy::RegisterModule(), legacy::ModuleListFailed);
    EXPECT_EQ(Get("D/MICROSOFT/FSX/DLL.XML"), list);
    // The dialog log was not cleared between the two calls, so a count of 1 also shows that the
    // missing list brought up no message.
    EXPECT_EQ(Boxes(), 1);
}

TEST_F(StartupTest, LeftoverAdminDllGoesWhileTheListExists) {
    Put("C/FS/FSX.EXE", "");
    Put("C/FS/Skyhollow/bin/Admin.dll", "old");
    legacy::StartAdministrator();
    EXPECT_TRUE(Exists("C/FS/Skyhollow/bin/Admin.dll"));  // no DLL.XML: the step does nothing

    // This list has no closing line, but it already names the module, which is enough for the
    // module to count as listed.
    Put("D/MICROSOFT/FSX/DLL.XML", std::string(ListText) + "<Path>Skyhollow\\bin\\Skyhollow.dll</Path>\n");
    // The first start filled the state and moved the current directory to C:\FS; both are put back
    // so that the second start differs only in the list being there.
    legacy::AdminState = legacy::LegacyAdminState{};
    ASSERT_EQ(win::SetCurrentDirectory("C:\\FS\\Skyhollow\\bin"), 1);
    legacy::StartAdministrator();
    EXPECT_FALSE(Exists("C/FS/Skyhollow/bin/Admin.dll"));
}

// Folders are sorted into two lists by their prefix, which is cut off the name. XO_Gamma goes with
// the FO voices, so the first letter does not decide; FOX_Bad has no underscore in third place and
// is left out, as is Loading.
TEST_F(StartupTest, VoiceFolders) {
    for (const char* d : {"FO_Alpha", "FA_Beta", "XO_Gamma", "FOX_Bad", "Loading"})
        fs::create_directories(root / "C/FS/Skyhollow/sound" / d);
    // A plain file with a fitting prefix must not be taken for a voice.
    Put("C/FS/Skyhollow/sound/FO_File.txt", "");
    fs::create_directories(root / "C/FS/Skyhollow/sound" / ("FO_" + std::string(62, 'n')));  // 65 characters
    fs::create_directories(root / "C/FS/Skyhollow/sound" / ("FA_" + std::string(63, 'n')));  // 66: too long
    EXPECT_EQ(legacy::ScanVoiceFolders("C:\\FS\\Skyhollow\\sound"), 0);
    // Alpha, the 62-character name and Gamma. They stand in the order of the full folder names,
    // where FO_ comes before XO_; sorted by the names without prefix, Gamma would be second.
    ASSERT_EQ(legacy::AdminState.FoVoiceCount, 3);
    EXPECT_STREQ(legacy::AdminState.FoVoices[0], "Alpha");
    EXPECT_STREQ(legacy::AdminState.FoVoices[1], std::string(62, 'n').c_str());
    EXPECT_STREQ(legacy::AdminState.FoVoices[2], "Gamma");
    ASSERT_EQ(legacy::AdminState.FaVoiceCount, 1);
    EXPECT_STREQ(legacy::AdminState.FaVoices[0], "Beta");
}

TEST_F(StartupTest, InstalledAircraft) {
    // The scan is called without a start, so the folders it finds the product's aircraft
    // definitions in have to be set here.
    legacy::SetProductFolders("C:\\FS\\");
    // A definition is matched by its Type to the name found in an aircraft.cfg, and its Name
    // becomes the entry's Definition.
    Put("C/FS/Skyhollow/Aircraft/B738.cfg", "Type=B738\nName=Boeing 737-800\n");
    Put("C/FS/SimObjects/Airplanes/B737_800/aircraft.cfg",
        "[General]\natc_type = \"B738  \"\natc_model =\nmax_gross_weight = 174200\nempty_weight= 91300.5\n");
    Put("C/FS/SimObjects/Airplanes/Cub/aircraft.cfg",
        "atc_type=PIPER\n atc_model =J3\nmax_gross_weight=1220\nempty_weight=680\n");
    // A folder without an aircraft.cfg adds no entry, so four folders give a count of 3.
    fs::create_directories(root / "C/FS/SimObjects/Airplanes/NoCfg");
    Put("C/FS/SimObjects/Airplanes/Long/aircraft.cfg", "atc_model=" + std::string(40, 'L') + "\n");
    EXPECT_EQ(legacy::ScanInstalledAircraft("C:\\FS\\SimObjects/Airplanes"), 0);
    ASSERT_EQ(legacy::AdminState.InstalledCount, 3);
    const legacy::InstalledAircraft& b738 = legacy::AdminState.Installed[0];
    EXPECT_STREQ(b738.CfgPath, "C:\\FS\\SimObjects/Airplanes/B737_800/aircraft.cfg");
    // atc_model is empty here, so the name comes from atc_type, without its quotes and trailing
    // blanks. For the Cub below, atc_model wins although atc_type stands first in the file.
    EXPECT_STREQ(b738.Name, "B738");
    EXPECT_STREQ(b738.Definition, "Boeing 737-800");
    EXPECT_EQ(b738.MaxGrossWeight, 174200);
    // The file says 91300.5; the weight is kept as a whole number and the fraction is dropped.
    EXPECT_EQ(b738.EmptyWeight, 91300);
    // Keys are read without their blanks; no definition of J3: not found.
    const legacy::InstalledAircraft& cub = legacy::AdminState.Installed[1];
    EXPECT_STREQ(cub.Name, "J3");
    EXPECT_STREQ(cub.Definition, "*NOTFOUND");
    // The file does give 1220 and 680, but weights are not filled in for an aircraft without a
    // definition.
    EXPECT_EQ(cub.MaxGrossWeight, 0);
    EXPECT_EQ(cub.EmptyWeight, 0);
    // A name longer than the list holds is cut to its 31 characters.
    EXPECT_STREQ(legacy::AdminState.Installed[2].Name, std::string(31, 'L').c_str());
}

// A folder of the newest simulators: a localised model, the weights in
// flight_model.cfg beside the aircraft.cfg.
TEST_F(StartupTest, InstalledAircraftOfTheNewestLayout) {
    legacy::SetProductFolders("C:\\FS\\");
    Put("C/FS/Skyhollow/Aircraft/T1.cfg", "Type=T1\nName=Test One\n");
    const std::string dir = std::string(SKH_SOURCE_DIR) + "/tests/fixtures/admin/newest_aircraft/";
    for (const char* file : {"aircraft.cfg", "flight_model.cfg"}) {
        std::ifstream in(dir + file, std::ios::binary);
        Put(std::string("C/FS/SimObjects/Airplanes/T1/") + file, std::string{std::istreambuf_iterator<char>(in), {}});
    }
    // The aircraft.cfg's own weight stays.
    Put("C/FS/SimObjects/Airplanes/T2/aircraft.cfg",
        "[General]\natc_model = \"TT:ATCCOM.AC_MODEL T1.0.text\"\n[WEIGHT_AND_BALANCE]\nmax_gross_weight=5000\n");
    // Each weight is settled by itself: the gross weight of 5000 in aircraft.cfg beats the 9000
    // here, while the empty weight, which aircraft.cfg lacks, is taken from this file as 3000.
    Put("C/FS/SimObjects/Airplanes/T2/flight_model.cfg", "[WEIGHT_AND_BALANCE]\nmax_gross_weight=9000\nempty_weight=3000\n");
    EXPECT_EQ(legacy::ScanInstalledAircraft("C:\\FS\\SimObjects/Airplanes"), 0);
    ASSERT_EQ(legacy::AdminState.InstalledCount, 2);
    for (int i = 0; i < 2; ++i) {
        const legacy::InstalledAircraft& a = legacy::AdminState.Installed[i];
        SCOPED_TRACE(a.CfgPath);
        // Both folders yield T1; for T2 it is cut out of the localised text "TT:ATCCOM.AC_MODEL
        // T1.0.text".
        EXPECT_STREQ(a.Name, "T1");
        EXPECT_STREQ(a.Definition, "Test One");
        // The two entries share name and definition, so they are told apart by path, and the test
        // does not depend on the order of the scan.
        const bool own = std::strstr(a.CfgPath, "/T2/") != nullptr;
        EXPECT_EQ(a.MaxGrossWeight, own ? 5000 : 174165);
        EXPECT_EQ(a.EmptyWeight, own ? 3000 : 90000);
    }
}

// Only blanks at the end go, and the first character always stays: three blanks become one, and a
// leading tab is kept.
TEST(TrimTrailingBlanks, Table) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"B738  ", "B738"}, {"A B ", "A B"}, {"   ", " "}, {"", ""}, {"X", "X"}, {"\tB ", "\tB"}};
    for (const auto& c : cases) {
        // The trimming is done in place, so each row is copied into a writable buffer. A row may
        // have at most 15 characters, leaving room for the closing zero.
        char text[16];
        std::strcpy(text, c.in);
        legacy::TrimTrailingBlanks(text);
        EXPECT_STREQ(text, c.out) << '"' << c.in << '"';
    }
}

TEST_F(StartupTest, SaveProfileWritesAndLogs) {
    legacy::SetProductFolders("C:\\FS\\");
    legacy::Profile.BirdStrikePct = 123;
    EXPECT_EQ(legacy::SaveProfile(), 1);
    EXPECT_NE(Get("C/FS/Skyhollow/Config/profile.cfg").find("BIRDSTRIKEPCT=123\n"), std::string::npos);
    EXPECT_NE(Get("C/FS/Skyhollow/Config/Qorm.log").find("Profile.cfg Created\n"), std::string::npos);
    // A profile that cannot be written: the writer's failure comes back,
    // and the log claims no file.
    fs::remove(root / "C/FS/Skyhollow/Config/profile.cfg");
    // A folder that is not empty takes the profile's place, so the file cannot be written.
    fs::create_directories(root / "C/FS/Skyhollow/Config/profile.cfg/x");
    // The first save's "Created" line would otherwise still be found below. If no new log is
    // written, Get() returns an empty string and the check holds as well.
    fs::remove(root / "C/FS/Skyhollow/Config/Qorm.log");
    EXPECT_EQ(legacy::SaveProfile(), -1);
    EXPECT_EQ(Get("C/FS/Skyhollow/Config/Qorm.log").find("Profile.cfg Created"), std::string::npos);
}

TEST_F(StartupTest, FsuipcFlagsFollowTheLink) {
    Put("C/FS/FS9.EXE", "");
    // Drops any link an earlier test left, so the first start really finds no simulator and both
    // flags stay false.
    fsuipc::ResetFsuipc();
    legacy::StartAdministrator();
    EXPECT_FALSE(legacy::AdminState.FsuipcOpen);
    EXPECT_FALSE(legacy::AdminState.FsuipcRead);

    ::setenv("SKH_SIM_SOCKET", ("/tmp/skh-admin07-test-" + std::to_string(::getpid()) + ".sock").c_str(), 1);
    sim::ResetWorld();
    sim::HostOptions host;
    host.listen = false;
    ASSERT_TRUE(sim::StartHost(host));
    // The flags live in this state, so it is cleared and the current directory put back; what the
    // second start shows then comes from the running host alone.
    legacy::AdminState = legacy::LegacyAdminState{};
    ASSERT_EQ(win::SetCurrentDirectory("C:\\FS\\Skyhollow\\bin"), 1);
    legacy::StartAdministrator();
    EXPECT_TRUE(legacy::AdminState.FsuipcOpen);
    EXPECT_TRUE(legacy::AdminState.FsuipcRead);
    // The link and the host outlive the test unless they are ended here, and a later start would
    // then find a simulator it did not set up.
    fsuipc::ResetFsuipc();
    sim::StopHost();
}

} // namespace
