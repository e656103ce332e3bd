#pragma once
// The older gauge module's shell: the "ACARS" gauge (its elements, click
// rectangles and callback), the module's init and deinit, its log
// "Qorm.log" in the Config folder, the `GetData` export and `Random`.
#include <cstdint>

#include "legacy/common/log.h"
#include "legacy/gauge/screen/screen.h"
#include "platform/panel/gauge.h"
#include "platform/win/gdi.h"

namespace legacy {

constexpr int AcarsElementCount = 14;
constexpr int AcarsZoneCount = 16;   // parent, thirteen children, end of parent, end

struct ShellState {
    int ImageHeight, ImageWidth;
    int CellHeight, CellWidth;
    win::HFONT Font;
    win::LOGFONT FontDescription;
    int InitFlag;
    int FontDirty;
    int FirstDrawDone;
    int LampsSet;   // the first draw sets every lamp
    int LiveRefresh;
    int OrvoFlagId;
    double OrvoFlagValue;
    int OrvoFlag;
    int MetricHeight, MetricWidth;
    int StageShown;   // the copy of the sensed stage the draw keeps
    int ZodadurazId;
};
extern ShellState Shell;

void ResetShell();

// The C run time's rand () modulo n (0 for n = 0; |n| for a negative n).
int Random(int n);
// Seeds the generator (once, at start-up).
void SeedRandom(unsigned seed);
// Tests put their own generator in (returns 0..32767); null restores rand.
void SetRandomSource(int (*source)());

void GaugeModuleInit();
void GaugeModuleDeinit();
void ACARS_g_c(panel::GaugeHeader* gauge, int serviceId, uintptr_t extra);

// The ACARS gauge's elements and click zones.
panel::ElementHeader* AcarsElement(int index);
panel::ClickZone* AcarsZones();
extern panel::GaugeHeader AcarsHeader;
extern panel::GaugeHeader FdrHeader;

// Shows or hides an element (the image flag 0x40000000).
void ShowElement(int index, bool shown);

// The confirmed-stage follow-up of each draw.
void FollowStage();

// The panel-toggle rectangle's handler.
int OnPanelToggle(panel::PixPoint* point, uint32_t flags);

// The screen painting of the draw (with GDI on the screen element).
void PaintScreen(panel::ElementHeader* screen);
// The lamps: key n shows element n + 2 while its key is enabled.
void RefreshLamps();

} // namespace legacy

extern "C" {
// The eight-parameter snapshot the in-simulator module reads.
void GetData(int32_t* captured, int32_t* stage, int32_t* deviceOn, int32_t* flight, int32_t* leg, char* airline,
             char* aircraft, char* airport);
}
