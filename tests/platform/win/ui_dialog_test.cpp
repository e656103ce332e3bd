// Dialogs from templates, their controls and the dialog script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/frame.h"
#include "platform/win/uiscript.h"
#include "ui_test_util.h"
#include "win_test_util.h"

namespace {

using namespace win;

const std::string kResources = std::string(SKH_SOURCE_DIR) + "/tests/platform/win/resources";
const std::string kGolden = std::string(SKH_SOURCE_DIR) + "/tests/platform/win/golden/";

// Script steps and the record of what was already reported outlive a dialog. They are cleared
// first so that a message told once in an earlier test can be seen again, and the script is
// cleared afterwards so that unused steps do not drive the next test's dialog.
class DialogTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ResetUiScript();
        ResetDialogReports();
        SetResourceRoot(kResources);
    }
    void TearDown() override
    {
        ResetUiScript();
        UiTest::TearDown();
    }
    void Script(const std::string& steps)
    {
        std::string why;
        ASSERT_TRUE(AddUiScript(steps, true, 1, &why)) << why;
    }
    static HINSTANCE Module() { return ResourceModule("uitest"); }
};

// Compares with a golden file; SKH_UPDATE_GOLDEN=1 writes it instead.
void ExpectGolden(const std::string& text, const std::string& name)
{
    // In an updating run the comparison reads back what was just written, so it cannot fail then.
    if (std::getenv("SKH_UPDATE_GOLDEN")) wintest::WriteHost(kGolden + name, text);
    EXPECT_EQ(text, wintest::ReadHost(kGolden + name)) << "golden " << name;
}

// ---- Templates -------------------------------------------------------------

TEST(DialogTemplate, ReadsCaptionSizeFontAndControls)
{
    DialogTemplate t;
    std::string why;
    // The text covers the parser's small rules at once: a backslash keeps a quote inside the
    // caption, the rest of a line after # is dropped, a blank line is passed over, and the "at"
    // line is what sets placed.
    ASSERT_TRUE(ParseDialogTemplate("caption \"Load \\\"Maps\\\"\"  # the title\n"
                                    "size 300 200\nat 10 20\nfont 9 \"Courier New\"\nstyle caption sysmenu visible\n"
                                    "\n"
                                    "edit 1001 \"\" 8 8 100 16 multiline readonly\n"
                                    "radio 1010 \"&Yes\" 8 30 60 16 group\n"
                                    "combo 1020 \"\" 8 50 60 16 sort hidden\n",
                                    &t, &why))
        << why;
    EXPECT_EQ(t.caption, "Load \"Maps\"");
    EXPECT_EQ(t.width, 300);
    EXPECT_EQ(t.height, 200);
    EXPECT_TRUE(t.placed);
    EXPECT_EQ(t.fontPoints, 9);
    EXPECT_EQ(t.fontFace, "Courier New");
    EXPECT_EQ(t.style, WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    ASSERT_EQ(t.controls.size(), 3u);
    EXPECT_EQ(t.controls[0].className, "Edit");
    EXPECT_EQ(t.controls[0].style & (ES_MULTILINE | ES_READONLY), ES_MULTILINE | ES_READONLY);
    EXPECT_EQ(t.controls[1].text, "&Yes");
    // A button's type is a number in the low bits and not a set of flags, so the whole field is
    // masked out and compared. Testing single bits would let other button types through.
    EXPECT_EQ(t.controls[1].style & (WS_GROUP | BS_TYPEMASK), WS_GROUP | BS_AUTORADIOBUTTON);
    // The mask takes in WS_VISIBLE and the expected value does not, which is how "hidden" is
    // checked.
    EXPECT_EQ(t.controls[2].style & (CBS_SORT | WS_VISIBLE), CBS_SORT);
}

TEST(DialogTemplate, BadLinesNameTheirLine)
{
    // The whole message is compared, with its line number counted from 1, so a change of wording
    // in the parser has to be made here too.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"size 10\n", "line 1: usage: size <x> <y>, 0 to 16384"},
        {"caption \"x\"\nwidget 1 \"\" 0 0 1 1\n", "line 2: unknown line 'widget'"},
        {"edit 1001 \"\" 8 8 100\n", "line 1: usage: <kind> <id> \"<text>\" <x> <y> <w> <h> [style ...]"},
        {"edit 70000 \"\" 8 8 100 10\n", "line 1: bad control id '70000'"},
        {"edit 1 \"\" 8 8 100 99999\n", "line 1: bad rectangle"},
        {"static 1 \"a\" 0 0 1 1 multiline\n", "line 1: style 'multiline' does not fit a static"},
        {"caption \"open\n", "line 1: text without its closing quote"},
        {"style caption wobbly\n", "line 1: unknown dialog style 'wobbly'"},
        {"edit 1 x 0 0 1 1\n", "line 1: usage: <kind> <id> \"<text>\" <x> <y> <w> <h> [style ...]"},
    };
    for (const Case& c : cases) {
        DialogTemplate t;
        std::string why;
        EXPECT_FALSE(ParseDialogTemplate(c.text, &t, &why)) << c.text;
        EXPECT_EQ(why, c.error) << c.text;
    }
    std::string many;
    // The loop includes its upper bound and so makes 513 lines. The first 512 fit, and the error
    // names the line that is one too many.
    for (int i = 0; i <= int(kMaxTemplateControls); ++i) many += "static -1 \"\" 0 0 1 1\n";
    DialogTemplate t;
    std::string why;
    EXPECT_FALSE(ParseDialogTemplate(many, &t, &why));
    EXPECT_EQ(why, "line 513: more than 512 controls");
}

TEST_F(DialogTest, MissingTemplateAndControlFailAndAreReportedOnce)
{
    // A missing template gives -1 from DialogBoxParam and null from CreateDialogParam, which have
    // different return types. 999 is asked for twice but may appear only once in the output. The
    // name ".." finds no template either.
    testing::internal::CaptureStderr();
    EXPECT_EQ(DialogBoxParam(Module(), MAKEINTRESOURCE(999), nullptr, nullptr, 0), -1);
    EXPECT_EQ(CreateDialogParam(Module(), MAKEINTRESOURCE(999), nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(CreateDialogParam(Module(), "..", nullptr, nullptr, 0), nullptr);
    std::string said = testing::internal::GetCapturedStderr();
    size_t first = said.find("999.dlg");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("999.dlg", first + 1), std::string::npos) << "reported once: " << said;

    HWND d = CreateDialogParam(Module(), MAKEINTRESOURCE(100), nullptr, nullptr, 0);
    ASSERT_NE(d, nullptr);
    // The buffer starts full so that the empty string at the end is known to come from the failed
    // call. Reading and setting the same missing control give one report between them.
    char buf[8] = "xxxxxxx";
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetDlgItemText(d, 4242, buf, sizeof buf), 0u);
    EXPECT_EQ(SetDlgItemText(d, 4242, "a"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[dialog] 100: no control 4242\n");
    EXPECT_STREQ(buf, "");
}

// ---- The form, driven by the script ----------------------------------------

struct FormResult {
    std::string name;
    int seat = 0;
    // CB_GETCURSEL answers -1 when nothing is selected, so -2 means the procedure never got as far
    // as asking.
    int base = -2;
    std::string baseText;
    int inits = 0;
    std::vector<unsigned> commands;  // HIWORD << 16 | id
};
FormResult g_form;

// Stores each WM_COMMAND before acting on it, so the test sees OK and Cancel as well as the
// controls' notices. On OK it reads the controls back while they still exist, and only then ends
// the dialog with the button's id. Other tests wrap this procedure to look at something first.
INT_PTR FormProc(HWND d, UINT m, WPARAM wp, LPARAM)
{
    if (m == WM_INITDIALOG) {
        ++g_form.inits;
        for (const char* b : {"Seattle", "Portland", "Boise"})
            SendDlgItemMessage(d, 1020, CB_ADDSTRING, 0, LPARAM(reinterpret_cast<intptr_t>(b)));
        CheckRadioButton(d, 1010, 1012, 1010);
        // By the Win32 rule, a nonzero answer to WM_INITDIALOG lets the dialog place the focus
        // itself.
        return 1;
    }
    if (m == WM_COMMAND) {
        g_form.commands.push_back(unsigned(wp));
        if (LOWORD(unsigned(wp)) == IDOK) {
            char name[64];
            GetDlgItemText(d, 1001, name, sizeof name);
            g_form.name = name;
            for (int id = 1010; id <= 1012; ++id)
                if (IsDlgButtonChecked(d, id)) g_form.seat = id;
            g_form.base = int(SendDlgItemMessage(d, 1020, CB_GETCURSEL, 0, 0));
            char base[32];
            // CB_GETLBTEXT takes no buffer size, so the array must hold the longest entry:
            // "Portland" needs 9 bytes with its terminator.
            SendDlgItemMessage(d, 1020, CB_GETLBTEXT, WPARAM(g_form.base), LPARAM(reinterpret_cast<intptr_t>(base)));
            g_form.baseText = base;
            EndDialog(d, IDOK);
            return 1;
        }
        if (LOWORD(unsigned(wp)) == IDCANCEL) {
            EndDialog(d, IDCANCEL);
            return 1;
        }
    }
    return 0;
}

TEST_F(DialogTest, ScriptFillsTheFormAndTheProcedureReadsItBack)
{
    g_form = FormResult{};
    wintest::TempDir scratch;
    // The frames' folder is made as the first frame goes there.
    const std::string frames = scratch / "frames";
    SetUiFramesFolder(frames);
    // Controls can be named by id or by their label. The quotes keep the comma and the blanks of
    // the name in one argument.
    Script("dialog \"Pilot Form\"; type 1001 \"J. Smith, 42\"; check \"First Officer\"; select 1020 \"Portland\";"
           " check 1030; frame before-ok; ok");
    testing::internal::CaptureStdout();
    INT_PTR r = DialogBoxParam(Module(), MAKEINTRESOURCE(100), nullptr, FormProc, 0);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(UiScriptFailed()) << UiScriptError();
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(g_form.inits, 1);
    EXPECT_EQ(g_form.name, "J. Smith, 42");
    EXPECT_EQ(g_form.seat, 1011);
    EXPECT_EQ(g_form.base, 1);
    EXPECT_EQ(g_form.baseText, "Portland");
    // The notices the procedure was given, in order: typing, the radio
    // click, the selection, the check box, OK.
    std::vector<unsigned> want{(EN_SETFOCUS << 16) | 1001};
    // "J. Smith, 42" has twelve characters, and each one typed sends EN_UPDATE and then EN_CHANGE.
    for (int i = 0; i < 12; ++i) {
        want.push_back((EN_UPDATE << 16) | 1001);
        want.push_back((EN_CHANGE << 16) | 1001);
    }
    want.push_back((EN_KILLFOCUS << 16) | 1001);
    // BN_CLICKED is 0, so a button's notice is its bare id. The edit loses the focus before the
    // click is reported, which is why EN_KILLFOCUS stands ahead of it.
    want.push_back(1011);
    want.push_back((CBN_SELCHANGE << 16) | 1020);
    want.push_back((CBN_SELENDOK << 16) | 1020);
    want.push_back(1030);
    want.push_back(IDOK);
    EXPECT_EQ(g_form.commands, want);

    // The frame step writes its dump to a file and prints the same text under a "frame" heading,
    // so the file is compared with the golden one and then looked for in the output.
    std::string dump = wintest::ReadHost(frames + "/before-ok.txt");
    ExpectGolden(dump, "pilot_form.txt");
    EXPECT_NE(printed.find("frame before-ok\n" + dump), std::string::npos);
    Surface png;
    ASSERT_EQ(LoadPngFile(frames + "/before-ok.png", &png), 1);
    // The template's 260 by 150 dialog units in the 6 by 13 dialog font.
    EXPECT_EQ(png.width, 390);
    // A horizontal unit is a quarter of the font's width and a vertical one an eighth of its
    // height: 260 * 6 / 4 = 390, and 150 * 13 / 8 = 243.75, which becomes 244.
    EXPECT_EQ(png.height, 244);
}

TEST_F(DialogTest, NothingLeftToDoClosesTheDialogAsAUserWould)
{
    g_form = FormResult{};
    testing::internal::CaptureStderr();
    // No script was added, so nothing could answer the dialog and its loop would wait for ever. It
    // is closed through the procedure's own Cancel branch, so the result is IDCANCEL, not the 0
    // that a quit leaves.
    INT_PTR r = DialogBoxParam(Module(), MAKEINTRESOURCE(100), nullptr, FormProc, 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_NE(said.find("[dialog] Pilot Form: nothing more can happen; closed as by the user"), std::string::npos);
    EXPECT_TRUE(OpenDialogs().empty());
}

bool g_ownerDisabled = false;
// Looks at the owner when OK arrives, while the dialog is still open. Once DialogBoxParam has
// returned, the owner is enabled again and the test could no longer tell that it had been
// disabled.
INT_PTR OwnerPeekProc(HWND d, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COMMAND && LOWORD(unsigned(wp)) == IDOK) g_ownerDisabled = !IsWindowEnabled(GetWindow(d, GW_OWNER));
    return FormProc(d, m, wp, lp);
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnerAndEnterPressesTheDefault)
{
    Register();
    HWND owner = Open();
    g_ownerDisabled = false;
    g_form = FormResult{};
    // The focus is in the edit, which has no use for Enter, so the key goes to the default button
    // and arrives as IDOK.
    Script("type 1001 \"x\"; key 1001 enter");
    EXPECT_EQ(DialogBoxParam(Module(), MAKEINTRESOURCE(100), owner, OwnerPeekProc, 0), IDOK);
    EXPECT_TRUE(g_ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(g_form.name, "x");
    // Enter on a push button with the focus presses that one.
    g_form = FormResult{};
    Script("key \"Cancel\" enter");
    EXPECT_EQ(DialogBoxParam(Module(), MAKEINTRESOURCE(100), owner, OwnerPeekProc, 0), IDCANCEL);
}

uint64_t g_okTick = 0;
// Takes the time as OK arrives, before FormProc ends the dialog, so that closing it does not add
// to the measured wait.
INT_PTR TimedFormProc(HWND d, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COMMAND && LOWORD(unsigned(wp)) == IDOK) g_okTick = GetTickCount64();
    return FormProc(d, m, wp, lp);
}

// A wait runs its whole time, on either clock, and a second wait after it
// runs its own.
TEST_F(DialogTest, WaitStepsRunTheirWholeTime)
{
    g_form = FormResult{};
    Script("type 1001 \"x\"; wait 300; wait 300; ok");
    uint64_t start = GetTickCount64();
    EXPECT_EQ(DialogBoxParam(Module(), MAKEINTRESOURCE(100), nullptr, TimedFormProc, 0), IDOK);
    // If the second wait were counted from the start of the first, both would be over after 300
    // and this would fail.
    EXPECT_GE(g_okTick - start, 600u);

    ResetUiScript();
    UseRealClock();
    g_form = FormResult{};
    Script("type 1001 \"x\"; wait 1300; ok");
    // The start is taken again because the clock has changed, and ticks of the two clocks cannot
    // be compared.
    start = GetTickCount64();
    EXPECT_EQ(DialogBoxParam(Module(), MAKEINTRESOURCE(100), nullptr, TimedFormProc, 0), IDOK);
    EXPECT_GE(g_okTick - start, 1300u);
}

// ---- Script errors ---------------------------------------------------------

TEST_F(DialogTest, StepNamingAMissingControlStopsTheScriptNamingItsLine)
{
    g_form = FormResult{};
    Script("type 1001 \"abc\"; click 999; ok");
    testing::internal::CaptureStderr();
    // The second step fails, so "ok" is never reached. The script posts a quit with code 1 instead
    // of pressing a button, and DialogBoxParam then returns 0, which is neither IDOK nor IDCANCEL.
    INT_PTR r = DialogBoxParam(Module(), MAKEINTRESOURCE(100), nullptr, FormProc, 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(UiScriptFailed());
    EXPECT_EQ(UiScriptError(), "line 2: no control 999 in dialog 'Pilot Form' (100)");
    EXPECT_NE(said.find("ui script: line 2: no control 999"), std::string::npos);
    EXPECT_EQ(r, 0) << "the quit ended the dialog";
    EXPECT_TRUE(QuitPosted());
    EXPECT_EQ(QuitCode(), 1);
}

TEST(UiScript, BadStepsNameTheirLine)
{
    struct Case {
        const char* text;
        bool semicolons;
        const char* error;
    } cases[] = {
        {"dialog \"A\"\nfly away\n", false, "line 2: unknown step 'fly'"},
        {"ok; type 1001", true, "line 2: usage: type <control> \"<text>\""},
        {"click 1 twice", true, "line 1: usage: click <control> [shift]"},
        {"slider 5 fast", true, "line 1: bad position 'fast'"},
        {"# a comment\n\nframe ../x\n", false, "line 3: a frame's name is a plain file name"},
        {"type 1 \"open", true, "line 1: text without its closing quote"},
        {"key 1 f13", true, "line 1: unknown key 'f13'"},
        {"row 3001 #0 triple", true, "line 1: row takes shift or double, not 'triple'"},
        {"\"ok\"", true, "line 1: a step starts with its verb"},
    };
    for (const Case& c : cases) {
        std::vector<UiStep> steps;
        std::string why;
        EXPECT_FALSE(ParseUiScript(c.text, c.semicolons, 1, &steps, &why)) << c.text;
        EXPECT_EQ(why, c.error) << c.text;
    }
    std::vector<UiStep> steps;
    std::string why;
    // The semicolon inside the quotes belongs to the text and does not end the step, so there are
    // three steps and not four. An argument without quotes keeps its colon and backslash as they
    // are.
    ASSERT_TRUE(ParseUiScript("type 1001 \"a;b\"; ok ; answer folder:C:\\Sim", true, 1, &steps, &why)) << why;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].args[1], "a;b");
    EXPECT_EQ(steps[2].line, 3);
    EXPECT_EQ(steps[2].args[0], "folder:C:\\Sim");
}

// ---- Controls --------------------------------------------------------------

TEST_F(DialogTest, TextCopiedOutIsCutToTheCallersBufferAndTerminated)
{
    HWND d = CreateDialogParam(Module(), MAKEINTRESOURCE(100), nullptr, nullptr, 0);
    ASSERT_NE(d, nullptr);
    SetDlgItemText(d, 1001, "ABCDEFGH");
    // Each case gives the buffer size, the text expected in it and the length returned. The size
    // includes the terminator, so 4 leaves room for "ABC". With 0 or less nothing is written, not
    // even a terminator, and the fill stays as it was.
    struct Case {
        int size;
        const char* got;
        UINT length;
    } cases[] = {{0, "zzzzzzzzzzz", 0}, {-5, "zzzzzzzzzzz", 0}, {1, "", 0}, {4, "ABC", 3}, {9, "ABCDEFGH", 8}, {11, "ABCDEFGH", 8}};
    for (const Case& c : cases) {
        char buf[12];
        std::memset(buf, 'z', sizeof buf);
        // Ends the fill, so that comparing the buffer as a string stays within it even when the
        // call wrote nothing.
        buf[11] = '\0';
        EXPECT_EQ(GetDlgItemText(d, 1001, buf, c.size), c.length) << c.size;
        EXPECT_STREQ(buf, c.got) << c.size;
        // Every byte from the given size on must still be z. A negative size is raised to 0, so
        // that the whole fill is checked and the index never goes below the array.
        for (int i = std::max(c.size, 0); i < 11; ++i) EXPECT_EQ(buf[i], 'z') << "past the buffer of " << c.size;
    }
    char small[4];
    std::memset(small, 'z', sizeof small);
    EXPECT_EQ(GetWindowText(GetDlgItem(d, 1001), small, 0), 0);
    EXPECT_EQ(small[0], 'z');
    // The count passed with WM_GETTEXT includes the terminator, so 3 gives two letters.
    EXPECT_EQ(SendMessage(GetDlgItem(d, 1001), WM_GETTEXT, 3, LPARAM(reinterpret_cast<intptr_t>(small))), 2);
    EXPECT_STREQ(small, "AB");

    // A list view's text the same way, whatever cchTextMax says.
    HWND list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | LVS_REPORT, 0, 0, 100, 50, d, nullptr, nullptr, nullptr);
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<char*>("N801CC");
    SendMessage(list, LVM_INSERTITEM, 0, LPARAM(reinterpret_cast<intptr_t>(&item)));
    // With room for 3 the text is "N8" and a terminator. With 0 or -1 nothing may be written, so a
    // negative size must not be taken for a very large unsigned one.
    for (int max : {-1, 0, 3}) {
        char out[8];
        std::memset(out, 'z', sizeof out);
        LVITEM get{};
        get.pszText = out;
        get.cchTextMax = max;
        LRESULT n = SendMessage(list, LVM_GETITEMTEXT, 0, LPARAM(reinterpret_cast<intptr_t>(&get)));
        EXPECT_EQ(n, max > 0 ? 2 : 0) << max;
        if (max > 0) {
            EXPECT_STREQ(out, "N8");
        }
        for (int i = std::max(max, 0); i < 8; ++i) EXPECT_EQ(out[i], 'z') << max;
    }

    // Zero is a valid number as well as the answer on failure, so only ok tells them apart. A
    // leading blank is accepted, and a minus sign fails when the number is read as unsigned.
    // 4294967296 is one more than 32 bits can hold, while 4000000000 fits as unsigned though not
    // as signed.
    BOOL ok = 1;
    SetDlgItemText(d, 1001, " -42");
    EXPECT_EQ(int(GetDlgItemInt(d, 1001, &ok, 1)), -42);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(GetDlgItemInt(d, 1001, &ok, 0), 0u);
    EXPECT_EQ(ok, 0);
    SetDlgItemText(d, 1001, "4294967296");
    EXPECT_EQ(GetDlgItemInt(d, 1001, &ok, 0), 0u);
    EXPECT_EQ(ok, 0);
    SetDlgItemInt(d, 1001, 4000000000u, 0);
    EXPECT_EQ(GetDlgItemInt(d, 1001, &ok, 0), 4000000000u);
    EXPECT_EQ(ok, 1);
}

TEST_F(DialogTest, EditsKeepTheirLimitReadOnlyNumbersLinesAndBalloons)
{
    HWND d = CreateDialogParam(Module(), MAKEINTRESOURCE(400), nullptr, nullptr, 0);
    ASSERT_NE(d, nullptr);
    // Of "1a2345" the letter is dropped by the digits-only edit, 1, 2 and 3 are taken, and 4 and 5
    // are over the limit.
    SendDlgItemMessage(d, 4001, EM_LIMITTEXT, 3, 0);
    PostText(GetDlgItem(d, 4001), "1a2345");
    PostText(GetDlgItem(d, 4002), "zz");
    // Step by step: "ab", a line end, c typed and erased, d, another line end, x typed and erased,
    // and then the last backspace removes both the CR and the LF. That leaves "ab", one line end
    // and "d".
    PostText(GetDlgItem(d, 4003), "ab\rc\bd\rx\b\b");
    PumpPending();
    char buf[32];
    GetDlgItemText(d, 4001, buf, sizeof buf);
    EXPECT_STREQ(buf, "123") << "digits only, three at most";
    GetDlgItemText(d, 4002, buf, sizeof buf);
    EXPECT_STREQ(buf, "fixed");
    GetDlgItemText(d, 4003, buf, sizeof buf);
    EXPECT_STREQ(buf, "ab\r\nd") << "Enter makes a line; backspace takes a whole line end";
    // A zero wParam lifts the read-only state, so the same way of typing that was ignored before
    // now adds its character.
    SendDlgItemMessage(d, 4002, EM_SETREADONLY, 0, 0);
    PostText(GetDlgItem(d, 4002), "!");
    PumpPending();
    GetDlgItemText(d, 4002, buf, sizeof buf);
    EXPECT_STREQ(buf, "fixed!");

    EDITBALLOONTIP tip{sizeof(EDITBALLOONTIP), "Registration", "Letters and digits only", 0};
    EXPECT_EQ(SendDlgItemMessage(d, 4001, EM_SHOWBALLOONTIP, 0, LPARAM(reinterpret_cast<intptr_t>(&tip))), 1);
    EXPECT_EQ(ControlDump(GetDlgItem(d, 4001)),
              "4001 edit \"123\" balloon=\"Registration: Letters and digits only\"");
    EXPECT_EQ(ControlDump(GetDlgItem(d, 4003)), "4003 edit \"ab\\r\\nd\"");
}

// The combat program's frame: a grey-rectangle static in a plain window is
// grey all over and shows no text.
TEST_F(DialogTest, GreyRectangleStaticIsFilledGrey)
{
    Register();
    HWND w = Open();
    HWND frame = CreateWindow("Static", "x", WS_CHILD | WS_VISIBLE | SS_GRAYRECT, 3, 1, 120, 30, w, nullptr, nullptr,
                              nullptr);
    ASSERT_NE(frame, nullptr);
    PumpPending();
    Surface s;
    ASSERT_EQ(PresentWindow(w, &s), 1);
    // The frame covers x 3 to 122 and y 1 to 30. The points lie near two opposite corners and in
    // the middle, and the first is near the corner where the text "x" would start if it were
    // drawn.
    for (POINT at : {POINT{5, 3}, POINT{60, 15}, POINT{120, 28}})
        EXPECT_EQ(SurfacePixel(s, at.x, at.y), RGB(128, 128, 128)) << at.x << "," << at.y;
}

TEST_F(DialogTest, TrackbarProgressTooltipAndGreyedClose)
{
    HWND d = CreateDialogParam(Module(), MAKEINTRESOURCE(202), nullptr, nullptr, 0);
    ASSERT_NE(d, nullptr);
    HWND bar = GetDlgItem(d, 2103);
    // The upper end travels in the high word of the parameter. Read as a signed 16-bit number,
    // 40000 would come out as -25536.
    SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 40000));
    SendMessage(bar, PBM_SETPOS, 30000, 0);
    EXPECT_EQ(ControlDump(bar), "2103 progress \"\" range=0..40000 pos=30000") << "the range is 16 bits unsigned";
    HWND slider = GetDlgItem(d, 2102);
    SendMessage(slider, TBM_SETRANGE, 1, MAKELPARAM(0, 10));
    // The user's position is held within the range, so 99 becomes the upper end, 10.
    TrackbarUserSet(slider, 99);
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 10);

    HWND tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_BALLOON | TTS_ALWAYSTIP, 0, 0, 0, 0, d,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    TOOLINFO ti{};
    ti.uFlags = TTF_IDISHWND | TTF_CENTERTIP | TTF_SUBCLASS;
    ti.hwnd = d;
    // TTF_IDISHWND says that uId holds a window handle and not a number, which is why the dump can
    // name control 2101.
    ti.uId = reinterpret_cast<uintptr_t>(GetDlgItem(d, 2101));
    ti.lpszText = "Plays the cabin sounds";
    EXPECT_EQ(SendMessage(tip, TTM_ADDTOOL, 0, LPARAM(reinterpret_cast<intptr_t>(&ti))), 1);
    std::string dump = DialogDump(d);
    EXPECT_NE(dump.find("  tooltip balloon 2101: \"Plays the cabin sounds\"\n"), std::string::npos) << dump;
    DestroyWindow(d);
    EXPECT_FALSE(IsWindow(tip)) << "an owned window goes with its owner";
}

std::vector<unsigned> g_scrolls;
// A trackbar reports to its parent through WM_HSCROLL, with the kind of move in the low word of
// wParam.
INT_PTR RecordScrolls(HWND, UINT m, WPARAM wp, LPARAM)
{
    if (m == WM_HSCROLL) g_scrolls.push_back(LOWORD(unsigned(wp)));
    return 0;
}

// The sound page's sliders: moved by the arrow keys, each move ends its
// track when the key is let go; the selection range and page size are kept.
TEST_F(DialogTest, TrackbarKeysMoveByOneAndEndTheirTrack)
{
    g_scrolls.clear();
    HWND d = CreateDialogParam(Module(), MAKEINTRESOURCE(202), nullptr, RecordScrolls, 0);
    ASSERT_NE(d, nullptr);
    ShowWindow(d, SW_SHOW);
    HWND slider = GetDlgItem(d, 2102);
    SendMessage(slider, TBM_SETRANGE, 1, MAKELPARAM(1, 200));
    SendMessage(slider, TBM_SETPOS, 1, 100);
    // The message answers with the page size it replaces, so 20 is the size before this call and 4
    // shows only in the next line.
    EXPECT_EQ(SendMessage(slider, TBM_SETPAGESIZE, 0, 4), 20);
    EXPECT_EQ(SendMessage(slider, TBM_GETPAGESIZE, 0, 0), 4);
    SendMessage(slider, TBM_SETSEL, 1, MAKELPARAM(10, 150));
    EXPECT_EQ(SendMessage(slider, TBM_GETSELSTART, 0, 0), 10);
    EXPECT_EQ(SendMessage(slider, TBM_GETSELEND, 0, 0), 150);
    Script("key 2102 right; key 2102 right; key 2102 left");
    // A modeless dialog has no message loop of its own, so the script moves on only while the test
    // pumps.
    PumpFor(100);
    EXPECT_FALSE(UiScriptFailed()) << UiScriptError();
    // Two steps right and one left from 100 give 101.
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 101);
    EXPECT_EQ(g_scrolls, (std::vector<unsigned>{TB_LINEDOWN, TB_ENDTRACK, TB_LINEDOWN, TB_ENDTRACK, TB_LINEUP,
                                                 TB_ENDTRACK}));
    DestroyWindow(d);
}

// ---- Modeless dialogs and the system menu ----------------------------------

std::vector<int> g_commands;
// A modeless dialog is closed with DestroyWindow; EndDialog is for the modal ones. WM_INITDIALOG
// falls through to 0, so the dialog does not place the focus and the test has to.
INT_PTR RecordCommands(HWND d, UINT m, WPARAM wp, LPARAM)
{
    if (m == WM_COMMAND) {
        g_commands.push_back(int(LOWORD(unsigned(wp))));
        if (LOWORD(unsigned(wp)) == IDCANCEL) DestroyWindow(d);
        return 1;
    }
    return 0;
}

TEST_F(DialogTest, ModelessDialogTakesKeysThroughIsDialogMessage)
{
    g_commands.clear();
    HWND d = CreateDialogParam(Module(), MAKEINTRESOURCE(100), nullptr, RecordCommands, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(IsWindowVisible(d));
    HWND edit = GetDlgItem(d, 1001);
    SetFocus(edit);  // the procedure did not take the focus at its start
    PostKey(edit, VK_RETURN);
    PostKey(edit, 'A');
    MSG m;
    // IsDialogMessage handles the dialog's own keys, such as Enter and Tab, and also translates
    // and dispatches what it takes. That is how the key A becomes the letter "a" without a
    // TranslateMessage here. A message it has handled must not be dispatched again.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessage(d, &m)) DispatchMessage(&m);
    char buf[8];
    GetDlgItemText(d, 1001, buf, sizeof buf);
    EXPECT_STREQ(buf, "a");
    // Tab walks the tab stops: the edit, the first radio of its group, ...
    PostKey(edit, VK_TAB);
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessage(d, &m)) DispatchMessage(&m);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, 1010));
    // Only the low words are kept, so the notices of the edit all read 1001. Typing one letter
    // accounts for two of them, the update and the change.
    EXPECT_EQ(g_commands, (std::vector<int>{1001, IDOK, 1001, 1001, 1001})) << "focus, Enter, typing, Tab away";

    // EnableMenuItem returns the state the item had before, so this also shows that Close was
    // enabled at the start.
    EXPECT_EQ(EnableMenuItem(GetSystemMenu(d, 0), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    Script("close");
    PumpFor(10);
    EXPECT_TRUE(IsWindow(d)) << "a greyed Close does nothing";
    EXPECT_NE(DialogDump(d).find("close-greyed"), std::string::npos);
    EnableMenuItem(GetSystemMenu(d, 0), SC_CLOSE, MF_ENABLED);
    Script("close");
    PumpFor(10);
    EXPECT_FALSE(IsWindow(d));
    EXPECT_EQ(g_commands.back(), IDCANCEL);
}

// ---- Report list view ------------------------------------------------------

struct FleetSeen {
    std::vector<int> columnClicks;
    std::vector<std::pair<int, bool>> clicks;  // row, shift as the procedure saw it
    std::vector<int> doubleClicks;
    int changed = 0;
};
FleetSeen g_fleet;
// Each row keeps its index into this table as its lParam, and that index stays with the row when
// the list is sorted. The order here must therefore not change while a list is in use.
const char* const kFleet[][3] = {{"N801CC", "B738", "KSEA"}, {"N12AB", "A320", "KPDX"}, {"N5ZZ", "E175", "KBOI"}};

// LVM_SORTITEMS passes the lParam of two rows, not their positions, so both can be looked up in
// kFleet. The third argument is the column number sent with the message.
int CompareColumn(LPARAM a, LPARAM b, LPARAM column)
{
    return std::strcmp(kFleet[a][column], kFleet[b][column]);
}

// Builds the list at start-up, sorts it when a column heading is clicked, and records the clicks
// in g_fleet. Notices from other controls are passed over. A command, such as the Close button's,
// ends the dialog with 2.
INT_PTR FleetProc(HWND d, UINT m, WPARAM, LPARAM lp)
{
    HWND list = GetDlgItem(d, 3001);
    if (m == WM_INITDIALOG) {
        SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        const char* titles[] = {"Registration", "Type", "Base"};
        for (int c = 0; c < 3; ++c) {
            LVCOLUMN col{LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM, 0, 90, const_cast<char*>(titles[c]), 0, c};
            SendMessage(list, LVM_INSERTCOLUMN, WPARAM(c), LPARAM(reinterpret_cast<intptr_t>(&col)));
        }
        for (int r = 0; r < 3; ++r) {
            LVITEM it{};
            it.mask = LVIF_TEXT | LVIF_PARAM;
            it.iItem = r;
            it.pszText = const_cast<char*>(kFleet[r][0]);
            it.lParam = r;
            // The other columns are set in the row the list answered with, not in row r, so they
            // stay beside their registration wherever the list put it.
            int at = int(SendMessage(list, LVM_INSERTITEM, 0, LPARAM(reinterpret_cast<intptr_t>(&it))));
            for (int c = 1; c < 3; ++c) {
                LVITEM sub{};
                sub.iSubItem = c;
                sub.pszText = const_cast<char*>(kFleet[r][c]);
                SendMessage(list, LVM_SETITEMTEXT, WPARAM(at), LPARAM(reinterpret_cast<intptr_t>(&sub)));
            }
        }
        return 1;
    }
    if (m == WM_NOTIFY) {
        const NMHDR* h = reinterpret_cast<const NMHDR*>(lp);
        if (h->idFrom != 3001) return 0;
        if (h->code == LVN_COLUMNCLICK) {
            const NMLISTVIEW* nm = reinterpret_cast<const NMLISTVIEW*>(lp);
            g_fleet.columnClicks.push_back(nm->iSubItem);
            SendMessage(list, LVM_SORTITEMS, WPARAM(nm->iSubItem), LPARAM(reinterpret_cast<intptr_t>(&CompareColumn)));
        } else if (h->code == NM_CLICK) {
            const NMITEMACTIVATE* nm = reinterpret_cast<const NMITEMACTIVATE*>(lp);
            // SHIFT counts only if the notice says so and the key state agrees; GetKeyState is
            // negative while a key is down. This catches a script that sets only one of the two.
            bool shift = (nm->uKeyFlags & LVKF_SHIFT) && GetKeyState(VK_SHIFT) < 0;
            g_fleet.clicks.push_back({nm->iItem, shift});
        } else if (h->code == NM_DBLCLK) {
            g_fleet.doubleClicks.push_back(reinterpret_cast<const NMITEMACTIVATE*>(lp)->iItem);
        } else if (h->code == LVN_ITEMCHANGED) {
            ++g_fleet.changed;
        }
        return 0;
    }
    if (m == WM_COMMAND) {
        EndDialog(d, 2);
        return 1;
    }
    return 0;
}

// Without singlesel too, a plain click leaves its row the only one selected
// and the only one with the focus, as the procedures read them back.
TEST_F(DialogTest, APlainRowClickSelectsThatRowAlone)
{
    g_fleet = FleetSeen{};
    DialogTemplate t;
    std::string why;
    ASSERT_TRUE(ParseDialogTemplate("caption \"Fleet\"\nsize 300 160\nstyle caption sysmenu visible\n"
                                    "listview 3001 \"\" 8 8 284 120\nbutton 2 \"Close\" 232 134 60 20\n",
                                    &t, &why))
        << why;
    HWND d = CreateDialogFromTemplate(t, Module(), nullptr, FleetProc, 0, false);
    ASSERT_NE(d, nullptr);
    HWND list = GetDlgItem(d, 3001);
    // The template names no singlesel style, so the list could hold several selected rows. The
    // second click has to take the selection away from row 0.
    Script("row 3001 #0; row 3001 #2");
    PumpFor(100);
    EXPECT_FALSE(UiScriptFailed()) << UiScriptError();
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    // The search starts before the first row, so 2 as the first match means that rows 0 and 1 are
    // not selected.
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 2);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), 2);
    DestroyWindow(d);
}

TEST_F(DialogTest, ListViewSortsInTheProceduresOrderAndSeesShift)
{
    g_fleet = FleetSeen{};
    std::vector<std::string> order;
    // A number after # is a position from 0 in the order the list has at that moment, and a quoted
    // text finds the row by its contents. The same row is thus clicked both as #1 and as "N801CC"
    // after the first sort.
    Script("column 3001 \"Type\"; row 3001 #1; row 3001 \"N801CC\" shift; row 3001 #2 double; column 3001 #2;"
           " frame fleet");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // No step closes the dialog, so it ends as by the user when the steps run out. What that puts
    // on stderr is of no interest here and is dropped.
    DialogBoxParam(Module(), MAKEINTRESOURCE(300), nullptr, FleetProc, 0);
    testing::internal::GetCapturedStderr();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(UiScriptFailed()) << UiScriptError();
    EXPECT_EQ(g_fleet.columnClicks, (std::vector<int>{1, 2}));
    // After sorting by type: A320, B738, E175; row 1 is then N801CC.
    ASSERT_EQ(g_fleet.clicks.size(), 3u);
    EXPECT_EQ(g_fleet.clicks[0], std::make_pair(1, false));
    EXPECT_EQ(g_fleet.clicks[1], std::make_pair(1, true)) << "the SHIFT-click is seen as SHIFT";
    EXPECT_EQ(g_fleet.clicks[2], std::make_pair(2, false)) << "SHIFT is let go after its click";
    EXPECT_EQ(g_fleet.doubleClicks, std::vector<int>{2});
    EXPECT_GT(g_fleet.changed, 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    // Sorted by base at the end: KBOI, KPDX, KSEA; the last click selected E175's row.
    size_t at = printed.find("frame fleet\n");
    ASSERT_NE(at, std::string::npos) << printed;
    ExpectGolden(printed.substr(at), "fleet.txt");
}

} // namespace

namespace {

// The programs' own templates all read, and each dialog opens.
TEST(DialogTemplate, TheShippedTemplatesRead)
{
    const std::string root = std::string(SKH_SOURCE_DIR) + "/resources";
    // This test has no fixture, so it clears the windows itself, both before it starts and when it
    // is done.
    win::ResetWindows();
    win::SetResourceRoot(root);
    int n = 0;
    for (const char* name : {"103", "148", "149", "157", "PrintDlgBox"}) {
        win::DialogTemplate t;
        std::string why;
        EXPECT_TRUE(win::LoadDialogTemplate(win::ResourceModule("admin"), name, &t, &why)) << why;
        win::HWND d = win::CreateDialogParam(win::ResourceModule("admin"), name, nullptr, nullptr, 0);
        EXPECT_NE(d, nullptr) << name;
        ++n;
    }
    EXPECT_EQ(n, 5);
    // #32770 is the window class Windows gives to dialogs. The ones opened in the loop are left
    // open, so the search still finds them.
    win::HWND progress = win::FindWindow("#32770", "");
    EXPECT_NE(win::GetDlgItem(progress, 1216), nullptr);
    win::ResetWindows();
    win::ResetGdi();
}

} // namespace
