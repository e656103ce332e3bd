#pragma once
// One contract file from outside, flown: every stage it names is read and
// its objects, effects and routes are run by the object interpreter for a
// while, with the simulator answering every creation and the objects
// standing where they were sent. Whatever the routes say, every object
// stays within its route, the tables within their bounds and the input
// slots terminated. Used by the libFuzzer target (clang) and by a test in
// every build.
#include <cassert>
#include <cstdlib>
#include <string>

#include "contract_fuzz_body.h"
#include "engine/missions/contracts.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/statements.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/simlink.h"

namespace missionrunfuzz {

inline void Answer() {
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i) {
        MissionObject& o = MissionObjects.Entries[i];
        if (o.SpawnRequestId >= 2000 && o.SimObjectId == 0) o.SimObjectId = 5000 + i;
    }
    for (int i = 0; i < MissionEffects.Count && i < MissionEffectMax; ++i) {
        MissionEffect& e = MissionEffects.Entries[i];
        if (e.SpawnRequestId >= 9000 && e.SimObjectId == 0) e.SimObjectId = 6000 + i;
    }
    // Every created object is listed where its current point is.
    ScgiList.Count = 0;
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax && ScgiList.Count < AIObjectMax; ++i) {
        const MissionObject& o = MissionObjects.Entries[i];
        if (o.SimObjectId == 0) continue;
        AIObject& a = ScgiList.Entries[ScgiList.Count++];
        a = AIObject{};
        a.ObjectId = o.SimObjectId;
        a.Latitude = o.Lat;
        a.Longitude = o.Long;
        a.SimOnGround = 1;
        const int r = FindRoute(o.Route);
        if (r < 0 || o.RouteStep < 0 || o.RouteStep >= MissionRoutes.Entries[r].EntryCount) continue;
        const int p = FindPoint(MissionRoutes.Entries[r].Entries[o.RouteStep]);
        if (p < 0) continue;
        a.Latitude = MissionPoints.Entries[p].Lat;
        a.Longitude = MissionPoints.Entries[p].Long;
    }
}

inline void CheckRun() {
    assert(MissionObjects.Count >= 0 && MissionObjects.Count <= MissionObjectMax);
    assert(MissionEffects.Count >= 0 && MissionEffects.Count <= MissionEffectMax);
    assert(MissionInterpreter.BombardmentCount >= 0 && MissionInterpreter.BombardmentCount <= BombardmentMax);
    for (int i = 0; i < MissionObjects.Count; ++i) {
        const MissionObject& o = MissionObjects.Entries[i];
        assert(o.RouteStep >= 0 && o.RouteStep <= RouteEntryMax);
        const int r = FindRoute(o.Route);
        if (r >= 0) assert(o.RouteStep <= MissionRoutes.Entries[r].EntryCount);
        contractfuzz::CheckText(o.Route);
    }
    for (int i = 0; i < MissionEffects.Count; ++i) contractfuzz::CheckText(MissionEffects.Entries[i].Name);
    for (const auto& slot : MissionInputs.Slots) contractfuzz::CheckText(slot);
    assert(MissionRun.ActionPoints <= 15 && MissionRun.ActionPoints >= -15);
}

// What the flown stages did, so that the test sees its seed really run.
struct RunStats {
    int Flown;          // stages read and run
    int Created;        // objects created
    int Moved;          // objects past their route's first entry
};
inline RunStats& Stats() {
    static RunStats s{};
    return s;
}

inline void RunMissionInput(const uint8_t* data, size_t size) {
    contractfuzz::PrepareTree();
    const std::filesystem::path folder = contractfuzz::Root() / "FSX/Skyhollow/Contracts/KSEA";
    contractfuzz::WriteBytes(folder / "KSEA.asl", data, size);
    contractfuzz::WriteBytes(folder / "INC.ASL", data, size);
    std::filesystem::remove(contractfuzz::Root() / "FSX/Skyhollow/Contracts/Messages.txt");

    int numbers[6] = {101, 7};
    int count = 2;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t at = text.find('='); at != std::string::npos && count < 6; at = text.find('=', at + 1))
        numbers[count++] = std::atoi(text.c_str() + at + 1);
    for (int i = 0; i < count; ++i) {
        for (int stage = 1; stage <= 2; ++stage) {
            ResetMissionState();
            ResetAirportState();
            AirportTable.FileFailed = 1;
            AirportTable.Count = 1;
            scpy(AirportTable.Icao[0], sizeof AirportTable.Icao[0], "KSEA");
            scpy(Contract.Offered, sizeof Contract.Offered, "KSEA");
            if (GetMission(numbers[i], stage) != 1) continue;
            ++Stats().Flown;
            MissionInterpreter.ControlState = 1;
            Monitor.AircraftLatitude = 47.45;
            Monitor.AircraftLongitude = -122.3;
            Monitor.OnGround = static_cast<int>(size & 1);
            for (int cycle = 0; cycle < 80; ++cycle) {
                RunMissionObjects();
                Answer();
                CheckRun();
            }
            for (int k = 0; k < MissionObjects.Count; ++k) {
                Stats().Created += MissionObjects.Entries[k].SimObjectId != 0;
                Stats().Moved += MissionObjects.Entries[k].RouteStep > 0;
            }
        }
    }
    ScgiList.Count = 0;
}

} // namespace missionrunfuzz
