// A device gauge as far as the module sees one: the GetData export. It
// reaches the host only through the panel services it is handed.
#include <cstdint>
#include <cstring>

#include "platform/panel/gauge.h"

extern "C" {
panel::PanelServices* Panels = nullptr;
panel::ImportEntry ImportTable[2] = {{panel::IMPORT_PANELS, nullptr}, {0, nullptr}};

void GetData(int32_t* keyboardCaptured, int32_t* stage, int32_t* deviceOn, int32_t* flightNumber,
             int32_t* flightSequence, char* airline, char* aircraftType, char* currentAirport, char* destination) {
    double captured = 0;
    if (Panels) Panels->execute_calculator_code("(L:TEST_KEYBOARD_CAPTURED,number)", &captured, nullptr, nullptr);
    *keyboardCaptured = static_cast<int32_t>(captured);
    double deviceOff = 0;
    if (Panels) Panels->execute_calculator_code("(L:TEST_DEVICE_OFF,number)", &deviceOff, nullptr, nullptr);
    *stage = 3;
    *deviceOn = deviceOff != 0 ? 0 : 1;
    *flightNumber = 417;
    *flightSequence = 0;
    // The engine copies its 64-byte airline field whole.
    char name[64];
    std::memset(name, 'A', sizeof name);
    name[63] = '\0';
    std::memcpy(airline, name, sizeof name);
    std::strcpy(aircraftType, "B738");
    std::strcpy(currentAirport, "KSEA");
    std::strcpy(destination, "KPDX");
}
}
