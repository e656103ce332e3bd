// The airline settings file and the schedule file, written from the records
// in memory in the form LoadAirline and LoadSchedule read back.
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/airline.h"
#include "engine/state/folders.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/world/airline.h"
#include "engine/world/schedule.h"
#include "platform/win/files.h"

#include <cstdio>
#include <cstring>

namespace {

// Both writers put this block ahead of their data. Each of its lines opens with ";", so a line
// added here needs one too.
const char HeaderLines[] =
    "; This file is written by the Skyhollow Administrator and should only be hand-edited\n"
    "; by those Captains with nerves of steel, and who have first made a backup of the original.\n"
    "; Learn more at https://skyhollow.example\n"
    ";\n";

// "<root>Skyhollow\Airlines\<NAME><suffix>", the readers' own name; false
// (path still built, for the log) when the airline name cannot be a file
// name there.
bool WriterPath(char* out, int size, const char* suffix) {
    // A copy, so that upper-casing the name for the path leaves the selected name in Profile as
    // the user typed it.
    char name[sizeof Profile.CurrentAirline];
    scpy(name, sizeof name, Profile.CurrentAirline);
    MakeUpper(name);
    // BoundedCat appends to what the buffer already holds, so the path has to start out empty. The
    // airline "Sky Air" with ".cfg" ends up as the root folder followed by "Skyhollow\Airlines\SKY
    // AIR.cfg".
    out[0] = '\0';
    BoundedCat(out, size, Folders.RootFolder);
    BoundedCat(out, size, "Skyhollow\\Airlines\\");
    BoundedCat(out, size, name);
    BoundedCat(out, size, suffix);
    return AirlineCodeValid(Profile.CurrentAirline) == 1;
}

// Logs why a file is not written and answers -1.
int Refuse(const char* writer, const char* path, const char* what, const char* text) {
    // The constant -1 lets a caller log and leave in one return statement. With a null what, only
    // this line is logged and text is not looked at; callers use that form when the cause is not a
    // bad character.
    LogF("ERROR: %s not written (%s)", writer, path);
    if (what) LogF("%s: the %s \"%s\" holds a character the file cannot take back", writer, what, text);
    return -1;
}

// Counts the terminator: 19 characters pass, 20 are refused.
constexpr size_t RankNameRead = 20;

// 0 to 3 become "A" to "D", so 2 gives "C". A grade outside that range falls back to "A", which
// keeps the file to these four letters.
char GradeLetter(int grade) { return grade >= 0 && grade <= 3 ? static_cast<char>('A' + grade) : 'A'; }

} // namespace

// The characters are matched against plain ASCII ranges, so the locale has no say and accented
// letters fail. Dots, colons and slashes are not in the set either, which keeps the name a single
// path component.
int AirlineCodeValid(const char* code) {
    if (!code || !code[0]) return 0;
    const size_t n = std::strlen(code);
    // The empty name is already gone, so code[n - 1] exists. The limit of 63 is what lets the name
    // and its terminator fit the 64-byte copy below.
    if (n > 63 || code[0] == ' ' || code[n - 1] == ' ') return 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = code[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == ' ';
        if (!ok) return 0;
    }
    // Device names open the device, not a file, whatever follows them.
    char upper[64];
    // strcmp minds case, while Windows takes "con" and "CON" for the same device.
    scpy(upper, sizeof upper, code);
    MakeUpper(upper);
    // The whole name is compared, so "CONAIR" passes and "con" does not.
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (!std::strcmp(upper, device)) return 0;
    // Refuses COM1 to COM9 and LPT1 to LPT9. The length test lets longer names such as "COM10" or
    // "COM1 AIR" through.
    if (n == 4 && (!std::strncmp(upper, "COM", 3) || !std::strncmp(upper, "LPT", 3)) && upper[3] >= '1' && upper[3] <= '9')
        return 0;
    return 1;
}

// An empty text is valid, a null one is not. The unsigned cast matters: where char is signed, an
// accented letter would be negative and count as a control character below 0x20. Tabs do fail that
// test.
int AirlineTextValid(const char* text) {
    if (!text) return 0;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ',' || c == ':' || c == '=' || c < 0x20 || c == 0x7f) return 0;
    }
    return 1;
}

// Every check on the texts comes before the file is begun, so a refused text leaves both the file
// and the record untouched. Only then is the position-report setting adjusted and the record
// written out.
int WriteAirline() {
    char path[2600];
    if (!WriterPath(path, sizeof path, ".cfg")) return Refuse("WriteAirline", path, "airline file name", Profile.CurrentAirline);
    struct Text {
        const char* what;
        const char* text;
    };
    // Pairs each text with the words the log uses for it. A text field added to the output below
    // needs an entry here, or its separators would reach the file unchecked.
    const Text texts[] = {
        {"name", Airline.Name},          {"short name", Airline.ShortName},   {"display name", Airline.DisplayName},
        {"ATC name", Airline.AtcName},   {"code", Airline.Code},              {"currency", Airline.Currency},
        {"home base", Airline.HomeBase}, {"first officer", Airline.PreferredFo}, {"attendant", Airline.PreferredFa},
    };
    for (const Text& t : texts)
        if (!AirlineTextValid(t.text)) return Refuse("WriteAirline", path, t.what, t.text);
    // A currency starting with a byte above 127 reads as a sign and loses it.
    if (static_cast<unsigned char>(Airline.Currency[0]) > 127)
        return Refuse("WriteAirline", path, "currency", Airline.Currency);
    // The name is the last value of its PAYLEVEL line, so a comma inside it would look like one
    // more value.
    for (const PayLevel& level : PayLevelTable) {
        if (!AirlineTextValid(level.Name)) return Refuse("WriteAirline", path, "rank name", level.Name);
        // The reader takes a rank name of 20 characters or more as "Level n".
        if (std::strlen(level.Name) >= RankNameRead) {
            // Logged here because the message in Refuse speaks of a bad character, and here the
            // length is at fault.
            LogF("WriteAirline: the rank name \"%s\" is longer than the file takes back (%zu characters)", level.Name,
                 RankNameRead - 1);
            return Refuse("WriteAirline", path, nullptr, nullptr);
        }
    }

    // The lines go to file.fp and count once CommitAtomic succeeds. Nothing returns between the
    // two calls, so a file that was begun reaches its commit; keep it so when adding checks.
    win::AtomicFile file;
    if (!win::BeginAtomic(path, &file)) return Refuse("WriteAirline", path, nullptr, nullptr);

    // The position-report setting as the reader would make it.
    AirlineRecord& a = Airline;
    // This changes the live record, not just the output. A PolicyPos of 5 becomes 10 with a limit
    // of 20, and 90 becomes 70 with a limit of 80. A negative value also counts as set and becomes
    // 10.
    if (a.PolicyPos != 0) {
        if (a.PolicyPos < 10) a.PolicyPos = 10;
        if (a.PolicyPos > 70) a.PolicyPos = 70;
        a.PositionReportMode = 2;
        a.PositionReportLimit = a.PolicyPos + 10;
    } else {
        // The limit keeps its old value here; the mode alone turns the reports off.
        a.PositionReportMode = 0;
    }

    FILE* f = file.fp;
    std::fputs(HeaderLines, f);
    std::fprintf(f, "NAME=%s\n", a.Name);
    std::fprintf(f, "SHORTNAME=%s\n", a.ShortName);
    std::fprintf(f, "DISPLAYNAME=%s\n", a.DisplayName);
    std::fprintf(f, "ATCNAME=%s\n", a.AtcName);
    std::fprintf(f, "CODE=%s\n", a.Code);
    // The reader holds ARRIVALMAX to the ARRIVALMIN in memory when it meets
    // it, so the minimum goes first.
    std::fprintf(f, "ARRIVALMIN=%d\n", a.ArrivalMin);
    std::fprintf(f, "ARRIVALMAX=%d\n", a.ArrivalMax);
    std::fprintf(f, "ASSIGNGATES=%d\n", a.AssignGates);
    std::fprintf(f, "AUTOSERVICE=%d\n", a.AutoService);
    std::fprintf(f, "CHARTERMAX=%d\n", a.CharterMax);
    std::fprintf(f, "CHARTERPCT=%d\n", a.CharterPct);
    std::fprintf(f, "CHECKRIDE=%d\n", a.Checkride);
    std::fprintf(f, "CREWDOEXITS=%d\n", a.CrewDoExits);
    std::fprintf(f, "CURRENCY=%s\n", a.Currency);
    std::fprintf(f, "DEFTIMELIMIT=%d\n", a.DefTimeLimit);
    std::fprintf(f, "DROPHOURS=%d\n", a.DropHours);
    std::fprintf(f, "ETEDENYMIN=%d\n", a.EteDenyMin);
    std::fprintf(f, "FODOESBELT=%d\n", a.FoDoesBelt);
    std::fprintf(f, "GATEREADY=%d\n", a.GateReady);
    std::fprintf(f, "HOMEBASE=%s\n", a.HomeBase);
    std::fprintf(f, "HOMEBIAS=%d\n", a.HomeBias);
    std::fprintf(f, "HOURS_BETWEEN_MEALS=%d\n", a.HoursBetweenMeals);
    std::fprintf(f, "ITEMFLOOR=%d\n", a.ItemFloor);
    std::fprintf(f, "LANDCEILING=%d\n", a.LandCeiling);
    std::fprintf(f, "LANDMAXWIND=%d\n", a.LandMaxWind);
    std::fprintf(f, "LANDVISIBILITY=%d\n", a.LandVisibility);
    // A constant: no field of the record feeds this line.
    std::fputs("LANGUAGE=EN\n", f);
    std::fprintf(f, "LOADAVG=%d\n", a.LoadAvg);
    std::fprintf(f, "LOADWHAT=%d\n", a.LoadWhat);
    std::fprintf(f, "MAINTENANCE=%c\n", GradeLetter(a.Maintenance));
    std::fprintf(f, "MAXFLIGHTS=%d\n", a.MaxFlights);
    std::fprintf(f, "MAXFLIGHTNO=%d\n", a.MaxFlightNo);
    std::fprintf(f, "MILITARY=%d\n", a.Military);
    std::fprintf(f, "MUSICBOARD=%d\n", a.MusicBoard);
    std::fprintf(f, "MUSICTAXI=%d\n", a.MusicTaxi);
    std::fprintf(f, "NEEDCT=%d\n", a.NeedCt);
    std::fprintf(f, "NEEDILS=%d\n", a.NeedIls);
    std::fprintf(f, "NUMERIC=%d\n", a.Numeric);
    for (int level = 0; level < PayLevelCount; ++level)
        std::fprintf(f, "PAYLEVEL=%d,%d,%s\n", level, PayLevelTable[level].Pay, PayLevelTable[level].Name);
    std::fprintf(f, "PAXPCT=%d\n", a.PaxPct);
    std::fprintf(f, "POLICYCARGO=%d\n", a.PolicyCargo);
    std::fprintf(f, "POLICY_BLOCK_TIME=%d\t\t\t\t\t\t; 1 = Two free Block Time revisions possible per flight.\n",
                 a.PolicyBlockTime);
    std::fprintf(f, "POLICYFUEL=%d\n", a.PolicyFuel);
    std::fprintf(f, "POLICYGRASS=%d\n", a.PolicyGrass);
    std::fprintf(f,
                 "POLICYLIGHTS_LL=%d\t\t\t\t\t\t\t; 1 = Landing Lights must be on while below the flight's specified "
                 "altitude.  0 (default).\n",
                 a.PolicyLights);
    std::fprintf(f,
                 "POLICYLIGHTS_LL_ALTITUDE=%d\t\t\t\t; Max altitude (in feet, from 5000 to 20000) for Landing Lights "
                 "to be on if POLICYLIGHTS_LL=1.\n",
                 a.PolicyLightsAltitude);
    std::fprintf(f,
                 "POLICYLIGHTS_LL_OFF_ABOVE=%d\t\t\t\t\t; 1 (default) = Landing lights must remain off while above the "
                 "flight's specified altitude.\n",
                 a.PolicyLightsOffAbove);
    // This line and the next were settled together above: 0 goes with mode 0, and 10 to 70 with
    // mode 2.
    std::fprintf(f, "POLICYPOS=%d\n", a.PolicyPos);
    std::fprintf(f, "POSREPORTS=%d\n", a.PositionReportMode);
    std::fprintf(f, "PREFERREDFA=%s\n", a.PreferredFa);
    std::fprintf(f, "PREFERREDFO=%s\n", a.PreferredFo);
    std::fprintf(f, "RAMPOPTIONAL=%d\n", a.RampOptional);
    std::fprintf(f, "REQUIREDAC=%d\n", a.RequiredAc);
    std::fprintf(f, "ROLE=%d\n", a.Role);
    std::fprintf(f, "SETCODE=%d\n", a.SetCode);
    // Anything but 1 is written as 0, so a 2 in memory goes out as 0.
    std::fprintf(f, "SPECIALIZATION=%d\n", a.Specialization == 1 ? 1 : 0);
    std::fprintf(f, "STRICTMODE=%d\n", a.StrictMode);
    std::fprintf(f, "SCORELOCAL=%d\n", a.ScoreLocal);
    std::fprintf(f, "SPECIALPCT=%d\n", a.SpecialPct);
    std::fprintf(f, "TRANSITION=%d\n", a.Transition);
    // A failed commit answers -1, yet the position-report values adjusted above stay changed in
    // memory.
    if (!win::CommitAtomic(&file)) return Refuse("WriteAirline", path, nullptr, nullptr);
    return 1;
}

// Works in two passes: the first checks all flights without changing any, the second closes gaps
// in the stops and writes. The second pass edits the schedule in memory, and those edits stay even
// when the commit fails.
int WriteSchedule() {
    char path[2600];
    if (!WriterPath(path, sizeof path, "_schedule.txt"))
        return Refuse("WriteSchedule", path, "airline file name", Profile.CurrentAirline);
    // Both passes share this clamped count, so the flights written are exactly those checked. A
    // count of 0 or less gives a file with just the header lines.
    const int count = Schedule.Count < 0 ? 0 : Schedule.Count > ScheduleMax ? ScheduleMax : Schedule.Count;
    for (int i = 0; i < count; ++i) {
        const ScheduleEntry& e = Schedule.Entries[i];
        // The aircraft type is checked for flights that are not expanded too, so a comma in it
        // refuses the file even where the type would not be written.
        const char* texts[] = {e.From, e.To, e.Days, e.AircraftType, e.Legs[0], e.Legs[1], e.Legs[2], e.Legs[3], e.Legs[4]};
        for (const char* t : texts)
            if (!AirlineTextValid(t)) return Refuse("WriteSchedule", path, "schedule text", t);
        // The reader drops a flight without either airport.
        if (!e.From[0] || !e.To[0]) {
            // When both airports are missing, the departure is the one named.
            LogF("WriteSchedule: flight %d has no %s airport", e.FlightNumber, e.From[0] ? "destination" : "departure");
            return Refuse("WriteSchedule", path, nullptr, nullptr);
        }
    }

    win::AtomicFile file;
    if (!win::BeginAtomic(path, &file)) return Refuse("WriteSchedule", path, nullptr, nullptr);
    FILE* f = file.fp;
    std::fputs(HeaderLines, f);
    for (int i = 0; i < count; ++i) {
        ScheduleEntry& e = Schedule.Entries[i];
        // The reader takes further stops up to the first empty one: a gap is
        // closed here, the stop's times moving up with it.
        int stops = 0;
        // Stops held as "", KDEN, "", KSLC, "" become KDEN, KSLC and three empty ones, with stops
        // at 2. Since stops never passes k, a move lands on a slot that is empty or already moved
        // out.
        for (int k = 0; k < 5; ++k) {
            if (!e.Legs[k][0]) continue;
            // A stop already in place must skip this block, as the clearing at its end would wipe
            // it.
            if (k != stops) {
                std::memcpy(e.Legs[stops], e.Legs[k], sizeof e.Legs[k]);
                std::memcpy(e.LegTimes[stops], e.LegTimes[k], sizeof e.LegTimes[k]);
                // The Flight line prints all five slots, so a stop left in its old slot would
                // appear twice.
                e.Legs[k][0] = '\0';
                e.LegTimes[k][0] = e.LegTimes[k][1] = e.LegTimes[k][2] = 0;
            }
            ++stops;
        }
        // An empty weekday text would drop the flight on reading; it means
        // every day.
        std::fprintf(f, "Flight=%d,%s,%s,%d,%d,%s,%s,%s,%s,%s,%s\n", e.FlightNumber, e.From, e.To, e.MinSizeClass,
                     e.DepartureTime, e.Days[0] ? e.Days : "0", e.Legs[0], e.Legs[1], e.Legs[2], e.Legs[3], e.Legs[4]);
        if (!e.Expanded) continue;
        // A missing leg count is filled in from the stops and kept in the record; with no stops it
        // is 0 and the Expand line carries no times.
        if (e.LegCount <= 0) e.LegCount = stops;
        // A LegCount of 7 is cut to 5, and a LegCount of 1 with three stops is raised to 3. As
        // stops is at most 5, the loop below stays within the five slots either way.
        int legs = e.LegCount > 5 ? 5 : e.LegCount;
        if (legs < stops) legs = stops;  // every stop keeps its times
        // Left without a line end, because three times per leg follow on the same line: two legs
        // make 4 + 6 = 10 values.
        std::fprintf(f, "Expand=%d,%s,%d,%d", e.FlightNumber, e.AircraftType, e.ArrivalTime, e.ServiceCode);
        for (int k = 0; k < legs; ++k) std::fprintf(f, ",%d,%d,%d", e.LegTimes[k][0], e.LegTimes[k][1], e.LegTimes[k][2]);
        std::fputc('\n', f);
    }
    if (!win::CommitAtomic(&file)) return Refuse("WriteSchedule", path, nullptr, nullptr);
    return 1;
}
