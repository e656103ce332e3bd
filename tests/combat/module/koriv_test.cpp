// The combat module driven in process: a stand-in for the combat program on
// the other end of the link, a scratch simulator folder at C:\FSX.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "combat/module/koriv.h"
#include "engine/simlink/combatrecords.h"
#include "engine/state/sounds.h"
#include "module/modulestate.h"
#include "platform/panel/services.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "platform/sound/sound.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "silentwav.h"

namespace {

// Kept outside the fixture because the recording lambda must convert to a plain function pointer
// and cannot capture anything.
std::vector<std::string>& CalcCalls() {
    static std::vector<std::string> calls;
    return calls;
}

int CountingProcCalls = 0;
// Stands in for the window procedure the module hooked. The unusual return value 7 lets a test see
// that the hook passes the result through.
win::LRESULT CountingProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) {
    ++CountingProcCalls;
    return 7;
}

} // namespace

// Runs the module inside the test process and plays the combat program at the other end. SetUp
// starts the host and attaches the module; Link, called by the tests that need it, connects both
// ends. After that Send writes a command, lets the module handle it and collects the answer, so a
// test can check replies and log lines straight away.
class KorivTest : public ::testing::Test {
protected:
    std::filesystem::path c;
    sim::Handle program = nullptr;
    std::vector<CombatReply> replies;
    // Holds the size of every reply record that arrived, whereas replies holds only those that
    // decoded.
    std::vector<size_t> replySizes;
    // A copy of the panel services with one routine replaced. Koriv.panels points into this
    // object, so the module is reset before the fixture goes away.
    panel::PanelServices table{};

    void SetUp() override {
        char tmpl[] = "/tmp/skh_koriv_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        c = tmpl;
        std::filesystem::create_directories(c / "FSX/KORIV/Sound");
        win::ClearDriveMaps();
        win::SetDriveMap('C', c.string());
        // With no time zone offset and a clock frozen at 1718000000000 ms, log lines are stamped
        // 06:13:20: the seconds leave 22400 after whole days, which is 6 hours, 13 minutes and 20
        // seconds.
        win::SetTimeZoneMinutes(0);
        win::UseVirtualClock(1718000000000);
        win::SetCurrentDirectory("C:\\FSX");
        ResetKorivModule();
        sound::ResetSound();
        sound::SetSoundLibraryPresence(-1);
        sim::ResetWorld();
        panel::ResetPanelServices();
        sim::HostOptions o;
        o.listen = false;
        ASSERT_TRUE(sim::StartHost(o));
        // Comes after the current directory is set, since attaching creates the log under that
        // folder, and after the module reset, which would wipe its state.
        KorivAttach();
        // The list is static and survives from one test to the next.
        CalcCalls().clear();
        table = *panel::Services();
        // Notes the code first and then runs it for real, so tests can see both that a call was
        // made and what it did.
        table.execute_calculator_code = [](const char* code, double* n, int* i, char** t) {
            CalcCalls().push_back(code);
            return panel::ExecuteCalculatorCode(code, n, i, t);
        };
        Koriv.panels = &table;
    }

    // Both connections are closed while the host is still running, and each only if it was opened.
    // Clock and drive maps are global and go back to normal for other tests.
    void TearDown() override {
        if (program) sim::Close(program);
        if (Koriv.simConnect) sim::Close(Koriv.simConnect);
        sim::StopHost();
        sim::ResetWorld();
        sound::ResetSound();
        ResetKorivModule();
        win::ClearDriveMaps();
        win::UseRealClock();
        std::error_code ec;
        std::filesystem::remove_all(c, ec);
    }

    // The module connected with its open message handled, and the program's
    // end of both areas.
    void Link() {
        // The order matters. The module's end opens first, the program creates the command area,
        // and only then is the module's open message dispatched, which brings linkUp to 1. The
        // reply area is mapped after that.
        ASSERT_EQ(sim::Open(&Koriv.simConnect, "KORIV"), sim::kOk);
        ASSERT_EQ(sim::Open(&program, "KVIX"), sim::kOk);
        sim::MapClientDataNameToID(program, CombatOutputArea, CombatProgramOutputId);
        sim::AddToClientDataDefinition(program, CombatProgramOutputDefinition, 0, CombatCommandSize);
        sim::CreateClientData(program, CombatProgramOutputId, CombatCommandSize, 0);
        sim::CallDispatch(Koriv.simConnect, CombatModuleDispatch, nullptr);
        ASSERT_EQ(Koriv.linkUp, 1);
        sim::MapClientDataNameToID(program, CombatInputArea, CombatProgramInputId);
        sim::AddToClientDataDefinition(program, CombatProgramInputDefinition, 0, CombatReplySize);
        sim::RequestClientData(program, CombatProgramInputId, CombatProgramReplyRequest,
                               CombatProgramInputDefinition, sim::ClientDataPeriod::OnSet);
        Drain();
    }

    // Only stores the record; the module does not see it until something dispatches. The hook test
    // relies on this.
    void Write(const uint8_t* bytes) {
        ASSERT_EQ(sim::SetClientData(program, CombatProgramOutputId, CombatProgramOutputDefinition, 0, 0,
                                     CombatCommandSize, bytes),
                  sim::kOk);
    }
    void Send(int code, int param = 0, double value = 0, const char* name = "") {
        uint8_t bytes[CombatCommandSize];
        EncodeCombatCommand(MakeCombatCommand(code, param, value, name), bytes);
        SendRaw(bytes);
    }
    // Write, module dispatch and collection in one step, all synchronous: on return, replies holds
    // any direct answer.
    void SendRaw(const uint8_t* bytes) {
        Write(bytes);
        sim::CallDispatch(Koriv.simConnect, CombatModuleDispatch, nullptr);
        Drain();
    }
    void Drain() {
        sim::CallDispatch(
            program,
            [](const sim::Recv* msg, uint32_t size, void* ctx) {
                if (msg->kind != sim::RecvKind::ClientData) return;
                auto* d = static_cast<const sim::RecvClientData*>(msg);
                if (d->requestId != CombatProgramReplyRequest) return;
                auto* self = static_cast<KorivTest*>(ctx);
                CombatReply r;
                // The received size includes the message header, so it is subtracted to get the
                // length of the reply itself.
                self->replySizes.push_back(size - sim::kSimObjectDataHeader);
                if (DecodeCombatReply(d->data, size - sim::kSimObjectDataHeader, &r)) self->replies.push_back(r);
            },
            this);
    }

    // Reads the log back from disk without the stamp: eight characters of time and one blank, nine
    // in all. An empty path gives no lines.
    std::vector<std::string> LogTexts() const {
        std::vector<std::string> out;
        if (!Koriv.log.path[0]) return out;
        std::ifstream in(win::HostPath(Koriv.log.path), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) out.push_back(line.size() >= 9 ? line.substr(9) : line);
        return out;
    }
    // Matches a whole line; LoggedPart accepts the text anywhere within one.
    bool Logged(const std::string& text) const {
        for (const std::string& l : LogTexts())
            if (l == text) return true;
        return false;
    }
    bool LoggedPart(const std::string& text) const {
        for (const std::string& l : LogTexts())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(KorivTest, LoadMakesTheLogInTheSimulatorFolder) {
    const std::string path = Koriv.log.path;
    EXPECT_EQ(path.rfind("C:\\FSX\\KORIV\\Logs\\KORIV.DLL_", 0), 0u) << path;
    EXPECT_NE(path.find(".log"), std::string::npos);
    std::ifstream in(win::HostPath(Koriv.log.path));
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "06:13:20 Running from: C:\\FSX");
}

TEST_F(KorivTest, RepeatsOfTheLastTwoTextsAreDropped) {
    struct Case {
        std::vector<const char*> texts;
        size_t lines;
    };
    // In A, B, A the third text is still among the last two and is dropped, leaving 2 lines. In A,
    // B, C, A the last two are B and C, so A is written again and there are 4.
    const Case cases[] = {
        {{"A", "A", "A"}, 1},
        {{"A", "B", "A"}, 2},
        {{"A", "B", "C", "A"}, 4},
    };
    for (const Case& k : cases) {
        // The log is reset for each row so that texts remembered from the previous row cannot
        // count as repeats. Lines already present are counted and subtracted.
        ASSERT_EQ(CreateLogFile(), 0);
        ResetCombatLog(&Koriv.log, 256);
        ASSERT_EQ(CreateLogFile(), 0);
        const size_t before = LogTexts().size();   // "Running from"
        for (const char* t : k.texts) LogMessage(t);
        EXPECT_EQ(LogTexts().size() - before, k.lines) << k.texts.size();
    }
    // A text of 256 characters or more is ignored; 255 is written.
    EXPECT_EQ(LogMessage(std::string(256, 'x').c_str()), -1);
    EXPECT_EQ(LogMessage(std::string(255, 'y').c_str()), 0);
}

TEST_F(KorivTest, HelloIsAnsweredWithTheFixedReply) {
    Link();
    // Registered first so that the count of 0 checked below shows that the hello cleared the
    // table.
    Send(CC_REGISTER, 4, 0, "KORIV_UP, bool");
    Send(CC_HELLO, 0, 0, "Hello");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replySizes[0], 320u);
    const CombatReply& r = replies[0];
    EXPECT_EQ(r.Header[0], 0);
    EXPECT_EQ(r.Header[1], 8);
    EXPECT_EQ(r.Header[2], 22);
    EXPECT_EQ(r.Header[3], 0);
    EXPECT_EQ(r.Sequence, 1);
    EXPECT_EQ(r.LastCommand, 1);
    EXPECT_EQ(r.LinkNumber, 8);
    for (double v : r.Values) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(Koriv.lvarCount, 0);   // hello forgets earlier registrations
    EXPECT_TRUE(Logged("KVIX: Hello"));
    EXPECT_TRUE(Logged("Client Data Receiver is Initialized"));
    EXPECT_TRUE(Logged("Client Data Transmitter Established"));
}

TEST_F(KorivTest, PollCarriesRegisteredValuesBySlot) {
    Link();
    sim::SetLVar("SKYHOLLOW_MISSION", 101);
    sim::SetLVar("OTHER", 5);
    Send(CC_REGISTER, 2, 0, "SKYHOLLOW_MISSION,number");
    Send(CC_REGISTER, 3, 0, "SKYHOLLOW_MISSION,number");   // moves to the newer slot
    Send(CC_REGISTER, 7, 0, "OTHER,number");
    Send(CC_REGISTER_SET, 7, 42, "KORIV_UP, bool");         // same slot: the later entry wins
    EXPECT_EQ(sim::GetLVar("KORIV_UP"), 42.0);
    Send(CC_POLL);
    // One reply in total: the four registrations and the sets they caused were not answered, only
    // the poll was.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].LastCommand, 9);
    // The slot the name had before it moved to 3 reads as zero, so no stale value stays behind.
    EXPECT_EQ(replies[0].Values[2], 0.0);
    EXPECT_EQ(replies[0].Values[3], 101.0);
    EXPECT_EQ(replies[0].Values[7], 42.0);
    // Five values were not stored for four registrations: the repeated name reused its entry,
    // while OTHER and KORIV_UP count separately although they share slot 7.
    EXPECT_EQ(Koriv.lvarCount, 3);

    // The table holds 32; a 33rd registration is not stored.
    for (int i = 0; i < 40; ++i) Send(CC_REGISTER, i % 32, 0, ("V" + std::to_string(i) + ",number").c_str());
    // Three entries were there already, so V0 to V28 fill the table to 32 and the remaining 11 are
    // not stored.
    EXPECT_EQ(Koriv.lvarCount, 32);
    // An unknown code is only echoed.
    Send(50);
    Send(CC_POLL);
    EXPECT_EQ(replies.back().LastCommand, 9);
    // The header words are not checked: a record of another version is
    // carried out, and its code is the last command.
    uint8_t bytes[CombatCommandSize];
    EncodeCombatCommand(MakeCombatCommand(CC_SET, 0, 6, "OTHER,number"), bytes);
    // Bytes 8 and 0 are the low bytes of the third and first header words; byte 4, changed further
    // down, belongs to the second.
    bytes[8] = 43;
    bytes[0] = 5;
    SendRaw(bytes);
    EXPECT_EQ(sim::GetLVar("OTHER"), 6.0);
    EncodeCombatCommand(MakeCombatCommand(CC_POLL, 0, 0, ""), bytes);
    bytes[4] = 7;
    SendRaw(bytes);
    EXPECT_EQ(replies.back().LastCommand, 9);
    Send(CC_SET, 0, 3, "OTHER,number");
    EXPECT_EQ(sim::GetLVar("OTHER"), 3.0);
}

TEST_F(KorivTest, UnlockWithoutLockChangesNothing) {
    Link();
    // An unlock with no lock held must leave both fields at 0 and write no log line.
    Send(CC_UNLOCK);
    EXPECT_EQ(Koriv.locked, 0);
    EXPECT_EQ(Koriv.lockOwner, 0);
    EXPECT_FALSE(LoggedPart("Unlock"));
    Send(CC_LOCK);
    EXPECT_EQ(Koriv.locked, 1);
    // A lock taken over the link is recorded with owner 2, and the same command code from the
    // program releases it.
    EXPECT_EQ(Koriv.lockOwner, 2);
    Send(CC_POLL);
    EXPECT_EQ(replies.back().Flags & CRF_LOCKED, 0);   // the program's own lock is not reported
    EXPECT_EQ(replies.back().LockWord, 0);
    Send(CC_UNLOCK);
    EXPECT_EQ(Koriv.locked, 0);
    EXPECT_TRUE(Logged("KVIX: Unlock VEXU Channel"));
}

TEST_F(KorivTest, NamesThatCouldCarryCodeAreRefusedAndLogged) {
    Link();
    struct Case {
        int code;
        const char* name;
    };
    const Case refused[] = {
        {CC_REGISTER, "X) (>K:PAUSE_ON"},
        {CC_REGISTER_SET, "X) (>K:PAUSE_ON"},
        {CC_SET, "X) (>K:PAUSE_ON"},
        {CC_SET, "KORIV_UP"},            // no unit
        {CC_SET, "KORIV_UP,bool (>K:PAUSE_ON)"},
        {CC_SET, ",bool"},
        {CC_CALC_CODE, "1 (>K:PAUSE_ON)"},
        {CC_CALC_CODE, "(A:PLANE LATITUDE,degrees) (>L:X,number)"},
        {CC_CALC_CODE, "1 (>K:SMOKE_ON) 1 (>K:PAUSE_ON)"},
        {CC_START_CLIP, "..\\..\\x.wav"},
        {CC_START_CLIP, "C:\\x.wav"},
        {CC_START_CLIP, "x.exe"},
        {CC_LOOP_SOUND, "../x.wav"},
    };
    for (const Case& k : refused) {
        // Counted before each row so that a single calculator call made by a refused command would
        // show.
        const size_t calls = CalcCalls().size();
        // The value 1 makes a leak detectable: had any refused command reached KORIV_UP, the check
        // after the loop would not read 0.
        Send(k.code, 1, 1.0, k.name);
        EXPECT_EQ(CalcCalls().size(), calls) << k.name;
        EXPECT_TRUE(LoggedPart("ERROR: KVIX command " + std::to_string(k.code) + " refused")) << k.name;
        EXPECT_TRUE(LoggedPart(k.name)) << k.name;
    }
    EXPECT_EQ(sim::GetLVar("KORIV_UP"), 0.0);
    EXPECT_TRUE(sound::SoundEvents().empty());

    // A name that fills the field without a terminator is refused, though
    // its first 63 bytes are a sound name.
    uint8_t bytes[CombatCommandSize];
    EncodeCombatCommand(MakeCombatCommand(CC_REGISTER, 0, 0, ""), bytes);
    // The field covers bytes 24 to 87. Sixty letters and the four characters of ",num" fill all
    // 64, leaving no room for a zero byte.
    std::memset(bytes + 24, 'A', 64);
    std::memcpy(bytes + 24 + 60, ",num", 4);
    SendRaw(bytes);
    EXPECT_EQ(Koriv.lvarCount, 0);
    EXPECT_TRUE(LoggedPart("name without terminator"));

    // What the program's forms look like passes.
    Send(CC_CALC_CODE, 0, 0, "1 (>K:SMOKE_ON)");
    // A hard stop, because back() on an empty list is undefined.
    ASSERT_FALSE(CalcCalls().empty());
    EXPECT_EQ(CalcCalls().back(), "1 (>K:SMOKE_ON)");
    EXPECT_TRUE(Logged("KVIX Trigger XML Event: 1 (>K:SMOKE_ON)"));
    // Blanks inside the variable name and after the comma are accepted, so the set takes effect.
    Send(CC_SET, 0, 2, "VRSTP TACPACK PRESENT, number");
    EXPECT_EQ(sim::GetLVar("VRSTP TACPACK PRESENT"), 2.0);
}

TEST_F(KorivTest, ClipsPlayFromTheSoundFolderByBareName) {
    Link();
    // Just 64 zero bytes with no WAV header, so the test looks for the attempt to open the file
    // and not for playback.
    std::ofstream(c / "FSX/KORIV/Sound/gun.wav", std::ios::binary) << std::string(64, '\0');
    // Parameter 2 selects the music channel; the sound library test uses 1 for voice.
    Send(CC_START_CLIP, 2, 0, "gun.wav");
    EXPECT_TRUE(Logged("KVIX: Start Music Channel with 'C:\\FSX\\KORIV\\Sound\\gun.wav'"));
    bool opened = false;
    for (const sound::SoundEvent& e : sound::SoundEvents())
        if (e.action == "open" && e.file.find("KORIV\\Sound\\gun.wav") != std::string::npos) opened = true;
    EXPECT_TRUE(opened);
}

TEST_F(KorivTest, RemovalIsRefusedForTheUserAircraftAndDoneOnlyForAnAnswer) {
    Link();
    for (int id : {0, 1, -5}) {
        Send(CC_REMOVE_OBJECT, id);
        EXPECT_TRUE(LoggedPart("ERROR: KVIX command 17 refused - not an AI object")) << id;
    }
    // An id no object has: the simulator's exception names the request, and
    // nothing is removed (no object-removal module is loaded here either).
    Send(CC_REMOVE_OBJECT, 4711);
    // The simulator reports the unknown id only on a later frame, after the dispatch inside Send,
    // so the module needs a frame and a second dispatch to see the exception.
    sim::HostFrame(16);
    sim::CallDispatch(Koriv.simConnect, CombatModuleDispatch, nullptr);
    EXPECT_TRUE(LoggedPart("(RequestDataOnSimObject (Remove))")) << ::testing::PrintToString(LogTexts());
    EXPECT_FALSE(LoggedPart("Zapped"));
}

TEST_F(KorivTest, HookDispatchesOnEvery128thMessage) {
    Link();
    // Puts the counting procedure behind the hook and starts the counter at 0, so the message that
    // triggers a dispatch can be predicted exactly.
    Koriv.previousProc = CountingProc;
    CountingProcCalls = 0;
    Koriv.messageCounter = 0;
    uint8_t bytes[CombatCommandSize];
    EncodeCombatCommand(MakeCombatCommand(CC_HELLO, 0, 0, "Hello"), bytes);
    // Written without dispatching; only the hook may now deliver the hello.
    Write(bytes);
    // 0x113 is WM_TIMER. After 127 messages the counter is one short, so no reply may exist yet,
    // but each message must already have been passed on.
    for (int i = 0; i < 127; ++i) EXPECT_EQ(ModuleWindowProc(nullptr, 0x113, 0, 0), 7);
    Drain();
    EXPECT_TRUE(replies.empty());
    ModuleWindowProc(nullptr, 0x113, 0, 0);
    Drain();
    EXPECT_EQ(replies.size(), 1u);
    // The counter starts over after the dispatch, and the 128th message was forwarded like the
    // others.
    EXPECT_EQ(Koriv.messageCounter, 0);
    EXPECT_EQ(CountingProcCalls, 128);
    EXPECT_TRUE(LoggedPart("CallDispatch initial return is"));

    // Without the link nothing is pumped.
    Koriv.linkUp = 0;
    Write(bytes);
    // 300 messages span more than two rounds of 128, so a dispatch that ignored linkUp would have
    // produced a second reply.
    for (int i = 0; i < 300; ++i) ModuleWindowProc(nullptr, 0x113, 0, 0);
    Drain();
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(KorivTest, CheckTables) {
    struct Case {
        const char* text;
        bool lvar, event, sound;
    };
    // No text passes more than one of the three checks. Trailing blanks are allowed but leading
    // ones are not, a variable needs exactly one known unit, an event may have a number in front
    // but nothing after it, and a sound name needs a stem, a known extension and no folder or
    // double dot.
    const Case cases[] = {
        {"KORIV_UP, bool", true, false, false},
        {"SKYHOLLOW_MISSION,number", true, false, false},
        {"A B,enum ", true, false, false},
        {"KORIV_UP,bool,x", false, false, false},
        {"KORIV_UP,per second", false, false, false},
        {"X:Y,bool", false, false, false},
        {" X,bool", false, false, false},
        {"(>K:SMOKE_ON)", false, true, false},
        {"1 (>K:FREEZE_ALTITUDE_SET)", false, true, false},
        {"-2.5 (>K:GEAR_SET) ", false, true, false},
        {"abc (>K:GEAR_SET)", false, false, false},
        {"1 (>K:GEAR_SET) x", false, false, false},
        {"1 (>K:GEAR_SETX)", false, false, false},
        {"gun.wav", false, false, true},
        {"Big Bang-2.mp3", false, false, true},
        {".wav", false, false, false},
        {"sub\\gun.wav", false, false, false},
        {"gun..wav", false, false, false},
        {"gun.txt", false, false, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(IsCombatLvarName(k.text), k.lvar) << k.text;
        EXPECT_EQ(IsCombatEventCode(k.text), k.event) << k.text;
        EXPECT_EQ(IsBareSoundName(k.text), k.sound) << k.text;
    }
}

namespace {

// A WAV file of `ms` milliseconds of 8 kHz 8-bit mono silence.
std::string Wav(int ms) { return testwav::Silence(ms); }

} // namespace

// Starts the module through DLLStart, as a host would, with the sound library present, and follows
// loops and a voice clip through the log, the channel flags and the recorded sound events.
TEST_F(KorivTest, SoundLibraryChannelsLoopsAndTheEndedVoiceClip) {
    sound::SetSoundLibraryPresence(1);
    // The fixture's direct pointer is cleared and the table offered through Panels, so DLLStart
    // has to work from the exported pointer.
    Koriv.panels = nullptr;
    Panels = &table;
    DLLStart();
    ASSERT_EQ(Module.soundUsable, 1);
    void* library = GaugeSound.Library;
    // A second start keeps the library it holds and checks its routines again.
    DLLStart();
    EXPECT_EQ(GaugeSound.Library, library);
    // Two starts but only one such line: the library was loaded once.
    int loaded = 0;
    for (const std::string& l : LogTexts())
        if (l == "GaugeSound.dll initialized") ++loaded;
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(Logged("GaugeSound is ready"));
    ASSERT_EQ(Koriv.linkUp, 1);

    // Link is not used here because DLLStart has already connected the module. The reply area is
    // left out as well, since the checks read the log and the sound events.
    ASSERT_EQ(sim::Open(&program, "KVIX"), sim::kOk);
    sim::MapClientDataNameToID(program, CombatOutputArea, CombatProgramOutputId);
    sim::AddToClientDataDefinition(program, CombatProgramOutputDefinition, 0, CombatCommandSize);
    sim::CreateClientData(program, CombatProgramOutputId, CombatCommandSize, 0);

    std::ofstream(c / "FSX/KORIV/Sound/engine.wav", std::ios::binary) << Wav(500);
    Send(CC_LOOP_SOUND, 2, 0, "engine.wav");
    // Channels count from 1 in commands and from 0 in the array, so channel 2 is index 1.
    EXPECT_EQ(Koriv.loopActive[1], 1);
    EXPECT_TRUE(Logged("KVIX: Start Channel: C:\\FSX\\KORIV\\Sound\\engine.wav on 2"));
    Send(CC_STOP_LOOP, 2);
    EXPECT_EQ(Koriv.loopActive[1], 0);
    EXPECT_TRUE(Logged("KVIX: Stop Channel: 2"));
    // Left playing on purpose, so that the goodbye has a running loop to stop.
    Send(CC_LOOP_SOUND, 4, 0, "engine.wav");
    Send(CC_GOODBYE);
    EXPECT_TRUE(Logged("KVIX: Goodbye"));
    for (int32_t on : Koriv.loopActive) EXPECT_EQ(on, 0);
    std::vector<std::string> loops;
    for (const sound::SoundEvent& e : sound::SoundEvents())
        if (e.api == "library" && (e.action == "play" || e.action == "stop") && e.channel.rfind("ss_", 0) == 0)
            loops.push_back(e.action + " " + e.channel);
    // The first stop answers the stop command. The last four come from the goodbye, which stops
    // channels 1 to 4 whether or not they were playing.
    EXPECT_EQ(loops, (std::vector<std::string>{"play ss_2", "stop ss_2", "play ss_4", "stop ss_1", "stop ss_2",
                                               "stop ss_3", "stop ss_4"}));

    // Pausing a channel that answers no status does nothing, says nothing.
    Send(CC_PAUSE, 2);
    EXPECT_FALSE(LoggedPart("Pause"));

    // The voice clip that has ended is closed by the window's next message.
    std::ofstream(c / "FSX/KORIV/Sound/radio.wav", std::ios::binary) << Wav(200);
    Send(CC_START_CLIP, 1, 0, "radio.wav");
    EXPECT_TRUE(Logged("KVIX: Start Voice Channel with 'C:\\FSX\\KORIV\\Sound\\radio.wav'"));
    // The clip lasts 200 ms and the virtual clock stands still, so the first message below must
    // find it playing. Advancing by 500 ms puts it past its end.
    ASSERT_EQ(Koriv.voiceActive, 1);
    ModuleWindowProc(nullptr, 0x113, 0, 0);
    EXPECT_EQ(Koriv.voiceActive, 1);   // still playing
    win::AdvanceVirtualClock(500);
    // One message is enough to close the clip; unlike the link, this check does not wait for a
    // round of 128.
    ModuleWindowProc(nullptr, 0x113, 0, 0);
    EXPECT_EQ(Koriv.voiceActive, 0);
    EXPECT_STREQ(GaugeSound.VoiceFile, "");
    DLLStop();
    EXPECT_TRUE(Logged("SimConnect disconnected"));
}
