// Property sheets: tabs, the page notices and their answers, Apply's state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/propsheet.h"
#include "platform/win/uiscript.h"
#include "ui_test_util.h"

namespace {

using namespace win;

// Drives a property sheet of three pages by script and compares what the sheet told its pages with
// lists of strings. Run queues the steps, then PropertySheet runs them and returns once the sheet
// has closed. Meanwhile the page procedure and the two callbacks write into one global record, and
// the page procedure takes its answer to Apply from it. SetUp empties that record, so a test sets
// its answers after SetUp and before Run.
struct Seen {
    std::vector<std::string> notices;  // "<page>:<notice>"
    std::vector<std::string> callbacks;
    // Indexed by page; by default every page accepts.
    LONG_PTR applyAnswer[3] = {PSNRET_NOERROR, PSNRET_NOERROR, PSNRET_NOERROR};
    std::vector<LPARAM> applyParams;
    DWORD styleAtInit = 0;
};
Seen g;

const char* NoticeName(UINT code)
{
    switch (code) {
    case PSN_SETACTIVE: return "setactive";
    case PSN_KILLACTIVE: return "killactive";
    case PSN_APPLY: return "apply";
    case PSN_RESET: return "reset";
    default: return nullptr;
    }
}

INT_PTR PageProc(HWND page, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_INITDIALOG) {
        // For a sheet page, lParam points to its PROPSHEETPAGE, whose own lParam SetUp filled with
        // the page's index. The index is kept in DWLP_USER because later messages don't carry it.
        const PROPSHEETPAGE* psp = reinterpret_cast<const PROPSHEETPAGE*>(lp);
        SetWindowLongPtr(page, DWLP_USER, psp->lParam);
        return 1;
    }
    int index = int(GetWindowLongPtr(page, DWLP_USER));
    if (m == WM_NOTIFY) {
        const PSHNOTIFY* n = reinterpret_cast<const PSHNOTIFY*>(lp);
        const char* name = NoticeName(n->hdr.code);
        if (!name) return 0;
        g.notices.push_back(std::to_string(index) + ":" + name);
        if (n->hdr.code == PSN_APPLY) {
            g.applyParams.push_back(n->lParam);
            // A dialog procedure's return value only says whether it handled the message, so the
            // answer travels in DWLP_MSGRESULT and counts because 1 is returned below.
            SetWindowLongPtr(page, DWLP_MSGRESULT, g.applyAnswer[index]);
        }
        return 1;
    }
    if (m == WM_COMMAND && HIWORD(unsigned(wp)) == BN_CLICKED) {
        // The page's check box marks the page changed; cleared, unchanged.
        HWND sheet = GetParent(page);
        if (IsDlgButtonChecked(page, 2101))
            PropSheet_Changed(sheet, page);
        else
            PropSheet_UnChanged(sheet, page);
        return 1;
    }
    return 0;
}

UINT PageCallback(HWND, UINT msg, PROPSHEETPAGE* p)
{
    g.callbacks.push_back("page" + std::to_string(p->lParam) + ":" + std::to_string(msg));
    // Zero in answer to PSPCB_CREATE would keep the page from being made.
    return msg == PSPCB_CREATE ? 1 : 0;
}

int SheetCallback(HWND sheet, UINT msg, LPARAM lp)
{
    if (msg == PSCB_PRECREATE) {
        DLGTEMPLATE* t = reinterpret_cast<DLGTEMPLATE*>(lp);
        // In the extended form the second 16-bit word is 0xFFFF and style lies at another offset,
        // so the edit below would hit the wrong field.
        EXPECT_NE(reinterpret_cast<const uint16_t*>(t)[1], 0xFFFF) << "the classic form";
        t->style |= WS_MINIMIZEBOX;
        g.callbacks.push_back("sheet:precreate");
    }
    if (msg == PSCB_INITIALIZED) {
        // The template is edited before the window exists; reading the style back from the window
        // lets a test check that the edit arrived.
        g.styleAtInit = DWORD(GetWindowLongPtr(sheet, GWL_STYLE));
        g.callbacks.push_back("sheet:initialized");
    }
    return 0;
}

class SheetTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ResetUiScript();
        SetResourceRoot(std::string(SKH_SOURCE_DIR) + "/tests/platform/win/resources");
        g = Seen{};
        const char* ids[] = {"201", "202", "203"};
        for (int i = 0; i < 3; ++i) {
            pages[i] = PROPSHEETPAGE{};
            pages[i].dwSize = sizeof(PROPSHEETPAGE);
            pages[i].dwFlags = PSP_USECALLBACK;
            pages[i].hInstance = ResourceModule("uitest");
            pages[i].pszTemplate = ids[i];
            pages[i].pfnDlgProc = PageProc;
            pages[i].lParam = i;
            pages[i].pfnCallback = PageCallback;
        }
        header = PROPSHEETHEADER{};
        header.dwSize = sizeof header;
        header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_NOCONTEXTHELP | PSH_USEHICON;
        header.pszCaption = "Skyhollow Administrator";
        header.nPages = 3;
        // The header points at the fixture's array, so a test can still change a page before Run.
        header.ppsp = pages;
        header.pfnCallback = SheetCallback;
    }
    void TearDown() override
    {
        ResetUiScript();
        UiTest::TearDown();
    }
    INT_PTR Run(const std::string& steps)
    {
        std::string why;
        EXPECT_TRUE(AddUiScript(steps, true, 1, &why)) << why;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        INT_PTR r = PropertySheet(&header);
        // The script's frame dumps arrive on standard output, so that is kept for the test; a
        // failed script is reported through UiScriptFailed instead.
        stdoutText = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(UiScriptFailed()) << UiScriptError();
        return r;
    }
    PROPSHEETPAGE pages[3];
    PROPSHEETHEADER header;
    std::string stdoutText;
};

TEST_F(SheetTest, ApplyRefusedKeepsTheSheetOnThePageAndCancelResetsEveryPageMade)
{
    g.applyAnswer[1] = PSNRET_INVALID_NOCHANGEPAGE;  // the second page says "keep open"
    // Apply first asks the page in front to give way (1:killactive), then asks the pages made so
    // far in order, 0 and 1. Page 1 refuses, so the button stays enabled and the tab stays at 1.
    INT_PTR r = Run("dialog \"Skyhollow Administrator\"; expect \"&Apply\" disabled; tab \"Options\"; check 2101;"
                    " expect \"&Apply\" enabled; apply; expect 2101 checked; expect \"&Apply\" enabled; frame after;"
                    " cancel");
    EXPECT_EQ(r, 0);
    // Page 3 was never shown: it was not made, so it hears nothing.
    EXPECT_EQ(g.notices, (std::vector<std::string>{"0:setactive", "0:killactive", "1:setactive", "1:killactive",
                                                   "0:apply", "1:apply", "0:reset", "1:reset"}));
    EXPECT_EQ(g.applyParams, (std::vector<LPARAM>{0, 0}));
    size_t at = stdoutText.find("frame after\n");
    ASSERT_NE(at, std::string::npos);
    std::string dump = stdoutText.substr(at);
    EXPECT_NE(dump.find("tab \"\" sel=1 items=[\"General\",\"Options\",\"About\"]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  dialog 201 \"General\" hidden\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  dialog 202 \"Options\"\n"), std::string::npos) << "still on the second page: " << dump;
    EXPECT_EQ(dump.find("dialog 203"), std::string::npos);
    // Callbacks: each page taken, the two shown made, all let go; the sheet's
    // template edit took effect.
    EXPECT_EQ(g.callbacks, (std::vector<std::string>{"page0:0", "page1:0", "page2:0", "sheet:precreate",
                                                     "sheet:initialized", "page0:2", "page1:2", "page0:1", "page1:1",
                                                     "page2:1"}));
    EXPECT_TRUE(g.styleAtInit & WS_MINIMIZEBOX);
}

TEST_F(SheetTest, UnchangedDisablesApplyAndAnInvalidPageComesToTheFront)
{
    // Unlike the answer in the test above, PSNRET_INVALID also brings the refusing page to the
    // front: Apply is pressed on the third page and the sheet ends up on the first.
    g.applyAnswer[0] = PSNRET_INVALID;
    INT_PTR r = Run("tab #1; check 2101; expect \"&Apply\" enabled; uncheck 2101; expect \"&Apply\" disabled;"
                    " check 2101; tab \"About\"; apply; expect \"&Apply\" enabled; frame invalid; cancel");
    EXPECT_EQ(r, 0);
    size_t at = stdoutText.find("frame invalid\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(stdoutText.find("sel=0 items=[\"General\""), std::string::npos) << "the first page refused";
    // A page that isn't shown has the word hidden before the end of its line, so this match also
    // proves the page visible.
    EXPECT_NE(stdoutText.find("  dialog 201 \"General\"\n", at), std::string::npos) << stdoutText.substr(at);
}

// Cancel after an Apply that went through still says changes were saved.
TEST_F(SheetTest, CancelAfterAnAppliedApplySaysChangesWereSaved)
{
    INT_PTR r = Run("tab #1; check 2101; apply; expect \"&Apply\" disabled; cancel");
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g.notices.back(), "1:reset");
}

TEST_F(SheetTest, OkAppliesEveryPageMadeAndSwitchingFromCode)
{
    struct Switch {
        // The switch is posted, so it happens after the notice has been handled. The record is
        // empty only until PageProc adds the first notice, so a later activation of the page would
        // not post again.
        static INT_PTR Proc(HWND page, UINT m, WPARAM wp, LPARAM lp)
        {
            // The first page moves the sheet on from code when it opens.
            if (m == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->code == PSN_SETACTIVE &&
                GetWindowLongPtr(page, DWLP_USER) == 0 && g.notices.empty())
                PostMessage(GetParent(page), PSM_SETCURSEL, 2, 0);
            return PageProc(page, m, wp, lp);
        }
    };
    pages[0].pfnDlgProc = Switch::Proc;
    // The wait lets the posted switch through before the script looks for 2201 on the page
    // switched to.
    INT_PTR r = Run("wait 10; expect 2201 \"Version 1\"; ok");
    EXPECT_EQ(r, 1);
    // The second page was never shown and hears nothing; OK sends no reset.
    EXPECT_EQ(g.notices, (std::vector<std::string>{"0:setactive", "0:killactive", "2:setactive", "2:killactive",
                                                   "0:apply", "2:apply"}));
    EXPECT_EQ(g.applyParams, (std::vector<LPARAM>{1, 1})) << "OK says it closes";
}

} // namespace
