/*
 * Holds the start-up record, all zeros at program start and after a reset.
 */
#include "engine/state/adminstart.h"

AdminStartState AdminStart;

void ResetAdminStart() { AdminStart = AdminStartState{}; }
