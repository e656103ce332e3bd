#pragma once
// A flight under the monitor: the device's test bed (scratch product tree,
// program log, virtual clock) with the monitor's records reset, the device
// on, and a simulator clock the test moves one second per 18 cycles. The
// aircraft is driven through the state block values the cycle samples.
#include <cstring>
#include <string>

#include "engine/device/device_env.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"

// Answers of the ground operations the arrival asks for; the tests set them.
struct GroundAnswers {
    int readyToUnloadOpenItems = 1;
    int totalWeight = 120000;
    int saveTime = 0;  // CheckSaveTime's answer
};
extern GroundAnswers Ground;

class MonitorEnv : public DeviceEnv {
protected:
    int localSeconds = 8 * 3600;
    int cyclesInSecond = 0;

    void SetUp() override {
        DeviceEnv::SetUp();
        ClearStandInVars();
        ResetLogbookState();
        ResetMonitorState();
        ResetPhaseSensing();
        Ground = GroundAnswers{};
        Pages.DeviceOn = 1;
        Pages.PageId = 23;
        SimLink.StateBlockArrived = 1;
        Monitor.FCA = 1200;
        Monitor.GCA = 900;
        Monitor.PaxServiceAltitude = 5000;
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        AddAirport("KSEA", 47.4436, -122.3016);
        AddAirport("KPDX", 45.5905, -122.5930);
        SetStandInVar("(E:LOCAL TIME,seconds)", localSeconds);
        Park(47.4436, -122.3016);
    }

    void TearDown() override {
        ClearStandInVars();
        DeviceEnv::TearDown();
    }

    static void AddAirport(const char* icao, double lat, double lon) {
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], icao);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
    }

    // One engine cycle on a moving simulator clock.
    void Cycle() {
        if (++cyclesInSecond >= 18) {
            cyclesInSecond = 0;
            SetStandInVar("(E:LOCAL TIME,seconds)", ++localSeconds);
        }
        FDR();
        SC();
    }
    void Cycles(int n) {
        for (int i = 0; i < n; ++i) Cycle();
    }

    static void Set(const char* var, double value) { SetStandInVar(var, value); }
    static void Park(double lat, double lon) {
        Set("(A:PLANE LATITUDE,degrees)", lat);
        Set("(A:PLANE LONGITUDE,degrees)", lon);
        Set("(A:SIM ON GROUND,bool)", 1);
        Set("(A:PLANE ALT ABOVE GROUND,feet)", 0);
        Set("(A:GROUND VELOCITY,knots)", 0);
    }
    static void Fly(int agl, double speed) {
        Set("(A:SIM ON GROUND,bool)", 0);
        Set("(A:PLANE ALT ABOVE GROUND,feet)", agl);
        Set("(A:GROUND VELOCITY,knots)", speed);
        Set("(A:AIRSPEED INDICATED,knots)", speed);
    }
    static void Roll(double speed) {
        Set("(A:SIM ON GROUND,bool)", 1);
        Set("(A:PLANE ALT ABOVE GROUND,feet)", 0);
        Set("(A:GROUND VELOCITY,knots)", speed);
    }

    static void SetStages(int stage, int actual) {
        LinkInputs.Stage = stage;
        LinkInputs.ActualStage = actual;
    }

    bool Logged(const std::string& text) const { return LogText().find(text) != std::string::npos; }
    size_t Count(const std::string& text) const {
        const std::string log = LogText();
        size_t n = 0;
        for (size_t p = log.find(text); p != std::string::npos; p = log.find(text, p + 1)) ++n;
        return n;
    }

    // Out of the gate and into the air: the flight from loading to stage 4.
    // The monitor has sensed the aircraft out (3) while loading is
    // confirmed (2): the stage check runs the departure transition.
    void FlyToCruise() {
        SetStages(2, 3);
        LinkInputs.PushbackRunning = 0;
        Roll(5);
        Cycle();
        Fly(3000, 250);
        Cycles(100);
    }
};
