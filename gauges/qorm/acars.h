#pragma once
// The communicator's "ACARS" gauge: the face, the 12-by-40 screen, the
// eleven key lamps and the keyboard-capture lamp.
#include <cstdint>

#include "platform/panel/gauge.h"
#include "platform/win/gdi.h"

extern "C" {
extern panel::GaugeHeader AcarsGaugeHeader;
void ACARS_g_c(panel::GaugeHeader* gauge, int serviceId, uintptr_t extra);
}

namespace qorm {

constexpr int AcarsElementCount = 17;
panel::ElementHeader* AcarsElement(int index);

// The lamps after a key-enable change: elements 3..12 by flags 1..10,
// element 2 by the power flag, 13 by the keyboard capture.
void CommLamps();
// Paints the screen when it is dirty.
void CommScreenDraw();
// The pre-update's live-page count: RenderPage on every 19th while the
// page is live.
void CountCommRefresh();
// The communicator's font: the configured face (else "Courier New") at the
// cell size, measured; the measured height and width become the cell.
void CreateDisplayFont(win::HDC dc);
// Windows colour (0x00BBGGRR) of a colour code; negative codes are not drawn.
uint32_t CommColour(int code);

struct CommGaugeState {
    int Loaded;
    int RefreshCycles;
    int LastWidth, LastHeight;
    int CellHeight, CellWidth;
};
extern CommGaugeState CommGauge;
void ResetCommGauge();

} // namespace qorm
