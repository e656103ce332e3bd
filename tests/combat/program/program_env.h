/*
 * Gives a test its own throwaway drive and resets the process-wide state that the program, the
 * module and the platform layer keep between tests. SetUp starts the host but opens no client
 * connection: a test opens the program's own, and calls StartModule and StartSpy when it needs
 * them. After that the test steps the simulator and calls Pump, which lets the module, the program
 * and the spy read their queues in turn. What happened is then read from the spy's command list
 * and from the two logs, split into comparable lines.
 */
#pragma once
// A scratch simulator folder at C:\FSX, an in-process simulator on a virtual
// clock, the combat module linked up in process, and the program's state
// fresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combat/module/koriv.h"
#include "combat/program/chooser.h"
#include "combat/program/link.h"
#include "combat/program/logs.h"
#include "combat/program/options.h"
#include "combat/program/simclient.h"
#include "platform/panel/services.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "platform/sound/sound.h"
#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"

class ProgramEnv : public ::testing::Test {
protected:
    std::filesystem::path c;
    sim::Handle spy = nullptr;                  // sees every command the program writes
    // Holds just the commands that decoded, so an index here need not match the same index in
    // commandSizes.
    std::vector<CombatCommand> commands;
    std::vector<size_t> commandSizes;

    void SetUp() override {
        // mkdtemp writes the final name into this buffer, so it has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/skh_korivx_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        c = tmpl;
        std::filesystem::create_directories(c / "FSX/Skyhollow/bin");
        std::filesystem::create_directories(c / "FSX/Skyhollow/KORIV/Config");
        win::ClearDriveMaps();
        // From here C:\FSX means the FSX folder under the scratch directory; the current directory
        // and the log opened below depend on this mapping.
        win::SetDriveMap('C', c.string());
        win::SetTimeZoneMinutes(0);
        win::UseVirtualClock(1718000000000);
        win::ClearAnswers();
        win::ClearDialogLog();
        win::SetRegistryFile("");
        win::SetCurrentDirectory("C:\\FSX\\Skyhollow\\bin");
        kvx::ResetChooser();
        std::snprintf(kvx::Chooser.simFolder, sizeof kvx::Chooser.simFolder, "%s", "C:\\FSX\\");
        kvx::ResetCombatOptions();
        kvx::ResetCombatLink();
        kvx::ResetSimClient();
        kvx::ResetPilotRow();
        ResetCombatLog(&kvx::ProgramLog, 0);
        sound::ResetSound();
        sim::ResetWorld();
        panel::ResetPanelServices();
        sim::HostOptions o;
        o.listen = false;
        ASSERT_TRUE(sim::StartHost(o));
        // Opened last, once the drive, the clock, the simulator folder and the cleared log state
        // are in place.
        ASSERT_EQ(kvx::OpenLogFile(), 0);
    }

    // Runs even when an assertion in SetUp failed, hence the null checks. Connections are closed
    // while the host still runs, and the program's handle is cleared because it outlives the
    // fixture.
    void TearDown() override {
        if (spy) sim::Close(spy);
        if (kvx::SimClient.handle) sim::Close(kvx::SimClient.handle);
        kvx::SimClient.handle = nullptr;
        if (Koriv.simConnect) sim::Close(Koriv.simConnect);
        sim::StopHost();
        sim::ResetWorld();
        ResetKorivModule();
        win::ClearDriveMaps();
        win::SetRegistryFile("");
        win::ClearAnswers();
        win::UseRealClock();
        std::error_code ec;
        // The error_code form reports a failed delete through ec and does not throw out of the
        // teardown.
        std::filesystem::remove_all(c, ec);
    }

    // The module loaded in the same simulator folder, its open handled.
    void StartModule() {
        // The module attaches with the simulator's folder as current directory; the program's bin
        // folder is restored at the end.
        win::SetCurrentDirectory("C:\\FSX");
        ResetKorivModule();
        KorivAttach();
        Koriv.panels = panel::Services();
        ASSERT_EQ(sim::Open(&Koriv.simConnect, "KORIV"), sim::kOk);
        // One dispatch pass must be enough to bring the link up, as the next check demands.
        sim::CallDispatch(Koriv.simConnect, CombatModuleDispatch, nullptr);
        ASSERT_EQ(Koriv.linkUp, 1);
        win::SetCurrentDirectory("C:\\FSX\\Skyhollow\\bin");
    }

    void StartSpy() {
        ASSERT_EQ(sim::Open(&spy, "SPY"), sim::kOk);
        sim::MapClientDataNameToID(spy, CombatOutputArea, 7001);
        sim::AddToClientDataDefinition(spy, 1, 0, CombatCommandSize);
        sim::RequestClientData(spy, 7001, 1, 1, sim::ClientDataPeriod::OnSet);
        // The empty handler discards what is already queued, so recording starts with later
        // messages.
        sim::CallDispatch(spy, [](const sim::Recv*, uint32_t, void*) {}, nullptr);
    }
    void DrainSpy() {
        if (!spy) return;
        sim::CallDispatch(
            spy,
            [](const sim::Recv* msg, uint32_t size, void* ctx) {
                if (msg->kind != sim::RecvKind::ClientData) return;
                auto* d = static_cast<const sim::RecvClientData*>(msg);
                auto* self = static_cast<ProgramEnv*>(ctx);
                CombatCommand cc;
                // The payload is what follows the header. Its size is noted before decoding, so a
                // command that fails to decode still leaves its size behind.
                self->commandSizes.push_back(size - sim::kSimObjectDataHeader);
                if (DecodeCombatCommand(d->data, size - sim::kSimObjectDataHeader, &cc)) self->commands.push_back(cc);
            },
            this);
    }

    // The program's and the module's dispatch, as their timers would run them.
    void Pump() {
        // Each queue is read once. Anything the program sends the module during its turn waits for
        // the next Pump, and the spy comes last to catch commands written in this one. No
        // simulator time passes here; tests call sim::HostFrame for that.
        if (Koriv.simConnect) sim::CallDispatch(Koriv.simConnect, CombatModuleDispatch, nullptr);
        if (kvx::SimClient.handle) sim::CallDispatch(kvx::SimClient.handle, kvx::CombatDispatch, nullptr);
        DrainSpy();
    }

    // Drops the first nine characters of a line so that tests compare the text alone; a shorter
    // line is kept whole. An unset path or a file that cannot be opened gives an empty list.
    static std::vector<std::string> Lines(const char* winPath) {
        std::vector<std::string> out;
        if (!winPath || !winPath[0]) return out;
        std::ifstream in(win::HostPath(winPath), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) out.push_back(line.size() >= 9 ? line.substr(9) : line);
        return out;
    }
    std::vector<std::string> ProgramLog() const { return Lines(kvx::ProgramLog.path); }
    std::vector<std::string> ModuleLog() const { return Lines(Koriv.log.path); }
    static int Count(const std::vector<std::string>& lines, const std::string& text) {
        int n = 0;
        for (const std::string& l : lines)
            if (l == text) ++n;
        return n;
    }

    // The path is relative to the root of C: and may use either slash, so FSX\a\b.cfg lands in
    // FSX/a under the scratch folder. Parent folders are made as needed.
    void WriteFile(const std::string& rel, const std::string& text) {
        std::string host = rel;
        for (char& ch : host)
            if (ch == '\\') ch = '/';
        std::filesystem::create_directories((c / host).parent_path());
        std::ofstream(c / host, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as "", the same as an empty one.
    std::string ReadFile(const std::string& rel) const {
        std::string host = rel;
        for (char& ch : host)
            if (ch == '\\') ch = '/';
        std::ifstream in(c / host, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
