/*
 * Turns clicks on the gauge's face and keys from the captured keyboard into the same function key
 * actions, passed on through D. Clicks come in by AcarsZones, which a static object fills from
 * Rows, and end in ZoneAction. Captured keys go from TakeCommKey to CommKey, which also edits
 * EntryField while the entry page is up.
 */
#include "gauges/qorm/keys.h"


#include "engine/device/actions.h"
#include "engine/groundops/sounds.h"
#include "engine/state/device.h"
#include "gauges/frame/frame.h"
#include "gauges/frame/zones.h"
#include "gauges/qorm/screen.h"

namespace qorm {

panel::ClickZone AcarsZones[AcarsZoneCount + 3];

namespace {

enum ZoneKind { ZoneKey, ZoneKeyboard, ZonePanel, ZoneMusic };

struct ZoneRow {
    int x, y, w, h;
    ZoneKind kind;
    int code;   // the action code of a function key
};

constexpr ZoneRow Rows[AcarsZoneCount] = {
    {47, 220, 25, 25, ZoneKey, 1},      {47, 248, 25, 25, ZoneKey, 2},    {79, 220, 25, 25, ZoneKey, 3},
    {79, 248, 25, 25, ZoneKey, 4},      {111, 220, 25, 25, ZoneKey, 5},   {111, 248, 25, 25, ZoneKey, 6},
    {143, 220, 25, 25, ZoneKey, 7},     {143, 248, 25, 25, ZoneKey, 8},   {166, 220, 25, 25, ZoneKey, 9},
    {166, 248, 25, 25, ZoneKey, 10},    {256, 220, 25, 25, ZoneKey, 11},  {256, 248, 25, 25, ZoneKeyboard, 0},
    {302, 1, 15, 15, ZonePanel, 0},     {1, 1, 15, 15, ZoneMusic, 0},
};

// The index needs no check: FillClickZones makes one routine per row, each with its own row's
// number.
void ZoneAction(int zone) {
    const ZoneRow& r = Rows[zone];
    switch (r.kind) {
    case ZoneKey: D(r.code); break;
    case ZoneKeyboard: OnCommKeyboardToggle(nullptr, 0); break;
    case ZonePanel: {
        panel::PanelServices* p = GaugePanels();
        if (p && p->trigger_key_event) p->trigger_key_event(66506, 24477);
        break;
    }
    case ZoneMusic: StopMusic(0); break;
    }
}

struct ZoneTable {
    // Runs during static initialisation; Rows is a compile-time constant, so it is ready by then.
    // The parent's size is that of the face image.
    ZoneTable() { zones::FillClickZones<ZoneAction>(AcarsZones, Rows, 318, 292); }
};
ZoneTable BuildZones;

// A character typed at the entry cursor; the field stays four positions
// long whatever is typed.
void TypeIntoEntry(char c) {
    EntryFieldState& e = EntryField;
    if (e.Cursor < 0 || e.Cursor > 3) return;
    e.Text[e.Cursor] = c;
    e.Text[EntryFieldSize - 1] = '\0';
    // The cursor stops at the last position, so typing ABCDE leaves ABCE.
    if (e.Cursor < 3) ++e.Cursor;
    e.Choice = 0;
    RenderPage();
}

} // namespace

// Codes 1 to 10 work as function keys on every page; the rest count only on the entry page.
void CommKey(int code) {
    if (code >= 1 && code <= 10) {
        D(code);
        return;
    }
    if (Pages.PageId != EntryPage) return;
    if (code >= 11 && code <= 152) {
        TypeIntoEntry(static_cast<char>(code));
    } else if (code == KeyLeft || code == KeyBackspace) {
        D(8);
    } else if (code == KeyRight) {
        // At position 3 key 9 is what Enter sends, so the right arrow stops short of it.
        if (EntryField.Cursor < 3) D(9);
    } else if (code == KeyEnter) {
        EntryField.Cursor = 3;
        D(9);
    }
}

void TakeCommKey() { StepCapturedKey(CommKey, false); }

int OnCommKeyboardToggle(panel::PixPoint* point, uint32_t flags) {
    OnKeyboardToggle(point, flags);
    // CommLamps looks at the capture lamp only when this is raised.
    KeysChanged = 1;
    return 0;
}

} // namespace qorm
