#pragma once
// The aircraft interfaces against the stand-in simulator: the link opened
// with the test module in place, the interface records reset, and helpers
// that set the aircraft's L: variables, let the module answer a poll, and
// list the commands the engine sent.
#include <string>
#include <vector>

#include "engine/simlink/ids.h"
#include "engine/simlink/link_env.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"

namespace linktest {

class AircraftEnv : public LinkEnv {
protected:
    void SetUp() override {
        LinkEnv::SetUp();
        ResetInterfaceState();
        ASSERT_TRUE(StartHost());
        PlaceUser();
        ASSERT_TRUE(module.Open());
        CheckSimInterface(0);
        module.Pump();
        PumpSimConnect();
        Sim.SimVersion = 10;
        module.commands.clear();
    }
    void TearDown() override {
        ResetInterfaceState();
        LinkEnv::TearDown();
    }

    // The module handles what was sent, answers a poll, and the program
    // takes the reply in: L: reads now see the world's values.
    void Poll() {
        module.Pump();
        SendModuleCommand(MC_POLL, 0, 0.0, "");
        module.Pump();
        PumpSimConnect();
    }
    // A variable read once (registered), then answered by a poll.
    void Publish(const char* name, double value) { sim::SetLVar(name, value); }

    std::vector<int> KeyEvents() {
        module.Pump();
        std::vector<int> out;
        for (const ModuleCommand& c : module.commands)
            if (c.Command == MC_KEY_EVENT) out.push_back(c.Index);
        return out;
    }
    // (value, key) of every L: write.
    std::vector<std::pair<int, std::string>> LvarWrites() {
        module.Pump();
        std::vector<std::pair<int, std::string>> out;
        for (const ModuleCommand& c : module.commands)
            if (c.Command == MC_SET_LVAR || c.Command == MC_REGISTER_SET_LVAR)
                out.emplace_back(static_cast<int>(c.Value), c.Text);
        return out;
    }
    std::vector<std::string> CalcCodes() {
        module.Pump();
        std::vector<std::string> out;
        for (const ModuleCommand& c : module.commands)
            if (c.Command == MC_CALC_CODE) out.push_back(c.Text);
        return out;
    }
};

} // namespace linktest
