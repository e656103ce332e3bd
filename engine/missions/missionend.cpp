// A mission's start and end: the flight it runs as, the score and the
// logbook record of a normal end, the reset of every mission record, and
// the contract's completion notice.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/groundops/sounds.h"
#include "engine/missions/contracts.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/missions/offers.h"
#include "engine/missions/programs.h"
#include "engine/missions/statements.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/persistence/logbook.h"
#include "engine/persistence/logentries.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/groundops/rampvars.h"
#include "engine/core/strings.h"

namespace {

// A reference, not a copy: whatever is written through R changes MissionRun for all its users.
MissionRunState& R = MissionRun;

// Turns the last target action into the class shown in the log; an unknown action gives an empty
// text.
const char* ClassText(const char* action) {
    if (std::strcmp(action, "L") == 0) return "Pickup";
    if (std::strcmp(action, "U") == 0) return "Deliver";
    if (std::strcmp(action, "D") == 0) return "Airdrop";
    if (std::strcmp(action, "R") == 0) return "Survey";
    if (std::strcmp(action, "A") == 0) return "Attack";
    return "";
}

// The format has to match the arguments: with a text it takes a number, the text and a second
// number, without one a single number.
void MissionLogLine(const char* fmt, int a, const char* s = nullptr, int b = 0) {
    char line[256];
    if (s)
        std::snprintf(line, sizeof line, fmt, a, s, b);
    else
        std::snprintf(line, sizeof line, fmt, a);
    MissionLog(line);
}

// Points for the stage's objective: the contract's score, shared by the
// drops that came down in the zone on an airdrop.
int ObjectivePoints() {
    // An objective not met earns nothing, and the airdrop line is not logged either.
    if (!R.ObjectiveMet) return 0;
    int points = Contract.Score;
    if (ContractState.LastTargetAction[0] == 'D') {
        const int hits = DropHits();
        const int dropped = DropList.Count;
        char line[96];
        std::snprintf(line, sizeof line, "MISSION: Airdrop hit %d out of %d dropped", hits, dropped);
        MissionLog(line);
        // Guards the division. An airdrop with no drops on the list keeps the full score.
        if (dropped > 0) {
            // The 0.5 rounds to the nearest point: a score of 100 with 2 hits out of 3 gives
            // 66.67, so 67. The line below holds the result to the contract's score should the
            // hits outnumber the drops.
            points = static_cast<int>(static_cast<double>(Contract.Score) * hits / dropped + 0.5);
            if (points > Contract.Score) points = Contract.Score;
        }
    }
    return points;
}

}  // namespace

// Destroyed objects, and those that have no simulator id, are left out, as there is nothing to
// remove for them.
void ClearObjects() {
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i) {
        const MissionObject& o = MissionObjects.Entries[i];
        if (!o.Destroyed && o.SimObjectId != 0) KillObject(o.SimObjectId);
    }
    MissionObjects.Count = 0;
}

// Works as ClearObjects does; a dormant effect has no object in the simulator to take away.
void ClearEffects() {
    for (int i = 0; i < MissionEffects.Count && i < MissionEffectMax; ++i) {
        const MissionEffect& e = MissionEffects.Entries[i];
        if (!e.Dormant && e.SimObjectId != 0) RemoveEffect(e.SimObjectId);
    }
    MissionEffects.Count = 0;
}

void ResetMission() {
    // -1 marks that no contract runs; RunningContract turns it into 0 and ContractDone passes over
    // it.
    Profile.Msid[0] = -1;
    for (int i = 1; i < 5; ++i) Profile.Msid[i] = 0;
    std::memset(&Contract, 0, sizeof Contract);
    // The requirements count as met until something says otherwise.
    ContractState.RequirementsMet = 1;
    std::memset(&ContractStage, 0, sizeof ContractStage);
    MissionTargets.Count = 0;
    MissionPoints.Count = 0;
    MissionRoutes.Count = 0;
    ClearMissionLists();
    DropList.Count = 0;

    // A few values outlive the mission: the start time (a mission accepted
    // while one runs keeps its clock), the page's prompt and note, and the
    // no-smoking reference.
    const MissionRunState keep = R;
    std::memset(&R, 0, sizeof R);
    R.MissionStartTime = keep.MissionStartTime;
    std::memcpy(R.MissionPrompt, keep.MissionPrompt, sizeof R.MissionPrompt);
    std::memcpy(R.MissionNote, keep.MissionNote, sizeof R.MissionNote);
    R.MissionNoteRedraws = keep.MissionNoteRedraws;
    R.DropSwitchRef = keep.DropSwitchRef;
    // With the flag at 0 the next line logged starts a new file.
    MissionLogInfo.FileStarted = 0;
    ClearObjects();
    ClearEffects();
    MissionInterpreter.BombardmentCount = 0;
    std::memset(&MissionInputs, 0, sizeof MissionInputs);
}

// Expects the contract and mission number to be loaded already. It clears the counters that the
// end of the mission scores, so nothing from before the start counts.
void MissionStart() {
    R.ObjectiveMet = 0;
    SCR();
    R.MissionState = MissionStarted;
    // The minutes have to start at 0 here, because a mission with a time limit is judged by them
    // at its end.
    Monitor.FlightMinutes = 0;
    SOT(2);
    // Shows the running mission to gauges; Mission_VEXU_End sets the variable back to 0.
    SetLvarInt(R.MissionNumber, "(L:SKYHOLLOW_MISSION,number)");
    R.HostileHits = 0;
    R.CombatPoints = 0;
    R.MissionActive = 1;
    MissionLog("------------------------  TRACKING  ----------------------------");
    char line[160];
    std::snprintf(line, sizeof line, "MISSION: Number %d Flight %d Class '%s' STARTED", R.MissionNumber,
                  OpenFlight.Logno, ClassText(ContractState.LastTargetAction));
    MissionLog(line);
    R.MissionStartTime = ramp::E("(E:ABSOLUTE TIME,seconds)");
    // The destroyed units are marked if the campaign has a name and its file loads; otherwise the
    // mission starts with all its units.
    if (ContractState.CampaignName[0] && LoadCampaign(ContractState.CampaignName) == 1) MarkCampaignDestroyed();
    if (ContractState.CombatMission > 0 || ContractState.NeedsCombatProgram != 0) StartCombatAI();
    if (Options.Kneeboard) CopyToKneeboard(0);
    if (std::strcmp(ContractState.LastTargetAction, "A") == 0) Options.ZirFeaturesOn = 0;
    ReadVehicles();
}

// Mode 0 is a normal end, which is scored and written to the logbook. Mode 1 is a crash and other
// modes are logged as aborted; these leave no logbook record here. Either way everything is reset
// afterwards and the airport's missions are searched again.
void Mission_VEXU_End(int mode) {
    CombatProgramState& c = CombatProgram;
    // Ends the combat program if the mission started it; one the user started keeps running. The
    // flag is cleared, so a second end does not try again.
    if (c.StartedByUs) {
        c.StartedByUs = 0;
        KillProcess("KORIVX.exe");
        LogMessage("MISSION: KORIVX Process Terminated");
    }
    MonitorState& m = Monitor;
    TakeZulu(m.OnStamp);
    BlockText(m.OnStamp, m.OnText, sizeof m.OnText);
    m.OnMinute = m.FlightMinutes;
    SIT(OpenFlight.Logno);

    // These three name the contract in the record: its number, a running number and the stage,
    // where 100 stands for completed. With two records of this mission at the airport the running
    // number is 3.
    Profile.Msid[0] = R.MissionNumber;
    Profile.Msid[2] = 100;
    Profile.Msid[1] = CountMissionRecords(CurrentAirport.Icao, R.MissionNumber) + 1;
    Logbook.ContractFlag = 1;
    // The open flight and the current flight have to carry the same load, so both are set from the
    // stage's copies.
    OpenFlight.Payload = CurrentFlight.Payload = R.StageCargoCopy;
    OpenFlight.PAX = CurrentFlight.Passengers = R.StagePaxCopy;

    R.MissionPoints = ObjectivePoints();
    // A friendly unit killed forfeits the objective's points, but the action points are still
    // added below.
    if (R.FriendlyKillCount > 0) R.MissionPoints = 0;
    // Kept for the log before the action points are added to the same field.
    const int objectivePoints = R.MissionPoints;
    R.MissionPoints += R.ActionPoints;
    // Mode 1 asks for a minimum time engaged. Whole minutes count: with a limit of 10, 599 seconds
    // give 9 and lose the points, while 600 keep them. The action points are lost too.
    if (ContractState.TimedMode == 1 && ContractState.EngagedSeconds / 60 < ContractState.TimedLimit)
        R.MissionPoints = 0;
    // Mode 2 sets a maximum flight time; landing exactly on the limit still counts.
    if (ContractState.TimedMode == 2 && m.FlightMinutes > ContractState.TimedLimit) R.MissionPoints = 0;
    if (R.HostileHits > 0) MissionLogLine("MISSION: Hostile fire hits on us: %d", R.HostileHits);

    // Taken before ResetMission. It points to a constant text, so it stays valid.
    const char* cls = ClassText(ContractState.LastTargetAction);
    if (mode == 0) {
        // The scores must be in OpenFlight before CopyToRecord and Writelog run, or the record
        // would be written without them.
        OpenFlight.ObjectivePoints = R.MissionPoints;
        OpenFlight.TargetsDamaged = R.CombatPoints;
        OpenFlight.HitsSustained = R.HostileHits;
        OpenFlight.FriendlyKills = R.FriendlyKillCount;
        CopyToRecord(1);
        LogMessage("Writelog(0) [Mission_VEXU_End]");
        Writelog(0);
        // The campaign is saved at a normal end alone, so a crash or an abort leaves its file as
        // it was.
        if (ContractState.CampaignName[0]) WriteCampaign(ContractState.CampaignName);
        char line[160];
        std::snprintf(line, sizeof line, "MISSION: Number %d Class '%s' ENDED.", R.MissionNumber, cls);
        MissionLog(line);
        MissionLogLine("MISSION: Points for Objectives Met: %d", objectivePoints);
        MissionLogLine("MISSION: Points from Actions: %d", R.ActionPoints);
        MissionLogLine("MISSION: Points from Combat Hits: %d", R.CombatPoints);
        // Combat points are added here and not to MissionPoints. Objectives 80, actions 10 and
        // combat 15 give 105; with the time limit missed 15 remain.
        MissionLogLine("MISSION: Final Computed Bonus: %d", R.MissionPoints + R.CombatPoints);
        QueueMessage(0, "", "Flight Update Transmitted", "", 0, 2, 0);
    } else {
        char line[160];
        std::snprintf(line, sizeof line, "MISSION: Number %d Type %s FLT %d %s", R.MissionNumber,
                      ContractState.LastTargetAction, OpenFlight.Logno, mode == 1 ? "CRASHED" : "ABORTED");
        MissionLog(line);
    }
    // Comes after the record and the log lines, because it clears the mission number and the
    // points they use.
    ResetMission();
    // The rescan's lines follow the ended mission's, which stay readable
    // until the next mission-log line starts a new file.
    MissionLogInfo.FileStarted = 1;
    FindMission(CurrentAirport.Icao, Aircraft.SizeClass);
    BuildMissionArray(CurrentAirport.Icao, Aircraft.SizeClass);
    MissionLogInfo.FileStarted = 0;
    SetLvarInt(0, "(L:SKYHOLLOW_MISSION,number)");
    // After a crash or an abort the device is taken to page 10 and drawn at once; a normal end
    // leaves the page alone.
    if (mode == 1 || mode == 2) {
        Pages.PageId = 10;
        RenderPage();
    }
}

// Returns 0 when no contract runs, and the sub-number and stage are then 0 too, whatever Profile
// still holds. Either pointer may be null.
int RunningContract(int* subNumber, int* stage) {
    const int contract = Profile.Msid[0] > 0 ? Profile.Msid[0] : 0;
    if (subNumber) *subNumber = contract ? Profile.Msid[1] : 0;
    if (stage) *stage = contract ? Profile.Msid[2] : 0;
    return contract;
}

// Sends the notice if a contract is set and its stage has reached 100, reading for example
// CONTRACT 12-3 IS COMPLETED. The result is 1 in either case, so it does not tell whether a notice
// was sent.
int ContractDone() {
    const int contract = Profile.Msid[0];
    if (contract > 0 && CurrentContractStage(contract) == 100) {
        char line[48];
        std::snprintf(line, sizeof line, "CONTRACT %d-%d IS", contract, Profile.Msid[1]);
        ReplyDelayed(1, 1, line, "COMPLETED.", Random(10) + 5, 0);
    }
    return 1;
}

namespace {
// Adds up one figure over the logbook records of a contract's stage; value picks the figure.
// Records whose status is 0 or less are left out, and with no match the sum is 0.
template <typename F>
int SumContractRecords(int contract, int stage, F value) {
    int sum = 0;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status > 0 && r.ContractNo == contract && r.ContractStageNo == stage) sum += value(r);
    }
    return sum;
}
}  // namespace

// Passengers already carried for the stage, over all its counted flights, so a delivery can be
// split between several.
int GetDeliveredPax(int contract, int stage) {
    return SumContractRecords(contract, stage, [](const FlightRecord& r) { return static_cast<int>(r.PAX); });
}
// Each record's payload is made whole before it is added, so any fractions are dropped flight by
// flight, not from the total.
int GetDeliveredWeight(int contract, int stage) {
    return SumContractRecords(contract, stage, [](const FlightRecord& r) { return static_cast<int>(r.Payload); });
}
