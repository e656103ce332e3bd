// The folder chooser, the print dialog, the file dialogs' hook, and
// printing into the print folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/frame.h"
#include "platform/win/print.h"
#include "ui_test_util.h"
#include "win_test_util.h"

namespace {

using namespace win;

// Adds a scratch C: drive with a Sim folder, and the print folder setting, to the base fixture.
// The base is set up first and taken down last. C:\Prints is only named here, not made.
class CommonDialogTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        wintest::MapScratchDrive(dir);
        wintest::MakeDirs(dir / "Sim");
        ::setenv("SKH_PRINT_FOLDER", "C:\\Prints", 1);
    }
    void TearDown() override
    {
        ::unsetenv("SKH_PRINT_FOLDER");
        ClearDriveMaps();
        ClearDialogLog();
        UiTest::TearDown();
    }
    wintest::TempDir dir;
};

TEST_F(CommonDialogTest, FolderChooserAnswersAFolderOrCancelsLeavingTheBuffer)
{
    char shared[260] = "C:\\Before";
    char name[260] = "";
    BROWSEINFO bi;
    bi.lpszTitle = "Choose the Data folder";
    bi.pszDisplayName = name;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;

    // Each chooser takes one answer from the queue, in order. The first ends in a backslash, which
    // the returned path drops, while the display name is the last part alone. These four answers
    // serve the first four calls, so the fifth finds the queue empty.
    PushAnswers("folder:C:\\Sim\\,cancel,yes,folder:C:\\Nowhere");
    PIDLIST_ABSOLUTE list = SHBrowseForFolder(&bi);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SHGetPathFromIDList(list, shared), 1);
    EXPECT_STREQ(shared, "C:\\Sim");
    EXPECT_STREQ(name, "Sim");
    CoTaskMemFree(list);
    EXPECT_EQ(SHGetPathFromIDList(list, shared), 0) << "a freed list is no list";
    std::strcpy(shared, "C:\\Before");

    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {  // cancel, an answer that does not fit, a folder that is not there
        EXPECT_EQ(SHBrowseForFolder(&bi), nullptr) << i;
        EXPECT_STREQ(shared, "C:\\Before");
    }
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr) << "an empty queue cancels";
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("[dialog] Choose the Data folder: answer 'yes' does not fit a folder chooser, cancel"),
              std::string::npos) << said;
    EXPECT_NE(said.find("[dialog] Choose the Data folder: -> cancel (no such folder)"), std::string::npos);
    EXPECT_NE(said.find("[dialog] Choose the Data folder: -> cancel\n"), std::string::npos);
    EXPECT_EQ(PendingAnswers(), 0u);
    EXPECT_EQ(DialogLog().front().kind, "folder");

    // A folder whose path does not fit MAX_PATH is chosen, but its path
    // is not copied past the buffer.
    std::string deep = "Sim";
    while (deep.size() < 300) deep += "/" + std::string(40, 'd');
    wintest::MakeDirs(dir / deep);
    std::string winDeep = "C:\\" + deep;
    for (char& c : winDeep)
        if (c == '/') c = '\\';
    PushAnswer("folder:" + winDeep);
    list = SHBrowseForFolder(&bi);
    ASSERT_NE(list, nullptr);
    // SHGetPathFromIDList takes no size and counts on MAX_PATH bytes. The 261st byte is a guard
    // that shows a write past them.
    char out[261];
    std::memset(out, 'z', sizeof out);
    EXPECT_EQ(SHGetPathFromIDList(list, out), 0);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[260], 'z');
    EXPECT_EQ(std::strlen(name), 40u);
    CoTaskMemFree(list);
    EXPECT_EQ(DialogLog().front().text, "C:\\Sim");
}

TEST_F(CommonDialogTest, PrintDialogOffersThePresetRange)
{
    PRINTDLG defaults;
    defaults.Flags = PD_RETURNDEFAULT;
    PushAnswer("cancel");
    EXPECT_EQ(PrintDlg(&defaults), 1);
    EXPECT_EQ(PendingAnswers(), 1u) << "defaults take no answer";
    // The cancel was not used and would be the first answer the next dialog takes.
    ClearAnswers();

    PRINTDLG pd;
    pd.Flags = PD_RETURNDC | PD_PAGENUMS | PD_NOSELECTION | PD_COLLATE;
    pd.nFromPage = 1;
    pd.nToPage = 2;
    pd.nMinPage = 1;
    pd.nMaxPage = 2;
    // A bare print keeps the preset pages 1-2, and print:2-2 narrows both ends to 2. The range 2-5
    // goes past nMaxPage, so it counts as a cancel, and the fourth answer is a plain one.
    PushAnswers("print,print:2-2,print:2-5,cancel");
    ASSERT_EQ(PrintDlg(&pd), 1);
    EXPECT_EQ(DialogLog().back().text, "pages 1-2 of 1-2");
    EXPECT_EQ(pd.nFromPage, 1);
    EXPECT_EQ(pd.nToPage, 2);
    ASSERT_NE(pd.hDC, nullptr);
    // 5100 dots at 600 to the inch are 8.5 inches, and 279 mm is 11 inches: an upright Letter
    // page.
    EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSY), 600);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 5100);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, VERTSIZE), 279);
    // PD_RETURNDC hands the DC to the caller, so it is deleted before the next call can overwrite
    // the handle. Clearing the field also gives the null check at the end its meaning: a cancelled
    // dialog sets no DC.
    DeleteDC(pd.hDC);
    pd.hDC = nullptr;

    ASSERT_EQ(PrintDlg(&pd), 1);
    EXPECT_EQ(pd.nFromPage, 2);
    EXPECT_EQ(pd.nToPage, 2);
    DeleteDC(pd.hDC);
    pd.hDC = nullptr;

    testing::internal::CaptureStderr();
    EXPECT_EQ(PrintDlg(&pd), 0) << "a range past the pages does not fit";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("answer 'print:2-5' does not fit, cancel"), std::string::npos);
    EXPECT_EQ(PrintDlg(&pd), 0);
    // PrintDlg returns 0 for a cancel and for a failure alike; a zero here says it was a cancel.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(pd.hDC, nullptr);
}

// ---- The file dialogs' hook ------------------------------------------------

struct HookSeen {
    // Start-up and notices go into one list, so the test sees their order as well as their number.
    std::vector<std::string> events;
    std::string parentTitle;
};
HookSeen g_hook;

// The hook is given a child window of the chooser, so the title and the position are reached
// through GetParent. WM_INITDIALOG carries the OpenFileName itself in lp, WM_NOTIFY an OFNOTIFY.
int Hook(HWND h, unsigned m, long, long lp)
{
    if (m == WM_INITDIALOG) {
        g_hook.events.push_back(reinterpret_cast<OpenFileName*>(lp)->title);
        char t[128];
        GetWindowText(GetParent(h), t, sizeof t);
        g_hook.parentTitle = t;
        // Centre the chooser as the programs' hook does.
        HWND chooser = GetParent(h);
        RECT r;
        GetWindowRect(chooser, &r);
        // Half of the width left over goes on each side, and the top stays at 10. SWP_NOSIZE makes
        // the two zeros for the size count for nothing.
        SetWindowPos(chooser, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2, 10, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
    }
    if (m == WM_NOTIFY) {
        const OFNOTIFY* n = reinterpret_cast<const OFNOTIFY*>(lp);
        if (n->code == CDN_INITDONE) g_hook.events.push_back("initdone");
        if (n->code == CDN_HELP) g_hook.events.push_back("help");
        if (n->code == CDN_SHAREVIOLATION) g_hook.events.push_back(std::string("share ") + n->pszFile);
    }
    return 0;
}

TEST_F(CommonDialogTest, OpenDialogCallsItsHook)
{
    g_hook = HookSeen{};
    // OFN_FILEMUSTEXIST is among the flags, so the file to be chosen has to exist.
    wintest::WriteHost(dir / "Sim/fsx.exe", "");
    char file[260] = "*.EXE";
    OpenFileName ofn;
    ofn.file = file;
    ofn.fileSize = sizeof file;
    ofn.title = "Find FSX.EXE";
    ofn.flags = OFN_ENABLEHOOK | OFN_EXPLORER | OFN_SHOWHELP | OFN_FILEMUSTEXIST;
    ofn.hook = Hook;
    // One dialog uses up all three answers: help and share only send a notice to the hook and
    // leave the chooser open, and file closes it.
    PushAnswers("help,share:C:\\Sim\\fsx.exe,file:C:\\Sim\\fsx.exe");
    ASSERT_EQ(GetOpenFileName(&ofn), 1);
    EXPECT_STREQ(file, "C:\\Sim\\fsx.exe");
    EXPECT_EQ(g_hook.events, (std::vector<std::string>{"Find FSX.EXE", "initdone", "help", "share C:\\Sim\\fsx.exe"}));
    EXPECT_EQ(g_hook.parentTitle, "Find FSX.EXE");
    EXPECT_TRUE(OpenDialogs().empty()) << "the chooser's window goes when it closes";

    ofn.hook = nullptr;  // without a hook nothing is made
    PushAnswer("cancel");
    EXPECT_EQ(GetOpenFileName(&ofn), 0);
}

// ---- Printing --------------------------------------------------------------

int g_abortCalls = 0;
// Stays set once raised, so later calls refuse too until the test clears it.
bool g_abortFlag = false;
BOOL AbortAfterFirstPage(HDC, int)
{
    // Called at each page's start and after each page is written: the user
    // presses Cancel while the first page goes out.
    if (++g_abortCalls == 2) g_abortFlag = true;
    return g_abortFlag ? 0 : 1;
}

// Returns how many pages EndPage accepted, or -1 if the job did not start. A refused page leaves
// the loop, but EndDoc still runs to close the job, and the old font goes back into the DC before
// the new one is deleted, as a selected object must not be.
int PrintPages(HDC dc, int pages, const char* name)
{
    DOCINFO doc{sizeof(DOCINFO), name, nullptr, nullptr, 0};
    if (StartDoc(dc, &doc) <= 0) return -1;
    // The font of the programs' 9-point routine: the printer's pixels per inch.
    int saved = SaveDC(dc);
    SetGraphicsMode(dc, GM_ADVANCED);
    XFORM identity{1, 0, 0, 1, 0, 0};
    SetWorldTransform(dc, &identity);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    // 90 is nine points in tenths and 720 the tenths of a point in an inch, so 600 dots an inch
    // give -75. A negative height asks for the height of the characters, not of the whole cell.
    int height = -MulDiv(90, GetDeviceCaps(dc, LOGPIXELSY), 720);
    HFONT font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Courier New");
    // The font is selected only after this, since restoring the DC would also bring back the font
    // it had at SaveDC.
    RestoreDC(dc, saved);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    int line = tm.tmHeight + tm.tmExternalLeading;
    int printed = 0;
    for (int p = 1; p <= pages; ++p) {
        if (StartPage(dc) <= 0) break;
        for (int l = 1; l <= 3; ++l) {
            std::string text = "Page " + std::to_string(p) + " line " + std::to_string(l);
            TextOut(dc, 500, 400 + l * line, text.c_str(), int(text.size()));
        }
        if (EndPage(dc) <= 0) break;
        ++printed;
    }
    EndDoc(dc);
    SelectObject(dc, old);
    DeleteObject(font);
    return printed;
}

TEST_F(CommonDialogTest, PrintingLeavesPagesAndAJobLine)
{
    HDC dc = CreatePrinterDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(-MulDiv(90, GetDeviceCaps(dc, LOGPIXELSY), 720), -75);
    EXPECT_EQ(PrintPages(dc, 3, "Skyhollow Release"), 3);
    for (int p = 1; p <= 3; ++p) {
        std::string base = dir / ("Prints/job0001-page00" + std::to_string(p));
        Surface s;
        EXPECT_EQ(LoadPngFile(base + ".png", &s), 1) << base;
        EXPECT_EQ(s.width, 5100 / kPrinterScale);
        std::string text = wintest::ReadHost(base + ".txt");
        EXPECT_NE(text.find("Page " + std::to_string(p) + " line 2"), std::string::npos) << text;
    }
    // The fields are job number, pages, outcome and document name, with a tab between them.
    EXPECT_EQ(wintest::ReadHost(dir / "Prints/jobs.txt"), "1\t3\tprinted\tSkyhollow Release\n");
    // Text at the printer's coordinates lands on the page where it would on
    // paper: x 500 of 5100 dots is a tenth of the way across.
    Surface first;
    ASSERT_EQ(LoadPngFile(dir / "Prints/job0001-page001.png", &first), 1);
    bool ink = false;
    // Any pixel in this small box that is not white will do, so the test fixes the place of the
    // text but not the shape of its letters. In an image a quarter of the DC's size, x 500 falls
    // on 125.
    for (int x = 125; x < 140 && !ink; ++x)
        for (int y = 120; y < 140; ++y)
            if (SurfacePixel(first, x, y) != RGB(255, 255, 255)) ink = true;
    EXPECT_TRUE(ink);

    // The first call comes as page 1 starts and lets it go on. The second comes after page 1 is
    // written and raises the flag, so EndPage fails and PrintPages counts 0, although the page's
    // files exist and the job line says 1.
    g_abortCalls = 0;
    g_abortFlag = false;
    EXPECT_EQ(SetAbortProc(dc, AbortAfterFirstPage), 1);
    EXPECT_EQ(PrintPages(dc, 3, "Schedule"), 0) << "EndPage reports the abort";
    EXPECT_TRUE(wintest::ReadHost(dir / "Prints/job0002-page001.txt").find("Page 1 line 1") != std::string::npos);
    EXPECT_EQ(wintest::ReadHost(dir / "Prints/job0002-page002.png"), "");
    EXPECT_EQ(wintest::ReadHost(dir / "Prints/jobs.txt"),
              "1\t3\tprinted\tSkyhollow Release\n2\t1\taborted\tSchedule\n");
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    DeleteDC(dc);

    HDC screen = GetDC(nullptr);
    DOCINFO doc{sizeof(DOCINFO), "x", nullptr, nullptr, 0};
    EXPECT_EQ(StartDoc(screen, &doc), SP_ERROR) << "the screen is no printer";
    ReleaseDC(nullptr, screen);
}

} // namespace
