/*
 * Pins down, byte for byte, the records a client receives and the framing that carries them over a
 * socket. Records are made on their own or queued on a connection, and both ways must agree, with
 * zeros in the recycled room behind them. On the wire a record goes whole or as a delta against
 * the kept record of the same key. Sender and reader each hold a RecordCache, and both must see
 * the same records in the same order, or a delta lands on the wrong base. Calls are checked for
 * round trips, damage and reuse of their scratch storage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sim/server.h"
#include "platform/sim/wire.h"
#include "wire_fuzz_body.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(SimRecords, ExceptionRecordGoldenBytes) {
    // Written out as bytes, so that a field moved or resized in the struct fails here. Numbers are
    // little-endian: 0x1234 appears as 0x34, 0x12.
    const Bytes expected = {
        24, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0,     // size, version, kind 1
        3, 0, 0, 0,   0x34, 0x12, 0, 0,  2, 0, 0, 0,   // exception 3, send id 0x1234, index 2
    };
    EXPECT_EQ(sim::detail::MakeExceptionRecord(3, 0x1234, 2), expected);
}

TEST(SimRecords, DataRecordLayoutMatchesTheStruct) {
    Bytes payload(16);
    double a = 1.5, b = -2.0;
    std::memcpy(payload.data(), &a, 8);
    std::memcpy(payload.data() + 8, &b, 8);
    // The arguments after the kind are request, object, definition, flags, entry, total and datum
    // count. The size is 40 bytes of header plus 16 of payload, and 387 is 0x183, hence the bytes
    // 0x83, 1.
    Bytes rec = sim::detail::MakeDataRecord(sim::RecvKind::SimObjectDataByType, 387, 5, 4, 0, 2, 3, 2, payload);
    const Bytes head = {
        56, 0, 0, 0,  1, 0, 0, 0,  9, 0, 0, 0,
        0x83, 1, 0, 0,  5, 0, 0, 0,  4, 0, 0, 0,  0, 0, 0, 0,   // request 387, object 5, definition 4, flags
        2, 0, 0, 0,  3, 0, 0, 0,  2, 0, 0, 0,                  // entry 2 of 3, two datums
    };
    ASSERT_EQ(rec.size(), 56u);
    EXPECT_EQ(Bytes(rec.begin(), rec.begin() + 40), head);
    EXPECT_EQ(Bytes(rec.begin() + 40, rec.end()), payload);

    sim::detail::RecordBuf buf;
    buf.assign(rec);
    const auto* d = reinterpret_cast<const sim::RecvSimObjectData*>(buf.get());
    EXPECT_EQ(d->kind, sim::RecvKind::SimObjectDataByType);
    EXPECT_EQ(d->requestId, 387u);
    EXPECT_EQ(d->entryNumber, 2u);
    EXPECT_EQ(d->outOf, 3u);
    EXPECT_EQ(reinterpret_cast<const double*>(d->data)[1], -2.0);

    // Queued straight onto a connection, the same bytes; an empty answer is padded alike.
    auto conn = sim::detail::NewConn("layout", true);
    // The empty payload covers the case where the record is longer than header and data together.
    for (const Bytes& data : {payload, Bytes{}}) {
        sim::detail::PushDataRecord(*conn, sim::RecvKind::SimObjectDataByType, 387, 5, 4, 0, 2, 3, 2, data);
        const Bytes made = sim::detail::MakeDataRecord(sim::RecvKind::SimObjectDataByType, 387, 5, 4, 0, 2, 3, 2, data);
        ASSERT_FALSE(conn->queue.empty());
        const sim::detail::RecordBuf& q = conn->queue.back();
        ASSERT_EQ(q.size, made.size());
        EXPECT_EQ(std::memcmp(q.words.data(), made.data(), made.size()), 0);
    }
    sim::detail::DropConn(conn, false);
}

TEST(SimRecords, RecycledRoomReadsZeroAfterTheRecord) {
    // Records of every size class the cases use, gone again: their blocks
    // wait in the pool full of 0xFF.
    for (size_t n : {8, 40, 48, 100, 300, 600, 2148})
        for (int i = 0; i < 3; ++i) {
            sim::detail::RecordBuf dirty;
            // Each buffer dies at the end of its turn, which is what hands its block back.
            dirty.assign(Bytes(n, 0xFF));
        }
    auto zeroAfter = [](const sim::detail::RecordBuf& b, size_t from, const char* what) {
        const auto* p = reinterpret_cast<const uint8_t*>(b.words.data());
        // Rounds up to whole words and adds one more, so even a size that is a multiple of 8 has
        // room to check: 13 gives 24, and 40 gives 48. This relies on `words` holding at least one
        // word beyond the record.
        const size_t end = ((b.size + 7) / 8 + 1) * 8;
        for (size_t i = from; i < end; ++i) ASSERT_EQ(p[i], 0) << what << " byte " << i << " of " << b.size;
    };
    for (size_t n : {1, 13, 40, 95, 2108}) {
        sim::detail::RecordBuf b;
        b.assign(Bytes(n, 0x22));
        ASSERT_EQ(b.size, n);
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(b.words.data())[n - 1], 0x22);
        zeroAfter(b, n, "assigned");
    }
    auto conn = sim::detail::NewConn("pool", true);
    for (size_t n : {0, 4, 16, 260, 2108}) {
        sim::detail::PushDataRecord(*conn, sim::RecvKind::ClientData, 1, 0, 2, 0, 1, 1, 1, Bytes(n, 0x11));
        const Bytes made = sim::detail::MakeDataRecord(sim::RecvKind::ClientData, 1, 0, 2, 0, 1, 1, 1, Bytes(n, 0x11));
        const sim::detail::RecordBuf& q = conn->queue.back();
        ASSERT_EQ(q.size, made.size());
        EXPECT_EQ(std::memcmp(q.words.data(), made.data(), made.size()), 0) << n;
        // Starts where the payload ends and not at the record's size, so padding inside a short
        // record is checked as well.
        zeroAfter(q, sim::kSimObjectDataHeader + n, "pushed");
    }
    sim::detail::DropConn(conn, false);
}

TEST(SimRecords, TextFieldsAreCutAndTerminated) {
    Bytes rec = sim::detail::MakeFilenameRecord(0, 0, std::string(300, 'a'));
    ASSERT_EQ(rec.size(), sizeof(sim::RecvEventFilename));
    sim::detail::RecordBuf buf;
    buf.assign(rec);
    const auto* f = reinterpret_cast<const sim::RecvEventFilename*>(buf.get());
    // The field keeps 259 of the 300 characters and the ending zero.
    EXPECT_EQ(std::strlen(f->fileName), 259u);
}

TEST(SimWire, CallRoundTripAndDamagedInput) {
    sim::wire::Call c;
    c.op = sim::wire::kOpSetClientData;
    c.sendId = 77;
    c.u = {44744, 47, 0};
    c.d = {1.25};
    // The empty string is there to show that a text of length zero keeps its place in the list.
    c.s = {"VEXU_Output", ""};
    c.blob = {1, 2, 3};
    Bytes b = sim::wire::EncodeCall(c);
    sim::wire::Call back;
    ASSERT_TRUE(sim::wire::DecodeCall(b.data(), b.size(), &back));
    EXPECT_EQ(back.op, c.op);
    EXPECT_EQ(back.sendId, 77u);
    EXPECT_EQ(back.u, c.u);
    EXPECT_EQ(back.d, c.d);
    EXPECT_EQ(back.s, c.s);
    EXPECT_EQ(back.blob, c.blob);

    // Every shorter prefix must fail, also one that happens to end between two fields.
    for (size_t cut = 0; cut < b.size(); ++cut) {
        sim::wire::Call t;
        EXPECT_FALSE(sim::wire::DecodeCall(b.data(), cut, &t)) << cut;
    }
    Bytes huge = b;
    huge[8] = 0xFF;   // integer count far beyond the message
    huge[9] = 0xFF;
    sim::wire::Call t;
    EXPECT_FALSE(sim::wire::DecodeCall(huge.data(), huge.size(), &t));
    Bytes trailing = b;
    // A complete call followed by one more byte is refused too: the message has to be used up
    // exactly.
    trailing.push_back(0);
    EXPECT_FALSE(sim::wire::DecodeCall(trailing.data(), trailing.size(), &t));
}

// A data record of `kind` for request/object/entry with `n` bytes of datums.
Bytes DataRecord(sim::RecvKind kind, uint32_t request, uint32_t object, uint32_t entry, size_t n, uint8_t fill) {
    Bytes data(n, fill);
    return sim::detail::MakeDataRecord(kind, request, object, 5, 0, entry, 1, 1, data);
}

// The host's side frames a sequence of records; the client's side reads the
// frames back the way the socket client does.
std::vector<Bytes> RoundTrip(const std::vector<Bytes>& records, size_t* wireBytes) {
    // One cache for each end, both empty at the start. They stay alike only because the reader
    // updates its own for each record it takes in.
    sim::wire::RecordCache sent, seen;
    Bytes stream;
    for (const Bytes& r : records) sim::wire::AppendRecord(&stream, &sent, r.data(), r.size());
    *wireBytes = stream.size();
    std::vector<Bytes> out;
    size_t pos = 0;
    while (pos + 8 <= stream.size()) {
        // A frame opens with its length and its type, and the length counts the type's 4 bytes but
        // not its own. A 56-byte record thus has length 60 and takes up 64 bytes of the stream.
        sim::wire::Reader h(stream.data() + pos, 8);
        const uint32_t len = h.U32(), type = h.U32();
        const uint8_t* p = stream.data() + pos + 8;
        Bytes rec;
        if (type == sim::wire::kHostRecordDelta) {
            EXPECT_TRUE(sim::wire::ApplyRecordDelta(&seen, p, len - 4, &rec));
        } else {
            EXPECT_EQ(type, sim::wire::kHostRecord);
            rec.assign(p, p + len - 4);
            // A whole record has to be noted by hand, as the next delta of its key builds on it;
            // ApplyRecordDelta updates the cache itself.
            sim::wire::NoteRecord(&seen, rec.data(), rec.size());
        }
        out.push_back(rec);
        pos += 4 + len;
    }
    return out;
}

TEST(SimWire, RepeatedRecordsTravelAsTheirChangesAndArriveWhole) {
    std::vector<Bytes> records;
    Bytes reply = DataRecord(sim::RecvKind::ClientData, 3, 0, 1, 2108, 0);
    for (int i = 0; i < 200; ++i) {
        // Steps of 37 spread the changes over the whole reply and wrap at its end: at i = 57 the
        // sum is 2109, which lands on byte 41.
        reply[40 + (i * 37) % 2108] = static_cast<uint8_t>(i);   // a value or two changes each time
        if (i % 50 == 0) reply[16] = static_cast<uint8_t>(i);     // another object: a key of its own
        records.push_back(reply);
        // Interleaved: by-type entries of another request, an event, a shorter answer.
        records.push_back(DataRecord(sim::RecvKind::SimObjectDataByType, 9, 100 + i % 3, 1 + i % 3, 64,
                                     static_cast<uint8_t>(i % 2)));
        if (i % 7 == 0) records.push_back(sim::detail::MakeEventRecord(1, 2, static_cast<uint32_t>(i)));
        // Size is part of the key, so this shorter answer never serves as a base for the long one.
        if (i % 11 == 0) records.push_back(DataRecord(sim::RecvKind::ClientData, 3, 0, 1, 300, 1));
    }
    // More keys than the caches hold: those go whole, on both ends alike.
    for (uint32_t k = 0; k < sim::wire::RecordCache::kMaxKeys + 10; ++k)
        for (int twice = 0; twice < 2; ++twice)
            records.push_back(DataRecord(sim::RecvKind::SimObjectData, 1000 + k, 0, 1, 48, static_cast<uint8_t>(twice)));
    size_t raw = 0, wire = 0;
    // The 8 bytes are the frame's length and type, so this is what sending every record whole
    // would cost.
    for (const Bytes& r : records) raw += r.size() + 8;
    const std::vector<Bytes> back = RoundTrip(records, &wire);
    ASSERT_EQ(back.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) ASSERT_EQ(back[i], records[i]) << "record " << i;
    EXPECT_LT(wire, raw / 4);   // the replies' 2 KB shrink to a few words
}

TEST(SimWire, ADeltaHoldsExactlyTheChangedRuns) {
    // 123 bytes: fifteen whole words and a last one of three bytes.
    const Bytes base = DataRecord(sim::RecvKind::ClientData, 3, 0, 1, 83, 0);
    ASSERT_EQ(base.size(), 123u);
    auto changed = [&](std::initializer_list<size_t> at) {
        // The exclusive-or with a nonzero value changes the byte whatever it held. None of the
        // positions used below touches the size, kind, request, object or entry, so the key stays
        // the same.
        Bytes r = base;
        for (size_t i : at) r[i] ^= 0x5A;
        return r;
    };
    struct Run {
        uint32_t off, len;
    };
    // Changes are compared in 8-byte words. Bytes 48 and 71 lie in words 48 and 64 with one
    // unchanged word between, and carrying it costs no more than the 8 bytes that open another
    // run. In the last case all words join into 120 bytes, which with 28 bytes of key and run
    // header exceed the 123 of the whole record.
    struct Case {
        const char* what;
        Bytes next;
        std::vector<Run> runs;   // empty with `whole`: sent as it is
        bool whole;
    } cases[] = {
        {"nothing changed", base, {}, false},
        {"one unchanged word between two changes joins them", changed({48, 71}), {{48, 24}}, false},
        {"two unchanged words split the runs", changed({48, 72, 96}), {{48, 8}, {72, 8}, {96, 8}}, false},
        {"the last part-word, alone", changed({122}), {{120, 3}}, false},
        {"a run up to the end", changed({104, 120}), {{104, 19}}, false},
        {"changed all over: shorter whole", changed({4, 20, 36, 52, 68, 84, 100, 116}), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::wire::RecordCache sent;
        Bytes stream;
        sim::wire::AppendRecord(&stream, &sent, base.data(), base.size());
        const size_t first = stream.size();
        sim::wire::AppendRecord(&stream, &sent, c.next.data(), c.next.size());
        sim::wire::Writer want;
        if (c.whole) {
            want.bytes = sim::wire::Frame(sim::wire::kHostRecord, c.next);
        } else {
            sim::wire::Writer body;
            // The key comes first: kind 16, size 123, request 3, object 0, entry 1. With no runs
            // after it, these 20 bytes are the entire delta.
            for (uint32_t v : {16u, 123u, 3u, 0u, 1u}) body.U32(v);
            for (const Run& r : c.runs) {
                body.U32(r.off);
                body.U32(r.len);
                body.Raw(c.next.data() + r.off, r.len);
            }
            want.bytes = sim::wire::Frame(sim::wire::kHostRecordDelta, body.bytes);
        }
        EXPECT_EQ(Bytes(stream.begin() + first, stream.end()), want.bytes);
        // The kept record is the new one, for the next delta.
        ASSERT_NE(sent.Find(sim::wire::RecordKey{16, 123, 3, 0, 1}), nullptr);
        EXPECT_EQ(*sent.Find(sim::wire::RecordKey{16, 123, 3, 0, 1}), c.next);
    }
}

TEST(SimWire, DamagedDeltasAreRefused) {
    sim::wire::RecordCache cache;
    const Bytes base = DataRecord(sim::RecvKind::ClientData, 3, 0, 1, 64, 0);
    sim::wire::NoteRecord(&cache, base.data(), base.size());
    // Builds a delta of one run whose stated length `len` may differ from the `given` bytes that
    // follow it.
    auto delta = [&](uint32_t request, uint32_t size, uint32_t off, uint32_t len, size_t given) {
        sim::wire::Writer w;
        for (uint32_t v : {16u, size, request, 0u, 1u, off, len}) w.U32(v);
        w.bytes.insert(w.bytes.end(), given, 0xAB);
        return w.bytes;
    };
    const uint32_t n = static_cast<uint32_t>(base.size());
    struct Case {
        const char* what;
        Bytes d;
        bool ok;
    } cases[] = {
        {"a good run", delta(3, n, 40, 8, 8), true},
        {"no record of that key", delta(4, n, 40, 8, 8), false},
        {"another size", delta(3, n + 8, 40, 8, 8), false},
        {"a run past the record", delta(3, n, n - 4, 8, 8), false},
        {"a run longer than its bytes", delta(3, n, 40, 8, 4), false},
        {"a run that rewrites the key", delta(3, n, 8, 8, 8), false},
    };
    // The good delta comes first and changes the kept record; the refused ones then have something
    // to spoil. The record has 104 bytes, so a run of 8 at 100 would end at 108, and one at 8
    // would cover kind and request.
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_EQ(sim::wire::ApplyRecordDelta(&cache, c.d.data(), c.d.size(), &out), c.ok) << c.what;
        if (c.ok) {
            ASSERT_EQ(out.size(), base.size());
            EXPECT_EQ(out[40], 0xAB);
        }
    }
    // The refused ones left the kept record as the good one made it.
    Bytes out;
    // A run of length zero changes nothing and so returns the kept record as it stands. Its 28
    // bytes are seven numbers: five of key, then offset and length.
    ASSERT_TRUE(sim::wire::ApplyRecordDelta(&cache, delta(3, n, 48, 0, 0).data(), 28, &out));
    Bytes want = base;
    std::fill(want.begin() + 40, want.begin() + 48, 0xAB);
    EXPECT_EQ(out, want);
}

TEST(SimWire, FuzzBodyOnRecordedStreams) {
    // The fuzz program's checks over a stream of related records.
    Bytes stream;
    Bytes r = DataRecord(sim::RecvKind::ClientData, 3, 0, 1, 500, 0);
    for (int i = 0; i < 40; ++i) {
        // Each turn changes one byte, the last at 40 + 39 * 11 = 469, well inside the 540-byte
        // record.
        r[40 + i * 11] = static_cast<uint8_t>(i);
        sim::wire::AppendFrame(&stream, 0, r.data(), r.size());
        sim::wire::AppendFrame(&stream, 1, r.data() + 8, 60);
    }
    EXPECT_EQ(WireFuzzOne(stream.data(), stream.size()), 0);
}

TEST(SimWire, AScratchCallInsideAnotherIsItsOwn) {
    sim::wire::ScratchCall outer;
    outer.get().u = {1, 2, 3};
    outer.get().blob = {9};
    {
        sim::wire::ScratchCall inner;   // as a call made while a call runs
        EXPECT_NE(&inner.get(), &outer.get());
        EXPECT_TRUE(inner.get().u.empty());
        inner.get().u = {7};
    }
    // What was written to the inner call must not have reached the outer one.
    EXPECT_EQ(outer.get().u, (std::vector<uint32_t>{1, 2, 3}));
    const sim::wire::Call* first = &outer.get();
    {
        sim::wire::ScratchCall again;   // not nested in anything but `outer`
        // The storage the inner call gave up may be handed out again, but never that of `outer`,
        // which is still in use.
        EXPECT_NE(&again.get(), first);
    }
}

TEST(SimWire, AScratchCallStartsEmptyAndIsReused) {
    const sim::wire::Call* where = nullptr;
    {
        sim::wire::ScratchCall a;
        a.get().op = 5;
        a.get().s = {"x"};
        where = &a.get();
    }
    sim::wire::ScratchCall b;
    // Only the address is compared; the call it pointed to has ended. The fields set through `a`
    // must be gone even though the storage is the same.
    EXPECT_EQ(&b.get(), where);
    EXPECT_EQ(b.get().op, 0u);
    EXPECT_TRUE(b.get().s.empty());
}

} // namespace
