// The FSUIPC weather refresh of the monitor cycle: asks FSUIPC to refresh
// the simulator's weather records.
#include <cstdint>

#include "engine/monitor/steps.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "platform/fsuipc/fsuipc.h"

namespace {
constexpr uint32_t WeatherRefreshOffset = 0xCC04;
constexpr int32_t WeatherRefreshCode = 1407;
}  // namespace

void FsuipcWeatherStep() {
    if (!Options.FsuipcWx || !SimLink.FsuipcOpen) return;
    const int32_t code = WeatherRefreshCode;
    fsuipc::Write(WeatherRefreshOffset, sizeof code, &code);
    fsuipc::Process();
}
