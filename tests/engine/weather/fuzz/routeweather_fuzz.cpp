// libFuzzer entry (clang builds only; RouteWeatherFuzz runs the same readers
// in every build): the route weather file, then the same bytes as winds text.
#include "routeweather_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxfuzz::Root();
    static const bool folders = [] {
        const std::string cmd = "mkdir -p " + wxfuzz::Root() + "/SIM/Skyhollow/Data/Metars";
        return std::system(cmd.c_str()) == 0;
    }();
    if (!folders) return 0;
    routefuzz::RouteFile(data, size);
    routefuzz::WindsText(data, size);
    return 0;
}
