// The dispatch message and uplink slots as the monitor runs them each frame.
#include <cstdint>

#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"

namespace legacy {

namespace {

// Runs two one-slot timers, each stepped once a frame: a message that takes over the screen after
// its delay and gives it back after its hold, and an uplink that becomes such a message once its
// own delay is over. Both count frames in their slot and compare through Elapsed. It multiplies in
// 64 bits so large second counts cannot overflow, and it wants strictly more frames: 2 seconds
// pass at frame 37, 0 seconds at frame 1.
bool Elapsed(int32_t counter, int32_t seconds) {
    return static_cast<int64_t>(counter) > static_cast<int64_t>(seconds) * FramesPerSecond;
}

} // namespace

void DispatchMessageStep() {
    if (Message.Pending != 1) return;
    if (Message.Counter < INT32_MAX) ++Message.Counter;
    if (!Message.Shown) {
        if (!Elapsed(Message.Counter, Message.DelaySeconds)) return;
        Message.SavedPage = Pages.CurrentPage;
        Message.Counter = 0;
        ClearScreen(MessagePage);
        if (Message.HoldCode == HoldUntilAcknowledged) {
            DrawHeader(0, "Message", MessageAckPage);
            AddDisplayText(11, -1, "F1=Acknowledge", ClassBlue);
            SetLskEnables(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1);
        } else {
            SetLskEnables(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1);
        }
        AddPlainText(4, -1, Message.Title);
        AddPlainText(5, -1, Message.Line1);
        AddPlainText(6, -1, Message.Line2);
        Pages.CurrentPage = MessageAckPage;
        Screen.Live = 1;
        Message.Shown = 1;
        Screen.Dirty = 1;
        return;
    }
    if (!Elapsed(Message.Counter, Message.HoldCode)) return;
    // Shown has to be down before RenderPage, which returns early while it is set, and CurrentPage
    // has to be restored first so the interrupted page is redrawn.
    Message.Pending = 0;
    Message.Shown = 0;
    Message.Counter = 0;
    Pages.CurrentPage = Message.SavedPage;
    RenderPage();
}

void DispatchUplinkStep() {
    if (Uplink.Pending != 1) return;
    if (Uplink.Counter < INT32_MAX) ++Uplink.Counter;
    if (!Elapsed(Uplink.Counter, Uplink.DelaySeconds)) return;
    Uplink.Counter = 0;
    Uplink.Pending = 0;
    QueueMessage("Message from Dispatch:", Uplink.Line1, Uplink.Line2, 0, HoldUntilAcknowledged);
    PAS("alert.wav", 0, 0);
    UplinkAction(Uplink.Type, Uplink.Value);
}

} // namespace legacy
