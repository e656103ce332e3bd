#pragma once
// The older product tree with fresh world tables and simulator reads.
#include <cmath>

#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy_env.h"
#include "world_fake_sim.h"

class WorldEnv : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::ResetAirports();
        legacy::ResetParking();
        legacy::Performance = legacy::LegacyAircraftPlanning{};
        legacy::Airline = legacy::LegacyAirline{};
        legacy::Plan = legacy::LegacyPlannedFlight{};
        worldfake::Reset();
    }
    // What a test leaves in the world tables (the current airport above
    // all) would change the fixtures that do not load them.
    void TearDown() override {
        legacy::ResetAirports();
        legacy::ResetParking();
        legacy::Performance = legacy::LegacyAircraftPlanning{};
        legacy::Airline = legacy::LegacyAirline{};
        legacy::Plan = legacy::LegacyPlannedFlight{};
        worldfake::Reset();
        LegacyEnv::TearDown();
    }
    // A file in the simulator's main folder (R5.csv, G5.csv).
    void PutSim(const std::string& name, const std::string& text) {
        std::ofstream(sim / name, std::ios::binary) << text;
    }
    // Near the equator: a point `metres` from (lat, lon) on a true bearing.
    static void Offset(double lat, double lon, double metres, double bearing, double* outLat, double* outLon) {
        const double deg = metres / 1852.0 / 60.0;
        *outLat = lat + deg * std::cos(bearing / 57.29577951308232);
        *outLon = lon + deg * std::sin(bearing / 57.29577951308232);
    }
};
