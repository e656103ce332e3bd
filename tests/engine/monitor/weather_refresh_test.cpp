// The cycle's FSUIPC weather refresh: the refresh code written to the
// weather request word, only when FSUIPC weather is wanted and open.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/monitor/steps.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"

namespace {

// Runs FsuipcWeatherStep against a simulator host and a recorded FSUIPC link, and counts the
// writes to the request word for each combination of option and link state tried. The fixture
// starts the host before opening FSUIPC and clears the record, so the writes found come from the
// step.
class WeatherRefreshTest : public ::testing::Test {
protected:
    void SetUp() override {
        fsuipc::ResetFsuipc();
        sim::ResetWorld();
        sim::HostOptions o;
        o.listen = false;
        ASSERT_TRUE(sim::StartHost(o));
        unsigned long result = 0;
        ASSERT_EQ(fsuipc::Open(fsuipc::SIM_FSX, &result), 1);
        fsuipc::ClearWrites();
    }
    void TearDown() override {
        fsuipc::ResetFsuipc();
        if (sim::HostRunning()) sim::StopHost();
        Options.FsuipcWx = 0;
        SimLink.FsuipcOpen = 0;
    }
    static int RefreshWrites() {
        int n = 0;
        for (const fsuipc::WriteRecord& w : fsuipc::Writes()) {
            if (w.offset != 0xCC04) continue;
            EXPECT_EQ(w.bytes.size(), 4u);
            // A failed EXPECT does not stop the function, so the size is tested again before four
            // bytes are indexed.
            if (w.bytes.size() == 4) {
                // The lowest byte comes first: 1407 is 0x057F, stored as 7F 05 00 00.
                const uint32_t v = static_cast<uint32_t>(w.bytes[0]) | static_cast<uint32_t>(w.bytes[1]) << 8 |
                                   static_cast<uint32_t>(w.bytes[2]) << 16 | static_cast<uint32_t>(w.bytes[3]) << 24;
                EXPECT_EQ(v, 1407u);
            }
            ++n;
        }
        return n;
    }
};

TEST_F(WeatherRefreshTest, WritesTheRefreshCodeOnlyWhenWantedAndOpen) {
    struct Case {
        int wanted, open, writes;
    } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wanted " << c.wanted << " open " << c.open);
        // Writes pile up in the record, so each case starts from an empty one.
        fsuipc::ClearWrites();
        Options.FsuipcWx = c.wanted;
        SimLink.FsuipcOpen = c.open;
        FsuipcWeatherStep();
        EXPECT_EQ(RefreshWrites(), c.writes);
    }
}

}  // namespace
