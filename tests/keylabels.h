#pragma once
// Reads a key's label off a gauge's picture: the labels are drawn in the
// built-in glyphs on a 6 by 10 cell, so a label is there when one colour
// inside the key's rectangle lights exactly the pixels of its text at some
// place and nothing else.
#include <set>
#include <string>
#include <vector>

#include "platform/win/gdi.h"

namespace keylabels {

// The pixels `text` lights with its top-left cell corner at (x, y).
inline std::set<std::pair<int, int>> LabelPixels(const std::string& text, int x, int y) {
    std::set<std::pair<int, int>> px;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* g = win::gdi_detail::Glyph(static_cast<unsigned char>(text[i]));
        if (!g) continue;
        for (int row = 0; row < win::gdi_detail::GlyphRows; ++row)
            for (int col = 0; col < win::gdi_detail::GlyphCols; ++col)
                if (g[row] & (1u << (win::gdi_detail::GlyphCols - 1 - col)))
                    px.insert({x + int(i) * 6 + col, y + 1 + row});
    }
    return px;
}

// True when `text` is drawn alone, in one colour, inside r.
inline bool ShowsLabel(const win::Surface& s, win::RECT r, const std::string& text) {
    for (int y = r.top; y + 10 <= r.bottom; ++y)
        for (int x = r.left; x + int(text.size()) * 6 <= r.right + 1; ++x) {
            const auto px = LabelPixels(text, x, y);
            if (px.empty()) return false;
            const win::COLORREF ink = win::SurfacePixel(s, px.begin()->first, px.begin()->second);
            bool same = true;
            for (const auto& [px_x, px_y] : px) same = same && win::SurfacePixel(s, px_x, px_y) == ink;
            if (!same) continue;
            size_t inked = 0;
            for (int yy = r.top; yy < r.bottom; ++yy)
                for (int xx = r.left; xx < r.right; ++xx) inked += win::SurfacePixel(s, xx, yy) == ink;
            if (inked == px.size()) return true;
        }
    return false;
}

// The labels of `candidates` that r shows (one, when the key is labelled).
inline std::vector<std::string> LabelsShown(const win::Surface& s, win::RECT r,
                                            const std::vector<std::string>& candidates) {
    std::vector<std::string> shown;
    for (const std::string& c : candidates)
        if (ShowsLabel(s, r, c)) shown.push_back(c);
    return shown;
}

inline const std::vector<std::string>& CommLabels() {
    static const std::vector<std::string> labels = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                    "F7", "F8", "F9", "F10", "F11", "KBD"};
    return labels;
}

} // namespace keylabels
