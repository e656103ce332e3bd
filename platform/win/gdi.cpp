/*
 * Draws GDI calls in software, into RGBA byte surfaces in memory. Handles are pointers to objects
 * and contexts owned by one Registry, and calls look a handle up there with Live or LiveDC before
 * they read it. A context counts the objects selected into it, so an object deleted while in use
 * is freed when the last context lets go. Drawing reaches its pixels through SurfaceOf and ClipOf.
 * Text is kept twice, as pixels and as TextRecord entries, and fills, copies and resizes update
 * both. Nothing here locks the registry, so calls must not overlap in time.
 */
#include "platform/win/gdi.h"

#include <dirent.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/win/text_util.h"
#include "platform/win/window.h"

#ifndef SKH_RESOURCE_DIR
// Fallback for a build that defines no folder of its own. It is a relative path, so it depends on
// the working folder; ResourceRoot comes to it last.
#define SKH_RESOURCE_DIR "resources"
#endif

namespace win {

// ---- Rectangles ------------------------------------------------------------

BOOL SetRect(RECT* r, int left, int top, int right, int bottom)
{
    if (!r) return 0;
    *r = RECT{left, top, right, bottom};
    return 1;
}

BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }

// Right and bottom are exclusive, so a rectangle with right == left holds no pixel. A null pointer
// counts as empty, which spares callers a check of their own.
BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }

BOOL EqualRect(const RECT* a, const RECT* b) { return a && b && *a == *b; }

BOOL PtInRect(const RECT* r, POINT p)
{
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b) return 0;
    // The result is built in a local before *out is written, so `out` may be the same rectangle as
    // `a` or `b`; ClipOf and IntersectClipRect rely on that. {0,0,10,10} with {5,5,20,20} gives
    // {5,5,10,10}; rectangles that merely touch give an empty one and 0.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *out = RECT{0, 0, 0, 0};
        return 0;
    }
    *out = r;
    return 1;
}

BOOL UnionRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b) return 0;
    // An empty rectangle adds nothing, wherever it lies: {0,0,0,0} joined with {5,5,9,9} stays
    // {5,5,9,9} and is not stretched to the origin.
    if (IsRectEmpty(a)) {
        *out = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b;
    } else if (IsRectEmpty(b)) {
        *out = *a;
    } else {
        *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(out);
}

BOOL OffsetRect(RECT* r, int dx, int dy)
{
    if (!r) return 0;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return 1;
}

BOOL InflateRect(RECT* r, int dx, int dy)
{
    if (!r) return 0;
    // Negative steps shrink: {0,0,10,10} by (-2,-3) becomes {2,3,8,7}. Shrinking too far crosses
    // the edges over, which IsRectEmpty then reports as empty.
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return 1;
}

// ---- Objects and contexts --------------------------------------------------

enum class Kind { Brush, Pen, Font, Bitmap };

// One struct serves the four kinds, and `kind` tells which of the fields below have a meaning. The
// registry owns the object and its address is the handle; it ends when DeleteObject, Unselect or
// ResetGdi erases it there.
struct GdiObject {
    Kind kind;
    // A shared object: DeleteObject leaves it alone and ResetGdi keeps it, so its handle stays
    // good for the whole run.
    bool stock = false;
    bool deleted = false;   // handle dead; freed when no context holds it
    int selected = 0;       // contexts holding it
    COLORREF color = 0;     // brush and pen
    bool hollow = false;    // null brush / null pen
    int penStyle = PS_SOLID;
    int penWidth = 1;
    LOGFONT lf{};           // font
    // Size of one character in context units, worked out once by FontCell. The advance is the same
    // for each character, so the width of a text is its length times cellW.
    int cellW = 0;
    int cellH = 0;
    std::unique_ptr<Surface> surface; // bitmap
    DeviceContext* holder = nullptr;  // the memory context a bitmap is in
};

// The drawing state behind an HDC. A memory context draws into the bitmap selected into it, a
// window's context into windowSurface, which it points at and does not own. The four object
// pointers are counted in GdiObject::selected, so a change must go through Select or keep the
// count by hand.
struct DeviceContext {
    bool memory = false;
    HWND window = nullptr;
    Surface* windowSurface = nullptr;
    GdiObject* brush = nullptr;
    GdiObject* pen = nullptr;
    GdiObject* font = nullptr;
    GdiObject* bitmap = nullptr;
    COLORREF text = RGB(0, 0, 0);
    COLORREF bk = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    unsigned align = TA_LEFT | TA_TOP;
    POINT pos{0, 0};
    // The clip SetDCClip sets. It is held apart from the one IntersectClipRect narrows, so
    // changing either leaves the other as it was; ClipOf intersects the two.
    bool paintClip = false;
    RECT paint{};
    bool userClip = false;
    RECT user{};
    // A printer's context: its units are `scale` surface pixels' worth of
    // printer dots, so a page of printer resolution fits a small surface.
    int scale = 1;
    bool printer = false;
    int dpi = 96;
    uint64_t serial = 0;
    int graphicsMode = GM_COMPATIBLE;
    XFORM xform{1, 0, 0, 1, 0, 0};
    POINT viewportOrg{0, 0};
    POINT windowOrg{0, 0};
    struct Saved {
        int graphicsMode;
        XFORM xform;
        POINT viewportOrg, windowOrg;
        COLORREF text, bk;
        int bkMode;
        unsigned align;
    };
    std::vector<Saved> saved;
};

// A resource module. Its address is the HINSTANCE, and `name` keeps the spelling ResourceModule
// was first given, which ResourceFolder uses for the path.
struct Instance {
    std::string name;
};

namespace {

// Bounds the list of one surface, so a window that keeps drawing transparent text without a fill
// over it does not grow its records without end.
constexpr size_t kMaxTextRecords = 4096;

// Owns the objects, contexts and modules. The first two maps are keyed by the raw pointer that
// serves as handle, so a dead handle can be looked up without being dereferenced.
struct Registry {
    std::unordered_map<GdiObject*, std::unique_ptr<GdiObject>> objects;
    std::unordered_map<DeviceContext*, std::unique_ptr<DeviceContext>> dcs;
    // Filled by GetStockObject on first use. The entries point into `objects`, so what they point
    // at must not be erased from there.
    std::array<GdiObject*, 18> stock{};
    GdiObject* stockBitmap = nullptr;
    std::map<std::string, std::unique_ptr<Instance>> modules;
    std::string resourceRoot; // "" = default
};

Registry& Reg()
{
    // Built on the first call, so it is ready even when a static initialiser elsewhere makes a GDI
    // call.
    static Registry r;
    return r;
}

// Looks the address up and reads the object after it was found. An object marked deleted counts as
// dead here although a context may still be drawing with it, so a second DeleteObject on it
// returns 0.
GdiObject* Live(HGDIOBJ h)
{
    if (!h) return nullptr;
    auto& objs = Reg().objects;
    auto it = objs.find(h);
    if (it == objs.end() || it->second->deleted) return nullptr;
    return h;
}

DeviceContext* LiveDC(HDC h)
{
    if (!h) return nullptr;
    auto& dcs = Reg().dcs;
    return dcs.count(h) ? h : nullptr;
}

GdiObject* Add(std::unique_ptr<GdiObject> o)
{
    // The pointer is taken before the move, since `o` is empty afterwards. It becomes both the map
    // key and the handle.
    GdiObject* p = o.get();
    Reg().objects.emplace(p, std::move(o));
    return p;
}

void FontCell(GdiObject* f)
{
    // The sign of the height is dropped: -16 and 16 both give a cell 16 high. A height of 0
    // becomes 12, and a width of 0 becomes half the height rounded up, so 13 high gives 7 wide.
    // Neither side can come out as 0, which DrawLine and DrawText need because they divide by
    // them.
    int h = f->lf.lfHeight < 0 ? -f->lf.lfHeight : f->lf.lfHeight;
    if (h == 0) h = 12;
    h = std::min(h, 512);
    int w = f->lf.lfWidth < 0 ? -f->lf.lfWidth : f->lf.lfWidth;
    if (w == 0) w = std::max(1, (h + 1) / 2);
    f->cellW = std::min(w, 512);
    f->cellH = h;
}

GdiObject* MakeFont(const LOGFONT& lf)
{
    auto f = std::make_unique<GdiObject>();
    f->kind = Kind::Font;
    f->lf = lf;
    // A caller's LOGFONT may fill the whole name array without a terminator. GetTextFace later
    // prints the name as a C string, so the end is forced here.
    f->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    FontCell(f.get());
    return Add(std::move(f));
}

LOGFONT StockLogFont(int which)
{
    // Height and width are both given, so FontCell takes them as they are: DEFAULT_GUI_FONT is 6
    // by 13, SYSTEM_FONT 7 by 16 and bold. ANSI_FIXED_FONT meets none of the branches below and
    // stays the 8 by 12 Courier.
    LOGFONT lf{};
    lf.lfHeight = 12;
    lf.lfWidth = 8;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = which == OEM_FIXED_FONT ? OEM_CHARSET : ANSI_CHARSET;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    const char* face = "Courier";
    if (which == ANSI_VAR_FONT || which == DEFAULT_GUI_FONT) {
        face = "Sans Serif";
        lf.lfHeight = 13;
        lf.lfWidth = 6;
    } else if (which == SYSTEM_FONT || which == DEVICE_DEFAULT_FONT) {
        face = "System";
        lf.lfHeight = 16;
        lf.lfWidth = 7;
        lf.lfWeight = FW_BOLD;
    } else if (which == OEM_FIXED_FONT || which == SYSTEM_FIXED_FONT) {
        face = "Terminal";
    }
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
    return lf;
}

GdiObject* StockBitmap()
{
    Registry& r = Reg();
    // Made on first use and then shared by the memory contexts. The stock flag keeps DeleteObject
    // and ResetGdi from freeing it, so the stored pointer stays valid.
    if (!r.stockBitmap) {
        auto b = std::make_unique<GdiObject>();
        b->kind = Kind::Bitmap;
        b->stock = true;
        b->surface = std::make_unique<Surface>();
        gdi_detail::ResizeSurface(b->surface.get(), 1, 1, RGB(0, 0, 0));
        r.stockBitmap = Add(std::move(b));
    }
    return r.stockBitmap;
}

void Unselect(GdiObject* o)
{
    if (!o) return;
    // Undoes one Select. A bitmap nobody holds loses its holder, so that another context may take
    // it.
    --o->selected;
    if (o->kind == Kind::Bitmap && o->selected <= 0) o->holder = nullptr;
    // Carries out a deletion DeleteObject had put off. This has to stay the last step, as `o` is
    // gone after the erase.
    if (o->deleted && o->selected <= 0) Reg().objects.erase(o);
}

void Select(GdiObject** slot, GdiObject* o)
{
    GdiObject* old = *slot;
    *slot = o;
    // The new object is counted before the old one is let go. Selecting the same object again thus
    // goes 1, 2, 1 and does not pass through 0, where Unselect would treat it as unused.
    ++o->selected;
    Unselect(old);
}

DeviceContext* NewDC(bool memory)
{
    static uint64_t serials = 0;
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = memory;
    // Numbers start at 1, which leaves 0 for DCSerial to report a handle that is not live.
    dc->serial = ++serials;
    DeviceContext* p = dc.get();
    Select(&p->brush, GetStockObject(WHITE_BRUSH));
    Select(&p->pen, GetStockObject(BLACK_PEN));
    Select(&p->font, GetStockObject(SYSTEM_FONT));
    if (memory) {
        // The stock bitmap is counted but gets no holder, because many memory contexts may have it
        // at the same time.
        GdiObject* b = StockBitmap();
        p->bitmap = b;
        ++b->selected;
    }
    Reg().dcs.emplace(p, std::move(dc));
    return p;
}

void FreeDC(DeviceContext* dc)
{
    // The pointers are copied out first because the context is destroyed before its objects are
    // let go. An object already deleted by its owner, such as a printer's page, is freed in the
    // loop at the end.
    GdiObject* held[] = {dc->brush, dc->pen, dc->font, dc->bitmap};
    dc->brush = dc->pen = dc->font = dc->bitmap = nullptr;
    Reg().dcs.erase(dc); // dc is gone from here on
    for (GdiObject* o : held) Unselect(o);
}

Surface* SurfaceOf(DeviceContext* dc)
{
    // Takes null so callers can pass LiveDC's result straight in: one test of the surface then
    // covers a dead handle as well as a context with nothing to draw on.
    if (!dc) return nullptr;
    if (dc->memory) return dc->bitmap ? dc->bitmap->surface.get() : nullptr;
    return dc->windowSurface;
}

// Where a context may draw: its surface, its paint and its own clip.
RECT ClipOf(DeviceContext* dc, const Surface* s)
{
    // The result starts from the surface's own bounds and can only shrink. Put, PutRun and Px make
    // no range check, so callers must stay inside this rectangle.
    RECT r{0, 0, s->width, s->height};
    if (dc->paintClip) IntersectRect(&r, &r, &dc->paint);
    if (dc->userClip) IntersectRect(&r, &r, &dc->user);
    return r;
}

inline uint8_t* Px(Surface* s, int x, int y) { return &s->rgba[(size_t(y) * size_t(s->width) + size_t(x)) * 4]; }

inline void Put(Surface* s, int x, int y, COLORREF c)
{
    uint8_t* p = Px(s, x, y);
    p[0] = uint8_t(GetRValue(c));
    p[1] = uint8_t(GetGValue(c));
    p[2] = uint8_t(GetBValue(c));
    p[3] = 255;
}

// A run of `count` pixels of one colour from (x, y) rightwards, as Put
// would write them one by one.
inline void PutRun(Surface* s, int x, int y, int count, COLORREF c)
{
    const uint8_t px[4] = {uint8_t(GetRValue(c)), uint8_t(GetGValue(c)), uint8_t(GetBValue(c)), 255};
    uint8_t* p = Px(s, x, y);
    for (int i = 0; i < count; ++i, p += 4) std::memcpy(p, px, 4);
}

inline COLORREF Get(Surface* s, int x, int y)
{
    const uint8_t* p = Px(s, x, y);
    return RGB(p[0], p[1], p[2]);
}

inline bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

inline bool Contains(const RECT& outer, const RECT& inner)
{
    // `outer` may be equal to `inner`. For texts this means that a fill exactly as large as the
    // visible part is enough to wipe the record.
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// Drawing over a text's whole visible part wipes it from the record.
void CoverTexts(Surface* s, const RECT& area)
{
    if (IsRectEmpty(&area)) return;
    auto& t = s->texts;
    t.erase(std::remove_if(t.begin(), t.end(),
                           [&](const TextRecord& r) {
                               return Contains(area, r.shown);
                           }),
            t.end());
}

void AddText(Surface* s, TextRecord rec)
{
    // At the limit the oldest record makes room for the new one, so the latest drawing is what the
    // text grid shows.
    if (s->texts.size() >= kMaxTextRecords) s->texts.erase(s->texts.begin());
    s->texts.push_back(std::move(rec));
}

RECT ToSurface(const DeviceContext* dc, RECT r)
{
    if (dc->scale <= 1) return r;
    // Left and top round down and right and bottom round up, so a thin line does not vanish. At
    // scale 4, columns 5 to 9 become 1 to 3, and a line one unit high still covers a row.
    int k = dc->scale;
    return RECT{r.left / k, r.top / k, (r.right + k - 1) / k, (r.bottom + k - 1) / k};
}

void FillArea(DeviceContext* dc, RECT r, COLORREF c)
{
    Surface* s = SurfaceOf(dc);
    if (!s) return;
    r = ToSurface(dc, r);
    RECT clip = ClipOf(dc, s);
    if (!IntersectRect(&r, &r, &clip)) return;
    for (int y = r.top; y < r.bottom; ++y) PutRun(s, r.left, y, r.right - r.left, c);
    // The clipped rectangle is passed on, so a text outside the part really painted keeps its
    // record.
    CoverTexts(s, r);
}

void Stamp(Surface* s, const RECT& clip, int x, int y, int width, COLORREF c)
{
    // The pen is a square around the point. Width 3 covers -1 to 1; an even width has its extra
    // pixel to the right and below, so 2 covers 0 to 1 and 4 covers -1 to 2.
    int lo = -(width - 1) / 2;
    for (int dy = lo; dy < lo + width; ++dy)
        for (int dx = lo; dx < lo + width; ++dx)
            if (Inside(clip, x + dx, y + dy)) Put(s, x + dx, y + dy, c);
}

bool PenPaints(const GdiObject* pen) { return pen && !pen->hollow && pen->penStyle != PS_NULL; }

// A closed shape given by an inside test, outlined with the pen and filled
// with the brush, as Rectangle, RoundRect and Ellipse draw.
template <typename InsideFn>
BOOL Shape(HDC h, int left, int top, int right, int bottom, InsideFn inside)
{
    DeviceContext* dc = LiveDC(h);
    Surface* s = SurfaceOf(dc);
    if (!s) return 0;
    // Corners may come in any order. They are put right here so that the inside tests can count on
    // left <= right and top <= bottom.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    bool pen = PenPaints(dc->pen);
    int pw = pen ? std::max(1, dc->pen->penWidth) : 0;
    // Without a pen the shape is one pixel smaller on the right and bottom.
    int r = pen ? right : right - 1;
    int b = pen ? bottom : bottom - 1;
    COLORREF fill = 0;
    bool brush = gdi_detail::BrushColor(dc->brush, &fill);
    RECT clip = ClipOf(dc, s);
    RECT area{left, top, r, b};
    RECT drawn{};
    IntersectRect(&drawn, &area, &clip);
    for (int y = drawn.top; y < drawn.bottom; ++y) {
        for (int x = drawn.left; x < drawn.right; ++x) {
            if (!inside(x, y, left, top, r, b)) continue;
            // A border pixel is inside the shape but outside the same shape shrunk by the pen
            // width on each side. For a 10 by 10 rectangle and a pen of 1, the inner shape is
            // columns and rows 1 to 8. When the pen is too thick for an inner shape, that test
            // fails everywhere and the whole shape takes the pen's colour.
            bool border = pen && !inside(x, y, left + pw, top + pw, r - pw, b - pw);
            if (border)
                Put(s, x, y, dc->pen->color);
            else if (brush)
                Put(s, x, y, fill);
        }
    }
    // With a hollow brush the middle is left as it was, so texts inside an outline keep their
    // records.
    if (brush) CoverTexts(s, drawn);
    return 1;
}

bool InRect(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

bool InEllipse(int x, int y, int l, int t, int r, int b)
{
    // Guards the divisions below, and makes an inner ellipse that has shrunk to nothing contain no
    // pixel, which Shape needs for thick pens.
    if (r <= l || b <= t) return false;
    double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    double rx = (r - l) / 2.0, ry = (b - t) / 2.0;
    // Tests the pixel's centre, hence the 0.5. In a 4 by 4 box pixel (0,0) is at -0.75 on both
    // axes, sum 1.125, so it is outside; (1,0) gives 0.0625 + 0.5625 and is inside.
    double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// ---- Text ------------------------------------------------------------------

struct FontCellInfo {
    int w;
    int h;
    int ascent;
    bool bold;
    bool underline;
    bool strike;
};

FontCellInfo CellOf(const GdiObject* f)
{
    FontCellInfo c{f->cellW, f->cellH, 0, f->lf.lfWeight >= 600, f->lf.lfUnderline != 0, f->lf.lfStrikeOut != 0};
    // About a fifth of the cell, and at least one row, lies below the baseline: 12 high gives an
    // ascent of 10, 16 high gives 13.
    c.ascent = c.h - std::max(1, c.h / 5);
    return c;
}

// The glyph grid is a cell of 6 by 10: a blank row above the 9 glyph rows
// and a blank column to the right, scaled to the font's cell: cell pixel
// (dx, dy) shows glyph column dx * 6 / w of row dy * 10 / h - 1.

// Draws one line of text with its top-left at (x, y), clipped to `clip`.
// The column scaling is worked out once per line, as a bit mask per cell
// column.
void DrawLine(DeviceContext* dc, Surface* s, int x, int y, std::string_view text, const RECT& clip)
{
    FontCellInfo c = CellOf(dc->font);
    // The cell is in context units and the surface in pixels, so a printer's font shrinks by the
    // scale. x and y are expected in surface pixels already, and the ascent is worked out again
    // from the new height.
    if (dc->scale > 1) {
        c.w = std::max(1, c.w / dc->scale);
        c.h = std::max(1, c.h / dc->scale);
        c.ascent = c.h - std::max(1, c.h / 5);
    }
    int n = int(text.size());
    RECT cells{x, y, x + n * c.w, y + c.h};
    RECT shown{};
    if (!IntersectRect(&shown, &cells, &clip)) return;
    if (dc->bkMode == OPAQUE) {
        for (int py = shown.top; py < shown.bottom; ++py) PutRun(s, shown.left, py, shown.right - shown.left, dc->bk);
        // Wiping must come before this line's own record is added at the end, as that record lies
        // inside the same area and would be wiped with it.
        CoverTexts(s, shown);
    }
    // Cell column dx lights where the glyph row has a bit in mask[dx]
    // (its own column, and for bold the one to its left too).
    uint8_t small[64];
    std::vector<uint8_t> large;
    uint8_t* mask = small;
    // Cells of up to 64 columns use the array on the stack and so need no allocation per line;
    // FontCell allows widths up to 512, and those take the vector.
    if (c.w > int(sizeof small)) {
        large.resize(size_t(c.w));
        mask = large.data();
    }
    for (int dx = 0; dx < c.w; ++dx) {
        // Maps cell columns to glyph columns: for a cell 8 wide, columns 0 to 7 show 0, 0, 1, 2,
        // 3, 3, 4, 5. The leftmost glyph column is the highest of the used bits.
        const int sx = dx * 6 / c.w;
        mask[dx] = sx < gdi_detail::GlyphCols ? uint8_t(1u << (gdi_detail::GlyphCols - 1 - sx)) : 0;
    }
    // Goes from right to left so that mask[dx - 1] still has its own value. The other way round a
    // single bit would spread over the rest of the cell.
    if (c.bold)
        for (int dx = c.w - 1; dx > 0; --dx) mask[dx] |= mask[dx - 1];
    // For a cell 12 high with an ascent of 10, the underline is row 11 and the strike-out row 6.
    // The min keeps the underline inside cells with just one row below the baseline.
    const int underlineRow = std::min(c.h - 1, c.ascent + 1);
    const int strikeRow = c.ascent / 2 + 1;
    const int dy0 = shown.top - y, dy1 = shown.bottom - y;
    const uint8_t ink[4] = {uint8_t(GetRValue(dc->text)), uint8_t(GetGValue(dc->text)), uint8_t(GetBValue(dc->text)),
                            255};
    for (int i = 0; i < n; ++i) {
        const uint8_t* g = gdi_detail::Glyph(static_cast<unsigned char>(text[size_t(i)]));
        // A character without a glyph draws no dots, but an underline or strike-out still has to
        // run through its cell.
        if (!g && !c.underline && !c.strike) continue;
        int cx = x + i * c.w;
        if (cx + c.w <= shown.left || cx >= shown.right) continue;
        // The loops are cut to the visible part of this cell beforehand, so the pixel writes
        // inside need no clip test.
        const int dx0 = std::max(0, shown.left - cx), dx1 = std::min(c.w, shown.right - cx);
        for (int dy = dy0; dy < dy1; ++dy) {
            const bool line = (c.underline && dy == underlineRow) || (c.strike && dy == strikeRow);
            uint8_t bits = 0;
            if (g) {
                // For a cell 20 high, rows 0 and 1 map to glyph row 0, the blank one on top, and
                // rows 2 and 3 to glyph row 1, which is g[0].
                const int sy = dy * 10 / c.h;
                if (sy >= 1 && sy <= gdi_detail::GlyphRows) bits = g[sy - 1];
            }
            if (!line && bits == 0) continue;
            uint8_t* p = Px(s, cx + dx0, y + dy);
            for (int dx = dx0; dx < dx1; ++dx, p += 4)
                if (line || (bits & mask[dx])) std::memcpy(p, ink, 4);
        }
    }
    // The record keeps the characters whose middle is visible, so a cut
    // text shows in the grid as it shows on the screen.
    auto visible = [&](int i) {
        int mid = x + i * c.w + c.w / 2;
        return mid >= clip.left && mid < clip.right;
    };
    // Trims both ends to characters that pass. With cells of 8 and a clip ending at 100, one
    // starting at 95 has its middle at 99 and stays; one starting at 96 has it at 100 and goes. If
    // none is left, the pixels stay but no record is made.
    int first = 0, last = n;
    while (first < n && !visible(first)) ++first;
    while (last > first && !visible(last - 1)) --last;
    if (first >= last) return;
    TextRecord rec;
    rec.left = x + first * c.w;
    rec.top = y;
    rec.right = x + last * c.w;
    rec.bottom = y + c.h;
    rec.cellWidth = c.w;
    rec.cellHeight = c.h;
    rec.color = dc->text;
    rec.opaque = dc->bkMode == OPAQUE;
    rec.text = std::string(text.substr(size_t(first), size_t(last - first)));
    // The part of the kept characters that can be seen. CoverTexts goes by this and not by the
    // full box, so a text half outside the clip is wiped once its visible half is painted over.
    rec.shown = RECT{std::max(rec.left, shown.left), shown.top, std::min(rec.right, shown.right), shown.bottom};
    AddText(s, std::move(rec));
}

std::string PrefixText(std::string_view in, bool prefix)
{
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // A single '&' marks a shortcut letter and is dropped, a double one stands for the sign
        // itself: "&File" gives "File" and "A && B" gives "A & B". One at the very end is dropped
        // too.
        if (prefix && in[i] == '&') {
            if (i + 1 < in.size() && in[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += in[i];
    }
    return out;
}

std::string ExpandTabs(std::string_view in, bool expand)
{
    std::string out;
    for (char ch : in) {
        if (ch == '\t') {
            if (expand) {
                // Adds at least one blank, then goes on to the next multiple of 8: "ab\tc" puts
                // the c at column 8, and a tab already at column 8 moves on to 16.
                do out += ' ';
                while (out.size() % 8 != 0);
            } else {
                out += ' ';
            }
        } else {
            out += ch;
        }
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text, bool single)
{
    std::vector<std::string> lines;
    std::string cur;
    for (char ch : text) {
        // '\r' is dropped, so CRLF and LF text split alike. In single-line mode '\n' is dropped as
        // well and the parts run together.
        if (ch == '\r') continue;
        if (ch == '\n') {
            if (single) continue;
            lines.push_back(cur);
            cur.clear();
            continue;
        }
        cur += ch;
    }
    // The last piece is added even when empty, so there is at least one line: "" gives one and
    // "a\n" gives two. DrawText's height counts these.
    lines.push_back(cur);
    return lines;
}

std::vector<std::string> WrapLine(const std::string& line, int maxChars)
{
    std::vector<std::string> out;
    // A line that fits is returned untouched with its blanks. A width below one character turns
    // wrapping off, as no break could make the text fit.
    if (maxChars < 1 || int(line.size()) <= maxChars) {
        out.push_back(line);
        return out;
    }
    std::string cur;
    size_t i = 0;
    while (i < line.size()) {
        size_t j = line.find(' ', i);
        if (j == std::string::npos) j = line.size();
        std::string word = line.substr(i, j - i);
        // The 1 is the blank between the words. "one two three" at 7 characters gives "one two",
        // exactly 7, and then "three". A word longer than the limit is not split; it gets a line
        // of its own and is left to the clip.
        if (!cur.empty() && int(cur.size() + 1 + word.size()) > maxChars) {
            out.push_back(cur);
            cur = word;
        } else {
            if (!cur.empty()) cur += ' ';
            cur += word;
        }
        i = j + 1;
    }
    out.push_back(cur);
    return out;
}

std::string Lower(std::string s) { return LowerAscii(s); }

// A file in a folder whose name matches without regard to case.
std::string FindNoCase(const std::string& folder, const std::string& name)
{
    DIR* d = opendir(folder.c_str());
    if (!d) return "";
    std::string found;
    while (dirent* e = readdir(d)) {
        // The folder is read in the order the system lists it and the first match wins. The path
        // is built before closedir, because the entry belongs to the open folder.
        if (EqualNoCase(e->d_name, name)) {
            found = folder + "/" + e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

// Little-endian reads byte by byte, so the data needs no alignment. Each byte is widened to
// unsigned before the shift, since a top byte of 128 or more would overflow a signed int.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void PutU32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& v, uint16_t x)
{
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

GdiObject* NewBitmap(int width, int height, COLORREF fill)
{
    // The limit keeps a bitmap's pixels to 1 GiB at most and lets the size arithmetic for BMP data
    // stay in range.
    if (width < 1 || height < 1 || width > 16384 || height > 16384) return nullptr;
    auto b = std::make_unique<GdiObject>();
    b->kind = Kind::Bitmap;
    b->surface = std::make_unique<Surface>();
    gdi_detail::ResizeSurface(b->surface.get(), width, height, fill);
    return Add(std::move(b));
}

} // namespace

// ---- Stock and created objects --------------------------------------------

HGDIOBJ GetStockObject(int which)
{
    Registry& r = Reg();
    if (which < 0 || which >= int(r.stock.size())) return nullptr;
    // Made once and then handed out again, so comparing stock handles works. An index the switch
    // does not know returns null before anything is registered.
    if (r.stock[size_t(which)]) return r.stock[size_t(which)];
    auto o = std::make_unique<GdiObject>();
    o->stock = true;
    switch (which) {
    case WHITE_BRUSH: o->kind = Kind::Brush; o->color = RGB(255, 255, 255); break;
    case LTGRAY_BRUSH: o->kind = Kind::Brush; o->color = RGB(192, 192, 192); break;
    case GRAY_BRUSH: o->kind = Kind::Brush; o->color = RGB(128, 128, 128); break;
    case DKGRAY_BRUSH: o->kind = Kind::Brush; o->color = RGB(64, 64, 64); break;
    case BLACK_BRUSH: o->kind = Kind::Brush; o->color = RGB(0, 0, 0); break;
    case NULL_BRUSH: o->kind = Kind::Brush; o->hollow = true; break;
    case WHITE_PEN: o->kind = Kind::Pen; o->color = RGB(255, 255, 255); break;
    case BLACK_PEN: o->kind = Kind::Pen; o->color = RGB(0, 0, 0); break;
    case NULL_PEN: o->kind = Kind::Pen; o->hollow = true; o->penStyle = PS_NULL; break;
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: case ANSI_VAR_FONT: case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: case SYSTEM_FIXED_FONT: case DEFAULT_GUI_FONT:
        o->kind = Kind::Font;
        o->lf = StockLogFont(which);
        FontCell(o.get());
        break;
    default: return nullptr;
    }
    GdiObject* p = Add(std::move(o));
    r.stock[size_t(which)] = p;
    return p;
}

COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_BACKGROUND: return RGB(0, 0, 0);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    default: return RGB(192, 192, 192);
    }
}

// The handle is the index plus one, not a pointer, so index 0 differs from a null brush. FillRect
// and FrameRect accept it through BrushColor; SelectObject does not find it in the registry and
// returns null.
HBRUSH SysColorBrush(int index) { return reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(index + 1)); }

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto b = std::make_unique<GdiObject>();
    b->kind = Kind::Brush;
    b->color = color & 0xFFFFFF;
    return Add(std::move(b));
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
    auto p = std::make_unique<GdiObject>();
    p->kind = Kind::Pen;
    p->penStyle = style;
    // A width of 0 asks for the thinnest pen and becomes 1. The upper limit matters for LineTo,
    // which stamps a square of this size at each step.
    p->penWidth = std::clamp(width, 1, 64);
    p->color = color & 0xFFFFFF;
    p->hollow = style == PS_NULL;
    return Add(std::move(p));
}

HFONT CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf) return nullptr;
    return MakeFont(*lf);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, unsigned italic,
                 unsigned underline, unsigned strikeOut, unsigned charSet, unsigned outPrecision,
                 unsigned clipPrecision, unsigned quality, unsigned pitchAndFamily, const char* face)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = uint8_t(italic);
    lf.lfUnderline = uint8_t(underline);
    lf.lfStrikeOut = uint8_t(strikeOut);
    lf.lfCharSet = uint8_t(charSet);
    lf.lfOutPrecision = uint8_t(outPrecision);
    lf.lfClipPrecision = uint8_t(clipPrecision);
    lf.lfQuality = uint8_t(quality);
    lf.lfPitchAndFamily = uint8_t(pitchAndFamily);
    if (face) std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
    return MakeFont(lf);
}

int GetObject(HGDIOBJ h, int size, void* out)
{
    GdiObject* o = Live(h);
    if (!o) return 0;
    int need = 0;
    switch (o->kind) {
    case Kind::Font: need = int(sizeof(LOGFONT)); break;
    case Kind::Bitmap: need = int(sizeof(BITMAP)); break;
    case Kind::Brush: need = int(sizeof(LOGBRUSH)); break;
    case Kind::Pen: need = int(sizeof(LOGPEN)); break;
    }
    // With a null buffer the call just tells how large it must be. A buffer smaller than that gets
    // nothing written and the result is 0, not a partial copy.
    if (!out) return need;
    if (size < need) return 0;
    switch (o->kind) {
    case Kind::Font: std::memcpy(out, &o->lf, sizeof(LOGFONT)); break;
    case Kind::Bitmap: {
        BITMAP b{};
        b.bmWidth = o->surface->width;
        b.bmHeight = o->surface->height;
        b.bmWidthBytes = o->surface->width * 4;
        b.bmPlanes = 1;
        b.bmBitsPixel = 32;
        std::memcpy(out, &b, sizeof b);
        break;
    }
    case Kind::Brush: {
        LOGBRUSH b{o->hollow ? BS_NULL : BS_SOLID, o->color, 0};
        std::memcpy(out, &b, sizeof b);
        break;
    }
    case Kind::Pen: {
        LOGPEN p{unsigned(o->penStyle), POINT{o->penWidth, 0}, o->color};
        std::memcpy(out, &p, sizeof p);
        break;
    }
    }
    return need;
}

BOOL DeleteObject(HGDIOBJ h)
{
    GdiObject* o = Live(h);
    if (!o) return 0;
    if (o->stock) return 1;
    // A context still points at the object, so it is only marked. From now on Live refuses the
    // handle, and Unselect frees the object when the last context lets go.
    if (o->selected > 0) {
        o->deleted = true;
        return 1;
    }
    Reg().objects.erase(o);
    return 1;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) { return NewBitmap(width, height, RGB(0, 0, 0)); }

HBITMAP CreateBitmapRgb(int width, int height, COLORREF fill) { return NewBitmap(width, height, fill); }

HBITMAP DecodeBmp(const uint8_t* d, size_t size)
{
    // 14 bytes of file header and 40 of info header must be there before the fixed offsets below
    // are read.
    if (!d || size < 14 + 40 || d[0] != 'B' || d[1] != 'M') return nullptr;
    uint32_t offBits = U32(d + 10);
    uint32_t hdr = U32(d + 14);
    if (hdr < 40 || hdr > 124 || 14 + uint64_t(hdr) > size) return nullptr;
    int32_t width = int32_t(U32(d + 18));
    int32_t height = int32_t(U32(d + 22));
    uint16_t planes = U16(d + 26);
    uint16_t bits = U16(d + 28);
    uint32_t compression = U32(d + 30);
    uint32_t used = U32(d + 46);
    bool topDown = height < 0;
    // A negative height marks rows stored from the top down. It is negated in 64 bits because the
    // lowest 32-bit value has no positive counterpart.
    int64_t h = topDown ? -int64_t(height) : int64_t(height);
    if (planes != 1 || compression != 0) return nullptr;
    if (width < 1 || width > 16384 || h < 1 || h > 16384) return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 9 bytes, stored as 12. The sizes are
    // 64-bit so the comparison with the file size below cannot wrap.
    uint64_t stride = ((uint64_t(width) * bits + 31) / 32) * 4;
    if (uint64_t(offBits) + stride * uint64_t(h) > size) return nullptr;
    std::vector<COLORREF> palette;
    if (bits <= 8) {
        // A count of 0 in the header means the full palette, 16 entries for 4 bits.
        uint32_t count = used ? used : (1u << bits);
        if (count > (1u << bits)) return nullptr;
        uint64_t palAt = 14 + uint64_t(hdr);
        // The palette has to end before the pixels start. As the pixels were already checked
        // against the file size, this also keeps the palette reads inside the data.
        if (palAt + uint64_t(count) * 4 > offBits) return nullptr;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* p = d + palAt + i * 4;
            palette.push_back(RGB(p[2], p[1], p[0]));
        }
    }
    GdiObject* b = NewBitmap(int(width), int(h), RGB(0, 0, 0));
    if (!b) return nullptr;
    Surface* s = b->surface.get();
    for (int64_t row = 0; row < h; ++row) {
        const uint8_t* src = d + offBits + stride * uint64_t(row);
        // The first stored row is the bottom one unless the height was negative: with 10 rows, row
        // 0 goes to y = 9.
        int y = int(topDown ? row : h - 1 - row);
        for (int x = 0; x < width; ++x) {
            COLORREF c = 0;
            if (bits == 24) {
                const uint8_t* p = src + x * 3;
                c = RGB(p[2], p[1], p[0]);
            } else if (bits == 32) {
                const uint8_t* p = src + x * 4;
                c = RGB(p[2], p[1], p[0]);
            } else {
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 takes the upper
                // half of the byte and x = 1 the lower; at 1 bit, x = 0 takes bit 7.
                unsigned idx;
                if (bits == 8)
                    idx = src[x];
                else if (bits == 4)
                    idx = (src[x / 2] >> ((x % 2) ? 0 : 4)) & 0xF;
                else
                    idx = (src[x / 8] >> (7 - x % 8)) & 1;
                // A short palette may leave indexes without an entry; they turn black so that the
                // palette is not read past its end.
                c = idx < palette.size() ? palette[idx] : RGB(0, 0, 0);
            }
            Put(s, x, y, c);
        }
    }
    return b;
}

HBITMAP LoadBitmapFile(const std::string& hostPath)
{
    FILE* fp = std::fopen(hostPath.c_str(), "rb");
    if (!fp) return nullptr;
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
        data.insert(data.end(), buf, buf + n);
        if (data.size() > (size_t(1) << 30)) break; // far beyond any bitmap we take
    }
    std::fclose(fp);
    return DecodeBmp(data.data(), data.size());
}

int EncodeBmp(HBITMAP h, int bits, std::vector<uint8_t>* out)
{
    GdiObject* o = Live(h);
    if (!o || o->kind != Kind::Bitmap || !out || (bits != 8 && bits != 24)) return 0;
    Surface* s = o->surface.get();
    std::vector<COLORREF> palette;
    std::unordered_map<COLORREF, uint8_t> index;
    if (bits == 8) {
        // Collects the colours in the order met, from the top row down. A 257th colour fails the
        // call, and since *out has not been touched yet the caller's data stays.
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x) {
                COLORREF c = Get(s, x, y);
                if (index.count(c)) continue;
                if (palette.size() == 256) return 0;
                index[c] = uint8_t(palette.size());
                palette.push_back(c);
            }
    }
    uint32_t stride = ((uint32_t(s->width) * uint32_t(bits) + 31) / 32) * 4;
    uint32_t palBytes = uint32_t(palette.size()) * 4;
    // Where the pixels start: two colours give a palette of 8 bytes and an offset of 62. With 24
    // bits the palette is empty and the offset is 54.
    uint32_t off = 14 + 40 + palBytes;
    uint32_t imageBytes = stride * uint32_t(s->height);
    std::vector<uint8_t>& v = *out;
    v.clear();
    v.push_back('B');
    v.push_back('M');
    PutU32(v, off + imageBytes);
    PutU32(v, 0);
    PutU32(v, off);
    PutU32(v, 40);
    PutU32(v, uint32_t(s->width));
    PutU32(v, uint32_t(s->height)); // bottom-up
    PutU16(v, 1);
    PutU16(v, uint16_t(bits));
    PutU32(v, 0);
    PutU32(v, imageBytes);
    PutU32(v, 2835); // 72 dpi
    PutU32(v, 2835);
    PutU32(v, uint32_t(palette.size()));
    PutU32(v, 0);
    for (COLORREF c : palette) {
        v.push_back(uint8_t(GetBValue(c)));
        v.push_back(uint8_t(GetGValue(c)));
        v.push_back(uint8_t(GetRValue(c)));
        v.push_back(0);
    }
    for (int y = s->height - 1; y >= 0; --y) {
        // Remembers where the row began so it can be padded with zeros up to the stride. At 8
        // bits, 5 pixels have a stride of 8 and get 3 padding bytes.
        size_t start = v.size();
        for (int x = 0; x < s->width; ++x) {
            COLORREF c = Get(s, x, y);
            if (bits == 8) {
                v.push_back(index[c]);
            } else {
                v.push_back(uint8_t(GetBValue(c)));
                v.push_back(uint8_t(GetGValue(c)));
                v.push_back(uint8_t(GetRValue(c)));
            }
        }
        while (v.size() - start < stride) v.push_back(0);
    }
    return 1;
}

int SaveBitmapBmp(HBITMAP bmp, const std::string& hostPath, int bits)
{
    std::vector<uint8_t> data;
    if (!EncodeBmp(bmp, bits, &data)) return 0;
    std::string tmp = hostPath + ".tmp";
    FILE* fp = std::fopen(tmp.c_str(), "wb");
    if (!fp) return 0;
    bool ok = std::fwrite(data.data(), 1, data.size(), fp) == data.size();
    // The close runs even after a short write, and counts, because it flushes what stdio still
    // holds. The rename follows after that, so the old picture stays in place until the new one is
    // complete.
    ok = (std::fclose(fp) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), hostPath.c_str()) != 0) {
        std::remove(tmp.c_str());
        return 0;
    }
    return 1;
}

// ---- Resources -------------------------------------------------------------

void SetResourceRoot(const std::string& hostFolder) { Reg().resourceRoot = hostFolder; }

std::string ResourceRoot()
{
    // First the folder given to SetResourceRoot, then the SKH_RESOURCES setting, then the built-in
    // one. It is worked out at each call, so a change of root also applies to modules that already
    // exist.
    const std::string& set = Reg().resourceRoot;
    if (!set.empty()) return set;
    std::string env = EnvSetting("SKH_RESOURCES");
    if (!env.empty()) return env;
    return SKH_RESOURCE_DIR;
}

HINSTANCE ResourceModule(const char* name)
{
    if (!name || !*name) return nullptr;
    auto& mods = Reg().modules;
    // Keyed by the lowercase name, so "Main" and "MAIN" give the same handle. ResetGdi does not
    // clear this map, so module handles outlive a reset.
    std::string key = Lower(name);
    auto it = mods.find(key);
    if (it != mods.end()) return it->second.get();
    auto inst = std::make_unique<Instance>();
    inst->name = name;
    Instance* p = inst.get();
    mods.emplace(key, std::move(inst));
    return p;
}

std::string ResourceFolder(HINSTANCE module)
{
    if (!module) return "";
    // Compares addresses without reading through `module`, so an unknown handle ends in an empty
    // string. When no folder matches, the path is built from the name as given, and opening
    // something in it fails later.
    for (auto& [key, inst] : Reg().modules)
        if (inst.get() == module) {
            std::string root = ResourceRoot();
            std::string found = FindNoCase(root, inst->name);
            return found.empty() ? root + "/" + inst->name : found;
        }
    return "";
}

HBITMAP LoadBitmap(HINSTANCE module, unsigned id)
{
    std::string folder = ResourceFolder(module);
    if (folder.empty()) return nullptr;
    // Resource 101 is the file "101.bmp" in the module's folder, and "101.BMP" is found as well.
    std::string file = FindNoCase(folder, std::to_string(id) + ".bmp");
    if (file.empty()) return nullptr;
    return LoadBitmapFile(file);
}

// ---- Contexts --------------------------------------------------------------

HDC CreateCompatibleDC(HDC) { return NewDC(true); }

BOOL DeleteDC(HDC h)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc) return 0;
    FreeDC(dc);
    return 1;
}

HGDIOBJ SelectObject(HDC h, HGDIOBJ obj)
{
    DeviceContext* dc = LiveDC(h);
    GdiObject* o = Live(obj);
    if (!dc || !o) return nullptr;
    GdiObject* old = nullptr;
    switch (o->kind) {
    case Kind::Brush: old = dc->brush; Select(&dc->brush, o); break;
    case Kind::Pen: old = dc->pen; Select(&dc->pen, o); break;
    case Kind::Font: old = dc->font; Select(&dc->font, o); break;
    case Kind::Bitmap:
        if (!dc->memory) return nullptr;
        // Selecting the bitmap already held changes nothing. Leaving early also keeps Select and
        // the holder out of it.
        if (dc->bitmap == o) return o;
        // A bitmap can be in one memory context at a time, or two contexts would draw on the same
        // pixels. The stock bitmap is exempt because new contexts share it.
        if (!o->stock && o->holder && o->holder != dc) return nullptr;
        old = dc->bitmap;
        Select(&dc->bitmap, o);
        // Set after Select, which has by then let go of the old bitmap and cleared that one's
        // holder.
        if (!o->stock) o->holder = dc;
        break;
    }
    // An object deleted while selected is gone once let go of, so its
    // handle is not handed back.
    return Reg().objects.count(old) && !old->deleted ? old : nullptr;
}

HGDIOBJ GetCurrentObject(HDC h, unsigned kind)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc) return nullptr;
    switch (kind) {
    case OBJ_PEN: return dc->pen;
    case OBJ_BRUSH: return dc->brush;
    case OBJ_FONT: return dc->font;
    case OBJ_BITMAP: return dc->bitmap;
    default: return nullptr;
    }
}

int GetDeviceCaps(HDC h, int index)
{
    DeviceContext* dc = LiveDC(h);
    if (dc && dc->printer) {
        Surface* s = SurfaceOf(dc);
        // Turned back from surface pixels into printer units. The page was divided by the scale
        // with the remainder dropped, so this can be slightly less than the size asked for.
        int w = s ? s->width * dc->scale : 0, hgt = s ? s->height * dc->scale : 0;
        switch (index) {
        case HORZRES:
        case PHYSICALWIDTH: return w;
        case VERTRES:
        case PHYSICALHEIGHT: return hgt;
        // Millimetres, with 25.4 to the inch written as 254 / 10 to stay in integers: 4800 dots at
        // 600 dpi give 203.
        case HORZSIZE: return int(int64_t(w) * 254 / (int64_t(dc->dpi) * 10));
        case VERTSIZE: return int(int64_t(hgt) * 254 / (int64_t(dc->dpi) * 10));
        case BITSPIXEL: return 24;
        case LOGPIXELSX:
        case LOGPIXELSY: return dc->dpi;
        case TECHNOLOGY: return DT_RASPRINTER;
        default: return 0;
        }
    }
    switch (index) {
    // The same formula with the screen's fixed 96 dpi, where 960 is 96 * 10: 1920 pixels give 508
    // mm. A null or dead handle also gets these screen answers.
    case HORZSIZE: return int(int64_t(GetSystemMetrics(SM_CXSCREEN)) * 254 / 960);
    case VERTSIZE: return int(int64_t(GetSystemMetrics(SM_CYSCREEN)) * 254 / 960);
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL: return 32;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}

COLORREF SetTextColor(HDC h, COLORREF c)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->text;
    // Cut to 24 bits, so a stored colour can be compared with what GetPixel returns and cannot be
    // mistaken for CLR_INVALID.
    dc->text = c & 0xFFFFFF;
    return old;
}

COLORREF GetTextColor(HDC h)
{
    DeviceContext* dc = LiveDC(h);
    return dc ? dc->text : CLR_INVALID;
}

COLORREF SetBkColor(HDC h, COLORREF c)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->bk;
    dc->bk = c & 0xFFFFFF;
    return old;
}

COLORREF GetBkColor(HDC h)
{
    DeviceContext* dc = LiveDC(h);
    return dc ? dc->bk : CLR_INVALID;
}

int SetBkMode(HDC h, int mode)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = dc->bkMode;
    dc->bkMode = mode;
    return old;
}

int GetBkMode(HDC h)
{
    DeviceContext* dc = LiveDC(h);
    return dc ? dc->bkMode : 0;
}

unsigned SetTextAlign(HDC h, unsigned align)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc) return 0xFFFFFFFF;
    unsigned old = dc->align;
    dc->align = align;
    return old;
}

unsigned GetTextAlign(HDC h)
{
    DeviceContext* dc = LiveDC(h);
    return dc ? dc->align : 0xFFFFFFFF;
}

int IntersectClipRect(HDC h, int left, int top, int right, int bottom)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc) return 0;
    RECT r{left, top, right, bottom};
    // The first call sets the clip and later ones can only narrow it. Once empty it stays empty,
    // because userClip remains set.
    if (dc->userClip)
        IntersectRect(&dc->user, &dc->user, &r);
    else
        dc->user = r;
    dc->userClip = true;
    return IsRectEmpty(&dc->user) ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC h, RECT* out)
{
    DeviceContext* dc = LiveDC(h);
    Surface* s = SurfaceOf(dc);
    if (!s || !out) return 0;
    *out = ClipOf(dc, s);
    return IsRectEmpty(out) ? NULLREGION : SIMPLEREGION;
}

// ---- Drawing ---------------------------------------------------------------

int FillRect(HDC h, const RECT* r, HBRUSH brush)
{
    DeviceContext* dc = LiveDC(h);
    COLORREF c;
    if (!dc || !r || !gdi_detail::BrushColor(brush, &c)) return 0;
    FillArea(dc, *r, c);
    return 1;
}

int FrameRect(HDC h, const RECT* r, HBRUSH brush)
{
    DeviceContext* dc = LiveDC(h);
    COLORREF c;
    if (!dc || !r || !gdi_detail::BrushColor(brush, &c)) return 0;
    // An empty rectangle has no edge. Without this check the four strips below would still paint
    // pixels around it.
    if (IsRectEmpty(r)) return 1;
    // Four strips one unit thick, inside the rectangle; the corners are painted twice, which does
    // no harm with a solid colour. FillArea clips each and rounds outward for a printer, so no
    // edge is lost there.
    FillArea(dc, RECT{r->left, r->top, r->right, r->top + 1}, c);
    FillArea(dc, RECT{r->left, r->bottom - 1, r->right, r->bottom}, c);
    FillArea(dc, RECT{r->left, r->top, r->left + 1, r->bottom}, c);
    FillArea(dc, RECT{r->right - 1, r->top, r->right, r->bottom}, c);
    return 1;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return Shape(dc, left, top, right, bottom, [](int x, int y, int l, int t, int r, int b) { return InRect(x, y, l, t, r, b); });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ew, int eh)
{
    return Shape(dc, left, top, right, bottom, [ew, eh](int x, int y, int l, int t, int r, int b) {
        if (!InRect(x, y, l, t, r, b)) return false;
        // A corner cannot be larger than half the shape: a corner width of 20 on a shape 10 wide
        // gives a radius of 5.
        int rx = std::min(ew / 2, (r - l) / 2), ry = std::min(eh / 2, (b - t) / 2);
        if (rx <= 0 || ry <= 0) return true;
        // Only the corners are rounded: test against the corner's ellipse.
        int cx = x < l + rx ? l : (x >= r - rx ? r - 2 * rx : x);
        int cy = y < t + ry ? t : (y >= b - ry ? b - 2 * ry : y);
        if (cx == x || cy == y) return true;
        return InEllipse(x, y, cx, cy, cx + 2 * rx, cy + 2 * ry);
    });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return Shape(dc, left, top, right, bottom, [](int x, int y, int l, int t, int r, int b) { return InEllipse(x, y, l, t, r, b); });
}

BOOL MoveToEx(HDC h, int x, int y, POINT* old)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc) return 0;
    if (old) *old = dc->pos;
    dc->pos = POINT{x, y};
    return 1;
}

BOOL LineTo(HDC h, int x1, int y1)
{
    DeviceContext* dc = LiveDC(h);
    Surface* s = SurfaceOf(dc);
    if (!s) return 0;
    int x0 = dc->pos.x, y0 = dc->pos.y;
    // The position moves before the pen is looked at, so a null pen still moves it and the next
    // LineTo starts from the right place.
    dc->pos = POINT{x1, y1};
    if (!PenPaints(dc->pen)) return 1;
    RECT clip = ClipOf(dc, s);
    // Bresenham's line: `err` decides whether x, y or both step. From (0,0) to (3,1) it stamps
    // (0,0), (1,0) and (2,1). The end point is left out, so joined lines do not draw their shared
    // point twice, and a line to the current position draws nothing.
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        Stamp(s, clip, x0, y0, dc->pen->penWidth, dc->pen->color);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    return 1;
}

COLORREF SetPixel(HDC h, int x, int y, COLORREF color)
{
    DeviceContext* dc = LiveDC(h);
    Surface* s = SurfaceOf(dc);
    if (!s) return CLR_INVALID;
    RECT clip = ClipOf(dc, s);
    if (!Inside(clip, x, y)) return CLR_INVALID;
    Put(s, x, y, color);
    return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC h, int x, int y)
{
    DeviceContext* dc = LiveDC(h);
    Surface* s = SurfaceOf(dc);
    if (!s) return CLR_INVALID;
    return SurfacePixel(*s, x, y);
}

namespace {

COLORREF Rop(unsigned rop, COLORREF src, COLORREF dst, COLORREF pat)
{
    switch (rop) {
    case SRCCOPY: return src;
    case SRCPAINT: return src | dst;
    case SRCAND: return src & dst;
    case SRCINVERT: return src ^ dst;
    // The complement also sets the top byte, so it is cut back to the 24 colour bits.
    case NOTSRCCOPY: return ~src & 0xFFFFFF;
    case PATCOPY: return pat;
    case DSTINVERT: return ~dst & 0xFFFFFF;
    case BLACKNESS: return 0;
    case WHITENESS: return 0xFFFFFF;
    default: return dst;
    }
}

bool UsesSource(unsigned rop) { return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY; }

// StretchBlt refuses the codes that fail this test, so a new code has to be added here as well as
// in Rop, and in UsesSource if it reads the source.
bool KnownRop(unsigned rop) { return UsesSource(rop) || rop == PATCOPY || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS; }

} // namespace

BOOL StretchBlt(HDC hd, int x, int y, int w, int h, HDC hs, int sx, int sy, int sw, int sh, unsigned rop)
{
    DeviceContext* dst = LiveDC(hd);
    Surface* ds = SurfaceOf(dst);
    // Widths and heights must be positive; a negative size does not mirror the picture, the call
    // fails.
    if (!ds || !KnownRop(rop) || w <= 0 || h <= 0) return 0;
    DeviceContext* srcDc = nullptr;
    Surface* ss = nullptr;
    if (UsesSource(rop)) {
        srcDc = LiveDC(hs);
        ss = SurfaceOf(srcDc);
        if (!ss || sw <= 0 || sh <= 0) return 0;
    }
    COLORREF pat = 0;
    // A hollow brush has no colour to lay down, so nothing is drawn and the call still succeeds.
    if (rop == PATCOPY && !gdi_detail::BrushColor(dst->brush, &pat)) return 1;
    // A copy of the source first, so a blit within one surface reads what
    // was there before it started.
    Surface snapshot;
    // The texts are copied with the pixels: CoverTexts further down may remove records from the
    // target, and AddText appends to its list while the source's list is being walked. Both must
    // be separate lists for that.
    if (ss == ds) {
        snapshot.width = ss->width;
        snapshot.height = ss->height;
        snapshot.rgba = ss->rgba;
        snapshot.texts = ss->texts;
        ss = &snapshot;
    }
    RECT clip = ClipOf(dst, ds);
    RECT area{x, y, x + w, y + h};
    RECT drawn{};
    if (!IntersectRect(&drawn, &area, &clip)) return 1;
    // A plain one-to-one copy goes row by row: a gauge's screen is copied
    // whole every time it is drawn.
    const bool plainCopy = rop == SRCCOPY && ss && sw == w && sh == h;
    for (int py = drawn.top; plainCopy && py < drawn.bottom; ++py) {
        const int qy = sy + (py - y);
        if (qy < 0 || qy >= ss->height) continue;
        // The columns for which the source has pixels, in target coordinates. With x = 10 and sx =
        // -2, source column 0 lands at 12, so the copy starts there and columns 10 and 11 stay as
        // they were.
        const int from = std::max(drawn.left, x - sx), to = std::min(drawn.right, x - sx + ss->width);
        if (from >= to) continue;
        uint8_t* d = Px(ds, from, py);
        const uint8_t* q = Px(ss, sx + (from - x), qy);
        for (int n = to - from; n > 0; --n, d += 4, q += 4) {
            d[0] = q[0];
            d[1] = q[1];
            d[2] = q[2];
            d[3] = 255;
        }
    }
    for (int py = drawn.top; !plainCopy && py < drawn.bottom; ++py) {
        for (int px = drawn.left; px < drawn.right; ++px) {
            COLORREF sc = 0;
            if (ss) {
                // Picks the nearest source pixel to the left and above: 2 columns stretched to 4
                // read 0, 0, 1, 1. The product is 64-bit so that large sizes do not overflow.
                int qx = sx + int(int64_t(px - x) * sw / w);
                int qy = sy + int(int64_t(py - y) * sh / h);
                if (qx < 0 || qy < 0 || qx >= ss->width || qy >= ss->height) continue;
                sc = Get(ss, qx, qy);
            }
            Put(ds, px, py, Rop(rop, sc, Get(ds, px, py), pat));
        }
    }
    // Comes after the pixels and before the copied records are added, since those lie inside
    // `drawn` and would be removed again.
    CoverTexts(ds, drawn);
    // Text drawn off screen and copied over one to one keeps its record,
    // so a double-buffered window still has a text grid.
    if (rop == SRCCOPY && ss && sw == w && sh == h) {
        for (const TextRecord& t : ss->texts) {
            RECT r{t.left - sx + x, t.top - sy + y, t.right - sx + x, t.bottom - sy + y};
            // A record moves when the whole text lies in the source rectangle and lands wholly in
            // the drawn part. A text cut by either edge is copied as pixels without a record.
            if (t.left >= sx && t.right <= sx + sw && t.top >= sy && t.bottom <= sy + sh && Contains(drawn, r)) {
                TextRecord moved = t;
                moved.left = r.left;
                moved.top = r.top;
                moved.right = r.right;
                moved.bottom = r.bottom;
                OffsetRect(&moved.shown, x - sx, y - sy);
                IntersectRect(&moved.shown, &moved.shown, &drawn);
                AddText(ds, std::move(moved));
            }
        }
    }
    return 1;
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, unsigned rop)
{
    return StretchBlt(dst, x, y, w, h, src, sx, sy, w, h, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int w, int h, unsigned rop)
{
    // There is no source context to read, so codes that need one are refused here. For the rest
    // StretchBlt ignores the zero source size.
    if (UsesSource(rop)) return 0;
    return StretchBlt(dc, x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}

// ---- Text ------------------------------------------------------------------

BOOL GetTextMetrics(HDC h, TEXTMETRIC* out)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc || !out) return 0;
    const GdiObject* f = dc->font;
    FontCellInfo c = CellOf(f);
    TEXTMETRIC tm{};
    tm.tmHeight = c.h;
    tm.tmAscent = c.ascent;
    tm.tmDescent = c.h - c.ascent;
    tm.tmAveCharWidth = c.w;
    tm.tmMaxCharWidth = c.w;
    tm.tmWeight = f->lf.lfWeight ? f->lf.lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = ' ';
    tm.tmLastChar = '~';
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmItalic = f->lf.lfItalic;
    tm.tmUnderlined = f->lf.lfUnderline;
    tm.tmStruckOut = f->lf.lfStrikeOut;
    tm.tmPitchAndFamily = FF_MODERN; // the fixed-pitch bit clear means fixed pitch
    tm.tmCharSet = f->lf.lfCharSet;
    *out = tm;
    return 1;
}

BOOL GetTextExtentPoint32(HDC h, const char* text, int length, SIZE* out)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc || !out || length < 0 || (length > 0 && !text)) return 0;
    FontCellInfo c = CellOf(dc->font);
    // No shaping or kerning: 10 characters of an 8 by 12 font measure 80 by 12. Bytes are counted
    // as they come, so control characters and '&' take a cell too.
    out->cx = length * c.w;
    out->cy = c.h;
    return 1;
}

int GetTextFace(HDC h, int size, char* out)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc || !out || size <= 0) return 0;
    std::snprintf(out, size_t(size), "%s", dc->font->lf.lfFaceName);
    // The length after cutting to the buffer, without the terminator.
    return int(std::strlen(out));
}

BOOL ExtTextOut(HDC h, int x, int y, unsigned options, const RECT* r, const char* text, unsigned length, const int*)
{
    DeviceContext* dc = LiveDC(h);
    Surface* s = SurfaceOf(dc);
    if (!s || (length > 0 && !text)) return 0;
    // The background rectangle is filled even when the text is empty, which makes a zero-length
    // call a way to fill a rectangle with the background colour.
    if ((options & ETO_OPAQUE) && r) FillArea(dc, *r, dc->bk);
    FontCellInfo c = CellOf(dc->font);
    int w = int(length) * c.w;
    // In this mode the given x and y are ignored and the text starts at the position MoveToEx set.
    if (dc->align & TA_UPDATECP) {
        x = dc->pos.x;
        y = dc->pos.y;
    }
    // In Win32 the TA_CENTER value includes the TA_RIGHT bit, so masking with it tells left, right
    // and centre apart. The baseline test below compares for equality for the same reason:
    // TA_BASELINE includes the TA_BOTTOM bit.
    unsigned horiz = dc->align & TA_CENTER;
    if (horiz == TA_CENTER)
        x -= w / 2;
    else if (horiz == TA_RIGHT)
        x -= w;
    if ((dc->align & TA_BASELINE) == TA_BASELINE)
        y -= c.ascent;
    else if (dc->align & TA_BOTTOM)
        y -= c.h;
    if (dc->align & TA_UPDATECP) dc->pos.x = (horiz == TA_LEFT) ? x + w : dc->pos.x;
    RECT clip = ClipOf(dc, s);
    if ((options & ETO_CLIPPED) && r) {
        RECT on = ToSurface(dc, *r);
        IntersectRect(&clip, &clip, &on);
    }
    // Divided last, because the alignment above was worked out with the font's size in context
    // units.
    if (dc->scale > 1) {
        x /= dc->scale;
        y /= dc->scale;
    }
    if (length > 0) DrawLine(dc, s, x, y, std::string_view(text, length), clip);
    return 1;
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int length)
{
    if (length < 0) return 0;
    return ExtTextOut(dc, x, y, 0, nullptr, text, unsigned(length), nullptr);
}

int DrawText(HDC h, const char* text, int length, RECT* r, unsigned format)
{
    DeviceContext* dc = LiveDC(h);
    Surface* s = SurfaceOf(dc);
    // Null text passes just with length 0. That also protects the next line, where a negative
    // length means the text is read up to its terminator.
    if (!s || !r || (!text && length != 0)) return 0;
    std::string_view raw = length < 0 ? std::string_view(text) : std::string_view(text, size_t(length));
    std::string shown = ExpandTabs(PrefixText(raw, !(format & DT_NOPREFIX)), format & DT_EXPANDTABS);
    bool single = format & DT_SINGLELINE;
    FontCellInfo c = CellOf(dc->font);
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(shown, single)) {
        if ((format & DT_WORDBREAK) && !single) {
            // The width is turned into whole characters: 100 pixels with an 8 pixel font allow 12
            // per line.
            for (std::string& part : WrapLine(line, (r->right - r->left) / c.w)) lines.push_back(std::move(part));
        } else {
            lines.push_back(line);
        }
    }
    int height = int(lines.size()) * c.h;
    // Measures without drawing: left and top stay, right and bottom are set to fit the text.
    // Width-based wrapping has already happened, so the new right edge can be smaller than the one
    // given.
    if (format & DT_CALCRECT) {
        size_t widest = 0;
        for (const std::string& l : lines) widest = std::max(widest, l.size());
        r->right = r->left + int(widest) * c.w;
        r->bottom = r->top + height;
        return height;
    }
    int y = r->top;
    // Vertical placement applies to single-line text; other text starts at the top. In a box 30
    // high, a 12 high line starts 9 below the top.
    if (single && (format & DT_VCENTER))
        y = r->top + (r->bottom - r->top - c.h) / 2;
    else if (single && (format & DT_BOTTOM))
        y = r->bottom - c.h;
    RECT clip = ClipOf(dc, s);
    if (!(format & DT_NOCLIP)) {
        RECT on = ToSurface(dc, *r);
        IntersectRect(&clip, &clip, &on);
    }
    // Positions advance in context units and are divided for each line, so rounding does not add
    // up over a long printed text.
    const int k = std::max(1, dc->scale);
    for (const std::string& l : lines) {
        int w = int(l.size()) * c.w;
        int x = r->left;
        if (format & DT_CENTER)
            x = r->left + (r->right - r->left - w) / 2;
        else if (format & DT_RIGHT)
            x = r->right - w;
        if (!l.empty() && !IsRectEmpty(&clip)) DrawLine(dc, s, x / k, y / k, l, clip);
        y += c.h;
    }
    return height;
}

// ---- Modes and transforms --------------------------------------------------

int SetGraphicsMode(HDC h, int mode)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc || (mode != GM_COMPATIBLE && mode != GM_ADVANCED)) return 0;
    int old = dc->graphicsMode;
    dc->graphicsMode = mode;
    return old;
}

int GetGraphicsMode(HDC h)
{
    DeviceContext* dc = LiveDC(h);
    return dc ? dc->graphicsMode : 0;
}

BOOL SetWorldTransform(HDC h, const XFORM* x)
{
    DeviceContext* dc = LiveDC(h);
    // As in Win32, a world transform needs GM_ADVANCED to be set first; otherwise the call fails
    // and the old transform stays.
    if (!dc || !x || dc->graphicsMode != GM_ADVANCED) return 0;
    dc->xform = *x;
    return 1;
}

BOOL GetWorldTransform(HDC h, XFORM* out)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc || !out) return 0;
    *out = dc->xform;
    return 1;
}

BOOL ModifyWorldTransform(HDC h, const XFORM* x, unsigned mode)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc || dc->graphicsMode != GM_ADVANCED) return 0;
    if (mode == MWT_IDENTITY) {
        dc->xform = XFORM{1, 0, 0, 1, 0, 0};
        return 1;
    }
    if (!x) return 0;
    // The product applies `a` first and `b` second. With a shift by 10 in place and a scale by 2
    // given, the left product takes 3 to 16 and the right one takes 3 to 26. Both are copies, as
    // dc->xform is overwritten with the result.
    const XFORM a = mode == MWT_LEFTMULTIPLY ? *x : dc->xform;
    const XFORM b = mode == MWT_LEFTMULTIPLY ? dc->xform : *x;
    dc->xform = XFORM{a.eM11 * b.eM11 + a.eM12 * b.eM21, a.eM11 * b.eM12 + a.eM12 * b.eM22,
                      a.eM21 * b.eM11 + a.eM22 * b.eM21, a.eM21 * b.eM12 + a.eM22 * b.eM22,
                      a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx, a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy};
    return 1;
}

BOOL SetViewportOrgEx(HDC h, int x, int y, POINT* old)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc) return 0;
    if (old) *old = dc->viewportOrg;
    dc->viewportOrg = POINT{x, y};
    return 1;
}

BOOL SetWindowOrgEx(HDC h, int x, int y, POINT* old)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc) return 0;
    if (old) *old = dc->windowOrg;
    dc->windowOrg = POINT{x, y};
    return 1;
}

int SaveDC(HDC h)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc || dc->saved.size() >= 64) return 0;
    dc->saved.push_back({dc->graphicsMode, dc->xform, dc->viewportOrg, dc->windowOrg, dc->text, dc->bk, dc->bkMode,
                         dc->align});
    // Levels count from 1, which leaves 0 to mean failure; with 64 levels stored the next call
    // fails.
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC h, int which)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc || dc->saved.empty()) return 0;
    int n = int(dc->saved.size());
    // A negative number counts back from the latest: with 3 levels, -1 is level 3 and -3 is level
    // 1. Zero gives no level and fails.
    int level = which < 0 ? n + which + 1 : which;
    if (level < 1 || level > n) return 0;
    // Copied out because the resize below destroys it. The restored level and those saved after it
    // are dropped, so it cannot be restored twice.
    const DeviceContext::Saved s = dc->saved[size_t(level - 1)];
    dc->saved.resize(size_t(level - 1));
    dc->graphicsMode = s.graphicsMode;
    dc->xform = s.xform;
    dc->viewportOrg = s.viewportOrg;
    dc->windowOrg = s.windowOrg;
    dc->text = s.text;
    dc->bk = s.bk;
    dc->bkMode = s.bkMode;
    dc->align = s.align;
    return 1;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    // The product is 64-bit, so it cannot overflow before the division: MulDiv(10, 96, 72) is 960
    // / 72, rounded to 13, and MulDiv(-7, 1, 2) is -4.
    int64_t p = int64_t(a) * b;
    // Rounded half away from zero, as the real one does.
    int64_t q = (p >= 0) == (c > 0) ? (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c)
                                    : -((std::llabs(p) + std::llabs(c) / 2) / std::llabs(c));
    // A result that does not fit gives -1, like a zero divisor. As -1 can also be a true result, a
    // caller cannot tell them apart by the value.
    if (q > INT32_MAX || q < INT32_MIN) return -1;
    return int(q);
}

// ---- Surfaces --------------------------------------------------------------

const Surface* SurfaceOfDC(HDC dc) { return SurfaceOf(LiveDC(dc)); }

const Surface* SurfaceOfBitmap(HBITMAP bmp)
{
    GdiObject* o = Live(bmp);
    return o && o->kind == Kind::Bitmap ? o->surface.get() : nullptr;
}

COLORREF SurfacePixel(const Surface& s, int x, int y)
{
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return CLR_INVALID;
    const uint8_t* p = &s.rgba[(size_t(y) * size_t(s.width) + size_t(x)) * 4];
    return RGB(p[0], p[1], p[2]);
}

void ResetGdi()
{
    // Contexts go before objects, because FreeDC counts down the objects they hold, which must
    // still exist then. Stock objects stay, since the registry's pointers to them are kept;
    // handles to other objects and to contexts are dead afterwards.
    Registry& r = Reg();
    while (!r.dcs.empty()) FreeDC(r.dcs.begin()->first);
    for (auto it = r.objects.begin(); it != r.objects.end();) {
        if (it->second->stock) {
            it->second->selected = 0;
            it->second->holder = nullptr;
            ++it;
        } else {
            it = r.objects.erase(it);
        }
    }
    r.resourceRoot.clear();
}

namespace gdi_detail {

void ResizeSurface(Surface* s, int width, int height, COLORREF fill)
{
    width = std::clamp(width, 0, 16384);
    height = std::clamp(height, 0, 16384);
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(GetRValue(fill));
        px[i + 1] = uint8_t(GetGValue(fill));
        px[i + 2] = uint8_t(GetBValue(fill));
        px[i + 3] = 255;
    }
    // The part both sizes share keeps its pixels and the rest has the fill colour. Rows are copied
    // one by one, since a row starts at a different offset once the width changes.
    int keepW = std::min(width, s->width), keepH = std::min(height, s->height);
    for (int y = 0; y < keepH; ++y)
        std::memcpy(&px[size_t(y) * size_t(width) * 4], &s->rgba[size_t(y) * size_t(s->width) * 4], size_t(keepW) * 4);
    s->rgba = std::move(px);
    s->width = width;
    s->height = height;
    RECT all{0, 0, width, height};
    auto& t = s->texts;
    // A record stays if its visible part still fits into the new size; shrinking through a text
    // drops it although some of its pixels remain.
    t.erase(std::remove_if(t.begin(), t.end(),
                           [&](const TextRecord& r) { return !Contains(all, r.shown); }),
            t.end());
}

// The context keeps the pointer it is given, so the surface must outlive it; ForgetWindowDCs frees
// a window's contexts when the surface is about to go.
HDC CreateWindowDC(HWND window, Surface* s)
{
    DeviceContext* dc = NewDC(false);
    dc->window = window;
    dc->windowSurface = s;
    return dc;
}

bool IsLiveDC(HDC dc) { return LiveDC(dc) != nullptr; }

HDC CreatePrinterContext(int dpi, int scale, int pageW, int pageH)
{
    if (dpi <= 0 || scale <= 0 || pageW <= 0 || pageH <= 0) return nullptr;
    DeviceContext* dc = NewDC(true);
    dc->printer = true;
    dc->dpi = dpi;
    dc->scale = scale;
    // The page is smaller than the printer's units by `scale`: 4800 by 6600 at scale 4 takes a
    // surface of 1200 by 1650. It starts out white, like paper.
    GdiObject* page = Live(CreateBitmapRgb(pageW / scale, pageH / scale, RGB(255, 255, 255)));
    SelectObject(dc, page);
    DeleteObject(page);  // the context holds it until it goes
    return dc;
}

bool IsPrinterDC(HDC h)
{
    DeviceContext* dc = LiveDC(h);
    return dc && dc->printer;
}

uint64_t DCSerial(HDC h)
{
    // A freed context's address may be used again for a new one, while serials are not reused.
    // Comparing serials therefore tells whether a kept handle still means the same context.
    DeviceContext* dc = LiveDC(h);
    return dc ? dc->serial : 0;
}

Surface* PrinterPage(HDC h)
{
    DeviceContext* dc = LiveDC(h);
    return dc && dc->printer ? SurfaceOf(dc) : nullptr;
}

int PrinterScale(HDC h)
{
    DeviceContext* dc = LiveDC(h);
    return dc ? dc->scale : 1;
}

bool IsWindowDCOf(HDC h, HWND window)
{
    DeviceContext* dc = LiveDC(h);
    return dc && !dc->memory && dc->window == window;
}

void SetDCClip(HDC h, const RECT* clip)
{
    DeviceContext* dc = LiveDC(h);
    if (!dc) return;
    // Null takes the clip off. The rectangle is copied, so the caller's one may go away
    // afterwards.
    dc->paintClip = clip != nullptr;
    if (clip) dc->paint = *clip;
}

void ForgetWindowDCs(HWND window)
{
    // Collected first and freed afterwards, because FreeDC erases from the map this loop walks
    // over.
    std::vector<DeviceContext*> gone;
    for (auto& [p, dc] : Reg().dcs)
        if (!dc->memory && dc->window == window) gone.push_back(p);
    for (DeviceContext* dc : gone) FreeDC(dc);
}

bool BrushColor(HBRUSH brush, COLORREF* color)
{
    uintptr_t v = reinterpret_cast<uintptr_t>(brush);
    // Values 1 to 64 are system colour handles made by SysColorBrush, so they are decoded before
    // Live looks for an object: 1 is index 0. A hollow, dead or wrong kind of object gives false
    // and leaves *color unset, so callers must test the result before using it.
    if (v > 0 && v <= 64) {
        *color = GetSysColor(int(v) - 1);
        return true;
    }
    GdiObject* o = Live(brush);
    if (!o || o->kind != Kind::Brush || o->hollow) return false;
    *color = o->color;
    return true;
}

} // namespace gdi_detail

} // namespace win
