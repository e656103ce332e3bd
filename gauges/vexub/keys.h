#pragma once
// The device gauge's input: the click zones of the face and the keys of
// the captured keyboard (gauges/frame/keyboard.h).
#include <cstdint>

#include "gauges/frame/keyboard.h"
#include "platform/panel/gauge.h"

// The ACARS gauge's click-zone table: a parent, 71 child zones, the end of
// the parent and the end of the table.
constexpr int AcarsZoneCount = 71;
extern panel::ClickZone AcarsZones[AcarsZoneCount + 3];

// One key at a pre-update while the keyboard is captured.
void TakeCapturedKey();
