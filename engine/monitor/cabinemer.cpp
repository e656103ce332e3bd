// The cabin emergencies drawn at set-up (a passenger taken ill, smoke in the
// cabin), played out in cruise: the alert, dispatch's messages, the
// suspended service, the assessment, and the captain's response.
#include <cstdio>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/emergency.h"
#include "engine/state/failures.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/dispatch.h"
#include "engine/state/worldinputs.h"

using namespace mon;

namespace {

void Dispatch(const char* l1, const char* l2, const char* l3) {
    QueueMessage(2, l1, l2, l3, Random(30) + 20, 9999, 1);
}

bool EventMayStart() {
    const MonitorState& m = Monitor;
    // The aircraft must be above the higher of FCA and half the passenger service altitude. With
    // FCA 500 and a service altitude of 12000 the floor is 6000, and an AGL of exactly 6000 does
    // not pass yet.
    const int floor = m.FCA > m.PaxServiceAltitude / 2 ? m.FCA : m.PaxServiceAltitude / 2;
    return Phase.CabinEventMinute != 0 && m.FlightMinutes >= Phase.CabinEventMinute && OfflineMode == 0 &&
           m.AGL > floor;
}

void SuspendService() {
    // A service in any state but 1 is left alone. State 2 is the mark that ArmServiceResumption
    // and the resumption in CabinEvents test, so without a suspended service nothing is armed to
    // resume.
    if (Crew.ServiceState == 1) {
        Crew.ServiceRequest = 2;
        Crew.ServiceState = 2;
    }
}

void ArmServiceResumption() {
    if (Crew.ServiceState == 2) {
        Emergencies.ServiceResumePending = 1;
        // The timer that ran down to the assessment is used again for the wait before the service
        // resumes: 200 runs of this step plus a draw. At one run in 31 cycles and 18 cycles a
        // second, 200 runs are nearly six minutes.
        Emergencies.CabinEventTimer = Random(100) + 200;
    }
}

// What the rest of the flight reads of the events: the progress words (in
// progress, assessed, worse), the smoke reports the inspection asks about,
// the kind (1 while an event runs, 2 medical and 3 smoke after a bad
// outcome) and the record's outcome and response fields.
void PublishCabinWords() {
    const EmergencyEventState& s = Emergencies;
    const EnvironmentInputs& e = Environment;
    FlightFailureState& f = Failures;
    MonitorState& m = Monitor;
    f.MedicalProgress[0] = e.MedicalInProgress;
    f.MedicalProgress[1] = s.MedicalAssessed;
    f.MedicalProgress[2] = s.MedicalWorse;
    f.CabinSmokeProgress[0] = e.SmokeInProgress;
    f.CabinSmokeProgress[1] = s.SmokeAssessed;
    f.CabinSmokeProgress[2] = s.SmokeWorse;
    m.CabinSmokeWords[0] = e.SmokeInProgress;
    m.CabinSmokeWords[1] = s.SmokeAssessed;
    // A bad outcome takes precedence over a running event, so the kind stays 2 or 3 even while the
    // other event is in progress. After a good outcome (1) the kind falls back to 0 once neither
    // event runs.
    if (e.CabinOutcome >= 2) m.CabinEmergencyKind = e.CabinOutcome;
    else m.CabinEmergencyKind = e.MedicalInProgress || e.SmokeInProgress ? 1 : 0;
    OpenFlight.CabinEmergencyCode = e.CabinOutcome;
    OpenFlight.CabinResponse = e.CabinResponse;
}

void CabinEvents();

}  // namespace

// The words are published after the events, so a change shows in the same run. They are published
// as well when CabinEvents returns early, which keeps the copies in step with the emergency state.
void CabinEmergencyStep() {
    CabinEvents();
    PublishCabinWords();
}

namespace {

void CabinEvents() {
    EmergencyEventState& s = Emergencies;
    EnvironmentInputs& e = Environment;
    FlightFailureState& f = Failures;
    // The phase sensing sets the event's minute at cruise for a drawn event.
    Phase.CabinEventDrawn = f.MedicalEmergencyDue || f.CabinSmokeDue ? 1 : 0;
    // Returning here freezes the countdowns below at their present values; it neither ends a
    // running event nor clears a drawn one.
    if (AirlineMode != 1 || Plan.PaxCount <= 0 || !Monitor.CabinCrewAboard) return;
    if (FlightType != 2 && !Options.EnableCombi) return;
    char text[64];
    // The countdowns start with the run after the alert.
    bool medicalStarted = false, smokeStarted = false;

    // 1. The medical event starts.
    if (f.MedicalEmergencyDue && EventMayStart()) {
        // Clearing the due flag makes the start happen once. CabinEventDrawn was worked out at the
        // top of this run, so it still counts this event until the next one.
        f.MedicalEmergencyDue = 0;
        e.MedicalInProgress = 1;
        // This delay counts apart from CabinEventTimer, so the assessment does not cancel the
        // second call. 512 runs of 31 cycles, at 18 cycles a second, come to nearly 15 minutes.
        s.MedicalCallDelay = 512;
        s.CabinEventTimer = Random(30) + 100;
        PlayFA("MEDALT", "", 0, 1);
        PlayFO("CABINA", "", 0, 0);
        Dispatch("We are aware of your PAX medical", "situation. Please advise of your",
                 "intent once assessment is made.");
        LogF("Medical Emergency: %d", s.CabinEventTimer);
        SuspendService();
        medicalStarted = true;
    }
    // 2. The attendant's second medical call.
    if (!medicalStarted && s.MedicalCallDelay != 0 && --s.MedicalCallDelay == 0) PlayFA("MEDCAL", "", 0, 1);
    // 3. The medical assessment.
    if (e.MedicalInProgress && !medicalStarted && --s.CabinEventTimer < 1) {
        e.MedicalInProgress = 0;
        s.MedicalAssessed = 1;
        // The outcome is drawn once, when the timer has run out. A draw of 5 or more is the good
        // one; a lower draw sets MedicalWorse and opens the captain's response in step 7.
        if (Random(10) >= 5) {
            e.CabinOutcome = 1;
            PlayFA("MEDCLR", "", 0, 1);
            PlayFO("CABINB", "", 0, 0);
            std::snprintf(text, sizeof text, "standing by on arrival at %s.", CurrentFlight.Destination);
            Dispatch("We received an update from your", "crew. Medical personnel will be", text);
            ArmServiceResumption();
        } else {
            e.CabinOutcome = 2;
            PlayFA("MEDBAD", "", 0, 1);
            PlayFO("CABINC", "", 0, 0);
            s.MedicalWorse = 1;
            Dispatch("We suggest you declare EMER and", "divert nearest. Medical personnel",
                     "expecting your arrival ASAP.");
            InspectLevel(1, 0);
        }
    }
    // 4. The smoke starts.
    if (f.CabinSmokeDue && EventMayStart()) {
        f.CabinSmokeDue = 0;
        e.SmokeInProgress = 1;
        s.CabinEventTimer = Random(30) + 100;
        PlayFA("SMOALT", "", 0, 1);
        PlayFO("CABINA", "", 0, 0);
        Dispatch("Sensors indicate possible smoke", "in cabin. Please advise once", "crew assessment is complete.");
        LogF("Cabin Fire: %d", s.CabinEventTimer);
        SuspendService();
        smokeStarted = true;
    }
    // 5. The smoke assessment.
    if (e.SmokeInProgress && !smokeStarted && --s.CabinEventTimer < 1) {
        e.SmokeInProgress = 0;
        s.SmokeAssessed = 1;
        // Smoke is more likely to end badly when GetGalley returns non-zero. A draw of 3 clears it
        // against the threshold of 2 but not against 5.
        const int threshold = GetGalley() ? 5 : 2;
        if (Random(10) >= threshold) {
            e.CabinOutcome = 1;
            PlayFA("SMOCLR", "", 0, 1);
            PlayFO("CABINB", "", 0, 0);
            std::snprintf(text, sizeof text, "are available on arrival at %s.", CurrentFlight.Destination);
            Dispatch("We received cabin update from", "crew. Fire and medical personnel", text);
            // InspectLevel is called with 4 after either smoke outcome, whereas the medical event
            // calls it, with 1, after the bad outcome alone.
            InspectLevel(4, 0);
            ArmServiceResumption();
        } else {
            e.CabinOutcome = 3;
            PlayFA("SMOBAD", "", 0, 1);
            PlayFO("CABIND", "", 0, 0);
            Dispatch("We suggest you declare EMER and", "divert nearest. Fire and medical",
                     "are standing by to assist.");
            s.SmokeWorse = 1;
            InspectLevel(4, 0);
        }
    }
    // 6. The service resumes after a good assessment.
    const bool good = (s.MedicalAssessed && !s.MedicalWorse) || (s.SmokeAssessed && !s.SmokeWorse);
    // The decrement stands last in the chain, so this line moves the shared timer only while a
    // suspended service waits to return. Placed earlier it would also shorten a running
    // assessment.
    if (s.ServiceResumePending && Crew.ServiceState == 2 && good && --s.CabinEventTimer < 1) {
        s.ServiceResumePending = 0;
        Crew.ServiceRequest = 3;
        Crew.ServiceState = 1;
    }
    // 7. The captain's response to a bad outcome.
    if (e.CabinOutcome >= 2 && !s.CabinResponseTaken) {
        ++s.CabinResponseRuns;
        if (Requests.DiversionAccepted) {
            std::snprintf(text, sizeof text, "Divert to %s", CurrentFlight.Alternate);
            DumpFlightState(text, 9);
            e.CabinResponse = 1;
            s.CabinResponseTaken = 1;
        }
        // Tested after the diversion, so when both hold in the same run both dumps are made and
        // the response ends as 2. Once CabinResponseTaken is set, a later declaration no longer
        // changes a response of 1.
        if (EmergencyDeclared) {
            DumpFlightState(e.CabinOutcome == 2 ? "Emergency - Cabin Medical" : "Emergency - Smoke in Cabin", 11);
            e.CabinResponse = 2;
            s.CabinResponseTaken = 1;
        }
        // Ends the wait for a response after more than 5500 runs, over two and a half hours at 31
        // cycles a run and 18 cycles a second. CabinResponse is left as it was.
        if (s.CabinResponseRuns > 5500) s.CabinResponseTaken = 1;
    }
}

}  // namespace
