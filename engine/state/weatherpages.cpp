/*
 * Holds the weather pages record and resets it before main; the source name, key label and
 * recalculation flag are set after the clearing, which would erase them.
 */
#include "engine/state/weatherpages.h"

#include <cstring>

WeatherPagesState WeatherPages;

void ResetWeatherPages() {
    std::memset(&WeatherPages, 0, sizeof WeatherPages);
    std::strcpy(WeatherPages.SourceName, "(none)");
    std::strcpy(WeatherPages.SourceKeyLabel, "SOURCE");
    WeatherPages.WindRecalc = 1;
}

namespace {
struct InitialWeatherPages {
    InitialWeatherPages() { ResetWeatherPages(); }
} initialWeatherPages;
} // namespace
