/*
 * Answers message boxes and the file, folder and print dialogs from one queue of scripted strings,
 * and records how they ended. A dialog takes answers from the front of the queue, checks that they
 * fit, fills the caller's structure and appends to the log; an empty queue or an unfitting answer
 * ends it as a close or a cancel. Queue, log and last error share one static state, so answers
 * have to be queued in the order in which the dialogs come up. A chosen folder is handed out as an
 * opaque pointer that stays valid until it is freed.
 */
#include "platform/win/dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/files.h"
#include "platform/win/print.h"
#include "platform/win/paths.h"
#include "platform/win/text_util.h"

namespace win {
namespace {

struct DialogState {
    // Set once SKH_ANSWERS has been read, so its answers enter the queue a single time.
    bool loaded = false;
    std::deque<std::string> answers;
    std::vector<DialogRecord> log;
    // Reset to 0 at the start of each file and print dialog; message boxes and the folder chooser
    // leave it as it was.
    unsigned lastError = 0;
};

std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    // Some character that is not blank exists at this point, so b is valid and not before a.
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Splits at commas, trims each piece and drops empty ones: "yes, no," queues "yes" and "no". A
// path that itself contains a comma would be split here, so it has to go in through PushAnswer,
// which takes its string whole.
void AddAnswers(DialogState& d, const std::string& list)
{
    size_t i = 0;
    // The bound is inclusive: after a trailing comma i equals the size, substr gives an empty
    // piece, and the next step of i ends the loop.
    while (i <= list.size()) {
        size_t j = list.find(',', i);
        if (j == std::string::npos) j = list.size();
        std::string a = Trim(list.substr(i, j - i));
        if (!a.empty()) d.answers.push_back(a);
        i = j + 1;
    }
}

// The one way to the shared state. The first call also loads SKH_ANSWERS, whichever function makes
// it, so answers from the environment stand ahead of those pushed by code.
DialogState& State()
{
    static DialogState d;
    if (!d.loaded) {
        d.loaded = true;
        AddAnswers(d, EnvSetting("SKH_ANSWERS"));
    }
    return d;
}

// Uses up the front answer. On an empty queue it returns false and leaves out as it was.
bool NextAnswer(std::string* out)
{
    DialogState& d = State();
    if (d.answers.empty()) return false;
    *out = d.answers.front();
    d.answers.pop_front();
    return true;
}

struct ButtonName {
    const char* name;
    int id;
};
constexpr ButtonName kButtons[] = {
    {"ok", IDOK},       {"cancel", IDCANCEL},     {"abort", IDABORT},      {"retry", IDRETRY},
    {"ignore", IDIGNORE}, {"yes", IDYES},         {"no", IDNO},            {"tryagain", IDTRYAGAIN},
    {"continue", IDCONTINUE},
};

const char* NameOfButton(int id)
{
    for (const auto& b : kButtons)
        if (b.id == id) return b.name;
    return "?";
}

// Ignores case. 0 means an unknown name and is not the id of any button in the table.
int ButtonOfName(const std::string& name)
{
    for (const auto& b : kButtons)
        if (EqualNoCase(name, b.name)) return b.id;
    return 0;
}

// The buttons a box of this type has, and what closing it answers.
std::vector<int> ButtonsOf(unsigned type, int* closeAnswer)
{
    // The low four bits choose the set of buttons; icon and default-button bits higher up are
    // ignored. A value without a case of its own is treated as a plain OK box.
    switch (type & 0xF) {
    case MB_OKCANCEL: *closeAnswer = IDCANCEL; return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: *closeAnswer = IDABORT; return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: *closeAnswer = IDCANCEL; return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: *closeAnswer = IDNO; return {IDYES, IDNO};
    case MB_RETRYCANCEL: *closeAnswer = IDCANCEL; return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: *closeAnswer = IDCANCEL; return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: *closeAnswer = IDOK; return {IDOK};
    }
}

// A drive prefix counts even without a slash after it, so "C:plan.txt" is not joined to
// initialDir; neither is a path that begins with a slash of either kind.
bool IsAbsoluteWin(const std::string& p)
{
    return (p.size() >= 2 && p[1] == ':') || (!p.empty() && (p[0] == '\\' || p[0] == '/'));
}

// The chooser's window and the hook's child dialog on it, for as long as
// the chooser is up.
using OfnHook = int (*)(HWND, unsigned, long, long);
// The hook that HookTrampoline forwards to. There is one at a time: a chooser opened from inside a
// hook saves the outer one and puts it back when it ends.
OfnHook g_hook = nullptr;

// The dialog procedure of the hook's child. It adapts the Win32 signature to the hook's own and
// finds the hook through g_hook; with none set it answers 0, message not handled.
INT_PTR HookTrampoline(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    return g_hook ? g_hook(h, m, long(wp), long(lp)) : 0;
}

// Scope guard for one file dialog: the constructor installs the hook and creates the windows, the
// destructor removes both, so every return from FileDialog cleans up.
struct HookedChooser {
    HWND chooser = nullptr;
    HWND child = nullptr;
    OpenFileName* ofn = nullptr;
    OfnHook saved = nullptr;
    HookedChooser(OpenFileName* o, const std::string& caption) : ofn(o)
    {
        // Both the pointer and the flag are needed. Otherwise child stays null, which turns each
        // Notify into a no-op, and FileDialog needs no separate path for choosers without a hook.
        if (!o->hook || !(o->flags & OFN_ENABLEHOOK)) return;
        saved = g_hook;
        // Has to come before the child is created, because creating it already sends messages
        // through the trampoline.
        g_hook = o->hook;
        DialogTemplate t;
        t.name = "chooser";
        t.pixels = true;
        t.caption = caption;
        t.width = 420;
        t.height = 300;
        t.style = WS_CAPTION | WS_SYSMENU;
        chooser = CreateDialogFromTemplate(t, nullptr, o->owner, nullptr, 0, false);
        DialogTemplate c;
        c.name = "hook";
        c.pixels = true;
        c.width = 420;
        c.height = 300;
        if (chooser)
            child = CreateDialogFromTemplate(c, nullptr, chooser, HookTrampoline, LPARAM(reinterpret_cast<intptr_t>(o)), true);
        Notify(CDN_INITDONE, nullptr);
    }
    ~HookedChooser()
    {
        // The window goes before g_hook is restored, so messages sent while it is destroyed still
        // reach this chooser's hook and not the outer one.
        if (chooser && IsWindow(chooser)) DestroyWindow(chooser);
        // The same test as in the constructor, so g_hook is put back just when it was replaced.
        if (ofn && ofn->hook && (ofn->flags & OFN_ENABLEHOOK)) g_hook = saved;
    }
    void Notify(unsigned code, char* file)
    {
        if (!child || !IsWindow(child)) return;
        // Lives on the stack, which is enough because SendMessage returns only after the message
        // is handled. A hook that needs the data later has to copy it.
        OFNOTIFY n{chooser, 0, code, ofn, file};
        SendMessage(child, WM_NOTIFY, 0, LPARAM(reinterpret_cast<intptr_t>(&n)));
    }
};

// Runs both choosers; save changes only the logged kind and the default title. The order is: check
// the request, let the hook start, take answers until one closes the chooser, build the full path,
// test it, and only then write to the caller's buffers. A cancel therefore leaves file and
// fileTitle untouched.
int FileDialog(OpenFileName* ofn, bool save)
{
    DialogState& d = State();
    const char* kind = save ? "save" : "open";
    d.lastError = 0;
    if (!ofn || !ofn->file || ofn->fileSize == 0) {
        d.lastError = CDERR_INITIALIZATION;
        d.log.push_back({kind, "", "", ofn ? ofn->flags : 0u, 0});
        return 0;
    }
    std::string caption = ofn->title ? ofn->title : (save ? "Save As" : "Open");
    // Bounded by fileSize, so a buffer without a terminating zero is not read past its end.
    std::string initial(ofn->file, strnlen(ofn->file, ofn->fileSize));
    // Prints the question, logs a result of 0 and returns the 0 that FileDialog passes on.
    // lastError stays 0, which tells a cancel from an error.
    auto cancel = [&](const char* why) {
        std::fprintf(stderr, "[dialog] %s: %s -> cancel%s\n", caption.c_str(), initial.c_str(), why);
        d.log.push_back({kind, caption, "", ofn->flags, 0});
        return 0;
    };

    // Built before any answer is taken, so the hook has seen CDN_INITDONE before it can get
    // CDN_HELP or CDN_SHAREVIOLATION. Without a hook those answers are still used up.
    HookedChooser hooked(ofn, caption);
    std::string answer;
    for (;;) {
        if (!NextAnswer(&answer)) return cancel("");
        // Help and a sharing violation happen while the chooser stays up.
        if (EqualNoCase(answer, "help")) {
            hooked.Notify(CDN_HELP, nullptr);
            continue;
        }
        if (answer.size() > 6 && EqualNoCase(answer.substr(0, 6), "share:")) {
            // A named string, because the hook gets a writable pointer into it that has to last
            // for the whole call.
            std::string shared = FullPathName(Trim(answer.substr(6)).c_str());
            hooked.Notify(CDN_SHAREVIOLATION, shared.data());
            continue;
        }
        break;
    }
    if (EqualNoCase(answer, "cancel")) {
        d.log.push_back({kind, caption, "", ofn->flags, 0});
        return 0;
    }
    if (answer.size() < 5 || !EqualNoCase(answer.substr(0, 5), "file:")) {
        std::fprintf(stderr, "[dialog] %s: answer '%s' does not fit a file dialog\n", caption.c_str(),
                     answer.c_str());
        return cancel("");
    }
    std::string path = Trim(answer.substr(5));
    if (path.empty()) return cancel(" (no file named)");
    if (!IsAbsoluteWin(path) && ofn->initialDir && *ofn->initialDir) {
        std::string dir = ofn->initialDir;
        if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
        path = dir + path;
    }
    path = FullPathName(path.c_str());
    size_t cut = path.find_last_of('\\');
    // The name after the last backslash. Without a backslash cut is npos, cut + 1 wraps to 0 and
    // the whole path is the name; a path that ends in a backslash gives an empty name.
    std::string title = path.substr(cut + 1);
    if (title.empty()) return cancel(" (no file named)");
    // Any dot in the name counts as an extension: with defExt "txt", "plan" becomes "plan.txt" but
    // "plan.v2" stays. This precedes the existence test, so the test sees the final name.
    // Appending at the end leaves cut valid.
    if (ofn->defExt && *ofn->defExt && title.find('.') == std::string::npos) {
        path += std::string(".") + ofn->defExt;
        title += std::string(".") + ofn->defExt;
    }
    if ((ofn->flags & OFN_FILEMUSTEXIST) && !FileExists(path.c_str()))
        return cancel(" (no such file)");
    if ((ofn->flags & OFN_PATHMUSTEXIST) && !FolderExists(path.substr(0, cut + 1).c_str()))
        return cancel(" (no such folder)");

    // The terminating zero needs room too: "C:\Sim\a.txt" has 12 characters and needs a fileSize
    // of 13.
    if (path.size() + 1 > ofn->fileSize) {
        ofn->file[0] = '\0';
        d.lastError = FNERR_BUFFERTOOSMALL;
        d.log.push_back({kind, caption, "", ofn->flags, 0});
        return 0;
    }
    CopyOut(path, ofn->file, ofn->fileSize);
    if (ofn->fileTitle && ofn->fileTitleSize > 0) {
        // One place is kept for the zero, so a fileTitleSize of 8 holds 7 characters. Unlike the
        // full path, a title that is too long is cut and is no error.
        size_t n = std::min<size_t>(title.size(), ofn->fileTitleSize - 1);
        title.copy(ofn->fileTitle, n);
        ofn->fileTitle[n] = '\0';
    }
    d.log.push_back({kind, caption, path, ofn->flags, 1});
    return 1;
}

// What a PIDLIST_ABSOLUTE really points to. Callers see only the opaque type, so the path is read
// back through SHGetPathFromIDList.
struct FolderList {
    std::string path;
};

// Owns every folder handed out. Holding them by unique_ptr keeps their addresses, which callers
// use as handles, unchanged when the vector grows.
std::vector<std::unique_ptr<FolderList>>& FolderLists()
{
    static std::vector<std::unique_ptr<FolderList>> lists;
    return lists;
}

// Compares addresses without reading through p, so a null, foreign or already freed pointer can be
// passed and gives null.
FolderList* FindList(const void* p)
{
    for (auto& l : FolderLists())
        if (l.get() == p) return l.get();
    return nullptr;
}

// Takes digits, one dash, digits and nothing else, so a blank or a sign is refused. from and to
// are written only on success; their order is left for the caller to check.
bool ParseRange(const std::string& s, unsigned* from, unsigned* to)
{
    size_t dash = s.find('-');
    // The longest valid text, "65535-65535", has 11 characters. The limit also leaves at most 9
    // digits on either side of the dash, so strtoul cannot overflow.
    if (dash == std::string::npos || dash == 0 || dash + 1 >= s.size() || s.size() > 11) return false;
    if (s.find_first_not_of("0123456789-") != std::string::npos || s.find('-', dash + 1) != std::string::npos)
        return false;
    const std::string a = s.substr(0, dash), b = s.substr(dash + 1);
    unsigned long x = std::strtoul(a.c_str(), nullptr, 10), y = std::strtoul(b.c_str(), nullptr, 10);
    if (x > 0xFFFF || y > 0xFFFF) return false;
    *from = unsigned(x);
    *to = unsigned(y);
    return true;
}

} // namespace

PIDLIST_ABSOLUTE SHBrowseForFolder(BROWSEINFO* bi)
{
    DialogState& d = State();
    std::string title = bi && bi->lpszTitle ? bi->lpszTitle : "Browse For Folder";
    // said is true when stderr has already been told or the script asked for the cancel itself;
    // then the cancel is only logged.
    auto cancel = [&](const char* why, bool said) {
        if (!said) std::fprintf(stderr, "[dialog] %s: -> cancel%s\n", title.c_str(), why);
        d.log.push_back({"folder", title, "", bi ? bi->ulFlags : 0u, 0});
        return static_cast<PIDLIST_ABSOLUTE>(nullptr);
    };
    if (!bi) return cancel(" (no request)", false);
    std::string answer;
    if (!NextAnswer(&answer)) return cancel("", false);
    if (EqualNoCase(answer, "cancel")) return cancel("", true);
    if (answer.size() < 7 || !EqualNoCase(answer.substr(0, 7), "folder:")) {
        std::fprintf(stderr, "[dialog] %s: answer '%s' does not fit a folder chooser, cancel\n", title.c_str(),
                     answer.c_str());
        return cancel("", true);
    }
    std::string path = Trim(answer.substr(7));
    if (path.empty()) return cancel(" (no folder named)", false);
    // After this, trailing backslashes are removed down to three characters, so "C:\Sim\" becomes
    // "C:\Sim" while the root "C:\" keeps the one it needs.
    path = FullPathName(path.c_str());
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    if (!FolderExists(path.c_str())) return cancel(" (no such folder)", false);
    if (bi->pszDisplayName) {
        size_t cut = path.find_last_of('\\');
        // A root such as "C:\" has nothing after its last backslash, so the whole path serves as
        // its name.
        std::string name = cut == std::string::npos || cut + 1 >= path.size() ? path : path.substr(cut + 1);
        size_t n = std::min<size_t>(name.size(), 259);
        name.copy(bi->pszDisplayName, n);
        bi->pszDisplayName[n] = '\0';
    }
    auto list = std::make_unique<FolderList>();
    list->path = path;
    // Taken before the move, which leaves list empty; the object itself stays at the same address.
    FolderList* p = list.get();
    FolderLists().push_back(std::move(list));
    d.log.push_back({"folder", title, path, bi->ulFlags, 1});
    return reinterpret_cast<PIDLIST_ABSOLUTE>(p);
}

int SHGetPathFromIDList(PIDLIST_ABSOLUTE list, char* path)
{
    if (!path) return 0;
    FolderList* l = FindList(list);
    if (!l || l->path.size() + 1 > 260) {
        path[0] = '\0';
        return 0;
    }
    return CopyOut(l->path, path, 260);
}

// Frees folders from SHBrowseForFolder only. A null or any pointer that is not in the list matches
// nothing and is ignored.
void CoTaskMemFree(void* p)
{
    auto& lists = FolderLists();
    lists.erase(std::remove_if(lists.begin(), lists.end(), [p](const auto& l) { return l.get() == p; }), lists.end());
}

int PrintDlg(PRINTDLG* pd)
{
    DialogState& d = State();
    d.lastError = 0;
    if (!pd) {
        d.lastError = PDERR_INITFAILURE;
        return 0;
    }
    // Returns before NextAnswer, so the queue keeps its answers for later dialogs.
    if (pd->Flags & PD_RETURNDEFAULT) {
        if (pd->Flags & PD_RETURNDC) pd->hDC = CreatePrinterDC();
        d.log.push_back({"print", "Print", "defaults", pd->Flags, 1});
        return 1;
    }
    bool ranged = pd->Flags & PD_PAGENUMS;
    // Checked only when the caller preset a range. With pages 1 to 10 allowed, a preset 3-12 fails
    // here before an answer is used.
    if (ranged && (pd->nFromPage > pd->nToPage || pd->nFromPage < pd->nMinPage || pd->nToPage > pd->nMaxPage)) {
        d.lastError = PDERR_INITFAILURE;
        d.log.push_back({"print", "Print", "bad page range", pd->Flags, 0});
        return 0;
    }
    char offered[96];
    if (ranged)
        std::snprintf(offered, sizeof offered, "pages %u-%u of %u-%u", pd->nFromPage, pd->nToPage, pd->nMinPage,
                      pd->nMaxPage);
    else
        std::snprintf(offered, sizeof offered, "all pages of %u-%u", pd->nMinPage, pd->nMaxPage);
    auto cancel = [&](bool said) {
        if (!said) std::fprintf(stderr, "[dialog] Print: %s -> cancel\n", offered);
        d.log.push_back({"print", "Print", offered, pd->Flags, 0});
        return 0;
    };
    std::string answer;
    if (!NextAnswer(&answer)) return cancel(false);
    if (EqualNoCase(answer, "cancel")) return cancel(true);
    // Start from the preset range. A bare "print" leaves the page fields and PD_PAGENUMS as the
    // caller set them.
    unsigned from = pd->nFromPage, to = pd->nToPage;
    bool fits = EqualNoCase(answer, "print");
    if (!fits && answer.size() > 6 && EqualNoCase(answer.substr(0, 6), "print:")) {
        // With pages 1 to 10, "print:4-6" fits while "print:6-4" and "print:0-3" do not.
        // ParseRange caps both numbers at 65535, so the casts to uint16_t below lose nothing.
        fits = ParseRange(answer.substr(6), &from, &to) && from <= to && from >= pd->nMinPage && to <= pd->nMaxPage;
        if (fits) {
            pd->Flags |= PD_PAGENUMS;
            pd->nFromPage = uint16_t(from);
            pd->nToPage = uint16_t(to);
        }
    }
    if (!fits) {
        std::fprintf(stderr, "[dialog] Print: %s -> answer '%s' does not fit, cancel\n", offered, answer.c_str());
        return cancel(true);
    }
    if (pd->nCopies == 0) pd->nCopies = 1;
    // The printer context is made only once the dialog has succeeded, so a cancel creates none.
    if (pd->Flags & PD_RETURNDC) pd->hDC = CreatePrinterDC();
    d.log.push_back({"print", "Print", offered, pd->Flags, 1});
    return 1;
}

// Matches the answer against the buttons this box really has. For an MB_YESNO box "yes" gives
// IDYES, while "ok" is a known name but not one of its buttons, so the box ends with IDNO.
int MessageBox(HWND, const char* text, const char* caption, unsigned type)
{
    DialogState& d = State();
    std::string cap = caption ? caption : "Error";
    std::string txt = text ? text : "";
    int closeAnswer = IDOK;
    std::vector<int> buttons = ButtonsOf(type, &closeAnswer);

    // 0 stands for no fitting answer yet, whether the queue was empty or the name was wrong; both
    // then take closeAnswer below.
    int result = 0;
    std::string answer;
    if (NextAnswer(&answer)) {
        int id = ButtonOfName(answer);
        for (int b : buttons)
            if (b == id) result = id;
        if (!result)
            std::fprintf(stderr, "[dialog] %s: %s -> answer '%s' does not fit, %s\n", cap.c_str(),
                         txt.c_str(), answer.c_str(), NameOfButton(closeAnswer));
        else
            std::fprintf(stderr, "[dialog] %s: %s -> %s (answered)\n", cap.c_str(), txt.c_str(), NameOfButton(result));
    } else {
        std::fprintf(stderr, "[dialog] %s: %s -> %s\n", cap.c_str(), txt.c_str(), NameOfButton(closeAnswer));
    }
    if (!result) result = closeAnswer;
    d.log.push_back({"messagebox", cap, txt, type, result});
    return result;
}

int GetOpenFileName(OpenFileName* ofn) { return FileDialog(ofn, false); }
int GetSaveFileName(OpenFileName* ofn) { return FileDialog(ofn, true); }
unsigned CommDlgExtendedError() { return State().lastError; }

void PushAnswer(const std::string& answer)
{
    std::string a = Trim(answer);
    if (!a.empty()) State().answers.push_back(a);
}

void PushAnswers(const std::string& commaList) { AddAnswers(State(), commaList); }
// Also drops answers from SKH_ANSWERS: State loads them first if need be and does not read them
// again.
void ClearAnswers() { State().answers.clear(); }
size_t PendingAnswers() { return State().answers.size(); }

// A reference to the live log: later dialogs append to it, which can invalidate iterators and
// references to its records.
const std::vector<DialogRecord>& DialogLog() { return State().log; }
void ClearDialogLog() { State().log.clear(); }

} // namespace win
