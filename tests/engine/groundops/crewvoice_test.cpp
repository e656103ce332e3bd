// The crew voice queue with its players: admission, the module's play and
// volume commands, local playing with ADIT, the intercom chime, variant
// choice, missing files and the texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/groundops/base64.h"
#include "engine/groundops/loading.h"
#include "engine/state/options.h"
#include "engine/state/ramp.h"
#include "voice_env.h"

namespace {

// Drives the crew voice code from the request calls to what is heard and shown. PlayFO, PlayFA and
// PlayFAI put clips into VoiceQueue and VoiceQueueStep starts them, while FOR and FAR play without
// waiting for a step. A clip goes to the module as commands, which needs Connect first, or, with
// RemoteVoices set, to the local player whose calls LocalPlays returns. Transcripts that have to
// wait pass through CrewVoice.Texts, from AddVoiceText to ProcessVoiceText.
class CrewVoiceTest : public VoiceEnv {
protected:
    void SetUp() override {
        VoiceEnv::SetUp();
        std::strcpy(Airline.PreferredFo, "ALEX");
        std::strcpy(Airline.PreferredFa, "MARIE");
        Plane.PlaneCopilot = 1;
        Plane.PlaneAttendants = 2;
        Plane.PlaneSeats = 150;
        Plan.PaxCount = 100;
        FlightType = FLIGHT_TYPE_PAX;
        SimAircraft.SimEngineType = 1;
        // A row holds the code, the number of variants and the length of each in seconds. A
        // negative length marks an unprofessional variant: RUDE00 has 1 and 3 marked, and 2 is
        // free to play.
        WriteText(Sound + "FO_ALEX\\files.cfg", "GRTMRN,1,4\nRUDE00,3,-5,6,-7\n");
        WriteText(Sound + "FA_MARIE\\files.cfg", "YESYES,1,3\nAMBSRT,6,3,3,3,3,3,3\n");
        Wav(Sound + "FO_ALEX\\GRTMRN1.wav");
        LoadFO("ALEX");
        LoadFA("MARIE");
    }
    // The commands exchanged while connecting are dropped at the end, so that a test counts just
    // its own. A failed ASSERT in here leaves this helper, not the test that called it.
    void Connect() {
        ASSERT_TRUE(StartHost());
        PlaceUser();
        ASSERT_TRUE(module.Open());
        CheckSimInterface(1);
        module.Pump();
        PumpSimConnect();
        module.commands.clear();
    }
    // The simulator's screen texts of this program, without the prefix.
    static std::vector<std::string> Shown() {
        // A frame is run first so that texts just sent reach the list. Earlier texts stay in it,
        // which is why tests read back() for the newest.
        sim::HostFrame(10);
        std::vector<std::string> out;
        for (const sim::ScreenText& t : sim::ScreenTexts())
            out.push_back(t.text.rfind("[Skyhollow] ", 0) == 0 ? t.text.substr(12) : t.text);
        return out;
    }
    // Polls are left out so that the counts cover real requests. The commands stay stored, so a
    // test that calls this repeatedly must clear them in between.
    std::vector<ModuleCommand> Sent() {
        module.Pump();
        std::vector<ModuleCommand> out;
        for (const ModuleCommand& c : module.commands)
            if (c.Command != MC_POLL) out.push_back(c);
        return out;
    }
};

TEST_F(CrewVoiceTest, QueueAdmitsThirtyOneAndTheModulePlaysTheClipWithItsVolume) {
    Connect();
    for (int i = 0; i < 31; ++i) EXPECT_EQ(PlayFO("GRTMRN", "", 0, 0), i);
    // Accepted requests return their slot, 0 to 30; a full queue returns 31, which is no slot, and
    // leaves the count as it was.
    EXPECT_EQ(PlayFO("GRTMRN", "", 0, 0), 31) << "the 32nd is refused";
    EXPECT_EQ(VoiceQueue.Count, 31);
    EXPECT_TRUE(Logged("PlayFO(1) GRTMRN type:0 Qnext:31 Qmax:31 VA:0"));

    VoiceQueueStep();
    const std::vector<ModuleCommand> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Command, MC_PLAY_SOUND);
    EXPECT_EQ(sent[0].Index, 1);
    EXPECT_STREQ(sent[0].Text, "Skyhollow\\Sound\\FO_ALEX\\GRTMRN1.wav");
    EXPECT_EQ(sent[1].Command, MC_CHANNEL_VOLUME);
    EXPECT_EQ(sent[1].Index, 1);
    EXPECT_EQ(sent[1].Value, 600);
    EXPECT_STREQ(CrewVoice.LastFoCode, "GRTMRN");

    // Played out and emptied, the queue starts again at slot 0.
    for (int i = 0; i < 200 && VoiceQueue.Count > 0; ++i) {
        // Clearing the bit stands in for the module's report that the clip has ended. The bound of
        // 200 steps stops the test from hanging on a queue that does not empty.
        ModuleLink.Words[6] &= ~MR_VOICE_PLAYING;
        VoiceQueueStep();
    }
    EXPECT_EQ(VoiceQueue.Count, 0);
    EXPECT_EQ(PlayFO("GRTMRN", "", 0, 0), 0);
}

TEST_F(CrewVoiceTest, LocalVoicesPlayHereAndHoldTheQueueForTheirLength) {
    Options.RemoteVoices = 1;
    PlayFO("GRTMRN", "", 0, 0);
    PlayFO("GRTMRN", "", 0, 0);
    VoiceQueueStep();
    EXPECT_EQ(VoiceQueue.WaitCountdown, 4 * 18);
    EXPECT_EQ(LocalPlays(), (std::vector<std::string>{"Skyhollow\\Sound\\FO_ALEX\\GRTMRN1.wav"}));
    EXPECT_TRUE(Logged("FOR(0 1) ADIT:72"));
    EXPECT_TRUE(Logged("Calling PlaySound: Skyhollow\\Sound\\FO_ALEX\\GRTMRN1.wav"));
    // The step above is cycle 1. The clip's 4 seconds at 18 cycles a second give a wait of 72, and
    // the 73rd further step plays the second clip, so the count ends at 74.
    int cycles = 1;
    while (LocalPlays().size() < 2 && cycles < 200) {
        VoiceQueueStep();
        ++cycles;
    }
    EXPECT_EQ(cycles, 73 + 1) << "the next request goes out on the 73rd cycle after the first";
}

// A cabin announcement is heard at a quarter through the closed cockpit
// door, unless the cockpit monitors the cabin; the greeting opens the door.
TEST_F(CrewVoiceTest, CabinAnnouncementsAreQuarteredThroughTheClosedCockpitDoor) {
    Connect();
    Wav(Sound + "FA_MARIE\\YESYES1.wav");
    SoundCfg.VoiceFa = 800;
    struct Case {
        int doorClosed, monitor, va, volume;
    };
    // The first row alone has the door closed, no monitor and va 0, giving 800 / 4 = 200. The
    // other rows change one of these and keep the full 800.
    const Case cases[] = {{1, 0, 0, 200}, {1, 1, 0, 800}, {1, 0, 1, 800}, {0, 0, 0, 800}};
    for (const Case& k : cases) {
        Callouts.CockpitDoorClosed = k.doorClosed;
        SoundCfg.VoiceMonitor = k.monitor;
        // FAR sends its commands within the call, so the previous row's playing bit and stored
        // commands have to go before it.
        ModuleLink.Words[6] &= ~MR_VOICE_PLAYING;
        module.commands.clear();
        FAR("YESYES", "", 0, k.va);
        const std::vector<ModuleCommand> sent = Sent();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1].Command, MC_CHANNEL_VOLUME);
        EXPECT_EQ(sent[1].Value, k.volume) << k.doorClosed << k.monitor << k.va;
    }
    Callouts.CockpitDoorClosed = 1;
    Callouts.Greeted = 0;
    Options.DisableZirFeatures = 0;
    Greet();
    EXPECT_EQ(Callouts.CockpitDoorClosed, 0);
}

TEST_F(CrewVoiceTest, MissingClipIsLoggedAndPlaysNothing) {
    Options.RemoteVoices = 1;
    FOR("YESNO0", "", 0);
    EXPECT_TRUE(Logged("FO audio file Skyhollow\\Sound\\FO_ALEX\\YESNO01.wav not loaded - Audio Library not called."));
    EXPECT_TRUE(LocalPlays().empty());
    EXPECT_STREQ(CrewVoice.LastFoCode, "") << "no memory for a clip that did not play";
    // A code that would leave the pack folder is never opened.
    Wav("C:\\FSX\\Skyhollow\\Sound\\X1.wav");
    FOR("..\\X", "", 0);
    EXPECT_TRUE(LocalPlays().empty());
}

TEST_F(CrewVoiceTest, UnprofessionalVariantsAreRedrawnWhenNotAllowed) {
    Options.AllowUnprofessionalAudios = 0;
    Options.RemoteVoices = 1;
    for (int v = 1; v <= 3; ++v) Wav(Sound + "FO_ALEX\\RUDE00" + std::to_string(v) + ".wav");
    win::ScriptRand({0, 2, 0, 1});  // variants 1, 3, 1, then 2
    FOR("RUDE00", "", 0);
    EXPECT_EQ(LocalPlays(), (std::vector<std::string>{"Skyhollow\\Sound\\FO_ALEX\\RUDE002.wav"}));
}

TEST_F(CrewVoiceTest, IntercomChimeBeforeCabinAnnouncements) {
    PlayFAI("ANNWLC", "", 0, 0);
    ASSERT_EQ(VoiceQueue.Count, 2);
    EXPECT_STREQ(VoiceQueue.Entries[0].Clip, "DINGER");
    EXPECT_STREQ(VoiceQueue.Entries[1].Clip, "ANNWLC");

    ResetMonitorState();
    std::strcpy(Airline.PreferredFa, "NONE");
    Options.RemoteVoices = 1;
    Wav(Sound + "dingdong.wav");
    PlayFAI("ANNWLC", "", 0, 0);
    ASSERT_EQ(VoiceQueue.Count, 1) << "a text-only attendant gets the chime at once";
    EXPECT_EQ(LocalPlays(), (std::vector<std::string>{".\\Skyhollow\\Sound\\dingdong.wav"}));

    ResetMonitorState();
    SimAircraft.SimEngineType = 5;
    Plane.PlaneSeats = 9;
    PlayFAI("ANNWLC", "", 0, 0);
    EXPECT_EQ(VoiceQueue.Count, 1) << "a small turboprop has no chime";

    ResetMonitorState();
    // Without attendants PlayFAI drops the request, chime included, while PlayFA still queues it
    // and returns slot 0.
    Plane.PlaneAttendants = 0;
    PlayFAI("ANNWLC", "", 0, 0);
    EXPECT_EQ(VoiceQueue.Count, 0);
    EXPECT_EQ(PlayFA("YESYES", "", 0, 1), 0) << "PlayFA still queues";
}

TEST_F(CrewVoiceTest, AmbientDrawsAvoidTheLastVariant) {
    Options.RemoteVoices = 1;
    for (int v = 1; v <= 6; ++v) Wav(Sound + "FA_MARIE\\AMBSRT" + std::to_string(v) + ".wav");
    // A draw that repeats the last variant is replaced: 3 becomes 1, then 1 becomes 2. The second
    // call relies on the first having stored its variant. The third draw, 6, is no repeat, but is
    // lowered by 3 and plays 3.
    CrewVoice.LastAmbientVariant = 3;
    win::ScriptRand({2});  // draws 3: the last one
    FAR("AMBSRT", "", 0, -1);
    win::ScriptRand({0});  // draws 1: the last one now
    FAR("AMBSRT", "", 0, -1);
    win::ScriptRand({5, 9});  // draws 6, then lowered by 3
    FAR("AMBSRT", "", 0, -1);
    EXPECT_EQ(LocalPlays(), (std::vector<std::string>{"Skyhollow\\Sound\\FA_MARIE\\AMBSRT1.wav",
                                                      "Skyhollow\\Sound\\FA_MARIE\\AMBSRT2.wav",
                                                      "Skyhollow\\Sound\\FA_MARIE\\AMBSRT3.wav"}));
}

TEST_F(CrewVoiceTest, TranscriptsShowDecodedTextOrAreKeptWhileTheCaptainIsAway) {
    Connect();
    Options.RemoteVoices = 1;
    // The first key ends with the wanted one, so a bare search for GRTMRN1= would stop at the
    // wrong line. The RTMRN1 lookup below checks the reverse, a request that is just the tail of a
    // key.
    WriteText(Sound + "FO_ALEX\\VoiceText.txt",
              "; transcripts\nXGRTMRN1=" + B64Twice("wrong line") + "\nGRTMRN1=" + B64Twice("Good morning, captain.") +
                  "\n");
    FOR("GRTMRN", "", 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"FO ALEX: Good morning, captain."}));
    char text[VoiceTextMax];
    ASSERT_TRUE(GetPackVoiceText("Skyhollow\\Sound\\FO_ALEX", "GRTMRN1", text, sizeof text));
    EXPECT_STREQ(text, "Good morning, captain.");
    EXPECT_FALSE(GetPackVoiceText("Skyhollow\\Sound\\FO_ALEX", "RTMRN1", text, sizeof text));

    // The away captain: the text waits in the queue; back, the monitor
    // shows it with the speaker's stamp.
    DumpIn.CaptainAwayStart = 5;
    SetStandInVar("(E:ZULU TIME,number)", 9 * 3600 + 5 * 60);
    FOR("GRTMRN", "", 0);
    ASSERT_STREQ(CrewVoice.Texts[0].Said, "GRTMRN1");
    EXPECT_STREQ(CrewVoice.Texts[0].WhoSaidWhatAndWhen, "(@ 09:05Z) FO");
    EXPECT_EQ(Shown().size(), 1u) << "nothing shown while the captain is away";
    // CaptainAwayStart is still 5, yet the text is shown: ProcessVoiceText does not hold it back,
    // so its caller decides when the captain has returned. False means that no text was waiting.
    EXPECT_TRUE(ProcessVoiceText());
    EXPECT_EQ(Shown().back(), "(@ 09:05Z) FO ALEX: Good morning, captain.");
    EXPECT_FALSE(ProcessVoiceText());
}

TEST_F(CrewVoiceTest, DecodedTextsAreBoundedAndLongVariantsKeepTheirBaseCode) {
    Connect();
    char small[8];
    // The filling makes a missing terminator show: seven characters and the closing zero have to
    // fit into eight bytes.
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(Base64DecodeTwice(B64Twice("Good morning, captain.").c_str(), small, sizeof small), 7);
    EXPECT_STREQ(small, "Good mo");
    char text[64];
    EXPECT_EQ(Base64Decode("SGVs\r\n bG8=", text, sizeof text), 5);
    EXPECT_STREQ(text, "Hello");

    WriteText(Sound + "voicetext_fa.txt", "YESYES=" + B64Twice("Yes, captain.") + "\n");
    for (int i = 0; i < 7; ++i)
        AddVoiceText("Skyhollow\\Sound\\FA_MARIE", i == 0 ? "YESYES12" : "YESYES1", "FA", "MARIE");
    EXPECT_STREQ(CrewVoice.Texts[6].Said, "YESYES1");
    // The oldest text is shown and the others move up one place, so the seventh slot becomes free,
    // seen below by its empty Folder.
    ProcessVoiceText();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"FA MARIE: Yes, captain."}))
        << "a two-digit variant still finds the generic text of its base code";
    EXPECT_STREQ(CrewVoice.Texts[0].Said, "YESYES1");
    EXPECT_STREQ(CrewVoice.Texts[5].Said, "YESYES1");
    EXPECT_EQ(CrewVoice.Texts[6].Folder[0], '\0');
    // Kept while the captain was away, the stamped speaker still finds the
    // attendant's generic text.
    for (int i = 0; i < 6; ++i) ProcessVoiceText();
    DumpIn.CaptainAwayStart = 5;
    SetStandInVar("(E:ZULU TIME,number)", 9 * 3600 + 5 * 60);
    AddVoiceText("Skyhollow\\Sound\\FA_MARIE", "YESYES2", "FA", "MARIE");
    ProcessVoiceText();
    EXPECT_EQ(Shown().back(), "(@ 09:05Z) FA MARIE: Yes, captain.");
    // Fifty lines at most: the newest replaces the last.
    for (int i = 0; i < 60; ++i) AddVoiceText("Skyhollow\\Sound\\FA_MARIE", "YESYES3", "FA", "MARIE");
    EXPECT_STREQ(CrewVoice.Texts[VoiceTextLines - 1].Said, "YESYES3");
}

// A clip code that itself ends in a digit keeps it: only the variant
// number is taken off to find the generic text.
TEST_F(CrewVoiceTest, ACodeEndingInADigitFindsItsOwnGenericText) {
    Connect();
    WriteText(Sound + "voicetext_fo.txt",
              "BIRDS=" + B64Twice("Birds.") + "\nBIRDS1=" + B64Twice("Birds ahead, a few.") + "\n");
    // BIRDS12 can be read as variant 2 of BIRDS1 or variant 12 of BIRDS. With both keys in the
    // file the longer one must win; YESYES12 in the test above had no YESYES1 entry and fell back
    // to YESYES.
    AddVoiceText("Skyhollow\\Sound\\FO_ALEX", "BIRDS12", "FO", "ALEX");
    ASSERT_TRUE(ProcessVoiceText());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"FO ALEX: Birds ahead, a few."}));
}

}  // namespace
