/*
 * Runs ChooseSimulator through the sources it can take the simulator folder from: a registry
 * entry, an executable near the current directory, and questions that end in a file chooser. Each
 * case writes a registry file first, then sets up disk files and queued answers as needed, and
 * reads the result from the global Chooser and the dialog log. Chooser keeps its result between
 * calls, so a second run within one case resets it first.
 */
#include "program_env.h"

namespace {

using namespace kvx;

class ChooserTest : public ProgramEnv {
protected:
    // An empty string leaves the registry without entries, which sends ChooseSimulator on to its
    // other sources.
    void Registry(const std::string& lines) {
        const std::string path = (c / "registry.txt").string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // ReloadRegistry runs.
        std::ofstream(path) << lines;
        win::SetRegistryFile(path);
        win::ReloadRegistry();
        ResetChooser();
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const win::DialogRecord& d : win::DialogLog()) out.push_back(d.kind + "|" + d.caption + "|" + d.text);
        return out;
    }
};

TEST_F(ChooserTest, RegisteredFsxFoundFromTheBinFolderWithoutAQuestion) {
    Registry("HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\AppPath=C:\\FSX\\\n");
    ChooseSimulator();
    EXPECT_STREQ(Chooser.simFolder, "C:\\FSX\\");
    EXPECT_EQ(Chooser.version, 10);
    EXPECT_STREQ(Chooser.rootName, "FSX");
    EXPECT_STREQ(Chooser.note, "FSX detected in C:\\FSX\\ via registry entry.");
    EXPECT_TRUE(win::DialogLog().empty());
    EXPECT_EQ(Count(ProgramLog(), "Root Folder is FSX"), 1);
    EXPECT_EQ(Count(ProgramLog(), "KORIV 0.8.44 Initializing"), 1);
}

TEST_F(ChooserTest, ExecutableBesideTheProgramDecides) {
    Registry("");
    WriteFile("FSX/fsx.exe", "");
    win::SetCurrentDirectory("C:\\FSX");
    ChooseSimulator();
    EXPECT_STREQ(Chooser.simFolder, "C:\\FSX\\");
    EXPECT_STREQ(Chooser.note, "FSX detected in C:\\FSX\\ via EXE.");
    // From the simulator's modules folder the executable is the folder above.
    ResetChooser();
    // fsx.exe from the first half is still on disk, so only the current directory differs: the
    // folder stays the same and the note changes from EXE to DLL.
    std::filesystem::create_directories(c / "FSX/Modules");
    win::SetCurrentDirectory("C:\\FSX\\Modules");
    ChooseSimulator();
    EXPECT_STREQ(Chooser.simFolder, "C:\\FSX\\");
    EXPECT_STREQ(Chooser.note, "FSX detected in C:\\FSX\\ via DLL.");
}

TEST_F(ChooserTest, QuestionsThenTheFileChooser) {
    Registry("");
    // No for the first five, Yes for FS9, which has no registry path: the
    // file chooser gives the folder, as it was chosen.
    WriteFile("Sims/Fs9/FS9.EXE", "");
    // Answers are used up in order, one per box: five no, one yes, then the path for the file
    // chooser, hence the seven records below.
    win::PushAnswers("no,no,no,no,no,yes,file:C:\\Sims\\Fs9\\FS9.EXE");
    ChooseSimulator();
    EXPECT_STREQ(Chooser.simFolder, "C:\\Sims\\Fs9\\");
    EXPECT_EQ(Chooser.version, 9);
    EXPECT_STREQ(Chooser.note, "Simulator specified in C:\\Sims\\Fs9\\");
    EXPECT_EQ(Count(ProgramLog(), "Simulator specified in C:\\Sims\\Fs9\\"), 1);
    EXPECT_STREQ(Chooser.rootName, "Fs9");
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 7u);
    EXPECT_EQ(boxes[0], "messagebox|Simulator not found - 1/6|Are you using FSX (Boxed)?");
    EXPECT_EQ(boxes[5], "messagebox|Simulator not found - 6/6|Are you using FS9?");
    EXPECT_EQ(boxes[6].rfind("open|Please browse and select your simulator", 0), 0u) << boxes[6];

    // No to all: no folder.
    ResetChooser();
    win::ClearDialogLog();
    win::PushAnswers("no,no,no,no,no,no");
    ChooseSimulator();
    EXPECT_STREQ(Chooser.simFolder, "");
    EXPECT_EQ(win::DialogLog().size(), 6u);
}

TEST_F(ChooserTest, HookBoxesAreTitledVivadArar) {
    Registry("");
    WriteFile("FS9/FS9.EXE", "");
    // Each box of the hook takes its own answer.
    win::PushAnswers("help,ok,share:C:\\FS9\\FS9.EXE,ok,file:C:\\FS9\\FS9.EXE");
    char file[260];
    char folder[260];
    // The filter is a list of null-separated strings closed by a double null, so ordinary C string
    // functions would see only its first part.
    ASSERT_EQ(BrowseForFile(nullptr, "Pick", file, sizeof file, ".EXE files\0*.EXE\0\0", folder, sizeof folder), 1);
    EXPECT_STREQ(folder, "C:\\FS9\\");
    const std::vector<std::string> boxes = Boxes();
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], "messagebox|VIVAD Arar|Got the Help button notify.");
    EXPECT_EQ(boxes[1], "messagebox|VIVAD Arar|Got a sharing violation notify.");
}

} // namespace
