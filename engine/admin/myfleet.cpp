// Override definitions: in MSFS mode they are the fleet, and the My Fleet
// page moves them between the active (".cfg") and inactive (".off") sets.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/fleet.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/pages.h"
#include "engine/admin/shell.h"
#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/aircraft.h"
#include "engine/state/folders.h"
#include "engine/state/loadmap.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"

// Reads aircraft override files, either into a fleet slot or into the two lists of the My Fleet
// page. For the page, ResetOverrides fills MyFleetList from the folder, and MarkFleetList draws it
// and notes which entry stands behind each row. The arrows just set or clear pendingMove and
// redraw. Files are renamed when CommitMoves is confirmed, after which the folder is read again;
// CancelMoves clears the marks.
MyFleetState MyFleetList;

namespace {

constexpr int ActiveList = 1393;
constexpr int InactiveList = 1394;
constexpr int ToInactive = 1395;   // "-->"
constexpr int ToActive = 1396;     // "<--"
constexpr int Commit = 1397;
constexpr int Cancel = 1398;

// Ends in a backslash, so a file name or a search pattern can be appended directly.
void OverridesFolder(char* out, int size) {
    scpy(out, size, Folders.RootFolder);
    BoundedCat(out, size, "Skyhollow\\Aircraft\\Overrides\\");
}

// The comparison is exact, capitals included; other text gives 0.
int EngineCode(const char* text) {
    if (!std::strcmp(text, "Jet")) return 1;
    if (!std::strcmp(text, "HeliTurbine")) return 3;
    if (!std::strcmp(text, "Turboprop")) return 5;
    return 0;
}

// What one pass over a file collects. It starts zeroed, so a missing weight counts as 0, and
// hasName tells a missing NAME from an empty one.
struct OverrideValues {
    char name[256];
    int hasName;
    int maxGross;
    int empty;
};

// Called for the keys of a configuration file, with the value still to be read from the shared
// Reader. Other keys are left alone, and a key that appears twice keeps its last value.
void OverrideKey(const char* key, void* ctx) {
    auto* v = static_cast<OverrideValues*>(ctx);
    const bool name = !std::strcmp(key, "NAME");
    const bool gross = !std::strcmp(key, "MAXGROSSWEIGHT");
    const bool empty = !std::strcmp(key, "EMPTYWEIGHT");
    if (!name && !gross && !empty) return;
    ++Reader.Position;
    ReadToken(0);
    if (name) {
        scpy(v->name, sizeof v->name, Reader.Token);
        v->hasName = 1;
    } else {
        const long long n = std::strtoll(Reader.Token, nullptr, 10);
        // Cut to the range of an int before the cast: "3000000000" becomes 2147483647. Text that
        // is no number gives 0, which later earns a warning mark.
        const int w = n > 2147483647LL ? 2147483647 : n < -2147483647LL ? -2147483647 : static_cast<int>(n);
        (gross ? v->maxGross : v->empty) = w;
    }
}

// Adds the files that match the pattern until the table is full. A file that LoadOverrides refuses
// is left out without a message.
void ListOverrides(const char* glob, int active) {
    char pattern[2400];
    OverridesFolder(pattern, sizeof pattern);
    BoundedCat(pattern, sizeof pattern, glob);
    win::FindData fd{};
    win::FindHandle h = win::FindFirstFile(pattern, &fd);
    if (!h) return;
    do {
        if (MyFleetList.Count >= MyFleetMax) break;
        if (!fd.isDirectory) LoadOverrides(fd.cFileName, active);
    } while (win::FindNextFile(h, &fd));
    // Reached after the early break as well, so the search handle is released either way.
    win::FindClose(h);
}


bool AnyPending() {
    for (int i = 0; i < MyFleetList.Count; ++i)
        if (MyFleetList.Entries[i].pendingMove) return true;
    return false;
}

// The entry behind a remembered row of a list, or nullptr.
MyFleetEntry* EntryAt(const int* rows, int row) {
    if (row < 0 || row >= MyFleetMax) return nullptr;
    const int e = rows[row];
    return e >= 0 && e < MyFleetList.Count ? &MyFleetList.Entries[e] : nullptr;
}

void ListNotice(win::HWND page, int id, unsigned code) {
    const bool active = id == ActiveList;
    win::HWND list = win::GetDlgItem(page, id);
    // Other notices of the list also come through here; they leave the remembered row alone and
    // just refresh the arrows.
    if (code == win::LBN_SELCHANGE) {
        const int row = static_cast<int>(win::SendMessage(list, win::LB_GETCURSEL, 0, 0));
        (active ? MyFleetList.ActiveSelected : MyFleetList.InactiveSelected) = row;
    }
    // Clearing the other list leaves one selection on the page, so one arrow at most can apply.
    // LB_SETCURSEL sends no selection notice, so this does not come back here.
    win::SendMessage(win::GetDlgItem(page, active ? InactiveList : ActiveList), win::LB_SETCURSEL,
                     static_cast<win::WPARAM>(-1), 0);
    Enable(page, ToInactive, false);
    Enable(page, ToActive, false);
    const int row = active ? MyFleetList.ActiveSelected : MyFleetList.InactiveSelected;
    const int rows = static_cast<int>(win::SendMessage(list, win::LB_GETCOUNT, 0, 0));
    if (row >= 0 && row < MyFleetMax && rows >= 1) Enable(page, active ? ToInactive : ToActive, true);
}

void Arrow(win::HWND page, int id) {
    const bool toInactive = id == ToInactive;
    MyFleetEntry* e = toInactive ? EntryAt(MyFleetList.ActiveRows, MyFleetList.ActiveSelected)
                                 : EntryAt(MyFleetList.InactiveRows, MyFleetList.InactiveSelected);
    // "-->" asks an active file to leave and takes back an inactive one's
    // move; "<--" the other way round.
    if (e) e->pendingMove = toInactive ? (e->active ? 1 : 0) : (e->active ? 0 : 1);
    // The redraw below empties both lists and with them the selection, so the arrow waits for a
    // new one.
    Enable(page, id, false);
    // Taking back the last planned move turns Commit and Cancel off again.
    const bool pending = AnyPending();
    Enable(page, Commit, pending);
    Enable(page, Cancel, pending);
    MarkFleetList(page);
}

// Answering No returns before anything changes, so the planned moves stay marked and can still be
// committed or cancelled.
void CommitMoves(win::HWND page) {
    int toActive = 0, toInactive = 0;
    for (int i = 0; i < MyFleetList.Count; ++i) {
        const MyFleetEntry& e = MyFleetList.Entries[i];
        if (!e.pendingMove) continue;
        (e.active ? toInactive : toActive) += 1;
    }
    char text[600];
    std::snprintf(text, sizeof text, "Aircraft to make Active: %d.\nAircraft to make Inactive: %d.", toActive,
                  toInactive);
    if (win::MessageBox(AdminShell.MainWindow, text, "Commit Changes?", win::MB_YESNO) != win::IDYES) return;
    char folder[2400];
    OverridesFolder(folder, sizeof folder);
    for (int i = 0; i < MyFleetList.Count; ++i) {
        const MyFleetEntry& e = MyFleetList.Entries[i];
        if (!e.pendingMove) continue;
        char from[2700], to[2700];
        scpy(from, sizeof from, folder);
        BoundedCat(from, sizeof from, e.fileName);
        scpy(to, sizeof to, from);
        const size_t n = std::strlen(to);
        // Swaps the last three characters: "B738.cfg" becomes "B738.off" for an active entry, and
        // the reverse for an inactive one.
        if (n >= 3) std::memcpy(to + n - 3, e.active ? "off" : "cfg", 3);
        char detail[5600];
        std::snprintf(detail, sizeof detail, "Renaming %s to %s", from, to);
        win::MessageBox(AdminShell.MainWindow, detail, "Rename Detail", win::MB_OK);
        // Never over a file of the other set that has the same name.
        const bool done = n >= 3 && win::MoveFile(from, to);
        // One failure does not stop the others; the loop goes on with the next entry.
        if (!done) LogF("Failed renaming %s to %s", from, to);
        win::MessageBox(AdminShell.MainWindow, done ? "Successful Renaming" : "Failed Renaming", "Rename Result",
                        win::MB_OK);
    }
    Enable(page, Commit, false);
    Enable(page, Cancel, false);
    // Must come after the loop, which still walks the entries this rebuilds. Reading the folder
    // anew shows what really happened: a file whose renaming failed is back in its old list
    // without a planned move.
    ResetOverrides();
    MarkFleetList(page);
}

// No file has been touched at this point, so clearing the marks and redrawing is enough.
void CancelMoves(win::HWND page) {
    for (int i = 0; i < MyFleetList.Count; ++i) MyFleetList.Entries[i].pendingMove = 0;
    Enable(page, Commit, false);
    Enable(page, Cancel, false);
    MarkFleetList(page);
}

} // namespace

// Fills a fleet slot from one override file. False means no ".cfg" in the name, no slot, a failed
// load or a weight below its limit; in the last case the slot has been filled all the same.
bool ReadOverrideFile(int slot, const char* fileName) {
    char name[260], upper[260];
    scpy(name, sizeof name, fileName);
    scpy(upper, sizeof upper, fileName);
    // The search for the extension and LoadAircraft use the copy in capitals, while the mapping
    // and the folder name keep the file's own spelling. Both are cut at the same offset, which is
    // 4 for "B738.cfg".
    MakeUpper(upper);
    char* dot = std::strstr(upper, ".CFG");
    if (!dot) return false;
    const size_t cut = static_cast<size_t>(dot - upper);
    *dot = '\0';
    name[cut] = '\0';
    FleetEntry* e = FleetSlot(slot);
    if (!e) return false;
    char type[64] = "";
    if (LoadAircraft(type, "", "", upper) != 1) return false;
    // Cleared after the load has succeeded, so a file that cannot be loaded does not wipe the slot
    // here.
    std::memset(static_cast<void*>(e), 0, sizeof *e);
    scpy(e->type, sizeof e->type, AcConfig.Type);
    // Mapping is shared, and a name left from an earlier aircraft would otherwise pass for this
    // one's. Without a mapped name the aircraft's own is used.
    Mapping.Name[0] = '\0';
    if (LoadMapping(name, "") == 1 && Mapping.Name[0]) scpy(e->name, sizeof e->name, Mapping.Name);
    else scpy(e->name, sizeof e->name, AcConfig.Name);
    if (AcConfig.Reg[0]) {
        BoundedCat(e->name, sizeof e->name, " ");
        BoundedCat(e->name, sizeof e->name, AcConfig.Reg);
        char suffix[32] = "_";
        BoundedCat(suffix, sizeof suffix, AcConfig.Reg);
        // With registration N12, "B738_N12" is cut to "B738". LoadMapping has to run before this,
        // since it is given the name with its registration.
        if (char* at = std::strstr(name, suffix)) *at = '\0';
    }
    scpy(e->folderName, sizeof e->folderName, name);
    scpy(e->registration, sizeof e->registration, AcConfig.Reg);
    e->maxGrossWeight = AcConfig.MaxGrossWeight;
    e->emptyWeight = AcConfig.EmptyWeight;
    e->engineType = EngineCode(AcConfig.EngineType);
    // Both weights are checked before returning, so a file that lacks the two of them gets both
    // log lines.
    bool good = true;
    if (e->maxGrossWeight < 2000) {
        LogF("Override file failure - %s - Max Gross not set.", e->folderName);
        good = false;
    }
    if (e->emptyWeight < 1000) {
        LogF("Override file failure - %s - Empty Weight not set.", e->folderName);
        good = false;
    }
    return good;
}

// Adds one file to the page's table. A full table, a file that does not open or one without a NAME
// gives false and takes no entry.
bool LoadOverrides(const char* fileName, int active) {
    if (MyFleetList.Count >= MyFleetMax) return false;
    char path[2700];
    OverridesFolder(path, sizeof path);
    BoundedCat(path, sizeof path, fileName);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return false;
    OverrideValues v{};
    ForEachConfigLine(fp, OverrideKey, &v);
    std::fclose(fp);
    if (!v.hasName) return false;
    MyFleetEntry& e = MyFleetList.Entries[MyFleetList.Count++];
    scpy(e.fileName, sizeof e.fileName, fileName);
    scpy(e.displayName, sizeof e.displayName, v.name);
    e.active = active;
    e.pendingMove = 0;
    // A sum of two flags: 1 for a maximum gross weight below 500, 2 for an empty weight below 200.
    // Weights of 400 and 150 give 3, shown as " [!!!]"; a low empty weight alone gives 2, shown as
    // " [!!]".
    e.warningLevel = (v.maxGross < 500 ? 1 : 0) + (v.empty < 200 ? 2 : 0);
    return true;
}

// Rebuilds the table from the folder and so drops planned moves. The active files are read first,
// so if the table fills up it is inactive ones that are left out.
void ResetOverrides() {
    MyFleetList.Count = 0;
    for (MyFleetEntry& e : MyFleetList.Entries) e.active = e.pendingMove = e.warningLevel = 0;
    ListOverrides("*.cfg", 1);
    ListOverrides("*.off", 0);
}

// Redraws both lists from the table and records the entry behind each row. EntryAt relies on these
// rows, so they must be filled in the same order as the list boxes.
void MarkFleetList(win::HWND page) {
    win::HWND active = win::GetDlgItem(page, ActiveList);
    win::HWND inactive = win::GetDlgItem(page, InactiveList);
    win::SendMessage(active, win::LB_RESETCONTENT, 0, 0);
    win::SendMessage(inactive, win::LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < MyFleetMax; ++i) MyFleetList.ActiveRows[i] = MyFleetList.InactiveRows[i] = -1;
    static const char* const Marks[4] = {"", " [!]", " [!!]", " [!!!]"};
    int activeRows = 0, inactiveRows = 0;
    for (int i = 0; i < MyFleetList.Count; ++i) {
        const MyFleetEntry& e = MyFleetList.Entries[i];
        char text[300];
        std::snprintf(text, sizeof text, "%s%s", e.displayName, Marks[e.warningLevel & 3]);
        // The list shows where a file would be after a commit: an active entry with a planned move
        // appears among the inactive ones, and an inactive one with a planned move among the
        // active.
        const bool shownActive = e.active ? !e.pendingMove : e.pendingMove;
        win::SendMessage(shownActive ? active : inactive, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text));
        if (shownActive) MyFleetList.ActiveRows[activeRows++] = i;
        else MyFleetList.InactiveRows[inactiveRows++] = i;
    }
}

win::INT_PTR MyFleetProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG:
        ReportWriteFailure();
        // No row is remembered from an earlier opening, since the lists are about to be filled
        // anew.
        MyFleetList.ActiveSelected = MyFleetList.InactiveSelected = -1;
        for (int id : {ToInactive, ToActive, Commit, Cancel}) Enable(page, id, false);
        ResetOverrides();
        MarkFleetList(page);
        return 1;
    case win::WM_COMMAND: {
        const int id = win::LOWORD(wParam);
        const unsigned code = win::HIWORD(wParam);
        if (id == ActiveList || id == InactiveList) ListNotice(page, id, code);
        else if (code == win::BN_CLICKED && (id == ToInactive || id == ToActive)) Arrow(page, id);
        else if (code == win::BN_CLICKED && id == Commit) CommitMoves(page);
        else if (code == win::BN_CLICKED && id == Cancel) CancelMoves(page);
        return 1;
    }
    case win::WM_NOTIFY:
        // Nothing to apply: only "Commit" changes files.
        win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, win::PSNRET_NOERROR);
        return 1;
    case win::WM_HELP: return 1;
    default: return 0;
    }
}
