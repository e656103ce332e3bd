#pragma once
// Frames of the headless windows: a window's client area (with its visible
// child windows drawn over it) as a PNG picture, and as a text grid of the
// texts drawn on it, so screens can be looked at in a terminal and compared
// in tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/types.h"

namespace win {

// The client area of `window` with every visible descendant copied over it
// at its place, pixels and text records alike. 0 for a bad window.
int ComposeWindow(HWND window, Surface* out);

// The one point a top-level window's picture is made: what is pending in
// its tree is painted now (parents before children), the tree is composed
// into *out. 0 for a bad window.
int PresentWindow(HWND window, Surface* out);

// PNG, 8-bit RGB. Files are written beside the target and renamed over it,
// so a reader never sees half a picture. 1 on success.
int EncodePng(const Surface& s, std::vector<uint8_t>* out);
int SaveSurfacePng(const Surface& s, const std::string& hostPath);
int SaveWindowPng(HWND window, const std::string& hostPath);
// Reads a PNG of any colour type into RGBA (no text records). 0 for
// anything that is not a whole, readable PNG of at most 16384 a side.
int DecodePng(const uint8_t* data, size_t size, Surface* out);
int LoadPngFile(const std::string& hostPath, Surface* out);

// The texts of `area` (null: the whole surface) on a grid of cells of
// cellW by cellH pixels, one line per cell row, trailing blanks cut. A text
// is placed at the cell of its left edge, in the row of its vertical
// middle, one character a column, in drawing order (later over earlier);
// one that would run past the right edge is moved left to end there (never
// past the first column), and what still does not fit is cut. Blanks of a
// text drawn on an opaque background wipe what was under them; those of a
// transparent one do not.
std::string TextGrid(const Surface& s, const RECT* area, int cellW, int cellH);
std::string WindowTextGrid(HWND window, const RECT* area, int cellW, int cellH);
int SaveTextFile(const std::string& hostPath, const std::string& text);

} // namespace win
