#pragma once
// Frames of a loaded gauge, as the device program saves its window's: the
// gauge's picture (its shown elements' surfaces at their places, in list
// order) as a PNG, and the texts drawn on them as a text grid.
#include <string>

#include "platform/panel/gauge.h"
#include "platform/win/gdi.h"

namespace panel {

// The gauge's picture: as large as its first element (its background;
// images beyond it are cut off), or as its elements reach when that has no
// size; black where no image is. *textArea (when given) becomes the part holding texts (the whole
// picture when none does), and *cellW / *cellH the largest font cell
// drawn there (0 when no text). 0 for a gauge without elements.
int ComposeGauge(const GaugeHeader* gauge, win::Surface* out, win::RECT* textArea = nullptr, int* cellW = nullptr,
                 int* cellH = nullptr);
// The texts of the gauge's picture on the grid of its largest font cell.
std::string GaugeTextGrid(const GaugeHeader* gauge);
// Writes <base>.png and <base>.txt (the text grid, with a line end) of the
// gauge; *grid gets the text. 1 when both were written.
int SaveGaugeFrame(const GaugeHeader* gauge, const std::string& hostBase, std::string* grid = nullptr);

// The page a gauge shows, as the gauge notes it each time it draws one (the
// device gauge drawing the engine's pages), so that its frames are named
// after what they show. False while the gauge has noted none.
void NoteGaugePage(const char* gauge, int page, const char* title);
bool GaugePage(const char* gauge, int* page, std::string* title);
void ClearGaugePages();

} // namespace panel
