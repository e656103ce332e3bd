// Runways, parking spots and fuel points of the current airport.
#include "legacy/common/parking.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/fields.h"
#include "legacy/common/geometry.h"
#include "legacy/common/logbook.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "legacy/common/planning.h"
#include "legacy/common/simreads.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

namespace legacy {

// The three tables hold one airport at a time and are shared by the loaders and searches below.
// Runways and Parking use Last, the index of the newest record, so -1 is empty and 0 is one
// record; FuelPoints uses a plain Count.
LegacyRunwayTable Runways;
LegacyParkingTable Parking;
FuelPointTable FuelPoints;

void ResetParking() {
    // Cleared in place: the fuel points alone are 400 kB.
    static_assert(std::is_trivially_copyable_v<FuelPointTable>);
    std::memset(static_cast<void*>(&FuelPoints), 0, sizeof FuelPoints);
    static_assert(std::is_trivially_copyable_v<LegacyParkingTable>);
    std::memset(static_cast<void*>(&Parking), 0, sizeof Parking);
    // All-zero bytes are not the empty state: Last 0 would make spot 0 valid. The name type 10 and
    // the -1 values therefore have to be set after the memset.
    for (LegacySpot& s : Parking.Spots) s.NameType = 10;
    Parking.Last = -1;
    Parking.Current = -1;
    Runways = LegacyRunwayTable{};
}

namespace {

// Keeps at most seven characters and the terminator; a null code is stored as "".
void KeepIcao(char* field, const char* icao) { std::snprintf(field, 8, "%.7s", icao ? icao : ""); }

// Keeps the low 16 bits of the number, so 40000 in the file is stored as -25536.
int16_t Short() { return static_cast<int16_t>(TokenNumber()); }
// Wraps modulo 65536: -1 becomes 65535 and 65537 becomes 1.
uint16_t UShort() { return static_cast<uint16_t>(static_cast<unsigned>(TokenNumber())); }

// Fields 2 to 12 of a runway line; an empty field ends the line.
void ReadRunway(LegacyRunway* r) {
    // Each value is stored as soon as it is read, so a line that ends early keeps what came
    // before. The rest stays at the defaults because LoadR5 resets the record before calling.
    double v;
    if (!fields::Next()) return;
    r->Number = UShort();
    if (!fields::Next() || !fields::Decimal(&v)) return;
    r->Lat = v;
    if (!fields::Next() || !fields::Decimal(&v)) return;
    r->Lon = v;
    if (!fields::Next()) return;
    r->Field5 = Short();
    if (!fields::Next()) return;
    r->Heading = Short();
    if (!fields::Next()) return;
    r->Length = UShort();
    if (!fields::Next()) return;
    // Converting a double beyond the float range is undefined, so the value is limited first.
    // Unlike a bad latitude or longitude, an unreadable number here does not end the line.
    if (fields::Decimal(&v)) r->Field8 = static_cast<float>(v > 3.0e38 ? 3.0e38 : (v < -3.0e38 ? -3.0e38 : v));
    if (!fields::Next()) return;
    r->Width = Short();
    if (!fields::Next()) return;
    r->Correction = TokenNumber();
    fields::Next();   // 11 and 12: not used
    fields::Next();
}

// Turns the name word into the code ParkingName later decodes: "PKN" to "PKNW" give 2 to 9, "DOCK"
// 11, "A" to "Z" 12 to 37, so "C" is 14. Any other word, a lower-case letter included, gives 10, a
// plain gate.
int NameType(const char* word) {
    static const char* const Ramps[] = {"PKN", "PKNE", "PKE", "PKSE", "PKS", "PKSW", "PKW", "PKNW"};
    for (int i = 0; i < 8; ++i)
        if (std::strcmp(word, Ramps[i]) == 0) return 2 + i;
    if (std::strcmp(word, "DOCK") == 0) return 11;
    if (word[0] >= 'A' && word[0] <= 'Z' && word[1] == '\0') return 12 + (word[0] - 'A');
    return 10;
}

// Fields 2 and on of a spot line; an empty field among 3 to 8 ends it.
void ReadSpot(LegacySpot* s, int line) {
    double v;
    s->NameType = 10;
    if (fields::Next(1)) s->NameType = static_cast<int16_t>(NameType(Reader.Token));
    if (!fields::Next()) return;
    s->Number = UShort();
    if (!fields::Next() || !fields::Decimal(&v)) return;
    s->Lat = v;
    if (!fields::Next() || !fields::Decimal(&v)) return;
    s->Lon = v;
    if (!fields::Next()) return;
    s->Radius = UShort();
    // Field 7 is stepped over, but it must not be empty or the parking type after it is never
    // read.
    if (!fields::Next()) return;
    if (!fields::Next()) return;
    s->ParkingType = Short();
    int slot = 0;
    // As written: the airline file's code is compared exactly.
    while (slot < SpotAirlineSlots && fields::Next()) {
        // A longer code would match a shorter one once cut: left out.
        if (std::strlen(Reader.Token) >= static_cast<size_t>(SpotAirlineCodeSize)) {
            // The slot does not advance, so a skipped code takes no room from the codes after it.
            LogF("G5.csv line %d: airline code %.16s skipped", line, Reader.Token);
            continue;
        }
        CopyToken(s->Airlines[slot++], SpotAirlineCodeSize);
    }
}

// Reads the consecutive lines of icao from a scanner file; read(line)
// is called for each with the reader past field 1, and returns false when
// the table is full.
template <class Read>
void ReadAirportLines(FILE* fp, const char* icao, int* last, Read read) {
    // The caller sets *last to -1 first; once it is 0 or more, the airport's block has begun.
    int line = 0;
    while (ReadLine(fp, LongLineMax)) {
        ++line;
        if (!ReadKey()) continue;
        if (std::strcmp(Reader.Token, icao) != 0) {
            // The first line of another airport after the block ends the reading, so an airport's
            // lines must stand together in the file; a second group further down is not read.
            if (*last >= 0) break;
            continue;
        }
        if (!read(line)) break;
    }
}

double AircraftLat() { return CalcNumber("(A:PLANE LATITUDE,degrees)"); }
double AircraftLon() { return CalcNumber("(A:PLANE LONGITUDE,degrees)"); }

// Doubles as the loop condition of the searches: counting up from 0, it turns false just past
// Last, and at once for an empty table.
bool ValidSpot(int i) { return i >= 0 && i <= Parking.Last && i < SpotMax; }

} // namespace

int LoadR5(const char* icao) {
    if (!icao) icao = "";
    // A failed open returns before the table is touched, so the runways loaded earlier remain.
    FILE* fp = win::OpenFile("R5.csv", "r");
    if (!fp) {
        LogMessage("Open of R5.csv pathname (above) failed");
        return -1;
    }
    Runways.Last = -1;
    ReadAirportLines(fp, icao, &Runways.Last, [](int) {
        if (Runways.Last + 1 >= RunwayMax) return false;
        LegacyRunway& r = Runways.Runways[++Runways.Last];
        // The slot may still hold a runway of the previous airport, and ReadRunway can stop at any
        // field, so it is reset first.
        r = LegacyRunway{};
        ReadRunway(&r);
        return true;
    });
    // Stored even when no line matched, so OnRunway does not reread the file on each call at an
    // airport without runways.
    KeepIcao(Runways.Icao, icao);
    std::fclose(fp);
    LogF("Loaded %d runways, file closed", Runways.Last);
    return 1;
}

int OnRunway(double latitude, double longitude) {
    if (CalcNumber("(A:SIM ON GROUND,bool)") == 0.0) return -1;
    GetCurrentAirport(0);
    if (std::strcmp(Runways.Icao, CurrentAirport()) != 0) LoadR5(CurrentAirport());
    // Distances beyond g at which the heading tolerance drops to L.
    static const struct {
        int beyond, tolerance;
    } Steps[] = {{0, 20},    {20, 19},  {25, 18},  {30, 17},  {35, 16},  {40, 15},  {55, 14},
                 {65, 13},   {85, 12},  {100, 11}, {120, 10}, {150, 9},  {200, 8},  {250, 7},
                 {300, 6},   {350, 5},  {400, 4},  {450, 3},  {500, 2},  {600, 1}};
    // The Last... values describe the runway looked at last: the matching one on success, the
    // final one tried on a miss. LastDifference goes back to 0 on a miss.
    Runways.LastDifference = 0;
    for (int i = 0; i <= Runways.Last && i < RunwayMax; ++i) {
        const LegacyRunway& r = Runways.Runways[i];
        double course = 0;
        const int e = SaturateInt(Haversine(&course, latitude, longitude, r.Lat, r.Lon) * MetresPerNm);
        const int c = SaturateInt(course);
        Runways.LastDistance = e;
        Runways.LastCourse = c;
        // Runways whose stored point is further away than about half their length are passed over:
        // for a length of 6000 the limit is 990 metres.
        if (e > SaturateInt((r.Length / 2) / 3.03)) continue;
        // Closer than g metres the heading no longer matters, which also covers an aircraft
        // standing at the point itself. A width of 150 gives g = 60.
        const int g = r.Width / 3 + 10;
        // Decides only when e equals g: below g the distance alone is enough, and above g the
        // first step already replaces it.
        int tolerance = 5;
        // The last step passed wins, so the table must stay in ascending order. With g = 60 and e
        // = 200, the step at 120 is passed (180) but not the one at 150 (210), leaving a tolerance
        // of 10 degrees.
        for (const auto& s : Steps)
            if (e > g + s.beyond) tolerance = s.tolerance;
        // The correction is any 32-bit value of the file: summed wide.
        const int heading = static_cast<int>((static_cast<long long>(r.Heading) + r.Correction) % 360);
        const int d = CalcHeadingDiff(heading, c);
        Runways.LastDifference = d;
        if (d <= tolerance || e < g) return r.Number;
    }
    Runways.LastDifference = 0;
    return -1;
}

int LoadG5(const char* icao) {
    if (Profile.RequireGate != 1) {
        // Without the gate requirement the table is emptied and the load still counts as a
        // success; the spot searches then return -1.
        Parking.Last = -1;
        return 1;
    }
    if (!icao) icao = "";
    FILE* fp = win::OpenFile("G5.csv", "r");
    if (!fp) {
        LogMessage("Open of G5.csv pathname (above) failed");
        return -1;
    }
    Parking.Last = -1;
    ReadAirportLines(fp, icao, &Parking.Last, [](int line) {
        if (Parking.Last + 1 >= SpotMax) return false;
        LegacySpot& s = Parking.Spots[++Parking.Last];
        s = LegacySpot{};
        ReadSpot(&s, line);
        return true;
    });
    KeepIcao(Parking.Icao, icao);
    std::fclose(fp);
    // Runs after the G5 loop because both files go through the same shared Reader. Its result is
    // not used, so a missing fuel.cfg does not make the gate load fail.
    LoadFuelPoints(icao);
    LogF("Loaded %d gates, file closed", Parking.Last);
    return 1;
}

int LoadParking(const char* icao) { return LoadG5(icao); }

int LoadFuelPoints(const char* icao) {
    if (Profile.RequireGate != 1) {
        Parking.Last = -1;
        return 1;
    }
    if (!icao) icao = "";
    char path[FolderSize + 16];
    std::snprintf(path, sizeof path, "%sfuel.cfg", Folders.Config);
    LogF("Loading Fuel Points for %s from %s", icao, path);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogMessage("Open of Fuel pathname (above) failed");
        return -1;
    }
    FuelPoints.Count = 0;
    int line = 0, dropped = 0;
    while (ReadLine(fp)) {
        ++line;
        // The whole file is scanned, so unlike the scanner files an airport's fuel points may be
        // scattered.
        if (!ReadKey() || std::strcmp(Reader.Token, icao) != 0) continue;
        double lat, lon;
        if (!fields::NextDecimal(&lat) || !fields::NextDecimal(&lon)) {
            LogF("%s line %d: fuel point without a position skipped", path, line);
            continue;
        }
        // Reading goes on with a full table just to count what is left out for the log.
        if (FuelPoints.Count >= FuelPointMax) {
            ++dropped;
            continue;
        }
        FuelPoints.Lat[FuelPoints.Count] = lat;
        FuelPoints.Lon[FuelPoints.Count] = lon;
        ++FuelPoints.Count;
    }
    std::fclose(fp);
    if (dropped) LogF("%d fuel points beyond %d left out", dropped, FuelPointMax);
    LogF("Loaded %d fuel points, file closed", FuelPoints.Count);
    return 1;
}

// The smallest spot radius, in metres, that a size class may use; an unknown class gets 5, the
// least demanding.
int GateRadius(int sizeClass) {
    switch (sizeClass) {
    case 1: return 10;
    case 2: return 15;
    case 3: return 24;
    case 4: return 34;
    default: return 5;
    }
}

// Returns 1 when the spot exists, is at least minRadius wide in radius and has no fuel point
// within the clearance; a point exactly at the clearance blocks it.
int ParkingIsClear(int spot, int minRadius) {
    if (!ValidSpot(spot)) return 0;
    const LegacySpot& s = Parking.Spots[spot];
    if (s.Radius < minRadius) return 0;
    for (int i = 0; i < FuelPoints.Count && i < FuelPointMax; ++i)
        if (Haversine(nullptr, s.Lat, s.Lon, FuelPoints.Lat[i], FuelPoints.Lon[i]) <= FuelPointClearanceNm) return 0;
    return 1;
}

int GateOK(int index) {
    if (!ParkingIsClear(index, GateRadius(Performance.SizeClass))) return 0;
    const LegacySpot& s = Parking.Spots[index];
    // Other aircraft count only while the user's aircraft is on the ground; in flight a spot
    // passes on size and fuel points alone.
    if (CalcNumber("(A:SIM ON GROUND,bool)") != 0.0) {
        constexpr int TrafficMax = 96;
        double lat[TrafficMax], lon[TrafficMax];
        const int n = OtherAircraftPositions(lat, lon, TrafficMax);
        for (int i = 0; i < n && i < TrafficMax; ++i) {
            const int metres = SaturateInt(Haversine(nullptr, s.Lat, s.Lon, lat[i], lon[i]) * MetresPerNm);
            // An aircraft on the edge blocks the spot: with radius 24, one at 24 metres does and
            // one at 25 does not.
            if (s.Radius >= metres) return 0;
        }
    }
    return 1;
}

namespace {

// The gauge's and the Administrator's pick differ only in what makes a
// spot usable: usable(i) is 1 for a spot that may be taken.
template <class Usable>
int PickSpot(int kind, const char* airlineCode, int chance, Usable usable) {
    for (int i = 0; ValidSpot(i); ++i) {
        if (usable(i) != 1) continue;
        // Kind 1 takes types 5 and 6, kind 2 types 8 to 10, kind 3 types 1 to 4. Any other kind,
        // such as the -1 of TrySpots, accepts every type.
        const int type = Parking.Spots[i].ParkingType;
        if (kind == 1 && type != 5 && type != 6) continue;
        if (kind == 2 && (type < 8 || type > 10)) continue;
        if (kind == 3 && (type < 1 || type > 4)) continue;
        // A null or empty code switches the airline test off, so spots listing airlines can be
        // taken too.
        if (airlineCode && airlineCode[0]) {
            bool listed = false;
            for (const char* slot : Parking.Spots[i].Airlines)
                if (std::strcmp(slot, airlineCode) == 0) listed = true;
            if (!listed) continue;
        }
        // The draw comes after all other tests. A spot that loses it is not revisited, so a try
        // can return -1 although usable spots exist; TrySpots therefore repeats its first three
        // searches with chance 100.
        if (chance >= Random(100)) return i;
    }
    return -1;
}

// The eight tries of a spot choice with the chances p (reserved spots) and
// q (open spots); pick(kind, code, chance) is one try (kind -1 any).
template <class Pick>
int TrySpots(int kind, const char* code, int p, int q, Pick pick) {
    // The order loosens step by step: airline and kind, airline with any kind, kind with any
    // airline, then kind 3, then anything usable. The first hit wins, so moving a row changes
    // which spots are preferred.
    const struct {
        int kind;
        const char* code;
        int chance;
    } Tries[] = {{kind, code, p}, {kind, code, 100}, {-1, code, p}, {-1, code, 100},
                 {kind, "", q},   {kind, "", 100},   {3, "", 100},  {-1, "", 100}};
    for (const auto& t : Tries) {
        const int spot = pick(t.kind, t.code, t.chance);
        if (spot != -1) return spot;
    }
    return -1;
}

} // namespace

int FindParkingSpot(int kind, const char* airlineCode, int chance) {
    return PickSpot(kind, airlineCode, chance, GateOK);
}

// Looks at size and fuel points but not at traffic, unlike FindParkingSpot.
int PickFreeParking(int kind, const char* airlineCode, int percent, int minRadius) {
    return PickSpot(kind, airlineCode, percent, [minRadius](int i) { return ParkingIsClear(i, minRadius); });
}

ParkingChanceCounts ParkingChances;

int AssignGate() {
    const int a = GateRadius(Performance.SizeClass);
    const char* code = Airline.Code;
    // For large enough spots in the order unlisted, unlisted, listed, unlisted, i ends at 3, since
    // the listed spot is counted before j rises, and j at 1. That gives p = 100 and q = 33.
    int i = 0, j = 0;
    for (int s = 0; ValidSpot(s); ++s) {
        if (Parking.Spots[s].Radius < a) continue;
        if (j == 0) ++i;   // the gauge counts open spots only until a reserved one is seen
        if (!code[0]) continue;
        for (int k = 0; k < 8; ++k)
            if (std::strcmp(Parking.Spots[s].Airlines[k], code) == 0) ++j;
    }
    // The test avoids a division by zero. The division is whole: 3 gives 33, and more than 100
    // gives 0.
    const int p = j > 0 ? 100 / j : 100;
    const int q = i > 0 ? 100 / i : 100;
    return TrySpots(Performance.ServiceKind, code, p, q, FindParkingSpot);
}

int AssignParking() {
    const int r = GateRadius(Performance.SizeClass);
    const char* code = Airline.Code;
    // Here n counts every large enough spot, listed or not: the four spots of the AssignGate
    // example give an open chance of 25 instead of 33.
    int n = 0, m = 0;
    for (int s = 0; ValidSpot(s); ++s) {
        if (Parking.Spots[s].Radius < r) continue;
        ++n;
        if (!code[0]) continue;
        for (int k = 0; k < 8; ++k)
            if (std::strcmp(Parking.Spots[s].Airlines[k], code) == 0) ++m;
    }
    ParkingChances.Reserved = m > 0 ? 100 / m : 100;
    ParkingChances.Open = n > 0 ? 100 / n : 100;
    // The kind of the flight being dispatched (1 cargo, 2 passenger, 3 ferry).
    return TrySpots(CurrentFlight.Type, code, ParkingChances.Reserved, ParkingChances.Open,
                    [r](int kind, const char* c, int chance) { return PickFreeParking(kind, c, chance, r); });
}

int FindParkingIndex(int nameType, int number) {
    for (int i = 0; ValidSpot(i); ++i)
        if (Parking.Spots[i].NameType == nameType && Parking.Spots[i].Number == number) return i;
    return -1;
}

// The text must match the full name with its type suffix, such as "Gate C12 GTMD". When two spots
// share a name, the lower index is returned.
int FindParkingByName(const char* text) {
    if (!text) return -1;
    for (int i = 0; ValidSpot(i); ++i) {
        char name[ParkingNameSize];
        ParkingName(i, name, 1);
        if (std::strcmp(name, text) == 0) return i;
    }
    return -1;
}

void GetNearestSpot() {
    Parking.Current = -1;
    if (Parking.Last < 0) return;
    const double lat = AircraftLat(), lon = AircraftLon();
    double best = 0;
    for (int i = 0; ValidSpot(i); ++i) {
        if (!GateOK(i)) continue;
        double bearing = 0;
        const double d = Haversine(&bearing, Parking.Spots[i].Lat, Parking.Spots[i].Lon, lat, lon);
        // Current below 0 means no candidate yet, which is why best needs no large starting value.
        // On equal distances the earlier spot stays.
        if (Parking.Current < 0 || d < best) {
            best = d;
            Parking.Current = i;
            Parking.CurrentDistance = SaturateInt(d * MetresPerNm);
            Parking.CurrentBearing = SaturateInt(bearing);
        }
    }
}

void GetSpotDistance(int number, int nameType) {
    // If no spot matches, Current stays -1 while the distance and bearing keep their old values,
    // so callers must look at Current first. The spot is not tested with GateOK, and the arguments
    // come in the opposite order to FindParkingIndex.
    Parking.Current = -1;
    for (int i = 0; ValidSpot(i); ++i) {
        const LegacySpot& s = Parking.Spots[i];
        if (s.Number != number || s.NameType != nameType) continue;
        double bearing = 0;
        const double d = Haversine(&bearing, s.Lat, s.Lon, AircraftLat(), AircraftLon());
        Parking.Current = i;
        Parking.CurrentDistance = SaturateInt(d * MetresPerNm);
        Parking.CurrentBearing = SaturateInt(bearing);
        return;
    }
}

void ParkingName(int index, char* text, int withType, int size) {
    if (!text || size <= 0) return;
    text[0] = '\0';
    if (!ValidSpot(index)) return;
    const LegacySpot& s = Parking.Spots[index];
    static const char* const Prefixes[] = {"Ramp ",   "N Ramp ",  "NE Ramp ", "E Ramp ", "SE Ramp ",
                                           "S Ramp ", "SW Ramp ", "W Ramp ",  "NW Ramp "};
    static const char* const Suffixes[] = {" RPGA", " RPSM", " RPMD", " RPLG", " CRGO", " MICG",
                                           " MICM", " GTSM", " GTMD", " GTHV", " DOCK"};
    // Stays in force for type 10 and for any code outside the ranges below.
    char prefix[12] = "Gate ";
    if (s.NameType >= 1 && s.NameType <= 9)
        std::snprintf(prefix, sizeof prefix, "%s", Prefixes[s.NameType - 1]);
    else if (s.NameType == 11)
        std::snprintf(prefix, sizeof prefix, "Dock");
    else if (s.NameType >= 12 && s.NameType <= 37)
        std::snprintf(prefix, sizeof prefix, "Gate %c", 'A' + (s.NameType - 12));
    const char* suffix = "";
    if (withType && s.ParkingType >= 1 && s.ParkingType <= 11) suffix = Suffixes[s.ParkingType - 1];
    // Type 2 with number 4 reads "N Ramp 4", type 14 with number 12 "Gate C12", and type 11 with
    // number 5 "Dock5", as that prefix has no blank. A name too long for size is cut but still
    // terminated.
    std::snprintf(text, static_cast<size_t>(size), "%s%d%s", prefix, s.Number, suffix);
}

} // namespace legacy
