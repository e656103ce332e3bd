// The Weather and Hazard Options dialog: the weather source with its
// defaults and its test, the device's weather display and the hazards.
#include "engine/admin/weatheroptions.h"

#include <cstdio>
#include <cstring>

#include "engine/admin/dispatch.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pagecontrols.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/core/strings.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/scenery.h"
#include "engine/state/weather.h"
#include "engine/weather/weather.h"
#include "engine/world/externals.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "platform/win/window.h"

// Runs the weather and hazard dialog straight on the global Profile and Options values.
// WM_INITDIALOG takes a snapshot of those values and the two change marks, then fills the
// controls; button clicks go through Command to the defaults, browse and test actions or to the
// two ways out. OK copies the controls into the globals in dependency order and may stop halfway
// with the dialog still open. Cancel therefore relies on the snapshot, not on the globals being
// untouched. The Checks table ties box ids to values for showing, keeping, putting back and
// comparing, while storing is written out by hand in Apply.
int WeatherOptionsOpen = 0;

namespace {

// Shown in the path box when no path is stored. Apply compares the box with this same string to
// turn it back into an empty setting, so both uses must share the one constant.
const char* const EmptyPath = "(The Path to the Data Source is Placed Here)";
constexpr int SourceTestRequest = 1088;

// How a check box shows its value and what it stores.
enum class Shown { NonZero, OnlyOne, WhenZero };
// One row serves ShowValues, KeepValues, PutBackValues and OptionsChanged. Apply does not walk the
// table, so a new row also needs its own line there before a change by the user is stored.
struct CheckRow {
    int id;
    int* value;
    Shown shown;
    // A read-only row is shown but greyed by ShowValues, so the user cannot toggle it here;
    // Checked can still read its state.
    bool readOnly;
};
// The row order is also the index into Kept::values. DisableProtect is the inverted one: a stored
// 0 means the protection is on, so WhenZero shows box 1346 as checked.
const CheckRow Checks[] = {
    {1346, &Options.DisableProtect, Shown::WhenZero, true},
    {1347, &Options.UseLightsToFreezeAi, Shown::OnlyOne, true},
    {1353, &Options.SingleEnginePrecipFail, Shown::OnlyOne, true},
    {1376, &Options.VoicetextSeconds, Shown::NonZero, true},
    {1086, &Options.EnforceInspections, Shown::NonZero, true},
    {1069, &Profile.CollisionDetect, Shown::OnlyOne, false},
    {1070, &Options.CollisionsNeedInspection, Shown::NonZero, true},
    {1071, &Profile.HazardIce, Shown::NonZero, false},
    {1349, &Options.EnablePrecipFromClouds, Shown::NonZero, true},
    {1072, &Profile.HazardRwy, Shown::NonZero, false},
    {1348, &Options.SnowtarInfluencesBraking, Shown::NonZero, true},
    {1822, &Profile.HazardBrakes, Shown::NonZero, false},
    {1076, &Profile.HazardCB, Shown::NonZero, false},
    {1350, &Options.EnableEngineFailureInCat, Shown::NonZero, true},
    {1821, &Profile.HazardDeIce, Shown::NonZero, false},
    {1351, &Options.GroundIceDuringTaxi, Shown::NonZero, true},
    {1352, &Options.EnableDesignatedDeicing, Shown::NonZero, true},
};

struct Tip {
    int id;
    const char* text;
};
// A doubled & stands for one visible ampersand, since Win32 text controls take a single & as a
// prefix mark. Ids 1359 to 1361 have tips but no row in Checks, because they form one three-way
// choice.
const Tip Tips[] = {
    {1071, "Engines that ingest chilled precipitation can fail."},
    {1349, "Chilled precipitation can come from cold clouds - not only rain && snow."},
    {1072, "Contaminated ground surfaces can cause aircraft to skid or lose traction."},
    {1348, "SNOWTARs or other METAR-based wx descriptions can be used to decide if airport surfaces are "
           "contaminated."},
    {1822, "Abusing brakes - or tires in general - can cause brake failures."},
    {1076, "Flying into thunderstorms can cause enhanced aircraft frame buffeting, and lead to engine && system "
           "failures."},
    {1350, "Flying in Clear Air Turbulence can lead to engine flameouts."},
    {1821, "Ice can collect on the ground and in the air to affect aircraft engines and control systems."},
    {1351, "Ground Ice can form and collect on aircraft even during taxi out."},
    {1352, "Ground Deicing can occur off-stand at remote designated deicing facilities (DDFs)."},
    {1346, "While taxiing, nearby ground traffic which may collide with you will be frozen."},
    {1347, "When your Landing && Taxi Lights are off, ground traffic will not be frozen."},
    {1353, "Normally, Skyhollow will not fail an aircraft's single engine.  Enable this setting to live on the "
           "edge...."},
    {1376, "FO and FA dialog will be displayed on screen as text in a green box."},
    {1086, "If damage to the aircraft occurs, you will not be able to continue flying after going IN."},
    {1069, "Collisions with SimObjects in air and on the ground will be modeled, although the simulator will not "
           "end."},
    {1359, "These collisions will only be noted as a message on the Vexu. No A/C damage will result."},
    {1360, "These collisions may cause damage to A/C systems."},
    {1361, "These collisions may cause damage to A/C systems and A/C control surfaces."},
    {1070, "These collisions can lead to A/C inspections - you will not be able to continue flying after going "
           "IN."},
};

// What the dialog may change, as it was when it opened: Cancel puts it back.
struct Kept {
    // One slot per row of Checks, at the same index; the size follows the table, so adding a row
    // needs no change here.
    int values[sizeof Checks / sizeof Checks[0]];
    int format, source, show, stale, consequence;
    char data[sizeof Profile.MetarData];
    char type[sizeof Profile.MetarType];
    char dataFile[sizeof Profile.MetarFormat2Folder];
    // The change marks are kept with the values, so that Cancel can also take back a mark a click
    // in this dialog has set.
    int32_t profileMark, settingsMark;
};
Kept AtOpening;

// Must run before any control can write to the globals, since a later snapshot would already hold
// changed values. The array sizes come from the Profile fields themselves, so the memcpy calls
// copy each field whole.
void KeepValues() {
    Kept& k = AtOpening;
    for (size_t i = 0; i < sizeof Checks / sizeof Checks[0]; ++i) k.values[i] = *Checks[i].value;
    k.format = Profile.MetarFormat;
    k.source = Profile.MetarSource;
    k.show = Profile.MetarShow;
    k.stale = Profile.MetarStale;
    k.consequence = Profile.CollisionConsequence;
    std::memcpy(k.data, Profile.MetarData, sizeof k.data);
    std::memcpy(k.type, Profile.MetarType, sizeof k.type);
    std::memcpy(k.dataFile, Profile.MetarFormat2Folder, sizeof k.dataFile);
    k.profileMark = profileChanged;
    k.settingsMark = settingsChanged;
}

// The mirror of KeepValues: a field added to one must be added to the other, or Cancel would leave
// it changed or lose it.
void PutBackValues() {
    const Kept& k = AtOpening;
    for (size_t i = 0; i < sizeof Checks / sizeof Checks[0]; ++i) *Checks[i].value = k.values[i];
    Profile.MetarFormat = k.format;
    Profile.MetarSource = k.source;
    Profile.MetarShow = k.show;
    Profile.MetarStale = k.stale;
    Profile.CollisionConsequence = k.consequence;
    std::memcpy(Profile.MetarData, k.data, sizeof k.data);
    std::memcpy(Profile.MetarType, k.type, sizeof k.type);
    std::memcpy(Profile.MetarFormat2Folder, k.dataFile, sizeof k.dataFile);
    profileChanged = k.profileMark;
    settingsChanged = k.settingsMark;
}

// Compares the live values with the snapshot, so it tells something only after Apply has stored
// the controls. CollisionDetect is left out of the comparison; the other Profile rows of the table
// count like the Options rows.
bool OptionsChanged() {
    for (size_t i = 0; i < sizeof Checks / sizeof Checks[0]; ++i)
        if (Checks[i].value != &Profile.CollisionDetect && *Checks[i].value != AtOpening.values[i]) return true;
    return false;
}

void Box(const char* text, const char* caption) { win::MessageBox(AdminShell.MainWindow, text, caption, win::MB_OK); }

// The modes differ for values other than 0 and 1: a stored 2 shows as checked under NonZero but as
// unchecked under OnlyOne.
bool ShownChecked(const CheckRow& r) {
    const int v = *r.value;
    switch (r.shown) {
    case Shown::OnlyOne: return v == 1;
    case Shown::WhenZero: return v == 0;
    default: return v != 0;
    }
}

// The program of the combo's text, or -1.
int ChosenProgram(win::HWND d) {
    char text[260] = {};
    win::GetDlgItemText(d, 1060, text, sizeof text);
    // Matches the shown text by name and case, so with two entries of the same name the first
    // wins. The second bound keeps the index inside the arrays should Count exceed
    // ExternalWeatherMax.
    for (int i = 0; i < ExternalWeatherList.Count && i < ExternalWeatherMax; ++i)
        if (std::strcmp(ExternalWeatherList.Name[i], text) == 0) return i;
    return -1;
}

void FillPrograms(win::HWND d) {
    LoadExternals();
    // Emptied first, so that filling again does not double the entries.
    win::SendDlgItemMessage(d, 1060, win::CB_RESETCONTENT, 0, 0);
    int shown = -1;
    for (int i = 0; i < ExternalWeatherList.Count && i < ExternalWeatherMax; ++i) {
        win::SendDlgItemMessage(d, 1060, win::CB_ADDSTRING, 0,
                                reinterpret_cast<win::LPARAM>(ExternalWeatherList.Name[i]));
        // The first entry whose kind equals the stored type is selected. The list index doubles as
        // the combo index, which holds as long as the combo keeps the order in which the strings
        // are added.
        if (shown < 0 && std::strcmp(ExternalWeatherList.Kind[i], Profile.MetarType) == 0) shown = i;
    }
    // With no usable path stored (fewer than 2 characters) the first program is offered, whatever
    // the type says; with an empty list nothing is selected.
    if (std::strlen(Profile.MetarData) < 2) shown = ExternalWeatherList.Count > 0 ? 0 : -1;
    if (shown >= 0) win::SendDlgItemMessage(d, 1060, win::CB_SETCURSEL, shown, 0);
}

void ShowValues(win::HWND d) {
    win::SetDlgItemText(d, 1018, Profile.MetarData[0] ? Profile.MetarData : EmptyPath);
    // Format 1 is a folder of weather files; every other value shows as a single file. Each pair
    // of buttons is set from one test and its opposite, so exactly one of the two is on.
    Check(d, 1063, Profile.MetarFormat == 1);
    Check(d, 1065, Profile.MetarFormat != 1);
    win::SetDlgItemText(d, 1019, Profile.MetarType[0] ? Profile.MetarType : "(none)");
    Check(d, 1066, Profile.MetarSource == 0);
    Check(d, 1067, Profile.MetarSource != 0);
    Check(d, 1068, Profile.MetarShow == 0);
    Check(d, 1079, Profile.MetarShow != 0);
    win::SetDlgItemInt(d, 1010, static_cast<win::UINT>(Profile.MetarStale), 1);
    for (const CheckRow& r : Checks) {
        Check(d, r.id, ShownChecked(r));
        if (r.readOnly) win::EnableWindow(win::GetDlgItem(d, r.id), 0);
    }
    const int consequence = Profile.CollisionConsequence;
    // The stored 0, 1 or 2 maps to ids 1359, 1360 and 1361. A value outside that range leaves all
    // three clear, and Apply then keeps it.
    for (int i = 0; i < 3; ++i) Check(d, 1359 + i, consequence == i);
}

void Open(win::HWND d) {
    ReportWriteFailure();
    WeatherOptionsOpen = 1;
    // Comes before the controls are filled, so the snapshot holds the values as the page left
    // them.
    KeepValues();
    FillPrograms(d);
    ShowValues(d);
    for (const Tip& t : Tips) ShowTip(t.id, d, t.text);
}

// Fills the controls only; nothing reaches Profile until OK. The path is expanded here because
// Apply stores the box's text as it stands.
void Defaults(win::HWND d) {
    const int i = ChosenProgram(d);
    if (i < 0) {
        Box("You will need to supply a path to a file or folder of METARS below, as well as a name.", "Note");
        return;
    }
    char path[260];
    ExpandWeatherPath(ExternalWeatherList.Path[i], path, sizeof path);
    win::SetDlgItemText(d, 1018, path);
    win::SetDlgItemText(d, 1019, ExternalWeatherList.Kind[i]);
    const bool folder = ExternalWeatherList.Number[i] != 0;
    Check(d, 1063, folder);
    Check(d, 1065, !folder);
}

void Browse(win::HWND d) {
    if (Checked(d, 1063)) {
        // The pickers' results are read from AdminShell, SharedPath for a folder and
        // LastChosenFile for a file; a refused picker leaves the path box alone.
        if (BrowseFolder("Select the Folder where your WX Metar files are"))
            win::SetDlgItemText(d, 1018, AdminShell.SharedPath);
    } else {
        char initial[260] = {};
        win::GetDlgItemText(d, 1018, initial, sizeof initial);
        char name[260] = {};
        // The filter is a list of null-ended strings, and the literal's own terminator after the
        // written \0 supplies the empty string that ends it.
        if (ChooseOpenFile("Select a File Containing Metars", name, sizeof name, initial, "Weather file\0*.*\0"))
            win::SetDlgItemText(d, 1018, AdminShell.LastChosenFile);
    }
    profileChanged = 1;
}

bool MetarFound(int rc) { return rc >= 1; }

void TestSource(win::HWND d) {
    char text[260] = {};
    win::GetDlgItemText(d, 1018, text, sizeof text);
    char path[WeatherDataFileSize] = {};
    // A leading ".\" means the root folder: ".\Data\wx.txt" becomes RootFolder followed by
    // "Data\wx.txt". The backslash is dropped with the dot, so RootFolder has to end in one.
    if (std::strncmp(text, ".\\", 2) == 0) {
        scpy(path, sizeof path, Folders.RootFolder);
        BoundedCat(path, sizeof path, text + 2);
    } else if (text[0] == '\\' || (text[0] && text[1] == ':')) {
        scpy(path, sizeof path, text);
    } else {
        // Asked before any shared state is touched, so a No can return without putting anything
        // back.
        if (win::MessageBox(AdminShell.MainWindow,
                            "That does not appear to be a valid path name, do you want to continue with the test?",
                            "Question", win::MB_YESNO) != win::IDYES)
            return;
        scpy(path, sizeof path, text);
    }
    // A failed read turns the file source off for the run; a test of a
    // source not yet in use must not. Nor may a METAR the source in use
    // left in the cache answer for the source under test, or one the test
    // read stay there as that source's.
    const int sourceFailed = Weather.FileSourceFailed;
    const int fileDate = Weather.WeatherFileDate, fileTime = Weather.WeatherFileTime;
    // Static keeps the copy of the cache off the stack. The assignment stands apart from the
    // declaration because a static initializer would run only for the first test.
    static MetarCacheState cacheBefore;
    cacheBefore = MetarCache;
    auto read = [&](const char* icao) {
        PurgeCachedMetar(1, icao);
        return MetarFound(GetMetarFromSource(SourceTestRequest, icao, path, WeatherDataFile()));
    };
    bool valid;
    if (Checked(d, 1063)) {
        // The test works with the format of the button, not the stored one. It stays set after the
        // test until OK stores the button's choice or Cancel puts the old value back.
        Profile.MetarFormat = 1;
        valid = FindLatestWxFile(path) == 1;
    } else {
        Profile.MetarFormat = 2;
        // Opened only to see whether it can be read, and closed at once.
        FILE* fp = win::OpenFile(path, "rt");
        valid = fp != nullptr;
        if (fp) std::fclose(fp);
        // The file under test is the one read, as the folder's newest is.
        if (valid) scpy(WeatherDataFile(), WeatherDataFileSize, path);
    }
    bool found = false;
    if (valid) {
        // The assignment inside the condition is meant: the loop ends at the first station found,
        // and found stays false when none of the five is there.
        for (const char* icao : {"KJFK", "KPDX", "EGLL", "KDEN", "RJAA"})
            if ((found = read(icao))) break;
        if (!found) {
            char airport[16] = {};
            DispatchDepartureAirport(airport, sizeof airport);
            // The departure airport is tried first, then the latest open entry; if both give fewer
            // than 3 characters, no further read is made.
            if (std::strlen(airport) < 3) LatestOpenEntry(airport, sizeof airport);
            if (std::strlen(airport) >= 3) found = read(airport);
        }
    }
    // Reached on every path since the snapshot, as nothing returns in between. An early return
    // added above would leave the test's failure flag and cached METARs in use.
    Weather.FileSourceFailed = sourceFailed;
    Weather.WeatherFileDate = fileDate;
    Weather.WeatherFileTime = fileTime;
    MetarCache = cacheBefore;
    if (!valid) {
        Box("The pathname you supplied does not appear to contain a valid data source.", "Configuration Error");
    } else if (!found) {
        Box("Your Data Source was found but could not find a METAR for KJFK, EGLL, KPDX, KDEN, RJAA, or the current "
            "departure airport.",
            "Possible Problem");
    } else if (ParseMetar(0) < 1) {
        Box("Your Data Source was found but could not parse the METAR information.", "Possible Problem");
    } else {
        Box("Congratulations!  Your Data Source was Found and is Readable!", "Success!");
    }
}

// A check box that needs another setting on: false (after the box, with
// the box cleared) when it is checked without it.
bool Requires(win::HWND d, int id, int* value, bool allowed, const char* message) {
    const bool on = Checked(d, id);
    // An unchecked box passes whatever allowed says and stores 0; a refused one leaves *value
    // alone. With Engine Icing off and 1349 checked, the first OK shows the message and clears the
    // box, and the next OK gets past this test.
    if (on && !allowed) {
        Box(message, "Configuration Error");
        Check(d, id, false);
        return false;
    }
    *value = on ? 1 : 0;
    return true;
}

// OK: every check in order; false leaves the dialog open with the values
// stored so far.
bool Apply(win::HWND d) {
    // Room for 8 characters and the terminator; a longer name is cut by GetDlgItemText.
    char name[9] = {};
    win::GetDlgItemText(d, 1019, name, sizeof name);
    if (!name[0]) {
        Box("You must supply a name of your choice for this data source", "Input Error");
        return false;
    }
    char data[256] = {};
    win::GetDlgItemText(d, 1018, data, sizeof data);
    if (std::strcmp(data, EmptyPath) == 0) data[0] = '\0';
    scpy(Profile.MetarData, sizeof Profile.MetarData, data);
    if (Checked(d, 1063)) {
        Profile.MetarFormat = 1;
    } else {
        Profile.MetarFormat = 2;
        // Only the file format updates this second copy of the path; choosing a folder leaves the
        // last file's path in it.
        scpy(Profile.MetarFormat2Folder, sizeof Profile.MetarFormat2Folder, Profile.MetarData);
    }
    win::BOOL ok = 0;
    // Read as signed, so a typed -1 arrives as a negative number and fails the range test. ok is 0
    // when the box holds no number. Both 0 and 48 are accepted.
    const int stale = static_cast<int>(win::GetDlgItemInt(d, 1010, &ok, 1));
    if (!ok || stale < 0 || stale > 48) {
        Box("Weather Stale must not be less than 0 nor greater than 48 hours", "Input Error");
        return false;
    }
    Profile.MetarStale = stale;
    Profile.MetarShow = Checked(d, 1079) ? 1 : 0;
    Profile.MetarSource = Checked(d, 1067) ? 1 : 0;
    scpy(Profile.MetarType, sizeof Profile.MetarType, name);
    Profile.HazardIce = Checked(d, 1071) ? 1 : 0;
    Profile.HazardRwy = Checked(d, 1072) ? 1 : 0;
    Profile.HazardCB = Checked(d, 1076) ? 1 : 0;
    Profile.HazardDeIce = Checked(d, 1821) ? 1 : 0;
    Profile.HazardBrakes = Checked(d, 1822) ? 1 : 0;
    // Stored inverted, and before the next test, which reads it as the setting that 1347 depends
    // on.
    Options.DisableProtect = Checked(d, 1346) ? 0 : 1;
    if (!Requires(d, 1347, &Options.UseLightsToFreezeAi, Options.DisableProtect == 0,
                  "You cannot enable 'Use A/C Lights to Disable Freezing' without Ground Traffic Freezing also being "
                  "enabled."))
        return false;
    Options.SingleEnginePrecipFail = Checked(d, 1353) ? 1 : 0;
    // A checked box keeps the kind of inspection the options file names.
    Options.EnforceInspections = !Checked(d, 1086) ? 0 : Options.EnforceInspections != 0 ? Options.EnforceInspections : 7;
    // The hazards tested here were stored above from the same controls, so each test sees the
    // user's new choice, not the old one. The || stops at the first refusal, so one OK shows one
    // message at most.
    if (!Requires(d, 1349, &Options.EnablePrecipFromClouds, Profile.HazardIce != 0,
                  "You cannot enable icing in clouds without Engine Icing also being enabled.") ||
        !Requires(d, 1348, &Options.SnowtarInfluencesBraking, Profile.HazardRwy != 0,
                  "You cannot enable SNOWTAR checking without Runway Contamination also being enabled."))
        return false;
    Options.EnableEngineFailureInCat = Checked(d, 1350) ? 1 : 0;
    if (!Requires(d, 1351, &Options.GroundIceDuringTaxi, Profile.HazardDeIce != 0,
                  "You cannot enable Ground Ice During Taxi without Ground Icing also being enabled.") ||
        !Requires(d, 1352, &Options.EnableDesignatedDeicing, Profile.HazardDeIce != 0,
                  "You cannot enable Designated Deicing Facilities without Ground Icing also being enabled."))
        return false;
    Profile.CollisionDetect = Checked(d, 1069) ? 1 : 0;
    // With none of the three checked the stored consequence stays as it is.
    if (Checked(d, 1361)) Profile.CollisionConsequence = 2;
    else if (Checked(d, 1360)) Profile.CollisionConsequence = 1;
    else if (Checked(d, 1359)) Profile.CollisionConsequence = 0;
    // Saved because Requires stores a plain 1 for a checked box. With a stored 2, both tests pass,
    // the value becomes 1, and the last branch puts the 2 back.
    const int inspection = Options.CollisionsNeedInspection;
    if (!Checked(d, 1070)) {
        Options.CollisionsNeedInspection = 0;
    } else if (!Requires(d, 1070, &Options.CollisionsNeedInspection, Profile.CollisionDetect != 0,
                         "You cannot enable Collision Inspections without SimConnect Collisions also being enabled.") ||
               !Requires(d, 1070, &Options.CollisionsNeedInspection, Options.EnforceInspections != 0,
                         "You cannot enable Collision Inspections without Aircraft Inspections also being enabled.")) {
        return false;
    } else if (inspection > 1) {
        // 2 (after every collision) stays as the options file has it.
        Options.CollisionsNeedInspection = inspection;
    }
    return true;
}

// Both ways out end here, so the open flag cannot stay set after the dialog has gone.
void Close(win::HWND d, int result) {
    WeatherOptionsOpen = 0;
    win::EndDialog(d, result);
}

void Command(win::HWND d, int id) {
    switch (id) {
    case 1063: case 1065: case 1066: case 1067: case 1068: case 1079: {
        // The pairs are switched by hand: a click on 1065 finds the first pair, checks 1065 and
        // clears 1063.
        static const int Partner[][2] = {{1063, 1065}, {1066, 1067}, {1068, 1079}};
        for (const auto& p : Partner)
            if (p[0] == id || p[1] == id) {
                Check(d, id, true);
                Check(d, p[0] == id ? p[1] : p[0], false);
            }
        profileChanged = 1;
        return;
    }
    case 1359: case 1360: case 1361:
        for (int i = 1359; i <= 1361; ++i) Check(d, i, i == id);
        settingsChanged = 1;
        return;
    case 1069: case 1070: case 1086: case 1376:
        settingsChanged = 1;
        return;
    case 1087: Defaults(d); return;
    case 3: Browse(d); return;
    case 1088: TestSource(d); return;
    case win::IDOK:
        // A refusal keeps the dialog open with part of the values already stored; a later Cancel
        // still undoes them from the snapshot.
        if (!Apply(d)) return;
        profileChanged = 1;
        // The hazard options live in the options file: mark it when one
        // of them changed, or the page's apply would not write it.
        if (OptionsChanged()) settingsChanged = 1;
        Close(d, win::IDOK);
        return;
    case win::IDCANCEL:
        // Only what this dialog changed is undone: marks the page set
        // before it opened stay, and so do their values.
        PutBackValues();
        Close(d, win::IDCANCEL);
        return;
    default:
        // Covers the option boxes numbered 1346 to 1353. Hazard boxes outside the range, such as
        // 1071, set no mark on a click; OK marks the profile for them.
        if (id >= 1346 && id <= 1353) settingsChanged = 1;
        return;
    }
}

} // namespace

// Replaces a leading %word% by its folder: in "%appdata%\Wx" the word is the 7 characters between
// the signs, and "\Wx" is appended to the folder. A path without two percent signs, or with an
// unknown word, is copied unchanged. The words are compared case-sensitively, and out is emptied
// even for a null path.
void ExpandWeatherPath(const char* path, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = '\0';
    if (!path) return;
    const char* second = path[0] == '%' ? std::strchr(path + 1, '%') : nullptr;
    if (!second) {
        scpy(out, size, path);
        return;
    }
    char word[32] = {};
    const size_t n = static_cast<size_t>(second - path - 1);
    // The strict < leaves room for the terminator in the zeroed buffer. A longer word is not
    // copied, so it stays empty, matches nothing and counts as unknown.
    if (n < sizeof word) std::memcpy(word, path + 1, n);
    char folder[2400] = {};
    bool known = true;
    if (std::strcmp(word, "programfiles") == 0) win::GetProgramFilesFolder(folder, sizeof folder);
    else if (std::strcmp(word, "fs") == 0) scpy(folder, sizeof folder, Folders.RootFolder);
    else if (std::strcmp(word, "appdata") == 0) win::GetAppDataFolder(folder, sizeof folder);
    else known = false;
    if (!known) {
        scpy(out, size, path);
        return;
    }
    scpy(out, size, folder);
    BoundedCat(out, size, second + 1);
}

int FindLatestWxFile(char* folder) { return NewestWeatherFile(folder); }

win::INT_PTR WeatherHazardOptionsProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG:
        Open(d);
        return 1;
    case win::WM_COMMAND:
        // BN_CLICKED is 0, so Enter and Esc, which the dialog manager sends as IDOK and IDCANCEL
        // with a zero high word, pass this test too. Edit and combo notifications are dropped
        // here, so typing in a box sets no change mark.
        if (win::HIWORD(wParam) == win::BN_CLICKED) Command(d, win::LOWORD(wParam));
        return 1;
    default: return 0;
    }
}
