// The older weather options: the weather program's defaults, the source
// test (a folder by its newest file, a file by opening it) and OK's checks.
#include "legacy/admin/weatheroptions.h"

#include <cstdio>
#include <cstring>

#include "engine/admin/pagecontrols.h"
#include "engine/admin/shell.h"
#include "engine/core/strings.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/pages.h"
#include "legacy/common/config.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

namespace legacy {

namespace {

// Runs the weather options dialog on top of Profile. Opening it fills the controls from Profile,
// and clicks then move the radio groups, fill in a program's defaults or try the source. Chosen
// keeps the selected program between clicks, because Defaults needs it later and Profile has no
// field for it. OK goes through Apply, which checks both text fields before it stores anything and
// marks the profile as changed. WeatherSourcePath turns the typed text into the path that the test
// opens.
const char* const EmptyPath = "(The Path to the Data Source is Placed Here)";

// The values index ProgramRadio, and Command turns a radio's index back into a program, so both
// must keep the same order.
enum Program { ActiveSky6 = 0, ActiveSkyEvolution = 1, RealEnvironment = 2, OtherProgram = 3 };
constexpr int ProgramRadio[4] = {1060, 1070, 1069, 1064};

// The program chosen while the dialog is open (not stored).
int Chosen = OtherProgram;

void Box(win::HWND d, const char* text, const char* caption) { win::MessageBox(d, text, caption, win::MB_OK); }

// Checks one radio, clears the other three and records the choice that Defaults switches on.
void ChooseProgram(win::HWND d, int program) {
    Chosen = program;
    for (int i = 0; i < 4; ++i) Check(d, ProgramRadio[i], i == program);
}

// Radio 1063 stands for a folder (MetarFormat 1) and 1065 for a single file (MetarFormat 2). Any
// stored value other than 1 opens as a file.
void SetFormat(win::HWND d, bool folder) {
    Check(d, 1063, folder);
    Check(d, 1065, !folder);
}

void Open(win::HWND d) {
    const char* type = Profile.MetarType;
    // The match is exact and case-sensitive: "ASE" gives index 1 and checks radio 1070, while a
    // name of the pilot's own falls to OtherProgram.
    ChooseProgram(d, !std::strcmp(type, "AS6")   ? ActiveSky6
                     : !std::strcmp(type, "REX") ? RealEnvironment
                     : !std::strcmp(type, "ASE") ? ActiveSkyEvolution
                                                 : OtherProgram);
    win::SetDlgItemText(d, 1018, Profile.MetarData[0] ? Profile.MetarData : EmptyPath);
    char name[MetarTypeMax + 1];
    scpy(name, sizeof name, Profile.MetarType);
    win::SetDlgItemText(d, 1019, name);
    Check(d, 1066, Profile.MetarSource == 0);
    Check(d, 1067, Profile.MetarSource != 0);
    Check(d, 1068, Profile.MetarShow == 0);
    Check(d, 1079, Profile.MetarShow != 0);
    SetFormat(d, Profile.MetarFormat == 1);
}

// Fills the controls; Profile gets these values when Apply reads them back. With no known program
// it returns early, so text already typed stays.
void Defaults(win::HWND d) {
    char path[FolderSize + 96] = {};
    const char* name = "";
    bool folder = false;
    switch (Chosen) {
    case ActiveSky6:
        // Root is joined directly to "Modules", so it has to end in a separator; the application
        // data folder below gets its separator from the format.
        std::snprintf(path, sizeof path, "%sModules\\ASv6\\current_wx_snapshot.txt", AdminState.Root);
        name = "AS6";
        break;
    case ActiveSkyEvolution: {
        char appData[FolderSize] = {};
        win::GetAppDataFolder(appData, sizeof appData);
        std::snprintf(path, sizeof path, "%s\\HiFi\\ASE\\Weather\\current_wx_snapshot.txt", appData);
        name = "ASE";
        break;
    }
    case RealEnvironment:
        scpy(path, sizeof path, "C:\\REX\\METAR");
        name = "REX";
        folder = true;
        break;
    default:
        Box(d, "You will need to supply a path to a file or folder of METARS below, as well as a name.", "Note");
        return;
    }
    // Cuts the path to the 255 characters that TestSource and Apply read back from the field.
    path[MetarDataMax] = '\0';
    win::SetDlgItemText(d, 1018, path);
    win::SetDlgItemText(d, 1019, name);
    SetFormat(d, folder);
}

void TestSource(win::HWND d) {
    char typed[MetarDataMax + 1] = {};
    win::GetDlgItemText(d, 1018, typed, sizeof typed);
    char path[FolderSize] = {};
    // Even when the result is 0, path holds the text as typed, so a Yes here has something to
    // test.
    if (!WeatherSourcePath(typed, path, sizeof path) &&
        win::MessageBox(d, "That does not appear to be a valid path name, do you want to continue with the test?",
                        "Question", win::MB_YESNO) != win::IDYES)
        return;
    bool valid;
    // A folder passes when FindLatestFile returns 1, a file as soon as it opens for reading; the
    // contents of the file are not looked at.
    if (Checked(d, 1063)) {
        Profile.MetarFormat = 1;
        valid = FindLatestFile(path) == 1;
    } else {
        Profile.MetarFormat = 2;
        FILE* fp = win::OpenFile(path, "rb");
        valid = fp != nullptr;
        if (fp) std::fclose(fp);
    }
    if (valid)
        Box(d, "Congratulations!  Your Data Source was Found and is Readable!", "Success!");
    else
        Box(d, "The pathname you supplied does not appear to contain a valid data source.", "Input Error");
}

// OK: false leaves the dialog open with nothing stored.
bool Apply(win::HWND d) {
    // Sized for MetarTypeMax, so a longer name is cut to 7 characters here.
    char name[MetarTypeMax + 1] = {};
    win::GetDlgItemText(d, 1019, name, sizeof name);
    if (!name[0]) {
        Box(d, "You must supply a name of your choice for this data source", "Input Error");
        return false;
    }
    char data[MetarDataMax + 1] = {};
    win::GetDlgItemText(d, 1018, data, sizeof data);
    // The place holder is no path.
    if (!data[0] || !std::strcmp(data, EmptyPath)) {
        Box(d, "You must supply a valid path name for the data source", "Input Error");
        return false;
    }
    scpy(Profile.MetarData, sizeof Profile.MetarData, data);
    Profile.MetarFormat = Checked(d, 1063) ? 1 : 2;
    Profile.MetarShow = Checked(d, 1079) ? 1 : 0;
    Profile.MetarSource = Checked(d, 1067) ? 1 : 0;
    scpy(Profile.MetarType, sizeof Profile.MetarType, name);
    profileChanged = 1;   // the options page's Apply writes the profile
    return true;
}

void Command(win::HWND d, int id) {
    static const int Pairs[][2] = {{1063, 1065}, {1066, 1067}, {1068, 1079}};
    // Clicking either radio of a pair clears its partner: 1065 is the second of the first pair, so
    // it is checked and 1063 is cleared.
    for (const auto& p : Pairs)
        if (p[0] == id || p[1] == id) {
            Check(d, id, true);
            Check(d, p[0] == id ? p[1] : p[0], false);
            return;
        }
    for (int i = 0; i < 4; ++i)
        if (ProgramRadio[i] == id) {
            ChooseProgram(d, i);
            return;
        }
    switch (id) {
    case 1087: Defaults(d); return;
    case 1088: TestSource(d); return;
    case win::IDOK:
        if (Apply(d)) win::EndDialog(d, win::IDOK);
        return;
    case win::IDCANCEL: win::EndDialog(d, win::IDCANCEL); return;
    default: return;
    }
}

} // namespace

int WeatherSourcePath(const char* typed, char* out, int size) {
    // With a root of "C:\FS\", ".\wx\a.txt" becomes "C:\FS\wx\a.txt": both leading characters are
    // dropped because the root brings its own separator.
    if (!std::strncmp(typed, ".\\", 2)) {
        std::snprintf(out, static_cast<size_t>(size), "%s%s", AdminState.Root, typed + 2);
        return 1;
    }
    scpy(out, size, typed);
    // The first character is tested before the second is read, so an empty text ends at its
    // terminator and gives 0.
    return typed[0] == '\\' || (typed[0] && typed[1] == ':') ? 1 : 0;
}

win::INT_PTR WeatherOptionsProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG: Open(d); return 1;
    case win::WM_COMMAND:
        // Edit fields send WM_COMMAND too, for every change of text; the BN_CLICKED test keeps
        // those from reaching Command.
        if (win::HIWORD(wParam) == win::BN_CLICKED) Command(d, win::LOWORD(wParam));
        return 1;
    default: return 0;
    }
}

} // namespace legacy
