/*
 * Holds the station table; a reset empties the rows, header and level altitudes together.
 */
#include "engine/state/windsaloft.h"

#include <cstring>

WindsStationTableState WindsStationTable;

void ResetWindsStationTable() {
    std::memset(&WindsStationTable, 0, sizeof WindsStationTable);
}
