// The winds-aloft page as the site sends it: the based hour, the levels,
// the station line from the fixed columns, and the winds text read back.
#include <cstring>
#include <string>

#include "engine/admin/routewinds.h"
#include "engine/state/airports.h"
#include "engine/state/weather.h"
#include "engine/state/windsaloft.h"
#include "engine/weather/windsaloft.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    ResetWindsPage();
    std::memset(&WindsAloft, 0, sizeof WindsAloft);
    AirportColumns& t = AirportTable;
    t.Count = 1;
    std::strcpy(t.Icao[0], "KAAA");
    std::strcpy(t.ListedIcao[0], "KAAA");
    t.Lat[0] = 40.0;
    t.Lon[0] = -75.0;
    const std::string page(reinterpret_cast<const char*>(data), size < WindsPageSize - 1 ? size : WindsPageSize - 1);
    char text[2048];
    const int n = ReadWindsPage("KAAA", page.c_str(), text);
    FUZZ_CHECK(n >= 0 && n < static_cast<int>(sizeof text) && fuzzenv::Ends(text, sizeof text));
    FUZZ_CHECK(WindsPage.BasedHour >= 0 && WindsPage.BasedHour <= 99);
    PWA(1, text);
    FUZZ_CHECK(WindsStationTable.Count >= 0 && WindsStationTable.Count <= 1);
    char line[2048] = "";
    FormatWindsAloftLine("KAAA", line);
    FUZZ_CHECK(fuzzenv::Ends(line, sizeof line));
    return 0;
}
