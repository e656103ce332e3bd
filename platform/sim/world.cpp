/*
 * Holds the simulated world in one process-wide object made on first use: the aircraft and other
 * objects, their variables, key events, system events, client data areas, weather, flight files,
 * menus and a ring of recent records. Variable names and units are folded to one spelling and
 * looked up through per-thread caches, and a number stays in the unit it was written in until a
 * read converts it. Key events change variables through a table of small effects, and listeners
 * are told afterwards. Prepared readers, writers, batches and L: variable lookups keep pointers
 * into the stores, so whatever adds or drops an entry must bump the matching epoch counter.
 */
#include "platform/sim/world.h"
#include "platform/win/text_util.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "platform/win/clock.h"
#include "platform/win/paths.h"

namespace sim {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Longest weather report kept for a station, in characters; SetMetar cuts off the rest.
constexpr size_t kMetarMax = 2047;

std::string Lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for a negative value, which a plain
    // char above 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Lower case, trimmed, blanks folded: the spelling units are looked up by.
std::string FoldUnitName(const char* unit) {
    std::string out;
    if (!unit) return out;
    // A blank is only remembered here and written out before the next visible character. That
    // drops leading and trailing blanks and folds runs, so "  Feet   per Minute " becomes "feet
    // per minute". A null unit gives the empty text.
    bool blank = false;
    for (const char* p = unit; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (std::isspace(c)) { blank = !out.empty(); continue; }
        if (blank) out.push_back(' ');
        blank = false;
        out.push_back(static_cast<char>(std::tolower(c)));
    }
    return out;
}

// One unit spelling and how to reach the base unit of its dimension: base = value * factor +
// offset.
struct UnitRow {
    const char* name;
    Dimension dim;
    double factor;
    double offset;
};

// Names must be in the folded spelling, lower case with single blanks, or the lookup cannot match
// them. Each dimension has one base unit with factor 1 and offset 0, such as metres, litres,
// millibars or degrees Celsius. The offset is in base units: 212 fahrenheit gives 212 * 5/9 - 32 *
// 5/9 = 100 Celsius. Rows of dimension None pass values through unconverted. A new spelling needs
// the same factor and offset as its siblings, since equality of those two skips the conversion.
const UnitRow kUnits[] = {
    {"number", Dimension::None, 1, 0}, {"numbers", Dimension::None, 1, 0},
    {"enum", Dimension::None, 1, 0}, {"mask", Dimension::None, 1, 0},
    {"flags", Dimension::None, 1, 0}, {"integer", Dimension::None, 1, 0},
    {"bool", Dimension::None, 1, 0}, {"boolean", Dimension::None, 1, 0},
    {"string", Dimension::None, 1, 0}, {"bco16", Dimension::None, 1, 0},
    {"frequency bcd16", Dimension::None, 1, 0}, {"seconds per frame", Dimension::None, 1, 0},

    {"meter", Dimension::Length, 1, 0}, {"meters", Dimension::Length, 1, 0},
    {"metre", Dimension::Length, 1, 0}, {"metres", Dimension::Length, 1, 0},
    {"m", Dimension::Length, 1, 0},
    {"feet", Dimension::Length, 0.3048, 0}, {"foot", Dimension::Length, 0.3048, 0},
    {"ft", Dimension::Length, 0.3048, 0},
    {"kilometer", Dimension::Length, 1000, 0}, {"kilometers", Dimension::Length, 1000, 0},
    {"km", Dimension::Length, 1000, 0},
    {"nautical mile", Dimension::Length, 1852, 0}, {"nautical miles", Dimension::Length, 1852, 0},
    {"nmile", Dimension::Length, 1852, 0}, {"nmiles", Dimension::Length, 1852, 0},
    {"mile", Dimension::Length, 1609.344, 0}, {"miles", Dimension::Length, 1609.344, 0},
    {"inch", Dimension::Length, 0.0254, 0}, {"inches", Dimension::Length, 0.0254, 0},
    {"in", Dimension::Length, 0.0254, 0},
    {"centimeter", Dimension::Length, 0.01, 0}, {"centimeters", Dimension::Length, 0.01, 0},
    {"cm", Dimension::Length, 0.01, 0},
    {"millimeter", Dimension::Length, 0.001, 0}, {"millimeters", Dimension::Length, 0.001, 0},
    {"mm", Dimension::Length, 0.001, 0},
    {"yard", Dimension::Length, 0.9144, 0}, {"yards", Dimension::Length, 0.9144, 0},

    {"meter per second", Dimension::Speed, 1, 0}, {"meters per second", Dimension::Speed, 1, 0},
    {"m/s", Dimension::Speed, 1, 0},
    {"meters per minute", Dimension::Speed, 1.0 / 60, 0},
    {"knot", Dimension::Speed, 1852.0 / 3600, 0}, {"knots", Dimension::Speed, 1852.0 / 3600, 0},
    {"kt", Dimension::Speed, 1852.0 / 3600, 0}, {"kts", Dimension::Speed, 1852.0 / 3600, 0},
    {"feet per second", Dimension::Speed, 0.3048, 0}, {"foot per second", Dimension::Speed, 0.3048, 0},
    {"ft/s", Dimension::Speed, 0.3048, 0},
    {"feet per minute", Dimension::Speed, 0.3048 / 60, 0},
    {"foot per minute", Dimension::Speed, 0.3048 / 60, 0},
    {"feet/minute", Dimension::Speed, 0.3048 / 60, 0}, {"ft/min", Dimension::Speed, 0.3048 / 60, 0},
    {"kilometers per hour", Dimension::Speed, 1 / 3.6, 0}, {"kilometer per hour", Dimension::Speed, 1 / 3.6, 0},
    {"km/h", Dimension::Speed, 1 / 3.6, 0}, {"kph", Dimension::Speed, 1 / 3.6, 0},
    {"miles per hour", Dimension::Speed, 0.44704, 0}, {"mph", Dimension::Speed, 0.44704, 0},
    {"mach", Dimension::Speed, 340.29, 0},

    {"radian", Dimension::Angle, 1, 0}, {"radians", Dimension::Angle, 1, 0},
    {"degree", Dimension::Angle, kPi / 180, 0}, {"degrees", Dimension::Angle, kPi / 180, 0},
    {"deg", Dimension::Angle, kPi / 180, 0},
    {"radians per second", Dimension::AngularRate, 1, 0},
    {"degrees per second", Dimension::AngularRate, kPi / 180, 0},
    {"degree per second", Dimension::AngularRate, kPi / 180, 0},

    {"kilogram", Dimension::Mass, 1, 0}, {"kilograms", Dimension::Mass, 1, 0},
    {"kg", Dimension::Mass, 1, 0},
    {"pound", Dimension::Mass, 0.45359237, 0}, {"pounds", Dimension::Mass, 0.45359237, 0},
    {"lbs", Dimension::Mass, 0.45359237, 0}, {"lb", Dimension::Mass, 0.45359237, 0},
    {"gram", Dimension::Mass, 0.001, 0}, {"grams", Dimension::Mass, 0.001, 0},
    {"slug", Dimension::Mass, 14.5939029, 0}, {"slugs", Dimension::Mass, 14.5939029, 0},

    {"liter", Dimension::Volume, 1, 0}, {"liters", Dimension::Volume, 1, 0},
    {"litre", Dimension::Volume, 1, 0}, {"litres", Dimension::Volume, 1, 0},
    {"gallon", Dimension::Volume, 3.785411784, 0}, {"gallons", Dimension::Volume, 3.785411784, 0},
    {"gal", Dimension::Volume, 3.785411784, 0},
    {"quart", Dimension::Volume, 0.946352946, 0}, {"quarts", Dimension::Volume, 0.946352946, 0},
    {"cubic feet", Dimension::Volume, 28.316846592, 0},
    {"cubic meter", Dimension::Volume, 1000, 0}, {"cubic meters", Dimension::Volume, 1000, 0},

    {"percent over 100", Dimension::Fraction, 1, 0}, {"position", Dimension::Fraction, 1, 0},
    {"part", Dimension::Fraction, 1, 0}, {"ratio", Dimension::Fraction, 1, 0},
    {"percent", Dimension::Fraction, 0.01, 0}, {"percentage", Dimension::Fraction, 0.01, 0},
    {"position 16k", Dimension::Fraction, 1.0 / 16384, 0},
    {"position 32k", Dimension::Fraction, 1.0 / 32768, 0},
    {"position 128", Dimension::Fraction, 1.0 / 128, 0},

    {"second", Dimension::Time, 1, 0}, {"seconds", Dimension::Time, 1, 0},
    {"sec", Dimension::Time, 1, 0}, {"s", Dimension::Time, 1, 0},
    {"millisecond", Dimension::Time, 0.001, 0}, {"milliseconds", Dimension::Time, 0.001, 0},
    {"minute", Dimension::Time, 60, 0}, {"minutes", Dimension::Time, 60, 0},
    {"min", Dimension::Time, 60, 0},
    {"hour", Dimension::Time, 3600, 0}, {"hours", Dimension::Time, 3600, 0},
    {"hr", Dimension::Time, 3600, 0},
    {"day", Dimension::Time, 86400, 0}, {"days", Dimension::Time, 86400, 0},

    {"celsius", Dimension::Temperature, 1, 0}, {"degrees celsius", Dimension::Temperature, 1, 0},
    {"c", Dimension::Temperature, 1, 0},
    {"fahrenheit", Dimension::Temperature, 5.0 / 9, -32.0 * 5 / 9},
    {"degrees fahrenheit", Dimension::Temperature, 5.0 / 9, -32.0 * 5 / 9},
    {"f", Dimension::Temperature, 5.0 / 9, -32.0 * 5 / 9},
    {"kelvin", Dimension::Temperature, 1, -273.15},
    {"rankine", Dimension::Temperature, 5.0 / 9, -273.15},

    {"millibar", Dimension::Pressure, 1, 0}, {"millibars", Dimension::Pressure, 1, 0},
    {"mbar", Dimension::Pressure, 1, 0}, {"mbars", Dimension::Pressure, 1, 0},
    {"hectopascal", Dimension::Pressure, 1, 0}, {"hectopascals", Dimension::Pressure, 1, 0},
    {"hpa", Dimension::Pressure, 1, 0},
    {"inhg", Dimension::Pressure, 33.8638866667, 0},
    {"inches of mercury", Dimension::Pressure, 33.8638866667, 0},
    {"inch of mercury", Dimension::Pressure, 33.8638866667, 0},
    {"millimeters of mercury", Dimension::Pressure, 1.33322387415, 0},
    {"mmhg", Dimension::Pressure, 1.33322387415, 0},
    {"psi", Dimension::Pressure, 68.9475729318, 0},
    {"pound-force per square inch", Dimension::Pressure, 68.9475729318, 0},
    {"psf", Dimension::Pressure, 0.478802589804, 0},
    {"pascal", Dimension::Pressure, 0.01, 0}, {"pascals", Dimension::Pressure, 0.01, 0},
    {"pa", Dimension::Pressure, 0.01, 0},
    {"kilopascal", Dimension::Pressure, 10, 0}, {"kpa", Dimension::Pressure, 10, 0},
    {"atmosphere", Dimension::Pressure, 1013.25, 0}, {"atmospheres", Dimension::Pressure, 1013.25, 0},
    {"atm", Dimension::Pressure, 1013.25, 0},

    {"rpm", Dimension::Rpm, 1, 0}, {"rpms", Dimension::Rpm, 1, 0},
    {"revolutions per minute", Dimension::Rpm, 1, 0},

    {"gforce", Dimension::Gforce, 1, 0}, {"g force", Dimension::Gforce, 1, 0},

    {"kilograms per hour", Dimension::MassFlow, 1, 0}, {"kilogram per hour", Dimension::MassFlow, 1, 0},
    {"pounds per hour", Dimension::MassFlow, 0.45359237, 0},
    {"pound per hour", Dimension::MassFlow, 0.45359237, 0},
    {"pph", Dimension::MassFlow, 0.45359237, 0},
    {"kilograms per second", Dimension::MassFlow, 3600, 0},
    {"pounds per second", Dimension::MassFlow, 0.45359237 * 3600, 0},

    {"meters per second squared", Dimension::Acceleration, 1, 0},
    {"feet per second squared", Dimension::Acceleration, 0.3048, 0},

    {"square meter", Dimension::Area, 1, 0}, {"square meters", Dimension::Area, 1, 0},
    {"square feet", Dimension::Area, 0.09290304, 0}, {"square foot", Dimension::Area, 0.09290304, 0},

    {"hertz", Dimension::Frequency, 1, 0}, {"hz", Dimension::Frequency, 1, 0},
    {"kilohertz", Dimension::Frequency, 1e3, 0}, {"khz", Dimension::Frequency, 1e3, 0},
    {"megahertz", Dimension::Frequency, 1e6, 0}, {"mhz", Dimension::Frequency, 1e6, 0},
};

// ---- variable stores

// What a number read touches comes first, so it mostly sits in one cache line.
struct Var {
    // Kept in the unit last written, not in the base unit, so reading it back in that unit gives
    // exactly the number that was stored.
    double value = 0;
    UnitInfo info{Dimension::None, 1, 0, false};   // the entry of `unit`
    bool isString = false;
    std::string unit;   // folded unit it was written in
    // Counts only while isString is set; a later number write clears the flag but leaves the old
    // text here.
    std::string text;
};

using VarStore = std::unordered_map<std::string, Var>;

// Names and units arrive as the same few texts every frame; folding them
// again each time was most of the host's frame time. The caches map the text
// as given to its folded form and never shrink below what a run uses.
using win::TextHash;
// The transparent hash and std::equal_to<> let a string_view be looked up directly, so a hit
// builds no std::string.
template <typename V>
using TextCache = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;
constexpr size_t kTextCacheMax = 8192;   // a bound against callers that make up names

// What one name, exactly as a caller spelled it, folds to, with its store keys already built.
struct FoldedVarName {
    std::string folded;
    // The index from a ":n" ending in the name, used when the caller passes index 0; stays 0 when
    // there is no such ending.
    int suffixIndex = 0;
    std::string key;                       // the store key for index argument 0
    std::map<int, std::string> indexed;    // store keys for other index arguments
};

std::string MakeVarKey(const std::string& folded, int idx) { return folded + "#" + std::to_string(idx); }

// The store key of a variable: folded name, '#', index.
const std::string& VarKey(const char* name, int index) {
    // A non-zero index argument wins over the suffix in the name: "GENERAL ENG RPM:2" with index 0
    // gives "GENERAL ENG RPM#2", with index 3 it gives "GENERAL ENG RPM#3". The returned reference
    // points into this thread's cache and lasts until a later call on the same thread clears it,
    // so copy the key if it must outlive further VarKey calls.
    thread_local TextCache<FoldedVarName> cache;
    std::string_view text = name ? std::string_view(name) : std::string_view();
    auto it = cache.find(text);
    if (it == cache.end()) {
        // A full cache is dropped whole rather than entry by entry; the names in use are simply
        // folded again. This is the point where references returned earlier on this thread end.
        if (cache.size() >= kTextCacheMax) cache.clear();
        FoldedVarName f;
        f.folded = FoldName(name, &f.suffixIndex);
        f.key = MakeVarKey(f.folded, f.suffixIndex);
        it = cache.emplace(std::string(text), std::move(f)).first;
    }
    FoldedVarName& f = it->second;
    if (index == 0) return f.key;
    auto k = f.indexed.find(index);
    // std::map keeps its nodes in place, so adding a key for another index leaves references to
    // the earlier ones valid.
    if (k == f.indexed.end()) k = f.indexed.emplace(index, MakeVarKey(f.folded, index)).first;
    return k->second;
}

// An aircraft, vehicle or other thing in the world. The variables hold its position; the route is
// what AdvanceObjects moves it along.
struct Object {
    ObjectInfo info;
    VarStore vars;
    std::vector<ObjectWaypoint> waypoints;
    int nextWaypoint = -1;   // -1: none, or past the last
};

// A weather station. Report and position are set by separate calls in either order, so each may be
// absent; NearestStation considers a station only when it has both.
struct Station {
    std::string metar;
    bool hasPosition = false;
    double lat = 0, lon = 0;
};

struct Parking {
    double lat, lon, heading;
};

// The whole resettable state. ResetWorld assigns a fresh World over this one, so a member added
// here is reset by its default value unless it is carried across there, as the listeners are.
struct World {
    std::map<uint32_t, Object> objects;
    // Goes up with each AddObject, so an id is not handed out twice between resets.
    uint32_t nextObjectId = 2;
    VarStore envVars;    // E:
    VarStore progVars;   // P:
    // A std::map on purpose of its stable nodes: LVarSpot and the L: variable handles keep
    // pointers to the doubles in it while other names are added.
    std::map<std::string, double> lvars;   // folded (upper) name
    std::map<std::string, Station> stations;
    std::map<std::string, Parking> parking;
    std::map<std::string, std::string> stateStrings;
    std::map<std::string, int> stateInts;
    // A client data area is known by its position in this list, so entries must not be removed or
    // reordered outside a reset.
    std::vector<ClientDataArea> areas;
    std::vector<MenuItem> menus;
    std::vector<ScreenText> texts;
    win::RecentLog<Record> records{kRecordRing};
    // Shared so a listener removed while it is being told stays alive.
    std::map<int, std::shared_ptr<const WorldListener>> listeners;
    // The listeners in order, made anew when one comes or goes: a notice
    // holds the list it began with.
    std::shared_ptr<const std::vector<std::shared_ptr<const WorldListener>>> told;
    // The handle for the next listener. It carries on across a reset so that handles given out
    // before it stay unique.
    int nextListener = 1;
    std::string flightPlan;
    bool paused = false;
    uint32_t frames = 0;
    // TOGGLE_AIRCRAFT_EXIT followed by SELECT_n picks exit n instead of exit 1.
    bool exitSelectArmed = false;
};

std::atomic<World*> g_world{nullptr};

// Made once, whichever thread comes first.
[[gnu::noinline]] World& MakeWorld() {
    // The language guarantees that a function's static is initialised once even when threads race
    // here. The World is left allocated for the life of the process, so no destructor runs on it
    // at exit.
    static World* const made = [] {
        auto* p = new World();
        Object user;
        user.info.id = kUserObjectId;
        user.info.kind = ObjectKind::User;
        p->objects[kUserObjectId] = user;
        return p;
    }();
    // The release store pairs with the acquire load in W(): a thread that sees the pointer also
    // sees the finished World with its user object. Threads that arrive together store the same
    // pointer, which does no harm.
    g_world.store(made, std::memory_order_release);
    return *made;
}

// Made at its first use; every look after that is a load and a test.
inline World& W() {
    if (World* w = g_world.load(std::memory_order_acquire)) [[likely]]
        return *w;
    return MakeWorld();
}

Object* Obj(uint32_t id) {
    // Null for an unknown id. The pointer stays valid while other objects come and go, because map
    // nodes do not move, and ends when this object is removed or the world is reset.
    auto it = W().objects.find(id);
    return it == W().objects.end() ? nullptr : &it->second;
}

// "%.17g" into buf, which holds 32 bytes.
std::string_view FormatNumberTo(double v, char* buf) {
    // Infinity and NaN go through snprintf. Seventeen significant digits are enough to read a
    // double back unchanged, which the saved flight relies on, and the longest such text, 24
    // characters, fits the buffer.
    if (!std::isfinite(v)) return std::string_view(buf, static_cast<size_t>(std::snprintf(buf, 32, "%.17g", v)));
    // to_chars writes no terminating zero, so use the returned view and not buf as a C string.
    const auto r = std::to_chars(buf, buf + 32, v, std::chars_format::general, 17);
    return std::string_view(buf, static_cast<size_t>(r.ptr - buf));
}

std::string FormatNumber(double v) {
    char buf[32];
    return std::string(FormatNumberTo(v, buf));
}

// ---- time variables, read from the platform clock

double ConvertBetween(double value, const UnitInfo& from, const UnitInfo& to);
// Declared ahead because TimeValueIn needs the seconds unit before the unit cache is defined.
const UnitInfo& SecondsUnit();

// The time variables, in the order TimeValue knows them by.
const char* const kTimeVarKeys[] = {
    "ZULU TIME#0", "LOCAL TIME#0", "ABSOLUTE TIME#0", "TIME OF DAY#0", "ZULU YEAR#0",
    "ZULU MONTH OF YEAR#0", "ZULU DAY OF MONTH#0", "ZULU DAY OF YEAR#0", "ZULU DAY OF WEEK#0",
    "LOCAL YEAR#0", "LOCAL MONTH OF YEAR#0", "LOCAL DAY OF MONTH#0", "LOCAL DAY OF YEAR#0",
    "LOCAL DAY OF WEEK#0"};
// The values are positions in kTimeVarKeys, so both lists must keep the same order and grow
// together.
enum TimeVarKind {
    kZuluTime, kLocalTime, kAbsoluteTime, kTimeOfDay, kZuluYear, kZuluMonth, kZuluDayOfMonth, kZuluDayOfYear,
    kZuluDayOfWeek, kLocalYear, kLocalMonth, kLocalDayOfMonth, kLocalDayOfYear, kLocalDayOfWeek
};

// Which time variable a store key names; -1 for any other key.
int TimeVarOf(const std::string& key) {
    // Cheap tests first, since ordinary variable reads pass through here too. Only index 0 names a
    // time variable: "ZULU TIME#0" matches, while "ZULU TIME#1" is treated as a plain stored
    // variable.
    if (key.size() < 9 || key[key.size() - 2] != '#' || key.back() != '0') return -1;
    if (key.compare(0, 5, "ZULU ") != 0 && key.compare(0, 6, "LOCAL ") != 0 &&
        key != "ABSOLUTE TIME#0" && key != "TIME OF DAY#0")
        return -1;
    for (int i = 0; i < static_cast<int>(sizeof kTimeVarKeys / sizeof kTimeVarKeys[0]); ++i)
        if (key == kTimeVarKeys[i]) return i;
    return -1;
}

// A time variable's value now, in the unit `to`. The calendar is worked out
// only for the variables that read it; the clock keeps a second's calendar
// for the next reader.
double TimeValueIn(int which, const UnitInfo& to) {
    // Clock times and the absolute time are worked out in seconds and converted at the end. The
    // calendar parts and the time of day return early and ignore the unit asked for.
    const int64_t nowMs = win::NowUtcMs();
    double seconds = 0;
    switch (which) {
    case kZuluTime:
        // Milliseconds into the UTC day. The second modulo keeps the result positive for a clock
        // before 1970: -1 % 86400000 is -1, which becomes 86399999, or 86399.999 seconds.
        seconds = static_cast<double>(((nowMs % 86400000) + 86400000) % 86400000) / 1000.0;
        break;
    case kLocalTime: {
        const struct tm loc = win::LocalTm();
        // The broken-down local time stops at whole seconds, so the milliseconds are added from
        // the UTC reading to let the value move smoothly between seconds.
        const double ms = static_cast<double>(((nowMs % 1000) + 1000) % 1000) / 1000.0;
        seconds = loc.tm_hour * 3600.0 + loc.tm_min * 60.0 + loc.tm_sec + ms;
        break;
    }
    // Seconds since the start of year 1, as the simulator counts.
    case kAbsoluteTime: seconds = static_cast<double>(nowMs) / 1000.0 + 62135596800.0; break;
    case kTimeOfDay: {
        // 0 is hours 5 and 6, 1 is hours 7 to 17, 2 is hours 18 and 19, and 3 is the rest of the
        // night, by local time.
        const int h = win::LocalTm().tm_hour;
        return (h >= 5 && h < 7) ? 0 : (h >= 7 && h < 18) ? 1 : (h >= 18 && h < 20) ? 2 : 3;
    }
    case kZuluYear: return win::UtcTm().tm_year + 1900;
    // struct tm counts months and days of the year from 0 and years from 1900, hence the additions
    // here and below; the day of the month already starts at 1 and the day of the week stays 0 for
    // Sunday.
    case kZuluMonth: return win::UtcTm().tm_mon + 1;
    case kZuluDayOfMonth: return win::UtcTm().tm_mday;
    case kZuluDayOfYear: return win::UtcTm().tm_yday + 1;
    case kZuluDayOfWeek: return win::UtcTm().tm_wday;
    case kLocalYear: return win::LocalTm().tm_year + 1900;
    case kLocalMonth: return win::LocalTm().tm_mon + 1;
    case kLocalDayOfMonth: return win::LocalTm().tm_mday;
    case kLocalDayOfYear: return win::LocalTm().tm_yday + 1;
    case kLocalDayOfWeek: return win::LocalTm().tm_wday;
    default: return 0;
    }
    // A unit that is not a time, such as "number" or an unknown name, gives plain seconds. With
    // "hours", 5400 seconds come back as 1.5.
    if (to.dim != Dimension::Time) return seconds;
    return ConvertBetween(seconds, SecondsUnit(), to);
}

double TimeValue(int which, const char* unit) { return TimeValueIn(which, FindUnit(unit)); }

// Returns false and leaves out untouched when the key is not a time variable, so that callers go
// on to the stores.
bool TimeVar(const std::string& key, const char* unit, double* out) {
    const int which = TimeVarOf(key);
    if (which < 0) return false;
    *out = TimeValue(which, unit);
    return true;
}

UnitInfo LookUpUnit(const std::string& folded, bool* known);

// The cached answer for one unit text as a caller spelled it.
struct UnitEntry {
    std::string folded;
    UnitInfo info;
    bool known = true;
};

const UnitEntry& CachedUnit(const char* unit) {
    // One cache per thread, so lookups need no lock. The returned reference lasts until a later
    // miss on this thread finds the cache full and clears it; a caller that needs two units at
    // once should hold copies, as ConvertUnits does through FindUnit.
    thread_local TextCache<UnitEntry> cache;
    std::string_view text = unit ? std::string_view(unit) : std::string_view();
    auto it = cache.find(text);
    if (it == cache.end()) {
        if (cache.size() >= kTextCacheMax) cache.clear();
        UnitEntry e;
        e.folded = FoldUnitName(unit);
        e.info = LookUpUnit(e.folded, &e.known);
        it = cache.emplace(std::string(text), std::move(e)).first;
    }
    return it->second;
}

const UnitInfo& SecondsUnit() {
    // A copy, not a reference into the cache: the cache entry can be cleared, and it ends with the
    // thread that made it, while this is shared by all threads.
    static const UnitInfo seconds = CachedUnit("seconds").info;
    return seconds;
}

double ConvertBetween(double value, const UnitInfo& from, const UnitInfo& to) {
    // Units of different dimensions, and units without one, leave the number as it is instead of
    // failing: 100 feet read as "knots" or as an unknown unit is still 100.
    if (from.dim != to.dim || from.dim == Dimension::None) return value;
    // Same unit under another spelling: no round trip through the base unit.
    if (from.factor == to.factor && from.offset == to.offset) return value;
    // Through the base unit and out again. 50 fahrenheit to kelvin: 50 * 5/9 - 32 * 5/9 = 10
    // Celsius, then (10 + 273.15) / 1 = 283.15. The factors in kUnits are all non-zero, so the
    // division is defined.
    double base = value * from.factor + from.offset;
    return (base - to.offset) / to.factor;
}

// A number variable's value in the unit `to` (a bool unit gives 0 or 1).
double ValueIn(const Var& v, const UnitInfo& to) {
    const double value = ConvertBetween(v.value, v.info, to);
    return to.isBool ? (value != 0 ? 1 : 0) : value;
}

// A number read from one store. A variable that holds text counts as not found and gives 0, the
// same as a missing one; found may be null.
double ReadStore(const VarStore& store, const std::string& key, const char* unit, bool* found) {
    auto it = store.find(key);
    if (it == store.end() || it->second.isString) {
        if (found) *found = false;
        return 0;
    }
    if (found) *found = true;
    return ValueIn(it->second, CachedUnit(unit).info);
}

// Bumped whenever a variable or an object comes or goes, so a VarReader's
// cached variable is found again only then.
uint64_t g_storeEpoch = 1;
// Bumped whenever a variable turns text or number or takes another unit, so
// a VarBatch works out again how each of its reads goes.
uint64_t g_unitEpoch = 1;

// The unit epoch moves only on a change from number to text. Writing text over text leaves the
// plans of the batches valid.
void MarkText(Var& v) {
    if (v.isString) return;
    v.isString = true;
    ++g_unitEpoch;
}

// A number written in the unit whose folded name is `folded` (its info is
// that name's, so the unit epoch moves only when the name does).
void MarkNumber(Var& v, const std::string& folded, const UnitInfo& info) {
    // Leaving text changes how a batch must read the variable, even when the unit name stays as it
    // was before the text.
    if (v.isString) {
        v.isString = false;
        ++g_unitEpoch;
    }
    if (v.unit != folded) {
        v.unit = folded;
        ++g_unitEpoch;
    }
    v.info = info;
}

Var& StoreSlot(VarStore& store, const std::string& key) {
    // The one place where variables are added, so the store epoch cannot be missed. References to
    // entries of an unordered_map survive its growth, which is why readers, writers and batches
    // may keep pointers until the epoch moves.
    auto [it, added] = store.try_emplace(key);
    if (added) ++g_storeEpoch;
    return it->second;
}

// Writes made other than through a VarWriter (see VarChangesElsewhere).
uint64_t g_varWrites = 0;

// Creates the variable if need be and takes over the unit of this write: a variable written in
// feet and then in meters is held in meters from then on.
void WriteStore(VarStore& store, const std::string& key, double value, const char* unit) {
    Var& v = StoreSlot(store, key);
    v.value = value;
    ++g_varWrites;
    const UnitEntry& e = CachedUnit(unit);
    MarkNumber(v, e.folded, e.info);
}

// E and P, in either case, have stores of their own; every other kind letter means the user
// aircraft. The dereference relies on that object being there at all times, which holds because
// MakeWorld and ResetWorld add it and RemoveObject refuses its id.
VarStore* StoreFor(char kind) {
    switch (std::toupper(static_cast<unsigned char>(kind))) {
    case 'E': return &W().envVars;
    case 'P': return &W().progVars;
    default: return &Obj(kUserObjectId)->vars;
    }
}

template <typename F>
void Notify(const F& f) {
    // A listener may add or remove listeners while being told: this list
    // stays as it was, and keeps every listener on it alive.
    const auto ls = W().told;
    // Null until the first listener has been added. A listener removed during a notice can still
    // be told in that same notice, and one added during it hears only the next.
    if (!ls) return;
    for (const auto& l : *ls) f(*l);
}

// Must follow each change to the listeners map, or notices keep going to the old list. It builds a
// new list rather than editing the old one, which a running notice may still hold. Handles ascend,
// so listeners are told in the order they were added.
void ListListeners() {
    auto ls = std::make_shared<std::vector<std::shared_ptr<const WorldListener>>>();
    for (auto& [k, l] : W().listeners) ls->push_back(l);
    W().told = std::move(ls);
}

// The spelling of the key table: " key_gear_up " becomes "GEAR_UP". One leading "KEY_" is taken
// off.
std::string FoldKeyName(const char* name) {
    std::string s = Upper(FoldUnitName(name));
    if (s.rfind("KEY_", 0) == 0) s = s.substr(4);
    return s;
}

// ---- key events

using Effect = void (*)(uint32_t param, uint32_t objectId);

// A variable that does not exist yet reads as 0, so its first toggle switches it on. Any non-zero
// value counts as on.
void Toggle(uint32_t obj, const char* name, int index = 0) {
    double v = GetObjectVar(obj, name, index, "bool");
    SetObjectVar(obj, name, index, v != 0 ? 0 : 1, "bool");
}
void SetBool(uint32_t obj, const char* name, bool on, int index = 0) {
    SetObjectVar(obj, name, index, on ? 1 : 0, "bool");
}
// Lights are read both as "LIGHT NAV" and "LIGHT NAV ON".
void ToggleLight(uint32_t obj, const char* light) {
    std::string a = std::string("LIGHT ") + light;
    // Only the plain name is read; both names are then written from that one reading, so they come
    // out equal even if they differed before.
    double v = GetObjectVar(obj, a.c_str(), 0, "bool");
    SetBool(obj, a.c_str(), v == 0);
    SetBool(obj, (a + " ON").c_str(), v == 0);
}
void SetLight(uint32_t obj, const char* light, bool on) {
    std::string a = std::string("LIGHT ") + light;
    SetBool(obj, a.c_str(), on);
    SetBool(obj, (a + " ON").c_str(), on);
}
// Handle and the three legs change in one step: the legs go straight to 1 or 0 with no travel time
// in between.
void SetGear(uint32_t obj, bool down) {
    SetObjectVar(obj, "GEAR HANDLE POSITION", 0, down ? 1 : 0, "bool");
    for (const char* g : {"GEAR CENTER POSITION", "GEAR LEFT POSITION", "GEAR RIGHT POSITION"})
        SetObjectVar(obj, g, 0, down ? 1 : 0, "percent over 100");
}
int FlapPositions(uint32_t obj) {
    // An aircraft that does not state a positive number of flap positions is taken to have 4. The
    // result is at least 1, which SetFlapIndex needs for its division.
    bool found = false;
    int n = static_cast<int>(GetObjectVar(obj, "FLAPS NUM HANDLE POSITIONS", 0, "number", &found));
    return (found && n > 0) ? n : 4;
}
void SetFlapIndex(uint32_t obj, int index) {
    int n = FlapPositions(obj);
    // Steps beyond either end stay at the end, so FLAPS_INCR at full flaps and FLAPS_DECR at 0
    // change nothing.
    index = std::clamp(index, 0, n);
    SetObjectVar(obj, "FLAPS HANDLE INDEX", 0, index, "number");
    // Handle and both trailing edges get the same share of full travel at once: index 3 of 4
    // positions gives 100 * 3 / 4 = 75 percent.
    SetObjectVar(obj, "FLAPS HANDLE PERCENT", 0, 100.0 * index / n, "percent");
    for (const char* f : {"TRAILING EDGE FLAPS LEFT PERCENT", "TRAILING EDGE FLAPS RIGHT PERCENT"})
        SetObjectVar(obj, f, 0, 100.0 * index / n, "percent");
}
int FlapIndex(uint32_t obj) {
    return static_cast<int>(GetObjectVar(obj, "FLAPS HANDLE INDEX", 0, "number"));
}
void SetKohlsmanMb(uint32_t obj, double mb) {
    SetObjectVar(obj, "KOHLSMAN SETTING MB", 0, mb, "millibars");
    // Also written in millibars; a read in "inhg" converts it, so 1013.25 comes out as about
    // 29.92.
    SetObjectVar(obj, "KOHLSMAN SETTING HG", 0, mb, "millibars");
}
// Key parameters travel as unsigned 32-bit numbers but may carry negative settings: 4294950912
// stands for -16384, which as "position 16k" is -1.
double SignedParam(uint32_t p) { return static_cast<double>(static_cast<int32_t>(p)); }

// One key event: its number, its name without "KEY_", and what it does to the world. With a null
// effect the event is still recorded and passed to listeners, but SendKeyEvent changes no variable
// through this table.
struct KeyRow {
    uint32_t id;
    const char* name;
    Effect effect;
};

// Wraps a body as a captureless lambda, which converts to the plain function pointer Effect. A
// comma in the body has to stand inside parentheses, or the preprocessor reads it as the start of
// a second macro argument; braces alone do not protect it.
#define FX(body) [](uint32_t param, uint32_t obj) { (void)param; (void)obj; body; }

// Ids the engine sends by number are the simulator's own; the rest get ids of
// this stand-in from 70000 up (clients reach them by name).
const KeyRow kKeys[] = {
    {65538, "SELECT_1", nullptr},
    {65539, "SELECT_2", nullptr},
    {65540, "SELECT_3", nullptr},
    {65541, "SELECT_4", nullptr},
    {65694, "ELEVATOR_SET", FX(SetObjectVar(obj, "ELEVATOR POSITION", 0, SignedParam(param), "position 16k"))},
    {65695, "AILERON_SET", FX(SetObjectVar(obj, "AILERON POSITION", 0, SignedParam(param), "position 16k"))},
    {65752, "PARKING_BRAKES", FX(Toggle(obj, "BRAKE PARKING POSITION"))},
    {65794, "PAUSE_TOGGLE", FX(SetPaused(!IsPaused()))},
    {66305, "TOGGLE_VACUUM_FAILURE", FX(Toggle(obj, "PARTIAL PANEL VACUUM"))},
    {66306, "TOGGLE_ELECTRICAL_FAILURE", FX(Toggle(obj, "PARTIAL PANEL ELECTRICAL"))},
    {66307, "TOGGLE_PITOT_BLOCKAGE", FX(Toggle(obj, "PARTIAL PANEL PITOT"))},
    {66308, "TOGGLE_STATIC_PORT_BLOCKAGE", nullptr},
    {66309, "TOGGLE_HYDRAULIC_FAILURE", nullptr},
    {66310, "TOGGLE_TOTAL_BRAKE_FAILURE", nullptr},
    {66311, "TOGGLE_LEFT_BRAKE_FAILURE", nullptr},
    {66312, "TOGGLE_RIGHT_BRAKE_FAILURE", nullptr},
    {66313, "TOGGLE_ENGINE1_FAILURE", FX(Toggle(obj, "GENERAL ENG FAILED", 1))},
    {66314, "TOGGLE_ENGINE2_FAILURE", FX(Toggle(obj, "GENERAL ENG FAILED", 2))},
    {66315, "TOGGLE_ENGINE3_FAILURE", FX(Toggle(obj, "GENERAL ENG FAILED", 3))},
    {66316, "TOGGLE_ENGINE4_FAILURE", FX(Toggle(obj, "GENERAL ENG FAILED", 4))},
    {66389, "TOGGLE_AIRCRAFT_EXIT", nullptr},   // handled in SendKeyEvent (exit selection)
    {66390, "TOGGLE_WING_FOLD", FX({
         double v = GetObjectVar(obj, "FOLDING WING LEFT PERCENT", 0, "percent");
         SetObjectVar(obj, "FOLDING WING LEFT PERCENT", 0, v > 0 ? 0 : 100, "percent");
         SetObjectVar(obj, "FOLDING WING RIGHT PERCENT", 0, v > 0 ? 0 : 100, "percent");
     })},
    {66483, "PUSHBACK_SET", FX({
         bool found = false;
         double s = GetObjectVar(obj, "PUSHBACK STATE", 0, "enum", &found);
         SetObjectVar(obj, "PUSHBACK STATE", 0, (found && s != 3) ? 3 : 0, "enum");
     })},
    {66506, "PANEL_ID_TOGGLE", nullptr},
    {66718, "CABIN_NO_SMOKING_ALERT_SWITCH_TOGGLE", FX(Toggle(obj, "CABIN NO SMOKING ALERT SWITCH"))},
    {66719, "CABIN_SEATBELTS_ALERT_SWITCH_TOGGLE", FX(Toggle(obj, "CABIN SEATBELTS ALERT SWITCH"))},

    {70000, "PAUSE_ON", FX(SetPaused(true))},
    {70001, "PAUSE_OFF", FX(SetPaused(false))},
    {70002, "PAUSE_SET", FX(SetPaused(param != 0))},
    {70003, "PARKING_BRAKE_SET", FX(SetBool(obj, "BRAKE PARKING POSITION", param != 0))},
    {70004, "GEAR_UP", FX(SetGear(obj, false))},
    {70005, "GEAR_DOWN", FX(SetGear(obj, true))},
    {70006, "GEAR_TOGGLE", FX(SetGear(obj, GetObjectVar(obj, "GEAR HANDLE POSITION", 0, "bool") == 0))},
    {70007, "GEAR_SET", FX(SetGear(obj, param != 0))},
    {70008, "FLAPS_UP", FX(SetFlapIndex(obj, 0))},
    {70009, "FLAPS_DOWN", FX(SetFlapIndex(obj, FlapPositions(obj)))},
    {70010, "FLAPS_INCR", FX(SetFlapIndex(obj, FlapIndex(obj) + 1))},
    {70011, "FLAPS_DECR", FX(SetFlapIndex(obj, FlapIndex(obj) - 1))},
    {70012, "FLAPS_1", FX(SetFlapIndex(obj, 1))},
    {70013, "FLAPS_2", FX(SetFlapIndex(obj, 2))},
    {70014, "FLAPS_3", FX(SetFlapIndex(obj, 3))},
    {70015, "NAV_LIGHTS_TOGGLE", FX(ToggleLight(obj, "NAV"))},
    {70016, "TOGGLE_NAV_LIGHTS", FX(ToggleLight(obj, "NAV"))},
    {70017, "LANDING_LIGHTS_TOGGLE", FX(ToggleLight(obj, "LANDING"))},
    {70018, "LANDING_LIGHTS_ON", FX(SetLight(obj, "LANDING", true))},
    {70019, "LANDING_LIGHTS_OFF", FX(SetLight(obj, "LANDING", false))},
    {70020, "LANDING_LIGHTS_SET", FX(SetLight(obj, "LANDING", param != 0))},
    {70021, "TOGGLE_BEACON_LIGHTS", FX(ToggleLight(obj, "BEACON"))},
    {70022, "TOGGLE_TAXI_LIGHTS", FX(ToggleLight(obj, "TAXI"))},
    {70023, "STROBES_TOGGLE", FX(ToggleLight(obj, "STROBE"))},
    {70024, "STROBES_ON", FX(SetLight(obj, "STROBE", true))},
    {70025, "STROBES_OFF", FX(SetLight(obj, "STROBE", false))},
    {70026, "STROBES_SET", FX(SetLight(obj, "STROBE", param != 0))},
    {70027, "TOGGLE_LOGO_LIGHTS", FX(ToggleLight(obj, "LOGO"))},
    {70028, "TOGGLE_WING_LIGHTS", FX(ToggleLight(obj, "WING"))},
    {70029, "TOGGLE_RECOGNITION_LIGHTS", FX(ToggleLight(obj, "RECOGNITION"))},
    {70030, "TOGGLE_CABIN_LIGHTS", FX(ToggleLight(obj, "CABIN"))},
    {70031, "PANEL_LIGHTS_TOGGLE", FX(ToggleLight(obj, "PANEL"))},
    {70032, "ALL_LIGHTS_TOGGLE", FX({
         for (const char* l : {"NAV", "LANDING", "BEACON", "TAXI", "STROBE", "LOGO", "WING", "PANEL"})
             ToggleLight(obj, l);
     })},
    {70033, "ANTI_ICE_TOGGLE_ENG1", FX(Toggle(obj, "ENG ANTI ICE", 1))},
    {70034, "ANTI_ICE_TOGGLE_ENG2", FX(Toggle(obj, "ENG ANTI ICE", 2))},
    {70035, "ANTI_ICE_TOGGLE_ENG3", FX(Toggle(obj, "ENG ANTI ICE", 3))},
    {70036, "ANTI_ICE_TOGGLE_ENG4", FX(Toggle(obj, "ENG ANTI ICE", 4))},
    {70037, "ANTI_ICE_SET_ENG1", FX(SetBool(obj, "ENG ANTI ICE", param != 0, 1))},
    {70038, "ANTI_ICE_SET_ENG2", FX(SetBool(obj, "ENG ANTI ICE", param != 0, 2))},
    {70039, "ANTI_ICE_SET_ENG3", FX(SetBool(obj, "ENG ANTI ICE", param != 0, 3))},
    {70040, "ANTI_ICE_SET_ENG4", FX(SetBool(obj, "ENG ANTI ICE", param != 0, 4))},
    {70041, "PITOT_HEAT_TOGGLE", FX(Toggle(obj, "PITOT HEAT"))},
    {70042, "PITOT_HEAT_ON", FX(SetBool(obj, "PITOT HEAT", true))},
    {70043, "PITOT_HEAT_OFF", FX(SetBool(obj, "PITOT HEAT", false))},
    {70044, "PITOT_HEAT_SET", FX(SetBool(obj, "PITOT HEAT", param != 0))},
    {70045, "TOGGLE_STRUCTURAL_DEICE", FX(Toggle(obj, "STRUCTURAL DEICE SWITCH"))},
    {70046, "TOGGLE_PROPELLER_DEICE", FX(Toggle(obj, "PROP DEICE SWITCH"))},
    // The parameter is the setting in millibars × 16.
    {70047, "KOHLSMAN_SET", FX(SetKohlsmanMb(obj, param / 16.0))},
    {70048, "BAROMETRIC", FX({
         bool found = false;
         double mb = GetVar('A', "SEA LEVEL PRESSURE", 0, "millibars", &found);
         SetKohlsmanMb(obj, found ? mb : 1013.25);
     })},
    {70049, "TOGGLE_MASTER_BATTERY", FX(Toggle(obj, "ELECTRICAL MASTER BATTERY"))},
    {70050, "AUTOPILOT_OFF", FX(SetBool(obj, "AUTOPILOT MASTER", false))},
    {70051, "AUTOPILOT_ON", FX(SetBool(obj, "AUTOPILOT MASTER", true))},
    {70052, "AP_MASTER", FX(Toggle(obj, "AUTOPILOT MASTER"))},
    {70053, "AP_PANEL_SPEED_HOLD", FX(Toggle(obj, "AUTOPILOT AIRSPEED HOLD"))},
    {70054, "TOGGLE_TAIL_HOOK_HANDLE", FX({
         double v = GetObjectVar(obj, "TAILHOOK POSITION", 0, "percent");
         SetObjectVar(obj, "TAILHOOK POSITION", 0, v > 0 ? 0 : 100, "percent");
     })},
    {70055, "TOGGLE_PUSHBACK", FX({
         bool found = false;
         double s = GetObjectVar(obj, "PUSHBACK STATE", 0, "enum", &found);
         SetObjectVar(obj, "PUSHBACK STATE", 0, (found && s != 3) ? 3 : 0, "enum");
     })},
    {70056, "PRESSURIZATION_PRESSURE_DUMP_SWITCH", FX(Toggle(obj, "PRESSURIZATION DUMP SWITCH"))},
    {70057, "FREEZE_LATITUDE_LONGITUDE_SET", FX(SetBool(obj, "IS LATITUDE LONGITUDE FREEZE ON", param != 0))},
    {70058, "FREEZE_ALTITUDE_SET", FX(SetBool(obj, "IS ALTITUDE FREEZE ON", param != 0))},
    {70059, "FREEZE_ATTITUDE_SET", FX(SetBool(obj, "IS ATTITUDE FREEZE ON", param != 0))},
    {70060, "SLEW_TOGGLE", FX(Toggle(obj, "IS SLEW ACTIVE"))},
    {70061, "SIM_RATE_INCR", FX({
         bool found = false;
         double r = GetVar('P', "SIMULATION RATE", 0, "number", &found);
         SetVar('P', "SIMULATION RATE", 0, std::min(128.0, r * 2), "number");
     })},
    {70062, "SIM_RATE_DECR", FX({
         double r = GetVar('P', "SIMULATION RATE", 0, "number");
         SetVar('P', "SIMULATION RATE", 0, std::max(0.25, r / 2), "number");
     })},
    {70063, "KNEEBOARD_VIEW", nullptr},
    {70064, "TOGGLE_ENGINE_FAILURE_SELECTED", nullptr},
    {70065, "AILERON_LEFT", nullptr},
    {70066, "THROTTLE_SET", FX(SetObjectVar(obj, "GENERAL ENG THROTTLE LEVER POSITION", 1, SignedParam(param), "position 16k"))},
};
#undef FX

// A linear search; null for a number the table does not have, which SendKeyEvent allows for.
const KeyRow* KeyById(uint32_t id) {
    for (const KeyRow& k : kKeys)
        if (k.id == id) return &k;
    return nullptr;
}

void ApplyExitToggle(uint32_t obj, int exitIndex) { Toggle(obj, "EXIT OPEN", exitIndex); }

// Indexed by the SystemEvent value, so the order has to follow that enum. Swapping two names would
// still compile and would report one event under the name of the other.
const char* kSystemEventNames[] = {
    "FlightLoaded", "FlightSaved", "SimStart", "SimStop", "ObjectAdded", "ObjectRemoved",
    "Paused", "Unpaused", "Pause", "Crashed", "CrashReset", "FlightPlanActivated",
    "FlightPlanDeactivated", "AircraftLoaded", "Frame", "PauseFrame", "1sec", "4sec",
    "6Hz", "View", "Sim", "PositionChanged",
};
// Catches a name or an enum value added on one side only; it compares the counts, not the order.
static_assert(sizeof(kSystemEventNames) / sizeof(kSystemEventNames[0]) ==
              static_cast<size_t>(SystemEvent::Count));

std::string MapPath(const char* path) {
    // No path gives the empty text, which the callers turn into a failure. A path with a leading
    // slash is taken as a host path already and is not mapped.
    if (!path) return {};
    if (path[0] == '/') return path;
    return win::HostPath(path);
}

// Escapes a text value for one line of the save.
std::string Escape(const std::string& s) {
    // Newline would end the record and a bar would end the field, so both become two-character
    // sequences, and the backslash is doubled to keep the result unambiguous: "a|b" becomes
    // "a\pb".
    std::string o;
    for (char c : s) {
        if (c == '\\') o += "\\\\";
        else if (c == '\n') o += "\\n";
        else if (c == '|') o += "\\p";
        else o += c;
    }
    return o;
}
// The reverse of Escape. Any other character after a backslash stands for itself, which covers the
// doubled backslash; a single backslash at the very end is kept.
std::string Unescape(const std::string& s) {
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            o += n == 'n' ? '\n' : n == 'p' ? '|' : n;
        } else {
            o += s[i];
        }
    }
    return o;
}

// Splits at bars but carries each backslash pair over untouched, because unescaping first would
// turn "\p" into a bar that looks like a separator. The caller unescapes the fields it needs. An
// empty line gives one empty field.
std::vector<std::string> SplitBar(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) { cur += line[i]; cur += line[++i]; continue; }
        if (line[i] == '|') { out.push_back(cur); cur.clear(); continue; }
        cur += line[i];
    }
    out.push_back(cur);
    return out;
}

void SaveStore(std::ostream& o, char kind, const VarStore& store) {
    // The hash map has no dependable order, so the entries are sorted by key: the same variables
    // then save as the same lines.
    std::map<std::string, const Var*> sorted;
    for (auto& [k, v] : store) sorted[k] = &v;
    for (auto& [k, v] : sorted) {
        // Text is written as "AS|key|text" and a number as "A|key|unit|value", with E or P in
        // place of A for the other stores. LoadFlight tells them apart by tag and by field count,
        // so both sides must change together.
        if (v->isString) o << kind << "S|" << Escape(k) << "|" << Escape(v->text) << "\n";
        else o << kind << "|" << Escape(k) << "|" << v->unit << "|" << FormatNumber(v->value) << "\n";
    }
}

} // namespace

// ---------------------------------------------------------------- units

namespace {

// Expects a folded name. The empty name is a known unit without dimension; a name missing from the
// table gives the same neutral result but sets known to false, so its values pass through
// unconverted.
UnitInfo LookUpUnit(const std::string& u, bool* known) {
    if (known) *known = true;
    if (u.empty()) return {Dimension::None, 1, 0, false};
    for (const UnitRow& r : kUnits)
        if (u == r.name) return {r.dim, r.factor, r.offset, u == "bool" || u == "boolean"};
    if (known) *known = false;
    return {Dimension::None, 1, 0, false};
}

} // namespace

UnitInfo FindUnit(const char* unitName, bool* known) {
    const UnitEntry& e = CachedUnit(unitName);
    if (known) *known = e.known;
    return e.info;
}

double ConvertUnits(double value, const char* fromUnit, const char* toUnit) {
    return ConvertBetween(value, FindUnit(fromUnit), FindUnit(toUnit));
}

// The upper-case spelling that variable names are stored under, with a numeric ":n" ending split
// off: " general  eng rpm : 2" gives "GENERAL ENG RPM" and index 2. The index is written only when
// such an ending is found, so callers set it beforehand.
std::string FoldName(const char* name, int* index) {
    std::string out;
    if (!name) return out;
    bool blank = false;
    for (const char* p = name; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (std::isspace(c)) { blank = !out.empty(); continue; }
        if (blank) out.push_back(' ');
        blank = false;
        out.push_back(static_cast<char>(std::toupper(c)));
    }
    // Only the last colon counts, and only with nothing but digits after it; blanks around it are
    // dropped. A name such as "A:B" therefore stays whole.
    size_t colon = out.rfind(':');
    if (colon != std::string::npos && colon + 1 < out.size()) {
        std::string digits = out.substr(colon + 1);
        while (!digits.empty() && digits.front() == ' ') digits.erase(digits.begin());
        bool allDigits = !digits.empty() &&
                         std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (allDigits) {
            if (index) *index = std::atoi(digits.c_str());
            // The erase runs even when the caller passed no index pointer.
            out.erase(colon);
            while (!out.empty() && out.back() == ' ') out.pop_back();
        }
    }
    return out;
}

// ---------------------------------------------------------------- objects

uint32_t AddObject(const ObjectInfo& info, double latDeg, double lonDeg, double altFt,
                   double pitchDeg, double bankDeg, double headingDeg, bool onGround,
                   double airspeedKt) {
    World& w = W();
    Object o;
    o.info = info;
    o.info.id = w.nextObjectId++;
    // There is one user aircraft, and All is a selector for searches, so neither may become the
    // kind of an added object.
    if (o.info.kind == ObjectKind::User || o.info.kind == ObjectKind::All) o.info.kind = ObjectKind::Aircraft;
    const uint32_t id = o.info.id;
    w.objects[id] = std::move(o);
    // A reader may have remembered that an object with this id had no such variable; the new epoch
    // makes it look again.
    ++g_storeEpoch;
    SetObjectVarString(id, "TITLE", 0, info.title);
    SetObjectVarString(id, "ATC ID", 0, info.tail);
    const char* category = "Airplane";
    switch (w.objects[id].info.kind) {
    case ObjectKind::Helicopter: category = "Helicopter"; break;
    case ObjectKind::Boat: category = "Boat"; break;
    case ObjectKind::Ground: category = "GroundVehicle"; break;
    default: break;
    }
    SetObjectVarString(id, "CATEGORY", 0, category);
    SetObjectPosition(id, latDeg, lonDeg, altFt, headingDeg);
    SetObjectVar(id, "PLANE PITCH DEGREES", 0, pitchDeg, "degrees");
    SetObjectVar(id, "PLANE BANK DEGREES", 0, bankDeg, "degrees");
    SetObjectVar(id, "SIM ON GROUND", 0, onGround ? 1 : 0, "bool");
    SetObjectVar(id, "AIRSPEED TRUE", 0, airspeedKt, "knots");
    SetObjectVar(id, "GROUND VELOCITY", 0, airspeedKt, "knots");
    // Fired last, once title, category, position and speed are in place, so a listener that reads
    // the new object finds it complete.
    SystemEventInfo ev;
    ev.event = SystemEvent::ObjectAdded;
    ev.objectId = id;
    ev.objectKind = w.objects[id].info.kind;
    FireSystemEvent(ev);
    return id;
}

bool RemoveObject(uint32_t id) {
    World& w = W();
    auto it = w.objects.find(id);
    // The user aircraft stays for good: StoreFor and the variable reads fall back on it without a
    // check.
    if (id == kUserObjectId || it == w.objects.end()) return false;
    // Kept for the event, because the erase ends the object that the iterator points to.
    ObjectKind kind = it->second.info.kind;
    w.objects.erase(it);
    // Readers, writers and batches may hold pointers into the variables just destroyed. The epoch
    // must move before the event goes out, since a listener may read variables at once.
    ++g_storeEpoch;
    SystemEventInfo ev;
    ev.event = SystemEvent::ObjectRemoved;
    ev.objectId = id;
    ev.objectKind = kind;
    FireSystemEvent(ev);
    return true;
}

bool ObjectExists(uint32_t id) { return Obj(id) != nullptr; }

// Null for an unknown id. The result points into the world and ends with the object, so copy it to
// keep it past a removal or a reset.
const ObjectInfo* FindObject(uint32_t id) {
    Object* o = Obj(id);
    return o ? &o->info : nullptr;
}

void SetObjectPosition(uint32_t id, double latDeg, double lonDeg, double altFt, double headingDeg) {
    if (!Obj(id)) return;
    SetObjectVar(id, "PLANE LATITUDE", 0, latDeg, "degrees");
    SetObjectVar(id, "PLANE LONGITUDE", 0, lonDeg, "degrees");
    SetObjectVar(id, "PLANE ALTITUDE", 0, altFt, "feet");
    SetObjectVar(id, "PLANE HEADING DEGREES TRUE", 0, headingDeg, "degrees");
}

bool SetObjectWaypoints(uint32_t id, const std::vector<ObjectWaypoint>& points) {
    Object* o = Obj(id);
    // The user aircraft takes no route from here. For other objects a new list replaces the old
    // one and starts again at its first point; an empty list stops the object where it is.
    if (!o || id == kUserObjectId) return false;
    o->waypoints = points;
    o->nextWaypoint = points.empty() ? -1 : 0;
    return true;
}

std::vector<ObjectWaypoint> ObjectWaypoints(uint32_t id) {
    Object* o = Obj(id);
    return o ? o->waypoints : std::vector<ObjectWaypoint>();
}

// The position in the list of the waypoint being headed for; -1 means an unknown object, no route,
// or a route that is finished.
int ObjectWaypointIndex(uint32_t id) {
    Object* o = Obj(id);
    return o ? o->nextWaypoint : -1;
}

namespace {

// The initial great-circle course from the first point to the second, in degrees from 0 up to 360.
// From 0/0 to 0/1 (east) y is positive and x is 0, giving 90; the opposite direction gives -90,
// which becomes 270.
double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
    const double p1 = lat1 * kPi / 180, p2 = lat2 * kPi / 180, dl = (lon2 - lon1) * kPi / 180;
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    double c = std::atan2(y, x) * 180 / kPi;
    return c < 0 ? c + 360 : c;
}

// Spends one frame's distance along the route, then writes position and speed back in one go.
// Position is read and written in fixed units, so it does not matter in which unit a client last
// wrote it.
void MoveObject(uint32_t id, Object& o, double seconds) {
    double lat = GetObjectVar(id, "PLANE LATITUDE", 0, "degrees");
    double lon = GetObjectVar(id, "PLANE LONGITUDE", 0, "degrees");
    double alt = GetObjectVar(id, "PLANE ALTITUDE", 0, "feet");
    double heading = GetObjectVar(id, "PLANE HEADING DEGREES TRUE", 0, "degrees");
    double speed = 0;
    double budget = -1;   // metres left to move this frame; set from the first waypoint's speed
    // A frame may pass several close waypoints; the count bounds a list of
    // points all at one place.
    for (size_t hops = 0; o.nextWaypoint >= 0 && hops <= o.waypoints.size(); ++hops) {
        const ObjectWaypoint& w = o.waypoints[static_cast<size_t>(o.nextWaypoint)];
        // Without a requested speed above zero the object moves at 10 knots.
        speed = (w.flags & kWaypointSpeedRequested) && w.speedKt > 0 ? w.speedKt : 10.0;
        // Knots to metres: 20 knots over a 500 ms frame is 20 * 0.514444 * 0.5 = 5.14 m. It is set
        // once, so a point with another speed changes the pace from the next frame on. Later
        // subtractions cannot bring it below zero, because only distances no greater than it are
        // taken off.
        if (budget < 0) budget = speed * 0.514444 * seconds;
        const double left = DistanceM(lat, lon, w.latDeg, w.lonDeg);
        const bool onGround = (w.flags & kWaypointOnGround) != 0;
        SetObjectVar(id, "SIM ON GROUND", 0, onGround ? 1 : 0, "bool");
        if (left > budget) {
            // Out of reach this frame: go the same fraction of latitude, longitude and altitude.
            // With 5 m to spend and 100 m left, f is 0.05. Being short of the point also keeps
            // left above zero for the division.
            const double f = budget / left;
            heading = CourseDeg(lat, lon, w.latDeg, w.lonDeg);
            lat += (w.latDeg - lat) * f;
            lon += (w.lonDeg - lon) * f;
            alt = onGround ? 0 : alt + (w.altFt - alt) * f;
            break;
        }
        // Within reach: land exactly on the point and use the rest of the distance towards the
        // next one.
        budget -= left;
        lat = w.latDeg;
        lon = w.lonDeg;
        alt = onGround ? 0 : w.altFt;
        // After the last point the route either starts over or ends with -1, depending on that
        // point's flag.
        const bool last = static_cast<size_t>(o.nextWaypoint) + 1 >= o.waypoints.size();
        if (!last) ++o.nextWaypoint;
        else if (w.flags & kWaypointWrapToFirst) o.nextWaypoint = 0;
        else o.nextWaypoint = -1;
    }
    SetObjectPosition(id, lat, lon, alt, heading);
    // An object whose route ended in this frame is written as standing still. Otherwise it reports
    // the speed of the point it is now heading for.
    const double moving = o.nextWaypoint >= 0 ? speed : 0;
    SetObjectVar(id, "GROUND VELOCITY", 0, moving, "knots");
    SetObjectVar(id, "AIRSPEED TRUE", 0, moving, "knots");
}

} // namespace

void AdvanceObjects(uint32_t dtMs) {
    const double seconds = dtMs / 1000.0;
    for (auto& [id, o] : W().objects) {
        if (id == kUserObjectId || o.nextWaypoint < 0 || o.waypoints.empty()) continue;
        // A frozen object keeps its route and its next point, and carries on from there once the
        // freeze is lifted.
        if (GetObjectVar(id, "IS LATITUDE LONGITUDE FREEZE ON", 0, "bool") != 0) continue;
        MoveObject(id, o, seconds);
    }
}

// Haversine distance in metres on a sphere of mean Earth radius. One degree of longitude at the
// equator comes to about 111195 m; equal points give 0.
double DistanceM(double lat1, double lon1, double lat2, double lon2) {
    const double r = 6371008.8;
    double p1 = lat1 * kPi / 180, p2 = lat2 * kPi / 180;
    double dp = p2 - p1, dl = (lon2 - lon1) * kPi / 180;
    double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    // Rounding can push a slightly above 1 for points on opposite sides of the globe; the max
    // keeps the square root from turning into NaN.
    return 2 * r * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
}

// A convenience form that returns a fresh list; the other overload lets a caller reuse its vector
// from call to call.
std::vector<uint32_t> ObjectsWithin(ObjectKind kind, double radiusM) {
    std::vector<uint32_t> out;
    ObjectsWithin(kind, radiusM, &out);
    return out;
}

void ObjectsWithin(ObjectKind kind, double radiusM, std::vector<uint32_t>* found) {
    std::vector<uint32_t>& out = *found;
    out.clear();
    // Asking for the user, or for no radius at all, means just the user aircraft, whatever the
    // kind.
    if (kind == ObjectKind::User || radiusM <= 0) {
        out.push_back(kUserObjectId);
        return;
    }
    const double ulat = GetObjectVar(kUserObjectId, "PLANE LATITUDE", 0, "degrees");
    const double ulon = GetObjectVar(kUserObjectId, "PLANE LONGITUDE", 0, "degrees");
    for (auto& [id, o] : W().objects) {
        ObjectKind k = o.info.kind;
        // The user aircraft has a kind of its own, so a search for aircraft has to let it in by
        // its id. It is the centre of the circle and needs no distance test. Results come in
        // ascending id order, as the map is sorted.
        bool match = kind == ObjectKind::All || k == kind ||
                     (id == kUserObjectId && kind == ObjectKind::Aircraft);
        if (!match) continue;
        if (id != kUserObjectId) {
            double lat = GetObjectVar(id, "PLANE LATITUDE", 0, "degrees");
            double lon = GetObjectVar(id, "PLANE LONGITUDE", 0, "degrees");
            if (DistanceM(ulat, ulon, lat, lon) > radiusM) continue;
        }
        out.push_back(id);
    }
}

std::vector<uint32_t> AllObjects() {
    std::vector<uint32_t> out;
    for (auto& [id, o] : W().objects) out.push_back(id);
    return out;
}

void SetAirportParking(const char* icao, double latDeg, double lonDeg, double headingDeg) {
    // Codes are trimmed and put in upper case on the way in and on the way out, so " eddf" and
    // "EDDF" are one airport. A second call for the same airport replaces the first.
    W().parking[Upper(FoldUnitName(icao))] = {latDeg, lonDeg, headingDeg};
}

// Each output pointer may be null; on a miss none of them is touched.
bool FindAirportParking(const char* icao, double* latDeg, double* lonDeg, double* headingDeg) {
    auto it = W().parking.find(Upper(FoldUnitName(icao)));
    if (it == W().parking.end()) return false;
    if (latDeg) *latDeg = it->second.lat;
    if (lonDeg) *lonDeg = it->second.lon;
    if (headingDeg) *headingDeg = it->second.heading;
    return true;
}

// ---------------------------------------------------------------- variables

double GetVar(char kind, const char* name, int index, const char* unit, bool* found) {
    // The order decides the answer: time variables come from the clock whatever the kind and
    // whatever was stored, then the store of the kind, then the fixed default, then the user
    // aircraft. The key is a reference into the name cache, so nothing between here and its last
    // use may call VarKey again.
    const std::string& key = VarKey(name, index);
    double t = 0;
    if (TimeVar(key, unit, &t)) {
        if (found) *found = true;
        return t;
    }
    VarStore* store = StoreFor(kind);
    bool f = false;
    double v = ReadStore(*store, key, unit, &f);
    // Program variables with a fixed default.
    if (!f && key == "SIMULATION RATE#0") { f = true; v = 1; }
    if (!f && std::toupper(static_cast<unsigned char>(kind)) != 'A') {
        // E:/P: names the aircraft also carries (SIMULATION RATE is both).
        v = ReadStore(Obj(kUserObjectId)->vars, key, unit, &f);
    }
    if (found) *found = f;
    return v;
}

// Writes only to the store of the given kind. The fallback to the aircraft exists for reads alone,
// so an E: write hides an aircraft variable of the same name from later E: reads.
void SetVar(char kind, const char* name, int index, double value, const char* unit) {
    WriteStore(*StoreFor(kind), VarKey(name, index), value, unit);
}

// Looks only in the store of the given kind. A variable that holds a number counts as not found
// and gives the empty text.
std::string GetVarString(char kind, const char* name, int index, bool* found) {
    VarStore* store = StoreFor(kind);
    auto it = store->find(VarKey(name, index));
    bool f = it != store->end() && it->second.isString;
    if (found) *found = f;
    return f ? it->second.text : std::string();
}

void SetVarString(char kind, const char* name, int index, const std::string& value) {
    Var& v = StoreSlot(*StoreFor(kind), VarKey(name, index));
    MarkText(v);
    v.text = value;
    ++g_varWrites;
}

double GetObjectVar(uint32_t id, const char* name, int index, const char* unit, bool* found) {
    // Id 0 stands for the user aircraft throughout. That path also brings the simulation rate
    // default, which other objects do not get.
    if (id == kUserObjectId || id == 0) return GetVar('A', name, index, unit, found);
    Object* o = Obj(id);
    if (!o) {
        if (found) *found = false;
        return 0;
    }
    const std::string& key = VarKey(name, index);
    double t = 0;
    if (TimeVar(key, unit, &t)) {
        if (found) *found = true;
        return t;
    }
    return ReadStore(o->vars, key, unit, found);
}

// Does the folding, key building and unit lookup once, so that ReadObjectVar only has to follow a
// pointer and convert.
void ResolveVarReader(VarReader* r, const char* name, int index, const char* unit) {
    r->key = VarKey(name, index);
    r->unit = unit ? unit : "";
    r->timeKind = TimeVarOf(r->key);
    r->timeVar = r->timeKind >= 0;
    r->rateDefault = r->key == "SIMULATION RATE#0";
    r->to = CachedUnit(r->unit.c_str()).info;
    // The store epoch starts at 1 and only goes up, so 0 never matches it and the first read looks
    // the variable up.
    r->epoch = 0;
    r->var = nullptr;
    r->resolved = true;
}

namespace {

// The reader's variable on object `id` (known to exist), looked up again
// only when a variable or an object came or went or the object differs.
const Var* ReaderVar(VarReader* r, uint32_t id) {
    // A miss is remembered as null too. That is sound because adding a variable moves the epoch,
    // after which the search is done again.
    if (r->epoch != g_storeEpoch || r->objectId != id) {
        Object* o = Obj(id);
        const Var* v = nullptr;
        if (o) {
            auto it = o->vars.find(r->key);
            if (it != o->vars.end()) v = &it->second;
        }
        r->var = v;
        r->objectId = id;
        r->epoch = g_storeEpoch;
    }
    return static_cast<const Var*>(r->var);
}

} // namespace

double ReadObjectVar(VarReader* r, uint32_t id, bool* found) {
    if (id == 0) id = kUserObjectId;
    // Checked on each read, ahead of the time variables, so that a removed object reports not
    // found even for the clock.
    if (id != kUserObjectId && !Obj(id)) {
        if (found) *found = false;
        return 0;
    }
    if (r->timeVar) {
        if (found) *found = true;
        return TimeValueIn(r->timeKind, r->to);
    }
    const Var* v = ReaderVar(r, id);
    // The pointer may lead to a variable that has since become text; the flag is read each time,
    // so this needs no new lookup.
    if (!v || v->isString) {
        // The simulation rate has its fixed default on the user aircraft.
        const bool rate = id == kUserObjectId && r->rateDefault;
        if (found) *found = rate;
        return rate ? 1 : 0;
    }
    if (found) *found = true;
    return ValueIn(*v, r->to);
}

void AddToVarBatch(VarBatch* b, const char* name, int index, const char* unit) {
    VarBatch::Slot s;
    // A copy of the key: it goes into the batch, while the cache entry can be cleared later.
    std::string key = VarKey(name, index);
    s.timeKind = TimeVarOf(key);
    s.rateDefault = key == "SIMULATION RATE#0";
    s.to = CachedUnit(unit).info;
    b->slots.push_back(s);
    b->keys.push_back(std::move(key));
    // Makes the next read look up the whole batch again, including the new slot.
    b->epoch = 0;
}

void ReadVarBatch(VarBatch* b, uint32_t id, double* out) {
    if (id == 0) id = kUserObjectId;
    const size_t n = b->slots.size();
    // An unknown object gives zeros in all places, time variables included. out must have room for
    // one number per slot.
    Object* o = Obj(id);
    if (!o) {
        std::fill(out, out + n, 0.0);
        return;
    }
    const bool user = id == kUserObjectId;
    // First stage: find the variables again when one came or went or the batch is read for another
    // object. Plain value changes need no work here, because the batch holds pointers to the
    // variables and not their values.
    if (b->epoch != g_storeEpoch || b->objectId != id) {
        for (size_t i = 0; i < n; ++i) {
            auto it = o->vars.find(b->keys[i]);
            b->slots[i].var = it == o->vars.end() ? nullptr : &it->second;
        }
        b->epoch = g_storeEpoch;
        b->objectId = id;
        // Unit epochs start at 1, so 0 forces the second stage; its plan holds addresses taken
        // from the old pointers.
        b->unitEpoch = 0;
    }
    using How = VarBatch::How;
    if (b->unitEpoch != g_unitEpoch) {
        // What ValueIn would do with each variable as it stands: most are
        // read in the unit they were written in and need no conversion.
        b->copies.clear();
        b->rest.clear();
        for (size_t i = 0; i < n; ++i) {
            VarBatch::Slot& s = b->slots[i];
            const Var* v = static_cast<const Var*>(s.var);
            if (s.timeKind >= 0) {
                s.how = How::Time;
            } else if (!v || v->isString) {
                s.how = user && s.rateDefault ? How::One : How::Zero;
            } else {
                const UnitInfo& from = v->info;
                // Must agree with ConvertBetween on when a value passes unchanged. A variable
                // stored in feet and read in feet is copied; read in meters it is converted, 1000
                // becoming 304.8; read as bool the dimensions differ, so no conversion is done and
                // only the test for non-zero remains.
                const bool same = from.dim != s.to.dim || from.dim == Dimension::None ||
                                  (from.factor == s.to.factor && from.offset == s.to.offset);
                s.how = !same ? How::Convert : s.to.isBool ? How::Bool : How::Copy;
            }
            if (s.how == How::Copy)
                b->copies.push_back({&static_cast<const Var*>(s.var)->value, i});
            else
                b->rest.push_back(static_cast<uint32_t>(i));
        }
        b->unitEpoch = g_unitEpoch;
    }
    const VarBatch::Copy* copies = b->copies.data();
    const size_t nc = b->copies.size();
    // The plain copies run in a loop without branches on the kind of read; the slots that need a
    // decision each time are kept apart in rest. Each copy carries its own place in out, so the
    // order of the results is still the order in which the slots were added.
    for (size_t k = 0; k < nc; ++k) {
        // The variables lie all over memory: start loading a few ahead.
        if (k + 8 < nc) __builtin_prefetch(copies[k + 8].from);
        out[copies[k].to] = *copies[k].from;
    }
    const VarBatch::Slot* slots = b->slots.data();
    for (const uint32_t i : b->rest) {
        const VarBatch::Slot& s = slots[i];
        const Var* v = static_cast<const Var*>(s.var);
        switch (s.how) {
        case How::Copy: out[i] = v->value; break;
        case How::Bool: out[i] = v->value != 0 ? 1 : 0; break;
        case How::Convert: out[i] = ValueIn(*v, s.to); break;
        // Read from the clock on each call, so a time variable is never served from the plan.
        case How::Time: out[i] = TimeValueIn(s.timeKind, s.to); break;
        case How::Zero: out[i] = 0; break;
        case How::One: out[i] = 1; break;
        }
    }
}

// The writer's counterpart of ResolveVarReader. No variable is created yet; that happens at the
// first write to an object.
void ResolveVarWriter(VarWriter* w, const char* name, int index, const char* unit) {
    w->key = VarKey(name, index);
    const UnitEntry& e = CachedUnit(unit);
    w->unit = e.folded;
    w->info = e.info;
    w->epoch = 0;
    w->var = nullptr;
}

void WriteObjectVar(VarWriter* w, uint32_t id, double value) {
    if (id == 0) id = kUserObjectId;
    // With the epoch and the object unchanged the object is known to exist still, because removing
    // one moves the epoch; the existence check is therefore needed only in here. A write to an
    // unknown object does nothing.
    if (w->epoch != g_storeEpoch || w->objectId != id) {
        Object* o = Obj(id);
        if (!o) return;
        w->var = &StoreSlot(o->vars, w->key);
        // Taken after the slot, which bumps the epoch when it adds the variable.
        w->epoch = g_storeEpoch;
        w->objectId = id;
    }
    Var& v = *static_cast<Var*>(w->var);
    v.value = value;
    // Run on each write, because another caller may have turned the variable into text or given it
    // another unit since. When nothing changed it costs two comparisons and leaves the unit epoch
    // alone.
    MarkNumber(v, w->unit, w->info);
}

const std::string* ReadObjectVarText(VarReader* r, uint32_t id) {
    if (id == 0) id = kUserObjectId;
    if (id != kUserObjectId && !Obj(id)) return nullptr;
    // Gives the stored text without copying it, or null for a number or a missing variable. The
    // pointer leads into the store and ends when the variable or its object goes; a later write
    // changes the text it shows.
    const Var* v = ReaderVar(r, id);
    return v && v->isString ? &v->text : nullptr;
}

void SetObjectVar(uint32_t id, const char* name, int index, double value, const char* unit) {
    if (id == 0) id = kUserObjectId;
    // Writing to an id that does not exist is dropped without a word; callers that care ask
    // ObjectExists first.
    Object* o = Obj(id);
    if (o) WriteStore(o->vars, VarKey(name, index), value, unit);
}

std::string GetObjectVarString(uint32_t id, const char* name, int index, bool* found) {
    if (id == 0) id = kUserObjectId;
    Object* o = Obj(id);
    bool f = false;
    std::string s;
    if (o) {
        auto it = o->vars.find(VarKey(name, index));
        f = it != o->vars.end() && it->second.isString;
        if (f) s = it->second.text;
    }
    if (found) *found = f;
    return s;
}

void SetObjectVarString(uint32_t id, const char* name, int index, const std::string& value) {
    if (id == 0) id = kUserObjectId;
    Object* o = Obj(id);
    if (!o) return;
    Var& v = StoreSlot(o->vars, VarKey(name, index));
    MarkText(v);
    v.text = value;
    ++g_varWrites;
}

void ClientSetObjectVar(const char* client, uint32_t id, const char* name, int index,
                        double value, const char* unit) {
    SetObjectVar(id, name, index, value, unit);
    // The record shows the index that was really used, by the same rule as VarKey: the argument if
    // it is not 0, else the suffix in the name. Engine 2 on object 7 is noted as "#7 GENERAL ENG
    // RPM:2", on the user aircraft without the "#7 ". The entry is made even if the object does
    // not exist.
    int idx = 0;
    std::string n = FoldName(name, &idx);
    if (index != 0) idx = index;
    if (idx != 0) n += ":" + std::to_string(idx);
    if (id != 0 && id != kUserObjectId) n = "#" + std::to_string(id) + " " + n;
    AddRecord(client, "var", n, FormatNumber(value) + " " + FoldUnitName(unit));
}

void ClientSetObjectVarString(const char* client, uint32_t id, const char* name, int index,
                              const std::string& value) {
    SetObjectVarString(id, name, index, value);
    int idx = 0;
    std::string n = FoldName(name, &idx);
    if (index != 0) idx = index;
    if (idx != 0) n += ":" + std::to_string(idx);
    if (id != 0 && id != kUserObjectId) n = "#" + std::to_string(id) + " " + n;
    AddRecord(client, "var", n, value);
}

// ---------------------------------------------------------------- L: variables

namespace detail {
// Moves when an L: variable is created or the world is reset. Spots and handles compare against it
// before trusting their pointer.
uint64_t g_lvarEpoch = 1;
std::vector<LVarHandleEntry> g_lvarHandles;
} // namespace detail

using detail::g_lvarEpoch;
using detail::g_lvarHandles;
using detail::LVarHandleEntry;

namespace {

// Grows in step with g_lvarHandles, so one handle indexes both. Neither is emptied by a reset, and
// a handle keeps its name for as long as the process runs.
std::vector<std::string> g_lvarHandleNames;   // handle -> folded name
std::map<std::string, int> g_lvarHandleOf;    // folded name -> handle

// L: names come as the same few texts (a calculator write many times a
// second): each text's folded name and variable are kept, the variable
// found again only after variables came or went.
struct LVarSpot {
    std::string folded;
    uint64_t epoch = 0;        // g_lvarEpoch when `value` was looked up
    double* value = nullptr;   // null: no such variable
};

LVarSpot& SpotOf(const char* name) {
    thread_local TextCache<LVarSpot> spots;
    const std::string_view text = name ? std::string_view(name) : std::string_view();
    auto it = spots.find(text);
    if (it == spots.end()) {
        if (spots.size() >= kTextCacheMax) spots.clear();
        LVarSpot fresh;
        fresh.folded = FoldName(name);
        it = spots.emplace(std::string(text), std::move(fresh)).first;
    }
    LVarSpot& spot = it->second;
    // Covers a fresh entry too, as its epoch of 0 is below the first real one. A missing variable
    // is remembered as null until the epoch moves.
    if (spot.epoch != g_lvarEpoch) {
        auto found = W().lvars.find(spot.folded);
        spot.value = found != W().lvars.end() ? &found->second : nullptr;
        spot.epoch = g_lvarEpoch;
    }
    return spot;
}

} // namespace

// A variable that was never set reads as 0; exists tells the two cases apart and may be null.
double GetLVar(const char* name, bool* exists) {
    const LVarSpot& spot = SpotOf(name);
    if (exists) *exists = spot.value != nullptr;
    return spot.value ? *spot.value : 0;
}

void SetLVar(const char* name, double value, const char* client) {
    const LVarSpot& spot = SpotOf(name);
    if (spot.value) {
        *spot.value = value;
    } else {
        W().lvars.try_emplace(spot.folded, value);
        // Other spots, in this thread and others, and the handles may have noted the name as
        // missing; the new epoch makes them look again. Writing to an existing variable needs no
        // bump, since they point at the value itself.
        ++g_lvarEpoch;
    }
    char text[32];
    // Only writes made on behalf of a named client are recorded; a null client writes silently.
    if (client) AddRecord(client, "lvar", spot.folded, FormatNumberTo(value, text));
}

bool LVarExists(const char* name) { return W().lvars.count(FoldName(name)) != 0; }

std::vector<std::string> LVarNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : W().lvars) out.push_back(k);
    return out;
}

// A handle may be taken before the variable exists; it reads as 0 until someone sets it. Handles
// count up from 0, the same name always gets the same one, and an empty or null name gives -1.
int LVarHandle(const char* name) {
    std::string n = FoldName(name ? name : "");
    if (n.empty()) return -1;
    auto [it, added] = g_lvarHandleOf.try_emplace(n, static_cast<int>(g_lvarHandles.size()));
    if (added) {
        g_lvarHandles.emplace_back();
        g_lvarHandleNames.push_back(n);
    }
    return it->second;
}

namespace detail {

double RefindLVar(int handle) {
    // The slow path of a read by handle, for when its epoch is out of date. The handle is used as
    // an index unchecked, so it must be one that LVarHandle gave out.
    LVarHandleEntry& e = g_lvarHandles[static_cast<size_t>(handle)];
    auto it = W().lvars.find(g_lvarHandleNames[static_cast<size_t>(handle)]);
    e.value = it != W().lvars.end() ? &it->second : nullptr;
    e.epoch = g_lvarEpoch;
    return e.value ? *e.value : 0.0;
}

} // namespace detail

// ---------------------------------------------------------------- key events

uint32_t KeyEventId(const char* name) {
    // 0 means unknown, which works because no row of the table uses that number. Case, outer
    // blanks and a "KEY_" prefix do not matter: "key_gear_up" finds 70004.
    std::string n = FoldKeyName(name);
    for (const KeyRow& k : kKeys)
        if (n == k.name) return k.id;
    return 0;
}

const char* KeyEventName(uint32_t id) {
    const KeyRow* k = KeyById(id);
    return k ? k->name : "";
}

// Records the event, applies its effect, then tells the listeners, so a listener that reads
// variables sees the result. An unknown number is recorded as "#" and the number. For an object
// that does not exist nothing is changed, but record and notice still go out.
void SendKeyEvent(uint32_t id, uint32_t param, const char* client, uint32_t objectId) {
    World& w = W();
    if (objectId == 0) objectId = kUserObjectId;
    const KeyRow* k = KeyById(id);
    std::string name = k ? k->name : "#" + std::to_string(id);
    std::string recName = name;
    if (objectId != kUserObjectId) recName = "#" + std::to_string(objectId) + " " + name;
    AddRecord(client, "key", recName, std::to_string(static_cast<int32_t>(param)));
    if (Obj(objectId)) {
        bool wasArmed = w.exitSelectArmed;
        // Cleared before looking at the key, so the selection counts only when it is the very next
        // key for an existing object; any other key in between cancels it.
        w.exitSelectArmed = false;
        if (id == 66389) {
            ApplyExitToggle(objectId, 0);
            w.exitSelectArmed = true;
        } else if (wasArmed && id >= 65538 && id <= 65541) {
            // The selection moves the toggle from the main exit to exit n.
            ApplyExitToggle(objectId, 0);
            // TOGGLE_AIRCRAFT_EXIT has already opened the main exit, index 0. SELECT_2 puts that
            // back and toggles index 65539 - 65538 = 1. SELECT_1 toggles index 0 twice, which
            // leaves the main exit as the first key had set it.
            ApplyExitToggle(objectId, static_cast<int>(id - 65538));
        } else if (k && k->effect) {
            k->effect(param, objectId);
        }
    }
    Notify([&](const WorldListener& l) {
        if (l.keyEvent) l.keyEvent(id, param, objectId, client);
    });
}

bool SendKeyEventByName(const char* name, uint32_t param, const char* client, uint32_t objectId) {
    uint32_t id = KeyEventId(name);
    if (id == 0) {
        // An unknown name is noted in the records in its folded spelling, but it has no number and
        // so does not reach the listeners; false tells the caller.
        AddRecord(client, "key", FoldKeyName(name), std::to_string(static_cast<int32_t>(param)));
        return false;
    }
    SendKeyEvent(id, param, client, objectId);
    return true;
}

bool IsPaused() { return W().paused; }

void SetPaused(bool paused) {
    // Setting the state it already has fires nothing, so listeners are told only of real changes.
    if (W().paused == paused) return;
    W().paused = paused;
    SystemEventInfo ev;
    // Each change gives two events: Paused or Unpaused, which carry the state in their name, and
    // then Pause with 1 or 0 as data. The flag is set beforehand, so IsPaused already gives the
    // new answer inside a listener.
    ev.event = paused ? SystemEvent::Paused : SystemEvent::Unpaused;
    FireSystemEvent(ev);
    ev.event = SystemEvent::Pause;
    ev.data = paused ? 1 : 0;
    FireSystemEvent(ev);
}

// ---------------------------------------------------------------- system events

SystemEvent SystemEventFromName(const char* name) {
    // Names match without regard to case or extra blanks. SystemEvent::Count is the answer for an
    // unknown name, and SystemEventName turns it back into an empty text.
    std::string n = Lower(FoldUnitName(name));
    for (int i = 0; i < static_cast<int>(SystemEvent::Count); ++i)
        if (n == Lower(kSystemEventNames[i])) return static_cast<SystemEvent>(i);
    return SystemEvent::Count;
}

const char* SystemEventName(SystemEvent ev) {
    int i = static_cast<int>(ev);
    if (i < 0 || i >= static_cast<int>(SystemEvent::Count)) return "";
    return kSystemEventNames[i];
}

void FireSystemEvent(const SystemEventInfo& ev) {
    switch (ev.event) {
    // These repeat for as long as the simulation runs and would push everything else out of the
    // bounded ring, so they are passed to listeners without a record.
    case SystemEvent::Frame: case SystemEvent::PauseFrame: case SystemEvent::OneSec:
    case SystemEvent::FourSec: case SystemEvent::SixHz:
        break;
    default: {
        std::string v = ev.fileName;
        // An object id takes precedence over the file name, and the data number is used only when
        // there is neither. Pause with data 1 is recorded as "1", with data 0 as an empty text.
        if (ev.objectId) v = std::to_string(ev.objectId);
        else if (v.empty() && ev.data) v = std::to_string(ev.data);
        AddRecord(nullptr, "event", SystemEventName(ev.event), v);
    }
    }
    Notify([&](const WorldListener& l) {
        if (l.systemEvent) l.systemEvent(ev);
    });
}

// ---------------------------------------------------------------- system state

void SetSystemStateString(const char* name, const std::string& value) {
    // Text and number states live in separate maps under the same kind of folded name, so setting
    // one form does not show up in the other. An unset state reads as empty or 0.
    W().stateStrings[Lower(FoldUnitName(name))] = value;
}
std::string GetSystemStateString(const char* name) {
    auto it = W().stateStrings.find(Lower(FoldUnitName(name)));
    return it == W().stateStrings.end() ? std::string() : it->second;
}
void SetSystemStateInt(const char* name, int value) { W().stateInts[Lower(FoldUnitName(name))] = value; }
int GetSystemStateInt(const char* name) {
    auto it = W().stateInts.find(Lower(FoldUnitName(name)));
    return it == W().stateInts.end() ? 0 : it->second;
}

void LoadAircraft(const std::string& title, const std::string& airPath) {
    // State and title are set before the event, so a listener that asks for them gets the new
    // aircraft.
    SetSystemStateString("AircraftLoaded", airPath);
    SetVarString('A', "TITLE", 0, title);
    SystemEventInfo ev;
    ev.event = SystemEvent::AircraftLoaded;
    ev.fileName = airPath;
    FireSystemEvent(ev);
}

// ---------------------------------------------------------------- client data

namespace {

// Areas are only ever added (and all dropped by a reset), and each keeps its
// name: the area a text names is remembered until the list changes.
uint64_t g_areaEpoch = 1;

int FindAreaIndex(const char* name) {
    thread_local TextCache<int> known;
    thread_local uint64_t knownEpoch = 0;
    if (knownEpoch != g_areaEpoch) {
        // Needed because misses are cached as well: without it, a name looked up before its area
        // existed would stay unknown to this thread.
        known.clear();
        knownEpoch = g_areaEpoch;
    }
    const std::string_view text = name ? std::string_view(name) : std::string_view();
    if (auto it = known.find(text); it != known.end()) return it->second;
    World& w = W();
    // The names are compared without regard to case. The first match wins, and -1 is cached for a
    // name that no area has.
    std::string n = Upper(FoldUnitName(name));
    int found = -1;
    for (size_t i = 0; i < w.areas.size(); ++i)
        if (Upper(w.areas[i].name) == n) {
            found = static_cast<int>(i);
            break;
        }
    if (known.size() >= kTextCacheMax) known.clear();
    known.emplace(std::string(text), found);
    return found;
}

} // namespace

int ClientDataAreaIndex(const char* name) {
    World& w = W();
    const int found = FindAreaIndex(name);
    if (found >= 0) return found;
    // Naming an area reserves its place in the list before anyone creates it, so clients can hold
    // an index early. Until CreateClientDataArea is called it has no bytes and writes to it fail.
    ClientDataArea a;
    a.name = name ? name : "";
    w.areas.push_back(a);
    ++g_areaEpoch;
    return static_cast<int>(w.areas.size() - 1);
}

// Null if the name is unknown; nothing is added. The pointer leads into a vector and is void once
// another area is added, whereas the index lasts until a reset.
ClientDataArea* FindClientDataArea(const char* name) {
    const int found = FindAreaIndex(name);
    return found >= 0 ? &W().areas[static_cast<size_t>(found)] : nullptr;
}

ClientDataArea* ClientDataAreaAt(int index) {
    World& w = W();
    if (index < 0 || index >= static_cast<int>(w.areas.size())) return nullptr;
    return &w.areas[index];
}

bool CreateClientDataArea(const char* name, uint32_t size, bool readOnly) {
    ClientDataArea* a = ClientDataAreaAt(ClientDataAreaIndex(name));
    // Creating an area again succeeds only with the same size, and leaves its contents and its
    // read-only mark as the first creation set them.
    if (a->created) return a->bytes.size() == size;
    a->created = true;
    a->readOnly = readOnly;
    a->bytes.assign(size, 0);
    return true;
}

bool WriteClientData(const char* name, uint32_t offset, const void* data, uint32_t len, const char* client) {
    // An unknown name gives -1, which WriteClientDataAt refuses like any other index outside the
    // list.
    return WriteClientDataAt(FindAreaIndex(name), offset, data, len, client);
}

bool WriteClientDataAt(int index, uint32_t offset, const void* data, uint32_t len, const char* client) {
    ClientDataArea* a = ClientDataAreaAt(index);
    if (!a || !a->created) return false;
    // Added in 64 bits: offset 4294967280 plus length 32 would wrap to 16 in 32 bits and pass the
    // test. A write that does not fit is refused whole, not cut short.
    if (static_cast<uint64_t>(offset) + len > a->bytes.size()) return false;
    // A write of length 0 touches no bytes, so data may be null then, but it still counts, is
    // recorded and reaches the listeners.
    if (len) std::memcpy(a->bytes.data() + offset, data, len);
    a->setCount++;
    // Set on every status reply and command: "<offset>+<length>" without temporaries.
    char span[24];
    char* e = std::to_chars(span, span + 10, offset).ptr;
    *e++ = '+';
    // Each 32-bit number has at most 10 digits, so the text needs 10 + 1 + 10 = 21 of the 24
    // characters and the conversions cannot run out of room.
    e = std::to_chars(e, span + sizeof span, len).ptr;
    AddRecord(client, "clientdata", a->name, std::string_view(span, static_cast<size_t>(e - span)));
    Notify([&](const WorldListener& l) {
        if (l.clientDataSet) l.clientDataSet(index, client);
    });
    return true;
}

// ---------------------------------------------------------------- weather

void SetMetar(const char* icao, const std::string& metar) {
    // Adds the station if it is new and keeps any position it already has.
    W().stations[Upper(FoldUnitName(icao))].metar = metar.substr(0, kMetarMax);
}

bool GetMetar(const char* icao, std::string* metar) {
    auto it = W().stations.find(Upper(FoldUnitName(icao)));
    // A station known only by its position has no report and counts as not found.
    if (it == W().stations.end() || it->second.metar.empty()) return false;
    if (metar) *metar = it->second.metar;
    return true;
}

void SetStationPosition(const char* icao, double latDeg, double lonDeg) {
    Station& s = W().stations[Upper(FoldUnitName(icao))];
    s.hasPosition = true;
    s.lat = latDeg;
    s.lon = lonDeg;
}

std::string NearestStation(double latDeg, double lonDeg) {
    std::string best;
    double bestD = 0;
    for (auto& [icao, s] : W().stations) {
        if (!s.hasPosition || s.metar.empty()) continue;
        double d = DistanceM(latDeg, lonDeg, s.lat, s.lon);
        // An empty name means none has been taken yet. At equal distance the first in alphabetical
        // order stays, since the map is sorted and only a smaller distance replaces it. With no
        // usable station the result is empty.
        if (best.empty() || d < bestD) { best = icao; bestD = d; }
    }
    return best;
}

// Reads every regular file of the folder for report lines and returns the number of different
// stations found. A folder that cannot be opened gives 0. Stations that do not appear in the files
// keep the reports they had.
int LoadMetarFolder(const std::string& hostFolder) {
    std::error_code ec;
    std::map<std::string, std::string> found;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::directory_iterator(hostFolder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory order is not defined. Sorting makes the outcome repeatable when a station appears
    // more than once: the last line of the last file by name wins.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        std::string line;
        while (std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            std::istringstream ws(line);
            std::string first, word;
            ws >> first;
            // The report type is optional: both "METAR EDDF 121150Z 24008KT" and the same line
            // without the first word are accepted and stored from "EDDF" on.
            if (first == "METAR" || first == "SPECI") ws >> first;
            if (first.size() != 4 ||
                !std::all_of(first.begin(), first.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }) ||
                !std::isalpha(static_cast<unsigned char>(first[0])))
                continue;
            // A four-character first word alone could be ordinary prose, so the line must also
            // have a time group, six digits and a Z, anywhere after the station.
            bool hasTime = false;
            while (ws >> word) {
                if (word.size() == 7 && word.back() == 'Z' &&
                    std::all_of(word.begin(), word.end() - 1, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
                    hasTime = true;
                    break;
                }
            }
            if (!hasTime) continue;
            size_t start = line.find(first);
            found[Upper(first)] = line.substr(start);
        }
    }
    // Stored only after all files are read, so each station is set once, with its winning line.
    for (auto& [icao, m] : found) SetMetar(icao.c_str(), m);
    return static_cast<int>(found.size());
}

// ---------------------------------------------------------------- flight files

namespace {
std::string g_flightFolder;
bool g_flightSaveRefused = false;
} // namespace

void SetFlightFilesFolder(const std::string& winFolder) { g_flightFolder = winFolder; }

std::string FlightFilesFolder() {
    // A folder set by SetFlightFilesFolder goes first, then the Documents folder, then a fixed
    // path if Documents cannot be found.
    if (!g_flightFolder.empty()) return g_flightFolder;
    char docs[1024];
    if (!win::GetDocumentsFolder(docs, sizeof docs)) return "C:\\Flight Simulator X Files\\";
    return std::string(docs) + "\\Flight Simulator X Files\\";
}

std::string FlightFilePath(const char* nameOrPath) {
    std::string name = nameOrPath ? nameOrPath : "";
    // Anything with a slash, backslash or colon is taken as a full path and returned unchanged. A
    // bare name goes into the flight folder and gets ".FLT" if it has no dot: "test" becomes
    // "test.FLT". For a bare name the folder is also created, even when the caller only wants to
    // load.
    if (name.find_first_of("\\/:") != std::string::npos) return name;
    std::string folder = FlightFilesFolder();
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    win::CreateDirectories(folder.c_str());
    if (name.find('.') == std::string::npos) name += ".FLT";
    return folder + name;
}

void SetFlightSaveRefused(bool refused) { g_flightSaveRefused = refused; }

int SaveFlight(const char* pathOrName, const char* title, const char* description, const char* client) {
    // Returns 1 when the file is in place and 0 on any failure; a failed save leaves no record and
    // fires no event.
    if (g_flightSaveRefused) return 0;
    const std::string full = FlightFilePath(pathOrName);
    const char* path = full.c_str();
    std::string host = MapPath(path);
    if (host.empty()) return 0;
    // Built in memory first, one line per value, with title and description in front. The first
    // line is what LoadFlight knows the file by.
    std::ostringstream o;
    o << "SKHFLIGHT 1\n";
    o << "T|" << Escape(title ? title : "") << "\n";
    o << "D|" << Escape(description ? description : "") << "\n";
    SaveStore(o, 'A', Obj(kUserObjectId)->vars);
    SaveStore(o, 'E', W().envVars);
    SaveStore(o, 'P', W().progVars);
    for (auto& [k, v] : W().lvars) o << "L|" << Escape(k) << "|" << FormatNumber(v) << "\n";
    // Written beside the target and renamed over it when done, so a failed write leaves an earlier
    // save intact. Being in the same folder keeps the rename within one file system.
    std::string tmp = host + ".tmp";
    {
        // The inner block closes the file before the rename, which pushes out what is still
        // buffered.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return 0;
        f << o.str();
        if (!f.good()) return 0;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, host, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return 0;
    }
    AddRecord(client, "flightsave", path, title ? title : "");
    SetSystemStateString("FlightSaved", path);
    SystemEventInfo ev;
    ev.event = SystemEvent::FlightSaved;
    ev.fileName = path;
    FireSystemEvent(ev);
    return 1;
}

int LoadFlight(const char* pathOrName, const char* client) {
    const std::string full = FlightFilePath(pathOrName);
    const char* path = full.c_str();
    std::string host = MapPath(path);
    std::ifstream f(host, std::ios::binary);
    if (!f) return 0;
    std::string line;
    // Only the start of the first line is compared, so the number after it is not looked at.
    // Nothing in the world has changed yet at this point.
    if (!std::getline(f, line) || line.rfind("SKHFLIGHT", 0) != 0) return 0;
    while (std::getline(f, line)) {
        std::vector<std::string> p = SplitBar(line);
        // Lines that do not fit a known tag and field count are passed over, the title and
        // description among them. Values are laid over the current world: a variable the file does
        // not mention keeps what it had.
        if (p.size() < 2) continue;
        const std::string& tag = p[0];
        if ((tag == "A" || tag == "E" || tag == "P") && p.size() == 4) {
            VarStore* s = StoreFor(tag[0]);
            // The saved key is already folded and carries its "#n", so it goes straight to the
            // store; passing it through VarKey would add a second index.
            WriteStore(*s, Unescape(p[1]), std::strtod(p[3].c_str(), nullptr), p[2].c_str());
        } else if ((tag == "AS" || tag == "ES" || tag == "PS") && p.size() == 3) {
            Var& v = StoreSlot(*StoreFor(tag[0]), Unescape(p[1]));
            MarkText(v);
            v.text = Unescape(p[2]);
            ++g_varWrites;
        } else if (tag == "L" && p.size() == 3) {
            auto [it, added] = W().lvars.try_emplace(Unescape(p[1]), 0.0);
            // Only a newly made entry moves the epoch; existing ones are written in place, where
            // cached pointers already lead.
            if (added) ++g_lvarEpoch;
            it->second = std::strtod(p[2].c_str(), nullptr);
        }
    }
    AddRecord(client, "flightload", path, "");
    SetSystemStateString("FlightLoaded", path);
    SystemEventInfo ev;
    ev.event = SystemEvent::FlightLoaded;
    ev.fileName = path;
    FireSystemEvent(ev);
    return 1;
}

int LoadFlightPlan(const char* path, const char* client) {
    std::string host = MapPath(path);
    std::error_code ec;
    // A null path maps to an empty one and ends here too, so path can be used freely below. On
    // failure the plan loaded before stays in force. Only the file's existence is checked; its
    // contents are not read.
    if (host.empty() || !std::filesystem::is_regular_file(host, ec)) {
        AddRecord(client, "flightplan", path ? path : "", "missing");
        return 0;
    }
    W().flightPlan = path;
    SetSystemStateString("FlightPlan", path);
    AddRecord(client, "flightplan", path, "");
    SystemEventInfo ev;
    ev.event = SystemEvent::FlightPlanActivated;
    ev.fileName = path;
    FireSystemEvent(ev);
    return 1;
}

std::string LoadedFlightPlan() { return W().flightPlan; }

// ---------------------------------------------------------------- menu, text

void AddMenuItem(const MenuItem& item) {
    W().menus.push_back(item);
    AddRecord(item.client.c_str(), "menu", item.text, std::to_string(item.clientEventId));
}

void RemoveMenuItem(const char* client, uint32_t clientEventId, int parentEventId) {
    auto& m = W().menus;
    std::string c = client ? client : "";
    m.erase(std::remove_if(m.begin(), m.end(), [&](const MenuItem& i) {
                // An entry is known by client, event id and parent together, so two clients may
                // use the same id. A negative parent marks a top entry.
                bool self = i.client == c && i.clientEventId == clientEventId && i.parentEventId == parentEventId;
                // Removing a top entry takes its sub entries along.
                bool child = parentEventId < 0 && i.client == c &&
                             i.parentEventId == static_cast<int>(clientEventId);
                return self || child;
            }),
            m.end());
}

const std::vector<MenuItem>& MenuItems() { return W().menus; }

bool SelectMenuItem(const char* text) {
    for (const MenuItem& i : W().menus) {
        if (i.text == (text ? text : "")) {
            // A listener may add or remove menu entries while being told, which would invalidate
            // the loop's reference; hence the copy, and the return right after the notice. If
            // several entries share the text, the first is chosen.
            MenuItem copy = i;
            AddRecord(nullptr, "menu", "select " + copy.text, std::to_string(copy.clientEventId));
            Notify([&](const WorldListener& l) {
                if (l.menuSelected) l.menuSelected(copy);
            });
            return true;
        }
    }
    return false;
}

bool SendMenuEvent(const char* client, uint32_t clientEventId) {
    for (const MenuItem& i : W().menus) {
        if (i.client != (client ? client : "")) continue;
        // The client's first entry serves as a template for who is being told; text and data are
        // cleared and the id replaced, since the event need not belong to any entry. A client
        // without a menu entry gets nothing, and the result is false.
        MenuItem copy = i;
        copy.text.clear();
        copy.clientEventId = clientEventId;
        copy.data = 0;
        AddRecord(nullptr, "menu", "event " + copy.client, std::to_string(clientEventId));
        Notify([&](const WorldListener& l) {
            if (l.menuSelected) l.menuSelected(copy);
        });
        return true;
    }
    return false;
}

void ShowText(const ScreenText& text) {
    ScreenText t = text;
    // Stamped here from the UTC clock; a time the caller put in is overwritten.
    t.simTimeMs = win::NowUtcMs();
    W().texts.push_back(t);
    AddRecord(t.client.c_str(), "text", std::to_string(t.type), t.text);
}

const std::vector<ScreenText>& ScreenTexts() { return W().texts; }

// ---------------------------------------------------------------- records

namespace {
// Counts all records ever made. It goes on when the ring drops old ones, is cleared or is reset,
// so a caller can tell from it that something new has come.
uint64_t g_recordCount = 0;
} // namespace

const win::RecentLog<Record>& Records() { return W().records; }
uint64_t RecordCount() { return g_recordCount; }
// Each part only ever grows, so an unchanged sum means none of them moved. A plain value change
// through a VarWriter is left out, but one that adds a variable or changes its unit shows up
// through the epochs. Only comparing two results makes sense; the size of the number does not.
uint64_t VarChangesElsewhere() { return g_varWrites + g_storeEpoch + g_unitEpoch; }

void AddRecord(const char* client, const char* kind, std::string_view name, std::string_view value) {
    // A full ring hands its oldest record to the newest one, buffers and all.
    Record& r = W().records.Push();
    // The slot may still hold an older record, so each field has to be set here; a field left out
    // would show the old one's value.
    r.simTimeMs = win::NowUtcMs();
    win::RefillText(r.client, client ? client : "");
    win::RefillText(r.kind, kind ? kind : "");
    win::RefillText(r.name, name);
    win::RefillText(r.value, value);
    W().records.Prefetch(0);
    ++g_recordCount;
}

void ClearRecords() { W().records.clear(); }

int AddWorldListener(const WorldListener& l) {
    // Handles start at 1 and are not reused, so removing by an old handle cannot hit a newer
    // listener.
    int h = W().nextListener++;
    W().listeners[h] = std::make_shared<const WorldListener>(l);
    ListListeners();
    return h;
}

void RemoveWorldListener(int handle) {
    // An unknown handle is ignored, and the list is then merely rebuilt with the same entries.
    W().listeners.erase(handle);
    ListListeners();
}

void ResetWorld() {
    SetFlightFilesFolder("");
    SetFlightSaveRefused(false);
    World& w = W();
    // Listeners outlive a reset. The map and the list made from it are carried over together,
    // along with the handle counter, so that they still agree afterwards.
    auto listeners = std::move(w.listeners);
    auto told = std::move(w.told);
    int next = w.nextListener;
    w = World();
    // The assignment destroyed every variable, object and area that cached pointers and indexes
    // lead to. All three epochs must move before the next lookup, or a reader would follow a
    // pointer into freed memory.
    ++g_lvarEpoch;
    ++g_storeEpoch;
    ++g_areaEpoch;
    w.listeners = std::move(listeners);
    w.told = std::move(told);
    w.nextListener = next;
    // Put back by hand, since a fresh World has no objects and the rest of the code counts on the
    // user aircraft being there.
    Object user;
    user.info.id = kUserObjectId;
    user.info.kind = ObjectKind::User;
    w.objects[kUserObjectId] = user;
}

uint32_t FrameCount() { return W().frames; }
void CountFrame() { W().frames++; }

} // namespace sim
