// The Airline Definitions page: selects, creates and deletes airlines,
// edits the airline file's settings and keeps the profile's airline list in
// step with the Airlines folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "engine/admin/airlinepage.h"
#include "engine/admin/hubgenerator.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/schedules.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/groundops/voicepacks.h"
#include "engine/state/airline.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/sounds.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"

// The airline settings page works on one shared record, Airline, with PayLevelTable beside it:
// loading fills the record, FillAirlinePage copies it to the controls, and ReadFields copies the
// controls back when the page is applied. Radio buttons are the exception, since a click writes
// the record at once. The airline files are read and written under the name in
// Profile.CurrentAirline, so the page swaps its own code in for the length of each call and then
// restores the old one. Clearing must come before filling, because it builds the combo lists that
// filling selects from. The changed mark decides whether an apply does anything, and it stays set
// when a check or a write fails.
int AirlineListChanged = 0;

namespace {

struct AirlinePageState {
    win::HWND Page;
    // Holds the page's airline code, or the placeholder "(newname)". Tests for a leading '(' treat
    // the placeholder as no airline at all.
    char Code[64];
    // Moves together with the code box's read-only state: 1 while a new code can be typed, 0 once
    // an airline is selected or the page is opened.
    int Create;
    // Set once an existing airline has been loaded as the base of a new one. Apply then adds the
    // typed code to the profile's list, and clears this after the first good write.
    int NewAirline;
    int ScheduleOpen;
};
AirlinePageState AirlinePage{};
// While true, the dialog procedure drops WM_COMMAND. Setting an edit control's text from code
// raises EN_CHANGE just as typing does, and would otherwise count as a user's edit.
bool filling = false;

const char ErrorCaption[] = "Airline Definition Error";
// The position in this list is the value stored in Airline.Military, so reordering the items would
// change the meaning of saved airlines.
const char* const MilitaryItems[3] = {"Military N/A", "Military Allowed", "Military Preferred"};
// Shown for a pay level whose stored name is empty. The next successful apply reads them back from
// the boxes and so stores them as real names.
const char* const RankNames[PayLevelCount] = {"Qualifier", "Probationary", "Novice",         "Pilot I", "Pilot II",
                                              "Captain I", "Captain II",   "Senior Captain", "Eagle",   "Ace"};
const int PayValueIds[PayLevelCount] = {1063, 1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071, 1072};
// Index k here, in PayValueIds and in PayLevelTable is the same level. The ids are not one run, so
// they can't be computed from k; 1061, for one, is a role button.
const int PayNameIds[PayLevelCount] = {1050, 1060, 1062, 1073, 1074, 1075, 1076, 1077, 1078, 1079};

// Radio groups: each button stores its value at once.
struct RadioButton {
    int id;
    int* field;
    int value;
};
// Rows that share a field form one group. A click looks up the row by id and stores its value, and
// SetRoleButtons checks the row whose value equals the field. The three role buttons are absent
// because they set two fields together.
const RadioButton Radios[] = {
    {1025, &Airline.Checkride, 0},   {1026, &Airline.Checkride, 1},   {1027, &Airline.Checkride, 2},
    {1040, &Airline.Maintenance, 0}, {1052, &Airline.Maintenance, 1}, {1053, &Airline.Maintenance, 2},
    {1028, &Airline.StrictMode, 0},  {1029, &Airline.StrictMode, 1},  {1030, &Airline.StrictMode, 2},
    {1347, &Airline.NeedCt, 0},      {1348, &Airline.NeedCt, 1},      {1349, &Airline.NeedCt, 2},
};

struct CheckBox {
    int id;
    int* field;
};
// Drives clearing, filling and the changed mark. ReadFields names each box itself instead of
// walking this table, so a new row also needs a line there or its tick is never stored.
const CheckBox CheckBoxes[] = {
    {1085, &Airline.SetCode},     {1084, &Airline.RequiredAc},  {1034, &Airline.PolicyFuel},
    {1031, &Airline.PolicyLights}, {1035, &Airline.PolicyLightsOffAbove}, {1036, &Airline.AssignGates},
    {1047, &Airline.ScoreLocal},  {1032, &Airline.PolicyGrass}, {1041, &Airline.Numeric},
    {1042, &Airline.NeedIls},     {1082, &Airline.MusicBoard},  {1083, &Airline.MusicTaxi},
    {1086, &Airline.RampOptional}, {1081, &Airline.FoDoesBelt}, {1088, &Airline.CrewDoExits},
};

struct NumberBox {
    int id;
    int* field;
};
// Used to clear and fill the boxes. Reading is separate, because ReadFields applies a different
// range to many of them, so a new row needs its own read there.
const NumberBox NumberBoxes[] = {
    {1049, &Airline.DropHours},     {1011, &Airline.PolicyLightsAltitude}, {1048, &Airline.PolicyPos},
    {1033, &Airline.LoadAvg},       {1017, &Airline.MaxFlights},           {1016, &Airline.DefTimeLimit},
    {1054, &Airline.EteDenyMin},    {1055, &Airline.MaxFlightNo},          {1014, &Airline.PaxPct},
    {1015, &Airline.SpecialPct},    {1043, &Airline.LandCeiling},          {1044, &Airline.LandVisibility},
    {1045, &Airline.LandMaxWind},   {1037, &Airline.CharterPct},           {1018, &Airline.ArrivalMax},
    {1019, &Airline.ArrivalMin},    {1024, &Airline.GateReady},            {1038, &Airline.CharterMax},
    {1080, &Airline.AutoService},   {1089, &Airline.HoursBetweenMeals},    {1013, &Airline.HomeBias},
};

struct TextBox {
    int id;
    char* field;
    int size;  // with the terminator
    const char* label;
};
// Used for both reading and filling. The size limits what is taken from the box: 5 for the code
// means four characters and the terminator. No size may exceed the 80-byte buffer in ReadText.
// ClearAirlinePage keeps its own list of these ids.
const TextBox TextBoxes[] = {
    {1096, Airline.Name, 64, "Official Name"},
    {1097, Airline.ShortName, 9, "Short Name"},
    {1020, Airline.DisplayName, 64, "Vexu Display Name"},
    {1021, Airline.AtcName, 64, "ATC calls this name"},
    {1010, Airline.Code, 5, "Code"},
};

void Box(const char* text, const char* caption) { win::MessageBox(AdminShell.MainWindow, text, caption, win::MB_OK); }
bool Ask(const char* text, const char* caption) {
    return win::MessageBox(AdminShell.MainWindow, text, caption, win::MB_YESNO) == win::IDYES;
}

void Check(win::HWND page, int id, bool on) { win::CheckDlgButton(page, id, on ? win::BST_CHECKED : win::BST_UNCHECKED); }
bool Checked(win::HWND page, int id) { return win::IsDlgButtonChecked(page, id) == win::BST_CHECKED; }
// The last argument asks for signed output, so a load factor of -1 appears as "-1" and not as a
// huge unsigned number.
void SetNumber(win::HWND page, int id, int value) { win::SetDlgItemInt(page, id, static_cast<win::UINT>(value), 1); }

int ReadNumber(win::HWND page, int id) { return ReadFieldNumber(page, id, 11); }

// Leaves filling false on return, whatever it was before.
void SetCodeBox(win::HWND page, const char* code) {
    filling = true;
    win::SetDlgItemText(page, 1099, code);
    filling = false;
}

void SetCodeEditable(win::HWND page, bool editable) {
    // EM_SETREADONLY takes 1 for read-only, the reverse of the editable flag.
    win::SendDlgItemMessage(page, 1099, win::EM_SETREADONLY, editable ? 0 : 1, 0);
}

// Sets two separate marks: the property sheet's, which enables its Apply button, and
// airlineChanged, which Apply and SelectAirline test. MarkUnchanged clears only the first, so
// callers reset airlineChanged themselves.
void MarkChanged(win::HWND page) {
    win::PropSheet_Changed(win::GetParent(page), page);
    airlineChanged = 1;
}
void MarkUnchanged(win::HWND page) { win::PropSheet_UnChanged(win::GetParent(page), page); }

// The page's code becomes the shell's current airline for its save question.
void SetCode(const char* code) {
    scpy(AirlinePage.Code, sizeof AirlinePage.Code, code);
    scpy(AdminShell.CurrentAirline, sizeof AdminShell.CurrentAirline, code);
}

// Runs a reader or writer of the airline files on another airline's name.
template <class F> int OnAirline(const char* code, F f) {
    char saved[sizeof Profile.CurrentAirline];
    scpy(saved, sizeof saved, Profile.CurrentAirline);
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, code);
    const int r = f();
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, saved);
    return r;
}

// A code that can be a file name in the Airlines folder and the profile's
// airline name: letters, digits, "_", "-" (and inner spaces, as existing
// airline names have).
bool CodeUsable(const char* code) {
    return AirlineCodeValid(code) == 1 && std::strlen(code) < sizeof Profile.CurrentAirline;
}

// Empties the list first, so repeated clears of the page don't pile up duplicates, then adds the
// names of the packs whose role matches exactly.
void FillCombo(win::HWND page, int id, const char* role) {
    win::SendDlgItemMessage(page, id, win::CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < VoicePacks.Count && i < VoicePackMax; ++i)
        if (!std::strcmp(VoicePacks.Entries[i].Role, role))
            win::SendDlgItemMessage(page, id, win::CB_ADDSTRING, 0,
                                    reinterpret_cast<win::LPARAM>(VoicePacks.Entries[i].Name));
}

void SelectText(win::HWND page, int id, const char* text) {
    // The search start of -1 covers the whole list. When there is no match the result is also
    // negative, and passing that on as the selection leaves the combo with nothing selected.
    const win::LRESULT i =
        win::SendDlgItemMessage(page, id, win::CB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1),
                                reinterpret_cast<win::LPARAM>(text));
    win::SendDlgItemMessage(page, id, win::CB_SETCURSEL, static_cast<win::WPARAM>(i), 0);
}

bool SelectedText(win::HWND page, int id, char* out, int size) {
    out[0] = '\0';
    const win::LRESULT i = win::SendDlgItemMessage(page, id, win::CB_GETCURSEL, 0, 0);
    if (i < 0) return false;
    // CB_GETLBTEXT is given no buffer length, so the item goes into a roomy local buffer first and
    // scpy then cuts it to the caller's size.
    char item[260] = {};
    win::SendDlgItemMessage(page, id, win::CB_GETLBTEXT, static_cast<win::WPARAM>(i), reinterpret_cast<win::LPARAM>(item));
    scpy(out, size, item);
    return true;
}

// Exactly one role button ends up checked. Role 1 with Specialization 0 checks 1023, Role 1 with
// Specialization 1 checks 1061, and any other Role checks 1022 whatever the specialization.
void SetRoleButtons(win::HWND page) {
    Check(page, 1022, Airline.Role != 1);
    Check(page, 1023, Airline.Role == 1 && Airline.Specialization != 1);
    Check(page, 1061, Airline.Role == 1 && Airline.Specialization == 1);
    for (const RadioButton& r : Radios) Check(page, r.id, *r.field == r.value);
}

// The role buttons and radio groups take effect at once.
bool RadioClicked(win::HWND page, int id) {
    if (id == 1022 || id == 1023 || id == 1061) {
        Airline.Role = id == 1022 ? 2 : 1;
        Airline.Specialization = id == 1061 ? 1 : 0;
    } else {
        bool found = false;
        for (const RadioButton& r : Radios)
            if (r.id == id) {
                *r.field = r.value;
                found = true;
            }
        if (!found) return false;
    }
    SetRoleButtons(page);
    MarkChanged(page);
    return true;
}

// Reads one typed text into its field; false (with the pilot told) when it
// holds a character the airline file cannot read back.
bool ReadText(win::HWND page, int id, char* field, int size, const char* label) {
    char text[80] = {};
    // The size counts the terminator, so longer typing is cut here, before the check. The field is
    // written only after the text has passed.
    win::GetDlgItemText(page, id, text, size);
    if (AirlineTextValid(text) != 1) {
        char message[200];
        std::snprintf(message, sizeof message, "'%s' can't hold ',', ':' or '='.", label);
        Box(message, ErrorCaption);
        return false;
    }
    scpy(field, size, text);
    return true;
}

bool Refuse(const char* text) {
    Box(text, ErrorCaption);
    return false;
}

// The format must take two integers, low then high. A literal percent sign has to be doubled, as
// the home hub message does.
bool RefuseRange(const char* format, int low, int high) {
    char text[200];
    std::snprintf(text, sizeof text, format, low, high);
    return Refuse(text);
}

// The apply's reading, in the page's order; the first failed check ends it
// with the fields read so far already in the record.
bool ReadFields(win::HWND page) {
    for (const TextBox& t : TextBoxes)
        if (!ReadText(page, t.id, t.field, t.size, t.label)) return false;
    Airline.SetCode = Checked(page, 1085);
    const int dropHours = ReadNumber(page, 1049);
    if (dropHours < 1 || dropHours > 168)
        return RefuseRange("Scheduled Flight 'Drop Hours' must be between %d and %d.", 1, 168);
    Airline.DropHours = dropHours;
    Airline.RequiredAc = Checked(page, 1084);
    Airline.PolicyFuel = Checked(page, 1034);
    Airline.PolicyLights = Checked(page, 1031);
    Airline.PolicyLightsOffAbove = Checked(page, 1035);
    // This is only a note: the combination is stored and reading goes on.
    if (Airline.PolicyLightsOffAbove && !Airline.PolicyLights)
        Box("Setting 'Landing Lights Off Above...' has no effect\nwhen 'Landing Lights On Below...' is not enabled.",
            "Airline Definition Note");
    const int altitude = ReadNumber(page, 1011);
    // Zero is accepted beside the range, so 0 and 6000 pass while 3000 is refused. On refusal the
    // box goes back to the record's last good value.
    if (altitude != 0 && (altitude < 6000 || altitude > 21000)) {
        SetNumber(page, 1011, Airline.PolicyLightsAltitude);
        return RefuseRange("'Landing Lights Altitude' must be between %d feet and %d feet.", 6000, 21000);
    }
    Airline.PolicyLightsAltitude = altitude;
    // Depends on a setting from another page. The tick is taken off before refusing, so the next
    // apply does not stop here again.
    if (Checked(page, 1036) && !Profile.RequireGate) {
        Check(page, 1036, false);
        return Refuse("'Assigned Parking?' can't be checked unless 'Require Assigned Parking' is checked on the "
                      "'Profile and Settings' tab.");
    }
    Airline.AssignGates = Checked(page, 1036);
    Airline.ScoreLocal = Checked(page, 1047);
    Airline.PolicyGrass = Checked(page, 1032);
    const int pos = ReadNumber(page, 1048);
    if (pos != 0 && (pos < 10 || pos > 70)) {
        SetNumber(page, 1048, Airline.PolicyPos);
        return RefuseRange("'Position Report Interval' must be either 0, or between %d minutes and %d minutes.", 10, 70);
    }
    Airline.PolicyPos = pos;
    // The mode and limit are derived from the interval. An interval of 30 gives mode 2 and a limit
    // of 40; an interval of 0 gives mode 0 and leaves the old limit in place.
    Airline.PositionReportMode = pos == 0 ? 0 : 2;
    if (pos) Airline.PositionReportLimit = pos + 10;

    struct Range {
        int id;
        int* field;
        int low, high;
        const char* message;
        // Tells whether the message is a format for RefuseRange or plain text. The load factor
        // message holds a bare percent sign, which a formatting call would take as the start of a
        // conversion.
        bool formatted;
    };
    const Range early[] = {
        {1033, &Airline.LoadAvg, -1, 100, "'Load Factor' must be between -1 and 100%.", false},
        {1017, &Airline.MaxFlights, 1, 32, "'Max Flights Presented' must be between 1 and 32.", false},
    };
    for (const Range& r : early) {
        const int v = ReadNumber(page, r.id);
        if (v < r.low || v > r.high) return Refuse(r.message);
        *r.field = v;
    }
    const int length = ReadNumber(page, 1016);
    // Zero passes, 1 to 29 is refused, and 30 to 960 passes.
    if (length < 0 || (length >= 1 && length <= 29))
        return Refuse("'Default Flight Length' is in minutes and can't be between 1 and 30.");
    if (length > 960) return Refuse("'Default Flight Length' is in minutes and can't be more than 960.");
    Airline.DefTimeLimit = length;
    Airline.EteDenyMin = ReadNumber(page, 1054);
    Airline.MaxFlightNo = ReadNumber(page, 1055);
    const Range later[] = {
        {1014, &Airline.PaxPct, 0, 100, "'Passenger Percent' must be between 0 and 100.", false},
        {1015, &Airline.SpecialPct, 0, 100, "'Special Percent' must be between 0 and 100.", false},
        {1043, &Airline.LandCeiling, 10, 5000, "'Minimum Ceiling' must be between 10 and 5000 feet.", false},
        {1044, &Airline.LandVisibility, 50, 12250, "'Minimum Visibility' must be between 50 and 12250 feet.", false},
        {1045, &Airline.LandMaxWind, 20, 200, "'Maximum Wind' must be between 20 and 200kts.", false},
        {1037, &Airline.CharterPct, 0, 100, "'Percent of time Charters Offered' must be between 0 and 100.", false},
        {1018, &Airline.ArrivalMax, 15, 240, "'Pilots must arrive not earlier than' must be between %d and %d.", true},
        {1019, &Airline.ArrivalMin, 15, 240, "'Pilots must arrive not later than' must be between %d and %d.", true},
        {1024, &Airline.GateReady, 10, 60, "'Passengers begin boarding at' must be between %d and %d.", true},
        {1038, &Airline.CharterMax, 0, 32, "'Maximum Charters Offered' must be between 0 and 32.", false},
    };
    for (const Range& r : later) {
        // Both ends of a range are allowed. A field keeps its old value when its own number is
        // refused, while the rows before it are already stored.
        const int v = ReadNumber(page, r.id);
        if (v < r.low || v > r.high) return r.formatted ? RefuseRange(r.message, r.low, r.high) : Refuse(r.message);
        *r.field = v;
    }
    Airline.Numeric = Checked(page, 1041);
    Airline.NeedIls = Checked(page, 1042);
    Airline.MusicBoard = Checked(page, 1082);
    Airline.MusicTaxi = Checked(page, 1083);
    Airline.RampOptional = Checked(page, 1086);
    Airline.MusicBoard = Checked(page, 1082);
    Airline.MusicTaxi = Checked(page, 1083);
    char pack[16];
    // With nothing selected the old preference stays. That happens when the airline names a voice
    // pack that is not in the list.
    if (SelectedText(page, 1009, pack, sizeof pack)) scpy(Airline.PreferredFa, sizeof Airline.PreferredFa, pack);
    if (SelectedText(page, 1008, pack, sizeof pack)) scpy(Airline.PreferredFo, sizeof Airline.PreferredFo, pack);
    const win::LRESULT military = win::SendDlgItemMessage(page, 1350, win::CB_GETCURSEL, 0, 0);
    // The combo reports a negative index when nothing is selected, and the stored value is then
    // kept.
    if (military >= 0 && military <= 2) Airline.Military = static_cast<int>(military);
    Airline.AutoService = ReadNumber(page, 1080);
    const int meals = ReadNumber(page, 1089);
    if (meals < 3 || meals > 12) return RefuseRange("'Hours Between Meals' must be between %d and %d.", 3, 12);
    Airline.HoursBetweenMeals = meals;
    Airline.FoDoesBelt = Checked(page, 1081);
    Airline.CrewDoExits = Checked(page, 1088);

    char hub[16] = {};
    // The limit of 7 lets six characters through, one more than is allowed. A six-letter entry is
    // therefore seen as too long and refused, instead of being cut to five and looked up as
    // another airport.
    win::GetDlgItemText(page, 1012, hub, 7);
    MakeUpper(hub);
    const int hubLength = static_cast<int>(std::strlen(hub));
    if (hubLength < 3 || hubLength > 5)
        return RefuseRange("'Home Hub ID' must be between %d and %d characters in length.", 3, 5);
    if (FindIcao(hub) < 0) {
        FlushLogBuf();
        char text[200];
        std::snprintf(text, sizeof text, "'Home Hub ID' %s not found in airport database.", hub);
        return Refuse(text);
    }
    scpy(Airline.HomeBase, sizeof Airline.HomeBase, hub);
    const int bias = ReadNumber(page, 1013);
    if (bias < 0 || bias > 100) return RefuseRange("'Home Hub Pct' must be between %d%% and %d%%.", 0, 100);
    Airline.HomeBias = bias;

    int pay[PayLevelCount];
    for (int k = 0; k < PayLevelCount; ++k) pay[k] = ReadNumber(page, PayValueIds[k]);
    const int most = Options.MaxPayPerLevel;
    char text[200];
    // The lowest level is compared with its neighbour above and the highest with its neighbour
    // below, and equal pay passes. The array counts from 0, so pay[0] is Pay Level 1 and pay[9] is
    // Pay Level 10.
    if (pay[0] < 1 || pay[0] > most || pay[0] > pay[1]) {
        std::snprintf(text, sizeof text, "'Pay Level %d' must be between 1 and %d, and\nlower than Pay Level %d.", 1,
                      most, 2);
        return Refuse(text);
    }
    if (pay[9] < 1 || pay[9] > most || pay[9] < pay[8]) {
        std::snprintf(text, sizeof text, "'Pay Level %d' must be between 1 and %d, and\nabove Pay Level %d.", 10, most,
                      9);
        return Refuse(text);
    }
    // Names are gathered here first. A bad name at level 7 then leaves the whole of PayLevelTable
    // as it was, both names and amounts.
    char names[PayLevelCount][sizeof PayLevelTable[0].Name];
    for (int k = 0; k < PayLevelCount; ++k) {
        char label[32];
        std::snprintf(label, sizeof label, "Pay Level %d", k + 1);
        if (!ReadText(page, PayNameIds[k], names[k], sizeof names[k], label)) return false;
        // The airline file's reader renames a rank of 20 characters or more.
        if (std::strlen(names[k]) >= 20) {
            std::snprintf(text, sizeof text, "'%s' can hold at most 19 characters.", label);
            return Refuse(text);
        }
    }
    // Nothing can fail from here on, so the table changes as a whole.
    for (int k = 0; k < PayLevelCount; ++k) {
        PayLevelTable[k].Pay = pay[k];
        scpy(PayLevelTable[k].Name, sizeof PayLevelTable[k].Name, names[k]);
    }
    return true;
}

// Works in a fixed order: check the code, list a new airline in the profile, read the fields,
// write the file, and only then clear the changed mark. A return before the write succeeds leaves
// airlineChanged set, so the user can correct the page and apply again.
void Apply(win::HWND page) {
    if (!airlineChanged) return;
    char code[64] = {};
    win::GetDlgItemText(page, 1099, code, sizeof code);
    // An empty code or the "(newname)" placeholder has no file to go to. The user is told only
    // while creating, when the code box can be typed in.
    if (!code[0] || code[0] == '(') {
        if (AirlinePage.Create) Box("You must supply a valid airline name.", "Write Airline");
        return;
    }
    if (!CodeUsable(code)) {
        Box("An airline code may hold only letters, digits, '_' and '-'.", "Write Airline");
        return;
    }
    SetCode(code);
    if (AirlinePage.NewAirline) {
        bool listed = false;
        // Ignores case, as Windows file names do. The test also keeps a second apply, after a
        // refused field, from listing the same airline twice.
        for (int i = 0; i < Profile.AirlineCount; ++i)
            if (!strcasecmp(Profile.Airlines[i], code)) listed = true;
        if (!listed && Profile.AirlineCount < AirlineNameMax) {
            scpy(Profile.Airlines[Profile.AirlineCount], sizeof Profile.Airlines[0], code);
            ++Profile.AirlineCount;
            airlineChangedProfile = 1;
        }
    }
    if (!ReadFields(page)) return;
    if (WriteAirlineDefinition(code) < 0) {
        char text[400];
        std::snprintf(text, sizeof text, "The airline file for %s could not be written; the changes are kept.", code);
        Box(text, "Write Airline");
        return;
    }
    airlineChanged = 0;
    if (AirlinePage.NewAirline) {
        AirlinePage.NewAirline = 0;
        // The profile goes to disk only after the airline's file exists.
        SaveProfileFile(&airlineChangedProfile);
    }
    NoticeVexuReset();
    MarkUnchanged(page);
}

// The chooser in the Airlines folder: true and the code when a file was
// picked.
bool ChooseAirline(char* code, int size) {
    scpy(AdminShell.LastFolder, sizeof AdminShell.LastFolder, Folders.RootFolder);
    // The parts are joined as they stand, so RootFolder must already end with a backslash.
    BoundedCat(AdminShell.LastFolder, sizeof AdminShell.LastFolder, "Skyhollow\\Airlines\\");
    char file[260] = {};
    // The filter is a list of zero-terminated strings closed by an extra zero, which the literal's
    // own terminator supplies.
    if (!ChooseOpenFile("Select an Airline", file, sizeof file, "*.CFG", "Configuration\0*.CFG\0")) return false;
    // The extension goes whatever its case: the reader adds ".cfg" itself.
    const size_t n = std::strlen(file);
    if (n >= 4 && !strcasecmp(file + n - 4, ".cfg")) file[n - 4] = '\0';
    scpy(code, size, file);
    return true;
}

void NotFound(const char* code) {
    char text[200];
    std::snprintf(text, sizeof text, "The airline configuration (%s) was not found", code);
    Box(text, "Unexpected Error");
}

// Returns -1 for a code that can't name a file, without touching the record; otherwise returns
// what LoadAirline gives. Callers that report failure treat anything below 1 as not loaded.
int LoadPageAirline(const char* code) {
    if (!CodeUsable(code)) return -1;
    return OnAirline(code, [] { return LoadAirline(); });
}

// Clearing also empties the code box and filling does not restore it, so callers set the code
// afterwards.
void ShowLoaded(win::HWND page) {
    filling = true;
    ClearAirlinePage(page);
    FillAirlinePage(page);
    filling = false;
}

void SelectAirline(win::HWND page) {
    SetCodeEditable(page, false);
    AirlinePage.Create = 0;
    char code[64];
    if (!ChooseAirline(code, sizeof code)) return;
    // The save question must come before the load, because loading replaces the one shared record
    // that holds the unsaved changes. If the write fails, the switch is called off and the record
    // stays.
    if (airlineChanged) {
        // The question shows 24 characters; the write takes the whole code,
        // never a shortened name that would be another airline's file.
        char shown[64] = {};
        win::GetDlgItemText(page, 1099, shown, sizeof shown);
        char text[200];
        std::snprintf(text, sizeof text, "Airline %.24s was changed, save the changes?", shown);
        if (Ask(text, "Confirm")) {
            if (WriteAirlineDefinition(shown) < 0) {
                Box("The airline file could not be written; the changes are kept.", "Write Airline");
                return;
            }
            airlineChanged = 0;
        }
    }
    if (LoadPageAirline(code) < 1) {
        NotFound(code);
        return;
    }
    ShowLoaded(page);
    // The marks come off after the page is filled, so a change notice raised by the filling itself
    // does not count as an edit.
    MarkUnchanged(page);
    airlineChanged = 0;
    AirlinePage.NewAirline = 0;
    Enable(page, 1087, true);
    SetCode(code);
    SetCodeBox(page, code);
}

// A new airline starts either from a blank page or from an existing airline loaded into the shared
// record. Both ways end with "(newname)" in the box and the page marked changed. Apply refuses
// that placeholder, so no file is written until a real code is typed.
void CreateAirline(win::HWND page) {
    SetCodeEditable(page, true);
    AirlinePage.Create = 1;
    if (!Ask("Would you like to base the new airline on an existing airline?", "New Airline")) {
        filling = true;
        ClearAirlinePage(page);
        filling = false;
        // The radio buttons write the record at once and the apply does not
        // read them: the record takes the blank page's choices, so the new
        // file holds what the page shows, not the last airline's.
        Airline.Role = 2;
        Airline.Specialization = 0;
        Airline.Checkride = Airline.Maintenance = Airline.StrictMode = Airline.NeedCt = 0;
        SetCode("(newname)");
        SetCodeBox(page, "(newname)");
        MarkChanged(page);
        return;
    }
    char code[64];
    if (!ChooseAirline(code, sizeof code)) return;
    if (LoadPageAirline(code) < 1) {
        NotFound(code);
        return;
    }
    // Replaces the source airline's code straight after the load, so that an apply can't write the
    // copy back over the airline it came from.
    SetCode("(newname)");
    ShowLoaded(page);
    SetCodeBox(page, "(newname)");
    MarkChanged(page);
    AirlinePage.NewAirline = 1;
    Enable(page, 1087, true);
}

void DeleteAirline(win::HWND page) {
    // This points into the page state and is not a copy. SetCode("") must stay below the last use
    // of it, or the messages and the path would lose the name.
    const char* code = AirlinePage.Code;
    if (!code[0] || code[0] == '(') {
        Box("You must select an airline before you delete it", "Delete Airline");
        return;
    }
    char text[200];
    std::snprintf(text, sizeof text, "Are you sure you want to remove %s from Skyhollow?", code);
    if (!Ask(text, "Delete Airline")) return;
    // Only a name that is a file of the Airlines folder is deleted.
    char path[2600] = {};
    // An unusable code leaves the path empty and skips the file deletion, but its entry is still
    // taken out of the profile list.
    const bool usable = CodeUsable(code);
    if (usable) {
        BoundedCat(path, sizeof path, Folders.RootFolder);
        BoundedCat(path, sizeof path, "Skyhollow\\Airlines\\");
        BoundedCat(path, sizeof path, code);
        BoundedCat(path, sizeof path, ".cfg");
    }
    int kept = 0;
    // Closes the gap in place. With AAA, BBB, CCC and BBB deleted, CCC moves to slot 1, kept ends
    // at 2, and slot 2 is then emptied. Case is ignored, so entries differing only in case go
    // together.
    for (int i = 0; i < Profile.AirlineCount; ++i)
        if (strcasecmp(Profile.Airlines[i], code) != 0) {
            if (kept != i) scpy(Profile.Airlines[kept], sizeof Profile.Airlines[kept], Profile.Airlines[i]);
            ++kept;
        }
    for (int i = kept; i < Profile.AirlineCount; ++i) Profile.Airlines[i][0] = '\0';
    Profile.AirlineCount = kept;
    filling = true;
    ClearAirlinePage(page);
    filling = false;
    if (!usable || win::DeleteFile(path) == 0) {
        LogF("ERROR: airline file not deleted (%s)", path);
        std::snprintf(text, sizeof text, "The airline file of %s could not be deleted.", code);
        Box(text, "Delete Airline");
    }
    SetCode("");
    SetCodeBox(page, "");
    airlineChanged = 0;
    MarkUnchanged(page);
    SaveProfileFile(nullptr);
    NoticeVexuReset();
}

void OpenSchedule(win::HWND page) {
    // Allows one schedule dialog at a time.
    if (AirlinePage.ScheduleOpen) return;
    // The code as the box shows it (a new airline's typed code included),
    // whole: a shortened code would open another airline's schedule file.
    char code[64] = {};
    win::GetDlgItemText(page, 1099, code, sizeof code);
    if (!code[0]) {
        Box("You must select an airline first", "Schedule");
        return;
    }
    if (!CodeUsable(code)) {
        Box("An airline code may hold only letters, digits, '_' and '-'.", "Schedule");
        return;
    }
    char savedName[sizeof ScheduleAirlineName];
    char savedCode[sizeof Profile.CurrentAirline];
    // The schedule name and the current airline are replaced while the dialog runs and restored
    // afterwards. This works because DialogBox is modal and returns only when the dialog has
    // closed. A new early return between the swap and the restore would leave the profile on the
    // wrong airline.
    scpy(savedName, sizeof savedName, ScheduleAirlineName);
    scpy(savedCode, sizeof savedCode, Profile.CurrentAirline);
    win::GetDlgItemText(page, 1096, ScheduleAirlineName, sizeof ScheduleAirlineName);
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, code);
    AirlinePage.ScheduleOpen = 1;
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(132), AdminShell.MainWindow, AirlineScheduleProc);
    AirlinePage.ScheduleOpen = 0;
    scpy(ScheduleAirlineName, sizeof ScheduleAirlineName, savedName);
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, savedCode);
}

// Starts from the profile's current airline. With no current airline the load is skipped and the
// page shows the record as it stands. The code box is set last because ShowLoaded empties it.
void OpenPage(win::HWND page) {
    AirlinePage.Page = page;
    ReportWriteFailure();
    SetCodeEditable(page, false);
    AirlinePage.Create = 0;
    AirlinePage.NewAirline = 0;
    SetCode(Profile.CurrentAirline);
    if (AirlinePage.Code[0]) LoadPageAirline(AirlinePage.Code);
    ShowLoaded(page);
    MarkUnchanged(page);
    airlineChanged = 0;
    Enable(page, 1087, true);
    SetCodeBox(page, AirlinePage.Code);
}

bool MarksOnBox(int id) {
    for (const CheckBox& c : CheckBoxes)
        if (c.id == id) return true;
    return false;
}

void Command(win::HWND page, int id, unsigned code) {
    if (code == win::BN_CLICKED) {
        switch (id) {
        case 1058: SelectAirline(page); return;
        case 1056: CreateAirline(page); return;
        case 1057: DeleteAirline(page); return;
        case 1087: OpenSchedule(page); return;
        default: break;
        }
        // Radio buttons are tried first, since RadioClicked both stores and marks. Check boxes
        // only mark the page here; their state is read at apply. Other buttons do nothing.
        if (RadioClicked(page, id)) return;
        if (MarksOnBox(id)) MarkChanged(page);
        return;
    }
    if (code == win::EN_CHANGE && id != 1099) {
        MarkChanged(page);
        return;
    }
    // Text arriving in the code box counts as an edit only while an airline is being created.
    if (code == win::EN_CHANGE && id == 1099 && AirlinePage.Create) {
        MarkChanged(page);
        return;
    }
    if (code == win::CBN_SELCHANGE) MarkChanged(page);
}

} // namespace

// Resets the controls only and leaves the Airline record alone. A caller that wants the record
// blank too must set it, as CreateAirline does for the radio choices.
void ClearAirlinePage(win::HWND page) {
    for (int id : {1096, 1097, 1020, 1021, 1010, 1012}) win::SetDlgItemText(page, id, "");
    SetCodeBox(page, "");
    // These are the buttons for value 0 in each group, plus the role button for Role 2.
    // CreateAirline stores the same choices in the record, so the two places must change together.
    for (int id : {1022, 1040, 1025, 1028, 1347}) Check(page, id, true);
    for (int id : {1023, 1061, 1026, 1027, 1052, 1053, 1029, 1030, 1348, 1349}) Check(page, id, false);
    for (const CheckBox& c : CheckBoxes) Check(page, c.id, c.id == 1035);
    for (const NumberBox& n : NumberBoxes) {
        if (n.id == 1011) continue;  // the landing-lights altitude keeps its text
        // A blank page starts with 6 hours between meals, a home hub percentage of 60, and 0 in
        // the other number boxes.
        SetNumber(page, n.id, n.id == 1089 ? 6 : n.id == 1013 ? 60 : 0);
    }
    for (int k = 0; k < PayLevelCount; ++k) {
        win::SetDlgItemText(page, PayValueIds[k], "");
        win::SetDlgItemText(page, PayNameIds[k], "");
    }
    // Voice packs are loaded on first need and then kept. While none are found, each clear tries
    // again.
    if (VoicePacks.Count == 0) LoadVoices();
    FillCombo(page, 1008, "FO");
    FillCombo(page, 1009, "FA");
    win::SendDlgItemMessage(page, 1350, win::CB_RESETCONTENT, 0, 0);
    for (const char* item : MilitaryItems)
        win::SendDlgItemMessage(page, 1350, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(item));
}

// Needs the combo lists that ClearAirlinePage builds; without them the voice and military
// selections would find nothing.
void FillAirlinePage(win::HWND page) {
    for (const TextBox& t : TextBoxes) win::SetDlgItemText(page, t.id, t.field);
    win::SetDlgItemText(page, 1012, Airline.HomeBase);
    for (const CheckBox& c : CheckBoxes) Check(page, c.id, *c.field != 0);
    for (const NumberBox& n : NumberBoxes) SetNumber(page, n.id, *n.field);
    for (int k = 0; k < PayLevelCount; ++k) {
        SetNumber(page, PayValueIds[k], PayLevelTable[k].Pay);
        win::SetDlgItemText(page, PayNameIds[k], PayLevelTable[k].Name[0] ? PayLevelTable[k].Name : RankNames[k]);
    }
    SelectText(page, 1008, Airline.PreferredFo);
    SelectText(page, 1009, Airline.PreferredFa);
    // A stored value outside 0 to 2 is shown as the first item. The record itself is not changed
    // here.
    const int military = Airline.Military >= 0 && Airline.Military <= 2 ? Airline.Military : 0;
    win::SendDlgItemMessage(page, 1350, win::CB_SETCURSEL, static_cast<win::WPARAM>(military), 0);
    SetRoleButtons(page);
}

// Returns 1 when the file was written and -1 otherwise; a null or unusable name is refused before
// any file is touched. Any WriteAirline result other than 1 becomes -1, so callers need only test
// for a negative value.
int WriteAirlineDefinition(const char* airline) {
    if (!airline || !CodeUsable(airline)) {
        LogF("ERROR: WriteAirline refused the name (%s)", airline ? airline : "");
        return -1;
    }
    return OnAirline(airline, [] { return WriteAirline(); }) == 1 ? 1 : -1;
}

// Adds airlines found on disk to the profile's list and returns how many were added. It never
// removes an entry, and it only raises AirlineListChanged, leaving the saving of the profile to
// the caller.
int ListAirlineFiles() {
    char pattern[2600] = {};
    BoundedCat(pattern, sizeof pattern, Folders.RootFolder);
    BoundedCat(pattern, sizeof pattern, "Skyhollow\\Airlines\\");
    // Remembers where the folder part ends, so each found name can be joined to it once the
    // "*.cfg" pattern is cut off.
    const size_t folderLength = std::strlen(pattern);
    BoundedCat(pattern, sizeof pattern, "*.cfg");
    win::FindData found{};
    win::FindHandle h = win::FindFirstFile(pattern, &found);
    if (!h) return 0;
    int added = 0;
    char path[2600];
    do {
        if (found.isDirectory) continue;
        const size_t n = std::strlen(found.cFileName);
        // A name of four characters or fewer would have nothing left once the extension is
        // removed.
        if (n <= 4) continue;
        scpy(path, sizeof path, pattern);
        path[folderLength] = '\0';
        BoundedCat(path, sizeof path, found.cFileName);
        FILE* fp = win::OpenFile(path, "r");
        if (!fp) continue;
        bool airline = false;
        // Static, to keep 8 KB off the stack. The function must therefore not run on two threads
        // at once.
        static char line[8192];
        while (!airline && std::fgets(line, sizeof line, fp)) {
            const char* p = line;
            while (*p == ' ' || *p == '\t') ++p;
            // A file counts as an airline when some line starts with SHORTNAME, in any case and
            // after any blanks, followed by '=', a space or a tab. "shortname = ABC" matches and
            // "SHORTNAMES=ABC" does not. Reading p[9] is in bounds because the nine letters before
            // it have just matched.
            airline = !strncasecmp(p, "SHORTNAME", 9) && (p[9] == '=' || p[9] == ' ' || p[9] == '\t');
        }
        std::fclose(fp);
        if (!airline) continue;
        char name[260];
        scpy(name, sizeof name, found.cFileName);
        name[n - 4] = '\0';
        bool listed = false;
        for (int i = 0; i < Profile.AirlineCount; ++i)
            if (!strcasecmp(Profile.Airlines[i], name)) listed = true;
        // A name too long for a list entry is skipped, not cut, since a cut name would no longer
        // match its file. When the list is full the scan goes on but adds nothing.
        if (listed || Profile.AirlineCount >= AirlineNameMax || std::strlen(name) >= sizeof Profile.Airlines[0])
            continue;
        scpy(Profile.Airlines[Profile.AirlineCount], sizeof Profile.Airlines[0], name);
        ++Profile.AirlineCount;
        AirlineListChanged = 1;
        ++added;
    } while (win::FindNextFile(h, &found));
    win::FindClose(h);
    return added;
}

win::INT_PTR AirlineDefinitionsProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG: OpenPage(page); return 1;
    case win::WM_COMMAND:
        // Notices raised while the page's own code fills the controls are dropped here, and still
        // reported as handled.
        if (!filling) Command(page, win::LOWORD(wParam), win::HIWORD(wParam));
        return 1;
    case win::WM_NOTIFY: {
        const auto reset = [](win::HWND) {
            // The record as it stands: the radio choices and any fields an
            // apply read before its check failed.
            ConfirmSaveChanges(1, SaveAirline, 0);
            // The changed mark is cleared whatever the answer to the question was.
            airlineChanged = 0;
            // An apply that stopped at a failed check may already have put the new code in the
            // profile's list, while its own profile save comes only after a good write. The
            // profile is therefore saved here.
            if (AirlinePage.NewAirline) {
                AirlinePage.NewAirline = 0;
                SaveProfileFile(nullptr);
            }
        };
        return ApplyResetNotice(page, lParam, Apply, reset);
    }
    default: return 0;
    }
}
