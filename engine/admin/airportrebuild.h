#pragma once
// The airport table rebuild through the two outside scanners: the runway
// extractor (Makerwys.exe, in the MakeRunways folder) and the product's
// scenery scanner (RidazezUzirezo.exe, in Skyhollow\bin), which writes
// Config\airports.cfg.

// answer is a message-box result: 6 (Yes) or 1 (OK, a checked box) runs
// MakeRunways before the scanner, any other value the scanner only. 1 when
// the scanner ran and ended normally (the airport table is then marked
// unloaded so the next lookup reads the new file), 0 otherwise.
int LastDitchRecoveryOfFSRoot(int answer);
