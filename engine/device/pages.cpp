/*
 * Draws the device's current page and keeps the state around it: which page is up, what its keys
 * do and when it is redrawn. SetPage only records the page, while RenderPage draws it through
 * DrawOnce, which picks a front end, a blank screen, the menu overlay or DrawPage's table of page
 * numbers. HeaderLine clears the screen and puts up the top two rows, so a page calls it before
 * adding its own items. It also steps several countdowns, which ties their length to the number of
 * headers drawn. The state is shared through globals such as Pages, Environment, Monitor and
 * FlightRules.
 */
#include "engine/device/pages.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/device/airportpages.h"
#include "engine/device/careerpages.h"
#include "engine/device/checkpages.h"
#include "engine/device/comms.h"
#include "engine/device/departure.h"
#include "engine/device/display.h"
#include "engine/device/emergencypages.h"
#include "engine/device/enroute.h"
#include "engine/device/frontend.h"
#include "engine/device/loadpages.h"
#include "engine/device/noticepages.h"
#include "engine/device/infopages.h"
#include "engine/device/planpages.h"
#include "engine/device/ramppages.h"
#include "engine/device/revisepages.h"
#include "engine/device/weatherpages.h"
#include "engine/groundops/loading.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/dumpstate.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/timeinfo.h"
#include "engine/state/rules.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/icing.h"
#include "platform/win/saturate.h"

namespace {

// Picks one source for the picture, in order of precedence. A front end with a render function
// replaces everything else, even the blank screen of a switched-off device, and DisplayChanged is
// then not set here. The menu overlay is drawn in place of the page, not on top of it.
void DrawOnce() {
    if (FrontEnd && FrontEnd->render) {
        FrontEnd->render();
        return;
    }
    if (Pages.DeviceOn == 0) {
        ClearScreen(-1);
        Pages.DisplayChanged = 1;
        return;
    }
    if (Pages.MenuOverlay == 1) {
        DrawMenuOverlay();
        Pages.DisplayChanged = 1;
        return;
    }
    DrawPage(Pages.PageId);
    Pages.DisplayChanged = 1;
}

// The environment items share the centre of row 1 in the large font; a
// later one is drawn over an earlier one.
void AddEnvironmentItem(const char* text, int colour) { AddDisplayItem(1, -1, 2, text, colour); }

// Pages up to 19 never carry the items, and neither do the five listed. With the option at 1, page
// 26 shows them and page 38 does not.
bool EnvironmentShownOn(int page) {
    if (Options.Showenvironment <= 0 || page <= 19) return false;
    switch (page) {
    case 38: case 54: case 67: case 72: case 73: return false;
    default: return true;
    }
}

int Magnitude(int v) { return v < 0 ? -v : v; }

// Truncated pounds of x parts per million of the empty weight.
int IcePounds(int ppm) {
    // The product is formed in double, so a heavy aircraft cannot overflow an int before the
    // division. At an empty weight of 100000, 250 ppm gives 25 pounds.
    return SaturateInt(static_cast<double>(Aircraft.EmptyWeight) * ppm / 1000000.0);
}

// Colour of a cabin temperature outside the comfortable band, else green.
int CabinTemperatureColour(int t) {
    // The tests run from the widest limits inwards, so their order matters. In whole degrees, 16
    // to 24 is green, 11 to 15 and 25 to 29 cyan, 8 to 10 and 30 to 32 yellow, and anything beyond
    // is red.
    if (t < 8 || t > 32) return ColourRed;
    if (t < 11 || t > 29) return ColourYellow;
    if (t < 16 || t > 24) return ColourCyan;
    return ColourGreen;
}

// Shows accumulated ice and the cabin temperature as one item with one colour. The amount stays 0
// without icing weather or airframe ice, and also once DeIceState reaches 7. Drawing has a side
// effect here: in the air it also runs the countdown that reduces Environment.AirframeIce.
void IceItem() {
    EnvironmentInputs& e = Environment;
    int amount = 0;
    if ((IsIcingWeather() || e.AirframeIce != 0) && e.DeIceState < 7) {
        const int a = DumpIn.ExtraWeight + e.AirframeIce;
        if (a > 0) {
            if (Monitor.OnGround == 0) {
                // In the air the airframe sheds its ice slowly, 10 ppm every
                // 18th header.
                if (++Pages.DeIceCountdown >= 18) {
                    Pages.DeIceCountdown = 0;
                    // The comparison keeps the value from going below zero: 25 becomes 15, then 5,
                    // then 0.
                    e.AirframeIce = e.AirframeIce > 10 ? e.AirframeIce - 10 : 0;
                }
                amount = a + IcePounds(e.AirframeIce);
            } else {
                amount = IcePounds(a);
            }
        } else {
            amount = a;
        }
    }
    const int cabin = DumpIn.CabinTemperature;
    int colour = CabinTemperatureColour(cabin);
    // Ice can only raise the colour here: green becomes cyan, while a yellow or red set by the
    // cabin temperature is kept.
    if (amount > 1 && colour != ColourYellow && colour != ColourRed) colour = ColourCyan;
    // Without a known empty weight the share of it cannot be judged.
    if (Aircraft.EmptyWeight > 0) {
        const double share = static_cast<double>(amount) / Aircraft.EmptyWeight;
        if (share > 1 && colour != ColourRed) colour = ColourYellow;
        if (share > 2) colour = ColourRed;
    }
    // At option level 1 a green item is left out; level 2 shows it too. The IgnoreIce threshold
    // applies whatever the colour, so a red cabin temperature alone does not bring the item up.
    if ((colour == ColourGreen && Options.Showenvironment <= 1) || amount <= Options.IgnoreIce) return;
    char weight[UnitTextMax];
    DisplayWeight(amount, Profile.Weight, 0, weight, 8);
    char text[DisplayTextSize];
    std::snprintf(text, sizeof text, "Ice %s", weight);
    // The limits match the green band of CabinTemperatureColour, so the temperature is added just
    // when it affects the colour.
    if (cabin < 16 || cabin > 24) {
        char temp[16];
        std::snprintf(temp, sizeof temp, " %dC", GetCabinTemp());
        BoundedCat(text, sizeof text, temp);
    }
    AddEnvironmentItem(text, colour);
}

// Builds one line from the two emergencies; a CabinResponse of 2 hides it. CabinOutcome can add a
// word by itself: smoke with outcome 2 reads "Cabin and Medical Emergency" even when no medical
// case is in progress. Outcomes 0 and 1 are yellow, the others red.
void CabinEmergencyItem() {
    const EnvironmentInputs& e = Environment;
    if ((!e.SmokeInProgress && !e.MedicalInProgress) || e.CabinResponse == 2) return;
    char text[DisplayTextSize] = "";
    if (e.SmokeInProgress || e.CabinOutcome == 3) BoundedCat(text, sizeof text, "Cabin ");
    if (e.MedicalInProgress || e.CabinOutcome == 2) {
        if (e.SmokeInProgress) BoundedCat(text, sizeof text, "and ");
        BoundedCat(text, sizeof text, "Medical ");
    }
    BoundedCat(text, sizeof text, "Emergency");
    AddEnvironmentItem(text, e.CabinOutcome == 0 || e.CabinOutcome == 1 ? ColourYellow : ColourRed);
}

// Judges by the worst intake alone, and shows nothing while no engine runs or no intake has ice.
void IntakeIceItems(bool engineRuns) {
    int most = 0;
    for (int v : Environment.IntakeIce)
        if (v > most) most = v;
    if (!engineRuns || most == 0) return;
    // Integer division, so a level counts only when it is complete. With CpiMinutes[0] at 3, a
    // value of 6479 gives level 2 and stays cyan, while 6480 gives 3 and turns yellow.
    const int level = most / 2160;
    if (level < Options.CpiMinutes[0]) {
        AddEnvironmentItem("ENGINE PRECIP", ColourCyan);
        return;
    }
    // Yellow is added first and red, when due, goes over it in the same place.
    AddEnvironmentItem("ENGINE PRECIP", ColourYellow);
    if (level >= Options.CpiMinutes[1]) AddEnvironmentItem("ENGINE PRECIP", ColourRed);
}

void BrakeTemperatureItem() {
    const int t = SaturateInt(LinkInputs.BrakeTempLeft > LinkInputs.BrakeTempRight ? LinkInputs.BrakeTempLeft
                                                                                        : LinkInputs.BrakeTempRight);
    // A link that supplies no positive warning temperature gets 399.9. With that value the item
    // appears in cyan from 360, turns yellow at 400 and red at 440.
    const double warning = LinkInputs.BRAKE_TEMP_WARNING > 0 ? LinkInputs.BRAKE_TEMP_WARNING : 399.9;
    if (t <= 0.9 * warning) return;
    const int colour = t > 1.1 * warning ? ColourRed : (t > warning ? ColourYellow : ColourCyan);
    char text[DisplayTextSize];
    std::snprintf(text, sizeof text, "BRAKE TEMP %d ", t);
    AddEnvironmentItem(text, colour);
}

// The cheap exclusions come first: crash detection disabled, helicopters, other gear kinds and
// fixed gear. After them the gear must read 0 while the aircraft is in air phase 2 or later and
// below Monitor.GCA.
bool GearCheckDue() {
    return !Options.DisableCrash && !Aircraft.Helicopter && Aircraft.GearKind == 0 && LinkInputs.RetractableGear &&
           LinkInputs.AirPhase >= 2 && Monitor.AGL < Monitor.GCA && GetGear() == 0;
}

// The order of the calls is the order of priority, since the items share one place: the landing
// gear check comes last and so covers whatever was added before it. Moving a block changes which
// warning the pilot sees.
void EnvironmentItems() {
    const EnvironmentInputs& e = Environment;
    const bool engineRuns = AnyEngineRunning() != 0;
    const FlightRulesState& rules = FlightRules;
    if (Pages.AirlineMode == 1 && engineRuns && rules.MsdBelow && Monitor.OnGround == 0) {
        int colour = ColourCyan;
        if (rules.MsdWarned > 0) colour = ColourYellow;
        if (Monitor.MsdViolation) colour = ColourRed;
        char text[DisplayTextSize];
        std::snprintf(text, sizeof text, "Below MSD %d", rules.MsdScore);
        AddEnvironmentItem(text, colour);
    }
    if (Pages.AirlineMode == 1 && !LinkInputs.Inop.PRESSURIZED_INOP && engineRuns) {
        const int rate = GetCabinRate();
        // The size is judged without its sign, so a fast cabin descent warns like a climb, but the
        // text keeps the sign: -1600 shows as a yellow "Cabin ROC -1600".
        const int r = Magnitude(rate);
        if (r > 1100) {
            char text[DisplayTextSize];
            std::snprintf(text, sizeof text, "Cabin ROC %d", rate);
            AddEnvironmentItem(text, r > 2000 ? ColourRed : (r > 1500 ? ColourYellow : ColourCyan));
        }
    }
    IceItem();
    {
        const int alt = GetCabinAlt();
        const int a = Magnitude(alt);
        if (a > 11500) {
            int colour = a > 13000 ? ColourRed : (a > 12500 ? ColourYellow : ColourCyan);
            // White replaces even red here when the airline has routes and personal oxygen is
            // enabled.
            if (AirlineHasRoutes && Options.EnablePersonalOxygen) colour = ColourWhite;
            char text[DisplayTextSize];
            std::snprintf(text, sizeof text, "Cabin Alt %d", alt);
            AddEnvironmentItem(text, colour);
        }
    }
    CabinEmergencyItem();
    IntakeIceItems(engineRuns);
    BrakeTemperatureItem();
    if (e.SkidActive) AddEnvironmentItem("SKID", ColourRed);
    if (GearCheckDue()) AddEnvironmentItem("CHECK LANDING GEAR", ColourRed);
}

// The page number turns yellow while the landing lights would freeze AI
// traffic on the ground.
bool LightsFreezeTraffic() {
    return Monitor.OnGround == 1 && !LinkInputs.Inop.LANDINGLIGHT_INOP && Options.UseLightsToFreezeAi &&
           GetLandingLights() != 0;
}

} // namespace

// Changes the page without drawing it; GoToPage does both. The sub-page goes back to 0 only when
// the number differs, so setting the current page again keeps the pilot's place in it.
void SetPage(int page) {
    if (page != Pages.PageId) Pages.SubPageIndex = 0;
    // A device started afresh checks the flight monitor's link anew.
    if (page == -1) DeviceShell.FdrLinkCounter = DeviceShell.FdrLinkFailed = 0;
    Pages.PageId = page;
    // The aircraft page needs an identified aircraft.
    if (page == 57 && !Plane.PlaneModel[0]) SA(0);
}

void D(int code);

void RenderPage() {
    // A page that asks for a redraw (or a new page) while it is drawn gets
    // one more drawing when it is done; a request made during that second
    // drawing is dropped, so a chain of redirects always ends.
    if (Pages.RenderDepth > 0) {
        // RenderAgain is 0 with no request, 1 with one waiting and 2 during the second drawing.
        // Several requests in the first drawing therefore merge into one.
        if (Pages.RenderAgain == 0) Pages.RenderAgain = 1;
        else if (Pages.RenderAgain == 2) LogF("RenderPage: redraw of page %d dropped", Pages.PageId);
        return;
    }
    Pages.RenderDepth = 1;
    Pages.RenderAgain = 0;
    DrawOnce();
    if (Pages.RenderAgain == 1) {
        Pages.RenderAgain = 2;
        DrawOnce();
    }
    Pages.RenderAgain = 0;
    Pages.RenderDepth = 0;
    // The action waits until the guard is released, so a page change it makes is drawn at once and
    // not just noted. The flag is cleared before the call, which keeps a nested RenderPage from
    // running the same action again.
    if (Pages.DeferredActionSet) {
        Pages.DeferredActionSet = 0;
        D(Pages.DeferredAction);
    }
}

// The codes are stored left column first: indexes 0 to 5 are l1 to l6 and 6 to 11 are r1 to r6.
// Setting them also enables the first ten action flags; the -1 leaves the eleventh as it was.
void SetLskActions(int l1, int l2, int l3, int l4, int l5, int l6, int r1, int r2, int r3, int r4, int r5, int r6) {
    const int codes[LskCount] = {l1, l2, l3, l4, l5, l6, r1, r2, r3, r4, r5, r6};
    std::memcpy(Pages.LskActionMap.lsk, codes, sizeof codes);
    SetLskEnables(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1);
}

void SetKeyActions(int k1, int k2, int k3, int k4, int k5, int k6, int k7, int k8, int k9, int k10, int k11,
                   int k12, int k13, int k14, int k15) {
    const int slots[KeySlotCount] = {k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15};
    std::memcpy(Pages.LskActionMap.slots, slots, sizeof slots);
    SetLskEnables(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1);
}

// A flag of 0 disables, 1 enables and any other value leaves the entry alone. Flags are stored one
// place up, f1 in ActionEnable[1], so the array needs ActionFlagCount + 1 entries.
void SetLskEnables(int f1, int f2, int f3, int f4, int f5, int f6, int f7, int f8, int f9, int f10, int f11) {
    const int flags[ActionFlagCount] = {f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11};
    for (int i = 0; i < ActionFlagCount; ++i) {
        if (flags[i] == 0) Pages.ActionEnable[i + 1] = 0;
        else if (flags[i] == 1) Pages.ActionEnable[i + 1] = 1;
    }
    Pages.KeyMapsChanged = 1;
}

// Every other line select key gets code 0. An index outside the range is not an error; it leaves
// all twelve at 0.
void SetOnlyLsk(int index, int code) {
    int c[LskCount] = {};
    if (index >= 0 && index < LskCount) c[index] = code;
    SetLskActions(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);
}

void SetOnlyFunctionKeys(int allowed) { SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, allowed); }

void ClearStatusLines() {
    std::memset(Pages.StatusLabel, 0, sizeof Pages.StatusLabel);
    std::memset(Pages.StatusValue, 0, sizeof Pages.StatusValue);
}

// Colour comes before font here, the reverse of AddDisplayItem, so the two argument lists cannot
// be swapped one for one.
void CentreText(int row, const char* text, int colour, int font) { AddDisplayItem(row, -1, font, text, colour); }

// When a page calls this while it is being drawn, RenderPage only notes the request, and the outer
// call then draws the new page.
void GoToPage(int page) {
    SetPage(page);
    RenderPage();
}

void RefreshPage() {
    Pages.DisplayChanged = 1;
    RenderPage();
}

// Redraws once when the countdown runs out. The counter must pass 18, so from zero each step takes
// 19 calls, and a countdown of 2 redraws on the 38th.
void CountPageRefresh() {
    if (Pages.RefreshCountdown <= 0) return;
    if (++Pages.RefreshCycles > 18) {
        Pages.RefreshCycles = 0;
        if (--Pages.RefreshCountdown == 0) RenderPage();
    }
}

// Takes n of m for the page counter. The page argument is the number shown and given to
// ClearScreen, whereas the environment items go by Pages.PageId.
void HeaderLine(int n, int m, const char* title, int page) {
    ClearScreen(page);
    ClearStatusLines();

    int year = 0, day = 0, hour = 0, minute = 0;
    GetZuluTime(&year, &day, &hour, &minute);
    GetTimeText(year, day, hour, minute);

    AddDisplayItem(0, -1, 0, title, ColourWhite);

    // "05-MAR-22" shows as "05MAR22".
    char date[16] = "";
    const char* d = Times.DateText;
    // Positions 2 and 6, the dashes, are skipped. A shorter text ends the copy early, and an empty
    // one gives an empty date.
    const int pick[7] = {0, 1, 3, 4, 5, 7, 8};
    int k = 0;
    for (int p : pick) {
        if (p >= static_cast<int>(std::strlen(d))) break;
        date[k++] = d[p];
    }
    date[k] = '\0';
    // Later tests override earlier ones: yellow for any violation, cyan for a running beacon or
    // navigation light check, white for a landing light check. A check counts only while its own
    // violation bit is clear. With bit 8 set and a navigation check running, bit 4 is clear, so
    // the date is cyan.
    int dateColour = ColourGreen;
    if (FlightRules.LightViolations != 0) dateColour = ColourYellow;
    if ((FlightRules.BeaconCheckCycles > 0 && !(FlightRules.LightViolations & 8)) ||
        (FlightRules.NavCheckCycles > 0 && !(FlightRules.LightViolations & 4)))
        dateColour = ColourCyan;
    if ((FlightRules.LandingOffCheckCycles > 0 && !(FlightRules.LightViolations & 2)) ||
        (FlightRules.LandingOnCheckCycles > 0 && !(FlightRules.LightViolations & 1)))
        dateColour = ColourWhite;
    AddDisplayItem(1, 1, 1, date, dateColour);

    int timeColour = ColourGreen;
    // The sign picks the colour and the size is the number of headers left: 3 gives three white
    // headers, -2 gives two yellow ones, then green returns.
    if (Pages.TimeHighlight > 0) {
        timeColour = ColourWhite;
        --Pages.TimeHighlight;
    } else if (Pages.TimeHighlight < 0) {
        timeColour = ColourYellow;
        ++Pages.TimeHighlight;
    }
    AddDisplayItem(1, -2, 1, Times.TimeText, timeColour);

    char number[16];
    std::snprintf(number, sizeof number, "%d%s", page, Pages.VoiceMute == 1 ? "!" : "");
    int numberColour = ColourGreen;
    if (Pages.FrozenCount != 0) numberColour = ColourRed;
    else if (LightsFreezeTraffic()) numberColour = ColourYellow;
    AddDisplayItem(0, 1, 1, number, numberColour);

    char counter[32];
    std::snprintf(counter, sizeof counter, "%d/%d", n, m);
    // A single page is green, the last of several white and the others cyan: 1/1, 3/3 and 2/3.
    AddDisplayItem(0, -2, 1, counter, m == 1 ? ColourGreen : (n == m ? ColourWhite : ColourCyan));

    // The mark counts down to 1 and stays there, so a mark of 4 shows on three headers and the
    // value remains nonzero afterwards.
    if (Monitor.CollisionMark > 1) {
        AddDisplayText(1, -1, "COLLISION", ColourRed);
        --Monitor.CollisionMark;
    }
    if (Pages.FailureTripped != 0 && Profile.ShowFault) {
        char text[48];
        std::snprintf(text, sizeof text, "Type %d Fault %d", Pages.FailureTripped, Pages.FlightFailure);
        AddDisplayText(1, -1, text, Pages.FlightFailure >= 200 ? ColourRed : ColourYellow);
    }
    // These go in before the write failure text, which uses the same place and so covers them.
    if (EnvironmentShownOn(Pages.PageId)) EnvironmentItems();
    // The track writer keeps its failure bits and count in the log's state.
    if (Log.Status != 0 || Log.FailureCount > 1) {
        char text[48];
        std::snprintf(text, sizeof text, "WRITE FAIL %2d/%3d", Log.Status, Log.FailureCount);
        AddDisplayItem(1, -1, 2, text, ColourRed);
    }
}

// Maps a page number to its drawing function. A new page needs a case here, or its number falls to
// the default and leaves the display list untouched.
void DrawPage(int page) {
    // The aircraft set-up page before any identification has run.
    if (page == 60 && SimAircraft.SimEngineType == -1) SA(1);
    switch (page) {
    case -1: DrawSelfTestPage(); break;
    case 10: DrawPreflightMenu(); break;
    case 11: DrawFlightAvailable(); break;
    case 12: DrawFlightUnavailable(); break;
    case 13: DrawFlightPage(); break;
    case 14: case 15: DrawTimeConstraint(); break;
    case 16: DrawFlightPlanPage(); break;
    case 17: DrawWaypoints(); break;
    case 20: DrawReadyToLoad(); break;
    case 21: DrawLoadProgress(); break;
    case 22: DrawLoadComplete(); break;
    case 23: DrawFlightMenu(); break;
    case 24: DrawReviseBlockTime(); break;
    case 25: DrawDivertRequest(); break;
    case 26: DrawProgress(); break;
    case 27: DrawRequestDelay(); break;
    case 29: DrawArrival(); break;
    case 30: DrawFlightComplete(); break;
    case 32: DrawResumeFlight(); break;
    case 34: DrawLoadSuspended(); break;
    case 35: DrawCommunications(); break;
    case 36: DrawEmergencyConfirm(); break;
    case 47: DrawFailureTest(); break;
    case 48: DrawEmergency(); break;
    case 37: DrawWxRequest(); break;
    case 38: DrawWeather(); break;
    case 42: DrawLoadConfirm(); break;
    case 43: DrawCloudLayers(); break;
    case 44: DrawWindsAloft(); break;
    case 53: DrawReviseFlight(); break;
    case 55: DrawAnnouncements(); break;
    case 56: DrawPushback(); break;
    case 31: DrawRefueling(); break;
    case 70: DrawDeIcing(); break;
    case 28: DrawCancelFlight(); break;
    case 58: DrawOfflineMenu(); break;
    case 62: DrawSuspendLoad(); break;
    case 63: DrawRequest(); break;
    case 64: DrawReconciliation(); break;
    case 71: DrawSignificantWx(); break;
    case 18: DrawHistorySummary(); break;
    case 19: DrawFlightRecord(); break;
    case 40: DrawScoreAudit(); break;
    case 49: DrawCongratulations(); break;
    case 54: DrawSelectAirport(); break;
    case 67: DrawNearbyAirports(); break;
    case 74: DrawInspectionRequired(); break;
    case 41: DrawManifest(); break;
    case 57: case 65: DrawSpecifyPax(); break;
    case 69: DrawLoadSummary(); break;
    case 5: DrawStatistics(); break;
    case 6: DrawCommitments(); break;
    case 39: DrawAircraftDefinition(); break;
    case 59: DrawInformation(); break;
    case 60: DrawSystemsData(); break;
    case 61: DrawParking(); break;
    case 66: DrawSignalTest(); break;
    case 75: DrawCockpit(); break;
    case 76: DrawRestrictions(); break;
    case 77: DrawChangeCruiseAltitude(); break;
    case 98: DrawMessageQueuePage(); break;
    case 0: DrawConfigurationError(); break;
    case 2: DrawResolveModel(); break;
    case 3: DrawNotUsable(); break;
    case 4: DrawMapNotice(); break;
    case 7: DrawWrongAircraft(); break;
    case 8: DrawResolution(); break;
    case 9: DrawConfigNotice(); break;
    // Both numbers share one function, which is given the page so that it can tell them apart.
    case 33: case 46: DrawMissingLink(page); break;
    case 45: DrawLoadAborted(); break;
    case 50: DrawSpecialFlight(); break;
    case 51: DrawSpecialStatus(); break;
    case 52: DrawInstructions(); break;
    case 72: DrawRouteBuilder(); break;
    case 73: DrawChooseObject(); break;
    default: break;   // pages built elsewhere draw nothing yet; the list stays
    }
}
