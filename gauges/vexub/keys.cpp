/*
 * Turns clicks on the device face and keys of the captured keyboard into device input. A click
 * zone has a row with its rectangle, kind and argument; a static object fills AcarsZones from the
 * rows at start-up, and ZoneAction carries out the row of the zone it is given. Captured keys go
 * past the rows to TakeKey, which edits the scratchpad itself or hands the code to D. Its edits
 * raise Pages.DisplayChanged, without which the screen would not be drawn again.
 */
#include "gauges/vexub/keys.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/device/actions.h"
#include "engine/device/capture.h"
#include "engine/device/fkeys.h"
#include "engine/device/keys.h"
#include "engine/device/pages.h"
#include "engine/groundops/sounds.h"
#include "engine/state/device.h"
#include "gauges/frame/binding.h"
#include "gauges/frame/frame.h"
#include "gauges/frame/zones.h"
#include "platform/input/keyboard.h"
#include "platform/win/window.h"

namespace {

// ---------------------------------------------------------------- zones
enum ZoneKind { ZoneChar, ZoneLsk, ZoneSlot, ZonePower, ZoneStrip, ZonePanel, ZoneMusic, ZoneFunction };

struct ZoneRow {
    int x, y, w, h;
    ZoneKind kind;
    int arg;                      // the character, the LSK index or the key-action slot
    int (*function)();            // ZoneFunction
};

// A row's place here is its zone number, so the rows and AcarsZoneCount change together: a missing
// row would be zero-filled and read as a ZoneChar of character 0. The LSK rows run 0 to 5 down the
// left edge and 6 to 11 down the right, 29 pixels apart; the row at 5, 94 has arg 1 and so runs D
// on lsk[1].
constexpr ZoneRow Rows[AcarsZoneCount] = {
    {46, 416, 25, 25, ZoneChar, '1', nullptr},   {82, 416, 25, 25, ZoneChar, '2', nullptr},
    {117, 416, 25, 25, ZoneChar, '3', nullptr},  {46, 452, 25, 25, ZoneChar, '4', nullptr},
    {82, 452, 25, 25, ZoneChar, '5', nullptr},   {117, 452, 25, 25, ZoneChar, '6', nullptr},
    {46, 488, 25, 25, ZoneChar, '7', nullptr},   {82, 488, 25, 25, ZoneChar, '8', nullptr},
    {117, 488, 25, 25, ZoneChar, '9', nullptr},  {83, 522, 25, 25, ZoneChar, '0', nullptr},
    {302, 262, 58, 25, ZonePower, 0, nullptr},   {60, 223, 200, 28, ZoneStrip, 0, nullptr},
    {345, 1, 15, 15, ZonePanel, 0, nullptr},     {1, 1, 15, 15, ZoneMusic, 0, nullptr},
    {5, 65, 21, 17, ZoneLsk, 0, nullptr},        {5, 94, 21, 17, ZoneLsk, 1, nullptr},
    {5, 123, 21, 17, ZoneLsk, 2, nullptr},       {5, 152, 21, 17, ZoneLsk, 3, nullptr},
    {5, 181, 21, 17, ZoneLsk, 4, nullptr},       {5, 210, 21, 17, ZoneLsk, 5, nullptr},
    {341, 65, 21, 17, ZoneLsk, 6, nullptr},      {341, 94, 21, 17, ZoneLsk, 7, nullptr},
    {341, 123, 21, 17, ZoneLsk, 8, nullptr},     {341, 152, 21, 17, ZoneLsk, 9, nullptr},
    {341, 181, 21, 17, ZoneLsk, 10, nullptr},    {341, 210, 21, 17, ZoneLsk, 11, nullptr},
    {46, 268, 33, 25, ZoneFunction, 0, SKMENU},  {46, 306, 33, 25, ZoneFunction, 0, SKINIT},
    {289, 302, 33, 25, ZoneSlot, 3, nullptr},    {141, 272, 33, 25, ZoneFunction, 0, SKSTAT},
    {186, 272, 33, 25, ZoneFunction, 0, SKWX},   {234, 272, 33, 25, ZoneFunction, 0, SKD},
    {141, 307, 33, 25, ZoneFunction, 0, SKPRGS}, {186, 307, 33, 25, ZoneFunction, 0, SKMSGS},
    {234, 307, 33, 25, ZoneFunction, 0, SKCOMM}, {93, 307, 33, 25, ZoneFunction, 0, SKEMER},
    {93, 268, 33, 25, ZoneFunction, 0, SKPLN},   {93, 377, 33, 25, ZoneSlot, 0, nullptr},
    {46, 377, 33, 25, ZoneSlot, 1, nullptr},     {46, 524, 26, 25, ZoneChar, '.', nullptr},
    {117, 524, 26, 25, ZoneChar, '-', nullptr},  {154, 345, 25, 25, ZoneChar, 'A', nullptr},
    {189, 345, 25, 25, ZoneChar, 'B', nullptr},  {225, 345, 25, 25, ZoneChar, 'C', nullptr},
    {261, 345, 25, 25, ZoneChar, 'D', nullptr},  {297, 345, 25, 25, ZoneChar, 'E', nullptr},
    {154, 379, 25, 25, ZoneChar, 'F', nullptr},  {189, 379, 25, 25, ZoneChar, 'G', nullptr},
    {225, 379, 25, 25, ZoneChar, 'H', nullptr},  {261, 379, 25, 25, ZoneChar, 'I', nullptr},
    {297, 379, 25, 25, ZoneChar, 'J', nullptr},  {154, 415, 25, 25, ZoneChar, 'K', nullptr},
    {189, 415, 25, 25, ZoneChar, 'L', nullptr},  {225, 415, 25, 25, ZoneChar, 'M', nullptr},
    {261, 415, 25, 25, ZoneChar, 'N', nullptr},  {297, 415, 25, 25, ZoneChar, 'O', nullptr},
    {154, 450, 25, 25, ZoneChar, 'P', nullptr},  {189, 450, 25, 25, ZoneChar, 'Q', nullptr},
    {225, 450, 25, 25, ZoneChar, 'R', nullptr},  {261, 450, 25, 25, ZoneChar, 'S', nullptr},
    {297, 450, 25, 25, ZoneChar, 'T', nullptr},  {154, 486, 25, 25, ZoneChar, 'U', nullptr},
    {189, 486, 25, 25, ZoneChar, 'V', nullptr},  {225, 486, 25, 25, ZoneChar, 'W', nullptr},
    {261, 486, 25, 25, ZoneChar, 'X', nullptr},  {297, 486, 25, 25, ZoneChar, 'Y', nullptr},
    {154, 524, 25, 25, ZoneChar, 'Z', nullptr},  {189, 524, 25, 25, ZoneChar, ' ', nullptr},
    {225, 524, 25, 25, ZoneFunction, 0, SKDEL},  {261, 524, 25, 25, ZoneChar, '/', nullptr},
    {298, 524, 25, 25, ZoneFunction, 0, SKCLR},
};

// The zone number is used as an index without a check, so it must be 0 to 70.
void ZoneAction(int zone) {
    const ZoneRow& r = Rows[zone];
    switch (r.kind) {
    case ZoneChar: ScratchpadChar(static_cast<char>(r.arg)); break;
    case ZoneLsk: D(Pages.LskActionMap.lsk[r.arg]); break;
    case ZoneSlot: D(Pages.LskActionMap.slots[r.arg]); break;
    case ZonePower: D(11); break;
    case ZoneStrip: OnKeyboardToggle(nullptr, 0); break;
    case ZonePanel: {
        // Without the panel services, or their key event entry, the click does nothing.
        panel::PanelServices* p = GaugePanels();
        if (p && p->trigger_key_event) p->trigger_key_event(66506, 24477);
        break;
    }
    case ZoneMusic: StopMusic(0); break;
    case ZoneFunction: r.function(); break;
    }
}

// The parent's box is empty.
struct ZoneTable {
    ZoneTable() { zones::FillClickZones<ZoneAction>(AcarsZones, Rows, 0, 0); }
};

} // namespace

panel::ClickZone AcarsZones[AcarsZoneCount + 3];
namespace {

// Must stay below AcarsZones: objects of one source file are initialised in the order of their
// definition, so the table is set up before this constructor fills it.
ZoneTable BuildZones;

// Codes 1 to 10 go to D, 11 to 152 are stored as characters, 264 takes the last character off, and
// other codes are dropped.
void TakeKey(int code) {
    if (code >= 1 && code <= 10) {
        D(code);
    } else if (code >= 11 && code <= 152) {
        // Typed straight into the scratchpad: no click, no power test.
        if (Scratchpad.Length >= 0 && Scratchpad.Length < ScratchpadTypeLimit) {
            // With Length 3, code 65 puts 'A' at index 3, makes Length 4 and ends the text at
            // index 4. The end mark can land at index ScratchpadTypeLimit, so the buffer must be
            // larger than that limit.
            Scratchpad.ScratchpadText[Scratchpad.Length++] = static_cast<char>(code);
            Scratchpad.ScratchpadText[Scratchpad.Length] = '\0';
            Pages.DisplayChanged = 1;
        }
    } else if (code == 264 && Scratchpad.Length > 0) {
        // Length drops first: from 4, index 3 becomes the end mark. The test for a length above 0
        // keeps the index from reaching -1.
        Scratchpad.ScratchpadText[--Scratchpad.Length] = '\0';
        Pages.DisplayChanged = 1;
    }
}

} // namespace

void TakeCapturedKey() { StepCapturedKey(TakeKey, true); }

