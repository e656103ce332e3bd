/*
 * Flattens a window and its visible descendants into one Surface, then turns such a Surface into
 * PNG bytes, a PNG file or lines of text. PresentWindow paints what is pending and then composes;
 * ComposeWindow copies what the window surfaces hold at that moment, and SaveWindowPng and
 * WindowTextGrid go straight to it without a paint step. Pixels and text records travel together,
 * so TextGrid and EncodePng can work from the same Surface. The files written here share
 * WriteWhole, and DecodePng leads back from PNG to a Surface without texts.
 */
#include "platform/win/frame.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/win/window.h"

namespace win {
namespace {

// Longest side DecodePng accepts. An RGBA picture at the limit takes 16384 * 16384 * 4 bytes, 1
// GiB, so testing this before the pixel buffer is allocated also bounds the memory.
constexpr int kMaxSide = 16384;

// Copies `src` onto `dst` with its top-left at (x, y), keeping the text
// records that land wholly inside.
void Paste(Surface* dst, const Surface& src, int x, int y)
{
    RECT area{x, y, x + src.width, y + src.height};
    RECT all{0, 0, dst->width, dst->height};
    RECT drawn{};
    if (!IntersectRect(&drawn, &area, &all)) return;
    for (int py = drawn.top; py < drawn.bottom; ++py) {
        // `drawn` is in dst coordinates, so x and y are taken off to index the source. With x = -5
        // the visible part starts at drawn.left = 0, which reads source column 5.
        const uint8_t* from = &src.rgba[(size_t(py - y) * size_t(src.width) + size_t(drawn.left - x)) * 4];
        uint8_t* to = &dst->rgba[(size_t(py) * size_t(dst->width) + size_t(drawn.left)) * 4];
        std::memcpy(to, from, size_t(drawn.right - drawn.left) * 4);
    }
    // Records whose visible part lies wholly under the pasted area go; a text covered in part
    // keeps its record. This must run before the source's records are added, or it would wipe
    // those as well.
    auto& t = dst->texts;
    t.erase(std::remove_if(t.begin(), t.end(),
                           [&](const TextRecord& r) {
                               RECT in{};
                               return IntersectRect(&in, &r.shown, &drawn) && EqualRect(&in, &r.shown);
                           }),
            t.end());
    for (const TextRecord& r : src.texts) {
        TextRecord m = r;
        m.left += x;
        m.right += x;
        m.top += y;
        m.bottom += y;
        OffsetRect(&m.shown, x, y);
        if (!IntersectRect(&m.shown, &m.shown, &drawn)) continue;
        t.push_back(std::move(m));
    }
}

void PasteChildren(HWND parent, Surface* out, POINT origin)
{
    // Children are pasted after their parent and siblings in GetWindow's order, so a later window
    // covers an earlier one. A hidden child is skipped together with its whole subtree.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        const Surface* s = WindowSurface(c);
        POINT p{0, 0};
        ClientToScreen(c, &p);
        // `origin` is the composed window's client corner on the screen and is passed down
        // unchanged, so a grandchild also lands relative to that window and not to its direct
        // parent.
        POINT at{p.x - origin.x, p.y - origin.y};
        if (s) Paste(out, *s, at.x, at.y);
        PasteChildren(c, out, origin);
    }
}

bool WriteWhole(const std::string& hostPath, const void* data, size_t size)
{
    std::string tmp = hostPath + ".tmp";
    FILE* fp = std::fopen(tmp.c_str(), "wb");
    if (!fp) return false;
    bool ok = std::fwrite(data, 1, size, fp) == size;
    // The close is evaluated first so it happens even after a short write; it also flushes stdio's
    // buffer, so a full disk may show up here and not in fwrite.
    ok = (std::fclose(fp) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), hostPath.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// Division rounding down for negative `a` too, with b > 0: FloorDiv(-1, 8) is -1 where plain
// division gives 0. Without it a text just left of the area would land in column 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

namespace {
void PaintTree(HWND h)
{
    UpdateWindow(h);
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c)) PaintTree(c);
}
} // namespace

int PresentWindow(HWND window, Surface* out)
{
    if (!IsWindow(window) || !out) return 0;
    PaintTree(window);
    if (!ComposeWindow(window, out)) return 0;
    return 1;
}

int ComposeWindow(HWND window, Surface* out)
{
    const Surface* s = WindowSurface(window);
    if (!s || !out) return 0;
    *out = *s;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    PasteChildren(window, out, origin);
    return 1;
}

int EncodePng(const Surface& s, std::vector<uint8_t>* out)
{
    if (!out || s.width < 1 || s.height < 1 || s.rgba.size() != size_t(s.width) * size_t(s.height) * 4) return 0;
    std::vector<uint8_t> rgb(size_t(s.width) * size_t(s.height) * 3);
    for (size_t i = 0, j = 0; i < s.rgba.size(); i += 4, j += 3) {
        rgb[j] = s.rgba[i];
        rgb[j + 1] = s.rgba[i + 1];
        rgb[j + 2] = s.rgba[i + 2];
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(s.width);
    image.height = png_uint_32(s.height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call has no buffer and just reports the size needed; the second one writes into
    // the buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) || size == 0) {
        png_image_free(&image);
        return 0;
    }
    out->resize(size);
    int ok = png_image_write_to_memory(&image, out->data(), &size, 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    if (!ok) {
        out->clear();
        return 0;
    }
    out->resize(size);
    return 1;
}

int SaveSurfacePng(const Surface& s, const std::string& hostPath)
{
    std::vector<uint8_t> data;
    if (!EncodePng(s, &data)) return 0;
    return WriteWhole(hostPath, data.data(), data.size()) ? 1 : 0;
}

int SaveWindowPng(HWND window, const std::string& hostPath)
{
    Surface s;
    if (!ComposeWindow(window, &s)) return 0;
    return SaveSurfacePng(s, hostPath);
}

int DecodePng(const uint8_t* data, size_t size, Surface* out)
{
    if (!data || !out || size < 8) return 0;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        png_image_free(&image);
        return 0;
    }
    if (image.width < 1 || image.height < 1 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return 0;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
        png_image_free(&image);
        return 0;
    }
    // *out is first touched here, after the last check that can fail, so a bad PNG leaves the
    // caller's surface as it was.
    out->width = int(image.width);
    out->height = int(image.height);
    out->rgba = std::move(px);
    out->texts.clear();
    png_image_free(&image);
    return 1;
}

int LoadPngFile(const std::string& hostPath, Surface* out)
{
    FILE* fp = std::fopen(hostPath.c_str(), "rb");
    if (!fp) return 0;
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
        data.insert(data.end(), buf, buf + n);
        if (data.size() > (size_t(1) << 30)) break;
    }
    std::fclose(fp);
    return DecodePng(data.data(), data.size(), out);
}

std::string TextGrid(const Surface& s, const RECT* area, int cellW, int cellH)
{
    RECT a = area ? *area : RECT{0, 0, s.width, s.height};
    if (cellW < 1 || cellH < 1 || IsRectEmpty(&a)) return "";
    int cols = std::max(1, (a.right - a.left) / cellW);
    int rows = std::max(1, (a.bottom - a.top) / cellH);
    std::vector<std::string> grid(size_t(rows), std::string(size_t(cols), ' '));
    for (const TextRecord& t : s.texts) {
        int mid = (t.top + t.bottom) / 2;
        if (mid < a.top || mid >= a.top + rows * cellH) continue;
        int row = (mid - a.top) / cellH;
        int n = int(t.text.size());
        // Rounds the left edge to the nearest column: with cells of 8, a text 11 pixels in goes to
        // column 1 and one 13 pixels in to column 2.
        int col = FloorDiv(t.left - a.left + cellW / 2, cellW);
        // With 40 columns, 10 characters starting at column 35 move to column 30. With 50
        // characters cols - n is negative and the text starts at column 0.
        if (col + n > cols) col = std::max(0, std::min(col, cols - n));
        // A text of a narrower font than the cell may hold more characters
        // than the grid has columns while it stays inside the area: its row
        // grows so the dump holds the whole line the picture shows.
        const bool inside = t.left >= a.left && t.right <= a.right;
        std::string& line = grid[size_t(row)];
        if (inside && col + n > int(line.size())) line.resize(size_t(col + n), ' ');
        const int width = int(line.size());
        for (int i = 0; i < n; ++i) {
            int c = col + i;
            if (c < 0 || c >= width) continue;
            char ch = t.text[size_t(i)];
            if (ch == ' ' && !t.opaque) continue;
            line[size_t(c)] = (static_cast<unsigned char>(ch) < 32) ? '?' : ch;
        }
    }
    std::string out;
    for (std::string& line : grid) {
        size_t end = line.find_last_not_of(' ');
        out += end == std::string::npos ? std::string() : line.substr(0, end + 1);
        out += '\n';
    }
    return out;
}

std::string WindowTextGrid(HWND window, const RECT* area, int cellW, int cellH)
{
    Surface s;
    if (!ComposeWindow(window, &s)) return "";
    return TextGrid(s, area, cellW, cellH);
}

int SaveTextFile(const std::string& hostPath, const std::string& text)
{
    return WriteWhole(hostPath, text.data(), text.size()) ? 1 : 0;
}

} // namespace win
