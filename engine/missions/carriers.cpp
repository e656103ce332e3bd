// Ships that carry contracts: carriers.cfg, the search for the carrier the
// aircraft stands on, and the carrier entries of the airport table.
#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/missions/contracts.h"
#include "engine/missions/reading.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/missions.h"
#include "engine/world/geodesy.h"
#include "platform/win/files.h"

// Reads ships from carriers.cfg and, when the aircraft stands on a deck, makes the nearest one in
// range the current airport. ResolveCarrier drives this: it checks the deck, loads the list if it
// is empty, picks a ship and has AddCarrierAirport give it a row in the airport table.
// LoadCarriers adds to the list without clearing it and returns -1 if the file cannot be opened or
// the list is full, in which case the entries read so far stay.
int LoadCarriers() {
    char path[2400];
    if (!ContractsPath(path, sizeof path, "carriers.cfg")) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    int result = 1;
    while (ReadLine(fp, 255)) {
        if (Reader.Length < 2 || Reader.Line[0] == ';') continue;
        if (Carriers.Count >= CarrierMax) {
            result = -1;
            break;
        }
        Reader.Position = 0;
        ReadToken(RT_UPPER);
        if (Reader.Token[0] == '\0') continue;
        // A cut code could name another carrier or an airport.
        if (std::strlen(Reader.Token) > 7) {
            LogF("Carrier code '%s' is longer than 7 characters -- skipped", Reader.Token);
            continue;
        }
        CarrierEntry& c = Carriers.Entries[Carriers.Count];
        // The slot is cleared and filled before Count goes up, so it becomes part of the list only
        // when all its fields are in.
        std::memset(&c, 0, sizeof c);
        scpy(c.Code, sizeof c.Code, Reader.Token);
        NextField(0);
        c.Lat = TokenReal();
        NextField(0);
        c.Long = TokenReal();
        NextField(0);
        c.Radius = TokenInt();
        ++Carriers.Count;
    }
    std::fclose(fp);
    return result;
}

namespace {
// Both conditions must hold: an aircraft flying over a deck does not count, nor does one standing
// on another surface.
bool OnDeck() {
    int surface = 0, onGround = 0;
    GetAVar("(A:SURFACE TYPE,enum)", nullptr, &surface, nullptr);
    GetAVar("(A:SIM ON GROUND,bool)", nullptr, &onGround, nullptr);
    return onGround != 0 && (surface == 2 || surface == 20 || surface == 23);
}
} // namespace

// Returns 1 for any deck, even when no listed ship is in range, so the result alone does not say
// that CurrentAirport has changed. ContractPath therefore goes on to test whether a contract file
// exists.
int ResolveCarrier() {
    if (!OnDeck()) return 0;
    if (Carriers.Count == 0) LoadCarriers();
    double lat = 0, lon = 0;
    GetAVar("(A:PLANE LATITUDE,degrees)", &lat, nullptr, nullptr);
    GetAVar("(A:PLANE LONGITUDE,degrees)", &lon, nullptr, nullptr);
    const double variation = GetMagVar();
    int best = -1, bestDistance = 0;
    for (int i = 0; i < Carriers.Count && i < CarrierMax; ++i) {
        const CarrierEntry& c = Carriers.Entries[i];
        const int d = GetDistance(lat, lon, c.Lat, c.Long, variation);
        // The radius itself is still in range. Among several ships the nearest wins, and at equal
        // distance the earlier entry stays: with radius 5, distances 3 and 2 choose the second
        // ship.
        if (d > c.Radius) continue;
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best >= 0 && Carriers.Entries[best].Code[0]) {
        const CarrierEntry& c = Carriers.Entries[best];
        // A ship gets a row only if its code is free; otherwise lookups by that code could meet
        // two places.
        if (FindIcaoKeepLine(c.Code) == -1) {
            scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, c.Code);
            AddCarrierAirport(c.Code, c.Lat, c.Long);
        } else {
            MissionLogF("MISSION ERROR: Carrier Code '%s' conflicts with existing airport ICAO", c.Code);
        }
    }
    return 1;
}

// Returns -1 without a change when the table has no room, and 1 once the row is added.
int AddCarrierAirport(const char* code, double latitude, double longitude) {
    AirportColumns& t = AirportTable;
    if (t.Count >= AirportMax || t.Count < 0) return -1;
    // The table is a set of parallel columns, so one index must be filled in each of them; a
    // column left out would keep whatever that row held before. A new column needs its line here
    // too.
    const int i = t.Count++;
    scpy(t.Icao[i], sizeof t.Icao[i], code);
    scpy(t.ListedIcao[i], sizeof t.ListedIcao[i], code);
    scpy(t.Iata[i], sizeof t.Iata[i], code);
    scpy(t.Name[i], sizeof t.Name[i], "Carrier");
    scpy(t.Country[i], sizeof t.Country[i], "At Sea");
    t.Lat[i] = latitude;
    t.Lon[i] = longitude;
    t.Alt[i] = 0;
    t.Rwy[i] = 8000;
    t.Hard[i] = 1;
    t.HardRwy[i] = 8000;
    t.Surface[i] = 0;
    t.Tower[i] = 1;
    t.Ils[i] = 0;
    t.Private[i] = 0;
    t.Helicopter[i] = 1;
    t.Military[i] = 1;
    t.Ground[i] = 1;
    t.Customs[i] = 0;
    t.Status[i] = 0;
    t.Ta[i] = 18000;
    t.Tl[i] = 18000;
    t.Utco[i] = 999;
    t.Scenery[i][0] = '\0';
    t.Bgl[i][0] = '\0';
    t.GenerationMark[i] = 0;
    t.RefDistance[i] = 0;
    t.AlternateScore[i] = 0;
    return 1;
}
