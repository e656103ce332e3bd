#pragma once
// A scratch simulator folder at C:\SIM (the current folder, as the
// simulator runs), an in-process host on the virtual clock, and the older
// gauge's tables with a panel-services table that records the key events
// the gauge sends.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "legacy/gauge/tables.h"
#include "legacy/gauge/ete.h"
#include "legacy/common/config.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/shell.h"
#include "legacy/gauge/simlink.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/panel/loader.h"
#include "platform/panel/services.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"

inline std::vector<std::pair<uint32_t, uint32_t>>& RecordedKeys() {
    static std::vector<std::pair<uint32_t, uint32_t>> keys;
    return keys;
}

// A scripted random source for the gauge (SetRandomSource(Scripted)): each
// draw takes the next of Draws(), 0 once they are spent.
namespace legacytest {
inline std::vector<int>& Draws() {
    static std::vector<int> d;
    return d;
}
inline int Scripted() {
    if (Draws().empty()) return 0;
    const int v = Draws().front();
    Draws().erase(Draws().begin());
    return v;
}
} // namespace legacytest

class LegacyEnv : public ::testing::Test {
protected:
    std::filesystem::path c;
    panel::PanelServices table{};

    void SetUp() override {
        char tmpl[] = "/tmp/skh_legacy_XXXXXX";
        const char* p = mkdtemp(tmpl);
        ASSERT_NE(p, nullptr);
        c = p;
        win::ClearDriveMaps();
        win::SetDriveMap('C', c.string());
        win::SetTimeZoneMinutes(0);
        win::UseVirtualClock(1718000000000);
        std::filesystem::create_directories(c / "SIM/Skyhollow/Config");
        win::SetCurrentDirectory("C:\\SIM\\");
        sim::ResetWorld();
        fsuipc::ResetFsuipc();
        panel::ResetPanelServices();
        sim::HostOptions o;
        o.listen = false;
        ASSERT_TRUE(sim::StartHost(o));
        RecordedKeys().clear();
        table = *panel::Services();
        table.trigger_key_event = [](uint32_t id, uint32_t v) {
            RecordedKeys().emplace_back(id, v);
            return panel::TriggerKeyEvent(id, v);
        };
        ImportTable[0].pointer = &table;
        legacy::ResetLink();
        legacy::ResetMonitor();
        legacy::ResetShell();
        legacy::ResetLegacyConfig();
        legacy::ResetScreen();
        legacy::Pages = legacy::PageState{};
        // The last time to the destination is kept between estimates.
        legacy::EnRoute = legacy::LegacyEnRoute{};
    }

    void TearDown() override {
        if (legacy::Link.Handle) sim::Close(legacy::Link.Handle);
        legacy::ResetLink();
        panel::UnloadAddons();
        ImportTable[0].pointer = nullptr;
        fsuipc::ResetFsuipc();
        sim::StopHost();
        sim::ResetWorld();
        win::ClearDriveMaps();
        win::UseRealClock();
        std::error_code ec;
        std::filesystem::remove_all(c, ec);
    }

    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::ifstream in(c / "SIM/Skyhollow/Config/Qorm.log");
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    bool Logged(const std::string& text) const {
        for (const std::string& l : LogLines())
            if (l == text) return true;
        return false;
    }
    bool KeySent(uint32_t id) const {
        for (const auto& k : RecordedKeys())
            if (k.first == id) return true;
        return false;
    }
};
