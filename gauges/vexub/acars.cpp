/*
 * Supplies the panel gauge that shows the device: its image elements, its header and the callback
 * through which the panel runs it. At a pre-update the callback readies the screen, sets the lamps
 * by hiding or showing elements, draws, checks the link and last takes a captured key. Screen and
 * lamps share one element chain, and the flag functions step along it from element 0.
 */
#include "gauges/vexub/acars.h"

#include "engine/core/log.h"
#include "engine/device/capture.h"
#include "engine/device/pages.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/connect.h"
#include "engine/state/device.h"
#include "engine/state/simkind.h"
#include "gauges/frame/acarsgauge.h"
#include "gauges/frame/binding.h"
#include "gauges/frame/frame.h"
#include "gauges/frame/crashcheck.h"
#include "gauges/vexub/keys.h"
#include "gauges/vexub/screen.h"
#include "platform/panel/elementchain.h"

namespace {

struct ImageRow {
    int resource, width, height, x, y;
    uint32_t flags;
};
// Elements 2 to 13 are the communicator's lamps; the device keeps them
// hidden.
constexpr ImageRow AcarsImages[AcarsElementCount] = {
    {2615, 368, 572, 0, 0, 0x05},   {2616, 264, 210, 51, 33, 0x26}, {2602, 32, 30, 252, 215, 0x07},
    {2603, 28, 28, 43, 216, 0x07},  {2604, 28, 27, 43, 246, 0x07},  {2605, 28, 27, 73, 216, 0x07},
    {2606, 28, 27, 73, 246, 0x07},  {2607, 28, 27, 103, 216, 0x07}, {2608, 28, 27, 103, 246, 0x07},
    {2609, 28, 27, 133, 216, 0x07}, {2610, 28, 27, 133, 246, 0x07}, {2611, 28, 27, 163, 216, 0x07},
    {2612, 28, 27, 163, 246, 0x07}, {2614, 32, 30, 251, 246, 0x07}, {2617, 36, 25, 286, 305, 0x07},
    {2619, 279, 5, 47, 238, 0x07},  {2620, 11, 31, 338, 393, 0x07},
};

panel::ElementChain<AcarsElementCount> Acars(AcarsImages);

// An n of 0 gives e itself; a negative n skips the loop and gives null, as does a chain that ends
// before n steps.
panel::ElementHeader* ElementAfter(panel::ElementHeader* e, int n) {
    for (int i = 0; e && i < n; ++i) e = e->next ? e->next[0] : nullptr;
    return n >= 0 ? e : nullptr;
}

void ShowElement(int index, bool shown) {
    if (shown) ClearElementFlags(AcarsElement(0), index, panel::IMAGE_HIDDEN);
    else SetElementFlags(AcarsElement(0), index, panel::IMAGE_HIDDEN);
}

bool AnyMessageUnread() {
    // The count is held to 0..MessageQueueStorage so that the loop stays inside the entries array
    // whatever the queue reports.
    const int n = MessageQueue.count < 0 ? 0 : (MessageQueue.count > MessageQueueStorage ? MessageQueueStorage
                                                                                         : MessageQueue.count);
    for (int i = 0; i < n; ++i)
        if (MessageQueue.entries[i].unread) return true;
    return false;
}

} // namespace

void SetElementFlags(panel::ElementHeader* first, int n, uint32_t flags) {
    if (panel::ElementHeader* e = ElementAfter(first, n)) e->imageFlags |= flags;
}

void ClearElementFlags(panel::ElementHeader* first, int n, uint32_t flags) {
    if (panel::ElementHeader* e = ElementAfter(first, n)) e->imageFlags &= ~flags;
}

void AcarsLamps() {
    for (int i = 2; i <= 13; ++i) ShowElement(i, false);
    ShowElement(14, DeviceShell.ExecLamp != 0);
    ShowElement(15, false);
    ShowElement(16, AnyMessageUnread());
}

namespace {

// The order matters: ScreenPreUpdate makes the context and fonts that ScreenDraw uses, and sets
// DisplayChanged on a new size. The key comes after the drawing, so a typed character is seen at
// the next pre-update.
void PreUpdate() {
    ScreenPreUpdate();
    AcarsLamps();
    ScreenDraw();
    LinkWatchdog();
    CountPageRefresh();
    SC();
    if (KeyboardCapture.Captured && KeyboardCapture.Device) TakeCapturedKey();
}

} // namespace

panel::ElementHeader* AcarsElement(int index) {
    // An index outside 0..16 gives null, which the flag functions accept and leave alone.
    return index >= 0 && index < AcarsElementCount ? &Acars.elements[index] : nullptr;
}

extern "C" {

panel::GaugeHeader AcarsGaugeHeader = StandardGaugeHeader("ACARS", &Acars.elements[0], 318, AcarsZones, ACARS_g_c);

void ACARS_g_c(panel::GaugeHeader*, int serviceId, uintptr_t) {
    switch (serviceId) {
    case panel::PANEL_SERVICE_PRE_INITIALIZE: AcarsPreInitialize(); break;
    case panel::PANEL_SERVICE_PRE_UPDATE: PreUpdate(); break;
    case panel::PANEL_SERVICE_PRE_DRAW: TrackedObjectRequest(); break;
    case panel::PANEL_SERVICE_DISCONNECT: AcarsDisconnect(); break;
    default: break;
    }
}

}
