/*
 * Draws the panel faces, screens, keys and lamps as bitmaps picked by id, and encodes them as BMP
 * bytes. A request enters through DrawArt or one of the Encode functions, is matched by id against
 * the art constants and tables, and ends in a drawing function that makes a bitmap and usually
 * paints it through a Painter. A null bitmap stands for an unknown id or a failed creation, and
 * the Encode functions turn it into false. The Painter lets go of its bitmap when the drawing
 * function returns, so the bitmap can then be encoded, painted again or deleted. The Encode
 * functions delete what they draw, while DrawArt hands its bitmap to the caller.
 */
#include <cstdio>
#include "face_art.h"

#include <cstring>
#include <string>

namespace art {
namespace {

using namespace win;

constexpr COLORREF kBody = RGB(62, 64, 70);
constexpr COLORREF kBodyLight = RGB(96, 98, 106);
constexpr COLORREF kBodyDark = RGB(34, 35, 38);
constexpr COLORREF kBezel = RGB(24, 24, 26);
constexpr COLORREF kKey = RGB(40, 42, 47);
constexpr COLORREF kKeyLetter = RGB(78, 80, 88);
constexpr COLORREF kKeyEdge = RGB(130, 132, 140);
constexpr COLORREF kLabel = RGB(232, 232, 228);
constexpr COLORREF kEmer = RGB(230, 70, 60);
constexpr COLORREF kLampOff = RGB(0, 0, 0);
constexpr COLORREF kLampOn = RGB(240, 240, 0);

// Chooses the shape DrawKey paints. Plain and Letter differ only in fill colour; Line, Screw and
// Hidden ignore the label.
enum class Look { Plain, Letter, Line, Knob, Screw, Hidden };

struct KeyArt {
    int x, y, w, h; // the key covers x..x+w and y..y+h, both ends included
    // May hold a line break, as "INIT\nRST" does; Painter::Label centres the lines as one block.
    const char* label;
    Look look;
};

// Where the key table puts the 71 keys, with their face texts.
constexpr KeyArt kKeys[] = {
    {46, 416, 25, 25, "1", Look::Letter}, {82, 416, 25, 25, "2", Look::Letter}, {117, 416, 25, 25, "3", Look::Letter},
    {46, 452, 25, 25, "4", Look::Letter}, {82, 452, 25, 25, "5", Look::Letter}, {117, 452, 25, 25, "6", Look::Letter},
    {46, 488, 25, 25, "7", Look::Letter}, {82, 488, 25, 25, "8", Look::Letter}, {117, 488, 25, 25, "9", Look::Letter},
    {83, 522, 25, 25, "0", Look::Letter},
    {302, 262, 58, 25, "ON", Look::Knob},
    {60, 223, 200, 28, "", Look::Hidden},
    {345, 1, 15, 15, "", Look::Screw},
    {1, 1, 15, 15, "", Look::Screw},
    {5, 65, 21, 17, "", Look::Line}, {5, 94, 21, 17, "", Look::Line}, {5, 123, 21, 17, "", Look::Line},
    {5, 152, 21, 17, "", Look::Line}, {5, 181, 21, 17, "", Look::Line}, {5, 210, 21, 17, "", Look::Line},
    {341, 65, 21, 17, "", Look::Line}, {341, 94, 21, 17, "", Look::Line}, {341, 123, 21, 17, "", Look::Line},
    {341, 152, 21, 17, "", Look::Line}, {341, 181, 21, 17, "", Look::Line}, {341, 210, 21, 17, "", Look::Line},
    {47, 268, 33, 25, "MENU", Look::Plain}, {47, 307, 33, 25, "INIT\nRST", Look::Plain},
    {93, 268, 33, 25, "PLN", Look::Plain}, {93, 307, 33, 25, "EMER", Look::Plain},
    {289, 302, 33, 25, "EXEC", Look::Plain},
    {141, 272, 33, 25, "STAT", Look::Plain}, {186, 272, 33, 25, "WX", Look::Plain},
    {234, 272, 33, 25, "DISP", Look::Plain}, {141, 307, 33, 25, "PRGS", Look::Plain},
    {186, 307, 33, 25, "MSGS", Look::Plain}, {234, 307, 33, 25, "COMM", Look::Plain},
    {93, 377, 33, 25, "NEXT", Look::Plain}, {46, 377, 33, 25, "PREV", Look::Plain},
    {46, 524, 26, 25, ".", Look::Letter}, {117, 524, 26, 25, "+/-", Look::Letter},
    {154, 345, 25, 25, "A", Look::Letter}, {189, 345, 25, 25, "B", Look::Letter}, {225, 345, 25, 25, "C", Look::Letter},
    {261, 345, 25, 25, "D", Look::Letter}, {297, 345, 25, 25, "E", Look::Letter},
    {154, 379, 25, 25, "F", Look::Letter}, {189, 379, 25, 25, "G", Look::Letter}, {225, 379, 25, 25, "H", Look::Letter},
    {261, 379, 25, 25, "I", Look::Letter}, {297, 379, 25, 25, "J", Look::Letter},
    {154, 415, 25, 25, "K", Look::Letter}, {189, 415, 25, 25, "L", Look::Letter}, {225, 415, 25, 25, "M", Look::Letter},
    {261, 415, 25, 25, "N", Look::Letter}, {297, 415, 25, 25, "O", Look::Letter},
    {154, 450, 25, 25, "P", Look::Letter}, {189, 450, 25, 25, "Q", Look::Letter}, {225, 450, 25, 25, "R", Look::Letter},
    {261, 450, 25, 25, "S", Look::Letter}, {297, 450, 25, 25, "T", Look::Letter},
    {154, 486, 25, 25, "U", Look::Letter}, {189, 486, 25, 25, "V", Look::Letter}, {225, 486, 25, 25, "W", Look::Letter},
    {261, 486, 25, 25, "X", Look::Letter}, {297, 486, 25, 25, "Y", Look::Letter},
    {154, 524, 25, 25, "Z", Look::Letter}, {189, 524, 25, 25, "SP", Look::Letter},
    {225, 524, 25, 25, "DEL", Look::Letter}, {261, 524, 25, 25, "/", Look::Letter},
    {298, 524, 25, 25, "CLR", Look::Letter},
};
// Stops the build when a row is added or lost, since a missing key would otherwise just leave a
// bare patch on the face.
static_assert(sizeof kKeys / sizeof kKeys[0] == 71);

// Unlike KeyArt, these are GDI rectangles whose right and bottom are excluded: the glass is 314 -
// 55 = 259 pixels wide and 240 - 40 = 200 high.
constexpr RECT kScreen{55, 40, 314, 240};
constexpr RECT kExecLamp{293, 321, 315, 326};
constexpr RECT kMsgLamp{338, 412, 349, 443};

// Drawing tools on one memory context; everything made is freed at the end.
struct Painter {
    HDC dc = nullptr;
    // The bitmap the new context came with, kept so that the destructor can put it back and
    // release the target.
    HGDIOBJ oldBitmap = nullptr;
    HFONT font = nullptr;

    // Borrows the target: the Painter selects it but does not delete it. GDI lets a bitmap be
    // selected into one device context at a time, so two Painters must not be alive on the same
    // bitmap.
    explicit Painter(HBITMAP target)
    {
        dc = CreateCompatibleDC(nullptr);
        oldBitmap = SelectObject(dc, target);
        font = CreateFont(10, 6, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Face");
        SelectObject(dc, font);
        // Leaves the key or lamp colour showing between the strokes of a label instead of a box in
        // the background colour.
        SetBkMode(dc, TRANSPARENT);
    }
    ~Painter()
    {
        // A font still selected into a context must not be deleted, so a stock font takes its
        // place first. The target is likewise swapped out before the context goes, which leaves
        // the caller free to delete it or select it elsewhere.
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        SelectObject(dc, oldBitmap);
        DeleteDC(dc);
        DeleteObject(font);
    }
    // A copy would free the same context and font a second time.
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Right and bottom are excluded, so RECT{0, 0, w, 2} paints rows 0 and 1. FillRect takes the
    // brush directly, so nothing has to be selected or restored.
    void Fill(RECT r, COLORREF c)
    {
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    void Round(RECT r, int corner, COLORREF fill, COLORREF edge)
    {
        HBRUSH b = CreateSolidBrush(fill);
        HPEN p = CreatePen(PS_SOLID, 1, edge);
        HGDIOBJ ob = SelectObject(dc, b);
        HGDIOBJ op = SelectObject(dc, p);
        RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
        // The old brush and pen go back before the new ones are deleted, because GDI objects must
        // not be deleted while a context has them selected.
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(b);
        DeleteObject(p);
    }
    void Circle(RECT r, COLORREF fill, COLORREF edge)
    {
        HBRUSH b = CreateSolidBrush(fill);
        HPEN p = CreatePen(PS_SOLID, 1, edge);
        HGDIOBJ ob = SelectObject(dc, b);
        HGDIOBJ op = SelectObject(dc, p);
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(b);
        DeleteObject(p);
    }
    // LineTo stops short of its end point, so x1, y1 itself stays unpainted and callers pass one
    // pixel more than they want covered.
    void Line(int x0, int y0, int x1, int y1, COLORREF c)
    {
        HPEN p = CreatePen(PS_SOLID, 1, c);
        HGDIOBJ op = SelectObject(dc, p);
        MoveToEx(dc, x0, y0, nullptr);
        LineTo(dc, x1, y1);
        SelectObject(dc, op);
        DeleteObject(p);
    }
    void Label(RECT r, const char* text, COLORREF c)
    {
        SetTextColor(dc, c);
        // DT_CALCRECT draws nothing and overwrites the rectangle it is given, so a copy is
        // measured and r stays whole for the placing below.
        RECT box = r;
        DrawText(dc, text, -1, &box, DT_CENTER | DT_NOPREFIX | DT_CALCRECT);
        int h = box.bottom - box.top;
        RECT at{r.left, r.top + (r.bottom - r.top - h) / 2, r.right, r.bottom};
        // Text taller or wider than its box gets out over the edge rather than being cut, because
        // of DT_NOCLIP.
        DrawText(dc, text, -1, &at, DT_CENTER | DT_NOPREFIX | DT_NOCLIP);
    }
};

// Every look returns from its own case, and there is no default: a Look added without a case here
// would draw nothing.
void DrawKey(Painter& p, const KeyArt& k)
{
    // Turns the inclusive key area into a GDI rectangle. Key "1" at 46, 416 with size 25 covers
    // 46..71 by 416..441, so the rectangle ends at 72, 442.
    RECT r{k.x, k.y, k.x + k.w + 1, k.y + k.h + 1};
    switch (k.look) {
    // This key spans rows 223..251 and so overlaps the glass, which ends at row 239; painting it
    // would cover part of the screen.
    case Look::Hidden: return;
    case Look::Screw: {
        p.Circle(r, kBodyLight, kBodyDark);
        int cx = k.x + k.w / 2, cy = k.y + k.h / 2;
        // The slot runs from -4 to +4 around the centre, the +5 end being left out by LineTo. For
        // the screw at 345, 1 the centre is 352, 8 and the slot goes from 348, 4 to 356, 12.
        p.Line(cx - 4, cy - 4, cx + 5, cy + 5, kBodyDark);
        return;
    }
    case Look::Line:
        p.Round(r, 4, kKey, kKeyEdge);
        // Leaves 5 pixels free at both ends: a key at x 5 with width 21 covers 5..26, and its line
        // covers 10..21.
        p.Line(k.x + 5, k.y + k.h / 2, k.x + k.w - 4, k.y + k.h / 2, kLabel);
        return;
    case Look::Knob:
        p.Round(r, 12, kBodyDark, kKeyEdge);
        // The round knob takes the left end of the key, and the label is centred in what remains
        // to its right: for "ON" at x 302, the circle lies in 306..323 and the text box starts at
        // 324.
        p.Circle(RECT{k.x + 4, k.y + 4, k.x + 22, k.y + 22}, kKeyLetter, kKeyEdge);
        p.Label(RECT{k.x + 22, k.y, k.x + k.w, k.y + k.h}, k.label, kLabel);
        return;
    case Look::Letter:
    case Look::Plain: {
        bool letter = k.look == Look::Letter;
        p.Round(r, 6, letter ? kKeyLetter : kKey, kKeyEdge);
        // The red legend hangs on the label text itself, so rewording "EMER" in the key table
        // turns it back to the normal label colour.
        COLORREF c = std::strcmp(k.label, "EMER") == 0 ? kEmer : kLabel;
        p.Label(r, k.label, c);
        return;
    }
    }
}

HBITMAP DrawFace()
{
    HBITMAP face = CreateBitmapRgb(kFace.width, kFace.height, kBody);
    if (!face) return nullptr;
    Painter p(face);
    // Case edge: a light rim above and left, a dark one below and right.
    p.Fill(RECT{0, 0, kFace.width, 2}, kBodyLight);
    p.Fill(RECT{0, 0, 2, kFace.height}, kBodyLight);
    // The dark sides are filled after the light ones and so take the two corners they share, top
    // right and bottom left.
    p.Fill(RECT{0, kFace.height - 2, kFace.width, kFace.height}, kBodyDark);
    p.Fill(RECT{kFace.width - 2, 0, kFace.width, kFace.height}, kBodyDark);
    p.Label(RECT{120, 8, 248, 24}, "ORVO", kLabel);
    // Screen bezel and glass.
    p.Round(RECT{kScreen.left - 8, kScreen.top - 8, kScreen.right + 8, kScreen.bottom + 14}, 10, kBezel, kBodyDark);
    // Has to follow the bezel, which is one solid shape reaching 8 pixels beyond the glass on
    // three sides and 14 below it.
    p.Fill(kScreen, RGB(0, 0, 0));
    // Keys go on before the lamp wells. The EXEC key covers 289..322 by 302..327 and its lamp,
    // 293..314 by 321..325, lies inside it, so a key drawn later would hide the lamp.
    for (const KeyArt& k : kKeys) DrawKey(p, k);
    // Lamp wells; the program paints them lit or dark.
    p.Fill(kExecLamp, kLampOff);
    // One pixel larger on every side than the lamp, so a thin dark frame remains once the lamp is
    // filled over it.
    p.Fill(RECT{kMsgLamp.left - 1, kMsgLamp.top - 1, kMsgLamp.right + 1, kMsgLamp.bottom + 1}, kBodyDark);
    p.Fill(kMsgLamp, kLampOff);
    p.Label(RECT{kMsgLamp.left - 8, kMsgLamp.bottom + 3, kMsgLamp.right + 8, kMsgLamp.bottom + 13}, "MSG", kLabel);
    // Two bottom screws to match the top ones.
    p.Circle(RECT{1, 556, 16, 571}, kBodyLight, kBodyDark);
    p.Circle(RECT{345, 556, 360, 571}, kBodyLight, kBodyDark);
    return face;
}

HBITMAP DrawLitKey()
{
    HBITMAP b = CreateBitmapRgb(kLitKey.width, kLitKey.height, kBody);
    if (!b) return nullptr;
    Painter p(b);
    p.Round(RECT{0, 0, kLitKey.width, kLitKey.height}, 6, kKey, kKeyEdge);
    // The lit part is a bar 4 pixels high, 2 above the bottom edge and 4 in from either side.
    p.Fill(RECT{4, kLitKey.height - 6, kLitKey.width - 4, kLitKey.height - 2}, kLampOn);
    return b;
}

HBITMAP DrawLitLamp()
{
    HBITMAP b = CreateBitmapRgb(kLitLamp.width, kLitLamp.height, kLampOn);
    return b;
}

// The screen before the gauge draws on it: the glass, black.
HBITMAP DrawScreenBack() { return CreateBitmapRgb(kScreenBack.width, kScreenBack.height, RGB(0, 0, 0)); }

// A lit lamp of the communicator's face, edged like the keys.
HBITMAP DrawPanelLamp(int width, int height)
{
    HBITMAP b = CreateBitmapRgb(width, height, kBody);
    if (!b) return nullptr;
    Painter p(b);
    p.Round(RECT{0, 0, width, height}, 6, kKey, kKeyEdge);
    // Keeps a border of 4 pixels all round, so a lamp 28 wide shows 20 lit columns; at a width or
    // height of 8 nothing lit would be left.
    p.Fill(RECT{4, 4, width - 4, height - 4}, kLampOn);
    return b;
}

// A lit key lamp of the communicators: the lamp with its key's label in
// dark ink, so a lit key still tells which it is.
constexpr COLORREF kLitInk = kBezel;

// Gives the face text of a communicator key, or null for an id that has none. The table starts
// with F11: 2602 is "F11", 2603 is "F1" and 2612 is "F10". 2613 falls between the range and "KBD"
// at 2614 and gets null.
const char* CommKeyLabel(unsigned id)
{
    static const char* const labels[] = {"F11", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    // The bounds must keep step with the 11 entries of the table, as they are all that protects
    // the index.
    if (id >= 2602 && id <= 2612) return labels[id - 2602];
    return id == 2614 ? "KBD" : nullptr;
}

HBITMAP DrawLabelledLamp(unsigned id, int width, int height)
{
    HBITMAP b = DrawPanelLamp(width, height);
    const char* label = CommKeyLabel(id);
    // An id without a label still yields its lamp, only blank; a failed bitmap passes through as
    // null.
    if (!b || !label) return b;
    // A second Painter on this bitmap is allowed because the one inside DrawPanelLamp ended when
    // that function returned.
    Painter p(b);
    p.Label(RECT{0, 0, width, height}, label, kLitInk);
    return b;
}

HBITMAP DrawWideLamp() { return CreateBitmapRgb(kWideLamp.width, kWideLamp.height, kLampOn); }

// The recorder gauge's small mark: a dark square with a lit dot.
HBITMAP DrawRecorder()
{
    HBITMAP b = CreateBitmapRgb(kRecorder.width, kRecorder.height, kBodyDark);
    if (!b) return nullptr;
    Painter p(b);
    p.Fill(RECT{4, 3, 7, 7}, kEmer);
    return b;
}

// The communicator: a dark case with the 12-by-40 screen above two rows
// of five function keys, the power key and the keyboard key at the right.
HBITMAP DrawCommFace()
{
    HBITMAP face = CreateBitmapRgb(kCommFace.width, kCommFace.height, kBody);
    if (!face) return nullptr;
    Painter p(face);
    p.Fill(RECT{0, 0, kCommFace.width, 2}, kBodyLight);
    p.Fill(RECT{0, 0, 2, kCommFace.height}, kBodyLight);
    p.Fill(RECT{0, kCommFace.height - 2, kCommFace.width, kCommFace.height}, kBodyDark);
    p.Fill(RECT{kCommFace.width - 2, 0, kCommFace.width, kCommFace.height}, kBodyDark);
    p.Label(RECT{100, 6, 218, 20}, "QORM", kLabel);
    p.Round(RECT{30, 20, 290, 204}, 10, kBezel, kBodyDark);
    p.Fill(RECT{38, 26, 282, 196}, RGB(0, 0, 0));
    static const int columns[5] = {43, 73, 103, 133, 163};
    for (int i = 0; i < 10; ++i) {
        // Keys are numbered down each column and then across: i = 0 is F1 at 43, 216, i = 1 is F2
        // below it at 43, 246, and i = 9 is F10 at 163, 246. The upper row therefore holds the odd
        // numbers.
        const int x = columns[i / 2], y = i % 2 ? 246 : 216;
        char label[8];
        std::snprintf(label, sizeof label, "F%d", i + 1);
        p.Round(RECT{x, y, x + 28, y + 27}, 6, kKey, kKeyEdge);
        p.Label(RECT{x, y, x + 28, y + 27}, label, kLabel);
    }
    p.Round(RECT{252, 215, 284, 245}, 6, kKey, kKeyEdge);
    p.Label(RECT{252, 215, 284, 245}, "F11", kLabel);
    p.Round(RECT{251, 246, 283, 276}, 6, kKey, kKeyEdge);
    p.Label(RECT{251, 246, 283, 276}, "KBD", kLabel);
    p.Circle(RECT{1, 1, 16, 16}, kBodyLight, kBodyDark);
    p.Circle(RECT{302, 1, 317, 16}, kBodyLight, kBodyDark);
    return face;
}

// Returns a pointer into the table itself, so there is nothing to free; null when the id is not
// listed.
const BitmapArt* GaugeArt(unsigned id)
{
    for (const BitmapArt& a : kGaugeArt)
        if (a.id == id) return &a;
    return nullptr;
}

// The face, lit key and lit lamp are answered whatever gaugeSet says; the other ids need it true.
// Ids with a drawing of their own are tried before the table, because any id found there comes out
// as an unlabelled lit lamp of the listed size.
HBITMAP Draw(unsigned id, bool gaugeSet)
{
    switch (id) {
    case kFace.id: return DrawFace();
    case kLitKey.id: return DrawLitKey();
    case kLitLamp.id: return DrawLitLamp();
    default: break;
    }
    if (!gaugeSet) return nullptr;
    switch (id) {
    case kScreenBack.id: return DrawScreenBack();
    case kWideLamp.id: return DrawWideLamp();
    case kRecorder.id: return DrawRecorder();
    default: break;
    }
    const BitmapArt* a = GaugeArt(id);
    return a ? DrawPanelLamp(a->width, a->height) : nullptr;
}

// The older communicator: a plain case, the screen's bezel, the two rows of
// key wells under it and the power and capture wells at the right.
HBITMAP DrawLegacyFace()
{
    HBITMAP face = CreateBitmapRgb(kLegacyFace.width, kLegacyFace.height, kBody);
    if (!face) return nullptr;
    Painter p(face);
    p.Fill(RECT{0, 0, kLegacyFace.width, 2}, kBodyLight);
    p.Fill(RECT{0, 0, 2, kLegacyFace.height}, kBodyLight);
    p.Fill(RECT{0, kLegacyFace.height - 2, kLegacyFace.width, kLegacyFace.height}, kBodyDark);
    p.Fill(RECT{kLegacyFace.width - 2, 0, kLegacyFace.width, kLegacyFace.height}, kBodyDark);
    p.Round(RECT{30, 18, 286, 214}, 8, kBezel, kBodyDark);
    p.Fill(RECT{38, 26, 278, 206}, RGB(0, 0, 0));
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 2; ++row) {
            const int x = 43 + 30 * col, y = 216 + 30 * row;
            char label[8];
            // Gives the same numbering and places as DrawCommFace: column 1, row 0 is 2 * 1 + 0 +
            // 1 = F3 at x 73, y 216.
            std::snprintf(label, sizeof label, "F%d", 2 * col + row + 1);
            p.Round(RECT{x, y, x + 28, y + 27}, 6, kKey, kKeyEdge);
            p.Label(RECT{x, y, x + 28, y + 27}, label, kLabel);
        }
    p.Round(RECT{252, 215, 284, 245}, 6, kKey, kKeyEdge);
    p.Label(RECT{252, 215, 284, 245}, "F11", kLabel);
    p.Round(RECT{251, 246, 283, 276}, 6, kKey, kKeyEdge);
    p.Label(RECT{251, 246, 283, 276}, "KBD", kLabel);
    p.Label(RECT{206, 222, 250, 236}, "PWR", kLabel);
    p.Label(RECT{206, 252, 250, 266}, "KBD", kLabel);
    p.Circle(RECT{302, 1, 317, 16}, kBodyLight, kBodyDark);
    return face;
}

const BitmapArt* LegacyArt(unsigned id)
{
    for (const BitmapArt& a : kLegacyArt)
        if (a.id == id) return &a;
    return nullptr;
}

HBITMAP DrawLegacy(unsigned id)
{
    // Being listed in kLegacyArt is the condition for every id, even those with their own case
    // below, and it makes a usable in the whole switch.
    const BitmapArt* a = LegacyArt(id);
    if (!a) return nullptr;
    switch (id) {
    case kLegacyFace.id: return DrawLegacyFace();
    case kLegacyScreen.id: return CreateBitmapRgb(a->width, a->height, RGB(0, 0, 0));
    case kRecorder.id: return DrawRecorder();
    // Whatever else the table lists is a lamp, with its key's label if CommKeyLabel knows the id
    // and blank otherwise.
    default: return DrawLabelledLamp(id, a->width, a->height);
    }
}

} // namespace

// The caller owns the bitmap and frees it with DeleteObject; null when nothing is drawn for the
// id.
HBITMAP DrawArt(unsigned id) { return Draw(id, true); }

bool EncodeLegacyArt(unsigned id, std::vector<uint8_t>* out)
{
    HBITMAP b = DrawLegacy(id);
    if (!b) return false;
    // The 24-bit encoding is tried only when the 8-bit one does not answer 1. The result is kept
    // in ok so that the bitmap is deleted on success and failure alike.
    bool ok = EncodeBmp(b, 8, out) == 1 || EncodeBmp(b, 24, out) == 1;
    DeleteObject(b);
    return ok;
}

bool EncodeGaugeArt(unsigned id, std::vector<uint8_t>* out)
{
    // Limits this to ids in kGaugeArt; Draw alone would also answer for the face, lit key and lit
    // lamp. On this early return out is left untouched.
    if (!GaugeArt(id)) return false;
    HBITMAP b = Draw(id, true);
    if (!b) return false;
    bool ok = EncodeBmp(b, 8, out) == 1 || EncodeBmp(b, 24, out) == 1;
    DeleteObject(b);
    return ok;
}

bool EncodeCommArt(unsigned id, std::vector<uint8_t>* out)
{
    HBITMAP b = nullptr;
    // The order of the tests matters: a labelled lamp is also in kGaugeArt, so it must be caught
    // before the plain gauge test. The same key lamp thus carries its label here but comes out
    // blank from EncodeGaugeArt.
    if (id == kCommFace.id) b = DrawCommFace();
    else if (id == kCommScreen.id) b = CreateBitmapRgb(kCommScreen.width, kCommScreen.height, RGB(0, 0, 0));
    else if (CommKeyLabel(id) && GaugeArt(id)) b = DrawLabelledLamp(id, GaugeArt(id)->width, GaugeArt(id)->height);
    else if (GaugeArt(id)) b = Draw(id, true);
    if (!b) return false;
    bool ok = EncodeBmp(b, 8, out) == 1 || EncodeBmp(b, 24, out) == 1;
    DeleteObject(b);
    return ok;
}

bool EncodeArt(unsigned id, std::vector<uint8_t>* out)
{
    HBITMAP b = DrawArt(id);
    if (!b) return false;
    // Goes straight to 24 bits per pixel, without the 8-bit attempt the other Encode functions
    // make first.
    bool ok = EncodeBmp(b, 24, out) == 1;
    DeleteObject(b);
    return ok;
}

} // namespace art
