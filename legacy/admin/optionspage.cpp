/*
 * Fills the options page from the older profile, follows the pilot's edits and writes the profile
 * back when the sheet applies. OptionsPageProc receives the messages: Fill() loads the controls,
 * Command() reacts to them, and Apply() runs ReadPage() before the save. Edits and most ticks stay
 * in the controls until the apply, while unit buttons, the seaplane tick and the two combos go
 * into the profile at once. The flag profileChanged ties these together, since an apply without it
 * does nothing. The pilot dialogs are the shell's own, so the older pilot table is copied into the
 * shell's before a message and taken back after it.
 */
#include "legacy/admin/optionspage.h"

#include <cstdio>
#include <cstring>

#include "engine/admin/profilepage.h"
#include "engine/admin/shell.h"
#include "engine/core/strings.h"
#include "engine/state/profile.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/airportrebuild.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/pilotdialogs.h"
#include "legacy/admin/sheet.h"
#include "legacy/common/config.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/process.h"
#include "platform/win/propsheet.h"

namespace legacy {

namespace {

// A percentage is kept as whole tenths, so 125 in the profile stands for 12.5 on the page; the
// message is shown when the typed value is refused.
struct PercentRow {
    int id;
    int32_t LegacyProfile::*value;
    const char* message;
};
const PercentRow PercentRows[5] = {
    {1088, &LegacyProfile::FailurePct, "Mechanical Failure Percent must be between 0.0 and 100.0"},
    {1089, &LegacyProfile::BirdStrikePct, "Bird Strike Percent must be between 0.0 and 100.0"},
    {1090, &LegacyProfile::BlownTirePct, "Blown Tire Percent must be between 0.0 and 100.0"},
    {1091, &LegacyProfile::CargoShiftPct, "Cargo Shift Percent must be between 0.0 and 100.0"},
    {1010, &LegacyProfile::CabinPct, "Cabin Emergency Percent must be between 0.0 and 100.0"},
};

// Pairs a check box with its profile field, which Fill() shows and ReadPage() stores as 1 or 0.
struct CheckRow {
    int id;
    int32_t LegacyProfile::*value;
};
// In the order the apply reads them.
const CheckRow CheckRows[12] = {
    {1014, &LegacyProfile::ShowFault},  {1068, &LegacyProfile::NoWarning},  {1067, &LegacyProfile::Background},
    {1083, &LegacyProfile::Seaplanes},  {1076, &LegacyProfile::EnableGpws}, {1077, &LegacyProfile::NoLoad},
    {1079, &LegacyProfile::NoLoadFuel}, {1078, &LegacyProfile::SimLoad},    {1080, &LegacyProfile::NoFo},
    {1081, &LegacyProfile::NoFa},       {1084, &LegacyProfile::RequireGate}, {1082, &LegacyProfile::PaxPrompt},
};

// Index i in these three lists is row i of PaxTiming and PreloadPct. The ids are not consecutive,
// so the order matters: row 2 has its count in 1016 and its ticks in 1022.
const int PaxCountIds[5] = {1011, 1013, 1016, 1017, 1024};
const int PaxTickIds[5] = {1012, 1021, 1022, 1023, 1025};
const int PreloadIds[5] = {1092, 1093, 1094, 1095, 1096};

// Several buttons share one field and differ in the value they store: a click on 1064 sets
// Distance to 2, one on 1066 sets it to 0.
struct RadioRow {
    int id;
    int32_t LegacyProfile::*value;
    int stored;
};
const RadioRow RadioRows[13] = {
    {1060, &LegacyProfile::Weight, 1},   {1061, &LegacyProfile::Weight, 0},   {1063, &LegacyProfile::Speed, 1},
    {1062, &LegacyProfile::Speed, 0},    {1064, &LegacyProfile::Distance, 2}, {1065, &LegacyProfile::Distance, 1},
    {1066, &LegacyProfile::Distance, 0}, {1069, &LegacyProfile::Altitude, 1}, {1070, &LegacyProfile::Altitude, 0},
    {1073, &LegacyProfile::Liquid, 0},   {1072, &LegacyProfile::Liquid, 1},   {1074, &LegacyProfile::Liquid, 2},
    {1071, &LegacyProfile::Liquid, 3},
};

// The edit boxes whose typing marks the page. An edit box left out of this list would not set
// profileChanged, and Apply() would then skip what was typed there.
const int EditIds[] = {1006, 1007, 1088, 1089, 1090, 1091, 1010, 1092, 1093, 1094, 1095, 1096, 1011, 1012,
                       1013, 1021, 1016, 1022, 1017, 1023, 1024, 1025, 1018};

// Set while the page fills its own controls, whose notifications are no
// change of the pilot's.
bool filling = false;

win::HWND Owner() { return AdminShell.MainWindow; }

void TellChanged(win::HWND page) { win::PropSheet_Changed(win::GetParent(page), page); }
void TellUnchanged(win::HWND page) { win::PropSheet_UnChanged(win::GetParent(page), page); }

// Sets both marks: profileChanged lets Apply() do its work, and the message to the sheet makes its
// Apply button available.
void MarkChanged(win::HWND page) {
    if (filling) return;
    profileChanged = 1;
    TellChanged(page);
}

void SetInt(win::HWND page, int id, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    win::SetDlgItemText(page, id, text);
}

int ReadInt(win::HWND page, int id) {
    char text[32] = {};
    win::GetDlgItemText(page, id, text, sizeof text);
    return TextNumber(text);
}

// Only the value 1 shows as ticked. Any other value shows as unticked, and the next successful
// read of the page stores it as 0.
void Check(win::HWND page, int id, int32_t value) {
    win::CheckDlgButton(page, id, value == 1 ? win::BST_CHECKED : win::BST_UNCHECKED);
}

int Checked(win::HWND page, int id) { return win::IsDlgButtonChecked(page, id) == win::BST_CHECKED ? 1 : 0; }

void ShowUnits(win::HWND page) {
    SetUnitButtons(page, Profile.Weight, Profile.Speed, Profile.Altitude, Profile.Liquid, Profile.Distance);
}

// The last remaining pilot cannot be deleted, so this runs after the fill and after the dialogs
// that add or delete one.
void EnableDelete(win::HWND page) {
    win::EnableWindow(win::GetDlgItem(page, 1020), Pilots.Count > 1);
}

// Leaves out empty when nothing is selected, which the callers take as "keep the stored value".
void ComboText(win::HWND page, int id, char* out, int size) {
    out[0] = '\0';
    const win::LRESULT sel = win::SendDlgItemMessage(page, id, win::CB_GETCURSEL, 0, 0);
    if (sel == win::CB_ERR) return;
    // CB_GETLBTEXT is given no buffer size, so the entry goes into a roomy local buffer first and
    // is then cut to the caller's size.
    char text[260] = {};
    win::SendDlgItemMessage(page, id, win::CB_GETLBTEXT, static_cast<win::WPARAM>(sel),
                            reinterpret_cast<win::LPARAM>(text));
    scpy(out, size, text);
}

// The selection is set by the index in the profile's list, which fits only while the combo keeps
// the entries in the order they were added. When the current airline is not in the list, nothing
// is selected.
void FillAirlineCombo(win::HWND page) {
    win::SendDlgItemMessage(page, 1008, win::CB_RESETCONTENT, 0, 0);
    int shown = -1;
    const int count = Profile.AirlineCount < AirlineListMax ? Profile.AirlineCount : AirlineListMax;
    for (int i = 0; i < count; ++i) {
        win::SendDlgItemMessage(page, 1008, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Profile.Airlines[i]));
        if (std::strcmp(Profile.Airlines[i], Profile.CurrentAirline) == 0) shown = i;
    }
    if (shown >= 0) win::SendDlgItemMessage(page, 1008, win::CB_SETCURSEL, static_cast<win::WPARAM>(shown), 0);
}

void TakeAirline(win::HWND page) {
    char text[AirlineCodeSize];
    ComboText(page, 1008, text, 25);
    if (text[0]) scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, text);
}

// The combo line starts with the pilot's number, as FillPilotCombo() writes it: "12 Name" makes 12
// the current number. GetPilotName() follows because it works from the number just set.
void TakePilot(win::HWND page) {
    char text[PilotNameSize + 16];
    ComboText(page, 1009, text, sizeof text);
    if (!text[0]) return;
    Pilots.CurrentNumber = TextNumber(text);
    GetPilotName();
}

// Setting a control's text sends change notifications back to OptionsPageProc during the call;
// filling makes it drop them. The mark is cleared last, so the page starts unchanged.
void Fill(win::HWND page) {
    filling = true;
    FillAirlineCombo(page);
    FillPilotCombo(page, 1009);
    win::SetDlgItemText(page, 1006, Folders.Data);
    win::SetDlgItemText(page, 1007, Folders.Backup);
    for (const PercentRow& r : PercentRows) {
        char text[32];
        std::snprintf(text, sizeof text, "%3.1f", Profile.*r.value / 10.0);
        win::SetDlgItemText(page, r.id, text);
    }
    for (const CheckRow& r : CheckRows) Check(page, r.id, Profile.*r.value);
    for (int i = 0; i < 5; ++i) {
        SetInt(page, PreloadIds[i], Profile.PreloadPct[i]);
        SetInt(page, PaxCountIds[i], Profile.PaxTiming[i][0]);
        SetInt(page, PaxTickIds[i], Profile.PaxTiming[i][1]);
    }
    win::SetDlgItemText(page, 1018, Profile.Font);
    EnableDelete(page);
    ShowUnits(page);
    filling = false;
    profileChanged = 0;
}

void Box(const char* text, const char* caption) { win::MessageBox(Owner(), text, caption, win::MB_OK); }

// Reads every control in order; false at the first refused value (the ones
// before it stay stored).
bool ReadPage(win::HWND page) {
    TakeAirline(page);
    TakePilot(page);
    char text[FolderSize];
    // As much of a folder as the profile keeps: a shorter read would cut a
    // longer stored folder on every apply, and the logbook would move.
    win::GetDlgItemText(page, 1006, text, sizeof text);
    scpy(Folders.Data, sizeof Folders.Data, text);
    win::GetDlgItemText(page, 1007, text, sizeof text);
    scpy(Folders.Backup, sizeof Folders.Backup, text);
    for (const PercentRow& r : PercentRows) {
        win::GetDlgItemText(page, r.id, text, sizeof text);
        // The limits are in tenths: 1000 is 100.0 percent, and a negative result is refused as
        // well.
        const int tenths = ReadPercentTenths(text);
        if (tenths < 0 || tenths > 1000) {
            Box(r.message, "Input Error");
            return false;
        }
        Profile.*r.value = tenths;
    }
    for (const CheckRow& r : CheckRows) Profile.*r.value = Checked(page, r.id);
    // This is only a notice; the apply goes on and both ticks are stored as set.
    if (Profile.PaxPrompt == 1 && Profile.NoLoad != 1)
        Box("Note:  'Prompt for PAX count' is ineffective without 'Supress Auto-Payload' checked", "Warning");
    for (int i = 0; i < 5; ++i) {
        Profile.PaxTiming[i][0] = ReadInt(page, PaxCountIds[i]);
        Profile.PaxTiming[i][1] = ReadInt(page, PaxTickIds[i]);
        // Kept too: what the pilot typed there is not lost on the apply.
        Profile.PreloadPct[i] = ReadInt(page, PreloadIds[i]);
    }
    // An empty font name is stored without a question. Answering No to another font stops the
    // apply, though the values read above are already in the profile.
    win::GetDlgItemText(page, 1018, text, 64);
    if (text[0] && std::strcmp(text, "Courier New") != 0 && std::strcmp(text, "Fixedsys") != 0 &&
        win::MessageBox(Owner(), "Any fonts other than 'Courier New' or 'Fixedsys' may not look optimal.  Accept anyway?",
                        "Which font?", win::MB_YESNO) != win::IDYES)
        return false;
    scpy(Profile.Font, sizeof Profile.Font, text);
    return true;
}

// True when the apply went through (or had nothing to do).
bool Apply(win::HWND page) {
    // The sheet sends its apply notice to pages without edits too; returning true here lets it
    // close without writing the profile.
    if (!profileChanged) return true;
    if (!ReadPage(page)) return false;
    ConfirmSaveChanges(0, ::SaveProfile);
    // A failed write keeps the mark and was shown; the page stays changed.
    if (profileChanged) return false;
    TellUnchanged(page);
    return true;
}

// The dialog is modal, so PilotDialogAdded and PilotDialogDeleted are settled when this returns
// and Command() can read them straight away.
void RunPilotDialog(win::HWND page, int dialog, win::DLGPROC proc) {
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(dialog), page, proc);
}


// Sorts a notification by control id: first the combos, then the edit boxes, and after that only
// button clicks.
void Command(win::HWND page, int id, unsigned code) {
    if (id == 1008 || id == 1009) {
        if (code != win::CBN_SELENDOK) return;
        if (id == 1008) TakeAirline(page);
        else TakePilot(page);
        MarkChanged(page);
        // The choice has to be in the profile before this call, as the career pages are redrawn
        // from it.
        RefreshCareerPages();
        return;
    }
    for (int edit : EditIds)
        if (edit == id) {
            if (code == win::EN_CHANGE || code == win::EN_UPDATE) MarkChanged(page);
            return;
        }
    if (code != win::BN_CLICKED) return;
    for (const RadioRow& r : RadioRows)
        if (r.id == id) {
            // Unit choices are stored on the click because ReadPage() does not read these buttons;
            // ShowUnits() then redraws the groups from the profile.
            Profile.*r.value = r.stored;
            ShowUnits(page);
            MarkChanged(page);
            return;
        }
    // This tick is stored at once, unlike the other check boxes. The test must stand before the
    // CheckRows loop, which also holds 1083 and would only mark the page.
    if (id == 1083) {
        Profile.Seaplanes = Checked(page, 1083);
        MarkChanged(page);
        return;
    }
    for (const CheckRow& r : CheckRows)
        if (r.id == id) {
            MarkChanged(page);
            return;
        }
    switch (id) {
    case 1015:
        RunPilotDialog(page, 133, ChangePilotProc);
        FillPilotCombo(page, 1009);
        break;
    case 1019:
        if (Pilots.Count >= PilotMax) {
            char text[96];
            std::snprintf(text, sizeof text, "The profile already holds %d pilots; no more can be added.", PilotMax);
            Box(text, "Input Error");
            break;
        }
        // The new pilot gets the index after the last one: with three pilots at 0 to 2, slot 3.
        // The flag is cleared first so that an earlier dialog's result is not counted again.
        PilotDialogSlot = Pilots.Count;
        PilotDialogAdded = 0;
        RunPilotDialog(page, 134, NewPilotProc);
        if (PilotDialogAdded && Pilots.Count < PilotMax) {
            ++Pilots.Count;
            FillPilotCombo(page, 1009);
            MarkChanged(page);
        }
        EnableDelete(page);
        break;
    case 1020:
        PilotDialogDeleted = 0;
        RunPilotDialog(page, 154, DeletePilotProc);
        FillPilotCombo(page, 1009);
        if (PilotDialogDeleted) MarkChanged(page);
        EnableDelete(page);
        break;
    case 1087: StartInstaller(page); break;
    case 1097: RebuildAirports(); break;
    case 1330:
        win::DialogBox(AdminResources(), win::MAKEINTRESOURCE(163), page, WeatherOptionsProc);
        // profileChanged is already set here, so only the sheet has to be told.
        if (profileChanged) TellChanged(page);
        break;
    default: break;
    }
}

} // namespace

// The shell's pilot dialogs edit the current Administrator's pilot table:
// the older one's is handed to them and taken back around each message.
void PilotsToShell() {
    ::Pilots = ::PilotTable{};
    ::Pilots.Count = Pilots.Count < PilotMax ? Pilots.Count : PilotMax;
    // All slots are copied, not just the counted ones: a new pilot is entered at index
    // Pilots.Count, which lies beyond the count until Command() raises it.
    for (int i = 0; i < PilotMax; ++i) {
        const LegacyPilot& from = Pilots.Pilots[i];
        ::PilotEntry& to = ::Pilots.Pilots[i];
        to.Id = from.Number;
        scpy(to.Name, sizeof to.Name, from.Name);
        to.Birthday = from.Date;
        to.Rating = from.Rating;
        to.FlightTypePref = from.RolePref;
        to.ThirdCode = from.Spare2;
    }
    ::Pilots.CurrentId = Pilots.CurrentNumber;
    scpy(::Pilots.CurrentName, sizeof ::Pilots.CurrentName, Pilots.CurrentName);
}

void PilotsFromShell() {
    // The old table is kept because a deletion can move pilots to other slots. Spare is therefore
    // looked up by number: pilot 7 moving from index 2 to index 1 keeps its own value, while a
    // number not found gets the default.
    const LegacyPilotTable before = Pilots;
    Pilots.Count = ::Pilots.Count < PilotMax ? ::Pilots.Count : PilotMax;
    for (int i = 0; i < PilotMax; ++i) {
        const ::PilotEntry& from = ::Pilots.Pilots[i];
        LegacyPilot& to = Pilots.Pilots[i];
        to = LegacyPilot{};
        to.Number = from.Id;
        scpy(to.Name, sizeof to.Name, from.Name);
        to.Date = from.Birthday;
        to.Rating = from.Rating;
        to.RolePref = from.FlightTypePref;
        to.Spare2 = from.ThirdCode;
        // The value the shell has no place for follows its pilot.
        for (int k = 0; k < before.Count && k < PilotMax; ++k)
            if (before.Pilots[k].Number == to.Number) to.Spare = before.Pilots[k].Spare;
    }
    // Only the number is taken back from the shell; the current name is obtained again through
    // GetPilotName().
    Pilots.CurrentNumber = ::Pilots.CurrentId;
    GetPilotName();
}

namespace {

// Messages the dialog sends itself while it handles one (its end, say)
// come back here inside the outer call: only the outer one hands the table
// over and takes it back.
int forwarding = 0;

// Runs one message of a shell dialog over the older table: copy out, call the procedure, copy
// back. A nested message goes straight to the procedure, since another copy out would overwrite
// edits the outer call has not yet taken back.
win::INT_PTR ForwardPilotDialog(win::DLGPROC proc, win::HWND d, win::UINT message, win::WPARAM wParam,
                                win::LPARAM lParam) {
    if (forwarding) return proc(d, message, wParam, lParam);
    ++forwarding;
    PilotsToShell();
    PilotDialogs.NewPilotSlot = PilotDialogSlot;
    const win::INT_PTR result = proc(d, message, wParam, lParam);
    PilotsFromShell();
    // The result is moved into the older flags and the shell's are cleared. The older flags stay
    // set through the dialog's later messages until Command() looks at them.
    if (PilotDialogs.PilotAdded) PilotDialogAdded = 1;
    if (PilotDialogs.PilotDeleted) PilotDialogDeleted = 1;
    PilotDialogs.PilotAdded = PilotDialogs.PilotDeleted = 0;
    --forwarding;
    return result;
}

} // namespace

// Adds a backslash only when the start folder is not empty and does not already end in one. With
// an empty folder the program is plain "Installer.exe" and no working folder is passed.
void StartInstaller(win::HWND page) {
    char program[AdminPathSize + 16];
    std::snprintf(program, sizeof program, "%s%sInstaller.exe", AdminState.StartFolder,
                  AdminState.StartFolder[0] && AdminState.StartFolder[std::strlen(AdminState.StartFolder) - 1] != '\\'
                      ? "\\"
                      : "");
    win::PROCESS_INFORMATION info{};
    if (win::CreateProcess(program, "two", AdminState.StartFolder[0] ? AdminState.StartFolder : nullptr, nullptr,
                           &info)) {
        // Closing the handle does not end the installer; it runs on and is not waited for.
        win::CloseHandle(info.hProcess);
        return;
    }
    char text[AdminPathSize + 64];
    std::snprintf(text, sizeof text, "The installer could not be started (%s).", program);
    LogMessage(text);
    win::MessageBox(page, text, "Skyhollow", win::MB_OK);
}

// The slot goes from Command() to the dialog, while the two flags carry the dialog's result back.
int PilotDialogSlot = 0;
int PilotDialogAdded = 0;
int PilotDialogDeleted = 0;

// The leading :: is needed here and in the two procedures below: without it the name would mean
// this very function, which would then forward to itself.
win::INT_PTR ChangePilotProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    return ForwardPilotDialog(::ChangePilotProc, d, message, wParam, lParam);
}
win::INT_PTR NewPilotProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    return ForwardPilotDialog(::NewPilotProc, d, message, wParam, lParam);
}
win::INT_PTR DeletePilotProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    return ForwardPilotDialog(::DeletePilotProc, d, message, wParam, lParam);
}

// The number must come first in the line, because TakePilot() reads it back from the text. If no
// pilot has the current number, nothing is selected, and a later TakePilot() leaves the current
// pilot alone.
void FillPilotCombo(win::HWND page, int id) {
    win::SendDlgItemMessage(page, id, win::CB_RESETCONTENT, 0, 0);
    int shown = -1;
    const int count = Pilots.Count < PilotMax ? Pilots.Count : PilotMax;
    for (int i = 0; i < count; ++i) {
        char line[PilotNameSize + 16];
        std::snprintf(line, sizeof line, "%d %s", Pilots.Pilots[i].Number, Pilots.Pilots[i].Name);
        win::SendDlgItemMessage(page, id, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(line));
        if (Pilots.Pilots[i].Number == Pilots.CurrentNumber) shown = i;
    }
    if (shown >= 0) win::SendDlgItemMessage(page, id, win::CB_SETCURSEL, static_cast<win::WPARAM>(shown), 0);
}

win::INT_PTR OptionsPageProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG:
        Fill(page);
        return 1;
    case win::WM_COMMAND:
        if (!filling) Command(page, win::LOWORD(wParam), win::HIWORD(wParam));
        return 1;
    case win::WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
        if (!hdr) return 1;
        win::LONG_PTR result = win::PSNRET_NOERROR;
        // A refused value keeps the sheet open on this page, so OK does not
        // close it with the pilot's changes unwritten.
        if (hdr->code == win::PSN_APPLY && !Apply(page)) result = win::PSNRET_INVALID_NOCHANGEPAGE;
        else if (hdr->code == win::PSN_RESET) ConfirmSaveChanges(1, ::SaveProfile);
        // The sheet reads the answer to a notification from DWLP_MSGRESULT; the returned 1 only
        // says that the message was handled. Without this line a refused apply would not reach the
        // sheet.
        win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, result);
        return 1;
    }
    case win::WM_HELP: return 1;
    default: return 0;
    }
}

} // namespace legacy
