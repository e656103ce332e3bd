/*
 * Base fixture that makes the engine's global state the same at the start of each gauge test.
 * SetUp maps drive C: to a new temporary folder, resets the globals, and puts a copy of the panel
 * services into ImportTable[0]; calls through the two replaced entries are recorded in
 * GaugeRecorded and passed on. TearDown takes this apart again, so a derived fixture calls the
 * base SetUp before its own work and the base TearDown after it. The log is not opened here: a
 * test that reads it calls OpenLog first.
 */
#pragma once
// A scratch simulator folder at C:\SIM (the current folder, as the
// simulator runs), an in-process world on a virtual clock, and the device
// gauge module's tables with a panel-services table that records what the
// gauge asks of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/device.h"
#include "engine/state/folders.h"
#include "engine/state/missions.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "gauges/frame/binding.h"
#include "gauges/frame/frame.h"
#include "platform/panel/services.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "platform/sound/sound.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"
#include "silentwav.h"

// Both lists keep the order of the calls; keys holds pairs of event id and value.
struct GaugePanelCalls {
    std::vector<std::string> code;
    std::vector<std::pair<uint32_t, uint32_t>> keys;
};
// The replaced services are plain function pointers without access to the fixture, so the record
// is a function's static. Being inline, it is one object for all the test files in a program.
inline GaugePanelCalls& GaugeRecorded() {
    static GaugePanelCalls calls;
    return calls;
}

class GaugeEnv : public ::testing::Test {
protected:
    std::filesystem::path c;
    // ImportTable points at this member, which dies with the fixture; TearDown therefore clears
    // that pointer.
    panel::PanelServices table{};

    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // six X's.
        char tmpl[] = "/tmp/skh_gauge_XXXXXX";
        const char* p = mkdtemp(tmpl);
        ASSERT_NE(p, nullptr);
        c = p;
        win::ClearDriveMaps();
        win::SetDriveMap('C', c.string());
        win::SetTimeZoneMinutes(0);
        // With a set clock and no zone offset, times and dated names do not depend on the machine.
        win::UseVirtualClock(1718000000000);
        ResetFolderState();
        ResetSimKind();
        ResetProfileState();
        ResetLogState();
        ResetOptions();
        std::memset(&SimLink, 0, sizeof SimLink);
        std::memset(&CombatProgram, 0, sizeof CombatProgram);
        DeviceShell.SoundOk = 0;
        DeviceShell.FdrLinkWord = DeviceShell.FdrLinkCounter = DeviceShell.FdrLinkFailed = 0;
        ResetGaugeBinding();
        std::filesystem::create_directories(c / "SIM/Skyhollow/Config");
        std::filesystem::create_directories(c / "SIM/Skyhollow/Data/Logs");
        std::filesystem::create_directories(c / "SIM/Skyhollow/bin");
        std::filesystem::copy_file(std::filesystem::path(SKH_SOURCE_DIR) / "demo/Skyhollow/Config/base.cfg",
                                   c / "SIM/Skyhollow/Config/base.cfg");
        // Has to come after base.cfg is copied, since SetSupports edits existing files and skips
        // absent ones.
        SetSupports(10);   // a plain SimConnect simulator unless a test says otherwise
        win::SetCurrentDirectory("C:\\SIM\\");

        sound::ResetSound();
        sound::SetSoundLibraryPresence(-1);
        sim::ResetWorld();
        panel::ResetPanelServices();
        panel::ClearElementCalls();

        GaugeRecorded() = GaugePanelCalls{};
        // The whole table is copied first, so the services not replaced below keep working as they
        // are.
        table = *panel::Services();
        table.execute_calculator_code = [](const char* code, double* n, int* i, char** t) {
            GaugeRecorded().code.push_back(code);
            return panel::ExecuteCalculatorCode(code, n, i, t);
        };
        table.trigger_key_event = [](uint32_t id, uint32_t v) {
            GaugeRecorded().keys.emplace_back(id, v);
            return panel::TriggerKeyEvent(id, v);
        };
        ImportTable[0].pointer = &table;
    }

    void TearDown() override {
        // The connection is closed while its host still runs; StopHost follows further down.
        if (SimLink.Handle) sim::Close(SimLink.Handle);
        SimLink.Handle = nullptr;
        ImportTable[0].pointer = nullptr;
        sim::StopHost();
        sim::ResetWorld();
        sound::ResetSound();
        sound::SetSoundLibraryPresence(-1);
        // Lifts the marks of a test that made an export missing, so the next one finds the library
        // whole.
        for (const char* n : {"GaugePlaySound", "GaugeStopSound", "GaugeSoundStatus", "SetSoundVolume", "UnloadSound",
                              "TerminateSounds"})
            sound::SetSoundExportMissing(n, false);
        ResetGaugeBinding();
        ResetLogState();
        win::ClearDriveMaps();
        win::UseRealClock();
        std::error_code ec;
        // The form with an error code does not throw, so a failed removal does not fail the test.
        std::filesystem::remove_all(c, ec);
    }

    // The log's lines (the gauge's log under C:\SIM\Skyhollow\Data\Logs).
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        // No path means that the log was never opened, and the caller gets an empty list.
        if (!Log.LogPath[0]) return lines;
        // LogPath is a Windows path; HostPath turns it into the place under the scratch folder,
        // which works only while the drive is mapped.
        std::ifstream in(win::HostPath(Log.LogPath));
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // Searches the log from its start, so an earlier line with the same text also counts. To prove
    // a repeated message, count the lines.
    bool Logged(const std::string& text) const {
        for (const std::string& l : LogLines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // The simulator the pilot's profile names (SUPPORTS=): 10 FSX, 11 its
    // Steam edition, 20 to 23 Prepar3D.
    void SetSupports(int code) {
        for (const char* name : {"base.cfg", "profile.cfg"}) {
            const std::filesystem::path f = c / "SIM/Skyhollow/Config" / name;
            // SetUp copies base.cfg alone; profile.cfg is edited when a test has made one.
            if (!std::filesystem::exists(f)) continue;
            std::ifstream in(f);
            std::stringstream out;
            for (std::string l; std::getline(in, l);)
                out << (l.rfind("SUPPORTS=", 0) == 0 ? "SUPPORTS=" + std::to_string(code) : l) << "\n";
            // The text is held in memory and the reader closed before the same file is opened for
            // writing, which empties it.
            in.close();
            std::ofstream(f) << out.str();
        }
    }
    // A file under C:\SIM (Windows path relative to it).
    void WriteSimFile(const std::string& rel, const std::string& bytes) {
        std::string host = rel;
        for (char& ch : host)
            if (ch == '\\') ch = '/';
        // Creates the folders in between, so a test may name a path such as
        // Skyhollow\Sound\Music\track.wav straight away.
        std::filesystem::create_directories((c / "SIM" / host).parent_path());
        std::ofstream(c / "SIM" / host, std::ios::binary) << bytes;
    }
    // A WAV file of `ms` milliseconds of 8 kHz 8-bit mono silence.
    static std::string Wav(int ms) { return testwav::Silence(ms); }
    // "<action> <channel>" of the recorded sound calls of one interface
    // ("library", "mci"), status questions left out.
    static std::vector<std::string> SoundActions(const char* api) {
        // Failed status questions are recorded as errors whose text begins with "status ", so they
        // are dropped as well. An event without a channel still gets the joining blank, as in
        // "terminate ".
        std::vector<std::string> out;
        for (const sound::SoundEvent& e : sound::SoundEvents())
            if (e.api == api && e.action != "status" && !(e.action == "error" && e.text.rfind("status ", 0) == 0))
                out.push_back(e.action + " " + e.channel);
        return out;
    }
    // Opens the log as the module's init does.
    void OpenLog() {
        GaugeModuleInit();
        // A failed ASSERT leaves this helper and not the test that called it.
        ASSERT_NE(Log.LogPath[0], '\0');
    }
};
