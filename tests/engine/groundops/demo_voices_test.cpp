// The demo flight with the demo product's voice pack: the scenario flies
// from the gate while the voice queue runs every frame; at the loading
// start the passengers board and the crew greets, at pushback the safety
// announcement runs. The sound stand-in's record shows the clips in order,
// and the screen shows the first officer's transcript.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/groundops/aircraft.h"
#include "engine/world/airline.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"
#include "voice_env.h"

namespace {

constexpr int FrameMs = 330;

// The phase name must start at column 15 of a line that begins with "phase ". The blanks around it
// keep a name from matching part of a longer one.
bool PhaseEnded(const simhost::Runner& r, const char* phase) {
    const std::string key = std::string(" ") + phase + " ";
    for (const std::string& l : r.lines)
        if (l.compare(0, 6, "phase ") == 0 && l.find(key, 6) == 14) return true;
    return false;
}

class DemoVoicesTest : public VoiceEnv {
protected:
    void SetUp() override {
        VoiceEnv::SetUp();
        std::filesystem::copy(std::filesystem::path(SKH_SOURCE_DIR) / "demo", c,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\");
        win::SetCurrentDirectory("C:\\");
        record = c / "sound-record.txt";
        ::setenv("SKH_SOUND_RECORD", record.c_str(), 1);
    }
    // The environment belongs to the whole process, so a record path left set would still be seen
    // by later tests.
    void TearDown() override {
        ::unsetenv("SKH_SOUND_RECORD");
        VoiceEnv::TearDown();
    }
    std::filesystem::path record;
};

TEST_F(DemoVoicesTest, BoardingCrewAndSafetyClipsPlayInOrder) {
    // The product's catalogues, the airline's packs and the aircraft's crew.
    ASSERT_EQ(LoadVoices(), 1);
    EXPECT_EQ(VoicePacks.Count, 2);
    ASSERT_EQ(LoadCAR(), 1);
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "CASCADIA CONNECT");
    ASSERT_EQ(LoadAirline(), 1);
    ASSERT_STREQ(Airline.PreferredFo, "DEMO");
    ASSERT_EQ(LoadFO(Airline.PreferredFo), 1);
    ASSERT_EQ(LoadFA(Airline.PreferredFa), 1);
    char type[16] = "B738";
    LoadAircraft(type, "", "", "");
    // PlayFAI queues nothing for a plane without attendants, so these figures must be in place
    // before the first request.
    Plane.PlaneCopilot = AcConfig.Copilot;
    Plane.PlaneAttendants = AcConfig.Attendants;
    Plane.PlaneSeats = AcConfig.PAXSeats;
    ASSERT_EQ(Plane.PlaneCopilot, 1);
    ASSERT_GT(Plane.PlaneAttendants, 0);
    SimAircraft.SimEngineType = 1;
    FlightType = FLIGHT_TYPE_PAX;
    Plan.PaxCount = 120;
    Options.RemoteVoices = 1;

    simhost::Scenario sc;
    simhost::ScenarioError err;
    ASSERT_TRUE(simhost::LoadScenario(std::string(SKH_SOURCE_DIR) + "/demo/KSEA_KPDX.scn", &sc, &err) &&
                simhost::ValidateScenario(sc, &err))
        << err.Text();
    sim::HostOptions ho;
    ho.listen = false;
    ho.startUtcMs = sc.startUtcMs;
    ASSERT_TRUE(sim::StartHost(ho));
    ASSERT_EQ(sim::Open(&SimLink.Handle, "QORM"), sim::kOk);
    SimLink.SimConnectOpen = 1;
    simhost::Runner run;
    run.out = nullptr;
    simhost::BeginRun(&run, sc, simhost::ModelParams{});

    bool loading = false, safety = false;
    double safetyAt = 0;
    int result = 1;
    // The voice queue gets one step per 330 ms frame, so a wait of 72 cycles lasts about 24
    // seconds of scenario time.
    while (result == 1) {
        result = simhost::RunFrame(&run, FrameMs / 1000.0);
        sim::HostFrame(FrameMs);
        if (!loading && run.simSec > 10 * 60) {
            loading = true;
            PlayPaxSound(0);
            PlayFO("GRTMRN", "", 0, 0);
            PlayFAI("ANNWLC", "", 0, 0);
        }
        if (loading && !safety && PhaseEnded(run, "pushback")) {
            safety = true;
            safetyAt = run.simSec;
            // Tries the clip for this airline and type, then the airline's own, and leaves the
            // first officer's SAFJET as the last resort. The demo files end this at Safety\CCX.
            if (!PlaySafetyVariant(Airline.Code, "B738") && !PlaySafety(Airline.Code)) PlayFO("SAFJET", "", 0, 0);
        }
        VoiceQueueStep();
        // Two more minutes, about 363 frames, let the queue play what it still holds; the rest of
        // the flight is not needed.
        if (safety && run.simSec > safetyAt + 120) break;
    }
    simhost::EndRun(&run);
    ASSERT_TRUE(safety) << run.error.Text();

    // These are beginnings of the records, since the first entry stops before the end of its file
    // name. DINGER has no request of its own in the loop: PlayFAI puts it ahead of ANNWLC.
    const std::vector<std::string> expected = {
        "playsound - .\\Skyhollow\\Sound\\Loading\\PXV2RS",
        "playsound - Skyhollow\\Sound\\FO_DEMO\\GRTMRN1.wav",
        "playsound - Skyhollow\\Sound\\FA_DEMO\\DINGER1.wav",
        "playsound - Skyhollow\\Sound\\FA_DEMO\\ANNWLC1.wav",
        "playsound - Skyhollow\\Sound\\Safety\\CCX.wav",
    };
    const std::vector<std::string> played = sound::PlayedClips();
    // An extra clip fails here as well as a missing one, and the indexing below needs equal sizes.
    ASSERT_EQ(played.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(played[i].rfind(expected[i], 0), 0u) << played[i];

    // The record file holds the same clips, one line each.
    const std::vector<std::string> lines = SplitLines(ReadHost(record));
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];

    bool greeted = false;
    for (const sim::ScreenText& t : sim::ScreenTexts())
        if (t.text == "[Skyhollow] FO DEMO: Good morning, captain. Cabin and cargo are on their way.") greeted = true;
    EXPECT_TRUE(greeted);
}

}  // namespace
