// The older airport table rebuild from the simulator's scenery files. It
// runs on the dialog thread from start to end with the progress window
// open; the new table is renamed over the old one only once it is whole,
// and the runway extractor's wait is bounded.
#include "legacy/admin/airportrebuild.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "engine/admin/airportrebuild.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/shell.h"
#include "engine/state/scenery.h"
#include "engine/world/externals.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/bgl.h"
#include "legacy/common/geometry.h"
#include "legacy/common/log.h"
#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

namespace legacy {

RebuildState Rebuild;
RebuildSettings RebuildOptions;

namespace {

constexpr char Caption[] = "Rebuild Airports";
constexpr char NewAirportsName[] = "New_Airports.cfg";
constexpr char NewGatesName[] = "New_Gates.cfg";
constexpr size_t PathBuffer = 600;   // root (up to 255) and a folder or file below it

// The first written index of each ICAO (the written table's look-up).
std::unordered_map<std::string, int> WrittenIndex;
int ReadingFolder = -1;   // index of the folder whose BGL files are read
int WalkingFolder = -1;   // index of the folder the walk lists

// The BGL files the walk saw in each folder it listed whole, so the search
// that follows does not list every folder a second time.
std::vector<std::string> ListedBgl;
int ListedFirst[RebuildDirMax];
int ListedCount[RebuildDirMax];
bool Listed[RebuildDirMax];

bool IsBglName(const char* name) {
    const size_t n = std::strlen(name);
    return n >= 4 && strcasecmp(name + n - 4, ".BGL") == 0;
}

void BuildLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void BuildLog(const char* format, ...) {
    if (!Rebuild.Log) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(Rebuild.Log, format, args);
    va_end(args);
    std::fputc('\n', Rebuild.Log);
}

// A message for the pilot, also kept in both logs.
void Tell(const char* text) {
    BuildLog("%s", text);
    LogMessage(text);
    win::MessageBox(AdminShell.MainWindow, text, Caption, win::MB_OK);
}

void Advance(int step, int count) {
    Rebuild.Position += step;
    if (Rebuild.Position > RebuildProgressRange) return;
    SetProgress(Rebuild.Position);
    BuildLog("Progress %d/%d Count %d", Rebuild.Position, RebuildProgressRange, count);
}

void Upper(char* text) {
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

std::string UpperCopy(const char* text) {
    std::string s = text ? text : "";
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A name goes on its line as read, but a separator or a line break in it
// would shift or split the fields the table's reader takes after it.
void PlainName(char* out, size_t size, const char* name) {
    size_t n = 0;
    for (; name[n] && n + 1 < size; ++n) {
        const unsigned char c = static_cast<unsigned char>(name[n]);
        out[n] = c < 0x20 || c == ',' || c == ':' || c == '=' ? ' ' : static_cast<char>(c);
    }
    out[n] = '\0';
}

// The lines of the two tables, byte for byte as "%d" and "%f" print them
// (to_chars converts as printf does), without printf's cost per field: a
// rebuild writes tens of thousands of coordinates.
struct Line {
    char text[2 * BglNameSize];
    char* at = text;
    bool fits = true;
    Line& Text(const char* s) {
        const size_t n = std::strlen(s);
        if (fits && n < static_cast<size_t>(text + sizeof text - 1 - at)) {
            std::memcpy(at, s, n);
            at += n;
        } else {
            fits = false;
        }
        return *this;
    }
    Line& Comma() { return Text(","); }
    Line& Int(int v) { return Done(std::to_chars(at, text + sizeof text - 1, v)); }
    Line& Fixed(double v) { return Done(std::to_chars(at, text + sizeof text - 1, v, std::chars_format::fixed, 6)); }
    Line& Done(std::to_chars_result r) {
        if (fits && r.ec == std::errc{})
            at = r.ptr;
        else
            fits = false;
        return *this;
    }
    // A line that fits (fits is checked first); false when not written whole.
    bool Write(FILE* fp) {
        *at++ = '\n';   // the conversions leave room for it
        return std::fwrite(text, 1, static_cast<size_t>(at - text), fp) == static_cast<size_t>(at - text);
    }
};

// Step 1: Buildlog1.txt as the creation test, then Buildlog.txt as the log.
bool OpenBuildLog() {
    char first[PathBuffer], log[PathBuffer];
    RebuildConfigPath(first, sizeof first, "Buildlog1.txt");
    RebuildConfigPath(log, sizeof log, "Buildlog.txt");
    win::DeleteFile(first);
    int error = 0;
    if (FILE* fp = win::OpenFile(first, "w")) {
        std::fclose(fp);
        win::DeleteFile(log);
        if (!win::MoveFile(first, log)) {
            error = errno;
            win::DeleteFile(first);
        } else if (!(Rebuild.Log = win::OpenFile(log, "w"))) {
            error = errno;
        }
    } else {
        error = errno;
    }
    if (Rebuild.Log) return true;
    const char* text = error == EACCES ? "Unable to rebuild airports due to permissions denied"
                                       : "Unable to rebuild airports due to file problems";
    LogF("%s (%s)", text, log);
    win::MessageBox(AdminShell.MainWindow, text, Caption, win::MB_OK);
    return false;
}

void CloseBuildLog() {
    if (Rebuild.Log) std::fclose(Rebuild.Log);
    Rebuild.Log = nullptr;
}

// The new file over the old one in a single step: until it succeeds the
// old one is there as it was.
void ReplaceWithNew(const char* newName, const char* name) {
    char from[PathBuffer], to[PathBuffer];
    RebuildConfigPath(from, sizeof from, newName);
    RebuildConfigPath(to, sizeof to, name);
    auto replace = RebuildOptions.Replace ? RebuildOptions.Replace : win::MoveFileReplace;
    if (replace(from, to)) {
        BuildLog("Renamed %s to %s.", from, to);
        return;
    }
    char text[3 * PathBuffer];
    std::snprintf(text, sizeof text, "Rename from %s to %s failed with %d.", from, to, errno);
    Tell(text);
}

// Step 14: the runway extractor in the root, its wait bounded.
void RunRunwayExtractor() {
    char program[PathBuffer];
    std::snprintf(program, sizeof program, "%sMakerwys.exe", AdminState.Root);
    uint32_t code = 0;
    const int ran = RunAndWait({program, "two"}, AdminState.Root, &code, RebuildOptions.ExtractorWaitMs);
    char text[2 * PathBuffer];
    if (ran == 0) {
        std::snprintf(text, sizeof text, "Unable to start %s; the runway and parking files were not rebuilt.",
                      program);
        LogMessage(text);
        win::MessageBox(AdminShell.MainWindow, text, Caption, win::MB_OK);
    } else if (ran < 0) {
        std::snprintf(text, sizeof text,
                      "%s has not finished after %u seconds; it goes on by itself and the rebuild is done without it.",
                      program, RebuildOptions.ExtractorWaitMs / 1000);
        LogMessage(text);
        win::MessageBox(AdminShell.MainWindow, text, Caption, win::MB_OK);
    } else if (code != 0) {
        std::snprintf(text, sizeof text,
                      "%s ended with %u; the runway and parking files may not have been rebuilt.", program, code);
        LogMessage(text);
        win::MessageBox(AdminShell.MainWindow, text, Caption, win::MB_OK);
    } else {
        LogF("%s ended with %u", program, code);
    }
}

// The written airport of this ICAO met first, or -1.
int FindWritten(const char* icao) {
    const auto it = WrittenIndex.find(icao);
    return it == WrittenIndex.end() ? -1 : it->second;
}

} // namespace

void RebuildConfigPath(char* out, size_t size, const char* name) {
    std::snprintf(out, size, "%sSkyhollow\\Config\\%s", AdminState.Root, name);
}

void ResetRebuild() {
    Rebuild.FolderCount = 0;
    Rebuild.NotEnoughRoom = 0;
    Rebuild.WrittenCount = 0;
    Rebuild.Rebuilt = 0;
    Rebuild.TooManyAirports = 0;
    Rebuild.OverrideCount = 0;
    Rebuild.FuelCount = 0;
    Rebuild.Position = 0;
    Rebuild.AddedSinceStep = 0;
    Rebuild.LastThousands = 0;
    Rebuild.WriteError = 0;
    Rebuild.UnknownKindFiles = 0;
    Rebuild.UnknownKindAirports = 0;
    WrittenIndex.clear();
    ListedBgl.clear();
    std::memset(Listed, 0, sizeof Listed);
    ReadingFolder = WalkingFolder = -1;
}

int OpenRebuildOutputs() {
    int error = 0;
    char path[PathBuffer];
    RebuildConfigPath(path, sizeof path, NewAirportsName);
    Rebuild.NewAirports = win::OpenFile(path, "a");
    if (!Rebuild.NewAirports) {
        error = errno;
        LogF("%s could not be opened for appending", path);
    }
    RebuildConfigPath(path, sizeof path, NewGatesName);
    Rebuild.NewGates = win::OpenFile(path, "a");
    if (!Rebuild.NewGates) {
        if (!error) error = errno;
        LogF("%s could not be opened for appending", path);
    }
    errno = error;
    return Rebuild.NewAirports && Rebuild.NewGates ? 1 : 0;
}

int CloseRebuildOutputs() {
    if (Rebuild.NewAirports) {
        if ((std::fflush(Rebuild.NewAirports) != 0 || std::ferror(Rebuild.NewAirports)) && !Rebuild.WriteError)
            Rebuild.WriteError = errno ? errno : EIO;
        if (std::fclose(Rebuild.NewAirports) != 0 && !Rebuild.WriteError) Rebuild.WriteError = errno ? errno : EIO;
    }
    if (Rebuild.NewGates) std::fclose(Rebuild.NewGates);
    Rebuild.NewAirports = Rebuild.NewGates = nullptr;
    return Rebuild.WriteError ? 0 : 1;
}

int IsSceneryAreaName(const char* name) {
    const std::string upper = UpperCopy(name);
    for (int i = 0; i < SceneryAreaList.Count; ++i)
        if (std::strstr(SceneryAreaList.Local[i], upper.c_str())) return 1;
    return -1;
}

int ScanSceneryFolder(const char* folder) {
    char pattern[RebuildPathSize + 8];
    std::snprintf(pattern, sizeof pattern, "%s*.*", folder);
    win::FindData found{};
    win::FindHandle h = win::FindFirstFile(pattern, &found);
    if (!h) return 0;
    const int index = WalkingFolder >= 0 && Rebuild.Folders[WalkingFolder] == folder ? WalkingFolder : -1;
    if (index >= 0) ListedFirst[index] = static_cast<int>(ListedBgl.size());
    int added = 0;
    bool whole = true;
    do {
        if (Rebuild.FolderCount >= RebuildDirMax) {
            Rebuild.NotEnoughRoom = 1;
            whole = false;
            break;
        }
        if (!found.isDirectory && index >= 0 && IsBglName(found.cFileName)) ListedBgl.emplace_back(found.cFileName);
        if (!found.isDirectory || found.cFileName[0] == '.' || IsSceneryAreaName(found.cFileName) != 1) continue;
        char* slot = Rebuild.Folders[Rebuild.FolderCount];
        const int n = std::snprintf(slot, RebuildPathSize, "%s%s\\", folder, found.cFileName);
        if (n < 0 || n >= RebuildPathSize) {
            LogF("Scenery folder %s%s is too long a path; skipped", folder, found.cFileName);
            continue;
        }
        Rebuild.Visited[Rebuild.FolderCount++] = 0;
        ++added;
        if (++Rebuild.AddedSinceStep >= 257) {
            Rebuild.AddedSinceStep = 0;
            if (Rebuild.Position < 500) Advance(10, Rebuild.FolderCount);
        }
    } while (win::FindNextFile(h, &found));
    win::FindClose(h);
    if (index >= 0) {
        ListedCount[index] = static_cast<int>(ListedBgl.size()) - ListedFirst[index];
        Listed[index] = whole;
    }
    return added;
}

int ScanSceneryAreas() {
    Rebuild.AddedSinceStep = 0;
    // Folders are appended behind the ones still to visit, so the first
    // unvisited one is always the next in the list.
    for (int i = 0; i < Rebuild.FolderCount && !Rebuild.NotEnoughRoom; ++i) {
        if (Rebuild.Visited[i]) continue;
        Rebuild.Visited[i] = 1;
        WalkingFolder = i;
        ScanSceneryFolder(Rebuild.Folders[i]);
        WalkingFolder = -1;
        BuildLog("%s;%d", Rebuild.Folders[i], Rebuild.FolderCount);
    }
    return Rebuild.FolderCount;
}

int SearchBglFolder(const char* folder) {
    int files = 0;
    auto read = [&](const char* name) {
        // The name as listed: names do not differ by case, and this
        // spelling opens without a search on a host that tells them apart.
        if (AdminState.SimKind == 9)
            ScanBgl9File(folder, name);
        else
            ScanBglxFile(folder, name);
        ++files;
        const int thousands = Rebuild.Rebuilt / 1000;
        if (thousands > Rebuild.LastThousands) {
            Rebuild.LastThousands = thousands;
            Advance(20, ReadingFolder);
        }
    };
    const int index = ReadingFolder;
    if (index >= 0 && index < Rebuild.FolderCount && Rebuild.Folders[index] == folder && Listed[index]) {
        for (int k = 0; k < ListedCount[index]; ++k) read(ListedBgl[static_cast<size_t>(ListedFirst[index] + k)].c_str());
        return files;
    }
    char pattern[RebuildPathSize + 8];
    std::snprintf(pattern, sizeof pattern, "%s*.BGL", folder);
    win::FindData found{};
    win::FindHandle h = win::FindFirstFile(pattern, &found);
    if (!h) return 0;
    do {
        if (!found.isDirectory) read(found.cFileName);
    } while (win::FindNextFile(h, &found));
    win::FindClose(h);
    return files;
}

int WriteAirportRecord(const char* icao, int longest, int hard, int tower, int ils, double lat, double lon,
                       const char* name, int /*parkingCount*/, const char* folder) {
    if (longest < 1 || !icao || !icao[0]) return 0;
    // Most airports come from the folder before them.
    static std::string lastFolder, lastRoot;
    static int lastDefault = 0;
    if (!folder) folder = "";
    if (lastFolder != folder || lastRoot != AdminState.Root) {
        lastFolder = folder;
        lastRoot = AdminState.Root;
        lastDefault = UpperCopy(folder).find(UpperCopy(AdminState.Root) + "SCENERY\\") != std::string::npos ? 1 : 0;
    }
    const int isDefault = lastDefault;
    const int earlier = FindWritten(icao);
    if (earlier >= 0) {
        // Only add-on scenery may repeat an airport of the default scenery.
        if (!Rebuild.Written[earlier].DefaultScenery || isDefault) return 0;
        if (Rebuild.OverrideCount < RebuildOverrideMax) {
            std::snprintf(Rebuild.Override[Rebuild.OverrideCount], RebuildIcaoSize, "%s", icao);
            ++Rebuild.OverrideCount;
        }
    }
    if (!Rebuild.NewAirports) {
        LogF("Airport %s not written: %s is not open", icao, NewAirportsName);
        return -1;
    }
    char plain[BglNameSize];
    PlainName(plain, sizeof plain, name ? name : "");
    // "%s,%d,%d,%d,%d,%f,%f,%s,%d"
    Line line;
    line.Text(icao).Comma().Int(longest).Comma().Int(hard).Comma().Int(tower).Comma().Int(ils).Comma();
    line.Fixed(lat).Comma().Fixed(lon).Comma().Text(plain).Comma().Int(isDefault);
    const bool written = line.fits ? line.Write(Rebuild.NewAirports)
                                   : std::fprintf(Rebuild.NewAirports, "%s,%d,%d,%d,%d,%f,%f,%s,%d\n", icao, longest,
                                                  hard, tower, ils, lat, lon, plain, isDefault) >= 0;
    if (!written && !Rebuild.WriteError) Rebuild.WriteError = errno ? errno : EIO;
    ++Rebuild.Rebuilt;
    if (Rebuild.WrittenCount >= RebuildAirportMax) {
        Rebuild.TooManyAirports = 1;
        return 1;
    }
    WrittenAirport& w = Rebuild.Written[Rebuild.WrittenCount];
    std::snprintf(w.Icao, sizeof w.Icao, "%s", icao);
    w.Lat = lat;
    w.Lon = lon;
    w.DefaultScenery = isDefault;
    WrittenIndex.emplace(w.Icao, Rebuild.WrittenCount);
    ++Rebuild.WrittenCount;
    return 1;
}

int AddFuelPoint(double lat, double lon) {
    if (Rebuild.FuelCount >= RebuildFuelMax) return 0;
    Rebuild.FuelLat[Rebuild.FuelCount] = lat;
    Rebuild.FuelLon[Rebuild.FuelCount] = lon;
    ++Rebuild.FuelCount;
    return 1;
}

int WriteFuelPoints() {
    char path[PathBuffer];
    RebuildConfigPath(path, sizeof path, "Fuel.cfg");
    win::AtomicFile out;
    char failed[2 * PathBuffer];
    std::snprintf(failed, sizeof failed, "Unable to write %s; the fuel points were not rebuilt.", path);
    if (!win::BeginAtomic(path, &out, "w")) {
        Tell(failed);
        return -1;
    }
    // Airports by latitude: a point 6 nm or more away in latitude alone is
    // that far on the sphere too, so only a narrow band is looked at; and
    // within it a pair whose longitude term alone reaches 6 nm (cos lat1 *
    // cos lat2 * sin^2(dlon/2), a part of the haversine) is not measured.
    const int count = Rebuild.WrittenCount;
    std::vector<int> byLat(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) byLat[static_cast<size_t>(i)] = i;
    std::sort(byLat.begin(), byLat.end(),
              [](int a, int b) { return Rebuild.Written[a].Lat < Rebuild.Written[b].Lat; });
    std::vector<double> lats(static_cast<size_t>(count)), cosLats(static_cast<size_t>(count));
    for (size_t k = 0; k < byLat.size(); ++k) {
        lats[k] = Rebuild.Written[byLat[k]].Lat;
        cosLats[k] = std::cos(lats[k] / DegreesPerRadian);
    }
    constexpr double Band = FuelPointRadiusNm / 60.0 + 0.01;
    const double half = std::sin(FuelPointRadiusNm / EarthRadiusNm / 2);
    const double farTerm = half * half * 1.001;   // a margin over rounding
    for (int p = 0; p < Rebuild.FuelCount; ++p) {
        const double lat = Rebuild.FuelLat[p], lon = Rebuild.FuelLon[p];
        const double cosLat = std::cos(lat / DegreesPerRadian);
        int best = -1;
        for (size_t k = static_cast<size_t>(std::lower_bound(lats.begin(), lats.end(), lat - Band) - lats.begin());
             k < lats.size() && lats[k] <= lat + Band; ++k) {
            const int i = byLat[k];
            if (best >= 0 && i > best) continue;
            const WrittenAirport& a = Rebuild.Written[i];
            const double sd = std::sin((a.Lon - lon) / 2.0 / DegreesPerRadian);
            if (cosLat * cosLats[k] * sd * sd >= farTerm) continue;
            if (GetDistance(lat, lon, a.Lat, a.Lon, 0) < FuelPointRadiusNm) best = i;
        }
        if (best >= 0) {
            Line line;   // "%s,%f,%f"
            line.Text(Rebuild.Written[best].Icao).Comma().Fixed(lat).Comma().Fixed(lon);
            if (line.fits)
                line.Write(out.fp);
            else
                std::fprintf(out.fp, "%s,%f,%f\n", Rebuild.Written[best].Icao, lat, lon);
        }
        if ((p + 1) % 800 == 0) Advance(20, p + 1);
    }
    if (!win::CommitAtomic(&out)) {
        Tell(failed);
        return -1;
    }
    return 1;
}

int RebuildAirports() {
    if (!OpenBuildLog()) return -1;
    BuildLog("Starting Airport Rebuild with dirmax at %d", RebuildDirMax);
    Rebuild.ParkingFromG5 = 1;
    ResetRebuild();
    OpenProgress("Rebuilding Airport Databases", RebuildProgressRange);
    SetProgress(0);

    std::snprintf(Rebuild.Folders[0], RebuildPathSize, "%s", AdminState.Root);
    Rebuild.Visited[0] = 0;
    Rebuild.FolderCount = 1;
    char appData[RebuildPathSize] = "";
    win::GetAppDataFolder(appData, sizeof appData);
    if (ReadSceneryCfg(appData, AdminState.SimKind, AdminState.Root, LogMessage) != 1)
        BuildLog("No Scenery.cfg could be read; only the root is searched");
    for (int i = 0; i < SceneryAreaList.Count; ++i) Upper(SceneryAreaList.Local[i]);
    ScanSceneryAreas();
    if (Rebuild.NotEnoughRoom) {
        BuildLog("Not enough room: %d", RebuildDirMax);
        CloseBuildLog();
        CloseProgress();
        LogF("Not enough room: %d", RebuildDirMax);
        win::MessageBox(AdminShell.MainWindow, "We didn't have enough room to process all the folders", Caption,
                        win::MB_OK);
        return -1;
    }
    BuildLog("Processing %d Directories...", Rebuild.FolderCount);
    Rebuild.Position = 250;
    SetProgress(Rebuild.Position);

    for (const char* name : {NewAirportsName, NewGatesName}) {
        char path[PathBuffer];
        RebuildConfigPath(path, sizeof path, name);
        win::DeleteFile(path);
        BuildLog("Deleted %s", path);
    }
    ResetBglAirport();
    if (!OpenRebuildOutputs()) {
        // Every airport found would be lost, and the pilot told none was.
        const int error = errno;
        CloseRebuildOutputs();
        Tell(error == EACCES ? "Unable to rebuild airports due to permissions denied"
                             : "Unable to rebuild airports due to file problems");
        CloseBuildLog();
        CloseProgress();
        return -1;
    }
    Rebuild.OutputsHeld = 1;
    for (int i = 0; i < Rebuild.FolderCount; ++i) {
        ReadingFolder = i;
        SearchBglFolder(Rebuild.Folders[i]);
    }
    ReadingFolder = -1;
    Rebuild.OutputsHeld = 0;
    CloseRebuildOutputs();

    if (Rebuild.TooManyAirports) Tell("You have too many airports for the rebuilder to process");
    if (Rebuild.Rebuilt > 0 && Rebuild.WriteError) {
        // A table cut short must not take the place of a whole one.
        char path[PathBuffer], text[2 * PathBuffer];
        RebuildConfigPath(path, sizeof path, NewAirportsName);
        std::snprintf(text, sizeof text,
                      "Writing %s failed with %d; Airports.cfg, Gates.cfg and Fuel.cfg were left as they were.", path,
                      Rebuild.WriteError);
        Tell(text);
    } else if (Rebuild.Rebuilt > 0) {
        ReplaceWithNew(NewAirportsName, "Airports.cfg");
        ReplaceWithNew(NewGatesName, "Gates.cfg");
        WriteFuelPoints();
        BuildLog("Total number of airports rebuilt: %d", Rebuild.Rebuilt);
    } else {
        char text[2 * PathBuffer];
        std::snprintf(text, sizeof text, "No FS airports were found in %d folders under %s for %s",
                      Rebuild.FolderCount, AdminState.Root, AdminState.SimKind == 9 ? "FS9" : "FSX");
        Tell(text);
    }
    if (Rebuild.UnknownKindAirports > 0) {
        // Scenery of a later simulator: its airports are missing from the
        // table, and the pilot is told why.
        char text[256];
        std::snprintf(text, sizeof text,
                      "%d airport records of kinds this rebuild does not read were skipped in %d BGL files; those "
                      "airports are not in the airport table.",
                      Rebuild.UnknownKindAirports, Rebuild.UnknownKindFiles);
        Tell(text);
    }

    CloseBuildLog();
    CloseProgress();
    win::Sleep(RebuildOptions.PauseMs);
    RunRunwayExtractor();
    return 1;
}

} // namespace legacy
