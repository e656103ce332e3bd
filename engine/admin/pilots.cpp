// The pilot and airline dialogs: Change Pilot Profile (133), New Pilot
// (134), Delete Pilot (154), Employment Application (139) and Change
// Airline and/or Pilot (140).
#include <cstdio>
#include <cstring>

#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/profilepage.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/state/airline.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/world/airline.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"

// Shared by the dialogs below: a mark for each open dialog, the slot a new pilot is written to,
// the name typed in the application, and the marks that a pilot was added or deleted.
PilotDialogState PilotDialogs;

void ResetPilotDialogs() { PilotDialogs = PilotDialogState{}; }

// Set when a change here alters what the dispatch page lists.
int DispatchRefresh = 0;

namespace {

const char* const Months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
const char* const CargoNames[3] = {"Passenger", "Cargo", "Either"};
const char* const CharterNames[3] = {"Scheduled", "Charter", "Either"};

void InputError(const char* text) { win::MessageBox(AdminShell.MainWindow, text, "Input Error", win::MB_OK); }

// Sends one message to a combo, with the text passed as its LPARAM; messages that take no text
// leave it null.
win::LRESULT Combo(win::HWND d, int id, win::UINT msg, win::WPARAM w = 0, const char* text = nullptr) {
    return win::SendDlgItemMessage(d, id, msg, w, reinterpret_cast<win::LPARAM>(text));
}

// Replaces the combo's entries and selects the 0-based entry shown. An index outside the list
// selects nothing, which callers rely on when a stored 1-based code of 0 becomes -1.
void FillCombo(win::HWND d, int id, const char* const* names, int count, int shown) {
    Combo(d, id, win::CB_RESETCONTENT);
    for (int i = 0; i < count; ++i) Combo(d, id, win::CB_ADDSTRING, 0, names[i]);
    if (shown >= 0 && shown < count) Combo(d, id, win::CB_SETCURSEL, static_cast<win::WPARAM>(shown));
}

// The chosen entry's text, "" when none is chosen.
void Chosen(win::HWND d, int id, char* out, int size) {
    // Cleared first so that the early return below leaves an empty string, which callers test for
    // "nothing chosen".
    out[0] = '\0';
    const win::LRESULT sel = Combo(d, id, win::CB_GETCURSEL);
    if (sel == win::CB_ERR) return;
    char text[260] = {};
    win::SendDlgItemMessage(d, id, win::CB_GETLBTEXT, static_cast<win::WPARAM>(sel), reinterpret_cast<win::LPARAM>(text));
    scpy(out, size, text);
}

// 1-based position of the chosen entry among names (matched by exact
// text), 0 when none is chosen or it matches none.
int ChosenIndex(win::HWND d, int id, const char* const* names, int count) {
    // The position is also the stored code: "Cargo" is second in CargoNames and gives 2, which
    // ShowPilot turns back into entry 1. Reordering a name array would therefore change the
    // meaning of saved profiles.
    char text[260];
    Chosen(d, id, text, sizeof text);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(text, names[i]) == 0) return i + 1;
    return 0;
}

void FillAirlines(win::HWND d, int id) {
    Combo(d, id, win::CB_RESETCONTENT);
    for (int i = 0; i < Profile.AirlineCount && i < AirlineNameMax; ++i)
        Combo(d, id, win::CB_ADDSTRING, 0, Profile.Airlines[i]);
    // The start index -1 searches from the top of the list. When the current airline is not
    // listed, no entry is selected and Chosen later gives an empty text.
    const win::LRESULT at = Combo(d, id, win::CB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1), Profile.CurrentAirline);
    if (at != win::CB_ERR) Combo(d, id, win::CB_SETCURSEL, static_cast<win::WPARAM>(at));
}

// The ids of one dialog's shared fields.
struct PersonFields {
    // Name, day and year are edit fields; month, cargo and charter are combos. The index of a
    // check box in bits is its bit number in the pilot's Rating. The shared helpers work for any
    // dialog that supplies these ids.
    int name, day, month, year;
    int bits[4];
    int cargo, charter;
};
const PersonFields ChangeFields = {1092, 1140, 1141, 1142, {1143, 1144, 1145, 1146}, 1147, 1148};
const PersonFields NewFields = {1094, 1153, 1154, 1155, {1156, 1157, 1158, 1159}, 1160, 1161};
const PersonFields ApplicationFields = {1018, 1019, 1009, 1010, {1067, 1068, 1069, 1070}, 1135, 1136};

// Starting values for a person not yet in the table: all four boxes checked, 1 January 1982, and
// "Either" for both preferences.
void ShowDefaults(win::HWND d, const PersonFields& f) {
    for (int i = 0; i < 4; ++i) win::CheckDlgButton(d, f.bits[i], win::BST_CHECKED);
    win::SetDlgItemText(d, f.day, "1");
    win::SetDlgItemText(d, f.year, "1982");
    FillCombo(d, f.month, Months, 12, 0);
    FillCombo(d, f.cargo, CargoNames, 3, 2);
    FillCombo(d, f.charter, CharterNames, 3, 2);
}

// Packs the boxes into a mask, the first box being the lowest bit: the first and third checked
// give 1 + 4 = 5. ShowPilot unpacks Rating the same way.
int ReadBits(win::HWND d, const PersonFields& f) {
    int bits = 0;
    for (int i = 0; i < 4; ++i)
        if (win::IsDlgButtonChecked(d, f.bits[i]) == win::BST_CHECKED) bits |= 1 << i;
    return bits;
}

int ReadInt(win::HWND d, int id) {
    char text[64] = {};
    win::GetDlgItemText(d, id, text, sizeof text);
    return LeadingNumber(text);
}

// The birth day and year checks of dialogs 133 and 134; false after the box.
bool ReadDay(win::HWND d, const PersonFields& f, int* day) {
    *day = ReadInt(d, f.day);
    if (*day < 1 || *day > 31) {
        InputError("Invalid Birth Day");
        return false;
    }
    return true;
}

// Works like ReadDay, but also empties the field after a refusal so that the year has to be typed
// again.
bool ReadYear(win::HWND d, const PersonFields& f, int* year) {
    *year = ReadInt(d, f.year);
    if (*year < 1900 || *year > 2021) {
        InputError("Invalid Birth Year - must be from 1900 to 2021");
        win::SetDlgItemText(d, f.year, "");
        return false;
    }
    return true;
}

// The open mark is cleared along with the dialog, so every path that ends a dialog through here
// leaves the two in step.
void Close(win::HWND d, int* openMark, win::INT_PTR result) {
    *openMark = 0;
    win::EndDialog(d, result);
}

// The career pages of the sheet the Administrator shows, those made.
void RefreshCareerPages() {
    // Pages are recognised by their title, so a page renamed in the sheet must be renamed here too
    // or it is no longer refreshed. A page the sheet has not created yet has a null window and is
    // skipped.
    for (win::HWND w : win::OpenDialogs()) {
        if (!win::IsPropertySheet(w)) continue;
        for (int i = 0; i < win::SheetPageCount(w); ++i) {
            win::HWND p = win::SheetPage(w, i);
            if (!p) continue;
            const std::string title = win::SheetPageTitle(w, i);
            if (title == "Achievements") ShowReputation(p);
            else if (title == "Areas of Concern") ShowAreasOfConcern(p);
            else if (title == "Flight Log") ShowLogHeader(p);
        }
    }
}

// A chosen airline becomes the current one; another airline's CSV log is
// still to be written this run.
void TakeAirline(const char* name) {
    // The name is cut to the size of the stored field before the comparison; otherwise an overlong
    // name would look like a change each time it was chosen.
    char airline[sizeof Profile.CurrentAirline];
    scpy(airline, sizeof airline, name);
    if (std::strcmp(airline, Profile.CurrentAirline) != 0) CsvWritten = 0;
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, airline);
}

// A failed write was shown and keeps the mark, so the page offers it again.
void WriteProfileNow() {
    // The written callback is optional and runs only when saveProfile reports success.
    const SaveTargets& t = *SaveTargetsInUse;
    if (t.saveProfile(&profileChanged) && t.written) t.written();
}

// Clearing Loaded first makes LoadAirline start from an airline marked as not loaded, because the
// current airline may just have changed. ApplyNow calls this through PilotForm and treats a result
// of 2 as a check ride being required.
int CurrentCheckRide() {
    Airline.Loaded = 0;
    LoadAirline();
    if (Options.Percentnode > 0) LoadNodes();
    return Airline.Checkride;
}

// ---- Change Pilot Profile ---------------------------------------------------

int editing = -1;  // the pilot dialog 133 edits

// Birthday is one number in year, month, day order: 19820704 splits into day 4, month 7 and year
// 1982. Months and preference codes are stored from 1 and the combos count from 0, hence the
// subtractions.
void ShowPilot(win::HWND d, const PilotEntry& p) {
    const PersonFields& f = ChangeFields;
    win::SetDlgItemText(d, f.name, p.Name);
    for (int i = 0; i < 4; ++i)
        win::CheckDlgButton(d, f.bits[i], (p.Rating & (1 << i)) ? win::BST_CHECKED : win::BST_UNCHECKED);
    char text[16];
    std::snprintf(text, sizeof text, "%d", p.Birthday % 100);
    win::SetDlgItemText(d, f.day, text);
    std::snprintf(text, sizeof text, "%d", p.Birthday / 10000);
    win::SetDlgItemText(d, f.year, text);
    FillCombo(d, f.month, Months, 12, (p.Birthday / 100) % 100 - 1);
    FillCombo(d, f.cargo, CargoNames, 3, p.FlightTypePref - 1);
    FillCombo(d, f.charter, CharterNames, 3, p.ThirdCode - 1);
}

// Copies the fields into the pilot that ChangePilotProc loaded. All checks come before the first
// write to the entry, so a refused field leaves the pilot unchanged and the dialog open.
void ChangeOk(win::HWND d) {
    if (editing < 0 || editing >= Pilots.Count) return;
    PilotEntry& p = Pilots.Pilots[editing];
    const PersonFields& f = ChangeFields;
    char name[40] = {};
    win::GetDlgItemText(d, f.name, name, sizeof name);
    if (!name[0]) {
        InputError("You can't leave the pilot name blank");
        return;
    }
    const int bits = ReadBits(d, f);
    int day = 0, year = 0;
    if (!ReadDay(d, f, &day)) return;
    int month = ChosenIndex(d, f.month, Months, 12);
    // With no month chosen the pilot keeps the stored one.
    if (month == 0) month = (p.Birthday / 100) % 100;
    if (!ReadYear(d, f, &year)) return;
    scpy(p.Name, sizeof p.Name, name);
    p.Rating = bits;
    p.Birthday = year * 10000 + month * 100 + day;
    // A result of 0 means no choice was made, and the stored preference then stays as it is.
    if (const int cargo = ChosenIndex(d, f.cargo, CargoNames, 3)) p.FlightTypePref = cargo;
    if (const int charter = ChosenIndex(d, f.charter, CharterNames, 3)) p.ThirdCode = charter;
    // The profile is only marked as changed here; unlike ApplyNow, this dialog does not write it.
    profileChanged = 1;
    Close(d, &PilotDialogs.ChangeOpen, 1);
}

// ---- Application ---------------------------------------------------------

void ApplyNow(win::HWND d) {
    const PersonFields& f = ApplicationFields;
    char name[40] = {};
    win::GetDlgItemText(d, f.name, name, sizeof name);
    TrimBlanks(name);
    // Kept even when a later check fails, so the application shows the name again when it is next
    // opened.
    scpy(PilotDialogs.ApplicationName, sizeof PilotDialogs.ApplicationName, name);
    if (!name[0]) {
        InputError("You didn't enter your name!");
        return;
    }
    const int day = ReadInt(d, f.day);
    if (day < 1 || day > 31) {
        InputError("That can't actually be the day you were born!");
        return;
    }
    const int year = ReadInt(d, f.year);
    if (year < 1900 || year > 2009) {
        InputError("That can't actually be the year you were born!");
        return;
    }
    // The table is full: no new pilot can be taken on.
    if (Pilots.Count >= PilotMax) {
        char text[120];
        std::snprintf(text, sizeof text, "The profile already holds %d pilots; no more can be added.", PilotMax);
        InputError(text);
        return;
    }
    // The new number lies above the largest one in use, so it cannot repeat an existing number.
    // With three pilots and 1000 as the largest, it is 1000 + 3 + 455 = 1458; an empty table gives
    // 455.
    int largest = 0;
    for (int i = 0; i < Pilots.Count; ++i)
        if (Pilots.Pilots[i].Id > largest) largest = Pilots.Pilots[i].Id;
    const long id = static_cast<long>(largest) + Pilots.Count + 455;
    if (id > 65535) {
        InputError("No employee number from 0 to 65535 is left for a new pilot.");
        return;
    }
    // A new pilot has no earlier values to keep, so a missing choice becomes January here and
    // "Either" for the two preferences below.
    int month = ChosenIndex(d, f.month, Months, 12);
    if (month == 0) month = 1;
    int cargo = ChosenIndex(d, f.cargo, CargoNames, 3);
    if (cargo == 0) cargo = 3;
    int charter = ChosenIndex(d, f.charter, CharterNames, 3);
    if (charter == 0) charter = 3;
    const int bits = ReadBits(d, f);

    char employer[260];
    Chosen(d, 1008, employer, sizeof employer);
    // This has to come before the check ride question, because the answer is read from the airline
    // that is current at that moment.
    if (employer[0]) TakeAirline(employer);
    const bool checkRide = PilotForm.checkRide() == 2;
    PilotDialogs.ApplicationOpen = 0;
    if (checkRide &&
        win::MessageBox(AdminShell.MainWindow,
                        "Your chosen airline requires that you complete a check ride before flying revenue flights.  "
                        "Do you want to proceed?  Click no to return to the application.",
                        "Warning", win::MB_YESNO) != win::IDYES)
        return;

    // The first free slot is the one at Count. It is cleared before being filled so that nothing
    // from an earlier entry remains, and Count rises only once the entry is complete.
    PilotEntry& p = Pilots.Pilots[Pilots.Count];
    p = PilotEntry{};
    p.Id = static_cast<int>(id);
    scpy(p.Name, sizeof p.Name, name);
    p.Rating = bits;
    p.Birthday = year * 10000 + month * 100 + day;
    p.FlightTypePref = cargo;
    p.ThirdCode = charter;
    // The new pilot becomes the current one before the profile is written and the pages are
    // refreshed, so both work with the new pilot.
    Pilots.CurrentId = p.Id;
    ++Pilots.Count;
    GetPilotName();
    char text[80];
    std::snprintf(text, sizeof text, "You have been assigned employee number %d.", p.Id);
    win::MessageBox(AdminShell.MainWindow, text, "Welcome to the Family!", win::MB_OK);
    WriteProfileNow();
    PilotForm.refresh();
    win::EndDialog(d, 1);
}

} // namespace

// The application and the airline and pilot dialog reach these two routines through this table,
// not by direct calls, so replacing an entry changes both dialogs' behaviour.
PilotDialogForm PilotForm = {CurrentCheckRide, RefreshCareerPages};

// Lists pilots as number and name, such as "1458 Smith". The number must come first, since the
// dialogs recover the pilot from it with LeadingNumber. A negative skipId leaves nobody out.
void FillPilotList(win::HWND dialog, int id, int skipId, bool showCurrent) {
    Combo(dialog, id, win::CB_RESETCONTENT);
    int shown = -1, n = 0;
    for (int i = 0; i < Pilots.Count && i < PilotMax; ++i) {
        const PilotEntry& p = Pilots.Pilots[i];
        if (skipId >= 0 && p.Id == skipId) continue;
        char text[64];
        std::snprintf(text, sizeof text, "%d %s", p.Id, p.Name);
        Combo(dialog, id, win::CB_ADDSTRING, 0, text);
        // n counts the rows added, not the table slots: with the pilot in slot 0 skipped, the one
        // in slot 2 is row 1.
        if (p.Id == Pilots.CurrentId) shown = n;
        ++n;
    }
    if (showCurrent && shown >= 0) Combo(dialog, id, win::CB_SETCURSEL, static_cast<win::WPARAM>(shown));
}

// Closes the gap so that the pilots stay in order in slots 0 to Count - 1. Removing index 1 of
// four moves slots 2 and 3 down, lowers Count to 3 and clears slot 3. Indexes held from before the
// call may then point at another pilot.
void RemovePilotAt(int index) {
    if (index < 0 || index >= Pilots.Count) return;
    for (int i = index; i + 1 < Pilots.Count; ++i) Pilots.Pilots[i] = Pilots.Pilots[i + 1];
    --Pilots.Count;
    Pilots.Pilots[Pilots.Count] = PilotEntry{};
}

// Works in two steps: button 1087 loads the pilot chosen in the list into the fields, and OK
// stores the edited fields.
win::INT_PTR ChangePilotProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        PilotDialogs.ChangeOpen = 1;
        ReportWriteFailure();
        editing = -1;
        FillPilotList(d, 1008, -1, true);
        // OK stays disabled until a pilot has been loaded; editing is -1 until then, which
        // ChangeOk refuses as well.
        win::EnableWindow(win::GetDlgItem(d, win::IDOK), 0);
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    switch (win::LOWORD(wParam)) {
    case 1087: {
        char text[260];
        Chosen(d, 1008, text, sizeof text);
        // With no row chosen, the current pilot is loaded.
        const int index = FindPilot(text[0] ? LeadingNumber(text) : Pilots.CurrentId);
        if (index < 0) {
            InputError("Pilot Not Found");
            return 1;
        }
        // OK uses this remembered index, so choosing another row without pressing the button again
        // does not change which pilot is being edited.
        editing = index;
        win::EnableWindow(win::GetDlgItem(d, win::IDOK), 1);
        ShowPilot(d, Pilots.Pilots[index]);
        return 1;
    }
    case win::IDOK: ChangeOk(d); return 1;
    case win::IDCANCEL: Close(d, &PilotDialogs.ChangeOpen, 0); return 1;
    default: return 0;
    }
}

// Fills the slot that NewPilotSlot names. It leaves Pilots.Count and the current pilot alone and
// reports success through PilotAdded and the dialog result, so counting the new entry is left to
// the code that opened the dialog.
win::INT_PTR NewPilotProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    const PersonFields& f = NewFields;
    if (message == win::WM_INITDIALOG) {
        PilotDialogs.NewOpen = 1;
        ReportWriteFailure();
        win::SetDlgItemText(d, 1093, "");
        win::SetDlgItemText(d, f.name, "");
        win::CheckRadioButton(d, 1151, 1152, 1151);
        ShowDefaults(d, f);
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    if (win::LOWORD(wParam) == win::IDCANCEL) {
        Close(d, &PilotDialogs.NewOpen, 0);
        return 1;
    }
    if (win::LOWORD(wParam) != win::IDOK) return 0;
    const int slot = PilotDialogs.NewPilotSlot;
    // The table holds PilotMax pilots: a slot past it is refused.
    if (slot < 0 || slot >= PilotMax) {
        char text[120];
        std::snprintf(text, sizeof text, "The profile already holds %d pilots; no more can be added.", PilotMax);
        InputError(text);
        return 1;
    }
    char text[64] = {};
    win::GetDlgItemText(d, 1093, text, sizeof text);
    const int id = LeadingNumber(text);
    if (id < 0 || id > 65535) {
        InputError("Employee ID numbers must be from 0 - 65535");
        win::SetDlgItemText(d, 1093, "");
        return 1;
    }
    // Numbers must be unique because the pilot lists and the current pilot are resolved to a table
    // entry by number alone.
    if (FindPilot(id) >= 0) {
        InputError("That Employee ID number has already been used");
        win::SetDlgItemText(d, 1093, "");
        return 1;
    }
    char name[40] = {};
    win::GetDlgItemText(d, f.name, name, sizeof name);
    if (!name[0]) {
        InputError("You can't leave the pilot name blank");
        return 1;
    }
    const int bits = ReadBits(d, f);
    int day = 0, year = 0;
    if (!ReadDay(d, f, &day)) return 1;
    int month = ChosenIndex(d, f.month, Months, 12);
    if (month == 0) month = 1;
    if (!ReadYear(d, f, &year)) return 1;
    int cargo = ChosenIndex(d, f.cargo, CargoNames, 3);
    if (cargo == 0) cargo = 3;
    int charter = ChosenIndex(d, f.charter, CharterNames, 3);
    if (charter == 0) charter = 3;
    // Reached only after every check has passed, so a refused field never leaves a half-filled
    // slot.
    PilotEntry& p = Pilots.Pilots[slot];
    p = PilotEntry{};
    p.Id = id;
    scpy(p.Name, sizeof p.Name, name);
    p.Rating = bits;
    p.Birthday = year * 10000 + month * 100 + day;
    p.FlightTypePref = cargo;
    p.ThirdCode = charter;
    PilotDialogs.PilotAdded = 1;
    profileChanged = 1;
    Close(d, &PilotDialogs.NewOpen, 1);
    return 1;
}

win::INT_PTR DeletePilotProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        PilotDialogs.DeleteOpen = 1;
        ReportWriteFailure();
        // The current pilot is left out of the list, so the pilot in use cannot be chosen for
        // deletion.
        FillPilotList(d, 1162, Pilots.CurrentId, false);
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    if (win::LOWORD(wParam) == win::IDCANCEL) {
        Close(d, &PilotDialogs.DeleteOpen, 0);
        return 1;
    }
    if (win::LOWORD(wParam) != win::IDOK) return 0;
    char text[260];
    Chosen(d, 1162, text, sizeof text);
    // Unlike the change dialog, an empty choice does not fall back to the current pilot; it is
    // reported as not found.
    const int index = text[0] ? FindPilot(LeadingNumber(text)) : -1;
    if (index < 0) {
        InputError("Pilot Not Found");
        return 1;
    }
    char question[120];
    std::snprintf(question, sizeof question, "You are sure you want to delete %s?", Pilots.Pilots[index].Name);
    if (win::MessageBox(AdminShell.MainWindow, question, "Confirm", win::MB_YESNO) == win::IDYES) {
        RemovePilotAt(index);
        PilotDialogs.PilotDeleted = 1;
    }
    // The dialog closes whether the answer was yes or no, and its result is the PilotDeleted mark.
    Close(d, &PilotDialogs.DeleteOpen, PilotDialogs.PilotDeleted);
    return 1;
}

// Only sets up the fields and passes the buttons on; ApplyNow does the checking and ends the
// dialog itself once a pilot has been taken on.
win::INT_PTR EmploymentApplicationProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    const PersonFields& f = ApplicationFields;
    if (message == win::WM_INITDIALOG) {
        PilotDialogs.ApplicationOpen = 1;
        ReportWriteFailure();
        win::SetDlgItemText(d, f.name, PilotDialogs.ApplicationName);
        FillAirlines(d, 1008);
        ShowDefaults(d, f);
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    if (win::LOWORD(wParam) == win::IDOK) {
        ApplyNow(d);
        return 1;
    }
    if (win::LOWORD(wParam) == win::IDCANCEL) {
        Close(d, &PilotDialogs.ApplicationOpen, 0);
        return 1;
    }
    return 0;
}

// Switches airline and pilot together. OK settles the pilot first, then the airline, then stores
// the preferences, and writes the profile before the pages are refreshed.
win::INT_PTR ChangeAirlinePilotProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        PilotDialogs.AirlinePilotOpen = 1;
        ReportWriteFailure();
        FillAirlines(d, 1008);
        Combo(d, 1009, win::CB_RESETCONTENT);
        for (int i = 0; i < Pilots.Count; ++i) Combo(d, 1009, win::CB_ADDSTRING, 0, Pilots.Pilots[i].Name);
        GetPilotName();
        const win::LRESULT at =
            Combo(d, 1009, win::CB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1), Pilots.CurrentName);
        if (at != win::CB_ERR) Combo(d, 1009, win::CB_SETCURSEL, static_cast<win::WPARAM>(at));
        const int current = FindPilot(Pilots.CurrentId);
        // When the current number matches no pilot, both preferences show code 3, "Either".
        const int cargo = current >= 0 ? Pilots.Pilots[current].FlightTypePref : 3;
        const int charter = current >= 0 ? Pilots.Pilots[current].ThirdCode : 3;
        FillCombo(d, 1264, CargoNames, 3, cargo - 1);
        FillCombo(d, 1265, CharterNames, 3, charter - 1);
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    if (win::LOWORD(wParam) == win::IDCANCEL) {
        Close(d, &PilotDialogs.AirlinePilotOpen, 0);
        return 1;
    }
    if (win::LOWORD(wParam) != win::IDOK) return 0;
    char text[260];
    // This list holds names without numbers, so the choice is matched back by name. With nothing
    // chosen the current pilot stays.
    Chosen(d, 1009, text, sizeof text);
    if (text[0]) {
        scpy(Pilots.CurrentName, sizeof Pilots.CurrentName, text);
        // Repeated names: the last such pilot.
        for (int i = 0; i < Pilots.Count; ++i)
            if (std::strcmp(Pilots.Pilots[i].Name, Pilots.CurrentName) == 0) Pilots.CurrentId = Pilots.Pilots[i].Id;
    }
    Chosen(d, 1008, text, sizeof text);
    if (text[0]) TakeAirline(text);
    // Looked up after the choice above, so that the preferences go to the pilot just made current.
    const int current = FindPilot(Pilots.CurrentId);
    if (current >= 0) {
        if (const int cargo = ChosenIndex(d, 1264, CargoNames, 3)) Pilots.Pilots[current].FlightTypePref = cargo;
        if (const int charter = ChosenIndex(d, 1265, CharterNames, 3)) Pilots.Pilots[current].ThirdCode = charter;
    }
    // Marks the airline data as not loaded even if the same airline was chosen again.
    Airline.Loaded = 0;
    WriteProfileNow();
    AirlineEchoOn = 1;
    PilotForm.refresh();
    Close(d, &PilotDialogs.AirlinePilotOpen, 1);
    // The dispatch page is not refreshed here; the mark makes it reload its lists when it is next
    // shown.
    DispatchRefresh = 1;
    return 1;
}
