#pragma once
// The ramp's tests: the voice fixture's product tree and stand-in
// simulator, the ramp records reset, and helpers for the key events the
// module receives, the queued crew calls and L: values.
#include <string>
#include <vector>

#include "engine/groundops/loadmap.h"
#include "engine/groundops/ramp.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/airports.h"
#include "engine/state/parking.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "../voice_env.h"
#include "engine/simlink/module_lvar.h"

class RampEnv : public VoiceEnv {
protected:
    void SetUp() override {
        VoiceEnv::SetUp();
        ResetRampState();
        ResetInterfaceState();
        ResetExitMapping();
        ResetWorldInputs();
        std::memset(&ActiveFaultList, 0, sizeof ActiveFaultList);
        std::memset(&Checklist, 0, sizeof Checklist);
        Sim.SimVersion = 10;
        Sim.InterfaceKind = 10;
        Monitor.OnGround = 1;
        CurrentFlight.DepartureTime = -1;
        CurrentFlight.ArrivalTime = -1;
        Getters.EngineCountCache = -1;
        DeviceShell.SoundOk = 0;
    }

    void Connect() {
        ASSERT_TRUE(StartHost());
        PlaceUser();
        ASSERT_TRUE(module.Open());
        CheckSimInterface(1);
        module.Pump();
        PumpSimConnect();
        module.commands.clear();
    }

    // Key events the module was asked to send, in order.
    std::vector<int> Keys() {
        module.Pump();
        std::vector<int> out;
        for (const ModuleCommand& c : module.commands)
            if (c.Command == MC_KEY_EVENT) out.push_back(c.Index);
        return out;
    }
    // L: values the module was asked to write, as "NAME=value".
    std::vector<std::string> LvarWrites() {
        module.Pump();
        std::vector<std::string> out;
        for (const ModuleCommand& c : module.commands)
            if (c.Command == MC_SET_LVAR || c.Command == MC_REGISTER_SET_LVAR)
                out.push_back(std::string(c.Text) + "=" + std::to_string(static_cast<int>(c.Value)));
        return out;
    }

    // The crew calls queued so far, by clip code.
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (int i = 0; i < VoiceQueue.Count && i < VoiceQueueMax; ++i) out.push_back(VoiceQueue.Entries[i].Clip);
        return out;
    }
    static bool Called(const std::string& clip) {
        for (const std::string& c : Calls())
            if (c == clip) return true;
        return false;
    }

    // An L: value as the module's last reply would carry it.
    static void SetL(const char* text, double value) { SetModuleLvar(text, value); }

    // n jet engines, the first `running` of them running.
    static void Engines(int n, int running) {
        Getters.EngineCountCache = n;
        for (int i = 1; i <= 4; ++i) {
            const std::string idx = std::to_string(i);
            SetSim(("(A:GENERAL ENG COMBUSTION:" + idx + ",bool)").c_str(), i <= running ? 1 : 0);
            SetSim(("(A:GENERAL ENG RPM:" + idx + ",Rpm)").c_str(), i <= running ? 3000 : 0);
            SetSim(("(A:ENG FUEL FLOW PPH:" + idx + ",pounds per hour)").c_str(), i <= running ? 900 : 0);
        }
    }
    static void SetSim(const char* text, double value) { SetStandInVar(text, value); }

    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (int i = 0; i < Checklist.count; ++i) out.push_back(Checklist.lines[i]);
        return out;
    }
    static bool HasLine(const std::string& l) {
        for (const std::string& s : Lines())
            if (s == l) return true;
        return false;
    }
};
