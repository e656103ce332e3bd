#include "platform/win/propsheet.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace win {
namespace {

constexpr int kMargin = 6;
constexpr int kTabsH = 20;
constexpr int kButtonW = 75;
constexpr int kButtonH = 23;

struct Page {
    PROPSHEETPAGE psp{};
    DialogTemplate t;
    std::string title;
    HWND hwnd = nullptr;
    bool changed = false;
    bool refused = false;  // its create callback said no
};

struct Sheet {
    PROPSHEETHEADER header{};
    std::vector<Page> pages;
    HWND hwnd = nullptr;
    HWND tabs = nullptr;
    int cur = -1;
    bool applied = false;  // an Apply went through: a Cancel still says so
};

std::unordered_map<HWND, Sheet*>& Sheets()
{
    static std::unordered_map<HWND, Sheet*> m;
    return m;
}

Sheet* SheetOf(HWND h)
{
    if (!IsWindow(h)) return nullptr;
    auto it = Sheets().find(h);
    return it == Sheets().end() ? nullptr : it->second;
}

LONG_PTR PageNotify(Sheet* s, HWND page, UINT code, LPARAM lp)
{
    PSHNOTIFY n{};
    n.hdr.hwndFrom = s->hwnd;
    n.hdr.idFrom = 0;
    n.hdr.code = code;
    n.lParam = lp;
    return SendMessage(page, WM_NOTIFY, 0, LPARAM(reinterpret_cast<intptr_t>(&n)));
}

void UpdateApply(Sheet* s)
{
    bool any = false;
    for (const Page& p : s->pages) any = any || p.changed;
    if (HWND apply = GetDlgItem(s->hwnd, ID_APPLY_NOW)) EnableWindow(apply, any ? 1 : 0);
}

bool MakePage(Sheet* s, int i)
{
    Page& p = s->pages[size_t(i)];
    if (p.hwnd) return true;
    if (p.refused) return false;
    if ((p.psp.dwFlags & PSP_USECALLBACK) && p.psp.pfnCallback && !p.psp.pfnCallback(nullptr, PSPCB_CREATE, &p.psp)) {
        p.refused = true;
        return false;
    }
    DialogTemplate t = p.t;
    t.style &= ~WS_VISIBLE;
    t.style &= ~(WS_CAPTION | WS_SYSMENU);
    t.x = kMargin;
    t.y = kMargin + kTabsH + 2;
    p.hwnd = CreateDialogFromTemplate(t, p.psp.hInstance, s->hwnd, p.psp.pfnDlgProc,
                                      LPARAM(reinterpret_cast<intptr_t>(&p.psp)), true);
    return p.hwnd != nullptr;
}

bool Activate(Sheet* s, int i, bool leaveCheck)
{
    if (i < 0 || size_t(i) >= s->pages.size()) return false;
    if (i == s->cur) return true;
    HWND old = s->cur >= 0 ? s->pages[size_t(s->cur)].hwnd : nullptr;
    if (old && leaveCheck && PageNotify(s, old, PSN_KILLACTIVE, 0)) return false;
    if (!MakePage(s, i)) return false;
    HWND now = s->pages[size_t(i)].hwnd;
    if (PageNotify(s, now, PSN_SETACTIVE, 0) == -1) return false;
    if (old && IsWindow(old)) ShowWindow(old, SW_HIDE);
    ShowWindow(now, SW_SHOWNA);
    s->cur = i;
    SendMessage(s->tabs, TCM_SETCURSEL, WPARAM(i), 0);
    return true;
}

bool Apply(Sheet* s, bool closing)
{
    HWND cur = s->cur >= 0 ? s->pages[size_t(s->cur)].hwnd : nullptr;
    if (cur && PageNotify(s, cur, PSN_KILLACTIVE, 0)) return false;
    for (size_t i = 0; i < s->pages.size(); ++i) {
        HWND page = s->pages[i].hwnd;
        if (!page || !IsWindow(page)) continue;
        LONG_PTR r = PageNotify(s, page, PSN_APPLY, closing ? 1 : 0);
        if (r == PSNRET_INVALID) {
            Activate(s, int(i), false);
            return false;
        }
        if (r == PSNRET_INVALID_NOCHANGEPAGE) return false;
    }
    for (Page& p : s->pages) p.changed = false;
    s->applied = true;
    UpdateApply(s);
    return true;
}

void Cancel(Sheet* s)
{
    for (Page& p : s->pages)
        if (p.hwnd && IsWindow(p.hwnd)) PageNotify(s, p.hwnd, PSN_RESET, 0);
    EndDialog(s->hwnd, s->applied ? 1 : 0);
}

INT_PTR Answer(HWND h, LONG_PTR value)
{
    SetWindowLongPtr(h, DWLP_MSGRESULT, value);
    return 1;
}

INT_PTR SheetProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_INITDIALOG) {
        Sheet* s = reinterpret_cast<Sheet*>(lp);
        s->hwnd = h;
        s->tabs = GetDlgItem(h, IDC_SHEET_TABS);
        Sheets()[h] = s;
        for (const Page& p : s->pages) {
            TCITEM it{};
            it.mask = TCIF_TEXT;
            std::string title = p.title;
            it.pszText = title.data();
            SendMessage(s->tabs, TCM_INSERTITEM, WPARAM(0x7FFF), LPARAM(reinterpret_cast<intptr_t>(&it)));
        }
        if ((s->header.dwFlags & PSH_USECALLBACK) && s->header.pfnCallback)
            s->header.pfnCallback(h, PSCB_INITIALIZED, 0);
        UpdateApply(s);
        int start = int(std::min<UINT>(s->header.nStartPage, UINT(s->pages.size() - 1)));
        if (!Activate(s, start, false))
            for (int i = 0; i < int(s->pages.size()) && s->cur < 0; ++i) Activate(s, i, false);
        return 1;
    }
    Sheet* s = SheetOf(h);
    if (!s) return 0;
    switch (m) {
    case WM_COMMAND:
        switch (LOWORD(unsigned(wp))) {
        case IDOK:
            if (Apply(s, true)) EndDialog(h, 1);
            return 1;
        case IDCANCEL: Cancel(s); return 1;
        case ID_APPLY_NOW: Apply(s, false); return 1;
        }
        return 0;
    case WM_NOTIFY: {
        const NMHDR* n = reinterpret_cast<const NMHDR*>(lp);
        if (!n || n->hwndFrom != s->tabs) return 0;
        if (n->code == TCN_SELCHANGE) {
            int want = int(SendMessage(s->tabs, TCM_GETCURSEL, 0, 0));
            if (!Activate(s, want, true)) SendMessage(s->tabs, TCM_SETCURSEL, WPARAM(s->cur), 0);
        }
        return Answer(h, 0);
    }
    case PSM_SETCURSEL: return Answer(h, Activate(s, int(wp), true) ? 1 : 0);
    case PSM_CHANGED:
    case PSM_UNCHANGED:
        for (Page& p : s->pages)
            if (p.hwnd && p.hwnd == reinterpret_cast<HWND>(wp)) p.changed = m == PSM_CHANGED;
        UpdateApply(s);
        return Answer(h, 0);
    case PSM_APPLY: return Answer(h, Apply(s, false) ? 1 : 0);
    case PSM_PRESSBUTTON: {
        int id = wp == PSBTN_OK ? IDOK : wp == PSBTN_CANCEL ? IDCANCEL : wp == PSBTN_APPLYNOW ? ID_APPLY_NOW : 0;
        HWND b = GetDlgItem(h, id);
        if (id && (!b || IsWindowEnabled(b))) PostMessage(h, WM_COMMAND, MAKEWPARAM(unsigned(id), BN_CLICKED), LPARAM(reinterpret_cast<intptr_t>(b)));
        return Answer(h, 0);
    }
    case PSM_GETCURRENTPAGEHWND:
        return Answer(h, s->cur >= 0 ? LONG_PTR(reinterpret_cast<intptr_t>(s->pages[size_t(s->cur)].hwnd)) : 0);
    case PSM_GETTABCONTROL: return Answer(h, LONG_PTR(reinterpret_cast<intptr_t>(s->tabs)));
    case WM_NCDESTROY: Sheets().erase(h); return 0;
    }
    return 0;
}

} // namespace

INT_PTR PropertySheet(const PROPSHEETHEADER* header)
{
    if (!header || !(header->dwFlags & PSH_PROPSHEETPAGE) || !header->ppsp || header->nPages == 0 ||
        header->nPages > 64) {
        std::fprintf(stderr, "[dialog] property sheet: no pages given as structures\n");
        return -1;
    }
    auto s = std::make_unique<Sheet>();
    s->header = *header;
    int maxW = 0, maxH = 0;
    for (UINT i = 0; i < header->nPages; ++i) {
        Page p;
        p.psp = header->ppsp[i];
        std::string why;
        if (!LoadDialogTemplate(p.psp.hInstance, p.psp.pszTemplate, &p.t, &why)) {
            std::fprintf(stderr, "[dialog] property sheet: page %u: %s\n", i, why.c_str());
            return -1;
        }
        DialogTemplateToPixels(&p.t);
        p.title = (p.psp.dwFlags & PSP_USETITLE) && p.psp.pszTitle ? p.psp.pszTitle : p.t.caption;
        maxW = std::max(maxW, p.t.width);
        maxH = std::max(maxH, p.t.height);
        s->pages.push_back(std::move(p));
    }
    for (Page& p : s->pages)
        if ((p.psp.dwFlags & PSP_USECALLBACK) && p.psp.pfnCallback) p.psp.pfnCallback(nullptr, PSPCB_ADDREF, &p.psp);

    DialogTemplate t;
    t.pixels = true;
    t.caption = header->pszCaption ? header->pszCaption : "";
    t.width = maxW + 2 * kMargin;
    t.height = kMargin + kTabsH + 2 + maxH + 8 + kButtonH + kMargin;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    DLGTEMPLATE dt{t.style, 0, 0, 0, 0, int16_t(std::min(t.width, 32767)), int16_t(std::min(t.height, 32767))};
    if ((header->dwFlags & PSH_USECALLBACK) && header->pfnCallback)
        header->pfnCallback(nullptr, PSCB_PRECREATE, LPARAM(reinterpret_cast<intptr_t>(&dt)));
    t.style = dt.style & ~WS_VISIBLE;
    DialogControlTemplate tabs;
    tabs.kind = "tab";
    tabs.className = WC_TABCONTROL;
    tabs.id = IDC_SHEET_TABS;
    tabs.x = kMargin;
    tabs.y = kMargin;
    tabs.w = maxW;
    tabs.h = kTabsH;
    tabs.style = WS_CHILD | WS_VISIBLE;
    t.controls.push_back(tabs);
    struct { int id; const char* text; DWORD type; } buttons[] = {
        {IDOK, "OK", BS_DEFPUSHBUTTON}, {IDCANCEL, "Cancel", BS_PUSHBUTTON}, {ID_APPLY_NOW, "&Apply", BS_PUSHBUTTON}};
    int by = t.height - kMargin - kButtonH;
    int n = (header->dwFlags & PSH_NOAPPLYNOW) ? 2 : 3;
    for (int i = 0; i < n; ++i) {
        DialogControlTemplate b;
        b.kind = "button";
        b.className = "Button";
        b.id = buttons[i].id;
        b.text = buttons[i].text;
        b.w = kButtonW;
        b.h = kButtonH;
        b.x = t.width - kMargin - (n - i) * (kButtonW + kMargin) + kMargin;
        b.y = by;
        b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | buttons[i].type;
        t.controls.push_back(b);
    }
    HWND h = CreateDialogFromTemplate(t, header->hInstance, header->hwndParent, SheetProc,
                                      LPARAM(reinterpret_cast<intptr_t>(s.get())), false);
    INT_PTR result = -1;
    if (h) result = RunModalDialog(h, header->hwndParent);
    Sheets().erase(h);
    for (Page& p : s->pages)
        if ((p.psp.dwFlags & PSP_USECALLBACK) && p.psp.pfnCallback) p.psp.pfnCallback(nullptr, PSPCB_RELEASE, &p.psp);
    return result;
}

bool IsPropertySheet(HWND window) { return SheetOf(window) != nullptr; }

int SheetPageCount(HWND sheet)
{
    Sheet* s = SheetOf(sheet);
    return s ? int(s->pages.size()) : 0;
}

int SheetCurrentPage(HWND sheet)
{
    Sheet* s = SheetOf(sheet);
    return s ? s->cur : -1;
}

std::string SheetPageTitle(HWND sheet, int index)
{
    Sheet* s = SheetOf(sheet);
    if (!s || index < 0 || size_t(index) >= s->pages.size()) return "";
    return s->pages[size_t(index)].title;
}

HWND SheetPage(HWND sheet, int index)
{
    Sheet* s = SheetOf(sheet);
    if (!s || index < 0 || size_t(index) >= s->pages.size()) return nullptr;
    return s->pages[size_t(index)].hwnd;
}

} // namespace win
