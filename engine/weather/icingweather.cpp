// Whether the ground icing weather calls for de-icing.
#include "engine/state/weather.h"
#include "engine/weather/weather.h"

// Takes a temperature band from the precipitation kind, widens it by two rules in GroundPhase 1,
// and rules out anything above 15. A nonzero HoldoverMinutes in that phase returns 0 before
// GetIcingCondition is called.
int IsIcingWeather() {
    if (WxInputs.GroundPhase == 1 && WxInputs.HoldoverMinutes) return 0;
    GetIcingCondition();
    const int t = Weather.OutsideAirTemp;
    const char k = Weather.IcingPrecipKind;
    bool icing;
    if (k == 'R') icing = t <= 6 && t > -30;
    else if (k == 'S') icing = t < 10 && t > -30;
    else icing = t < 2;
    if (WxInputs.GroundPhase == 1 && (k == 'R' || k == 'S')) {
        if (Weather.IcingConditionCode == 3 || Weather.IcingConditionCode == 4) icing = true;
        if (WxInputs.TanksNotLoaded && t <= 15) icing = true;
    }
    if (t > 15) icing = false;
    return icing ? 1 : 0;
}
