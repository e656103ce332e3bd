// The airport table rebuild: which scanners run, with which arguments, in
// which folder; what the pilot is told when one is missing, on a network
// share or fails; and that a failed rebuild leaves the old table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/admin/airportrebuild.h"
#include "engine/admin/weatherfetch.h"
#include "engine/core/core_env.h"
#include "engine/state/airports.h"
#include "platform/win/process.h"

namespace {

// Runs the airport table rebuild with one small test program installed under the names of both
// scanners, and reads from a log what was started and with which arguments. A test installs the
// programs it wants present, pushes answers for the questions, calls the rebuild and compares the
// calls, the message boxes and the airport table. Environment variables make the program fail or
// write only half a table. The table starts with a count of 7, which a successful rebuild sets to
// 0 and a failed one leaves alone.
class AirportRebuildTest : public CoreEnv {
protected:
    // Host path of the log, which gains one line for each program started. Tests that rebuild more
    // than once remove it in between, or earlier calls would be counted again.
    std::filesystem::path calls;

    void SetUp() override {
        CoreEnv::SetUp();
        ProductTree("C:\\SIM\\");
        Folders.ConfigLoaded = 1;
        std::strcpy(Profile.MrRoot, "C:\\MR\\");
        MakeDir("C:\\MR");
        calls = c / "scanner_calls.txt";
        // Child processes inherit the environment, so this is how the log path reaches the program
        // without appearing among the arguments under test.
        setenv("SKH_SCANNER_LOG", calls.c_str(), 1);
        unsetenv("SKH_SCANNER_FAIL");
        unsetenv("SKH_SCANNER_CODE");
        // Makes the table look loaded, so the tests can tell a table marked for reading again from
        // one left untouched.
        AirportTable.Count = 7;
        AirportTable.LoadStatus = 1;
        LogMessage("rebuild test");
    }
    void TearDown() override {
        // These variables belong to the whole test process; left set, they would make the program
        // fail in later tests too.
        unsetenv("SKH_SCANNER_LOG");
        unsetenv("SKH_SCANNER_FAIL");
        unsetenv("SKH_SCANNER_CODE");
        unsetenv("SKH_SCANNER_PARTIAL");
        CoreEnv::TearDown();
    }

    // Copies the program under the given Windows path and makes it executable on the host.
    // Overwriting is allowed because loops install it repeatedly, and the copied name is what
    // later appears first in the log line.
    void Install(const std::string& win) const {
        const std::filesystem::path to = Host(win);
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(SKH_SCANNER_STANDIN, to, std::filesystem::copy_options::overwrite_existing);
        ::chmod(to.c_str(), 0755);
    }
    void InstallBoth() const {
        Install("C:\\SIM\\Skyhollow\\bin\\RidazezUzirezo.exe");
        Install("C:\\MR\\Makerwys.exe");
    }
    // When nothing was started there is no log file, and the tests rely on that reading as an
    // empty list.
    std::vector<std::string> Calls() const { return SplitLines(ReadHost(calls)); }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const win::DialogRecord& r : win::DialogLog()) out.push_back(r.caption + " | " + r.text);
        return out;
    }
};

// The line expected when the roots are those of SetUp. The folder to read keeps its trailing
// backslash, while the folder to write to is in upper case and has none.
const char Scanner[] = "RidazezUzirezo.exe | -skh | -rtfolder=C:\\MR\\ | -writeto=C:\\SIM\\SKYHOLLOW\\CONFIG";

} // namespace

TEST_F(AirportRebuildTest, AnswerNoRunsOnlyTheScannerAndTheTableIsReadAgain) {
    InstallBoth();
    // MakeRunways is installed as well, so its absence from the calls comes from the answer No and
    // not from a missing file.
    EXPECT_EQ(LastDitchRecoveryOfFSRoot(win::IDNO), 1);
    EXPECT_EQ(Calls(), std::vector<std::string>{Scanner});
    EXPECT_NE(ReadText("C:\\SIM\\Skyhollow\\Config\\airports.cfg").find("KNEW,"), std::string::npos);
    // The count and load status are cleared, not filled, so the new file is still to be loaded
    // when the rebuild returns.
    EXPECT_EQ(AirportTable.Count, 0);
    EXPECT_EQ(AirportTable.LoadStatus, 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AirportRebuildTest, MakeRunwaysRunsFirstInItsFolderWithTheSimulatorsSwitches) {
    // The calls are compared in order. MakeRunways has to come first because the scanner is then
    // pointed at the folder where MakeRunways leaves its files.
    struct Case {
        int answer;
        int msfs;
        const char* mrRoot;
        std::vector<std::string> calls;
    } cases[] = {
        {win::IDYES, 0, "C:\\MR\\", {"Makerwys.exe | />260 | /Water | /Jetway", Scanner}},
        {win::IDOK, 0, "C:\\MR\\", {"Makerwys.exe | />260 | /Water | /Jetway", Scanner}},
        // MSFS with no MakeRunways folder: the product's MR folder, water only.
        {win::IDYES, 1, "",
         {"Makerwys.exe | /Water",
          "RidazezUzirezo.exe | -skh | -rtfolder=C:\\SIM\\Skyhollow\\MR\\ | -writeto=C:\\SIM\\SKYHOLLOW\\CONFIG"}},
    };
    for (const Case& k : cases) {
        // Gives each case its own number in a failure message: with Yes as 6 and OK as 1, they are
        // 60, 10 and 61.
        SCOPED_TRACE(k.answer * 10 + k.msfs);
        std::filesystem::remove(calls);
        Sim.Msfs = k.msfs;
        std::strcpy(Profile.MrRoot, k.mrRoot);
        InstallBoth();
        // MakeRunways is present in both folders, so the one that runs is decided by the root
        // setting and not by where a file happens to exist.
        Install("C:\\SIM\\Skyhollow\\MR\\Makerwys.exe");
        EXPECT_EQ(LastDitchRecoveryOfFSRoot(k.answer), 1);
        EXPECT_EQ(Calls(), k.calls);
        // It ran in the MakeRunways folder, where its files are.
        const std::string folder = k.mrRoot[0] ? "C:\\MR\\" : "C:\\SIM\\Skyhollow\\MR\\";
        EXPECT_TRUE(std::filesystem::exists(Host(folder + "r5.csv")));
        EXPECT_TRUE(std::filesystem::exists(Host(folder + "g5.csv")));
    }
}

TEST_F(AirportRebuildTest, MakeRunwaysOnANetworkShareIsNeverStarted) {
    Install("C:\\SIM\\Skyhollow\\bin\\RidazezUzirezo.exe");
    // The two leading backslashes mark a network path. MakeRunways is not installed here at all,
    // yet OK carries on with the scanner, which is given the share as its folder.
    std::strcpy(Profile.MrRoot, "\\\\server\\mr\\");
    win::PushAnswer("ok");
    EXPECT_EQ(LastDitchRecoveryOfFSRoot(win::IDYES), 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0],
              "Makerwys on Network | \nMakerwys.exe appears to be on a network path and must be executed manually\n"
              "on the remote PC.\nPress OK when Makerwys has finished, or Cancel if you decide to not run it.");
    EXPECT_EQ(Calls(), std::vector<std::string>{
                           "RidazezUzirezo.exe | -skh | -rtfolder=\\\\server\\mr\\ | -writeto=C:\\SIM\\SKYHOLLOW\\CONFIG"});

    std::filesystem::remove(calls);
    win::PushAnswer("cancel");
    // Cancel ends the whole rebuild: the result is 0 and the scanner does not start either.
    EXPECT_EQ(LastDitchRecoveryOfFSRoot(win::IDYES), 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AirportRebuildTest, FailuresAreToldAndLeaveTheOldTable) {
    WriteText("C:\\SIM\\Skyhollow\\Config\\airports.cfg", "old table\n");
    // Missing programs are found before anything starts, so a missing MakeRunways gives 0 calls
    // even with the scanner in place. The last case ends with exit code 0 but half a table, which
    // shows that the written file is checked as well as the exit code.
    struct Case {
        const char* name;
        bool scanner, makeRunways;
        int answer;
        const char* fail;
        const char* code;   // the failing scanner's exit code
        bool partial;       // it leaves half a table behind
        const char* text;
        size_t calls;
    } cases[] = {
        {"no scanner", false, true, win::IDNO, nullptr, nullptr, false,
         "Could not find the RidazezUzirezo.exe file here: C:\\SIM\\SKYHOLLOW\\BIN\\RidazezUzirezo.exe", 0},
        {"no MakeRunways", true, false, win::IDYES, nullptr, nullptr, false,
         "Could not find the Makerwys.exe file here: C:\\MR\\Makerwys.exe", 0},
        {"scanner fails", true, true, win::IDNO, "RidazezUzirezo.exe", "3", false,
         "RidazezUzirezo could not build the airports database.  Returned 3 when called.", 1},
        {"scanner fails half way", true, true, win::IDNO, "RidazezUzirezo.exe", "3", true,
         "RidazezUzirezo could not build the airports database.  Returned 3 when called.", 1},
        {"scanner ends well with half a table", true, true, win::IDNO, "RidazezUzirezo.exe", "0", true,
         "RidazezUzirezo did not write a readable airports database: C:\\SIM\\SKYHOLLOW\\CONFIG\\airports.cfg", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both folders are emptied so that a program installed for an earlier case cannot stand in
        // for one this case wants missing.
        std::filesystem::remove_all(Host("C:\\SIM\\Skyhollow\\bin"));
        std::filesystem::remove_all(Host("C:\\MR"));
        std::filesystem::remove(calls);
        win::ClearDialogLog();
        if (k.scanner) Install("C:\\SIM\\Skyhollow\\bin\\RidazezUzirezo.exe");
        if (k.makeRunways) Install("C:\\MR\\Makerwys.exe");
        if (k.fail) setenv("SKH_SCANNER_FAIL", k.fail, 1);
        else unsetenv("SKH_SCANNER_FAIL");
        if (k.code) setenv("SKH_SCANNER_CODE", k.code, 1);
        if (k.partial) setenv("SKH_SCANNER_PARTIAL", "1", 1);
        else unsetenv("SKH_SCANNER_PARTIAL");
        AirportTable.Count = 7;
        EXPECT_EQ(LastDitchRecoveryOfFSRoot(k.answer), 0);
        EXPECT_EQ(Boxes(), std::vector<std::string>{std::string("Rebuild Airports Failed | ") + k.text});
        EXPECT_TRUE(Logged(k.text));
        EXPECT_EQ(Calls().size(), k.calls);
        EXPECT_EQ(AirportTable.Count, 7);
        // The old file has to survive even when the scanner stopped half way through writing.
        EXPECT_EQ(ReadText("C:\\SIM\\Skyhollow\\Config\\airports.cfg"), "old table\n");
    }
}

TEST_F(AirportRebuildTest, APathHoldingAQuoteIsRefused) {
    InstallBoth();
    // The quote would end the quoted argument early and turn the rest into a second output folder
    // argument, so the rebuild refuses the path before starting anything.
    std::strcpy(Profile.MrRoot, "C:\\MR\" -writeto=C:\\Windows\\");
    EXPECT_EQ(LastDitchRecoveryOfFSRoot(win::IDNO), 0);
    EXPECT_TRUE(Calls().empty());
    ASSERT_EQ(Boxes().size(), 1u);
    // A search that may only match at position 0 tests how the text begins; the path that follows
    // is not compared.
    EXPECT_EQ(Boxes()[0].rfind("Rebuild Airports Failed | The path ", 0), 0u);
}

TEST_F(AirportRebuildTest, ARootInTheBinFolderIsNotExtendedTwice) {
    Install("C:\\SIM\\Skyhollow\\bin\\RidazezUzirezo.exe");
    // Adding the product and bin folders to this root again would give a path where no scanner
    // exists, so the single call shows that the root was used as it is.
    std::strcpy(Folders.RootFolder, "C:\\SIM\\Skyhollow\\bin\\");
    LastDitchRecoveryOfFSRoot(win::IDNO);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].rfind("RidazezUzirezo.exe | -skh | -rtfolder=C:\\MR\\ | -writeto=", 0), 0u);
}

TEST_F(AirportRebuildTest, WithoutAnyFolderThePilotIsAskedToSearch) {
    InstallBoth();
    Profile.MrRoot[0] = '\0';
    Folders.RootFolder[0] = '\0';
    // Cancel stops at once.
    EXPECT_EQ(LastDitchRecoveryOfFSRoot(win::IDNO), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Skyhollow Airport Database Check | MRroot directory not found.\nPress Ok to search, or "
                          "Cancel to stop the process.");
    EXPECT_TRUE(Calls().empty());

    // With no simulator known the search fails, and the second question
    // says so; a known simulator's folder becomes the root.
    win::ClearDialogLog();
    // Both questions are answered OK, so the search itself has to fail: the simulator path set
    // below is empty.
    win::PushAnswers("ok,ok");
    Sim.Supports = 10;
    std::strcpy(Folders.SimPaths[SIMPATH_FSX], "");
    EXPECT_EQ(LastDitchRecoveryOfFSRoot(win::IDNO), 0);
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Boxes()[1].rfind("Skyhollow Airport Database Check | The MRroot path does not exist.", 0), 0u);

    win::ClearDialogLog();
    win::PushAnswer("ok");
    std::strcpy(Folders.SimPaths[SIMPATH_FSX], "c:\\sim\\");
    EXPECT_EQ(LastDitchRecoveryOfFSRoot(win::IDNO), 1);
    // The lower case simulator path is stored as the root in upper case. With no MakeRunways root
    // set, the same folder is also passed to the scanner.
    EXPECT_STREQ(Folders.RootFolder, "C:\\SIM\\");
    EXPECT_EQ(Calls(), std::vector<std::string>{
                           "RidazezUzirezo.exe | -skh | -rtfolder=C:\\SIM\\ | -writeto=C:\\SIM\\SKYHOLLOW\\CONFIG"});
}

TEST_F(AirportRebuildTest, ThePagesExchangeAsksTwiceAndPassesTheAnswer) {
    InstallBoth();
    win::PushAnswer("cancel");
    // Cancel at the first question gives -1, distinct from the 0 of a rebuild that failed.
    EXPECT_EQ(AirportDatabaseCheck(nullptr, "FD", "Flight Dispatch"), -1);
    EXPECT_TRUE(Logged("APDB-FD()"));
    EXPECT_TRUE(Calls().empty());

    win::ClearDialogLog();
    // OK accepts the rebuild, and yes is handed on as the answer that makes MakeRunways run before
    // the scanner.
    win::PushAnswers("ok,yes");
    EXPECT_EQ(AirportDatabaseCheck(nullptr, "FD", "Flight Dispatch"), 1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Flight Dispatch | Unable to Load Airport Database.\nClick 'OK' to rebuild.",
                           "Skyhollow Airport Database Check | Click 'Yes' to run MakeRwys.exe before rebuilding.\n"}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Makerwys.exe | />260 | /Water | /Jetway", Scanner}));
}

TEST_F(AirportRebuildTest, DiscoveryLoggingTellsEachPathAndTheArgumentsAsPassed) {
    InstallBoth();
    // With Yes both programs run, so the log is expected to hold the MakeRunways path as number 0
    // and the scanner path as number 2.
    Options.EnableDiscoveryLogging = 1;
    EXPECT_EQ(LastDitchRecoveryOfFSRoot(win::IDYES), 1);
    Options.EnableDiscoveryLogging = 0;
    for (const char* line : {"pathname 0: C:\\MR\\Makerwys.exe", "FSRoot: C:\\SIM\\",
                             "Attempting to execute: C:\\MR\\Makerwys.exe", "pathname 1: C:\\SIM", "MRRoot: C:\\MR\\",
                             "pathname 2: C:\\SIM\\SKYHOLLOW\\BIN\\RidazezUzirezo.exe",
                             "HomeSave: C:\\SIM\\SKYHOLLOW\\CONFIG",
                             "cmd parameters: -skh -rtfolder=C:\\MR\\ -writeto=C:\\SIM\\SKYHOLLOW\\CONFIG"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(Logged(line));
    }
}
