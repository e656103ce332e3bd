#pragma once
// Walks the save body rows (savetable.h): the writer turns the engine state
// into the stream through a sink, the reader checks a stream held in memory
// and, once it is known whole, stores it into the engine state.
#include <cstddef>
#include <cstdint>

// Takes the stream's bytes one typed field (or raw record) at a time.
class SaveSink {
public:
    virtual ~SaveSink() = default;
    virtual bool Put(const uint8_t* bytes, size_t n) = 0;
};

// Writes the body rows 5..1029 from the engine state; *fields counts the
// typed fields written. False when the sink refused a write or a count in
// the state lies beyond the room of its list (*fault says which).
bool WriteSaveBody(SaveSink& sink, int* fields, const char** fault, int* faultRow);

struct SaveReadResult {
    long end;             // position after the last row read; -1 refused
    int fields;           // typed fields read
    int leg;              // leg index found at LEG_SEQ (0..6)
    const char* fault;    // why it was refused
    int faultRow;
};

// Reads rows 5..lastRow from data[pos..size). With apply false nothing is
// stored; with apply true every field goes to its place, manifest lines to
// the given leg, and rows for which keep(row) is true are read but left.
SaveReadResult ReadSaveBody(const uint8_t* data, size_t size, size_t pos, int lastRow, bool apply, int leg,
                            bool (*keep)(int row));

// The leg index a LEG_SEQ value names in the manifest lists.
int ManifestLegOf(int legSeq);
