/*
 * Routes an action code from the device's keys to the code that handles it. D is the entry: it
 * postpones codes sent during drawing, bounds nested calls and hands the rest to RunAction. That
 * deals with power first, then the MENU overlay, disabled keys and an open popup, and passes what
 * remains to the front end's hook or to PageAction, which selects a handler by page number.
 * DrawMenuOverlay assigns the codes that MenuAction answers. The order of these tests decides who
 * sees a code.
 */
#include "engine/device/emergencypages.h"
#include "engine/device/actions.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/device/airportpages.h"
#include "engine/device/careerpages.h"
#include "engine/device/checkpages.h"
#include "engine/device/comms.h"
#include "engine/device/departure.h"
#include "engine/device/display.h"
#include "engine/device/enroute.h"
#include "engine/device/frontend.h"
#include "engine/device/loadpages.h"
#include "engine/device/noticepages.h"
#include "engine/device/infopages.h"
#include "engine/device/planpages.h"
#include "engine/device/ramppages.h"
#include "engine/device/revisepages.h"
#include "engine/device/weatherpages.h"
#include "engine/device/fkeys.h"
#include "engine/device/keys.h"
#include "engine/device/pages.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/monitor.h"
#include "engine/persistence/flightsave.h"
#include "engine/persistence/savecheck.h"
#include "engine/simlink/devicelock.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/missions/objects.h"

namespace {

// Page actions may call D again; this bounds a chain that would never end.
constexpr int ActionDepthLimit = 8;

// RunAction plays no click while SoundOk is 99, so a D call reached from SKCLR stays quiet. The
// old value is put back afterwards; leaving 99 behind would mute later key clicks.
void SilentClear() {
    const int kept = DeviceShell.SoundOk;
    DeviceShell.SoundOk = 99;
    LogMessage("SoundOk = 99");
    SKCLR();
    DeviceShell.SoundOk = kept;
    LogF("SoundOk = %d", kept);
}

void SaveResult(int r) {
    const char* text = nullptr;
    switch (r) {
    case 1: text = "SAVE SUCCESSFUL"; break;
    case -1: text = "DATA NOT SAVED"; break;
    case -3: text = "DATA SAVED - NO BACKUP"; break;
    case -2:
    case -4: text = "DATA INVALID - NOT SAVED"; break;
    default: break;
    }
    if (text) ScratchpadMessage(text);
}

// Unlike SaveResult, which stays silent on an unlisted result, this shows the default text.
// Results 1 and -6 close the overlay; the others leave it open. Success changes the page without a
// message, and the caller does the drawing.
void RestoreResult(int r) {
    const char* text = "DATA NOT RESTORED";
    switch (r) {
    case 1:
        Pages.MenuOverlay = 0;
        SetPage(MissionRun.MissionActive ? 51 : 23);
        return;
    case -6:
        text = "PREVIOUS VERSION - OK";
        Pages.MenuOverlay = 0;
        break;
    case -1: text = "NO SAVE FILE FOUND"; break;
    case -2: text = "LAT/LONG MISMATCH"; break;
    case -3: text = "ALTITUDE MISMATCH"; break;
    case -4: text = "WRONG VERSION"; break;
    case -5: text = "INCORRECT SAVE FMT"; break;
    default: break;
    }
    ScratchpadMessage(text);
}

// The MENU overlay's codes; true when the code was taken here.
bool MenuAction(int code) {
    LogF("ACARS MMU: R%d F%d ", Pages.PageId, code);
    switch (code) {
    case 5:
        // The page is noted before SetPage(75) replaces it, or the way back would lead to the
        // Cockpit page itself.
        DeviceShell.MenuReturnPage = Pages.PageId;
        SetPage(75);
        Pages.MenuOverlay = 0;
        Monitor.AirPhaseShown = LinkInputs.AirPhase;
        DeviceShell.CockpitAutosaveChoice = Options.SimAutosaveOnGround;
        DeviceShell.PendingCockpitChange = 0;
        RenderPage();
        return true;
    case 81:
        Pages.MenuOverlay = 0;
        // Leaving the menu on page 72, the Route Builder, goes back to the page that code 86 noted
        // in PreviousPage; elsewhere the page stays.
        if (Pages.PageId == 72) SetPage(DeviceShell.PreviousPage);
        SilentClear();
        RenderPage();
        return true;
    case 84:
        SimLink.SavedLatitude = Monitor.AircraftLatitude;
        SimLink.SavedLongitude = Monitor.AircraftLongitude;
        SimLink.SavedAltitude = Monitor.IndicatedAltitude;
        SaveResult(SaveFlight());
        RenderPage();
        return true;
    case 85:
        RestoreResult(RestoreFlight(1));
        RenderPage();
        return true;
    case 86:
        DeviceShell.PreviousPage = Pages.PageId;
        Pages.MenuOverlay = 0;
        SetPage(72);
        SilentClear();
        RenderPage();
        return false;   // the Route Builder's action sees the code too
    case 96:
        SilentClear();
        // One press can do both: ground services are reset when a label is set and RAAF runs when
        // the fault list is not empty, whichever of the two texts key 6 shows.
        if (Adapters.GroundServiceLabel[0]) ResetGroundServices();
        if (ActiveFaultList.Count != 0) RAAF();
        RenderPage();
        return true;
    default: return false;
    }
}

void RunAction(int code) {
    // The click comes before the power test, so keys pressed on a switched-off device are heard
    // too.
    if (DeviceShell.SoundOk != 99) PAS("click.wav", "", 0);

    // The knob toggles power and draws the result. When switching on, code 11 goes on through the
    // tests below; when switching off, the next test ends it.
    if (code == 11) {
        if (Pages.DeviceOn == 0) {
            Pages.DeviceOn = 1;
            SetLskEnables(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1);
            DevicePowerLock(1);
        } else {
            Pages.DeviceOn = 0;
            SetLskEnables(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            DevicePowerLock(0);
        }
        RenderPage();
    }
    if (Pages.DeviceOn == 0) return;
    // The overlay comes before the enable test because its Cockpit code, 5, lies in the 1..10
    // range that the page below may have disabled. Code 86 returns false and goes on to the page
    // action.
    if (Pages.MenuOverlay == 1 && MenuAction(code)) return;
    // Codes above 10, such as 84 or 101, skip this test; ActionEnable is indexed by the code
    // itself.
    if (code >= 1 && code <= 10 && Pages.ActionEnable[code] == 0) return;
    // Code 9 closes a popup, and code 1 does so when popupCode is 9999. The state is cleared
    // before the return page is drawn, and the return keeps the code from also acting on that
    // page.
    if (PopupMessage.shown && (code == 9 || (code == 1 && PopupMessage.popupCode == 9999))) {
        PopupMessage.pending = 0;
        PopupMessage.counter = 0;
        PopupMessage.shown = 0;
        SetPage(PopupMessage.returnPage);
        RenderPage();
        return;
    }
    if (FrontEnd && FrontEnd->pageAction) FrontEnd->pageAction(Pages.PageId, code);
    else PageAction(Pages.PageId, code);
}

} // namespace

void D(int code) {
    if (Pages.RenderDepth > 0) {
        // An auto-commit from inside a page's drawing runs once the drawing is done.
        if (Pages.DeferredActionSet) LogF("D(%d) dropped while drawing page %d", Pages.DeferredAction, Pages.PageId);
        // There is one slot: a second code sent during the same drawing replaces the first, which
        // then survives in the log line alone.
        Pages.DeferredAction = code;
        Pages.DeferredActionSet = 1;
        return;
    }
    // Depth is 0 for a key press and grows by one with a D call made inside an action. Depths 0 to
    // 7 run; the ninth call of a chain finds 8 and is dropped.
    if (Pages.ActionDepth >= ActionDepthLimit) {
        LogF("D(%d) dropped: action chain too deep on page %d", code, Pages.PageId);
        return;
    }
    ++Pages.ActionDepth;
    RunAction(code);
    --Pages.ActionDepth;
}

void PageAction(int page, int code) {
    switch (page) {
    case -3: LogbookStateAction(code); break;
    case -2: PilotChoiceAction(code); break;
    case -1: SelfTestAction(code); break;
    case 10: PreflightMenuAction(code); break;
    case 11: FlightAvailableAction(code); break;
    case 12: FlightUnavailableAction(code); break;
    case 13: FlightPageAction(code); break;
    case 14: case 15: TimeConstraintAction(code); break;
    case 16: FlightPlanAction(code); break;
    case 17: WaypointsAction(code); break;
    case 20: ReadyToLoadAction(code); break;
    case 21: LoadProgressAction(code); break;
    case 22: LoadCompleteAction(code); break;
    case 23: FlightMenuAction(code); break;
    case 24: ReviseBlockTimeAction(code); break;
    case 25: DivertRequestAction(code); break;
    case 26: ProgressAction(code); break;
    case 27: RequestDelayAction(code); break;
    case 29: ArrivalAction(code); break;
    case 30: FlightCompleteAction(code); break;
    case 32: ResumeFlightAction(code); break;
    case 68: LeaveOffersAction(code); break;
    case 34: LoadSuspendedAction(code); break;
    case 35: CommunicationsAction(code); break;
    case 36: EmergencyConfirmAction(code); break;
    case 47: FailureTestAction(code); break;
    case 48: EmergencyAction(code); break;
    case 37: WxRequestAction(code); break;
    case 38: WeatherAction(code); break;
    case 42: LoadConfirmAction(code); break;
    case 43: CloudLayersAction(code); break;
    case 44: WindsAloftAction(code); break;
    case 53: ReviseFlightAction(code); break;
    case 55: AnnouncementsAction(code); break;
    case 56: PushbackAction(code); break;
    case 31: RefuelingAction(code); break;
    case 70: DeIcingAction(code); break;
    case 28: CancelFlightAction(code); break;
    case 58: OfflineMenuAction(code); break;
    case 62: SuspendLoadAction(code); break;
    case 63: RequestAction(code); break;
    case 64: ReconciliationAction(code); break;
    case 71: SignificantWxAction(code); break;
    case 18: HistorySummaryAction(code); break;
    case 19: FlightRecordAction(code); break;
    case 40: ScoreAuditAction(code); break;
    case 49: CongratulationsAction(code); break;
    case 54: SelectAirportAction(code); break;
    case 67: NearbyAirportsAction(code); break;
    case 41: ManifestAction(code); break;
    case 57: case 65: SpecifyPaxAction(code); break;
    case 69: LoadSummaryAction(code); break;
    case 5: StatisticsAction(code); break;
    case 6: CommitmentsAction(code); break;
    case 39: AircraftDefinitionAction(code); break;
    case 59: InformationAction(code); break;
    case 60: SystemsDataAction(code); break;
    case 61: ParkingAction(code); break;
    case 66: SignalTestAction(code); break;
    case 75: CockpitAction(code); break;
    case 76: RestrictionsAction(code); break;
    case 77: ChangeCruiseAltitudeAction(code); break;
    case 98: MessageQueueAction(code); break;
    case 99: MessagePopupAction(code); break;
    case 0: ConfigurationErrorAction(code); break;
    case 2: ResolveModelAction(code); break;
    case 3: NotUsableAction(code); break;
    case 4: MapNoticeAction(code); break;
    case 7: WrongAircraftAction(code); break;
    case 8: ResolutionAction(code); break;
    case 9: ConfigNoticeAction(code); break;
    // Two pages share this handler, so it also receives the page number.
    case 33: case 46: MissingLinkAction(page, code); break;
    case 45: LoadAbortedAction(code); break;
    case 50: SpecialFlightAction(code); break;
    case 51: SpecialStatusAction(code); break;
    case 52: InstructionsAction(code); break;
    case 72: RouteBuilderAction(code); break;
    case 73: ChooseObjectAction(code); break;
    default: break;   // pages built elsewhere have no action yet
    }
}

void DrawMenuOverlay() {
    ClearScreen(0);
    AddDisplayItem(0, -1, 0, "MENU", ColourGreen);
    // canSave, canRestore and cockpit are worked out once and used twice, for the label's colour
    // and for the key's code, so that a grey label goes with code 0.
    const bool canSave = LinkInputs.ActualStage >= 3 && LinkInputs.ActualStage <= 6;
    const bool canRestore = CheckForSave() == 1;
    const bool cockpit = LinkInputs.Stage >= -1;
    AddLskText(1, 0, "<FMC", ColourGrey);
    AddLskText(7, 0, "SAVE>", canSave ? ColourGreen : ColourGrey);
    AddLskText(2, 0, "<ACARS", ColourGreen);
    AddLskText(8, 0, "RESTORE>", canRestore ? ColourGreen : ColourGrey);
    AddLskText(3, 0, "<CPDLC", ColourGrey);
    AddLskText(5, 0, "<COCKPIT", cockpit ? ColourGreen : ColourGrey);
    AddLskText(11, 0, "FLTSIM>", ColourGreen);
    if (Adapters.GroundServiceLabel[0] && Monitor.OnGround) AddLskText(6, 0, "<RESET GND SVCS", ColourGreen);
    else AddLskText(6, 0, "<RESET FAILURES", ActiveFaultList.Count != 0 ? ColourGreen : ColourGrey);
    AddLskText(12, 0, "CONFIG>", ColourGrey);
    // Codes are given in key order 1 to 12. Keys 1, 3 and 12 look grey yet send 80, 83 and 87,
    // which MenuAction does not take, so they reach the page's action.
    SetLskActions(80, 81, 83, 0, cockpit ? 5 : 0, 96, canSave ? 84 : 0, canRestore ? 85 : 0, 0, 0, 86, 87);
    SetOnlyFunctionKeys(1);
}
