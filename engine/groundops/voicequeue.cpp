// The crew voice requests: every voice goes into VoiceQueue and the
// monitor's voice step hands them to the players one at a time.
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/dispatch.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"

namespace {

// The limit in force is Qmax when it lies in 1..VoiceQueueAdmit, otherwise VoiceQueueAdmit; a Qmax
// of 0 does not block the queue.
int AdmitLimit() {
    const int q = VoiceQueue.Qmax;
    return q < 1 || q > VoiceQueueAdmit ? VoiceQueueAdmit : q;
}

// Appends one request for all the enqueuers below. Role 0 is the first officer, 1 the flight
// attendant, 2 the ground crew and 3 the de-icing crew.
int Enqueue(int role, const char* clip, const char* text, int type, int va) {
    VoiceQueueState& q = VoiceQueue;
    const int before = q.Count;
    // A negative count would index before the first entry.
    if (q.Count < 0) q.Count = 0;
    if (q.Count >= AdmitLimit()) return before;
    VoiceRequest& r = q.Entries[q.Count];
    std::memset(&r, 0, sizeof r);
    r.Played = 0;
    r.Role = role;
    scpy(r.Clip, sizeof r.Clip, clip ? clip : "");
    scpy(r.Text, sizeof r.Text, text ? text : "");
    r.Type = type;
    r.VA = va;
    ++q.Count;
    return before;
}

// Silences the log line only; the request is queued all the same.
bool Quiet() { return Options.DisableLogAudio == 1; }

}  // namespace

// The logged Qnext is the count before the request, which is the slot it gets if there is room.
int PlayFO(const char* clip, const char* text, int type, int va) {
    if (!Quiet())
        LogF("PlayFO(%d) %s type:%d Qnext:%d Qmax:%d VA:%d", Plane.PlaneCopilot, clip ? clip : "", type,
             VoiceQueue.Count, VoiceQueue.Qmax, va);
    return Enqueue(0, clip, text, type, va);
}

int PlayFA(const char* clip, const char* text, int type, int va) {
    if (!Quiet())
        LogF("PlayFA(%d) %s type:%d Qnext:%d Qmax:%d VA:%d PA:%d", Plane.PlaneAttendants, clip ? clip : "", type,
             VoiceQueue.Count, VoiceQueue.Qmax, va, Plan.PaxCount);
    return Enqueue(1, clip, text, type, va);
}

int PlayGC(const char* clip, const char* text, int type, int va) {
    if (!Quiet())
        LogF("PlayGC() %s type:%d Qnext:%d Qmax:%d VA:%d", clip ? clip : "", type, VoiceQueue.Count, VoiceQueue.Qmax,
             va);
    return Enqueue(2, clip, text, type, va);
}

int PlayICE(const char* clip, const char* text, int type, int va) {
    if (!Quiet())
        LogF("PlayICE() %s type:%d Qnext:%d Qmax:%d VA:%d", clip ? clip : "", type, VoiceQueue.Count,
             VoiceQueue.Qmax, va);
    return Enqueue(3, clip, text, type, va);
}

int PlayFAI(const char* clip, const char* text, int type, int va) {
    const bool cabin = Plane.PlaneAttendants > 0 && (FlightType == FLIGHT_TYPE_PAX || Options.EnableCombi == 1) &&
                       Plan.PaxCount > 0;
    // Without attendants, passengers or a fitting flight type nothing is queued or logged.
    if (!cabin) return VoiceQueue.Count;
    if (!Quiet())
        LogF("PlayFAI(%d) %s type:%d Qnext:%d Qmax:%d VA:%d", Plane.PlaneAttendants, clip ? clip : "", type,
             VoiceQueue.Count, VoiceQueue.Qmax, va);
    // Tested ahead of the chime, so a full queue gets neither chime nor announcement.
    if (VoiceQueue.Count >= AdmitLimit()) return VoiceQueue.Count;
    const int engine = SimAircraft.SimEngineType;
    // Engine type 1 has the chime at any size, type 5 only from 10 seats up.
    const bool chime = engine == 1 || (engine == 5 && Plane.PlaneSeats > 9);
    if (chime) {
        // The chime is queued as a clip of its own unless the pack is "NONE" and transcripts have
        // a display time; then PAS gets a sound file instead.
        if (std::strcmp(Airline.PreferredFa, "NONE") != 0 || Options.VoicetextSeconds == 0)
            Enqueue(1, "DINGER", "", 0, 0);
        else
            PAS("dingdong.wav", "", 0);
    }
    // The value returned belongs to the announcement: with a queued chime in slot 4 it is 5.
    return Enqueue(1, clip, text, type, va);
}
