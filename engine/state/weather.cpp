/*
 * Holds the weather records, sets their start values before main and picks the METAR source in
 * force. The reset writes only this file's records and reads no profile value, so it does not
 * depend on the profile being set up first.
 */
#include "engine/state/weather.h"

#include <cstring>

#include "engine/state/profile.h"

WindsAloftTable WindsAloft;
MetarReportState MetarReport;
DestinationWeatherState DestinationWeather;
AirportWeatherState AirportWeather;
WeatherGlobals Weather;
MetarCacheState MetarCache;
WeatherRequestState WeatherRequest;
CautionListState CautionList;
WeatherInputs WxInputs;

const char* const IcingConditionNames[10] = {
    "No icing",           "Active Frost",        "Freezing Fog", "Cold Soaked Wings", "Rain on CSW",
    "Freezing Drizzle",   "Light Freezing Rain", "Snow/Grains/Pellets", "Other", "Other"};

void ResetWeatherState() {
    std::memset(&WindsAloft, 0, sizeof WindsAloft);
    std::memset(&MetarReport, 0, sizeof MetarReport);
    // The start report is fair weather at standard pressure: 5000 is 50 statute miles, and 2992 is
    // 29.92 inches, which matches 1013 hPa.
    MetarReport.Visibility = 5000;
    MetarReport.VisibilityMetres = 9999;
    MetarReport.Altimeter = 2992;
    MetarReport.QnhHpa = 1013;
    // All eight layers are filled although CloudCount is 0, so a read by index finds "CLR" and
    // blanks, not zero bytes.
    for (int i = 0; i < CloudLayerMax; ++i) {
        MetarReport.CloudBase[i] = 60000;
        std::strcpy(MetarReport.CloudKind[i], "CLR");
        MetarReport.Turbulence[i] = MetarReport.WindShear[i] = ' ';
        MetarReport.PrecipKind[i] = MetarReport.PrecipRate[i] = MetarReport.Icing[i] = ' ';
    }
    std::memset(&DestinationWeather, 0, sizeof DestinationWeather);
    std::memset(&AirportWeather, 0, sizeof AirportWeather);
    std::memset(&Weather, 0, sizeof Weather);
    Weather.ObscurationCode = ' ';
    Weather.AgeLimit = 10;
    Weather.DepartureBraking = Weather.DestinationBraking = Weather.AlternateBraking = -1;
    // The clearing left this pointer null; it now matches code 0 and points to constant text that
    // must not be freed.
    Weather.IcingConditionText = IcingConditionNames[0];
    Weather.IcingPrecipKind = 'N';
    Weather.IcingIntensity = 'M';
    Weather.IcingRefetchArmed = 1;
    std::memset(&MetarCache, 0, sizeof MetarCache);
    // Index 0 is a real slot, so -1 marks that none is selected yet.
    MetarCache.RingIndex = -1;
    std::memset(&WeatherRequest, 0, sizeof WeatherRequest);
    std::memset(&CautionList, 0, sizeof CautionList);
    std::memset(&WxInputs, 0, sizeof WxInputs);
    WxInputs.TanksNotLoaded = 1;
}

// With a profile source of 1 this gives 1, or 0 once the failure flag is set; ResetWeatherState
// clears the flag and so brings the profile's source back.
int MetarSourceInUse() { return Weather.FileSourceFailed ? 0 : Profile.MetarSource; }

namespace {
struct InitialWeatherState {
    InitialWeatherState() { ResetWeatherState(); }
} initialWeatherState;
} // namespace
