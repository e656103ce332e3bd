#pragma once
// The extended airline log: one 66-byte little-endian record per logbook
// record, no header, at most ExtendedLogMax records, in
// "<data folder><airline>_<pilot>.xlog". The table lives in ExtendedLog
// (engine/state/persistence.h).
#include <cstdint>

#include "engine/state/persistence.h"

constexpr int ExtendedLogRecordSize = 66;

void EncodeExtendedRecord(const ExtendedLogRecord& r, uint8_t out[ExtendedLogRecordSize]);
void DecodeExtendedRecord(const uint8_t in[ExtendedLogRecordSize], ExtendedLogRecord& r);

// A value stored into one of the record's 16-bit fields: above 65535 it is
// kept at 65535 (below 0 at 0) with a log line naming the field.
uint16_t SaturateExtendedField(int64_t value, const char* field, int32_t logno);

// 0 read; -7 not opened; -10 a 4097th record (4096 stay loaded). When the
// file is missing, the name used before the file had its own extension
// ("<airline>_<pilot>.log") is read once instead.
int LoadLogExtended();
// 0 written; -1 not needed (no route network or nothing loaded); -2 not
// written (the old file stays whole).
int WriteLogExtended();
// mode 1 clears the computed fields of records start..last, 0 drops them.
// The new count, or -1 when start is not below the count.
int ClearExtendedLog(int start, int mode);
// 1 when record index was removed and the later ones moved down, else 0.
int DeleteExtendedRecord(int index);

// Windows paths of the file and of its former name; empty when the airline
// name could lead out of the data folder.
void ExtendedLogPath(char* out, int size);
void ExtendedLogOldPath(char* out, int size);
