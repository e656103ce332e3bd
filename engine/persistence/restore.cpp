// The flight restore: the save file is read whole into memory, checked
// field by field against the row list and the engine's lists, and stored
// into the engine state only when all of it is sound.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/persistence/flightsave.h"
#include "engine/persistence/logbook.h"
#include "engine/persistence/savestream.h"
#include "engine/persistence/savetable.h"
#include "engine/simlink/vars.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/world/geodesy.h"
#include "engine/world/runways.h"
#include "platform/win/byteorder.h"
#include "platform/win/files.h"

namespace {

constexpr int PathMax = 2048;
constexpr long SaveFileMax = 64L * 1024 * 1024;
constexpr int DistanceLimitNm = 15;
constexpr double AltitudeLimitFt = 5000.0;
constexpr int PreviousFormatLastRow = 1027;   // the previous format lacks the two runway texts

// The logbook's rows are read and checked but not taken: the restore
// reloads the logbook from its file, so flights logged since the save stay.
bool LogbookRow(int row) { return row == 392 || row == 461 || row == 462 || row == 464; }

bool ReadWhole(const char* path, std::vector<uint8_t>* out) {
    FILE* fp = win::OpenFile(path, "rb");
    if (!fp) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
        if (static_cast<long>(out->size() + n) > SaveFileMax) break;
        out->insert(out->end(), buf, buf + n);
    }
    std::fclose(fp);
    return true;
}

// A header number; 0 past the end of the file.
int32_t HeaderI32(const std::vector<uint8_t>& d, size_t* pos) {
    int32_t v = 0;
    if (d.size() - *pos >= 4) v = win::GetI32(d.data() + *pos);
    *pos += 4;
    if (*pos > d.size()) *pos = d.size();
    return v;
}
double HeaderF64(const std::vector<uint8_t>& d, size_t* pos) {
    double v = 0.0;
    if (d.size() - *pos >= 8) v = win::GetF64(d.data() + *pos);
    *pos += 8;
    if (*pos > d.size()) *pos = d.size();
    return v;
}

// A simulator value; 0 when the simulator has none.
double AVar(const char* text) {
    double v = 0.0;
    GetAVar(text, &v, nullptr, nullptr);
    return std::isnan(v) ? 0.0 : v;
}

// The body read to lastRow is whole when exactly the trailer follows it
// and the trailer counts the fields before it.
bool WholeBody(const std::vector<uint8_t>& d, size_t pos, int lastRow, SaveReadResult* r) {
    *r = ReadSaveBody(d.data(), d.size(), pos, lastRow, false, 0, nullptr);
    if (r->end < 0 || d.size() - static_cast<size_t>(r->end) != 4) return false;
    return win::GetI32(d.data() + r->end) == SaveHeaderFields + r->fields;
}

// The aircraft is flying although the flight was saved on the ground: the
// flight continues airborne with no landing recorded.
void PromoteToAirborne() {
    LogMessage("Flight was saved on ground, yet the aircraft is now in the air - adjusting ON values to promote "
               "that we haven't landed... yet.");
    MonitorState& m = Monitor;
    m.OnGround = 0;
    LinkInputs.ActualStage = 4;
    LinkInputs.Stage = 4;
    LinkInputs.AirPhase = m.ReportMinutes[0] != 0 ? 3 : 1;
    m.TouchdownVS = 0;
    m.TouchdownIas = 0;
    m.TouchdownPitch = 0;
    m.TouchdownBank = 0;
    m.TouchdownWeight = 0;
    m.TouchdownG = 10000;
    m.TouchdownLatitude = 0.0;
    m.TouchdownLongitude = 0.0;
    m.OnRunwayText[0] = '\0';
    m.OnMinute = 0;
    m.OnFuel = 0;
    m.BounceValue = 0;
    m.BounceCycles = 0;
    LinkInputs.Alp = 1;
    LinkInputs.TouchdownFlag = 0;
}

} // namespace

int RestoreFlight(int caller) {
    const bool log = !Options.DisableLogSavefile;
    LogF("Attempting to restore for %d", caller);
    char path[PathMax], name[256];
    SaveFilePath(path, sizeof path);
    SaveFileName(name, sizeof name);
    std::vector<uint8_t> data;
    if (!ReadWhole(path, &data)) {
        if (log) LogF("No save file found for %s", name);
        return -1;
    }

    size_t pos = 0;
    static const char* const VersionNames[3] = {"major", "minor", "build"};
    for (int k = 0; k < 3; ++k) {
        const int32_t v = HeaderI32(data, &pos);
        if (v != SaveVersion[k]) {
            if (log) LogF("Save file was saved under %s version %d", VersionNames[k], v);
            return -4;
        }
    }
    const double savedLat = HeaderF64(data, &pos);
    const double savedLon = HeaderF64(data, &pos);
    const int32_t savedAlt = HeaderI32(data, &pos);
    SimLink.SavedLatitude = savedLat;
    SimLink.SavedLongitude = savedLon;
    SimLink.SavedAltitude = savedAlt;
    const double lat = AVar("(A:PLANE LATITUDE,degrees)");
    const double lon = AVar("(A:PLANE LONGITUDE,degrees)");
    const double alt = AVar("(A:INDICATED ALTITUDE,feet)");
    const int distance = GetDistance(lat, lon, savedLat, savedLon, 0.0);
    if (distance > DistanceLimitNm) {
        if (log)
            LogF("Save file Lat/Long mismatch: Saved at %f / %f -- Currently at %f / %f. Distance is %d nm.",
                 savedLat, savedLon, lat, lon, distance);
        return -2;
    }
    if (savedAlt > alt + AltitudeLimitFt || savedAlt < alt - AltitudeLimitFt) {
        if (log) LogF("Save file altitude mismatch: Saved at %d -- Currently at %f", savedAlt, alt);
        return -3;
    }
    const int32_t device = HeaderI32(data, &pos);
    if (device != SaveDeviceType) {
        if (log) LogF("VEXU Type mismatch: Read: %d Needed: %d", device, SaveDeviceType);
        return -5;
    }

    // First pass: the whole body is checked and nothing is stored.
    SaveReadResult body;
    bool previous = false;
    if (!WholeBody(data, pos, SaveLastBodyRow, &body)) {
        SaveReadResult older;
        if (WholeBody(data, pos, PreviousFormatLastRow, &older)) {
            previous = true;
            body = older;
        } else {
            const int stored = data.size() >= 4 ? win::GetI32(data.data() + data.size() - 4) : 0;
            if (log) {
                LogF("Incorrect save file format - %d expected, %d read from %s", stored,
                     SaveHeaderFields + body.fields, path);
                if (body.fault) LogF("Save file refused: %s at position %d", body.fault, body.faultRow);
            }
            return -5;
        }
    }

    // Second pass: the same bytes into the engine state.
    ReadSaveBody(data.data(), data.size(), pos, previous ? PreviousFormatLastRow : SaveLastBodyRow, true, body.leg,
                 LogbookRow);
    MirrorSavedManifest();
    if (previous) {
        FlightPlan.DepartureRunway[0] = '\0';
        FlightPlan.ArrivalRunway[0] = '\0';
    }
    LoadLog();

    double onGround = 0.0;
    GetAVar("(A:SIM ON GROUND,bool)", &onGround, nullptr, nullptr);
    if (onGround == 0.0 && Monitor.OnGround == 1) PromoteToAirborne();

    const int fields = SaveHeaderFields + body.fields;
    if (previous) {
        // The current format reads the two runway texts more than the file holds.
        if (log) LogF("Incorrect save file format - %d expected, %d read from %s", fields, fields + 2, path);
        if (log)
            LogF("Restored %d bytes from what appears to be the previous save file format file: %s @ Lat %f Long %f "
                 "Alt %d",
                 fields, path, SimLink.SavedLatitude, SimLink.SavedLongitude, SimLink.SavedAltitude);
    } else if (log) {
        LogF("Restored %d bytes from %s @ Lat %f Long %f Alt %d", fields, path, SimLink.SavedLatitude,
             SimLink.SavedLongitude, SimLink.SavedAltitude);
    }
    // Simulator object ids of the mission's objects and effects belong to
    // the simulator session that made them.
    for (MissionObject& o : MissionObjects.Entries) {
        o.SimObjectId = 0;
        o.Present = 0;
    }
    for (MissionEffect& e : MissionEffects.Entries) e.SimObjectId = 0;
    LoadR5(LinkInputs.ActualStage >= 4 ? CurrentFlight.Destination : CurrentFlight.Departure);
    char event[64];
    std::snprintf(event, sizeof event, previous ? "Older Flight Format Restored (%d)" : "Flight Restored (%d)", caller);
    DumpFlightState(event, EVENT_RESTORED);
    return previous ? -6 : 1;
}
