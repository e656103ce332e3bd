// Exception reports named by the ring of recent calls.
#include "engine/state/weather.h"
#include "link_env.h"

#include <cstdio>

#include "engine/missions/objects.h"
#include "engine/simlink/ids.h"

namespace {

using namespace linktest;

// Each test pairs a simulator call with its entry in the request ring, then checks how an
// exception naming that call's send ID is reported. LastSend gives the ID of the newest packet on
// the link, so it has to be read before another call is made.
class ExceptionTest : public LinkEnv {
protected:
    uint32_t LastSend() const {
        uint32_t id = 0;
        sim::GetLastSentPacketID(SimLink.Handle, &id);
        return id;
    }
};

TEST_F(ExceptionTest, FaultOfATrackedCallIsLoggedWithItsName) {
    ASSERT_TRUE(StartHost());
    OpenBare();
    // No definition 999 is registered here, so the host faults the call. PARA=2 in the expected
    // line points at that argument, counting the request ID as 1.
    sim::RequestDataOnSimObject(SimLink.Handle, SimConnectIds::ReqObjectData, 999, 1, sim::Period::Once);
    // The return value is 1 while the entry sits in slot 0, which is the [0] of the logged line.
    // The 42 comes back as data=42.
    EXPECT_EQ(TrackSimRequest(42, "SimConnectRequestObjectData [TEST]"), 1);
    const uint32_t sent = LastSend();
    PumpSimConnect();
    EXPECT_TRUE(Logged("==> [0] SimConnect Exception=3, ID=" + std::to_string(sent) +
                       ", PARA=2 (SimConnectRequestObjectData [TEST]) (data=42)"));
}

TEST_F(ExceptionTest, ReportsByNameAndSimulator) {
    struct Case {
        const char* what;
        int p3d;
        uint32_t exception;
        bool tracked;
        bool logged;
    };
    // Only exception 3 with P3dVersion 1 is kept out of the log. The same exception is reported at
    // 0 and 3, and exception 7 is reported at 1.
    const Case cases[] = {
        {"FSX", 0, 3, true, true},
        {"Prepar3D v2 hides unrecognised ids", 1, 3, true, false},
        {"Prepar3D v2 reports the rest", 1, 7, true, true},
        {"Prepar3D v4 reports them", 3, 3, true, true},
        {"never recorded", 0, 3, false, true},
    };
    int data = 0;
    for (const Case& c : cases) {
        // The rows share send ID 77, so the last one can only read [Not Found] if the entry of the
        // row before it is gone.
        ResetSimLinkState();
        Sim.P3dVersion = c.p3d;
        ++data;   // every expected line differs from the ones before
        if (c.tracked) {
            RequestRing.Slots[0] = {"AddToDataDefinition(BATTERY_SET)", 77, data};
            RequestRing.Position = 1;
        }
        const int before = CountLogged("==> [");
        Deliver(ExceptionRecord(c.exception, 77, 4));
        char expected[200];
        if (c.tracked)
            std::snprintf(expected, sizeof expected,
                          "==> [0] SimConnect Exception=%u, ID=77, PARA=4 (AddToDataDefinition(BATTERY_SET)) (data=%d)",
                          c.exception, data);
        else
            std::snprintf(expected, sizeof expected, "==> [-1] SimConnect Exception=%u, ID=77, PARA=4 ([Not Found]) (data=0)",
                          c.exception);
        if (c.logged) {
            EXPECT_TRUE(Logged(expected)) << c.what;
        }
        // The count catches what a search for the expected text would miss: a hidden fault logged
        // in some other wording, or one fault logged twice.
        EXPECT_EQ(CountLogged("==> ["), before + (c.logged ? 1 : 0)) << c.what;
    }
    Sim.P3dVersion = 0;
}

TEST_F(ExceptionTest, HandledFaultsAreNotLogged) {
    // Weather: no observation at the station.
    Deliver(ExceptionRecord(sim::kExceptionWeatherUnableToGetObservation, 5, 0));
    // A failed request counts as done as well as in error, so RequestDone alone does not mean that
    // an observation arrived.
    EXPECT_EQ(WeatherRequest.RequestDone, 1);
    EXPECT_EQ(WeatherRequest.RequestErrorFlag, 1);
    EXPECT_EQ(WeatherRequest.RequestError, 15);

    // The watched object has left the world.
    ObjectOfInterest.Id = 345;
    // The third value of a slot is the object the call was about. ID 61 leads to object 346, which
    // is not the watched 345, so the watch stays; ID 60 leads to 345 and clears it.
    RequestRing.Slots[0] = {"SimConnectRequestObjectData-ID", 60, 345};
    RequestRing.Slots[1] = {"SimConnectRequestObjectData-ID", 61, 346};
    RequestRing.Position = 2;
    Deliver(ExceptionRecord(3, 61, 3));
    EXPECT_EQ(ObjectOfInterest.Id, 345);
    Deliver(ExceptionRecord(3, 60, 3));
    EXPECT_EQ(ObjectOfInterest.Id, 0);
    EXPECT_TRUE(Logged("ObjectOfInterest ID=345 cleared - no longer in world."));

    // A failed spawn goes to the missions, not the program log.
    RequestRing.Slots[2] = {"SimConnect_AICreateSimulatedObject", 62, 2004};
    RequestRing.Position = 3;
    Deliver(ExceptionRecord(sim::kExceptionCreateObjectFailed, 62, 1));
    EXPECT_EQ(MissionSim.LastSpawnException, static_cast<int>(sim::kExceptionCreateObjectFailed));
    MissionSim.LastSpawnException = 0;
    // This covers all the deliveries above, the one for the unwatched object 346 included.
    EXPECT_EQ(CountLogged("==> ["), 0);
}

// The ring wraps after 32768 calls; a fault of a call from before the wrap
// no longer finds its name.
TEST_F(ExceptionTest, RingWrapLosesOlderCalls) {
    ASSERT_TRUE(StartHost());
    OpenBare();
    sim::MapClientEventToSimEvent(SimLink.Handle, 500, "PARKING_BRAKES");
    TrackSimRequest(1, "First");
    const uint32_t first = LastSend();
    sim::MapClientEventToSimEvent(SimLink.Handle, 501, "PARKING_BRAKES");
    // "First" plus RequestRingSize - 1 fillers fill the ring exactly. The fillers carry the send
    // ID of event 501, so slot 0 is still the only match for the first call.
    for (int i = 1; i < RequestRingSize; ++i) TrackSimRequest(2, "Filler");
    EXPECT_EQ(FindSendId(first), 0);
    // Position rests at the ring size when the ring is full; the next tracked call is the one that
    // goes back to slot 0.
    EXPECT_EQ(RequestRing.Position, RequestRingSize);

    sim::MapClientEventToSimEvent(SimLink.Handle, 502, "PARKING_BRAKES");
    EXPECT_EQ(TrackSimRequest(3, "After Wrap"), 1);
    const uint32_t after = LastSend();
    EXPECT_EQ(FindSendId(first), -1);
    EXPECT_EQ(FindSendId(after), 0);
    Deliver(ExceptionRecord(9, first, 1));
    EXPECT_TRUE(Logged("==> [-1] SimConnect Exception=9, ID=" + std::to_string(first) +
                       ", PARA=1 ([Not Found]) (data=0)"));
    // Names are cut to the slot.
    TrackSimRequest(0, std::string(100, 'n').c_str());
    // "After Wrap" took slot 0, so this name lands in slot 1. Of its 100 characters 63 are kept.
    EXPECT_EQ(std::string(RequestRing.Slots[1].Name), std::string(63, 'n'));
}

} // namespace
