#include "platform/win/dialog.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/win/dialogs.h"
#include "platform/win/frame.h"
#include "platform/win/text_util.h"

namespace win {
namespace {

constexpr const char* kDialogClass = "#32770";
constexpr size_t kMaxText = 1023;
constexpr int kMaxSide = 16384;

struct DialogInfo {
    std::string name;
    DLGPROC proc = nullptr;
    HWND owner = nullptr;
    bool modal = false;
    bool running = false;
    bool ended = false;
    INT_PTR result = 0;
    bool closeEnabled = true;
    int defaultId = IDOK;
};

struct DialogRegistry {
    std::unordered_map<HWND, std::unique_ptr<DialogInfo>> infos;
    std::vector<HWND> order;  // top-level dialogs, oldest first
    std::set<std::string> reported;
};

DialogRegistry& Reg()
{
    static DialogRegistry r;
    return r;
}

bool IsDialogClass(HWND h)
{
    char cls[16];
    return IsWindow(h) && GetClassName(h, cls, sizeof cls) && std::strcmp(cls, kDialogClass) == 0;
}

DialogInfo* InfoOf(HWND h)
{
    if (!IsDialogClass(h)) return nullptr;
    auto it = Reg().infos.find(h);
    return it == Reg().infos.end() ? nullptr : it->second.get();
}

void ReportOnce(const std::string& key, const std::string& message)
{
    if (Reg().reported.insert(key).second) std::fprintf(stderr, "[dialog] %s\n", message.c_str());
}

HWND Item(HWND dialog, int id)
{
    HWND c = GetDlgItem(dialog, id);
    if (!c && IsWindow(dialog)) {
        DialogInfo* d = InfoOf(dialog);
        std::string name = d ? d->name : "?";
        ReportOnce(name + "#" + std::to_string(id), name + ": no control " + std::to_string(id));
    }
    return c;
}

// ---- Template reading ------------------------------------------------------

// Words of a line: blanks between, "..." with \" and \\ inside one word.
bool SplitWords(const std::string& line, std::vector<std::string>* words, std::vector<bool>* quoted, std::string* why)
{
    return SplitUserWords(line, true, false, kMaxText, words, quoted, why);
}

bool ToInt(const std::string& s, long lo, long hi, int* out)
{
    long v = 0;
    if (!ReadBoundedLong(s, lo, hi, &v)) return false;
    *out = int(v);
    return true;
}

struct KindRow {
    const char* kind;
    const char* className;
    DWORD style;
};
constexpr KindRow kKinds[] = {
    {"static", "Static", SS_LEFT},
    {"groupbox", "Button", BS_GROUPBOX},
    {"button", "Button", BS_PUSHBUTTON | WS_TABSTOP},
    {"defbutton", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"checkbox", "Button", BS_AUTOCHECKBOX | WS_TABSTOP},
    {"radio", "Button", BS_AUTORADIOBUTTON},
    {"edit", "Edit", WS_TABSTOP | ES_AUTOHSCROLL},
    {"combo", "ComboBox", CBS_DROPDOWNLIST | WS_TABSTOP},
    {"listbox", "ListBox", LBS_NOTIFY | WS_TABSTOP},
    {"listview", "SysListView32", LVS_REPORT | WS_TABSTOP},
    {"trackbar", "msctls_trackbar32", WS_TABSTOP},
    {"progress", "msctls_progress32", 0},
};

struct StyleWord {
    const char* word;
    const char* kinds;  // "" for every kind, else the kinds (blank-separated) it fits
    DWORD set;
};
constexpr StyleWord kControlStyles[] = {
    {"disabled", "", WS_DISABLED},
    {"hidden", "", 0},
    {"group", "", WS_GROUP},
    {"tabstop", "", WS_TABSTOP},
    {"center", "static", SS_CENTER},
    {"right", "static", SS_RIGHT},
    {"multiline", "edit", ES_MULTILINE},
    {"readonly", "edit", ES_READONLY},
    {"number", "edit", ES_NUMBER},
    {"password", "edit", ES_PASSWORD},
    {"autohscroll", "edit", ES_AUTOHSCROLL},
    {"sort", "combo listbox", 0},  // set by kind below
    {"notify", "listbox", LBS_NOTIFY},
    {"multiple", "listbox", LBS_MULTIPLESEL},
    {"singlesel", "listview", LVS_SINGLESEL},
    {"showselalways", "listview", LVS_SHOWSELALWAYS},
};

constexpr StyleWord kDialogStyles[] = {
    {"caption", "", WS_CAPTION},   {"sysmenu", "", WS_SYSMENU},   {"popup", "", WS_POPUP},
    {"child", "", WS_CHILD},       {"visible", "", WS_VISIBLE},   {"disabled", "", WS_DISABLED},
    {"modalframe", "", DS_MODALFRAME}, {"center", "", DS_CENTER},
};

bool FitsKind(const char* kinds, const std::string& kind)
{
    if (!*kinds) return true;
    std::istringstream in(kinds);
    std::string k;
    while (in >> k)
        if (k == kind) return true;
    return false;
}

} // namespace

bool ParseDialogTemplate(const std::string& text, DialogTemplate* out, std::string* error)
{
    DialogTemplate t;
    t.name = out->name;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(n) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++n;
        std::vector<std::string> w;
        std::vector<bool> q;
        std::string why;
        if (!SplitWords(line, &w, &q, &why)) return fail(why);
        if (w.empty()) continue;
        std::string cmd = LowerAscii(w[0]);
        if (q[0]) return fail("a line starts with a word, not a text");
        if (cmd == "caption") {
            if (w.size() != 2) return fail("usage: caption \"<text>\"");
            t.caption = w[1];
        } else if (cmd == "size" || cmd == "at") {
            int a, b;
            if (w.size() != 3 || !ToInt(w[1], 0, kMaxSide, &a) || !ToInt(w[2], 0, kMaxSide, &b))
                return fail("usage: " + cmd + " <x> <y>, 0 to 16384");
            if (cmd == "size") { t.width = a; t.height = b; }
            else { t.x = a; t.y = b; t.placed = true; }
        } else if (cmd == "font") {
            if (w.size() != 3 || !ToInt(w[1], 1, 72, &t.fontPoints)) return fail("usage: font <points> \"<face>\"");
            t.fontFace = w[2].substr(0, 31);
        } else if (cmd == "style") {
            for (size_t i = 1; i < w.size(); ++i) {
                const StyleWord* found = nullptr;
                for (const StyleWord& s : kDialogStyles)
                    if (LowerAscii(w[i]) == s.word) found = &s;
                if (!found) return fail("unknown dialog style '" + w[i] + "'");
                t.style |= found->set;
            }
        } else {
            const KindRow* kind = nullptr;
            for (const KindRow& k : kKinds)
                if (cmd == k.kind) kind = &k;
            if (!kind) return fail("unknown line '" + w[0] + "'");
            if (t.controls.size() >= kMaxTemplateControls) return fail("more than 512 controls");
            DialogControlTemplate c;
            c.kind = kind->kind;
            c.className = kind->className;
            c.style = kind->style | WS_CHILD | WS_VISIBLE;
            if (w.size() < 7 || !q[2]) return fail("usage: <kind> <id> \"<text>\" <x> <y> <w> <h> [style ...]");
            if (!ToInt(w[1], -1, 65535, &c.id)) return fail("bad control id '" + w[1] + "'");
            c.text = w[2];
            if (!ToInt(w[3], 0, kMaxSide, &c.x) || !ToInt(w[4], 0, kMaxSide, &c.y) ||
                !ToInt(w[5], 0, kMaxSide, &c.w) || !ToInt(w[6], 0, kMaxSide, &c.h))
                return fail("bad rectangle");
            for (size_t i = 7; i < w.size(); ++i) {
                std::string word = LowerAscii(w[i]);
                const StyleWord* found = nullptr;
                for (const StyleWord& s : kControlStyles)
                    if (word == s.word) found = &s;
                if (!found || !FitsKind(found->kinds, c.kind))
                    return fail("style '" + w[i] + "' does not fit a " + c.kind);
                c.style |= found->set;
                if (word == "hidden") c.style &= ~WS_VISIBLE;
                if (word == "sort") c.style |= c.kind == "combo" ? CBS_SORT : LBS_SORT;
            }
            t.controls.push_back(c);
        }
    }
    *out = std::move(t);
    return true;
}

std::string DialogTemplatePath(HINSTANCE module, const char* name)
{
    std::string folder = module ? ResourceFolder(module) : "";
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    std::string moduleName = folder.substr(folder.find_last_of('/') + 1);
    std::string id = !name ? "" : IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
    // A name is a file name inside the module's folder, never a path.
    if (id.empty() || id.find_first_of("/\\") != std::string::npos || id == "." || id == "..") return "";
    std::string root = ResourceRoot();
    return root + "/dialogs/" + (moduleName.empty() ? "" : moduleName + "/") + id + ".dlg";
}

bool LoadDialogTemplate(HINSTANCE module, const char* name, DialogTemplate* out, std::string* error)
{
    std::string path = DialogTemplatePath(module, name);
    if (path.empty()) {
        if (error) *error = "no template name";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "no template " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string id = IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
    out->name = id;
    std::string why;
    if (!ParseDialogTemplate(ss.str(), out, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    return true;
}

// ---- Dialog units ----------------------------------------------------------

SIZE DialogBaseUnits()
{
    static SIZE units{0, 0};
    if (units.cx <= 0) {
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = CreateDialogFont();
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC tm{};
        if (GetTextMetrics(dc, &tm)) units = SIZE{tm.tmAveCharWidth, tm.tmHeight};
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
        if (units.cx <= 0 || units.cy <= 0) units = SIZE{6, 13};
    }
    return units;
}

int DialogUnitsToPixelsX(int units) { return MulDiv(units, DialogBaseUnits().cx, 4); }
int DialogUnitsToPixelsY(int units) { return MulDiv(units, DialogBaseUnits().cy, 8); }

void DialogTemplateToPixels(DialogTemplate* t)
{
    if (!t || t->pixels) return;
    t->width = DialogUnitsToPixelsX(t->width);
    t->height = DialogUnitsToPixelsY(t->height);
    t->x = DialogUnitsToPixelsX(t->x);
    t->y = DialogUnitsToPixelsY(t->y);
    for (DialogControlTemplate& c : t->controls) {
        // Edges are mapped, not sizes, so neighbours that touch in units
        // still touch in pixels.
        int right = DialogUnitsToPixelsX(c.x + c.w), bottom = DialogUnitsToPixelsY(c.y + c.h);
        c.x = DialogUnitsToPixelsX(c.x);
        c.y = DialogUnitsToPixelsY(c.y);
        c.w = right - c.x;
        c.h = bottom - c.y;
    }
    t->pixels = true;
}

BOOL MapDialogRect(HWND dialog, RECT* r)
{
    if (!r || !IsWindow(dialog)) return 0;
    r->left = DialogUnitsToPixelsX(r->left);
    r->right = DialogUnitsToPixelsX(r->right);
    r->top = DialogUnitsToPixelsY(r->top);
    r->bottom = DialogUnitsToPixelsY(r->bottom);
    return 1;
}

// One line of the dialog font with the field's border and margins, as a
// closed drop list is drawn.
int ComboFieldHeight() { return DialogBaseUnits().cy + 8; }

// ---- The dialog window -----------------------------------------------------

namespace {

LRESULT DialogWndProc(HWND h, UINT m, WPARAM wp, LPARAM lp);

HWND FirstTabStop(HWND dialog)
{
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        DWORD s = DWORD(GetWindowLongPtr(c, GWL_STYLE));
        if ((s & WS_TABSTOP) && (s & WS_VISIBLE) && !(s & WS_DISABLED)) return c;
    }
    return nullptr;
}

void MoveFocus(HWND dialog, bool back)
{
    std::vector<HWND> stops;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        DWORD s = DWORD(GetWindowLongPtr(c, GWL_STYLE));
        if ((s & WS_TABSTOP) && (s & WS_VISIBLE) && !(s & WS_DISABLED)) stops.push_back(c);
    }
    if (stops.empty()) return;
    auto it = std::find(stops.begin(), stops.end(), GetFocus());
    size_t i = it == stops.end() ? 0 : size_t(it - stops.begin());
    size_t next = it == stops.end() ? 0 : back ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    SetFocus(stops[next]);
}

} // namespace

namespace controls_detail {
bool RegisterDialogClass(const char* className)
{
    if (!EqualNoCase(className, kDialogClass)) return false;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DialogWndProc;
    wc.cbWndExtra = 32;
    wc.hbrBackground = SysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kDialogClass;
    return RegisterClass(&wc) != 0;
}
} // namespace controls_detail

LRESULT DefDlgProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    DialogInfo* d = InfoOf(h);
    switch (m) {
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(h, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) return 0;
        SendMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(reinterpret_cast<intptr_t>(cancel)));
        return 0;
    }
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == SC_CLOSE && (!d || d->closeEnabled)) SendMessage(h, WM_CLOSE, 0, 0);
        return 0;
    case WM_NCDESTROY: {
        auto& order = Reg().order;
        order.erase(std::remove(order.begin(), order.end(), h), order.end());
        Reg().infos.erase(h);
        return 0;
    }
    case WM_NEXTDLGCTL:
        if (lp) SetFocus(reinterpret_cast<HWND>(wp));
        else MoveFocus(h, wp != 0);
        return 0;
    default: return DefWindowProc(h, m, wp, lp);
    }
}

namespace {

LRESULT DialogWndProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    DLGPROC proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(h, DWLP_DLGPROC));
    if (proc && m != WM_NCDESTROY) {
        SetWindowLongPtr(h, DWLP_MSGRESULT, 0);
        INT_PTR r = proc(h, m, wp, lp);
        if (!IsWindow(h)) return 0;
        if (r) {
            // These answer with the procedure's own value; every other
            // message with the result it left in DWLP_MSGRESULT.
            if (m == WM_INITDIALOG) return r;
            return GetWindowLongPtr(h, DWLP_MSGRESULT);
        }
    }
    if (m == WM_NCDESTROY) {
        // The procedure hears it last, then the dialog is forgotten.
        if (proc) proc(h, m, wp, lp);
    }
    return DefDlgProc(h, m, wp, lp);
}

} // namespace

HWND CreateDialogFromTemplate(const DialogTemplate& units, HINSTANCE module, HWND owner, DLGPROC proc, LPARAM param,
                              bool child)
{
    DialogTemplate t = units;
    DialogTemplateToPixels(&t);
    DWORD style = t.style & ~(WS_VISIBLE | DS_MODALFRAME | DS_CENTER | WS_CHILD | WS_POPUP);
    style |= child ? WS_CHILD : WS_POPUP;
    if (!child && (t.style & DS_MODALFRAME)) style |= WS_DLGFRAME;
    RECT r{0, 0, t.width, t.height};
    AdjustWindowRect(&r, style, 0);
    int w = r.right - r.left, hgt = r.bottom - r.top;
    int x = t.x, y = t.y;
    if (!child && !t.placed) {
        x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - hgt) / 2;
    }
    if (!child) FitOnScreen(&x, &y, w, hgt);
    HWND h = CreateWindowEx(0, kDialogClass, t.caption.c_str(), style, x, y, w, hgt, owner, child ? nullptr : nullptr,
                            module, nullptr);
    if (!h) return nullptr;
    auto info = std::make_unique<DialogInfo>();
    info->name = t.name;
    info->proc = proc;
    info->owner = child ? nullptr : owner;
    for (const DialogControlTemplate& c : t.controls)
        if ((c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && c.className == "Button") info->defaultId = c.id;
    Reg().infos[h] = std::move(info);
    if (!child) Reg().order.push_back(h);
    SetWindowLongPtr(h, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));

    HFONT font = CreateDialogFont();
    for (const DialogControlTemplate& c : t.controls) {
        // A drop list's template height is its dropped list's; the window
        // itself is the closed field, as Windows makes it.
        HWND ctl = CreateWindowEx(0, c.className.c_str(), c.text.c_str(), c.style, c.x, c.y, c.w, c.h, h,
                                  reinterpret_cast<HMENU>(intptr_t(c.id)), module, nullptr);
        if (!ctl) {
            std::fprintf(stderr, "[dialog] %s: control %d of class %s could not be made\n", t.name.c_str(), c.id,
                         c.className.c_str());
            continue;
        }
        SendMessage(ctl, WM_SETFONT, WPARAM(reinterpret_cast<uintptr_t>(font)), 0);
    }
    SendMessage(h, WM_SETFONT, WPARAM(reinterpret_cast<uintptr_t>(font)), 0);
    DeleteObject(font);  // the controls draw with their own; the handle is only reported
    HWND focus = FirstTabStop(h);
    if (SendMessage(h, WM_INITDIALOG, WPARAM(reinterpret_cast<uintptr_t>(focus)), param) && focus && IsWindow(focus))
        SetFocus(focus);
    if (!IsWindow(h)) return nullptr;
    if (t.style & WS_VISIBLE) ShowWindow(h, child ? SW_SHOWNA : SW_SHOW);
    return h;
}

namespace {

HWND MakeDialog(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM param)
{
    DialogTemplate t;
    std::string why;
    if (!LoadDialogTemplate(module, name, &t, &why)) {
        ReportOnce("template:" + DialogTemplatePath(module, name) + why, "cannot open the dialog: " + why);
        return nullptr;
    }
    return CreateDialogFromTemplate(t, module, owner, proc, param, false);
}

} // namespace

HWND CreateDialogParam(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM param)
{
    return MakeDialog(module, name, owner, proc, param);
}

HWND CreateDialog(HINSTANCE module, const char* name, HWND owner, DLGPROC proc)
{
    return CreateDialogParam(module, name, owner, proc, 0);
}

INT_PTR DialogBoxParam(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM param)
{
    HWND h = MakeDialog(module, name, owner, proc, param);
    if (!h) return -1;
    return RunModalDialog(h, owner);
}

INT_PTR RunModalDialog(HWND h, HWND owner)
{
    DialogInfo* d = InfoOf(h);
    if (!d) return -1;
    d->modal = true;
    d->running = true;
    bool reenable = false;
    if (owner && IsWindowEnabled(owner) && !d->ended) {
        EnableWindow(owner, 0);
        reenable = true;
    }
    if (!d->ended) ShowWindow(h, SW_SHOW);
    while ((d = InfoOf(h)) && !d->ended) {
        MSG m;
        if (!GetMessage(&m, nullptr, 0, 0)) {
            if (m.lParam == kNoMessageCanCome) {
                char cap[256];
                GetWindowText(h, cap, sizeof cap);
                std::fprintf(stderr, "[dialog] %s: nothing more can happen; closed as by the user\n", cap);
                SendMessage(h, WM_CLOSE, 0, 0);
                if ((d = InfoOf(h)) && !d->ended) EndDialog(h, IDCANCEL);
                continue;
            }
            PostQuitMessage(int(m.wParam));
            if ((d = InfoOf(h)) && !d->ended) EndDialog(h, 0);
            break;
        }
        if (!IsDialogMessage(h, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    INT_PTR result = d ? d->result : 0;
    if (d) d->running = false;
    if (reenable && IsWindow(owner)) EnableWindow(owner, 1);
    if (IsWindow(h)) DestroyWindow(h);
    return result;
}

INT_PTR DialogBox(HINSTANCE module, const char* name, HWND owner, DLGPROC proc)
{
    return DialogBoxParam(module, name, owner, proc, 0);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogInfo* d = InfoOf(dialog);
    if (!d) return 0;
    d->ended = true;
    d->result = result;
    // Hidden at once, as on Windows; the modal loop destroys it.
    if (d->modal && d->owner && IsWindow(d->owner)) EnableWindow(d->owner, 1);
    ShowWindow(dialog, SW_HIDE);
    return 1;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
    if (!msg || !IsWindow(dialog)) return 0;
    HWND target = msg->hwnd;
    bool inside = false;
    for (HWND p = target; p; p = GetParent(p))
        if (p == dialog) inside = true;
    if (!inside) return 0;
    if (msg->message == WM_KEYDOWN) {
        HWND focus = GetFocus();
        DWORD fs = focus ? DWORD(GetWindowLongPtr(focus, GWL_STYLE)) : 0;
        char cls[32] = "";
        if (focus) GetClassName(focus, cls, sizeof cls);
        bool multiEdit = EqualNoCase(cls, "Edit") && (fs & ES_MULTILINE);
        DialogInfo* d = InfoOf(dialog);
        switch (msg->wParam) {
        case VK_RETURN:
            if (multiEdit) break;
            {
                // A push button with the focus is pressed; else the default.
                int id = d ? d->defaultId : IDOK;
                DWORD type = fs & BS_TYPEMASK;
                if (EqualNoCase(cls, "Button") && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) &&
                    GetParent(focus) == dialog)
                    id = GetDlgCtrlID(focus);
                HWND b = GetDlgItem(dialog, id);
                if (!b || IsWindowEnabled(b))
                    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(unsigned(id), BN_CLICKED), LPARAM(reinterpret_cast<intptr_t>(b)));
            }
            return 1;
        case VK_ESCAPE: {
            HWND b = GetDlgItem(dialog, IDCANCEL);
            if (!b || IsWindowEnabled(b))
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(reinterpret_cast<intptr_t>(b)));
            return 1;
        }
        case VK_TAB: MoveFocus(dialog, GetKeyState(VK_SHIFT) < 0); return 1;
        default: break;
        }
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return 1;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text)
{
    HWND c = Item(dialog, id);
    return c ? SetWindowText(c, text ? text : "") : 0;
}

UINT GetDlgItemText(HWND dialog, int id, char* out, int size)
{
    if (!out || size <= 0) return 0;
    out[0] = '\0';
    HWND c = Item(dialog, id);
    if (!c) return 0;
    return UINT(std::max(0, GetWindowText(c, out, size)));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    std::string s = isSigned ? std::to_string(int(value)) : std::to_string(value);
    return SetDlgItemText(dialog, id, s.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned)
{
    if (ok) *ok = 0;
    HWND c = Item(dialog, id);
    if (!c) return 0;
    char buf[64];
    GetWindowText(c, buf, sizeof buf);
    const char* p = buf;
    while (*p == ' ' || *p == '\t') ++p;
    bool neg = false;
    if (isSigned && *p == '-') { neg = true; ++p; }
    if (*p < '0' || *p > '9') return 0;
    uint64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + uint64_t(*p - '0');
        if (v > 0xFFFFFFFFull) return 0;
    }
    while (*p == ' ') ++p;
    if (*p) return 0;
    if (isSigned && (neg ? v > 0x80000000ull : v > 0x7FFFFFFFull)) return 0;
    if (ok) *ok = 1;
    return neg ? UINT(-int64_t(v)) : UINT(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND c = Item(dialog, id);
    if (!c) return 0;
    SendMessage(c, BM_SETCHECK, check, 0);
    return 1;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND c = Item(dialog, id);
    return c ? UINT(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    if (!IsWindow(dialog)) return 0;
    bool any = false;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(c);
        if (id < firstId || id > lastId) continue;
        SendMessage(c, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
        any = true;
    }
    if (!any) Item(dialog, checkId);
    return any ? 1 : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND c = Item(dialog, id);
    return c ? SendMessage(c, message, wParam, lParam) : 0;
}

HMENU GetSystemMenu(HWND window, BOOL)
{
    if (!IsWindow(window) || !(GetWindowLongPtr(window, GWL_STYLE) & WS_SYSMENU)) return nullptr;
    return reinterpret_cast<HMENU>(window);
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags)
{
    HWND w = reinterpret_cast<HWND>(menu);
    DialogInfo* d = InfoOf(w);
    if (!d || (flags & 0x400) || id != SC_CLOSE) return -1;  // MF_BYPOSITION is not kept
    BOOL old = d->closeEnabled ? MF_ENABLED : MF_GRAYED;
    d->closeEnabled = !(flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

bool SystemCloseEnabled(HWND window)
{
    DialogInfo* d = InfoOf(window);
    return d ? d->closeEnabled : IsWindow(window);
}

std::vector<HWND> OpenDialogs()
{
    std::vector<HWND> out;
    for (HWND h : Reg().order)
        if (InfoOf(h)) out.push_back(h);
    return out;
}

bool IsDialog(HWND window) { return InfoOf(window) != nullptr; }

std::string DialogName(HWND dialog)
{
    DialogInfo* d = InfoOf(dialog);
    return d ? d->name : "";
}

bool DialogIsModalRunning(HWND dialog)
{
    DialogInfo* d = InfoOf(dialog);
    return d && d->running && !d->ended;
}

namespace {

std::string Quoted(const std::string& s)
{
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

void DumpInto(HWND dialog, int depth, std::string* out)
{
    std::string pad(size_t(depth) * 2, ' ');
    char cap[512];
    GetWindowText(dialog, cap, sizeof cap);
    std::string name = DialogName(dialog);
    *out += pad + "dialog" + (name.empty() ? "" : " " + name) + " " + Quoted(cap);
    if (!IsWindowEnabled(dialog)) *out += " disabled";
    if (!(GetWindowLongPtr(dialog, GWL_STYLE) & WS_VISIBLE)) *out += " hidden";
    if (!SystemCloseEnabled(dialog)) *out += " close-greyed";
    *out += "\n";
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (IsDialog(c) || IsDialogClass(c)) {
            DumpInto(c, depth + 1, out);
            continue;
        }
        std::string line = ControlDump(c);
        if (line.empty()) {
            char cls[64];
            GetClassName(c, cls, sizeof cls);
            line = std::to_string(GetDlgCtrlID(c)) + " window " + cls;
        }
        *out += pad + "  " + line + "\n";
    }
}

} // namespace

std::string DialogDump(HWND dialog)
{
    if (!IsWindow(dialog)) return "";
    Surface picture;
    PresentWindow(dialog, &picture);
    std::string out;
    DumpInto(dialog, 0, &out);
    // The tooltips it owns: top-level windows of that class, owned by it.
    for (HWND h = FindWindow(TOOLTIPS_CLASS, nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char cls[32];
        GetClassName(h, cls, sizeof cls);
        if (!EqualNoCase(cls, TOOLTIPS_CLASS) || GetWindow(h, GW_OWNER) != dialog) continue;
        std::string tips = TooltipDump(h);
        std::istringstream in(tips);
        std::string line;
        while (std::getline(in, line)) out += "  " + line + "\n";
    }
    return out;
}

namespace {

void LayoutInto(HWND top, HWND dialog, std::string* out)
{
    std::string name = DialogName(dialog);
    int index = 0;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(c, &r);
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ScreenToClient(top, &a);
        ScreenToClient(top, &b);
        bool dialogChild = IsDialog(c) || IsDialogClass(c);
        std::string kind = dialogChild ? "dialog" : ControlKind(c);
        if (kind.empty()) kind = "window";
        char cls[64] = "";
        GetClassName(c, cls, sizeof cls);
        std::string text = kind == "combo" ? [&] {
            char buf[1024] = "";
            SendMessage(c, WM_GETTEXT, sizeof buf, LPARAM(reinterpret_cast<intptr_t>(buf)));
            return std::string(buf);
        }() : StoredWindowText(c);
        *out += "control " + (name.empty() ? std::string("-") : name) + " " + std::to_string(index) + " " +
                std::to_string(GetDlgCtrlID(c)) + " " + kind + " " + std::to_string(a.x) + " " + std::to_string(a.y) +
                " " + std::to_string(b.x) + " " + std::to_string(b.y) + " " +
                (IsWindowVisible(c) ? "shown" : "hidden") + " " + Quoted(text) + "\n";
        ++index;
        if (dialogChild) LayoutInto(top, c, out);
    }
}

} // namespace

std::string DialogLayout(HWND dialog)
{
    if (!IsWindow(dialog)) return "";
    Surface picture;
    if (!PresentWindow(dialog, &picture)) return "";
    RECT outer{};
    GetWindowRect(dialog, &outer);
    std::string out = "screen " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " " +
                      std::to_string(GetSystemMetrics(SM_CYSCREEN)) + "\n";
    out += "window " + std::to_string(outer.left) + " " + std::to_string(outer.top) + " " +
           std::to_string(outer.right - outer.left) + " " + std::to_string(outer.bottom - outer.top) + " " +
           std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    LayoutInto(dialog, dialog, &out);
    for (const TextRecord& t : picture.texts) {
        auto n = [](int v) { return std::to_string(v); };
        out += "text " + n(t.left) + " " + n(t.top) + " " + n(t.right) + " " + n(t.bottom) + " " + n(t.shown.left) +
               " " + n(t.shown.top) + " " + n(t.shown.right) + " " + n(t.shown.bottom) + " " + Quoted(t.text) + "\n";
    }
    return out;
}

int SaveDialogFrame(HWND dialog, const std::string& hostBase)
{
    Surface picture;
    if (!PresentWindow(dialog, &picture)) return 0;
    std::string dump = DialogDump(dialog);
    return SaveSurfacePng(picture, hostBase + ".png") && SaveTextFile(hostBase + ".txt", dump);
}

void ResetDialogReports() { Reg().reported.clear(); }

} // namespace win
