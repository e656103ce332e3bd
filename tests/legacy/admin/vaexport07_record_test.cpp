// The older logbook record as the export reads it: every byte of an older
// record reaches the current record where it lay.
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/state/flightrecord.h"
#include "legacy/admin/vaexport07.h"
#include "legacy/common/logbook.h"

namespace {

TEST(OlderVaExportRecord, TheOlderRecordIsHandedOverByteForByte) {
    for (const int seed : {1, 77, 200}) {
        uint8_t raw[legacy::FlightRecordSize];
        for (int i = 0; i < legacy::FlightRecordSize; ++i) raw[i] = static_cast<uint8_t>(i * 37 + seed);
        legacy::FlightRecord older{};
        legacy::DecodeFlightRecord(raw, older);
        uint8_t expected[legacy::FlightRecordSize];
        legacy::EncodeFlightRecord(older, expected);
        FlightRecord shell{};
        legacy::RecordToShell(older, &shell);
        uint8_t got[FlightRecordSize];
        EncodeFlightRecord(shell, got);
        for (int i = 0; i < FlightRecordSize; ++i) EXPECT_EQ(got[i], expected[i]) << "offset " << i << " seed " << seed;
    }
}

} // namespace
