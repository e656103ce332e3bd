/*
 * Keeps the communicator pages' single record and zeroes it, which empties its texts.
 */
#include "engine/state/commpages.h"

#include <cstring>

CommPagesState CommPages;

void ResetCommPages() { std::memset(&CommPages, 0, sizeof CommPages); }
