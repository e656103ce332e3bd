// The Load Maps page (dialog 155): one load map loaded, imported or typed
// in, shown ten station slots at a time, checked and stored through the
// engine's map writer.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/loadmaps.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pagecontrols.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/pages.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/folders.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"

namespace {

// Runs the dialog that edits one load map, from loading, importing or typing it to storing it with
// WriteMapping. The map lives in Mapping, Exits and LoadMapsPage, while the window shows ten slots
// from FirstSlot on, so paging first reads and checks the rows in view. LoadMapsProc passes clicks
// and edits to Command and the sheet's Apply and Cancel to StoreOnLeaving. Saving runs
// CollectLoadMap, CollectLoadMapChecks, RegistrationSuffix and StoreMap in that order.
// LoadMapsPage.Changed decides whether leaving stores anything, and filling keeps the page's own
// writes to its controls from counting as edits.
constexpr const char* FieldCaption = "Aircraft Definition Error";
// The chart number of "no exit", as the map reader keeps it.
constexpr int ChartNoExit = 7;

// Columns follow the member order of MapRowIds. The ids have gaps, such as 1017 to 1020 and 1035
// to 1037, so they are looked up here and not computed from the row.
const MapRowIds Rows[MapPageRows] = {
    {1169, 1189, 1209, 1012, 1402, 1501, 1639, 1758, 1035, 1199},
    {1170, 1190, 1210, 1013, 1403, 1502, 1640, 1759, 1037, 1200},
    {1171, 1191, 1211, 1014, 1404, 1522, 1641, 1760, 1038, 1201},
    {1172, 1192, 1212, 1015, 1405, 1523, 1642, 1761, 1039, 1202},
    {1173, 1193, 1213, 1016, 1406, 1524, 1643, 1762, 1040, 1203},
    {1174, 1194, 1214, 1017, 1407, 1525, 1644, 1763, 1041, 1204},
    {1175, 1195, 1215, 1020, 1408, 1526, 1645, 1764, 1042, 1205},
    {1176, 1196, 1216, 1021, 1409, 1527, 1646, 1765, 1043, 1206},
    {1177, 1197, 1217, 1022, 1410, 1528, 1647, 1766, 1044, 1207},
    {1178, 1198, 1218, 1023, 1411, 1529, 1648, 1767, 1045, 1208},
};

// Entry t of both tables stands for Mapping.Tanks[t]. CollectLoadMapChecks reads the boxes back
// through tables of its own in the same order.
const int TankBoxes[FuelTankCount] = {1229, 1232, 1233, 1231, 1235, 1239, 1230, 1234, 1238, 1236, 1237};
const int TankFields[FuelTankCount] = {1240, 1243, 1244, 1242, 1246, 1250, 1241, 1245, 1249, 1247, 1248};

// Ties a check box to a LoadMap member, so that reading, filling and clearing the page all loop
// over one table.
struct FlagBox {
    int id;
    int32_t LoadMap::*field;
};
const FlagBox Flags[10] = {
    {1274, &LoadMap::NoSlickRwy}, {1068, &LoadMap::NoGPWS},     {1381, &LoadMap::NoCrewPaxReports},
    {1071, &LoadMap::Baggage_Only}, {1267, &LoadMap::NoLoad},   {1269, &LoadMap::NoLoadFuel},
    {1268, &LoadMap::SimLoad},    {1270, &LoadMap::NoFO},       {1271, &LoadMap::NoFA},
    {1382, &LoadMap::PaxPrompt},
};

// The exit fields in the order they are read: Cargo, Other, PAX.
struct ExitGroup {
    const char* word;
    int ids[4];
};
// CollectLoadMap indexes its chart and controllable tables with the same group number, so the
// order here and there must agree.
const ExitGroup ExitGroups[3] = {{"Cargo", {1060, 1061, 1064, 1065}},
                                 {"Other", {1066, 1067, 1069, 1070}},
                                 {"PAX", {1036, 1057, 1058, 1059}}};

struct Tip {
    int id;
    const char* text;
};
const Tip Tips[18] = {
    {1376, "Enter the loading priority of this station 1 = Highest, 9 = Lowest, 0 = Disabled / Static."},
    {1377, "C=Constant  F=First Class  G=Cargo  J=Business  W=Comfort Economy  Y=Economy."},
    {1378, "Enter the number of items to load on this station."},
    {1379, "Enter the average weight (in pounds) of items for this station."},
    {1267, "Check here to not auto-load Cargo or PAX on this aircraft."},
    {1269, "Check here to not auto-load fuel on this aircraft."},
    {1268, "Check here to simulate loading this aircraft. Only valid if auto-loading is disabled."},
    {1270, "Check here to not include an FO on this aircraft."},
    {1271, "Check here to not include FAs on this aircraft."},
    {1382, "Check here to prompt for PAX numbers when loading this aircraft. Only valid if auto-loading is disabled."},
    {1274, "Check here if you wish to disable ORVO skidding on this aircraft."},
    {1068, "Check here if you wish to disable the ORVO Ground Proximity Warning System for this aircraft."},
    {1381, "Check here if you wish the aircraft to report its own PAX and Crew totals to Ground Services."},
    {1071, "Check here if you wish the aircraft to only hold baggage and other small items on PAX flights."},
    {1386, "Enter (in seconds) how long the slowest exit movement on this aircraft needs to complete."},
    {1383, "Enter 1-4 for a SHIFT-E 'PAX' exit, Enter 5 for a FOLDING WING 'PAX' exit, Enter 6 for a TAILHOOK 'PAX' "
           "exit."},
    {1384, "Enter 1-4 for a SHIFT-E 'Cargo' exit, Enter 5 for a FOLDING WING 'Cargo' exit, Enter 6 for a TAILHOOK "
           "'Cargo' exit."},
    {1385, "Enter 1-4 for a SHIFT-E 'Other' exit, Enter 5 for a FOLDING WING 'Other' exit, Enter 6 for a TAILHOOK "
           "'Other' exit."},
};

// True while the code itself writes to controls. Setting an edit field's text sends EN_CHANGE just
// as typing does, and LoadMapsProc drops commands while this is set, so a freshly filled page does
// not look edited.
bool filling = false;

void Box(const char* text, const char* caption) { win::MessageBox(AdminShell.MainWindow, text, caption, win::MB_OK); }
// The buffer needs width + 1 bytes. Blanks are trimmed, so a field holding only spaces counts as
// empty in the checks.
void ReadText(win::HWND page, int id, char* out, int width) {
    out[0] = '\0';
    win::GetDlgItemText(page, id, out, width + 1);
    TrimBlanks(out);
}

// Two marks are needed: the property sheet's own, which enables Apply, and Changed, which
// StoreOnLeaving tests.
void MarkChanged(win::HWND page) {
    win::PropSheet_Changed(win::GetParent(page), page);
    LoadMapsPage.Changed = 1;
}

void ShowStationTotal(win::HWND page) {
    char text[64];
    std::snprintf(text, sizeof text, "Total A/C Stations: %d", Mapping.AC_Stations);
    win::SetDlgItemText(page, 1389, text);
}

// Save, Save As and the exit mapping reset go on and off together. They stay off until a map has
// been loaded or imported.
void EnableStoring(win::HWND page, bool on) {
    Enable(page, 1088, on);
    Enable(page, 1089, on);
    Enable(page, 1358, on);
}

// A negative count leaves its field alone, which is blank after ClearLoadMapPage. CollectLoadMap
// skips a blank count, so the negative value survives a save.
void ShowPassengerSeats(win::HWND page) {
    const LoadMap& m = Mapping;
    if (m.PAXSeats >= 0) SetNumber(page, 1255, m.PAXSeats);
    if (m.Jumpseats >= 0) SetNumber(page, 1257, m.Jumpseats);
    if (m.Attendants >= 0) SetNumber(page, 1256, m.Attendants);
}

// Appends "_" and the registration unless the name already carries it.
void RegistrationSuffix(win::HWND page) {
    const LoadMap& m = Mapping;
    if (!m.Reg[0]) return;
    char suffix[260];
    std::snprintf(suffix, sizeof suffix, "_%.255s", m.Reg);
    // File name "map" with registration "X1" becomes "map_X1"; the next save finds "_X1" in it and
    // adds nothing. The match may be anywhere in the name.
    if (std::strstr(LoadMapsPage.FileName, suffix)) return;
    BoundedCat(LoadMapsPage.FileName, sizeof LoadMapsPage.FileName, suffix);
    win::SetDlgItemText(page, 1018, LoadMapsPage.FileName);
}

// The engine loads stations 0 to 159 of a map file; the slots beyond are
// not written, and the pilot is told before the store.
void WarnUnloadedSlots() {
    // Only counts and warns: the store goes on whatever is found. The message names the first
    // active slot beyond the engine's range.
    int first = -1, count = 0;
    for (int i = StationSlotCount; i < MapPageSlotCount; ++i)
        if (MapSlot(i).Declared) {
            if (first < 0) first = i;
            ++count;
        }
    if (count == 0) return;
    char text[300];
    std::snprintf(text, sizeof text,
                  "%d active station(s) from Stn #%d on are beyond the %d stations the product loads.\nThey are not "
                  "stored in the load map file.",
                  count, first, StationSlotCount);
    Box(text, "Load Map Warning");
    LogMessage(text);
}

// The map written to the store path (or the maps folder); the result box
// when asked. The changed mark is cleared only by a store that happened.
bool StoreMap(win::HWND page, bool report) {
    WarnUnloadedSlots();
    // Only 1 counts as success. An empty StorePath means the maps folder, otherwise it names the
    // file chosen in Save As.
    const int r = WriteMapping(LoadMapsPage.FileName, 1, LoadMapsPage.StorePath);
    LoadMapsPage.LastStoreResult = r;
    LogF("WriteMapping (%s) = %d", LoadMapsPage.FileName, r);
    if (r == 1) {
        LoadMapsPage.Changed = 0;
        if (report) {
            // After a reported save the registration field is locked; clearing the page or
            // importing opens it again.
            Enable(page, 1030, false);
            Box("Map successfully saved", "Success");
        }
        return true;
    }
    // A failed store is told even where a success is not (the sheet's Cancel).
    Box("Map was not successfully saved", "Failure");
    return false;
}

bool CollectAndCheck(win::HWND page) {
    // The two calls report in opposite ways: CollectLoadMap gives 0 for success,
    // CollectLoadMapChecks gives 1. The header goes first because the checks compare and use the
    // seat and attendant counts it reads.
    if (CollectLoadMap(page) != 0) return false;
    if (CollectLoadMapChecks(page) != 1) return false;
    return true;
}

void MapsFolder(char* out, int size) {
    // The subfolder is appended directly, so RootFolder has to end with a separator.
    scpy(out, size, Folders.RootFolder);
    BoundedCat(out, size, "Skyhollow\\Aircraft\\Maps");
}

void LoadButton(win::HWND page) {
    // The old map is gone before the file dialog opens, so cancelling the choice leaves an empty
    // page.
    ClearLoadMap();
    filling = true;
    ClearLoadMapPage(page);
    filling = false;
    // The emptied map is no edit: nothing is left to store, whatever is picked.
    LoadMapsPage.Changed = 0;
    win::PropSheet_UnChanged(win::GetParent(page), page);
    char folder[260];
    MapsFolder(folder, sizeof folder);
    scpy(AdminShell.LastFolder, sizeof AdminShell.LastFolder, folder);
    char file[260] = "*.cfg";
    if (ChooseOpenFile("Please select a load map", file, sizeof file, "*.cfg", "Load Map\0*.cfg\0\0") == 1) {
        char name[260];
        scpy(name, sizeof name, file);
        // Cut at the last dot, so "a.b.cfg" gives "a.b".
        if (char* dot = std::strrchr(name, '.')) *dot = '\0';
        if (LoadMappingFile(AdminShell.LastChosenFile, CountAircraftStations) == 1) {
            EnableStoring(page, true);
            scpy(LoadMapsPage.FileName, sizeof LoadMapsPage.FileName, name);
            // The page's slots beyond the engine's are not in any file.
            for (int i = StationSlotCount; i < MapPageSlotCount; ++i) {
                // Zeroed and pointed back at its own number, the state ClearLoadMap gives an empty
                // slot.
                StationSlot& s = MapSlot(i);
                std::memset(&s, 0, sizeof s);
                s.AcStation = i;
            }
            filling = true;
            FillLoadMapPage(page, 1);
            filling = false;
            ReconcileStations(page, 0);
            // Cleared after ReconcileStations, which runs with filling off, so that a mark raised
            // by its writes to the controls does not outlive the load.
            LoadMapsPage.Changed = 0;
            win::PropSheet_UnChanged(win::GetParent(page), page);
        } else {
            // A failed read may have filled part of the map, so it is emptied again.
            ClearLoadMap();
            Box("That Load Map is not in a valid format", "Error");
        }
    }
    // Reached on every path, so the registration field is locked after a cancelled or failed load
    // too.
    Enable(page, 1030, false);
}

void SaveButton(win::HWND page, bool saveAs) {
    if (!CollectAndCheck(page)) return;
    // Added after the checks, since they read the file name and registration, and before the file
    // dialog, so that the proposed name carries it. The suffix stays in the name even if the
    // dialog is cancelled.
    RegistrationSuffix(page);
    if (saveAs) {
        char file[260];
        std::snprintf(file, sizeof file, "%s.cfg", LoadMapsPage.FileName);
        if (ChooseSaveFile("Please browse and select a location to save your load map", file, sizeof file, file,
                           "Configuration\0*.cfg\0\0") != 1)
            return;
        scpy(LoadMapsPage.StorePath, sizeof LoadMapsPage.StorePath, AdminShell.SharedPath);
    }
    StoreMap(page, true);
    // The chosen path serves this one store; the next plain Save goes to the maps folder again.
    if (saveAs) LoadMapsPage.StorePath[0] = '\0';
}

void ImportButton(win::HWND page) {
    // Keeps a second import dialog from opening while one is up.
    if (LoadMapsPage.ImportOpen) return;
    ClearLoadMapPage(page);
    ClearLoadMap();
    ResetExitMapping();
    // The dialog is modal: the call returns once it has closed, so the map is complete when the
    // page is filled from it below.
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(156), AdminShell.MainWindow,
                   ImportLoadChartProc);
    LoadMapsPage.ImportOpen = 0;
    EnableStoring(page, true);
    filling = true;
    FillLoadMapPage(page, 0);
    filling = false;
    // Unlike a loaded file, an import counts as an edit, so leaving the page offers to store it.
    MarkChanged(page);
    LoadMapsPage.StorePath[0] = '\0';
    Enable(page, 1030, true);
    ShowStationTotal(page);
}

void Page(win::HWND page, int step) {
    const int next = LoadMapsPage.FirstSlot + step;
    // The last valid start is 310, which shows slots 310 to 319; a step to 320 or to -10 does
    // nothing.
    if (next < 0 || next > MapPageSlotCount - MapPageRows) return;
    // Must run before FirstSlot moves, because it stores the typed rows into the slots counted
    // from FirstSlot. Moved first, they would land ten slots away. A refusal keeps the same rows
    // in view.
    if (!ValidateLoadMap(page)) return;
    LoadMapsPage.FirstSlot = next;
    filling = true;
    FillStationList(page, 0);
    filling = false;
}

// Decides which controls mark the map as edited. 1189 to 1218, for instance, spans the priority,
// aircraft station and limit columns. An id not listed leaves Changed alone, so a new control
// whose edits should trigger a store must be added here.
bool MarksChanged(int id) {
    return id == 1036 || (id >= 1056 && id <= 1061) || (id >= 1064 && id <= 1071) || (id >= 1189 && id <= 1218) ||
           (id >= 1230 && id <= 1250) || (id >= 1253 && id <= 1257) || (id >= 1267 && id <= 1271) || id == 1274 ||
           id == 1357 || id == 1381 || id == 1382;
}

void Command(win::HWND page, int id, unsigned code) {
    // Each button returns from its case, so a click on one never reaches the edit test at the end;
    // a button that changes the map calls MarkChanged itself.
    if (code == win::BN_CLICKED) {
        switch (id) {
        case 1087: LoadButton(page); return;
        case 1088: SaveButton(page, false); return;
        case 1089: SaveButton(page, true); return;
        // Empties map and page. Changed is dropped as well, so leaving the page does not store the
        // emptied map, and the store buttons wait for the next load or import.
        case 1251:
            ClearLoadMap();
            EnableStoring(page, false);
            filling = true;
            ClearLoadMapPage(page);
            filling = false;
            LoadMapsPage.Changed = 0;
            Enable(page, 1030, true);
            return;
        case 1252: ImportButton(page); return;
        // Runs the full checks without storing, and reconciles the stations only when they pass.
        // The checks can still change the map through their questions.
        case 1258:
            if (CollectLoadMapChecks(page)) ReconcileStations(page, 1);
            ShowStationTotal(page);
            return;
        case 1272: Page(page, MapPageRows); return;
        case 1273: Page(page, -MapPageRows); return;
        case 1358:
            ResetExitMapping();
            ShowExitMapping(page);
            MarkChanged(page);
            return;
        default: break;
        }
    }
    // Check boxes report BN_CLICKED and edit fields EN_CHANGE; other notifications, such as focus
    // changes, are no edits.
    if ((code == win::BN_CLICKED || code == win::EN_CHANGE) && MarksChanged(id)) MarkChanged(page);
}

void OpenPage(win::HWND page) {
    ReportWriteFailure();
    for (const Tip& t : Tips) ShowTip(t.id, page, t.text);
    // The page opens on the first ten slots.
    LoadMapsPage.FirstSlot = 0;
    filling = true;
    // Needs FirstSlot already set, because the cleared rows are numbered from it.
    ClearLoadMapPage(page);
    filling = false;
    Enable(page, 1272, true);
    Enable(page, 1273, false);
    EnableStoring(page, false);
    win::PropSheet_UnChanged(win::GetParent(page), page);
    LoadMapsPage.Changed = 0;
    if (Sim.Msfs) Enable(page, 1252, false);
    // Hides the aircraft station column together with controls 1390 and 1391. ReadRow skips the
    // column under the same option, so its values stay untouched.
    if (!Options.EnableLsMappingEdits) {
        win::ShowWindow(win::GetDlgItem(page, 1390), win::SW_HIDE);
        win::ShowWindow(win::GetDlgItem(page, 1391), win::SW_HIDE);
        for (const MapRowIds& r : Rows) win::ShowWindow(win::GetDlgItem(page, r.AcStation), win::SW_HIDE);
    }
}

// Apply and Cancel: false when a check refused the map.
bool StoreOnLeaving(win::HWND page, bool apply) {
    // Without an edit there is nothing to store. Apply stores at once, Cancel asks first, and a No
    // there counts as done, so the sheet can close.
    if (!LoadMapsPage.Changed) return true;
    if (!apply &&
        win::MessageBox(AdminShell.MainWindow, "Save changes to Load Map?", "Confirm", win::MB_YESNO) != win::IDYES)
        return true;
    if (!CollectAndCheck(page)) return false;
    if (apply) ReconcileStations(page, 0);
    RegistrationSuffix(page);
    // Apply shows the success box, Cancel does not. The result is not passed on: only a refused
    // check gives false, while a failed write has been told by its box.
    StoreMap(page, apply);
    return true;
}

}  // namespace

// An index outside the table is pulled to the nearest row: -1 gives row 0 and 12 gives row 9.
const MapRowIds& MapRow(int row) { return Rows[row < 0 ? 0 : row >= MapPageRows ? MapPageRows - 1 : row]; }

// Empties the slots, tanks, names and exit charts. Flags, seat counts and payloads in Mapping, as
// well as FirstSlot and StorePath, keep their values.
void ClearLoadMap() {
    for (int i = 0; i < MapPageSlotCount; ++i) {
        StationSlot& s = MapSlot(i);
        s.Declared = s.Priority = s.WeightLimit = s.Units = s.UnitWeight = 0;
        s.StationName[0] = s.StationCode[0] = '\0';
        s.LoadClass = 0;
        // An empty slot points at the aircraft station of its own number.
        s.AcStation = i;
        LoadMapsPage.Values[i] = 0;
    }
    LoadMap& m = Mapping;
    for (TankMapEntry& t : m.Tanks) t.MapFlag = t.FillPriority = 0;
    LoadMapsPage.FileName[0] = m.Type[0] = m.Name[0] = m.Reg[0] = '\0';
    ExitMap& x = Exits;
    // The same 4 seconds CollectLoadMap takes when the exit speed field is blank.
    x.MaxSecondsForExitProcessing = 4;
    for (int i = 0; i < 4; ++i) x.ChartExitmapPAX[i] = x.ChartExitmapCargo[i] = x.ChartExitmapOther[i] = ChartNoExit;
}

// Stops at the first bad field with a box and 1. Fields read before it are already in Mapping by
// then, so a refusal does not restore the old values.
int CollectLoadMap(win::HWND page) {
    LoadMap& m = Mapping;
    char text[260];
    ReadText(page, 1018, LoadMapsPage.FileName, 249);
    if (!LoadMapsPage.FileName[0]) {
        Box("You must supply a filename to save", FieldCaption);
        return 1;
    }
    ReadText(page, 1019, m.Type, 15);
    if (!m.Type[0]) {
        Box("You must supply an aircraft type code", FieldCaption);
        return 1;
    }
    ReadText(page, 1010, m.Name, 199);
    if (!m.Name[0]) {
        Box("You must supply a name for this map", FieldCaption);
        return 1;
    }
    ReadText(page, 1030, m.Reg, 11);
    const bool pax = Checked(page, 1253), cargo = Checked(page, 1254);
    // Both boxes or neither give 0, cargo alone 1, passengers alone 2. FillLoadMapPage shows 0 as
    // both checked, so a page with neither comes back with both.
    m.Config = pax && cargo ? 0 : cargo ? 1 : pax ? 2 : 0;
    for (const FlagBox& f : Flags) m.*f.field = Checked(page, f.id) ? 1 : 0;
    ReadText(page, 1011, text, 9);
    // Nine characters fit an int. A blank field gives 0, which is within the range.
    m.EmptyPayload = std::atoi(text);
    if (m.EmptyPayload < 0 || m.EmptyPayload > 50000) {
        Box("'Non-Revenue Payload' must be between 0 and 50,000 pounds", FieldCaption);
        return 1;
    }
    struct Count {
        int id;
        int32_t LoadMap::*field;
        int high;
        // Used as a printf format with high as its argument; a text without %d simply ignores it.
        const char* message;
    };
    const Count counts[3] = {{1256, &LoadMap::Attendants, 32, "'Cabin Crew' must be between 0 and 32"},
                             {1255, &LoadMap::PAXSeats, 800, "'Passenger Seats' must be between 0 and 800"},
                             {1257, &LoadMap::Jumpseats, 120, "'Jumpseats' must be between 0 and %d"}};
    for (const Count& c : counts) {
        ReadText(page, c.id, text, 7);
        // A blank field keeps the count the map already has and skips the range check.
        if (!text[0]) continue;
        m.*c.field = std::atoi(text);
        if (m.*c.field < 0 || m.*c.field > c.high) {
            char message[120];
            std::snprintf(message, sizeof message, c.message, c.high);
            Box(message, FieldCaption);
            return 1;
        }
    }
    ExitMap& x = Exits;
    // Cleared before the exit fields are read, so a refusal below leaves the exit maps marked as
    // not valid. Any nonzero exit sets it again at the end.
    x.AreExitmapsValid = 0;
    ReadText(page, 1357, text, 7);
    if (text[0]) {
        const int speed = std::atoi(text);
        if (speed < 1 || speed > 30) {
            char message[120];
            std::snprintf(message, sizeof message, "'Exit Speed' must be between 1 and %d", 30);
            Box(message, FieldCaption);
            return 1;
        }
        x.MaxSecondsForExitProcessing = speed;
        if (speed != 4) m.Exit_Speed_Seconds = speed;
    } else {
        x.MaxSecondsForExitProcessing = 4;
    }
    // Both tables stand in the order of ExitGroups: Cargo, Other, PAX.
    int* charts[3] = {x.ChartExitmapCargo, x.ChartExitmapOther, x.ChartExitmapPAX};
    int* controllable[3] = {&x.ORVO_CargoExitControllable, &x.ORVO_OtherExitControllable, &x.ORVO_PaxExitControllable};
    // Collected here first, so one bad field leaves all the exit charts as they were.
    int values[3][4];
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 4; ++i) {
            // Two characters are enough for "-6". A blank field reads as 0, meaning no exit.
            ReadText(page, ExitGroups[g].ids[i], text, 2);
            values[g][i] = std::atoi(text);
            if (values[g][i] < -6 || values[g][i] > 6) {
                char message[120];
                std::snprintf(message, sizeof message, "'%s Exitmap %d' must be between -%d and %d", ExitGroups[g].word,
                              i + 1, 6, 6);
                Box(message, FieldCaption);
                return 1;
            }
        }
    // All twelve were valid: the exit map takes them together.
    for (int g = 0; g < 3; ++g) {
        *controllable[g] = 3;
        for (int i = 0; i < 4; ++i) {
            // The sign and the number are split: -3 stores exit 3 and sets the whole group's
            // controllable value to 0, while 0 stores 7, which no typed exit can be since they end
            // at 6.
            const int v = values[g][i];
            if (v < 0) *controllable[g] = 0;
            charts[g][i] = v == 0 ? ChartNoExit : std::abs(v);
            if (v != 0) x.AreExitmapsValid = 1;
        }
    }
    return 0;
}

void FillLoadMapPage(win::HWND page, int recompute) {
    const LoadMap& m = Mapping;
    win::SetDlgItemText(page, 1019, m.Type);
    win::SetDlgItemText(page, 1010, m.Name);
    win::SetDlgItemText(page, 1018, LoadMapsPage.FileName);
    win::SetDlgItemText(page, 1030, m.Reg);
    // Set before FillStationList, which takes its rows from it, so a newly filled page starts at
    // slot 0.
    LoadMapsPage.FirstSlot = 0;
    FillStationList(page, recompute);
    for (int t = 0; t < FuelTankCount; ++t) {
        Check(page, TankBoxes[t], m.Tanks[t].MapFlag != 0);
        // An unmapped tank's field is not written; it is blank because both callers clear the page
        // first.
        if (m.Tanks[t].MapFlag) SetNumber(page, TankFields[t], m.Tanks[t].FillPriority);
    }
    // A negative Config leaves both boxes as they are.
    if (m.Config >= 0) {
        Check(page, 1253, m.Config == 0 || m.Config == 2);
        Check(page, 1254, m.Config == 0 || m.Config == 1);
    }
    // The baggage box is checked for any positive value, the others only for exactly 1.
    for (const FlagBox& f : Flags) Check(page, f.id, f.id == 1071 ? m.*f.field > 0 : m.*f.field == 1);
    ShowPassengerSeats(page);
    SetNumber(page, 1011, m.EmptyPayload);
    SetNumber(page, 1056, m.Max_Payload);
    ShowExitMapping(page);
}

void FillStationList(win::HWND page, int recompute) {
    // Values counts only the constant load: a C slot with 2 units of 90 gives 180, any other type
    // 0. Without recompute the values already held are shown as they are, so paging does not
    // overwrite them.
    if (recompute)
        for (int i = 0; i < MapPageSlotCount; ++i) {
            const StationSlot& s = MapSlot(i);
            LoadMapsPage.Values[i] = s.LoadClass == 'C' && s.Units > 0 ? SlotPounds(s.Units, s.UnitWeight) : 0;
        }
    // Must be between 0 and 310, because ten slots are taken from here without a bound check.
    const int first = LoadMapsPage.FirstSlot;
    // The old state is put back at the end instead of false. Some callers have filling set already
    // and still write controls afterwards, while ValidateLoadMap calls with it off.
    const bool was = filling;
    filling = true;
    for (int r = 0; r < MapPageRows; ++r) {
        const int n = first + r;
        const MapRowIds& ids = Rows[r];
        const StationSlot& s = MapSlot(n);
        // The Active check box carries the slot number as its label.
        SetNumber(page, ids.Active, n);
        Check(page, ids.Active, s.Declared != 0);
        win::SetDlgItemText(page, ids.Description, s.StationName);
        SetNumber(page, ids.Priority, s.Priority);
        SetNumber(page, ids.Limit, s.WeightLimit);
        // Class 0 makes this an empty string, so a slot without a type shows a blank field.
        const char letter[2] = {s.LoadClass, '\0'};
        win::SetDlgItemText(page, ids.Type, letter);
        SetNumber(page, ids.Units, s.Units);
        SetNumber(page, ids.Size, s.UnitWeight);
        win::SetDlgItemText(page, ids.Name, s.StationCode);
        SetNumber(page, ids.Value, LoadMapsPage.Values[n]);
        if (s.Declared) {
            // Without a station count there is no top to cut at (it would show -1).
            const int top = Mapping.AC_Stations > 0 ? Mapping.AC_Stations - 1 : s.AcStation;
            // Only the display is cut: with 12 aircraft stations, a slot pointing at 40 shows 11
            // and keeps 40.
            SetNumber(page, ids.AcStation, s.AcStation < top ? s.AcStation : top);
        } else {
            win::SetDlgItemText(page, ids.AcStation, "");
        }
    }
    filling = was;
    // Next is off on the last ten slots and Previous on the first ten, matching the limits in
    // Page.
    Enable(page, 1272, first < MapPageSlotCount - MapPageRows);
    Enable(page, 1273, first > 0);
}

// Touches only the controls, never the map. Its writes send change notifications, so a caller that
// wants no edit mark sets filling around it.
void ClearLoadMapPage(win::HWND page) {
    for (int t = 0; t < FuelTankCount; ++t) {
        Check(page, TankBoxes[t], false);
        win::SetDlgItemText(page, TankFields[t], "");
    }
    Check(page, 1253, false);
    Check(page, 1254, false);
    for (int id : {1255, 1256, 1257, 1011, 1056, 1018, 1019, 1010, 1030, 1357}) win::SetDlgItemText(page, id, "");
    // Box 1068 is left as it stands; the other flags are unchecked.
    for (const FlagBox& f : Flags)
        if (f.id != 1068) Check(page, f.id, false);
    // The rows empty where they are: the first visible slot and the paging
    // buttons stay as they were.
    for (int i = 0; i < MapPageRows; ++i) {
        const MapRowIds& r = Rows[i];
        for (int id : {r.Priority, r.Limit, r.Description, r.Type, r.Units, r.Size, r.Name, r.Value, r.AcStation})
            win::SetDlgItemText(page, id, "");
        // Rows stay numbered by slot: with FirstSlot at 20 they read 20 to 29.
        SetNumber(page, r.Active, LoadMapsPage.FirstSlot + i);
        Check(page, r.Active, false);
    }
    for (const ExitGroup& g : ExitGroups)
        for (int id : g.ids) win::SetDlgItemText(page, id, "");
    win::SetDlgItemText(page, 1389, "Total A/C Stations: ");
}

win::INT_PTR LoadMapsProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG: OpenPage(page); return 1;
    case win::WM_COMMAND:
        if (!filling) Command(page, win::LOWORD(wParam), win::HIWORD(wParam));
        return 1;
    case win::WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
        if (!hdr) return 1;
        // Other sheet notifications are left to the default handling by returning 0.
        if (hdr->code != win::PSN_APPLY && hdr->code != win::PSN_RESET) return 0;
        const bool apply = hdr->code == win::PSN_APPLY;
        const bool stored = StoreOnLeaving(page, apply);
        // A refused map ends the handling; on apply the sheet stays open on
        // this page so the pilot's edits are not lost with the sheet.
        if (stored) ConfirmSaveChanges(1, SaveAircraft, 0);
        // A dialog procedure passes a notification's result through DWLP_MSGRESULT, and the 1
        // returned below says it was set. PSNRET_INVALID is sent only for a refused Apply.
        win::SetWindowLongPtr(page, win::DWLP_MSGRESULT,
                              apply && !stored ? win::PSNRET_INVALID : win::PSNRET_NOERROR);
        return 1;
    }
    case win::WM_HELP: return 1;
    default: return 0;
    }
}
