#pragma once
// The airport table rebuild through the two outside scanners: the runway
// extractor (Makerwys.exe, in the MakeRunways folder) and the product's
// scenery scanner (RidazezUzirezo.exe, in Skyhollow\bin), which writes
// Config\airports.cfg.
#include "platform/win/types.h"

// answer is a message-box result: 6 (Yes) or 1 (OK, a checked box) runs
// MakeRunways before the scanner, any other value the scanner only. 1 when
// the scanner ran and ended normally (the airport table is then marked
// unloaded so the next lookup reads the new file), 0 otherwise.
int LastDitchRecoveryOfFSRoot(int answer);

// The rebuild offer (OK/Cancel, under caption) and then the MakeRwys
// question: 1 after a rebuild, 0 when it was not made or failed, -1 when the
// pilot cancelled the offer.
int AirportRebuildOffer(win::HWND owner, const char* caption);
