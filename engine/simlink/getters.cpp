/*
 * Turns the aircraft state held by the simulator and by an aircraft adapter into plain values for
 * cockpit switches, flight data, engines and exits. Many getters try sources in a fixed order: the
 * aircraft's INOP flag with a fixed answer, then a nonzero value published in InterfaceState, then
 * the simulator variable or a modelled value from LinkInputs. Those getters also set a source
 * label that the next one overwrites, so it has to be used straight after the call. Caches,
 * latches and averages live in the shared Getters state, which makes several reads depend on
 * earlier calls. The exit command at the end refreshes the exit states, queues the exits that must
 * move and may start the sequencer.
 */
#include "engine/simlink/getters.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/device/display.h"
#include "engine/groundops/loading.h"
#include "engine/simlink/adapters.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/icing.h"
#include "platform/win/saturate.h"

// Indexed by engine number minus one; both ReadEngines and EnginesRunning cap their loops at four
// because of this size.
FixedAText EngineCombustionTexts[4] = {{"(A:GENERAL ENG COMBUSTION:1,bool)"},
                                       {"(A:GENERAL ENG COMBUSTION:2,bool)"},
                                       {"(A:GENERAL ENG COMBUSTION:3,bool)"},
                                       {"(A:GENERAL ENG COMBUSTION:4,bool)"}};

namespace {

const InopFlags& Inop() { return LinkInputs.Inop; }
// Picks the branch in getters whose variable is read only on this simulator version; on others
// they answer from LinkInputs or as INOP.
bool SimConnectSim() { return Sim.SimVersion == 10; }

// Every caller passes a text whose place is kept (see FixedAText).
int ReadInt(FixedAText& a) { return ReadFixedAInt(a); }
double ReadNumber(FixedAText& a) { return ReadFixedA(a); }

// The engine texts read every cycle, engines 1..4, written out rather than
// formatted.
FixedAText EngRpmText[4] = {{"(A:GENERAL ENG RPM:1,Rpm)"}, {"(A:GENERAL ENG RPM:2,Rpm)"},
                            {"(A:GENERAL ENG RPM:3,Rpm)"}, {"(A:GENERAL ENG RPM:4,Rpm)"}};
FixedAText EngFlowText[4] = {
    {"(A:ENG FUEL FLOW PPH:1,pounds per hour)"}, {"(A:ENG FUEL FLOW PPH:2,pounds per hour)"},
    {"(A:ENG FUEL FLOW PPH:3,pounds per hour)"}, {"(A:ENG FUEL FLOW PPH:4,pounds per hour)"}};
// A second source of fuel flow: ReadEngines tries it only when the general flow text above has not
// shown the engine running.
FixedAText TurbineFlowText[4] = {
    {"(A:TURB ENG1 FUEL FLOW PPH,pounds per hour)"}, {"(A:TURB ENG2 FUEL FLOW PPH,pounds per hour)"},
    {"(A:TURB ENG3 FUEL FLOW PPH,pounds per hour)"}, {"(A:TURB ENG4 FUEL FLOW PPH,pounds per hour)"}};
FixedAText EngN1Text[4] = {{"(A:Eng1 N1 RPM,percent)"}, {"(A:Eng2 N1 RPM,percent)"}, {"(A:Eng3 N1 RPM,percent)"},
                           {"(A:Eng4 N1 RPM,percent)"}};

// Writes a label text directly, for sources that are labelled by name instead of through
// SetSourceLabel.
void SetLabel(const char* text) { scpy(DataSourceLabel, sizeof DataSourceLabel, text); }

// The common shape: INOP answer, else a published switch (state + 1), else
// the simulator's variable.
int SwitchGetter(int inop, int inopValue, int published, FixedAText& simVar) {
    // The INOP flag comes first, so a value an adapter still publishes for a switch the aircraft
    // lacks is ignored.
    if (inop) {
        SetSourceInop();
        return inopValue;
    }
    // Zero is kept for "nothing published", which is why states are stored one higher: 1 gives 0
    // (off) and 2 gives 1 (on).
    if (published != 0) {
        SetSourceLabel(1);
        return published - 1;
    }
    const int v = ReadInt(simVar);
    SetSourceLabel(0);
    return v;
}

// Removes the offset added to signed values so that 0 can mean "not published". With an offset of
// 1000, a bank of -15 arrives as 985 and level flight as 1000. The offset must match the one used
// by the publisher of that field.
int Published(int raw, int offset) { return raw - offset; }

} // namespace

// Returns the raw bit mask, not a count: bit 0 is engine 1 and bit 3 is engine 4, as ReadEngines
// unpacks it.
int InterfaceEnginesValue() { return InterfaceState.ENGINES; }

int GetAutopilot() {
    if (Inop().AUTOPILOT_INOP) {
        SetSourceInop();
        return 1;
    }
    // Only the lowest bit carries the state here, unlike the state + 1 switches: 1 means engaged,
    // while 2 is published but disengaged.
    if (InterfaceState.AUTOPILOT != 0) {
        SetSourceLabel(1);
        return InterfaceState.AUTOPILOT & 1;
    }
    SetSourceLabel(0);
    return ReadInt(FixedA<"(A:AUTOPILOT MASTER,bool)">);
}

int GetAvionics() {
    SetSourceLabel(0);
    return ReadInt(FixedA<"(A:AVIONICS MASTER SWITCH,bool)">);
}

// Leaves the source label untouched, so the label of the previous getter stays in place.
int GetBank() {
    int bank = InterfaceState.BANK != 0 ? Published(InterfaceState.BANK, 1000)
                                        : SaturateInt(ReadNumber(FixedA<"(A:PLANE BANK DEGREES,degrees)">));
    // Folds a left or right bank reported near the top of the 0 to 360 range: 350 becomes 10.
    // Negative values pass unchanged.
    if (bank > 90) bank = 360 - bank;
    return bank;
}

// Answers in hectopascals whatever the source; the INOP answer is standard pressure.
int GetBaro() {
    if (Inop().BAROMETER_INOP) {
        SetSourceInop();
        return 1013;
    }
    if (InterfaceState.ALTIMETER != 0.0) {
        SetSourceLabel(1);
        const double a = InterfaceState.ALTIMETER;
        // A setting below 100 can only be inches of mercury and is converted: 29.92 * 33.8639 is
        // about 1013. Larger values are taken as hectopascals already.
        return SaturateInt(a < 100.0 ? a * 33.8639 : a);
    }
    SetSourceLabel(0);
    return SaturateInt(ReadNumber(FixedA<"(A:KOHLSMAN SETTING HG,inHG)">) * 33.8639);
}

int GetBattery() {
    if (Inop().BATTERY_INOP) {
        SetSourceInop();
        return 1;
    }
    if (InterfaceState.BATTERY != 0) {
        SetSourceLabel(1);
        // Only 2 counts as on; any other nonzero value is a published off.
        return InterfaceState.BATTERY == 2 ? 1 : 0;
    }
    SetSourceLabel(0);
    return ReadInt(FixedA<"(A:ELECTRICAL MASTER BATTERY,bool)">);
}

int GetBeacon() {
    return SwitchGetter(Inop().BEACONLIGHT_INOP, 1, InterfaceState.LGTBEAC, FixedA<"(A:LIGHT BEACON,bool)">);
}

int GetBelts() {
    // Tested with > 0, so a negative value counts as not published. 1 is off, anything above is
    // on, and either one records that the aircraft has a working belts sign.
    if (InterfaceState.BELTS > 0) {
        SetSourceLabel(1);
        Getters.BeltsSignSeen = 1;
        return InterfaceState.BELTS > 1 ? 1 : 0;
    }
    if (SimConnectSim()) {
        const int v = ReadInt(FixedA<"(A:CABIN SEATBELTS ALERT SWITCH,bool)">);
        if (v > 1) Getters.BeltsSignSeen = 1;
        SetSourceLabel(0);
        return v;
    }
    SetLabel("SKH");
    return LinkInputs.EngineBelts;
}

// The caller chooses the answer for an aircraft without the sign, since no single default is built
// in here.
int GetSmoking(int inopDefault) {
    if (Inop().NOSMOKING_INOP) {
        SetSourceInop();
        return inopDefault;
    }
    if (InterfaceState.SMOKE > 0) {
        SetSourceLabel(1);
        return InterfaceState.SMOKE > 1 ? 1 : 0;
    }
    if (SimConnectSim()) {
        SetSourceLabel(0);
        return ReadInt(FixedA<"(A:CABIN NO SMOKING ALERT SWITCH,bool)">);
    }
    SetLabel("SKH");
    return LinkInputs.EngineNoSmoking;
}

int GetBrakeTemp() {
    int t;
    if (InterfaceState.BRAKETEMP != 0) {
        SetSourceLabel(1);
        t = Published(InterfaceState.BRAKETEMP, 1000);
    } else {
        // The hotter side decides, so one overheated brake is not hidden by a cool one.
        const double hotter = std::fmax(LinkInputs.BrakeTempLeft, LinkInputs.BrakeTempRight);
        t = SaturateInt(hotter + 0.5);
        // Any reading at or above total air temperature is labelled as the modelled one; a colder
        // one gets the simulator label. The value itself is the same in both cases.
        if (t >= LinkInputs.TotalAirTemp) SetLabel("ORVO");
        else SetSourceLabel(0);
    }
    // The peak is only ever raised here and covers both sources; starting a new measurement needs
    // a reset elsewhere.
    if (t > Getters.BrakeTempPeak) Getters.BrakeTempPeak = t;
    return t;
}

int GetCabinAlt() {
    // After a pressurisation failure the published altitude is passed over, so the answer comes
    // from the simulator or the model instead. Otherwise a raw 9000 means 8000 feet.
    if (InterfaceState.CABINALT != 0 && !SimWrites.PressurisationFailed) {
        SetSourceLabel(1);
        return Published(InterfaceState.CABINALT, 1000);
    }
    if (SimConnectSim()) {
        if (Inop().PRESSURIZED_INOP) {
            SetSourceInop();
            return 0;
        }
        SetSourceLabel(0);
        const int alt = ReadInt(FixedA<"(A:PRESSURIZATION CABIN ALTITUDE,feet)">);
        // A cabin altitude of 0 is read as "not simulated" and replaced by the aircraft's own
        // altitude, as in an unpressurised cabin.
        return alt != 0 ? alt : LinkInputs.AircraftAltitude;
    }
    SetLabel("SKH");
    return LinkInputs.CabinAltModel;
}

int GetCabinRate() {
    if (InterfaceState.CABINROC != 0) {
        SetSourceLabel(1);
        // Published with an offset of 10000, so 9500 is a descent of 500.
        return Published(InterfaceState.CABINROC, 10000);
    }
    if (SimConnectSim()) {
        SetSourceLabel(0);
        const int alt = ReadInt(FixedA<"(A:PRESSURIZATION CABIN ALTITUDE,feet)">);
        // Without a usable cabin altitude the cabin is taken to climb with the aircraft. GetVS
        // sets the source label again, so it may end up naming the adapter.
        if (alt == 0 || Inop().PRESSURIZED_INOP) return GetVS();
        return ReadInt(FixedA<"(A:PRESSURIZATION CABIN ALTITUDE RATE,feet per second)">);
    }
    SetLabel("SKH");
    return LinkInputs.CabinRateModel;
}

// There is no simulator variable behind this one: without a published value the answer is 20 with
// the INOP label.
int GetCabinTemp() {
    if (Inop().CABINTEMP_INOP) {
        SetSourceInop();
        return 20;
    }
    if (InterfaceState.CABINTEMP != 0) {
        const int t = Published(InterfaceState.CABINTEMP, 100);
        // A latch, not a lower limit. Raw 112 (12 °C) first reads as 21; once raw 118 (18 °C) has
        // been seen, a later 112 is returned as 12. Nothing in this function clears it.
        if (!Getters.CabinTempReached) {
            // A cabin still warming up reads as comfortable until it has
            // once reached 18 °C.
            if (t < 18) {
                SetLabel("SKH");
                return 21;
            }
            Getters.CabinTempReached = 1;
        }
        SetSourceLabel(1);
        return t;
    }
    SetSourceInop();
    return 20;
}

void GetFlaps(int* left, int* right) {
    int l, r;
    // One nonzero side switches both to the interface, so an adapter has to publish the pair
    // together: a side left at 0 would come out as -100. Retracted flaps arrive as 100.
    if (InterfaceState.FLAP_L != 0 || InterfaceState.FLAP_R != 0) {
        SetSourceLabel(1);
        l = Published(InterfaceState.FLAP_L, 100);
        r = Published(InterfaceState.FLAP_R, 100);
    } else {
        SetSourceLabel(0);
        l = ReadInt(FixedA<"(A:TRAILING EDGE FLAPS LEFT ANGLE,percent)">);
        r = ReadInt(FixedA<"(A:TRAILING EDGE FLAPS RIGHT ANGLE,percent)">);
    }
    // Either pointer may be null when the caller wants one side only.
    if (left) *left = l;
    if (right) *right = r;
}

int GetFlapsHandle() {
    SetSourceLabel(0);
    return ReadInt(FixedA<"(A:FLAPS HANDLE PERCENT,number)">);
}

int GetGalley() {
    if (Inop().GALLEYPOWER_INOP) {
        SetSourceInop();
        return 1;
    }
    if (InterfaceState.GALLEY != 0) {
        SetSourceLabel(1);
        return InterfaceState.GALLEY - 1;
    }
    // No simulator variable is consulted for galley power, so an unpublished state is answered as
    // on and labelled INOP.
    SetSourceInop();
    return 1;
}

int GetWindowHeat() {
    if (Inop().WINDOWHEAT_INOP) {
        SetSourceInop();
        return 1;
    }
    if (InterfaceState.HEAT != 0) {
        SetSourceLabel(1);
        return InterfaceState.HEAT - 1;
    }
    // Same fallback as for the galley: unpublished means on, with the INOP label.
    SetSourceInop();
    return 1;
}

// Returns 1 for down and 0 for up. Fixed gear is answered as down before any source is read.
int GetGear() {
    if (!LinkInputs.RetractableGear) {
        SetSourceInop();
        return 1;
    }
    if (Adapters.WatchOrvoGears) {
        SetSourceLabel(1);
        // While the adapter is watched, only 1 means up; everything else, including an unpublished
        // 0, reads as down.
        return InterfaceState.GEAR == 1 ? 0 : 1;
    }
    SetSourceLabel(0);
    const double r = ReadNumber(FixedA<"(A:GEAR RIGHT POSITION,percent over 100)">);
    const double l = ReadNumber(FixedA<"(A:GEAR LEFT POSITION,percent over 100)">);
    // Both main legs must be past 92 percent: 0.95 and 0.90 still give 0, so gear in transit
    // counts as not down.
    return r > 0.92 && l > 0.92 ? 1 : 0;
}

int GetIgnition() {
    if (Inop().IGNITION_INOP) {
        SetSourceInop();
        return 1;
    }
    if (InterfaceState.IGNITION != 0) {
        SetSourceLabel(1);
        return InterfaceState.IGNITION - 1;
    }
    // The simulator's switch is used only when the option allows it and for these two engine
    // types. Engine 1's switch then stands for all engines; other aircraft get the INOP answer.
    if (SimConnectSim() && Options.EnableDefaultIgnition && (Aircraft.EngineType == 1 || Aircraft.EngineType == 5)) {
        SetSourceLabel(0);
        return ReadInt(FixedA<"(A:TURB ENG IGNITION SWITCH:1,bool)">);
    }
    SetSourceInop();
    return 1;
}

int GetLandingLights() {
    if (Inop().LANDINGLIGHT_INOP) {
        SetSourceInop();
        return 1;
    }
    if (InterfaceState.LGTLL != 0) {
        SetSourceLabel(1);
        return InterfaceState.LGTLL - 1;
    }
    SetSourceLabel(0);
    const int landing = ReadInt(FixedA<"(A:LIGHT LANDING,bool)">);
    // Taxi lights count as landing lights when the landing switch is off, which is why
    // SwitchGetter with its single variable is not used.
    return landing != 0 ? landing : ReadInt(FixedA<"(A:LIGHT TAXI,bool)">);
}

int GetNavLights() {
    return SwitchGetter(Inop().NAVLIGHT_INOP, 1, InterfaceState.LGTNAV, FixedA<"(A:LIGHT NAV,bool)">);
}

int GetParkingBrake() {
    if (Inop().PARKINGBRAKE_INOP) {
        SetSourceInop();
        return 1;
    }
    if (InterfaceState.PBRAKE != 0) {
        SetSourceLabel(1);
        // 1 is the published "released"; any other nonzero value means set.
        return InterfaceState.PBRAKE == 1 ? 0 : 1;
    }
    SetSourceLabel(0);
    return ReadInt(FixedA<"(A:BRAKE PARKING POSITION,bool)">);
}

double GetPitch() {
    double p = ReadNumber(FixedA<"(A:PLANE PITCH DEGREES,degrees)">);
    // Same fold as in GetBank: 350 becomes 10.
    if (p > 90.0) p = 360.0 - p;
    return p;
}

int GetVS() {
    int vs;
    // A watched value of 0 means the adapter has stopped publishing.
    if (Adapters.WatchOrvoVSpeed && InterfaceState.VSPEED != 0) {
        SetSourceLabel(1);
        // Values from 999999 up are a marker and not a speed, so the previous speed is reused. The
        // test must come before the offset is removed. Ordinary values carry 10000: 9300 is -700
        // feet per minute.
        vs = InterfaceState.VSPEED >= 999999 ? LinkInputs.PreviousVS : Published(InterfaceState.VSPEED, 10000);
    } else {
        SetSourceLabel(0);
        vs = ReadInt(FixedA<"(A:VERTICAL SPEED,feet per minute)">);
    }
    // Filters spikes from either source: outside ±10000 the last good speed is returned, while
    // exactly 10000 still passes.
    if (vs > 10000 || vs < -10000) vs = LinkInputs.LastGoodVS;
    return vs;
}

// The four speeds are returned exactly as published, with no offset, label or simulator fallback;
// 0 is handed on as it is.
int GetV1() { return InterfaceState.V1; }
int GetVR() { return InterfaceState.VR; }
int GetV2() { return InterfaceState.V2; }
int GetVREF() { return InterfaceState.VREF; }

int GetEngineCount() {
    // The adapter's count overrides the cache and refreshes it, so the count survives if the
    // adapter later stops giving one.
    if (Adapters.OrvoEngineCount > 0) {
        Getters.EngineCountCache = Adapters.OrvoEngineCount;
        return Adapters.OrvoEngineCount;
    }
    // Only a positive count is kept. A 0 read from the simulator is asked for again on the next
    // call, but once positive the value stays until the cache is cleared or an adapter overrides
    // it.
    if (Getters.EngineCountCache > 0) return Getters.EngineCountCache;
    Getters.EngineCountCache = SaturateInt(ReadNumber(FixedA<"(A:NUMBER OF ENGINES,number)">));
    return Getters.EngineCountCache;
}

// Reports retracted gear while on the ground, so it is 0 in normal flight. Cheap flags are tested
// before the simulator is asked.
int GearUp() {
    if (!LinkInputs.RETRACTGEAR || !LinkInputs.RetractableGear || !Monitor.OnGround) return 0;
    if (ReadInt(FixedA<"(A:IS GEAR RETRACTABLE,bool)">) == 0) return 0;
    return GetGear() == 0 ? 1 : 0;
}

// Returns a block average in ten-thousandths of a g, so 10000 is 1 g. Each call adds one sample,
// which makes the calling rate part of the averaging time.
int GetGForce() {
    const int alp = LinkInputs.Alp;
    // In these states a steady 1 g is reported and the ring is left untouched, so old samples stay
    // in it.
    if (alp == 0 || (alp == 3 && !LinkInputs.TouchdownFlag) || Options.DisableGforce) return 10000;

    int sample;
    bool touchdown = false;
    if (Adapters.WatchOrvoGForce && InterfaceState.GFORCE != 0) {
        // The adapter publishes ten-thousandths already, so no scaling is needed. This path never
        // takes the touchdown shortcut below.
        sample = InterfaceState.GFORCE;
    } else {
        double g = ReadNumber(FixedA<"(A:G FORCE,Gforce)">);
        if (LinkInputs.AirPhase > 2 && LinkInputs.HeightAboveGround < 151 && Monitor.OnGround &&
            LinkInputs.TouchdownFlag) {
            touchdown = true;
            // A touchdown sample is kept above 1 g: a reading of 0.97 becomes 1.02 and is stored
            // as 10200.
            if (g <= 1.0) g = 1.02;
        } else if (Options.Turbulence != 0 && !Monitor.OnGround) {
            g = DampTurbulence(g);
        }
        sample = SaturateInt(g * 10000.0);
    }

    GetterState& s = Getters;
    // Guards the write below against an index outside the ring.
    if (s.GForceFill < 0 || s.GForceFill >= GForceRingSize) s.GForceFill = 0;
    s.GForceRing[s.GForceFill] = sample;
    s.GForceSum += sample;
    // The average changes only when the ring is full; until then callers keep getting the previous
    // block's value.
    if (++s.GForceFill >= GForceRingSize) {
        s.GForceAverage = s.GForceSum / GForceRingSize;
        s.GForceSum = 0;
        s.GForceFill = 0;
    }
    // A touchdown cannot wait for the block to fill, so the whole ring is averaged at once,
    // including older samples not yet overwritten. The wide sum avoids overflow, and the running
    // sum and fill index carry on unchanged.
    if (touchdown) {
        long long all = 0;
        for (int v : s.GForceRing) all += v;
        s.GForceAverage = static_cast<int>(all / GForceRingSize);
    }
    return s.GForceAverage;
}

// Positive classes grow with the icing condition, negative ones with warmth, and 0 means none.
int GetIcingClass() {
    const int t = ReadInt(FixedA<"(A:AMBIENT TEMPERATURE,celsius)">);
    int c;
    if (t < 7) {
        switch (GetIcingCondition()) {
        case 0: c = 0; break;
        case 1: case 2: c = 1; break;
        case 3: case 5: case 7: c = 2; break;
        case 4: case 6: case 8: c = 3; break;
        default: c = 4; break;
        }
    } else {
        // From 7 degrees up only the temperature counts, and the limits belong to the cooler
        // class: 10 gives -1, 11 gives -2, 20 gives -3 and 21 gives -4.
        c = t > 20 ? -4 : t > 15 ? -3 : t > 10 ? -2 : -1;
    }
    // Placed last so that a running holdover time overrides the warm classes as well as the icing
    // ones.
    if (LinkInputs.HoldoverRunning) c = 0;
    return c;
}

void GetGPSPlan() {
    if (ReadInt(FixedA<"(A:GPS IS ACTIVE FLIGHT PLAN, bool)">) == 0) {
        Getters.GpsPlanActive = 0;
        Getters.GpsPlanUsable = 0;
        return;
    }
    Getters.GpsPlanActive = 1;
    // An active plan is usable only in stages 1 to 6; in stage 7 it is still active but no longer
    // usable.
    Getters.GpsPlanUsable = LinkInputs.Stage >= 1 && LinkInputs.Stage <= 6 ? 1 : 0;
    if (LinkInputs.Stage >= 4) SimLink.PlanOwnLoad = 0;
}

// ---------------------------------------------------------------- engines

int ReadEngines() {
    // The return value tells the source: 1 for the adapter's mask, 0 for the simulator.
    // EngineRunning counts from 1, so mask 5 marks engines 1 and 3 as running.
    if (Adapters.OrvoEngineCount > 0) {
        for (int i = 1; i <= 4; ++i) Getters.EngineRunning[i] = (InterfaceState.ENGINES >> (i - 1)) & 1;
        return 1;
    }
    // Thresholds for engine types not listed below. All comparisons are strict, so a flow of
    // exactly 10 does not count as running.
    double rpmLimit = 50, flowLimit = 10;
    switch (Aircraft.EngineType) {
    case 1: rpmLimit = 1000; flowLimit = 60; break;
    case 3: rpmLimit = 100; flowLimit = 10; break;
    case 5: rpmLimit = 400; flowLimit = 20; break;
    default: break;
    }
    int count = GetEngineCount();
    // The text tables hold four engines, so a larger count must be cut before it is used as an
    // index.
    if (count > 4) count = 4;
    for (int i = 1; i <= count; ++i) {
        bool running = false;
        if (ReadInt(EngineCombustionTexts[i - 1]) == 0) running = ReadNumber(EngRpmText[i - 1]) > rpmLimit;
        if (!running) running = ReadNumber(EngFlowText[i - 1]) > flowLimit;
        if (!running) running = ReadNumber(TurbineFlowText[i - 1]) > flowLimit;
        if (!running) running = ReadNumber(EngN1Text[i - 1]) > rpmLimit;
        Getters.EngineRunning[i] = running ? 1 : 0;
    }
    return 0;
}

int AllEnginesRunning() {
    // Refreshes the flags first; the sum is then compared with the full engine count, so two
    // running out of two gives 1.
    ReadEngines();
    const int sum = Getters.EngineRunning[1] + Getters.EngineRunning[2] + Getters.EngineRunning[3] +
                    Getters.EngineRunning[4];
    return sum == GetEngineCount() ? 1 : 0;
}

int AnyEngineRunning() {
    ReadEngines();
    for (int i = 1; i <= 4; ++i)
        if (Getters.EngineRunning[i]) return 1;
    return 0;
}

// Counts on its own, from the mask or the combustion flags, without ReadEngines and its
// thresholds. EngineRunning is not updated, and the result can differ from the two functions
// above.
int EnginesRunning() {
    int n = 0;
    // A mask of 0 is not taken as "all stopped" but sends the question to the simulator. Mask 11
    // counts as three engines.
    if (InterfaceState.ENGINES > 0) {
        for (int b = 0; b < 4; ++b) n += (InterfaceState.ENGINES >> b) & 1;
        return n;
    }
    const int count = GetEngineCount();
    for (int k = 1; k <= 4 && k <= count; ++k)
        if (ReadInt(EngineCombustionTexts[k - 1]) != 0) ++n;
    return n;
}

// ---------------------------------------------------------------- exits

namespace {

// Open exits of a group by its map; map entries outside the exit slots
// (a damaged load map) count as none.
int GroupCount(const int* map) {
    // Sums the slot values instead of counting slots, so a slot holding 2 adds 2 and a slot mapped
    // twice in a group is added twice.
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (map[i] >= 0 && map[i] < ExitSlots) n += Getters.Exits_open[map[i]];
    return n;
}

} // namespace

// Rebuilds all exit states from nothing and returns 1 only if the adapter supplied them. Slot
// numbers depend on the source, so each branch must use its own set of maps.
int ReadExits() {
    GetterState& s = Getters;
    std::memset(s.Exits_open, 0, sizeof s.Exits_open);
    s.ORVO_PaxExitOpen = s.ORVO_CargoExitOpen = s.ORVO_OtherExitOpen = s.ORVO_AnyExitOpen = 0;
    if (Inop().EXITS_INOP) {
        LogExits(1);
        return 0;
    }
    int fromInterface = 0;
    if (InterfaceState.EXITS != 0) {
        // The adapter's bits 0 to 3 fill slots 0 to 3 directly, which is the numbering the plain
        // exit maps use.
        for (int b = 0; b < 4; ++b) s.Exits_open[b] = (InterfaceState.EXITS >> b) & 1;
        s.ORVO_PaxExitOpen = GroupCount(Exits.pax_exitmap);
        s.ORVO_CargoExitOpen = GroupCount(Exits.cargo_exitmap);
        s.ORVO_OtherExitOpen = GroupCount(Exits.other_exitmap);
        fromInterface = 1;
    } else {
        s.Exits_open[0] = ReadInt(FixedA<"(A:CANOPY OPEN,percent over 100)">);
        // Read every cycle: the texts are written out rather than formatted.
        static FixedAText exitOpen[4] = {{"(A:EXIT OPEN:0,bool)"}, {"(A:EXIT OPEN:1,bool)"},
                                         {"(A:EXIT OPEN:2,bool)"}, {"(A:EXIT OPEN:3,bool)"}};
        // Simulator exits 0 to 3 go one slot higher because slot 0 holds the canopy; the chart
        // maps follow this numbering.
        for (int e = 0; e < 4; ++e) s.Exits_open[1 + e] = ReadInt(exitOpen[e]);
        // An open canopy also counts for the first exit, so slot 1 can reach 2 when both are open.
        s.Exits_open[1] += s.Exits_open[0];
        // Slots 5 and 6 carry the folding wing and tailhook, so a chart map can treat them as
        // exits.
        s.Exits_open[5] = ReadInt(FixedA<"(A:FOLDING WING LEFT PERCENT,bool)">) != 0 ? 1 : 0;
        s.Exits_open[6] = ReadInt(FixedA<"(A:TAILHOOK POSITION,bool)">) != 0 ? 1 : 0;
        s.ORVO_PaxExitOpen = GroupCount(Exits.ChartExitmapPAX);
        s.ORVO_CargoExitOpen = GroupCount(Exits.ChartExitmapCargo);
        s.ORVO_OtherExitOpen = GroupCount(Exits.ChartExitmapOther);
    }
    s.ORVO_AnyExitOpen = s.ORVO_PaxExitOpen + s.ORVO_CargoExitOpen + s.ORVO_OtherExitOpen;
    LogExits(2);
    return fromInterface;
}

// Queues the exits of the requested groups that must open (command 1) or close (command 0). It
// returns 1 even when nothing was queued, so the result is no proof of movement.
int CAE(int passenger, int cargo, int other, int command, int caller) {
    ExitControlState& x = Exits;
    x.TheCommandForExits = command;
    // All six slots, not just the first four: a queue of five or six left
    // from an earlier command must not be replayed by the sequencer.
    for (int& t : x.ExitTargets) t = ExitNone;
    x.ExitBeingProcessed = -1;
    x.ExitProcessingTicks = 0;

    char line[128];
    scpy(line, sizeof line, command ? "Opening" : "Closing");
    if (passenger) BoundedCat(line, sizeof line, " Passenger");
    if (cargo) BoundedCat(line, sizeof line, " Cargo");
    if (other) BoundedCat(line, sizeof line, " Other");
    BoundedCat(line, sizeof line, " exits.");
    LogMessage(line);

    // The adapter runs before the exits are read, so the comparison with the wanted state below
    // uses current values.
    if (x.AdapterRunsExitCommands) RunAircraftInterface();
    ReadExits();

    // The map tells whether an entry is in use, the chart gives the slot to move, and the mask
    // says which directions are allowed.
    struct Group {
        int requested;
        const int* map;
        const int* chart;
        int mask;
        const char* refused;
    };
    const Group groups[3] = {
        {passenger, x.pax_exitmap, x.ChartExitmapPAX, x.ORVO_PaxExitControllable,
         "Passenger exits are defined as non-controllable in this manner for this aircraft."},
        {cargo, x.cargo_exitmap, x.ChartExitmapCargo, x.ORVO_CargoExitControllable,
         "Cargo exits are defined as non-controllable in this manner for this aircraft."},
        {other, x.other_exitmap, x.ChartExitmapOther, x.ORVO_OtherExitControllable,
         "Other exits are defined as non-controllable for this aircraft."},
    };
    int queued = 0;
    // Bit 2 of the mask permits opening and bit 1 closing, so a mask of 3 permits both and 1
    // allows only closing.
    const int needBit = command ? 2 : 1;
    // Entries form the outer loop so the groups take turns. With passenger slots 1 and 2 and cargo
    // slot 3, the queue becomes 1, 3, 2. Three entries of three groups could give nine, hence the
    // limit of six.
    for (int entry = 0; entry < 3 && queued < 6; ++entry) {
        for (const Group& g : groups) {
            if (queued >= 6) break;
            if (!g.requested || g.map[entry] == ExitNone) continue;
            const int exit = g.chart[entry];
            if (exit < 0 || exit >= ExitSlots) continue;
            // An exit already in the wanted state is skipped before the permission test, so no
            // refusal is logged for it.
            if (Getters.Exits_open[exit] == command) continue;
            if (!(g.mask & needBit)) {
                LogMessage(g.refused);
                continue;
            }
            // Two groups may share one slot; queuing it twice would command the same exit again.
            bool already = false;
            for (int i = 0; i < queued; ++i) already = already || x.ExitTargets[i] == exit;
            if (!already) x.ExitTargets[queued++] = exit;
        }
    }

    const int* e = Getters.Exits_open;
    LogF("CAE() - 0:T%d:E%d, 1:T%d:E%d, 2:T%d:E%d, 3:T%d:E%d, 4:E%d, 5:E%d, 6:E%d,  CE:%d, CA:%d.", x.ExitTargets[0],
         e[0], x.ExitTargets[1], e[1], x.ExitTargets[2], e[2], x.ExitTargets[3], e[3], e[4], e[5], e[6], queued,
         caller);

    // The sequence starts at once when no voice text is left to play or the interface carries out
    // the commands. Otherwise the targets stay queued and only the remaining time is logged.
    if (SimLink.VoiceTextRemaining == 0 || x.UseInterfaceForExitCommands) EC();
    else LogF("VT seconds / remaining: %d / %d", SimLink.VoiceTextLength, SimLink.VoiceTextRemaining);
    return 1;
}

// ---------------------------------------------------------------- gyro heading, ATC identity

void TrackGyroHeading(int slot) {
    if (slot < 0 || slot > 2) return;
    const int h = SaturateInt(ReadNumber(FixedA<"(A:PLANE HEADING DEGREES GYRO,degrees)">));
    GetterState& s = Getters;
    // The reference is the heading at the last restart or stored sample, not the previous reading,
    // so a slow turn is also noticed once it adds up to more than 10 degrees. The slot is then
    // marked -1, meaning no steady heading.
    if (CalcHeadingDiff(h, s.GyroLastHeading) > 10) {
        s.GyroLastHeading = h;
        s.GyroSteadyCount = 0;
        s.GyroHeadingSamples[slot] = -1;
        return;
    }
    // The fifth call in a row near the reference stores the heading: with reference 90, readings
    // 95, 98, 92, 94 and 93 store 93. Counting then starts again from there.
    if (++s.GyroSteadyCount > 4) {
        s.GyroHeadingSamples[slot] = h;
        s.GyroSteadyCount = 0;
        s.GyroLastHeading = h;
    }
}

int CheckATCAirline() {
    char text[256] = "";
    GetAVar("(A:ATC AIRLINE, string)", nullptr, nullptr, text);
    // The buffer starts empty, so a read that delivers nothing ends here with 0 and no log line.
    if (text[0] == '\0') return 0;
    char wanted[64];
    scpy(wanted, sizeof wanted, Airline.AtcName);
    // Both sides are put in upper case, so a difference in case alone still counts as a match.
    MakeUpper(wanted);
    MakeUpper(text);
    if (std::strcmp(text, wanted) == 0) {
        LogF("Airline is successfully set to %s.", text);
        return 1;
    }
    LogF("Airline remains set as %s.", text);
    return 0;
}

int CheckATCFlightNumber(int flightNumber) {
    char text[256] = "";
    GetAVar("(A:ATC FLIGHT NUMBER, string)", nullptr, nullptr, text);
    if (text[0] == '\0') return 0;
    char wanted[16];
    // The comparison is made on text: the number is written without leading zeros, so 42 matches
    // "42" but not "042".
    std::snprintf(wanted, sizeof wanted, "%d", flightNumber);
    MakeUpper(text);
    if (std::strcmp(text, wanted) == 0) {
        LogF("Flight number is successfully set to %s.", text);
        return 1;
    }
    LogF("Flight number remains set as %s.", text);
    return 0;
}
