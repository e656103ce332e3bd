/*
 * Puts the engine's global records into a known state before each test and turns what a page drew
 * into text that a test can compare. SetUp clears the records and then lays down a powered
 * communicator and a flight from KSEA to KPDX; derived fixtures must call it first, since it would
 * wipe anything they had set. Render selects and draws a page, and Items, Find, Contains and
 * KeysOn read the screen and key flags left by the latest drawing. Count looks at the log instead,
 * which shows work a page did without drawing it.
 */
#pragma once
// The communicator's pages under test: the engine's records reset, the
// communicator installed and powered, a panel-services table answering
// from the in-process world, and the screen as text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/device/device_env.h"
#include "engine/device/pages.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/commpages.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/emergency.h"
#include "engine/state/failures.h"
#include "engine/state/flightrecord.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/parking.h"
#include "engine/state/persistence.h"
#include "engine/state/practice.h"
#include "engine/state/ramp.h"
#include "engine/state/reports.h"
#include "engine/state/stagedload.h"
#include "engine/state/weather.h"
#include "engine/state/weatherpages.h"
#include "gauges/frame/frame.h"
#include "gauges/qorm/pages_own.h"
#include "gauges/qorm/screen.h"
#include "platform/panel/services.h"
#include "platform/sim/world.h"

class CommPagesEnv : public DeviceEnv {
  protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        sim::ResetWorld();
        panel::ResetPanelServices();
        // The gauge code reaches the panel through this table entry, so it must be filled before a
        // page is drawn. TearDown clears it again, so no pointer is left behind after the test.
        ImportTable[0].pointer = panel::Services();
        ResetAircraftState();
        ResetCareerState();
        ResetDeparturePages();
        ResetBoarding();
        ResetDispatchState();
        ResetEmergencyState();
        ResetFailureState();
        ResetLogbookState();
        ResetLoadMapState();
        ResetMonitorState();
        ResetParkingState();
        ResetPersistenceState();
        ResetPracticeState();
        ResetRampState();
        ResetReportState();
        ResetStagedLoadState();
        ResetWeatherState();
        ResetWeatherPages();
        // Block-in runs once per flight and has to be remembered between drawings. Without this
        // reset, one test's arrival could count as done in the next.
        ResetArrivalBlockIn();
        ResetCommPages();
        qorm::ResetCommunicator();
        // Power comes after the communicator's reset, so the reset cannot undo it.
        qorm::CommPower = 1;
        std::strcpy(Airline.ShortName, "Cascadia");
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        OpenFlight.Logno = 101;
        OpenFlight.Arrival = -1;
    }
    void TearDown() override {
        ImportTable[0].pointer = nullptr;
        sim::ResetWorld();
        DeviceEnv::TearDown();
    }

    // Selects the page anew before drawing. Tests that only want a redraw of the page already
    // shown call qorm::RenderPage themselves.
    static void Render(int page) {
        SetPage(page);
        qorm::RenderPage();
    }
    // A simulator variable the pages read, e.g. Sim("RADIO HEIGHT", 5000, "feet").
    static void Sim(const char* name, double value, const char* unit) {
        sim::SetVar('A', name, 0, value, unit);
    }

    // The visible items from row |from| on, one line each: row, start
    // column, colour code and text.
    static std::string Items(int from = 1) {
        std::string out;
        for (int i = 0; i < qorm::CommScreen.count; ++i) {
            const DisplayItem& it = qorm::CommScreen.items[i];
            // Hidden items stay in the list but are not on the screen, so this and the two
            // searches below pass over them.
            if (it.colour == ColourHidden || it.row < from) continue;
            char line[96];
            std::snprintf(line, sizeof line, "%2d %2d c%d %s\n", it.row, it.column, it.colour, it.text);
            out += line;
        }
        return out;
    }
    // The whole text must match, including leading and trailing blanks. The pointer leads into the
    // live screen list, so it should be used before the next drawing; null means that no visible
    // item has this text.
    static const DisplayItem* Find(const std::string& text) {
        for (int i = 0; i < qorm::CommScreen.count; ++i) {
            const DisplayItem& it = qorm::CommScreen.items[i];
            if (it.colour != ColourHidden && text == it.text) return &it;
        }
        return nullptr;
    }
    static bool Contains(const std::string& part) {
        for (int i = 0; i < qorm::CommScreen.count; ++i) {
            const DisplayItem& it = qorm::CommScreen.items[i];
            if (it.colour != ColourHidden && std::string(it.text).find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    // F1..F10 as "1..9,0" digits of the enabled keys.
    static std::string KeysOn() {
        std::string out;
        // The flags are indexed from 1, and F10 becomes 0 through the remainder: F1, F9 and F10
        // enabled give "190".
        for (int k = 1; k <= 10; ++k)
            if (qorm::KeyEnableFlags[k]) out += std::to_string(k % 10);
        return out;
    }
    std::size_t Count(const std::string& text) const {
        const std::string log = LogText();
        std::size_t n = 0;
        // The search goes on one character after each hit, so overlapping occurrences would be
        // counted too.
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }
};
