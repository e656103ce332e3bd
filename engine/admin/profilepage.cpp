/*
 * Runs the property page that edits the captain's profile, the program settings, folders and
 * units. Tables tie control ids to the global values in Profile and Options, and the same rows
 * serve to show, read, check and mark them. Opening fills the controls; after that each edit sets
 * profileChanged or settingsChanged and enables the sheet's Apply button. Apply reads and checks
 * the whole page before it writes the marked files, while Reset asks about each marked file. List
 * choices and unit buttons go into memory at once, the other controls when the page is read.
 */
#include "engine/admin/profilepage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/mainwindow.h"
#include "engine/admin/mediapage.h"
#include "engine/admin/pagecontrols.h"
#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/admin/weatheroptions.h"
#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/state/airline.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/process.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"

// Nonzero greys the page's controls when it opens and keeps PilotButtons from enabling any again.
int AdminViewOnly = 0;

namespace {

struct SimName {
    const char* name;
    int code;
};
// Selection uses the position in the combo box as an index into this table, so the list must keep
// this order, and the 8 there must follow the table's size.
const SimName SimNames[8] = {{"FS9", 1},   {"FSX", 10},  {"FSX Steam", 11}, {"P3D2", 20},
                             {"P3D3", 21}, {"P3D4", 22}, {"P3D5", 23},      {"MSFS 2020", 30}};

// How a check box shows its value.
enum class Shown { NonZero, OnlyOne, AboveOne, WhenZero };

// The test for showing a tick and the values written back are separate. HonorOtherGroundServices
// shows a tick for any nonzero value but is stored as 2, so a 1 becomes 2 at the next apply.
struct CheckRow {
    int id;
    int* value;
    Shown shown;
    int checkedValue;
    int uncheckedValue;
    bool option;  // marks settingsChanged, else profileChanged
};

// The page's check boxes but "Simulate Load", "Prompt for PAX Count" and
// "Autosave when IN", whose apply checks come with them.
CheckRow CheckRows[] = {
    {1014, &Profile.ShowFault, Shown::NonZero, 1, 0, false},
    {1068, &Profile.NoWarning, Shown::NonZero, 1, 0, false},
    {1076, &Profile.EnableGpws, Shown::NonZero, 1, 0, false},
    {1077, &Profile.NoLoad, Shown::OnlyOne, 1, 0, false},
    {1079, &Profile.NoLoadFuel, Shown::OnlyOne, 1, 0, false},
    {1080, &Profile.NoFo, Shown::OnlyOne, 1, 0, false},
    {1081, &Profile.NoFa, Shown::OnlyOne, 1, 0, false},
    {1084, &Profile.RequireGate, Shown::OnlyOne, 1, 0, false},
    {1067, &Options.UseZuluTime, Shown::NonZero, 1, 0, true},
    {1355, &Options.HonorOtherGroundServices, Shown::NonZero, 2, 0, true},
    {1085, &Options.AutoscanAircraftOnStart, Shown::NonZero, 1, 0, true},
    {1353, &Options.EnablePersonalOxygen, Shown::NonZero, 1, 0, true},
    {1371, &Options.RespectCustoms, Shown::NonZero, 1, 0, true},
    {1372, &Options.RespectPrivateAirfields, Shown::NonZero, 1, 0, true},
    {1373, &Options.RespectClosedAirfields, Shown::NonZero, 1, 0, true},
    {1374, &Options.EnableNewAirportIds, Shown::NonZero, 1, 0, true},
    {1345, &Options.EnableMsd, Shown::NonZero, 1, 0, true},
    {1378, &Options.ServiceMaxTurbulence, Shown::AboveOne, 2, 1, true},
    {1376, &Options.DisablePaxServiceCount, Shown::WhenZero, 0, 1, true},
    {1375, &Options.DisableNoserv, Shown::WhenZero, 0, 1, true},
    {1354, &Options.AutoloadPlnFromSim, Shown::OnlyOne, 1, 0, true},
    {1356, &Options.EnableTdzNiceLanding, Shown::NonZero, 1, 0, true},
};
const CheckRow SimLoadRow = {1078, &Profile.SimLoad, Shown::OnlyOne, 1, 0, false};
const CheckRow PaxPromptRow = {1082, &Profile.PaxPrompt, Shown::NonZero, 1, 0, false};
const CheckRow AutosaveInRow = {1377, &Options.SimAutosaveWhenIn, Shown::OnlyOne, 1, 0, true};

// Values are held in tenths of a percent: 12.5% is 125 and the upper limit is 1000.
struct PercentRow {
    int id;
    int* value;
    const char* message;
};
PercentRow PercentRows[5] = {
    {1088, &Profile.FailurePct, "Mechanical Failure Percent must be between 0.0 and 100.0"},
    {1089, &Profile.BirdStrikePct, "Bird Strike Percent must be between 0.0 and 100.0"},
    {1090, &Profile.BlownTirePct, "Blown Tire Percent must be between 0.0 and 100.0"},
    {1091, &Profile.CargoShiftPct, "Cargo Shift Percent must be between 0.0 and 100.0"},
    {1010, &Profile.CabinPct, "Cabin Emergency Percent must be between 0.0 and 100.0"},
};

// The three id lists run in parallel: index i goes with Profile.PreloadPct[i], PaxTiming[i][0] and
// PaxTiming[i][1]. Reordering one list alone would store numbers in the wrong slot.
const int PreloadIds[5] = {1092, 1093, 1094, 1095, 1096};
const int PaxCountIds[5] = {1011, 1013, 1016, 1017, 1024};
const int PaxTickIds[5] = {1012, 1021, 1022, 1023, 1025};

// Option numbers in apply order; width 0 reads the whole text.
struct RangeRow {
    int id;
    int* value;
    int width;
    // Both limits are allowed values.
    int low, high;
    const char* message;  // "%d" filled with low and high
};
RangeRow ServiceRow = {1032, &Options.ServiceBaseLimit, 2, 25, 60,
                       "'Cabin Service Base Minutes' must be between %d and %d minutes."};
// The options reader takes up to 16 files; the page offers 0 to 15.
RangeRow AutosaveFilesRow = {1030, &Options.SimAutosaveFiles, 2, 0, 15,
                             "Simulator Autosave File Count must be between %d and %d."};
// Width 0, because the upper limit needs four digits.
RangeRow AutosaveSecondsRow = {1031, &Options.SimAutosaveSeconds, 0, 30, 1800,
                               "Simulator Autosave Interim must be between %d and %d seconds."};
// Read last, after the autosave checks. MarkOf also goes through this table, so a row added here
// is marked as a setting without further work.
RangeRow LaterRanges[5] = {
    {1033, &Options.VelocityToGoOut, 3, 1, 10, "Velocity To Go OUT must be between %d and %d kts."},
    {1026, &Options.ReserveFuelInMinutes, 3, 30, 75,
     "Fixed Wing Aircraft Reserve Fuel must be between %d and %d minutes."},
    {1027, &Options.ReserveFuelInMinutesHeli, 3, 20, 30,
     "Rotary Wing Aircraft Reserve Fuel must be between %d and %d minutes."},
    {1028, &Options.HoldingFuelInMinutes, 3, 10, 40,
     "Fixed Wing Aircraft Holding Fuel must be between %d and %d minutes."},
    {1029, &Options.HoldingFuelInMinutesHeli, 3, 0, 25,
     "Rotary Wing Aircraft Holding Fuel must be between %d and %d minutes."},
};

struct UnitButton {
    int id;
    int* value;
    int stored;
};
// Pairs each radio button with the value it stores. SetUnitButtons holds the reverse mapping in
// its own lists, so the two must agree: distance 2 is button 1064 in both.
const UnitButton UnitButtons[13] = {
    {1060, &Profile.Weight, 1},   {1061, &Profile.Weight, 0},   {1063, &Profile.Speed, 1},
    {1062, &Profile.Speed, 0},    {1064, &Profile.Distance, 2}, {1065, &Profile.Distance, 1},
    {1066, &Profile.Distance, 0}, {1073, &Profile.Liquid, 0},   {1072, &Profile.Liquid, 1},
    {1074, &Profile.Liquid, 2},   {1071, &Profile.Liquid, 3},   {1069, &Profile.Altitude, 1},
    {1070, &Profile.Altitude, 0},
};

struct Tip {
    int id;
    const char* text;
};
// These texts are literals and live as long as the program, so they can be handed to the tooltips
// directly; texts with numbers filled in need FuelTipTexts.
const Tip Tips[] = {
    {1088, "0.0% to 100.0% chance of a mechanical / systems failure during a flight."},
    {1089, "0.0% to 100.0% chance of a birdstrike during a flight."},
    {1090, "0.0% to 100.0% chance of a blown tire while on the ground during a flight."},
    {1091, "0.0% to 100.0% chance of a cargo shift during a flight."},
    {1010, "0.0% to 100.0% chance of a fire or medical emergency during a flight."},
    {1014, "Fault / Failure / Environmental messages will display on the Vexu."},
    {1015, "Use this function to change the active Captain's profile."},
    {1019, "Use this function to add a new Captain."},
    {1020, "Use this function to remove a Captain from all Airline Rosters."},
    {1365, "Click here to re-scan all SimObjects to search for new / changed / removed Aircraft."},
    {1330, "Click here to access Weather and Hazard Pack settings."},
    {1084, "Check here to require all flights must end in a defined parking location."},
    {1006, "Path to your Admin, Vexu and Skyhollow log files."},
    {1007, "Path to your Airline log backup files."},
    {1087, "Calls the Vexu gauge installer. Not needed if you're running VEXU.EXE."},
    {1097, "This runs RidazezUzirezo to rebuild your airport database."},
    {1083, "Check here to automatically run MakeRunways before RidazezUzirezo."},
    {1077, "Check here to not auto-load Cargo or PAX on any aircraft, ever."},
    {1079, "Check here to not auto-load fuel on any aircraft, ever."},
    {1078, "Check here to simulate loading all aircraft. Only valid if auto-loading is disabled."},
    {1080, "Check here to not include an FO on any aircraft, ever."},
    {1081, "Check here to not include FAs on any aircraft, ever."},
    {1082, "Check here to prompt for PAX numbers when loading all aircraft. Only valid if auto-loading is disabled."},
    {1067, "'Zulu Time' will be used to score Departures and Arrivals for scheduled flights."},
    {1355, "Supported Ground Services boarding and deboarding actions will limit certain elements of your flight."},
    {1085, "When checked, on Administrator launch, all SimObjects will be scanned. Otherwise, a local aircraft "
           "database will be created."},
    {1353, "Enables unpressurized aircraft in Economic Mode to fly above 10000ft with no danger to PAX or live "
           "cargo."},
    {1371, "Airfields known not to have local Customs services cannot participate in international flights."},
    {1372, "Airfields marked as 'private-use' may only be flown to from another private-use field."},
    {1373, "Airfields marked as 'closed' can not be used."},
    {1374, "ICAO IDs from the 'new-id' data files will be used instead of BGL-derived IDs."},
    {1345, "Enables 'Minimum Safe Distance' violations. See the User Guide - Appendix 8 - for details."},
    {1032, "The base number of minutes (from 25 to 60) from a cabin service's completion to the next service."},
    {1378, "When checked, cabin service may be conducted in moderate turbulence. Otherwise, only in none-to-mild."},
    {1376, "Display the current 'PAX Served / Total PAX' count while cabin service is underway."},
    {1375, "Incomplete ('Bad') Cabin Service will result in a penalty."},
    {1030, "The number of files which the Simulator Autosave system will write to disk."},
    {1031, "The number of seconds which will spawn a Simulator Autosave file."},
    {1377, "If enabled, the Vexu will save a special aircraft-type file after the flight has gone IN."},
    {1354, "If a PLN is loaded into the simulator, the Vexu will ask to load the new PLN."},
    {1356, "Landing outside a runway's TDZ is a significant demerit."},
    {1033, "Aircraft ground speed at which the Vexu will decide the flight has gone OUT (1 to 10kts)."},
    {1034, "Do not change this unless the indicated simulator is clearly incorrect!!"},
};

// The limits repeat those in LaterRanges, which does the checking. Change both together, or the
// tip will promise a range the page refuses.
struct FuelTip {
    int id;
    const char* text;
    int low, high;
};
const FuelTip FuelTips[4] = {
    {1026, "Minutes of reserve aircraft fuel for your flights. Valid values are %d to %d.", 30, 75},
    {1027, "Minutes of reserve helicopter fuel for your flights. Valid values are %d to %d.", 20, 30},
    {1028, "Minutes of aircraft fuel in anticipation of ATC holding. Valid values are %d to %d.", 10, 40},
    {1029, "Minutes of helicopter fuel in anticipation of ATC holding. Valid values are %d to %d.", 0, 25},
};
// The tooltip windows keep a pointer to their text.
char FuelTipTexts[4][120];

// Controls the module shows as a view only (check boxes come from the table).
const int ViewOnlyIds[] = {1008, 1009, 1015, 1019, 1020, 1330, 1006, 1007, 1088, 1089, 1090, 1091, 1010,
                           1018, 1092, 1093, 1094, 1095, 1096, 1011, 1013, 1016, 1017, 1024, 1012, 1021,
                           1022, 1023, 1025, 1026, 1027, 1028, 1029, 1078, 1082, 1377};

// Characters without the terminator; reads pass one more as the buffer size.
constexpr int FolderTextMax = 255;

// The page is being filled: changes it makes itself mark nothing.
bool filling = false;

// Turns a stored value into a tick by the row's rule. DisablePaxServiceCount at 0 shows checked,
// since its box offers the display and not its suppression; ServiceMaxTurbulence at 1 shows
// unchecked and at 2 checked.
bool ShownChecked(const CheckRow& r) {
    const int v = *r.value;
    switch (r.shown) {
    case Shown::OnlyOne: return v == 1;
    case Shown::AboveOne: return v > 1;
    case Shown::WhenZero: return v == 0;
    default: return v != 0;
    }
}

void ShowCheck(win::HWND page, const CheckRow& r) {
    win::CheckDlgButton(page, r.id, ShownChecked(r) ? win::BST_CHECKED : win::BST_UNCHECKED);
}

void ReadCheck(win::HWND page, const CheckRow& r) {
    *r.value = Checked(page, r.id) ? r.checkedValue : r.uncheckedValue;
}

// Looks in the table and then in the three separate rows; null means the id is no check box with a
// stored value. ReadPage uses the result without a test, so the ids it lists must stay in
// CheckRows.
const CheckRow* FindCheckRow(int id) {
    for (const CheckRow& r : CheckRows)
        if (r.id == id) return &r;
    if (id == SimLoadRow.id) return &SimLoadRow;
    if (id == PaxPromptRow.id) return &PaxPromptRow;
    if (id == AutosaveInRow.id) return &AutosaveInRow;
    return nullptr;
}

// The leading number of at most `width` characters (0: the whole text).
int ReadNumber(win::HWND page, int id, int width) {
    char text[64] = {};
    // One more than the width leaves room for the terminator: width 2 gives a size of 3, and "45
    // min" arrives as "45". An empty control reads as 0.
    const int size = width > 0 && width < static_cast<int>(sizeof text) ? width + 1 : static_cast<int>(sizeof text);
    win::GetDlgItemText(page, id, text, size);
    return LeadingNumber(text);
}

void Box(const char* text, const char* caption) {
    win::MessageBox(AdminShell.MainWindow, text, caption, win::MB_OK);
}

void TellChanged(win::HWND page) { win::PropSheet_Changed(win::GetParent(page), page); }
void TellUnchanged(win::HWND page) { win::PropSheet_UnChanged(win::GetParent(page), page); }

// Sets the file's mark, which decides what Apply writes, and tells the sheet, which enables its
// Apply button. Both are needed: without the mark, Apply returns at once.
void Mark(win::HWND page, int32_t* mark) {
    if (filling) return;
    *mark = 1;
    TellChanged(page);
}

// The Achievements, Areas of Concern and Flight Log pages, those made.
void RefreshCareerPages(win::HWND page) {
    win::HWND sheet = win::GetParent(page);
    if (!sheet || !win::IsPropertySheet(sheet)) return;
    for (int i = 0; i < win::SheetPageCount(sheet); ++i) {
        win::HWND p = win::SheetPage(sheet, i);
        if (!p) continue;
        const std::string title = win::SheetPageTitle(sheet, i);
        // Pages are recognised by their exact titles, so a renamed tab would quietly stop being
        // refreshed.
        if (title == "Achievements") ShowReputation(p);
        else if (title == "Areas of Concern") ShowAreasOfConcern(p);
        else if (title == "Flight Log") ShowLogHeader(p);
    }
}

void FillLists(win::HWND page) {
    win::SendDlgItemMessage(page, 1034, win::CB_RESETCONTENT, 0, 0);
    for (const SimName& s : SimNames) {
        win::SendDlgItemMessage(page, 1034, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(s.name));
        // The entry just added is the last one, so count minus one is its index. If no code
        // matches Sim.Supports, nothing is selected.
        if (s.code == Sim.Supports)
            win::SendDlgItemMessage(page, 1034, win::CB_SETCURSEL,
                                    win::SendDlgItemMessage(page, 1034, win::CB_GETCOUNT, 0, 0) - 1, 0);
    }
    win::SendDlgItemMessage(page, 1008, win::CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < Profile.AirlineCount && i < AirlineNameMax; ++i)
        win::SendDlgItemMessage(page, 1008, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Profile.Airlines[i]));
    // The search covers the whole list and wants the full name, so "Air" does not select "Air
    // One". When the current airline is not listed the box stays without a selection, and
    // TakeAirline then leaves the stored name alone.
    const win::LRESULT airline = win::SendDlgItemMessage(page, 1008, win::CB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1),
                                                         reinterpret_cast<win::LPARAM>(Profile.CurrentAirline));
    if (airline != win::CB_ERR) win::SendDlgItemMessage(page, 1008, win::CB_SETCURSEL, airline, 0);
    FillPilotList(page, 1009, -1, true);
}

// "Add New Pilot" while there is room, "Delete Pilot" while more than one.
void PilotButtons(win::HWND page, bool atOpen) {
    if (AdminViewOnly) return;
    if (Pilots.Count > 1) {
        win::EnableWindow(win::GetDlgItem(page, 1020), 1);
        win::EnableWindow(win::GetDlgItem(page, 1019), Pilots.Count < PilotMax);
    } else {
        win::EnableWindow(win::GetDlgItem(page, 1020), 0);
        if (atOpen) win::EnableWindow(win::GetDlgItem(page, 1019), Pilots.Count < PilotMax);
    }
}

void ShowValues(win::HWND page) {
    win::SetDlgItemText(page, 1006, Folders.DataFolder);
    win::SetDlgItemText(page, 1007, Folders.BackupFolder);
    for (const PercentRow& r : PercentRows) {
        char text[32];
        // Tenths back to a percentage: 125 shows as "12.5" and 1000 as "100.0". ReadPercentTenths
        // does the reverse.
        std::snprintf(text, sizeof text, "%3.1f", *r.value / 10.0);
        win::SetDlgItemText(page, r.id, text);
    }
    for (const CheckRow& r : CheckRows) ShowCheck(page, r);
    ShowCheck(page, SimLoadRow);
    ShowCheck(page, PaxPromptRow);
    ShowCheck(page, AutosaveInRow);
    for (int i = 0; i < 5; ++i) {
        SetNumber(page, PreloadIds[i], Profile.PreloadPct[i]);
        SetNumber(page, PaxCountIds[i], Profile.PaxTiming[i][0]);
        SetNumber(page, PaxTickIds[i], Profile.PaxTiming[i][1]);
    }
    win::SetDlgItemText(page, 1018, Profile.Font);
    SetNumber(page, ServiceRow.id, *ServiceRow.value);
    SetNumber(page, AutosaveFilesRow.id, *AutosaveFilesRow.value);
    SetNumber(page, AutosaveSecondsRow.id, *AutosaveSecondsRow.value);
    for (const RangeRow& r : LaterRanges) SetNumber(page, r.id, *r.value);
    // This box has no stored value: it starts checked each time the page opens and is read only
    // when button 1097 is clicked.
    win::CheckDlgButton(page, 1083, win::BST_CHECKED);
    SetUnitButtons(page);
}

void MakeViewOnly(win::HWND page) {
    for (int id : ViewOnlyIds) win::EnableWindow(win::GetDlgItem(page, id), 0);
    for (const CheckRow& r : CheckRows)
        if (r.id != 1356) win::EnableWindow(win::GetDlgItem(page, r.id), 0);
}

// The order matters: the values are filled in before the view-only pass, so that PilotButtons and
// the other steps cannot undo its greying, and the marks are cleared last.
void OpenPage(win::HWND page) {
    ReportWriteFailure();
    settingsChanged = 0;
    // Setting text or a tick can send notifications straight back to ProfileSettingsProc, which
    // ignores commands while this is set. Without it, opening the page would look like an edit.
    filling = true;
    for (const Tip& t : Tips) ShowTip(t.id, page, t.text);
    for (int i = 0; i < 4; ++i) {
        // The text is built in static storage, one slot per tip, because it must outlive this
        // call.
        std::snprintf(FuelTipTexts[i], sizeof FuelTipTexts[i], FuelTips[i].text, FuelTips[i].low, FuelTips[i].high);
        ShowTip(FuelTips[i].id, page, FuelTipTexts[i]);
    }
    FillLists(page);
    PilotButtons(page, true);
    ShowValues(page);
    if (Sim.Msfs) win::EnableWindow(win::GetDlgItem(page, 1087), 0);
    if (AdminViewOnly) MakeViewOnly(page);
    filling = false;
    // Both marks start clean, so closing an untouched page asks nothing and writes nothing.
    profileChanged = settingsChanged = 0;
    TellUnchanged(page);
}

// Leaves out empty when nothing is selected, which TakeAirline and TakePilot treat as "keep the
// current value".
void ComboText(win::HWND page, int id, char* out, int size) {
    out[0] = '\0';
    const win::LRESULT sel = win::SendDlgItemMessage(page, id, win::CB_GETCURSEL, 0, 0);
    if (sel == win::CB_ERR) return;
    char text[260] = {};
    win::SendDlgItemMessage(page, id, win::CB_GETLBTEXT, sel, reinterpret_cast<win::LPARAM>(text));
    scpy(out, size, text);
}

void TakeAirline(win::HWND page) {
    char text[260];
    ComboText(page, 1008, text, sizeof text);
    if (!text[0]) return;
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, text);
}

void TakePilot(win::HWND page) {
    char text[260];
    ComboText(page, 1009, text, sizeof text);
    if (!text[0]) return;
    // The id comes from the number at the start of the list line, so a line such as "12 Smith"
    // gives 12. The lines in this list must therefore begin with the pilot's id. The id is set
    // before GetPilotName runs.
    Pilots.CurrentId = LeadingNumber(text);
    GetPilotName();
}

// Puts a list choice into memory straight away and marks the profile; the file is written only on
// Apply or after a yes in Reset. The career pages are refreshed after the new airline or pilot is
// in place, so that they do not show the old one.
void Selection(win::HWND page, int id) {
    if (id == 1034) {
        const win::LRESULT sel = win::SendDlgItemMessage(page, 1034, win::CB_GETCURSEL, 0, 0);
        // No selection comes back as a negative number, which must not reach the table.
        if (sel < 0 || sel >= 8) return;
        Sim.Supports = SimNames[sel].code;
        Mark(page, &profileChanged);
    } else if (id == 1008) {
        TakeAirline(page);
        Mark(page, &profileChanged);
        // The new airline is loaded, and its CSV log written, afresh.
        Airline.Loaded = 0;
        CsvWritten = 0;
        RefreshCareerPages(page);
    } else if (id == 1009) {
        TakePilot(page);
        Mark(page, &profileChanged);
        RefreshCareerPages(page);
    }
}

void StartInstaller(win::HWND page) {
    // From the product's folder, never from wherever the current folder is.
    char program[2400];
    scpy(program, sizeof program, Folders.RootFolder);
    BoundedCat(program, sizeof program, "Skyhollow\\Installer.exe");
    win::PROCESS_INFORMATION info{};
    if (win::FileExists(program) && win::CreateProcess(program, "two", nullptr, nullptr, &info)) {
        // Closing the handle does not end the installer; it runs on independently of this program.
        win::CloseHandle(info.hProcess);
        return;
    }
    // Larger than the path buffer, so the whole path fits along with the message.
    char text[2600];
    std::snprintf(text, sizeof text, "The installer could not be started (%s).", program);
    LogMessage(text);
    win::MessageBox(AdminShell.MainWindow ? AdminShell.MainWindow : page, text, "Skyhollow", win::MB_OK);
}

void Rescan() {
    LoadIgnoreRules();
    // The option is held at 0 for the scan only and then put back, so that a later save of the
    // settings still stores the user's choice.
    const int keep = Options.AutoscanAircraftOnStart;
    Options.AutoscanAircraftOnStart = 0;
    ScanAllAircraft();
    Options.AutoscanAircraftOnStart = keep;
    char text[160];
    std::snprintf(text, sizeof text, "%d aircraft found after rescan.", FleetCount());
    // The count is in memory; say so when the database kept its old fleet.
    if (LastFleetWrite() < 0)
        BoundedCat(text, sizeof text, "\nThe fleet database could not be written; the previous one is kept.");
    Box(text, "Aircraft Rescanned");
    LogMessage(text);
}

win::HINSTANCE Resources() { return win::ResourceModule("admin"); }

// Handles push buttons first and then the unit buttons. Each dialog is modal to the main window,
// and its open mark stops a second copy. An id that is neither, such as a check box, falls through
// without effect and is left to MarkOf.
void Button(win::HWND page, int id) {
    switch (id) {
    case 1015:
        if (PilotDialogs.ChangeOpen) return;
        win::DialogBox(Resources(), win::MAKEINTRESOURCE(133), AdminShell.MainWindow, ChangePilotProc);
        FillPilotList(page, 1009, -1, true);
        Mark(page, &profileChanged);
        return;
    case 1019:
        if (PilotDialogs.NewOpen) return;
        PilotDialogs.PilotAdded = 0;
        // The new pilot takes the slot just past the last one: with 3 pilots that is index 3. The
        // count goes up only after the dialog reports an addition, so a cancelled dialog leaves
        // the number of pilots unchanged.
        PilotDialogs.NewPilotSlot = Pilots.Count;
        win::DialogBox(Resources(), win::MAKEINTRESOURCE(134), AdminShell.MainWindow, NewPilotProc);
        if (PilotDialogs.PilotAdded) {
            ++Pilots.Count;
            FillPilotList(page, 1009, -1, true);
            Mark(page, &profileChanged);
        }
        PilotButtons(page, false);
        return;
    case 1020:
        if (PilotDialogs.DeleteOpen) return;
        // Cleared beforehand, since the dialog reports through this field and an old value would
        // count as a deletion.
        PilotDialogs.PilotDeleted = 0;
        win::DialogBox(Resources(), win::MAKEINTRESOURCE(154), AdminShell.MainWindow, DeletePilotProc);
        FillPilotList(page, 1009, -1, true);
        if (PilotDialogs.PilotDeleted) Mark(page, &profileChanged);
        PilotButtons(page, false);
        return;
    case 1330:
        // Each dialog keeps its own open mark.
        if (WeatherOptionsOpen) return;
        win::DialogBox(Resources(), win::MAKEINTRESOURCE(163), AdminShell.MainWindow, WeatherHazardOptionsProc);
        // The weather dialog may have set the mark itself, so only the sheet still has to be told.
        if (profileChanged) TellChanged(page);
        return;
    case 1818:
        if (MediaPage.Open) return;
        win::DialogBox(Resources(), win::MAKEINTRESOURCE(1800), AdminShell.MainWindow, MediaControlProc);
        return;
    case 1365: Rescan(); return;
    case 1087: StartInstaller(page); return;
    case 1097: LastDitchRecoveryOfFSRoot(Checked(page, 1083) ? 1 : 0); return;
    default: break;
    }
    // A unit choice is stored at once, then the whole set is redrawn from Profile so that the
    // other buttons of its group go off.
    for (const UnitButton& u : UnitButtons) {
        if (u.id != id) continue;
        *u.value = u.stored;
        SetUnitButtons(page);
        Mark(page, &profileChanged);
        return;
    }
}

// False (after the box) when the value is outside its range.
bool ReadRange(win::HWND page, const RangeRow& r) {
    // The target is written only when the number passes, so a refused entry leaves the old value.
    // For VelocityToGoOut, 10 is stored, while 12 brings up the box with "between 1 and 10 kts."
    const int v = ReadNumber(page, r.id, r.width);
    if (v < r.low || v > r.high) {
        char text[200];
        std::snprintf(text, sizeof text, r.message, r.low, r.high);
        Box(text, "Input Error");
        return false;
    }
    *r.value = v;
    return true;
}

// Reads every control in order; false at the first failed check.
bool ReadPage(win::HWND page) {
    TakeAirline(page);
    TakePilot(page);
    char text[260];
    // As much of a folder as the profile reader keeps (255 characters): a
    // shorter read would cut a long stored path on every apply.
    win::GetDlgItemText(page, 1006, text, FolderTextMax + 1);
    scpy(Folders.DataFolder, sizeof Folders.DataFolder, text);
    win::GetDlgItemText(page, 1007, text, FolderTextMax + 1);
    scpy(Folders.BackupFolder, sizeof Folders.BackupFolder, text);
    // An empty field reads as 0 and passes; "100.1" becomes 1001 and is refused.
    for (const PercentRow& r : PercentRows) {
        win::GetDlgItemText(page, r.id, text, sizeof text);
        const int v = ReadPercentTenths(text);
        if (v < 0 || v > 1000) {
            Box(r.message, "Input Error");
            return false;
        }
        *r.value = v;
    }
    // NoLoad (1077) is read here, ahead of the two checks below that depend on it. Moving it later
    // would test them against the value from before this apply.
    for (int id : {1014, 1068, 1076, 1077, 1079}) ReadCheck(page, *FindCheckRow(id));
    ReadCheck(page, SimLoadRow);
    if (Profile.SimLoad == 1 && Profile.NoLoad != 1) {
        Box("Note:  'Simulate Load' is ineffective without 'Suppress Auto-Payload' checked.", "Notice");
        return false;
    }
    // Together with the list above, this covers every profile row in CheckRows. The loop further
    // down reads only settings rows, so a new profile row has to be added to one of these lists or
    // its box will never be stored.
    for (int id : {1080, 1081, 1084}) ReadCheck(page, *FindCheckRow(id));
    ReadCheck(page, PaxPromptRow);
    if (Profile.PaxPrompt == 1 && Profile.NoLoad != 1) {
        Box("Note:  'Prompt for PAX count' is ineffective without 'Suppress Auto-Payload' checked.", "Notice");
        return false;
    }
    for (const CheckRow& r : CheckRows)
        if (r.option) ReadCheck(page, r);
    for (int i = 0; i < 5; ++i) Profile.PaxTiming[i][0] = ReadNumber(page, PaxCountIds[i], 0);
    for (int i = 0; i < 5; ++i) Profile.PaxTiming[i][1] = ReadNumber(page, PaxTickIds[i], 0);
    for (int i = 0; i < 5; ++i) Profile.PreloadPct[i] = ReadNumber(page, PreloadIds[i], 0);
    win::GetDlgItemText(page, 1018, text, 64);
    // An empty name passes without a question. Any answer but yes stops the apply before
    // Profile.Font is changed.
    if (text[0] && std::strcmp(text, "Courier New") != 0 && std::strcmp(text, "Fixedsys") != 0 &&
        win::MessageBox(AdminShell.MainWindow,
                        "Any fonts other than 'Courier New' or 'Fixedsys' may not look optimal.  Accept anyway?",
                        "Which font?", win::MB_YESNO) != win::IDYES)
        return false;
    scpy(Profile.Font, sizeof Profile.Font, text);
    // Evaluation stops at the first failure, so the user sees one box at a time. The file count
    // must be read before the test below, which needs the new number.
    if (!ReadRange(page, ServiceRow) || !ReadRange(page, AutosaveFilesRow) || !ReadRange(page, AutosaveSecondsRow))
        return false;
    ReadCheck(page, AutosaveInRow);
    // A count of 0 is valid by itself, but not together with the autosave on arrival.
    if (Options.SimAutosaveWhenIn == 1 && Options.SimAutosaveFiles <= 0) {
        Box("Simulator Autosave Files must be greater than 0 to enable Autosave IN.", "Input Error");
        return false;
    }
    for (const RangeRow& r : LaterRanges)
        if (!ReadRange(page, r)) return false;
    return true;
}

// Writes what is marked; true when a file was written.
bool WriteMarked(bool profile, bool settings) {
    bool written = false;
    // Overwriting is allowed for the length of these saves only, and the former value is restored
    // afterwards.
    const int allowed = Options.OptionsOverwriteAllowed;
    Options.OptionsOverwriteAllowed = 1;
    if (profile) written |= SaveProfileFile(&profileChanged);
    if (settings) written |= SaveOptionsFile(&settingsChanged);
    Options.OptionsOverwriteAllowed = allowed;
    return written;
}

// The notice appears only if a file was really written. After a failed check the sheet is not told
// that the page is unchanged, so its Apply button stays enabled.
void Apply(win::HWND page) {
    if (!profileChanged && !settingsChanged) return;
    if (!ReadPage(page)) return;
    if (WriteMarked(profileChanged != 0, settingsChanged != 0)) NoticeVexuReset();
    TellUnchanged(page);
}

// Asks separately for each marked file and shows at most one notice, even when both were written.
void Reset() {
    bool written = false;
    if (profileChanged) {
        if (win::MessageBox(AdminShell.MainWindow, "Save changes to Profile?", "Confirm", win::MB_YESNO) == win::IDYES)
            written |= WriteMarked(true, false);
        // Cleared whatever the answer, so that a refused change is not offered or written again
        // later.
        profileChanged = 0;
    }
    if (settingsChanged) {
        if (win::MessageBox(AdminShell.MainWindow, "Save changes to Settings?", "Confirm", win::MB_YESNO) ==
            win::IDYES)
            written |= WriteMarked(false, true);
        settingsChanged = 0;
    }
    if (written) NoticeVexuReset();
}

// Which mark a control's notification sets, or null.
int32_t* MarkOf(int id, unsigned code) {
    if (const CheckRow* r = FindCheckRow(id)) return r->option ? &settingsChanged : &profileChanged;
    if (id == ServiceRow.id || id == AutosaveFilesRow.id || id == AutosaveSecondsRow.id) return &settingsChanged;
    // The edit fields below also send notifications for focus and scrolling; only a change of text
    // may mark the page.
    if (code != win::EN_CHANGE) return nullptr;
    for (const RangeRow& r : LaterRanges)
        if (r.id == id) return &settingsChanged;
    for (const PercentRow& r : PercentRows)
        if (r.id == id) return &profileChanged;
    for (int i = 0; i < 5; ++i)
        if (id == PreloadIds[i] || id == PaxCountIds[i] || id == PaxTickIds[i]) return &profileChanged;
    if (id == 1006 || id == 1007 || id == 1018) return &profileChanged;
    return nullptr;
}

} // namespace

// Reads the number that opens a text, ignoring what follows: "12 Smith" gives 12. Null, empty or
// non-numeric text gives 0, so a caller cannot tell those from a real zero. Values beyond the int
// range are clamped to plus or minus 2147483647.
int LeadingNumber(const char* text) {
    if (!text) return 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (v > 2147483647L) return 2147483647;
    if (v < -2147483647L) return -2147483647;
    return static_cast<int>(v);
}

// Returns tenths of a percent, cutting off further digits: "12.59" gives 125. Null or unreadable
// text gives 0. The result is not limited to 0 to 1000; ReadPage checks that.
int ReadPercentTenths(const char* text) {
    const float v = text ? std::strtof(text, nullptr) : 0.0f;
    const float tenths = v * 10.0f;
    // Far outside the range either way; keeps the conversion defined.
    if (!(tenths > -1.0e6f)) return -1;
    if (tenths > 1.0e6f) return 1000001;
    return static_cast<int>(tenths);
}

// Shows the units held in Profile; the longer form takes the values as arguments, so it can show
// units that are not stored there.
void SetUnitButtons(win::HWND page) {
    SetUnitButtons(page, Profile.Weight, Profile.Speed, Profile.Altitude, Profile.Liquid, Profile.Distance);
}

void SetUnitButtons(win::HWND page, int weight, int speed, int altitude, int liquid, int distance) {
    // For the two-way units any nonzero value selects the first button and 0 the second, and the
    // other one is cleared.
    auto two = [page](int value, int first, int second) {
        win::CheckDlgButton(page, first, value ? win::BST_CHECKED : win::BST_UNCHECKED);
        win::CheckDlgButton(page, second, value ? win::BST_UNCHECKED : win::BST_CHECKED);
    };
    two(weight, 1060, 1061);
    two(speed, 1063, 1062);
    two(altitude, 1069, 1070);
    // The position in each list is the stored value: liquid 2 checks 1074 and clears the other
    // three. A value outside the list leaves its group untouched.
    const int liquids[4] = {1073, 1072, 1074, 1071};
    if (liquid >= 0 && liquid <= 3)
        for (int i = 0; i < 4; ++i)
            win::CheckDlgButton(page, liquids[i], i == liquid ? win::BST_CHECKED : win::BST_UNCHECKED);
    const int distances[3] = {1066, 1065, 1064};
    if (distance >= 0 && distance <= 2)
        for (int i = 0; i < 3; ++i)
            win::CheckDlgButton(page, distances[i], i == distance ? win::BST_CHECKED : win::BST_UNCHECKED);
}

win::INT_PTR ProfileSettingsProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG:
        OpenPage(page);
        return 1;
    case win::WM_COMMAND: {
        const int id = win::LOWORD(wParam);
        const unsigned code = win::HIWORD(wParam);
        // Commands that arrive during OpenPage come from the page filling itself, not from the
        // user.
        if (filling) return 1;
        // The lists are handled apart because their notification codes are numbered separately
        // from those of buttons and edit fields. Only a completed choice counts; opening the list
        // or leaving it does nothing.
        if (id == 1034 || id == 1008 || id == 1009) {
            if (code == win::CBN_SELENDOK) Selection(page, id);
            return 1;
        }
        if (code == win::BN_CLICKED) Button(page, id);
        // Runs after Button for every command. A clicked check box gets its mark here, and its
        // value is read later by ReadPage.
        if (int32_t* mark = MarkOf(id, code)) Mark(page, mark);
        return 1;
    }
    case win::WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
        if (!hdr) return 1;
        if (hdr->code == win::PSN_APPLY) Apply(page);
        else if (hdr->code == win::PSN_RESET) Reset();
        // The page never holds the sheet open.
        win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, win::PSNRET_NOERROR);
        // The nonzero return makes the dialog manager pass on the result stored with
        // DWLP_MSGRESULT.
        return 1;
    }
    case win::WM_HELP: return 1;
    default: return 0;
    }
}
