/*
 * Loads the selected airline's settings, routes, competition prices, economics, nodes and
 * preferred parking from text files into the global state tables. Most loaders open a file and let
 * ForEachConfigLine pass each key to a handler, which takes the remaining fields from the shared
 * Reader; parking lines are read word by word instead. LoadAirline is the main entry: it reads the
 * settings, then the routes, and the competition only when routes exist. Competition in turn loads
 * the economics when key figures are still zero. Because the Reader is shared, a handler must
 * finish its line before another file is read.
 */
#include "engine/world/airline.h"

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/state/airline.h"
#include "engine/state/folders.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/world/airports.h"
#include "engine/world/parking.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"
#include "platform/win/saturate.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* AirlinesFolder = "Skyhollow\\Airlines\\";

bool AirlineSelected() { return Profile.CurrentAirline[0] != '\0'; }

// "<root>Skyhollow\Airlines\<NAME><suffix>"
void AirlinePath(char* out, int size, const char* suffix) {
    // The upper-case conversion works on a copy, so the profile keeps the airline name as entered.
    char name[sizeof Profile.CurrentAirline];
    scpy(name, sizeof name, Profile.CurrentAirline);
    MakeUpper(name);
    // BoundedCat appends, so the buffer has to start empty.
    out[0] = '\0';
    BoundedCat(out, size, Folders.RootFolder);
    BoundedCat(out, size, AirlinesFolder);
    BoundedCat(out, size, name);
    BoundedCat(out, size, suffix);
}

void ConfigFilePath(char* out, int size, const char* name) {
    out[0] = '\0';
    BoundedCat(out, size, Folders.RootFolder);
    BoundedCat(out, size, Folders.ConfigFolder);
    BoundedCat(out, size, name);
}

// The options reader's display condition: only during the run's first
// options load and while DONT_DISPLAY_OPTIONS is 0.
bool OptionsEchoOn() { return Options.DontDisplayOptions + Options.OptionLoadCount == 0; }

// LoadAirline clears AirlineEchoOn after reading the settings, so a later load stays quiet unless
// the flag is set again.
bool KeyEchoOn() { return AirlineEchoOn && Options.DontDisplayAirline == 0 && !Options.AirlineEchoOff; }

// Steps over the separator the last field stopped on and reads the next one.
int NextField(int flags, int width = 0) {
    // At the end of the line the position stays on the terminator, so asking for missing fields
    // does not run past the text.
    if (Reader.Line[Reader.Position] != '\0') ++Reader.Position;
    return ReadTokenMax(flags, width);
}

int NextInt() {
    // A field without leading digits yields 0, so callers cannot tell it from a written 0.
    NextField(RT_UPPER);
    return std::atoi(Reader.Token);
}

// Puts a text and a path into the LogBuffer (cut to its size) and writes it.
void LogBufferPath(const char* text, const char* path) {
    LogBuffer[0] = '\0';
    BoundedCat(LogBuffer, sizeof LogBuffer, text);
    BoundedCat(LogBuffer, sizeof LogBuffer, path);
    FlushLogBuf();
}

// Copies without logging: ticket and node texts are cut to their columns.
void CutCopy(char* dest, int size, const char* src) {
    if (size <= 0) return;
    // One byte is reserved for the terminator: a field of 8 keeps at most 7 characters. Unlike
    // scpy followed by an OverrunFlag check, a cut here goes unreported.
    size_t n = strnlen(src, static_cast<size_t>(size) - 1);
    std::memcpy(dest, src, n);
    dest[n] = '\0';
}

// --- Settings file ---------------------------------------------------------

enum KeyKind { KEY_TEXT, KEY_UPPER_TEXT, KEY_NUMBER };

// One row ties a file key to its target. The kind decides how the untyped field pointer is cast,
// so a KEY_NUMBER row must point to an int and a text row to a char array of the given size. The
// echo format must match as well: %s for text, %d for numbers.
struct SettingKey {
    const char* key;
    KeyKind kind;
    void* field;
    int size;  // text size
    // Passed to CapInt after a number is read; not used for texts.
    int low, high;
    const char* echo;  // nullptr: none
};

// The macros take the text size from the field itself, so resizing a member of Airline needs no
// change in the table.
#define TEXT(k, f, e) {k, KEY_TEXT, Airline.f, static_cast<int>(sizeof Airline.f), 0, 0, e}
#define UTEXT(k, f, e) {k, KEY_UPPER_TEXT, Airline.f, static_cast<int>(sizeof Airline.f), 0, 0, e}
#define NUM(k, f, lo, hi, e) {k, KEY_NUMBER, &Airline.f, 0, lo, hi, e}

// Keys that need just one field are listed here; those with side effects or several fields are
// handled in OnAirlineKey. Two keys may share a field, as POLICYETE and POLICY_BLOCK_TIME do, and
// then the later line in the file wins.
const SettingKey PlainKeys[] = {
    TEXT("NAME", Name, nullptr),
    TEXT("CODE", Code, "Code: %s"),
    NUM("SETCODE", SetCode, 0, 0, "SetCode: %d"),
    TEXT("SHORTNAME", ShortName, nullptr),
    TEXT("DISPLAYNAME", DisplayName, nullptr),
    TEXT("ATCNAME", AtcName, "ATCName: %s"),
    NUM("ROLE", Role, 0, 0, "Role: %d"),
    NUM("LOADAVG", LoadAvg, 0, 0, "LoadAvg: %d"),
    NUM("SPECIALIZATION", Specialization, 0, 0, "Specialization: %d"),
    NUM("ASSIGNGATES", AssignGates, 0, 0, "AssignGates: %d"),
    NUM("SCORELOCAL", ScoreLocal, 0, 0, "ScoreLocal: %d"),
    NUM("MILITARY", Military, 0, 2, "Military: %d"),
    NUM("NUMERIC", Numeric, 0, 0, "Numeric: %d"),
    NUM("NEEDILS", NeedIls, 0, 0, "NeedILS: %d"),
    NUM("NEEDCT", NeedCt, 0, 0, "NeedCT: %d"),
    NUM("MUSICBOARD", MusicBoard, 0, 0, "MusicBoard: %d"),
    NUM("MUSICTAXI", MusicTaxi, 0, 0, "MusicTaxi: %d"),
    NUM("REQUIREDAC", RequiredAc, 0, 0, "RequiredAC: %d"),
    NUM("STRICTMODE", StrictMode, 0, 0, "StrictMode: %d"),
    NUM("CHECKRIDE", Checkride, 0, 0, "Checkride: %d"),
    NUM("DROPHOURS", DropHours, 1, 168, "DropHours: %d"),
    NUM("LOADWHAT", LoadWhat, 0, 0, "LoadWhat: %d"),
    NUM("ITEMFLOOR", ItemFloor, 0, 0, "ItemFloor: %d"),
    NUM("MAXFLIGHTNO", MaxFlightNo, 0, 0, "MaxFlightNo: %d"),
    NUM("FODOESBELT", FoDoesBelt, 0, 0, "FODoesBelt: %d"),
    NUM("CREWDOEXITS", CrewDoExits, 0, 0, "CrewDoExits: %d"),
    NUM("SPECIALPCT", SpecialPct, 0, 0, "SpecialPct: %d"),
    NUM("PAXPCT", PaxPct, 0, 0, "PAXPct: %d"),
    NUM("DEFTIMELIMIT", DefTimeLimit, 0, 0, "DefTimeLimit: %d"),
    NUM("TRANSITION", Transition, 0, 0, nullptr),
    UTEXT("HOMEBASE", HomeBase, "HomeBase: %s"),
    NUM("HOMEBIAS", HomeBias, 0, 0, "HomeBias: %d"),
    NUM("MAXFLIGHTS", MaxFlights, 0, 0, "MaxFlights: %d"),
    NUM("LANDVISIBILITY", LandVisibility, 0, 0, "Visibility: %d"),
    NUM("LANDCEILING", LandCeiling, 0, 0, "Ceiling: %d"),
    NUM("LANDMAXWIND", LandMaxWind, 0, 0, "MaxWind: %d"),
    NUM("AUTOSERVICE", AutoService, 0, 0, "AutoService: %d"),
    NUM("POLICYETE", PolicyBlockTime, 0, 1, "Policy Block Time: %d"),
    NUM("POLICY_BLOCK_TIME", PolicyBlockTime, 0, 1, "Policy Block Time: %d"),
    NUM("ETEDENYMIN", EteDenyMin, 0, 0, "ETEDenyMin: %d"),
    NUM("POLICYFUEL", PolicyFuel, 0, 0, "PolicyFuel: %d"),
    NUM("POLICYCARGO", PolicyCargo, 0, 0, "PolicyCargo: %d"),
    NUM("POLICYLIGHTS", PolicyLights, 0, 0, "PolicyLights_LL: %d"),
    NUM("POLICYLIGHTS_LL", PolicyLights, 0, 0, "PolicyLights_LL: %d"),
    NUM("POLICYLIGHTS_LL_OFF_ABOVE", PolicyLightsOffAbove, 0, 0, "PolicyLights_LL_Off_Above: %d"),
    NUM("POLICYLIGHTS_LL_ALTITUDE", PolicyLightsAltitude, 6000, 21000, "PolicyLights_LL_Altitude: %d"),
    NUM("POLICYGRASS", PolicyGrass, 0, 0, "PolicyGrass: %d"),
    NUM("CHARTERPCT", CharterPct, 0, 0, "CharterPct: %d"),
    NUM("RAMPOPTIONAL", RampOptional, 0, 0, "RampOptional: %d"),
    NUM("CHARTERMAX", CharterMax, 0, 0, "CharterMax: %d"),
    NUM("ARRIVALMIN", ArrivalMin, 15, 239, "ArrivalMin: %d"),
    NUM("GATEREADY", GateReady, 10, 60, "GateReady: %d"),
    UTEXT("LANGUAGE", Language, "Language: %s"),
    NUM("HOURS_BETWEEN_MEALS", HoursBetweenMeals, 3, 12, "Hours_Between_Meals: %d"),
};

#undef TEXT
#undef UTEXT
#undef NUM

// A null format marks a setting that is not echoed.
void Echo(const char* format, const char* text) {
    if (KeyEchoOn() && format) LogF(format, text);
}
void EchoInt(const char* format, int value) {
    if (KeyEchoOn() && format) LogF(format, value);
}

void ReadPlainKey(const SettingKey& k) {
    switch (k.kind) {
    case KEY_TEXT:
    case KEY_UPPER_TEXT: {
        NextField(k.kind == KEY_UPPER_TEXT ? RT_UPPER : 0, k.size);
        char* field = static_cast<char*>(k.field);
        CutCopy(field, k.size, Reader.Token);
        Echo(k.echo, field);
        break;
    }
    case KEY_NUMBER: {
        int* field = static_cast<int*>(k.field);
        *field = NextInt();
        // The limits are applied before the echo, so the log shows the value in use rather than
        // the one written in the file.
        CapInt(*field, k.low, k.high);
        EchoInt(k.echo, *field);
        break;
    }
    }
}

// "NONE" is recognised in any case and stored in capitals, while other names keep their spelling.
// A stored "NONE" is not empty, so LoadAirline does not pick a random voice for it.
void ReadVoicePack(char* field, int size) {
    NextField(0, size);
    char upper[sizeof Reader.Token];
    scpy(upper, sizeof upper, Reader.Token);
    MakeUpper(upper);
    CutCopy(field, size, std::strcmp(upper, "NONE") == 0 ? "NONE" : Reader.Token);
}

void ReadCurrency() {
    NextField(RT_UPPER, sizeof Airline.Currency);
    const char* text = Reader.Token;
    // A single character or an empty field holds no separate sign, so the sign is cleared.
    if (std::strlen(text) < 2) {
        Airline.CurrencySign[0] = '\0';
        CutCopy(Airline.Currency, sizeof Airline.Currency, text);
    } else if (static_cast<unsigned char>(text[0]) > 127) {
        // With a first byte outside ASCII, up to three characters after it become the currency, so
        // such a byte followed by "GBP" gives "GBP". The sign is left as it was.
        char kept[4] = {text[1], text[2], text[3], '\0'};
        CutCopy(Airline.Currency, sizeof Airline.Currency, kept);
    } else {
        // In plain text the second character is the sign: "C$" stores "$" as the sign and "C$" as
        // the currency.
        Airline.CurrencySign[0] = text[1];
        Airline.CurrencySign[1] = '\0';
        CutCopy(Airline.Currency, sizeof Airline.Currency, text);
    }
}

// Fields are level, pay and an optional name. A missing level or pay, or a level outside 0 to 9,
// leaves the table unchanged.
void ReadPayLevel() {
    if (NextField(RT_UPPER) == 0) return;
    const int level = std::atoi(Reader.Token);
    if (level < 0 || level > 9) return;
    if (NextField(RT_UPPER) == 0) return;
    const int pay = std::atoi(Reader.Token);
    NextField(0, sizeof PayLevelTable[0].Name);
    PayLevelTable[level].Pay = pay;
    // Without a name the pay is still updated and the earlier name stays.
    if (Reader.Token[0] == '\0') return;
    // A name of 20 characters or more is replaced by a numbered one, counted from 1: level 3
    // becomes "Level 4".
    if (std::strlen(Reader.Token) >= 20)
        std::snprintf(PayLevelTable[level].Name, sizeof PayLevelTable[level].Name, "Level %d", level + 1);
    else
        CutCopy(PayLevelTable[level].Name, sizeof PayLevelTable[level].Name, Reader.Token);
}

// Handles one settings line. The table is searched first, then the special keys; an unknown key is
// ignored.
void OnAirlineKey(const char* key, void*) {
    for (const SettingKey& k : PlainKeys) {
        if (std::strcmp(key, k.key) == 0) {
            ReadPlainKey(k);
            return;
        }
    }
    if (std::strcmp(key, "DISPATCHER") == 0) {
        NextField(0, 64);
        // Dispatchers beyond the maximum are dropped.
        if (Profile.DispatcherCount < DispatcherMax)
            CutCopy(Profile.Dispatchers[Profile.DispatcherCount++], 64, Reader.Token);
    } else if (std::strcmp(key, "MAINTENANCE") == 0) {
        NextField(RT_UPPER);
        char text[sizeof Reader.Token];
        scpy(text, sizeof text, Reader.Token);
        TrimBlanks(text);
        static const char* const grades[4] = {"A", "B", "C", "D"};
        // The grade is stored as its index, so "C" becomes 2. Other text keeps this 0 and counts
        // as "A".
        Airline.Maintenance = 0;
        for (int g = 0; g < 4; ++g)
            if (std::strcmp(text, grades[g]) == 0) Airline.Maintenance = g;
        Echo("Maintenance: %s", text);
    } else if (std::strcmp(key, "POLICYPOS") == 0) {
        int v = NextInt();
        // 0 turns position reports off. Other values are limited first and then widened by 10 for
        // the limit: 25 gives a limit of 35. The monitor receives the mode at once, since it holds
        // its own copy.
        if (v == 0) {
            Airline.PositionReportMode = 0;
        } else {
            CapInt(v, 10, 70);
            Airline.PositionReportMode = 2;
            Airline.PositionReportLimit = v + 10;
        }
        Airline.PolicyPos = v;
        Monitor.PositionReportsRequired = Airline.PositionReportMode;
        EchoInt("PolicyPOS: %d", v);
    } else if (std::strcmp(key, "ARRIVALMAX") == 0) {
        Airline.ArrivalMax = NextInt();
        // The lower bound is the ArrivalMin held at this moment, so ARRIVALMIN belongs before
        // ARRIVALMAX in the file.
        CapInt(Airline.ArrivalMax, Airline.ArrivalMin, 240);
        EchoInt("ArrivalMax: %d", Airline.ArrivalMax);
    } else if (std::strcmp(key, "CURRENCY") == 0) {
        ReadCurrency();
    } else if (std::strcmp(key, "PAYLEVEL") == 0) {
        ReadPayLevel();
    } else if (std::strcmp(key, "PREFERREDFO") == 0) {
        ReadVoicePack(Airline.PreferredFo, sizeof Airline.PreferredFo);
    } else if (std::strcmp(key, "PREFERREDFA") == 0) {
        ReadVoicePack(Airline.PreferredFa, sizeof Airline.PreferredFa);
    }
}

// --- Tickets ---------------------------------------------------------------

struct TicketContext {
    TicketTable* table;
    // Set for competition, where the destination is read in upper case; routes keep it as written.
    int toUpper;
};

void OnTicketKey(const char* key, void* ctx) {
    if (std::strcmp(key, "TICKET") != 0) return;
    TicketContext& c = *static_cast<TicketContext*>(ctx);
    if (c.table->Count >= TicketRowMax) return;
    // The row is built locally and appended only at the end, so a line that breaks off early
    // leaves no partial ticket in the table.
    TicketRow row;
    std::memset(&row, 0, sizeof row);
    if (NextField(RT_UPPER) == 0) return;
    CutCopy(row.From, sizeof row.From, Reader.Token);
    if (NextField(c.toUpper ? RT_UPPER : 0) == 0) return;
    CutCopy(row.To, sizeof row.To, Reader.Token);
    if (NextField(RT_UPPER) == 0) return;
    row.LowDistance = std::atoi(Reader.Token);
    if (NextField(RT_UPPER) == 0) return;
    row.HighDistance = std::atoi(Reader.Token);
    for (int p = 0; p < 7; ++p) {
        if (NextField(RT_UPPER) == 0) return;
        row.Price[p] = std::atof(Reader.Token);
    }
    // The eighth price is optional; without it the mean of the first two is used, so 100 and 200
    // give 150.
    row.Price[7] = NextField(RT_UPPER) > 0 ? std::atof(Reader.Token) : (row.Price[0] + row.Price[1]) / 2;
    c.table->Rows[c.table->Count++] = row;
}

// --- Economics -------------------------------------------------------------

void OnEconomicsKey(const char* key, void*) {
    if (std::strcmp(key, "JETA") == 0) {
        // The division turns the file's whole number into the per-pound figure: 670 becomes 100.
        Economics.JetFuelPerPound = NextInt() / 6.7;
        if (OptionsEchoOn()) LogF("JETA=%d", SaturateInt(Economics.JetFuelPerPound));
    } else if (std::strcmp(key, "AVGAS") == 0) {
        Economics.AvgasPerPound = NextInt() / 6.0;
        if (OptionsEchoOn()) LogF("AVGAS=%d", SaturateInt(Economics.AvgasPerPound));
    } else if (std::strcmp(key, "SERVCOSTY") == 0) {
        Economics.ServiceCost[0] = NextInt();
    } else if (std::strcmp(key, "SERVCOSTW") == 0) {
        Economics.ServiceCost[1] = NextInt();
    } else if (std::strcmp(key, "SERVCOSTJ") == 0) {
        Economics.ServiceCost[2] = NextInt();
    } else if (std::strcmp(key, "SERVCOSTF") == 0) {
        Economics.ServiceCost[3] = NextInt();
    } else if (std::strcmp(key, "PAX") == 0) {
        for (int i = 0; i < 3; ++i) {
            NextField(RT_UPPER);
            Economics.PaxFigures[i] = std::atof(Reader.Token);
        }
        // As with the tickets, a missing fourth figure is the mean of the first two.
        Economics.PaxFigures[3] = NextField(RT_UPPER) > 0 ? std::atof(Reader.Token)
                                                          : (Economics.PaxFigures[0] + Economics.PaxFigures[1]) / 2;
    } else if (std::strcmp(key, "CARGO") == 0) {
        for (int i = 0; i < 4; ++i) {
            NextField(RT_UPPER);
            Economics.CargoFigures[i] = std::atof(Reader.Token);
        }
    } else if (std::strcmp(key, "LOADFACTOR") == 0) {
        // The order of the six values matters: SumRegionValues uses the airport class, 0 to 5, as
        // the index.
        for (int i = 0; i < 6; ++i) Economics.LoadFactor[i] = NextInt();
    } else if (std::strcmp(key, "AIRLINE_USAGE") == 0) {
        NextField(RT_UPPER);
        Economics.AirlineUsage = std::atof(Reader.Token);
        CapDouble(Economics.AirlineUsage, 10.0, 100.0);
    }
}

// --- Nodes -----------------------------------------------------------------

void OnNodeKey(const char* key, void*) {
    if (std::strcmp(key, "NODE") != 0) return;
    if (NodeTable.Count >= NodeMax) return;
    if (NextField(RT_UPPER | RT_SKIPLEAD | RT_BLANKENDS | RT_SEMIENDS) == 0) return;
    // The text goes straight into the next free slot, which becomes part of the table only when
    // the count rises at the end.
    char* icao = NodeTable.Icao[NodeTable.Count];
    // Cleared before the copy so that the test below reports this copy and not an earlier one, and
    // cleared again afterwards for the next user of the flag.
    OverrunFlag = 0;
    scpy(icao, sizeof NodeTable.Icao[0], Reader.Token);
    if (OverrunFlag) {
        LogMessage("SSF I101");
        OverrunFlag = 0;
    }
    NodeTable.Percent[NodeTable.Count] = NextInt();
    ++NodeTable.Count;
}

// Opens the airline's own file, else the shared one in Config.
FILE* OpenWithFallback(const char* suffix, const char* shared, char* path, int size) {
    FILE* fp = nullptr;
    if (AirlineSelected()) {
        AirlinePath(path, size, suffix);
        fp = win::OpenTextFile(path, nullptr, false);
    }
    if (!fp) {
        ConfigFilePath(path, size, shared);
        fp = win::OpenTextFile(path, nullptr, false);
    }
    return fp;
}

} // namespace

int LoadAirline() {
    char path[2400];
    AirlinePath(path, sizeof path, ".cfg");
    // A file there but not text is refused (and told), never taken as empty.
    FILE* fp = win::OpenTextFile(path, nullptr, false);
    if (!fp) {
        if (OptionsEchoOn()) LogF("ERROR: LoadAirline not opened (%s)", path);
        return -1;
    }
    if (OptionsEchoOn()) LogF("Loaded Airline: %s", path);

    // These defaults must be set before the file is read: its lines override them, and a file
    // without them does not inherit the values of an earlier airline. Other settings keep what
    // they held.
    Airline.Specialization = 0;
    Airline.PolicyLights = 0;
    Airline.PolicyLightsOffAbove = 1;
    Airline.PolicyLightsAltitude = 10000;
    Airline.HoursBetweenMeals = 8;

    ForEachConfigLine(fp, OnAirlineKey, nullptr);
    std::fclose(fp);
    Airline.Loaded = 1;
    // Cleared after the read, because the key handler consults it for each echoed line.
    AirlineEchoOn = 0;

    // Sets AirlineHasRoutes, which the next line depends on.
    LoadRoutes();
    if (AirlineHasRoutes == 1) LoadCompetition();

    // Still empty after the read means that no voice was given, so one is drawn.
    if (!Airline.PreferredFo[0]) {
        PickRandomFO();
        LogF("Random FO selected: %s", Airline.PreferredFo);
    }
    if (!Airline.PreferredFa[0]) {
        PickRandomFA();
        LogF("Random FA selected: %s", Airline.PreferredFa);
    }
    return 1;
}

int LoadNodes() {
    // Cleared before the file is opened, so a missing file leaves the airline without nodes rather
    // than with the previous ones.
    std::memset(&NodeTable, 0, sizeof NodeTable);
    char path[2400];
    AirlinePath(path, sizeof path, "_nodes.txt");
    LogBufferPath("Looking for Airline Nodes file: ", path);
    FILE* fp = win::OpenTextFile(path, nullptr, false);
    if (!fp) {
        LogMessage("Nodes file not found.");
        return -1;
    }
    ForEachConfigLine(fp, OnNodeKey, nullptr);
    std::fclose(fp);
    LogF("%d nodes loaded - Pct=%d", NodeTable.Count, Options.Percentnode);
    return 1;
}

int LoadRoutes() {
    LogMessage("Checking for airline routes.");
    // Reset first, so tickets of an earlier airline do not survive a missing file.
    RouteTickets.Count = 0;
    char path[2400];
    AirlinePath(path, sizeof path, "_Routes.cfg");
    FILE* fp = win::OpenTextFile(path, nullptr, false);
    if (!fp) {
        LogMessage("Airline routes not found.");
        AirlineHasRoutes = 0;
        return -1;
    }
    TicketContext ctx = {&RouteTickets, 0};
    ForEachConfigLine(fp, OnTicketKey, &ctx);
    std::fclose(fp);
    // A file without a single complete ticket counts as having no routes, although the function
    // still returns 1.
    AirlineHasRoutes = RouteTickets.Count > 0 ? 1 : 0;
    std::snprintf(LogBuffer, sizeof LogBuffer, "%d airline routes loaded.", RouteTickets.Count);
    FlushLogBuf();
    return 1;
}

int LoadCompetition() {
    // A zero in one of these figures is taken to mean that the economics have not been loaded. The
    // result of the load is not checked, so the competition is read either way.
    if (Economics.JetFuelPerPound == 0 || Economics.AvgasPerPound == 0 || Economics.ServiceCost[0] == 0 ||
        Economics.CargoFigures[0] == 0)
        LoadEconomics();
    char path[2400];
    FILE* fp = OpenWithFallback("_Competition.cfg", "Competition.cfg", path, sizeof path);
    if (!fp) {
        LogMessage("Competition data not found.");
        return -1;
    }
    // Reset only once a file is open; when none is found, the earlier rows remain.
    CompetitionTickets.Count = 0;
    LogBufferPath("Reading ", path);
    TicketContext ctx = {&CompetitionTickets, 1};
    ForEachConfigLine(fp, OnTicketKey, &ctx);
    std::fclose(fp);
    std::snprintf(LogBuffer, sizeof LogBuffer, "%d chunks of competition data loaded.", CompetitionTickets.Count);
    FlushLogBuf();
    return 1;
}

int LoadEconomics() {
    // Having no airline selected is not an error: nothing is read and the result is 1.
    if (!AirlineSelected()) return 1;
    char path[2400];
    FILE* fp = OpenWithFallback("_Economics.cfg", "Economics.cfg", path, sizeof path);
    if (!fp) {
        LogMessage("Economics data not found.");
        return -1;
    }
    LogBufferPath("Reading ", path);
    // The default for a file without AIRLINE_USAGE. It must precede the read, and the log line
    // further down appears only when the file changed it.
    Economics.AirlineUsage = 100.0;
    ForEachConfigLine(fp, OnEconomicsKey, nullptr);
    std::fclose(fp);
    LogMessage("Economics read");
    if (Economics.AirlineUsage != 100.0) {
        std::snprintf(LogBuffer, sizeof LogBuffer, "CPAPU = %3.1f", Economics.AirlineUsage);
        FlushLogBuf();
    }
    return 1;
}

namespace {
// Preferred-parking fields are blank-separated words.
int NextWord(int upper) {
    while (Reader.Line[Reader.Position] == ' ' || Reader.Line[Reader.Position] == '\t') ++Reader.Position;
    // Returns the word's length, so 0 tells the caller that the line has no further word.
    ReadTokenBlank(upper);
    // The word reader stops only at blanks, so the last word carries the line end.
    StripCrLf(Reader.Token);
    return static_cast<int>(std::strlen(Reader.Token));
}
// Steps over the blank that ended the last word, but stays on the terminator at the end of the
// line.
void StepWord() {
    if (Reader.Line[Reader.Position] != '\0') ++Reader.Position;
}
} // namespace

// Adds the codes of matching lines to spots already in ParkingTable, so the airport's parking must
// be loaded first. A line holds the ICAO, spot kind, spot number and then the codes. Returns -1
// when the file is missing or no line matches a spot, 0 when a spot matched but no code was added,
// and 1 when at least one was. A JETWAY mark alone does not raise the result to 1.
int LoadParking(const char* icao, int perAirline) {
    char path[2400];
    if (perAirline)
        AirlinePath(path, sizeof path, "_Parking.txt");
    else
        ConfigFilePath(path, sizeof path, "Preferred_Parking.txt");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("Airline parking pathname (%s) not found", path);
        return -1;
    }
    LogF("Airline parking pathname (%s) found", path);

    int result = -1;
    while (ReadLine(fp, 511)) {
        const char first = Reader.Line[0];
        if (first == '\0' || first == '\n' || first == '\r' || first == ';') continue;
        NextWord(0);
        // The comparison is case-sensitive, and the file's word is read without the upper-case
        // option.
        if (std::strcmp(Reader.Token, icao) != 0) continue;
        StepWord();
        NextWord(0);
        const int kind = SpotKindOfWord(Reader.Token);
        StepWord();
        if (NextWord(0) == 0) continue;
        // Narrowed to 16 bits before it is compared with the spot's number.
        const uint16_t number = static_cast<uint16_t>(std::atoi(Reader.Token));

        int spot = -1;
        for (int i = 0; i <= ParkingTable.HighestIndex && i < ParkingSpotMax; ++i) {
            if (ParkingTable.Spots[i].Kind == kind && ParkingTable.Spots[i].Number == number) {
                spot = i;
                break;
            }
        }
        if (spot < 0) continue;
        if (result < 0) result = 0;
        ParkingSpot& s = ParkingTable.Spots[spot];
        // Looks for the first free slot, so codes stored by earlier lines are kept and new ones
        // follow them.
        int slot = 0;
        while (slot < ParkingCodeMax && s.Codes[slot][0]) ++slot;
        if (slot >= ParkingCodeMax) continue;

        for (;;) {
            StepWord();
            // This test also ends the loop: at the end of the line StepWord no longer moves, and
            // the continue below would otherwise repeat forever.
            if (Reader.Position > Reader.Length - 4) break;
            if (NextWord(1) == 0) continue;
            if (std::strcmp(Reader.Token, "JETWAY") == 0) {
                if (std::strcmp(s.Codes[0], "JETWAY") != 0) {
                    // JETWAY always takes slot 0, and the code there moves to the free slot. With
                    // "AAA" and "BBB" stored and slot 2 free, the result is "JETWAY", "BBB",
                    // "AAA". A spot already marked uses no further slot.
                    std::memmove(s.Codes[slot], s.Codes[0], ParkingCodeSize);  // the free slot may be slot 0
                    scpy(s.Codes[0], ParkingCodeSize, "JETWAY");
                    ++slot;
                }
                LogMessage("Found a JETWAY");
            } else {
                OverrunFlag = 0;
                scpy(s.Codes[slot], ParkingCodeSize, Reader.Token);
                if (OverrunFlag) {
                    LogMessage("SSF Z101");
                    OverrunFlag = 0;
                }
                std::snprintf(LogBuffer, sizeof LogBuffer, "Found APC %s", s.Codes[slot]);
                FlushLogBuf();
                result = 1;
                ++slot;
            }
            // Once the spot is full, the remaining words of the line are ignored.
            if (slot >= ParkingCodeMax) break;
        }
    }
    std::fclose(fp);
    return result;
}

// The match is exact, and nodes are read with the upper-case option, so pass the ICAO in capitals.
int IsNode(const char* icao) {
    for (int i = 0; i < NodeTable.Count; ++i)
        if (std::strcmp(NodeTable.Icao[i], icao) == 0) return 1;
    return 0;
}

int SumRegionValues(const char* icao1, const char* icao2) {
    char a[8], b[8];
    scpy(a, sizeof a, icao1);
    scpy(b, sizeof b, icao2);
    // If either airport is unknown the sum is 0, not the value of the other one alone.
    if (FindIcao(a) == -1 || FindIcao(b) == -1) return 0;
    int ca = AirportClassByIcao(a);
    int cb = AirportClassByIcao(b);
    // Classes outside 0 to 5 count as 0, which keeps the index within the six load factors:
    // classes 2 and 7 add entries 2 and 0.
    if (ca < 0 || ca > 5) ca = 0;
    if (cb < 0 || cb > 5) cb = 0;
    return Economics.LoadFactor[ca] + Economics.LoadFactor[cb];
}
