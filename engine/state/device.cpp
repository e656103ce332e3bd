/*
 * Holds the device's global records and puts them back to their start values, together with the
 * weather page, airport selection and revision records. The reset zeroes a record first and then
 * sets the fields that do not start at 0, so that order must stay. A file-scope object runs the
 * same reset during static initialisation.
 */
#include "engine/state/device.h"

#include "engine/state/airportselect.h"
#include "engine/state/revisions.h"
#include "engine/state/weatherpages.h"

#include <cstring>

DisplayListState DisplayList;
DisplayListState DrawnList;
int32_t ChecklistOverridable;
char DataSourceLabel[8];
PageEngineState Pages;
EnvironmentInputs Environment;
DeviceShellState DeviceShell;
ScratchpadState Scratchpad;
MessageQueueState MessageQueue;
CurrentMessageState PopupMessage;
DelayedReplyState DelayedReply;
FunctionKeyState FunctionKeys;

void ResetDeviceState() {
    ResetWeatherPages();
    ResetAirportSelect();
    ResetRevisionState();
    std::memset(&DisplayList, 0, sizeof DisplayList);
    std::memset(&DrawnList, 0, sizeof DrawnList);
    ChecklistOverridable = 0;
    DataSourceLabel[0] = '\0';

    std::memset(&Pages, 0, sizeof Pages);
    Pages.PageId = -1;
    Pages.KeyMapsChanged = 1;
    Pages.AirlineMode = 1;
    // Clears the ice values too, which ResetEmergencyState leaves alone.
    std::memset(&Environment, 0, sizeof Environment);

    std::memset(&DeviceShell, 0, sizeof DeviceShell);
    DeviceShell.SoundOk = 1;
    DeviceShell.MenuReturnPage = -1;
    DeviceShell.PreviousPage = -1;
    DeviceShell.SecondReturnPage = -1;
    DeviceShell.LargeFontHeight = 18;
    DeviceShell.LargeFontWidth = 10;

    std::memset(&Scratchpad, 0, sizeof Scratchpad);
    std::memset(&MessageQueue, 0, sizeof MessageQueue);
    std::memset(&PopupMessage, 0, sizeof PopupMessage);
    std::memset(&DelayedReply, 0, sizeof DelayedReply);

    // One -1 for each return page, in place of a memset; a field added without its own value here
    // would start at 0.
    FunctionKeys = {-1, -1, -1, -1, -1, -1, -1};
}

namespace {
struct InitialDevice {
    InitialDevice() { ResetDeviceState(); }
} initialDevice;
} // namespace
