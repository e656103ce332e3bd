#pragma once
// The monitor's test bed with the crew's records cleared: a first officer,
// attendants and passengers aboard a jet, and the clips the crew queued or
// played read back by code.
#include <string>
#include <vector>

#include "engine/monitor/crew.h"
#include "engine/monitor/monitor_env.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"

extern std::vector<std::string> Played;   // "FO CLIP" / "FA CLIP" as the players got them

class CrewEnv : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        Played.clear();
        Crew = CrewFlightState{};
        ResetCrewFlight();
        VoiceQueue = VoiceQueueState{};
        VoiceQueue.Qmax = VoiceQueueAdmit;
        VoiceQueue.NowPlaying = -1;
        Plane.PlaneCopilot = 1;
        Plane.PlaneAttendants = 3;
        Plane.PlanePressurized = 1;
        Plane.PlaneSeatBeltSwitch = 3;
        SimAircraft.SimEngineType = 1;
        FlightType = FLIGHT_TYPE_PAX;
        Plan.PaxCount = 120;
        Pages.AirlineMode = 1;
        Phase = PhaseSensingState{};
        Phase.RunwayIndex = -1;
        AcConfig.SpeedCalls.FlapKeyCount = -1;
    }
    // The clips waiting in the voice queue, by role and code.
    static std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (int i = 0; i < VoiceQueue.Count; ++i)
            out.push_back(std::string(VoiceQueue.Entries[i].Role == 1 ? "FA " : "FO ") + VoiceQueue.Entries[i].Clip);
        return out;
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        for (const std::string& x : v)
            if (x == s) return true;
        return false;
    }
    static void OneSpeedRow(int v1, int vr, int v2) {
        SpeedCallTable& t = AcConfig.SpeedCalls;
        t = SpeedCallTable{};
        t.FlapKeyCount = 0;
        t.FlapKey[0] = 0;
        t.EntryCount[0] = 1;
        t.Entries[0][0] = SpeedCallEntry{0, v1, vr, v2, v1 + 10, 0, 5};
    }
};
