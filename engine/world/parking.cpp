/*
 * Loads the parking spots, fuel spots, helipads and de-icing pads of one airport from text files
 * into shared tables, then picks, checks and clears spots for the aircraft. The loaders read line
 * by line through the shared Reader and empty or refill the tables, so the queries answer for the
 * airport loaded last. GateOK is the central test: it weighs a spot's size, fuel spots nearby and
 * AI traffic from SimConnect or FSUIPC. FindParkingSpot, GetNearestSpot and CheckToZap build on
 * its result codes, and AssignGate calls FindParkingSpot with ever looser demands. GetNearestSpot
 * and GetSpotDistance leave their answer in CurrentSpot, whose GateIndex CheckToZap reads.
 */
#include "engine/world/parking.h"

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/missions/objects.h"
#include "engine/simlink/simaction.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/geodesy.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/device/messages.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double MetresPerNm = 1852.0;
constexpr int DeicePadType = 13;
constexpr int DockType = 11;
constexpr int FuelSpotType = 12;
constexpr int DefaultTruckPlacement = 33;

// Reads the user aircraft's own ATC ID, which AIObjectOnSpot uses to leave that aircraft out of
// the AI list.
void ReadAtcId(char* out, int size) {
    char text[256] = "";
    GetAVar("(A:ATC ID, string)", nullptr, nullptr, text);
    scpy(out, size, text);
}

// Every field of the parking files is read this way: the reader stops on the
// separator and the next read starts behind it.
void StepOver() {
    // The position never moves past the terminating zero, so further reads on a line that ended
    // early stay on its end.
    if (Reader.Line[Reader.Position] != '\0') ++Reader.Position;
}

// The field's text is left in Reader.Token until the next read overwrites it. Callers take a
// result of 0 as an empty or missing field.
int ReadField(int flags) {
    const int n = ReadToken(flags);
    StepOver();
    return n;
}

// True for blank lines and for remarks, which start with a semicolon.
bool SkippedLine() {
    const char c = Reader.Line[0];
    return c == '\0' || c == '\n' || c == '\r' || c == ';';
}

bool AtLineEnd() {
    const char c = Reader.Line[Reader.Position];
    return c == '\0' || c == '\r' || c == '\n' || Reader.Position >= Reader.Length;
}

// BoundedCat appends, so out has to be an empty string before the first part goes in.
void BuildPath(char* out, int size, const char* folder, const char* subFolder, const char* name) {
    out[0] = '\0';
    BoundedCat(out, size, folder);
    BoundedCat(out, size, subFolder);
    BoundedCat(out, size, name);
}

// The runway-data folder: the profile's MRROOT (kept with a trailing "\"),
// else the root folder.
void RunwayDataPath(char* out, int size, const char* name) {
    const char* folder = Profile.MrRoot[0] ? Profile.MrRoot : Folders.RootFolder;
    BuildPath(out, size, folder, "", name);
}

void ConfigPath(char* out, int size, const char* name) {
    BuildPath(out, size, Folders.RootFolder, Folders.ConfigFolder, name);
}

// FindIcao gets a local copy, so the caller's string is not handed on. A negative result means the
// airport is not known.
int LookupAirport(const char* identifier) {
    char icao[8];
    scpy(icao, sizeof icao, identifier);
    return FindIcao(icao);
}

// Metres, the same unit as a spot's radius, so the two can be compared directly.
double SpotDistanceMetres(const ParkingSpot& s, double lat, double lon) {
    return Haversine(nullptr, s.Latitude, s.Longitude, lat, lon) * MetresPerNm;
}

// Values of the FSUIPC traffic block, little-endian as the simulator keeps them.
uint16_t TrafficWord(int offset) {
    return static_cast<uint16_t>(FsuipcTrafficTable[offset] | (FsuipcTrafficTable[offset + 1] << 8));
}
// Builds the value from the highest byte down: the bytes 01 02 00 00 give 0x0201, which is 513.
int32_t TrafficInt(int offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | FsuipcTrafficTable[offset + i];
    return static_cast<int32_t>(v);
}
// Copies the bit pattern instead of converting the number, because the four bytes already are a
// float.
float TrafficFloat(int offset) {
    uint32_t v = static_cast<uint32_t>(TrafficInt(offset));
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}
// The word at offset 4 is the slot count the table claims. It is cut to the number of slots that
// fit behind the header, so a larger count cannot lead a reader past the table's end.
int TrafficSlotCount() {
    int n = TrafficWord(4);
    const int room = (FsuipcTrafficSize - FsuipcTrafficFirstSlot) / FsuipcTrafficSlotSize;
    return n > room ? room : n;
}

// First used FSUIPC traffic slot within the spot's radius, -1 none.
int TrafficSlotOnSpot(const ParkingSpot& s) {
    for (int i = 0; i < TrafficSlotCount(); ++i) {
        const int at = FsuipcTrafficFirstSlot + i * FsuipcTrafficSlotSize;
        // The first four bytes of a slot are the object's id, which GateZap passes on for removal;
        // 0 marks an unused slot. Latitude and longitude follow as floats at +4 and +8.
        if (TrafficInt(at) == 0) continue;
        const int d = SaturateInt(SpotDistanceMetres(s, TrafficFloat(at + 4), TrafficFloat(at + 8)));
        if (d <= s.Radius) return i;
    }
    return -1;
}

// First AI airplane standing on the spot (SimConnect's object list), -1 none.
int AIObjectOnSpot(const ParkingSpot& s) {
    char own[64] = "";
    ReadAtcId(own, sizeof own);
    // Brings the count into 0..AIObjectMax, so a negative count gives no passes and a larger one
    // stops at the limit.
    const int count = ScgiList.Count < 0 ? 0 : ScgiList.Count < AIObjectMax ? ScgiList.Count : AIObjectMax;
    for (int i = 0; i < count; ++i) {
        const AIObject& o = ScgiList.Entries[i];
        // An aircraft flying over the spot does not occupy it, so airborne objects are passed
        // over.
        if (o.SimOnGround != 1.0) continue;
        if (std::strcmp(o.Category, "Airplane") != 0) continue;
        // Without this test the user's own aircraft, parked on the spot, would count as occupying
        // it.
        if (std::strcmp(o.AtcId, own) == 0) continue;
        const int d = SaturateInt(SpotDistanceMetres(s, o.Latitude, o.Longitude));
        if (d <= s.Radius) return i;
    }
    return -1;
}

// The AI list is SimConnect's unless FSUIPC_AI asks for the FSUIPC table.
bool UsesSimConnectTraffic() { return SimLink.SimConnectOpen && Options.FsuipcAi != 1; }

// HighestIndex is -1 while no spots are loaded, so every index is refused then.
bool ValidSpot(int index) { return index >= 0 && index <= ParkingTable.HighestIndex && index < ParkingSpotMax; }

// Looks at the first slots entries of the spot's code list. Empty entries are skipped, so an empty
// code matches nothing, and an empty alt turns the second comparison off.
bool SpotHoldsCode(const ParkingSpot& s, const char* code, const char* alt, int slots) {
    for (int k = 0; k < slots; ++k) {
        if (!s.Codes[k][0]) continue;
        if (std::strcmp(s.Codes[k], code) == 0) return true;
        if (alt[0] && std::strcmp(s.Codes[k], alt) == 0) return true;
    }
    return false;
}

// Pad names come as upper-case words joined by '_' or '='; a grave accent
// keeps the next letter's case.
void DecodePadName(const char* raw, char* out, int size) {
    // NORTH_PAD becomes "North Pad". The accent flips the pending case: MC`DONALD gives
    // "McDonald", while at the start of a word it forces a small letter, so PAD_`DE gives "Pad
    // de".
    int n = 0;
    bool capital = true;
    for (int i = 0; raw[i] && n < size - 1; ++i) {
        char c = raw[i];
        if (c == '=' || c == '_') {
            out[n++] = ' ';
            capital = true;
            continue;
        }
        if (c == '`') {
            capital = !capital;
            // The letter behind the accent is taken in the same pass. An accent at the very end
            // has no letter to act on and ends the name.
            c = raw[++i];
            if (!c) break;
        }
        if (capital) {
            out[n++] = c;
            capital = false;
        } else {
            out[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    out[n] = '\0';
}

// Kind 0 means the kind word was not recognised, so a normal gate or ramp is never taken for a
// pad. A dock-type line counts as a pad only at a known airport whose Surface is 0.
bool IsPadLine(int kind, int type, int airport) {
    if (kind != 0) return false;
    if (type == DeicePadType) return true;
    return type == DockType && airport >= 0 && AirportTable.Surface[airport] == 0;
}

// The rest of a de-icing pad line after its type: truck placement, served
// runways ("/16L") and the raw name words.
void ReadPadLine(double latitude, double longitude, double radius, int heading) {
    // When the table is full the line is still parsed and logged, but into scratch, and Count
    // stays as it is.
    const int index = DdfTable.Count;
    std::snprintf(LogBuffer, sizeof LogBuffer, " DDF(1):%d detected.", index);
    DdfFacility scratch;
    DdfFacility& f = index < DdfMax ? DdfTable.Facilities[index] : scratch;
    std::memset(&f, 0, sizeof f);
    f.Latitude = latitude;
    f.Longitude = longitude;
    f.Heading = heading;
    // A radius below 1 is scaled by 100, so 0.5 becomes 50, while 20 stays 20.
    f.Size = SaturateInt(radius < 1 ? radius * 100 : radius);
    if (index < DdfMax) ++DdfTable.Count;

    char text[128];
    // Without a truck placement the pad gets the default and the line ends here; runways and name
    // are not read.
    if (ReadField(0) == 0) {
        f.TruckPlacement = DefaultTruckPlacement;
        std::snprintf(text, sizeof text, " Default truck placement = %d.", f.TruckPlacement);
        BoundedCat(LogBuffer, sizeof LogBuffer, text);
        FlushLogBuf();
        return;
    }
    int truck = std::atoi(Reader.Token);
    // Placement is held to 0..48; text that is no number reads as 0.
    if (truck < 0) truck = 0;
    if (truck > 48) truck = 48;
    f.TruckPlacement = truck;
    std::snprintf(text, sizeof text, " Truck placement = %d.", truck);
    BoundedCat(LogBuffer, sizeof LogBuffer, text);

    char runways[256] = "";
    char raw[128] = "";
    // Each pass takes one token. Those that start with a slash are runways, the others are parts
    // of the name, and the two may be mixed in any order.
    while (!AtLineEnd()) {
        ReadTokenMax(RT_NODOT | RT_SKIPLEAD | RT_BLANKENDS | RT_KEEPCOLON | RT_KEEPEQUALS, 0);
        StepOver();
        if (Reader.Token[0] == '/') {
            // The slash becomes a blank, so /16L and /34R collect as " 16L 34R". The blank added
            // after the loop closes the list, which leaves every runway between two blanks. A
            // slash on its own is dropped.
            Reader.Token[0] = ' ';
            if (Reader.Token[1]) BoundedCat(runways, 128, Reader.Token);
        } else if (Reader.Token[0]) {
            // Parts are joined without a gap, so the blanks in the final name come from the '_'
            // and '=' that DecodePadName replaces.
            BoundedCat(raw, 66, Reader.Token);
        }
    }
    if (runways[0]) {
        BoundedCat(runways, sizeof runways, " ");
        if (scpy(f.Runways, sizeof f.Runways, runways) == 0) LogMessage("SSF B104");
        char line[200];
        std::snprintf(line, sizeof line, " Runways supported =%s.", f.Runways);
        BoundedCat(LogBuffer, sizeof LogBuffer, line);
    }
    if (raw[0]) {
        char name[128];
        DecodePadName(raw, name, sizeof name);
        if (scpy(f.Name, sizeof f.Name, name) == 0) LogMessage("SSF B103");
        char line[80];
        std::snprintf(line, sizeof line, " DDF name = %s.", f.Name);
        BoundedCat(LogBuffer, sizeof LogBuffer, line);
    }
    FlushLogBuf();
}

// Set by LoadDdfFiles around its call of ProcessDDF, which then copies each line of the first file
// to the log.
bool logDdfLines = false;

} // namespace

// Metres for size classes 0 to 5; a class outside that range gets 28. The result is compared with
// a spot's radius.
int TypicalSpan(int sizeClass) {
    static const int spans[6] = {5, 10, 14, 18, 34, 42};
    return sizeClass >= 0 && sizeClass < 6 ? spans[sizeClass] : 28;
}

// The position in the list plus one is the kind, 1 to 11. A single letter gives 12 to 37, so C is
// 14. Everything else is 0. ParkingName turns these numbers back into words, so both tables must
// keep the same order.
int SpotKindOfWord(const char* word) {
    static const char* const words[] = {"PARK", "PKN", "PKNE", "PKE", "PKSE", "PKS", "PKSW", "PKW", "PKNW", "GATE", "DOCK"};
    for (int i = 0; i < 11; ++i)
        if (std::strcmp(word, words[i]) == 0) return i + 1;
    if (word[0] >= 'A' && word[0] <= 'Z' && word[1] == '\0') return 12 + (word[0] - 'A');
    return 0;
}

// Returns -1 when the profile does not require gates, else the result of LoadG5Spots. De-icing
// pads are not loaded on this path.
int LoadG5(const char* identifier) {
    if (Profile.RequireGate == 0) return -1;
    const int r = LoadG5Spots(identifier, 0);
    if (Aircraft.Rotorcraft) LoadHelipads(identifier);
    if (r == 1) {
        std::snprintf(LogBuffer, sizeof LogBuffer, "Checking for airline gates at %s", identifier);
        FlushLogBuf();
        // The airline codes are tried with 1 first and with 0 only if that does not succeed.
        // Neither outcome changes the value returned.
        if (LoadParking(identifier, 1) != 1) LoadParking(identifier, 0);
    }
    return r;
}

// Returns 1 when spots were loaded, 0 when the airport has none and -1 when the database is not
// available. The spot and fuel counts are cleared before the first return, so spots of the
// previous airport do not survive a 0 or -1. The pad table is cleared only when pads are asked
// for.
int LoadG5Spots(const char* identifier, int withPads) {
    const int airport = LookupAirport(identifier);
    char second[8] = "";
    if (airport >= 0) scpy(second, sizeof second, AirportTable.ListedIcao[airport]);
    FuelSpots.Count = 0;
    ParkingTable.HighestIndex = -1;
    if (withPads) DdfTable.Count = 0;

    if (NoParkingList.Index >= 0) {
        for (int i = 0; i < NoParkingSlots - 1; ++i) {
            const char* listed = NoParkingList.Icao[i];
            if (!listed[0]) continue;
            if (std::strcmp(listed, identifier) == 0 || (second[0] && std::strcmp(listed, second) == 0)) return 0;
        }
    }
    // A failed open below sets the state to 0, so later calls stop here without another try or
    // message until the state is 1 again.
    if (ParkingFileState != 1) return -1;

    if (second[0])
        std::snprintf(LogBuffer, sizeof LogBuffer, "Checking G5 spots at %s / %s", identifier, second);
    else
        std::snprintf(LogBuffer, sizeof LogBuffer, "Checking G5 spots at %s", identifier);
    FlushLogBuf();

    char path[2400];
    RunwayDataPath(path, sizeof path, "G5.csv");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        ParkingFileState = 0;
        LogF("ERROR: Open of G5 pathname (%s) failed", path);
        ReplyDelayed(2, 0, "Parking spot database not loaded.", "", 4, 1);
        return -1;
    }
    LogF("G5 pathname (%s) found", path);

    const bool pads = withPads && Options.EnableDesignatedDeicing == 1;
    bool matched = false;
    while (ReadLine(fp, 512)) {
        if (SkippedLine()) continue;
        if (ReadField(RT_UPPER) == 0) continue;
        if (std::strcmp(Reader.Token, identifier) != 0 && !(second[0] && std::strcmp(Reader.Token, second) == 0)) {
            // The lines of an airport are expected to stand together: the first other identifier
            // after a match ends the read, which saves going through the rest of the file.
            if (matched) break;
            continue;
        }
        matched = true;
        if (ParkingTable.HighestIndex >= ParkingSpotMax - 1) break;
        // The slot is claimed before the fields are read. A line that ends early keeps it, with
        // the missing fields left 0 by the memset; its radius is then 0 unless the line got that
        // far, and GateOK finds it too small for any typical span.
        const int index = ++ParkingTable.HighestIndex;
        ParkingSpot& s = ParkingTable.Spots[index];
        std::memset(&s, 0, sizeof s);

        ReadField(RT_UPPER);
        s.Kind = static_cast<uint16_t>(SpotKindOfWord(Reader.Token));
        if (ReadField(RT_UPPER) == 0) continue;
        s.Number = static_cast<uint16_t>(std::atoi(Reader.Token));
        if (ReadField(RT_UPPER) == 0) continue;
        s.Latitude = std::atof(Reader.Token);
        if (ReadField(RT_UPPER) == 0) continue;
        s.Longitude = std::atof(Reader.Token);
        if (ReadField(RT_UPPER) == 0) continue;
        // Kept as a double until the range check, since a negative or oversized value would no
        // longer show after narrowing to 16 bits. The negated comparison below also catches a
        // radius that is not a number.
        const double radius = std::atof(Reader.Token);
        // A position off the earth or a radius that is no size drops the line.
        if (!std::isfinite(s.Latitude) || !std::isfinite(s.Longitude) || std::fabs(s.Latitude) > 90.0 ||
            std::fabs(s.Longitude) > 180.0 || !(radius >= 0.0 && radius < 65535.0)) {
            LogF("G5 spot %s %d skipped: position %f, %f or radius %f out of range", identifier, s.Number, s.Latitude,
                 s.Longitude, radius);
            // Clears the slot and gives the index back, so the next line reuses it and the table
            // has no hole.
            std::memset(&s, 0, sizeof s);
            --ParkingTable.HighestIndex;
            continue;
        }
        // Adding 0.5 rounds to the nearest metre, so 18.5 is stored as 19.
        s.Radius = SaturateCast<uint16_t>(radius + 0.5);
        if (ReadField(RT_UPPER) == 0) continue;
        const int heading = std::atoi(Reader.Token);
        s.Heading = static_cast<uint16_t>(heading);
        if (ReadField(RT_UPPER) == 0) continue;
        s.Type = static_cast<uint16_t>(std::atoi(Reader.Token));
        // The position is copied to a list of its own, through which GateOK keeps aircraft away
        // from fuel spots. The spot itself also stays in the parking table.
        if (s.Type == FuelSpotType && FuelSpots.Count < ParkingSpotMax) {
            FuelSpots.Latitude[FuelSpots.Count] = s.Latitude;
            FuelSpots.Longitude[FuelSpots.Count] = s.Longitude;
            ++FuelSpots.Count;
        }

        if (pads) {
            scpy(DdfTable.Icao, sizeof DdfTable.Icao, identifier);
            if (IsPadLine(s.Kind, s.Type, airport)) {
                // Position and type sit in the slot that is about to be cleared, so the position
                // is saved first. A pad leaves the parking table and goes to DdfTable instead.
                const double lat = s.Latitude, lon = s.Longitude;
                std::memset(&s, 0, sizeof s);
                --ParkingTable.HighestIndex;
                ReadPadLine(lat, lon, radius, heading);
                continue;
            }
        }

        int codes = 0;
        // The rest of the line holds airline codes, read while at least four characters remain and
        // a code slot is free.
        while (codes < ParkingCodeMax && Reader.Position <= Reader.Length - 4) {
            const int n = ReadField(0);
            // A token shorter than two characters is no code. It is skipped, but if the next field
            // is empty too or the line ends there, the list is finished.
            if (n < 2) {
                const char c = Reader.Line[Reader.Position];
                if (c == ',' || c == '\0' || c == '\r' || c == '\n') break;
                continue;
            }
            MakeUpper(Reader.Token);
            scpy(s.Codes[codes++], ParkingCodeSize, Reader.Token);
        }
    }

    if (scpy(ParkingTable.Icao, sizeof ParkingTable.Icao, identifier) == 0) LogMessage("SSF B102");
    std::fclose(fp);
    // The separate pad files are a fallback for airports whose G5 lines name no pad. They are read
    // through the same Reader, so this has to wait until the G5 loop is done.
    if (pads && DdfTable.Count == 0) LoadDdfFiles(identifier);

    char text[96];
    std::snprintf(LogBuffer, sizeof LogBuffer, "Loaded %d parking spots for %s, file closed.",
                  ParkingTable.HighestIndex + 1, identifier);
    if (FuelSpots.Count > 0) {
        std::snprintf(text, sizeof text, " Loaded %d fuel spots.", FuelSpots.Count);
        BoundedCat(LogBuffer, sizeof LogBuffer, text);
    }
    if (DdfTable.Count > 0 && std::strcmp(DdfTable.Icao, identifier) != 0) {
        std::snprintf(text, sizeof text, " Loaded %d designated deicing facilities.", DdfTable.Count);
        BoundedCat(LogBuffer, sizeof LogBuffer, text);
    }
    FlushLogBuf();

    if (ParkingTable.HighestIndex < 0) {
        // Remembers the airport so that a later load need not search the file again. The index
        // runs round the list, so a new entry replaces an older one once the list is full.
        NoParkingList.Index = (NoParkingList.Index + 1) % NoParkingSlots;
        const int slot = NoParkingList.Index;
        if (scpy(NoParkingList.Icao[slot], sizeof NoParkingList.Icao[slot], identifier) == 0) LogMessage("SSF B101");
        LogF("%s (%d) added to list of airports with no defined parking.", identifier, slot);
        return 0;
    }
    return 1;
}

// Returns 1 after reading the file, even if it lists no pad for the airport, and -1 when the file
// cannot be opened. A failed open sets LoadState to -2, which makes later calls return at once.
int LoadHelipads(const char* identifier) {
    if (HelipadTable.LoadState == -2) return -1;
    char path[2400];
    RunwayDataPath(path, sizeof path, "Helipads.csv");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("ERROR: Open of Helipads.csv pathname (%s) failed", path);
        ReplyDelayed(2, 0, "Helipad database not loaded.", "", 4, 1);
        HelipadTable.LoadState = -2;
        return -1;
    }
    HelipadTable.HighestIndex = -1;
    bool matched = false;
    while (ReadLine(fp, 512)) {
        if (SkippedLine()) continue;
        ReadField(RT_UPPER);
        if (std::strcmp(Reader.Token, identifier) != 0) {
            if (matched) break;
            continue;
        }
        matched = true;
        // Stops before the index could pass the last element of Pads.
        if (HelipadTable.HighestIndex >= HelipadMax - 1) break;
        Helipad& p = HelipadTable.Pads[++HelipadTable.HighestIndex];
        std::memset(&p, 0, sizeof p);
        if (ReadField(RT_UPPER) == 0) continue;
        p.Latitude = std::atof(Reader.Token);
        if (ReadField(RT_UPPER) == 0) continue;
        p.Longitude = std::atof(Reader.Token);
        if (!std::isfinite(p.Latitude) || !std::isfinite(p.Longitude) || std::fabs(p.Latitude) > 90.0 ||
            std::fabs(p.Longitude) > 180.0) {
            LogF("Helipad of %s skipped: position %f, %f out of range", identifier, p.Latitude, p.Longitude);
            // As for parking spots, a bad position clears the slot and returns it for the next
            // line.
            std::memset(&p, 0, sizeof p);
            --HelipadTable.HighestIndex;
            continue;
        }
        bool more = true;
        // The first missing field ends both loops, because more carries over into the second. What
        // was not read stays 0. Values[2] and Values[3] are the pad's sides in feet, as
        // GetNearestSpot compares them.
        for (int i = 0; i < 4 && more; ++i) {
            more = ReadField(RT_UPPER) > 0;
            if (more) p.Values[i] = static_cast<uint16_t>(std::atoi(Reader.Token));
        }
        for (int i = 0; i < 2 && more; ++i) {
            more = ReadField(RT_UPPER) > 0;
            if (more) p.Extra[i] = std::atoi(Reader.Token);
        }
    }
    scpy(HelipadTable.Icao, sizeof HelipadTable.Icao, identifier);
    std::fclose(fp);
    LogF("Loaded %d helipads for %s, file closed", HelipadTable.HighestIndex + 1, identifier);
    return 1;
}

// Returns 1 when a facility was added or the airport has an entry at position 0, 0, which tells
// LoadDdfFiles not to try its next file. Fields come in the order identifier, scenery, BGL,
// latitude, longitude, heading, size, truck placement, name, runways.
int ProcessDDF(FILE* fp, const char* identifier, int airportIndex) {
    if (!fp) return 0;
    const bool known = airportIndex >= 0 && airportIndex < AirportMax;
    const char* listed = known ? AirportTable.ListedIcao[airportIndex] : "";
    const int flags = RT_UPPER | RT_SKIPLEAD;
    int took = 0;
    while (ReadLine(fp, 512)) {
        if (logDdfLines) {
            // The line ending is stripped from a copy, since Reader.Line still has to be parsed.
            char copy[520];
            scpy(copy, sizeof copy, Reader.Line);
            StripCrLf(copy);
            if (copy[0]) LogMessage(copy);
        }
        if (SkippedLine()) continue;
        ReadField(flags);
        if (std::strcmp(Reader.Token, identifier) != 0 && !(listed[0] && std::strcmp(Reader.Token, listed) == 0)) {
            LogMessage("ICAO no match");
            continue;
        }
        // An empty field fits whatever scenery is installed. Otherwise its text must occur in the
        // airport's scenery entry, so one airport can have different pads for different sceneries.
        // The BGL field below works the same way.
        if (ReadField(flags) > 0 && !(known && std::strstr(AirportTable.Scenery[airportIndex], Reader.Token))) {
            LogMessage("DDF fail a");
            continue;
        }
        if (ReadField(flags) > 0 && !(known && std::strstr(AirportTable.Bgl[airportIndex], Reader.Token))) {
            LogMessage("DDF fail b");
            continue;
        }
        if (ReadField(flags) == 0) {
            LogMessage("DDF fail c");
            continue;
        }
        const double lat = std::atof(Reader.Token);
        if (ReadField(flags) == 0) {
            LogMessage("DDF fail d");
            continue;
        }
        const double lon = std::atof(Reader.Token);
        // An entry at 0, 0 means the file settles the matter without a pad: reading stops and the
        // result is 1. With no earlier entry the count stays 0, and LoadDdfFiles then reports that
        // there are none.
        if (lat == 0.0 && lon == 0.0) {
            took = 1;
            break;
        }
        // From here on fields may be missing: heading falls back to 0, size to 36 and truck
        // placement to 0.
        const double heading = ReadField(flags) > 0 ? std::atof(Reader.Token) : 0.0;
        if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90.0 || std::fabs(lon) > 180.0 ||
            !std::isfinite(heading)) {
            LogF("DDF skipped: position %f, %f or heading %f out of range", lat, lon, heading);
            continue;
        }
        const int size = ReadField(flags) > 0 ? std::atoi(Reader.Token) : 36;
        const int truck = ReadField(flags) > 0 ? std::atoi(Reader.Token) : 0;
        char name[512];
        ReadField(flags);
        // The next read overwrites Reader.Token, so the name is copied out first. The runways can
        // stay in the token, as nothing is read before they are stored.
        scpy(name, sizeof name, Reader.Token);
        ReadField(flags);
        if (DdfTable.Count + 1 >= DdfMax) {
            LogMessage("too many DDFs");
            break;
        }
        DdfFacility& f = DdfTable.Facilities[DdfTable.Count];
        std::memset(&f, 0, sizeof f);
        f.Latitude = lat;
        f.Longitude = lon;
        f.Heading = heading;
        f.Size = size;
        f.TruckPlacement = truck;
        // A facility without a name is numbered by its place in the table; with two already loaded
        // it becomes PA03.
        if (name[0])
            scpy(f.Name, sizeof f.Name, name);
        else
            std::snprintf(f.Name, sizeof f.Name, "PA%02d", DdfTable.Count + 1);
        scpy(f.Runways, sizeof f.Runways, Reader.Token);
        ++DdfTable.Count;
        took = 1;
        LogMessage("DDF Processed");
    }
    return took;
}

// Replaces the pad table with the entries of the first file that has any for the airport. If no
// pad is found, or the airport is unknown, on-stand de-icing is switched on as a substitute,
// provided the profile uses the de-icing hazard.
void LoadDdfFiles(const char* identifier) {
    DdfTable.Count = 0;
    LogF("Checking for DDFs at %s", identifier);
    const int airport = LookupAirport(identifier);
    if (airport < 0) {
        std::snprintf(LogBuffer, sizeof LogBuffer, "%s not found in airport database.", identifier);
        FlushLogBuf();
        // Only a setting of 0 is changed, so a choice already made stays as it is.
        if (Profile.HazardDeIce && Options.EnableDeicersOnStand == 0) {
            Options.EnableDeicersOnStand = 4;
            std::snprintf(LogBuffer, sizeof LogBuffer, "On-stand deicing enabled because DDFs could not be found at %s",
                          identifier);
        }
        FlushLogBuf();
        return;
    }

    static const char* const files[2] = {"DDF_user.txt", "DDF_skh.txt"};
    int took = 0;
    // The user's file comes first and hides the second one as soon as ProcessDDF accepts an entry
    // from it.
    for (int i = 0; i < 2 && !took; ++i) {
        char path[2400];
        ConfigPath(path, sizeof path, files[i]);
        FILE* fp = win::OpenFile(path, "r");
        if (!fp) {
            LogF("ERROR: Open of DDF pathname (%s) failed", path);
            continue;
        }
        LogF("DDF pathname (%s) found", path);
        logDdfLines = (i == 0);
        took = ProcessDDF(fp, identifier, airport);
        logDdfLines = false;
        std::fclose(fp);
    }

    char message[96];
    if (DdfTable.Count > 0) {
        std::snprintf(message, sizeof message, "Loaded %d designated deicing facilities.", DdfTable.Count);
        if (scpy(DdfTable.Icao, sizeof DdfTable.Icao, identifier) == 0) LogMessage("SSF E101");
    } else {
        std::snprintf(message, sizeof message, "No designated deicing facilities found.");
        if (Profile.HazardDeIce && Options.EnableDeicersOnStand == 0) {
            Options.EnableDeicersOnStand = 4;
            LogMessage("On-stand deicing enabled due to lack of DDFs here.");
        }
    }
    LogBuffer[0] = '\0';
    BoundedCat(LogBuffer, sizeof LogBuffer, message);
    FlushLogBuf();
}

// Returns 1 for usable, -1 for an invalid index or too small a spot, -2 for too near a fuel spot,
// -3 for occupied and -4 for no traffic data. The traffic check comes first, so -4 says nothing
// about size or fuel, and callers that care must test those themselves.
int GateOK(int spotIndex, int span) {
    if (UsesSimConnectTraffic() ? ScgiList.Count <= 0 : TrafficWord(0) == 0) return -4;
    if (!ValidSpot(spotIndex)) return -1;
    const ParkingSpot& s = ParkingTable.Spots[spotIndex];
    // A span of 0 asks for the typical one of the aircraft's size class. Class 2 gives 14, so a
    // spot with radius 13 is refused.
    if (span == 0) span = TypicalSpan(Aircraft.SizeClass);
    if (s.Radius < span) return -1;
    for (int i = 0; i < FuelSpots.Count; ++i) {
        // Haversine gives nautical miles, so the 70 metre limit is converted to about 0.038 nm. A
        // fuel spot is at distance 0 from its own entry and is refused as well.
        if (Haversine(nullptr, s.Latitude, s.Longitude, FuelSpots.Latitude[i], FuelSpots.Longitude[i]) <=
            70.0 / MetresPerNm)
            return -2;
    }
    if (UsesSimConnectTraffic()) return AIObjectOnSpot(s) >= 0 ? -3 : 1;
    // With FSUIPC data occupancy is tested only on the ground, or for a helicopter still below
    // ProtectionHeight above its initial height. Otherwise 1 means that size and fuel distance
    // fit, not that the spot is empty.
    const bool guarded = Monitor.OnGround ||
                         (Aircraft.Rotorcraft &&
                          ParkingIn.HeightAboveGround - ParkingIn.InitialHeightAboveGround < Options.ProtectionHeight);
    if (guarded && TrafficSlotOnSpot(s) >= 0) return -3;
    return 1;
}

// Asks the simulator to remove the first AI aircraft found on the spot. Returns 1 when the request
// was sent and 0 when the spot is invalid, nobody stands there or the traffic source cannot be
// used. It also sets the countdown to the next gate check.
int GateZap(int spotIndex) {
    if (!ValidSpot(spotIndex)) return 0;
    const ParkingSpot& s = ParkingTable.Spots[spotIndex];
    if (!UsesSimConnectTraffic()) {
        if (TrafficWord(0) == 0) return 0;
        const int slot = TrafficSlotOnSpot(s);
        if (slot < 0 || !SimLink.FsuipcOpen) return 0;
        SimAction(SA_REMOVE_OBJECT, TrafficInt(FsuipcTrafficFirstSlot + slot * FsuipcTrafficSlotSize), 0);
        ParkingIn.GateCheckCountdown = 36;
        return 1;
    }
    const int object = AIObjectOnSpot(s);
    if (object < 0) return 0;
    SimObjectZap(ScgiList.Entries[object].ObjectId);
    ParkingIn.GateCheckCountdown = 36;
    return 1;
}

// Checks the assigned gate and may remove AI traffic from it. Returns 0 without a gate in the
// parking table, 1 after a removal, else GateOK's code. Each path past the gate test sets
// GateCheckCountdown.
int CheckToZap() {
    int chance = Options.Percentzap;
    const int gate = CurrentSpot.GateIndex;
    if (gate < 0 || gate >= ParkingSpotMax) return 0;
    int r = GateOK(gate, 0);
    if (Options.EnableDiscoveryLogging >= 2) LogF("CheckToZap() for GI: %d sees: %d", gate, r);
    char outcome[160];

    if (r == -3 && chance > 0) {
        char name[40];
        ParkingName(gate, name, 0);
        // A ferry flight or a GROUP line in the manifest raises the chance to 100. The manifest is
        // searched over seven legs, with at most 64 lines each.
        if (ParkingIn.SpecialFlags & 8) {
            if (chance < 100) {
                chance = 100;
                LogMessage("Ferry Flight; Zap Chance set to 100!");
            }
        } else {
            bool group = false;
            for (int leg = 0; leg < 7 && !group; ++leg) {
                const int lines = ParkingIn.ManifestCount[leg] < 64 ? ParkingIn.ManifestCount[leg] : 64;
                for (int k = 0; k < lines && !group; ++k) group = std::strcmp(ParkingIn.Manifest[leg][k], "GROUP") == 0;
            }
            if (group) {
                chance = 100;
                LogMessage("GROUP found; Zap Chance set to 100!");
            }
        }
        const int draw = Random(100);
        // With a chance of 40 a draw of 40 still removes the aircraft, while 41 leaves it there.
        if (draw > chance) {
            std::snprintf(outcome, sizeof outcome, "Did not zap AI aircraft at %s because random=%d > percent=%d", name,
                          draw, chance);
            ParkingIn.GateCheckCountdown = 32400;
        } else if (GateZap(gate)) {
            std::snprintf(outcome, sizeof outcome, "Zapped AI Traffic at assigned gate %s", name);
            // After one success the chance stays at 100 for later checks. The countdown set here
            // replaces the shorter one from GateZap.
            Options.Percentzap = 100;
            ParkingIn.GateCheckCountdown = 3240;
            r = 1;
        } else {
            std::snprintf(outcome, sizeof outcome, "Zap failed with AI Traffic at assigned gate %s", name);
            ParkingIn.GateCheckCountdown = 32400;
        }
    } else if (chance > 0) {
        std::snprintf(outcome, sizeof outcome, "GateOK(%d) returned %d for CTZ().", gate, r);
        ParkingIn.GateCheckCountdown = 5400;
    } else {
        std::snprintf(outcome, sizeof outcome, "ZapTraffic not enabled. Good luck in parking!");
        ParkingIn.GateCheckCountdown = 32400;
    }
    // The outcome is a discovery line, as the check's own line is.
    if (Options.EnableDiscoveryLogging >= 2) LogMessage(outcome);
    return r;
}

// Returns the index of a random spot that fits, or -1. A negative spotClass accepts every type, an
// empty code every airline, and span 0 means the typical span. Because of the draw, -1 can also
// come back when fitting spots exist, unless chance is high enough to pass them all.
int FindParkingSpot(int spotClass, const char* code, int chance, int span, int checkOccupancy) {
    if (!code) code = "";
    char alt[12] = "";
    const size_t len = std::strlen(code);
    // Codes with and without a closing X count as the same airline: ABC also finds ABCX, and ABCX
    // also finds ABC.
    if (len == 3) {
        std::snprintf(alt, sizeof alt, "%sX", code);
    } else if (len == 4 && code[3] == 'X') {
        std::memcpy(alt, code, 3);
        alt[3] = '\0';
    }

    // Static to keep two table-sized arrays off the stack; calls must therefore not overlap.
    static int candidates[ParkingSpotMax];
    static int military[ParkingSpotMax];
    int count = 0;
    int militaryCount = 0;
    for (int i = 0; i <= ParkingTable.HighestIndex && i < ParkingSpotMax; ++i) {
        if (checkOccupancy) {
            const int g = GateOK(i, span);
            if (g == -1 || g == -2 || g == -3) continue;
            // Without AI traffic data GateOK stops before the size check.
            if (g == -4 && ParkingTable.Spots[i].Radius < (span ? span : TypicalSpan(Aircraft.SizeClass))) continue;
        }
        const int t = ParkingTable.Spots[i].Type;
        if (spotClass >= 0) {
            if (t == 0 || t == FuelSpotType) continue;
            // Military spots are noted apart from the normal test and are used only if that leaves
            // no candidate, so a spot cannot be entered twice.
            if (t == 6 || t == 7) military[militaryCount++] = i;
            bool fits;
            switch (spotClass) {
            case SPOT_CLASS_CARGO: fits = t == 5; break;
            case SPOT_CLASS_GATE: fits = t >= 8 && t <= 10; break;
            case SPOT_CLASS_GA: fits = t >= 1 && t <= 4; break;
            case SPOT_CLASS_DOCK: fits = t == 11; break;
            default: fits = true; break;
            }
            if (!fits) continue;
        }
        candidates[count++] = i;
    }
    if (count == 0) {
        for (int k = 0; k < militaryCount; ++k) {
            const int t = ParkingTable.Spots[military[k]].Type;
            bool fits;
            // Type 6 serves every class here. Type 7 is open to classes outside 1 to 3 and, within
            // them, to gate and general aviation.
            if (spotClass <= 0 || spotClass > 3)
                fits = true;
            else if (t == 6)
                fits = true;  // cargo, gate and general aviation
            else
                fits = spotClass == SPOT_CLASS_GATE || spotClass == SPOT_CLASS_GA;
            if (fits) candidates[count++] = military[k];
        }
    }

    // The draw is left out when candidates are few, where it could easily reject them all. With a
    // HighestIndex of 40 the limit is 10: nine candidates are taken without a draw, ten are
    // subject to it.
    const bool applyChance = !(count < ParkingTable.HighestIndex / 4);
    // Without the shuffle, spots early in the file would be preferred every time.
    if (count > 1) RandomShuffle(candidates, count);
    for (int k = 0; k < count; ++k) {
        const ParkingSpot& s = ParkingTable.Spots[candidates[k]];
        if (code[0] && !SpotHoldsCode(s, code, alt, ParkingCodeMax)) continue;
        if (applyChance && Random(100) > chance) continue;
        return candidates[k];
    }
    return -1;
}

// Returns a spot index, or -1 when gates are not to be assigned, none are loaded, the aircraft is
// a helicopter or every attempt fails. It only chooses; CurrentSpot is left alone.
int AssignGate(int checkOccupancy) {
    if (!Airline.AssignGates || !Profile.RequireGate || ParkingTable.HighestIndex < 0 || Aircraft.Rotorcraft) return -1;
    const int span = TypicalSpan(Aircraft.SizeClass);
    // A codeshare partner's code takes precedence over the airline's own when it is set and
    // differs.
    const char* code =
        ParkingIn.Codeshare[0] && std::strcmp(ParkingIn.Codeshare, Airline.Code) != 0 ? ParkingIn.Codeshare : Airline.Code;

    int matches = 0;
    int big = 0;
    for (int i = 0; i <= ParkingTable.HighestIndex && i < ParkingSpotMax; ++i) {
        const ParkingSpot& s = ParkingTable.Spots[i];
        if (s.Radius < span) continue;
        if (matches == 0) ++big;
        if (code[0] && SpotHoldsCode(s, code, "", 8)) ++matches;
    }

    // Small or light aircraft go to general aviation whatever the flight type says.
    const int spotClass = Aircraft.SizeClass < 2 || ParkingIn.AircraftWeight < 10000
                              ? SPOT_CLASS_GA
                              : ParkingIn.FlightType;
    struct Try {
        int spotClass;
        bool withCode;
        int chance;  // -1: the computed chance
    };
    if (matches > 0) {
        const int chance = 100 / matches;
        // The demands loosen step by step: first the right class, then any type, each with a
        // rising chance. Four matching spots give a first chance of 25, and the attempts at 100
        // make up for unlucky draws before them.
        const Try tries[] = {{spotClass, true, -1}, {spotClass, true, 100}, {-1, true, -1}, {-1, true, 50}, {-1, true, 100}};
        for (const Try& t : tries) {
            const int r = FindParkingSpot(t.spotClass, code, t.chance < 0 ? chance : t.chance, span, checkOccupancy);
            if (r >= 0) return r;
        }
    }
    // The test for 0 avoids a division by zero when no spot is large enough. From here the airline
    // code is ignored.
    const int chance = big > 0 ? 100 / big : 100;
    const Try tries[] = {{spotClass, false, -1}, {spotClass, false, 50}, {spotClass, false, 100},
                         {3, false, 50},         {3, false, 100},        {-1, false, 100}};
    for (const Try& t : tries) {
        const int r = FindParkingSpot(t.spotClass, "", t.chance < 0 ? chance : t.chance, span, checkOccupancy);
        if (r >= 0) return r;
    }
    return -1;
}

namespace {
void SetCurrentSpotFrom(double lat, double lon) {
    double course = 0;
    // Haversine gives the course from its second position to its first, so the spot goes first to
    // get the true course from the aircraft to the spot.
    const double nm = Haversine(&course, lat, lon, Monitor.AircraftLatitude, Monitor.AircraftLongitude);
    CurrentSpot.Distance = SaturateInt(nm * MetresPerNm);
    CurrentSpot.Course = SaturateInt(course);
}
} // namespace

// Stores the nearest spot's index, distance in metres and true course in CurrentSpot. When nothing
// qualifies GateIndex is -1, while Distance and Course keep their old values, so test GateIndex
// first.
void GetNearestSpot(int onlyFree) {
    CurrentSpot.GateIndex = -1;
    if (ParkingTable.HighestIndex < 0) return;
    const double acLat = Monitor.AircraftLatitude, acLon = Monitor.AircraftLongitude;
    if (Aircraft.Rotorcraft) {
        // Pad sides are in feet, so the span is converted: class 0 has 5 metres, about 16 feet.
        // For pads onlyFree compares size alone and does not look at traffic.
        const int feet = SaturateInt(TypicalSpan(Aircraft.SizeClass) * 3.2808);
        int best = -1;
        double bestDistance = 0;
        for (int i = 0; i <= HelipadTable.HighestIndex && i < HelipadMax; ++i) {
            const Helipad& p = HelipadTable.Pads[i];
            if (onlyFree && !(p.Values[2] >= feet && p.Values[3] >= feet)) continue;
            const double d = Haversine(nullptr, p.Latitude, p.Longitude, acLat, acLon);
            if (best < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        if (best >= 0) {
            // A fixed marker stands in for the index, so CurrentSpot does not tell which pad it
            // was. If no pad qualifies, the search goes on among the parking spots.
            CurrentSpot.GateIndex = HelipadGateIndex;
            SetCurrentSpotFrom(HelipadTable.Pads[best].Latitude, HelipadTable.Pads[best].Longitude);
            return;
        }
    }
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i <= ParkingTable.HighestIndex && i < ParkingSpotMax; ++i) {
        if (onlyFree) {
            const int g = GateOK(i, 0);
            // Code -4 is let through, so without traffic data a spot counts as free.
            if (g == -1 || g == -2 || g == -3) continue;
        }
        const ParkingSpot& s = ParkingTable.Spots[i];
        const double d = Haversine(nullptr, s.Latitude, s.Longitude, acLat, acLon);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0) return;
    CurrentSpot.GateIndex = best;
    SetCurrentSpotFrom(ParkingTable.Spots[best].Latitude, ParkingTable.Spots[best].Longitude);
}

// Number and kind together name a spot, as the same number can occur under several kinds. The
// first match in file order wins.
int GetSpotIndex(int number, int kind) {
    for (int i = 0; i <= ParkingTable.HighestIndex && i < ParkingSpotMax; ++i) {
        const ParkingSpot& s = ParkingTable.Spots[i];
        if (s.Number == number && s.Kind == kind) return i;
    }
    return -1;
}

// Returns the course to the spot, not the distance, which goes to CurrentSpot.Distance. For an
// unknown spot the result is the number of spots loaded, which can look like a course; GateIndex
// of -1 tells the two apart.
int GetSpotDistance(int number, int kind) {
    CurrentSpot.GateIndex = -1;
    const int index = GetSpotIndex(number, kind);
    if (index < 0) return ParkingTable.HighestIndex + 1;
    CurrentSpot.GateIndex = index;
    const ParkingSpot& s = ParkingTable.Spots[index];
    double course = 0;
    const double nm = Haversine(&course, s.Latitude, s.Longitude, Monitor.AircraftLatitude, Monitor.AircraftLongitude);
    CurrentSpot.Distance = SaturateInt(nm * MetresPerNm);
    if (Options.UseMagHeading == 1) {
        // Values of -999 and 0 count as not yet known, so GetMagVarLinked is called to fill
        // GroundMagVar before it is used. A true course of 100 with a variation of 10 then gives
        // 90.
        if (Geo.GroundMagVar == -999.0 || Geo.GroundMagVar == 0.0) GetMagVarLinked();
        course -= Geo.GroundMagVar;
    }
    CurrentSpot.Course = SaturateInt(course);
    return CurrentSpot.Course;
}

// Writes the spot's readable name, or an empty string for an invalid index. The buffer must hold
// at least 32 bytes, the limit used in the last line.
void ParkingName(int spotIndex, char* out, int withType) {
    out[0] = '\0';
    if (!ValidSpot(spotIndex)) return;
    static const char* const kindNames[12] = {"GATE ",    "RAMP ",    "N RAMP ",  "NE RAMP ", "E RAMP ",  "SE RAMP ",
                                              "S RAMP ",  "SW RAMP ", "W RAMP ",  "NW RAMP ", "GATE ",    "DOCK "};
    static const char* const typeNames[12] = {" UNK",  " RPGA", " RPSM", " RPMD", " RPLG", " CRGO",
                                              " MICG", " MICM", " GTSM", " GTMD", " GTHV", " DOCK"};
    const ParkingSpot& s = ParkingTable.Spots[spotIndex];
    char kind[12];
    // Kinds 12 to 37 carry the gate letter: kind 14 with number 7 gives "GATE C7", and with the
    // type wanted and type 8 "GATE C7 GTSM".
    if (s.Kind < 12)
        scpy(kind, sizeof kind, kindNames[s.Kind]);
    else if (s.Kind <= 37)
        std::snprintf(kind, sizeof kind, "GATE %c", 'A' + (s.Kind - 12));
    else
        scpy(kind, sizeof kind, "UNK ");
    const char* suffix = withType ? (s.Type < 12 ? typeNames[s.Type] : " UNK") : "";
    std::snprintf(out, 32, "%s%d%s", kind, s.Number, suffix);
}
