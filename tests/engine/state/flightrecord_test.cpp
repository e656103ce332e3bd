// The 276-byte flight record: field offsets, byte order and round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/state/flightrecord.h"

namespace {

// The codec tests below size their buffers from FlightRecordSize and use literal offsets up to
// 275, so a change of record size stops the build here before any offset is compared.
static_assert(FlightRecordSize == 276);
static_assert(LogbookMax == 4096);

// Builds the record behind the golden bytes. Everything is zeroed first, so a field not set here
// must encode as 0. Many multi-byte values have differing bytes, which makes a swapped byte order
// show up.
FlightRecord Sample() {
    FlightRecord r;
    std::memset(&r, 0, sizeof r);
    r.FriendlyKills = 3;
    r.ObjectivePoints = -4;
    r.GoArounds = 2;
    r.ComplainerCode = 12;
    r.AnnounceCountA = 1;
    r.AnnounceCountB = 7;
    std::strcpy(r.AtAirport, "KSEA");
    r.ContractNo = 0xABCD;
    r.ContractStageNo = 100;
    r.IcingState = 3;
    r.Version[0] = 1;
    r.Version[1] = 8;
    r.Version[2] = 3;
    r.FormatFlag = 1;
    // The low byte comes first, so 0x04030201 must appear as 1, 2, 3, 4 from offset 22.
    r.Carried[0] = 0x04030201;
    r.Carried[1] = 0x08070605;
    r.Carried16 = -2;
    r.Logno = 123456;
    r.Seq = 0x0102;
    r.ContractSeq = 0x0304;
    r.Status = 1;
    r.VaState = 2;
    r.EngineType = 5;
    r.PilotNo = 0xFFFE;
    r.TargetsDamaged = 200;
    r.HitsSustained = 9;
    std::strcpy(r.ACType, "B738");
    std::strcpy(r.ACID, "N123AB");
    r.Type = 2;
    r.Engines = 2;
    std::strcpy(r.SRC, "KSEA");
    std::strcpy(r.DST, "KPDX");
    std::strcpy(r.ALT, "KGEG");
    r.Payload = -70000;
    r.PAX = 150;
    // Negative values check sign handling at each width: -2022 is 0xF81A in 16 bits and is stored
    // as 1A F8 at offset 120.
    r.OutYear = -2022;
    r.InMinLocal = 59;
    r.Minutes = 0x01020304;
    std::strcpy(r.Code, "XX");
    r.SnapFlag = -1;
    r.Diverted = 1;
    r.GroundMinutes = 33;
    r.SnapVis = 10;
    r.TakeoffFuel = -300;
    // 0xC350 is 50000, above the signed 16-bit maximum of 32767.
    r.MaxG = 0xC350;
    r.MinG = 9999;
    r.Arrival = -1;
    r.Check = 0xF8;
    r.GateNumber = -1;
    r.GateName = 12;
    r.FuelBurn = 5200;
    std::strcpy(r.NextLegs[0], "KSFO");
    std::strcpy(r.NextLegs[4], "KLAX");
    r.TakeoffWeight = 150000;
    return r;
}

// One run of expected bytes starting at offset. Record bytes outside the runs are covered only by
// the filler check at the end of the test.
struct Golden {
    int offset;
    std::vector<uint8_t> bytes;
};

TEST(FlightRecordCodec, FieldsLieAtTheirOffsetsLittleEndian) {
    uint8_t out[FlightRecordSize];
    // The filler marks bytes the encoder never touches. It works only while no sample value
    // encodes to a 0xA5 byte, so keep that byte out of Sample().
    std::memset(out, 0xA5, sizeof out);
    EncodeFlightRecord(Sample(), out);
    const Golden golden[] = {
        {0, {0, 0, 0, 3, 0xFC, 2, 12, 1, 7}},
        {9, {'K', 'S', 'E', 'A', 0}},
        {14, {0xCD, 0xAB, 100, 3, 1, 8, 3, 1}},
        {22, {1, 2, 3, 4, 5, 6, 7, 8, 0xFE, 0xFF}},
        {32, {0x40, 0xE2, 0x01, 0x00, 0x02, 0x01, 0x04, 0x03, 1, 2, 5, 0, 0xFE, 0xFF, 200, 9}},
        {48, {'B', '7', '3', '8', 0, 0}},
        {64, {'N', '1', '2', '3', 'A', 'B', 0}},
        {80, {2, 0, 2, 0, 'K', 'S', 'E', 'A', 0, 'K', 'P', 'D', 'X', 0, 'K', 'G', 'E', 'G', 0, 0}},
        {100, {0x90, 0xEE, 0xFE, 0xFF, 150, 0}},
        {120, {0x1A, 0xF8}},
        {150, {59, 0, 4, 3, 2, 1, 'X', 'X', 0, 0xFF, 1, 0, 33, 0, 10, 0, 0, 0}},
        {208, {0x50, 0xC3}},
        {212, {0x0F, 0x27}},
        {222, {0xFF, 0xFF}},
        {232, {0xF8, 0}},
        {236, {0xFF, 12}},
        {240, {0x50, 0x14, 0, 0, 'K', 'S', 'F', 'O', 0}},
        {264, {'K', 'L', 'A', 'X', 0, 0, 0xF0, 0x49, 0x02, 0x00, 0xD4, 0xFE}},
    };
    for (const Golden& g : golden)
        for (size_t i = 0; i < g.bytes.size(); ++i)
            EXPECT_EQ(out[g.offset + i], g.bytes[i]) << "byte " << g.offset + i;
    for (int i = 0; i < FlightRecordSize; ++i) EXPECT_NE(out[i], 0xA5) << "byte " << i << " left unwritten";
}

// Bytes that belong to no field, and text after a terminator, have to survive decoding too,
// because the whole record is compared.
TEST(FlightRecordCodec, AnyBytesDecodeAndEncodeBackUnchanged) {
    uint8_t in[FlightRecordSize];
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. Bits 16 to 23
    // are taken because the lowest bits of such a generator repeat quickly.
    unsigned seed = 12345;
    for (uint8_t& b : in) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    FlightRecord r;
    DecodeFlightRecord(in, r);
    uint8_t out[FlightRecordSize];
    EncodeFlightRecord(r, out);
    EXPECT_EQ(std::memcmp(in, out, sizeof in), 0);
}

TEST(FlightRecordCodec, FullWidthTextsDecodeTerminated) {
    uint8_t in[FlightRecordSize];
    // With no zero byte in the input, the terminator has to come from the decoder. AtAirport fills
    // five bytes of the record, so its array in memory needs at least six.
    std::memset(in, 'Z', sizeof in);
    FlightRecord r;
    DecodeFlightRecord(in, r);
    EXPECT_STREQ(r.AtAirport, "ZZZZZ");
    EXPECT_EQ(std::strlen(r.ACType), 16u);
    EXPECT_STREQ(r.Code, "ZZZ");
    EXPECT_STREQ(r.NextLegs[4], "ZZZZZ");
}

TEST(LogbookState, StartsEmptyWithAFreshOpenFlight) {
    ResetLogbookState();
    // An empty logbook has Count -1, not 0, which matters to code that loops up to Count or
    // indexes with it.
    EXPECT_EQ(Logbook.Count, -1);
    EXPECT_EQ(Logbook.Loaded, 0);
    EXPECT_STREQ(OpenFlight.Code, "--");
    EXPECT_EQ(OpenFlight.CommitTime, -1);
    EXPECT_EQ(OpenFlight.GateNumber, -1);
}

} // namespace
