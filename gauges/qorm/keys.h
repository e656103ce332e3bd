#pragma once
// The communicator's input: the 14 click zones of its face and the keys of
// the captured keyboard, which also type into the airport entry field.
#include <cstdint>

#include "gauges/frame/keyboard.h"
#include "platform/panel/gauge.h"

namespace qorm {

// A parent, 14 child zones, the end of the parent and the end of the table.
constexpr int AcarsZoneCount = 14;
extern panel::ClickZone AcarsZones[AcarsZoneCount + 3];

// Key codes of the keyboard map beside the characters.
constexpr int KeyLeft = 257;
constexpr int KeyRight = 258;
constexpr int KeyBackspace = 264;
constexpr int KeyEnter = 275;
// The page whose entry field the keyboard types into.
constexpr int EntryPage = 54;

// One key code as the captured keyboard delivers it.
void CommKey(int code);
// One key at a pre-update while the keyboard is captured.
void TakeCommKey();
// The keyboard-capture zone: the frame's toggle, and the lamps redrawn.
int OnCommKeyboardToggle(panel::PixPoint* point, uint32_t flags);

} // namespace qorm
