// A: variables from the user block, geometry, lookups and text helpers.
#include "combat/program/helpers.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "combat/program/combatstate.h"
#include "combat/program/services.h"
#include "platform/win/random.h"

namespace korivx {

namespace {

// Simulator variables are read by name from the user block kept in kvx::SimClient: GetAVar and
// UserValue both resolve the name with BlockIndex and give zero or empty text while BlockValid
// fails. Geometry rests on GreatCircle and DestinationPoint, and the other distance and course
// functions wrap the former. Object and vehicle lookups use hash indexes that are rebuilt when a
// table's count or generation changes, while the smaller tables are searched in order. Several
// results live in shared storage, namely Format's buffer, Fields and LastMagneticBearing, so each
// holds only until the next call that writes it.
constexpr int UnimplementedLogMax = 200;
int UnimplementedLogged = 0;

// The first number must be exactly 0 or 1, which doubles as a plausibility test for the whole
// block; NaN fails it as well.
bool BlockValid() {
    if (!UserStateReceived()) return false;
    const double onGround = kvx::SimClient.user.numbers[0];
    return onGround == 0.0 || onGround == 1.0;
}

// The block's number or text index of a name, with the two aliases and the
// payload stations; -1 when unknown.
int BlockIndex(const char* name, bool* isText) {
    if (std::strcmp(name, "COMM ACTIVE FREQUENCY:1") == 0) name = "COM ACTIVE FREQUENCY:1";
    if (std::strcmp(name, "BRAKE INDICATOR") == 0) name = "BRAKE LEFT POSITION";
    *isText = false;
    const int i = kvx::FindUserStateVar(name, isText);
    if (i >= 0) return i;
    const char prefix[] = "PAYLOAD STATION WEIGHT:";
    if (std::strncmp(name, prefix, sizeof prefix - 1) == 0) {
        char canonical[64];
        // Rewrites the station number in plain form, so "PAYLOAD STATION WEIGHT:03" is looked up
        // as "PAYLOAD STATION WEIGHT:3".
        std::snprintf(canonical, sizeof canonical, "%s%d", prefix, std::atoi(name + sizeof prefix - 1));
        return kvx::FindUserStateVar(canonical, isText);
    }
    return -1;
}

constexpr double Pi = 3.14159265358979323846;
constexpr double Rad = Pi / 180.0;
// This is 10800 / Pi, so one minute of arc is one nautical mile and half the globe is 10800.
constexpr double EarthNm = 3437.7467707849396;

}  // namespace

// Second result of RangeBearing, in degrees from 0 up to 360; read it before the next call.
double LastMagneticBearing = 0;
FieldReaderState Fields;

void ResetAVarState() { UnimplementedLogged = 0; }

// Takes text such as "(A:PLANE ALTITUDE,feet)"; the unit after the comma is not used. Outputs are
// cleared first, so every early return leaves 0 or an empty string, and any of the three pointers
// may be null.
void GetAVar(const char* source, double* number, int* integer, char* textOut) {
    // Callers may pass Format's own buffer: the messages below reuse it.
    char text[512];
    BoundedCopy(text, sizeof text, source ? source : "");
    if (number) *number = 0;
    if (integer) *integer = 0;
    if (textOut) textOut[0] = '\0';
    if (std::strlen(text) < 2 || text[1] != 'A' || !std::strchr(text, '(') || !std::strchr(text, ',') ||
        !std::strchr(text, ')')) {
        LogMessage(Format("ERROR: Misformatted Avar: %s", text));
        return;
    }
    // The name runs from the first colon to the last comma, so a name with its own index, such as
    // "COM ACTIVE FREQUENCY:1", stays whole.
    const char* start = std::strchr(text, ':');
    const char* comma = std::strrchr(text, ',');
    // A colon behind the last comma would make the length below negative.
    if (!start || comma < start) {
        LogMessage(Format("ERROR: Misformatted Avar: %s", text));
        return;
    }
    // The name fits: it is part of the text.
    char name[sizeof text];
    const size_t n = static_cast<size_t>(comma - start - 1);
    std::memcpy(name, start + 1, n);
    name[n] = '\0';
    UpperCase(name);
    bool isText = false;
    const int index = BlockIndex(name, &isText);
    if (index < 0) {
        if (UnimplementedLogged < UnimplementedLogMax) {
            ++UnimplementedLogged;
            LogMessage(Format("ERROR: Unimplemented Avar: %s", name));
        }
        return;
    }
    // Checked after the lookup, so unknown names are logged even before valid data has arrived.
    if (!BlockValid()) return;
    if (!isText) {
        const double v = kvx::SimClient.user.numbers[index];
        if (number) *number = v;
        // Converting a double that does not fit an int is undefined, hence the limit just below
        // the int range. The fraction is cut: -3.7 becomes -3.
        if (integer) *integer = std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
        return;
    }
    // The caller's buffer must have room for 256 characters.
    if (textOut) BoundedCopy(textOut, 256, kvx::SimClient.user.texts[index]);
}

// An unknown name, a text variable, an invalid block and a non-finite number all give 0, which
// callers cannot tell from a real 0.
double UserValue(const char* name) {
    // Callers pass literal names: their lookups are kept by address, with
    // the text to tell a reused buffer.
    struct Known {
        const char* Name;
        char Text[48];
        int Index;
        bool IsText;
    };
    static Known known[64];
    static int knownCount = 0;
    bool isText = false;
    int index = -1;
    int k = 0;
    for (; k < knownCount; ++k)
        if (known[k].Name == name && std::strcmp(known[k].Text, name) == 0) break;
    if (k < knownCount) {
        index = known[k].Index;
        isText = known[k].IsText;
    } else {
        // Failed lookups are remembered too, as index -1. Once 64 names are kept, or for a name of
        // 48 characters or more, the search simply runs on each call.
        index = BlockIndex(name, &isText);
        if (knownCount < 64 && std::strlen(name) < sizeof known[0].Text) {
            Known& n = known[knownCount++];
            n.Name = name;
            BoundedCopy(n.Text, sizeof n.Text, name);
            n.Index = index;
            n.IsText = isText;
        }
    }
    if (index < 0 || isText || !BlockValid()) return 0;
    const double v = kvx::SimClient.user.numbers[index];
    return std::isfinite(v) ? v : 0;
}

int MagVar() {
    const double v = UserValue("MAGVAR");
    return std::fabs(v) < 1e6 ? static_cast<int>(v) : 0;
}

namespace {

struct LatitudeTrig {
    double radians, sin, cos;
    bool known;
};
// Slot 0 serves the first point and slot 1 the second, so a latitude repeated on the same side is
// found again while the other side changes.
LatitudeTrig LastLatitudes[2];

const LatitudeTrig& Trig(LatitudeTrig* last, double radians) {
    // 0.0 and -0.0 compare equal but have sines of different sign, hence the extra sign test.
    if (!last->known || last->radians != radians || std::signbit(last->radians) != std::signbit(radians)) {
        last->radians = radians;
        last->sin = std::sin(radians);
        last->cos = std::cos(radians);
        last->known = true;
    }
    return *last;
}

}  // namespace

// Returns nautical miles. The bearing is the true course from point 2 back to point 1: from (0, 0)
// to (0, 1) the distance is 60 and the bearing 270. Callers who want the course from the first
// point swap the two, as CourseTo does. A null bearing skips that work.
double GreatCircle(double* bearing, double lat1, double lon1, double lat2, double lon2) {
    const double p1 = lat1 * Rad, p2 = lat2 * Rad, dl = (lon2 - lon1) * Rad;
    // Each sine and cosine once: the same values as computing them at each
    // use. A pass measures from or to the user's latitude again and again.
    const LatitudeTrig& t1 = Trig(&LastLatitudes[0], p1);
    const LatitudeTrig& t2 = Trig(&LastLatitudes[1], p2);
    // The haversine form stays accurate for points close together, where an arc cosine of the
    // distance would lose digits.
    const double sHalfLat = std::sin((p2 - p1) / 2), sHalfLon = std::sin(dl / 2);
    const double cosP2 = t2.cos;
    const double h = sHalfLat * sHalfLat + t1.cos * cosP2 * sHalfLon * sHalfLon;
    double d;  // radians
    if (h >= 1.0) {
        d = Pi;
    } else {
        d = 2 * std::asin(std::sqrt(std::max(0.0, h)));
    }
    if (!bearing) return d >= Pi ? 10800.0 : d * EarthNm;
    double c = 0;
    const double sinDl = std::sin(dl), sinD = std::sin(d);
    // On a shared meridian, at a pole or for coinciding points the formula below could divide by
    // zero, so the course is simply 180 or 0; identical points give 0.
    if (sinDl == 0.0 || cosP2 == 0.0 || sinD == 0.0) {
        c = lat1 < lat2 ? 180 : 0;
    } else {
        double x = (t1.sin - t2.sin * std::cos(d)) / (sinD * cosP2);
        // Rounding can push x slightly beyond 1, where acos would return NaN.
        x = std::max(-1.0, std::min(1.0, x));
        c = std::acos(x) / Rad;
        if (sinDl > 0) c = 360 - c;
    }
    *bearing = c;
    if (d >= Pi) return 10800.0;
    return d * EarthNm;
}

// The divisor is 1/1852, so one nautical mile becomes about 1852 m; the fraction is dropped.
int DistanceMetres(double* bearing, double lat1, double lon1, double lat2, double lon2) {
    return static_cast<int>(GreatCircle(bearing, lat1, lon1, lat2, lon2) / 0.0005399568034557236);
}

double CourseTo(double lat1, double lon1, double lat2, double lon2) {
    double b = 0;
    GreatCircle(&b, lat2, lon2, lat1, lon1);
    return b;
}

int RangeBearing(double lat1, double lon1, double lat2, double lon2, double magvar) {
    double b = 0;
    const double nm = GreatCircle(&b, lat2, lon2, lat1, lon1);
    // Turns true into magnetic and wraps it: a course of 5 with a variation of 12 gives -7, then
    // 353.
    b = std::fmod(b - magvar, 360.0);
    if (b < 0) b += 360;
    LastMagneticBearing = b;
    // Whole miles only: 0.9 is reported as 0.
    return static_cast<int>(nm);
}

// Works on a sphere of 6378137 m radius, slightly larger than the one behind EarthNm: a point set
// out at 5000 m measures about 4991 m with GreatCircle. Inputs are passed by value, so the outputs
// may be the same variables, as in FlakBurst.
void DestinationPoint(double lat, double lon, double metres, double course, double* latOut, double* lonOut) {
    const double r = 6378137.0, toRad = 0.0174532925, toDeg = 57.2957795;
    const double p1 = lat * toRad, l1 = lon * toRad, t = course * toRad, d = metres / r;
    const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(t));
    double l2 = l1 + std::atan2(std::sin(t) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
    double lonDeg = l2 * toDeg;
    // Brings the longitude into -180 up to 180: 190 becomes 730, then 10, then -170.
    lonDeg = std::fmod(lonDeg + 540.0, 360.0) - 180.0;
    if (latOut) *latOut = p2 * toDeg;
    if (lonOut) *lonOut = lonDeg;
}

// Smallest angle between two headings, 0 to 180: 350 and 10 differ by 340, which gives 20.
double HeadingDiff(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

namespace {

// Object id -> table index, open addressing; rebuilt when its table moved
// on, extended by one when a record was appended. A found index is checked
// against the table, so a stale answer falls back to the linear search.
struct IdHash {
    // Must be a power of two, because slots are chosen with a mask of Size - 1. Key 0 marks an
    // empty slot, so object id 0 is never stored.
    static constexpr int Size = 8192;
    int Keys[Size];
    int Values[Size];
    int BuiltCount = -1;
    int BuiltGeneration = -1;
    void Clear() {
        // Values can keep old contents, as they are read only where the key matches. The caller
        // sets the final count and generation after refilling.
        std::memset(Keys, 0, sizeof Keys);
        BuiltCount = 0;
    }
    void Insert(int key, int value) {
        if (key == 0) return;
        unsigned h = static_cast<unsigned>(key) * 2654435761u;
        for (int n = 0; n < Size; ++n, ++h) {
            const int slot = static_cast<int>(h & (Size - 1));
            if (Keys[slot] == 0) {
                Keys[slot] = key;
                Values[slot] = value;
                return;
            }
            if (Keys[slot] == key) return;  // the first entry of an id wins
        }
    }
    int Find(int key) const {
        if (key == 0) return -1;
        unsigned h = static_cast<unsigned>(key) * 2654435761u;
        for (int n = 0; n < Size; ++n, ++h) {
            const int slot = static_cast<int>(h & (Size - 1));
            // An empty slot ends the probe. That is correct only because single keys are never
            // deleted; the table is cleared as a whole.
            if (Keys[slot] == 0) return -1;
            if (Keys[slot] == key) return Values[slot];
        }
        return -1;
    }
};
IdHash AiIds, RecordIds;

void RefreshAiIds() {
    const int count = std::min(AiObjectList.Count, AiObjectMax);
    if (AiIds.BuiltCount == count && AiIds.BuiltGeneration == AiObjectList.Generation) return;
    AiIds.Clear();
    for (int i = 0; i < count; ++i)
        if (AiObjectList.Entries[i].Filled) AiIds.Insert(AiObjectList.Entries[i].ObjectId, i);
    AiIds.BuiltCount = count;
    AiIds.BuiltGeneration = AiObjectList.Generation;
}

void RefreshRecordIds() {
    const int count = CombatObjects.Count;
    if (RecordIds.BuiltGeneration == CombatObjects.Generation && RecordIds.BuiltCount == count) return;
    // One record more in the same generation counts as an append: going from 10 to 11 inserts only
    // index 10. This relies on Generation changing whenever existing records move.
    if (RecordIds.BuiltGeneration == CombatObjects.Generation && RecordIds.BuiltCount >= 0 &&
        count == RecordIds.BuiltCount + 1) {
        RecordIds.Insert(CombatObjects.Entries[count - 1].ObjectId, count - 1);
        RecordIds.BuiltCount = count;
        return;
    }
    RecordIds.Clear();
    for (int i = 0; i < count; ++i) RecordIds.Insert(CombatObjects.Entries[i].ObjectId, i);
    RecordIds.BuiltCount = count;
    RecordIds.BuiltGeneration = CombatObjects.Generation;
}

}  // namespace

int FindAiObject(int objectId) {
    RefreshAiIds();
    const int i = AiIds.Find(objectId);
    if (i >= 0 && i < AiObjectList.Count && AiObjectList.Entries[i].Filled &&
        AiObjectList.Entries[i].ObjectId == objectId)
        return i;
    // A miss in the index is final. Only a stale hit, or id 0, which the index does not hold, goes
    // on to the linear search.
    if (i < 0 && objectId != 0) return -1;
    for (int k = 0; k < AiObjectList.Count && k < AiObjectMax; ++k)
        if (AiObjectList.Entries[k].Filled && AiObjectList.Entries[k].ObjectId == objectId) return k;
    return -1;
}
// Also returns records marked Removed; FindCombatObject is the variant that leaves them out.
int FindAnyCombatRecord(int objectId) {
    RefreshRecordIds();
    const int i = RecordIds.Find(objectId);
    if (i >= 0 && i < CombatObjects.Count && CombatObjects.Entries[i].ObjectId == objectId) return i;
    if (i < 0 && objectId != 0) return -1;
    for (int k = 0; k < CombatObjects.Count; ++k)
        if (CombatObjects.Entries[k].ObjectId == objectId) return k;
    return -1;
}
int FindAiTitle(const char* title) {
    for (int i = 0; i < AiObjectList.Count && i < AiObjectMax; ++i)
        if (AiObjectList.Entries[i].Filled && std::strcmp(AiObjectList.Entries[i].Title, title) == 0) return i;
    return -1;
}
int FindCombatObject(int objectId) {
    const int i = FindAnyCombatRecord(objectId);
    if (i < 0 || !CombatObjects.Entries[i].Removed) return i;
    // The index knows only the first record of an id, so when that one is removed a live record
    // with the same id is looked for here.
    for (int k = 0; k < CombatObjects.Count; ++k)
        if (CombatObjects.Entries[k].ObjectId == objectId && !CombatObjects.Entries[k].Removed) return k;
    return -1;
}
int FindCombatRequest(int requestId) {
    for (int i = 0; i < CombatObjects.Count; ++i)
        if (CombatObjects.Entries[i].RequestId == requestId) return i;
    return -1;
}
// Id 0 would match the first effect that has no object yet, so pass real ids only.
int FindEffectObject(int objectId) {
    for (int i = 0; i < EffectTable.Count; ++i)
        if (EffectTable.Entries[i].ObjectId == objectId) return i;
    return -1;
}
int FindEffectNumber(int number) {
    for (int i = 0; i < EffectTable.Count; ++i)
        if (EffectTable.Entries[i].RequestId == number) return i;
    return -1;
}
int FindTrackObject(int objectId) {
    for (int i = 0; i < TrackTable.Count; ++i)
        if (TrackTable.Entries[i].ObjectId == objectId) return i;
    return -1;
}
int FindTrackRequest(int requestId) {
    for (int i = 0; i < TrackTable.Count; ++i)
        if (TrackTable.Entries[i].RequestId == requestId) return i;
    return -1;
}
int FindThreat(int objectId) {
    for (int i = 0; i < ThreatTable.Count; ++i)
        if (ThreatTable.Entries[i].ObjectId == objectId) return i;
    return -1;
}
int FindWeapon(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < WeaponTable.Count; ++i)
        if (std::strcmp(WeaponTable.Entries[i].Name, name) == 0) return i;
    return -1;
}
namespace {
// Vehicle titles by hash, rebuilt when the table's count changes.
constexpr int TitleBuckets = 1024;
// Each bucket starts a chain of vehicle indexes linked through TitleNext and ended by -1.
int TitleHead[TitleBuckets], TitleNext[CombatVehicleMax];
int TitlesBuiltFor = -1;
// FNV-1a, cut down to a bucket number by the mask, which again needs a power of two.
unsigned TitleHash(const char* s) {
    unsigned h = 2166136261u;
    for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 16777619u;
    return h & (TitleBuckets - 1);
}
}  // namespace

void IndexVehicleTitles() {
    std::fill(TitleHead, TitleHead + TitleBuckets, -1);
    // Filled from the back so that chains run in ascending order: if rows 3 and 7 share a bucket,
    // 3 is met first, and the lowest row wins for a duplicate title.
    for (int i = VehicleTable.Count - 1; i >= 0; --i) {
        const unsigned b = TitleHash(VehicleTable.Entries[i].Title);
        TitleNext[i] = TitleHead[b];
        TitleHead[b] = i;
    }
    TitlesBuiltFor = VehicleTable.Count;
}

int FindVehicle(const char* title) {
    if (!title) return -1;
    // Only a changed count is noticed here. Titles replaced without changing the count need
    // IndexVehicleTitles or InvalidateLookups.
    if (TitlesBuiltFor != VehicleTable.Count) IndexVehicleTitles();
    for (int i = TitleHead[TitleHash(title)]; i >= 0; i = TitleNext[i])
        if (i < VehicleTable.Count && std::strcmp(VehicleTable.Entries[i].Title, title) == 0) return i;
    return -1;
}

// Makes the next lookup rebuild its index. Needed when ids or titles were rewritten while count
// and generation stayed the same, as a miss would otherwise be believed.
void InvalidateLookups() {
    AiIds.BuiltCount = -1;
    RecordIds.BuiltCount = -1;
    TitlesBuiltFor = -1;
}

int VehicleWeaponIndex(int vehicle, int slot) {
    if (vehicle < 0 || vehicle >= VehicleTable.Count || slot < 0 || slot >= CombatVehicleWeapons) return -1;
    const Vehicle& v = VehicleTable.Entries[vehicle];
    const int w = v.WeaponIndex[slot];
    // The stored index is used only while the weapon there still has the slot's name; otherwise
    // the name is searched again. An empty slot gives -1.
    if (w >= 0 && w < WeaponTable.Count && std::strcmp(WeaponTable.Entries[w].Name, v.Weapons[slot]) == 0) return w;
    return v.Weapons[slot][0] ? FindWeapon(v.Weapons[slot]) : -1;
}

bool TitleHasPrefix(const char* title, const char* prefix) {
    return title && std::strncmp(title, prefix, std::strlen(prefix)) == 0;
}
bool IsForeignTitle(const char* title) {
    return TitleHasPrefix(title, "CSW_") || TitleHasPrefix(title, "VRS_") || TitleHasPrefix(title, "AAW_");
}
// The last four characters decide, case included: "tank_dam" gives 2, and a title without one of
// the three endings gives 0.
int TitleClass(const char* title) {
    if (!title) return 0;
    const size_t n = std::strlen(title);
    if (n < 4) return 0;
    const char* end = title + n - 4;
    if (std::strcmp(end, "_ops") == 0) return 1;
    if (std::strcmp(end, "_dam") == 0) return 2;
    if (std::strcmp(end, "_des") == 0) return 3;
    return 0;
}
bool WeaponHasLetter(int weapon, char letter) {
    if (weapon < 0 || weapon >= WeaponTable.Count) return false;
    // The terminator is outside the searched length, so a letter of '\0' never matches.
    return std::memchr(WeaponTable.Entries[weapon].Caps, letter, std::strlen(WeaponTable.Entries[weapon].Caps));
}

void UpperCase(char* s) {
    for (; s && *s; ++s) *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
}
void TrimLeading(char* s) {
    size_t lead = 0;
    while (s[lead] == ' ' || s[lead] == '\t') ++lead;
    // The extra byte moves the terminator along; memmove is needed because the ranges overlap.
    if (lead) std::memmove(s, s + lead, std::strlen(s + lead) + 1);
}
void TrimTrailing(char* s) {
    size_t n = std::strlen(s);
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t')) s[--n] = '\0';
    // A space still left after trimming empties the whole string: "ABC " becomes "ABC", but "AB C"
    // becomes "". Leading spaces therefore have to be removed first.
    if (std::strchr(s, ' ')) s[0] = '\0';
}
// Returns 1 when all of src fitted, 0 when it was cut and -1 when there is no room even for the
// terminator. With n = 4, "ABCDE" becomes "ABC" and returns 0. A null src counts as empty and
// returns 1.
int BoundedCopy(char* dest, size_t n, const char* src) {
    if (n == 0) return -1;
    size_t i = 0;
    for (; src && src[i] && i + 1 < n; ++i) dest[i] = src[i];
    dest[i] = '\0';
    return !src || src[i] == '\0' ? 1 : 0;
}
namespace {

// Only "%s", "%d" and "%%": the texts a pass logs by the thousand, written
// without the general formatter; false for any other conversion (the
// caller then starts again with it).
bool FormatPlain(char* out, size_t size, const char* fmt, va_list ap) {
    size_t n = 0;
    const size_t room = size - 1;
    const auto put = [&](const char* text, size_t len) {
        // Text beyond the buffer is dropped, and size - 1 keeps a byte for the terminator.
        const size_t take = std::min(len, room - n);
        std::memcpy(out + n, text, take);
        n += take;
    };
    for (const char* p = fmt; *p; ++p) {
        if (*p != '%') {
            const char* mark = std::strchr(p, '%');
            const size_t run = mark ? static_cast<size_t>(mark - p) : std::strlen(p);
            put(p, run);
            // Stops on the last character of the run because the loop adds one more.
            p += run - 1;
            continue;
        }
        ++p;
        if (*p == 's') {
            const char* text = va_arg(ap, const char*);
            if (!text) text = "(null)";
            put(text, std::strlen(text));
        } else if (*p == 'd') {
            char digits[16];
            const auto r = std::to_chars(digits, digits + sizeof digits, va_arg(ap, int));
            put(digits, static_cast<size_t>(r.ptr - digits));
        } else if (*p == '%') {
            put("%", 1);
        } else {
            // A single "%" at the end of the format also lands here, before the loop could step
            // past the terminator.
            return false;
        }
    }
    out[n] = '\0';
    return true;
}

}  // namespace

// All callers share one buffer: the result lasts until the next call and is cut at 511 characters.
// Arguments must not point into it, since it is overwritten while they are read.
const char* Format(const char* fmt, ...) {
    static char buffer[512];
    va_list ap;
    va_start(ap, fmt);
    const bool plain = FormatPlain(buffer, sizeof buffer, fmt, ap);
    va_end(ap);
    if (plain) return buffer;
    // FormatPlain may already have consumed arguments, so the list is started afresh.
    va_start(ap, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, ap);
    va_end(ap);
    return buffer;
}

// Starts a new line for NextField and StepField, which take turns: for "GUN=20", NextField reads
// "GUN", StepField passes the "=", NextField reads "20" and StepField then returns false.
void SetFieldLine(const char* line) {
    BoundedCopy(Fields.Line, sizeof Fields.Line, line);
    Fields.Position = 0;
    Fields.Field[0] = '\0';
}
// Returns the field's length, 0 for an empty one, and stops on the separator without passing it.
// Bit 0 of flags asks for upper case.
int NextField(int flags, int size) {
    std::memset(Fields.Field, 0, sizeof Fields.Field);
    const int limit = std::min(size - 1, 512);
    int n = 0;
    const int length = static_cast<int>(std::strlen(Fields.Line));
    while (Fields.Position < length) {
        const char c = Fields.Line[Fields.Position];
        if (c == '\n' || c == '\r' || c == ',' || c == '=' || c == ':') break;
        ++Fields.Position;
        if (c == '\t') continue;
        // Characters beyond the limit are still consumed, so a field that is too long is cut and
        // the next one begins in the right place. Tabs are dropped, spaces kept.
        if (n < limit) Fields.Field[n++] = (flags & 1) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    return n;
}
bool StepField() {
    const char c = Fields.Line[Fields.Position];
    if (c == ',' || c == '=' || c == ':') {
        ++Fields.Position;
        return true;
    }
    return false;
}

// Gives 0 to n - 1, so Roll(360) covers 0 to 359; the test on n avoids a remainder by zero.
int Roll(int n) { return n > 0 ? win::Rand() % n : 0; }

}  // namespace korivx
