/*
 * Runs the dialog in which an aircraft definition's stations, tanks and exclusions are edited,
 * twenty stations at a time. Opening fills the controls from the global Aircraft, and the paging
 * buttons and OK write them back into it. AutoloadOffset says which stations the twenty rows stand
 * for, so the rows must be read before it moves and shown again afterwards. Tanks and exclusions
 * fit on one screen and are stored only on OK.
 */
#include "legacy/admin/autoload.h"

#include <cstdio>

#include "engine/admin/pagecontrols.h"
#include "engine/admin/pagefields.h"
#include "legacy/admin/pages.h"
#include "legacy/common/aircraft.h"
#include "platform/win/controls.h"
#include "platform/win/window.h"

namespace legacy {

int32_t AutoloadChanged = 0;
int32_t AutoloadOffset = 0;
const int TankBoxSlots[11] = {0, 6, 3, 1, 2, 7, 4, 9, 10, 8, 5};

namespace {

constexpr int RowNumberWidth = 7;

// The ids step over 1080, the first entry of TankIds: row 12 is 1079 and row 13 is 1081.
int ActiveId(int row) { return row < 13 ? 1067 + row : 1081 + (row - 13); }
int PriorityId(int row) { return 1018 + row; }
// Rows 0 to 7 take 1010 to 1017 and rows 8 to 19 take 1038 to 1049, because PriorityId holds 1018
// to 1037 between them.
int LimitId(int row) { return row < 8 ? 1010 + row : 1038 + (row - 8); }
constexpr int TankIds[11] = {1080, 1088, 1089, 1090, 1091, 1092, 1093, 1094, 1095, 1096, 1097};

struct Exclusion {
    int id;
    int32_t LegacyAircraftDefinition::*field;
};
const Exclusion Exclusions[] = {
    {1098, &LegacyAircraftDefinition::NoLoad},     {1099, &LegacyAircraftDefinition::SimLoad},
    {1100, &LegacyAircraftDefinition::NoLoadFuel}, {1101, &LegacyAircraftDefinition::NoFo},
    {1102, &LegacyAircraftDefinition::NoFa},
};

void Open(win::HWND d) {
    AutoloadOffset = 0;
    ShowAutoloadRows(d);
    for (int i = 0; i < 11; ++i) {
        const AircraftTank& t = Aircraft.Tanks[TankBoxSlots[i]];
        Check(d, TankIds[i], t.Mapped >= 1);
        // An unmapped tank's number is not shown, though the record may still hold one: Store
        // leaves Value alone when the box is cleared.
        if (t.Mapped >= 1) SetNumber(d, 1050 + i, t.Value);
    }
    for (const Exclusion& e : Exclusions) Check(d, e.id, Aircraft.Def.*e.field == 1);
}

void Store(win::HWND d) {
    ReadAutoloadRows(d);
    for (int i = 0; i < 11; ++i) {
        AircraftTank& t = Aircraft.Tanks[TankBoxSlots[i]];
        if (Checked(d, TankIds[i])) {
            t.Mapped = 1;
            t.Value = ReadFieldNumber(d, 1050 + i, RowNumberWidth);
        } else {
            t.Mapped = 0;
        }
    }
    for (const Exclusion& e : Exclusions) Aircraft.Def.*e.field = Checked(d, e.id) ? 1 : 0;
}

void Turn(win::HWND d, int step) {
    const int next = AutoloadOffset + step;
    // A step back from 0 or on from 280 ends here before anything is read, which keeps the station
    // numbers within 1 to 300.
    if (next < 0 || next > LastScreenOffset) return;
    ReadAutoloadRows(d);
    AutoloadOffset = next;
    ShowAutoloadRows(d);
}

} // namespace

void ShowAutoloadRows(win::HWND d) {
    for (int r = 0; r < StationRows; ++r) {
        const int n = AutoloadOffset + r + 1;
        const AircraftStation& s = Aircraft.Stations[n];
        SetNumber(d, 1276 + r, n);
        Check(d, ActiveId(r), s.Mapped == 1);
        SetNumber(d, PriorityId(r), s.Kind);
        SetNumber(d, LimitId(r), s.Limit);
    }
    Enable(d, 1274, AutoloadOffset < LastScreenOffset);
    Enable(d, 1275, AutoloadOffset > 0);
}

void ReadAutoloadRows(win::HWND d) {
    for (int r = 0; r < StationRows; ++r) {
        AircraftStation& s = Aircraft.Stations[AutoloadOffset + r + 1];
        s.Mapped = Checked(d, ActiveId(r)) ? 1 : 0;
        s.Kind = ReadFieldNumber(d, PriorityId(r), RowNumberWidth);
        s.Limit = ReadFieldNumber(d, LimitId(r), RowNumberWidth);
    }
    int count = 0;
    // Recounted over all stations, since the rows just read are only one screen of them. The
    // result is how many are mapped, not the highest mapped number.
    for (int n = 1; n <= AircraftStationMax; ++n) count += Aircraft.Stations[n].Mapped ? 1 : 0;
    Aircraft.StationCount = count;
}

win::INT_PTR AutoloadControlsProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG: Open(d); return 1;
    case win::WM_COMMAND:
        if (win::HIWORD(wParam) != win::BN_CLICKED) return 0;
        switch (win::LOWORD(wParam)) {
        case 1274: Turn(d, StationRows); return 1;
        case 1275: Turn(d, -StationRows); return 1;
        case win::IDOK:
            Store(d);
            AutoloadChanged = 1;
            win::EndDialog(d, win::IDOK);
            return 1;
        case win::IDCANCEL: win::EndDialog(d, win::IDCANCEL); return 1;
        default: return 0;
        }
    default: return 0;
    }
}

} // namespace legacy
