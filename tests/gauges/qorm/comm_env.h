#pragma once
// The communicator under test: the device's fixture (records reset, a
// scratch C: drive, a fixed virtual clock at 2024-06-03 14:20Z) with the
// communicator installed and powered, and the page records it reads
// emptied. Screens are compared as item lists, one "row col colour |text|"
// line per item in list order.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/device/device_env.h"
#include "engine/device/pages.h"
#include "gauges/frame/frame.h"
#include "platform/panel/services.h"
#include "platform/sim/world.h"
#include "engine/state/aircraft.h"
#include "engine/state/commpages.h"
#include "engine/state/departure.h"
#include "engine/state/emergency.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/planning.h"
#include "engine/state/weatherpages.h"
#include "gauges/qorm/screen.h"

class CommEnv : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        qorm::ResetCommunicator();
        ResetCommPages();
        std::memset(&Plane, 0, sizeof Plane);
        std::memset(&AcConfig, 0, sizeof AcConfig);
        std::memset(&Logbook, 0, sizeof Logbook);
        std::memset(&LegTable, 0, sizeof LegTable);
        std::memset(&DeparturePages, 0, sizeof DeparturePages);
        std::memset(&FailureTest, 0, sizeof FailureTest);
        std::memset(&OpenFlight, 0, sizeof OpenFlight);
        std::memset(&WeatherPages, 0, sizeof WeatherPages);
        Schedule.Count = 0;
        Monitor.OnGround = 1;
        Monitor.FerryFlight = 0;
        qorm::CommPower = 1;
        PopupMessage = CurrentMessageState{};
        // The gauge reads the simulator through the panel's services.
        sim::ResetWorld();
        panel::ResetPanelServices();
        ImportTable[0].pointer = panel::Services();
    }
    void TearDown() override {
        ImportTable[0].pointer = nullptr;
        sim::ResetWorld();
        DeviceEnv::TearDown();
    }

    // The page drawn afresh.
    static std::string Render(int page) {
        SetPage(page);
        qorm::RenderPage();
        return Items();
    }
    static std::string Items() {
        std::string out;
        for (int i = 0; i < qorm::CommScreen.count; ++i) {
            const DisplayItem& it = qorm::CommScreen.items[i];
            char line[96];
            std::snprintf(line, sizeof line, "%2d %2d %2d |%s|\n", it.row, it.column, it.colour, it.text);
            out += line;
        }
        return out;
    }
    // The texts of the visible items, one per line.
    static std::string Texts() {
        std::string out;
        for (int i = 0; i < qorm::CommScreen.count; ++i)
            if (qorm::CommScreen.items[i].colour >= 0) out += std::string(qorm::CommScreen.items[i].text) + "\n";
        return out;
    }
    static const DisplayItem* Find(const char* text) {
        for (int i = 0; i < qorm::CommScreen.count; ++i)
            if (std::strcmp(qorm::CommScreen.items[i].text, text) == 0) return &qorm::CommScreen.items[i];
        return nullptr;
    }
    // F1..F10 enabled, as "1 2 9".
    static std::string EnabledKeys() {
        std::string out;
        for (int k = 1; k <= 10; ++k)
            if (qorm::KeyEnableFlags[k] == 1) out += (out.empty() ? "" : " ") + std::to_string(k);
        return out;
    }
};
