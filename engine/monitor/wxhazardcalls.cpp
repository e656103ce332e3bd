// The first officer's warnings of thunderstorms on the route, of icing in
// cloud and of ice weight in flight, and of ground icing with the de-icing
// checks before departure; the engine-icing status lines of the device.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/crewhazards.h"
#include "engine/monitor/names.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/device.h"
#include "engine/state/emergency.h"
#include "engine/state/loadmap.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/icing.h"
#include "engine/weather/weather.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

constexpr int IcingCloudFloor = 2001;     // feet above ground
constexpr int IceWeightCheckRuns = 30;

// A call without attention leaves an AttentionCallMark set earlier as it is.
void Call(const char* clip, bool attention) {
    PlayFO(clip, "", 0, 7);
    if (attention) Crew.AttentionCallMark = 1;
}

int PrecipState() { return SaturateInt(ReadA("(A:AMBIENT PRECIP STATE,enum)")); }

// Engines 1..n the status and the anti-ice test cover: 1, 2 or 3 as
// counted, any other count four.
int CoveredEngines() {
    const int n = GetEngineCount();
    return n >= 1 && n <= 3 ? n : 4;
}

// In the simulator's engine type enum 1 is a jet and 5 a turboprop; piston aircraft get no call
// from IcingInCloud.
bool Turbine() { return SimAircraft.SimEngineType == 1 || SimAircraft.SimEngineType == 5; }

bool AllEngineAntiIceOn() {
    const int n = CoveredEngines();
    // EngineAntiIce is indexed by engine number from 1. Element 0 is not an engine here; IceWeight
    // reads it separately.
    for (int i = 1; i <= n; ++i)
        if (!Icing.EngineAntiIce[i]) return false;
    return true;
}

void Thunderstorm() {
    if (ActualStage < 5 && Weather.ThunderstormOnRoute && !Callouts.Fo[FO_HAZSTM]) {
        Callouts.Fo[FO_HAZSTM] = 1;
        Call("HAZSTM", true);
    }
}

// The in-flight icing call's state is the first officer's "HAZICE" flag:
// 1 once called, 0 again when the conditions end.
void IcingInCloud() {
    int32_t& state = Callouts.Fo[FO_HAZICE];
    // These exits leave the flag untouched, so dropping below the floor after a call does not arm
    // it again; only the end of the conditions, tested next, does.
    if (!Turbine() || Monitor.AGL < IcingCloudFloor || !Profile.HazardIce) return;
    if (HazardTemperature() >= 5 || PrecipState() < 3) {
        state = 0;
        return;
    }
    // With all anti-ice on the flag stays 0, so switching an engine's off while still in icing
    // brings the call.
    if (state == 0 && !AllEngineAntiIceOn() && ActualStage < 5 && !Plane.PlaneEngineIceInop &&
        DeIcing.DeIceState == 0) {
        Call("HAZICE", true);
        state = 1;
    }
}

void IceWeight() {
    HazardCallState& h = HazardCalls;
    // The count goes on while the option is off or the aircraft has no wing icing, so the first
    // run allowed after a long wait checks at once instead of after 30 more.
    if (++h.IceWeightRuns < IceWeightCheckRuns || !Profile.HazardIce || Plane.PlaneWingIceInop) return;
    h.IceWeightRuns = 0;
    GetSimPayload();
    GetFuelTanks(0);
    const int total = SaturateInt(ReadA("(A:TOTAL WEIGHT,pounds)"));
    const int empty = SimAircraft.SimEmptyWeight;
    // What the scales show beyond empty weight, payload and fuel is taken as ice. Payload and fuel
    // are therefore fetched just before; stale figures would pass for ice.
    const int w = total - (empty + LoadState.SimPayload + FuelTanks.FuelWeight);
    // Half a percent of the empty weight. At 100000 pounds e is 500: up to 500 is ignored, 501 to
    // 1000 gives HAZICE, and more gives HAZION.
    const int e = empty / 200;
    if (w <= e || ActualStage < 3) return;
    const int32_t* ai = Icing.EngineAntiIce;
    const char* clip = nullptr;
    // The other branch, HAZOUT, is for ice building up in the air although element 0 is on. From
    // stage 5 this branch is taken but picks no clip.
    if (ActualStage >= 5 || ai[0] != 1 || Monitor.OnGround) {
        // The same flag IcingInCloud uses: a call from either one silences this clip in both until
        // IcingInCloud clears it.
        int32_t& icing = Callouts.Fo[FO_HAZICE];
        int32_t& iceOn = Callouts.Fo[FO_HAZION];
        if (w <= 2 * e && ActualStage < 5 && icing == 0) {
            icing = 1;
            clip = "HAZICE";
        } else if (w > 2 * e && ActualStage < 5 && !iceOn) {
            iceOn = 1;
            clip = "HAZION";
        }
    } else if (!Callouts.Fo[FO_HAZOUT]) {
        Callouts.Fo[FO_HAZOUT] = 1;
        clip = "HAZOUT";
    }
    if (!clip) return;
    Call(clip, true);
    LogF("Ice Weight: %d Total Weight: %d Check Weight: %d - 1:%d 2:%d 3:%d 4:%d S:%d", w, total, e, ai[1], ai[2],
         ai[3], ai[4], ai[0]);
}

void GroundIcing() {
    const int size = Aircraft.SizeClass;
    // The ice limit grows with the square of the size class: 10 for class 0, 40 for class 1, 160
    // for class 3.
    if (Callouts.GreetingPeriod != 0 || !Profile.HazardDeIce || !Monitor.OnGround ||
        Icing.GroundIce <= 10 * (size + 1) * (size + 1))
        return;
    if (ActualStage >= 1 && ActualStage <= 4 && !Callouts.Fo[FO_FOSICE]) {
        Callouts.Fo[FO_FOSICE] = 1;
        const int code = GetIcingCondition();
        // The general clip stays for the codes not listed below, 3 among them.
        const char* clip = "FOSICE";
        if (code == 1) clip = "FOSAFR";
        else if (code == 2) clip = "FOSFZF";
        else if (code == 4) clip = "FOSCSW";
        else if (code >= 5 && code <= 9) clip = HazardTemperature() >= 0 ? "FOSPRE" : "FOSPRZ";
        Call(clip, false);
    }
    if (ActualStage < 5 && !Callouts.Fo[FO_ICCHK] && Icing.HoldoverMinutes < 1) {
        // The check is called once the aircraft moves, above 1 normally but only above 26 when
        // RemoteDeIce is 1. Until then the flag stays clear and the test repeats each run.
        const double moving = Icing.RemoteDeIce == 1 ? 26 : 1;
        if (GroundSpeed > moving) {
            Callouts.Fo[FO_ICCHK] = 1;
            Call("ICCHK", false);
        }
    }
    if (ActualStage < 5 && !Callouts.Fo[FO_ICCHEK] && Icing.IcingAdviceStage != 0) {
        Callouts.Fo[FO_ICCHEK] = 1;
        Call("ICCHEK", false);
    }
}

void Append(char* line, int size, const char* fmt, int a, int b) {
    const size_t used = std::strlen(line);
    // Without room for at least one character the line is left as it is; otherwise snprintf cuts
    // the text to fit and ends it. The line must already be terminated.
    if (used + 1 >= static_cast<size_t>(size)) return;
    std::snprintf(line + used, static_cast<size_t>(size) - used, fmt, a, b);
}

}  // namespace

int HazardTemperature() { return Options.UseTatForHazardsAloft ? Monitor.Oat : Monitor.Tat; }

// IcingInCloud runs before IceWeight, so the HAZICE flag it sets or clears already counts for the
// weight check of the same run.
void WeatherHazardCalls() {
    Thunderstorm();
    IcingInCloud();
    IceWeight();
    GroundIcing();
}

void EngineIceStatus(char* line1, int size1, char* line2, int size2) {
    if (!line1 || !line2 || size1 <= 0 || size2 <= 0) return;
    // Append looks for the end of the text, so both lines must start as empty strings.
    line1[0] = line2[0] = '\0';
    const EmergencyEventState& s = Emergencies;
    const int n = CoveredEngines();
    for (int i = 0; i < n; ++i) {
        // The intake arrays count from 0, unlike EngineAntiIce, hence the i + 1 in the label. An
        // IntakeIce of 1250 on the first engine shows as "1: 12".
        Append(line1, size1, "%d:%3d ", i + 1, Environment.IntakeIce[i] / 100);
        Append(line2, size2, "%d:%3d ", i + 1, s.IntakeLastDraw[i]);
    }
    Append(line1, size1, "T%2d O%3d", HazardTemperature(), s.IntakeOdds);
    Append(line2, size2, "P%2d C%3d", CloudPrecip(PrecipState()), s.IntakeEngineSteps / 10);
}
