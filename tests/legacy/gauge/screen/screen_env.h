#pragma once
// Fresh screen, pages, configuration and scripted simulator for each test,
// and readers of what the screen shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fake_sim.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "platform/panel/gauge.h"

class ScreenEnv : public ::testing::Test {
protected:
    void SetUp() override {
        fakesim::Reset();
        legacy::ResetScreen();
        legacy::ResetLegacyConfig();
        legacy::Pages = legacy::PageState{};
        legacy::Startup = legacy::StartupResults{};
        legacy::Airline = legacy::LegacyAirline{};
        legacy::Aircraft = legacy::LegacyAircraftConfig{};
        legacy::ResetAirports();
        legacy::ModuleLinked = 0;
        legacy::KeyboardAcquireRequest = 0;
        auto& t = fakesim::Sim().tokens;
        t[panel::TOKEN_ZULU_YEAR] = 2024;
        t[panel::TOKEN_ZULU_DAY_OF_YEAR] = 60;
        t[panel::TOKEN_ZULU_HOUR] = 14;
        t[panel::TOKEN_ZULU_MINUTE] = 7;
    }

    // An airport of the list at a position (the aircraft stands at 0, 0
    // unless a test moves it); returns its index.
    static int AddListed(const char* icao, double lat = 0, double lon = 0, const char* name = "",
                         int runway = 0) {
        legacy::LegacyAirportTable& a = legacy::Airports;
        const int i = a.Count++;
        std::snprintf(a.Icao[i], sizeof a.Icao[i], "%s", icao);
        std::snprintf(a.Name[i], sizeof a.Name[i], "%s", name);
        a.Lat[i] = lat;
        a.Lon[i] = lon;
        a.Runway[i] = static_cast<uint16_t>(runway);
        return i;
    }
    // The aircraft is at this airport: the only one listed beside it.
    static void AtAirport(const char* icao) {
        AddListed(icao);
        std::snprintf(legacy::Airports.Current, sizeof legacy::Airports.Current, "%s", icao);
    }

    // The visible item whose text is `text` (class >= 0), or null.
    static const legacy::ScreenItem* Find(const std::string& text) {
        const legacy::ScreenItem* found = nullptr;
        for (int i = 0; i < legacy::Screen.ItemCount; ++i) {
            const legacy::ScreenItem& it = legacy::Screen.Items[i];
            if (it.Class >= 0 && text == it.Text) found = &it;
        }
        return found;
    }
    // The text of the last visible item drawn on a row at a column.
    static std::string At(int row, int column) {
        std::string text;
        for (int i = 0; i < legacy::Screen.ItemCount; ++i) {
            const legacy::ScreenItem& it = legacy::Screen.Items[i];
            if (it.Class >= 0 && it.Row == row && it.Column == column) text = it.Text;
        }
        return text;
    }
    // The visible items below the header, in list order, as
    // "row column class text".
    static std::vector<std::string> Items() {
        std::vector<std::string> items;
        for (int i = 0; i < legacy::Screen.ItemCount; ++i) {
            const legacy::ScreenItem& it = legacy::Screen.Items[i];
            if (it.Class < 0 || it.Row == 0) continue;
            items.push_back(std::to_string(it.Row) + " " + std::to_string(it.Column) + " " +
                            std::to_string(it.Class) + " " + it.Text);
        }
        return items;
    }
    // Keys 1..10 as a text of 0s and 1s.
    static std::string Keys() {
        std::string k;
        for (int i = 0; i < 10; ++i) k += legacy::Screen.KeyEnable[i] ? '1' : '0';
        return k;
    }
    static void Show(int page) {
        legacy::Pages.DeviceOn = 1;
        legacy::Pages.CurrentPage = page;
        legacy::RenderPage();
    }
};
