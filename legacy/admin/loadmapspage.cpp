/*
 * Edits one load map through a property page: the user loads a chart or imports one from an
 * installed aircraft, changes it and saves it. The data lives in the shared Map, while
 * LoadMapsPage holds the file name, the station weights, the screen position and the changed flag.
 * Only one screen of stations is in the boxes at a time, so these must be read back into Map
 * before the screen turns or the chart is written. Saving first runs CheckLoadMapPage, which also
 * takes over the head fields, then ReadLoadMapPage for stations and tanks. While the code itself
 * fills boxes, the filling flag keeps their notices from counting as edits.
 */
#include "legacy/admin/loadmapspage.h"

#include <cstdio>
#include <cstring>

#include "engine/admin/loadmaps.h"
#include "engine/admin/pagecontrols.h"
#include "engine/admin/pagefields.h"
#include "engine/core/strings.h"
#include "engine/admin/shell.h"
#include "engine/state/loadmap.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/aircraftpage.h"
#include "legacy/admin/autoload.h"
#include "legacy/admin/pages.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/saturate.h"
#include "platform/win/window.h"

namespace legacy {

LoadMapsPageState LoadMapsPage;

void ResetLoadMapsPage() { LoadMapsPage = LoadMapsPageState{}; }

namespace {

constexpr const char* ErrorCaption = "Aircraft Definition Error";
constexpr int RowNumberWidth = 7;
constexpr int HeadNumberWidth = 9;

// Edit controls send EN_UPDATE for text set by the program too, and do so before the setting call
// returns. Without this flag, showing a chart would mark it changed.
bool filling = false;

// In row order. The ids have gaps and swaps (1028 belongs to row 17), so they cannot be computed
// from the row.
const int DescriptionIds[StationRows] = {1012, 1013, 1014, 1015, 1016, 1017, 1020, 1021, 1022, 1023,
                                         1024, 1025, 1026, 1027, 1029, 1031, 1032, 1028, 1033, 1034};
// Id 1036 is left out: row 0 has 1035, row 1 has 1037 and row 19 has 1055.
int ValueId(int row) { return row == 0 ? 1035 : 1036 + row; }
// In the boxes' order (TankBoxSlots gives each one's tank).
constexpr int TankIds[11] = {1229, 1230, 1231, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239};

// Ties a check box to its field of the map through a member pointer, so that clearing, showing and
// reading share one table. A new box of this kind needs a line there and its id in MarksChanged.
struct Exclusion {
    int id;
    int32_t LegacyLoadMap::*field;
};
const Exclusion Exclusions[] = {
    {1068, &LegacyLoadMap::NoGpws}, {1270, &LegacyLoadMap::NoFo},       {1271, &LegacyLoadMap::NoFa},
    {1267, &LegacyLoadMap::NoLoad}, {1269, &LegacyLoadMap::NoLoadFuel}, {1268, &LegacyLoadMap::SimLoad},
};

// A number box with its upper limit and message; the lower limit is 0 for each. A negative field
// means no value is set, and ShowLoadMapPage then leaves the box empty.
struct Override {
    int id;
    int32_t LegacyLoadMap::*field;
    int high;
    const char* message;
};
// In the checks' order.
const Override Overrides[] = {
    {1256, &LegacyLoadMap::Attendants, 32, "'Cabin Crew' must be between 0 and 32"},
    {1255, &LegacyLoadMap::PaxSeats, 800, "'Passenger Seats' must be between 0 and 800"},
    {1257, &LegacyLoadMap::Jumpseats, 100, "'Jumpseats (Cargo)' must be between 0 and 100"},
};

void Box(const char* text, const char* caption = ErrorCaption) {
    win::MessageBox(AdminShell.MainWindow, text, caption, win::MB_OK);
}

// The sheet's state and the page's own flag have to change together: the first controls the Apply
// button, the second decides whether Apply and Cancel deal with the map.
void MarkChanged(win::HWND page) {
    win::PropSheet_Changed(win::GetParent(page), page);
    LoadMapsPage.Changed = 1;
}
void MarkUnchanged(win::HWND page) {
    win::PropSheet_UnChanged(win::GetParent(page), page);
    LoadMapsPage.Changed = 0;
}

// Not to be nested: an inner call would end with filling false while the outer step is still
// writing boxes. That is why ShowLoadMapPage calls ShowStationRows directly.
void Quietly(void (*step)(win::HWND), win::HWND page) {
    filling = true;
    step(page);
    filling = false;
}

// Reads the page and writes the map; the pilot is told how it went.
void Write(win::HWND page) {
    ReadLoadMapPage(page);
    if (WriteMapping(LoadMapsPage.FileName, 1) == 1) {
        Box("Chart successfully saved", "Success");
        MarkUnchanged(page);
    } else {
        // The edits stay marked: a cancel still offers to save them.
        Box("Chart was not successfully saved", "Failure");
    }
}

void Save(win::HWND page) {
    // The check is also what moves the file name, type, name and other head fields from the page
    // into the map, so it has to come before Write. After a failure nothing is written and the
    // page stays marked.
    if (CheckLoadMapPage(page)) return;
    Write(page);
}

void Load(win::HWND page) {
    Quietly(ClearLoadMapPage, page);
    scpy(AdminShell.LastFolder, sizeof AdminShell.LastFolder, AdminState.Root);
    BoundedCat(AdminShell.LastFolder, sizeof AdminShell.LastFolder, "Skyhollow\\Aircraft\\Maps");
    char file[260] = {};
    // The filter is a list of name and pattern pairs separated by zeros. The literal's own final
    // zero after the written one gives the double zero that ends the list.
    if (!ChooseOpenFile("Please select a load chart", file, sizeof file, "*.cfg", "Configuration\0*.cfg\0")) return;
    // FileName is kept without its extension. Only the last dot is cut, so "a.b.cfg" becomes
    // "a.b".
    if (char* dot = std::strrchr(file, '.')) *dot = '\0';
    if (LoadMapping(file, 0) != 1) {
        Box("That Load Chart is not in a valid format", "Error");
        return;
    }
    // The weights come only from an import. Zeroing them keeps those of an earlier aircraft from
    // showing beside the loaded stations.
    std::memset(LoadMapsPage.Values, 0, sizeof LoadMapsPage.Values);
    Enable(page, 1088, true);
    scpy(LoadMapsPage.FileName, sizeof LoadMapsPage.FileName, file);
    Quietly(ShowLoadMapPage, page);
    MarkUnchanged(page);
}

void Clear(win::HWND page) {
    // Runs from 0 through AircraftStationMax: the stations are numbered from 1, and the unused
    // entry 0 is blanked along with them.
    for (int n = 0; n <= AircraftStationMax; ++n) {
        AircraftStation& s = Map.Stations[n];
        s.Kind = s.Limit = s.Mapped = 0;
        s.Name[0] = '\0';
        LoadMapsPage.Values[n] = 0;
    }
    Map.StationCount = 0;
    for (AircraftTank& t : Map.Tanks) t.Value = t.Mapped = 0;
    Map.TankLines = 0;
    LoadMapsPage.FileName[0] = Map.Type[0] = Map.Name[0] = '\0';
    // Button 1088 saves; it is off until a chart has been loaded or imported.
    Enable(page, 1088, false);
    Quietly(ClearLoadMapPage, page);
    LoadMapsPage.Changed = 0;
}

int InstalledRows() { return AdminState.InstalledCount; }
const char* InstalledCfgPath(int row) { return AdminState.Installed[row].CfgPath; }
// The import dialog works through these three functions: the number of rows, the path for a row
// and the import of the chosen one. It is a static object because the dialog receives its address.
const LoadChartSource InstalledCharts = {InstalledRows, InstalledCfgPath, ImportInstalledChart};

void Import(win::HWND page) {
    Quietly(ClearLoadMapPage, page);
    // The call returns only when the dialog has closed, so an import made there has already filled
    // the map when the page is shown below.
    win::DialogBoxParam(AdminResources(), win::MAKEINTRESOURCE(156), AdminShell.MainWindow,
                        ImportLoadChartProc, reinterpret_cast<win::LPARAM>(&InstalledCharts));
    Enable(page, 1088, true);
    Quietly(ShowLoadMapPage, page);
    MarkChanged(page);
}

void Compute(win::HWND page) {
    // Takes over ticks and priorities just entered on the visible screen; otherwise the sum would
    // use the older state of those stations.
    ReadLoadMapPage(page);
    long long sum = 0;
    bool any = false;
    for (int n = 1; n <= AircraftStationMax; ++n) {
        const AircraftStation& s = Map.Stations[n];
        // Only active stations with priority 0 count. With 400 and 150 pounds on two of them and
        // 900 on one of priority 1, the payload is 550.
        if (!s.Mapped || s.Kind != 0) continue;
        sum += LoadMapsPage.Values[n];
        any = true;
    }
    if (!any) {
        Box("Set some priorties to zero on active stations to compute a static payload", "Error");
        sum = 0;
    }
    Map.EmptyPayload = SaturateInt(static_cast<double>(sum));
    // Set by hand because Quietly takes only a step that needs nothing but the page.
    filling = true;
    SetNumber(page, 1011, Map.EmptyPayload);
    filling = false;
    MarkChanged(page);
}

void Turn(win::HWND page, int step) {
    const int next = LoadMapsPage.Offset + step;
    if (next < 0 || next > LastScreenOffset) return;
    // The rows must be read before Offset moves, since Offset tells which stations they belong to.
    // In the other order, the edits of stations 1 to 20 would land on 21 to 40.
    ReadStationRows(page);
    LoadMapsPage.Offset = next;
    Quietly(ShowStationRows, page);
}

// Every box of the page that edits the map marks it changed.
bool MarksChanged(int id) {
    if (id == 1068 || (id >= 1253 && id <= 1257) || (id >= 1267 && id <= 1271)) return true;
    if (id >= 1169 && id <= 1250) return true;   // active, priority, limit, tanks, tank priorities
    if (id == 1010 || id == 1011 || id == 1018 || id == 1019) return true;
    for (int d : DescriptionIds)
        if (id == d) return true;
    return false;
}

void Command(win::HWND page, int id, unsigned code) {
    // Button actions return at once, so only check boxes and edit boxes reach the test at the end.
    if (code == win::BN_CLICKED) {
        switch (id) {
        case 1087: Load(page); return;
        case 1088: Save(page); return;
        case 1251: Clear(page); return;
        case 1252: Import(page); return;
        case 1258: Compute(page); return;
        case 1272: Turn(page, StationRows); return;
        case 1273: Turn(page, -StationRows); return;
        default: break;
        }
    }
    if ((code == win::BN_CLICKED || code == win::EN_UPDATE) && MarksChanged(id)) MarkChanged(page);
}

void Open(win::HWND page) {
    LoadMapsPage.Offset = 0;
    Quietly(ClearLoadMapPage, page);
    Enable(page, 1088, false);
    MarkUnchanged(page);
}

void Reset(win::HWND page) {
    if (LoadMapsPage.Changed &&
        win::MessageBox(AdminShell.MainWindow, "Save changes to Load Map?", "Confirm", win::MB_YESNO) == win::IDYES) {
        // The cancel's save says nothing when it works; a failed write is
        // still told.
        ReadLoadMapPage(page);
        if (WriteMapping(LoadMapsPage.FileName, 1) == 1) MarkUnchanged(page);
        else Box("Chart was not successfully saved", "Failure");
    }
    // Comes after the map's question and runs whatever was answered there, also when the map had
    // no changes.
    ConfirmSaveChanges(1, SaveAircraft);
}

} // namespace

// Empties only the boxes; Map and LoadMapsPage keep their contents. Run it through Quietly, or the
// emptied boxes mark the page changed.
void ClearLoadMapPage(win::HWND page) {
    for (int id : {1018, 1019, 1010, 1255, 1256, 1257, 1011}) win::SetDlgItemText(page, id, "");
    for (int id : {1253, 1254}) Check(page, id, false);
    for (const Exclusion& e : Exclusions) Check(page, e.id, false);
    for (int r = 0; r < StationRows; ++r) {
        win::SetDlgItemText(page, 1296 + r, "");
        Check(page, 1169 + r, false);
        win::SetDlgItemText(page, 1189 + r, "");
        win::SetDlgItemText(page, 1209 + r, "");
        win::SetDlgItemText(page, DescriptionIds[r], "");
        win::SetDlgItemText(page, ValueId(r), "");
    }
    for (int i = 0; i < 11; ++i) {
        Check(page, TankIds[i], false);
        win::SetDlgItemText(page, 1240 + i, "");
    }
}

void ShowStationRows(win::HWND page) {
    for (int r = 0; r < StationRows; ++r) {
        // Stations count from 1 and rows from 0: with Offset 20, row 0 shows station 21. Offset
        // must stay between 0 and LastScreenOffset, which Turn ensures.
        const int n = LoadMapsPage.Offset + r + 1;
        const AircraftStation& s = Map.Stations[n];
        SetNumber(page, 1296 + r, n);
        Check(page, 1169 + r, s.Mapped == 1);
        win::SetDlgItemText(page, DescriptionIds[r], s.Name);
        SetNumber(page, 1189 + r, s.Kind);
        SetNumber(page, 1209 + r, s.Limit);
        SetNumber(page, ValueId(r), LoadMapsPage.Values[n]);
    }
    Enable(page, 1272, LoadMapsPage.Offset < LastScreenOffset);
    Enable(page, 1273, LoadMapsPage.Offset > 0);
}

// Writes to the stations that Offset points at, so Offset must still be the one the rows were
// shown with.
void ReadStationRows(win::HWND page) {
    for (int r = 0; r < StationRows; ++r) {
        AircraftStation& s = Map.Stations[LoadMapsPage.Offset + r + 1];
        s.Mapped = Checked(page, 1169 + r) ? 1 : 0;
        s.Kind = ReadFieldNumber(page, 1189 + r, RowNumberWidth);
        s.Limit = ReadFieldNumber(page, 1209 + r, RowNumberWidth);
        win::GetDlgItemText(page, DescriptionIds[r], s.Name, sizeof s.Name);
    }
    // Counted over the whole table, because active stations may also lie on screens not shown now.
    int count = 0;
    for (int n = 1; n <= AircraftStationMax; ++n) count += Map.Stations[n].Mapped ? 1 : 0;
    Map.StationCount = count;
}

void ShowLoadMapPage(win::HWND page) {
    const LegacyLoadMap& m = Map;
    win::SetDlgItemText(page, 1019, m.Type);
    win::SetDlgItemText(page, 1010, m.Name);
    win::SetDlgItemText(page, 1018, LoadMapsPage.FileName);
    // A newly shown chart starts at its first screen, whatever screen the last one was left on.
    LoadMapsPage.Offset = 0;
    ShowStationRows(page);
    for (int i = 0; i < 11; ++i) {
        const AircraftTank& t = m.Tanks[TankBoxSlots[i]];
        Check(page, TankIds[i], t.Mapped >= 1);
        // An unmapped tank's priority box is not touched here, nor is the box of a negative
        // override below. The page therefore has to be cleared first, as Load and Import do.
        if (t.Mapped >= 1) SetNumber(page, 1240 + i, t.Value);
    }
    // Config 2 ticks only the first box, 1 only the second and 0 both. CheckLoadMapPage turns the
    // ticks back by the same rule.
    Check(page, 1253, m.Config == 2 || m.Config == 0);
    Check(page, 1254, m.Config == 1 || m.Config == 0);
    for (const Exclusion& e : Exclusions) Check(page, e.id, m.*e.field == 1);
    for (const Override& o : Overrides)
        if (m.*o.field >= 0) SetNumber(page, o.id, m.*o.field);
    SetNumber(page, 1011, m.EmptyPayload);
}

// Covers only the stations and tanks; the head fields are taken over by CheckLoadMapPage.
void ReadLoadMapPage(win::HWND page) {
    ReadStationRows(page);
    int lines = 0;
    for (int i = 0; i < 11; ++i) {
        AircraftTank& t = Map.Tanks[TankBoxSlots[i]];
        if (Checked(page, TankIds[i])) {
            t.Mapped = 1;
            t.Value = ReadFieldNumber(page, 1240 + i, RowNumberWidth);
            ++lines;
        } else {
            // The tank's old Value stays in the map, but ShowLoadMapPage does not show it while
            // the tank is unmapped.
            t.Mapped = 0;
        }
    }
    Map.TankLines = lines;
}

// Reads and checks in one pass, storing each field as it goes. It stops at the first failure, so
// one message appears at a time and the fields after it keep their earlier values.
int CheckLoadMapPage(win::HWND page) {
    LegacyLoadMap& m = Map;
    win::GetDlgItemText(page, 1018, LoadMapsPage.FileName, sizeof LoadMapsPage.FileName);
    if (!LoadMapsPage.FileName[0]) {
        Box("You must supply a filename to save");
        return 1;
    }
    // The name becomes a file of the Maps folder: nothing that leads out of it.
    if (!PlainFileName(LoadMapsPage.FileName)) {
        Box("A load map filename cannot hold '\\', '/' or ':', nor be '..'");
        return 1;
    }
    // Type codes are up to 9 characters.
    win::GetDlgItemText(page, 1019, m.Type, 10);
    if (!m.Type[0]) {
        Box("You must supply an aircraft type code");
        return 1;
    }
    win::GetDlgItemText(page, 1010, m.Name, sizeof m.Name);
    if (!m.Name[0]) {
        Box("You must supply a name for this chart");
        return 1;
    }
    const bool pax = Checked(page, 1253), cargo = Checked(page, 1254);
    if (pax && cargo) m.Config = 0;
    else if (pax) m.Config = 2;
    else if (cargo) m.Config = 1;
    for (const Exclusion& e : Exclusions) m.*e.field = Checked(page, e.id) ? 1 : 0;
    m.EmptyPayload = ReadFieldNumber(page, 1011, HeadNumberWidth);
    if (m.EmptyPayload < 0 || m.EmptyPayload > 50000) {
        Box("'Nonrev Payload' must be between 0 and 50,000 pounds");
        return 1;
    }
    for (const Override& o : Overrides) {
        char text[16] = {};
        win::GetDlgItemText(page, o.id, text, sizeof text);
        if (!text[0]) continue;
        m.*o.field = ReadFieldNumber(page, o.id, HeadNumberWidth);
        if (m.*o.field < 0 || m.*o.field > o.high) {
            Box(o.message);
            return 1;
        }
    }
    return 0;
}

void ImportInstalledChart(const char* cfgPath, const char* folder) {
    // The current build's reader fills its own map; its stations and tanks
    // are then taken over into the older one.
    ClearLoadMap();
    // With the count at 0 beforehand, a file that yields no stations gives an empty chart instead
    // of the previous one's stations.
    Mapping.AC_Stations = 0;
    ImportAircraftCfgChart(cfgPath);
    LegacyLoadMap& m = Map;
    // All stations are reset first, since the loop below fills only as many as the import found.
    for (AircraftStation& s : m.Stations) s = AircraftStation{};
    std::memset(LoadMapsPage.Values, 0, sizeof LoadMapsPage.Values);
    // The other map may hold more stations than this one has room for; those beyond
    // AircraftStationMax are dropped.
    const int stations = Mapping.AC_Stations < AircraftStationMax ? Mapping.AC_Stations : AircraftStationMax;
    for (int i = 0; i < stations; ++i) {
        const StationSlot& slot = MapSlot(i);
        AircraftStation& s = m.Stations[i + 1];
        s.Mapped = 1;
        s.Kind = slot.Priority;
        s.Limit = slot.WeightLimit;
        scpy(s.Name, sizeof s.Name, slot.StationName);
        // The leading colons pick the page state outside this namespace, not the one declared
        // here. Its weights count from 0 and these from 1, hence the shift by one.
        LoadMapsPage.Values[i + 1] = ::LoadMapsPage.Values[i];
    }
    m.StationCount = stations;
    int lines = 0;
    for (int t = 0; t < AircraftTankMax; ++t) {
        m.Tanks[t].Mapped = Mapping.Tanks[t].MapFlag;
        m.Tanks[t].Value = Mapping.Tanks[t].FillPriority;
        lines += m.Tanks[t].Mapped ? 1 : 0;
    }
    m.TankLines = lines;
    scpy(LoadMapsPage.FileName, sizeof LoadMapsPage.FileName, folder);
    scpy(m.Name, sizeof m.Name, folder);
}

win::INT_PTR LoadMapsPageProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG: Open(page); return 1;
    case win::WM_COMMAND:
        // Notices caused by the program's own filling are dropped here but still answered as
        // handled.
        if (!filling) Command(page, win::LOWORD(wParam), win::HIWORD(wParam));
        return 1;
    case win::WM_NOTIFY: {
        // Apply writes the map only when it has changes. The aircraft question follows in either
        // case, even after a save that failed.
        const auto apply = [](win::HWND p) {
            if (LoadMapsPage.Changed) Save(p);
            ConfirmSaveChanges(1, SaveAircraft);
        };
        return ApplyResetNotice(page, lParam, apply, Reset);
    }
    default: return 0;
    }
}

} // namespace legacy
