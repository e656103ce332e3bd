/*
 * Runs the property page on which an aircraft definition is loaded, edited, checked and saved.
 * Opening or selecting an aircraft loads it into Aircraft.Def and fills the controls from there;
 * radio buttons write to the definition at the click, while text and check boxes are read back by
 * Apply, which stops at the first value out of range. SaveAircraftDefinition copies the definition
 * to the working values before writing. The flag aircraftChanged tells whether there is anything
 * to save, and filling keeps the page's own fills from counting as edits.
 */
#include "legacy/admin/aircraftpage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/aircraftpage.h"
#include "engine/admin/pagecontrols.h"
#include "engine/admin/pagefields.h"
#include "engine/core/strings.h"
#include "engine/admin/shell.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/autoload.h"
#include "legacy/admin/pages.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/log.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/propsheet.h"
#include "platform/win/saturate.h"
#include "platform/win/window.h"

namespace legacy {

// What the page remembers between messages: whether a new aircraft is being made, the folder the
// definition came from and whether the load map was edited. The definition itself is in Aircraft
// and is not touched by a reset.
AircraftPageState AircraftPage;

void ResetAircraftPage() { AircraftPage = AircraftPageState{}; }

namespace {

constexpr const char* ErrorCaption = "Aircraft Definition Error";
// The leading digits of a box as a whole number (an empty box reads 0);
// leading zeros count for nothing, and a number beyond the int's range
// reads as that end, outside every range the page accepts.
int32_t BoxNumber(win::HWND page, int id) {
    // Reading stops at the first character that is no digit: "12abc" gives 12, "1,500" gives 1 and
    // "abc" gives 0. The wider type lets 3000000000 be recognised and cut to 2147483647 instead of
    // wrapping round.
    char text[80] = {};
    win::GetDlgItemText(page, id, text, sizeof text);
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Programmatic fills send update notices too; they change nothing.
bool filling = false;

// The place in the array is the value stored in VolumeClass, so button 1062 stands for 2.
// Reordering the ids would change the meaning of saved definitions.
const int VolumeIds[5] = {1060, 1061, 1062, 1063, 1064};
// Again the place is the stored value, here of Ife: 1130 stands for 1. The ids are not
// consecutive, so the value cannot be had by subtraction.
const int IfeIds[4] = {1066, 1130, 1131, 1132};

// Ties a check box to its field by a pointer to member, so that clearing, showing and reading loop
// over the same rows and a new flag needs only one.
struct FlagBox {
    int id;
    int32_t LegacyAircraftDefinition::*field;
};
const FlagBox FlagBoxes[] = {
    {1076, &LegacyAircraftDefinition::Gpws},        {1077, &LegacyAircraftDefinition::LlInop},
    {1067, &LegacyAircraftDefinition::Hydraulic},   {1068, &LegacyAircraftDefinition::Pressurized},
    {1069, &LegacyAircraftDefinition::RetractGear}, {1070, &LegacyAircraftDefinition::GrassTaxi},
};

// These rows serve clearing and showing only. Reading uses the range tables in ReadFields, so a
// new number box needs an entry in both places.
struct NumberBox {
    int id;
    int32_t LegacyAircraftDefinition::*field;
};
const NumberBox NumberBoxes[] = {
    {1010, &LegacyAircraftDefinition::MaxLandingWeight}, {1014, &LegacyAircraftDefinition::Attendants},
    {1013, &LegacyAircraftDefinition::PaxSeats},         {1015, &LegacyAircraftDefinition::Jumpseats},
    {1012, &LegacyAircraftDefinition::MinRunway},        {1016, &LegacyAircraftDefinition::CruiseAlt},
    {1017, &LegacyAircraftDefinition::MaxHeadwind},      {1020, &LegacyAircraftDefinition::ClimbSpeed},
    {1021, &LegacyAircraftDefinition::CruiseSpeed},      {1022, &LegacyAircraftDefinition::DescentSpeed},
    {1023, &LegacyAircraftDefinition::ClimbFpm},         {1025, &LegacyAircraftDefinition::FuelCapacity},
    {1026, &LegacyAircraftDefinition::FuelReserve},      {1027, &LegacyAircraftDefinition::ClimbPph},
    {1028, &LegacyAircraftDefinition::CruisePph},        {1029, &LegacyAircraftDefinition::DescentPph},
    {1030, &LegacyAircraftDefinition::MaxPayload},       {1031, &LegacyAircraftDefinition::ServiceAgl},
};

void Box(const char* text, const char* caption = ErrorCaption) {
    win::MessageBox(AdminShell.MainWindow, text, caption, win::MB_OK);
}

// Both marks are needed: PropSheet_Changed enables the sheet's Apply button, and Apply itself
// returns at once unless aircraftChanged is set.
void MarkChanged(win::HWND page) {
    win::PropSheet_Changed(win::GetParent(page), page);
    aircraftChanged = 1;
}
// Resets the sheet's mark alone; aircraftChanged has to be cleared separately, as SelectAirplane
// does.
void MarkUnchanged(win::HWND page) { win::PropSheet_UnChanged(win::GetParent(page), page); }

void AircraftFolder(char* out, int size) {
    // The root ends with a backslash, so the relative path is joined on as it stands.
    scpy(out, size, AdminState.Root);
    BoundedCat(out, size, "Skyhollow\\Aircraft\\");
}

// The whole number of a box into the definition; false, with the message
// shown and the value kept out of memory (a later save must not write what
// was refused), when it is outside low..high.
bool ReadChecked(win::HWND page, int id, int32_t* field, int low, int high, const char* message) {
    // Both ends of the range are accepted.
    const int32_t value = BoxNumber(page, id);
    if (value >= low && value <= high) {
        *field = value;
        return true;
    }
    Box(message);
    return false;
}

// Apply's checks in the page's order; false at the first that fails.
bool ReadFields(win::HWND page) {
    // This is the live definition, not a copy: fields accepted before a failing check keep their
    // new values, though Apply then returns without saving.
    LegacyAircraftDefinition& d = Aircraft.Def;
    win::GetDlgItemText(page, 1019, d.Name, sizeof d.Name);
    win::GetDlgItemText(page, 1018, d.Type, sizeof d.Type);
    // With no button of the group checked, the old class stays.
    for (int i = 0; i < 5; ++i)
        if (Checked(page, VolumeIds[i])) d.VolumeClass = i;
    d.Copilot = Checked(page, 1133) ? 1 : 0;
    const bool pax = Checked(page, 1102), cargo = Checked(page, 1103);
    // Both boxes give 0, passengers alone 2 and cargo alone 1, the same code that ShowAircraftPage
    // turns back into ticks. With neither ticked the old value stays.
    if (pax && cargo) d.Config = 0;
    else if (pax) d.Config = 2;
    else if (cargo) d.Config = 1;
    // One box with its field, its inclusive limits and the message for a refusal. The rows are
    // tried in order and the first failure ends the reading, so the user sees one message at a
    // time.
    struct Range {
        int id;
        int32_t* field;
        int low, high;
        const char* message;
    };
    const Range first[] = {
        {1010, &d.MaxLandingWeight, 500, 1500000, "'Max Landing Weight' must be between 500 and 1,500,000 pounds"},
        {1014, &d.Attendants, 0, 32, "'Cabin Crew' must be between 0 and 32"},
        {1013, &d.PaxSeats, 0, 800, "'Passenger Seats' must be between 0 and 800"},
        {1015, &d.Jumpseats, 0, 100, "'Jumpseats (Cargo)' must be between 0 and 100"},
        {1012, &d.MinRunway, 1000, 12000, "'Minimum Runway' must be between 1000 and 12,000 feet"},
        {1016, &d.CruiseAlt, 3000, 65000, "'Cruise Altitude' must be between 3000 and 65,000 feet"},
        {1017, &d.MaxHeadwind, 0, 200, "'Max. Headwind' must be between 0 and 200 MPH"},
        {1020, &d.ClimbSpeed, 40, 500, "'Climb Speed' must be between 40 and 500 knots"},
    };
    // Kept before the loop overwrites them, for the check of the two against each other below.
    const int32_t headwind = d.MaxHeadwind, climb = d.ClimbSpeed;
    for (const Range& r : first)
        if (!ReadChecked(page, r.id, r.field, r.low, r.high, r.message)) return false;
    // The planning formulas divide by the climb speed less the headwind;
    // the pair goes back to what it was.
    if (d.MaxHeadwind >= d.ClimbSpeed) {
        d.MaxHeadwind = headwind;
        d.ClimbSpeed = climb;
        Box("'Max. Headwind' must be less than 'Climb Speed'");
        return false;
    }
    // A second table, so that the headwind check comes before these boxes are looked at.
    const Range second[] = {
        {1021, &d.CruiseSpeed, 60, 1300, "'Cruise Speed' must be between 60 and 1300 knots"},
        {1022, &d.DescentSpeed, 50, 500, "'Descent Speed' must be between 50 and 500 knots"},
        {1023, &d.ClimbFpm, 300, 3000, "'Climb FPM' must be between 300 and 3,000 FPM"},
    };
    for (const Range& r : second)
        if (!ReadChecked(page, r.id, r.field, r.low, r.high, r.message)) return false;
    // Tenths, as the single-precision number times ten, cut.
    char text[64] = {};
    // "97.5" is stored as 975, and ShowAircraftPage divides by ten to show it again. Text that is
    // no number reads as 0.
    win::GetDlgItemText(page, 1024, text, sizeof text);
    const float reliability = static_cast<float>(std::atof(text));
    d.Reliability = SaturateInt(static_cast<double>(reliability * 10.0f));
    for (const FlagBox& b : FlagBoxes) d.*b.field = Checked(page, b.id) ? 1 : 0;
    // Two boxes in one number: 1071 adds 1 and 1072 adds 2, so both together give 3.
    d.SeatBeltSwitch = (Checked(page, 1071) ? 1 : 0) + (Checked(page, 1072) ? 2 : 0);
    for (int i = 0; i < 4; ++i)
        if (Checked(page, IfeIds[i])) d.Ife = i;
    // With neither button checked the fuel type is left as it was.
    if (Checked(page, 1074)) d.FuelType = 60;
    if (Checked(page, 1075)) d.FuelType = 67;
    const Range fuel[] = {
        {1025, &d.FuelCapacity, 50, 400000, "'Fuel Capacity' must be between 50 and 400000 pounds"},
        {1026, &d.FuelReserve, 0, 400000, "'Fuel Reserve' must be between 0 and 400000 pounds"},
        {1027, &d.ClimbPph, 50, 45000, "'Fuel Flow CLB' must be between 50 and 45000 pounds per hour"},
        {1028, &d.CruisePph, 50, 30000, "'Fuel Flow CRZ' must be between 50 and 30000 pounds per hour"},
        {1029, &d.DescentPph, 50, 30000, "'Fuel Flow DES' must be between 50 and 30000 pounds per hour"},
    };
    for (const Range& r : fuel)
        if (!ReadChecked(page, r.id, r.field, r.low, r.high, r.message)) return false;
    // Has to follow the first table, as the limit is the landing weight just read: with 130000
    // there, 130000 passes and 130001 is refused. The value goes into the definition only after
    // the test.
    const int32_t payload = BoxNumber(page, 1030);
    if (payload > d.MaxLandingWeight) {
        Box("'Maximum Payload' must be less than landing weight");
        return false;
    }
    d.MaxPayload = payload;
    // The upper limit is the cruise altitude read earlier, so a cruise altitude of 35000 makes the
    // range 1 to 35000.
    return ReadChecked(page, 1031, &d.ServiceAgl, 1, d.CruiseAlt,
                       "'Service Altitude' must be less than cruise altitude and greater than zero");
}

// Checks run from the name to the fields, and ConfirmSaveChanges is reached only when all of them
// pass. Each early return leaves aircraftChanged set, so the user can correct the page and apply
// again.
void Apply(win::HWND page) {
    if (!aircraftChanged) return;
    char name[64] = {};
    win::GetDlgItemText(page, 1100, name, sizeof name);
    // The placeholders "(newname)" and "(No Aircraft File Loaded)" both begin with a bracket, so
    // this test refuses them along with an empty box. The message appears only while a new
    // aircraft is being made.
    if (!name[0] || name[0] == '(') {
        if (AircraftPage.NewAircraft) Box("You must supply a valid aircraft name", "Write Aircraft");
        return;
    }
    // The name becomes a file of the Aircraft folder: nothing that leads
    // out of it.
    if (!PlainFileName(name)) {
        // The name has at most 63 characters, so the whole message fits.
        char text[160];
        std::snprintf(text, sizeof text,
                      "'%s' is not a valid aircraft name: it cannot hold '\\', '/' or ':', nor be '..'", name);
        Box(text, "Write Aircraft");
        return;
    }
    // Set ahead of the field checks, so a typed name is kept even when a field is then refused.
    scpy(AdminShell.CurrentAircraft, sizeof AdminShell.CurrentAircraft, name);
    if (!ReadFields(page)) return;
    ConfirmSaveChanges(0, SaveAircraft);
    // A definition that could not be written keeps its mark (the pilot
    // has been told).
    if (!aircraftChanged) MarkUnchanged(page);
}

void Fill(win::HWND page) {
    // Setting a text box sends its EN_UPDATE before the call returns, so the flag need only be up
    // for the length of the fill. Without it, loading an aircraft would mark the page as changed.
    filling = true;
    ClearAircraftPage(page);
    ShowAircraftPage(page);
    filling = false;
}

void NotFound(const char* text) { Box(text, "Unexpected Error"); }

// The current page's chooser, in the Aircraft folder.
bool Choose(char* name, int nameSize, char* folder, int folderSize) {
    return ChooseAircraftFile("", name, nameSize, folder, folderSize, AircraftFolder);
}

// The name box is locked because the name now comes from the chosen file. If the chooser is
// cancelled, the definition stays and the box is just given the current name again.
void SelectAirplane(win::HWND page) {
    Enable(page, 1100, false);
    AircraftPage.NewAircraft = 0;
    char name[260], folder[260];
    if (Choose(name, sizeof name, folder, sizeof folder)) {
        scpy(AdminShell.CurrentAircraft, sizeof AdminShell.CurrentAircraft, name);
        scpy(AircraftPage.DefinitionFolder, sizeof AircraftPage.DefinitionFolder, folder);
        // A result below 1 means the definition was not loaded; the page is then not filled and
        // its change marks stay.
        if (LoadAircraft(name, "", folder) < 1) {
            char text[400];
            std::snprintf(text, sizeof text, "The aircraft configuration (%s) was not found", name);
            NotFound(text);
        } else {
            Fill(page);
            // The page now matches the loaded file, so the sheet's mark, the change flag and a
            // pending load map edit of the previous aircraft are all dropped.
            MarkUnchanged(page);
            aircraftChanged = 0;
            AircraftPage.WriteLoadMap = 0;
        }
    }
    filling = true;
    win::SetDlgItemText(page, 1100, AdminShell.CurrentAircraft);
    filling = false;
}

// Unlocks the name box and puts a placeholder in it that neither Apply nor SaveAircraftDefinition
// accepts, so nothing is written until a real name is typed.
void NewAirplane(win::HWND page) {
    Enable(page, 1100, true);
    std::snprintf(AdminShell.CurrentAircraft, sizeof AdminShell.CurrentAircraft, "(newname)");
    AircraftPage.NewAircraft = 1;
    const int answer = win::MessageBox(AdminShell.MainWindow, "Would you like to base the new airplane on an existing one?",
                                       "New Aircraft", win::MB_YESNO);
    if (answer == win::IDYES) {
        char name[260], folder[260];
        if (!Choose(name, sizeof name, folder, sizeof folder)) return;
        if (LoadAircraft(name, "", folder) < 1) {
            char text[400];
            std::snprintf(text, sizeof text, "The aircraft configuration (%s) was not found", name);
            NotFound(text);
            return;
        }
        // The folder of the aircraft copied from is kept, and SaveAircraftDefinition passes it to
        // WriteAircraft for the new one.
        scpy(AircraftPage.DefinitionFolder, sizeof AircraftPage.DefinitionFolder, folder);
        std::snprintf(AdminShell.CurrentAircraft, sizeof AdminShell.CurrentAircraft, "(newname)");
        Fill(page);
    } else {
        filling = true;
        ClearAircraftPage(page);
        filling = false;
    }
    filling = true;
    win::SetDlgItemText(page, 1100, AdminShell.CurrentAircraft);
    filling = false;
    // A new aircraft counts as changed from the start; otherwise Apply would ignore it until
    // something was edited.
    MarkChanged(page);
}

// The current page's delete, in the Aircraft folder, with the older
// log and page.
void DeleteAirplane(win::HWND page) {
    // The deletion itself is done by DeleteAircraftDefinition; the setup supplies this page's
    // folder, name test, log and clean-up to it.
    AircraftDeleteSetup setup;
    // Clearing the boxes sends update notices like any other fill, hence the flag here too.
    setup.clearPage = [](win::HWND p) {
        filling = true;
        ClearAircraftPage(p);
        filling = false;
    };
    setup.folder = AircraftFolder;
    setup.plainName = PlainFileName;
    setup.logF = LogF;
    // An unsaved load map edit belongs to the deleted aircraft and must not carry over to another.
    setup.forget = [] { AircraftPage.WriteLoadMap = 0; };
    DeleteAircraftDefinition(page, setup);
}

void EditLoadMap(win::HWND page) {
    // Cleared before the dialog opens, so that after it closes the flag speaks for this visit
    // alone. DialogBox is modal and returns only once the dialog has ended.
    AutoloadChanged = 0;
    win::DialogBox(AdminResources(), win::MAKEINTRESOURCE(135), AdminShell.MainWindow,
                   AutoloadControlsProc);
    if (!AutoloadChanged) return;
    AircraftPage.WriteLoadMap = 1;
    MarkChanged(page);
}

// The name box too: a name typed over the loaded one is saved under.
bool IsTextBox(int id) { return ((id >= 1010 && id <= 1031) && id != 1011) || id == 1100; }

// These boxes are only marked as changed at a click; their state is picked up by ReadFields at the
// next Apply. An id left out here could be ticked without Apply ever noticing.
bool IsCheckBox(int id) {
    return (id >= 1067 && id <= 1072) || id == 1076 || id == 1077 || id == 1102 || id == 1103 || id == 1133;
}

// A click is tried as a push button, then as a radio button, then as a check box. Text boxes
// report through EN_UPDATE instead, and other codes are ignored.
void Command(win::HWND page, int id, unsigned code) {
    LegacyAircraftDefinition& d = Aircraft.Def;
    if (code == win::BN_CLICKED) {
        switch (id) {
        case 1073: SelectAirplane(page); return;
        case 1058: NewAirplane(page); return;
        case 1059: DeleteAirplane(page); return;
        case 1087: EditLoadMap(page); return;
        default: break;
        }
        // The loops find which field the button belongs to and the value it stands for. A click on
        // 1062 points radio at VolumeClass with value 2; if no group matches, radio stays null and
        // the id is tried as a check box.
        int32_t* radio = nullptr;
        int value = 0;
        for (int i = 0; i < 5; ++i)
            if (id == VolumeIds[i]) radio = &d.VolumeClass, value = i;
        for (int i = 0; i < 4; ++i)
            if (id == IfeIds[i]) radio = &d.Ife, value = i;
        if (id == 1074 || id == 1075) radio = &d.FuelType, value = id == 1074 ? 60 : 67;
        if (radio) {
            *radio = value;
            MarkChanged(page);
            filling = true;
            // The buttons are set again from the definition just written, which unchecks the rest
            // of the group.
            ShowAircraftRadios(page);
            filling = false;
            return;
        }
        if (IsCheckBox(id)) MarkChanged(page);
        return;
    }
    if (code == win::EN_UPDATE && IsTextBox(id)) MarkChanged(page);
}

void OpenPage(win::HWND page) {
    // Up for the whole opening, because both branches below set text boxes.
    filling = true;
    // Points at the shared name, not at a copy, so it follows any change made to CurrentAircraft.
    const char* name = AdminShell.CurrentAircraft;
    if (name[0]) {
        const int r = LoadAircraft(name, "", "");
        AircraftPage.DefinitionFolder[0] = '\0';
        if (r < 1) {
            char text[400];
            std::snprintf(text, sizeof text, "The aircraft configuration (%s.cfg) was not found", name);
            NotFound(text);
        } else {
            ClearAircraftPage(page);
            ShowAircraftPage(page);
            win::SetDlgItemText(page, 1100, name);
        }
    } else {
        win::SetDlgItemText(page, 1100, "(No Aircraft File Loaded)");
    }
    filling = false;
}

} // namespace

// Empties the controls only; Aircraft.Def keeps its values. Callers raise filling first, as the
// text boxes send notices.
void ClearAircraftPage(win::HWND page) {
    win::SetDlgItemText(page, 1019, "");
    for (int id : VolumeIds) Check(page, id, false);
    for (int id : IfeIds) Check(page, id, false);
    for (int id : {1133, 1102, 1103, 1071, 1072, 1074, 1075}) Check(page, id, false);
    for (const FlagBox& b : FlagBoxes) Check(page, b.id, false);
    // An empty box would read as 0 too, so the shown zero agrees with what BoxNumber returns.
    for (const NumberBox& b : NumberBoxes) win::SetDlgItemText(page, b.id, "0");
    win::SetDlgItemText(page, 1024, "0");
}

void ShowAircraftRadios(win::HWND page) {
    const LegacyAircraftDefinition& d = Aircraft.Def;
    // At most one button is checked. A stored class outside 0 to 4 leaves all five off, and
    // ReadFields then keeps that value.
    for (int i = 0; i < 5; ++i) Check(page, VolumeIds[i], d.VolumeClass == i);
    for (int i = 0; i < 4; ++i) Check(page, IfeIds[i], d.Ife == i);
    Check(page, 1074, d.FuelType == 60);
    // Any fuel type other than 60 shows as the second button, so the next Apply that reads it
    // stores 67.
    Check(page, 1075, d.FuelType != 60);
}

// Callers need the definition loaded first and filling raised. The codes are turned into ticks by
// the same rules that ReadFields uses to read them, so the two functions have to change together.
void ShowAircraftPage(win::HWND page) {
    LegacyAircraftDefinition& d = Aircraft.Def;
    win::SetDlgItemText(page, 1019, d.Name);
    win::SetDlgItemText(page, 1018, d.Type);
    ShowAircraftRadios(page);
    Check(page, 1133, d.Copilot == 1);
    Check(page, 1102, d.Config == 0 || d.Config == 2);
    Check(page, 1103, d.Config == 0 || d.Config == 1);
    for (const NumberBox& b : NumberBoxes) SetNumber(page, b.id, d.*b.field);
    char text[32];
    // The stored tenths become a decimal: 975 shows as 97.5, which ReadFields turns back into 975.
    std::snprintf(text, sizeof text, "%3.1f", d.Reliability / 10.0);
    win::SetDlgItemText(page, 1024, text);
    // A stored -1 is turned into 0 in the definition itself, so ApplyAircraftDefinition later
    // copies 0 as well.
    if (d.Gpws == -1) d.Gpws = 0;
    if (d.LlInop == -1) d.LlInop = 0;
    for (const FlagBox& b : FlagBoxes) Check(page, b.id, d.*b.field == 1);
    // The value 3 ticks both boxes, 1 the first and 2 the second.
    Check(page, 1071, d.SeatBeltSwitch == 1 || d.SeatBeltSwitch == 3);
    Check(page, 1072, d.SeatBeltSwitch == 2 || d.SeatBeltSwitch == 3);
}

// Copies the edited definition into the working fields of the same Aircraft object. A field added
// to the definition needs a line here as well if its working value is to follow the page.
void ApplyAircraftDefinition() {
    const LegacyAircraftDefinition& d = Aircraft.Def;
    LegacyAircraftConfig& a = Aircraft;
    scpy(a.Model, sizeof a.Model, d.Type);
    a.SizeClass = d.VolumeClass;
    // A definition for both passengers and cargo, Config 0, leaves the service kind as it was.
    if (d.Config == 1 || d.Config == 2) a.ServiceKind = d.Config;
    a.Copilot = d.Copilot;
    a.PaxSeats = d.PaxSeats;
    a.Attendants = d.Attendants;
    a.Jumpseats = d.Jumpseats;
    a.MinRunway = d.MinRunway;
    // The switch in this simulator; the writer keeps the definition's own
    // word while the working values come from the definition.
    const bool fsx = AdminState.SimKind != 9;
    // The whole "or" is the condition of the last choice. A value of 3 gives 1 in either
    // simulator, 1 gives 1 only in FSX and 2 only in FS2004. A simulator kind not yet settled is
    // handled like FSX.
    a.SeatBeltSwitch = d.SeatBeltSwitch == 3 || (fsx ? d.SeatBeltSwitch == 1 : d.SeatBeltSwitch == 2) ? 1 : 0;
    a.DefinitionRead = 1;
    a.Ife = d.Ife;
    a.Gpws = d.Gpws;
    a.LlInop = d.LlInop;
    a.Hydraulic = d.Hydraulic;
    a.RetractGear = d.RetractGear;
    // The writer writes these from the working values too: without them
    // the page's boxes and the autoload dialog's exclusions would be lost.
    a.Pressurized = d.Pressurized;
    a.GrassTaxi = d.GrassTaxi;
    a.NoLoad = d.NoLoad;
    a.NoLoadFuel = d.NoLoadFuel;
    a.SimLoad = d.SimLoad;
    a.NoFo = d.NoFo;
    a.NoFa = d.NoFa;
    a.MaxLandingWeight = d.MaxLandingWeight;
    a.MaxPayload = d.MaxPayload;
    a.ServiceAgl = d.ServiceAgl;
    a.MaxHeadwind = d.MaxHeadwind;
    a.CruiseSpeed = d.CruiseSpeed;
    a.ClimbSpeed = d.ClimbSpeed;
    a.DescentSpeed = d.DescentSpeed;
    a.ClimbFpm = d.ClimbFpm;
    a.CruiseAlt = d.CruiseAlt;
    // Still in tenths, as ReadFields stored it.
    a.FailureThreshold = d.Reliability;
    a.FuelCapacity = d.FuelCapacity;
    a.FuelType = d.FuelType;
    a.FuelReserve = d.FuelReserve;
    // Flows go from pounds per hour to pounds per minute in whole numbers: 5000 becomes 83 and the
    // rest is dropped. The definition keeps the hourly figure.
    a.ClimbFlow = d.ClimbPph / 60;
    a.CruiseFlow = d.CruisePph / 60;
    a.DescentFlow = d.DescentPph / 60;
}

// Returns -1 when the name is refused, else what WriteAircraft returns. The definition has to hold
// the page's values already, since no box is read here.
int SaveAircraftDefinition(const char* name, const char* qualifier, int writeLoadMap) {
    // "(newname)" still (a cancel asks without the apply's check): no file
    // of that name is made.
    if (!name || !name[0] || name[0] == '(') {
        LogF("WriteAircraft failed (%s)", name ? name : "");
        return -1;
    }
    // Must come before the write, which takes many values from the working fields; without it the
    // old ones would be written.
    ApplyAircraftDefinition();
    return WriteAircraft(name, qualifier, writeLoadMap, AircraftPage.DefinitionFolder);
}

win::INT_PTR AircraftPageProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG: OpenPage(page); return 1;
    case win::WM_COMMAND:
        // Notices caused by the page's own fills are dropped here, before Command can mark the
        // page as changed.
        if (!filling) Command(page, win::LOWORD(wParam), win::HIWORD(wParam));
        return 1;
    case win::WM_NOTIFY:
        // Apply reads and checks the boxes before asking to save; the other callback asks straight
        // away, without reading them.
        return ApplyResetNotice(page, lParam, Apply, [](win::HWND) { ConfirmSaveChanges(1, SaveAircraft); });
    default: return 0;
    }
}

} // namespace legacy
