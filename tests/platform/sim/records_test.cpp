#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sim/server.h"
#include "platform/sim/wire.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(SimRecords, ExceptionRecordGoldenBytes) {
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

TEST(SimRecords, TextFieldsAreCutAndTerminated) {
    Bytes rec = sim::detail::MakeFilenameRecord(0, 0, std::string(300, 'a'));
    ASSERT_EQ(rec.size(), sizeof(sim::RecvEventFilename));
    sim::detail::RecordBuf buf;
    buf.assign(rec);
    const auto* f = reinterpret_cast<const sim::RecvEventFilename*>(buf.get());
    EXPECT_EQ(std::strlen(f->fileName), 259u);
}

TEST(SimWire, CallRoundTripAndDamagedInput) {
    sim::wire::Call c;
    c.op = sim::wire::kOpSetClientData;
    c.sendId = 77;
    c.u = {44744, 47, 0};
    c.d = {1.25};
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
    trailing.push_back(0);
    EXPECT_FALSE(sim::wire::DecodeCall(trailing.data(), trailing.size(), &t));
}

} // namespace
