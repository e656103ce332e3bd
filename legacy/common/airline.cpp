// The airline file of the older generation.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"

namespace legacy {

namespace {

// Reads the airline's KEY=value file into the shared Airline record and writes that record back in
// the same form. LoadAirline checks the name, opens the file and passes each key to
// ReadAirlineLine, which tries the text table, then the number table, then the keys with a form of
// their own. The value is still waiting in the line reader at that point, and each ReadToken
// replaces Reader.Token, so a token must be used or copied before the next one is read.
// WriteAirline walks the same number table, and the small getters at the end answer from the
// record.
struct TextKey {
    const char* key;
    char* field;
    int size;
    const char* log;   // nullptr: no log line
    int mode;          // ReadToken mode
};

// Holds a pointer to member, so one row serves both reading and writing; a new plain number
// setting needs a member and a row in Numbers.
struct NumberKey {
    const char* key;
    int32_t LegacyAirline::*field;
};

// In the writer's key order, after the texts.
const NumberKey Numbers[] = {
    {"ROLE", &LegacyAirline::Role},
    {"SPECIALIZATION", &LegacyAirline::Specialization},
    {"MILITARY", &LegacyAirline::Military},
    {"NUMERIC", &LegacyAirline::Numeric},
    {"NEEDILS", &LegacyAirline::NeedIls},
    {"NEEDCT", &LegacyAirline::NeedCt},
    {"MUSICBOARD", &LegacyAirline::MusicBoard},
    {"MUSICTAXI", &LegacyAirline::MusicTaxi},
    {"REQUIREDAC", &LegacyAirline::RequiredAc},
    {"STRICTMODE", &LegacyAirline::StrictMode},
    {"CHECKRIDE", &LegacyAirline::Checkride},
    {"DROPHOURS", &LegacyAirline::DropHours},
    {"LOADWHAT", &LegacyAirline::LoadWhat},
    {"ITEMFLOOR", &LegacyAirline::ItemFloor},
    {"FODOESBELT", &LegacyAirline::FoDoesBelt},
    {"SPECIALPCT", &LegacyAirline::SpecialPct},
    {"PAXPCT", &LegacyAirline::PaxPct},
    {"POSREPORTS", &LegacyAirline::PosReports},
    {"DEFTIMELIMIT", &LegacyAirline::DefTimeLimit},
    {"TRANSITION", &LegacyAirline::Transition},
    {"HOMEBIAS", &LegacyAirline::HomeBias},
    {"MAXFLIGHTS", &LegacyAirline::MaxFlights},
    {"LANDVISIBILITY", &LegacyAirline::LandVisibility},
    {"LANDCEILING", &LegacyAirline::LandCeiling},
    {"LANDMAXWIND", &LegacyAirline::LandMaxWind},
    {"AUTOSERVICE", &LegacyAirline::AutoService},
    {"POLICYETE", &LegacyAirline::PolicyEte},
    {"ETEDENYMIN", &LegacyAirline::EteDenyMin},
    {"POLICYPOS", &LegacyAirline::PolicyPos},
    {"POLICYFUEL", &LegacyAirline::PolicyFuel},
    {"POLICYCARGO", &LegacyAirline::PolicyCargo},
    {"POLICYLIGHTS", &LegacyAirline::PolicyLights},
    {"POLICYGRASS", &LegacyAirline::PolicyGrass},
    {"ASSIGNGATES", &LegacyAirline::AssignGates},
    {"SCORELOCAL", &LegacyAirline::ScoreLocal},
    {"RAMPOPTIONAL", &LegacyAirline::RampOptional},
    {"CHARTERPCT", &LegacyAirline::CharterPct},
    {"CHARTERMAX", &LegacyAirline::CharterMax},
    {"ARRIVALMIN", &LegacyAirline::ArrivalMin},
    {"ARRIVALMAX", &LegacyAirline::ArrivalMax},
    {"GATEREADY", &LegacyAirline::GateReady},
};

// The file and line being read, for the bad-line log line.
struct {
    const char* path = "";
    int line = 0;
} Where;

// Expects level, amount and an optional title. Level and amount are both checked before the row is
// touched, so a bad line leaves the old pay level whole.
void ReadPayLevel() {
    SkipSeparator();
    ReadToken(1);
    // Judged by the token's text, so a missing level is refused whatever number an empty token
    // would give.
    const bool hasLevel = Reader.Token[0] != '\0';
    const int level = TokenNumber();
    bool good = hasLevel && level >= 0 && level < PayLevelCount;
    if (good) {
        SkipSeparator();
        ReadToken(1);
        good = Reader.Token[0] != '\0';
    }
    if (!good) {
        LogF("%s line %d: bad pay level skipped", Where.path, Where.line);
        return;
    }
    PayLevel& row = Airline.Pay[level];
    row.Amount = TokenNumber();
    SkipSeparator();
    ReadToken(0);
    // With no title the new amount stays and the row keeps its earlier title.
    if (!Reader.Token[0]) return;
    // A title of 20 characters or more does not fit with its terminator and is replaced, not cut;
    // the name counts from 1, so level 3 becomes "Level 4".
    if (std::strlen(Reader.Token) < PayTitleSize) CopyToken(row.Title, PayTitleSize);
    else std::snprintf(row.Title, sizeof row.Title, "Level %d", level + 1);
    LogF("- Paylevel: %d %s", level, row.Title);
}

void ReadCurrency() {
    SkipSeparator();
    ReadToken(1);
    LogF("- Currency: %s", Reader.Token);
    CopyToken(Airline.Currency, sizeof Airline.Currency);
    // Splits a two-mark currency: "A$" leaves "A" in Currency and "$" in CurrencyMark, and marks
    // after the second are dropped. WriteAirline joins the two again.
    if (std::strlen(Reader.Token) >= 2) {
        Airline.CurrencyMark[0] = Reader.Token[1];
        Airline.CurrencyMark[1] = '\0';
        Airline.Currency[1] = '\0';
    } else {
        // Cleared so that a second mark from an earlier airline does not stay behind a single-mark
        // currency.
        Airline.CurrencyMark[0] = '\0';
    }
}

// Takes the key as a separate copy, because reading the value overwrites the token that held it. A
// key that matches nothing is ignored.
void ReadAirlineLine(const char* key) {
    LegacyAirline& a = Airline;
    const TextKey texts[] = {
        {"NAME", a.Name, sizeof a.Name, "- Name: %s", 0},
        {"CODE", a.Code, sizeof a.Code, "- Code: %s", 0},
        {"SHORTNAME", a.ShortName, sizeof a.ShortName, "- Short: %s", 0},
        {"DISPLAYNAME", a.DisplayName, sizeof a.DisplayName, "- Display: %s", 0},
        {"ATCNAME", a.AtcName, sizeof a.AtcName, "- ATC: %s", 0},
        {"HOMEBASE", a.HomeBase, sizeof a.HomeBase, "- Base: %s", 1},
        {"LANGUAGE", a.Language, sizeof a.Language, nullptr, 1},
        {"PREFERREDFO", a.PreferredFo, sizeof a.PreferredFo, "- FO: %s", 0},
        {"PREFERREDFA", a.PreferredFa, sizeof a.PreferredFa, "- FA: %s", 0},
    };
    for (const TextKey& t : texts) {
        if (std::strcmp(key, t.key) != 0) continue;
        SkipSeparator();
        ReadToken(t.mode);
        CopyToken(t.field, t.size);
        if (t.log) LogF(t.log, t.field);
        return;
    }
    for (const NumberKey& n : Numbers) {
        if (std::strcmp(key, n.key) != 0) continue;
        SkipSeparator();
        ReadToken(1);
        a.*n.field = TokenNumber();
        return;
    }
    if (!std::strcmp(key, "SETCODE")) {
        SkipSeparator();
        ReadToken(0);
        a.SetCode = TokenNumber();
    } else if (!std::strcmp(key, "DISPATCHER")) {
        SkipSeparator();
        ReadToken(0);
        LogF("- Disp: %s", Reader.Token);
        // The two lists have their own limits, so a name that no longer fits one can still enter
        // the other. Each count is tested before it is used as an index.
        if (Profile.DispatcherCount < DispatcherMax)
            CopyToken(Profile.Dispatchers[Profile.DispatcherCount++], DispatcherNameSize);
        if (a.DispatcherCount < AirlineDispatcherMax)
            CopyToken(a.Dispatchers[a.DispatcherCount++], AirlineDispatcherSize);
    } else if (!std::strcmp(key, "MAINTENANCE")) {
        SkipSeparator();
        ReadToken(1);
        const char* grades = "ABCD";
        // An empty token must be ruled out first, since strchr would find the terminator and give
        // grade 4. "C" gives 2; longer tokens and other letters, lower case included, give 0.
        const char* g = Reader.Token[0] && !Reader.Token[1] ? std::strchr(grades, Reader.Token[0]) : nullptr;
        a.Maintenance = g ? static_cast<int32_t>(g - grades) : 0;
    } else if (!std::strcmp(key, "PAYLEVEL")) {
        ReadPayLevel();
    } else if (!std::strcmp(key, "CURRENCY")) {
        ReadCurrency();
    }
}

} // namespace

void CurrentAirlineCode(char* out, int size) {
    // A null buffer or a size below 1 returns with nothing written.
    if (!out || size <= 0) return;
    std::snprintf(out, static_cast<size_t>(size), "%s", Profile.CurrentAirline);
    // toupper is undefined for negative values, which a plain char can hold for letters beyond
    // ASCII, hence the cast to unsigned char first.
    for (char* p = out; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

int LoadAirline(const char* code) {
    char path[FolderSize + 64];
    // Built ahead of the name check so that the refusal can log the path; a null code is shown as
    // an empty name.
    std::snprintf(path, sizeof path, "%s%s.cfg", Folders.Airlines, code ? code : "");
    // The code comes from the profile: a separator would lead outside the
    // Airlines folder.
    if (!PlainFileName(code)) {
        LogF("LoadAirline not opened (%s)", path);
        return -1;
    }
    FILE* fp = win::OpenTextFile(path, nullptr, false);
    if (!fp) {
        LogF("LoadAirline not opened (%s)", path);
        return -1;
    }
    LogF("- Opened: %s", path);
    // Reset after the open, so a failed load leaves the record as it was. DISPATCHER lines append,
    // so without the zero count a second load would add its names behind the first airline's.
    Airline.Specialization = 0;
    Airline.DispatcherCount = 0;
    Where.path = path;
    Where.line = 0;
    while (ReadLine(fp)) {
        // Counted before the key test, so lines without a key still count and the logged number
        // matches the file.
        ++Where.line;
        if (!ReadKey()) continue;
        char key[TokenBufferSize];
        std::memcpy(key, Reader.Token, sizeof key);
        ReadAirlineLine(key);
    }
    std::fclose(fp);
    LogMessage("- Load Complete");
    // Set once the whole file has been gone through; a load refused earlier leaves the flag
    // unchanged.
    Airline.AirlineRead = 1;
    return 1;
}

// Writes through an atomic file, so the existing airline file is replaced at the commit and a
// failure before that leaves it in place.
int WriteAirline(const char* name) {
    char path[FolderSize + 64];
    std::snprintf(path, sizeof path, "%s%s.cfg", Folders.Airlines, name ? name : "");
    win::AtomicFile f;
    // The name is tested first, so a refused one starts no file.
    if (!PlainFileName(name) || !win::BeginAtomic(path, &f)) {
        LogF("ERROR: WriteAirline not written (%s)", path);
        return -1;
    }
    const LegacyAirline& a = Airline;
    std::fprintf(f.fp, "; Skyhollow airline definition\n; KEY=value, one a line\n");
    const struct {
        const char* key;
        const char* value;
    } texts[] = {{"NAME", a.Name}, {"SHORTNAME", a.ShortName}, {"DISPLAYNAME", a.DisplayName},
                 {"ATCNAME", a.AtcName}, {"CODE", a.Code}};
    for (const auto& t : texts) std::fprintf(f.fp, "%s=%s\n", t.key, t.value);
    std::fprintf(f.fp, "SETCODE=%d\n", a.SetCode);
    // In the file's key order; the grade letter for MAINTENANCE.
    for (const NumberKey& n : Numbers) {
        // MAINTENANCE is a letter and HOMEBASE a text, so neither has a row in Numbers; they are
        // written beside STRICTMODE and TRANSITION. Removing or renaming either of those rows
        // would drop the line that hangs on it.
        if (!std::strcmp(n.key, "STRICTMODE")) {
            std::fprintf(f.fp, "STRICTMODE=%d\n", a.StrictMode);
            // Turns the number back into its letter, 2 into C; a number outside 0 to 3 is written
            // as A, so the index stays within the four letters.
            std::fprintf(f.fp, "MAINTENANCE=%c\n", "ABCD"[a.Maintenance >= 0 && a.Maintenance <= 3 ? a.Maintenance : 0]);
            continue;
        }
        std::fprintf(f.fp, "%s=%d\n", n.key, a.*n.field);
        if (!std::strcmp(n.key, "TRANSITION")) std::fprintf(f.fp, "HOMEBASE=%s\n", a.HomeBase);
    }
    std::fprintf(f.fp, "LANGUAGE=%s\n", a.Language);
    std::fprintf(f.fp, "CURRENCY=%s%s\n", a.Currency, a.CurrencyMark);
    std::fprintf(f.fp, "PREFERREDFO=%s\nPREFERREDFA=%s\n", a.PreferredFo, a.PreferredFa);
    for (int k = 0; k < a.DispatcherCount && k < AirlineDispatcherMax; ++k)
        std::fprintf(f.fp, "DISPATCHER=%s\n", a.Dispatchers[k]);
    // The title comes last, in the order ReadPayLevel takes the parts, and levels count from 0 as
    // they do there.
    for (int k = 0; k < PayLevelCount; ++k) std::fprintf(f.fp, "PAYLEVEL=%d,%d,%s\n", k, a.Pay[k].Amount, a.Pay[k].Title);
    // Catches a failed write, such as on a full disk, from any of the prints above, whose own
    // results are not looked at.
    const bool failed = std::ferror(f.fp) != 0;
    if (failed) win::AbortAtomic(&f);
    // After an abort the commit is not tried, because the first test already decides; a failed
    // commit takes the same error path.
    if (failed || !win::CommitAtomic(&f)) {
        LogF("ERROR: WriteAirline not written (%s)", path);
        return -1;
    }
    return 1;
}

int AirlineStrictMode() { return Airline.StrictMode; }
int AirlineMusicTaxi() { return Airline.MusicTaxi; }
int AirlineAssignGates() { return Airline.AssignGates; }
// Points into the live record, so the text changes with the next LoadAirline; a caller that keeps
// it longer needs a copy.
const char* AirlineAtcPrefix() { return Airline.Code; }

} // namespace legacy
