/*
 * Serves FSUIPC-style reads and writes from a 64 KB byte space laid over the simulated world. Read
 * and Write only queue a request; Process carries the queue out in order and copies between the
 * caller and g_mem. A table of fields ties ranges of that space to simulator variables: a read
 * first loads the fields it touches, and a write afterwards stores them. Offsets outside the table
 * behave as plain memory. Open must succeed before anything can be queued, and Close drops what
 * has not been processed.
 */
#include "platform/fsuipc/fsuipc.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/byteorder.h"
#include "platform/win/clock.h"

namespace fsuipc {
namespace {

constexpr const char* kClient = "FSUIPC";
constexpr uint32_t kSpace = 0x10000;
constexpr uint32_t kDefaultBuffer = 16384;
constexpr uint32_t kRequestHeader = 16;
constexpr int kMaxStations = 60;
constexpr uint32_t kStationSize = 48;
// The fixed-point value of a full tank, 8388608; a half-full one reads 4194304.
constexpr double kFullTank = 128.0 * 65536.0;

// A read keeps the caller's pointer, which must stay valid until Process fills it. A write keeps
// its own copy of the bytes, so the source may go as soon as Write returns.
struct Request {
    bool write = false;
    uint32_t offset = 0;
    uint32_t size = 0;
    void* dst = nullptr;
    std::vector<uint8_t> data;
};

// Either function may be null. Without load, a read returns what g_mem holds; without store,
// written bytes change nothing in the world, and a load replaces them at the next read.
struct Field {
    uint32_t offset;
    uint32_t size;
    std::function<void(uint8_t*)> load;          // world -> bytes
    std::function<void(const uint8_t*)> store;   // bytes -> world
};

// Survives Close and a new Open; only ResetFsuipc zeroes it.
std::vector<uint8_t> g_mem(kSpace, 0);
std::vector<Request> g_queue;
// The sum of header and data sizes in g_queue; the two must be changed together.
uint32_t g_queued = 0;
uint32_t g_capacity = kDefaultBuffer;
bool g_open = false;
uint32_t g_served = SIM_FSX;
std::vector<WriteRecord> g_writes;

void Set(unsigned long* r, unsigned long v) {
    if (r) *r = v;
}

using win::GetF64;
using win::GetU32;
using win::PutF32;
using win::PutF64;
using win::PutU16;
using win::PutU32;

// Converting NaN or an out-of-range double to an integer is undefined in C++, so those cases are
// settled before the cast.
int32_t ClampI32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

double A(const char* name, int index, const char* unit) { return sim::GetVar('A', name, index, unit); }
void SetA(const char* name, int index, double v, const char* unit) {
    sim::ClientSetObjectVar(kClient, sim::kUserObjectId, name, index, v, unit);
}

// Leaves at least one zero at the end: a 12-byte field takes 11 characters and cuts the rest. size
// must not be 0, or size - 1 would wrap.
void PutText(uint8_t* p, uint32_t size, const std::string& s) {
    std::memset(p, 0, size);
    std::memcpy(p, s.data(), s.size() < size - 1 ? s.size() : size - 1);
}
// Stops at the first zero or at size, so a field filled to its last byte needs no terminator.
std::string GetText(const uint8_t* p, uint32_t size) {
    size_t n = 0;
    while (n < size && p[n]) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

void FillWeather(const std::string& icao, uint8_t* out) {
    std::string metar;
    if (!icao.empty() && sim::GetMetar(icao.c_str(), &metar)) {
        EncodeWeatherRecord(icao, metar, out);
    } else {
        // An empty or unknown station gives a zeroed record with four blanks where the station
        // name goes.
        std::memset(out, 0, kWeatherRecordSize);
        std::memcpy(out + 8, "    ", 4);
    }
}

void FillWeatherAtAircraft(uint8_t* p) {
    FillWeather(sim::NearestStation(A("PLANE LATITUDE", 0, "degrees"), A("PLANE LONGITUDE", 0, "degrees")), p);
}

// The request block at 0xCC00: station@8, lat@16, lon@24; the value at 4
// asks for it.
void AnswerWeatherRequest(const uint8_t* req) {
    if (GetU32(req) == 0) return;
    uint8_t* base = &g_mem[0xCC00];
    // Station and position are copied out first, because the answer is written over the same
    // block.
    std::string icao(reinterpret_cast<const char*>(base + 8), 4);
    double lat = GetF64(base + 16), lon = GetF64(base + 24);
    // Blanks or a zero byte in the name mean that no station was given, and the position decides.
    if (icao == "    " || icao.find('\0') != std::string::npos) icao = sim::NearestStation(lat, lon);
    uint8_t rec[kWeatherRecordSize];
    FillWeather(icao, rec);
    // No field loads this block, so the answer stays in g_mem for later reads until something is
    // written over it.
    std::memcpy(base, rec, kWeatherRecordSize);
}

void FillTraffic(uint8_t* p) {
    std::memset(p, 0, 4096);
    uint32_t slots = 0;
    // 3968 bytes remain after the 128-byte head, which makes room for 99 slots of 40 bytes;
    // further objects are left out.
    const uint32_t maxSlots = (4096 - 128) / 40;
    for (uint32_t id : sim::AllObjects()) {
        if (id == sim::kUserObjectId || slots >= maxSlots) continue;
        uint8_t* s = p + 128 + 40 * slots;
        PutU32(s, id);
        PutF32(s + 4, static_cast<float>(sim::GetObjectVar(id, "PLANE LATITUDE", 0, "degrees")));
        PutF32(s + 8, static_cast<float>(sim::GetObjectVar(id, "PLANE LONGITUDE", 0, "degrees")));
        double heading = std::fmod(sim::GetObjectVar(id, "PLANE HEADING DEGREES TRUE", 0, "degrees"), 360.0);
        // fmod keeps the sign, so -90 becomes 270 and is written as 49152.
        if (heading < 0) heading += 360.0;
        // A tiny negative heading can round to exactly 360 after the addition; the mask turns the
        // resulting 65536 into 0.
        const uint32_t units = static_cast<uint32_t>(heading * 65536.0 / 360.0) & 0xFFFF;
        PutU16(s + 12, units);
        // The older gauge's reader takes the heading and the ground speed
        // from bytes 16 and 18 of a slot.
        PutU16(s + 16, units);
        const double knots = sim::GetObjectVar(id, "GROUND VELOCITY", 0, "knots");
        // Rounds to the nearest knot, 250.6 to 251, and limits the value to what 16 bits can hold.
        PutU16(s + 18, knots <= 0 ? 0 : knots >= 65535 ? 65535 : static_cast<uint32_t>(knots + 0.5));
        ++slots;
    }
    PutU16(p, slots ? 1 : 0);
    PutU16(p + 4, slots);
}

// The functions run long after this returns, so they capture names and station numbers by value
// and not by reference to loop variables.
std::vector<Field> BuildFields() {
    std::vector<Field> f;
    f.push_back({0x0238, 3,
                 [](uint8_t* p) {
                     double s = sim::GetVar('E', "LOCAL TIME", 0, "seconds");
                     // The remainder keeps the sign, so a negative time is lifted by a day. 45296
                     // seconds are written as the bytes 12, 34 and 56.
                     long t = static_cast<long>(s) % 86400;
                     if (t < 0) t += 86400;
                     p[0] = static_cast<uint8_t>(t / 3600);
                     p[1] = static_cast<uint8_t>(t % 3600 / 60);
                     p[2] = static_cast<uint8_t>(t % 60);
                 },
                 nullptr});
    f.push_back({0x0840, 2, [](uint8_t* p) { PutU16(p, A("CRASH FLAG", 0, "enum") != 0.0 ? 1 : 0); },
                 nullptr});

    static const struct { uint32_t off; const char* name; } kTanks[] = {
        {0x0B74, "FUEL TANK CENTER LEVEL"},     {0x1244, "FUEL TANK CENTER2 LEVEL"},
        {0x124C, "FUEL TANK CENTER3 LEVEL"},    {0x0B7C, "FUEL TANK LEFT MAIN LEVEL"},
        {0x0B84, "FUEL TANK LEFT AUX LEVEL"},   {0x0B8C, "FUEL TANK LEFT TIP LEVEL"},
        {0x0B94, "FUEL TANK RIGHT MAIN LEVEL"}, {0x0B9C, "FUEL TANK RIGHT AUX LEVEL"},
        {0x0BA4, "FUEL TANK RIGHT TIP LEVEL"},  {0x1254, "FUEL TANK EXTERNAL1 LEVEL"},
        {0x125C, "FUEL TANK EXTERNAL2 LEVEL"}};
    for (const auto& t : kTanks) {
        const char* name = t.name;
        f.push_back({t.off, 4,
                     [name](uint8_t* p) {
                         PutU32(p, static_cast<uint32_t>(ClampI32(A(name, 0, "percent over 100") * kFullTank)));
                     },
                     [name](const uint8_t* p) {
                         // Read back as signed, so a negative level stays negative instead of
                         // turning into a huge one.
                         SetA(name, 0, static_cast<int32_t>(GetU32(p)) / kFullTank, "percent over 100");
                     }});
    }

    f.push_back({0x13FC, 4,
                 [](uint8_t* p) { PutU32(p, static_cast<uint32_t>(ClampI32(A("PAYLOAD STATION COUNT", 0, "number")))); },
                 [](const uint8_t* p) { SetA("PAYLOAD STATION COUNT", 0, static_cast<int32_t>(GetU32(p)), "number"); }});
    for (int i = 0; i < kMaxStations; ++i) {
        int station = i + 1;
        // Simulator stations count from 1: station 1 lies at 0x1400 and station 60 at 0x1F10. Only
        // the weight in the first 8 of each 48 bytes is tied to the world.
        f.push_back({0x1400 + kStationSize * static_cast<uint32_t>(i), 8,
                     [station](uint8_t* p) { PutF64(p, A("PAYLOAD STATION WEIGHT", station, "pounds")); },
                     [station](const uint8_t* p) { SetA("PAYLOAD STATION WEIGHT", station, GetF64(p), "pounds"); }});
    }

    // Acts when the second word is 0xFFFF, on the object named in the first, so the id must be
    // written before or together with it. The user's own aircraft is refused.
    f.push_back({0x2900, 12, nullptr, [](const uint8_t* p) {
                     uint32_t id = GetU32(p), what = GetU32(p + 4);
                     if (what == 0xFFFF && id != sim::kUserObjectId) sim::RemoveObject(id);
                 }});
    f.push_back({0x30C0, 8, [](uint8_t* p) { PutF64(p, A("TOTAL WEIGHT", 0, "pounds")); },
                 [](const uint8_t* p) { SetA("TOTAL WEIGHT", 0, GetF64(p), "pounds"); }});
    f.push_back({0x3130, 12, [](uint8_t* p) { PutText(p, 12, sim::GetVarString('A', "ATC FLIGHT NUMBER", 0)); },
                 [](const uint8_t* p) {
                     sim::ClientSetObjectVarString(kClient, sim::kUserObjectId, "ATC FLIGHT NUMBER", 0, GetText(p, 12));
                 }});
    f.push_back({0x313C, 12, [](uint8_t* p) { PutText(p, 12, sim::GetVarString('A', "ATC ID", 0)); },
                 [](const uint8_t* p) {
                     sim::ClientSetObjectVarString(kClient, sim::kUserObjectId, "ATC ID", 0, GetText(p, 12));
                 }});
    f.push_back({0x3366, 1,
                 [](uint8_t* p) {
                     uint8_t bits = 0;
                     // Engine 1 is bit 0, so fires in engines 1 and 3 read as 5. A write sets all
                     // four engines, and a zero bit puts that engine's fire out.
                     for (int e = 1; e <= 4; ++e)
                         if (A("ENG ON FIRE", e, "bool") != 0.0) bits |= static_cast<uint8_t>(1 << (e - 1));
                     p[0] = bits;
                 },
                 [](const uint8_t* p) {
                     for (int e = 1; e <= 4; ++e) SetA("ENG ON FIRE", e, (p[0] >> (e - 1)) & 1, "bool");
                 }});

    // The engine blocks run downwards, 0xC0 apart, with engine 1 at the highest offset.
    static const uint32_t kLeaks[] = {0x3B68, 0x3AA8, 0x39E8, 0x3928};
    for (int e = 0; e < 4; ++e) {
        int engine = e + 1;
        f.push_back({kLeaks[e], 8,
                     [engine](uint8_t* p) { PutF64(p, A("GENERAL ENG OIL LEAKED PERCENT", engine, "percent")); },
                     [engine](const uint8_t* p) {
                         SetA("GENERAL ENG OIL LEAKED PERCENT", engine, GetF64(p), "percent");
                     }});
    }

    static const struct { uint32_t off; const char* name; } kPanel[] = {
        {0x3BD6, "PARTIAL PANEL ADF"},         {0x3BD7, "PARTIAL PANEL AIRSPEED"},
        {0x3BD8, "PARTIAL PANEL ALTIMETER"},   {0x3BD9, "PARTIAL PANEL ATTITUDE"},
        {0x3BDA, "PARTIAL PANEL COMM"},        {0x3BDB, "PARTIAL PANEL AVIONICS"},
        {0x3BDC, "PARTIAL PANEL COMPASS"},     {0x3BDF, "PARTIAL PANEL FUEL INDICATOR"},
        {0x3BE0, "PARTIAL PANEL HEADING"},     {0x3BE2, "PARTIAL PANEL NAV"},
        {0x3BE3, "PARTIAL PANEL PITOT"},       {0x3BE4, "PARTIAL PANEL TRANSPONDER"},
        {0x3BE5, "PARTIAL PANEL TURN COORDINATOR"}, {0x3BE7, "PARTIAL PANEL VERTICAL VELOCITY"}};
    for (const auto& pp : kPanel) {
        const char* name = pp.name;
        // A read gives just 0 or 1, while a write passes the byte on as it is.
        f.push_back({pp.off, 1, [name](uint8_t* p) { p[0] = A(name, 0, "enum") != 0.0 ? 1 : 0; },
                     [name](const uint8_t* p) { SetA(name, 0, p[0], "enum"); }});
    }

    f.push_back({0x3C00, 256, [](uint8_t* p) { PutText(p, 256, sim::GetSystemStateString("AircraftLoaded")); },
                 nullptr});
    // Only a write that touches these two bytes can save, and only with the value 1. The file name
    // at 0x3F04 must therefore be there already or come in the same write; an empty one is
    // ignored.
    f.push_back({0x3F00, 2, nullptr, [](const uint8_t* p) {
                     if ((p[0] | p[1] << 8) != 1) return;
                     std::string name = GetText(&g_mem[0x3F04], 252);
                     if (!name.empty()) sim::SaveFlight(name.c_str(), name.c_str(), "", kClient);
                 }});
    f.push_back({0xC000, 1024, FillWeatherAtAircraft, nullptr});
    f.push_back({0xC400, 1024, FillWeatherAtAircraft, nullptr});
    // The trigger is the value at 0xCC04 alone. Station and position lie outside the field, so
    // they must be written earlier or in the same write.
    f.push_back({0xCC04, 4, nullptr, AnswerWeatherRequest});
    f.push_back({0xE000, 4096, FillTraffic, nullptr});
    return f;
}

const std::vector<Field>& Fields() {
    // Built on first use and then shared by all later requests.
    static const std::vector<Field> fields = BuildFields();
    return fields;
}

bool Overlaps(const Field& f, uint32_t off, uint32_t size) {
    // Both ranges exclude their end: the time field at 0x0238 is touched by a read at 0x023A but
    // not by one at 0x023B.
    return f.offset < off + size && off < f.offset + f.size;
}

bool Queue(bool write, uint32_t offset, uint32_t size, void* dst, const void* src, unsigned long* result) {
    if (!g_open) {
        Set(result, RESULT_NOT_OPEN);
        return false;
    }
    // The offset is tested first, so the subtraction cannot wrap, and comparing this way round
    // avoids an overflow of offset + size.
    if (size == 0 || offset >= kSpace || size > kSpace - offset || (write ? !src : !dst)) {
        Set(result, RESULT_BAD_OFFSET);
        return false;
    }
    // Each request counts 16 bytes besides its data. With the default 16384 bytes, 819 four-byte
    // requests fit, and the next is refused while those already queued stay.
    if (g_queued + kRequestHeader + size > g_capacity) {
        Set(result, RESULT_SIZE);
        return false;
    }
    Request r;
    r.write = write;
    r.offset = offset;
    r.size = size;
    r.dst = dst;
    if (write) {
        const uint8_t* s = static_cast<const uint8_t*>(src);
        r.data.assign(s, s + size);
    }
    g_queue.push_back(std::move(r));
    g_queued += kRequestHeader + size;
    Set(result, RESULT_OK);
    return true;
}

} // namespace

// A second Open fails and leaves the running session as it is. The buffer pointer is not used;
// only the size matters, as the limit of the queue, and 0 selects the default.
int Open(uint32_t simCode, unsigned long* result, uint8_t*, uint32_t bufferSize) {
    if (g_open) {
        Set(result, RESULT_ALREADY_OPEN);
        return 0;
    }
    if (!sim::HostRunning()) {
        Set(result, RESULT_NO_SIMULATOR);
        return 0;
    }
    if (simCode != SIM_ANY && simCode != g_served) {
        Set(result, RESULT_WRONG_SIMULATOR);
        return 0;
    }
    g_open = true;
    g_capacity = bufferSize ? bufferSize : kDefaultBuffer;
    g_queue.clear();
    g_queued = 0;
    Set(result, RESULT_OK);
    return 1;
}

int Read(uint32_t offset, uint32_t size, void* dst, unsigned long* result) {
    return Queue(false, offset, size, dst, nullptr, result) ? 1 : 0;
}

int Write(uint32_t offset, uint32_t size, const void* src, unsigned long* result) {
    return Queue(true, offset, size, nullptr, src, result) ? 1 : 0;
}

int Process(unsigned long* result) {
    if (!g_open) {
        Set(result, RESULT_NOT_OPEN);
        return 0;
    }
    if (!sim::HostRunning()) {
        // The waiting requests are dropped, and the destinations of the reads stay untouched.
        g_queue.clear();
        g_queued = 0;
        Set(result, RESULT_NO_SIMULATOR);
        return 0;
    }
    std::vector<Request> queue;
    // Emptied before the work starts, so a request queued meanwhile waits for the next Process.
    queue.swap(g_queue);
    g_queued = 0;
    // Order matters: a read queued after a write to the same offset sees the result of that write.
    for (Request& r : queue) {
        if (r.write) {
            // All the bytes go in before any store runs, so fields that look at neighbouring
            // offsets see the complete write. A store takes its whole field: bytes that this write
            // did not cover go out as they last stood in g_mem.
            std::memcpy(&g_mem[r.offset], r.data.data(), r.size);
            WriteRecord w;
            w.simTimeMs = win::NowUtcMs();
            w.offset = r.offset;
            w.bytes = r.data;
            // Only writes that were carried out are recorded, and the list grows until ClearWrites
            // or ResetFsuipc.
            g_writes.push_back(std::move(w));
            for (const Field& f : Fields())
                if (f.store && Overlaps(f, r.offset, r.size)) f.store(&g_mem[f.offset]);
        } else {
            for (const Field& f : Fields())
                if (f.load && Overlaps(f, r.offset, r.size)) f.load(&g_mem[f.offset]);
            std::memcpy(r.dst, &g_mem[r.offset], r.size);
        }
    }
    Set(result, RESULT_OK);
    return 1;
}

// Does not process what is waiting; g_mem and the record of writes are kept.
void Close() {
    g_open = false;
    g_queue.clear();
    g_queued = 0;
}

bool IsOpen() { return g_open; }

// Takes effect at the next Open; a session that is already open is not checked again.
void SetServedSimulator(uint32_t code) { g_served = code; }

const std::vector<WriteRecord>& Writes() { return g_writes; }
void ClearWrites() { g_writes.clear(); }

void ResetFsuipc() {
    Close();
    std::fill(g_mem.begin(), g_mem.end(), 0);
    g_writes.clear();
    g_served = SIM_FSX;
}

} // namespace fsuipc
