/*
 * Reads flight plans in two forms, "[FLIGHTPLAN]" key lines and XML elements, and keeps the plan
 * being flown up to date. ReadPlanFile fills either the active or the changed half of FlightPlan
 * and refuses a plan without usable positions. LoadFlightPlan then applies altitude limits and
 * runways, while FlightPlanChanged loads a first plan or merges a revision from the next waypoint
 * on. RecalcRoute derives distance, speed and fuel and builds a direct route when no plan is
 * loaded. The functions share FlightPlan, CurrentFlight and the Reader line as global state, so
 * the order of calls matters.
 */
#include "engine/world/flightplan.h"

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/device/messages.h"
#include "engine/groundops/planning.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/geodesy.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/route.h"
#include "engine/world/airports.h"
#include "engine/world/currentflight.h"
#include "engine/world/geodesy.h"
#include "engine/world/schedule.h"
#include "engine/world/vprofile.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The element last read by ReadXmlElement. Each call clears it, so a value has to be copied before
// the next call.
XmlElementState XmlElement;

namespace {

constexpr int PlnLineMax = 1023;

// VOR and NDB waypoints gathered while a plan is read, handed to FindNavAid in one go. HasNdb
// tells it whether NDB rows are worth looking at.
struct NavaidList {
    PlanNavaid Entries[WaypointMax];
    int Count;
    int HasNdb;
};

// Cuts src to size - 1 characters and adds the terminator; a size of 0 or less writes nothing.
// strnlen looks no further than the cut, so a long source is not read to its end.
void Copy(char* dest, int size, const char* src) {
    if (size <= 0) return;
    size_t n = strnlen(src, static_cast<size_t>(size) - 1);
    std::memcpy(dest, src, n);
    dest[n] = '\0';
}

void ClearHeader(PlanHeader& h) {
    std::memset(&h, 0, sizeof h);
    h.PlanType = 1;
    h.RouteType = 1;
}

void ClearWaypointSet(PlanWaypoints& w, int from) {
    for (int i = from; i < WaypointMax; ++i) {
        w.Region[i][0] = w.Airway[i][0] = w.Ident[i][0] = w.IcaoIdent[i][0] = w.Type[i][0] = '\0';
        w.Frequency[i][0] = '\0';
        w.Lat[i] = w.Lon[i] = 0.0;
        w.Altitude[i] = 0;
    }
}

void ClearProfileRow(int i) {
    ProfileColumns& p = FlightPlan.Prof;
    p.LegDistance[i] = p.LegCourse[i] = p.ExpectedAltitude[i] = 0;
    p.LegTime[i] = 0.0;
    p.LegFuel[i] = p.WindDirection[i] = p.WindSpeed[i] = p.Temperature[i] = 0;
    p.Phase[i] = p.PlannedSpeed[i] = p.WindComponent[i] = 0;
    p.Station[i][0] = '\0';
}

// The navaid collection step: VOR and NDB waypoints go to FindNavAid.
void Collect(NavaidList& list, const PlanWaypoints& w, int slot) {
    // Without a navigation-data folder there is no file to search, so nothing is gathered. The
    // slot test also absorbs the -1 of a plan whose first waypoint has not begun.
    if (Options.PathNavdata[0] == '\0' || slot < 0 || slot >= WaypointMax) return;
    if (!std::strchr(w.Type[slot], 'N') && !std::strchr(w.Type[slot], 'V')) return;
    if (list.Count >= WaypointMax) return;
    PlanNavaid& e = list.Entries[list.Count++];
    e.Waypoint = slot;
    Copy(e.Ident, 10, w.Ident[slot]);
    // Two bytes hold one letter and the terminator. FindNavAid looks for its row's kind in this
    // text, so the type letter has to come first.
    Copy(e.Kind, 2, w.Type[slot]);
    e.Lon = w.Lon[slot];
    e.Lat = w.Lat[slot];
    if (std::strchr(w.Type[slot], 'N')) list.HasNdb = 1;
}

// One value of a "[FLIGHTPLAN]" line; the read position is on the value.
// Leaves the position after the separator.
void PlnValue(char* out, int size) {
    ReadTokenMax(0, size > 512 ? 512 : size);
    Copy(out, size, Reader.Token);
    if (Reader.Line[Reader.Position] == ',') ++Reader.Position;
}

// A value that may be empty: a "," right at the position marks it, and
// the character after that "," is passed over.
void PlnOptionalValue(char* out, int size) {
    // In ", KSEA, A" the first value is empty: the position passes the comma and the blank and
    // then stands on K.
    if (Reader.Line[Reader.Position] == ',') {
        out[0] = '\0';
        ++Reader.Position;
        if (Reader.Line[Reader.Position] != '\0') ++Reader.Position;
        return;
    }
    PlnValue(out, size);
}

void NormalizedValue(char* out, int size, bool optional) {
    char raw[512];
    if (optional)
        PlnOptionalValue(raw, sizeof raw);
    else
        PlnValue(raw, sizeof raw);
    NormalizeWaypoint(out, size, raw);
}

double PositionValue(bool upper) {
    char raw[512];
    char clean[512];
    PlnValue(raw, sizeof raw);
    if (upper) MakeUpper(raw);
    NormalizeWaypoint(clean, sizeof clean, raw);
    return ParseLatLong(clean);
}

// Handles one "key=value" line of the "[FLIGHTPLAN]" form; an unknown key is ignored. Waypoint
// lines rely on what came before them: the APPVERSION line has to stand earlier in the file, since
// it selects their field layout.
void ReadFs2004Line(PlanHeader& h, int* cruise2, PlanWaypoints& w, int& count, int& appVersion, bool keepAltitude,
                    NavaidList& navaids) {
    ReadToken(RT_KEY);
    char key[512];
    Copy(key, sizeof key, Reader.Token);
    if (Reader.Line[Reader.Position] == '=') ++Reader.Position;
    char text[512];
    if (!std::strcmp(key, "APPVERSION")) {
        PlnValue(text, sizeof text);
        appVersion = std::atoi(text);
    } else if (!std::strcmp(key, "TITLE")) {
        PlnValue(h.Title, sizeof h.Title);
    } else if (!std::strcmp(key, "DESCRIPTION")) {
        PlnValue(h.Description, sizeof h.Description);
    } else if (!std::strcmp(key, "DEPARTURE_NAME")) {
        PlnValue(h.DepartureName, sizeof h.DepartureName);
    } else if (!std::strcmp(key, "DESTINATION_NAME")) {
        PlnValue(h.DestinationName, sizeof h.DestinationName);
    } else if (!std::strcmp(key, "TYPE")) {
        PlnValue(text, sizeof text);
        MakeUpper(text);
        TrimBlanks(text);
        if (!std::strcmp(text, "IFR")) h.PlanType = 2;
    } else if (!std::strcmp(key, "ROUTETYPE")) {
        PlnValue(text, sizeof text);
        h.RouteType = std::atoi(text);
    } else if (!std::strcmp(key, "CRUISING_ALTITUDE")) {
        PlnValue(text, sizeof text);
        h.CruisingAltitude = std::atoi(text);
        if (cruise2) *cruise2 = h.CruisingAltitude;
    } else if (!std::strcmp(key, "DEPARTURE_ID") || !std::strcmp(key, "DESTINATION_ID")) {
        // Both keys begin with DE, so the third letter decides between departure and destination.
        const bool dep = key[1] == 'E' && key[2] == 'P';
        char id[512];
        PlnValue(id, sizeof id);
        TrimBlanks(id);
        Copy(dep ? h.DepartureId : h.DestinationId, 16, id);
        const double lat = PositionValue(false);
        const double lon = PositionValue(false);
        PlnValue(text, sizeof text);  // altitude, not kept
        if (dep) {
            h.DepartureLat = lat;
            h.DepartureLon = lon;
        } else {
            h.DestinationLat = lat;
            h.DestinationLon = lon;
        }
    } else if (!std::strncmp(key, "WAYPOINT.", 9)) {
        // WAYPOINT.12 gives slot 12. A suffix that does not start with a digit, or a number
        // outside the table, leaves the plan unchanged.
        const char* digits = key + 9;
        if (!std::isdigit(static_cast<unsigned char>(*digits))) return;
        const int n = std::atoi(digits);
        if (n < 0 || n >= WaypointMax) return;
        // count holds the highest slot seen and starts at -1; ReadPlanFile adds one to make it a
        // number of waypoints.
        if (n > count) count = n;
        // Without an application version a waypoint has only ident and type before its position.
        // Otherwise region, ident, airway, ICAO ident and type come first, and region and airway
        // may be empty.
        if (appVersion == 0) {
            NormalizedValue(w.Ident[n], sizeof w.Ident[n], false);
            NormalizedValue(w.Type[n], sizeof w.Type[n], false);
        } else {
            NormalizedValue(w.Region[n], sizeof w.Region[n], true);
            NormalizedValue(w.Ident[n], sizeof w.Ident[n], false);
            NormalizedValue(w.Airway[n], sizeof w.Airway[n], true);
            NormalizedValue(w.IcaoIdent[n], sizeof w.IcaoIdent[n], false);
            NormalizedValue(w.Type[n], sizeof w.Type[n], false);
        }
        w.Lat[n] = PositionValue(false);
        w.Lon[n] = PositionValue(false);
        char alt[512];
        NormalizedValue(alt, sizeof alt, false);
        if (keepAltitude) w.Altitude[n] = std::atoi(alt);
        Collect(navaids, w, count);
    }
}

// "lat,lon,alt" of an LLA or WorldPosition value.
void SplitPosition(const char* value, double* lat, double* lon, int* alt) {
    // SetLine replaces the shared Reader line, so the rest of the plan line is lost.
    // ReadXmlPlanElement returns false after calling this, so that ReadPlanFile goes on with the
    // next line.
    char buf[256];
    Copy(buf, sizeof buf, value);
    SetLine(buf);
    char part[512];
    char clean[512];
    ReadTokenMax(RT_UPPER | RT_KEEPCOLON | RT_KEEPEQUALS, 256);
    Copy(part, sizeof part, Reader.Token);
    NormalizeWaypoint(clean, sizeof clean, part);
    *lat = ParseLatLong(clean);
    if (Reader.Line[Reader.Position] == ',') ++Reader.Position;
    ReadTokenMax(RT_UPPER | RT_KEEPCOLON | RT_KEEPEQUALS, 256);
    Copy(part, sizeof part, Reader.Token);
    NormalizeWaypoint(clean, sizeof clean, part);
    *lon = ParseLatLong(clean);
    if (Reader.Line[Reader.Position] == ',') ++Reader.Position;
    ReadTokenMax(RT_UPPER | RT_KEEPCOLON | RT_KEEPEQUALS, 256);
    if (alt) *alt = std::atoi(Reader.Token);
    // The value replaces the line being scanned: nothing more is read of it.
    SetLine("");
}

// What an XML plan gave beyond its values: the positions of the newest
// generation's plans may be missing.
struct XmlPositions {
    // False means that the plan gave no position. The value 0.0 alone could not show that, as 0 is
    // a valid latitude and longitude.
    bool Departure = false;
    bool Destination = false;
    bool Waypoint[WaypointMax] = {};
    // A runway waypoint names its airport here (or is of the runway type):
    // the first and last of the newest plans are the runways, not airports.
    char Airport[WaypointMax][8] = {};
    bool Runway[WaypointMax] = {};
};

// Returns false when the rest of the line must not be scanned.
bool ReadXmlPlanElement(PlanHeader& h, int* cruise2, PlanWaypoints& w, int& count, bool active,
                        NavaidList& navaids, XmlPositions& seen) {
    // Stores one element. Before the first ATCWaypoint, count is -1 and only header elements are
    // taken; after it, waypoint elements go to slot count. Tags are compared exactly, and a
    // closing tag begins with '/', so it matches nothing.
    const char* tag = XmlElement.Tag;
    const char* value = XmlElement.Value;
    if (!std::strcmp(tag, "Title")) {
        Copy(h.Title, 256, value);
    } else if (!std::strcmp(tag, "Descr")) {
        Copy(h.Description, 256, value);
    } else if (!std::strcmp(tag, "DepartureName")) {
        Copy(h.DepartureName, 256, value);
    } else if (!std::strcmp(tag, "DestinationName")) {
        Copy(h.DestinationName, 256, value);
    } else if (!std::strcmp(tag, "DeparturePosition")) {
        if (active && Options.DisplayDepartureParkingName) Copy(FlightPlan.DepartureParking, 80, value);
    } else if (!std::strcmp(tag, "FPType")) {
        h.PlanType = !std::strcmp(value, "IFR") ? 2 : 1;
    } else if (!std::strcmp(tag, "RouteType")) {
        h.RouteType = !std::strcmp(value, "HighAlt") ? 3 : 1;
    } else if (!std::strcmp(tag, "CruisingAlt")) {
        h.CruisingAltitude = std::atoi(value);
        if (cruise2) *cruise2 = h.CruisingAltitude;
    } else if (!std::strcmp(tag, "DepartureID")) {
        Copy(h.DepartureId, 16, value);
    } else if (!std::strcmp(tag, "DestinationID")) {
        Copy(h.DestinationId, 16, value);
    } else if (!std::strcmp(tag, "DepartureLLA")) {
        SplitPosition(value, &h.DepartureLat, &h.DepartureLon, nullptr);
        seen.Departure = true;
        return false;
    } else if (!std::strcmp(tag, "DestinationLLA")) {
        SplitPosition(value, &h.DestinationLat, &h.DestinationLon, nullptr);
        seen.Destination = true;
        return false;
    } else if (!std::strcmp(tag, "ATCWaypoint")) {
        // A new waypoint begins, so the fields of the one before it are complete and it can be
        // offered as a navaid. Collect turns down the -1 of the first call.
        Collect(navaids, w, count);
        if (count + 1 >= WaypointMax) {
            // A count of WaypointMax fails the range test below, so the elements of further
            // waypoints are not written into the last slot.
            count = WaypointMax;  // later waypoints are not stored
            return true;
        }
        ++count;
        char id[256];
        Copy(id, sizeof id, XmlElement.AttrValue[0]);
        NormalizeWaypoint(w.Ident[count], sizeof w.Ident[count], id);
    } else if (count >= 0 && count < WaypointMax) {
        if (!std::strcmp(tag, "ICAOIdent")) {
            Copy(w.IcaoIdent[count], 8, value);
            // Newer planners write no id attribute: the name is only here.
            if (w.Ident[count][0] == '\0') {
                char id[256];
                Copy(id, sizeof id, value);
                NormalizeWaypoint(w.Ident[count], sizeof w.Ident[count], id);
            }
        } else if (!std::strcmp(tag, "ICAORegion")) {
            Copy(w.Region[count], 32, value);
        } else if (!std::strcmp(tag, "ATCAirway")) {
            Copy(w.Airway[count], 32, value);
        } else if (!std::strcmp(tag, "ICAOAirport")) {
            Copy(seen.Airport[count], sizeof seen.Airport[count], value);
        } else if (!std::strcmp(tag, "ATCWaypointType")) {
            if (!std::strcmp(value, "Runway")) seen.Runway[count] = true;
            // Other code tests these letters: Collect looks for N and V, PlaceByIdent for A. Other
            // types, Runway among them, are kept as an empty text.
            const char* t = "";
            if (!std::strcmp(value, "VOR"))
                t = "V";
            else if (!std::strcmp(value, "NDB"))
                t = "N";
            else if (!std::strcmp(value, "Intersection"))
                t = "I";
            else if (!std::strcmp(value, "Airport"))
                t = "A";
            Copy(w.Type[count], 8, t);
        } else if (!std::strcmp(tag, "WorldPosition")) {
            int alt = 0;
            SplitPosition(value, &w.Lat[count], &w.Lon[count], &alt);
            if (active) w.Altitude[count] = alt;
            seen.Waypoint[count] = true;
            return false;
        }
    }
    return true;
}

bool PlaceOnEarth(double lat, double lon) {
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0;
}

// A column of wpNavAID.txt: up to width characters or a stop character.
void NavColumn(char* out, int size, int width, bool skipBlanks) {
    if (skipBlanks)
        while (Reader.Line[Reader.Position] == ' ' || Reader.Line[Reader.Position] == '\t') ++Reader.Position;
    ReadTokenMax(0, width + 1);
    Copy(out, size, Reader.Token);
    RemoveTrailingBlanks(out);
}

struct NavRow {
    char Name[32], Ident[16], Kind[16], Lat[16], Lon[16], Freq[16], Class[4];
};

// The columns of the current line of wpNavAID.txt; false for a line too
// short to use.
bool ReadNavRow(NavRow& r) {
    // The columns have to be read in file order, because each starts where the one before ended.
    // Position and frequency are taken with their blanks, which keeps the later columns aligned,
    // and are trimmed only afterwards.
    NavColumn(r.Name, sizeof r.Name, 24, false);
    NavColumn(r.Ident, sizeof r.Ident, 5, true);
    NavColumn(r.Kind, sizeof r.Kind, 4, true);
    NavColumn(r.Lat, sizeof r.Lat, 10, false);
    NavColumn(r.Lon, sizeof r.Lon, 11, false);
    NavColumn(r.Freq, sizeof r.Freq, 6, false);
    NavColumn(r.Class, sizeof r.Class, 1, true);
    TrimBlanks(r.Lat);
    TrimBlanks(r.Lon);
    TrimBlanks(r.Freq);
    return std::strlen(r.Name) >= 2 && std::strlen(r.Ident) >= 2 && std::strlen(r.Kind) >= 2 &&
           std::strlen(r.Lat) >= 2 && std::strlen(r.Lon) >= 2 && std::strlen(r.Freq) >= 2;
}

// wpNavAID.txt under the navigation-data folder; null when none is set or
// the file cannot be opened.
FILE* OpenNavaidList(char* path, int size) {
    path[0] = '\0';
    if (std::strlen(Options.PathNavdata) < 3) return nullptr;
    BoundedCat(path, size, Options.PathNavdata);
    BoundedCat(path, size, "\\Navdata\\wpNavAID.txt");
    return win::OpenFile(path, "r");
}

const char* WaypointName(const PlanWaypoints& w, int i) { return w.Ident[i][0] ? w.Ident[i] : w.IcaoIdent[i]; }

// lat and lon are written only on success, so what the caller held before survives a failed
// lookup.
bool AirportPosition(const char* icao, double* lat, double* lon) {
    const int i = FindIcao(icao);
    if (i < 0 || i >= AirportTable.Count || !PlaceOnEarth(AirportTable.Lat[i], AirportTable.Lon[i])) return false;
    *lat = AirportTable.Lat[i];
    *lon = AirportTable.Lon[i];
    return true;
}

// Plans of the newest generation name their waypoints by ident only. Each
// is placed from the airport table or the navaid list (airports first for
// an airport waypoint, navaids first for the others); of several navaids
// with the ident the one nearest the waypoint before wins (the departure
// for the first). Returns the first waypoint left without a position, or -1.
int PlaceByIdent(PlanWaypoints& w, int count, XmlPositions& seen, double fromLat, double fromLon, bool fromKnown) {
    constexpr int CandidateMax = 4;
    struct Candidates {
        int Count = 0;
        double Lat[CandidateMax], Lon[CandidateMax];
    };
    // The file is read once for all waypoints, and rows are gathered before anything is placed:
    // the choice among several depends on the position of the waypoint before, which may not be
    // known yet. Up to four rows per waypoint are kept, in file order.
    std::vector<Candidates> found(static_cast<size_t>(count));
    bool wanted = false;
    for (int i = 0; i < count; ++i) wanted = wanted || !seen.Waypoint[i];
    if (!wanted) return -1;
    char path[600];
    if (FILE* fp = OpenNavaidList(path, sizeof path)) {
        if (ReadLine(fp, 511)) {
            while (ReadLine(fp, 511)) {
                if (Reader.Line[0] == ';' || Reader.Line[0] == '\r' || Reader.Line[0] == '\n') continue;
                NavRow row;
                if (!ReadNavRow(row)) continue;
                const double lat = std::atof(row.Lat), lon = std::atof(row.Lon);
                if (!PlaceOnEarth(lat, lon)) continue;
                for (int i = 0; i < count; ++i) {
                    Candidates& c = found[static_cast<size_t>(i)];
                    if (seen.Waypoint[i] || c.Count >= CandidateMax || std::strcmp(WaypointName(w, i), row.Ident) != 0)
                        continue;
                    c.Lat[c.Count] = lat;
                    c.Lon[c.Count] = lon;
                    ++c.Count;
                }
            }
        }
        std::fclose(fp);
    }
    // Distance decides only when a position to measure from is known; otherwise the first row in
    // the file is taken.
    auto fromNavaids = [&](int i) {
        const Candidates& c = found[static_cast<size_t>(i)];
        if (c.Count == 0) return false;
        int best = 0;
        if (fromKnown) {
            double bestDistance = 0.0;
            for (int k = 0; k < c.Count; ++k) {
                const double d = Haversine(nullptr, fromLat, fromLon, c.Lat[k], c.Lon[k]);
                if (k == 0 || d < bestDistance) {
                    bestDistance = d;
                    best = k;
                }
            }
        }
        w.Lat[i] = c.Lat[best];
        w.Lon[i] = c.Lon[best];
        return true;
    };
    auto fromAirports = [&](int i) { return AirportPosition(WaypointName(w, i), &w.Lat[i], &w.Lon[i]); };
    for (int i = 0; i < count; ++i) {
        if (!seen.Waypoint[i]) {
            const bool airport = std::strchr(w.Type[i], 'A') != nullptr;
            // The order of the two lookups settles idents found in both lists; the || stops at the
            // first that succeeds.
            const bool placed =
                airport ? (fromAirports(i) || fromNavaids(i)) : (fromNavaids(i) || fromAirports(i));
            if (!placed) return i;
            seen.Waypoint[i] = true;
        }
        // Each waypoint becomes the starting point for the next, whether its position came from
        // the plan or was found here.
        fromLat = w.Lat[i];
        fromLon = w.Lon[i];
        fromKnown = true;
    }
    return -1;
}

// The waypoint of an airport id: the first (departure) or last one whose
// ident or ICAO ident is the id; -1 none.
int AirportWaypoint(const PlanWaypoints& w, int count, const char* id, bool last) {
    if (!id[0]) return -1;
    for (int k = 0; k < count; ++k) {
        // Searching from the end for the destination matters when the same airport starts and ends
        // the plan: with KSEA in slots 0 and 5, the departure gets 0 and the destination 5.
        const int i = last ? count - 1 - k : k;
        if (!std::strcmp(w.Ident[i], id) || !std::strcmp(w.IcaoIdent[i], id)) return i;
    }
    return -1;
}

// The runway waypoint of an airport id: the first (departure) or last one
// whose airport is the id, else the first or last waypoint when it is a
// runway of no other airport (of the runway type, or an ident "RW" and a
// digit); -1 none.
int RunwayWaypoint(const PlanWaypoints& w, int count, const XmlPositions& seen, const char* id, bool last) {
    if (!id[0] || count <= 0) return -1;
    for (int k = 0; k < count; ++k) {
        const int i = last ? count - 1 - k : k;
        if (!std::strcmp(seen.Airport[i], id)) return i;
    }
    // Only the end waypoint is tried when none names the airport: "RW16L" in the first slot can
    // serve as the departure's runway, but not if its airport field names another airport.
    const int end = last ? count - 1 : 0;
    const char* name = WaypointName(w, end);
    const bool runway =
        seen.Runway[end] || (name[0] == 'R' && name[1] == 'W' && std::isdigit(static_cast<unsigned char>(name[2])));
    return runway && !seen.Airport[end][0] ? end : -1;
}

// Plans of the newest generation may carry no departure and destination
// lines, and sometimes no waypoint positions: the airports take the
// positions of their waypoints or of the airport table, the waypoints those
// of the airport table or the navaid list. Empty when the plan is usable,
// else the reason it is not; detail names the airport or waypoint.
const char* MissingXmlPosition(PlanHeader& h, PlanWaypoints& w, int count, XmlPositions& seen, char* detail,
                               int size) {
    detail[0] = '\0';
    // The sources are tried in order: a position from the plan, the waypoint named like the
    // airport, the airport table, and last the runway waypoint. lat and lon are references into
    // the header, so a find is stored at once.
    auto placeAirport = [&](bool departure) {
        const char* id = departure ? h.DepartureId : h.DestinationId;
        double& lat = departure ? h.DepartureLat : h.DestinationLat;
        double& lon = departure ? h.DepartureLon : h.DestinationLon;
        if (departure ? seen.Departure : seen.Destination) return true;
        const int i = AirportWaypoint(w, count, id, !departure);
        if (i >= 0 && seen.Waypoint[i]) {
            lat = w.Lat[i];
            lon = w.Lon[i];
            return true;
        }
        if (id[0] && AirportPosition(id, &lat, &lon)) return true;
        // The newest plans begin and end at the airports' runways.
        const int r = RunwayWaypoint(w, count, seen, id, !departure);
        if (r >= 0 && seen.Waypoint[r]) {
            lat = w.Lat[r];
            lon = w.Lon[r];
            return true;
        }
        if (id[0]) std::snprintf(detail, size, " (%s)", id);
        return false;
    };
    // The departure first: it is where the search for the first waypoint's
    // navaid starts.
    const bool departureKnown = placeAirport(true);
    const int unplaced = PlaceByIdent(w, count, seen, h.DepartureLat, h.DepartureLon, departureKnown);
    if (unplaced >= 0) {
        std::snprintf(detail, size, " (%d %s)", unplaced, WaypointName(w, unplaced));
        return "a waypoint has no position";
    }
    // The second try can succeed where the first failed, since PlaceByIdent may meanwhile have
    // placed the departure's waypoint or runway.
    if (!departureKnown && !placeAirport(true)) return "the departure has no position";
    if (!placeAirport(false)) return "the destination has no position";
    return "";
}

// Reads either form into the given buffers; the waypoint count read, or -1
// when the file is missing or empty.
int ReadPlanFile(const char* path, bool active, NavaidList& navaids) {
    // References select the half of FlightPlan to fill, so the rest of the function serves both
    // plans. A changed plan has no second cruise altitude to keep, hence the null pointer.
    PlanHeader& h = active ? FlightPlan.Active : FlightPlan.Changed;
    PlanWaypoints& w = active ? FlightPlan.Wp : FlightPlan.ChangedWp;
    int* cruise2 = active ? &FlightPlan.CruisingAltitudeCopy : nullptr;
    LogF(active ? "Opening FlightPlan: %s" : "Opening Changed FlightPlan: %s", path);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogMessage(active ? "FlightPlan not found." : "Changed FlightPlan not found.");
        return -1;
    }
    // Clearing waits until the file has been opened: a missing file leaves the plan in use
    // untouched, whereas an empty or refused one has already displaced it. ClearPlan empties the
    // name, so path and name are set after it.
    if (active) {
        ClearPlan();
        Copy(FlightPlan.Path, sizeof FlightPlan.Path, path);
        ExtractPlnName(path);
    } else {
        ClearChangedPlan();
        Copy(FlightPlan.ChangedFileName, sizeof FlightPlan.ChangedFileName, path);
    }
    if (!ReadLine(fp, PlnLineMax)) {
        std::fclose(fp);
        LogMessage(active ? "FlightPlan appears empty." : "Changed FlightPlan appears empty.");
        return -1;
    }
    // A plan left unusable is cleared again, so no half-read waypoint
    // stays; its airports and cruise level are kept for the direct route.
    auto refuse = [&](const char* reason, const char* detail) {
        std::fclose(fp);
        LogF(active ? "FlightPlan not read: %s%s." : "Changed FlightPlan not read: %s%s.", reason, detail);
        char departure[16], destination[16];
        Copy(departure, sizeof departure, h.DepartureId);
        Copy(destination, sizeof destination, h.DestinationId);
        const int cruise = h.CruisingAltitude;
        const int cruiseCopy = cruise2 ? *cruise2 : 0;
        if (active) {
            ClearPlan();
            Copy(FlightPlan.Path, sizeof FlightPlan.Path, path);
            ExtractPlnName(path);
        } else {
            ClearChangedPlan();
            Copy(FlightPlan.ChangedFileName, sizeof FlightPlan.ChangedFileName, path);
        }
        Copy(h.DepartureId, sizeof h.DepartureId, departure);
        Copy(h.DestinationId, sizeof h.DestinationId, destination);
        h.CruisingAltitude = cruise;
        if (cruise2) *cruise2 = cruiseCopy;
        return -1;
    };
    // The first line decides the form. In the XML form its content is not used any further, and a
    // line without a leading '[' is enough to be taken as XML.
    ReadToken(RT_KEY);
    const bool fs2004 = !std::strcmp(Reader.Token, "[FLIGHTPLAN]");
    // Another planner's own "[...]" form is neither of the two.
    if (!fs2004 && Reader.Token[0] == '[') {
        char form[64];
        Copy(form, sizeof form, Reader.Token);
        return refuse("unknown form ", form);
    }
    XmlPositions seen;
    int count = -1;
    int appVersion = 0;
    while (ReadLine(fp, PlnLineMax)) {
        if (fs2004) {
            if (Reader.Line[0] == ';' || Reader.Line[0] == '\r' || Reader.Line[0] == '\n' || Reader.Line[0] == '\0')
                continue;
            ReadFs2004Line(h, cruise2, w, count, appVersion, active, navaids);
        } else {
            if (Reader.Length < 3) continue;
            // A line can hold several elements. Scanning ends when none is left, when a position
            // value has replaced the Reader line, or after an element without a value, such as a
            // container's opening tag.
            for (;;) {
                const int r = ReadXmlElement();
                if (r < 0) break;
                if (!ReadXmlPlanElement(h, cruise2, w, count, active, navaids, seen)) break;
                if (r < 1) break;
            }
        }
    }
    // Turns the last slot used into a number of waypoints; a file without any gives 0. The XML
    // reader leaves count at WaypointMax when the table is full, so the sum has to be capped.
    ++count;
    if (count > WaypointMax) count = WaypointMax;
    if (count == 0) return refuse("no waypoints", "");
    char detail[64];
    if (!fs2004) {
        const char* missing = MissingXmlPosition(h, w, count, seen, detail, sizeof detail);
        if (missing[0]) return refuse(missing, detail);
        // A navaid collected before its waypoint was placed by ident holds
        // no position yet; its frequency is looked for near the placed one.
        for (int k = 0; k < navaids.Count; ++k) {
            PlanNavaid& e = navaids.Entries[k];
            if (e.Waypoint < 0 || e.Waypoint >= count) continue;
            e.Lat = w.Lat[e.Waypoint];
            e.Lon = w.Lon[e.Waypoint];
        }
    }
    for (int i = 0; i < count; ++i)
        if (!PlaceOnEarth(w.Lat[i], w.Lon[i])) {
            std::snprintf(detail, sizeof detail, " (%d %s)", i, w.Ident[i]);
            return refuse("a waypoint position is out of range", detail);
        }
    if (!PlaceOnEarth(h.DepartureLat, h.DepartureLon) || !PlaceOnEarth(h.DestinationLat, h.DestinationLon))
        return refuse("an airport position is out of range", "");
    std::fclose(fp);
    char text[512];
    Copy(text, sizeof text, active ? "Flight Plan read: " : "New Flight Plan read: ");
    for (int i = 0; i < count; ++i) {
        if (i) BoundedCatEx(text, sizeof text, " ", 1);
        BoundedCatEx(text, sizeof text, w.Ident[i], 1);
    }
    LogMessage(text);
    return count;
}

bool Contains(const char* text, const char* part) { return part[0] && std::strstr(text, part) != nullptr; }

} // namespace

// --- Element and position texts --------------------------------------------

int ReadXmlElement() {
    // Splits the next element off the Reader line. "<ICAOIdent>SEA</ICAOIdent>" gives tag
    // ICAOIdent, value SEA and result 3; "<ATCWaypoint id="SEA">" gives SEA as the value of the
    // attribute id and result 0. -1 means that no element is left or that it ran past the first
    // 256 characters; XmlElement may then be partly filled, so callers must go by the result.
    std::memset(&XmlElement, 0, sizeof XmlElement);
    const char* line = Reader.Line;
    int p = Reader.Position;
    auto endOfLine = [&](int at) { return line[at] == '\0' || line[at] == '\r' || line[at] == '\n'; };
    while (line[p] != '<') {
        if (endOfLine(p) || p >= 256) {
            Reader.Position = p;
            return -1;
        }
        ++p;
    }
    ++p;
    int n = 0;
    while (!endOfLine(p) && line[p] != '>' && line[p] != ' ' && n < 255) XmlElement.Tag[n++] = line[p++];
    if (line[p] == ' ') {
        ++p;
        n = 0;
        while (!endOfLine(p) && line[p] != '=' && line[p] != '>' && n < 255) {
            if (line[p] != '"') XmlElement.AttrName[0][n++] = line[p];
            ++p;
        }
        if (line[p] == '=') ++p;
        n = 0;
        if (line[p] == '"') {
            // A quoted value is whole with its blanks (a user waypoint's
            // "User Waypoint").
            ++p;
            while (!endOfLine(p) && line[p] != '"' && n < 255) XmlElement.AttrValue[0][n++] = line[p++];
            if (line[p] == '"') ++p;
        }
        while (!endOfLine(p) && line[p] != '>' && line[p] != ' ' && line[p] != '\t' && n < 255) {
            if (line[p] != '"') XmlElement.AttrValue[0][n++] = line[p];
            ++p;
        }
        XmlElement.AttrCount = 1;
        // Further attributes are passed over.
        while (!endOfLine(p) && line[p] != '>') ++p;
    }
    if (p > 255) {
        Reader.Position = p;
        return -1;
    }
    if (line[p] == '>') ++p;
    n = 0;
    while (!endOfLine(p) && line[p] != '<' && n < 255) XmlElement.Value[n++] = line[p++];
    while (!endOfLine(p) && line[p] != '>') ++p;
    // The tag after the value is taken to be the closing one and was passed over unread, so a
    // container's opening tag has to stand alone on its line.
    if (line[p] == '>') ++p;
    Reader.Position = p;
    if (p > 256) return -1;
    return n;
}

// Understands three spellings. "N47* 25.89" is 47 + 25.89 / 60 = 47.4315. With a degree sign and
// "25 53.4" after it, 47 + 25 / 60 + 53.4 / 3600 gives the same 47.4315. Anything else is read as
// a plain signed number. S and W make the first two negative. Null or blank text gives 0.0.
double ParseLatLong(const char* text) {
    if (!text) return 0.0;
    while (*text == ' ') ++text;
    if (!*text) return 0.0;
    const char hemisphere = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    const double degrees = std::atoi(text + 1);
    double result;
    if (const char* star = std::strchr(text, '*')) {
        result = degrees + std::atof(star + 1) / 60.0;
    } else if (std::strchr(text, '\xB0')) {
        // B0 is the degree sign in Windows-1252 and also the second byte of its UTF-8 form, so
        // either encoding comes here. Minutes and seconds are found by the blanks before them;
        // atof stops at a quote mark after the digits.
        const char* b1 = std::strchr(text, ' ');
        if (!b1) return -1.0;
        const char* b2 = std::strchr(b1 + 1, ' ');
        if (!b2) return -1.0;
        result = degrees + std::atof(b1 + 1) / 60.0 + std::atof(b2 + 1) / 3600.0;
    } else {
        return std::atof(text);
    }
    if (hemisphere == 'S' || hemisphere == 'W') result = -result;
    return result;
}

// Cleans a waypoint text in place and then copies it without quote marks. source is changed, so
// callers hand over a scratch buffer. Leading blanks go first, because the later tests look at the
// first characters.
void NormalizeWaypoint(char* target, int targetSize, char* source) {
    size_t lead = 0;
    while (source[lead] == ' ' || source[lead] == '\t') ++lead;
    if (lead) std::memmove(source, source + lead, std::strlen(source + lead) + 1);
    if (source[0] == '*' && source[1] == 'R' && source[2] == 'W')
        std::memmove(source, source + 1, std::strlen(source + 1) + 1);
    if (std::isdigit(static_cast<unsigned char>(source[0]))) {
        // A text starting with a digit closes up at its first dash and keeps one character after
        // it: "16-LEFT" becomes "16L" and "34-" becomes "34". A negative number starts with the
        // dash itself and is not touched.
        if (char* dash = std::strchr(source + 1, '-')) {
            dash[0] = dash[1];
            if (dash[1]) dash[1] = '\0';
        }
    }
    static const struct {
        const char* prefix;
        const char* text;
    } Marks[] = {{"Altitude", "[ALT]"}, {"Manual", "[MAN]"}, {"Intercept", "[INT]"}, {"Single", "[SNG]"},
                 {"User_WP", "[USR]"}};
    // Each replacement has five characters and each prefix at least six, so the strcpy in place
    // fits. Whatever followed the prefix is lost: "Altitude 5000" becomes "[ALT]".
    for (const auto& m : Marks)
        if (!std::strncmp(source, m.prefix, std::strlen(m.prefix))) {
            std::strcpy(source, m.text);
            break;
        }
    int n = 0;
    for (const char* s = source; *s && n < targetSize - 1; ++s)
        if (*s != '"' && *s != '\'') target[n++] = *s;
    target[n] = '\0';
}

// Both kinds of slash end a folder. Upper-casing comes before the suffix test, so ".pln" is cut in
// any spelling: "C:\Plans\kseakpdx.pln" gives KSEAKPDX.
void ExtractPlnName(const char* path) {
    const char* base = path;
    for (const char* s = path; *s; ++s)
        if (*s == '\\' || *s == '/') base = s + 1;
    Copy(FlightPlan.Name, sizeof FlightPlan.Name, base);
    MakeUpper(FlightPlan.Name);
    if (StrEndsWith(FlightPlan.Name, ".PLN")) FlightPlan.Name[std::strlen(FlightPlan.Name) - 4] = '\0';
}

// --- Reading ---------------------------------------------------------------

int LoadFlightPlan(const char* path, int leg) {
    // The braces zero Count and HasNdb, which Collect builds on. Loaded is set at the very end,
    // and ReadPlanFile clears it once the file is open, so a plan refused on the way is not marked
    // as loaded.
    NavaidList navaids{};
    const int count = ReadPlanFile(path, true, navaids);
    if (count < 0) return -1;
    FlightPlan.Count = count;
    // An altitude set before the flight overrides the plan's cruise altitude in both copies. This
    // has to come before the maximum expected altitude is limited, because that is compared with
    // the result.
    if (ProfileVals.PreflightAltitude != 0 && ProfileVals.PreflightAltitude != FlightPlan.Active.CruisingAltitude) {
        FlightPlan.Active.CruisingAltitude = FlightPlan.CruisingAltitudeCopy = ProfileVals.PreflightAltitude;
        char text[UnitTextMax];
        DisplayAltitude(ProfileVals.PreflightAltitude, 1, 0, text, 8);
        LogF("Using Preflight Altitude of %s", text);
    }
    if (ProfileVals.MaxExpectedAltitude > FlightPlan.Active.CruisingAltitude) {
        ProfileVals.MaxExpectedAltitude = FlightPlan.Active.CruisingAltitude;
        char text[UnitTextMax];
        DisplayAltitude(ProfileVals.MaxExpectedAltitude, 1, 0, text, 8);
        LogF("Setting Maximum Expected Altitude to %s", text);
    }
    if (navaids.Count > 0) FindNavAid(0, navaids.HasNdb, navaids.Count, navaids.Entries, leg);
    // A second waypoint named RW16L gives the departure runway 16L: two characters are skipped and
    // up to four kept. From stage 4 on, the runway already held stays as it is.
    if (LinkInputs.ActualStage < 4 && count > 1 && std::strstr(FlightPlan.Wp.Ident[1], "RW"))
        Copy(FlightPlan.DepartureRunway, 5, FlightPlan.Wp.Ident[1] + 2);
    // The arrival runway comes from the waypoint before the last. With only three waypoints that
    // would be slot 1 again, so more than three are required.
    if (LinkInputs.ActualStage < 5 && count > 3 && std::strstr(FlightPlan.Wp.Ident[count - 2], "RW"))
        Copy(FlightPlan.ArrivalRunway, 5, FlightPlan.Wp.Ident[count - 2] + 2);
    FlightPlan.Loaded = 1;
    return 1;
}

// Loads the revision beside the active plan and returns the slot of the changed plan from which to
// resume: 1 when no common waypoint is found, -1 when the file cannot be used. The active
// waypoints are only read.
int LoadChangedFlightPlan(const char* path) {
    NavaidList navaids{};
    const int count = ReadPlanFile(path, false, navaids);
    if (count < 0) return -1;
    FlightPlan.ChangedCount = count;
    int result = 1;
    bool found = false;
    // Looks from the back of the new plan for a waypoint that is the next one or an earlier one,
    // so the latest match wins. New plan A B C D E against old A B C with NextWaypoint 2: D
    // matches nothing, C matches and the result is 2. The last waypoint is not tried, which keeps
    // i + 1 within the plan.
    for (int i = count - 2; i >= 0 && !found; --i) {
        for (int j = FlightPlan.NextWaypoint; j >= 0; --j) {
            if (j >= WaypointMax) continue;
            if (!Contains(FlightPlan.ChangedWp.Ident[i], FlightPlan.Wp.Ident[j])) continue;
            result = i;
            // If the old plan's following waypoint lies more than 90 degrees off the present
            // course, resuming starts one waypoint later. GetDistance is called for its side
            // effect here: the course is read from Geo straight after it, before another call can
            // replace it.
            if (j < FlightPlan.Count && j + 1 < WaypointMax) {
                GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, FlightPlan.Wp.Lat[j + 1],
                            FlightPlan.Wp.Lon[j + 1], GetMagVar());
                const int toNext = SaturateInt(Geo.LastMagneticCourse);
                if (CalcHeadingDiff(toNext, CurrentFlight.Course) > 90) result = i + 1;
            }
            found = true;
            break;
        }
    }
    if (navaids.Count > 0) FindNavAid(1, navaids.HasNdb, navaids.Count, navaids.Entries, CurrentFlight.Sequence);
    return result;
}

// --- Navaids -----------------------------------------------------------------

namespace {

void KindText(char kind, char cls, char* out) {
    if (kind == 'V')
        std::strcpy(out, cls == 'T' ? "VORD-L" : "VORD-H");
    else
        std::strcpy(out, cls == 'T' ? "DME-T" : "DME");
}

} // namespace

// Scans wpNavAID.txt once for two purposes: stations near departure, destination and alternate,
// stored per leg, and the frequencies of the plan's navaid waypoints, stored in the active or
// changed plan by planSelector. Returns 1 only if the whole list and all three airports were
// served, which ends the scan early; a scan to the end of the file gives 0 whatever was found.
int FindNavAid(int planSelector, int ndbFlag, int count, const PlanNavaid* list, int leg) {
    if (std::strlen(Options.PathNavdata) < 3) return 0;
    if (leg < 0 || leg >= WaypointMax) leg = 0;
    const int dep = FindIcaoSigned(CurrentFlight.Departure);
    const int dst = FindIcaoSigned(CurrentFlight.Destination);
    const int alt = CurrentFlight.Alternate[0] ? FindIcaoSigned(CurrentFlight.Alternate) : -99999;
    char path[600];
    FILE* fp = OpenNavaidList(path, sizeof path);
    LogF("Opening wpNavAID.txt: %s", path);
    if (!fp) {
        LogMessage("wpNavAID.txt not found.");
        return 0;
    }
    if (!ReadLine(fp, 511)) {
        std::fclose(fp);
        LogMessage("wpNavAID.txt appears empty.");
        return 0;
    }
    for (int k = 0; k < 3; ++k) {
        LegNavaids.Text[leg][k][0] = '\0';
        LegNavaids.Distance[leg][k] = 999;
    }
    int best[3] = {99999, 99999, 99999};
    // The sign of the lookup is dropped to get a table index. -99999 stands for no airport and is
    // filtered by known[] before the index is used.
    const int airports[3] = {dep < 0 ? -dep : dep, dst < 0 ? -dst : dst, alt < 0 ? -alt : alt};
    const bool known[3] = {dep != -99999, dst != -99999, alt != -99999};
    bool done[WaypointMax] = {};
    if (count > WaypointMax) count = WaypointMax;
    int found = 0;
    PlanWaypoints& w = planSelector == 1 ? FlightPlan.ChangedWp : FlightPlan.Wp;
    while (ReadLine(fp, 511)) {
        if (Reader.Line[0] == ';' || Reader.Line[0] == '\r' || Reader.Line[0] == '\n') continue;
        NavRow row;
        if (!ReadNavRow(row)) continue;
        const char* name = row.Name;
        const char* ident = row.Ident;
        const char* kindText = row.Kind;
        const char* latText = row.Lat;
        const char* lonText = row.Lon;
        const char* freq = row.Freq;
        const char* cls = row.Class;
        char kind = 0;
        if (std::strstr(kindText, "NDB")) {
            if (!ndbFlag) continue;
            kind = 'N';
        }
        if (std::strstr(kindText, "VOR")) kind = 'V';
        if (std::strstr(kindText, "DME")) kind = 'D';
        if (!kind) continue;
        const double lat = std::atof(latText);
        const double lon = std::atof(lonText);
        if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90.0 || std::fabs(lon) > 180.0) {
            LogF("wpNavAID.txt: %s skipped, position %s, %s out of range", ident, latText, lonText);
            continue;
        }
        if (kind != 'N') {
            for (int k = 0; k < 3; ++k) {
                if (!known[k] || airports[k] < 0 || airports[k] >= AirportMax) continue;
                // Distances are compared in tenths: 12.34 becomes 123. best keeps the smallest so
                // far, and a row is stored only below 150, that is nearer than 15.0. The break
                // then gives the row to one airport, the first of departure, destination and
                // alternate it suits.
                const int tenths = SaturateInt(
                    Haversine(nullptr, lat, lon, AirportTable.Lat[airports[k]], AirportTable.Lon[airports[k]]) * 10.0);
                if (tenths >= best[k]) continue;
                best[k] = tenths;
                if (tenths < 150) {
                    char kt[8];
                    KindText(kind, cls[0], kt);
                    char text[128];
                    std::snprintf(text, sizeof text, "%s %s (%s)  %s", freq, ident, name, kt);
                    Copy(LegNavaids.Text[leg][k], sizeof LegNavaids.Text[leg][k], text);
                    LegNavaids.Distance[leg][k] = tenths;
                    break;
                }
            }
        }
        for (int k = 0; k < count; ++k) {
            if (done[k]) continue;
            const PlanNavaid& e = list[k];
            // Idents repeat around the world, so besides kind and ident the row must also lie
            // within 50 of the waypoint.
            if (!std::strchr(e.Kind, kind) || std::strcmp(e.Ident, ident) != 0) continue;
            if (SaturateInt(Haversine(nullptr, lat, lon, e.Lat, e.Lon)) >= 50) continue;
            if (e.Waypoint >= 0 && e.Waypoint < WaypointMax) Copy(w.Frequency[e.Waypoint], 10, freq);
            ++found;
            done[k] = true;
            if (found >= count && LegNavaids.Text[leg][0][0] && LegNavaids.Text[leg][1][0] &&
                CurrentFlight.Alternate[0] && LegNavaids.Text[leg][2][0]) {
                std::fclose(fp);
                return 1;
            }
            break;
        }
    }
    std::fclose(fp);
    return 0;
}

// --- Changed plans -------------------------------------------------------------

bool MergeChangedPlan(int resumeIndex) {
    PlanHeader& a = FlightPlan.Active;
    const PlanHeader& c = FlightPlan.Changed;
    a.CruisingAltitude = c.CruisingAltitude;
    Copy(a.DepartureId, 16, c.DepartureId);
    a.DepartureLat = c.DepartureLat;
    a.DepartureLon = c.DepartureLon;
    Copy(a.DestinationId, 16, c.DestinationId);
    a.DestinationLat = c.DestinationLat;
    a.DestinationLon = c.DestinationLon;
    a.RouteType = c.RouteType;
    a.PlanType = c.PlanType;
    // Waypoints before NextWaypoint stay, and slot 0 is kept in every case. With NextWaypoint 3,
    // resume 2 and a changed plan of 6, its slots 2 to 5 go to 3 to 6 and Count becomes 7.
    // FlightPlanChanged clears from the same slot beforehand, so both places must keep the same
    // rule.
    int slot = FlightPlan.NextWaypoint > 1 ? FlightPlan.NextWaypoint : 1;
    PlanWaypoints& to = FlightPlan.Wp;
    const PlanWaypoints& from = FlightPlan.ChangedWp;
    for (int i = resumeIndex < 0 ? 0 : resumeIndex; i < FlightPlan.ChangedCount && slot < WaypointMax; ++i, ++slot) {
        Copy(to.Ident[slot], 32, from.Ident[i]);
        Copy(to.Type[slot], 8, from.Type[i]);
        to.Lat[slot] = from.Lat[i];
        to.Lon[slot] = from.Lon[i];
        Copy(to.Frequency[slot], 10, from.Frequency[i]);
        Copy(to.Region[slot], 32, from.Region[i]);
        Copy(to.Airway[slot], 32, from.Airway[i]);
        Copy(to.IcaoIdent[slot], 8, from.IcaoIdent[i]);
    }
    FlightPlan.Count = slot;
    return true;
}

// Takes over a plan file, as a first load or as a revision of the loaded plan. A revision is
// accepted only with the same departure and with a destination that is the old one or the current
// alternate. Returns 1 when the plan in use was loaded or updated, else 0.
int FlightPlanChanged(const char* path) {
    const int nextWaypoint = FlightPlan.NextWaypoint;
    const double storedLat = FlightPlan.StoredLat, storedLon = FlightPlan.StoredLon;
    const int fuelBefore = CurrentFlight.Fuel;
    char line1[64] = "", line2[64] = "";
    char release[16] = "";
    const char* title = nullptr;
    int result = 0;
    char pathCopy[256];
    // Loading clears FlightPlan.PendingPath, so a caller passing that very text would lose it in
    // mid-load; the copy prevents this.
    Copy(pathCopy, sizeof pathCopy, path);
    if (!FlightPlan.Loaded) {
        Copy(FlightPlan.Path, sizeof FlightPlan.Path, pathCopy);
        if (LoadFlightPlan(pathCopy, CurrentFlight.Sequence) == -1) return 0;
        const int blockBefore = CurrentFlight.BlockTime;
        RecalcRoute(1);
        WriteRelease(release, 0, "PLN Loaded", 0, 0);
        CopyReleaseToKneeboard(release, 0, "PLN Loaded");
        if (blockBefore > 0) {
            int diff = CurrentFlight.BlockTime - blockBefore;
            if (diff < 0) diff = -diff;
            // More than a tenth off is reported: with 95 before, integer division gives 9, so a
            // change of 10 counts and one of 9 does not.
            if (diff > blockBefore / 10) {
                std::strcpy(line1, "BLOCK TIME REVISION MAY BE NEEDED.");
                FlightPlan.BlockTimeRevision = 1;
            }
        }
        title = "PLN DATA HAS BEEN LOADED";
        result = 1;
    } else {
        const int resume = LoadChangedFlightPlan(pathCopy);
        if (resume == -1) {
            LogMessage("### A previous waypoint ID could not be found in the new PLN file.  The VEXU PLN will not be "
                       "changed.");
        } else if (std::strcmp(FlightPlan.Changed.DepartureId, FlightPlan.Active.DepartureId) != 0 ||
                   (std::strcmp(FlightPlan.Changed.DestinationId, FlightPlan.Active.DestinationId) != 0 &&
                    std::strcmp(FlightPlan.Changed.DestinationId, CurrentFlight.Alternate) != 0)) {
            LogMessage("### There was a mismatch in either the Departure, or the Destination/Alternate IDs.  The VEXU "
                       "PLN will not be changed.");
        } else {
            // The old waypoints from the next one on are wiped before the merge. If the revision
            // is shorter, no remains of the old route stay behind its end, and the profile rows
            // are reset with them.
            ClearWaypoints(FlightPlan.NextWaypoint > 1 ? FlightPlan.NextWaypoint : 1);
            if (!MergeChangedPlan(resume)) {
                LogMessage("### There was an error in processing the changed PLN data.  The original PLN for this "
                           "flight will be loaded and your position restored.");
                char original[256];
                Copy(original, sizeof original, FlightPlan.Path);
                LoadFlightPlan(original, CurrentFlight.Sequence);
                FlightPlan.NextWaypoint = nextWaypoint;
                FlightPlan.StoredLat = storedLat;
                FlightPlan.StoredLon = storedLon;
            } else {
                Copy(FlightPlan.Path, sizeof FlightPlan.Path, FlightPlan.ChangedFileName);
                ExtractPlnName(FlightPlan.Path);
                LoadRouteWeather();
                int fuelMode = Monitor.OffText[0] ? 0 : 999999;
                const int block = CP(fuelMode);
                WriteRelease(release, 0, "PLN Reloaded", 0, 0);
                CopyReleaseToKneeboard(release, 0, "PLN Reloaded");
                if (block > 0) {
                    int diff = block - CurrentFlight.BlockTime;
                    if (diff < 0) diff = -diff;
                    if (diff > block / 10) {
                        std::strcpy(line1, "BLOCK TIME REVISION MAY BE NEEDED.");
                        FlightPlan.BlockTimeRevision = 1;
                    }
                }
                title = "PLN DATA HAS BEEN UPDATED";
                result = 1;
            }
        }
    }
    if (title) {
        if (fuelBefore > 0 && CurrentFlight.Fuel > fuelBefore) {
            const char* t = LinkInputs.Stage < 2 ? "FUEL REQUIREMENTS ARE ADJUSTED." : "FUEL REQUIREMENTS APPEAR GREATER.";
            if (!line1[0])
                Copy(line1, sizeof line1, t);
            else
                Copy(line2, sizeof line2, t);
        }
        QueueMessage(0, title, line1, line2, 0, 0, 1);
    }
    FlightPlan.PendingPath[0] = '\0';
    return result;
}

// --- Direct route and totals ------------------------------------------------------

int DirectRoute(const char* title, const char* departure, const char* destination, int altitude) {
    // Both airports are looked up before anything is written, so an unknown one leaves the plan as
    // it was. The route has two waypoints, the airports themselves. Loaded is not set, which lets
    // RecalcRoute tell this route from a plan read from a file.
    const int d = FindIcao(departure);
    const int a = FindIcao(destination);
    if (d < 0 || a < 0) return -1;
    PlanHeader& h = FlightPlan.Active;
    Copy(h.Title, 256, title);
    Copy(h.Description, 256, title);
    h.PlanType = 2;
    h.RouteType = 0;
    h.CruisingAltitude = FlightPlan.CruisingAltitudeCopy = altitude;
    Copy(h.DepartureId, 16, AirportTable.Icao[d]);
    Copy(h.DepartureName, 256, AirportTable.Name[d]);
    h.DepartureLat = AirportTable.Lat[d];
    h.DepartureLon = AirportTable.Lon[d];
    Copy(h.DestinationId, 16, AirportTable.Icao[a]);
    Copy(h.DestinationName, 256, AirportTable.Name[a]);
    h.DestinationLat = AirportTable.Lat[a];
    h.DestinationLon = AirportTable.Lon[a];
    FlightPlan.Count = 2;
    PlanWaypoints& w = FlightPlan.Wp;
    const int idx[2] = {d, a};
    for (int i = 0; i < 2; ++i) {
        Copy(w.Ident[i], 32, AirportTable.Icao[idx[i]]);
        Copy(w.IcaoIdent[i], 8, AirportTable.Icao[idx[i]]);
        std::strcpy(w.Type[i], "A");
        w.Region[i][0] = w.Airway[i][0] = w.Frequency[i][0] = '\0';
        w.Lat[i] = AirportTable.Lat[idx[i]];
        w.Lon[i] = AirportTable.Lon[idx[i]];
        w.Altitude[i] = 0;
        ClearProfileRow(i);
    }
    return 1;
}

// Picks a cruise altitude from distance, floors and direction. A distance of 125 gives 12000 by
// integer division; on a course of 90 an odd number of thousands is wanted, so 13000 results,
// while on 270 it stays 12000. Geo.LastMagneticCourse is read, not computed here, so it has to
// hold the course of this route before the call.
int DirectionalAltitude(int distance, int, int departureIndex, int destinationIndex) {
    auto floorOf = [](int index) {
        if (index < 0 || index >= AirportMax) return 0;
        return AirportTable.Alt[index] + GetLowAltitude(index);
    };
    const int depFloor = floorOf(departureIndex);
    const int dstFloor = floorOf(destinationIndex);
    int alt = (distance / 10) * 1000;
    if (alt < 1000) alt = 1000;
    // Climbs in steps of 1000 until neither floor is above it: floors of 3500 and 5200 turn 2000
    // into 6000.
    while (alt < depFloor || alt < dstFloor) {
        if (alt < depFloor) alt += 1000;
        if (alt < dstFloor) alt += 1000;
    }
    int k = (alt - 1) / 1000 + 1;
    if (distance > 30) {
        const bool wantOdd = Geo.LastMagneticCourse < 180.0;
        if ((k % 2 == 1) != wantOdd) ++k;
    }
    int result = k * 1000;
    // The cap comes last, so it outranks both the floors and the odd or even choice. With a cruise
    // altitude of 0 no cap applies.
    if (Aircraft.CruiseAltitude > 0 && result > Aircraft.CruiseAltitude) result = Aircraft.CruiseAltitude;
    return result;
}

// Recomputes fuel, route length, first-waypoint weather and average speed of the current flight;
// -1 when the destination is unknown or NewDes fails. The destination index is put right first,
// then a route is provided, and only then do weather and figures follow.
int RecalcRoute(int withProfile) {
    // The index may be out of date after a change of destination or table, so it is checked
    // against the identifier and looked up again if the two differ.
    if (CurrentFlight.DestinationIndex < 0 || CurrentFlight.DestinationIndex >= AirportTable.Count ||
        std::strcmp(AirportTable.Icao[CurrentFlight.DestinationIndex], CurrentFlight.Destination) != 0) {
        const int d = FindIcao(CurrentFlight.Destination);
        if (d < 0) return -1;
        CurrentFlight.DestinationIndex = d;
    }
    int directAltitude = 0;
    if (!FlightPlan.Loaded) {
        // DirectRoute leaves Loaded at 0, so each recalculation without a plan builds this route
        // afresh. With a loaded plan directAltitude stays 0.
        directAltitude = Aircraft.CruiseAltitude;
        DirectRoute("TEMP", CurrentFlight.Departure, CurrentFlight.Destination, directAltitude);
    }
    if (RouteStationCount() <= 3) {
        LoadRouteWeather();
        if (RouteStationCount() > 0) CurrentFlight.WindCalc = 1;
    }
    // A rate or speed already set is kept for this calculation; the aircraft's figures only fill
    // the gaps. With more than two waypoints all four are replaced by the aircraft's figures
    // further down.
    if (FlightPlan.ClimbRate == 0) FlightPlan.ClimbRate = Aircraft.ClimbRate;
    if (FlightPlan.ClimbSpeed == 0) FlightPlan.ClimbSpeed = Aircraft.ClimbSpeed;
    if (FlightPlan.CruiseSpeed == 0) FlightPlan.CruiseSpeed = Aircraft.CruiseSpeed;
    if (FlightPlan.DescentSpeed == 0) FlightPlan.DescentSpeed = Aircraft.DescentSpeed;
    int fuelMode = 0;
    int block = CP(fuelMode);
    if (NewDes(-3, CurrentFlight.Payload, block, directAltitude, CurrentFlight.Departure, CurrentFlight.Destination) < 0)
        return -1;
    // The total is rebuilt from its parts, so a correction belongs in one of them, such as
    // AdjustedFuel; one made to Fuel itself is lost here.
    CurrentFlight.Fuel = CurrentFlight.ReserveFuel + CurrentFlight.HoldFuel + CurrentFlight.AltFuel +
                         CurrentFlight.TaxiFuel + CurrentFlight.TripFuel + Aircraft.MinimumFuel +
                         CurrentFlight.AdjustedFuel;
    int distance = 0;
    for (int i = 1; i < FlightPlan.Count && i < WaypointMax; ++i)
        distance += GetDistance(FlightPlan.Wp.Lat[i - 1], FlightPlan.Wp.Lon[i - 1], FlightPlan.Wp.Lat[i],
                                FlightPlan.Wp.Lon[i], 0.0);
    FlightPlan.RouteDistance = distance;
    int dir = 0, spd = 0, temp = 0, salt = 0;
    char name[16] = "";
    if (RouteStation(0, &dir, &spd, &temp, &salt, name)) {
        FlightPlan.Prof.WindDirection[0] = dir;
        FlightPlan.Prof.WindSpeed[0] = spd;
        FlightPlan.Prof.Temperature[0] = temp;
    }
    int legs = 0, sum = 0;
    for (int i = 1; i < FlightPlan.Count && i < WaypointMax; ++i, ++legs)
        sum += FlightPlan.Prof.PlannedSpeed[i] + FlightPlan.Prof.WindComponent[i];
    // Averages planned speed plus wind component over the legs, without weighting by length: 250 +
    // 10 and 450 - 10 give 700 / 2 = 350. The 1 prevents a division by zero when there are no
    // legs.
    FlightPlan.AverageGroundSpeed = sum / (legs > 0 ? legs : 1);
    if (FlightPlan.Count > 2) {
        FlightPlan.ClimbRate = Aircraft.ClimbRate;
        FlightPlan.ClimbSpeed = Aircraft.ClimbSpeed;
        FlightPlan.CruiseSpeed = Aircraft.CruiseSpeed;
        FlightPlan.DescentSpeed = Aircraft.DescentSpeed;
        if (withProfile) {
            fuelMode = 0;
            block = CP(fuelMode);
        }
    } else {
        FuelForBlockTime(block);
    }
    return 1;
}

// Returns 99 for equal names, else the slot among the aliases read for typeB that holds typeA, -2
// when none does, and -1 when TypeAliasState rules out the lookup. Slot 0 is a match too, so
// callers have to test for negative values. Names are compared in upper case and by their first 23
// characters.
int CompareTypes(const char* typeA, const char* typeB) {
    char a[24], b[24];
    Copy(a, sizeof a, typeA ? typeA : "");
    Copy(b, sizeof b, typeB ? typeB : "");
    MakeUpper(a);
    MakeUpper(b);
    if (!std::strcmp(a, b)) return 99;
    if (Aircraft.TypeAliasState == -1) return -1;
    ReadTypeAliases(b);
    for (int i = 0; i < TypeAliasSlots; ++i)
        if (TypeAliases.Names[i][0] && !std::strcmp(a, TypeAliases.Names[i])) return i;
    return -2;
}

// --- Resets ------------------------------------------------------------------

void ClearWaypoints(int from) {
    if (from < 0) from = 0;
    ClearWaypointSet(FlightPlan.Wp, from);
    for (int i = from; i < WaypointMax; ++i) ClearProfileRow(i);
}

// Takes the active plan back to none: Loaded 0, Count and NextWaypoint -1. Path, the runways and
// the climb, cruise and descent figures are left alone, so a caller has to deal with them;
// ReadPlanFile sets Path straight after.
void ClearPlan() {
    FlightPlan.Name[0] = '\0';
    FlightPlan.Loaded = 0;
    ClearHeader(FlightPlan.Active);
    FlightPlan.CruisingAltitudeCopy = 0;
    FlightPlan.Count = -1;
    FlightPlan.NextWaypoint = -1;
    FlightPlan.StoredLat = FlightPlan.StoredLon = 0.0;
    ClearWaypoints(0);
    FlightPlan.PendingPath[0] = '\0';
    FlightPlan.PlanMessage[0] = '\0';
    FlightPlan.DepartureParking[0] = '\0';
}

void ClearChangedPlan() {
    ClearHeader(FlightPlan.Changed);
    FlightPlan.ChangedFileName[0] = '\0';
    FlightPlan.ChangedCount = -1;
    ClearWaypointSet(FlightPlan.ChangedWp, 0);
}

void ClearRouteIcaos() {
    for (auto& icao : CurrentFlight.RouteIcaos) icao[0] = '\0';
}

// The failure and fault state of one flight ends with it; a new flight
// may fail again on the taxi out.
void ClearFlight() {
    // The plan and the fields of CurrentFlight are not touched here; ClearPlan and ClearRouteIcaos
    // are separate calls.
    Pages.FlightFailure = 0;
    Pages.FailureTripped = 0;
    ActiveFaultList.Count = 0;
    std::memset(ActiveFaultList.Codes, 0, sizeof ActiveFaultList.Codes);
    Failures.DetectedCount = 0;
    Failures.ReactionFaultIndex = -1;
    Failures.ReactionClip = -1;
    Failures.ReactionDelaySeconds = 0;
    Failures.OfflineTripSeconds = 0;
    Monitor.FailureMinute = 0;
    Monitor.LastDetectedFault = 0;
    Monitor.InspectionLevel = 0;
    Monitor.CaptainDamage = 0;
    Options.FailuresAllowedTaxiout = 1;
}

// --- What the simulator link reads --------------------------------------------------

const char* FlightPlanFilePath() { return FlightPlan.Path; }
int FlightPlanLoaded() { return FlightPlan.Loaded; }
// Only stores the text; nothing is loaded here. A null path empties the entry, as do ClearPlan and
// a completed FlightPlanChanged.
void SetPendingPlanFile(const char* path) { Copy(FlightPlan.PendingPath, sizeof FlightPlan.PendingPath, path ? path : ""); }
int CurrentFlightNumber() { return CurrentFlight.FlightNumber; }
