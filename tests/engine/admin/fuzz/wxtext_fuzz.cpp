// The weather texts the Administrator reads from disk: the shared weather
// text wx.txt ('0') and a web service's cache file ('1'), each asked for a
// METAR and a TAF with live weather allowed and no web service reachable.
#include "engine/admin/weatherfetch.h"
#include "engine/state/weather.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    ResetWeatherState();
    ResetWeatherSession();
    WeatherSession.Internet = 6;
    Options.UseInternetWeather = 1;
    Profile.MetarStale = 12;
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 2);
    fuzzenv::Remove("SIM/Skyhollow/Data/Metars/NOAA_metar_KSEA.txt");
    fuzzenv::Remove("SIM/Skyhollow/Data/Metars/NOAA_taf_KSEA.txt");
    if (in.choice == 0) {
        fuzzenv::Write("SIM/Skyhollow/Data/Metars/wx.txt", in.data, in.size);
    } else {
        fuzzenv::Write("SIM/Skyhollow/Data/Metars/wx.txt", "NONE AVAILABLE\n");
        fuzzenv::Write("SIM/Skyhollow/Data/Metars/NOAA_metar_KSEA.txt", in.data, in.size);
        fuzzenv::Write("SIM/Skyhollow/Data/Metars/NOAA_taf_KSEA.txt", in.data, in.size);
    }
    static char out[StationWeatherSize + 16];
    for (const char* kind : {"metar", "taf"}) {
        std::memset(out, 0x7f, sizeof out);
        const int n = FetchStationWeather(WxDispatchDepMetar, kind, "KSEA", out);
        FUZZ_CHECK(fuzzenv::Ends(out, StationWeatherSize));
        for (size_t i = StationWeatherSize; i < sizeof out; ++i) FUZZ_CHECK(out[i] == 0x7f);
        FUZZ_CHECK(n >= -1);
        if (n > 5) FUZZ_CHECK(static_cast<size_t>(n) == std::strlen(out));
        else FUZZ_CHECK(std::strlen(out) == 0 || n == -1 || std::strstr(out, "NONE AVAILABLE"));
        FUZZ_CHECK(fuzzenv::Ends(Weather.CurrentMetar, sizeof Weather.CurrentMetar));
        FUZZ_CHECK(fuzzenv::Ends(Weather.CurrentTaf, sizeof Weather.CurrentTaf));
    }
    return 0;
}
