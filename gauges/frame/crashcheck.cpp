// The panel goes away: an aircraft left on the ground with its gear up, or
// wrecked, ends its open flight as crashed ("XX").
#include "gauges/frame/crashcheck.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/device.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "platform/win/saturate.h"

namespace {

constexpr int GearFailure = 312;       // the landing gear would not come down
constexpr int BellyLandingDamage = 999;

// Clamps the stored count to 0..LogbookMax, so the loops below stay inside Records even when Count
// is out of range: a Count of -1 gives 0 and no record is looked at.
int RecordCount() { return Logbook.Count < 0 ? 0 : Logbook.Count > LogbookMax ? LogbookMax : Logbook.Count; }

bool OnFloats() { return Aircraft.GearKind != 0; }

// The flight is written off: its record closes as crashed.
void CloseAsCrashed(int crashFlag, const char* location) {
    OpenFlightValues& f = OpenFlight;
    scpy(f.Code, sizeof f.Code, "XX");
    // SOnT runs only while OnText is still empty; the belly landing in PanelCrashCheck calls it
    // unconditionally.
    if (Monitor.OnText[0] == 0) SOnT(1);
    SIT(f.Logno);
    f.LogDamage = crashFlag;
    f.Minutes = 0;
    Times.BlockMinutes = 0;
    TAGI(location, 0);
}

} // namespace

int LF(int flightNumber, int sequence) {
    // Records hold the type cut to their field.
    char type[NameWidth + 1];
    // The precision cuts the aircraft type to NameWidth characters and the buffer has one more for
    // the terminator. Comparing the uncut name would never match a record whose type had been
    // shortened.
    std::snprintf(type, sizeof type, "%.*s", NameWidth, Aircraft.Type);
    const int count = RecordCount();
    int found = -1;
    for (int i = 0; i < count; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        // The scan does not stop at a hit, so a later record replaces an earlier one: matches at 2
        // and 5 return 5. The log line shows the result so far for each record.
        if (r.Logno == flightNumber && r.Seq == sequence && std::strcmp(r.ACType, type) == 0) found = i;
        LogF("LF(fN:%d, fS:%d) = TRV:%d - LP:%d", flightNumber, sequence, found, Logbook.Count);
    }
    return found;
}

int LFS(int flightNumber, const char* destination, int sequence) {
    LF(flightNumber, sequence);
    int found = -1;
    // Walking down from the end makes the first hit the latest record. A null destination keeps
    // the loop from starting, which gives -1 and keeps null away from strcmp.
    for (int i = RecordCount() - 1; i >= 0 && destination; --i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Logno == flightNumber && r.Seq == sequence && std::strcmp(r.DST, destination) == 0) {
            found = i;
            break;
        }
    }
    LogF("LFS(fN:%d, dst:%s, fS:%d) = TRV:%d - LP:%d", flightNumber, destination ? destination : "", sequence, found,
         Logbook.Count);
    return found;
}

void PanelCrashCheck() {
    int onGround = 0;
    GetAVar("(A:SIM ON GROUND,bool)", nullptr, &onGround, nullptr);
    OpenFlightValues& f = OpenFlight;
    // onGround starts at 0, so a read that leaves it untouched ends the check here and the flight
    // stays open.
    if (Logbook.Count < 0 || f.Logno < 1 || Options.DisableCrash || onGround == 0) return;
    // The open flight must already have a logbook record with the same number, destination and
    // sequence; otherwise nothing is closed.
    if (LFS(f.Logno, CurrentFlight.Destination, f.Seq) == -1) return;
    const bool prepar3d = Sim.P3dVersion > 0;

    // Gear that is up because of the GearFailure failure is not treated as a belly landing, and
    // neither is an aircraft on floats.
    if (!prepar3d && GearUp() == 1 && FlightInit.Ran && Pages.FlightFailure != GearFailure && !OnFloats()) {
        scpy(f.Code, sizeof f.Code, "XX");
        Monitor.BellyLanding = 1;
        SOnT(1);
        SIT(f.Logno);
        // Set before the record is written, or the record would not carry it.
        f.LogDamage = BellyLandingDamage;
        TAGI("Writelog(0) Location 01", 0);
    }

    if (prepar3d) return;
    const bool strict = Airline.StrictMode > 0;
    // Unlike the belly landing above, a crash closes the flight only in strict mode, and not when
    // its code already begins with 'C'.
    const bool closable = strict && !OnFloats() && f.Code[0] != 'C';
    // With either value at 10 the crash state comes from the two panel variables; otherwise the
    // nonzero Fs9Offset0840 serves both as the sign of a crash and as the damage recorded.
    if (Sim.SimVersion == 10 || Sim.InterfaceKind == 10) {
        int sequence = 0;
        GetAVar("(A:CRASH SEQUENCE,enum)", nullptr, &sequence, nullptr);
        if (sequence > 0 && closable) {
            double flag = 0.0;
            GetAVar("(A:CRASH FLAG,enum)", &flag, nullptr, nullptr);
            CloseAsCrashed(SaturateInt(flag), "Writelog(0) Location 02");
        }
    } else if (Monitor.Fs9Offset0840 != 0 && closable) {
        CloseAsCrashed(Monitor.Fs9Offset0840, "Writelog(0) Location 03");
    }
}
