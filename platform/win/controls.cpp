/*
 * Implements the common Windows controls as window classes that share one window procedure,
 * ControlProc. RegisterSystemClass registers a class by name; WM_CREATE then makes a ControlState
 * for the window, later messages look it up by handle, and WM_NCDESTROY frees it. Messages change
 * that state and ask for a repaint, PaintControl draws from it, and user actions are told to the
 * parent through WM_COMMAND, WM_NOTIFY or WM_HSCROLL. The functions after the procedure describe a
 * control as text, find points to click in it, or act on it as a user would.
 */
#include "platform/win/controls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/text_util.h"

namespace win {
namespace {

// The character cell of the dialog font. CreateDialogFont asks for this size, and tab widths are
// worked out from it without measuring text.
constexpr int kCellW = 6;
constexpr int kCellH = 13;
constexpr int kHeaderH = 18;  // list-view column headers
constexpr int kRowH = 16;     // list-view and list-box rows
constexpr int kScrollW = 16;  // a scroll bar's width
constexpr int kEditLimit = 30000;
constexpr size_t kMaxItems = 100000;  // entries a list keeps, as the real ones run out
// Equals -2147483648, well apart from the -1 and -2 the handlers return as errors. ControlProc
// passes a message answered with this on to DefWindowProc.
constexpr LRESULT kNotMine = LRESULT(-0x7FFFFFFF) - 1; // a message the control family does not take

enum class Kind { Static, Button, Edit, Combo, ListBox, ListView, Trackbar, Progress, Tooltip, Tab };

// One line of a combo box or list box, or one tab. The selected flag is set by LB_SETSEL and is
// separate from ControlState::cur, the single current entry.
struct Entry {
    std::string text;
    LPARAM data = 0;
    bool selected = false;
};

struct LvColumn {
    std::string text;
    int width = 80;
    int fmt = LVCFMT_LEFT;
};

// A list-view row. Its texts may be fewer than the columns, and readers take a missing one as
// empty.
struct LvItem {
    std::vector<std::string> texts;  // one per column, grown as set
    LPARAM param = 0;
    UINT state = 0;
};

// A control a tooltip speaks for. Tools are found again by id alone when they are deleted or given
// a new text.
struct Tool {
    HWND control = nullptr;
    uintptr_t id = 0;
    UINT flags = 0;
    std::string text;
};

// One structure serves all kinds, and each kind uses only some of the fields. Handlers get it from
// StateOf and must not keep the pointer once the window may be gone.
struct ControlState {
    Kind kind = Kind::Static;
    int check = 0;
    unsigned limit = kEditLimit;
    // Kept so that ControlDump can show it; PaintControl draws no balloon. Hiding it clears only
    // the flag, and the texts stay until the next one is shown.
    std::string balloonTitle, balloonText;
    bool balloon = false;
    // A tab control keeps its tabs here too.
    std::vector<Entry> entries;   // combo, list box
    // Index into entries, or -1 for none. Inserting and deleting entries must move it along, so
    // that it stays on the same entry.
    int cur = -1;
    std::vector<LvColumn> columns;
    std::vector<LvItem> items;
    DWORD exStyle = 0;
    // hi can be set below lo. The code that clamps pos therefore uses max(lo, hi) as its upper
    // bound, because std::clamp needs bounds in order.
    int lo = 0, hi = 100, pos = 0, step = 10;  // trackbar, progress
    int selLo = 0, selHi = 0, page = 20;       // trackbar
    std::vector<Tool> tools;
    bool active = true;
    HFONT font = nullptr;  // WM_SETFONT's, reported back only
    int droppedH = 0;      // a drop list's height when open
    bool dropped = false;
    int top = 0;           // list view: the first row shown
    int left = 0;          // list view: pixels scrolled to the right
};

// The states are held by pointer, so a state keeps its address when other controls are created
// while one of its handlers is running.
std::unordered_map<HWND, std::unique_ptr<ControlState>>& States()
{
    static std::unordered_map<HWND, std::unique_ptr<ControlState>> m;
    return m;
}

// Null for a window that is gone or that is not one of these controls, so the functions callable
// from outside test the result before using it.
ControlState* StateOf(HWND h)
{
    if (!IsWindow(h)) return nullptr;
    auto it = States().find(h);
    return it == States().end() ? nullptr : it->second.get();
}

DWORD StyleOf(HWND h) { return DWORD(GetWindowLongPtr(h, GWL_STYLE)); }

// The buffer has room for the terminator, and the string is then cut to the length really copied,
// which may differ from the length asked for first.
std::string TextOf(HWND h)
{
    int n = GetWindowTextLength(h);
    std::string s(size_t(n) + 1, '\0');
    int got = GetWindowText(h, s.data(), n + 1);
    s.resize(size_t(std::max(got, 0)));
    return s;
}

// Copies into a caller's buffer of `size` characters, cut and terminated.
LRESULT CopyCut(const std::string& text, char* out, long size)
{
    if (!out || size <= 0) return 0;
    // Leaves one place for the terminator: "Airport" into a size of 5 gives "Airp" and returns 4.
    size_t n = std::min(text.size(), size_t(size) - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return LRESULT(n);
}

// Sends the control's id in the low word, the notification code in the high word and the window in
// lParam. SendMessage returns only after the parent has handled it, so the parent may have changed
// the control by then.
void Command(HWND h, unsigned code)
{
    HWND parent = GetParent(h);
    if (parent) SendMessage(parent, WM_COMMAND, MAKEWPARAM(unsigned(GetDlgCtrlID(h)), code), LPARAM(reinterpret_cast<intptr_t>(h)));
}

// Fills in the sender; the caller has set the code. Larger records such as NMLISTVIEW pass the
// address of their leading hdr, from which the parent reaches the whole record. Without a parent
// the answer is 0, which a tab control takes as consent to change the tab.
LRESULT Notify(HWND h, NMHDR* hdr)
{
    HWND parent = GetParent(h);
    hdr->hwndFrom = h;
    hdr->idFrom = uintptr_t(GetDlgCtrlID(h));
    return parent ? SendMessage(parent, WM_NOTIFY, WPARAM(hdr->idFrom), LPARAM(reinterpret_cast<intptr_t>(hdr))) : 0;
}

// ---- Drawing ---------------------------------------------------------------

struct Painter {
    HWND h;
    PAINTSTRUCT ps;
    HDC dc;
    HFONT font;
    HGDIOBJ oldFont;
    RECT client;
    // Opens the paint cycle and prepares the font and colours; the destructor closes it, so a
    // painting branch can leave early without any clean-up of its own.
    explicit Painter(HWND w) : h(w)
    {
        dc = BeginPaint(h, &ps);
        font = CreateDialogFont();
        oldFont = SelectObject(dc, font);
        GetClientRect(h, &client);
        SetBkMode(dc, TRANSPARENT);
        // Disabled controls get grey text. Branches that draw highlighted rows set their own
        // colour over this one for each row.
        SetTextColor(dc, IsWindowEnabled(h) ? RGB(0, 0, 0) : RGB(128, 128, 128));
    }
    ~Painter()
    {
        // The old font goes back first, because a font must not be deleted while it is selected
        // into a device context. EndPaint comes last, since dc is valid only until then.
        SelectObject(dc, oldFont);
        DeleteObject(font);
        EndPaint(h, &ps);
    }
    void Fill(RECT r, COLORREF c)
    {
        // The brush lives for this one call, so painting leaves no GDI objects behind.
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    void Frame(RECT r, COLORREF c)
    {
        HBRUSH b = CreateSolidBrush(c);
        FrameRect(dc, &r, b);
        DeleteObject(b);
    }
    void Text(RECT r, const std::string& s, unsigned fmt)
    {
        DrawText(dc, s.c_str(), int(s.size()), &r, fmt);
    }
};

const COLORREF kFace = RGB(212, 208, 200);
const COLORREF kShadow = RGB(128, 128, 128);
const COLORREF kWindow = RGB(255, 255, 255);
const COLORREF kHighlight = RGB(10, 36, 106);

// The low two style bits hold the combo type. A simple combo has its list always open and so is
// not a drop list.
bool IsDropList(HWND h) { return (StyleOf(h) & 3) == CBS_DROPDOWN || (StyleOf(h) & 3) == CBS_DROPDOWNLIST; }

// A list view's rows area and which scroll bars it needs: a bar when it
// holds more rows, or wider rows, than it shows.
struct ListViewLayout {
    RECT rows;  // below the header, inside the border and the bars
    // Whole rows that fit, at least 1.
    int shown = 0;
    int total = 0;  // the columns' width
    bool vbar = false, hbar = false;
};

ListViewLayout LayoutOf(HWND h, const ControlState* st)
{
    RECT c;
    GetClientRect(h, &c);
    ListViewLayout l;
    for (const LvColumn& col : st->columns) l.total += col.width;
    // What remains inside the one-pixel border. The top border lies within the header's height, so
    // only the bottom one is taken off here.
    const int innerW = c.right - 2, innerH = c.bottom - kHeaderH - 1;
    auto fits = [&](int height) { return int(st->items.size()) * kRowH <= height; };
    // Each bar takes room from the other direction, so the two decisions depend on each other. The
    // vertical bar is decided first, as if there were no horizontal one.
    l.vbar = !fits(innerH);
    l.hbar = l.total > innerW - (l.vbar ? kScrollW : 0);
    // The horizontal bar may push out rows that fitted before. With 80 pixels and five rows of 16
    // everything fits, but with the bar only 64 are left and the vertical bar is needed as well.
    // No further pass is needed, as both bars are then on.
    if (l.hbar && !l.vbar) l.vbar = !fits(innerH - kScrollW);
    l.rows = RECT{1, kHeaderH, c.right - 1 - (l.vbar ? kScrollW : 0), c.bottom - 1 - (l.hbar ? kScrollW : 0)};
    // Never below 1, so that paging still moves and ScrollToRow still works in a window too small
    // for one row.
    l.shown = std::max(1, (l.rows.bottom - l.rows.top) / kRowH);
    return l;
}

void ClampScroll(HWND h, ControlState* st)
{
    // Brings the scroll position back into range after rows, columns or the size have changed.
    // With 20 rows and 5 shown, top stays within 0 to 15; when everything fits, both positions
    // become 0.
    ListViewLayout l = LayoutOf(h, st);
    st->top = std::clamp(st->top, 0, std::max(0, int(st->items.size()) - l.shown));
    st->left = std::clamp(st->left, 0, std::max(0, l.total - (l.rows.right - l.rows.left)));
}

// Scrolls a list view so that the row is shown; true when it moved.
bool ScrollToRow(HWND h, ControlState* st, int row)
{
    ListViewLayout l = LayoutOf(h, st);
    int old = st->top;
    // Moves as little as possible: a row above the view becomes the first one shown, a row below
    // it the last. With 5 rows shown from 0, asking for row 7 gives top = 3, which shows rows 3 to
    // 7.
    if (row < st->top) st->top = row;
    else if (row >= st->top + l.shown) st->top = row - l.shown + 1;
    ClampScroll(h, st);
    if (st->top != old) InvalidateRect(h, nullptr, 1);
    return st->top != old;
}

// Draws the control from its state and window text. WM_ERASEBKGND does nothing for these classes,
// so the branches here have to fill the background themselves.
void PaintControl(HWND h, ControlState* st)
{
    Painter p(h);
    RECT c = p.client;
    DWORD style = StyleOf(h);
    std::string text = TextOf(h);
    switch (st->kind) {
    case Kind::Static: {
        if ((style & SS_TYPEMASK) == SS_GRAYRECT) {
            p.Fill(c, kShadow);
            break;
        }
        p.Fill(c, kFace);
        // Only the low two bits choose the alignment; anything but centre and right is drawn to
        // the left.
        unsigned fmt = DT_WORDBREAK | ((style & 3) == SS_CENTER ? DT_CENTER : (style & 3) == SS_RIGHT ? DT_RIGHT : 0);
        p.Text(c, text, fmt);
        break;
    }
    case Kind::Button: {
        DWORD type = style & BS_TYPEMASK;
        p.Fill(c, kFace);
        if (type == BS_GROUPBOX) {
            // The frame starts half a text line down, so that the caption sits across its top
            // edge.
            RECT f{c.left, c.top + kCellH / 2, c.right, c.bottom};
            p.Frame(f, kShadow);
            RECT t{c.left + 6, c.top, c.right - 6, c.top + kCellH};
            // Shrinks t to the size of the caption, so the fill below breaks the frame only behind
            // the text.
            DrawText(p.dc, text.c_str(), int(text.size()), &t, DT_CALCRECT);
            p.Fill(t, kFace);
            p.Text(t, text, DT_SINGLELINE);
        } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                   type == BS_AUTORADIOBUTTON) {
            // Centres the 11-pixel box: a control 17 high puts it at 3 and its mark from 6 to 11.
            // Radio buttons are drawn with the same square box.
            int top = (c.bottom - 11) / 2;
            RECT box{1, top, 12, top + 11};
            p.Fill(box, kWindow);
            p.Frame(box, kShadow);
            if (st->check) {
                RECT mark{4, top + 3, 9, top + 8};
                p.Fill(mark, RGB(0, 0, 0));
            }
            RECT t{16, c.top, c.right, c.bottom};
            p.Text(t, text, DT_SINGLELINE | DT_VCENTER);
        } else {
            p.Frame(c, type == BS_DEFPUSHBUTTON ? RGB(0, 0, 0) : kShadow);
            p.Text(c, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
        break;
    }
    case Kind::Edit: {
        p.Fill(c, (style & ES_READONLY) ? kFace : kWindow);
        p.Frame(c, kShadow);
        RECT t{c.left + 2, c.top + 1, c.right - 2, c.bottom - 1};
        // One star for each byte of the text, so the length shows but not the content.
        std::string shown = (style & ES_PASSWORD) ? std::string(text.size(), '*') : text;
        p.Text(t, shown, (style & ES_MULTILINE) ? DT_WORDBREAK | DT_NOPREFIX : DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        break;
    }
    case Kind::Combo: {
        // The field, one line high; the list under it only while dropped.
        RECT field{c.left, c.top, c.right, IsDropList(h) ? std::min(c.bottom, c.top + ComboFieldHeight()) : c.bottom};
        p.Fill(field, (style & WS_DISABLED) ? kFace : kWindow);
        p.Frame(field, kShadow);
        RECT arrow{field.right - 14, field.top + 1, field.right - 1, field.bottom - 1};
        p.Fill(arrow, kFace);
        p.Frame(arrow, kShadow);
        p.Text(arrow, "v", DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        RECT t{field.left + 3, field.top, field.right - 16, field.bottom};
        // The selected entry wins. Without one the window's own text is shown, which is where a
        // combo that can be typed in has its text.
        std::string shown = st->cur >= 0 && size_t(st->cur) < st->entries.size() ? st->entries[size_t(st->cur)].text : text;
        p.Text(t, shown, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // The open list is painted inside the combo's own window, which CB_SHOWDROPDOWN has made
        // taller. An entry that does not fit whole is left out.
        if (st->dropped && c.bottom > field.bottom) {
            RECT list{c.left, field.bottom, c.right, c.bottom};
            p.Fill(list, kWindow);
            p.Frame(list, RGB(0, 0, 0));
            // One pixel for the list's border. The click handling takes off the same pixel, so the
            // two must be changed together.
            int y = list.top + 1;
            for (size_t i = 0; i < st->entries.size() && y + kRowH <= list.bottom; ++i, y += kRowH) {
                RECT row{list.left + 1, y, list.right - 1, y + kRowH};
                bool sel = int(i) == st->cur;
                if (sel) p.Fill(row, kHighlight);
                SetTextColor(p.dc, sel ? kWindow : RGB(0, 0, 0));
                RECT rt{row.left + 2, row.top, row.right, row.bottom};
                p.Text(rt, st->entries[i].text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
        }
        break;
    }
    case Kind::ListBox: {
        p.Fill(c, kWindow);
        p.Frame(c, kShadow);
        int y = 1;
        for (size_t i = 0; i < st->entries.size() && y < c.bottom; ++i, y += kRowH) {
            RECT row{1, y, c.right - 1, y + kRowH};
            // Lights both the entries marked by LB_SETSEL and the current one, the same test
            // LB_GETSEL answers with.
            bool sel = st->entries[i].selected || int(i) == st->cur;
            if (sel) p.Fill(row, kHighlight);
            SetTextColor(p.dc, sel ? kWindow : RGB(0, 0, 0));
            RECT t{row.left + 2, row.top, row.right, row.bottom};
            p.Text(t, st->entries[i].text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        break;
    }
    case Kind::ListView: {
        p.Fill(c, kWindow);
        p.Frame(c, kShadow);
        // Rows may have been deleted since the last scroll, and the delete messages do not touch
        // top. Clamping here makes sure that painting starts at a row that still suits the list.
        ClampScroll(h, st);
        ListViewLayout l = LayoutOf(h, st);
        // Cells are clipped to the rows area, the header to its strip.
        auto clipped = [&](RECT r, const RECT& area) {
            IntersectRect(&r, &r, &area);
            return r;
        };
        // Ends where the vertical bar begins, so that headers do not run under it.
        RECT strip{1, 1, l.rows.right, kHeaderH};
        // Scrolling to the right moves the first column out on the left. With left = 50 a column
        // 80 wide runs from -49 to 31, and clipping leaves 1 to 31.
        int x = 1 - st->left;
        for (const LvColumn& col : st->columns) {
            RECT hd = clipped(RECT{x, 1, x + col.width, kHeaderH}, strip);
            if (!IsRectEmpty(&hd)) {
                p.Fill(hd, kFace);
                p.Frame(hd, kShadow);
                RECT t = clipped(RECT{x + 3, 1, x + col.width - 2, kHeaderH}, strip);
                p.Text(t, col.text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
            x += col.width;
        }
        int y = l.rows.top;
        bool full = st->exStyle & LVS_EX_FULLROWSELECT;
        for (size_t ri = size_t(st->top); ri < st->items.size(); ++ri) {
            // A row that would be cut off at the bottom is not drawn, in line with the count of
            // whole rows in LayoutOf.
            if (y + kRowH > l.rows.bottom) break;
            const LvItem& it = st->items[ri];
            bool sel = it.state & LVIS_SELECTED;
            x = 1 - st->left;
            for (size_t ci = 0; ci < st->columns.size(); ++ci) {
                const LvColumn& col = st->columns[ci];
                RECT cell = clipped(RECT{x, y, x + col.width, y + kRowH}, l.rows);
                // Without LVS_EX_FULLROWSELECT only the first column shows the selection.
                bool lit = sel && (full || ci == 0);
                if (lit && !IsRectEmpty(&cell)) p.Fill(cell, kHighlight);
                SetTextColor(p.dc, lit ? kWindow : RGB(0, 0, 0));
                RECT t = clipped(RECT{x + 3, y, x + col.width - 2, y + kRowH}, l.rows);
                // A row holds no text for columns that were never set.
                const std::string& s = ci < it.texts.size() ? it.texts[ci] : std::string();
                unsigned align = col.fmt == LVCFMT_RIGHT ? DT_RIGHT : col.fmt == LVCFMT_CENTER ? DT_CENTER : 0;
                if (!IsRectEmpty(&t)) p.Text(t, s, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
                x += col.width;
            }
            y += kRowH;
        }
        // Scroll bars: a groove with a thumb as long as the share shown.
        auto bar = [&](RECT groove, bool vertical, int first, int shown, int total) {
            p.Fill(groove, kFace);
            p.Frame(groove, kShadow);
            int len = vertical ? groove.bottom - groove.top : groove.right - groove.left;
            // The thumb's share of the groove, at least 8 pixels. For a groove of 100 with 5 of 20
            // rows shown it is 25 long; at the last position, row 15, it starts at 75 * 15 / 15 =
            // 75 and ends at the groove's end. The max calls keep the divisors above 0.
            int thumb = std::max(8, int(int64_t(len) * shown / std::max(1, total)));
            int at = int(int64_t(len - thumb) * first / std::max(1, total - shown));
            RECT t = vertical ? RECT{groove.left + 1, groove.top + at, groove.right - 1, groove.top + at + thumb}
                              : RECT{groove.left + at, groove.top + 1, groove.left + at + thumb, groove.bottom - 1};
            p.Fill(t, kShadow);
        };
        if (l.vbar)
            bar(RECT{l.rows.right, 1, l.rows.right + kScrollW, l.rows.bottom}, true, st->top, l.shown,
                int(st->items.size()));
        if (l.hbar)
            bar(RECT{1, l.rows.bottom, l.rows.right, l.rows.bottom + kScrollW}, false, st->left,
                l.rows.right - l.rows.left, l.total);
        break;
    }
    case Kind::Trackbar: {
        p.Fill(c, kFace);
        int mid = c.bottom / 2;
        RECT groove{6, mid - 2, c.right - 6, mid + 2};
        p.Fill(groove, kWindow);
        p.Frame(groove, kShadow);
        int span = std::max(1, st->hi - st->lo);
        // The thumb runs between margins of 6 pixels on both sides. For a width of 112 and a range
        // of 0 to 100, position 50 lies at 6 + 50 * 100 / 100 = 56. The product is taken in 64
        // bits, because a wide range could overflow an int.
        int tx = 6 + int(int64_t(st->pos - st->lo) * (c.right - 12) / span);
        RECT thumb{tx - 3, mid - 8, tx + 3, mid + 8};
        p.Fill(thumb, kShadow);
        break;
    }
    case Kind::Progress: {
        p.Fill(c, kWindow);
        p.Frame(c, kShadow);
        int span = std::max(1, st->hi - st->lo);
        // The position messages do not hold pos within the range, so it is clamped here for
        // drawing only. At a width of 102 and a range of 0 to 100, position 25 fills 25 pixels.
        int w = int(int64_t(std::clamp(st->pos, st->lo, st->hi) - st->lo) * (c.right - 2) / span);
        RECT bar{1, 1, 1 + w, c.bottom - 1};
        p.Fill(bar, kHighlight);
        break;
    }
    // Draws only an empty box. The texts of the tools can be read through TooltipDump.
    case Kind::Tooltip: {
        p.Fill(c, RGB(255, 255, 225));
        p.Frame(c, RGB(0, 0, 0));
        break;
    }
    case Kind::Tab: {
        p.Fill(c, kFace);
        RECT line{0, c.bottom - 1, c.right, c.bottom};
        p.Fill(line, kShadow);
        int x = 2;
        for (size_t i = 0; i < st->entries.size(); ++i) {
            // TabAt and TabPoint use the same width formula. All three have to agree, or clicks
            // land on another tab than the one drawn.
            int w = int(st->entries[i].text.size()) * kCellW + 12;
            bool cur = int(i) == st->cur;
            // The current tab stands 2 pixels higher and covers the line along the bottom; the
            // others stop just above that line.
            RECT t{x, cur ? 0 : 2, x + w, c.bottom - (cur ? 0 : 1)};
            p.Fill(t, cur ? kWindow : kFace);
            p.Frame(t, kShadow);
            p.Text(t, st->entries[i].text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
            x += w;
        }
        break;
    }
    }
}

int TabAt(const ControlState* st, int x)
{
    // Walks the tabs from the same start as the painting. "General" is 7 * 6 + 12 = 54 wide, so as
    // the first tab it takes x from 2 to 55 and the next one starts at 56.
    int left = 2;
    for (size_t i = 0; i < st->entries.size(); ++i) {
        int w = int(st->entries[i].text.size()) * kCellW + 12;
        if (x >= left && x < left + w) return int(i);
        left += w;
    }
    return -1;
}

// ---- Buttons ---------------------------------------------------------------

bool IsRadio(HWND h)
{
    DWORD t = StyleOf(h) & BS_TYPEMASK;
    // The class is tested as well as the style, because the same low style bits mean something
    // else in other control classes.
    char cls[32];
    GetClassName(h, cls, sizeof cls);
    return EqualNoCase(cls, "Button") && (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON);
}

// The radio buttons of h's group: from the sibling with WS_GROUP at or
// before it up to the next one with WS_GROUP.
std::vector<HWND> RadioGroup(HWND h)
{
    std::vector<HWND> sibs;
    HWND parent = GetParent(h);
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) sibs.push_back(c);
    auto at = std::find(sibs.begin(), sibs.end(), h);
    // A window that is not found among the children of its parent forms a group of its own.
    if (at == sibs.end()) return {h};
    // Walks back to the nearest sibling with WS_GROUP, or to the first child when there is none.
    auto first = at;
    while (first != sibs.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
    std::vector<HWND> out;
    for (auto it = first; it != sibs.end(); ++it) {
        // The start may carry WS_GROUP itself; the next one that does begins another group.
        // Controls in between that are not radio buttons are left out but do not end the group.
        if (it != first && (StyleOf(*it) & WS_GROUP)) break;
        if (IsRadio(*it)) out.push_back(*it);
    }
    return out;
}

// Only the automatic types change their own mark. A plain check box or radio button just reports
// the click, and its parent sets the mark with BM_SETCHECK. The parent is told last, so that it
// reads the new state, and st is not used after that.
void ButtonClicked(HWND h, ControlState* st)
{
    DWORD t = StyleOf(h) & BS_TYPEMASK;
    if (t == BS_AUTOCHECKBOX) {
        st->check = st->check ? 0 : 1;
        InvalidateRect(h, nullptr, 1);
    } else if (t == BS_AUTORADIOBUTTON) {
        // The others are cleared by message, so that each changes its own state and is repainted
        // only if it was checked.
        for (HWND r : RadioGroup(h))
            if (r != h) SendMessage(r, BM_SETCHECK, BST_UNCHECKED, 0);
        st->check = 1;
        InvalidateRect(h, nullptr, 1);
    }
    Command(h, BN_CLICKED);
}

// ---- Edits -----------------------------------------------------------------

void EditChanged(HWND h)
{
    InvalidateRect(h, nullptr, 1);
    // EN_UPDATE goes out before EN_CHANGE, and both after the new text is in place, so that the
    // parent can read it in either handler.
    Command(h, EN_UPDATE);
    Command(h, EN_CHANGE);
}

// Types one character. The caret is taken to be at the end of the text, so a character is added
// there and backspace removes the last one.
void EditChar(HWND h, ControlState* st, unsigned char ch)
{
    DWORD style = StyleOf(h);
    if (style & ES_READONLY) return;
    std::string text = TextOf(h);
    if (ch == '\b') {
        if (text.empty()) return;
        size_t cut = text.size() - 1;
        // A line end is stored as two characters but is one keystroke: backspace after "ab\r\n"
        // leaves "ab".
        if (cut > 0 && text[cut] == '\n' && text[cut - 1] == '\r') --cut;
        text.erase(cut);
    } else {
        std::string add;
        if (ch == '\r' || ch == '\n') {
            if (!(style & ES_MULTILINE)) return;
            add = "\r\n";
        } else if (ch == '\t' || ch < 32 || ch == 127) {
            return;
        } else {
            if ((style & ES_NUMBER) && (ch < '0' || ch > '9')) return;
            add = std::string(1, char(ch));
        }
        // The limit counts bytes, and a new line needs two. With a limit of 10 and 9 bytes of
        // text, Enter is refused while a letter still fits.
        if (text.size() + add.size() > st->limit) {
            Command(h, EN_MAXTEXT);
            return;
        }
        text += add;
    }
    // Goes straight to DefWindowProc. ControlProc's own WM_SETTEXT already notifies the parent for
    // single-line edits, so sending that message would notify it twice.
    DefWindowProc(h, WM_SETTEXT, 0, LPARAM(reinterpret_cast<intptr_t>(text.c_str())));
    EditChanged(h);
}

// ---- Lists -----------------------------------------------------------------

int FindEntry(const std::vector<Entry>& e, long start, const char* text, bool exact)
{
    if (!text) return -1;
    size_t n = e.size();
    if (n == 0) return -1;
    // The search begins after start and wraps round, looking at start itself last. With 5 entries
    // and start 3 the order is 4, 0, 1, 2, 3. A start of -1 or one beyond the end begins at 0.
    size_t from = start < 0 || size_t(start) >= n ? 0 : size_t(start) + 1;
    std::string want = LowerAscii(text);
    for (size_t k = 0; k < n; ++k) {
        size_t i = (from + k) % n;
        std::string have = LowerAscii(e[i].text);
        // Letter case is ignored in both forms. Without exact, an entry matches when it begins
        // with the wanted text.
        if (exact ? have == want : have.compare(0, want.size(), want) == 0) return int(i);
    }
    return -1;
}

// Inserts at a given index, or with a negative one in sorted order or at the end. Returns the
// index used, -1 for one past the end, or -2 when the list is full.
LRESULT AddEntry(ControlState* st, long at, const char* text, bool sorted)
{
    if (st->entries.size() >= kMaxItems) return -2;  // CB_ERRSPACE / LB_ERRSPACE
    Entry e;
    e.text = text ? text : "";
    size_t i;
    if (at >= 0) {
        // An index equal to the size is allowed and appends.
        if (size_t(at) > st->entries.size()) return -1;
        i = size_t(at);
    } else if (sorted) {
        // Goes past entries that sort the same, so a new one lands after its equals. This relies
        // on the list already being in order; explicit inserts can break that order, since they do
        // not sort.
        std::string key = LowerAscii(e.text);
        i = 0;
        while (i < st->entries.size() && LowerAscii(st->entries[i].text) <= key) ++i;
    } else {
        i = st->entries.size();
    }
    st->entries.insert(st->entries.begin() + long(i), e);
    // Keeps the same entry current: with cur = 2, an insert at 1 makes it 3.
    if (st->cur >= int(i)) ++st->cur;
    return LRESULT(i);
}

// Goes through long, so that a -1 sent as WPARAM counts as negative and not as a huge index.
bool ValidIndex(const ControlState* st, WPARAM i) { return long(i) >= 0 && size_t(long(i)) < st->entries.size(); }

// Turns the combo and list-box messages into one set of operations, because the two families
// differ only in message numbers and a few return values. None of these operations notifies the
// parent; ControlUserSelect is the path that does.
LRESULT ListMessage(HWND h, ControlState* st, UINT m, WPARAM wp, LPARAM lp, bool combo)
{
    const char* text = reinterpret_cast<const char*>(lp);
    DWORD style = StyleOf(h);
    bool sorted = combo ? (style & CBS_SORT) : (style & LBS_SORT);
    auto changed = [&] { InvalidateRect(h, nullptr, 1); };
    // Both families, told apart by their offsets from their first message.
    UINT base = combo ? CB_ADDSTRING : LB_ADDSTRING;
    enum { Add, Insert, Delete, Reset, SetCur, GetCur, GetText, GetTextLen, Count, Find, FindExact, Select, GetData, SetData, Other };
    int op = Other;
    if (combo) {
        switch (m) {
        case CB_ADDSTRING: op = Add; break;
        case CB_INSERTSTRING: op = Insert; break;
        case CB_DELETESTRING: op = Delete; break;
        case CB_RESETCONTENT: op = Reset; break;
        case CB_SETCURSEL: op = SetCur; break;
        case CB_GETCURSEL: op = GetCur; break;
        case CB_GETLBTEXT: op = GetText; break;
        case CB_GETLBTEXTLEN: op = GetTextLen; break;
        case CB_GETCOUNT: op = Count; break;
        case CB_FINDSTRING: op = Find; break;
        case CB_FINDSTRINGEXACT: op = FindExact; break;
        case CB_SELECTSTRING: op = Select; break;
        case CB_GETITEMDATA: op = GetData; break;
        case CB_SETITEMDATA: op = SetData; break;
        }
    } else {
        switch (m) {
        case LB_ADDSTRING: op = Add; break;
        case LB_INSERTSTRING: op = Insert; break;
        case LB_DELETESTRING: op = Delete; break;
        case LB_RESETCONTENT: op = Reset; break;
        case LB_SETCURSEL: op = SetCur; break;
        case LB_GETCURSEL: op = GetCur; break;
        case LB_GETTEXT: op = GetText; break;
        case LB_GETTEXTLEN: op = GetTextLen; break;
        case LB_GETCOUNT: op = Count; break;
        case LB_FINDSTRING: op = Find; break;
        case LB_FINDSTRINGEXACT: op = FindExact; break;
        case LB_SELECTSTRING: op = Select; break;
        case LB_GETITEMDATA: op = GetData; break;
        case LB_SETITEMDATA: op = SetData; break;
        }
    }
    (void)base;
    switch (op) {
    case Add: { LRESULT r = AddEntry(st, -1, text, sorted); changed(); return r; }
    // An explicit position overrides the sort style, and a negative one means the end.
    case Insert: { LRESULT r = AddEntry(st, long(wp) < 0 ? long(st->entries.size()) : long(wp), text, false); changed(); return r; }
    case Delete:
        if (!ValidIndex(st, wp)) return -1;
        st->entries.erase(st->entries.begin() + long(wp));
        // Deleting the current entry leaves none current. Deleting an earlier one moves the index
        // down, so that it stays on its entry.
        if (st->cur == int(wp)) st->cur = -1;
        else if (st->cur > int(wp)) --st->cur;
        changed();
        return LRESULT(st->entries.size());
    case Reset: st->entries.clear(); st->cur = -1; changed(); return combo ? 1 : 0;
    case SetCur:
        // This is also how a caller clears the selection, by sending -1; the answer is then -1
        // although the request was carried out.
        if (!ValidIndex(st, wp)) { st->cur = -1; changed(); return -1; }
        st->cur = int(wp);
        changed();
        return combo ? LRESULT(wp) : 0;
    case GetCur: return st->cur;
    case GetText:
        // The caller's buffer has no size here, as on Windows: it asks the
        // length first (…GETTEXTLEN).
        if (!ValidIndex(st, wp) || !lp) return -1;
        std::memcpy(reinterpret_cast<char*>(lp), st->entries[wp].text.c_str(), st->entries[wp].text.size() + 1);
        return LRESULT(st->entries[wp].text.size());
    case GetTextLen: return ValidIndex(st, wp) ? LRESULT(st->entries[wp].text.size()) : -1;
    case Count: return LRESULT(st->entries.size());
    case Find: return FindEntry(st->entries, long(wp), text, false);
    case FindExact: return FindEntry(st->entries, long(wp), text, true);
    case Select: {
        // When nothing matches, the selection stays as it was and the answer is -1.
        int i = FindEntry(st->entries, long(wp), text, false);
        if (i >= 0) { st->cur = i; changed(); }
        return i;
    }
    case GetData: return ValidIndex(st, wp) ? st->entries[wp].data : -1;
    case SetData: if (!ValidIndex(st, wp)) return -1; st->entries[wp].data = lp; return 1;
    default: break;
    }
    if (!combo) {
        if (m == LB_SETSEL) {
            long i = long(lp);
            // Here wParam is the on or off value and lParam the index, with -1 for all entries.
            if (i == -1) { for (Entry& e : st->entries) e.selected = wp != 0; changed(); return 0; }
            if (!ValidIndex(st, WPARAM(i))) return -1;
            st->entries[size_t(i)].selected = wp != 0;
            changed();
            return 0;
        }
        if (m == LB_GETSEL) {
            if (!ValidIndex(st, wp)) return -1;
            return (st->entries[wp].selected || int(wp) == st->cur) ? 1 : 0;
        }
        if (m == LB_GETSELCOUNT) {
            LRESULT n = 0;
            for (const Entry& e : st->entries) n += e.selected;
            return n;
        }
    }
    return kNotMine;
}

// ---- List views ------------------------------------------------------------

std::string& ItemText(LvItem& it, size_t col)
{
    // Grows the row up to the wanted column and fills the gap with empty texts. The reference
    // holds only until the row's texts change again.
    if (it.texts.size() <= col) it.texts.resize(col + 1);
    return it.texts[col];
}

// Tells the parent of a state change that has already been made: the new state is read from the
// item, so only the old one has to be passed in.
void ItemChanged(HWND h, ControlState* st, int i, UINT oldState)
{
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_ITEMCHANGED;
    nm.iItem = i;
    nm.uOldState = oldState;
    nm.uNewState = st->items[size_t(i)].state;
    nm.uChanged = LVIF_STATE;
    nm.lParam = st->items[size_t(i)].param;
    Notify(h, &nm.hdr);
}

// Takes `bits` off every item but `keep`, telling the parent of each.
void ClearOthers(HWND h, ControlState* st, int keep, UINT bits)
{
    for (size_t k = 0; k < st->items.size(); ++k)
        if (int(k) != keep && (st->items[k].state & bits)) {
            // The old state is kept before the bits are cleared, because the notification carries
            // both.
            UINT old = st->items[k].state;
            st->items[k].state &= ~bits;
            ItemChanged(h, st, int(k), old);
        }
}

// Changes only the state bits named in mask, for row i or for all rows when i is -1.
void SetItemState(HWND h, ControlState* st, int i, UINT state, UINT mask)
{
    auto one = [&](size_t k) {
        if (k >= st->items.size()) return;
        UINT old = st->items[k].state;
        // With old = 3, state = 0 and mask = 2 the result is 1: the bit in the mask is cleared and
        // the other is kept.
        UINT now = (old & ~mask) | (state & mask);
        // A request that changes nothing sends no notification, so a parent that sets the same
        // state again from its handler does not start a loop.
        if (now == old) return;
        st->items[k].state = now;
        ItemChanged(h, st, int(k), old);
    };
    // Single selection: selecting one clears the others first. One item
    // at most has the focus.
    UINT clear = 0;
    if ((mask & state & LVIS_SELECTED) && (StyleOf(h) & LVS_SINGLESEL)) clear |= LVIS_SELECTED;
    if ((mask & state & LVIS_FOCUSED) && i >= 0) clear |= LVIS_FOCUSED;
    // The others are cleared before the new row is set, so the parent hears of the losses first
    // and never sees two selected rows of a single-selection list on the way.
    if (clear) ClearOthers(h, st, i, clear);
    if (i == -1)
        for (size_t k = 0; k < st->items.size(); ++k) one(k);
    else
        one(size_t(i));
    InvalidateRect(h, nullptr, 1);
}

// Handles the list-view messages. Where an item or column index comes in wParam, it is tested as a
// signed value first, so that -1 is not taken for a very large index.
LRESULT ListViewMessage(HWND h, ControlState* st, UINT m, WPARAM wp, LPARAM lp)
{
    auto changed = [&] { InvalidateRect(h, nullptr, 1); };
    switch (m) {
    case LVM_GETITEMCOUNT: return LRESULT(st->items.size());
    case LVM_INSERTCOLUMN: {
        const LVCOLUMN* c = reinterpret_cast<const LVCOLUMN*>(lp);
        if (!c) return -1;
        LvColumn col;
        if ((c->mask & LVCF_TEXT) && c->pszText) col.text = c->pszText;
        // The bounds keep a wild width from a caller out of the layout sums.
        if (c->mask & LVCF_WIDTH) col.width = std::clamp(c->cx, 0, 4096);
        if (c->mask & LVCF_FMT) col.fmt = c->fmt & 3;
        // A negative index inserts at the front and one past the end appends. The index really
        // used is returned.
        size_t at = std::min(size_t(long(wp) < 0 ? 0 : long(wp)), st->columns.size());
        st->columns.insert(st->columns.begin() + long(at), col);
        // Shifts the texts along with the columns, so that cells stay under their own header. Rows
        // too short to reach the new column need no change.
        for (LvItem& it : st->items)
            if (it.texts.size() > at) it.texts.insert(it.texts.begin() + long(at), std::string());
        changed();
        return LRESULT(at);
    }
    case LVM_DELETECOLUMN:
        if (long(wp) < 0 || size_t(wp) >= st->columns.size()) return 0;
        st->columns.erase(st->columns.begin() + long(wp));
        // Takes the column's cell out of each row that has one, so that later cells move left
        // together with their headers.
        for (LvItem& it : st->items)
            if (it.texts.size() > wp) it.texts.erase(it.texts.begin() + long(wp));
        changed();
        return 1;
    case LVM_GETCOLUMNWIDTH: return long(wp) >= 0 && size_t(wp) < st->columns.size() ? st->columns[wp].width : 0;
    case LVM_SETCOLUMNWIDTH:
        if (long(wp) < 0 || size_t(wp) >= st->columns.size()) return 0;
        // The width comes in the low word as a signed 16-bit number, and a negative one ends up as
        // 0.
        st->columns[wp].width = std::clamp(int(int16_t(LOWORD(unsigned(lp)))), 0, 4096);
        changed();
        return 1;
    case LVM_INSERTITEM: {
        const LVITEM* it = reinterpret_cast<const LVITEM*>(lp);
        if (!it || st->items.size() >= kMaxItems) return -1;
        LvItem item;
        if ((it->mask & LVIF_TEXT) && it->pszText) ItemText(item, 0) = it->pszText;
        if (it->mask & LVIF_PARAM) item.param = it->lParam;
        // A new row takes its state as it is, without a change notification and without clearing
        // other rows.
        if (it->mask & LVIF_STATE) item.state = it->state & it->stateMask;
        // An index past the end appends: with 3 rows, iItem 99 becomes 3. Callers need the
        // returned index to address the row afterwards.
        size_t at = std::min(size_t(std::max(it->iItem, 0)), st->items.size());
        st->items.insert(st->items.begin() + long(at), item);
        changed();
        return LRESULT(at);
    }
    case LVM_SETITEM:
    case LVM_SETITEMTEXT: {
        LVITEM* it = reinterpret_cast<LVITEM*>(lp);
        // LVM_SETITEM names the row in the structure, LVM_SETITEMTEXT in wParam. A null structure
        // becomes -1 here and is refused by the next test.
        int i = m == LVM_SETITEM ? (it ? it->iItem : -1) : int(long(wp));
        // The bound on iSubItem limits how far ItemText can stretch a row.
        if (!it || i < 0 || size_t(i) >= st->items.size() || it->iSubItem < 0 || it->iSubItem > 255) return 0;
        LvItem& item = st->items[size_t(i)];
        if ((m == LVM_SETITEMTEXT || (it->mask & LVIF_TEXT)))
            ItemText(item, size_t(it->iSubItem)) = it->pszText ? it->pszText : "";
        // The value and the state belong to the whole row, so they are taken only with column 0.
        // The state goes through SetItemState, which applies the selection rules and tells the
        // parent.
        if (m == LVM_SETITEM && it->iSubItem == 0) {
            if (it->mask & LVIF_PARAM) item.param = it->lParam;
            if (it->mask & LVIF_STATE) SetItemState(h, st, i, it->state, it->stateMask);
        }
        changed();
        return 1;
    }
    case LVM_GETITEM:
    case LVM_GETITEMTEXT: {
        LVITEM* it = reinterpret_cast<LVITEM*>(lp);
        int i = m == LVM_GETITEM ? (it ? it->iItem : -1) : int(long(wp));
        if (!it || i < 0 || size_t(i) >= st->items.size() || it->iSubItem < 0) return 0;
        LvItem& item = st->items[size_t(i)];
        std::string text = size_t(it->iSubItem) < item.texts.size() ? item.texts[size_t(it->iSubItem)] : "";
        // The text form answers with the copied length. The item form fills in only the fields
        // named in mask and answers 1.
        if (m == LVM_GETITEMTEXT) return CopyCut(text, it->pszText, it->cchTextMax);
        if (it->mask & LVIF_TEXT) CopyCut(text, it->pszText, it->cchTextMax);
        if (it->mask & LVIF_PARAM) it->lParam = item.param;
        if (it->mask & LVIF_STATE) it->state = item.state & it->stateMask;
        return 1;
    }
    case LVM_DELETEITEM:
        if (long(wp) < 0 || size_t(wp) >= st->items.size()) return 0;
        st->items.erase(st->items.begin() + long(wp));
        changed();
        return 1;
    case LVM_DELETEALLITEMS: st->items.clear(); changed(); return 1;
    case LVM_GETNEXTITEM: {
        UINT flags = UINT(lp);
        // wParam is the row to start after, and -1 starts at row 0, so a caller can feed each
        // answer back in to reach the next match.
        for (size_t k = size_t(long(wp) + 1); k < st->items.size(); ++k) {
            UINT s = st->items[k].state;
            if (flags == LVNI_ALL || ((flags & LVNI_SELECTED) && (s & LVIS_SELECTED)) ||
                ((flags & LVNI_FOCUSED) && (s & LVIS_FOCUSED)))
                return LRESULT(k);
        }
        return -1;
    }
    case LVM_SETITEMSTATE: {
        const LVITEM* it = reinterpret_cast<const LVITEM*>(lp);
        if (!it) return 0;
        int i = int(long(wp));
        // -1 is let through, as it stands for all rows.
        if (i < -1 || (i >= 0 && size_t(i) >= st->items.size())) return 0;
        SetItemState(h, st, i, it->state, it->stateMask);
        return 1;
    }
    case LVM_GETITEMSTATE:
        return long(wp) >= 0 && size_t(wp) < st->items.size() ? LRESULT(st->items[wp].state & UINT(lp)) : 0;
    case LVM_GETSELECTEDCOUNT: {
        LRESULT n = 0;
        for (const LvItem& it : st->items) n += (it.state & LVIS_SELECTED) != 0;
        return n;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD old = st->exStyle;
        // A wParam of 0 means that all style bits are replaced; otherwise only those in wParam
        // change.
        DWORD mask = wp ? DWORD(wp) : 0xFFFFFFFFu;
        st->exStyle = (old & ~mask) | (DWORD(lp) & mask);
        changed();
        return LRESULT(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return LRESULT(st->exStyle);
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX: {
        PFNLVCOMPARE cmp = reinterpret_cast<PFNLVCOMPARE>(lp);
        if (!cmp) return 0;
        // The comparison sees the items' values (LVM_SORTITEMS) or their
        // indexes before the sort (LVM_SORTITEMSEX), as on Windows.
        std::vector<size_t> order(st->items.size());
        // Sorts a list of indexes instead of the rows. The comparison function may read rows by
        // their old index while the sort runs, so they have to stay in place until it is done.
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        LPARAM sortArg = LPARAM(wp);
        bool byIndex = m == LVM_SORTITEMSEX;
        // A stable sort: rows that compare equal keep their order, so sorting by one column and
        // then by another leaves the first order within equal rows.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            LPARAM x = byIndex ? LPARAM(a) : st->items[a].param;
            LPARAM y = byIndex ? LPARAM(b) : st->items[b].param;
            return cmp(x, y, sortArg) < 0;
        });
        std::vector<LvItem> sorted;
        sorted.reserve(order.size());
        // Whole rows are moved, so selection, focus and value go along with the texts.
        for (size_t k : order) sorted.push_back(std::move(st->items[k]));
        st->items = std::move(sorted);
        changed();
        return 1;
    }
    case LVM_ENSUREVISIBLE:
        if (long(wp) < 0 || size_t(long(wp)) >= st->items.size()) return 0;
        ScrollToRow(h, st, int(wp));
        return 1;
    case LVM_GETTOPINDEX: return st->top;
    default: return kNotMine;
    }
}

// Which column a client x falls in; -1 past the last.
int ColumnAt(const ControlState* st, int x)
{
    // Starts after the border and knows nothing of scrolling: the caller has to add st->left to x
    // first. A column of width 0 is never hit.
    int left = 1;
    for (size_t i = 0; i < st->columns.size(); ++i) {
        if (x >= left && x < left + st->columns[i].width) return int(i);
        left += st->columns[i].width;
    }
    return -1;
}

UINT KeyFlags()
{
    UINT f = 0;
    // A negative result means that the key is held down.
    if (GetKeyState(VK_SHIFT) < 0) f |= LVKF_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0) f |= LVKF_CONTROL;
    if (GetKeyState(VK_MENU) < 0) f |= LVKF_ALT;
    return f;
}

// Works out what lies under a click, in the order scroll bars, header, rows. The bars are tested
// with the plain x, before the scroll offset is added.
void ListViewClick(HWND h, ControlState* st, int x, int y, bool dbl)
{
    ListViewLayout l = LayoutOf(h, st);
    // A click on a scroll bar scrolls a page towards it.
    if (l.vbar && x >= l.rows.right && y < l.rows.bottom) {
        // The upper half of the bar pages up and the lower half down, by as many rows as are
        // shown; clamping then stops at the ends.
        st->top += y < (l.rows.top + l.rows.bottom) / 2 ? -l.shown : l.shown;
        ClampScroll(h, st);
        InvalidateRect(h, nullptr, 1);
        return;
    }
    if (l.hbar && y >= l.rows.bottom && x < l.rows.right) {
        // Sideways, a page is the visible width of the rows area.
        int page = l.rows.right - l.rows.left;
        st->left += x < (l.rows.left + l.rows.right) / 2 ? -page : page;
        ClampScroll(h, st);
        InvalidateRect(h, nullptr, 1);
        return;
    }
    // From here on x counts from the start of the columns. With left = 50, a click at 40 becomes
    // 90, which is in the second column when the first is 80 wide.
    x += st->left;
    if (y < kHeaderH) {
        int col = ColumnAt(st, x);
        // A double click on a header is ignored, as is a click beyond the last column.
        if (col < 0 || dbl) return;
        NMLISTVIEW nm{};
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iItem = -1;
        nm.iSubItem = col;
        nm.ptAction = POINT{x, y};
        Notify(h, &nm.hdr);
        return;
    }
    // With top = 3, a click at y = 40 gives 3 + (40 - 18) / 16 = 4. Below the rows area there is
    // no row.
    int row = y < l.rows.bottom ? st->top + (y - kHeaderH) / kRowH : -1;
    int col = ColumnAt(st, x);
    // Without full-row selection only the first column counts as the row, as it is the only one
    // highlighted.
    bool hit = row >= 0 && size_t(row) < st->items.size() &&
               (col == 0 || (col > 0 && (st->exStyle & LVS_EX_FULLROWSELECT)));
    if (!hit) row = -1;
    if (!dbl && row >= 0) {
        // A click without SHIFT or CTRL selects its row alone, in every list
        // view; with them the others stay (no range is kept).
        if (!(KeyFlags() & (LVKF_SHIFT | LVKF_CONTROL))) ClearOthers(h, st, row, LVIS_SELECTED);
        // CTRL only adds a row here; a click on a row that is already selected does not take it
        // out.
        SetItemState(h, st, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Sent for misses too, with item -1, so the parent can notice clicks on empty space. It
    // follows the selection change, so the parent finds the new selection in place.
    NMITEMACTIVATE nm{};
    nm.hdr.code = dbl ? NM_DBLCLK : NM_CLICK;
    nm.iItem = row;
    nm.iSubItem = std::max(col, 0);
    nm.ptAction = POINT{x, y};
    nm.uKeyFlags = KeyFlags();
    if (row >= 0) nm.lParam = st->items[size_t(row)].param;
    Notify(h, &nm.hdr);
}

// ---- The one procedure of every control class ------------------------------

Kind KindOfClass(const char* name)
{
    struct { const char* name; Kind kind; } const table[] = {
        {"Static", Kind::Static}, {"Button", Kind::Button}, {"Edit", Kind::Edit}, {"ComboBox", Kind::Combo},
        {"ListBox", Kind::ListBox}, {WC_LISTVIEW, Kind::ListView}, {TRACKBAR_CLASS, Kind::Trackbar},
        {PROGRESS_CLASS, Kind::Progress}, {TOOLTIPS_CLASS, Kind::Tooltip}, {WC_TABCONTROL, Kind::Tab},
    };
    // Names are compared without regard to case, as window class names are. An unlisted name falls
    // back to a static control.
    for (const auto& t : table)
        if (EqualNoCase(name, t.name)) return t.kind;
    return Kind::Static;
}

// Handles creation and destruction first, then messages common to several kinds, then those of the
// control's own kind. What nobody takes ends in DefWindowProc.
LRESULT ControlProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_CREATE) {
        auto st = std::make_unique<ControlState>();
        const CREATESTRUCT* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
        st->kind = KindOfClass(cs->lpszClass);
        if (st->kind == Kind::Trackbar) st->hi = 100;
        // A drop list is made with its dropped height; the window is the
        // closed field.
        if (st->kind == Kind::Combo && ((cs->style & 3) == CBS_DROPDOWN || (cs->style & 3) == CBS_DROPDOWNLIST)) {
            // The full height has to be kept before the window is shrunk, because CB_SHOWDROPDOWN
            // needs it to open the list again.
            st->droppedH = cs->cy;
            if (cs->cy > ComboFieldHeight())
                SetWindowPos(h, nullptr, 0, 0, cs->cx, ComboFieldHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (st->kind == Kind::Progress) st->step = 10;
        // Stored only now, so messages sent by the resize above find no state and get the default
        // handling.
        States()[h] = std::move(st);
        return 0;
    }
    ControlState* st = StateOf(h);
    if (m == WM_NCDESTROY) {
        // This frees what st points to, so nothing below may run for this message.
        States().erase(h);
        return 0;
    }
    // Messages that arrive before WM_CREATE or after WM_NCDESTROY have no state to work on.
    if (!st) return DefWindowProc(h, m, wp, lp);
    switch (m) {
    case WM_PAINT: PaintControl(h, st); return 0;
    // Says that the background is done, so it is not cleared before PaintControl fills it.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: st->font = reinterpret_cast<HFONT>(wp); return 0;
    case WM_GETFONT: return LRESULT(reinterpret_cast<intptr_t>(st->font));
    case WM_GETTEXT:
        // A size that came from a negative int is no size at all.
        if (wp == 0 || wp > 0x7FFFFFFF) return 0;
        // A drop list's text is its selected entry.
        if (st->kind == Kind::Combo && (StyleOf(h) & 3) == CBS_DROPDOWNLIST)
            return CopyCut(st->cur >= 0 && size_t(st->cur) < st->entries.size() ? st->entries[size_t(st->cur)].text : "",
                           reinterpret_cast<char*>(lp), long(wp));
        return DefWindowProc(h, m, wp, lp);
    case WM_GETTEXTLENGTH:
        // Has to answer for the same text as WM_GETTEXT, since callers size their buffer by it.
        if (st->kind == Kind::Combo && (StyleOf(h) & 3) == CBS_DROPDOWNLIST)
            return st->cur >= 0 && size_t(st->cur) < st->entries.size() ? LRESULT(st->entries[size_t(st->cur)].text.size()) : 0;
        return DefWindowProc(h, m, wp, lp);
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(h, m, wp, lp);
        InvalidateRect(h, nullptr, 1);
        // Setting the text from the program notifies the parent for single-line edits but not for
        // multi-line ones. The text is stored first, so the parent reads the new one.
        if (st->kind == Kind::Edit && !(StyleOf(h) & ES_MULTILINE)) {
            Command(h, EN_UPDATE);
            Command(h, EN_CHANGE);
        }
        return r;
    }
    case WM_ENABLE: InvalidateRect(h, nullptr, 1); return 0;
    case WM_SETFOCUS: if (st->kind == Kind::Edit) Command(h, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
        if (st->kind == Kind::Edit) Command(h, EN_KILLFOCUS);
        // An open list closes when the focus leaves, and the selection stays as it was.
        if (st->kind == Kind::Combo && st->dropped) SendMessage(h, CB_SHOWDROPDOWN, 0, 0);
        return 0;
    default: break;
    }
    // Clicks and typing reach only an enabled control.
    bool userInput = m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_LBUTTONDBLCLK || m == WM_CHAR;
    // The message is swallowed with 0 and not passed to DefWindowProc.
    if (userInput && !IsWindowEnabled(h)) return 0;
    switch (st->kind) {
    case Kind::Static: break;
    case Kind::Button:
        switch (m) {
        case BM_GETCHECK: return st->check;
        case BM_SETCHECK:
            // A mark set by the program sends no BN_CLICKED, so the parent can call this from its
            // click handler. An unchanged mark is not repainted.
            if (st->check != int(wp)) {
                st->check = int(wp);
                InvalidateRect(h, nullptr, 1);
            }
            return 0;
        case BM_CLICK: ButtonClicked(h, st); return 0;
        case WM_LBUTTONDOWN: SetFocus(h); return 0;
        case WM_LBUTTONUP: {
            RECT c;
            GetClientRect(h, &c);
            // A click counts when the mouse button is released, and only inside the control. A
            // group box is only a frame and takes no clicks.
            if ((StyleOf(h) & BS_TYPEMASK) != BS_GROUPBOX && PtInRect(&c, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}))
                ButtonClicked(h, st);
            return 0;
        }
        case WM_CHAR:
            if (wp == ' ') ButtonClicked(h, st);
            return 0;
        }
        break;
    case Kind::Edit:
        switch (m) {
        case WM_CHAR: EditChar(h, st, static_cast<unsigned char>(wp)); return 0;
        case WM_LBUTTONDOWN: SetFocus(h); return 0;
        // 0 asks for the largest limit, and anything beyond that is cut to it. Text already in the
        // edit is not shortened.
        case EM_LIMITTEXT: st->limit = wp == 0 || wp > 0x7FFFFFFE ? 0x7FFFFFFE : unsigned(wp); return 0;
        case EM_GETLIMITTEXT: return LRESULT(st->limit);
        case EM_SETREADONLY: {
            DWORD s = StyleOf(h);
            // The flag is kept in the window style, where EditChar, the painting and ControlDump
            // look for it.
            SetWindowLongPtr(h, GWL_STYLE, LONG_PTR(wp ? (s | ES_READONLY) : (s & ~ES_READONLY)));
            InvalidateRect(h, nullptr, 1);
            return 1;
        }
        case EM_GETSEL: {
            // The selection is always empty and at the end of the text, so start and end are both
            // its length. The return value has only 16 bits for each; longer texts need the two
            // pointers.
            unsigned n = unsigned(GetWindowTextLength(h));
            if (wp) *reinterpret_cast<DWORD*>(wp) = n;
            if (lp) *reinterpret_cast<DWORD*>(lp) = n;
            return LRESULT(MAKELPARAM(int(n), int(n)));
        }
        case EM_SETSEL: return 0;
        case EM_REPLACESEL: {
            // The caret is always at the end: the text is added there.
            std::string t = TextOf(h) + (lp ? reinterpret_cast<const char*>(lp) : "");
            // The joined text is cut to the limit, so a long insertion is kept in part instead of
            // being refused.
            if (t.size() > st->limit) t.resize(st->limit);
            DefWindowProc(h, WM_SETTEXT, 0, LPARAM(reinterpret_cast<intptr_t>(t.c_str())));
            EditChanged(h);
            return 0;
        }
        case EM_SHOWBALLOONTIP: {
            const EDITBALLOONTIP* b = reinterpret_cast<const EDITBALLOONTIP*>(lp);
            if (!b) return 0;
            st->balloon = true;
            st->balloonTitle = b->pszTitle ? b->pszTitle : "";
            st->balloonText = b->pszText ? b->pszText : "";
            return 1;
        }
        case EM_HIDEBALLOONTIP: st->balloon = false; return 1;
        }
        break;
    case Kind::Combo:
    case Kind::ListBox: {
        bool combo = st->kind == Kind::Combo;
        if (m == WM_LBUTTONDOWN && !combo) {
            SetFocus(h);
            // Takes off the border pixel: y = 40 gives 39 / 16 = 2, the third entry. List boxes
            // are painted from their first entry, so no scroll offset is added.
            int row = (GET_Y_LPARAM(lp) - 1) / kRowH;
            if (row >= 0 && size_t(row) < st->entries.size()) ControlUserSelect(h, row);
            return 0;
        }
        if (m == WM_LBUTTONDBLCLK && !combo) {
            if (StyleOf(h) & LBS_NOTIFY) Command(h, LBN_DBLCLK);
            return 0;
        }
        if (m == WM_LBUTTONDOWN) {
            SetFocus(h);
            // A click on the closed field opens the list, one on an entry
            // of the open list chooses it, anywhere else closes it.
            if (!st->dropped) {
                SendMessage(h, CB_SHOWDROPDOWN, 1, 0);
            } else {
                // With a field 20 pixels high, y = 40 gives (40 - 20 - 1) / 16 = 1, the second
                // entry.
                int row = (GET_Y_LPARAM(lp) - ComboFieldHeight() - 1) / kRowH;
                // The separate test on y is needed because integer division rounds towards zero: a
                // click on the field just above the list would come out as row 0.
                bool onEntry = GET_Y_LPARAM(lp) > ComboFieldHeight() && row >= 0 && size_t(row) < st->entries.size();
                // The list is closed before the choice is made, so the parent's handler runs with
                // the combo back at its normal size.
                SendMessage(h, CB_SHOWDROPDOWN, 0, 0);
                if (onEntry) ControlUserSelect(h, row);
            }
            return 0;
        }
        if (combo && m == CB_SHOWDROPDOWN) {
            // Opening has no effect on a simple combo, and asking for the state it already has
            // changes nothing.
            bool open = wp != 0 && IsDropList(h);
            if (open == st->dropped) return 1;
            st->dropped = open;
            RECT r;
            GetWindowRect(h, &r);
            // The list is as tall as it was created or as its entries need, whichever is more.
            // Made 100 high with a field of 20 it has 80 pixels, but 10 entries need 10 * 16 + 2 =
            // 162.
            int listH = std::max(st->droppedH - ComboFieldHeight(), int(st->entries.size()) * kRowH + 2);
            SetWindowPos(h, nullptr, 0, 0, r.right - r.left, ComboFieldHeight() + (open ? listH : 0),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            InvalidateRect(h, nullptr, 1);
            // The parent is repainted as well, because a closing list uncovers part of it.
            if (HWND parent = GetParent(h)) InvalidateRect(parent, nullptr, 1);
            return 1;
        }
        if (combo && m == CB_GETDROPPEDSTATE) return st->dropped ? 1 : 0;
        LRESULT r = ListMessage(h, st, m, wp, lp, combo);
        // A real answer ends the message here; kNotMine lets it go on to DefWindowProc.
        if (r != kNotMine) return r;
        break;
    }
    case Kind::ListView: {
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
            SetFocus(h);
            ListViewClick(h, st, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), m == WM_LBUTTONDBLCLK);
            return 0;
        }
        LRESULT r = ListViewMessage(h, st, m, wp, lp);
        if (r != kNotMine) return r;
        break;
    }
    case Kind::Trackbar:
        switch (m) {
        case TBM_GETPOS: return st->pos;
        case TBM_GETRANGEMIN: return st->lo;
        case TBM_GETRANGEMAX: return st->hi;
        case TBM_SETPOS: st->pos = std::clamp(int(lp), st->lo, std::max(st->lo, st->hi)); InvalidateRect(h, nullptr, 1); return 0;
        case TBM_SETRANGE:
            // Both ends are signed 16-bit numbers, so a range may start below zero: a low word of
            // 0xFFF6 is -10.
            st->lo = int(int16_t(LOWORD(unsigned(lp))));
            st->hi = int(int16_t(HIWORD(unsigned(lp))));
            st->pos = std::clamp(st->pos, st->lo, std::max(st->lo, st->hi));
            InvalidateRect(h, nullptr, 1);
            return 0;
        // A new limit pulls the position along, so that it does not stay outside the range.
        case TBM_SETRANGEMIN: st->lo = int(lp); st->pos = std::max(st->pos, st->lo); return 0;
        case TBM_SETRANGEMAX: st->hi = int(lp); st->pos = std::min(st->pos, std::max(st->lo, st->hi)); return 0;
        case TBM_SETTICFREQ: return 0;
        case TBM_SETPAGESIZE: { int old = st->page; st->page = int(lp); return old; }
        case TBM_GETPAGESIZE: return st->page;
        case TBM_SETSEL:
            st->selLo = int(int16_t(LOWORD(unsigned(lp))));
            st->selHi = int(int16_t(HIWORD(unsigned(lp))));
            if (wp) InvalidateRect(h, nullptr, 1);
            return 0;
        case TBM_SETSELSTART: st->selLo = int(lp); return 0;
        case TBM_SETSELEND: st->selHi = int(lp); return 0;
        case TBM_GETSELSTART: return st->selLo;
        case TBM_GETSELEND: return st->selHi;
        case WM_KEYDOWN:
        case WM_KEYUP: {
            // Left and up both lower the position, whichever way the trackbar lies.
            bool back = wp == VK_LEFT || wp == VK_UP, on = wp == VK_RIGHT || wp == VK_DOWN;
            if (!back && !on) return 0;
            HWND parent = GetParent(h);
            LPARAM self = LPARAM(reinterpret_cast<intptr_t>(h));
            if (m == WM_KEYUP) {
                // Letting go of the key ends the move, so a parent that waits for TB_ENDTRACK
                // before acting hears about keyboard changes too.
                SendMessage(parent, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), self);
                return 0;
            }
            st->pos = std::clamp(st->pos + (back ? -1 : 1), st->lo, std::max(st->lo, st->hi));
            InvalidateRect(h, nullptr, 1);
            // Sent even when the position was already at its end. It carries no position, so the
            // parent has to ask with TBM_GETPOS, and therefore pos is set first.
            SendMessage(parent, WM_HSCROLL, MAKEWPARAM(back ? TB_LINEUP : TB_LINEDOWN, 0), self);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            SetFocus(h);  // so the arrow keys move it next
            RECT c;
            GetClientRect(h, &c);
            int span = std::max(1, int(c.right) - 12);
            // The reverse of the painting: at a width of 112 and a range of 0 to 100, a click at
            // 56 gives 50 * 100 / 100 = 50. Clicks in the margins give values outside the range,
            // which TrackbarUserSet clamps.
            TrackbarUserSet(h, st->lo + int(int64_t(GET_X_LPARAM(lp) - 6) * (st->hi - st->lo) / span));
            return 0;
        }
        }
        break;
    case Kind::Progress:
        switch (m) {
        case PBM_SETRANGE: {
            // A 16-bit range: the old one comes back in the same form.
            LRESULT old = LRESULT(MAKELPARAM(st->lo, st->hi));
            // These words are unsigned, 0 to 65535, unlike those of a trackbar. The position is
            // left alone, even if it is now outside.
            st->lo = int(LOWORD(unsigned(lp)));
            st->hi = int(HIWORD(unsigned(lp)));
            InvalidateRect(h, nullptr, 1);
            return old;
        }
        case PBM_SETRANGE32: {
            LRESULT old = LRESULT(MAKELPARAM(st->lo, st->hi));
            st->lo = int(wp);
            st->hi = int(lp);
            InvalidateRect(h, nullptr, 1);
            return old;
        }
        case PBM_SETPOS: { int old = st->pos; st->pos = int(wp); InvalidateRect(h, nullptr, 1); return old; }
        // The cast to int lets the caller send a negative step.
        case PBM_DELTAPOS: { int old = st->pos; st->pos += int(wp); InvalidateRect(h, nullptr, 1); return old; }
        case PBM_SETSTEP: { int old = st->step; st->step = int(wp); return old; }
        case PBM_STEPIT: {
            int old = st->pos;
            st->pos += st->step;
            // With a range of 0 to 100, position 95 and step 10 make 105, which becomes 5.
            if (st->pos > st->hi) st->pos = st->lo + (st->pos - st->hi);  // wraps, as the real one does
            InvalidateRect(h, nullptr, 1);
            return old;
        }
        case PBM_GETPOS: return st->pos;
        }
        break;
    case Kind::Tab:
        switch (m) {
        case TCM_INSERTITEM: {
            const TCITEM* it = reinterpret_cast<const TCITEM*>(lp);
            if (!it) return -1;
            // An index past the end appends. Tabs share AddEntry with the lists, so the current
            // tab stays the same one when another is inserted before it.
            LRESULT r = AddEntry(st, long(std::min<WPARAM>(wp, st->entries.size())), (it->mask & TCIF_TEXT) ? it->pszText : "", false);
            // The first tab to arrive becomes the current one, without a notification.
            if (st->cur < 0) st->cur = 0;
            InvalidateRect(h, nullptr, 1);
            return r;
        }
        case TCM_GETITEMCOUNT: return LRESULT(st->entries.size());
        case TCM_DELETEALLITEMS: st->entries.clear(); st->cur = -1; InvalidateRect(h, nullptr, 1); return 1;
        case TCM_GETCURSEL: return st->cur;
        case TCM_SETCURSEL: {
            int old = st->cur;
            // An invalid index changes nothing and gives -1; otherwise the answer is the former
            // tab. The parent is not notified, as only a user's click does that.
            if (!ValidIndex(st, wp)) return -1;
            st->cur = int(wp);
            InvalidateRect(h, nullptr, 1);
            return old;
        }
        case WM_LBUTTONDOWN: {
            int i = TabAt(st, GET_X_LPARAM(lp));
            // A click beside the tabs or on the current one is no change, so the parent hears
            // nothing.
            if (i < 0 || i == st->cur) return 0;
            NMHDR nm{};
            nm.code = TCN_SELCHANGING;
            // The parent may refuse the change by answering with something other than 0.
            if (Notify(h, &nm)) return 0;
            // The parent's handler may have destroyed the control, and st with it, so this has to
            // be tested before st is used again.
            if (!IsWindow(h)) return 0;
            st->cur = i;
            InvalidateRect(h, nullptr, 1);
            NMHDR done{};
            done.code = TCN_SELCHANGE;
            // Sent after cur is set, so that TCM_GETCURSEL in the parent's handler gives the new
            // tab.
            Notify(h, &done);
            return 0;
        }
        }
        break;
    case Kind::Tooltip:
        switch (m) {
        case TTM_ADDTOOL: {
            const TOOLINFO* ti = reinterpret_cast<const TOOLINFO*>(lp);
            // A full list refuses more tools with 0.
            if (!ti || st->tools.size() >= 4096) return 0;
            Tool t;
            t.flags = ti->uFlags;
            t.id = ti->uId;
            // With TTF_IDISHWND the id is itself the handle of the control; otherwise the tool
            // belongs to the window given in hwnd.
            t.control = (ti->uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(ti->uId) : ti->hwnd;
            t.text = ti->lpszText ? ti->lpszText : "";
            st->tools.push_back(t);
            return 1;
        }
        case TTM_DELTOOL: {
            const TOOLINFO* ti = reinterpret_cast<const TOOLINFO*>(lp);
            if (!ti) return 0;
            auto& v = st->tools;
            // Removes every tool with this id, whichever window it belongs to.
            v.erase(std::remove_if(v.begin(), v.end(), [&](const Tool& t) { return t.id == ti->uId; }), v.end());
            return 0;
        }
        case TTM_UPDATETIPTEXT: {
            const TOOLINFO* ti = reinterpret_cast<const TOOLINFO*>(lp);
            if (!ti) return 0;
            // The new text goes to all tools with the id; an unknown id changes nothing.
            for (Tool& t : st->tools)
                if (t.id == ti->uId) t.text = ti->lpszText ? ti->lpszText : "";
            return 0;
        }
        case TTM_GETTOOLCOUNT: return LRESULT(st->tools.size());
        case TTM_ACTIVATE: st->active = wp != 0; return 0;
        case TTM_SETMAXTIPWIDTH: return 0;
        }
        break;
    }
    return DefWindowProc(h, m, wp, lp);
}

// The names RegisterSystemClass accepts. Each one needs its row in KindOfClass too, or its windows
// would behave as static controls.
const char* const kClassNames[] = {"Static", "Button", "Edit", "ComboBox", "ListBox",
                                   WC_LISTVIEW, TRACKBAR_CLASS, PROGRESS_CLASS, TOOLTIPS_CLASS, WC_TABCONTROL};

// Quotes a text for the dumps. Quotes and backslashes get a backslash, and line ends are written
// as \r and \n, so that a control's text stays on one line of output.
std::string Quote(const std::string& s)
{
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\';
        if (ch == '\r') { out += "\\r"; continue; }
        if (ch == '\n') { out += "\\n"; continue; }
        out += ch;
    }
    return out + "\"";
}

} // namespace

namespace controls_detail {
bool RegisterDialogClass(const char* className);  // dialog.cpp
}

bool RegisterSystemClass(const char* className)
{
    if (!className) return false;
    // Dialog classes are tried first, as they are registered by the dialog code and are not in the
    // list below.
    if (controls_detail::RegisterDialogClass(className)) return true;
    for (const char* name : kClassNames) {
        if (!EqualNoCase(className, name)) continue;
        WNDCLASS wc{};
        // Without this style Windows sends no WM_LBUTTONDBLCLK, which list boxes and list views
        // rely on.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ControlProc;
        wc.hbrBackground = SysColorBrush(COLOR_BTNFACE);
        // Registers the spelling from the list, not the caller's, so the name points to storage
        // that lasts.
        wc.lpszClassName = name;
        return RegisterClass(&wc) != 0;
    }
    return false;
}

// Registers nothing, since the classes go through RegisterSystemClass by name. Only a null pointer
// fails.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc) { return icc ? 1 : 0; }

// Makes a new font on each call, and the caller has to delete it, as Painter does.
HFONT CreateDialogFont()
{
    return CreateFont(kCellH, kCellW, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
}

// Tells the button types apart by their style, where the other kinds go by their class alone. A
// window that is not one of these controls gives an empty string.
std::string ControlKind(HWND h)
{
    ControlState* st = StateOf(h);
    if (!st) return "";
    switch (st->kind) {
    case Kind::Static: return "static";
    case Kind::Button: {
        DWORD t = StyleOf(h) & BS_TYPEMASK;
        if (t == BS_GROUPBOX) return "groupbox";
        if (t == BS_CHECKBOX || t == BS_AUTOCHECKBOX) return "checkbox";
        if (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON) return "radio";
        return "button";
    }
    case Kind::Edit: return "edit";
    case Kind::Combo: return "combo";
    case Kind::ListBox: return "listbox";
    case Kind::ListView: return "listview";
    case Kind::Trackbar: return "trackbar";
    case Kind::Progress: return "progress";
    case Kind::Tooltip: return "tooltip";
    case Kind::Tab: return "tab";
    }
    return "";
}

// Describes a control on one line as id, kind and quoted text, then its state, for example: 12
// checkbox "Sound" checked. A list view adds a line for each row.
std::string ControlDump(HWND h)
{
    ControlState* st = StateOf(h);
    if (!st) return "";
    std::string kind = ControlKind(h);
    std::string out = std::to_string(GetDlgCtrlID(h)) + " " + kind + " " + Quote(TextOf(h));
    DWORD style = StyleOf(h);
    if (!IsWindowEnabled(h)) out += " disabled";
    // Looks at the control's own style, so a control within a hidden parent is not reported as
    // hidden.
    if (!(style & WS_VISIBLE)) out += " hidden";
    if (kind == "checkbox" || kind == "radio") out += st->check ? " checked" : " unchecked";
    if (kind == "edit" && (style & ES_READONLY)) out += " readonly";
    if (kind == "edit" && st->balloon) out += " balloon=" + Quote(st->balloonTitle + ": " + st->balloonText);
    if (kind == "combo" || kind == "listbox" || kind == "tab") {
        out += " sel=" + std::to_string(st->cur);
        out += " items=[";
        for (size_t i = 0; i < st->entries.size(); ++i) {
            if (i) out += ",";
            out += Quote(st->entries[i].text);
            // The star marks an entry selected by LB_SETSEL; the current entry is shown by sel=
            // instead.
            if (st->entries[i].selected) out += "*";
        }
        out += "]";
    }
    if (kind == "trackbar" || kind == "progress")
        out += " range=" + std::to_string(st->lo) + ".." + std::to_string(st->hi) + " pos=" + std::to_string(st->pos);
    if (kind == "listview") {
        out += " columns=[";
        for (size_t i = 0; i < st->columns.size(); ++i) {
            if (i) out += ',';
            out += Quote(st->columns[i].text);
        }
        out += "]";
        if (st->exStyle & LVS_EX_FULLROWSELECT) out += " fullrow";
        for (size_t r = 0; r < st->items.size(); ++r) {
            out += "\n    row " + std::to_string(r) + ((st->items[r].state & LVIS_SELECTED) ? " selected" : "") + ":";
            // Takes the larger count, so that texts beyond the last column show up as well as
            // cells that were never set.
            size_t n = std::max(st->columns.size(), st->items[r].texts.size());
            // Appended piece by piece: GCC 12 misreads "x" + string at -O3.
            for (size_t c = 0; c < n; ++c) {
                out += ' ';
                out += Quote(c < st->items[r].texts.size() ? st->items[r].texts[c] : "");
            }
        }
    }
    return out;
}

// Writes one line for each tool, with the id of the control it speaks for and its text. Any window
// but a tooltip gives an empty string.
std::string TooltipDump(HWND tooltip)
{
    ControlState* st = StateOf(tooltip);
    if (!st || st->kind != Kind::Tooltip) return "";
    DWORD style = StyleOf(tooltip);
    std::string out;
    for (const Tool& t : st->tools) {
        out += "tooltip";
        if (style & TTS_BALLOON) out += " balloon";
        out += ' ';
        out += std::to_string(GetDlgCtrlID(t.control));
        out += ": ";
        out += Quote(t.text);
        out += '\n';
    }
    return out;
}

bool TabPoint(HWND h, int index, POINT* out)
{
    ControlState* st = StateOf(h);
    if (!st || st->kind != Kind::Tab || index < 0 || size_t(index) >= st->entries.size() || !out) return false;
    // Adds up the widths of the tabs before it, as the painting does. After one tab "General" the
    // second starts at 2 + 54 = 56, so the point is (60, 8), which TabAt finds again as index 1.
    int x = 2;
    for (int i = 0; i < index; ++i) x += int(st->entries[size_t(i)].text.size()) * kCellW + 12;
    *out = POINT{x + 4, 8};
    return true;
}

bool ListViewRowPoint(HWND h, int row, POINT* out)
{
    ControlState* st = StateOf(h);
    if (!st || st->kind != Kind::ListView || row < 0 || size_t(row) >= st->items.size() || !out) return false;
    // A row out of sight is scrolled to first, as a user would; the point
    // is in its first column.
    ScrollToRow(h, st, row);
    // Goes back to the first column, the one place where a click hits the row even without
    // full-row selection. With top = 3, row 5 gives y = 18 + 2 * 16 + 8 = 58.
    st->left = 0;
    *out = POINT{4, kHeaderH + (row - st->top) * kRowH + kRowH / 2};
    return true;
}

bool ListViewColumnPoint(HWND h, int column, POINT* out)
{
    ControlState* st = StateOf(h);
    if (!st || st->kind != Kind::ListView || column < 0 || size_t(column) >= st->columns.size() || !out) return false;
    int x = 1;
    for (int i = 0; i < column; ++i) x += st->columns[size_t(i)].width;
    // A header out of sight is scrolled to first.
    ListViewLayout l = LayoutOf(h, st);
    int width = l.rows.right - l.rows.left;
    // The middle of the column, counted from the start of the columns and not from the window's
    // edge.
    int mid = x + st->columns[size_t(column)].width / 2;
    if (mid - st->left < l.rows.left || mid - st->left >= l.rows.right) {
        // Tries to centre the header, then clamps. With four columns of 80 and a view 200 wide,
        // the last middle is 281 and left would be 181, but the limit is 320 - 200 = 120, so the
        // point is at x = 161.
        st->left = std::max(0, mid - width / 2);
        ClampScroll(h, st);
        InvalidateRect(h, nullptr, 1);
    }
    *out = POINT{mid - st->left, kHeaderH / 2};
    return true;
}

int ListViewColumnCount(HWND h)
{
    ControlState* st = StateOf(h);
    return st && st->kind == Kind::ListView ? int(st->columns.size()) : 0;
}

std::string ListViewColumnText(HWND h, int column)
{
    ControlState* st = StateOf(h);
    if (!st || st->kind != Kind::ListView || column < 0 || size_t(column) >= st->columns.size()) return "";
    return st->columns[size_t(column)].text;
}

// Gives an empty string both for a cell that was never set and for a row or column that does not
// exist.
std::string ListViewItemText(HWND h, int row, int column)
{
    ControlState* st = StateOf(h);
    if (!st || st->kind != Kind::ListView || row < 0 || size_t(row) >= st->items.size() || column < 0) return "";
    const auto& t = st->items[size_t(row)].texts;
    return size_t(column) < t.size() ? t[size_t(column)] : "";
}

int ListViewItemCount(HWND h)
{
    ControlState* st = StateOf(h);
    return st && st->kind == Kind::ListView ? int(st->items.size()) : 0;
}

void TrackbarUserSet(HWND h, int position)
{
    ControlState* st = StateOf(h);
    if (!st || st->kind != Kind::Trackbar) return;
    // The position is set before the parent is told, so that both messages below find it in place.
    st->pos = std::clamp(position, st->lo, std::max(st->lo, st->hi));
    InvalidateRect(h, nullptr, 1);
    HWND parent = GetParent(h);
    LPARAM self = LPARAM(reinterpret_cast<intptr_t>(h));
    // Sends what a user's drag ends with: the new position in the high word, then the end of the
    // move. The high word has 16 bits, so for larger values the parent has to ask the trackbar.
    SendMessage(parent, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, unsigned(st->pos)), self);
    SendMessage(parent, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), self);
}

// Chooses an entry as a user would: unlike CB_SETCURSEL and LB_SETCURSEL, it tells the parent.
// False means that the window is no list or has no such entry, and nothing was changed.
bool ControlUserSelect(HWND h, int index)
{
    ControlState* st = StateOf(h);
    if (!st || (st->kind != Kind::Combo && st->kind != Kind::ListBox)) return false;
    if (index < 0 || size_t(index) >= st->entries.size()) return false;
    st->cur = index;
    InvalidateRect(h, nullptr, 1);
    if (st->kind == Kind::Combo) {
        Command(h, CBN_SELCHANGE);
        Command(h, CBN_SELENDOK);
    } else if (StyleOf(h) & LBS_NOTIFY) {
        Command(h, LBN_SELCHANGE);
    }
    return true;
}

int ControlFindItem(HWND h, const std::string& text)
{
    ControlState* st = StateOf(h);
    if (!st) return -1;
    // Compares whole texts without regard to case and gives the first match. A control of a kind
    // that has no entries gives -1.
    return FindEntry(st->entries, -1, text.c_str(), true);
}

} // namespace win
