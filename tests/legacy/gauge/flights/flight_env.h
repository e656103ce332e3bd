#pragma once
// A scripted flight with the older gauge: simhost's scenario runner flies
// the aircraft in this process, and every simulator frame the gauge's
// "ACARS" gauge draws and its "FDR" gauge runs the monitor, as the panel
// would call them. The test plays the pilot at the device: it sets what
// the device's pages would set and reads the log, the world's record and
// the logbook.
#include <functional>
#include <string>
#include <vector>

#include "legacy/gauge/legacy_env.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/shell.h"
#include "legacy/gauge/simlink.h"
#include "platform/sim/world.h"
#include "platform/sound/sound.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"

class LegacyFlight : public LegacyEnv {
protected:
    static constexpr uint32_t FrameMs = 55;   // about 18 frames a second
    simhost::Runner run;
    bool begun = false;

    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::GaugeModuleInit();
        legacy::CheckSimInterface();
        sound::ResetSound();
        legacy::FDR_g_c(&legacy::FdrHeader, panel::PANEL_SERVICE_PRE_INITIALIZE, 0);
        legacy::Mon.SoundLibrary = 1;
        legacy::Mon.PlaySound = sound::GaugePlaySound;
        legacy::Mon.StopSound = sound::GaugeStopSound;
        legacy::Pages.DeviceOn = 1;
    }
    void TearDown() override {
        if (begun) simhost::EndRun(&run);
        begun = false;
        run = simhost::Runner{};
        sound::ResetSound();
        LegacyEnv::TearDown();
    }

    // Loads the scenario of this folder and begins flying it.
    void Begin(const char* scenario) {
        simhost::Scenario sc;
        simhost::ScenarioError err;
        const std::string path = std::string(FLIGHTS_DIR) + "/" + scenario;
        ASSERT_TRUE(simhost::LoadScenario(path, &sc, &err)) << err.Text();
        ASSERT_TRUE(simhost::ValidateScenario(sc, &err)) << err.Text();
        run.out = nullptr;
        simhost::BeginRun(&run, sc, simhost::ModelParams{});
        begun = true;
    }

    // One simulator frame: the scenario and the model, the host, then the
    // panel's two gauges. False once the scenario has ended.
    bool Frame() {
        const int r = simhost::RunFrame(&run, FrameMs / 1000.0);
        EXPECT_GE(r, 0) << run.error.Text();
        sim::HostFrame(FrameMs);
        legacy::ACARS_g_c(&legacy::AcarsHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
        legacy::FDR_g_c(&legacy::FdrHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
        return r == 1;
    }
    // Flies until done() holds (true) or the scenario ends (false).
    bool FlyUntil(const std::function<bool()>& done) {
        for (long i = 0; i < 48L * 3600 * 1000 / FrameMs; ++i) {
            if (done && done()) return true;
            if (!Frame()) return done && done();
        }
        return false;
    }
    void FlyToEnd() { FlyUntil(nullptr); }

    // The world's record of key events, by name (or number when it has none).
    static std::vector<std::string> WorldKeys() {
        std::vector<std::string> keys;
        for (const sim::Record& r : sim::Records())
            if (r.kind == "key") keys.push_back(r.name);
        return keys;
    }
    static std::string KeyName(uint32_t id) {
        const char* name = sim::KeyEventName(id);
        return name && name[0] ? std::string(name) : std::to_string(id);
    }
    bool LoggedStarting(const std::string& prefix) const {
        for (const std::string& l : LogLines())
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
};
