/*
 * Answers the device's function keys, most of which open one page and, pressed again there, go
 * back to where the pilot was. The page left behind is kept in a field of FunctionKeys, where -1
 * means there is nothing to return to. Opening depends on the flight stage and the state of the
 * current page, while going back skips those tests so that a page can be left after conditions
 * change. INIT keeps no return page and chooses its target from the mode, stage and current page.
 */
#include "engine/device/fkeys.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/actions.h"
#include "engine/device/keys.h"
#include "engine/device/pages.h"
#include "engine/device/window.h"
#include "engine/groundops/sounds.h"
#include "engine/missions/objects.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/weather/checks.h"

namespace {

void Click() {
    if (DeviceShell.SoundOk != 99) PAS("click.wav", "", 0);
}

// A key may open its page when no menu overlay is up and the current page has slot 14 set to 1.
bool Allowed() { return Pages.MenuOverlay == 0 && Pages.LskActionMap.slots[14] == 1; }

int Stage() { return LinkInputs.ActualStage; }

// Takes the field by reference and clears it after use, so the next press opens the page again
// instead of returning twice.
void Back(int32_t& ret) {
    SetPage(ret);
    ret = -1;
    RenderPage();
}

// The current page has to be saved before SetPage replaces it.
void Open(int32_t& ret, int page) {
    ret = Pages.PageId;
    SetPage(page);
    RenderPage();
}

void GoTo(int page) {
    ForceRepaint(0);
    SetPage(page);
    RenderPage();
}

void ShowKneeboard(int r) {
    if (r >= 0) {
        SendModuleCommand(8, 0, 0, "(>K:KNEEBOARD_VIEW)");
    } else {
        ScratchpadMessage("NO ACCESS TO FILE");
        LogF("SKD() reported %d.", r);
    }
}

} // namespace

int SKMENU() {
    Click();
    Pages.MenuOverlay = 1;
    RenderPage();
    return 0;
}

int SKCOMM() {
    Click();
    if (Pages.PageId == 35 && FunctionKeys.CommReturn != -1) {
        Back(FunctionKeys.CommReturn);
    } else if (MissionRun.MissionActive && Pages.PageId == 51) {
        Open(FunctionKeys.CommReturn, 35);
    } else if (Stage() > 2 && Pages.OfflineMode == 0 && Allowed()) {
        Open(FunctionKeys.CommReturn, 35);
    }
    return 0;
}

int SKEMER() {
    Click();
    // On the mission page EMER first notes 51 as the return page and copies to the kneeboard if
    // that option is on. The usual tests below still decide whether page 36 opens.
    if (MissionRun.MissionActive && Pages.PageId == 51) {
        FunctionKeys.EmerReturn = 51;
        if (Options.Kneeboard) ShowKneeboard(CopyToKneeboard(1));
    }
    if (Pages.PageId == 36 && FunctionKeys.EmerReturn != -1) Back(FunctionKeys.EmerReturn);
    else if (Stage() > 2 && Pages.OfflineMode == 0 && Allowed()) Open(FunctionKeys.EmerReturn, 36);
    return 0;
}

int SKMSGS() {
    Click();
    PopupMessage.shown = 0;
    if ((Pages.PageId == 98 || Pages.PageId == 99) && FunctionKeys.MsgsReturn != -1) {
        Back(FunctionKeys.MsgsReturn);
    } else if (Pages.PageId >= 10 && Pages.PageId <= 97 && Allowed()) {
        // Viewing starts at the newest message; with an empty queue this is -1.
        MessageQueue.viewed = MessageQueue.count - 1;
        Open(FunctionKeys.MsgsReturn, 98);
    }
    return 0;
}

int SKPLN() {
    Click();
    if (Stage() < 1 || Stage() > 5) return 0;
    // Slot 14 is tested by itself here, so the plan also opens while the menu overlay is up.
    if (Pages.PageId == 16 && FunctionKeys.PlnReturn != -1) Back(FunctionKeys.PlnReturn);
    else if (Pages.LskActionMap.slots[14] == 1) Open(FunctionKeys.PlnReturn, 16);
    return 0;
}

int SKPRGS() {
    Click();
    if (Pages.PageId == 26 && FunctionKeys.PrgsReturn != -1) Back(FunctionKeys.PrgsReturn);
    else if (Stage() > 2 && Pages.OfflineMode == 0 && Allowed()) Open(FunctionKeys.PrgsReturn, 26);
    return 0;
}

int SKSTAT() {
    Click();
    const int page = Pages.PageId;
    if ((page == 59 || page == 60 || page == 69) && FunctionKeys.StatReturn != -1) {
        LogF("Stats (1) R: %d, SC:%d", page, FunctionKeys.StatReturn);
        Back(FunctionKeys.StatReturn);
        return 0;
    }
    if (!Allowed()) return 0;
    // Before taxi-out and after arrival the key leads to page 69, during stages 3 to 5 to page 59.
    // Both paths set the two return fields, because page and key go back separately.
    if (Stage() <= 2 || Stage() == 6 || Stage() == 7) {
        LogF("Stats (2) R: %d", page);
        DeviceShell.PreviousPage = page;
        FunctionKeys.StatReturn = page;
        DeviceShell.SecondReturnPage = page;
        Pages.SubPageIndex = 0;
        SetPage(69);
        RenderPage();
    } else if (Stage() > 2 || DeviceShell.PreflightInfo) {
        FunctionKeys.StatReturn = page;
        DeviceShell.SecondReturnPage = page;
        SetPage(59);
        LogF("Stats (3) R: %d, SC:%d", Pages.PageId, FunctionKeys.StatReturn);
        RenderPage();
    }
    return 0;
}

int SKWX() {
    Click();
    if (Pages.PageId == 37 && FunctionKeys.WxReturn != -1) {
        Back(FunctionKeys.WxReturn);
    } else if ((Stage() > 2 || DeviceShell.MissionBriefing) && Allowed()) {
        FunctionKeys.WxReturn = Pages.PageId;
        CheckIcingReports();
        SetPage(37);
        RenderPage();
    }
    return 0;
}

int SKD() {
    Click();
    if (Pages.PageId == 58) DeparturePages.TouchdownReadout = 4;   // the Offline Menu shows the touchdown zone
    // From Prepar3D version 4 on nothing is copied to the kneeboard; the readout change above
    // still takes effect.
    if (Sim.P3dVersion >= 4) return 0;
    const int r = MissionRun.MissionActive ? CopyToKneeboard(0) : CopyReleaseToKneeboard(Profile.CurrentAirline, 0, "VEXU Key");
    ShowKneeboard(r);
    return 0;
}

int SKINIT() {
    Click();
    // INIT leaves page 10's mission list for its menu.
    DeparturePages.MissionSelectActive = 0;
    const int page = Pages.PageId;
    // The tests run from special to general and the first match decides, so their order matters:
    // the mission and stage 7 cases must precede the slot 14 test, which would otherwise hold the
    // device on its page.
    if (Pages.AirlineMode == 1 && page == 10 && DeviceShell.PreflightSecondary) {
        DeviceShell.PreflightSecondary = 0;
        ForceRepaint(0);
        RenderPage();
    } else if (Pages.AirlineMode == 0) {
        // In this mode pages 50 and 51 lead to 10, page 10 leads to -1 and the others to 51.
        GoTo(page == 50 || page == 51 ? 10 : page == 10 ? -1 : 51);
    } else if (MissionRun.MissionActive) {
        GoTo(51);
    } else if (page == 10 && Stage() == 7) {
        ForceRepaint(0);
        Pages.DisplayChanged = 1;
        D(10);
    } else if (Stage() == 7) {
        GoTo(10);
    } else if (Pages.LskActionMap.slots[14] == 0 || Pages.MenuOverlay || page == 21 || page == 98) {
        // this page keeps the device where it is
    } else if (Pages.OfflineMode == 1) {
        Pages.DisplayChanged = 1;
        if (page == 58) {
            ForceRepaint(0);
            D(10);
        } else {
            GoTo(58);
        }
    } else if (Stage() < 3 || page == 30) {
        if (page < 11 && page != 6) {
            ForceRepaint(0);
            D(10);
        } else {
            GoTo(10);
        }
    } else {
        GoTo(23);
    }
    return 0;
}

int SKCLR() {
    Click();
    // One press steps back a message and also removes a character when both exist.
    if (Scratchpad.ScratchpadMessageIndex > 0) {
        --Scratchpad.ScratchpadMessageIndex;
        Pages.DisplayChanged = 1;
    }
    if (Scratchpad.Length > 0) {
        Scratchpad.ScratchpadText[--Scratchpad.Length] = '\0';
        Pages.DisplayChanged = 1;
    }
    return 0;
}

int SKDEL() {
    Click();
    scpy(Scratchpad.ScratchpadText, ScratchpadSize, "DELETE");
    // Length must match the six letters just written, since CLR uses it to find the last
    // character: the next press leaves "DELET".
    Scratchpad.Length = 6;
    Pages.DisplayChanged = 1;
    return 0;
}
