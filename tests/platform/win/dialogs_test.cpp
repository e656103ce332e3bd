#include "platform/win/dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win/win_test_util.h"

namespace {

using namespace win;

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearAnswers();
        ClearDialogLog();
        wintest::MapScratchDrive(dir);
    }
    void TearDown() override
    {
        ClearAnswers();
        ClearDialogLog();
        ClearDriveMaps();
        SetCurrentFolderSetting("");
    }
    wintest::TempDir dir;
};

TEST_F(DialogsTest, EmptyQueueAnswersAsAUserClosingTheBox)
{
    struct Case {
        unsigned type;
        int result;
        const char* said;
    } cases[] = {
        {MB_OK, IDOK, "ok"},
        {MB_OK | MB_ICONERROR, IDOK, "ok"},
        {MB_OKCANCEL, IDCANCEL, "cancel"},
        {MB_YESNO | MB_ICONQUESTION, IDNO, "no"},
        {MB_YESNOCANCEL, IDCANCEL, "cancel"},
        {MB_CANCELTRYCONTINUE, IDCANCEL, "cancel"},
        {MB_RETRYCANCEL, IDCANCEL, "cancel"},
        {MB_ABORTRETRYIGNORE, IDABORT, "abort"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBox(nullptr, "Are you using FSX (Boxed)?", "Simulator not found - 1/7", c.type), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("[dialog] Simulator not found - 1/7: Are you using FSX (Boxed)? -> ") + c.said + "\n");
    }
    ASSERT_EQ(DialogLog().size(), std::size(cases));
    EXPECT_EQ(DialogLog()[3].kind, "messagebox");
    EXPECT_EQ(DialogLog()[3].caption, "Simulator not found - 1/7");
    EXPECT_EQ(DialogLog()[3].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(DialogLog()[3].result, IDNO);

    testing::internal::CaptureStderr();
    MessageBox(nullptr, "Bad code", nullptr, MB_OK);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(DialogLog().back().caption, "Error");
}

TEST_F(DialogsTest, ScriptedAnswersAreTakenInOrder)
{
    PushAnswers(" yes,No , cancel,tryagain,continue,,ok");
    PushAnswer("YES");
    EXPECT_EQ(PendingAnswers(), 7u);
    // Each answered box is echoed with the answer it took, as the unanswered
    // ones are with theirs.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(nullptr, "q1", "t", MB_YESNO), IDYES);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[dialog] t: q1 -> yes (answered)\n");
    EXPECT_EQ(MessageBox(nullptr, "q2", "t", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "q3", "t", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "q4", "t", MB_CANCELTRYCONTINUE), IDTRYAGAIN);
    EXPECT_EQ(MessageBox(nullptr, "q5", "t", MB_CANCELTRYCONTINUE), IDCONTINUE);
    EXPECT_EQ(MessageBox(nullptr, "q6", "t", MB_OK), IDOK);

    // An answer the box cannot give is used up and the box closes.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(nullptr, "q7", "t", MB_OK), IDOK);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("does not fit"), std::string::npos);
    EXPECT_EQ(PendingAnswers(), 0u);

    ASSERT_EQ(DialogLog().size(), 7u);
    EXPECT_EQ(DialogLog()[3].text, "q4");
    EXPECT_EQ(DialogLog()[3].result, IDTRYAGAIN);

    PushAnswers("yes,no");
    ClearAnswers();
    EXPECT_EQ(PendingAnswers(), 0u);
}

struct Browse {
    char file[260];
    char title[260];
    OpenFileName ofn;
    Browse()
    {
        std::strcpy(file, "*.EXE");
        title[0] = '\0';
        ofn.file = file;
        ofn.fileSize = sizeof file;
        ofn.fileTitle = title;
        ofn.fileTitleSize = sizeof title;
        ofn.filter = ".EXE files\0*.EXE\0\0";
        ofn.initialDir = "C:\\";
        ofn.title = "Please browse and select your simulator - FS9.EXE, FSX.EXE or PREPAR3D.EXE";
        ofn.flags = OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING |
                    OFN_ENABLEHOOK;
    }
};

TEST_F(DialogsTest, OpenFileDialogFillsPathAndName)
{
    wintest::WriteHost(dir / "Sim/fsx.exe", "");
    PushAnswers("file:C:\\SIM\\FSX.EXE,file:sim\\fsx.exe");

    Browse b;
    ASSERT_EQ(GetOpenFileName(&b.ofn), 1);
    EXPECT_STREQ(b.file, "C:\\SIM\\FSX.EXE");
    EXPECT_STREQ(b.title, "FSX.EXE");
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(DialogLog().back().kind, "open");
    EXPECT_EQ(DialogLog().back().text, "C:\\SIM\\FSX.EXE");

    Browse rel;  // a relative answer is taken from the initial folder
    ASSERT_EQ(GetOpenFileName(&rel.ofn), 1);
    EXPECT_STREQ(rel.file, "C:\\sim\\fsx.exe");
    EXPECT_STREQ(rel.title, "fsx.exe");
}

TEST_F(DialogsTest, OpenFileDialogCancelsAndErrors)
{
    wintest::WriteHost(dir / "Sim/fsx.exe", "");

    Browse none;  // empty queue
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetOpenFileName(&none.ofn), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[dialog] Please browse and select your simulator - FS9.EXE, FSX.EXE or PREPAR3D.EXE: *.EXE -> cancel\n");
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(DialogLog().back().result, 0);

    Browse missing;  // the file must exist
    PushAnswer("file:C:\\Sim\\none.exe");
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetOpenFileName(&missing.ofn), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    Browse anyFile;  // without the flag a missing file is fine
    anyFile.ofn.flags = 0;
    PushAnswer("file:C:\\Sim\\new.exe");
    EXPECT_EQ(GetOpenFileName(&anyFile.ofn), 1);

    Browse cancelled;
    PushAnswer("cancel");
    EXPECT_EQ(GetOpenFileName(&cancelled.ofn), 0);
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    Browse small;  // full path does not fit the buffer
    char tiny[8] = "*.EXE";
    small.ofn.file = tiny;
    small.ofn.fileSize = sizeof tiny;
    PushAnswer("file:C:\\Sim\\fsx.exe");
    EXPECT_EQ(GetOpenFileName(&small.ofn), 0);
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_STREQ(tiny, "");

    Browse cut;  // the name alone is cut to its buffer
    cut.ofn.fileTitleSize = 4;
    PushAnswer("file:C:\\Sim\\fsx.exe");
    EXPECT_EQ(GetOpenFileName(&cut.ofn), 1);
    EXPECT_STREQ(cut.title, "fsx");
}

TEST_F(DialogsTest, SaveDialogAddsTheDefaultExtension)
{
    wintest::MakeDirs(dir / "Out");
    char file[260] = "";
    OpenFileName ofn;
    ofn.file = file;
    ofn.fileSize = sizeof file;
    ofn.defExt = "txt";
    ofn.flags = OFN_PATHMUSTEXIST;
    PushAnswers("file:C:\\Out\\release,file:C:\\NoFolder\\x.txt");
    ASSERT_EQ(GetSaveFileName(&ofn), 1);
    EXPECT_STREQ(file, "C:\\Out\\release.txt");
    EXPECT_EQ(DialogLog().back().kind, "save");
    EXPECT_EQ(DialogLog().back().caption, "Save As");

    testing::internal::CaptureStderr();
    EXPECT_EQ(GetSaveFileName(&ofn), 0) << "the folder must exist";
    testing::internal::GetCapturedStderr();
}

} // namespace
