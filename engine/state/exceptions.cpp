/*
 * Zeroes the airport corrections and the NOTAM list; Count 0 marks each empty.
 */
#include "engine/state/exceptions.h"

#include <cstring>

ExceptionsTableState ExceptionsTable;
NotamListState NotamList;

void ResetExceptionsState() {
    std::memset(&ExceptionsTable, 0, sizeof ExceptionsTable);
    std::memset(&NotamList, 0, sizeof NotamList);
}
