// The release text the viewer shows and the module's release approval.
#include "engine/admin/dispatchplan.h"

ReleaseViewState ReleaseView = {{}, 0, -1, -1, -1};

// The Administrator program has no release switch; the module links its own.
[[gnu::weak]] int ReleaseApprovedSwitch() { return -1; }
[[gnu::weak]] void SetReleaseApprovedSwitch(int) {}
[[gnu::weak]] int DeviceHoldsFlight() { return 0; }

void ApproveShownRelease() {
    if (ReleaseApprovedSwitch() < 0) return;
    SetReleaseApprovedSwitch(1);
    ReleaseView.ApprovedFlight = ReleaseView.FlightNumber;
}
