/*
 * Holds the two scenery-side tables; zeroing makes both counts 0, hence empty.
 */
#include "engine/state/scenery.h"

#include <cstring>

ExternalWeatherTable ExternalWeatherList;
SceneryAreaTable SceneryAreaList;

void ResetSceneryState() {
    std::memset(&ExternalWeatherList, 0, sizeof ExternalWeatherList);
    std::memset(&SceneryAreaList, 0, sizeof SceneryAreaList);
}
