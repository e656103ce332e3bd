/*
 * Parses dialog scripts into steps and plays them against the open dialogs, one step at a time.
 * AddUiScript queues what ParseUiScript accepted and registers Drive, and each call of Drive hands
 * the front step to RunStep, which mostly posts input for the message loop to deliver. The queue,
 * the chosen dialog, the current deadline and the failure live in one Runner, reached through R().
 * A failure empties the queue and stops all further steps until ResetUiScript.
 */
#include "platform/win/uiscript.h"

#include "platform/win/frame.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/clock.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/text_util.h"

namespace win {
namespace {

constexpr size_t kMaxStepText = 4096;
constexpr size_t kMaxSteps = 100000;
constexpr double kDefaultWaitSeconds = 10;

struct Verb {
    const char* name;
    int minArgs, maxArgs;
    const char* usage;
};
// The counts leave out the verb itself, so "row 12 #3 shift double" has four arguments. RunStep
// indexes arguments without checking, relying on these minimums. A new verb needs an entry here
// and a branch in RunStep.
constexpr Verb kVerbs[] = {
    {"dialog", 1, 2, "dialog <\"caption\"|name> [<seconds>]"},
    {"type", 2, 2, "type <control> \"<text>\""},
    {"set", 2, 2, "set <control> \"<text>\""},
    {"click", 1, 2, "click <control> [shift]"},
    {"check", 1, 1, "check <control>"},
    {"uncheck", 1, 1, "uncheck <control>"},
    {"select", 2, 2, "select <control> <\"text\"|#index>"},
    {"row", 2, 4, "row <control> <\"text\"|#index> [shift] [double]"},
    {"column", 2, 2, "column <control> <\"text\"|#index>"},
    {"slider", 2, 2, "slider <control> <position>"},
    {"tab", 1, 1, "tab <\"title\"|#index>"},
    {"apply", 0, 0, "apply"},
    {"ok", 0, 0, "ok"},
    {"cancel", 0, 0, "cancel"},
    {"close", 0, 0, "close"},
    {"key", 2, 2, "key <control> enter|escape|tab|space|left|right"},
    {"answer", 1, 1, "answer <answer>"},
    {"expect", 2, 2, "expect <control> \"<text>\"|enabled|disabled|checked|unchecked|shown|hidden"},
    {"frame", 1, 1, "frame <name>"},
    {"layout", 1, 1, "layout <name>"},
    {"wait", 1, 1, "wait <ms>"},
};

const Verb* FindVerb(const std::string& v)
{
    for (const Verb& k : kVerbs)
        if (v == k.name) return &k;
    return nullptr;
}

// "#2" is an index; a "#" before anything else starts a comment.
bool SplitStep(const std::string& s, std::vector<std::string>* w, std::vector<bool>* q, std::string* why)
{
    // With escapes off, a backslash only makes the next character literal: \" gives a quote and \n
    // gives the letter n. No length limit is set here because CheckStep applies kMaxStepText to
    // the arguments.
    return SplitUserWords(s, false, true, std::string::npos, w, q, why);
}

bool ToLong(const std::string& s, long lo, long hi, long* out) { return ReadBoundedLong(s, lo, hi, out); }

// Runs while the script is parsed, so a malformed step is reported before any step of that script
// is played. RunStep converts numbers with a bare strtol because they were checked here.
bool CheckStep(const UiStep& st, std::string* why)
{
    const Verb* v = FindVerb(st.verb);
    if (!v) { *why = "unknown step '" + st.verb + "'"; return false; }
    int n = int(st.args.size());
    if (n < v->minArgs || n > v->maxArgs) { *why = std::string("usage: ") + v->usage; return false; }
    long x;
    if (st.verb == "slider" && !ToLong(st.args[1], -2147483647L, 2147483647L, &x)) { *why = "bad position '" + st.args[1] + "'"; return false; }
    // The limit is one day in milliseconds, the same span as the 86400 seconds allowed for a
    // dialog step.
    if (st.verb == "wait" && !ToLong(st.args[0], 0, 86400000L, &x)) { *why = "bad wait '" + st.args[0] + "'"; return false; }
    if (st.verb == "dialog" && n == 2 && !ToLong(st.args[1], 0, 86400, &x)) { *why = "bad seconds '" + st.args[1] + "'"; return false; }
    if (st.verb == "click" && n == 2 && LowerAscii(st.args[1]) != "shift") { *why = "usage: click <control> [shift]"; return false; }
    if (st.verb == "row")
        for (int i = 2; i < n; ++i) {
            std::string a = LowerAscii(st.args[size_t(i)]);
            if (a != "shift" && a != "double") { *why = "row takes shift or double, not '" + st.args[size_t(i)] + "'"; return false; }
        }
    if (st.verb == "key") {
        std::string k = LowerAscii(st.args[1]);
        if (k != "enter" && k != "escape" && k != "tab" && k != "space" && k != "left" && k != "right") {
            *why = "unknown key '" + st.args[1] + "'";
            return false;
        }
    }
    if (st.verb == "frame" || st.verb == "layout") {
        const std::string& f = st.args[0];
        // The name is appended to the frames folder, so separators and a leading dot are refused:
        // "page1" passes, "../page1" and ".." do not.
        if (f.empty() || f.size() > 100 || f.find_first_of("/\\") != std::string::npos || f[0] == '.') {
            *why = "a frame's name is a plain file name";
            return false;
        }
    }
    for (const std::string& a : st.args)
        if (a.size() > kMaxStepText) { *why = "text longer than 4096 characters"; return false; }
    return true;
}

// ---- The running script ----------------------------------------------------

struct Runner {
    std::deque<UiStep> steps;
    bool failed = false;
    std::string error;
    std::string frames;
    // Tells a folder set to "" from one that was not set. The first turns frame files off even if
    // SKH_UI_FRAMES has a value.
    bool framesSet = false;
    // The dialog picked by the last successful dialog step. It may have closed or been disabled
    // since, so steps get it through CurrentDialog.
    HWND current = nullptr;
    bool releaseShift = false;
    // True once the front step has set waitUntil. The wait and dialog steps share the pair, so
    // each clears it when it ends; otherwise the next one would start with an old deadline.
    bool waiting = false;
    uint64_t waitUntil = 0;
    int errorLine = 0;
    std::string errorMessage;
};

Runner& R()
{
    static Runner r;
    return r;
}

// Brings captions and script text to one form for comparing, without mnemonic marks or case:
// "&Open" gives "open" and "Save && E&xit" gives "save & exit". A lone "&" at the very end is
// kept.
std::string Plain(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            if (text[i + 1] == '&') { out += '&'; ++i; }
            continue;
        }
        out += text[i];
    }
    return LowerAscii(out);
}

std::string TextOf(HWND h)
{
    char buf[1024];
    GetWindowText(h, buf, sizeof buf);
    return buf;
}

// A dialog with a modal child in front of it is normally disabled, so this also passes over
// dialogs that a user could not click.
bool Usable(HWND d) { return IsWindow(d) && IsWindowVisible(d) && IsWindowEnabled(d); }

// Prefers the chosen dialog, then the last usable one in the open list. The choice is not cleared
// when it is unusable: while a message box disables the chosen dialog, steps go to the box, and
// once it closes they go to the chosen dialog again.
HWND CurrentDialog()
{
    Runner& r = R();
    if (Usable(r.current)) return r.current;
    std::vector<HWND> open = OpenDialogs();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (Usable(*it)) return *it;
    return nullptr;
}

HWND FindIn(HWND parent, const UiStep& st, const std::string& ref, bool quoted)
{
    long id;
    // An unquoted number is an id and is not tried as text, so a button labelled 12 has to be
    // written "12" in quotes.
    if (!quoted && ToLong(ref, -1, 65535, &id)) return GetDlgItem(parent, int(id));
    std::string want = Plain(ref);
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // Sheet pages are child dialogs, and their captions must not match as if they were
        // controls.
        if (IsDialog(c)) continue;
        if (Plain(TextOf(c)) == want) return c;
    }
    (void)st;
    return nullptr;
}

// The control a step names: the sheet's page on show first, then the
// dialog itself.
HWND FindControl(HWND dialog, const UiStep& st, size_t arg)
{
    if (IsPropertySheet(dialog)) {
        HWND page = SheetPage(dialog, SheetCurrentPage(dialog));
        if (page)
            if (HWND c = FindIn(page, st, st.args[arg], st.quoted[arg])) return c;
    }
    return FindIn(dialog, st, st.args[arg], st.quoted[arg]);
}

// Returns true because a failure counts as something done, which lets RunStep return the call
// directly. The quit message carries exit code 1 to the program's message loop.
bool Fail(const UiStep& st, const std::string& why)
{
    Runner& r = R();
    r.failed = true;
    r.error = "line " + std::to_string(st.line) + ": " + why;
    r.errorLine = st.line;
    r.errorMessage = why;
    r.steps.clear();
    std::fprintf(stderr, "ui script: %s\n", r.error.c_str());
    PostQuitMessage(1);
    return true;
}

std::string DialogLabel(HWND d)
{
    std::string name = DialogName(d);
    return "'" + TextOf(d) + "'" + (name.empty() ? "" : " (" + name + ")");
}

void ClickCenter(HWND c)
{
    RECT rc;
    // A client rectangle starts at 0,0, so half of right and bottom is the middle: 80 by 24 gives
    // 40,12.
    GetClientRect(c, &rc);
    PostClick(c, rc.right / 2, rc.bottom / 2);
}

// The click is only posted, so Shift has to stay down until the loop has delivered it. Drive lets
// it go at its next call.
void HoldShift()
{
    SetKeyDown(VK_SHIFT, true);
    R().releaseShift = true;
}

// An index ("#2") or a text among `count` entries named by `textOf`.
template <class TextOf>
int Pick(const std::string& ref, bool quoted, int count, TextOf textOf)
{
    // Indexes count from 0, so "#2" is the third entry and fails with fewer than three. In quotes,
    // "#2" is looked up as text.
    if (!quoted && ref.size() > 1 && ref[0] == '#') {
        long i;
        if (!ToLong(ref.substr(1), 0, 1000000, &i) || i >= count) return -1;
        return int(i);
    }
    std::string want = Plain(ref);
    for (int i = 0; i < count; ++i)
        if (Plain(textOf(i)) == want) return i;
    return -1;
}

bool Press(HWND d, const UiStep& st, int id, const char* name)
{
    HWND b = GetDlgItem(d, id);
    if (!b) {
        // A missing Apply button is a failure, but OK and Cancel are sent as commands anyway,
        // since a dialog can act on those ids without having the buttons.
        if (id == ID_APPLY_NOW) return Fail(st, std::string("no ") + name + " button in dialog " + DialogLabel(d));
        PostMessage(d, WM_COMMAND, MAKEWPARAM(unsigned(id), BN_CLICKED), 0);
        return true;
    }
    if (!IsWindowEnabled(b)) return Fail(st, std::string("'") + name + "' is disabled in dialog " + DialogLabel(d));
    ClickCenter(b);
    return true;
}

// Runs one step; true when it did something (or failed), false when it
// waits. *keep: it did something but is not done yet.
bool RunStep(const UiStep& st, bool timerPending, bool* keep)
{
    Runner& r = R();
    const std::string& v = st.verb;
    // The answer, wait and dialog steps are handled before CurrentDialog is asked, because they
    // must work while no dialog is open.
    if (v == "answer") {
        PushAnswer(st.args[0]);
        return true;
    }
    if (v == "wait") {
        uint64_t now = GetTickCount64();
        // The deadline is set the first time the step is tried. Later tries of the same step only
        // compare against it.
        if (!r.waiting) {
            r.waiting = true;
            r.waitUntil = now + uint64_t(std::strtol(st.args[0].c_str(), nullptr, 10));
        }
        if (now >= r.waitUntil) {
            r.waiting = false;
            return true;
        }
        // The step gives way to the pending timer and is tried again at the next call of Drive.
        if (timerPending) return false;
        if (VirtualClockActive()) {
            // A virtual clock jumps over the rest at once: with the deadline at 1200 and the time
            // at 1050 it moves on by 150.
            AdvanceVirtualClock(int64_t(r.waitUntil - now));
        } else {
            // In short pieces, so the loop still takes what comes in
            // between (a real window's input); the step stays until its
            // time is up.
            Sleep(uint32_t(std::min<uint64_t>(r.waitUntil - now, 50)));
            // Keep leaves the step at the front while Drive still reports progress. A wait of 120
            // ms thus takes about three turns, of 50, 50 and 20 ms.
            if (GetTickCount64() < r.waitUntil) {
                *keep = true;
                return true;
            }
        }
        r.waiting = false;
        return true;
    }
    if (v == "dialog") {
        uint64_t now = GetTickCount64();
        if (!r.waiting) {
            r.waiting = true;
            long secs = st.args.size() > 1 ? std::strtol(st.args[1].c_str(), nullptr, 10) : long(kDefaultWaitSeconds);
            r.waitUntil = now + uint64_t(secs) * 1000;
        }
        std::string want = Plain(st.args[0]);
        std::vector<HWND> open = OpenDialogs();
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (!Usable(*it)) continue;
            // A caption is compared without case or mnemonics. A dialog's name is compared
            // exactly, and only when the script wrote it without quotes.
            if (Plain(TextOf(*it)) == want || (!st.quoted[0] && DialogName(*it) == st.args[0])) {
                r.current = *it;
                r.waiting = false;
                return true;
            }
        }
        // The deadline counts only while a timer is pending. With none, a dialog that is not open
        // yet fails the step at once.
        if (timerPending && now < r.waitUntil) return false;
        r.waiting = false;
        return Fail(st, "no dialog '" + st.args[0] + "' came up");
    }
    HWND d = CurrentDialog();
    if (!d) return Fail(st, "no dialog is open");
    if (v == "apply") return Press(d, st, ID_APPLY_NOW, "Apply");
    if (v == "ok") return Press(d, st, IDOK, "OK");
    if (v == "cancel") return Press(d, st, IDCANCEL, "Cancel");
    if (v == "close") {
        PostMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    if (v == "frame") {
        std::string dump = DialogDump(d);
        // The text dump goes to stdout whether or not there is a frames folder; only the saved
        // frame needs one.
        std::printf("frame %s\n%s", st.args[0].c_str(), dump.c_str());
        std::fflush(stdout);
        std::string folder = r.framesSet ? r.frames : EnvSetting("SKH_UI_FRAMES");
        // Made as the first frame goes there, whichever program runs the script.
        std::error_code made;
        // The error code is not looked at, because a folder that could not be made shows up as a
        // failed save just below.
        if (!folder.empty()) std::filesystem::create_directories(folder, made);
        if (!folder.empty() && !SaveDialogFrame(d, folder + "/" + st.args[0]))
            return Fail(st, "cannot write the frame '" + st.args[0] + "' in " + folder);
        return true;
    }
    if (v == "layout") {
        std::string folder = r.framesSet ? r.frames : EnvSetting("SKH_UI_FRAMES");
        if (folder.empty()) return Fail(st, "a layout needs a frames folder (--ui-frames)");
        if (!SaveTextFile(folder + "/" + st.args[0] + ".layout", DialogLayout(d)))
            return Fail(st, "cannot write the layout '" + st.args[0] + "' in " + folder);
        return true;
    }
    if (v == "tab") {
        if (!IsPropertySheet(d)) return Fail(st, "dialog " + DialogLabel(d) + " is not a property sheet");
        int i = Pick(st.args[0], st.quoted[0], SheetPageCount(d), [&](int k) { return SheetPageTitle(d, k); });
        if (i < 0) return Fail(st, "no page '" + st.args[0] + "' in sheet " + DialogLabel(d));
        HWND tabs = GetDlgItem(d, IDC_SHEET_TABS);
        POINT p;
        // The tab is clicked at its place on the strip rather than switched directly, so the sheet
        // handles the change as it would a user's.
        if (!tabs || !TabPoint(tabs, i, &p)) return Fail(st, "the sheet has no tab strip");
        PostClick(tabs, p.x, p.y);
        return true;
    }
    // Every verb from here on names a control in its first argument.
    HWND c = FindControl(d, st, 0);
    if (!c) return Fail(st, "no control " + std::string(st.quoted[0] ? "'" + st.args[0] + "'" : st.args[0]) +
                                " in dialog " + DialogLabel(d));
    std::string kind = ControlKind(c);
    if (v == "type") {
        SetFocus(c);
        PostText(c, st.args[1].c_str());
        return true;
    }
    if (v == "set") {
        if (kind != "edit") return Fail(st, "control " + st.args[0] + " is no edit");
        SetFocus(c);
        // The length is read once and counted down. The backspaces are only queued at this point,
        // so asking again inside the loop could return the old length. Three characters give three
        // backspaces, then the new text.
        for (int n = GetWindowTextLength(c); n > 0; --n) PostChar(c, '\b');
        PostText(c, st.args[1].c_str());
        return true;
    }
    if (v == "click") {
        if (st.args.size() > 1) HoldShift();
        ClickCenter(c);
        return true;
    }
    if (v == "check" || v == "uncheck") {
        if (kind != "checkbox" && kind != "radio") return Fail(st, "control " + st.args[0] + " is no check box or radio button");
        bool want = v == "check";
        if (!want && kind == "radio") return Fail(st, "a radio button is cleared by checking another");
        // The click is sent only when the state differs, since a second click would undo a check
        // box that is already right. An indeterminate box counts as checked.
        if ((SendMessage(c, BM_GETCHECK, 0, 0) != 0) != want) ClickCenter(c);
        return true;
    }
    if (v == "select" || v == "row") {
        // On a list view, select and row do the same; only row can carry shift or double, because
        // select takes no more than two arguments.
        if (kind == "listview") {
            int i = Pick(st.args[1], st.quoted[1], ListViewItemCount(c), [&](int k) { return ListViewItemText(c, k, 0); });
            POINT p;
            if (i < 0 || !ListViewRowPoint(c, i, &p)) return Fail(st, "no row " + st.args[1] + " in list " + st.args[0]);
            bool shift = false, dbl = false;
            for (size_t k = 2; k < st.args.size(); ++k) {
                shift = shift || LowerAscii(st.args[k]) == "shift";
                dbl = dbl || LowerAscii(st.args[k]) == "double";
            }
            if (shift) HoldShift();
            PostClick(c, p.x, p.y);
            // The second press follows a whole click, the order in which Windows reports a
            // double-click.
            if (dbl) PostMouse(c, WM_LBUTTONDBLCLK, p.x, p.y, MK_LBUTTON);
            return true;
        }
        if (v == "row") return Fail(st, "control " + st.args[0] + " is no list view");
        if (kind != "combo" && kind != "listbox") return Fail(st, "control " + st.args[0] + " has no entries");
        int count = int(SendMessage(c, kind == "combo" ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        int i = Pick(st.args[1], st.quoted[1], count, [&](int k) {
            UINT lenMsg = kind == "combo" ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
            UINT getMsg = kind == "combo" ? CB_GETLBTEXT : LB_GETTEXT;
            long n = long(SendMessage(c, lenMsg, WPARAM(k), 0));
            // The spare byte is for the terminator, and the resize below removes it so that the
            // comparison can match: "Red" has length 3, a buffer of 4 and ends at 3. A negative
            // length, the error result, becomes an empty text.
            std::string s(size_t(std::max(n, 0L)) + 1, '\0');
            SendMessage(c, getMsg, WPARAM(k), LPARAM(reinterpret_cast<intptr_t>(s.data())));
            s.resize(size_t(std::max(n, 0L)));
            return s;
        });
        if (i < 0 || !ControlUserSelect(c, i)) return Fail(st, "no entry " + st.args[1] + " in " + st.args[0]);
        return true;
    }
    if (v == "column") {
        if (kind != "listview") return Fail(st, "control " + st.args[0] + " is no list view");
        int i = Pick(st.args[1], st.quoted[1], ListViewColumnCount(c), [&](int k) { return ListViewColumnText(c, k); });
        POINT p;
        if (i < 0 || !ListViewColumnPoint(c, i, &p)) return Fail(st, "no column " + st.args[1] + " in list " + st.args[0]);
        PostClick(c, p.x, p.y);
        return true;
    }
    if (v == "slider") {
        if (kind != "trackbar") return Fail(st, "control " + st.args[0] + " is no trackbar");
        TrackbarUserSet(c, int(std::strtol(st.args[1].c_str(), nullptr, 10)));
        return true;
    }
    if (v == "key") {
        std::string k = LowerAscii(st.args[1]);
        // CheckStep lets only six key names through, so the last case can only be "space".
        unsigned vk = k == "enter"    ? VK_RETURN
                      : k == "escape" ? VK_ESCAPE
                      : k == "tab"    ? VK_TAB
                      : k == "left"   ? VK_LEFT
                      : k == "right"  ? VK_RIGHT
                                      : VK_SPACE;
        SetFocus(c);
        PostKey(c, vk);
        return true;
    }
    if (v == "expect") {
        std::string want = st.args[1];
        std::string lw = LowerAscii(want);
        bool ok;
        std::string have;
        // State words count as such only without quotes: expect 5 enabled tests the state, expect
        // 5 "enabled" tests the text.
        if (!st.quoted[1] && (lw == "enabled" || lw == "disabled")) {
            ok = bool(IsWindowEnabled(c)) == (lw == "enabled");
            have = IsWindowEnabled(c) ? "enabled" : "disabled";
        } else if (!st.quoted[1] && (lw == "checked" || lw == "unchecked")) {
            bool on = SendMessage(c, BM_GETCHECK, 0, 0) != 0;
            ok = on == (lw == "checked");
            have = on ? "checked" : "unchecked";
        } else if (!st.quoted[1] && (lw == "shown" || lw == "hidden")) {
            bool on = IsWindowVisible(c);
            ok = on == (lw == "shown");
            have = on ? "shown" : "hidden";
        } else {
            have = TextOf(c);
            // The text must match exactly, with case and "&" included, unlike the lookup of
            // controls. The quotes added afterwards are only for the failure message.
            ok = have == want;
            have = "\"" + have + "\"";
            want = "\"" + want + "\"";
        }
        if (!ok) return Fail(st, "control " + st.args[0] + " is " + have + ", not " + want);
        return true;
    }
    // Reached only by a verb that kVerbs lists and no branch above handles.
    return Fail(st, "unknown step '" + v + "'");
}

// Plays at most one step. True means that something was done, false that the queue is empty, the
// script has failed or the step is waiting.
bool Drive(bool timerPending)
{
    Runner& r = R();
    // This comes before the test for an empty queue, so that Shift is also released after a
    // script's last step.
    if (r.releaseShift) {
        SetKeyDown(VK_SHIFT, false);
        r.releaseShift = false;
    }
    if (r.failed || r.steps.empty()) return false;
    // A copy is taken because Fail clears the queue while RunStep is still using the step.
    UiStep st = r.steps.front();
    bool keep = false;
    if (!RunStep(st, timerPending, &keep)) return false;
    if (!keep && !r.failed && !r.steps.empty()) r.steps.pop_front();
    return true;
}

} // namespace

// Steps are added to the output as they pass, so after an error it holds those before the bad one.
bool ParseUiScript(const std::string& text, bool semicolons, int firstLine, std::vector<UiStep>* out,
                   std::string* error, bool oneLine)
{
    std::vector<std::string> pieces;
    if (semicolons) {
        std::string cur;
        bool inQuote = false;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            // Both characters are kept, since SplitStep resolves the escape later. Here it only
            // matters that an escaped quote does not end the quoted text.
            if (c == '\\' && inQuote && i + 1 < text.size()) { cur += c; cur += text[++i]; continue; }
            if (c == '"') inQuote = !inQuote;
            // A semicolon inside quotes is text: ok; type 5 "a;b" gives two pieces, not three.
            if (c == ';' && !inQuote) { pieces.push_back(cur); cur.clear(); continue; }
            cur += c;
        }
        pieces.push_back(cur);
    } else {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) pieces.push_back(line);
    }
    int n = firstLine;
    for (const std::string& p : pieces) {
        // Blank and comment lines use up a number too, so a reported line matches the file. With
        // oneLine, every piece reports firstLine.
        int line = oneLine ? firstLine : n++;
        std::vector<std::string> w;
        std::vector<bool> q;
        std::string why;
        if (!SplitStep(p, &w, &q, &why)) {
            if (error) *error = "line " + std::to_string(line) + ": " + why;
            return false;
        }
        if (w.empty()) continue;
        if (out->size() >= kMaxSteps) {
            if (error) *error = "line " + std::to_string(line) + ": more than 100000 steps";
            return false;
        }
        UiStep st;
        st.line = line;
        st.verb = LowerAscii(w[0]);
        st.args.assign(w.begin() + 1, w.end());
        // The flags stay parallel to the arguments: quoted[i] belongs to args[i], and RunStep
        // relies on it.
        st.quoted.assign(q.begin() + 1, q.end());
        if (q[0] || !CheckStep(st, &why)) {
            if (error) *error = "line " + std::to_string(line) + ": " + (q[0] ? "a step starts with its verb" : why);
            return false;
        }
        out->push_back(std::move(st));
    }
    return true;
}

bool AddUiScript(const std::string& text, bool semicolons, int firstLine, std::string* error, bool oneLine)
{
    // Steps are parsed into a separate list first, so a script with an error adds nothing to the
    // queue and registers no driver.
    std::vector<UiStep> steps;
    if (!ParseUiScript(text, semicolons, firstLine, &steps, error, oneLine)) return false;
    Runner& r = R();
    for (UiStep& s : steps) r.steps.push_back(std::move(s));
    SetUiDriver(Drive);
    return true;
}

bool LoadUiScriptFile(const std::string& hostPath, std::string* error)
{
    // Binary mode keeps the carriage returns of Windows line ends, which SplitUserWords takes as
    // blanks.
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read '" + hostPath + "'";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return AddUiScript(ss.str(), false, 1, error);
}

void SetUiFramesFolder(const std::string& hostFolder)
{
    R().frames = hostFolder;
    R().framesSet = true;
}

// Messages are pumped before each step, so what the last one posted has been delivered. Passing
// true makes an unfinished wait or dialog step return false, which ends the loop instead of
// sleeping. The count bounds a script that keeps going.
void RunUiScriptPending()
{
    for (int i = 0; i < 10000; ++i) {
        PumpPending();
        if (!Drive(true)) break;
    }
}

int UiScriptErrorLine() { return R().errorLine; }
std::string UiScriptErrorMessage() { return R().errorMessage; }

size_t PendingUiSteps() { return R().steps.size(); }
bool UiScriptFailed() { return R().failed; }
std::string UiScriptError() { return R().error; }

// The fresh Runner also clears the failure, without which Drive would refuse the steps of the next
// script. AddUiScript registers the driver again.
void ResetUiScript()
{
    R() = Runner{};
    SetUiDriver(nullptr);
}

} // namespace win
