// The EMERGENCY page: the status code PROCEED chooses, the end of the
// flight written once, and the attendant's sequence it starts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/pages.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/emergency.h"
#include "engine/state/failures.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"

namespace {

class EmergencyPageTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ResetCareerState();
        ResetEmergencyState();
        ResetFailureState();
        std::memset(&Monitor, 0, sizeof Monitor);
        VoiceQueue = VoiceQueueState{};
        VoiceQueue.Qmax = VoiceQueueAdmit;
        VoiceQueue.NowPlaying = -1;
        Pages.DeviceOn = 1;
        Pages.AirlineMode = 1;
        Pages.OfflineMode = 0;
        DeviceShell.EmergencyDeclared = 0;
        OpenFlight.EmergencyState = 0;
        OpenFlight.Code[0] = '\0';
        Requests.FlightEndWritten = 0;
        std::strcpy(CurrentFlight.Destination, "");
        Monitor.OnGround = 0;
        Monitor.AGL = 30000;
        Monitor.PaxServiceAltitude = 10000;
        LinkInputs.Stage = LinkInputs.ActualStage = 4;
        Plan.PaxCount = 80;
        Plane.PlaneAttendants = 2;
        FlightType = 2;
        SetPage(36);
        RenderPage();
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    }
    static bool Queued(const char* clip) {
        for (int i = 0; i < VoiceQueue.Count; ++i)
            if (std::strcmp(VoiceQueue.Entries[i].Clip, clip) == 0) return true;
        return false;
    }
};

TEST_F(EmergencyPageTest, ProceedInTheAirChoosesTheCode) {
    struct Case {
        int detected, medicalWorse;
        const char* code;
    } cases[] = {{0, 0, "CP"}, {1, 0, "CM"}, {0, 1, "CE"}, {1, 1, "CE"}};
    for (const Case& c : cases) {
        SetUp();
        Failures.DetectedCount = c.detected;
        Emergencies.MedicalWorse = c.medicalWorse;
        D(1);
        EXPECT_STREQ(OpenFlight.Code, c.code) << c.detected << c.medicalWorse;
        EXPECT_EQ(OpenFlight.EmergencyState, 1);
        EXPECT_EQ(DeviceShell.EmergencyDeclared, 1);
        EXPECT_EQ(Pages.PageId, 48);
    }
}

TEST_F(EmergencyPageTest, ProceedTwiceWritesTheEndOnce) {
    D(1);
    SetPage(36);
    RenderPage();
    D(1);
    EXPECT_EQ(Count(LogText(), "WCLABAF(3)"), 1);
}

TEST_F(EmergencyPageTest, ProblemAtOnceAndDescentNineRunsBelowTheServiceHeight) {
    D(1);
    VoiceQueue.Count = 0;
    EmergencySequenceStep();
    EXPECT_TRUE(Queued("PRBLEM"));
    Monitor.AGL = 10999;
    EmergencySequenceStep();
    VoiceQueue.Count = 0;
    for (int run = 1; run < 9; ++run) {
        EmergencySequenceStep();
        ASSERT_FALSE(Queued("EMERDS")) << run;
    }
    EmergencySequenceStep();
    EXPECT_TRUE(Queued("EMERDS"));
}

TEST_F(EmergencyPageTest, ProceedOnTheGroundOrdersTheEvacuation) {
    Monitor.OnGround = 1;
    RenderPage();
    D(1);
    EXPECT_EQ(OpenFlight.EmergencyState, 5);
    EXPECT_EQ(Boarding.UnloadRequested, 1);
    EXPECT_EQ(Count(LogText(), "WCLABAF(4)"), 1);
}

}  // namespace
