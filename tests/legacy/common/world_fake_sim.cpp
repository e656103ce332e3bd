/*
 * Answers the legacy code's simulator calls from one shared record in memory, so a test decides
 * what the simulator says and sees what it was told. Reads look their key up in the record's
 * tables, while events, actions, station weights and tank levels are stored there for the test to
 * check. Reset() has to run before a test fills in its values, because it replaces the whole
 * record; it also installs FakeTraffic as the reader of other aircraft.
 */
#include "world_fake_sim.h"

#include <cstdio>

#include "legacy/common/simreads.h"

namespace legacy {
// The traffic list as the test sets it.
int FakeTraffic(double* lat, double* lon, int capacity);
}

namespace worldfake {
Sim& State() {
    static Sim s;
    return s;
}
// Clears the values but not the registered names, which Names() keeps for the life of the process.
// An id handed out before a reset therefore still finds its name afterwards, and reads 0 until the
// test sets a value again.
void Reset() {
    State() = Sim{};
    legacy::OtherAircraftReader = legacy::FakeTraffic;
}
void At(double lat, double lon, bool onGround) {
    State().numbers["(A:PLANE LATITUDE,degrees)"] = lat;
    State().numbers["(A:PLANE LONGITUDE,degrees)"] = lon;
    State().numbers["(A:SIM ON GROUND,bool)"] = onGround ? 1 : 0;
}
} // namespace worldfake

namespace legacy {

double CalcNumber(const char* code) {
    auto& n = worldfake::State().numbers;
    auto it = n.find(code ? code : "");
    // A code the test never filled in reads as 0, the same as one set to 0, so a misspelt key does
    // not show up as an error.
    return it == n.end() ? 0.0 : it->second;
}
double TokenValue(int token) {
    auto& t = worldfake::State().tokens;
    auto it = t.find(token);
    return it == t.end() ? 0.0 : it->second;
}
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
} // namespace
// The id is the name's position in the list, and a name registered twice gets its first id back.
// NamedValue relies on entries never moving or leaving.
int RegisterNamed(const char* name) {
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.push_back(name);
    return static_cast<int>(names.size() - 1);
}
double NamedValue(int id) {
    if (id < 0 || static_cast<size_t>(id) >= Names().size()) return 0;
    auto& n = worldfake::State().named;
    auto it = n.find(Names()[static_cast<size_t>(id)]);
    return it == n.end() ? 0.0 : it->second;
}
void KeyEvent(uint32_t id, uint32_t value) { worldfake::State().keys.emplace_back(id, value); }
int Random(int) {
    auto& s = worldfake::State();
    // The bound is ignored: the listed numbers come back as they are, so a test must list values
    // that fit the caller's range.
    return s.nextRandom < s.randoms.size() ? s.randoms[s.nextRandom++] : 0;
}
int FakeTraffic(double* lat, double* lon, int capacity) {
    auto& s = worldfake::State();
    // -1 means there is no traffic reading at all, which differs from 0, a valid reading with
    // nobody near.
    if (!s.trafficValid) return -1;
    int n = 0;
    for (const auto& p : s.traffic) {
        if (n >= capacity) break;
        lat[n] = p.first;
        lon[n] = p.second;
        ++n;
    }
    return n;
}

void CalcText(const char* code, char* out, int size) {
    if (!out || size <= 0) return;
    auto& t = worldfake::State().texts;
    auto it = t.find(code ? code : "");
    // Text longer than the buffer is cut to size - 1 characters and still terminated.
    std::snprintf(out, static_cast<size_t>(size), "%s", it == t.end() ? "" : it->second.c_str());
}
void GetDateTime(int* year, int* day, int* hour, int* minute, int* fifth) {
    const int* d = worldfake::State().date;
    if (year) *year = d[0];
    if (day) *day = d[1];
    if (hour) *hour = d[2];
    if (minute) *minute = d[3];
    if (fifth) *fifth = 0;
}
void SimAction(int code, int value, int) { worldfake::State().actions.emplace_back(code, value); }
void LinkStation(int station, const char*, double pounds) { worldfake::State().stationWeights[station] = pounds; }
void LinkStationCount(int count) { worldfake::State().stationCount = count; }
void LinkTank(int tank, double gallons, double level) { worldfake::State().tanks[tank] = {gallons, level}; }

} // namespace legacy

// The gauge's failure monitor: the failures a test lists, unnamed.
#include "legacy/common/loading.h"
namespace legacy {
int ActiveFailures(ReadyFailure* out, int capacity) {
    int n = 0;
    for (const auto& [code, grounding] : worldfake::State().failures)
        if (n < capacity) out[n++] = ReadyFailure{nullptr, code, grounding};
    return n;
}
} // namespace legacy
