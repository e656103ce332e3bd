#pragma once
// The airport table rebuild through the two outside scanners: the runway
// extractor (Makerwys.exe, in the MakeRunways folder) and the product's
// scenery scanner (RidazezUzirezo.exe, in Skyhollow\bin), which writes
// Config\airports.cfg.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/types.h"

// Starts argv[0] with argv[1..] as its arguments in `folder` (null: the
// current folder) and waits for it, at most waitMs. 1 started and ended
// (its code in *code), 0 it could not be started, -1 still running when the
// wait ran out (it is left running).
int RunAndWait(const std::vector<std::string>& argv, const char* folder, uint32_t* code,
               uint32_t waitMs = 0xFFFFFFFF);

// answer is a message-box result: 6 (Yes) or 1 (OK, a checked box) runs
// MakeRunways before the scanner, any other value the scanner only. 1 when
// the scanner ran and ended normally (the airport table is then marked
// unloaded so the next lookup reads the new file), 0 otherwise.
int LastDitchRecoveryOfFSRoot(int answer);

// The rebuild offer (OK/Cancel, under caption) and then the MakeRwys
// question: 1 after a rebuild, 0 when it was not made or failed, -1 when the
// pilot cancelled the offer.
int AirportRebuildOffer(win::HWND owner, const char* caption);
