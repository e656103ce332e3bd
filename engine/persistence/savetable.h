#pragma once
// The body of the flight save as one list of rows in stream order. The
// writer and the reader both walk this list, so the two can never disagree
// on an order, a kind or a repeat count.
#include <cstddef>
#include <cstdint>

enum class SaveKind : uint8_t {
    I8,        // int8
    I16,       // int16
    I32,       // int32
    F32,       // float
    F64,       // double
    F64AsF32,  // a double kept in the stream as a float
    IntPair,   // two int32 of one two-element record
    Text,      // uint16 length, then the characters
    Station,   // 48-byte payload-station record (not counted)
    Record,    // 276-byte flight record (not counted)
    Begin,     // start of a repeated group
    End,       // end of the innermost group
};

struct SaveRow {
    int16_t row;                     // position in the body, 5..1029
    SaveKind kind;
    int16_t fields;                  // consecutive fields; Begin: fixed count, 0 counted
    void* (*place)(int i, int j);    // the first field for group elements i, j; nullptr reserved
    int32_t room;                    // Text: bytes of the place, terminator included
    int16_t countRow;                // Begin with a count: the row and the field (1-based)
    int16_t countField;              //   that wrote the count earlier in the stream
    int16_t bias;                    // added to the count (a highest index gives count - 1)
    int32_t capacity;                // Begin: most elements the places hold
};

extern const SaveRow SaveRows[];
extern const int SaveRowCount;

// The leg whose manifest lines the walk reads and writes (0..6).
extern int SaveLeg;

// Copies the line count and codes of leg SaveLeg, as a restore left them,
// into the parking record, which shows the manifest to the gate finder.
void MirrorSavedManifest();

constexpr int SaveFirstBodyRow = 5;
constexpr int SaveLastBodyRow = 1029;
constexpr int SaveHeaderFields = 7;   // three version numbers, position (3), device type

// Bytes one field of a kind takes in the stream.
constexpr int SaveStreamSize(SaveKind k) {
    switch (k) {
    case SaveKind::I8: return 1;
    case SaveKind::I16: return 2;
    case SaveKind::I32: case SaveKind::F32: case SaveKind::F64AsF32: return 4;
    case SaveKind::F64: case SaveKind::IntPair: return 8;
    case SaveKind::Station: return 48;
    case SaveKind::Record: return 276;
    default: return 0;
    }
}
// Bytes one field of a kind takes in the engine state.
constexpr int SaveStateSize(SaveKind k) {
    switch (k) {
    case SaveKind::F64AsF32: return 8;
    default: return SaveStreamSize(k);
    }
}
