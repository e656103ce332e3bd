/*
 * Puts the global state that failure tests share into a known condition and reads results back
 * from it. SetUp runs the base set-up first and then overwrites the fault list, crew, voice queue
 * and interface records, so a derived fixture must call it before choosing its own stage, height
 * or options. Engines keeps the cached engine count and the simulator variables in step, and
 * Active and Detected copy the fault arrays into vectors that compare whole.
 */
#pragma once
// The monitor's test bed for failures and faults: a twin-engine jet in a
// SimConnect simulator, every failure record cleared, a fixed random seed,
// and readers of the fault lists and the dispatch messages.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/monitor/crew.h"
#include "engine/monitor/monitor_env.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/failures.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"

class FailureEnv : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        std::srand(7);
        ResetFailureState();
        ActiveFaultList = ActiveFaultListState{};
        Crew = CrewFlightState{};
        VoiceQueue = VoiceQueueState{};
        VoiceQueue.Qmax = VoiceQueueAdmit;
        VoiceQueue.NowPlaying = -1;
        MessageQueue.count = 0;
        InterfaceState = InterfaceValues{};
        Plane = PlaneRecord{};
        SimAircraft.SimEngineType = 1;
        Sim.SimVersion = 10;
        Getters.EngineCountCache = -1;
        Adapters.OrvoEngineCount = 0;
        Engines(2);
        Pages.FlightFailure = 0;
        Pages.FailureTripped = 0;
        Monitor.FailureMinute = 0;
        Options.FailuresAllowedTaxiout = 1;
        SimWrites.LastActionCode = SimWrites.LastActionNumber = 0;
    }
    static void Engines(int n) {
        Adapters.OrvoEngineCount = n;
        Getters.EngineCountCache = n;
        Set("(A:NUMBER OF ENGINES,number)", n);
        // All four slots are written whatever n is, so going from Engines(2) to Engines(1) also
        // stops engine 2.
        for (int e = 1; e <= 4; ++e) {
            Set(("(A:GENERAL ENG COMBUSTION:" + std::to_string(e) + ",bool)").c_str(), e <= n);
            Set(("(A:GENERAL ENG FAILED:" + std::to_string(e) + ",bool)").c_str(), 0);
        }
    }
    static std::vector<int> Active() {
        return std::vector<int>(ActiveFaultList.Codes, ActiveFaultList.Codes + ActiveFaultList.Count);
    }
    static std::vector<int> Detected() {
        return std::vector<int>(Failures.Detected, Failures.Detected + Failures.DetectedCount);
    }
    // The last log line that holds the text, "" when none.
    std::string LastLine(const std::string& text) const {
        const std::string log = LogText();
        const size_t p = log.rfind(text);
        if (p == std::string::npos) return "";
        const size_t b = log.rfind('\n', p);
        const size_t e = log.find('\n', p);
        // In "a\nbcd\n" a search for "c" gives p 3, b 1 and e 5, so three characters from index 2
        // return "bcd".
        return log.substr(b == std::string::npos ? 0 : b + 1, e == std::string::npos ? std::string::npos : e - b - 1);
    }
};
