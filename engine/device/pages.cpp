#include "engine/device/pages.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/timeutil.h"
#include "engine/device/display.h"
#include "engine/state/profile.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"

namespace {

void DrawOnce() {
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

} // namespace

void SetPage(int page) {
    if (page != Pages.PageId) Pages.SubPageIndex = 0;
    Pages.PageId = page;
}

void D(int code);

void RenderPage() {
    // A page that asks for a redraw (or a new page) while it is drawn gets
    // one more drawing when it is done; a request made during that second
    // drawing is dropped, so a chain of redirects always ends.
    if (Pages.RenderDepth > 0) {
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
    if (Pages.DeferredActionSet) {
        Pages.DeferredActionSet = 0;
        D(Pages.DeferredAction);
    }
}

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

void SetLskEnables(int f1, int f2, int f3, int f4, int f5, int f6, int f7, int f8, int f9, int f10, int f11) {
    const int flags[ActionFlagCount] = {f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11};
    for (int i = 0; i < ActionFlagCount; ++i) {
        if (flags[i] == 0) Pages.ActionEnable[i + 1] = 0;
        else if (flags[i] == 1) Pages.ActionEnable[i + 1] = 1;
    }
    Pages.KeyMapsChanged = 1;
}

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
    const int pick[7] = {0, 1, 3, 4, 5, 7, 8};
    int k = 0;
    for (int p : pick) {
        if (p >= static_cast<int>(std::strlen(d))) break;
        date[k++] = d[p];
    }
    date[k] = '\0';
    int dateColour = ColourGreen;
    if (Pages.LightViolations != 0) dateColour = ColourYellow;
    if ((Pages.BeaconCheckCycles > 0 && !(Pages.LightViolations & 8)) ||
        (Pages.NavCheckCycles > 0 && !(Pages.LightViolations & 4)))
        dateColour = ColourCyan;
    if ((Pages.LandingOffCheckCycles > 0 && !(Pages.LightViolations & 2)) ||
        (Pages.LandingOnCheckCycles > 0 && !(Pages.LightViolations & 1)))
        dateColour = ColourWhite;
    AddDisplayItem(1, 1, 1, date, dateColour);

    int timeColour = ColourGreen;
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
    AddDisplayItem(0, 1, 1, number, Pages.FrozenCount != 0 ? ColourRed : ColourGreen);

    char counter[32];
    std::snprintf(counter, sizeof counter, "%d/%d", n, m);
    AddDisplayItem(0, -2, 1, counter, m == 1 ? ColourGreen : (n == m ? ColourWhite : ColourCyan));

    if (Pages.CollisionMark > 1) {
        AddDisplayText(1, -1, "COLLISION", ColourRed);
        --Pages.CollisionMark;
    }
    if (Pages.FailureTripped != 0 && Profile.ShowFault) {
        char text[48];
        std::snprintf(text, sizeof text, "Type %d Fault %d", Pages.FailureTripped, Pages.FlightFailure);
        AddDisplayText(1, -1, text, Pages.FlightFailure >= 200 ? ColourRed : ColourYellow);
    }
    if (Pages.TrackWriteFailBits != 0 || Pages.TrackWriteFailCount > 1) {
        char text[48];
        std::snprintf(text, sizeof text, "WRITE FAIL %2d/%3d", Pages.TrackWriteFailBits, Pages.TrackWriteFailCount);
        AddDisplayItem(1, -1, 2, text, ColourRed);
    }
}

void DrawPage(int page) {
    switch (page) {
    case -1: DrawSelfTestPage(); break;
    case 98: DrawMessageQueuePage(); break;
    default: break;   // pages built elsewhere draw nothing yet; the list stays
    }
}
