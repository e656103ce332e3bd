/*
 * Runs the property page on which an aircraft definition is opened, edited, checked, saved or
 * deleted. The working copy is the global AcConfig: a load fills it, FillAircraftPage shows it in
 * the controls, and on apply CheckFields reads the controls back before ConfirmSaveChanges is
 * given the save function. The filling flag keeps the page's own writes from counting as edits,
 * while aircraftChanged tells whether there is anything to save. SaveAircraftDefinition builds the
 * file name and folder from the name, the registration and the folder last chosen. EstimateRange
 * works on AcConfig too, so typed values must be stored there before it is called.
 */
#include "engine/admin/aircraftpage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "engine/admin/dispatchaircraft.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pagecontrols.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/aircraft.h"
#include "engine/state/aircraft.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/propsheet.h"
#include "platform/win/saturate.h"
#include "platform/win/window.h"

// DefinitionFolder is the folder of the file last chosen; when it is empty, the function of the
// same name falls back on the standard folder. NewDefinition is 1 from NewAirplane until an
// existing definition is selected or the page is reset, and lets CheckFields complain about a
// missing name.
AircraftPageState AircraftPage;

// Forgets the folder and the new-definition mark only; AcConfig, aircraftChanged and the current
// aircraft's name stay as they are.
void ResetAircraftPage() { AircraftPage = AircraftPageState{}; }

namespace {

// True while code writes the controls. Setting an edit field's text sends the same notices as
// typing does, and AircraftCharacteristicsProc drops them while this is set. A path that sets it
// must clear it again, early returns included, or the page stops answering its buttons.
bool filling = false;

constexpr const char* ErrorCaption = "Aircraft Definition Error";
// The position in this array is the VolumeClass value. VolumeWords and the landing speed limits in
// CheckFields use the same order, so the three must change together.
const int VolumeIds[5] = {1060, 1061, 1062, 1063, 1064};
const char* const VolumeWords[5] = {"tiny", "small", "medium", "large", "heavy"};
const char* const Undercarriages[4] = {"Wheels", "Amphibious", "Floats", "Skis"};
// The definition stores the position in this list as IFE, so a new order would change what
// existing definitions mean. The undercarriage and the engine type are stored as text instead.
const char* const Entertainments[4] = {"None", "Music", "Video", "Digital"};
// CheckFields compares the stored text with "Jet", "Turboprop" and "HeliTurbine", so a word
// changed here must change there too.
const char* const EngineTypes[4] = {"Piston", "Turboprop", "HeliTurbine", "Jet"};

// The yes/no boxes of apply step 25 and the fields they set.
struct FlagBox {
    int id;
    int32_t* field;
};
// FillAircraftPage turns a field of -1 into 0 before showing it, and an apply writes 0 or 1 into
// each field, also for a box that OpenPage has hidden.
FlagBox FlagBoxes[] = {
    {1076, &AcConfig.GPWS},
    {1352, &AcConfig.Inop[INOP_BATTERY]},
    {1354, &AcConfig.Inop[INOP_IGNITION]},
    {1084, &AcConfig.Inop[INOP_BEACONLIGHT]},
    {1353, &AcConfig.Inop[INOP_AUTOPILOT]},
    {1082, &AcConfig.Inop[INOP_BAROMETER]},
    {1077, &AcConfig.Inop[INOP_LANDINGLIGHT]},
    {1086, &AcConfig.Inop[INOP_PARKINGBRAKE]},
    {1351, &AcConfig.Inop[INOP_EXITS]},
    {1085, &AcConfig.Inop[INOP_FLAPS]},
    {1080, &AcConfig.Inop[INOP_NAVLIGHT]},
    {1345, &AcConfig.Inop[INOP_PRESSURIZED]},
    {1078, &AcConfig.Inop[INOP_ENGINEICE]},
    {1081, &AcConfig.Inop[INOP_WINGICE]},
    {1355, &AcConfig.NoSmoking_INOP},
    {1088, &AcConfig.Seat_Belts_INOP},
    {1067, &AcConfig.Hydraulic},
    {1068, &AcConfig.Pressurized},
    {1838, &AcConfig.Combat},
    {1069, &AcConfig.RetractGear},
    {1070, &AcConfig.GrassTaxi},
    {1072, &AcConfig.Disable_PAX_and_Crew_Number_Reports},
};

struct CrewBox {
    int id;
    int32_t* field;
    const char* word;
};
// These three need at least one flight attendant and the officer boxes below need a First Officer;
// CheckFields unticks a box whose crew is missing and puts its word into the message.
CrewBox AttendantBoxes[3] = {{1347, &AcConfig.Disable_FA_Preflight, "Preflight"},
                             {1348, &AcConfig.Disable_FA_Inflight, "Inflight"},
                             {1349, &AcConfig.Disable_FA_Postflight, "Postflight"}};
CrewBox OfficerBoxes[3] = {{1342, &AcConfig.Disable_FO_Takeoff, "Takeoff"},
                           {1343, &AcConfig.Disable_FO_Cleanup, "Cleanup"},
                           {1344, &AcConfig.Disable_FO_Rollout, "Rollout"}};

// The numbers FillAircraftPage writes with "%d".
struct NumberBox {
    int id;
    int32_t* field;
};
// This table only writes the fields; CheckFields reads each of them back with its own limits, so a
// new number needs an entry in both. The engine count, box 1011, is left out because -1 is shown
// there as an empty field.
NumberBox NumberBoxes[] = {
    {1010, &AcConfig.MaxLandingWeight}, {1830, &AcConfig.MaxTakeoffWeight},
    {1038, &AcConfig.EmptyWeight},      {1037, &AcConfig.MaxGrossWeight},
    {1036, &AcConfig.Max_Inspective_Landing_Vspeed},
    {1014, &AcConfig.Attendants},       {1035, &AcConfig.Extra_Cockpit_Crew},
    {1013, &AcConfig.PAXSeats},         {1015, &AcConfig.Jumpseats},
    {1012, &AcConfig.Min_Runway_Takeoff}, {1032, &AcConfig.Min_Runway_Landing},
    {1016, &AcConfig.CruiseAlt},        {1017, &AcConfig.MaxHeadwind},
    {1020, &AcConfig.ClimbSpeed},       {1021, &AcConfig.CruiseSpeed},
    {1022, &AcConfig.DescentSpeed},     {1023, &AcConfig.ClimbFPM},
    {1025, &AcConfig.FuelCapacity},     {1026, &AcConfig.FuelReserve},
    {1027, &AcConfig.ClimbPPH},         {1028, &AcConfig.CruisePPH},
    {1029, &AcConfig.DescentPPH},       {1030, &AcConfig.MaxPayload},
    {1031, &AcConfig.ServiceAGL},
};

struct Tip {
    int id;
    const char* text;
};
const Tip Tips[] = {
    {1083, "When checked, this indicates if the file is an Override Configuration instead of a Type Configuration."},
    {1018, "The 'atc_model' value from the aircraft.cfg [General] section."},
    {1019, "The aircraft name used in the Administrator's drop downs."},
    {1030, "Aircraft's Maximum Payload in pounds. (Load Map can overrule.)"},
    {1012, "Aircraft's Minimum Takeoff Runway Length in feet - at MTOW and using ISO conditions."},
    {1032, "Aircraft's Minimum Landing Runway Length in feet - at MLW and using ISO conditions."},
    {1036, "Aircraft's Maximum Landing VSpeed to prevent an Inspection."},
    {1017, "The maximum headwind in knots expected at cruise altitude. Used to estimate Block Time and Fuel "
           "requirements."},
    {1024, "0.0% to 100.0% systems reliability. Used to calculate possible system failures."},
    {1026, "Amount of fuel in pounds to never draw down below. Usually 0."},
    {1034, "5.0% to 45.0% amount of fuel in aircraft when starting a flight session."},
    {1087, "Click here to recalculate Estimated Range. Requires correct Performance and Fuel System values."},
    {1014, "Enter the number of Flight Attendants for this aircraft. Typically there is one FA for every 50 PAX."},
    {1072, "Check here if aircraft reports its own PAX and Crew totals to Ground Services."},
    {1100, "The name of the aircraft definition file."},
    {1033, "The registration of a registration-specific definition."},
    {1010, "Aircraft's Maximum Landing Weight in pounds."},
    {1830, "Aircraft's Maximum Takeoff Weight in pounds."},
    {1038, "Aircraft's Empty Weight in pounds."},
    {1037, "Aircraft's Maximum Gross Weight in pounds."},
    {1016, "The usual cruise altitude in feet."},
    {1020, "The climb speed in knots."},
    {1021, "The cruise speed in knots."},
    {1022, "The descent speed in knots."},
    {1023, "The climb rate in feet per minute."},
    {1025, "Aircraft's fuel capacity in pounds."},
    {1027, "Fuel flow in the climb, pounds per hour."},
    {1028, "Fuel flow in the cruise, pounds per hour."},
    {1029, "Fuel flow in the descent, pounds per hour."},
    {1031, "The altitude above which cabin service may begin, in feet."},
    {1035, "Cockpit crew beyond the Captain and First Officer (0 to 4)."},
    {1346, "The in-flight entertainment offered to the passengers."},
    {1352, "Check here if the Master Battery signal cannot be properly read."},
    {1354, "Check here if the Ignition signal cannot be properly read."},
    {1084, "Check here if the Beacon Lights signal cannot be properly read."},
    {1353, "Check here if the Autopilot signal cannot be properly read."},
    {1082, "Check here if the Barometric Altimeter signal cannot be properly read."},
    {1077, "Check here if the Landing Lights signal cannot be properly read."},
    {1086, "Check here if the Parking Brakes signal cannot be properly read."},
    {1351, "Check here if the Exits signal cannot be properly read."},
    {1085, "Check here if the Flaps signal cannot be properly read."},
    {1080, "Check here if the Nav Lights signal cannot be properly read."},
    {1345, "Check here if the Pressurization signal cannot be properly read."},
    {1078, "Check here if the Engine Anti-ice signal cannot be properly read."},
    {1081, "Check here if the Structural Anti-ice signal cannot be properly read."},
    {1355, "Check here if the No Smoking Sign signal cannot be properly read or controlled."},
    {1088, "Check here if the Seat Belts Sign signal cannot be properly read or controlled."},
    {1133, "Check here if the aircraft flies with a First Officer."},
    {1102, "Check here if the aircraft carries passengers."},
    {1103, "Check here if the aircraft carries cargo."},
    {1011, "The number of engines, 1 to 4."},
    {1013, "The number of passenger seats."},
    {1015, "The number of jumpseats of a cargo aircraft."},
    {1008, "The aircraft's undercarriage."},
    {1009, "The aircraft's engine type."},
    {1079, "Check here if the aircraft is a helicopter."},
    {1074, "The aircraft burns Avgas."},
    {1075, "The aircraft burns Jet A."},
    {1076, "Check here if the aircraft gives its own GPWS calls."},
    {1067, "Check here if the aircraft has hydraulic systems."},
    {1068, "Check here if the aircraft is pressurized."},
    {1838, "Check here if the aircraft may fly combat missions."},
    {1069, "Check here if the aircraft has retractable gear."},
    {1070, "Check here if the aircraft may taxi on grass."},
    {1071, "Check here if the aircraft has a seatbelt sign."},
    {1347, "Check here to silence the Flight Attendant's preflight announcements."},
    {1348, "Check here to silence the Flight Attendant's inflight announcements."},
    {1349, "Check here to silence the Flight Attendant's postflight announcements."},
    {1342, "Check here to silence the First Officer's takeoff calls."},
    {1343, "Check here to silence the First Officer's cleanup calls."},
    {1344, "Check here to silence the First Officer's rollout calls."},
};

win::HWND Item(win::HWND page, int id) { return win::GetDlgItem(page, id); }

void Box(const char* text, const char* caption = ErrorCaption, unsigned type = win::MB_OK) {
    win::MessageBox(AdminShell.MainWindow, text, caption, type);
}

// The counterpart of ReadTenths: 985 is shown as "98.5" and read back as 985.
void SetTenths(win::HWND page, int id, int tenths) {
    char text[32];
    std::snprintf(text, sizeof text, "%3.1f", tenths / 10.0);
    win::SetDlgItemText(page, id, text);
}

// The field's text cut to `width` characters, as atoi reads it.
int ReadNumber(win::HWND page, int id, int width) { return ReadFieldNumber(page, id, width); }

// A decimal field in tenths, cut to a whole number.
int ReadTenths(win::HWND page, int id, int width) {
    char text[80] = {};
    // The count given to GetDlgItemText includes the ending null, hence width + 1. The width must
    // stay below 80 to fit the buffer; the largest used here is 63. Text that is not a number
    // gives 0.
    win::GetDlgItemText(page, id, text, width + 1);
    return SaturateInt(std::atof(text) * 10.0);
}

// Both marks are needed: the property sheet, the page's parent, enables its Apply button, and
// Apply does nothing unless aircraftChanged is set.
void MarkChanged(win::HWND page) {
    win::PropSheet_Changed(win::GetParent(page), page);
    aircraftChanged = 1;
}
// Takes back the sheet's mark only; a caller that drops the edits must clear aircraftChanged
// itself.
void MarkUnchanged(win::HWND page) { win::PropSheet_UnChanged(win::GetParent(page), page); }

void FillList(win::HWND page, int id, const char* const* items, int count) {
    // Emptied first because a load fills the lists twice, once when clearing the page and once
    // when showing the definition. This also drops the selection.
    win::SendDlgItemMessage(page, id, win::CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i)
        win::SendDlgItemMessage(page, id, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(items[i]));
}

// Selects the first item that begins with `text` (any case); none for "".
void SelectStarting(win::HWND page, int id, const char* const* items, int count, const char* text) {
    // The stored text may be shorter than the item: "Turbo" selects "Turboprop". An empty text
    // would match the first item at length 0, so the loop does not run for it.
    const size_t n = std::strlen(text);
    for (int i = 0; n && i < count; ++i)
        if (!strncasecmp(items[i], text, n)) {
            win::SendDlgItemMessage(page, id, win::CB_SETCURSEL, static_cast<win::WPARAM>(i), 0);
            return;
        }
}

// The selected item's text, "" with none; false with none.
bool SelectedText(win::HWND page, int id, char* out, int size) {
    out[0] = '\0';
    const win::LRESULT sel = win::SendDlgItemMessage(page, id, win::CB_GETCURSEL, 0, 0);
    if (sel < 0) return false;
    // CB_GETLBTEXT is given no buffer size, so the text goes into a roomy local buffer first and
    // is then cut to the caller's size.
    char text[256] = {};
    win::SendDlgItemMessage(page, id, win::CB_GETLBTEXT, static_cast<win::WPARAM>(sel), reinterpret_cast<win::LPARAM>(text));
    scpy(out, size, text);
    return true;
}

// Goes by AcConfig.Rotor, not by the helicopter box, which reaches that field only in CheckFields.
int ReserveMinutes() {
    return AcConfig.Rotor == 1 ? Options.ReserveFuelInMinutesHeli : Options.ReserveFuelInMinutes;
}

// With show false the estimate is ignored and both fields are greyed at "0".
void RangeFields(win::HWND page, bool show, const RangeEstimate& r) {
    char text[64];
    if (show) {
        std::snprintf(text, sizeof text, "%d (%d with reserve)", r.Range, r.RangeWithReserve);
        win::SetDlgItemText(page, 1367, text);
        std::snprintf(text, sizeof text, "%d (%d with reserve)", r.Minutes, r.MinutesWithReserve);
        win::SetDlgItemText(page, 1368, text);
    } else {
        win::SetDlgItemText(page, 1367, "0");
        win::SetDlgItemText(page, 1368, "0");
    }
    Enable(page, 1367, show);
    Enable(page, 1368, show);
}

void ShowRange(win::HWND page) {
    // A failed estimate and a range of 0 or less look the same on the page: zeros, greyed.
    RangeEstimate r{};
    const bool ok = EstimateRange(AcConfig.CruisePPH, AcConfig.DescentPPH, ReserveMinutes(), &r);
    RangeFields(page, ok && r.Range > 0, r);
}

// -99: a definition outside Overrides that names an interface.
void InterfaceCheck(bool opening) {
    // The mark is turned back into -1, so the message comes once for each load and the mark itself
    // does not stay in the definition.
    if (AcConfig.Use_This_Interface != -99) return;
    AcConfig.Use_This_Interface = -1;
    Box(opening ? "An interface was specified, but cannot\nbe implemented as this is not an Override file."
                : "An Interface was specified, but cannot be\nimplemented as this is not an Overrides file.",
        "Unexpected Condition");
}

int LoadDefinition(const char* name, const char* folder) {
    char type[128];
    scpy(type, sizeof type, name);
    // Emptied before the load so that the previous definition's type and registration cannot show
    // up as the new one's.
    AcConfig.Type[0] = AcConfig.Reg[0] = '\0';
    // The reader marks an interface with -99 only on request. The earlier setting is put back
    // afterwards, so other users of the reader are not affected. The callers take a result below 1
    // as not found.
    const int keep = AircraftReaderMarksInterface;
    AircraftReaderMarksInterface = 1;
    const int r = LoadAircraft(type, "", folder, "");
    AircraftReaderMarksInterface = keep;
    return r;
}

void StandardFolder(char* out, int size) {
    scpy(out, size, Folders.RootFolder);
    // The path ends in a backslash, so callers can append a subfolder or a file name directly.
    BoundedCat(out, size, "Skyhollow\\Aircraft\\");
}

void OpenPage(win::HWND page) {
    ReportWriteFailure();
    for (const Tip& t : Tips) ShowTip(t.id, page, t.text);
    if (Sim.Msfs || Sim.SimVersion == 9) win::ShowWindow(Item(page, 1838), win::SW_HIDE);
    filling = true;
    const char* name = AdminShell.CurrentAircraft;
    if (name[0]) {
        const int r = LoadDefinition(name, "");
        // No folder is known for a definition opened by name alone. A delete, or a save to the
        // overrides, then starts from the standard folder.
        AircraftPage.DefinitionFolder[0] = '\0';
        if (r < 1) {
            char text[400];
            std::snprintf(text, sizeof text, "The aircraft configuration (%s.cfg) was not found", name);
            Box(text, "Unexpected Error");
            // Without this the early return would leave the page deaf to every command.
            filling = false;
            return;
        }
        InterfaceCheck(true);
        // Clearing comes first because FillAircraftPage leaves some controls alone when a value is
        // out of range, and they would keep what the previous definition showed.
        ClearAircraftPage(page);
        FillAircraftPage(page);
        win::SetDlgItemText(page, 1100, name);
        ShowRange(page);
    } else {
        Enable(page, 1083, true);
        // The leading "(" is what marks a text as no real name: CheckFields, the delete and the
        // save all refuse a name that starts with it.
        win::SetDlgItemText(page, 1100, "(No Aircraft File Loaded)");
        RangeFields(page, false, RangeEstimate{});
    }
    filling = false;
}

// Apply steps 1 to 35; false at the first failed check (its box shown).
bool CheckFields(win::HWND page, int* toOverrides) {
    // Values go into AcConfig as the checks proceed, so a failed check leaves the earlier ones
    // stored. aircraftChanged stays set then, and the next apply reads the whole page again.
    AircraftConfig& c = AcConfig;
    char text[400];
    // 1
    char name[64] = {};
    win::GetDlgItemText(page, 1100, name, sizeof name);
    // Only a new definition gets a message here; with no aircraft loaded the apply ends quietly.
    if (!name[0] || name[0] == '(') {
        if (AircraftPage.NewDefinition) Box("You must supply a valid aircraft name", "Write Aircraft");
        return false;
    }
    scpy(AdminShell.CurrentAircraft, sizeof AdminShell.CurrentAircraft, name);
    // 2
    win::GetDlgItemText(page, 1019, c.Name, sizeof c.Name);
    TrimBlanks(c.Name);
    win::GetDlgItemText(page, 1018, c.Type, sizeof c.Type);
    TrimBlanks(c.Type);
    win::GetDlgItemText(page, 1033, c.Reg, sizeof c.Reg);
    TrimBlanks(c.Reg);
    *toOverrides = Checked(page, 1083) ? 1 : 0;
    // With none of the five ticked, the class stays as it was loaded.
    for (int i = 0; i < 5; ++i)
        if (Checked(page, VolumeIds[i])) c.VolumeClass = i;
    c.Copilot = Checked(page, 1133) ? 1 : 0;
    // Config is 0 for both, 1 for cargo only and 2 for passengers only. With neither box ticked it
    // keeps its value. The seat and jumpseat checks below depend on it.
    const bool pax = Checked(page, 1102), cargo = Checked(page, 1103);
    if (pax && cargo) c.Config = 0;
    else if (pax) c.Config = 2;
    else if (cargo) c.Config = 1;
    // 3
    c.Engines = ReadNumber(page, 1011, 4);
    if (c.Engines < 1 || c.Engines > 4) {
        // An empty or zero field is stored as -1, which FillAircraftPage shows as an empty field
        // again.
        if (c.Engines == 0) c.Engines = -1;
        Box("The aircraft can only have 1 - 4 engines.");
        return false;
    }
    // 4 to 7
    c.MaxLandingWeight = ReadNumber(page, 1010, 9);
    if (c.MaxLandingWeight < 500 || c.MaxLandingWeight > 1500000) {
        Box("'Max Landing Weight' must be between 500 and 1,500,000 pounds");
        return false;
    }
    c.MaxTakeoffWeight = ReadNumber(page, 1830, 9);
    // A takeoff weight of 0 or less counts as not given and passes. Against a landing weight of
    // 140000, 130000 is refused while 0 is accepted. The landing weight has to be read first for
    // this.
    if (c.MaxTakeoffWeight > 0 && c.MaxTakeoffWeight < c.MaxLandingWeight) {
        Box("'Max Takeoff Weight' cannot be less than 'Max Landing Weight'");
        return false;
    }
    c.EmptyWeight = ReadNumber(page, 1038, 9);
    // -1 and 0 both mean that the empty weight is not given; any other value must lie within the
    // limits.
    if (c.EmptyWeight != -1 && c.EmptyWeight != 0 && (c.EmptyWeight < 500 || c.EmptyWeight > 1500000)) {
        Box("'A/C Empty Weight' must be between 500 and 1,500,000 pounds");
        return false;
    }
    c.MaxGrossWeight = ReadNumber(page, 1037, 9);
    if (c.MaxGrossWeight > 0 && c.MaxGrossWeight < c.EmptyWeight) {
        Box("'Max Gross Weight' cannot be less than 'A/C Empty  Weight'");
        return false;
    }
    // 8
    c.Max_Inspective_Landing_Vspeed = ReadNumber(page, 1036, 5);
    if (c.Max_Inspective_Landing_Vspeed < 400 || c.Max_Inspective_Landing_Vspeed > 1200) {
        std::snprintf(text, sizeof text, "'Max Landing Vspeed' must be between %d and %d FPM.", 400, 1200);
        Box(text);
        return false;
    }
    // These limits, by volume class, only produce advice and the apply goes on. A "small" aircraft
    // with 750 is told that 700 is recommended and still keeps 750.
    const int limits[5] = {600, 700, 800, 900, 1000};
    // A class outside 0 to 4 would read past the arrays, so it is treated as "heavy" with the
    // limit of 1000.
    const bool known = c.VolumeClass >= 0 && c.VolumeClass <= 4;
    const int limit = known ? limits[c.VolumeClass] : 1000;
    if (c.Max_Inspective_Landing_Vspeed > limit) {
        std::snprintf(text, sizeof text,
                      "It is recommended that for aircraft of '%s' size, the 'Max Landing Vspeed' value should be no "
                      "more than %d FPM.",
                      known ? VolumeWords[c.VolumeClass] : "heavy", limit);
        Box(text, "Aircraft Definition Suggestion");
    }
    // 9, 10
    c.Attendants = ReadNumber(page, 1014, 7);
    if (c.Attendants < 0 || c.Attendants > 32) {
        Box("'Cabin Crew' must be between 0 and 32");
        return false;
    }
    c.Extra_Cockpit_Crew = ReadNumber(page, 1035, 7);
    if (c.Extra_Cockpit_Crew < 0 || c.Extra_Cockpit_Crew > 4) {
        Box("'Extra Cockpit Crew' must be between 0 and 4");
        return false;
    }
    // 11
    c.PAXSeats = ReadNumber(page, 1013, 7);
    // For a cargo-only aircraft seats are reset and reported rather than refused. The field is
    // rewritten too, so the page shows what will be saved.
    if (c.Config == 1) {
        if (c.PAXSeats != 0) {
            c.PAXSeats = 0;
            win::SetDlgItemText(page, 1013, "0");
            Box("You cannot have 'Passenger Seats' on a non-passenger configured aircraft. Resetting....");
        }
    } else if (c.PAXSeats < 0 || c.PAXSeats > 800) {
        std::snprintf(text, sizeof text, "'Passenger Seats' must be between 0 and %d", 800);
        Box(text);
        return false;
    }
    // 12
    c.Jumpseats = ReadNumber(page, 1015, 9);
    if (c.Config != 1) {
        if (c.Jumpseats < 0 || c.Jumpseats > 120) {
            std::snprintf(text, sizeof text, "'Jumpseats' must be between 0 and %d", 120);
            Box(text);
            return false;
        }
        // A passenger-only aircraft loses its jumpseats in the same way, while one that carries
        // both keeps up to 120.
        if (c.Config == 2 && c.Jumpseats != 0) {
            c.Jumpseats = 0;
            win::SetDlgItemText(page, 1015, "0");
            Box("You cannot have 'Jumpseats' on a non-cargo configured aircraft. Resetting....");
        }
    }
    // 13, 14
    char item[64];
    // With nothing selected the old undercarriage stays, whereas a missing engine type below ends
    // the apply. FloatType runs again only when the text has really changed.
    if (SelectedText(page, 1008, item, sizeof item) && std::strcmp(item, c.Undercarriage) != 0) {
        scpy_s(c.Undercarriage, sizeof c.Undercarriage, item, 0);
        FloatType();
    }
    if (!SelectedText(page, 1009, item, sizeof item)) {
        Box("You must select an engine type for this aircraft.");
        return false;
    }
    if (std::strcmp(item, c.EngineType) != 0) {
        scpy_s(c.EngineType, sizeof c.EngineType, item, 0);
        FloatType();
    }
    // 15
    int runwayMin, climbMin, cruiseMin, descentMin;
    // Needs the engine type settled just above. Jet and Turboprop rule out a helicopter and
    // HeliTurbine rules out a fixed-wing aircraft; Piston goes with either.
    if (Checked(page, 1079)) {
        c.Rotor = 1;
        if (!std::strcmp(c.EngineType, "Jet") || !std::strcmp(c.EngineType, "Turboprop")) {
            Box("An aircraft cannot be defined as a helicopter\nif it has Jet or Turboprop engines");
            return false;
        }
        // A helicopter gets lower minimums: no runway length is asked for, and a cruise speed of
        // 50 knots passes where a fixed-wing aircraft needs 60.
        runwayMin = 0, climbMin = 30, cruiseMin = 50, descentMin = 35;
    } else {
        c.Rotor = 0;
        if (!std::strcmp(c.EngineType, "HeliTurbine")) {
            Box("An aircraft cannot be defined as fixed-wing\nif it has HeliTurbine engines");
            return false;
        }
        runwayMin = 100, climbMin = 40, cruiseMin = 60, descentMin = 40;
    }
    // 16 to 23
    struct Range {
        int id;
        int32_t* field;
        int low, high;
        const char* message;  // "%d" the low bound where it has one
        bool keepsFailing;    // a value out of range stays in the definition
    };
    // Checked in this order, and the first failure ends the apply, so the pilot hears of one field
    // at a time. A message without "%d" ignores the number passed along with it.
    const Range ranges[] = {
        {1012, &c.Min_Runway_Takeoff, runwayMin, 12000, "'Minimum Takeoff Runway' must be between %d and 12,000 feet", true},
        {1032, &c.Min_Runway_Landing, runwayMin, 12000, "'Minimum Landing Runway' must be between %d and 12,000 feet", true},
        {1016, &c.CruiseAlt, 3000, 120000, "'Cruise Altitude' must be between 3000 and 120,000 feet", false},
        {1017, &c.MaxHeadwind, 0, 250, "'Max. Headwind' must be between 0 and %d MPH", false},
        {1020, &c.ClimbSpeed, climbMin, 900, "'Climb Speed' must be between %d and 900 knots", false},
        {1021, &c.CruiseSpeed, cruiseMin, 1800, "'Cruise Speed' must be between %d and 1800 knots", false},
        {1022, &c.DescentSpeed, descentMin, 900, "'Descent Speed' must be between %d and 900 knots", true},
        {1023, &c.ClimbFPM, 300, 7000, "'Climb FPM' must be between 300 and 7,000 FPM", false},
    };
    for (const Range& r : ranges) {
        const int v = ReadNumber(page, r.id, 7);
        // A takeoff runway of 13000 is stored and then refused, while a cruise altitude of 2000 is
        // refused with the old altitude still in place.
        if (r.keepsFailing || (v >= r.low && v <= r.high)) *r.field = v;
        if (v < r.low || v > r.high) {
            // The headwind message names its upper bound, the others their lower.
            std::snprintf(text, sizeof text, r.message, r.id == 1017 ? r.high : r.low);
            Box(text);
            return false;
        }
    }
    // 24 to 26
    c.Reliability = ReadTenths(page, 1024, 63);
    for (const FlagBox& b : FlagBoxes) *b.field = Checked(page, b.id) ? 1 : 0;
    // The switch has several values but the page only one box: a loaded 1 or 2 is shown as ticked
    // and becomes 3 on the next apply.
    c.SeatBeltSwitch = Checked(page, 1071) ? 3 : 0;
    // 60 is Avgas and 67 is Jet A. With neither box ticked the fuel type is left alone.
    if (Checked(page, 1074)) c.FuelType = 60;
    if (Checked(page, 1075)) c.FuelType = 67;
    // 27 to 29
    // The fuel values are taken only once they pass.
    const int capacity = ReadNumber(page, 1025, 7);
    if (capacity < 50 || capacity > 800000) {
        std::snprintf(text, sizeof text, "'Fuel Capacity' must be between %d and %d pounds", 50, 800000);
        Box(text);
        return false;
    }
    c.FuelCapacity = capacity;
    const int reserve = ReadNumber(page, 1026, 7);
    if (reserve < 0 || reserve > 400000) {
        std::snprintf(text, sizeof text, "'Fuel Reserve' must be between %d and %d pounds", 0, 400000);
        Box(text);
        return false;
    }
    c.FuelReserve = reserve;
    // Uses the same row type, but these messages name both limits and a failing value is not
    // stored, so they have a loop of their own.
    const Range burns[3] = {
        {1027, &c.ClimbPPH, 15, 90000, "'Fuel Flow CLB' must be between %d and %d pounds per hour", false},
        {1028, &c.CruisePPH, 15, 90000, "'Fuel Flow CRZ' must be between %d and %d pounds per hour", false},
        {1029, &c.DescentPPH, 15, 90000, "'Fuel Flow DES' must be between %d and %d pounds per hour", false},
    };
    for (const Range& r : burns) {
        const int v = ReadNumber(page, r.id, 7);
        if (v < r.low || v > r.high) {
            std::snprintf(text, sizeof text, r.message, r.low, r.high);
            Box(text);
            return false;
        }
        *r.field = v;
    }
    // 30 to 32
    c.Preload_Fuel_Pct = ReadTenths(page, 1034, 7);
    // Compared in tenths of a percent: 75 is 7.5 and 450 is 45.0, so "7.4" becomes 74 and is
    // refused.
    if (c.Preload_Fuel_Pct < 75 || c.Preload_Fuel_Pct > 450) {
        std::snprintf(text, sizeof text, "'Preload Min Fuel' must be between %2.1f and %2.1f percent", 7.5, 45.0);
        Box(text);
        return false;
    }
    c.MaxPayload = ReadNumber(page, 1030, 7);
    if (c.MaxPayload > c.MaxLandingWeight) {
        Box("'Maximum Payload' must be less than landing weight");
        return false;
    }
    c.ServiceAGL = ReadNumber(page, 1031, 7);
    // Relies on CruiseAlt having been taken from the page by the table above.
    if (c.ServiceAGL < 1 || c.ServiceAGL > c.CruiseAlt) {
        Box("'Service Altitude' must be less than cruise altitude and greater than zero");
        return false;
    }
    // 33 to 35
    c.IFE = static_cast<int32_t>(win::SendDlgItemMessage(page, 1346, win::CB_GETCURSEL, 0, 0));
    // Each flag starts at 0 and is set only when its box is ticked and there are attendants. A
    // tick without them is removed and reported, but it does not stop the apply. The attendant
    // count was read in an earlier step.
    for (const CrewBox& b : AttendantBoxes) {
        *b.field = 0;
        if (!Checked(page, b.id)) continue;
        if (c.Attendants > 0) {
            *b.field = 1;
            continue;
        }
        Check(page, b.id, false);
        std::snprintf(text, sizeof text,
                      "Without any Cabin Crew, the Disable %s Announcement value cannot be set. Resetting....", b.word);
        Box(text);
    }
    // The same rule for the officer's calls, resting on Copilot as read from box 1133 above.
    for (const CrewBox& b : OfficerBoxes) {
        *b.field = 0;
        if (!Checked(page, b.id)) continue;
        if (c.Copilot) {
            *b.field = 1;
            continue;
        }
        Check(page, b.id, false);
        std::snprintf(text, sizeof text, "Without a First Officer, the Disable %s Call value cannot be set. Resetting....",
                      b.word);
        Box(text);
    }
    return true;
}

void Apply(win::HWND page) {
    if (!aircraftChanged) return;
    int toOverrides = 0;
    if (!CheckFields(page, &toOverrides)) return;
    ConfirmSaveChanges(0, SaveAircraft, toOverrides);
    // The name and the registration make up the file name, and the override box decides its
    // folder, so they are closed to editing once the definition has been applied.
    Enable(page, 1083, false);
    Enable(page, 1100, false);
    Enable(page, 1033, false);
    // A definition that could not be written keeps its mark (the shell has
    // told the pilot).
    if (!aircraftChanged) MarkUnchanged(page);
}

void NotFound(const char* name) {
    char text[400];
    std::snprintf(text, sizeof text, "The aircraft configuration (%s) was not found", name);
    Box(text, "Unexpected Error");
}

void SelectAirplane(win::HWND page) {
    char name[128], folder[260];
    // Cancelling loads nothing: the current name is written back and only the range figures are
    // cleared.
    if (!ChooseAircraftFile("Overrides\\", name, sizeof name, folder, sizeof folder)) {
        win::SetDlgItemText(page, 1100, AdminShell.CurrentAircraft);
        RangeFields(page, false, RangeEstimate{});
        return;
    }
    // An existing file already has its name, registration and folder, so these three can be edited
    // only for a new definition.
    Enable(page, 1083, false);
    Enable(page, 1100, false);
    Enable(page, 1033, false);
    AircraftPage.NewDefinition = 0;
    scpy(AdminShell.CurrentAircraft, sizeof AdminShell.CurrentAircraft, name);
    scpy(AircraftPage.DefinitionFolder, sizeof AircraftPage.DefinitionFolder, folder);
    // Not found is 0 here: it is reported the same.
    if (LoadDefinition(name, folder) < 1) {
        NotFound(name);
        return;
    }
    InterfaceCheck(false);
    // Set around the writes only, so the flag is clear again before the page is marked unchanged.
    filling = true;
    ClearAircraftPage(page);
    FillAircraftPage(page);
    win::SetDlgItemText(page, 1100, name);
    filling = false;
    MarkUnchanged(page);
    aircraftChanged = 0;
    ShowRange(page);
}

void NewAirplane(win::HWND page) {
    // A placeholder with a leading "(", so nothing can be saved or deleted under it until the
    // pilot types a real name.
    scpy(AdminShell.CurrentAircraft, sizeof AdminShell.CurrentAircraft, "(newname)");
    const int answer = win::MessageBox(AdminShell.MainWindow, "Would you like to base the new airplane on an existing one?",
                                       "New Aircraft", win::MB_YESNO);
    filling = true;
    if (answer == win::IDYES) {
        char name[128], folder[260];
        if (!ChooseAircraftFile("", name, sizeof name, folder, sizeof folder)) {
            filling = false;
            return;
        }
        Enable(page, 1100, true);
        Enable(page, 1033, true);
        AircraftPage.NewDefinition = 1;
        scpy(AircraftPage.DefinitionFolder, sizeof AircraftPage.DefinitionFolder, folder);
        if (LoadDefinition(name, folder) < 1) NotFound(name);
        // The interface mark is dropped here without the message that InterfaceCheck would show.
        AcConfig.Use_This_Interface = AcConfig.Use_This_Interface == -99 ? -1 : AcConfig.Use_This_Interface;
        scpy(AdminShell.CurrentAircraft, sizeof AdminShell.CurrentAircraft, "(newname)");
        ClearAircraftPage(page);
        FillAircraftPage(page);
        Enable(page, 1083, true);
        // Must follow FillAircraftPage, which sets this box from the path of the file last chosen.
        Check(page, 1083, true);
    } else {
        AircraftPage.NewDefinition = 1;
        ClearAircraftPage(page);
        Enable(page, 1083, true);
        if (Sim.Msfs) Check(page, 1083, true);
        Enable(page, 1100, true);
        Enable(page, 1033, true);
        AcConfig.Type[0] = AcConfig.Reg[0] = '\0';
    }
    win::SetDlgItemText(page, 1100, "(newname)");
    filling = false;
    // Marked at once, so Apply is available even if the pilot changes nothing but the name, an
    // edit that does not mark the page by itself.
    MarkChanged(page);
}

void DefinitionFolder(char* out, int size) {
    if (AircraftPage.DefinitionFolder[0]) scpy(out, size, AircraftPage.DefinitionFolder);
    else StandardFolder(out, size);
}

void Recalc(win::HWND page) {
    AircraftConfig& c = AcConfig;
    struct Read {
        int id;
        int32_t* field;
        int low, high;
    };
    const Read reads[] = {
        {1016, &c.CruiseAlt, 3000, 120000}, {1020, &c.ClimbSpeed, 40, 900},   {1021, &c.CruiseSpeed, 60, 1800},
        {1022, &c.DescentSpeed, 40, 900},   {1023, &c.ClimbFPM, 300, 7000},   {1025, &c.FuelCapacity, 50, 800000},
        {1026, &c.FuelReserve, 0, 400000},  {1027, &c.ClimbPPH, 15, 90000},   {1028, &c.CruisePPH, 15, 90000},
        {1029, &c.DescentPPH, 15, 90000},
    };
    // The estimate reads AcConfig, so the typed values are stored there first. The first one out
    // of range ends the run without a message and leaves the shown range as it was.
    for (const Read& r : reads) {
        const int v = ReadNumber(page, r.id, 7);
        if (v < r.low || v > r.high) return;
        *r.field = v;
    }
    RangeEstimate e{};
    // A failed estimate leaves the figures on the page alone, unlike ShowRange, which then shows
    // zeros.
    if (EstimateRange(c.CruisePPH, c.DescentPPH, ReserveMinutes(), &e)) RangeFields(page, e.Range > 0, e);
}

// The registration and the file name do not mark the page. They are open only for a new
// definition, and NewAirplane has marked that already.
bool MarksOnEdit(int id) {
    if (id == 1033 || id == 1100) return false;
    return (id >= 1010 && id <= 1032) || (id >= 1034 && id <= 1038) || id == 1830;
}

// Leaves out 1073 and 1087, which are command buttons, and the volume and fuel boxes, which
// Command handles before it asks here.
bool MarksOnBox(int id) {
    return (id >= 1067 && id <= 1072) || (id >= 1076 && id <= 1086) || id == 1088 || id == 1102 || id == 1103 ||
           id == 1133 || (id >= 1342 && id <= 1345) || (id >= 1347 && id <= 1349) || (id >= 1351 && id <= 1355) ||
           id == 1838;
}

void Command(win::HWND page, int id, unsigned code) {
    if (code == win::BN_CLICKED) {
        switch (id) {
        case 1073: SelectAirplane(page); return;
        case 1058: NewAirplane(page); return;
        case 1059: DeleteAircraftDefinition(page); return;
        case 1087: Recalc(page); return;
        default: break;
        }
        // The five size boxes work as one choice: the class is stored at once and all five are
        // redrawn from it, so exactly one is ticked. The two fuel boxes below work the same way.
        for (int i = 0; i < 5; ++i)
            if (id == VolumeIds[i]) {
                AcConfig.VolumeClass = i;
                MarkChanged(page);
                SetVolumeClassButtons(page);
                return;
            }
        if (id == 1074 || id == 1075) {
            AcConfig.FuelType = id == 1074 ? 60 : 67;
            MarkChanged(page);
            SetVolumeClassButtons(page);
            return;
        }
    }
    if (code == win::EN_UPDATE && MarksOnEdit(id)) {
        MarkChanged(page);
        return;
    }
    if (MarksOnBox(id) && code == win::BN_CLICKED) {
        MarkChanged(page);
        return;
    }
    if (code == win::CBN_SELCHANGE) {
        char item[64];
        const bool any = SelectedText(page, id, item, sizeof item);
        const win::LRESULT sel = win::SendDlgItemMessage(page, id, win::CB_GETCURSEL, 0, 0);
        // Picking the item already stored marks nothing: with IFE at 2, choosing "Video" again
        // leaves the page unchanged. The first two lists are compared by text and the third by
        // position, as each is stored.
        if ((id == 1008 && any && std::strcmp(item, AcConfig.Undercarriage) != 0) ||
            (id == 1009 && any && std::strcmp(item, AcConfig.EngineType) != 0) ||
            (id == 1346 && sel != AcConfig.IFE))
            MarkChanged(page);
    }
}

} // namespace

bool EstimateRange(int cruiseBurn, int descentBurn, int reserveMinutes, RangeEstimate* out) {
    RangeEstimate none{-2, -2, 0, 0};
    const AircraftConfig& c = AcConfig;
    // All of these must be above 0, and ClimbFPM and cruiseBurn are divided by below. FuelReserve
    // is not among them, so a reserve of 0 still gives an estimate, while 0 reserve minutes do
    // not.
    const int inputs[] = {c.CruiseAlt, c.ClimbSpeed, c.CruiseSpeed, c.DescentSpeed, c.ClimbFPM,
                          c.FuelCapacity, c.ClimbPPH, cruiseBurn, descentBurn, reserveMinutes};
    // Below 0 is "not given" here: no estimate from it.
    for (int v : inputs)
        if (v <= 0) {
            if (out) *out = none;
            return false;
        }
    // Minutes of climb, with the descent taken to last as long: 30000 feet at 1500 feet a minute
    // is 20. From 40000 pounds with no FuelReserve, a climb at 9000 an hour leaves 37000 and a
    // descent at 3000 leaves 36000. Thirty reserve minutes at a cruise burn of 6000 leave 33000,
    // enough for 330 minutes of cruise.
    const double t = static_cast<double>(c.CruiseAlt) / c.ClimbFPM;
    const double afterClimb = c.FuelCapacity - c.FuelReserve - c.ClimbPPH / 60.0 * t;
    const double afterDescent = afterClimb - descentBurn / 60.0 * t;
    const double cruiseFuel = afterDescent - cruiseBurn / 60.0 * reserveMinutes;
    const double cruise = cruiseFuel / cruiseBurn * 60.0;
    RangeEstimate r{};
    // Continuing that example with 300 knots in climb and descent and 480 in cruise: 100 + 100 +
    // 2640 = 2840 miles in 370 minutes. The figures with reserve add what the reserve minutes
    // would cover, giving 3080 miles and 400 minutes.
    r.Range = SaturateInt(c.ClimbSpeed / 60.0 * t + c.DescentSpeed / 60.0 * t + c.CruiseSpeed / 60.0 * cruise);
    r.Minutes = SaturateInt(2 * t + cruise);
    r.RangeWithReserve = SaturateInt(reserveMinutes * c.CruiseSpeed / 60.0) + r.Range;
    r.MinutesWithReserve = r.Minutes + reserveMinutes;
    if (out) *out = r;
    // By its derivation this is 0; the margin of 1 allows for rounding. out is already filled
    // here, so a caller must go by the result: fuel used up in the climb, the descent or the
    // reserve gives false.
    const double left = cruiseFuel - cruiseBurn / 60.0 * cruise;
    return afterClimb > 0 && afterDescent > 0 && cruiseFuel > 0 && left > -1 && left < 1;
}

// Redraws the fuel choice as well as the size. Any fuel type other than 60 is shown as Jet A.
void SetVolumeClassButtons(win::HWND page) {
    for (int i = 0; i < 5; ++i) Check(page, VolumeIds[i], AcConfig.VolumeClass == i);
    Check(page, 1074, AcConfig.FuelType == 60);
    Check(page, 1075, AcConfig.FuelType != 60);
}

// The field and box writes here go to the controls, not to AcConfig, so a definition loaded before
// the call is still there for FillAircraftPage. The callers in this page set filling around it.
void ClearAircraftPage(win::HWND page) {
    win::SetDlgItemText(page, 1019, "");
    win::SetDlgItemText(page, 1033, "");
    for (int id : VolumeIds) Check(page, id, false);
    Check(page, 1133, false);
    Check(page, 1102, false);
    Check(page, 1103, false);
    FillList(page, 1008, Undercarriages, 4);
    FillList(page, 1346, Entertainments, 4);
    FillList(page, 1009, EngineTypes, 4);
    FloatType();
    win::SetDlgItemText(page, 1011, "0");
    for (const NumberBox& b : NumberBoxes) win::SetDlgItemText(page, b.id, "0");
    win::SetDlgItemText(page, 1024, "0");
    win::SetDlgItemText(page, 1034, "0");
    // Must come after the loop, which has just written "0" here: 1000 lies within the 400 to 1200
    // that CheckFields accepts.
    win::SetDlgItemText(page, 1036, "1000");
    Check(page, 1079, false);
    // The combat box is left as it is; only FillAircraftPage sets it.
    for (const FlagBox& b : FlagBoxes)
        if (b.id != 1838) Check(page, b.id, false);
    Check(page, 1071, false);
    Check(page, 1074, false);
    Check(page, 1075, false);
    for (const CrewBox& b : OfficerBoxes) Check(page, b.id, false);
    Check(page, 1083, false);
}

void FillAircraftPage(win::HWND page) {
    AircraftConfig& c = AcConfig;
    win::SetDlgItemText(page, 1019, c.Name);
    win::SetDlgItemText(page, 1018, c.Type);
    win::SetDlgItemText(page, 1033, c.Reg);
    SetVolumeClassButtons(page);
    Check(page, 1102, c.Config == 0 || c.Config == 2);
    Check(page, 1103, c.Config == 0 || c.Config == 1);
    // -1 means that the definition did not give the value. Here and further down it becomes 0 in
    // AcConfig itself, not only on the page.
    if (c.Copilot == -1) c.Copilot = 0;
    Check(page, 1133, c.Copilot == 1);
    char folder[260];
    // Whether this is an override is judged from the path of the file last chosen, in upper case
    // so that the spelling of the folder does not matter.
    scpy(folder, sizeof folder, AdminShell.LastChosenFile);
    MakeUpper(folder);
    Check(page, 1083, std::strstr(folder, "\\OVERRIDES") != nullptr);
    FillList(page, 1008, Undercarriages, 4);
    SelectStarting(page, 1008, Undercarriages, 4, c.Undercarriage);
    FloatType();
    FillList(page, 1346, Entertainments, 4);
    // A value outside the four items selects nothing instead of a wrong entry.
    if (c.IFE >= 0 && c.IFE < 4) win::SendDlgItemMessage(page, 1346, win::CB_SETCURSEL, static_cast<win::WPARAM>(c.IFE), 0);
    FillList(page, 1009, EngineTypes, 4);
    SelectStarting(page, 1009, EngineTypes, 4, c.EngineType);
    if (c.Engines == -1) win::SetDlgItemText(page, 1011, "");
    else SetNumber(page, 1011, c.Engines);
    for (const NumberBox& b : NumberBoxes) SetNumber(page, b.id, *b.field);
    SetTenths(page, 1024, c.Reliability);
    SetTenths(page, 1034, c.Preload_Fuel_Pct);
    if (c.Rotor == -1) c.Rotor = 0;
    Check(page, 1079, c.Rotor == 1);
    for (const FlagBox& b : FlagBoxes) {
        if (*b.field == -1) *b.field = 0;
        Check(page, b.id, *b.field == 1);
    }
    for (CrewBox* group : {AttendantBoxes, OfficerBoxes})
        for (int i = 0; i < 3; ++i) {
            if (*group[i].field == -1) *group[i].field = 0;
            Check(page, group[i].id, *group[i].field == 1);
        }
    // A value outside 0 to 3 leaves the box as it was, which is why the page is cleared before it
    // is filled.
    if (c.SeatBeltSwitch >= 1 && c.SeatBeltSwitch <= 3) Check(page, 1071, true);
    else if (c.SeatBeltSwitch == 0) Check(page, 1071, false);
}

// On false neither name nor folder has been written, so a caller must not read them. A null
// standardFolder selects this page's own standard folder.
bool ChooseAircraftFile(const char* sub, char* name, int nameSize, char* folder, int folderSize,
                        void (*standardFolder)(char* out, int size)) {
    (standardFolder ? standardFolder : StandardFolder)(AdminShell.LastFolder, sizeof AdminShell.LastFolder);
    BoundedCat(AdminShell.LastFolder, sizeof AdminShell.LastFolder, sub);
    char file[260] = {};
    // The filter is a list of null-separated pairs that ends with two nulls; the literal's own
    // ending null supplies the second.
    if (!ChooseOpenFile("Select an Aircraft", file, sizeof file, "*.CFG", "Configuration\0*.CFG\0")) return false;
    const size_t n = std::strlen(file);
    // "A320.cfg" becomes "A320", since the callers work with the bare name. The length test keeps
    // the comparison inside a name shorter than four characters.
    if (n >= 4 && !std::strcmp(file + n - 4, ".cfg")) file[n - 4] = '\0';
    scpy(name, nameSize, file);
    // The chooser gives the file's folder itself: cutting it where the name
    // occurs would lose the folder of a name such as "Sky" or "Over".
    scpy(folder, folderSize, AdminShell.SharedPath);
    return true;
}

void DeleteAircraftDefinition(win::HWND page, const AircraftDeleteSetup& setup) {
    // Each function in setup may be null, and the page's own behaviour is used in its place. name
    // points into the shell's own buffer, so it changes as soon as that buffer does.
    const char* name = AdminShell.CurrentAircraft;
    if (!name[0] || name[0] == '(') {
        Box("You must select an aircraft before you delete it", "Delete Aircraft");
        return;
    }
    char text[400];
    std::snprintf(text, sizeof text, "Are you sure you want to remove %s from Skyhollow?", name);
    if (win::MessageBox(AdminShell.MainWindow, text, "Delete Aircraft", win::MB_YESNO) != win::IDYES) return;
    if (setup.clearPage) {
        setup.clearPage(page);
    } else {
        filling = true;
        ClearAircraftPage(page);
        filling = false;
    }
    // Folder, name and ".cfg" whole: a cut path could name another file.
    char path[600];
    (setup.folder ? setup.folder : DefinitionFolder)(path, sizeof path);
    BoundedCat(path, sizeof path, name);
    BoundedCat(path, sizeof path, ".cfg");
    // A name that would leave the folder deletes nothing; either failure is
    // told, not only logged.
    if (!(setup.plainName ? setup.plainName : SafeFileNamePart)(name) || !win::DeleteFile(path)) {
        (setup.logF ? setup.logF : LogF)("ERROR: Delete Aircraft failed (%s)", path);
        std::snprintf(text, sizeof text, "%s.cfg could not be removed.", name);
        Box(text, "Delete Aircraft");
    }
    // Emptied only now, because name points here and the path and the messages above still needed
    // it.
    AdminShell.CurrentAircraft[0] = '\0';
    if (setup.forget) setup.forget();
    else AcConfig.Type[0] = AcConfig.Reg[0] = '\0';
    MarkUnchanged(page);
    aircraftChanged = 0;
}

int SaveAircraftDefinition(const char* aircraft, int toOverrides) {
    AircraftConfig& c = AcConfig;
    // No name, or "(newname)" still (a cancel asks without the apply's
    // check): no file such as "(newname).cfg" is made.
    if (!aircraft || !aircraft[0] || aircraft[0] == '(') {
        LogF("ERROR: WriteAircraft refused the name (%s)", aircraft ? aircraft : "");
        return -1;
    }
    // Upper case, because the suffix made from it is searched for in an upper-case copy of the
    // name.
    MakeUpper(c.Reg);
    char name[300];
    scpy(name, sizeof name, aircraft ? aircraft : "");
    if (c.Reg[0]) {
        char suffix[40], upper[300];
        // "B738" with registration N123AB becomes "B738_N123AB", while "b738_n123ab" already holds
        // the suffix and stays as it is. Only the first 15 characters of the registration count.
        std::snprintf(suffix, sizeof suffix, "_%.15s", c.Reg);
        scpy(upper, sizeof upper, name);
        MakeUpper(upper);
        if (!std::strstr(upper, suffix)) BoundedCat(name, sizeof name, suffix);
    }
    char folder[300];
    scpy(folder, sizeof folder, AircraftPage.DefinitionFolder);
    if (toOverrides) {
        // Appending to an empty folder would leave a bare relative path, so the standard folder
        // comes first.
        if (!folder[0]) StandardFolder(folder, sizeof folder);
        char upper[300];
        scpy(upper, sizeof upper, folder);
        MakeUpper(upper);
        // A definition opened from the overrides folder has this part already, and it is not added
        // twice. The search uses an upper-case copy so that the folder keeps its own spelling.
        if (!std::strstr(upper, "OVERRIDES\\")) BoundedCat(folder, sizeof folder, "OVERRIDES\\");
    }
    SetAircraftWorkValues();
    return WriteAircraftDefinition(name, "", folder);
}

win::INT_PTR AircraftCharacteristicsProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG: OpenPage(page); return 1;
    case win::WM_COMMAND:
        // Commands raised by the page's own writes are swallowed here but still reported as
        // handled.
        if (!filling) Command(page, win::LOWORD(wParam), win::HIWORD(wParam));
        return 1;
    case win::WM_NOTIFY: {
        const auto reset = [](win::HWND p) {
            // No CheckFields here: what may be saved on a cancel is AcConfig as it stands, which
            // is why the save tests the name itself.
            ConfirmSaveChanges(1, SaveAircraft, 0);
            Enable(p, 1033, false);
        };
        return ApplyResetNotice(page, lParam, Apply, reset);
    }
    case win::WM_HELP: return 1;
    default: return 0;
    }
}
