/*
 * Flattens a gauge's chain of elements into one surface, carrying along the records of the texts
 * drawn on them, and from that makes a text grid or saves a picture with its text beside it.
 * Elements are painted in list order, so later ones cover earlier ones in both pixels and texts.
 * Separately, a table in memory holds the page number and title last noted for each gauge name,
 * until it is cleared.
 */
#include "platform/panel/frames.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/win/frame.h"

namespace panel {
namespace {

template <typename F>
void EachElement(const GaugeHeader* g, F f) {
    // Lists are chains through `next`; the count bound keeps a looped one finite.
    int guard = 0;
    for (ElementHeader* e = g ? g->elements : nullptr; e && guard < 4096; ++guard) {
        f(e);
        e = e->next ? e->next[0] : nullptr;
    }
}

} // namespace

// Returns 0 without touching the outputs when no usable size is found. The text area is the box
// around the elements that contributed texts, or the whole gauge if none did, and the cell size is
// the largest among those texts.
int ComposeGauge(const GaugeHeader* gauge, win::Surface* out, win::RECT* textArea, int* cellW, int* cellH) {
    // The gauge is as large as its first element, its background; without
    // one, as far as its elements reach. Images lying beyond it are cut off.
    int w = 0, h = 0;
    const ElementHeader* first = gauge ? gauge->elements : nullptr;
    if (first && first->width > 0 && first->height > 0 && first->x >= 0 && first->y >= 0) {
        // Elements are placed from the gauge's origin, so the offset counts: x = 10 with a width
        // of 200 makes the gauge 210 wide.
        w = first->x + first->width;
        h = first->y + first->height;
    } else {
        EachElement(gauge, [&](ElementHeader* e) {
            if (e->width > 0 && e->height > 0 && e->x >= 0 && e->y >= 0) {
                w = std::max(w, e->x + e->width);
                h = std::max(h, e->y + e->height);
            }
        });
    }
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return 0;
    out->width = w;
    out->height = h;
    out->rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    out->texts.clear();
    // Sets the alpha bytes, so spots no element covers come out opaque black. Copied pixels bring
    // their own alpha.
    for (size_t i = 3; i < out->rgba.size(); i += 4) out->rgba[i] = 0xFF;
    win::RECT area{0, 0, 0, 0};
    int cw = 0, ch = 0;
    EachElement(gauge, [&](ElementHeader* e) {
        const DrawSurface* s = e->surface;
        if ((e->imageFlags & IMAGE_HIDDEN) || !s || !s->pixels || e->x < 0 || e->y < 0) return;
        // Clips to the surface, the element and the gauge at once: with a gauge 200 wide, an
        // element at x = 150 declared 100 wide and a surface 80 wide, min(80, 100, 50) copies 50
        // columns.
        const int ew = std::min({s->width, e->width, w - e->x});
        const int eh = std::min({s->height, e->height, h - e->y});
        // A row must hold at least the bytes copied from it, or memcpy would read past its end.
        if (ew <= 0 || eh <= 0 || s->stride < ew * 4) return;
        for (int y = 0; y < eh; ++y)
            std::memcpy(out->rgba.data() + (static_cast<size_t>(e->y + y) * w + e->x) * 4,
                        s->pixels + static_cast<size_t>(y) * s->stride, static_cast<size_t>(ew) * 4);
        // An element drawn over another hides the texts under it.
        const win::RECT r{e->x, e->y, e->x + ew, e->y + eh};
        // Must run before this element's own texts are added, or they would be erased as well. A
        // text that is only partly covered stays.
        std::erase_if(out->texts, [&](const win::TextRecord& t) {
            return t.shown.left >= r.left && t.shown.right <= r.right && t.shown.top >= r.top &&
                   t.shown.bottom <= r.bottom;
        });
        const win::Surface* own = s->bitmap ? win::SurfaceOfBitmap(static_cast<win::HBITMAP>(s->bitmap)) : nullptr;
        if (!own) return;
        bool any = false;
        // Each record is copied, so moving it to gauge coordinates leaves the element's surface
        // unchanged and the next call starts from the same positions.
        for (win::TextRecord t : own->texts) {
            if (t.right <= 0 || t.bottom <= 0 || t.left >= ew || t.top >= eh) continue;
            t.left += e->x;
            t.right += e->x;
            t.top += e->y;
            t.bottom += e->y;
            t.shown.left += e->x;
            t.shown.right += e->x;
            t.shown.top += e->y;
            t.shown.bottom += e->y;
            cw = std::max(cw, t.cellWidth);
            ch = std::max(ch, t.cellHeight);
            out->texts.push_back(std::move(t));
            any = true;
        }
        if (any) {
            // An empty box means no texts so far; the first element with texts sets it and later
            // ones widen it.
            if (area.right <= area.left) area = r;
            else area = {std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
                         std::max(area.bottom, r.bottom)};
        }
    });
    if (area.right <= area.left) area = {0, 0, w, h};
    if (textArea) *textArea = area;
    if (cellW) *cellW = cw;
    if (cellH) *cellH = ch;
    return 1;
}

std::string GaugeTextGrid(const GaugeHeader* gauge) {
    win::Surface s;
    win::RECT area{};
    int cw = 0, ch = 0;
    // Without texts the cell size stays 0, and there is no grid to lay out.
    if (!ComposeGauge(gauge, &s, &area, &cw, &ch) || cw <= 0 || ch <= 0) return "";
    return win::TextGrid(s, &area, cw, ch);
}

int SaveGaugeFrame(const GaugeHeader* gauge, const std::string& hostBase, std::string* grid) {
    win::Surface s;
    win::RECT area{};
    int cw = 0, ch = 0;
    if (!ComposeGauge(gauge, &s, &area, &cw, &ch)) return 0;
    const std::string text = cw > 0 && ch > 0 ? win::TextGrid(s, &area, cw, ch) : std::string();
    if (grid) *grid = text;
    const bool png = win::SaveSurfacePng(s, hostBase + ".png") == 1;
    // Written even when the picture could not be saved; the result is 1 only if both succeed. A
    // gauge without texts gets a file holding just a line break.
    const bool txt = win::SaveTextFile(hostBase + ".txt", text + "\n") == 1;
    return png && txt ? 1 : 0;
}

namespace {
struct NotedPage {
    int page = 0;
    std::string title;
};
std::map<std::string, NotedPage>& NotedPages() {
    static std::map<std::string, NotedPage> pages;
    return pages;
}
} // namespace

void NoteGaugePage(const char* gauge, int page, const char* title) {
    if (!gauge) return;
    // Creates the entry or overwrites the earlier one, so the latest note counts.
    NotedPage& n = NotedPages()[gauge];
    n.page = page;
    n.title = title ? title : "";
}

bool GaugePage(const char* gauge, int* page, std::string* title) {
    // A null name is treated like an unknown one: the result is false and the outputs keep their
    // values.
    const auto it = gauge ? NotedPages().find(gauge) : NotedPages().end();
    if (it == NotedPages().end()) return false;
    if (page) *page = it->second.page;
    if (title) *title = it->second.title;
    return true;
}

void ClearGaugePages() { NotedPages().clear(); }

} // namespace panel
