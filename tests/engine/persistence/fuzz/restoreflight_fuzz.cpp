// libFuzzer entry for the whole flight restore: the input is the save file,
// header and all, and RestoreFlight runs on it with everything after a
// restore (the logbook, the runways, the airborne correction, the state
// dump). The aircraft stands where the header says when that is a place on
// earth, so inputs get past the position check; the input's last byte puts
// it in the air or on the ground. Seeds: a save of this build and one of
// the previous format, both written by SaveFlight.
#include <cmath>
#include <filesystem>

#include "engine/persistence/flightsave.h"
#include "engine/state/flightrecord.h"
#include "engine/state/missions.h"
#include "engine/state/persistence.h"
#include "engine/state/planning.h"
#include "engine/state/routeweather.h"
#include "engine/state/savework.h"
#include "engine/state/weather.h"
#include "platform/win/byteorder.h"
#include "tests/engine/fuzz_env.h"

namespace {

double HeaderNumber(const uint8_t* data, size_t size, size_t at) {
    if (size < at + 8) return 0.0;
    return win::GetF64(data + at);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    ResetPersistenceState();
    ResetSaveWork();
    ResetMissionState();
    ResetRouteWeather();
    ResetWeatherState();
    SaveDeviceType = 1;
    SaveWriteHook = nullptr;
    std::strcpy(Airline.ShortName, "ABC");
    Options.DisableLogSavefile = 0;

    double lat = HeaderNumber(data, size, 12), lon = HeaderNumber(data, size, 20);
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90.0 || std::fabs(lon) > 180.0) lat = lon = 0.0;
    const double alt = size >= 32 ? win::GetI32(data + 28) : 0;
    SetStandInVar("(A:PLANE LATITUDE,degrees)", lat);
    SetStandInVar("(A:PLANE LONGITUDE,degrees)", lon);
    SetStandInVar("(A:INDICATED ALTITUDE,feet)", alt);
    SetStandInVar("(A:SIM ON GROUND,bool)", size > 0 && (data[size - 1] & 1) ? 0.0 : 1.0);

    char path[1024];
    SaveFilePath(path, sizeof path);
    const std::string host = win::HostPath(path);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(host).parent_path(), ec);
    {
        std::ofstream out(host, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const int result = RestoreFlight(1);
    FUZZ_CHECK(result >= -6 && result <= 1 && result != 0);
    FUZZ_CHECK(FlightPlan.Count >= -1 && FlightPlan.Count <= WaypointMax);
    FUZZ_CHECK(fuzzenv::Ends(FlightPlan.DepartureRunway, sizeof FlightPlan.DepartureRunway));
    FUZZ_CHECK(fuzzenv::Ends(CurrentFlight.Departure, sizeof CurrentFlight.Departure));
    FUZZ_CHECK(fuzzenv::Ends(CurrentFlight.Destination, sizeof CurrentFlight.Destination));
    if (result == -6) FUZZ_CHECK(FlightPlan.DepartureRunway[0] == '\0' && FlightPlan.ArrivalRunway[0] == '\0');
    std::filesystem::remove(host, ec);
    return 0;
}
