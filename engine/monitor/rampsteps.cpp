// The monitor's ramp rows: pushback, de-icing with the ground-service
// de-icing trigger.
#include "engine/core/log.h"
#include "engine/device/pages.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/groundservice.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"

// Pushback is called while its own state is active, and also when the ground service is pushing by
// itself, so a push not begun here is followed too.
void PushbackStep() {
    if (mon::PushbackState != 0 || IsGSXPushing()) Pushback();
}

void DeIceStep() {
    // A de-icing under way is carried on before the trigger is looked at, so the trigger cannot
    // start it a second time.
    if (DeIcing.DeIceState != 0) {
        DeIce();
        return;
    }
    if (Adapters.GroundServiceKind == 0) return;
    GroundServiceReports();
    const int page = Pages.PageId;
    const bool fromPage = page == 70 || page == 20 || page == 42 || page == 32 || page == 13;
    if (fromPage && InterfaceState.Ground.DEICING == 4) {
        if (!Options.DisableLogGroundServices)
            LogF("%s Trigger: DeIceState=11 from #%d called in FDR()", Adapters.GroundServiceShortLabel, page);
        DeIcing.DeIceState = 1;
        Environment.DeIceState = 1;
        PlayICE("ICESTA", "", 0, 0);
        // The page in view when the trigger came is stored as the return page; it was read before
        // SetPage moves to 70.
        DeIcing.ReturnPage = page;
        SetPage(70);
        RenderPage();
    }
}
