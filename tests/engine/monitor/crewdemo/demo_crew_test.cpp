// The demo flight, Seattle to Portland, flown by the stand-in simulator's
// scenario with the demo product's voice packs while the whole monitor
// cycle runs: the sound record lists the first officer's and the
// attendants' clips of a normal flight in order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/groundops/aircraft.h"
#include "engine/groundops/voice_env.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/world/airline.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"
#include "engine/monitor/scenario_flight.h"

namespace {

constexpr int FrameMs = 330;

const scenarioflight::CopiedVar ExtraVars[] = {
    {'A', "CABIN SEATBELTS ALERT SWITCH", 0, "bool"}, {'A', "LIGHT NAV", 0, "bool"},
    {'A', "LIGHT BEACON", 0, "bool"},           {'A', "LIGHT LANDING", 0, "bool"},
};

using scenarioflight::CopyWorldIntoStateBlock;
using scenarioflight::PhaseEnded;

// The crew's clip code out of a recorded path: "...\FO_DEMO\GRTMRN1.wav".
std::string CrewClip(const std::string& line) {
    for (const char* who : {"\\FO_", "\\FA_"}) {
        const size_t p = line.find(who);
        if (p == std::string::npos) continue;
        const size_t slash = line.find('\\', p + 1);
        if (slash == std::string::npos) continue;
        std::string clip = line.substr(slash + 1, 6);
        return std::string(who[2] == 'O' ? "FO " : "FA ") + clip;
    }
    return "";
}

class DemoCrewTest : public VoiceEnv {
protected:
    void SetUp() override {
        VoiceEnv::SetUp();
        std::filesystem::copy(std::filesystem::path(SKH_SOURCE_DIR) / "demo", c,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\");
        win::SetCurrentDirectory("C:\\");
        // The demo packs hold only the gate's clips; the flight's are added
        // to the copy, each a short silence under its code.
        AddClips("FO_DEMO", {"CPUSHA", "CPUSHB", "CPUSHC", "LGTNAV", "LGTBEA", "PAXBLT", "LGTLND", "SPD80C", "SPD60C",
                             "SPDV1C", "SPDVRC", "SPDV2C", "SPDWRN", "TRANSU", "TRANSD", "LGTLNU", "CLRDEP", "SECJET"});
        AddClips("FA_DEMO", {"TCLIMB", "BLTOFF", "BLTSON", "DEVCON", "DESBLT", "DESNOB", "ARRIVL", "UNLOAD", "ALLOFF",
                             "AREADY", "ABOARD", "WELCOM", "TAKEOF"});
    }
    void AddClips(const char* pack, std::initializer_list<const char*> clips) {
        const std::string folder = "C:\\Skyhollow\\Sound\\" + std::string(pack) + "\\";
        std::string cfg = ReadHost(c / "Skyhollow" / "Sound" / pack / "files.cfg");
        for (const char* clip : clips) {
            Wav(folder + clip + "1.wav");
            cfg += std::string(clip) + ",1,1\n";
        }
        WriteText(folder + "files.cfg", cfg);
    }
};

TEST_F(DemoCrewTest, TheSoundRecordListsTheCrewsClipsOfANormalFlight) {
    ASSERT_EQ(LoadVoices(), 1);
    ASSERT_EQ(LoadCAR(), 1);
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "CASCADIA CONNECT");
    ASSERT_EQ(LoadAirline(), 1);
    ASSERT_EQ(LoadFO(Airline.PreferredFo), 1);
    ASSERT_EQ(LoadFA(Airline.PreferredFa), 1);
    char type[16] = "B738";
    LoadAircraft(type, "", "", "");
    Plane.PlaneCopilot = AcConfig.Copilot;
    Plane.PlaneAttendants = AcConfig.Attendants;
    Plane.PlaneSeats = AcConfig.PAXSeats;
    Plane.PlanePressurized = 1;
    Plane.PlaneSeatBeltSwitch = 3;
    SimAircraft.SimEngineType = 1;
    FlightType = FLIGHT_TYPE_PAX;
    Plan.PaxCount = 120;
    Options.RemoteVoices = 1;
    Sim.SimVersion = 10;  // a SimConnect simulator: the signs are read from it
    Pages.DeviceOn = 1;
    Pages.PageId = 23;
    SimLink.StateBlockArrived = 1;
    Monitor.FCA = 1200;
    Monitor.GCA = 900;
    Monitor.PaxServiceAltitude = 5000;
    Monitor.CruiseAltitude = 17000;
    Monitor.PlannedBlockMinutes = 60;
    Monitor.VsAverage = 9999;
    Monitor.LastLocalSecond = -1;
    std::strcpy(CurrentFlight.Departure, "KSEA");
    std::strcpy(CurrentFlight.Destination, "KPDX");
    OpenFlight.Logno = 101;
    OpenFlight.PAX = 120;
    OpenFlight.ETE = 60;
    OpenFlight.OutYear = 2024;
    DumpIn.CabinService.Code = -1;
    Phase.RunwayIndex = -1;
    Crew = CrewFlightState{};
    ResetCrewFlight();
    VoiceQueue = VoiceQueueState{};
    VoiceQueue.Qmax = VoiceQueueAdmit;
    VoiceQueue.NowPlaying = -1;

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
    LinkInputs.Stage = LinkInputs.ActualStage = 0;

    bool loading = false, pushbackDone = false;
    int result = 1;
    while (result == 1) {
        result = simhost::RunFrame(&run, FrameMs / 1000.0);
        sim::HostFrame(FrameMs);
        CopyWorldIntoStateBlock(ExtraVars, std::size(ExtraVars));
        if (!loading && run.simSec > 10 * 60) {
            loading = true;
            SL();
            LinkInputs.PushbackRunning = 1;
        }
        if (loading && !pushbackDone && PhaseEnded(run, "pushback")) {
            pushbackDone = true;
            LinkInputs.PushbackRunning = 0;
            Transit(6);
        }
        FDR();
        SC();
    }
    simhost::EndRun(&run);
    sim::StopHost();
    ASSERT_EQ(result, 0) << run.error.Text();

    std::vector<std::string> crew;
    for (const std::string& line : sound::PlayedClips()) {
        const std::string clip = CrewClip(line);
        if (!clip.empty()) crew.push_back(clip);
    }
    // The pushback calls, the beacon reminder at block-out, the 80-knot
    // call of the take-off roll (the demo aircraft has no V-speeds), the belts-on
    // announcement (no safety briefing was given in this run), the climb,
    // the device ban above 10000 ft, the descent with the sign on, the
    // roll-out speeds and the arrival.
    const std::vector<std::string> expected = {
        "FO CPUSHA", "FO CPUSHB", "FO CPUSHC", "FO LGTBEA", "FO SPD80C", "FA BLTSON", "FA TCLIMB",
        "FA DEVCON", "FA DESNOB", "FO SPD80C", "FO SPD60C", "FA ARRIVL",
    };
    EXPECT_EQ(crew, expected);
}

}  // namespace
