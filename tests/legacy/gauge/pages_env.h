/*
 * Puts the gauge's global state at known values, lets a test describe a flight and reads the
 * rendered screen back as plain strings. SetUp resets the state; Flight, Ground and Elapsed then
 * write the monitor, the plan and the simulator variables; Show renders a page; Items, Last, Shows
 * and KeysLit read legacy::Screen. A change of state needs another Show before the readers can see
 * it. The state outlives a test, so a new global that pages read needs its reset in SetUp as well.
 */
#pragma once
// The older gauge's pages rendered from fixture states: every record a
// page reads back to its load state, and readers of the item list.
#include <cstdio>
#include <string>
#include <vector>

#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/career.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy/common/scoresheet.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/checkride.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/stages.h"
#include "legacy/gauge/screen/sim.h"
#include "legacy_env.h"

class LegacyPagesTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        using namespace legacy;
        SetRandomSource(nullptr);
        ResetMonitor();
        ResetScreen();
        Pages = PageState{};
        Pages.DeviceOn = 1;
        EnRoute = LegacyEnRoute{};
        ResetLegacyConfig();
        ResetKeys();
        ResetAirports();
        ResetParking();
        ResetLogbook();
        ResetMessages();
        ResetCallouts();
        ResetCabinState();
        ResetBoardingRun();
        ResetCheckride();
        ResetWeather();
        Generated = FlightGenState{};
        Plan = LegacyPlannedFlight{};
        CurrentFlight = FlightRecord{};
        ScoreSheet = ScoreSheetState{};
        // Just the count is cleared; the entries behind it keep their old contents.
        Manifest.Count = 0;
        Airline = LegacyAirline{};
        // Has to follow the reset of Airline, which would wipe the code again.
        std::snprintf(Airline.Code, sizeof Airline.Code, "SKH");
        NextLegLoad = NextLegDraw{};
        CruiseWind = CruiseWindChoice{};
        // The default flight and ground state come last, because the resets of the monitor and the
        // plan above would erase them.
        Flight(412, "KSEA", "KPDX");
        Ground(1);
    }
    void TearDown() override {
        // Cleared before the base teardown, so a source set by a test does not stay behind for the
        // next one.
        legacy::SetRandomSource(nullptr);
        LegacyEnv::TearDown();
    }

    // Writes the airports to both the monitor's flight and the plan, so the two agree; the number
    // goes to the monitor alone. Names too long for a field are cut by snprintf.
    static void Flight(int number, const char* from, const char* to) {
        legacy::FlightNow& f = legacy::Mon.Flight;
        f.Number = number;
        std::snprintf(f.Departure, sizeof f.Departure, "%s", from);
        std::snprintf(f.Destination, sizeof f.Destination, "%s", to);
        std::snprintf(legacy::Plan.Departure, sizeof legacy::Plan.Departure, "%s", from);
        std::snprintf(legacy::Plan.Destination, sizeof legacy::Plan.Destination, "%s", to);
    }
    static void Ground(int onGround, double knots = 0) {
        sim::SetVar('A', "SIM ON GROUND", 0, onGround, "bool");
        sim::SetVar('A', "GROUND VELOCITY", 0, knots, "knots");
    }
    // The flight left `minutes` ago by the simulator's zulu clock, with a
    // planned block time.
    static void Elapsed(int planned, int minutes) {
        int year = 0, day = 0, hour = 0, minute = 0, fifth = 0;
        legacy::GetDateTime(&year, &day, &hour, &minute, &fifth);
        int at = hour * 60 + minute - minutes;
        int outDay = day;
        // Steps back over midnight: at 00:20 with 45 minutes gone, 20 - 45 = -25 becomes 1415,
        // which is 23:35 on the day before. The loop also covers spans of more than one day.
        while (at < 0) {
            at += 1440;
            --outDay;
        }
        legacy::FlightStamp& out = legacy::Mon.Flight.Out;
        out.Year = year;
        out.Day = outDay;
        out.Hour = at / 60;
        out.Minute = at % 60;
        legacy::Mon.Flight.PlannedEte = planned;
    }
    static void Show(int page) {
        legacy::Pages.CurrentPage = page;
        legacy::RenderPage();
    }
    // The visible items below the header, in list order, as
    // "row column class text".
    static std::vector<std::string> Items() {
        std::vector<std::string> items;
        for (int i = 0; i < legacy::Screen.ItemCount; ++i) {
            const legacy::ScreenItem& it = legacy::Screen.Items[i];
            // A negative class marks an item that is not visible, and row 0 is the header.
            if (it.Class < 0 || it.Row == 0) continue;
            items.push_back(std::to_string(it.Row) + " " + std::to_string(it.Column) + " " +
                            std::to_string(it.Class) + " " + it.Text);
        }
        return items;
    }
    // The last visible item on a row as "column class text"; "" none.
    static std::string Last(int row) {
        std::string text;
        for (int i = 0; i < legacy::Screen.ItemCount; ++i) {
            const legacy::ScreenItem& it = legacy::Screen.Items[i];
            if (it.Class >= 0 && it.Row == row)
                text = std::to_string(it.Column) + " " + std::to_string(it.Class) + " " + it.Text;
        }
        return text;
    }
    // The whole text of an item must match, not a part of it; header items count too.
    static bool Shows(const std::string& text) {
        for (int i = 0; i < legacy::Screen.ItemCount; ++i)
            if (legacy::Screen.Items[i].Class >= 0 && text == legacy::Screen.Items[i].Text) return true;
        return false;
    }
    // Ten characters, the key at index 0 first: "1000000000" means that just the first is enabled.
    static std::string KeysLit() {
        std::string k;
        for (int i = 0; i < 10; ++i) k += legacy::Screen.KeyEnable[i] ? '1' : '0';
        return k;
    }
};
