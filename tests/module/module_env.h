/*
 * Lets a test run the module and its peer in one process and step both sides by hand. SetUp maps
 * drive C: to a new temporary directory, resets the global state and starts the simulator host;
 * TearDown undoes this. OpenModule and OpenProgram open the two connections, and Link calls them
 * in that order. Send writes an encoded command into the shared area, pumps the module once and
 * then collects its answers in replies. Messages are handled only when a side's dispatch is
 * pumped, so a test decides exactly when each side acts. Log checks read the log file back from
 * disk.
 */
#pragma once
// A scratch product tree at C:\FSX, an in-process simulator on a virtual
// clock, the module in its load state, and a stand-in for the device program
// on the other end of the command link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/linkrecords.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "module/linkserver.h"
#include "module/modulestate.h"
#include "platform/panel/services.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "platform/sound/sound.h"
#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "silentwav.h"

// What the module asked of the panel services.
struct PanelCalls {
    std::vector<std::string> code;
    std::vector<std::pair<uint32_t, uint32_t>> keys;
};
// A static store rather than a fixture member, because the recording lambdas become plain function
// pointers and cannot capture the fixture.
inline PanelCalls& Recorded() {
    static PanelCalls calls;
    return calls;
}

class ModuleEnv : public ::testing::Test {
protected:
    std::filesystem::path c;
    // Null until OpenProgram succeeds; TearDown closes it only when set.
    sim::Handle vexu = nullptr;
    std::vector<ModuleReply> replies;
    // A copy of the real service table with two entries replaced. Module.panels points at it, so
    // it must not be used after the fixture is gone.
    panel::PanelServices table{};

    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a string literal.
        char tmpl[] = "/tmp/skh_module_XXXXXX";
        const char* p = mkdtemp(tmpl);
        ASSERT_NE(p, nullptr);
        c = p;
        win::ClearDriveMaps();
        win::SetDriveMap('C', c.string());
        win::ClearAnswers();
        win::SetTimeZoneMinutes(0);
        // A fixed start time keeps results independent of the day and speed of the run.
        win::UseVirtualClock(1718000000000);
        // The resets come before the root folder, log tag and prefix are filled in below; done
        // later they would wipe those values.
        ResetFolderState();
        ResetSimKind();
        ResetProfileState();
        ResetLogState();
        ResetOptions();
        ResetModuleState();
        std::filesystem::create_directories(c / "FSX/Skyhollow/Config");
        std::filesystem::create_directories(c / "FSX/Skyhollow/Data/Logs");
        std::filesystem::create_directories(c / "FSX/Skyhollow/Sound");
        scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\FSX\\");
        Folders.ConfigLoaded = 1;
        win::SetCurrentDirectory("C:\\FSX\\");
        scpy(Log.Tag, sizeof Log.Tag, "Skyhollow.DLL:: ");
        scpy(Log.Prefix, sizeof Log.Prefix, "SKYHOLLOW_");

        sound::ResetSound();
        sound::SetSoundLibraryPresence(-1);
        sim::ResetWorld();
        panel::ResetPanelServices();
        sim::HostOptions o;
        o.listen = false;
        ASSERT_TRUE(sim::StartHost(o));

        // The store outlives each test, so calls recorded by the previous one are dropped here.
        Recorded() = PanelCalls{};
        table = *panel::Services();
        // Records the code and then forwards to the real service, so the module still gets a
        // genuine result.
        table.execute_calculator_code = [](const char* code, double* n, int* i, char** t) {
            Recorded().code.push_back(code);
            return panel::ExecuteCalculatorCode(code, n, i, t);
        };
        table.trigger_key_event = [](uint32_t id, uint32_t v) {
            Recorded().keys.emplace_back(id, v);
            return panel::TriggerKeyEvent(id, v);
        };
        Module.panels = &table;
    }

    void TearDown() override {
        // Both connections are closed before the host they belong to is stopped.
        if (vexu) sim::Close(vexu);
        if (Module.simConnect) sim::Close(Module.simConnect);
        Module.simConnect = nullptr;
        sim::StopHost();
        sim::ResetWorld();
        sound::ResetSound();
        sound::SetSoundLibraryPresence(-1);
        // A test that hides an entry point may stop early on a failed assertion; making them all
        // present again keeps that from reaching the next test.
        for (const char* n : {"GaugePlaySound", "GaugeStopSound", "GaugeSoundStatus", "SetSoundVolume", "UnloadSound",
                              "TerminateSounds"})
            sound::SetSoundExportMissing(n, false);
        ResetModuleState();
        win::ClearDriveMaps();
        win::UseRealClock();
        std::error_code ec;
        // The overload with an error code does not throw, so a failed removal cannot break the
        // teardown.
        std::filesystem::remove_all(c, ec);
    }

    // The module connected and its OPEN handled, as DLLStart leaves it.
    void OpenModule() {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(sim::Open(&Module.simConnect, "Skyhollow"), sim::kOk);
        // Opening only queues the OPEN message. This pump delivers it to DispatchProc, after which
        // receiverReady is 1.
        sim::CallDispatch(Module.simConnect, DispatchProc, nullptr);
        ASSERT_EQ(Module.receiverReady, 1);
    }

    // The device program's end: it creates the command area and listens to
    // the replies.
    void OpenProgram() {
        ASSERT_EQ(sim::Open(&vexu, "VEXU"), sim::kOk);
        sim::MapClientDataNameToID(vexu, ModuleOutputArea, ModuleOutputId);
        sim::CreateClientData(vexu, ModuleOutputId, ModuleCommandSize, 0);
        sim::AddToClientDataDefinition(vexu, ModuleOutputDefinition, 0, ModuleCommandSize);
        sim::MapClientDataNameToID(vexu, ModuleInputArea, ModuleInputId);
        sim::AddToClientDataDefinition(vexu, ModuleInputDefinition, 0, ModuleReplySize);
        // OnSet delivers each write, even one that repeats the same bytes. The request id 89 is
        // what DrainProgram filters on.
        sim::RequestClientData(vexu, ModuleInputId, 89, ModuleInputDefinition, sim::ClientDataPeriod::OnSet);
        // Whatever arrived during setup is taken in and thrown away, so replies counts only
        // answers to a test's own commands.
        DrainProgram();
        replies.clear();
    }

    void Link() {
        OpenModule();
        OpenProgram();
    }

    // Writes raw bytes into "VEXU_Output" and lets the module's pump run.
    void SendRaw(const uint8_t* bytes) {
        ASSERT_EQ(sim::SetClientData(vexu, ModuleOutputId, ModuleOutputDefinition, 0, 0, ModuleCommandSize, bytes),
                  sim::kOk);
        sim::CallDispatch(Module.simConnect, DispatchProc, nullptr);
        DrainProgram();
    }

    void Send(int command, int index = 0, double value = 0, const char* text = "") {
        uint8_t bytes[ModuleCommandSize];
        EncodeModuleCommand(MakeModuleCommand(command, index, value, text), bytes);
        SendRaw(bytes);
    }

    void DrainProgram() {
        // The lambda captures nothing, so the fixture travels through the context pointer. Other
        // message kinds, other request ids and records that do not decode are skipped silently.
        sim::CallDispatch(
            vexu,
            [](const sim::Recv* msg, uint32_t size, void* ctx) {
                if (msg->kind != sim::RecvKind::ClientData) return;
                auto* d = static_cast<const sim::RecvClientData*>(msg);
                if (d->requestId != 89) return;
                ModuleReply r;
                if (DecodeModuleReply(d->data, size - sim::kSimObjectDataHeader, &r))
                    static_cast<ModuleEnv*>(ctx)->replies.push_back(r);
            },
            this);
    }

    // The module log's texts, tag and time stripped.
    std::vector<std::string> LogTexts() const {
        std::vector<std::string> out;
        // Without a log path nothing has been logged yet, and the list is empty.
        if (!Log.LogPath[0]) return out;
        std::ifstream in(win::HostPath(Log.LogPath), std::ios::binary);
        std::string line;
        const std::string head = Log.Tag;
        // Cuts the tag and the nine characters after it. With the 16-character tag
        // "Skyhollow.DLL:: " the text starts at index 25; a line without the tag, or shorter than
        // that, is kept whole.
        while (std::getline(in, line))
            out.push_back(line.rfind(head, 0) == 0 && line.size() >= head.size() + 9 ? line.substr(head.size() + 9)
                                                                                   : line);
        return out;
    }
    // The whole text must match; LoggedStart accepts a line that merely begins with it.
    bool Logged(const std::string& text) const {
        for (const std::string& l : LogTexts())
            if (l == text) return true;
        return false;
    }
    bool LoggedStart(const std::string& text) const {
        for (const std::string& l : LogTexts())
            if (l.rfind(text, 0) == 0) return true;
        return false;
    }

    // A file under C:\FSX (Windows path relative to the root).
    void WriteFile(const std::string& rel, const std::string& bytes) {
        std::string host = rel;
        for (char& ch : host)
            if (ch == '\\') ch = '/';
        // Creates missing parent folders, so "Skyhollow\Config\test.cfg\keep" makes test.cfg a
        // folder. An existing file is overwritten.
        std::filesystem::create_directories((c / "FSX" / host).parent_path());
        std::ofstream(c / "FSX" / host, std::ios::binary) << bytes;
    }

    // A WAV file of `ms` milliseconds of 8 kHz 8-bit mono silence.
    static std::string Wav(int ms) { return testwav::Silence(ms); }

    std::vector<std::string> SoundActions(const char* api) const {
        std::vector<std::string> out;
        // Status questions about a closed alias are not actions.
        for (const sound::SoundEvent& e : sound::SoundEvents())
            if (e.api == api && !(e.action == "error" && e.text.rfind("status ", 0) == 0))
                out.push_back(e.action + " " + e.channel);
        return out;
    }
};
