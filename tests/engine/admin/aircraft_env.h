#pragma once
// The ground-operations product tree with the Administrator's records
// reset, and a fixture file copied in.
#include <string>

#include "engine/admin/aircraftpage.h"
#include "engine/admin/dispatchaircraft.h"
#include "engine/admin/fleet.h"
#include "engine/admin/shell.h"
#include "engine/groundops/groundops_env.h"
#include "engine/state/adminstart.h"

class AdminAircraftEnv : public GroundEnv {
protected:
    void SetUp() override {
        GroundEnv::SetUp();
        ResetAdminShell();
        ResetAdminStart();
        ResetAircraftPage();
        ResetDispatchAircraft();
        ResetAircraftTables();
    }
    static std::string Fixture(const std::string& name) {
        return ReadHost(std::string(SKH_SOURCE_DIR) + "/tests/fixtures/admin/" + name);
    }
    // The definition fixture as <Skyhollow\Aircraft\>B738.cfg, loaded.
    void LoadFixtureDefinition() {
        WriteAc("B738.cfg", Fixture("definition_in.cfg"));
        ASSERT_EQ(Load("B738"), 1);
    }
};
