// The load chart import: a simulator aircraft.cfg's station_load,
// station_name and fuel tank lines into the load map being edited, the
// station count for the map reader, the Import Load Chart dialog, and the
// page's reconciliation, station-definition check and exit fields.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/fields.h"
#include "engine/admin/fleet.h"
#include "engine/admin/loadmaps.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/shell.h"
#include "engine/admin/textlines.h"
#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/interface.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"

// The page's state beside Mapping. Import and reconciliation both write Values: first the raw
// number from the file, later units times unit weight.
LoadMapPageState LoadMapsPage;

// Each extra slot starts on the A/C station of its own page index, so extra slot 0 gets
// StationSlotCount. That keeps the numbers ascending, as CheckStationDefinitions expects.
void ResetLoadMapsPage() {
    LoadMapsPage = LoadMapPageState{};
    for (int i = 0; i < MapPageSlotCount - StationSlotCount; ++i) LoadMapsPage.ExtraSlots[i].AcStation = StationSlotCount + i;
}

// Joins the map's own slots and the page's extra ones under one index. An index out of range is
// clamped, so the reference is always valid, but a write through it would land in the first or
// last slot; callers that must not do that check the index first.
StationSlot& MapSlot(int i) {
    if (i < 0) i = 0;
    if (i >= MapPageSlotCount) i = MapPageSlotCount - 1;
    return i < StationSlotCount ? Mapping.Slots[i] : LoadMapsPage.ExtraSlots[i - StationSlotCount];
}

// The product is formed in 64 bits because two ints can overflow an int. 50000 units of 3000 make
// 150000000, which is returned as 99999999.
int SlotPounds(int units, int size) {
    const long long v = static_cast<long long>(units) * size;
    return v > 99999999 ? 99999999 : v < -99999999 ? -99999999 : static_cast<int>(v);
}

namespace {

constexpr int ChartLineWidth = 2047;

// Compares before narrowing, so a 64-bit sum is never cut to an int while out of range. The limit
// must not be negative.
int Within(long long v, int limit) { return v > limit ? limit : v < -limit ? -limit : static_cast<int>(v); }

void Box(const char* text, const char* caption) { win::MessageBox(AdminShell.MainWindow, text, caption, win::MB_OK); }

// The chart's lines one by one into LongLine, counted in *number (empty
// wide lines too); false at the end.
bool NextChartLine(TextLines& t, int* number) {
    bool empty = false;
    for (;;) {
        if (!NextTextLine(&t, LongLine, LongLineSize, ChartLineWidth, &empty)) return false;
        ++*number;
        // Only wide text has its empty lines skipped here; in other text they are returned and
        // ChartKey turns them down.
        if (!(t.Wide && empty)) return true;
    }
}

// The upper-cased key of the line in LongLine, cut at its first blank;
// false for an empty or commented line.
bool ChartKey(char* key, int size) {
    if (!LongLine[0] || LongLine[0] == ';' || LongLine[0] == '\n' || LongLine[0] == '\r') return false;
    // Reader is shared and keeps its place between calls, so it is rewound for each new line.
    // After the key it stays at the separator, where NextChartField goes on.
    Reader.Position = 0;
    GetField64(1);
    scpy(key, size, Reader.Token);
    char* blank = std::strchr(key, ' ');
    if (blank) *blank = '\0';
    return key[0] != '\0';
}

// The dot is required: "STATION_LOAD.3" passes, a bare "STATION_LOAD" does not. What follows the
// dot is left to KeyNumber.
bool IsStationLoad(const char* key) { return !std::strncmp(key, "STATION_L", 9) && std::strchr(key, '.'); }

// Skips the separator and takes the next field; false when the line ended.
bool NextChartField(int upper) {
    const int len = static_cast<int>(strnlen(LongLine, sizeof LongLine));
    if (Reader.Position >= len || LongLine[Reader.Position] == '\n' || LongLine[Reader.Position] == '\r') {
        // The token is emptied because some callers ignore the result; they would otherwise take
        // the previous field for this one.
        Reader.Token[0] = '\0';
        return false;
    }
    ++Reader.Position;
    GetField64(upper);
    return true;
}

// A description: leading blanks and quotes dropped, cut at the last quote
// and at "//", trailing blanks dropped.
void CleanDescription(const char* in, char* out, int size) {
    while (*in == ' ' || *in == '\t' || *in == '"') ++in;
    scpy(out, size, in);
    // For "Pilot" // left seat, the opening quote is already gone and the cut at the last quote
    // leaves Pilot. The cut at "//" serves descriptions without quotes.
    if (char* q = std::strrchr(out, '"')) *q = '\0';
    if (char* c = std::strstr(out, "//")) *c = '\0';
    RemoveTrailingBlanks(out);
}

// A word value (atc_model, atc_type): blanks and quotes around it dropped,
// cut at the first blank inside.
void CleanWordValue(const char* in, char* out, int size) {
    while (*in == ' ' || *in == '\t' || *in == '"') ++in;
    scpy(out, size, in);
    for (char* p = out; *p; ++p)
        if (*p == ' ' || *p == '"' || *p == '\t') {
            *p = '\0';
            break;
        }
}

// The whole number from the text's first digit, saturated; false with no digit.
bool DigitsValue(const char* text, int* out) {
    const char* p = text;
    while (*p && (*p < '0' || *p > '9')) ++p;
    // *out is left alone here, so the caller's initial value stands.
    if (!*p) return false;
    // Digits past the limit are still stepped over but no longer added. The value is below
    // 2147483647 before each multiplication, so it cannot overflow 64 bits. Signs and fractions
    // are dropped: "170.5" gives 170.
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (v < 2147483647LL) v = v * 10 + (*p - '0');
    *out = static_cast<int>(v > 2147483647LL ? 2147483647LL : v);
    return true;
}

// The number after the key's last "."; -1 when none.
long KeyNumber(const char* key) {
    const char* dot = std::strrchr(key, '.');
    // The digit test keeps "STATION_LOAD.X" from passing as station 0, which is what strtol
    // returns when it finds no number.
    if (!dot || dot[1] < '0' || dot[1] > '9') return -1;
    return std::strtol(dot + 1, nullptr, 10);
}

// A station_name line may stand before the station_load line it belongs to, so the text waits here
// with the file's number until all stations are known.
struct PendingName {
    long number;
    char text[256];
};

}  // namespace

namespace {

// The last "\\" or "/" of a path, null without one.
char* LastSeparator(char* path) {
    char* back = std::strrchr(path, '\\');
    char* slash = std::strrchr(path, '/');
    return back > slash ? back : slash;
}

}  // namespace

void ChartFolderName(const char* cfgPath, char* out, int size) {
    // Scanned lists join their folders with "/" (the older build's does).
    char path[260];
    scpy(path, sizeof path, cfgPath ? cfgPath : "");
    char* last = LastSeparator(path);
    if (!last) {
        scpy(out, size, "");
        return;
    }
    *last = '\0';
    // For "C:\Planes\Jet\aircraft.cfg" the file name is cut off first and the last separator then
    // leads to "Jet". A path of "Jet/aircraft.cfg" has no second separator and is used whole.
    const char* folder = LastSeparator(path);
    scpy(out, size, folder ? folder + 1 : path);
}

void FlightModelCfgPath(const char* cfgPath, char* out, int size) {
    char path[300];
    scpy(path, sizeof path, cfgPath ? cfgPath : "");
    char* last = LastSeparator(path);
    // The separator is kept so that the file name can be appended directly. A path without a
    // folder leaves the bare "flight_model.cfg".
    if (last) last[1] = '\0';
    else path[0] = '\0';
    scpy(out, size, path);
    BoundedCat(out, size, "flight_model.cfg");
}

void ImportAircraftCfgChart(const char* winPath) {
    TextLines t;
    // The file is opened before anything is reset, so a path that cannot be opened leaves the
    // edited map as it was.
    if (!winPath || !OpenTextLines(winPath, &t)) return;
    // Only the map's general fields are reset. Slots and tanks are not cleared: those the file
    // names are overwritten, the others keep their contents.
    LoadMap& m = Mapping;
    m.Config = -1;
    m.PAXSeats = m.Attendants = m.Jumpseats = m.EmptyPayload = 0;
    m.NoLoad = m.NoLoadFuel = m.SimLoad = m.PaxPrompt = m.NoCrewPaxReports = m.Baggage_Only = 0;
    m.NoFO = m.NoFA = m.NoGPWS = m.NoSlickRwy = m.Max_Payload = m.AC_Stations = 0;
    LoadMapsPage.Model[0] = LoadMapsPage.AtcType[0] = '\0';

    // station_name.n names the station its station_load.n line filled: the
    // file's numbers are kept per slot and the names applied at the end.
    static long fileNumber[MapPageSlotCount];
    // Both static arrays keep entries from an earlier import; the loops that match names stay
    // below filled and nameCount, so stale entries are not read.
    static PendingName names[MapPageSlotCount];
    int nameCount = 0;
    // Counts every accepted station_load line, even those beyond the last slot. It is both the
    // next slot's index and the sign that stations were found.
    int sequence = 0;
    int tanks = 0;
    char key[80];
    // The newest simulators keep the stations and tanks in the folder's
    // flight_model.cfg: what the aircraft.cfg lacks is read there.
    auto read = [&](TextLines& lines, bool flightModel) {
        // Both flags are settled once per file. Testing sequence or tanks at each line would shut
        // flight_model.cfg out after its first station or tank.
        const bool stations = !flightModel || sequence == 0;
        const bool fuel = !flightModel || tanks == 0;
        int lineNumber = 0;
        while (NextChartLine(lines, &lineNumber)) {
            if (!ChartKey(key, sizeof key)) continue;
            if (!std::strcmp(key, "ATC_MODEL") || !std::strcmp(key, "ATC_TYPE")) {
                if (flightModel) continue;
                // Index 4 is the first letter after "ATC_": M in ATC_MODEL, T in ATC_TYPE.
                const bool model = key[4] == 'M';
                char* dest = model ? LoadMapsPage.Model : LoadMapsPage.AtcType;
                // A localised text's ":" would end the field.
                if (LocalizedAtcText(LongLine + Reader.Position, model, dest, 256)) continue;
                NextChartField(0);
                CleanWordValue(Reader.Token, dest, 256);
            } else if (IsStationLoad(key)) {
                if (!stations) continue;
                const int s = sequence++;
                // Surplus lines are counted but fill nothing, since MapSlot would clamp them all
                // onto the last slot.
                if (s >= MapPageSlotCount) continue;
                StationSlot& slot = MapSlot(s);
                // Slots fill in the order of the lines, whatever their numbers. Lines numbered 1,
                // 2 and 5 go to slots 0, 1 and 2, and the number kept here later brings name 5 to
                // slot 2.
                fileNumber[s] = KeyNumber(key);
                int value = 0;
                bool sound = NextChartField(0) && DigitsValue(Reader.Token, &value);
                // The call stands before "&& sound" so that the three fields between the value and
                // the description are passed even after a bad value; the other way round, the
                // description would be read from the wrong field.
                for (int f = 0; f < 3; ++f) sound = NextChartField(0) && sound;
                char description[256] = "";
                if (NextChartField(0)) CleanDescription(Reader.Token, description, sizeof description);
                else sound = false;
                if (!sound)
                    LogF("Load chart line %d: station_load line %d is malformed; taken as far as it goes.", lineNumber,
                         s);
                slot.Declared = 1;
                slot.Priority = 1;
                slot.WeightLimit = 0;
                scpy(slot.StationName, sizeof slot.StationName, description);
                // This is the number as read from the file; ReconcileStations replaces it with
                // units times unit weight.
                LoadMapsPage.Values[s] = value;
                slot.AcStation = s;
            } else if (!std::strncmp(key, "STATION_N", 9)) {
                if (!stations) continue;
                const long n = KeyNumber(key);
                // Also drops a key without a number, for which KeyNumber gives -1.
                if (n < 0 || n >= MapPageSlotCount || nameCount >= MapPageSlotCount) continue;
                NextChartField(0);
                names[nameCount].number = n;
                CleanDescription(Reader.Token, names[nameCount].text, sizeof names[nameCount].text);
                ++nameCount;
            } else if (fuel) {
                // A negative index means the key is not a tank's, which is how all other lines of
                // the file end up ignored.
                const int tank = TankIndexOf(key);
                if (tank >= 0) {
                    m.Tanks[tank].MapFlag = 1;
                    m.Tanks[tank].FillPriority = 1;
                    ++tanks;
                }
            }
        }
    };
    read(t, false);
    char flightModel[300];
    FlightModelCfgPath(winPath, flightModel, sizeof flightModel);
    TextLines more;
    // One missing half is enough to open the second file. If aircraft.cfg had tanks but no
    // stations, only the stations are taken from it.
    if ((sequence == 0 || tanks == 0) && OpenTextLines(flightModel, &more)) read(more, true);

    const int filled = sequence < MapPageSlotCount ? sequence : MapPageSlotCount;
    // The first slot with the number gets the name. Of two names with the same number the later
    // one stays, and a name without a station_load line is dropped.
    for (int k = 0; k < nameCount; ++k)
        for (int s = 0; s < filled; ++s)
            if (fileNumber[s] == names[k].number) {
                scpy(MapSlot(s).StationName, sizeof MapSlot(s).StationName, names[k].text);
                break;
            }
    // A model of one character or none gives way to the ATC type.
    scpy(m.Type, sizeof m.Type, std::strlen(LoadMapsPage.Model) > 1 ? LoadMapsPage.Model : LoadMapsPage.AtcType);
    // Without any station the count stays 0, and ReconcileStations then shows an estimate.
    if (filled > 0) m.AC_Stations = filled;
}

namespace {

// Gives -1 for a file that cannot be opened and 0 for one without stations; CountAircraftStations
// depends on the difference. Counting stops at MapPageSlotCount.
int CountStationLines(const char* path) {
    TextLines t;
    if (!OpenTextLines(path, &t)) return -1;
    int count = 0, lines = 0;
    char key[80];
    while (count < MapPageSlotCount && NextChartLine(t, &lines))
        if (ChartKey(key, sizeof key) && IsStationLoad(key)) ++count;
    return count;
}

}  // namespace

// Drops ".cfg" from the map's file name and looks for the rest, case-sensitively, anywhere in the
// fleet's cfg paths; the first match wins. Returns -1 when the name has no ".cfg", no aircraft
// matches or its cfg cannot be opened, and 0 when no stations are found.
int CountAircraftStations(const char* mapFileName) {
    if (!mapFileName) return -1;
    const char* at = std::strstr(mapFileName, ".cfg");
    if (!at) return -1;
    char name[260];
    scpy(name, sizeof name, mapFileName);
    name[at - mapFileName] = '\0';
    const FleetEntry* found = nullptr;
    for (int i = 0; i < FleetCount() && !found; ++i)
        if (FleetAt(i)->cfgPath[0] && std::strstr(FleetAt(i)->cfgPath, name)) found = FleetAt(i);
    if (!found) return -1;
    const int count = CountStationLines(found->cfgPath);
    // -1 leaves here too, so flight_model.cfg is only consulted when aircraft.cfg was readable but
    // had no stations.
    if (count != 0) return count;
    // The newest simulators' stations stand in flight_model.cfg.
    char flightModel[300];
    FlightModelCfgPath(found->cfgPath, flightModel, sizeof flightModel);
    const int more = CountStationLines(flightModel);
    return more > 0 ? more : 0;
}

namespace {

int FleetRows() { return FleetCount(); }
const char* FleetCfgPath(int row) { return FleetAt(row)->cfgPath; }
// The import does not set the two names, so the folder serves as both file name and map name.
void ImportFleetChart(const char* cfgPath, const char* folder) {
    ImportAircraftCfgChart(cfgPath);
    scpy(LoadMapsPage.FileName, sizeof LoadMapsPage.FileName, folder);
    scpy(Mapping.Name, sizeof Mapping.Name, folder);
}
const LoadChartSource FleetCharts = {FleetRows, FleetCfgPath, ImportFleetChart};

// The dialog keeps only the pointer it was opened with, so the source must outlive it. A null
// pointer selects the fleet.
const LoadChartSource& ChartSource(win::HWND dialog) {
    const auto* s = reinterpret_cast<const LoadChartSource*>(win::GetWindowLongPtr(dialog, win::DWLP_USER));
    return s ? *s : FleetCharts;
}

}  // namespace

win::INT_PTR ImportLoadChartProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG: {
        // Must come before ChartSource, which reads the pointer back from this place.
        win::SetWindowLongPtr(dialog, win::DWLP_USER, lParam);
        const LoadChartSource& source = ChartSource(dialog);
        ReportWriteFailure();
        LoadMapsPage.ImportOpen = 1;
        win::SendDlgItemMessage(dialog, 1000, win::LB_RESETCONTENT, 0, 0);
        // Rows are added in the source's order because IDOK uses the list index as the source's
        // row; a sorting list box would import the wrong aircraft.
        for (int i = 0; i < source.count(); ++i) {
            char folder[260];
            ChartFolderName(source.cfgPath(i), folder, sizeof folder);
            win::SendDlgItemMessage(dialog, 1000, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(folder));
        }
        return 1;
    }
    case win::WM_COMMAND: {
        const int id = win::LOWORD(wParam);
        const LoadChartSource& source = ChartSource(dialog);
        if (id == win::IDOK) {
            const win::LRESULT row = win::SendDlgItemMessage(dialog, 1000, win::LB_GETCURSEL, 0, 0);
            // With nothing selected the list box answers -1, and OK then closes the dialog without
            // importing.
            if (row >= 0 && row < source.count()) {
                const char* cfgPath = source.cfgPath(static_cast<int>(row));
                char folder[260];
                ChartFolderName(cfgPath, folder, sizeof folder);
                source.import(cfgPath, folder);
            }
        }
        if (id == win::IDOK || id == win::IDCANCEL) {
            LoadMapsPage.ImportOpen = 0;
            win::EndDialog(dialog, id);
        }
        return 1;
    }
    default: return 0;
    }
}

// ---------------------------------------------------------------- checks of the page

void ReconcileStations(win::HWND page, int mode) {
    // Mode 1 also works out the static payload from the declared class C stations. Any other mode
    // only refreshes the station values, the max payload and the station count.
    LoadMap& m = Mapping;
    long long staticLoad = 0;
    long long sum = 0;
    int staticCount = 0;
    for (int i = 0; i < MapPageSlotCount; ++i) {
        StationSlot& s = MapSlot(i);
        if (!s.Declared) continue;
        // Each value is limited before it is added, and the sums are 64-bit, so even a full page
        // of extreme slots cannot overflow them.
        LoadMapsPage.Values[i] = Within(SlotPounds(s.Units, s.UnitWeight), 9999999);
        sum += LoadMapsPage.Values[i];
        if (mode != 1 || s.LoadClass != 'C') continue;
        // A static load must have priority 0, so any other priority is corrected and reported, one
        // box per station. The station's load counts either way.
        if (s.Priority != 0) {
            s.Priority = 0;
            FillStationList(page, 0);
            char text[160];
            std::snprintf(text, sizeof text,
                          "Station #%d has had its priority set to '0' as this station serves a static load.", i);
            Box(text, "Notice");
        }
        staticLoad += LoadMapsPage.Values[i];
        ++staticCount;
    }
    // The sums stay within what the page's fields hold.
    if (mode == 1) m.EmptyPayload = Within(staticLoad, 9999999);
    const int total = Within(sum, 9999999);
    char text[200];
    if (mode == 1) {
        if (staticCount == 0)
            Box("Set some priorities to zero on active type C stations if you need to compute a static payload",
                "Error");
        std::snprintf(text, sizeof text, "%d", m.EmptyPayload);
        win::SetDlgItemText(page, 1011, text);
    }
    // Zero stands for a max payload not yet given, and the total is taken silently. A given one is
    // only ever lowered: 20000 becomes 18000 for a total of 18000, but stays for 22000 or for 0.
    if (m.Max_Payload == 0) {
        m.Max_Payload = total;
    } else if (total > 0 && total < m.Max_Payload) {
        std::snprintf(text, sizeof text,
                      "Station Totals (%d lbs) are smaller than the specified Max Payload (%d lbs).\nRevising Max "
                      "Payload to match.",
                      total, m.Max_Payload);
        Box(text, "Reconciliation");
        m.Max_Payload = total;
    }
    std::snprintf(text, sizeof text, "%d", m.Max_Payload);
    win::SetDlgItemText(page, 1056, text);
    if (m.AC_Stations > 0) {
        std::snprintf(text, sizeof text, "Total A/C Stations: %d", m.AC_Stations);
    } else {
        // No count given: the active slots are the best estimate there is.
        int active = 0;
        for (int i = 0; i < MapPageSlotCount; ++i) active += MapSlot(i).Declared ? 1 : 0;
        std::snprintf(text, sizeof text, "Est. A/C Stations: %d", active);
    }
    win::SetDlgItemText(page, 1389, text);
    // Tells the property sheet that the page has unsaved changes, which enables its Apply button.
    win::PropSheet_Changed(win::GetParent(page), page);
    LoadMapsPage.Changed = 1;
}

// Three checks run in turn, each only if those before found nothing, so they can share one list.
// Every walk ends at the first undeclared slot; slots behind a gap are not examined. Returns 1
// when all pass, 0 after showing and logging the error.
int CheckStationDefinitions() {
    const LoadMap& m = Mapping;
    char list[4096] = "";
    char item[32];
    const char* heading = nullptr;
    int highest = 0;
    for (int i = 0; i < MapPageSlotCount && MapSlot(i).Declared; ++i) {
        const int ac = MapSlot(i).AcStation;
        // Repeated numbers are allowed, since several slots may serve one station. For 0, 2, 1, 3
        // only slot 2 is listed, because the highest number stays at 2 and 3 passes again.
        if (ac < highest) {
            std::snprintf(item, sizeof item, "%d ", i);
            BoundedCat(list, sizeof list, item);
        } else {
            highest = ac;
        }
    }
    if (list[0]) heading = "Mis-ordered A/C stations: ";
    if (!heading) {
        // Slots 0 to AC_Stations - 1: the walk stops inside the table.
        static int mapped[MapPageSlotCount];
        // The array is static, so the counts of the previous check have to be cleared.
        std::memset(mapped, 0, sizeof mapped);
        const int stations = m.AC_Stations < MapPageSlotCount ? m.AC_Stations : MapPageSlotCount;
        for (int i = 0; i < stations && MapSlot(i).Declared; ++i) {
            const int ac = MapSlot(i).AcStation;
            if (ac >= 0 && ac < MapPageSlotCount) ++mapped[ac];
        }
        // Here j is a station number as well as a slot index. With three stations and slots on 0,
        // 0 and 2, station 1 is listed as unmapped.
        for (int j = 0; j < stations && MapSlot(j).Declared; ++j)
            if (mapped[j] == 0) {
                std::snprintf(item, sizeof item, "%d ", j);
                BoundedCat(list, sizeof list, item);
            }
        if (list[0]) heading = "These A/C stations are unmapped: ";
    }
    if (!heading) {
        // Valid stations run from 0 to AC_Stations - 1. With four stations and slots on 0, 1, 2,
        // 3, 3 and 6, the first two checks pass and this one lists "5/6", slot then station.
        for (int i = 0; i < MapPageSlotCount && MapSlot(i).Declared; ++i)
            if (MapSlot(i).AcStation >= m.AC_Stations) {
                std::snprintf(item, sizeof item, "%d/%d ", i, MapSlot(i).AcStation);
                BoundedCat(list, sizeof list, item);
            }
        if (list[0]) heading = "These A/C stations have bad values: ";
    }
    if (!heading) return 1;
    // Large enough for the full list and the longest heading together.
    char text[4200];
    std::snprintf(text, sizeof text, "%s%s", heading, list);
    Box(text, "Load Station Definition Error");
    LogMessage(text);
    return 0;
}

void ShowExitMapping(win::HWND page) {
    const ExitMap& x = Exits;
    char text[16];
    std::snprintf(text, sizeof text, "%d", x.MaxSecondsForExitProcessing);
    win::SetDlgItemText(page, 1357, text);
    // Ties the four chart entries of one exit kind to its controllable flag and its four edit
    // fields; charts[i] is shown in ids[i], so the order of the ids matters.
    struct Group {
        const int* charts;
        int controllable;
        int ids[4];
    };
    const Group groups[3] = {{x.ChartExitmapCargo, x.ORVO_CargoExitControllable, {1060, 1061, 1064, 1065}},
                             {x.ChartExitmapOther, x.ORVO_OtherExitControllable, {1066, 1067, 1069, 1070}},
                             {x.ChartExitmapPAX, x.ORVO_PaxExitControllable, {1036, 1057, 1058, 1059}}};
    for (const Group& g : groups)
        for (int i = 0; i < 4; ++i) {
            int v = ExitNumberForFile(g.charts[i], g.controllable);
            // A number outside -6 to 6 is shown as 0; the stored chart is not changed.
            if (v < -6 || v > 6) v = 0;
            std::snprintf(text, sizeof text, "%d", v);
            win::SetDlgItemText(page, g.ids[i], text);
        }
}
