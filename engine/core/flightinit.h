#pragma once
// The flight initialisation: from a read configuration to readiness for a
// flight at the current airport. Each step leaves a numbered "IA(n)" marker
// in the program log.

// Returns 0 once the chosen device page has been rendered.
int IA();
