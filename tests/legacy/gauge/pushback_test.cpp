// The pushback's states and the key events it sends.
#include <cmath>

#include "legacy/gauge/callouts.h"
#include "legacy/gauge/pushback.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

// Steps Pushback() one frame at a time through a simulated world and watches Mon.PushbackState go
// from the request through the straight push, the turn and the stop back to idle. A test sets the
// brake, position and speed variables before the frame that is to see them. The keys are checked
// twice: as the ids in RecordedKeys() and as the events the world recorded.
class LegacyPushbackTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        GaugeModuleInit();
        // Tests index VoiceQueue.Entries from 0 and rely on the push settings left here, such as a
        // 90-degree turn with the direction flag set, so both states must start fresh.
        ResetPushback();
        ResetSounds();
        Profile.Background = 0;
        Mon.ActualStage = Mon.Stage = StageLoading;
        Place(47.0, -122.0, 180.0);
        // The brake starts set, so a test that wants the tug to move has to release it first.
        Brake(1);
    }
    static void Brake(int set) { sim::SetVar('A', "BRAKE PARKING POSITION", 0, set, "bool"); }
    static void Place(double lat, double lon, double heading) {
        sim::SetVar('A', "PLANE LATITUDE", 0, lat, "degrees");
        sim::SetVar('A', "PLANE LONGITUDE", 0, lon, "degrees");
        sim::SetVar('A', "PLANE HEADING DEGREES MAGNETIC", 0, heading, "degrees");
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Pushback();
    }
    // The key events the world recorded, in order.
    static std::vector<std::string> WorldKeys() {
        std::vector<std::string> keys;
        for (const sim::Record& r : sim::Records())
            if (r.kind == "key") keys.push_back(r.name);
        return keys;
    }
    static std::vector<uint32_t> SentKeys() {
        std::vector<uint32_t> ids;
        for (const auto& k : RecordedKeys()) ids.push_back(k.first);
        return ids;
    }
};

TEST_F(LegacyPushbackTest, ParkingBrakeNeverReleasedHoldsStateTwo) {
    Mon.PushbackState = PushRequested;
    Frames(1);
    EXPECT_EQ(Mon.PushbackState, PushAwaitBrakeRelease);
    ASSERT_EQ(VoiceQueue.Count, 4);
    EXPECT_STREQ(VoiceQueue.Entries[0].Clip, "CPUSHA");
    EXPECT_EQ(VoiceQueue.Entries[1].Speaker, SpeakerGround);
    EXPECT_STREQ(VoiceQueue.Entries[3].Clip, "GPUSHB");
    Frames(500);
    EXPECT_EQ(Mon.PushbackState, PushAwaitBrakeRelease);
    EXPECT_TRUE(SentKeys().empty());
    // Released but still rolling: the tug waits too.
    Brake(0);
    // With the brake off, only the 2.5 knots of ground speed can be holding the state back.
    sim::SetVar('A', "GROUND VELOCITY", 0, 2.5, "knots");
    Frames(3);
    EXPECT_EQ(Mon.PushbackState, PushAwaitBrakeRelease);
}

TEST_F(LegacyPushbackTest, ZeroDistanceEndsTheStraightPushOnItsFirstFrame) {
    Push.DistanceMetres = 0;
    Mon.PushbackState = PushRequested;
    Brake(0);
    // The first frame takes the request to the brake wait; the second finds the brake off and the
    // aircraft at rest, and starts the push.
    Frames(2);
    ASSERT_EQ(Mon.PushbackState, PushStraight);
    Frames(1);
    EXPECT_EQ(Mon.PushbackState, PushTurning);
    EXPECT_EQ(Push.TargetHeading, 90);   // 180 less 90 with the direction flag set
}

TEST_F(LegacyPushbackTest, FullRunSendsItsKeysInOrderAndEndsInTheTransition) {
    Mon.PushbackState = PushRequested;
    Push.TurnAngle = 200;
    Push.TurnDirection = 0;
    Frames(1);
    Brake(0);
    sim::SetVar('A', "ENG1 N1 RPM", 0, 20.0, "percent");
    Frames(1);   // the tug starts
    // The request queued clips 0 to 3, so entry 4 is the one added as the tug starts.
    EXPECT_STREQ(VoiceQueue.Entries[4].Clip, "CPUSHC");
    Brake(1);    // the tug releases a set brake each frame
    Frames(1);
    Brake(0);
    Frames(2);
    EXPECT_EQ(Mon.PushbackState, PushStraight);
    // One minute of latitude is a nautical mile, so metres times MetresToNm, divided by 60, gives
    // degrees.
    Place(47.0 - 31 * MetresToNm / 60.0, -122.0, 180.0);   // 31 m south
    Frames(1);
    ASSERT_EQ(Mon.PushbackState, PushTurning);
    EXPECT_EQ(Push.TargetHeading, 20);   // 180 + 200 - 360
    // 20.7 counts as having reached 20. A fraction past the target ends the turn; a fraction short
    // of it does not, as the turn onto north shows.
    Place(47.0 - 31 * MetresToNm / 60.0, -122.0, 20.7);
    Frames(1);
    ASSERT_EQ(Mon.PushbackState, PushStopping);
    sim::SetVar('A', "GROUND VELOCITY", 0, 0.05, "knots");
    Frames(1);
    EXPECT_EQ(Mon.PushbackState, PushAwaitParkingBrake);
    // Standing still is not enough: the state holds until the parking brake is set.
    Frames(5);
    EXPECT_EQ(Mon.PushbackState, PushAwaitParkingBrake);
    Brake(1);
    Frames(2);
    EXPECT_EQ(Mon.PushbackState, PushWaiting);
    // The wait lasts through 210 frames and ends on the 211th, the count RunWholePush also uses.
    Frames(210);
    EXPECT_EQ(Mon.PushbackState, PushWaiting);
    Frames(1);
    EXPECT_EQ(Mon.PushbackState, PushIdle);
    EXPECT_EQ(Mon.Stage, StageTaxiOut);
    EXPECT_EQ(Mon.RequestedPage, PageFlightStatus);
    EXPECT_EQ(Push.Completed, 1);
    EXPECT_STREQ(VoiceQueue.Entries[VoiceQueue.Count - 1].Clip, "GPUSHG");

    // The single KeyParkingBrakes comes from the one frame with the brake set after the tug
    // started; setting it again at the end sends none. KeyTurnFlagClear goes with TurnDirection 0.
    const std::vector<uint32_t> expected = {KeyTogglePushback, KeyParkingBrakes, KeyTogglePushback,
                                            KeyTogglePushback, KeyTurnFlagClear, KeyTogglePushback,
                                            KeyTogglePushback, KeyTogglePushback};
    EXPECT_EQ(SentKeys(), expected);
    const std::vector<std::string> world = WorldKeys();
    ASSERT_EQ(world.size(), expected.size());
    // The world records names where SentKeys holds ids, so an id that has no name is expected as
    // its decimal text.
    for (size_t i = 0; i < world.size(); ++i)
        EXPECT_EQ(world[i], std::string(sim::KeyEventName(expected[i])).empty() ? std::to_string(expected[i])
                                                                                    : sim::KeyEventName(expected[i]))
            << i;
}

TEST_F(LegacyPushbackTest, DirectionFlagPicksTheTurnKey) {
    Push.DistanceMetres = 0;
    Brake(0);
    Mon.PushbackState = PushRequested;
    Frames(3);
    ASSERT_FALSE(RecordedKeys().empty());
    EXPECT_EQ(RecordedKeys().back().first, KeyTurnFlagSet);
    // The pilot ends the turn early.
    Push.StopTurn = 1;
    // The heading is still 180, far from its target, so the request alone ends the turn. The same
    // frame clears the request.
    Frames(1);
    EXPECT_EQ(Mon.PushbackState, PushStopping);
    EXPECT_EQ(Push.StopTurn, 0);
}

TEST_F(LegacyPushbackTest, ATurnOntoNorthEndsAtHeadingZero) {
    Push.DistanceMetres = 0;
    Push.TurnAngle = 180;
    Push.TurnDirection = 0;
    Brake(0);
    Mon.PushbackState = PushRequested;
    Frames(3);
    ASSERT_EQ(Mon.PushbackState, PushTurning);
    EXPECT_EQ(Push.TargetHeading, 360);   // 180 + 180, not above 360
    // The heading wraps from just under 360 to 0, so a target of 360 has to be met by heading 0:
    // 359.6 is still short of it and 0.4 is past it.
    Place(47.0, -122.0, 359.6);
    Frames(1);
    EXPECT_EQ(Mon.PushbackState, PushTurning);
    Place(47.0, -122.0, 0.4);
    Frames(1);
    EXPECT_EQ(Mon.PushbackState, PushStopping);
}

// Runs a zero-distance push from the request to its end.
static void RunWholePush() {
    // Needs PushRequested, a released brake, DistanceMetres at 0 and an aircraft at rest. The
    // brake is left set at the end, so a caller must release it before another run.
    for (int i = 0; i < 3; ++i) Pushback();                       // to the turn
    Push.StopTurn = 1;
    Pushback();                                                  // stopping
    Pushback();                                                  // stopped: await the brake
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 1, "bool");
    // Two frames lead from the brake wait into PushWaiting, and 211 more end it.
    for (int i = 0; i < 2 + 211; ++i) Pushback();                // disconnect, wait, end
}

TEST_F(LegacyPushbackTest, FirstPushbackOfTheFlightKeepsTheSafetyBriefings) {
    Push.DistanceMetres = 0;
    for (int round = 0; round < 2; ++round) {
        // The flags are set again in each round, so a value left by the round before cannot decide
        // the result.
        Callouts.Fa[FaSafety].Said = 1;
        Callouts.Fo[FoCargoSafety].Said = 1;
        Callouts.Fo[FoGreeting].Said = 1;
        Brake(0);
        Mon.PushbackState = PushRequested;
        RunWholePush();
        ASSERT_EQ(Mon.PushbackState, PushIdle) << round;
        ASSERT_EQ(Mon.Stage, StageTaxiOut) << round;
        // The departure's reset clears the other callouts either way.
        EXPECT_EQ(Callouts.Fo[FoGreeting].Said, 0) << round;
        const int kept = round == 0 ? 1 : 0;
        EXPECT_EQ(Callouts.Fa[FaSafety].Said, kept) << round;
        EXPECT_EQ(Callouts.Fo[FoCargoSafety].Said, kept) << round;
    }
    // A new flight: its first pushback keeps them again.
    ClearFlight();
    // The last run ended in StageTaxiOut, so the stage goes back to loading to give this push a
    // departure to make.
    Mon.ActualStage = Mon.Stage = StageLoading;
    Callouts.Fa[FaSafety].Said = 1;
    Callouts.Fo[FoCargoSafety].Said = 1;
    Brake(0);
    Mon.PushbackState = PushRequested;
    RunWholePush();
    ASSERT_EQ(Mon.PushbackState, PushIdle);
    EXPECT_EQ(Callouts.Fa[FaSafety].Said, 1);
    EXPECT_EQ(Callouts.Fo[FoCargoSafety].Said, 1);
}

} // namespace
