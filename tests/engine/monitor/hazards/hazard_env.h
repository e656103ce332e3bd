/*
 * Puts the hazard, callout, icing, weather and failure records back to a known start on top of
 * what CrewEnv prepares, and gives tests a view of the queued voice clips. A derived fixture that
 * overrides SetUp() calls this one first and then sets its own values, which would otherwise be
 * overwritten.
 */
#pragma once
// The crew's test bed with the hazard records cleared: the skid and tyre
// state, the hazard calls' marks, the first officer's callout flags and
// the icing and de-icing records.
#include <string>
#include <vector>

#include "engine/monitor/crew/crew_env.h"
#include "engine/monitor/crewhazards.h"
#include "engine/monitor/runwayskid.h"
#include "engine/state/airportconditions.h"
#include "engine/state/emergency.h"
#include "engine/state/failures.h"
#include "engine/state/flightrecord.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/simkind.h"
#include "engine/state/weather.h"

class HazardEnv : public CrewEnv {
protected:
    void SetUp() override {
        CrewEnv::SetUp();
        RunwaySkid = RunwaySkidState{};
        HazardCalls = HazardCallState{};
        Callouts = CalloutState{};
        Icing = IcingStateRecord{};
        DeIcing = DeIceStateRecord{};
        Environment = EnvironmentInputs{};
        Emergencies = EmergencyEventState{};
        ResetFailureState();
        ActiveFaultList = ActiveFaultListState{};
        OpenFlight.EmergencyState = 0;
        Weather.ThunderstormOnRoute = 0;
        Pages.FlightFailure = Pages.FailureTripped = 0;
        Monitor.FailureMinute = 0;
        Monitor.TyreBlown = 0;
        Monitor.InspectionLevel = Monitor.CaptainDamage = 0;
        Getters.EngineCountCache = -1;
        Adapters.OrvoEngineCount = 0;
    }
    void TearDown() override {
        VoiceQueue.Count = 0;
        CrewEnv::TearDown();
    }
    // Copies the clip names in queue order, so a test can compare content, order and repeats in
    // one step.
    static std::vector<std::string> Clips() {
        std::vector<std::string> out;
        for (int i = 0; i < VoiceQueue.Count; ++i) out.push_back(VoiceQueue.Entries[i].Clip);
        return out;
    }
    // Only the count drops to zero and the old entries stay in the array, so nothing at or past
    // Count may be read.
    static void ClearQueue() { VoiceQueue.Count = 0; }
};
