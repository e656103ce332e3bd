/*
 * Drives the administrator shell's save prompts, failure report, choosers and simulator questions
 * with scripted answers instead of a user. Answers are queued before the call that consumes them,
 * and each call is then judged by the dialog log, the files on disk and the global flags and
 * buffers it leaves behind. The dialog log keeps growing until it is cleared, so tests that look
 * at boxes from several calls clear it in between. Much of the state is global, which is why the
 * fixture resets the shell and startup data before each test.
 */
#include <string>
#include <vector>

#include "engine/admin/shell.h"
#include "engine/admin/startup.h"
#include "engine/core/core_env.h"
#include "engine/core/profile.h"
#include "engine/state/adminstart.h"
#include "engine/state/options.h"

namespace {

class AdminShellTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        ResetAdminShell();
        ResetAdminStart();
        LogReady();
        // The profile is written before it is read, so every test starts with a loaded profile and
        // a regular file at this path.
        WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", "LOGROOT=Skyhollow\\Data\\\nDISPATCHER=A. B\n");
        ReadProfile("profile.cfg");
    }
    // Flattens each logged dialog to "kind caption | text", in the order shown. Choosers are
    // logged too, so a count of boxes is not a count of message boxes alone.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const win::DialogRecord& r : win::DialogLog()) out.push_back(r.kind + " " + r.caption + " | " + r.text);
        return out;
    }
    bool Exists(const std::string& win) const { return std::filesystem::exists(Host(win)); }
};

} // namespace

TEST_F(AdminShellTest, SaveConfirmationWritesWhatWasChanged) {
    profileChanged = settingsChanged = 1;
    // With a first argument of 0 nothing is asked. Settings are written to options.cfg although
    // only SaveProfile is passed in.
    ConfirmSaveChanges(0, SaveProfile, 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Exists("C:\\FSX\\Skyhollow\\Config\\options.cfg"));
    EXPECT_TRUE(Logged("Profile.cfg Updated"));
    EXPECT_EQ(profileChanged, 0);
    EXPECT_EQ(settingsChanged, 0);

    // Asked: No drops the change, Yes writes.
    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Config\\options.cfg"));
    profileChanged = settingsChanged = 1;
    // Answers are used in the order of the questions: no goes to the profile, yes to the settings.
    // Since options.cfg was just removed, its return proves the second write.
    win::PushAnswers("no,yes");
    ConfirmSaveChanges(1, SaveProfile, 0);
    const std::vector<std::string> asked = {"messagebox Confirm | Save changes to Profile?",
                                            "messagebox Confirm | Save changes to Settings?"};
    EXPECT_EQ(Boxes(), asked);
    EXPECT_EQ(profileChanged, 0);
    EXPECT_TRUE(Exists("C:\\FSX\\Skyhollow\\Config\\options.cfg"));
}

TEST_F(AdminShellTest, FailedWriteKeepsTheMarkAndTellsThePilot) {
    // A non-empty folder where profile.cfg goes: the rename over it fails.
    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Config\\profile.cfg"));
    // The regular file from SetUp had to go first, because one path cannot be both a file and a
    // folder.
    WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg\\keep", "x");
    profileChanged = 1;
    ConfirmSaveChanges(0, SaveProfile, 0);
    EXPECT_EQ(profileChanged, 1);
    EXPECT_FALSE(Logged("Profile.cfg Updated"));
    // A fatal check, since indexing an empty list below would be undefined.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "messagebox Skyhollow | profile.cfg could not be written; your changes are kept.");
    // The failed save must not clear its way by deleting what blocks it.
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Config\\profile.cfg\\keep"), "x");
}

TEST_F(AdminShellTest, SettingsNeverReplaceAnOptionsFileThatCouldNotBeRead) {
    WriteText("C:\\FSX\\Skyhollow\\Config\\options.cfg", "pilot's own\n");
    // The file itself is readable here, so the refusal comes from this flag alone.
    Options.OptionsFileUnreadable = 1;
    settingsChanged = 1;
    ConfirmSaveChanges(0, SaveProfile, 0);
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Config\\options.cfg"), "pilot's own\n");
    EXPECT_EQ(settingsChanged, 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "messagebox Skyhollow | options.cfg could not be written; your changes are kept.");

    // Readable: the backup goes first, then the file.
    Options.OptionsFileUnreadable = 0;
    // settingsChanged is still 1 from the refused save, so this call retries without marking the
    // change again.
    ConfirmSaveChanges(0, SaveProfile, 0);
    EXPECT_EQ(settingsChanged, 0);
    EXPECT_TRUE(Exists("C:\\FSX\\Skyhollow\\Config\\options.bak"));
    EXPECT_NE(ReadText("C:\\FSX\\Skyhollow\\Config\\options.cfg"), "pilot's own\n");
}

TEST_F(AdminShellTest, WriteFailureReport) {
    ReportWriteFailure();
    EXPECT_TRUE(Boxes().empty());
    Log.Status = 4;
    Log.FailureCount = 2;
    ReportWriteFailure();
    ASSERT_EQ(Boxes().size(), 1u);
    // The count is padded to three places: status 4 and count 2 give "4/  2".
    EXPECT_EQ(Boxes()[0], "messagebox Skyhollow | The Skyhollow Administrator is reporting this\nWrite Failure condition: 4/  2.");
    Log.Status = 0;
    Log.FailureCount = 0;
}

TEST_F(AdminShellTest, Choosers) {
    MakeDir("D:\\Out");
    // A known value, to show that a cancel leaves the shared path untouched.
    scpy(AdminShell.SharedPath, sizeof AdminShell.SharedPath, "C:\\Before");
    win::PushAnswer("cancel");
    EXPECT_EQ(BrowseFolder("Pick"), 0);
    EXPECT_STREQ(AdminShell.SharedPath, "C:\\Before");
    win::PushAnswer("folder:D:\\Out");
    EXPECT_EQ(BrowseFolder("Pick"), 1);
    EXPECT_STREQ(AdminShell.SharedPath, "D:\\Out");

    WriteText("D:\\Out\\plane.cfg", "x");
    char name[260] = {};
    win::PushAnswer("file:D:\\Out\\plane.cfg");
    // The filter is a list of description and pattern pairs, each string ended by a null and the
    // list by one more.
    EXPECT_EQ(ChooseOpenFile("Open", name, sizeof name, "", ".CFG files\0*.CFG\0\0"), 1);
    EXPECT_STREQ(name, "plane.cfg");
    // Opening leaves the folder with its trailing backslash in SharedPath; the full path goes to
    // LastChosenFile and the bare name to the caller's buffer.
    EXPECT_STREQ(AdminShell.SharedPath, "D:\\Out\\");
    EXPECT_STREQ(AdminShell.LastChosenFile, "D:\\Out\\plane.cfg");

    win::PushAnswer("file:D:\\Out\\new.txt");
    EXPECT_EQ(ChooseSaveFile("Save", name, sizeof name, "", "Text\0*.txt\0\0"), 1);
    EXPECT_STREQ(name, "new.txt");
    // Saving differs from opening: SharedPath holds the whole path, file name included.
    EXPECT_STREQ(AdminShell.SharedPath, "D:\\Out\\new.txt");

    win::ClearDialogLog();
    win::PushAnswer("cancel");
    EXPECT_EQ(ChooseOpenFile("Open", name, sizeof name, "", ".CFG files\0*.CFG\0\0"), 0);
    ShowFileDialogError(0, nullptr);
    EXPECT_EQ(Boxes().size(), 1u);  // the chooser only: a cancel shows no error

    // Both choosers run with the shared file-dialog hook.
    for (bool open : {true, false}) {
        win::ClearDialogLog();
        // The help answer triggers the hook's message box, ok closes that box, and the file answer
        // then ends the chooser.
        win::PushAnswers("help,ok,file:D:\\Out\\plane.cfg");
        EXPECT_EQ(open ? ChooseOpenFile("Open", name, sizeof name, "", ".CFG files\0*.CFG\0\0")
                       : ChooseSaveFile("Save", name, sizeof name, "", ".CFG files\0*.CFG\0\0"),
                  1);
        bool hooked = false;
        for (const std::string& b : Boxes())
            if (b.find("Got the Help button notify.") != std::string::npos) hooked = true;
        EXPECT_TRUE(hooked) << open;
    }
}

TEST_F(AdminShellTest, FileDialogErrorsSayWhatTheCodeMeans) {
    struct Case {
        unsigned code;
        const char* text;
    } cases[] = {
        {0xFFFF, "The dialog box could not be created."},
        {0x0002, "The dialog box could not be initialised."},
        {0x0004, "The dialog box was given an invalid instance handle."},
        {0x1007, "The printer dialog found no printers."},
        {0x1008, "The printer dialog found no default printer."},
        {0x100A, "The printer dialog could not create a device context."},
        {0x3002, "The file name is not valid."},
        {0x3003, "The file name buffer is too small."},
        {0x5000, "The dialog box failed for an unknown reason."},
    };
    for (const Case& c : cases) {
        // Without this the boxes of earlier cases would add up and the count of one would fail
        // from the second case on.
        win::ClearDialogLog();
        ShowFileDialogError(c.code, nullptr);
        ASSERT_EQ(Boxes().size(), 1u) << std::hex << c.code;
        EXPECT_EQ(Boxes()[0], std::string("messagebox Error | ") + c.text) << std::hex << c.code;
    }
}

TEST_F(AdminShellTest, MsfsAnswerTakesTheChosenFolders) {
    Folders.RootFolder[0] = '\0';
    MakeDir("D:\\MSFS");
    MakeDir("C:\\Run");
    ASSERT_EQ(win::SetCurrentDirectory("C:\\Run"), 1);
    // The cancel answers the second folder question, so MakeRunwaysFolder stays empty while
    // MsfsFolder is set.
    win::PushAnswers("yes,folder:D:\\MSFS,cancel");
    InitializeInterface(1);
    EXPECT_EQ(Sim.Msfs, 1);
    EXPECT_EQ(Sim.SimVersion, 10);
    EXPECT_STREQ(AdminStart.MsfsFolder, "D:\\MSFS");
    EXPECT_STREQ(AdminStart.MakeRunwaysFolder, "");

    // The profile has not recorded the simulator yet: a later run asks again
    // (without reading the registry) rather than going on unsettled.
    win::ClearDialogLog();
    // The first run used up its answers, so the same three are queued again.
    win::PushAnswers("yes,folder:D:\\MSFS,cancel");
    InitializeInterface(1);
    EXPECT_EQ(Sim.SimVersion, 10);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0], "messagebox Simulator not found - 1/8 | Are you using MSFS (MSFS 2020)?");
}
