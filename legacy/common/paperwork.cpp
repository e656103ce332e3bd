// The preflight, release and manifest files, the release's route table and
// the simulator flight-plan reader.
#include "legacy/common/paperwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/geometry.h"
#include "legacy/common/linereader.h"
#include "legacy/common/loading.h"
#include "legacy/common/log.h"
#include "legacy/common/logbook.h"
#include "legacy/common/planning.h"
#include "legacy/common/simreads.h"
#include "legacy/common/times.h"
#include "legacy/common/timetext.h"
#include "legacy/common/weather.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

namespace legacy {

// Filled by ReadPreflight; RouteWinds takes its winds from here and WriteRelease its weather
// texts.
PreflightState Preflight;
ReleaseNotes ReleaseInfo;
LegacyFlightPlan ActivePlan;
// Rebuilt from nothing by each RouteWinds call; WriteRelease prints its rows.
RouteTable Route;
// Asked by CommitText once the bytes are written but before the rename; answering 0 makes that
// write fail and keeps the previous file. Null means nobody is asked.
int (*PaperworkWriteHook)(const char* path) = nullptr;

namespace {

// The flight the paperwork is for: the current flight's record, else what
// the generator set up.
int FlightNumber() { return CurrentFlight.Logno > 0 ? CurrentFlight.Logno : Generated.Flight; }
// Tests the same condition as FlightNumber, so number and leg come from the same source and are
// never mixed in one file name.
int FlightLeg() { return CurrentFlight.Logno > 0 ? CurrentFlight.Seq : Generated.Leg; }

// out must hold five bytes. The precision of 4 also bounds the read, so a record field filled to
// its end without a terminator is not overrun.
void Icao(char* out, const char* record, const char* generated) {
    const char* src = CurrentFlight.Logno > 0 ? record : generated;
    std::snprintf(out, 5, "%.4s", src);
}

bool ShortNameIsPlain(const char* s) {
    // No folder, drive or "..": the name stays one part of the path. Blanks
    // and punctuation a file name may hold are fine ("Cascadia Connect"),
    // and an empty name leaves the file name its "_" part alone.
    if (!*s) return true;
    if (!PlainFileName(s)) return false;
    for (; *s; ++s) {
        const unsigned char c = static_cast<unsigned char>(*s);
        // Control characters and the marks Windows forbids in file names are refused. The loop
        // ends before the terminator, which strchr would otherwise find in any string.
        if (c < 0x20 || std::strchr("*?\"<>|", c)) return false;
    }
    return true;
}

// Pads the line with blanks to n characters.
void PadTo(std::string& line, size_t n) {
    // A line already past column n is left whole, so a long text pushes the next column to the
    // right instead of being cut.
    if (line.size() < n) line.append(n - line.size(), ' ');
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The result is cut at 1023 characters. Callers that print long texts limit them in the format, as
// the %.1000s of the winds lines in WriteRelease does.
std::string Format(const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

std::string Weight(int pounds) {
    char t[32];
    DisplayWeight(pounds, Profile.Weight, 0, t, 8);
    return t;
}

std::string Fuel(int pounds) {
    char t[32];
    DisplayFuel(pounds, Profile.Liquid, 0, Aircraft.FuelType, t, 8);
    return t;
}

void Upper(std::string& s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Appends text to out as lines of at most WrapWidth characters, each ended by CR LF. Lines after
// the first are indented by four blanks, which come off their room. Empty text, or blanks left
// over at the end, add no further line.
void Wrap(const char* text, std::string& out) {
    const size_t length = strnlen(text, PaperworkTextSize);
    size_t pos = 0;
    bool first = true;
    while (pos < length) {
        const size_t indent = first ? 0 : 4;
        const size_t room = WrapWidth - indent;
        while (!first && pos < length && text[pos] == ' ') ++pos;
        if (pos >= length) break;
        size_t take = std::min(room, length - pos);
        // Only a piece with text left after it needs a break point; the last piece is taken as it
        // is.
        if (pos + take < length) {
            // Break after the last blank; a word longer than the line is cut.
            size_t blank = take;
            while (blank > 0 && text[pos + blank - 1] != ' ') --blank;
            // blank counts the characters up to and including the last blank. With room for 8,
            // "KSEA 12005KT" gives take 8 ("KSEA 120"), then blank 5, so the line is "KSEA " and
            // "12005KT" starts the next. With no blank at all it reaches 0 and take stays 8.
            if (blank > 0) take = blank;
        }
        std::string line(indent, ' ');
        line.append(text + pos, take);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // A line end inside the source text would break the indent, so it becomes a blank.
        for (char& c : line)
            if (c == '\r' || c == '\n') c = ' ';
        out += line;
        out += "\r\n";
        pos += take;
        first = false;
    }
}

// The bytes go to a file beside the target that is renamed over it, so a
// failed write leaves the previous file whole.
int CommitText(const char* path, const std::string& text, const char* who) {
    // Must be asked before the commit, since afterwards a file stands there in either case.
    const bool existed = win::FileExists(path) == 1;
    std::string folder = path;
    const size_t cut = folder.find_last_of("\\/");
    // Makes the folders above the file; the name is cut at the last separator of either kind. The
    // result is not tested, because a missing folder shows up as a failed BeginAtomic.
    if (cut != std::string::npos) win::CreateDirectories(folder.substr(0, cut).c_str());
    win::AtomicFile f;
    if (!win::BeginAtomic(path, &f, "wb")) {
        LogF("%s could not create %s", who, path);
        return -1;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f.fp) == text.size();
    // A short write and a refusal by the hook end the same way: the new bytes are dropped and the
    // target is untouched. The hook is not asked after a short write.
    if (!written || (PaperworkWriteHook && !PaperworkWriteHook(path))) {
        win::AbortAtomic(&f);
        LogF("%s could not write %s", who, path);
        return -1;
    }
    if (!win::CommitAtomic(&f)) {
        LogF("%s could not write %s", who, path);
        return -1;
    }
    // The previous file is gone only now, once the new one stands in its place.
    if (existed) LogF("%s deleted %s", who, path);
    return 1;
}

// A field written into a comma-separated line holds no comma or line end.
std::string Field(const char* text) {
    // A null text becomes an empty field.
    std::string s = text ? text : "";
    for (char& c : s)
        if (c == ',' || c == '\r' || c == '\n') c = ' ';
    return s;
}

// Distance between two plan points, in the whole units GetDistance returns. Pass null for course
// when only the distance is wanted.
double Segment(int from, int to, int* course) {
    const FlightPlanPoint& a = ActivePlan.Points[from];
    const FlightPlanPoint& b = ActivePlan.Points[to];
    const int d = GetDistance(a.Lat, a.Lon, b.Lat, b.Lon, 0);
    // GetDistance leaves the course in the shared Geometry, so it has to be taken right after that
    // call, before another one replaces it.
    if (course) *course = SaturateInt(Geometry.LastMagneticCourse);
    return d;
}

// Length shared by the stretches a0..a1 and b0..b1, 0 when they do not meet. A leg from 50 to 120
// and a climb from 0 to 75 share 75 - 50 = 25.
double Overlap(double a0, double a1, double b0, double b1) { return std::max(0.0, std::min(a1, b1) - std::max(a0, b0)); }

} // namespace

// size is taken as given, with no search for a terminator, so text must have that many readable
// bytes. Returns what CommitText returns, or -1 for a null path or text.
int WritePaperworkFile(const char* path, const char* text, size_t size, const char* who) {
    if (!path || !text) return -1;
    return CommitText(path, std::string(text, size), who ? who : "WritePaperworkFile");
}

// ---------------------------------------------------------------- names

int PaperworkPath(const char* kind, char* out, int size) {
    // Builds the file name for a kind of paperwork: flight 120 of airline ABC gives
    // ABC_preflight_120.txt, and its leg 2 gives ABC_preflight_120_2.txt. Returns 1, or -1 when no
    // name can be made.
    if (!out || size <= 0) return -1;
    // Emptied first, so a refused name leaves an empty string and not an old path.
    out[0] = '\0';
    const int flight = FlightNumber(), leg = FlightLeg();
    const bool release = std::strcmp(kind, "release") == 0;
    // Without a short name the release goes to one fixed file that each flight overwrites; the
    // other kinds go on with an empty name in front of the underscore.
    if (release && !Airline.ShortName[0]) {
        std::snprintf(out, static_cast<size_t>(size), "%sManifests\\Release.txt", Folders.Data);
        return 1;
    }
    // The short name becomes part of a path: only a plain name will do.
    if (!ShortNameIsPlain(Airline.ShortName)) {
        LogF("Paperwork: airline short name '%s' is no file name; no %s file", Airline.ShortName, kind);
        return -1;
    }
    // Leg 0 is left out of the name for each kind. The two tests part only below zero: leg -1 is
    // left out for a preflight but written for the others.
    const bool withLeg = std::strcmp(kind, "preflight") == 0 ? leg >= 1 : leg != 0;
    if (withLeg)
        std::snprintf(out, static_cast<size_t>(size), "%sManifests\\%s_%s_%d_%d.txt", Folders.Data,
                      Airline.ShortName, kind, flight, leg);
    else
        std::snprintf(out, static_cast<size_t>(size), "%sManifests\\%s_%s_%d.txt", Folders.Data, Airline.ShortName,
                      kind, flight);
    return 1;
}

// ---------------------------------------------------------------- preflight

int ReadPreflight() {
    char path[PaperworkPathSize];
    if (PaperworkPath("preflight", path, sizeof path) != 1) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    PreflightState& p = Preflight;
    p = PreflightState{};
    bool inTaf = false;
    // These tables tie a key to the field it fills. A new single-value key needs only a row here,
    // and that row also makes the key known to the TAF test below.
    struct Number {
        const char* key;
        int32_t* field;
    } const numbers[] = {{"ETE", &p.Ete},           {"FUEL", &p.Fuel},           {"WINDCALC", &p.WindCalc},
                         {"WINDDIRDEP", &p.WindDirDep}, {"WINDSPEEDDEP", &p.WindSpeedDep}, {"TEMPDEP", &p.TempDep},
                         {"WINDDIRDEST", &p.WindDirDest}, {"WINDSPEEDDEST", &p.WindSpeedDest},
                         {"TEMPDEST", &p.TempDest}};
    struct Text {
        const char* key;
        char* field;
        int size;
    } const texts[] = {{"FROM", p.From, sizeof p.From},
                       {"TO", p.To, sizeof p.To},
                       {"WALTS", p.WindsAloft, sizeof p.WindsAloft},
                       {"WINDS", p.WindsDest, sizeof p.WindsDest},
                       {"WINDSDEP", p.WindsDep, sizeof p.WindsDep},
                       {"TAF", p.Taf, sizeof p.Taf}};
    // Keys of the file that the two tables do not store. FLIGHTPLAN and GATE have their own
    // branches; ALT, DATE and TIME are read and dropped, but listing them keeps their lines out of
    // the TAF.
    static const char* const others[] = {"ALT", "DATE", "TIME", "FLIGHTPLAN", "GATE"};
    while (ReadLine(fp)) {
        if (!ReadKey()) continue;
        char key[TokenBufferSize];
        // The key is copied out because ReadToken reuses the reader's token for the value.
        std::memcpy(key, Reader.Token, sizeof key);
        bool known = std::strcmp(key, "FLIGHTPLAN") == 0 || std::strcmp(key, "GATE") == 0;
        for (const char* o : others) known = known || std::strcmp(key, o) == 0;
        for (const Number& n : numbers) known = known || std::strcmp(key, n.key) == 0;
        for (const Text& t : texts) known = known || std::strcmp(key, t.key) == 0;
        if (!known) {
            // The TAF runs on over the lines that carry no key of the file.
            if (inTaf) {
                std::string line(Reader.Line, strnlen(Reader.Line, static_cast<size_t>(Reader.Length)));
                while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
                const size_t start = line.find_first_not_of(" \t");
                if (start == std::string::npos) continue;
                // Continuation lines are joined with one blank: "KSEA 1218" followed by "  FM0200
                // 18010KT" gives "KSEA 1218 FM0200 18010KT". The size passed is what remains of
                // the field, so an overlong TAF is cut at its end.
                const size_t n = std::strlen(p.Taf);
                std::snprintf(p.Taf + n, sizeof p.Taf - n, "%s%s", n ? " " : "", line.c_str() + start);
            }
            continue;
        }
        // Every later line that carries no key of the file belongs to the TAF.
        if (std::strcmp(key, "TAF") == 0) inTaf = true;
        SkipSeparator();
        if (std::strcmp(key, "FLIGHTPLAN") == 0) {
            // The path runs to "=" or the line end: blanks and ":" are its own.
            int n = 0;
            // One byte is held back for the terminator; a longer path is cut.
            while (Reader.Pos < Reader.Length && n < static_cast<int>(sizeof p.FlightPlan) - 1) {
                const char c = Reader.Line[Reader.Pos];
                if (c == '=' || c == '\r' || c == '\n' || c == '\0') break;
                p.FlightPlan[n++] = c;
                ++Reader.Pos;
            }
            p.FlightPlan[n] = '\0';
            continue;
        }
        // A gate is two numbers with a separator between them, so it needs two tokens where the
        // other keys need one.
        if (std::strcmp(key, "GATE") == 0) {
            ReadToken(0);
            p.Gate[0] = TokenNumber();
            SkipSeparator();
            ReadToken(0);
            p.Gate[1] = TokenNumber();
            continue;
        }
        // One token serves both tables; a key that stands in neither simply leaves it unused.
        ReadToken(0);
        for (const Number& n : numbers)
            if (std::strcmp(key, n.key) == 0) *n.field = TokenNumber();
        for (const Text& t : texts)
            if (std::strcmp(key, t.key) == 0) CopyToken(t.field, t.size);
    }
    std::fclose(fp);
    // Lets WriteRelease tell a file that asked for no wind calculation from one that was never
    // read, as WindCalc is 0 in both cases.
    p.Read = 1;
    return 1;
}

// ---------------------------------------------------------------- manifest

int WriteManifest() {
    char path[PaperworkPathSize];
    if (PaperworkPath("manifest", path, sizeof path) != 1) return -1;
    std::string text;
    const int lines = std::clamp(Manifest.Count, 0, ManifestMax);
    for (int i = 0; i < lines; ++i) {
        const ManifestLine& l = Manifest.Lines[i];
        // Field turns commas into blanks, which keeps each line at the five fields LoadManifest
        // splits it into.
        text += Format("%d,%d,%s,%s,%d\r\n", i + 1, l.Units, Field(l.Code).c_str(), Field(l.Description).c_str(),
                       l.Weight);
    }
    return CommitText(path, text, "WriteManifest");
}

// Replaces the manifest with the one on disk. When the file cannot be named or opened it returns
// -1 and the manifest in memory stays.
int LoadManifest() {
    char path[PaperworkPathSize];
    if (PaperworkPath("manifest", path, sizeof path) != 1) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    Manifest = ManifestTable{};
    // The count is tested before the read, so a full table ends the loop without a write past its
    // last line.
    while (Manifest.Count < ManifestMax && ReadLine(fp, LongLineMax)) {
        if (Reader.Length == 0 || Reader.Line[0] == ';' || Reader.Line[0] == '\r' || Reader.Line[0] == '\n')
            continue;
        ManifestLine& l = Manifest.Lines[Manifest.Count];
        l = ManifestLine{};
        // The file carries no item, so -1 stands in for one.
        l.Item = -1;
        // Fields by commas: number, units, code, description, weight; a
        // line that stops early keeps what it had.
        std::string fields[5];
        // The leading line number in fields[0] is split off but not used; lines are numbered by
        // position. The split stops at the fifth field, so commas after that stay in it.
        int field = 0;
        for (int i = 0; i < Reader.Length && field < 5; ++i) {
            const char c = Reader.Line[i];
            if (c == '\r' || c == '\n' || c == '\0') break;
            if (c == ',' && field < 4) ++field;
            else fields[field] += c;
        }
        l.Units = TextNumber(fields[1].c_str());
        std::snprintf(l.Code, sizeof l.Code, "%s", fields[2].c_str());
        std::snprintf(l.Description, sizeof l.Description, "%s", fields[3].c_str());
        l.Weight = TextNumber(fields[4].c_str());
        // The flag is not in the file and is rebuilt from the description, which must match
        // exactly. A different wording would load the line as cargo.
        l.Passenger = std::strcmp(l.Description, "Passengers") == 0 ? 1 : 0;
        // Added up as a double and then limited, so a file with huge weights ends at the limit of
        // the integer and does not wrap round.
        Manifest.Weight = SaturateInt(static_cast<double>(Manifest.Weight) + l.Weight);
        ++Manifest.Count;
    }
    std::fclose(fp);
    Manifest.Built = 1;
    return 1;
}

// ---------------------------------------------------------------- route

int RouteWinds() {
    Route = RouteTable{};
    const int count = std::clamp(ActivePlan.Count, 0, PlanPointMax);
    // Set ahead of the early return, so an empty plan reports the whole planned fuel as left.
    Route.FuelLeft = Plan.PlannedFuel;
    if (count < 1) return 0;
    Route.Count = count;
    // The lower bound of 1 on speeds and climb rate keeps the divisions below from dividing by
    // zero when the performance data is missing.
    const double climbSpeed = std::max(Performance.ClimbSpeed, 1);
    const double cruiseSpeed = std::max(Performance.CruiseSpeed, 1);
    const double descentSpeed = std::max(Performance.DescentSpeed, 1);
    const double fpm = std::max(Performance.ClimbFpm, 1);
    // The loaded plan's altitude comes first, then the planner's, then the aircraft's usual one.
    const int cruiseAlt = ActivePlan.CruiseAlt > 0 ? ActivePlan.CruiseAlt
                          : Plan.CruiseAlt > 0     ? Plan.CruiseAlt
                                                   : Performance.CruiseAlt;
    double total = 0;
    // A first pass over the legs, because the start of the descent is measured back from the full
    // distance.
    for (int i = 1; i < count; ++i) total += Segment(i - 1, i, nullptr);
    // Minutes to climb times distance per minute: 30000 ft at 2000 ft a minute takes 15 minutes,
    // and at speed 300 that covers 15 * 5 = 75.
    double climb = (cruiseAlt / fpm) * (climbSpeed / 60.0);
    // The descent is taken to be as long as the climb, so neither may pass the middle. On a route
    // of 100 the 75 above becomes 50, the descent starts at 50 and no cruise is left.
    climb = std::min(climb, total / 2);
    const double descentStart = total - climb;
    // Without a destination wind, and at the aircraft's usual cruise altitude, the wind component
    // stays 0 and the times are still-air times.
    const bool windy = Preflight.WindSpeedDest >= 1 || cruiseAlt != Performance.CruiseAlt;
    double along = 0, minutesSum = 0, fuelSum = 0;
    const int destElevation = ActivePlan.Points[count - 1].Elevation;
    for (int i = 0; i < count; ++i) {
        RouteRow& r = Route.Rows[i];
        // The departure point has no leg behind it: its row shows the full block time and fuel,
        // with distance and minutes left at 0.
        if (i == 0) {
            r.Altitude = ActivePlan.Points[0].Elevation;
            r.Remaining = Plan.Ete;
            r.FuelLeft = Plan.PlannedFuel;
            continue;
        }
        int course = 0;
        const double d = Segment(i - 1, i, &course);
        const double a0 = along, a1 = along + d;
        // Splits the leg between the phases. With a climb of 75 and a descent from 325, a leg from
        // 50 to 120 is 25 of climb, no descent and 45 of cruise.
        const double climbPart = Overlap(a0, a1, 0, climb);
        const double descentPart = Overlap(a0, a1, descentStart, total);
        const double cruisePart = std::max(d - climbPart - descentPart, 0.0);
        int w = 0;
        if (windy) {
            GetWindComponent(course, Preflight.WindDirDest, Preflight.WindSpeedDest, cruiseAlt, Performance.CruiseAlt,
                             Performance.CruiseSpeed, Preflight.WindDirDep, Preflight.WindSpeedDep);
            // GetWindComponent leaves its result in the shared Geometry; it is added to the speed
            // below, so a positive value shortens the leg's time.
            w = Geometry.LastWindComponent;
        }
        // Minutes for a stretch at speed plus wind: 45 at 450 with a component of -50 is 45 * 100
        // / 400 * 60 / 100 = 6.75. Ground speed is held at 1 or more, so a wind stronger than the
        // aircraft gives a long time and not a negative one.
        auto minutes = [w](double part, double speed) {
            const double ground = std::max(w + speed, 1.0);
            return part * 100 / ground * 60 / 100;
        };
        double segMinutes = minutes(climbPart, climbSpeed) + minutes(cruisePart, cruiseSpeed) +
                            minutes(descentPart, descentSpeed);
        // The first leg also carries the taxi out, one minute for each 1000 of runway plus 2: a
        // runway of 9000 adds 11. An airport that is not found adds nothing.
        const char* taxiAirport = i == 1 ? ActivePlan.Points[0].Ident : nullptr;
        if (taxiAirport) {
            const int a = FindIcao(taxiAirport);
            if (a >= 0) segMinutes += Airports.Runway[a] / 1000 + 2;
        }
        // The last leg carries the taxi in, with 1 in place of 2. A plan of two points has a
        // single leg and gets both.
        if (i == count - 1) {
            const int a = FindIcao(ActivePlan.Points[i].Ident);
            if (a >= 0) segMinutes += Airports.Runway[a] / 1000 + 1;
        }
        // Fuel goes by still-air minutes of the three phases, so wind and taxi time change a row's
        // minutes but not its fuel.
        const double climbMin = climbPart / (climbSpeed / 60.0);
        const double cruiseMin = cruisePart / (cruiseSpeed / 60.0);
        const double descentMin = descentPart / (descentSpeed / 60.0);
        fuelSum += climbMin * Performance.ClimbBurn + cruiseMin * Performance.CruiseBurn +
                   descentMin * Performance.DescentBurn;
        minutesSum += segMinutes;
        // The running sums stay doubles and only the row's copy is converted, so rounding does not
        // build up from row to row. Remaining can fall below 0 when the legs take longer than the
        // planned time.
        r.Distance = SaturateInt(d);
        r.Minutes = SaturateInt(segMinutes);
        r.Remaining = SaturateInt(Plan.Ete - minutesSum);
        r.FuelLeft = SaturateInt(Plan.PlannedFuel - fuelSum);
        if (i == count - 1) {
            r.Altitude = destElevation;
        } else if (a1 <= climb) {
            // Height reached so far at the climb rate: 50 covered at speed 300 is 10 minutes, and
            // at 2000 ft a minute that is 20000.
            r.Altitude = SaturateInt(a1 / (climbSpeed / 60.0) * fpm);
        } else if (a1 < descentStart) {
            r.Altitude = cruiseAlt;
        } else {
            // The descent uses the climb rate too. From 30000, a point 50 past the descent start
            // at speed 300 is 20000 lower, so at 10000. Points before the last are held at least
            // 2000 above the destination.
            const double down = (a1 - descentStart) / (descentSpeed / 60.0) * fpm;
            r.Altitude = std::max(SaturateInt(cruiseAlt - down), destElevation + 2000);
        }
        along = a1;
    }
    Route.TotalMinutes = SaturateInt(minutesSum);
    // WriteRelease prints this as the fuel on board at arrival.
    Route.FuelLeft = Route.Rows[count - 1].FuelLeft;
    return Route.TotalMinutes;
}

// ---------------------------------------------------------------- release

void WriteWrapped(const char* text, FILE* fp) {
    // The file form of Wrap, for callers with an open file; a null text or file writes nothing.
    if (!text || !fp) return;
    std::string out;
    Wrap(text, out);
    std::fwrite(out.data(), 1, out.size(), fp);
}

// Builds the whole release in memory and commits it in one go, so a failure leaves the previous
// release in place. Missing data such as manifest, plan, weather or alternate changes sections and
// remarks but does not stop the release.
int WriteRelease() {
    char path[PaperworkPathSize];
    if (PaperworkPath("release", path, sizeof path) != 1) return -1;
    char src[5], dst[5], alt[5];
    Icao(src, CurrentFlight.SRC, Generated.SRC);
    Icao(dst, CurrentFlight.DST, Generated.DST);
    Icao(alt, CurrentFlight.ALT, Generated.ALT);
    const bool manifest = Manifest.Count > 0;
    const bool points = ActivePlan.Count > 0;
    std::string t;
    // Ends each line with CR LF, as Wrap does, because both append to the same text.
    auto line = [&t](std::string s) {
        t += s;
        t += "\r\n";
    };

    std::string s = Airline.Name;
    PadTo(s, 30);
    s += "DISPATCH RELEASE";
    s += Format("            SKYHOLLOW %d.%02d.%02d", 1, 2, 0);
    // Only this heading line is put in capitals here, airline name included.
    Upper(s);
    line(s);
    if (!manifest) line("                           P R E L I M I N A R Y");
    line("");

    int year = 0, day = 0, hour = 0, minute = 0, fifth = 0;
    GetDateTime(&year, &day, &hour, &minute, &fifth);
    // Fills DateText and TimeText, which the flight line below and the remarks at the end both
    // print.
    GetTimeText(year, day, hour, minute);
    // Clock times are hhmm numbers: 1435 / 100 is 14 and 1435 % 100 is 35, printed as 14:35. A
    // value of 0 counts as not known, so midnight is not shown as a departure or arrival time.
    const int departure = Plan.DepartureTime;
    const int arrival = CurrentFlight.Logno > 0 ? CurrentFlight.Arrival : Generated.Arrival;
    if (departure > 0 && arrival > 0)
        line(Format("FLIGHT %d %s-%s    %s %02d:%02dL ARRIVE %02d:%02dL", FlightNumber(), src, dst, DateText,
                    departure / 100, departure % 100, arrival / 100, arrival % 100));
    else if (departure > 0)
        line(Format("FLIGHT %d %s-%s    %s %02d:%02dL", FlightNumber(), src, dst, DateText, departure / 100,
                    departure % 100));
    else
        line(Format("FLIGHT %d %s-%s    %s %s", FlightNumber(), src, dst, DateText, TimeText));
    line("");

    // Whole texts, each within its own field (a record's field may be full).
    auto field = [](const char* f, size_t size) { return std::string(f, strnlen(f, size - 1)); };
    const std::string registration = CurrentFlight.ACID[0] ? field(CurrentFlight.ACID, sizeof CurrentFlight.ACID)
                                                           : field(Aircraft.AtcId, sizeof Aircraft.AtcId);
    const std::string type = CurrentFlight.ACType[0] ? field(CurrentFlight.ACType, sizeof CurrentFlight.ACType)
                                                     : field(Aircraft.Model, sizeof Aircraft.Model);
    // A year above 0 tells that the time has been recorded; until then a blank is printed to be
    // filled in by hand.
    const std::string out = CurrentFlight.OutYear > 0
                                ? Format("%02d:%02dZ", CurrentFlight.OutHour, CurrentFlight.LogOutMin)
                                : "_______";
    const std::string in =
        CurrentFlight.InYear > 0 ? Format("%02d:%02dZ", CurrentFlight.InHour, CurrentFlight.Min) : "_______";
    s = "AIRCRAFT " + registration;
    // Columns start at 25 and 50; both aircraft lines use the same stops so that their times stand
    // under each other.
    PadTo(s, 25);
    s += "OUT: " + out;
    PadTo(s, 50);
    line(s + "OFF: _______");
    s = "TYPE     " + type;
    PadTo(s, 25);
    s += "ON:  _______";
    PadTo(s, 50);
    line(s + "IN:  " + in);
    line("");

    if (manifest) {
        line("CREW INFORMATION:");
        const int dispatchers = std::clamp(Profile.DispatcherCount, 0, DispatcherMax);
        std::string disp = DefaultDispatcher;
        if (dispatchers > 0) {
            // Picked anew on each call, so writing the same release twice can name another
            // dispatcher. The clamp keeps the index inside the list.
            const int pick = std::clamp(Random(dispatchers), 0, dispatchers - 1);
            disp.assign(Profile.Dispatchers[pick], strnlen(Profile.Dispatchers[pick], DispatcherNameSize));
        }
        // Has to come before the list below, which copies Pilots.CurrentName when it is built.
        GetPilotName();
        for (const auto& crew : {std::pair<const char*, std::string>{"DISP: ", disp},
                                 std::pair<const char*, std::string>{"PIC : ", Pilots.CurrentName}}) {
            s = std::string(crew.first) + crew.second;
            PadTo(s, 25);
            s += "/ ________________________________ (signed)";
            Upper(s);
            line(s);
        }
    }
    line("");

    const int empty = Aircraft.EmptyWeight;
    const int payload = Plan.Payload;
    // Take-off weight: a payload of 30000, fuel of 20000 and an empty weight of 80000 give 130000.
    // The planned landing weight further down takes trip and taxi fuel off this.
    const int tow = payload + Plan.PlannedFuel + empty;
    const bool noAlternate = !alt[0];
    // RouteWinds must run here, since the flight plan table at the end prints the rows it fills.
    // Without route points the arrival fuel is simple arithmetic: 20000 planned less 12000 trip
    // and 500 taxi leaves 7500.
    const int fob = points ? (RouteWinds(), Route.FuelLeft) : Plan.PlannedFuel - Plan.TripFuel - Plan.TaxiFuel;
    auto pair = [&](std::string left, std::string right) {
        PadTo(left, 25);
        line(left + right);
    };
    // The left column is shown in the pilot's fuel unit and the right one in the weight unit, so
    // the trip fuel can appear as two different figures in the same block.
    pair("FUEL CALCULATION", "WEIGHT/FUEL BREAKDOWN");
    pair(Format("MIN   %8s", Fuel(Aircraft.FuelReserve).c_str()),
         Format("          ZFW %8s", Weight(empty + payload).c_str()));
    pair(Format("TAXI  %8s", Fuel(Plan.TaxiFuel).c_str()),
         Format("      T/O MIN %8s", Weight(Plan.PlannedFuel - Plan.TaxiFuel).c_str()));
    pair(Format("%s  %8s", dst, Fuel(Plan.TripFuel).c_str()), Format("  PLANNED TOW %8s", Weight(tow).c_str()));
    pair(noAlternate ? Format("NONE  %8s", Fuel(0).c_str()) : Format("%s  %8s", alt, Fuel(Plan.AlternateFuel).c_str()),
         Format(" ENROUTE BURN %8s", Weight(Plan.TripFuel).c_str()));
    pair(Format("RSV   %8s", Fuel(Plan.Fuel45).c_str()),
         Format("  PLANNED LDW %8s", Weight(tow - Plan.TripFuel - Plan.TaxiFuel).c_str()));
    pair(Format("HOLD  %8s", Fuel(Plan.Fuel15).c_str()), Format("  ARRIVAL FOB %8s", Weight(fob).c_str()));
    line("***************");
    line(Format("TOTAL %8s", Fuel(Plan.PlannedFuel).c_str()));
    line("");

    line("WEATHER INFORMATION:");
    const struct {
        const char* metar;
        const char* icao;
    } metars[] = {{WxText.DepartureMetar, src}, {WxText.DestinationMetar, dst}, {WxText.AlternateMetar, alt}};
    for (const auto& m : metars) {
        if (m.metar[0]) Wrap(m.metar, t);
        else line(Format("%s METAR not available", m.icao));
    }
    // Departure and destination winds are printed only under a winds-aloft text; without one a
    // single line says that none is available.
    if (Preflight.WindsAloft[0]) {
        line(Format("Winds: %.1000s", Preflight.WindsAloft));
        if (Preflight.WindsDep[0]) line(Format("Dept : %.1000s", Preflight.WindsDep));
        if (Preflight.WindsDest[0]) line(Format("Dest : %.1000s", Preflight.WindsDest));
    } else {
        line(Format("%s Winds Aloft not available", dst));
    }
    if (Preflight.Taf[0]) Wrap(Preflight.Taf, t);
    else line(Format("%s TAF not available", dst));
    line("");

    if (manifest) {
        line("LOAD MANIFEST:");
        for (int i = 0; i < Manifest.Count && i < ManifestMax; ++i) {
            const ManifestLine& l = Manifest.Lines[i];
            line(Format("%2d) %3d %-8s %-20s %8s", i + 1, l.Units, l.Code, l.Description, Weight(l.Weight).c_str()));
        }
        line("                                      ********");
        // This is the planned payload, the same figure the zero-fuel weight uses, and not a sum of
        // the lines above.
        line(Format("                        TOTAL PAYLOAD %8s", Weight(payload).c_str()));
        line("");
    }

    if (points) {
        char cruise[32];
        DisplayAltitude(ActivePlan.CruiseAlt > 0 ? ActivePlan.CruiseAlt : Plan.CruiseAlt, Profile.Altitude, 0, cruise,
                        8);
        line(Format("FLIGHTPLAN:         (CRUISE ALT: %s)", cruise));
        line("VIA    POS    FREQ   ALT   DIST  TIME  ETE  FUEL");
        line(std::string(49, '-'));
        // Runs to Route.Count, which RouteWinds has limited to the size of both tables; row i
        // belongs to plan point i.
        for (int i = 0; i < Route.Count; ++i) {
            const FlightPlanPoint& p = ActivePlan.Points[i];
            const RouteRow& r = Route.Rows[i];
            char altText[32] = "";
            // With altitude setting 1, values above 9999 are shown as flight levels, 33000 as
            // FL330. A height of 0 or less leaves the column blank.
            if (r.Altitude > 9999 && Profile.Altitude == 1) std::snprintf(altText, sizeof altText, "FL%03d", r.Altitude / 100);
            else if (r.Altitude >= 1) DisplayAltitude(r.Altitude, Profile.Altitude, 0, altText, 8);
            auto clock = [](int m) {
                // The sign is written by hand, as division would spread it over both parts: -75 is
                // printed as -1:15 and 75 as 1:15.
                return m < 0 ? Format("-%d:%02d", -m / 60, -m % 60) : Format("%d:%02d", m / 60, m % 60);
            };
            line(Format("%-6s %-5s %-6s %-6s %4d %5s %5s %5d", p.Airway[0] ? p.Airway : "DCT", p.Ident, p.Frequency,
                        altText, r.Distance, clock(r.Minutes).c_str(), clock(r.Remaining).c_str(), r.FuelLeft));
        }
    }

    line("");
    line("REMARKS:");
    if (Profile.DebugMode != 0) line(Format("- ISSUED %s %s EXPIRES IN 2 HOURS.", DateText, TimeText));
    if (!manifest) line("- MANIFEST DATA NOT AVAILABLE.");
    if (!points) line("- FLIGHT PLAN DATA NOT AVAILABLE.");
    if (Preflight.Read && Preflight.WindCalc == 0) line("- BASED ON ZERO WIND CALCULATION.");
    if (noAlternate) line("- DISPATCHED WITHOUT ALTERNATE.");
    if (ReleaseInfo.WeatherReleased) line("- WEATHER RELEASE GRANTED AT PIC REQUEST.");
    if (ReleaseInfo.DestinationGate[0]) line(Format("- ON ARRIVAL EXPECT TAXI TO %s.", ReleaseInfo.DestinationGate));
    int tol5 = 0, tol15 = 0;
    GetBlockMargins(Plan.Ete, 0, &tol5, &tol15);
    line(Format("- ARRIVAL WINDOW %d MINS EARLY TO %d MINS LATE.", tol15, tol5));
    return CommitText(path, t, "WriteRelease");
}

// ---------------------------------------------------------------- flight plan

int StripQuotes(char* out, int size, const char* text) {
    if (!out || size <= 0) return 0;
    int n = 0;
    const char* s = text ? text : "";
    while (*s == ' ' || *s == '\t') ++s;
    for (; *s && n < size - 1; ++s)
        if (*s != '"') out[n++] = *s;
    out[n] = '\0';
    return n;
}

double ParseLatLon(const char* text) {
    if (!text) return -1;
    while (*text == ' ' || *text == '\t') ++text;
    const char h = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
    if (h != 'N' && h != 'S' && h != 'E' && h != 'W') return -1;
    const char* p = text + 1;
    char* end = nullptr;
    const double degrees = std::strtod(p, &end);
    // strtod leaves end at its start when it finds no digits, which is how a missing number is
    // told from a 0.
    if (end == p || !std::isfinite(degrees) || degrees < 0) return -1;
    p = end;
    double value;
    // The star form has no seconds; whatever follows the minutes is ignored.
    if (*p == '*') {
        const double minutes = std::strtod(p + 1, &end);
        if (end == p + 1 || !std::isfinite(minutes) || minutes < 0 || minutes >= 60) return -1;
        value = degrees + minutes / 60.0;
    } else {
        // The degree sign (one byte or two), then minutes and seconds.
        int marks = 0;
        while (*p && !std::isdigit(static_cast<unsigned char>(*p)) && *p != ' ' && marks < 2) ++p, ++marks;
        // At least one mark must part the degrees from the minutes, so plain "N47 26 58" is
        // rejected.
        if (marks == 0) return -1;
        const double minutes = std::strtod(p, &end);
        if (end == p || !std::isfinite(minutes) || minutes < 0 || minutes >= 60) return -1;
        p = end;
        while (*p == '\'' || *p == ' ') ++p;
        const double seconds = std::strtod(p, &end);
        if (end == p || !std::isfinite(seconds) || seconds < 0 || seconds >= 60) return -1;
        value = degrees + minutes / 60.0 + seconds / 3600.0;
    }
    // Checked on the full value, so 90 degrees with any minutes added is out of range for a
    // latitude.
    const double limit = h == 'N' || h == 'S' ? 90 : 180;
    if (value > limit) return -1;
    return h == 'S' || h == 'W' ? -value : value;
}

// Finds the next complete tag from *pos and returns 1, with *pos moved behind its text, ready for
// the next call. Returns -1 with *pos unmoved when the line holds no further tag; out may then be
// partly filled.
int ParsePlnTag(const char* line, int* pos, PlnTag* out, int maxAttrs) {
    if (!line || !pos || !out) return -1;
    *out = PlnTag{};
    maxAttrs = std::clamp(maxAttrs, 0, PlnAttrMax);
    const int length = static_cast<int>(strnlen(line, LineBufferSize));
    int i = std::clamp(*pos, 0, length);
    while (i < length && line[i] != '<') ++i;
    if (i >= length) return -1;
    ++i;
    auto copy = [](char* field, const std::string& s) { std::snprintf(field, PlnTextSize, "%s", s.c_str()); };
    // The slash of a closing tag stays part of the name, which is how LoadXmlPlan recognises the
    // end of a waypoint.
    std::string name;
    while (i < length && line[i] != '>' && line[i] != ' ' && line[i] != '\t') name += line[i++];
    copy(out->Name, name);
    while (i < length && line[i] != '>') {
        while (i < length && (line[i] == ' ' || line[i] == '\t' || line[i] == '/' || line[i] == '?')) ++i;
        if (i >= length || line[i] == '>') break;
        std::string key, value;
        while (i < length && line[i] != '=' && line[i] != '>' && line[i] != ' ') key += line[i++];
        if (i < length && line[i] == '=') {
            ++i;
            // A quoted value runs to the same quote and may hold blanks or ">". An unquoted one
            // ends at a blank or at the end of the tag.
            const char quote = i < length && (line[i] == '"' || line[i] == '\'') ? line[i++] : ' ';
            while (i < length && line[i] != quote && !(quote == ' ' && line[i] == '>')) value += line[i++];
            if (i < length && line[i] == quote) ++i;
        }
        // Attributes beyond the limit are still scanned, so the tag's end is found, but they are
        // not stored.
        if (out->AttrCount < maxAttrs) {
            copy(out->AttrName[out->AttrCount], key);
            copy(out->AttrValue[out->AttrCount], value);
            ++out->AttrCount;
        }
    }
    if (i >= length) return -1;
    ++i;
    // Text counts only up to the next tag or the end of this line; it is not continued from the
    // line that follows.
    std::string text;
    while (i < length && line[i] != '<' && line[i] != '\r' && line[i] != '\n') text += line[i++];
    copy(out->Text, text);
    *pos = i;
    return 1;
}

namespace {

void CopyIdent(char* out, const char* text) {
    char t[PlnTextSize];
    StripQuotes(t, sizeof t, text);
    // Keeps at most seven characters, and the loop below then cuts at the first blank, so "KSEA "
    // in quotes becomes KSEA.
    std::snprintf(out, PlanIdentSize, "%.7s", t);
    for (char* c = out; *c; ++c)
        if (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') *c = '\0';
}

// "N47° 26' 58.80\",W122° 18' 34.80\",+000433.00"
void ParsePosition(const char* text, double* lat, double* lon, int32_t* elevation) {
    std::string s = text;
    std::string parts[3];
    int n = 0;
    for (char c : s) {
        if (c == ',' && n < 2) ++n;
        else parts[n] += c;
    }
    const double a = ParseLatLon(parts[0].c_str());
    const double b = ParseLatLon(parts[1].c_str());
    // A coordinate that cannot be read leaves the caller's value alone, whereas the elevation is
    // always set, to 0 when it is no number.
    if (a != -1) *lat = a;
    if (b != -1) *lon = b;
    const double e = std::strtod(parts[2].c_str(), nullptr);
    *elevation = std::isfinite(e) ? SaturateInt(e) : 0;
}

int LoadXmlPlan(FILE* fp) {
    LegacyFlightPlan& p = ActivePlan;
    // The waypoint being filled, kept from line to line because its tags stand on lines of their
    // own. Null outside a waypoint.
    FlightPlanPoint* current = nullptr;
    while (ReadLine(fp, LongLineMax)) {
        int pos = 0;
        PlnTag tag;
        while (ParsePlnTag(Reader.Line, &pos, &tag, PlnAttrMax) == 1) {
            if (strcasecmp(tag.Name, "ATCWaypoint") == 0) {
                current = nullptr;
                // With the table full, current stays null, so the tags inside the surplus waypoint
                // are passed over and do not change the last one kept.
                if (p.Count >= PlanPointMax) continue;
                current = &p.Points[p.Count++];
                *current = FlightPlanPoint{};
                for (int a = 0; a < tag.AttrCount; ++a)
                    if (strcasecmp(tag.AttrName[a], "id") == 0) CopyIdent(current->Ident, tag.AttrValue[a]);
            } else if (strcasecmp(tag.Name, "/ATCWaypoint") == 0) {
                current = nullptr;
            } else if (strcasecmp(tag.Name, "CruisingAlt") == 0) {
                const double alt = std::strtod(tag.Text, nullptr);
                p.CruiseAlt = std::isfinite(alt) ? SaturateInt(alt) : 0;
            } else if (strcasecmp(tag.Name, "DepartureID") == 0) {
                CopyIdent(p.Departure, tag.Text);
            } else if (strcasecmp(tag.Name, "DestinationID") == 0) {
                CopyIdent(p.Destination, tag.Text);
            } else if (strcasecmp(tag.Name, "Title") == 0) {
                std::snprintf(p.Title[0], sizeof p.Title[0], "%.63s", tag.Text);
            } else if (strcasecmp(tag.Name, "Descr") == 0) {
                std::snprintf(p.Title[1], sizeof p.Title[1], "%.63s", tag.Text);
            } else if (strcasecmp(tag.Name, "DepartureLLA") == 0) {
                // The position text carries an elevation too, but the plan's end points have no
                // use for it here.
                int32_t e = 0;
                ParsePosition(tag.Text, &p.DepartureLat, &p.DepartureLon, &e);
            } else if (strcasecmp(tag.Name, "DestinationLLA") == 0) {
                int32_t e = 0;
                ParsePosition(tag.Text, &p.DestinationLat, &p.DestinationLon, &e);
            } else if (strcasecmp(tag.Name, "RouteType") == 0) {
                p.RouteKind = strcasecmp(tag.Text, "VOR") == 0         ? 1
                              : strcasecmp(tag.Text, "LowAlt") == 0    ? 2
                              : strcasecmp(tag.Text, "HighAlt") == 0   ? 3
                                                                       : 0;
            } else if (current) {
                // These tags count only inside a waypoint. ICAOIdent fills the ident only if the
                // id attribute gave none.
                if (strcasecmp(tag.Name, "WorldPosition") == 0)
                    ParsePosition(tag.Text, &current->Lat, &current->Lon, &current->Elevation);
                else if (strcasecmp(tag.Name, "ATCAirway") == 0) CopyIdent(current->Airway, tag.Text);
                else if (strcasecmp(tag.Name, "ICAOIdent") == 0 && !current->Ident[0]) CopyIdent(current->Ident, tag.Text);
                else if (strcasecmp(tag.Name, "ATCWaypointType") == 0) {
                    const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(tag.Text[0])));
                    // Reduced to one of five letters by the first character of the type; anything
                    // else, empty text included, becomes U.
                    current->Kind = k == 'A' ? 'A' : k == 'V' ? 'V' : k == 'N' ? 'N' : k == 'I' ? 'I' : 'U';
                }
            }
        }
    }
    return 1;
}

// [flightplan] form: "waypoint.N=region, ident, type, lat, lon, alt, airway".
int LoadSectionPlan(FILE* fp) {
    LegacyFlightPlan& p = ActivePlan;
    // Section headings are not followed: a line without "=" is skipped and keys are taken wherever
    // they stand.
    while (ReadLine(fp, LongLineMax)) {
        std::string line(Reader.Line, strnlen(Reader.Line, static_cast<size_t>(Reader.Length)));
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value = line.substr(eq + 1);
        std::string f[8];
        int n = 0;
        for (char c : value) {
            // Cuts the value into at most eight fields, the last of which keeps further commas.
            // Title and description use the uncut value, so commas in them survive.
            if (c == ',' && n < 7) ++n;
            else f[n] += c;
        }
        if (key == "cruising_altitude") {
            p.CruiseAlt = TextNumber(value.c_str());
        } else if (key == "departure_id") {
            CopyIdent(p.Departure, f[0].c_str());
            const double a = ParseLatLon(f[1].c_str()), b = ParseLatLon(f[2].c_str());
            if (a != -1) p.DepartureLat = a;
            if (b != -1) p.DepartureLon = b;
        } else if (key == "destination_id") {
            CopyIdent(p.Destination, f[0].c_str());
            const double a = ParseLatLon(f[1].c_str()), b = ParseLatLon(f[2].c_str());
            if (a != -1) p.DestinationLat = a;
            if (b != -1) p.DestinationLon = b;
        } else if (key == "title") {
            std::snprintf(p.Title[0], sizeof p.Title[0], "%.63s", value.c_str());
        } else if (key == "description") {
            std::snprintf(p.Title[1], sizeof p.Title[1], "%.63s", value.c_str());
        } else if (key.rfind("waypoint.", 0) == 0 && p.Count < PlanPointMax) {
            // Points are stored in the order of the lines; the number after "waypoint." is not
            // read.
            FlightPlanPoint& w = p.Points[p.Count++];
            w = FlightPlanPoint{};
            CopyIdent(w.Ident, f[1].c_str());
            char kind[PlnTextSize];
            StripQuotes(kind, sizeof kind, f[2].c_str());
            w.Kind = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
            const double a = ParseLatLon(f[3].c_str()), b = ParseLatLon(f[4].c_str());
            // Unlike the departure and destination above, a bad coordinate is set to 0 here.
            w.Lat = a != -1 ? a : 0;
            w.Lon = b != -1 ? b : 0;
            const double e = std::strtod(f[5].c_str(), nullptr);
            w.Elevation = std::isfinite(e) ? SaturateInt(e) : 0;
            CopyIdent(w.Airway, f[6].c_str());
        }
    }
    return 1;
}

} // namespace

int LoadFlightPlan(const char* path) {
    // Cleared before anything can fail, so after -1 no older plan remains and the release states
    // that flight plan data is not available.
    ActivePlan = LegacyFlightPlan{};
    if (!path || !path[0]) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    // The XML form opens with "<"; the section form with "[flightplan]".
    bool xml = false;
    while (ReadLine(fp, LongLineMax)) {
        int i = 0;
        // Bytes from 0x80 up are skipped with the blanks, so a UTF-8 byte order mark does not hide
        // the "<".
        while (i < Reader.Length && (Reader.Line[i] == ' ' || Reader.Line[i] == '\t' ||
                                     static_cast<unsigned char>(Reader.Line[i]) >= 0x80))
            ++i;
        if (i >= Reader.Length || Reader.Line[i] == '\r' || Reader.Line[i] == '\n') continue;
        xml = Reader.Line[i] == '<';
        break;
    }
    // The line that settled the form belongs to the plan, so the loader starts again from the top.
    std::rewind(fp);
    // Both loaders return 1 even when they found no waypoint; ActivePlan.Count tells whether there
    // is a route.
    const int r = xml ? LoadXmlPlan(fp) : LoadSectionPlan(fp);
    std::fclose(fp);
    return r;
}

} // namespace legacy
