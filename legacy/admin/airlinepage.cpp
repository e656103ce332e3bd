// The older Administrator's Airline Definitions page.
#include "legacy/admin/airlinepage.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/admin/pagefields.h"
#include "engine/admin/schedules.h"
#include "engine/admin/shell.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/schedulelist.h"
#include "legacy/admin/sheet.h"
#include "legacy/admin/startup.h"
#include "legacy/common/linereader.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/log.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/propsheet.h"

namespace legacy {

// Edits one airline definition on a property sheet page: create, copy, choose, delete, write, and
// open its schedule. The values live in the shared Airline record: FillAirlinePage copies them to
// the controls and ReadPage copies the controls back on apply, while role and radio clicks enter
// the record at once. AirlinePage keeps the name and the creating state, and airlineChanged
// decides whether an apply does any work. AirlinePageProc passes control messages to Command and
// sheet notifications to Apply or the cancel path. A new airline joins the profile's list after
// its file is written; ListAirlineFiles adds files found on disk to the same list.
AirlinePageState AirlinePage = {};

namespace {

// Controls the code handles by name. The remaining ones appear as bare numbers in the tables below
// and in ReadPage, so a changed id has to be changed in both places.
enum : int {
    IdNameBox = 1099,
    IdCreate = 1056,
    IdDelete = 1057,
    IdSelect = 1058,
    IdSchedule = 1087,
    IdFo = 1008,
    IdFa = 1009,
    IdPassenger = 1022,
    IdCargo = 1023,
    IdMedical = 1061,
    IdMustMatch = 1084,
    IdAssignGates = 1036,
    IdAllFlights = 1046,
    IdTurbojet = 1051,
};

// Both placeholders begin with '(' so that Loaded and UsableName turn them down: neither can
// become a file name or a list entry.
constexpr char NoAirline[] = "(No Airline File Loaded)";
constexpr char NewName[] = "(newname)";
constexpr char ErrorCaption[] = "Airline Definition Error";
constexpr int LevelNameMax = 16;

// Set while the code itself writes to the controls. Setting an edit box's text sends EN_CHANGE
// before the call returns, and AirlinePageProc drops commands while this is true; otherwise
// showing a record would mark it changed.
bool filling = false;

// One radio button and the value it stands for in its field. Buttons sharing a field form a group:
// checking 1027 means Checkride is 2, and SetRoleButtons checks 1027 when Checkride is 2.
struct Radio {
    int id;
    int32_t LegacyAirline::*field;
    int value;
};
const Radio Radios[] = {
    {1025, &LegacyAirline::Checkride, 0},   {1026, &LegacyAirline::Checkride, 1},
    {1027, &LegacyAirline::Checkride, 2},   {1040, &LegacyAirline::Maintenance, 0},
    {1052, &LegacyAirline::Maintenance, 1}, {1053, &LegacyAirline::Maintenance, 2},
    {1028, &LegacyAirline::StrictMode, 0},  {1029, &LegacyAirline::StrictMode, 1},
    {1030, &LegacyAirline::StrictMode, 2},
};

// Ties a control to a record field. CheckBoxes shows the field as on when it is not 0, NumberBoxes
// shows it as a number.
struct Box {
    int id;
    int32_t LegacyAirline::*field;
};
// Check boxes shown by FillAirlinePage, "Turbojet Only" and "All Flights"
// aside (NEEDCT).
const Box CheckBoxes[] = {
    {1085, &LegacyAirline::SetCode},      {1084, &LegacyAirline::RequiredAc},   {1035, &LegacyAirline::PolicyPos},
    {1034, &LegacyAirline::PolicyFuel},   {1033, &LegacyAirline::PolicyCargo},  {1031, &LegacyAirline::PolicyLights},
    {1032, &LegacyAirline::PolicyGrass},  {1036, &LegacyAirline::AssignGates},  {1047, &LegacyAirline::ScoreLocal},
    {1039, &LegacyAirline::Military},     {1041, &LegacyAirline::Numeric},      {1042, &LegacyAirline::NeedIls},
    {1081, &LegacyAirline::FoDoesBelt},   {1082, &LegacyAirline::MusicBoard},   {1083, &LegacyAirline::MusicTaxi},
    {1086, &LegacyAirline::RampOptional},
};
// Used for clearing and filling only. ReadPage reads these boxes through its own code and range
// table, so a new number box needs an entry here and a read there.
const Box NumberBoxes[] = {
    {1049, &LegacyAirline::DropHours},   {1017, &LegacyAirline::MaxFlights},     {1016, &LegacyAirline::DefTimeLimit},
    {1054, &LegacyAirline::EteDenyMin},  {1055, &LegacyAirline::Transition},     {1014, &LegacyAirline::PaxPct},
    {1015, &LegacyAirline::SpecialPct},  {1043, &LegacyAirline::LandCeiling},    {1044, &LegacyAirline::LandVisibility},
    {1045, &LegacyAirline::LandMaxWind}, {1037, &LegacyAirline::CharterPct},     {1038, &LegacyAirline::CharterMax},
    {1018, &LegacyAirline::ArrivalMax},  {1019, &LegacyAirline::ArrivalMin},     {1024, &LegacyAirline::GateReady},
    {1080, &LegacyAirline::AutoService},
};
constexpr int TextCount = 5;
// The limit counts characters without the terminator; the label is the name used in the refusal
// message.
struct TextField {
    int id;
    int limit;
    const char* label;
};
const TextField Texts[TextCount] = {
    {1096, 63, "Official Name"}, {1097, 8, "Short Name"}, {1020, 63, "Display Name (on Qorm)"},
    {1021, 63, "ATC calls this name"}, {1010, 3, "Code"},
};
// The order must match Texts, since both are indexed by the same k. ReadPage also relies on Code
// being at index 4, where the field has a size of its own.
char* TextOf(int k) {
    LegacyAirline& a = Airline;
    char* fields[TextCount] = {a.Name, a.ShortName, a.DisplayName, a.AtcName, a.Code};
    return fields[k];
}
// Rate and name boxes of the same pay level share an index. The ids have gaps, so they can't be
// computed from the level.
const int PayRateIds[PayLevelCount] = {1063, 1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071, 1072};
const int PayNameIds[PayLevelCount] = {1050, 1060, 1062, 1073, 1074, 1075, 1076, 1077, 1078, 1079};

win::HWND Owner() { return AdminShell.MainWindow; }
void Tell(const char* text, const char* caption) { win::MessageBox(Owner(), text, caption, win::MB_OK); }
bool Ask(const char* text, const char* caption) {
    return win::MessageBox(Owner(), text, caption, win::MB_YESNO) == win::IDYES;
}
void Check(win::HWND page, int id, bool on) { win::CheckDlgButton(page, id, on ? win::BST_CHECKED : win::BST_UNCHECKED); }
bool Checked(win::HWND page, int id) { return win::IsDlgButtonChecked(page, id) == win::BST_CHECKED; }
// The last argument asks for signed display, so the cast to unsigned does no harm: -5 is shown as
// -5.
void SetNumber(win::HWND page, int id, int value) { win::SetDlgItemInt(page, id, static_cast<win::UINT>(value), 1); }

// Clears filling on its way out, so it must not be called inside a stretch that still needs the
// flag set; the callers finish their own filling first.
void ShowName(win::HWND page, const char* name) {
    filling = true;
    win::SetDlgItemText(page, IdNameBox, name);
    filling = false;
}
void SetName(const char* name) {
    std::snprintf(AirlinePage.Name, sizeof AirlinePage.Name, "%s", name);
    // The shell's save question names the page's airline.
    std::snprintf(AdminShell.CurrentAirline, sizeof AdminShell.CurrentAirline, "%s", name);
}
// The read-only state of the name box and Creating move together. Command counts typing in the
// name box as a change, and Apply insists on a valid name, only while Creating is set.
void NameEditable(win::HWND page, bool on) {
    win::SendDlgItemMessage(page, IdNameBox, win::EM_SETREADONLY, on ? 0 : 1, 0);
    AirlinePage.Creating = on ? 1 : 0;
}

// Sets two marks that have to agree: the sheet's, which enables its Apply button, and
// airlineChanged, without which Apply returns at once and writes nothing.
void MarkChanged(win::HWND page) {
    win::PropSheet_Changed(win::GetParent(page), page);
    airlineChanged = 1;
}
void MarkUnchanged(win::HWND page) {
    win::PropSheet_UnChanged(win::GetParent(page), page);
    airlineChanged = 0;
}

// True for a real name: not empty and not one of the placeholders in parentheses.
bool Loaded(const char* name) { return name[0] && name[0] != '('; }

// Empties the combo box first, so filling twice gives no duplicates. The count is capped at
// VoiceListMax.
void FillVoices(win::HWND page, int id, const char (*names)[VoiceNameSize], int count) {
    win::SendDlgItemMessage(page, id, win::CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count && i < VoiceListMax; ++i)
        win::SendDlgItemMessage(page, id, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(names[i]));
}
// Starting at -1 searches the whole list. A name that isn't there gives a negative result, and
// CB_SETCURSEL with -1 leaves the box without a selection.
void SelectVoice(win::HWND page, int id, const char* name) {
    const win::LRESULT i = win::SendDlgItemMessage(page, id, win::CB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1),
                                                   reinterpret_cast<win::LPARAM>(name));
    win::SendDlgItemMessage(page, id, win::CB_SETCURSEL, static_cast<win::WPARAM>(i), 0);
}
// The selected voice set, "" when none.
void SelectedVoice(win::HWND page, int id, char* out, int size) {
    // Set first, so the early return for no selection still leaves the caller an empty string.
    out[0] = '\0';
    const win::LRESULT i = win::SendDlgItemMessage(page, id, win::CB_GETCURSEL, 0, 0);
    if (i < 0) return;
    // CB_GETLBTEXT takes no buffer size, so the item goes into a roomy local and is then cut to
    // the caller's size.
    char item[260] = {};
    win::SendDlgItemMessage(page, id, win::CB_GETLBTEXT, static_cast<win::WPARAM>(i), reinterpret_cast<win::LPARAM>(item));
    std::snprintf(out, static_cast<size_t>(size), "%s", item);
}

// A text the airline file reads back whole: none of its separators.
bool FileText(const char* text) { return std::strpbrk(text, ":,=\t\r\n") == nullptr; }

// Shows the message and returns false, so a check can report and fail in one return statement.
bool Refuse(const char* text) {
    Tell(text, ErrorCaption);
    return false;
}

// Reads one text into the field, or refuses it and leaves the field as it was.
bool ReadText(win::HWND page, int id, int limit, const char* label, char* field, int size) {
    char text[80] = {};
    // The count given to GetDlgItemText includes the terminator, hence limit + 1. Longer input is
    // cut without a message: with the limit 3 of Code, ABCD is read as ABC.
    win::GetDlgItemText(page, id, text, limit + 1 < static_cast<int>(sizeof text) ? limit + 1 : sizeof text);
    if (!FileText(text)) {
        char message[160];
        std::snprintf(message, sizeof message, "'%s' can't hold ',', ':', '=' or a tab.", label);
        return Refuse(message);
    }
    std::snprintf(field, static_cast<size_t>(size), "%s", text);
    return true;
}

int Number(win::HWND page, int id) { return ReadFieldNumber(page, id, id == 1049 || id == 1055 ? 9 : 7); }

// Reads every control into the record in the page's order; the first bad
// value stops with its message and the values read before it kept.
bool ReadPage(win::HWND page) {
    LegacyAirline& a = Airline;
    for (int k = 0; k < TextCount; ++k) {
        const int size = k == 4 ? static_cast<int>(sizeof a.Code) : AirlineTextSize;
        if (!ReadText(page, Texts[k].id, Texts[k].limit, Texts[k].label, TextOf(k), size)) return false;
    }
    a.SetCode = Checked(page, 1085);
    // Medical is stored as Role 1 with Specialization 1, cargo as 1 and 0, passenger as 2 and 0;
    // SetRoleButtons decodes the same pairs. With none of the three checked, the record keeps its
    // old role.
    if (Checked(page, IdMedical)) {
        a.Role = 1;
        a.Specialization = 1;
    } else if (Checked(page, IdCargo)) {
        a.Role = 1;
        a.Specialization = 0;
    } else if (Checked(page, IdPassenger)) {
        a.Role = 2;
        a.Specialization = 0;
    }
    for (const Radio& r : Radios)
        if (Checked(page, r.id)) a.*r.field = r.value;
    a.DropHours = Number(page, 1049);
    a.RequiredAc = Checked(page, IdMustMatch);
    a.PolicyPos = Checked(page, 1035);
    a.PolicyFuel = Checked(page, 1034);
    a.PolicyCargo = Checked(page, 1033);
    a.PolicyLights = Checked(page, 1031);
    // Parking can be assigned only when the profile requires a gate. The box and the field are
    // both cleared before the refusal, so the next apply gets past this check.
    if (Checked(page, IdAssignGates) && Profile.RequireGate < 1) {
        a.AssignGates = 0;
        Check(page, IdAssignGates, false);
        return Refuse("'Assigned Parking?' can't be checked unless 'Require an FS Parking Location' is checked on "
                      "Options for All Airlines tab");
    }
    a.AssignGates = Checked(page, IdAssignGates);
    a.ScoreLocal = Checked(page, 1047);
    a.PolicyGrass = Checked(page, 1032);

    // Limits for one number box. Without a message the value is stored unchecked.
    struct Range {
        int id;
        int32_t LegacyAirline::*field;
        int low, high;   // high below low: no upper bound
        const char* message;
    };
    static const Range Ranges[] = {
        {1017, &LegacyAirline::MaxFlights, 0, 32, "'Max Flights Presented' must be between 0 and 32"},
        {1016, &LegacyAirline::DefTimeLimit, 30, -1, "'Default Flight Length' is in minutes and can't be less than 30."},
        {1054, &LegacyAirline::EteDenyMin, 1, 0, nullptr},
        {1055, &LegacyAirline::Transition, 1, 0, nullptr},
        {1014, &LegacyAirline::PaxPct, 0, 100, "'Passenger Percent' must be between 0 and 100"},
        {1015, &LegacyAirline::SpecialPct, 0, 100, "'Special Percent' must be between 0 and 100"},
        {1043, &LegacyAirline::LandCeiling, 50, 5000, "'Minimum Ceiling' must be between 50 and 5000"},
        {1044, &LegacyAirline::LandVisibility, 50, 5000, "'Minimum Visibility' must be between 50 and 5000"},
        {1045, &LegacyAirline::LandMaxWind, 20, 200, "'Maximum Wind' must be between 20 and 200"},
        {1037, &LegacyAirline::CharterPct, 0, 100, "'Percent of time Charters Offered' must be between 0 and 100"},
        {1018, &LegacyAirline::ArrivalMax, 5, 60, "'Pilots must arrive no earlier than' must be between 5 and 60"},
        {1019, &LegacyAirline::ArrivalMin, 2, 30, "'Pilots must arrive no later than' must be between 2 and 30"},
        {1024, &LegacyAirline::GateReady, 2, 30, "'Passengers begin boarding at' must be between 2 and 30"},
        {1038, &LegacyAirline::CharterMax, 0, 32, "'Maximum Charters Offered' must be between 0 and 32"},
    };
    // A value is stored only after it passes. 'Default Flight Length' has low 30 and high -1, so
    // 29 is refused and 500 accepted; 'Max Flights Presented' has both bounds, so 33 is refused.
    for (const Range& r : Ranges) {
        const int v = Number(page, r.id);
        if (r.message && (v < r.low || (r.high >= r.low && v > r.high))) return Refuse(r.message);
        a.*r.field = v;
    }
    a.Military = Checked(page, 1039);
    a.Numeric = Checked(page, 1041);
    a.NeedIls = Checked(page, 1042);
    // Two check boxes share one field: 1 for Turbojet Only, 2 for All Flights, 0 for neither. If
    // both are checked, Turbojet Only wins.
    a.NeedCt = Checked(page, IdTurbojet) ? 1 : (Checked(page, IdAllFlights) ? 2 : 0);
    a.MusicBoard = Checked(page, 1082);
    a.MusicTaxi = Checked(page, 1083);
    a.RampOptional = Checked(page, 1086);
    SelectedVoice(page, IdFo, a.PreferredFo, sizeof a.PreferredFo);
    SelectedVoice(page, IdFa, a.PreferredFa, sizeof a.PreferredFa);
    a.AutoService = Number(page, 1080);
    a.FoDoesBelt = Checked(page, 1081);
    for (int k = 0; k < PayLevelCount; ++k) {
        const int rate = Number(page, PayRateIds[k]);
        // The first two pay levels need a rate of at least 1, the others may be 0. The message
        // counts from 1, so k = 1 is reported as 'Pay Level 2' with a lower bound of 1.
        const int low = k < 2 ? 1 : 0;
        if (rate < low || rate > 200) {
            char text[80];
            std::snprintf(text, sizeof text, "'Pay Level %d' must be between %d and 200", k + 1, low);
            return Refuse(text);
        }
        a.Pay[k].Amount = rate;
        char label[32];
        std::snprintf(label, sizeof label, "Pay Level %d", k + 1);
        char name[LevelNameMax + 1];
        // The rate is already in the record here, so a refused name leaves the level with its new
        // rate and its old title.
        if (!ReadText(page, PayNameIds[k], LevelNameMax, label, name, sizeof name)) return false;
        std::snprintf(a.Pay[k].Title, sizeof a.Pay[k].Title, "%s", name);
    }
    return true;
}

// The entry a name takes in the profile's list: its own, else the first
// emptied one, else the next; -1 when the list has no room.
int ListSlot(const char* name) {
    // Capped, so that a count larger than the array can't lead the loops past its end.
    const int count = Profile.AirlineCount < AirlineListMax ? Profile.AirlineCount : AirlineListMax;
    // The whole list is searched for the name before an emptied entry is considered. With AAA, an
    // empty entry and CCC, the name CCC gives 2 and DDD gives 1; stopping at the gap would list
    // CCC twice.
    for (int i = 0; i < count; ++i)
        if (!strcasecmp(Profile.Airlines[i], name)) return i;
    for (int i = 0; i < count; ++i)
        if (!Profile.Airlines[i][0]) return i;
    return count < AirlineListMax ? count : -1;
}

// Puts a name in the profile's list unless it is there; false when the list
// has no room.
bool ListAirline(const char* name) {
    // The slot is an existing entry, an emptied one or the one just past the end. Only the last
    // raises AirlineCount, so filling a gap keeps the count.
    const int slot = ListSlot(name);
    if (slot < 0) return false;
    if (!strcasecmp(Profile.Airlines[slot], name)) return true;
    if (slot >= Profile.AirlineCount) Profile.AirlineCount = slot + 1;
    std::snprintf(Profile.Airlines[slot], sizeof Profile.Airlines[slot], "%s", name);
    // Only marks the profile as changed; writing it is left to the caller.
    airlineChangedProfile = 1;
    return true;
}

// A name the Airlines folder and the profile's list can hold.
bool UsableName(const char* name) {
    // The length must be below the entry size, which leaves room for the terminator; a longer name
    // would be cut in the list and no longer match its file.
    return Loaded(name) && PlainFileName(name) && std::strlen(name) < sizeof Profile.Airlines[0];
}

// A new airline whose file the cancel's save question wrote joins the list.
void ListWrittenAirline() {
    // Runs after the cancel's save question. The file's presence is what shows that the answer led
    // to a write; without it the name is not listed.
    const char* name = AirlinePage.Name;
    if (!AirlinePage.NewAirline || !UsableName(name)) return;
    char path[FolderSize + 80];
    std::snprintf(path, sizeof path, "%s%s.cfg", Folders.Airlines, name);
    if (win::FileExists(path) == 1 && ListAirline(name)) ConfirmSaveChanges(0, SaveAirline);
}

// False when a refusal keeps the sheet open on the page.
bool Apply(win::HWND page) {
    if (!airlineChanged) return true;
    char name[64] = {};
    win::GetDlgItemText(page, IdNameBox, name, sizeof name);
    // A name the Airlines folder and the profile's list cannot hold is no
    // name either.
    if (!UsableName(name)) {
        // With no airline being created, an unusable name means none is loaded, so there is
        // nothing to write and the sheet may close. While creating, the same name is an error, and
        // an untouched "(newname)" ends up here too.
        if (!AirlinePage.Creating) return true;
        Tell("You must supply a valid airline name", "Write Airline");
        return false;
    }
    // ConfirmSaveChanges is given no name, so the page's and the shell's copies are set before it
    // is called.
    SetName(name);
    // Asked before anything is read or written, so a full list doesn't leave a new file that can't
    // be listed. A name already in the list still has its slot and passes.
    if (AirlinePage.NewAirline && ListSlot(name) < 0) {
        char text[160];
        std::snprintf(text, sizeof text, "The profile already lists %d airlines; delete one before adding %s.",
                      AirlineListMax, name);
        Tell(text, "Write Airline");
        return false;
    }
    if (!ReadPage(page)) return false;
    ConfirmSaveChanges(0, SaveAirline);
    // A write that failed was shown and keeps its mark.
    if (airlineChanged) return false;
    // Listed only once its file is there: a refused or failed apply, then a
    // cancel, leaves no profile entry without a file.
    if (AirlinePage.NewAirline && ListAirline(name)) ConfirmSaveChanges(0, SaveAirline);
    // From here on the airline is an ordinary one: its name is fixed and later applies don't try
    // to list it again.
    AirlinePage.NewAirline = 0;
    NameEditable(page, false);
    MarkUnchanged(page);
    return true;
}

// The chooser in the Airlines folder; true and the name without ".cfg".
bool ChooseAirline(char* name, int size) {
    char file[260] = {};
    if (!ChooseOpenFile(Owner(), "Select an Airline", file, sizeof file, "*.CFG", "Configuration\0*.CFG\0",
                        Folders.Airlines))
        return false;
    // Removes the extension in either case: ABC.CFG becomes ABC. A name without it is kept as it
    // is.
    const size_t n = std::strlen(file);
    if (n >= 4 && !strcasecmp(file + n - 4, ".cfg")) file[n - 4] = '\0';
    std::snprintf(name, static_cast<size_t>(size), "%s", file);
    return true;
}

// Any result below 1 counts as a failed load and is reported here, so callers just return.
bool LoadChosen(const char* name) {
    if (LoadAirline(name) >= 1) return true;
    char text[200];
    std::snprintf(text, sizeof text, "The airline configuration (%s) was not found", name);
    Tell(text, "Unexpected Error");
    return false;
}

// Clears before it fills, with filling set around both, so showing a record doesn't mark it
// changed.
void ShowRecord(win::HWND page) {
    filling = true;
    ClearAirlinePage(page);
    FillAirlinePage(page);
    filling = false;
}

// Makes the name editable and shows the placeholder, then either starts from a copy of an existing
// airline or from an emptied page.
void CreateAirline(win::HWND page) {
    NameEditable(page, true);
    SetName(NewName);
    ShowName(page, NewName);
    if (Ask("Would you like to base the new airline on an existing airline?", "New Airline")) {
        char name[64];
        if (!ChooseAirline(name, sizeof name)) return;
        if (!LoadChosen(name)) return;
        // The chosen airline's values are now in the record while the page keeps the placeholder
        // name, so the apply writes them under the name typed by then.
        ShowRecord(page);
        ShowName(page, NewName);
        MarkChanged(page);
        // Lets Apply and ListWrittenAirline add the name to the profile's list.
        AirlinePage.NewAirline = 1;
        Enable(page, IdSchedule, true);
        return;
    }
    filling = true;
    ClearAirlinePage(page);
    filling = false;
    ShowName(page, NewName);
    MarkChanged(page);
}

// Takes the airline out of the profile and deletes its file. A file that can't be deleted is
// logged and reported, but the airline still leaves the list.
void DeleteAirline(win::HWND page) {
    const char* name = AirlinePage.Name;
    if (!Loaded(name)) {
        Tell("You must select an airline before you delete it", "Delete Airline");
        return;
    }
    char text[200];
    std::snprintf(text, sizeof text, "Are you sure you want to remove %s from Skyhollow?", name);
    if (!Ask(text, "Delete Airline")) return;
    // The entry is emptied, not removed: the others keep their positions, and ListSlot gives the
    // gap to the next new name.
    for (int i = 0; i < Profile.AirlineCount && i < AirlineListMax; ++i)
        if (!strcasecmp(Profile.Airlines[i], name)) Profile.Airlines[i][0] = '\0';
    filling = true;
    ClearAirlinePage(page);
    filling = false;
    char path[FolderSize + 80];
    std::snprintf(path, sizeof path, "%s%s.cfg", Folders.Airlines, name);
    // Only a plain name is a file of the Airlines folder.
    if (!PlainFileName(name) || win::DeleteFile(path) == 0) {
        LogF("ERROR: airline file not deleted (%s)", path);
        std::snprintf(text, sizeof text, "The airline file of %s could not be deleted.", name);
        Tell(text, "Delete Airline");
    }
    // Must come after the last use of name, which points into AirlinePage.Name and would read as
    // empty from here on.
    SetName("");
    ShowName(page, "");
    MarkUnchanged(page);
    AirlinePage.NewAirline = 0;
    if (SaveProfile() < 0) Tell("profile.cfg could not be written; the airline stays listed there.", "Delete Airline");
}

// Switches to another airline. Choosing comes first, so cancelling the chooser asks nothing about
// unsaved changes.
void SelectAirline(win::HWND page) {
    NameEditable(page, false);
    char name[64];
    if (!ChooseAirline(name, sizeof name)) return;
    // The question has to come before LoadChosen, which replaces the values being edited.
    // Answering no drops them; a failed write stops the switch and keeps them.
    if (airlineChanged) {
        char shown[64] = {};
        win::GetDlgItemText(page, IdNameBox, shown, sizeof shown);
        char text[160];
        std::snprintf(text, sizeof text, "Airline %s was changed, save the changes?", shown);
        // Only a name that is a file of the folder is written to.
        if (Ask(text, "Confirm") && WriteAirlineDefinition(shown) < 0) {
            Tell("The airline file could not be written; the changes are kept.", "Write Airline");
            return;
        }
    }
    if (!LoadChosen(name)) return;
    SetName(name);
    ShowRecord(page);
    MarkUnchanged(page);
    AirlinePage.NewAirline = 0;
    Enable(page, IdSchedule, true);
    ShowName(page, name);
}

// Needs a loaded airline, as the placeholders have no schedule. UseOlderScheduleDialog must run
// first because DialogBox returns only when the dialog is closed.
void OpenSchedule() {
    if (!Loaded(AirlinePage.Name)) {
        Tell("You must select an airline first", "Schedule");
        return;
    }
    // The current schedule dialog on the older schedule file and dialogs.
    UseOlderScheduleDialog();
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(132), Owner(), ::AirlineScheduleProc);
}

// Handles one control notification. Buttons with an action of their own return early; other clicks
// only mark the page changed, and ReadPage picks up their state on apply.
void Command(win::HWND page, int id, unsigned code) {
    if (code == win::BN_CLICKED) {
        switch (id) {
        case IdCreate: CreateAirline(page); return;
        case IdDelete: DeleteAirline(page); return;
        case IdSelect: SelectAirline(page); return;
        case IdSchedule: OpenSchedule(); return;
        case IdPassenger:
        case IdCargo:
        case IdMedical:
            // The record is set before SetRoleButtons, which redraws the buttons from it; in the
            // other order the click would be undone on screen.
            Airline.Role = id == IdPassenger ? 2 : 1;
            Airline.Specialization = id == IdMedical ? 1 : 0;
            MarkChanged(page);
            SetRoleButtons(page);
            return;
        case IdMustMatch:
            Airline.RequiredAc = 1;
            MarkChanged(page);
            return;
        default: break;
        }
        for (const Radio& r : Radios)
            if (r.id == id) {
                // Stored at once for the same reason: SetRoleButtons redraws the radio groups from
                // the record too.
                Airline.*r.field = r.value;
                MarkChanged(page);
                SetRoleButtons(page);
                return;
            }
        MarkChanged(page);
        return;
    }
    if (code == win::CBN_SELCHANGE && (id == IdFo || id == IdFa)) {
        char voice[VoiceSetSize];
        SelectedVoice(page, id, voice, sizeof voice);
        // Picking the voice the record already has is no change. The record itself takes the new
        // voice in ReadPage.
        if (std::strcmp(voice, id == IdFo ? Airline.PreferredFo : Airline.PreferredFa) != 0) MarkChanged(page);
        return;
    }
    if (code == win::EN_CHANGE && (id != IdNameBox || AirlinePage.Creating)) MarkChanged(page);
}

// Starts with no airline: state reset, name read-only, and the schedule button off until an
// airline is loaded.
void OpenPage(win::HWND page) {
    AirlinePage = AirlinePageState{};
    ShowName(page, NoAirline);
    NameEditable(page, false);
    Enable(page, IdSchedule, false);
}

} // namespace

// Empties the controls but leaves the Airline record alone. The edit boxes send EN_CHANGE
// meanwhile, so the callers here set filling around it.
void ClearAirlinePage(win::HWND page) {
    for (const TextField& t : Texts) win::SetDlgItemText(page, t.id, "");
    for (int id : {IdPassenger, IdCargo, IdMedical, IdAllFlights, IdTurbojet}) Check(page, id, false);
    for (const Radio& r : Radios) Check(page, r.id, false);
    for (const Box& b : CheckBoxes) Check(page, b.id, false);
    for (const Box& b : NumberBoxes) win::SetDlgItemText(page, b.id, "0");
    for (int k = 0; k < PayLevelCount; ++k) {
        win::SetDlgItemText(page, PayRateIds[k], "");
        win::SetDlgItemText(page, PayNameIds[k], "");
    }
    win::SendDlgItemMessage(page, IdFo, win::CB_RESETCONTENT, 0, 0);
    win::SendDlgItemMessage(page, IdFa, win::CB_RESETCONTENT, 0, 0);
}

// Shows the Airline record. The voice lists are filled before a voice is selected, since
// SelectVoice can find only what is already in the box.
void FillAirlinePage(win::HWND page) {
    for (int k = 0; k < TextCount; ++k) win::SetDlgItemText(page, Texts[k].id, TextOf(k));
    for (const Box& b : CheckBoxes) Check(page, b.id, Airline.*b.field != 0);
    Check(page, IdAllFlights, Airline.NeedCt == 2);
    Check(page, IdTurbojet, Airline.NeedCt == 1);
    for (const Box& b : NumberBoxes) SetNumber(page, b.id, Airline.*b.field);
    for (int k = 0; k < PayLevelCount; ++k) {
        SetNumber(page, PayRateIds[k], Airline.Pay[k].Amount);
        win::SetDlgItemText(page, PayNameIds[k], Airline.Pay[k].Title);
    }
    FillVoices(page, IdFo, AdminState.FoVoices, AdminState.FoVoiceCount);
    FillVoices(page, IdFa, AdminState.FaVoices, AdminState.FaVoiceCount);
    SelectVoice(page, IdFo, Airline.PreferredFo);
    SelectVoice(page, IdFa, Airline.PreferredFa);
    SetRoleButtons(page);
}

// Checks the role and radio buttons from the record. A Specialization other than 0 shows medical
// whatever the Role; otherwise Role 1 is cargo and any other value passenger, so one of the three
// is always checked.
void SetRoleButtons(win::HWND page) {
    Check(page, IdMedical, Airline.Specialization != 0);
    Check(page, IdCargo, Airline.Specialization == 0 && Airline.Role == 1);
    Check(page, IdPassenger, Airline.Specialization == 0 && Airline.Role != 1);
    for (const Radio& r : Radios) Check(page, r.id, Airline.*r.field == r.value);
}

// Returns 1 when written and -1 for a refused name or a failed write; null is refused too.
int WriteAirlineDefinition(const char* name) {
    // Only a plain name is a file of the Airlines folder.
    if (!name || !UsableName(name)) {
        LogF("ERROR: WriteAirline refused the name (%s)", name ? name : "");
        return -1;
    }
    return WriteAirline(name) == 1 ? 1 : -1;
}

// Adds the airline files under a root to the profile's list and returns how many were new. The
// root is joined directly to the folder name, so it must end in a separator; null searches
// relative to the current folder.
int ListAirlineFiles(const char* root) {
    char folder[AdminPathSize + 32];
    std::snprintf(folder, sizeof folder, "%sSkyhollow\\Airlines\\", root ? root : "");
    char pattern[sizeof folder + 8];
    std::snprintf(pattern, sizeof pattern, "%s*.cfg", folder);
    win::FindData found{};
    win::FindHandle h = win::FindFirstFile(pattern, &found);
    if (!h) return 0;
    int added = 0;
    do {
        const size_t n = std::strlen(found.cFileName);
        // Skips folders, a bare ".cfg", and names too long for a list entry. In a do loop,
        // continue goes to the FindNextFile test, so the search moves on.
        if (found.isDirectory || n <= 4 || n - 4 >= sizeof Profile.Airlines[0]) continue;
        char path[sizeof folder + 260];
        std::snprintf(path, sizeof path, "%s%s", folder, found.cFileName);
        // An airline file names its short name; other .cfg files do not.
        FILE* fp = win::OpenFile(path, "r");
        if (!fp) continue;
        bool airline = false;
        char line[LineBufferSize];
        while (!airline && std::fgets(line, sizeof line, fp)) {
            const char* p = line;
            while (*p == ' ' || *p == '\t') ++p;
            // The character after the key is tested too: "SHORTNAME=ABC" and "shortname = ABC"
            // match, "SHORTNAMES=" does not.
            airline = !strncasecmp(p, "SHORTNAME", 9) && (p[9] == '=' || p[9] == ' ' || p[9] == '\t');
        }
        std::fclose(fp);
        if (!airline) continue;
        char name[AirlineCodeSize];
        // Copies the file name without its last four characters: ABC.cfg has n = 7, so 3 are kept.
        std::snprintf(name, sizeof name, "%.*s", static_cast<int>(n - 4), found.cFileName);
        bool listed = false;
        // ListAirline also returns true for a name already listed, so this separate look keeps
        // such names out of the returned count.
        for (int i = 0; i < Profile.AirlineCount && i < AirlineListMax; ++i)
            if (!strcasecmp(Profile.Airlines[i], name)) listed = true;
        if (listed) continue;
        // A full list ends the search, but FindClose still runs and the airlines added so far
        // stay.
        if (!ListAirline(name)) break;
        ++added;
    } while (win::FindNextFile(h, &found));
    win::FindClose(h);
    return added;
}

// Dialog procedure of the page. It handles opening, control messages, and the sheet's apply and
// cancel; other messages and notifications return 0 for default handling.
win::INT_PTR AirlinePageProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG: OpenPage(page); return 1;
    case win::WM_COMMAND:
        if (!filling) Command(page, win::LOWORD(wParam), win::HIWORD(wParam));
        return 1;
    case win::WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
        if (!hdr) return 1;
        win::LONG_PTR result = win::PSNRET_NOERROR;
        if (hdr->code == win::PSN_APPLY) {
            if (!Apply(page)) result = win::PSNRET_INVALID_NOCHANGEPAGE;
        } else if (hdr->code == win::PSN_RESET) {
            // A new airline still without its name has no file to ask about.
            if (!UsableName(AirlinePage.Name)) airlineChanged = 0;
            // The save question comes first because ListWrittenAirline looks for the file it may
            // have written.
            ConfirmSaveChanges(1, SaveAirline);
            ListWrittenAirline();
        } else {
            return 0;
        }
        // A dialog procedure's return value only says the message was handled; the sheet reads the
        // answer from DWLP_MSGRESULT. PSNRET_INVALID_NOCHANGEPAGE there keeps it open after a
        // refused apply.
        win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, result);
        return 1;
    }
    default: return 0;
    }
}

} // namespace legacy
