#pragma once
// The simulator reads of the older data, answered from a table the tests
// fill (this binary links no gauge: these replace the data's stand-ins).
#include <map>
#include <string>
#include <vector>

namespace worldfake {

struct Sim {
    std::map<std::string, double> numbers;   // calculator code -> value
    std::map<int, double> tokens;
    std::map<std::string, double> named;
    std::vector<std::pair<double, double>> traffic;
    bool trafficValid = false;
    std::vector<int> randoms;   // Random answers in turn, then 0
    size_t nextRandom = 0;
    std::map<std::string, std::string> texts;   // calculator code -> text
    int date[4] = {};                            // zulu year, day of year, hour, minute
    std::vector<std::pair<int, int>> actions;    // SimAction code, value
    std::map<int, double> stationWeights;        // what the link holds, by station
    int stationCount = 0;
    std::map<int, std::pair<double, double>> tanks;   // tank -> gallons, level
    std::vector<std::pair<uint32_t, uint32_t>> keys;
    std::vector<std::pair<int, int>> failures;   // the gauge's active failures: code, grounding
};
Sim& State();
void Reset();
void At(double lat, double lon, bool onGround = true);

} // namespace worldfake
