#pragma once
// The device with a page shown and its keys read back.
#include <cstring>
#include <string>
#include <vector>

#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/pages.h"
#include "engine/simlink/vars.h"
#include "engine/state/device.h"
#include "engine/state/monitor.h"

class SpecialEnv : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ClearStandInVars();
        std::memset(&Monitor, 0, sizeof Monitor);
        Pages.DeviceOn = 1;
        Pages.AirlineMode = 1;
    }
    void TearDown() override {
        ClearStandInVars();
        DeviceEnv::TearDown();
    }
    static void Show(int page) { GoToPage(page); }
    static int Key(int index) { return Pages.LskActionMap.lsk[index]; }   // 0..5 L1..L6, 6..11 R1..R6
    static int Slot(int index) { return Pages.LskActionMap.slots[index]; }
    static const DisplayItem* Item(const std::string& text) {
        for (int i = 0; i < DisplayList.count; ++i)
            if (DisplayList.items[i].colour != ColourHidden && text == DisplayList.items[i].text)
                return &DisplayList.items[i];
        return nullptr;
    }
    // Answers -99 when the text is absent and also when it is there only in the hidden colour.
    static int ColourOf(const std::string& text) {
        const DisplayItem* it = Item(text);
        return it ? it->colour : -99;
    }
};
