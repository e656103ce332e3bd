/*
 * Writes and reads the body of a flight save by walking the rows of SaveRows, with one Walker
 * serving both directions so that the two cannot differ in order. A walk has a sink when it
 * writes; otherwise it takes bytes from memory and stores them only if asked. Groups repeat as
 * often as a count met earlier in the same walk says. WriteSaveBody and ReadSaveBody both set the
 * shared SaveLeg before they start, so walks must not overlap. A restore reads twice: once to
 * check and learn the leg, then once to store.
 */
#include "engine/persistence/savestream.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/persistence/savetable.h"
#include "engine/simlink/simaction.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/persistence.h"
#include "engine/state/worldinputs.h"
#include "platform/win/byteorder.h"

namespace {

constexpr int LegSeqRow = 853;
constexpr int FieldKeyStride = 64;   // more fields than any row has

// Gives each field of a row its own slot, with fields numbered from 1: row 853, field 1 is 853 *
// 64 + 1 = 54593. A field number of 64 or more would run into the next row's slots.
int FieldKey(int row, int field) { return row * FieldKeyStride + field; }

// Index of the End closing each Begin, and the fields whose values are
// counts of a later group.
struct TableIndex {
    std::vector<int> match;
    std::vector<char> isCount;
    // The stack of open groups pairs each End with the latest unclosed Begin, so nested groups
    // match correctly. Rows that are not a Begin keep -1.
    TableIndex() : match(SaveRowCount, -1), isCount(FieldKey(SaveLastBodyRow + 1, 0), 0) {
        std::vector<int> open;
        for (int k = 0; k < SaveRowCount; ++k) {
            const SaveRow& r = SaveRows[k];
            if (r.kind == SaveKind::Begin) {
                open.push_back(k);
                if (r.countRow > 0) isCount[FieldKey(r.countRow, r.countField)] = 1;
            } else if (r.kind == SaveKind::End && !open.empty()) {
                match[open.back()] = k;
                open.pop_back();
            }
        }
    }
};
const TableIndex& Index() {
    // Built on the first call and shared by all later walks.
    static const TableIndex index;
    return index;
}

struct Walker {
    // writing
    SaveSink* sink = nullptr;
    // reading
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    bool apply = false;
    // Rows for which this returns true are read and counted but not stored; null exempts none.
    bool (*keep)(int) = nullptr;
    int lastRow = SaveLastBodyRow;

    int fields = 0;
    int leg = 0;
    const char* fault = nullptr;
    int faultRow = 0;
    int row = -1;
    int fieldInRow = 0;
    // Count values met so far in this walk, by FieldKey. A count must come before its group in the
    // table; until it is met it reads as 0.
    std::vector<int> counts = std::vector<int>(FieldKey(SaveLastBodyRow + 1, 0), 0);

    bool writing() const { return sink != nullptr; }

    bool Fail(const char* why, int r) {
        // Only the first fault is kept, so the report names the cause and not a consequence. The
        // false result lets callers return the call directly.
        if (!fault) {
            fault = why;
            faultRow = r;
        }
        return false;
    }

    bool Emit(const uint8_t* b, size_t n, int r) {
        if (!sink->Put(b, n)) return Fail("write failed", r);
        return true;
    }
    const uint8_t* Take(size_t n, int r) {
        // Comparing with the bytes left avoids an overflow in pos + n. It relies on pos never
        // exceeding size, which the caller must ensure for the starting position.
        if (size - pos < n) {
            Fail("the file ends early", r);
            return nullptr;
        }
        const uint8_t* p = data + pos;
        pos += n;
        return p;
    }
    bool Store(int r) const { return apply && !(keep && keep(r)); }

    // One field of a row at place (nullptr: reserved).
    bool Field(const SaveRow& e, uint8_t* place, int depth) {
        const int r = e.row;
        // Stations and records travel as one block and are left out of the field count. The count
        // must come out the same in writing and reading, because the trailer is compared with it.
        if (e.kind != SaveKind::Station && e.kind != SaveKind::Record) {
            ++fields;
            if (depth == 0) ++fieldInRow;
        }
        uint8_t b[FlightRecordSize];
        const int n = SaveStreamSize(e.kind);
        if (e.kind == SaveKind::Text) {
            if (writing()) {
                // Limited to room - 1, so a text that fills its place without a terminator is cut
                // and still passes the length check on reading. "KJFK" becomes the length 4 and
                // four bytes, with no terminator.
                const size_t len = place ? strnlen(reinterpret_cast<const char*>(place), e.room - 1) : 0;
                win::PutU16(b, static_cast<uint32_t>(len));
                if (!Emit(b, 2, r)) return false;
                return len == 0 || Emit(place, len, r);
            }
            const uint8_t* p = Take(2, r);
            if (!p) return false;
            const size_t len = win::GetU16(p);
            // The room includes the terminator: a place of 5 takes at most 4 characters. Reserved
            // texts have no place and may have any length.
            if (place && len >= static_cast<size_t>(e.room)) return Fail("a text is longer than its place", r);
            const uint8_t* t = Take(len, r);
            if (!t) return false;
            if (place && Store(r)) {
                std::memcpy(place, t, len);
                place[len] = 0;
            }
            return true;
        }
        if (writing()) {
            // A reserved field goes out as zeros at its full size, which keeps the following
            // fields at their positions.
            std::memset(b, 0, sizeof b);
            if (place) {
                switch (e.kind) {
                case SaveKind::I8: b[0] = place[0]; break;
                case SaveKind::I16: { uint16_t v; std::memcpy(&v, place, 2); win::PutU16(b, v); break; }
                case SaveKind::I32: { int32_t v; std::memcpy(&v, place, 4); win::PutI32(b, v); break; }
                case SaveKind::F32: { float v; std::memcpy(&v, place, 4); win::PutF32(b, v); break; }
                case SaveKind::F64: { double v; std::memcpy(&v, place, 8); win::PutF64(b, v); break; }
                // Stored in four bytes, so precision is lost: 0.1 comes back as about
                // 0.10000000149.
                case SaveKind::F64AsF32: { double v; std::memcpy(&v, place, 8); win::PutF32(b, static_cast<float>(v)); break; }
                case SaveKind::IntPair: {
                    int32_t v[2];
                    std::memcpy(v, place, 8);
                    win::PutI32(b, v[0]);
                    win::PutI32(b + 4, v[1]);
                    break;
                }
                case SaveKind::Station: EncodePayloadStation(*reinterpret_cast<const FsuipcStation*>(place), b); break;
                case SaveKind::Record: EncodeFlightRecord(*reinterpret_cast<const FlightRecord*>(place), b); break;
                default: break;
                }
            }
            if (e.kind == SaveKind::I32 && depth == 0) {
                const int key = FieldKey(r, fieldInRow);
                // Remembered from the bytes being written, so the group that follows has exactly
                // as many elements as the reader will expect.
                if (Index().isCount[key]) counts[key] = win::GetI32(b);
            }
            return Emit(b, n, r);
        }
        const uint8_t* p = Take(n, r);
        if (!p) return false;
        if (e.kind == SaveKind::I32 && depth == 0) {
            const int key = FieldKey(r, fieldInRow);
            if (Index().isCount[key]) counts[key] = win::GetI32(p);
            // Reported to the caller, which passes it to the storing pass, where SaveLeg has to be
            // set before the first row.
            if (r == LegSeqRow) leg = ManifestLegOf(win::GetI32(p));
        }
        // The bytes are already taken and any count is noted, so skipping the store does not shift
        // later rows.
        if (!place || !Store(r)) return true;
        switch (e.kind) {
        case SaveKind::I8: place[0] = p[0]; break;
        case SaveKind::I16: { const uint16_t v = win::GetU16(p); std::memcpy(place, &v, 2); break; }
        case SaveKind::I32: { const int32_t v = win::GetI32(p); std::memcpy(place, &v, 4); break; }
        case SaveKind::F32: { const float v = win::GetF32(p); std::memcpy(place, &v, 4); break; }
        case SaveKind::F64: { const double v = win::GetF64(p); std::memcpy(place, &v, 8); break; }
        case SaveKind::F64AsF32: { const double v = win::GetF32(p); std::memcpy(place, &v, 8); break; }
        case SaveKind::IntPair: {
            const int32_t v[2] = {win::GetI32(p), win::GetI32(p + 4)};
            std::memcpy(place, v, 8);
            break;
        }
        case SaveKind::Station: DecodePayloadStation(p, reinterpret_cast<FsuipcStation*>(place)); break;
        case SaveKind::Record: DecodeFlightRecord(p, *reinterpret_cast<FlightRecord*>(place)); break;
        default: break;
        }
        return true;
    }

    // Rows [from, to) of the table for group elements i, j; false stops the walk.
    bool Run(int from, int to, int depth, int i, int j) {
        for (int k = from; k < to; ++k) {
            const SaveRow& e = SaveRows[k];
            // Ends the walk as a success, which is how the shorter previous format is read with
            // the same table.
            if (e.row > lastRow) return true;
            // Several table entries may share a row number; field numbering runs on through them
            // and restarts only when the number changes.
            if (depth == 0 && e.row != row) {
                row = e.row;
                fieldInRow = 0;
            }
            if (e.kind == SaveKind::Begin) {
                const int end = Index().match[k];
                int n = e.fields;
                // A count of 3 with a bias of 1 gives 4 elements. Without a count row, the Begin's
                // own fields value is the fixed number of repeats.
                if (e.countRow > 0) n = counts[FieldKey(e.countRow, e.countField)] + e.bias;
                if (n < 0) n = 0;
                // Checked before any element is visited, in both directions, so no place is asked
                // for beyond the list's capacity.
                if (n > e.capacity) return Fail("a count is beyond the room of its list", e.row);
                for (int el = 0; el < n; ++el) {
                    if (!Run(k + 1, end, depth + 1, depth == 0 ? el : i, depth == 1 ? el : j)) return false;
                }
                // Continues behind the group's End, also when the group had no elements.
                k = end;
                continue;
            }
            if (e.kind == SaveKind::End) continue;
            // Places are only touched when the walk writes or stores.
            const bool touch = writing() || Store(e.row);
            uint8_t* base = touch && e.place ? static_cast<uint8_t*>(e.place(i, j)) : nullptr;
            const bool reserved = e.place == nullptr;
            for (int f = 0; f < e.fields; ++f) {
                uint8_t* place = base ? base + f * SaveStateSize(e.kind) : nullptr;
                // A text read without its place still has to fit the place's room.
                if (!touch && !reserved && e.kind == SaveKind::Text) {
                    if (!CheckText(e)) return false;
                    continue;
                }
                if (!Field(e, place, depth)) return false;
            }
        }
        return true;
    }

    // A text read while checking: its length must fit the room of its place.
    bool CheckText(const SaveRow& e) {
        ++fields;
        const uint8_t* p = Take(2, e.row);
        if (!p) return false;
        const size_t len = win::GetU16(p);
        // Rows that keep holds back are exempt, since their text is not stored.
        if (!(keep && keep(e.row)) && len >= static_cast<size_t>(e.room)) return Fail("a text is longer than its place", e.row);
        return Take(len, e.row) != nullptr;
    }
};

} // namespace

// Keeps the leg a valid index: -1 gives 0, and ManifestLegMax or more gives the last leg.
int ManifestLegOf(int legSeq) { return std::clamp(legSeq, 0, ManifestLegMax - 1); }

// The number of fields is set on failure too, and its pointer must not be null; fault and faultRow
// may be.
bool WriteSaveBody(SaveSink& sink, int* fields, const char** fault, int* faultRow) {
    Walker w;
    w.sink = &sink;
    SaveLeg = ManifestLegOf(CurrentFlight.LegSeq);
    const bool ok = w.Run(0, SaveRowCount, 0, 0, 0);
    *fields = w.fields;
    if (fault) *fault = w.fault;
    if (faultRow) *faultRow = w.faultRow;
    return ok;
}

// With apply set, a fault midway leaves the rows before it already stored, which is why
// RestoreFlight first runs a pass without it. On failure end is -1 and fields tells how far the
// walk came.
SaveReadResult ReadSaveBody(const uint8_t* data, size_t size, size_t pos, int lastRow, bool apply, int leg,
                            bool (*keep)(int row)) {
    Walker w;
    w.data = data;
    w.size = size;
    w.pos = pos;
    w.apply = apply;
    w.keep = keep;
    w.lastRow = lastRow;
    SaveLeg = ManifestLegOf(leg);
    const bool ok = w.Run(0, SaveRowCount, 0, 0, 0);
    SaveReadResult r;
    r.end = ok ? static_cast<long>(w.pos) : -1;
    r.fields = w.fields;
    r.leg = w.leg;
    r.fault = w.fault;
    r.faultRow = w.faultRow;
    return r;
}
