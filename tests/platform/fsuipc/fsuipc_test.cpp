// The offset space over the simulated world.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"

namespace {

// These tests drive the fsuipc link from the caller's side: requests name an offset and a size,
// wait in a queue, and take effect at Process, where reads copy simulated world values out and
// writes change that world. The small decoders turn the returned bytes into numbers, and the
// fixture gives its tests a fresh world, a fixed clock and, on request, a running host with an
// open link. The weather record encoder is also tested directly, without host or link.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
int16_t I16(const uint8_t* p) { return static_cast<int16_t>(U16(p)); }
// Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 would
// overflow a signed int.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
// Copying avoids an unaligned or wrongly typed access into the byte buffer. The bytes are taken in
// the machine's own order, so unlike U32 this matches the offsets only on a little-endian machine.
double F64(const uint8_t* p) {
    double v;
    std::memcpy(&v, p, 8);
    return v;
}

constexpr int64_t kStart = 1704070923000LL;   // 2024-01-01 01:02:03Z

class FsuipcTest : public ::testing::Test {
protected:
    void SetUp() override {
        fsuipc::ResetFsuipc();
        sim::ResetWorld();
        win::UseVirtualClock(kStart);
        // With 60 minutes added, the start time of 01:02:03 UTC reads as 02:02:03 local, so a
        // mix-up of the two shows in the hour.
        win::SetTimeZoneMinutes(60);
    }
    void TearDown() override {
        fsuipc::ResetFsuipc();
        // A test may already have stopped the host itself, as QueueRules does.
        if (sim::HostRunning()) sim::StopHost();
        win::UseRealClock();
    }
    // A failed ASSERT here leaves only this helper; the calling test still goes on.
    void StartHost() {
        sim::HostOptions o;
        o.listen = false;
        ASSERT_TRUE(sim::StartHost(o));
    }
    void OpenLink() {
        StartHost();
        unsigned long result = 99;
        ASSERT_EQ(fsuipc::Open(fsuipc::SIM_FSX, &result), 1);
        ASSERT_EQ(result, fsuipc::RESULT_OK);
    }
    std::vector<uint8_t> ReadBytes(uint32_t offset, uint32_t size) {
        // The 0xEE fill makes bytes that Process did not deliver stand out from real zeros. Read
        // only queues the address, so the vector must keep its storage until Process has run.
        std::vector<uint8_t> out(size, 0xEE);
        EXPECT_EQ(fsuipc::Read(offset, size, out.data()), 1);
        EXPECT_EQ(fsuipc::Process(), 1);
        return out;
    }
    // One Process per call, so each use adds a single entry to the list that fsuipc::Writes()
    // returns.
    void WriteBytes(uint32_t offset, const void* src, uint32_t size) {
        EXPECT_EQ(fsuipc::Write(offset, size, src), 1);
        EXPECT_EQ(fsuipc::Process(), 1);
    }
};

TEST_F(FsuipcTest, OpenNeedsAHostAndTheRightSimulator) {
    unsigned long result = 0;
    EXPECT_EQ(fsuipc::Open(fsuipc::SIM_FSX, &result), 0);
    EXPECT_EQ(result, fsuipc::RESULT_NO_SIMULATOR);

    StartHost();
    EXPECT_EQ(fsuipc::Open(fsuipc::SIM_FS2004, &result), 0);
    EXPECT_EQ(result, fsuipc::RESULT_WRONG_SIMULATOR);
    uint8_t work[16384];
    EXPECT_EQ(fsuipc::Open(fsuipc::SIM_ANY, &result, work, sizeof work), 1);
    // A second Open is refused while the link is up; it has to be closed before it can be opened
    // again.
    EXPECT_EQ(fsuipc::Open(fsuipc::SIM_ANY, &result), 0);
    EXPECT_EQ(result, fsuipc::RESULT_ALREADY_OPEN);
    fsuipc::Close();
    EXPECT_FALSE(fsuipc::IsOpen());
    EXPECT_EQ(fsuipc::Open(fsuipc::SIM_FSX, &result), 1);
    fsuipc::Close();

    // The same request failed above with RESULT_WRONG_SIMULATOR; only the simulator being served
    // has changed.
    fsuipc::SetServedSimulator(fsuipc::SIM_FS2004);
    EXPECT_EQ(fsuipc::Open(fsuipc::SIM_FS2004, &result), 1);
}

TEST_F(FsuipcTest, LinkTestReadsTheLocalTime) {
    OpenLink();
    uint8_t hms[3] = {0xEE, 0xEE, 0xEE};
    ASSERT_EQ(fsuipc::Read(0x0238, 3, hms), 1);
    EXPECT_EQ(hms[0], 0xEE);   // nothing arrives before the process
    ASSERT_EQ(fsuipc::Process(), 1);
    double local = sim::GetVar('E', "LOCAL TIME", 0, "seconds");
    // The fraction is dropped: 7323 seconds gives 7323 / 3600 = 2, 123 / 60 = 2 and 7323 % 60 = 3.
    // The literal checks further down catch the case where world and offset agree on a wrong time.
    long s = static_cast<long>(local);
    EXPECT_EQ(hms[0], s / 3600);
    EXPECT_EQ(hms[1], s % 3600 / 60);
    EXPECT_EQ(hms[2], s % 60);
    EXPECT_EQ(hms[0], 2);   // one hour east of UTC
    EXPECT_EQ(hms[1], 2);
    EXPECT_EQ(hms[2], 3);
}

TEST_F(FsuipcTest, MappedOffsetsReadTheWorld) {
    OpenLink();
    sim::SetVar('A', "FUEL TANK CENTER LEVEL", 0, 0.5, "percent over 100");
    sim::SetVar('A', "FUEL TANK RIGHT TIP LEVEL", 0, 100, "percent");
    sim::SetVar('A', "TOTAL WEIGHT", 0, 140000.5, "pounds");
    sim::SetVar('A', "CRASH FLAG", 0, 2, "enum");
    sim::SetVar('A', "ENG ON FIRE", 2, 1, "bool");
    sim::SetVar('A', "ENG ON FIRE", 4, 1, "bool");
    sim::SetVar('A', "PARTIAL PANEL PITOT", 0, 1, "enum");
    sim::SetVar('A', "PAYLOAD STATION COUNT", 0, 3, "number");
    sim::SetVar('A', "PAYLOAD STATION WEIGHT", 2, 170, "pounds");
    sim::SetVarString('A', "ATC FLIGHT NUMBER", 0, "1234");
    sim::SetSystemStateString("AircraftLoaded", "SimObjects\\Airplanes\\B738\\B738.air");

    // Tank levels are fractions scaled by 8388608, so 0.5 gives 4194304. The right tip was set as
    // 100 percent and gives the full 8388608, which shows the unit is converted; the tank that was
    // never set reads 0.
    EXPECT_EQ(U32(ReadBytes(0x0B74, 4).data()), 4194304u);
    EXPECT_EQ(U32(ReadBytes(0x0BA4, 4).data()), 8388608u);
    EXPECT_EQ(U32(ReadBytes(0x0B7C, 4).data()), 0u);
    EXPECT_EQ(F64(ReadBytes(0x30C0, 8).data()), 140000.5);
    // The world holds 2, but the offset reports 1.
    EXPECT_EQ(U16(ReadBytes(0x0840, 2).data()), 1);
    // Engine n is bit n - 1, so engines 2 and 4 give 2 + 8 = 10.
    EXPECT_EQ(ReadBytes(0x3366, 1)[0], 2 | 8);
    EXPECT_EQ(ReadBytes(0x3BE3, 1)[0], 1);
    EXPECT_EQ(ReadBytes(0x3BD6, 1)[0], 0);
    EXPECT_EQ(U32(ReadBytes(0x13FC, 4).data()), 3u);
    // Stations lie 48 bytes apart and count from 1, so station 2 starts at byte 48 and the
    // untouched station 1 reads 0.
    std::vector<uint8_t> stations = ReadBytes(0x1400, 3 * 48);
    EXPECT_EQ(F64(stations.data() + 48), 170.0);
    EXPECT_EQ(F64(stations.data()), 0.0);
    std::vector<uint8_t> atc = ReadBytes(0x3130, 12);
    EXPECT_STREQ(reinterpret_cast<const char*>(atc.data()), "1234");
    std::vector<uint8_t> air = ReadBytes(0x3C00, 2048);   // the longer read still ends the text
    EXPECT_STREQ(reinterpret_cast<const char*>(air.data()), "SimObjects\\Airplanes\\B738\\B738.air");
}

TEST_F(FsuipcTest, WritesReachTheWorldAndAreRecorded) {
    OpenLink();
    int32_t full = 8388608;
    WriteBytes(0x0B7C, &full, 4);
    EXPECT_DOUBLE_EQ(sim::GetVar('A', "FUEL TANK LEFT MAIN LEVEL", 0, "percent over 100"), 1.0);
    char flight[12] = "123456789";
    WriteBytes(0x3130, flight, 12);
    EXPECT_EQ(sim::GetVarString('A', "ATC FLIGHT NUMBER", 0), "123456789");
    // Bits 0 and 2 stand for engines 1 and 3. The byte sets the whole group, so engine 2 must read
    // 0.
    uint8_t fire = 1 | 4;
    WriteBytes(0x3366, &fire, 1);
    EXPECT_EQ(sim::GetVar('A', "ENG ON FIRE", 1, "bool"), 1);
    EXPECT_EQ(sim::GetVar('A', "ENG ON FIRE", 2, "bool"), 0);
    EXPECT_EQ(sim::GetVar('A', "ENG ON FIRE", 3, "bool"), 1);
    uint8_t one = 1;
    WriteBytes(0x3BDB, &one, 1);
    EXPECT_EQ(sim::GetVar('A', "PARTIAL PANEL AVIONICS", 0, "enum"), 1);
    double leak = 0.25;
    WriteBytes(0x3AA8, &leak, 8);
    EXPECT_EQ(sim::GetVar('A', "GENERAL ENG OIL LEAKED PERCENT", 2, "percent"), 0.25);
    double w = 150000;
    WriteBytes(0x30C0, &w, 8);
    EXPECT_EQ(sim::GetVar('A', "TOTAL WEIGHT", 0, "pounds"), 150000);

    // Offsets without a meaning here are plain memory.
    uint8_t raw[4] = {1, 2, 3, 4};
    WriteBytes(0x3BFC, raw, 4);
    std::vector<uint8_t> back = ReadBytes(0x3BFC, 4);
    EXPECT_EQ(back, std::vector<uint8_t>(raw, raw + 4));

    // Six mapped writes and the plain memory one; the read back adds nothing.
    ASSERT_EQ(fsuipc::Writes().size(), 7u);
    EXPECT_EQ(fsuipc::Writes()[0].offset, 0x0B7Cu);
    // 8388608 is 0x00800000, stored lowest byte first.
    EXPECT_EQ(fsuipc::Writes()[0].bytes, (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x00}));
    EXPECT_EQ(fsuipc::Writes()[0].simTimeMs, kStart);

    bool recorded = false;
    for (const sim::Record& r : sim::Records())
        if (r.client == "FSUIPC" && r.kind == "var") recorded = true;
    EXPECT_TRUE(recorded);
}

TEST_F(FsuipcTest, QueueRules) {
    uint8_t buf[64] = {};
    unsigned long result = 0;
    EXPECT_EQ(fsuipc::Read(0x0238, 3, buf, &result), 0);
    EXPECT_EQ(result, fsuipc::RESULT_NOT_OPEN);
    EXPECT_EQ(fsuipc::Process(&result), 0);

    StartHost();
    uint8_t work[64];
    ASSERT_EQ(fsuipc::Open(fsuipc::SIM_ANY, &result, work, sizeof work), 1);
    // Each read costs its data plus 16 bytes: 56 are used here, and the next would need 24 more,
    // 80 in total.
    EXPECT_EQ(fsuipc::Read(0x0238, 40, buf, &result), 1);      // 16 + 40 fits in 64
    EXPECT_EQ(fsuipc::Read(0x0238, 8, buf, &result), 0);       // 16 + 8 more does not
    EXPECT_EQ(result, fsuipc::RESULT_SIZE);
    // The refused request does not spoil the queue; the one accepted before it is still processed.
    EXPECT_EQ(fsuipc::Process(&result), 1);
    EXPECT_EQ(fsuipc::Read(0x0238, 8, buf, &result), 1);       // the process emptied the queue
    EXPECT_EQ(fsuipc::Process(), 1);

    // The last offset is 0xFFFF, so a second byte would fall outside.
    EXPECT_EQ(fsuipc::Read(0xFFFF, 2, buf, &result), 0);       // runs past the space
    EXPECT_EQ(result, fsuipc::RESULT_BAD_OFFSET);
    EXPECT_EQ(fsuipc::Read(0x0238, 0, buf, &result), 0);
    EXPECT_EQ(fsuipc::Write(0x0238, 4, nullptr, &result), 0);

    // The host going away fails the process.
    EXPECT_EQ(fsuipc::Read(0x0238, 3, buf), 1);
    sim::StopHost();
    EXPECT_EQ(fsuipc::Process(&result), 0);
    EXPECT_EQ(result, fsuipc::RESULT_NO_SIMULATOR);
}

TEST_F(FsuipcTest, ObjectsRemovedAndListed) {
    OpenLink();
    sim::ObjectInfo info;
    info.title = "Tug";
    uint32_t a = sim::AddObject(info, 47.45, -122.30, 400, 0, 0, 90, true, 0);
    uint32_t b = sim::AddObject(info, 47.46, -122.31, 400, 0, 0, 90, true, 12);

    std::vector<uint8_t> table = ReadBytes(0xE000, 4096);
    EXPECT_EQ(U16(table.data()), 1);
    EXPECT_EQ(U16(table.data() + 4), 2);
    // Object entries start at byte 128 and are 40 bytes long, which puts the second at 168.
    EXPECT_EQ(U32(table.data() + 128), a);
    EXPECT_EQ(U32(table.data() + 168), b);
    float lat;
    std::memcpy(&lat, table.data() + 128 + 4, 4);
    EXPECT_NEAR(lat, 47.45f, 1e-4);
    // Heading (a 16-bit fraction of the circle) at 12 and 16, ground speed at 18.
    EXPECT_EQ(U16(table.data() + 168 + 12), 16384);
    EXPECT_EQ(U16(table.data() + 168 + 16), 16384);
    EXPECT_EQ(U16(table.data() + 168 + 18), 12);
    EXPECT_EQ(U16(table.data() + 128 + 18), 0);

    // The three values are the object id, an event and its data. This event leaves the object in
    // place, while 0xFFFF below removes it.
    uint32_t freeze[3] = {a, 66048, 1};
    WriteBytes(0x2900, freeze, 12);
    EXPECT_TRUE(sim::ObjectExists(a));
    uint32_t zap[3] = {a, 0xFFFF, 0};
    WriteBytes(0x2900, zap, 12);
    EXPECT_FALSE(sim::ObjectExists(a));
    EXPECT_TRUE(sim::ObjectExists(b));
    uint32_t user[3] = {sim::kUserObjectId, 0xFFFF, 0};
    WriteBytes(0x2900, user, 12);     // the user aircraft stays
    EXPECT_TRUE(sim::ObjectExists(sim::kUserObjectId));
}

TEST(FsuipcWeather, RecordOfAMetar) {
    uint8_t rec[fsuipc::kWeatherRecordSize];
    fsuipc::EncodeWeatherRecord("KSEA",
                                "KSEA 121253Z 16012G20KT 1 1/2SM -RA FEW015 BKN040CB OVC090 M02/M05 A3005 RMK AO2 SLP175",
                                rec);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 8), 4), "KSEA");
    // Inches of mercury become sixteenths of a hectopascal, cut to a whole number: 30.05 gives
    // about 16281.8, stored as 16281.
    EXPECT_EQ(U16(rec + 40), static_cast<uint16_t>(30.05 * 33.8639 * 16));
    // Visibility is in hundredths of a statute mile, so the split "1 1/2SM" must be read as one
    // value, 1.5.
    EXPECT_EQ(U16(rec + 48), 150);
    EXPECT_EQ(I16(rec + 58), -2);
    EXPECT_EQ(I16(rec + 62), -5);
    EXPECT_EQ(U32(rec + 248), 1u);
    EXPECT_EQ(U16(rec + 252 + 2), 12);
    EXPECT_EQ(U16(rec + 252 + 4), 8);                 // the gust above the speed
    EXPECT_EQ(U16(rec + 252 + 6), 29127);             // 160 degrees of 65536
    // The cloud count is followed by 16-byte layers from byte 640. The base is in whole metres:
    // FEW015 is 1500 feet, 457.2 metres, stored as 457.
    EXPECT_EQ(U32(rec + 636), 3u);
    EXPECT_EQ(U16(rec + 640 + 2), static_cast<uint16_t>(1500 * 0.3048));
    EXPECT_EQ(rec[640 + 6], 2);                        // FEW
    EXPECT_EQ(rec[640 + 16 + 6], 6);                   // BKN
    EXPECT_EQ(rec[640 + 16 + 7], 10);                  // CB
    EXPECT_EQ(rec[640 + 32 + 6], 8);                   // OVC
    EXPECT_EQ(rec[640 + 12], 1);                       // rain
    EXPECT_EQ(rec[640 + 13], 2);                       // light

    // The same buffer is used again, so the cloud count must drop from 3 to 1. Here pressure is
    // already in hectopascals, and 9999 metres becomes 6.21 miles, stored as 621.
    fsuipc::EncodeWeatherRecord("EGLL", "EGLL 121250Z 24008KT 9999 SCT030 15/09 Q1013", rec);
    EXPECT_EQ(U16(rec + 40), 1013 * 16);
    EXPECT_EQ(U16(rec + 48), static_cast<uint16_t>(9999 / 1609.344 * 100));
    EXPECT_EQ(I16(rec + 58), 15);
    EXPECT_EQ(U32(rec + 636), 1u);
}

TEST_F(FsuipcTest, WeatherRequestsAnswerFromTheWorld) {
    OpenLink();
    sim::SetMetar("KPDX", "KPDX 121253Z 36005KT 10SM CLR 08/02 A3012");
    sim::SetStationPosition("KPDX", 45.59, -122.60);

    uint8_t req[4] = {'K', 'P', 'D', 'X'};
    double zero = 0.0;
    int32_t ask = 1407;
    ASSERT_EQ(fsuipc::Write(0xCC08, 4, req), 1);
    ASSERT_EQ(fsuipc::Write(0xCC10, 8, &zero), 1);
    ASSERT_EQ(fsuipc::Write(0xCC18, 8, &zero), 1);
    // The command is queued after the station and the two doubles it goes with, and all four
    // travel in one Process.
    ASSERT_EQ(fsuipc::Write(0xCC04, 4, &ask), 1);
    ASSERT_EQ(fsuipc::Process(), 1);
    std::vector<uint8_t> rec = ReadBytes(0xCC00, 1024);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec.data() + 8), 4), "KPDX");
    EXPECT_EQ(I16(rec.data() + 58), 8);

    // A station without a report answers with another code.
    uint8_t none[4] = {'K', 'X', 'X', 'X'};
    WriteBytes(0xCC08, none, 4);
    WriteBytes(0xCC04, &ask, 4);
    rec = ReadBytes(0xCC00, 1024);
    EXPECT_NE(std::string(reinterpret_cast<char*>(rec.data() + 8), 4), "KXXX");

    // At the aircraft: the nearest station.
    sim::SetVar('A', "PLANE LATITUDE", 0, 45.6, "degrees");
    sim::SetVar('A', "PLANE LONGITUDE", 0, -122.6, "degrees");
    // This block needs no request first; it follows the aircraft's position, here 0.01 degrees of
    // latitude from KPDX.
    rec = ReadBytes(0xC000, 1024);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec.data() + 8), 4), "KPDX");
}

} // namespace
