// The client's side of the socket against a host played by the test: the
// host writes raw messages in whatever pieces it likes and reads the raw
// calls, so what the client makes of the bytes is seen exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/sim/simconnect.h"
#include "platform/sim/wire.h"
#include "sim_fixture.h"

namespace {

using simtest::SimTest;
namespace wire = sim::wire;

struct Message {
    uint32_t type;
    std::vector<uint8_t> payload;
};

class ClientWireTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        ::unlink(socketPath_.c_str());
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listener_, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, socketPath_.c_str());
        ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::listen(listener_, 1), 0);
    }
    void TearDown() override {
        if (h_) sim::Close(h_);
        if (peer_ >= 0) ::close(peer_);
        if (listener_ >= 0) ::close(listener_);
        h_ = nullptr;
        peer_ = listener_ = -1;
        got_.clear();
        ::unlink(socketPath_.c_str());
        ::unsetenv("SKH_SIM_LOCKSTEP");
        SimTest::TearDown();
    }
    // Opens the client and takes its connection; its opening messages are
    // read (a lock-step client's ring offer is answered no).
    void Connect(bool lockstep) {
        if (lockstep) ::setenv("SKH_SIM_LOCKSTEP", "1", 1);
        ASSERT_EQ(sim::Open(&h_, "RAW"), sim::kOk);
        peer_ = ::accept(listener_, nullptr, nullptr);
        ASSERT_GE(peer_, 0);
        const std::vector<Message> opening = ReadMessages(lockstep ? 2 : 1);
        ASSERT_FALSE(opening.empty());
        EXPECT_EQ(opening[0].type, wire::kClientOpen);
        if (lockstep) {
            wire::Writer no;
            no.U32(0);
            Write(wire::Frame(wire::kHostRing, no.bytes));
        }
    }
    void Write(const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // The next `count` whole messages from the client.
    std::vector<Message> ReadMessages(size_t count) {
        std::vector<Message> out;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (out.size() < count && std::chrono::steady_clock::now() < until) {
            while (out.size() < count && got_.size() >= 8) {
                uint32_t len, type;
                std::memcpy(&len, got_.data(), 4);
                std::memcpy(&type, got_.data() + 4, 4);
                if (got_.size() < 4 + size_t(len)) break;
                out.push_back({type, std::vector<uint8_t>(got_.begin() + 8, got_.begin() + 4 + len)});
                got_.erase(got_.begin(), got_.begin() + 4 + len);
            }
            if (out.size() == count) break;
            pollfd p{peer_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            uint8_t buf[4096];
            const ssize_t n = ::recv(peer_, buf, sizeof buf, 0);
            if (n <= 0) break;
            got_.insert(got_.end(), buf, buf + n);
        }
        return out;
    }

    int listener_ = -1;
    int peer_ = -1;
    sim::Handle h_ = nullptr;
    std::vector<uint8_t> got_;
};

// A record of n bytes: kind 16 with a request and an object, so repeats
// of it travel as deltas; the rest a pattern from `seed`.
std::vector<uint8_t> Record(uint32_t n, uint32_t kind, uint32_t request, uint8_t seed) {
    std::vector<uint8_t> r(n);
    for (uint32_t i = 0; i < n; ++i) r[i] = static_cast<uint8_t>(seed + i * 7);
    const uint32_t head[] = {n, sim::kRecordVersion, kind, request, 1};
    std::memcpy(r.data(), head, sizeof head);
    return r;
}

struct Received {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> after;   // the 8 bytes behind the record
};

Received Take(const sim::Recv* m, uint32_t size) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(m);
    return {std::vector<uint8_t>(p, p + size), std::vector<uint8_t>(p + size, p + size + 8)};
}

void Collect(const sim::Recv* m, uint32_t size, void* context) {
    static_cast<std::vector<Received>*>(context)->push_back(Take(m, size));
}

// The stream in pieces: a short record, a long one and its repeat with a
// few changes (a delta), a short odd-sized one that takes over a long
// one's buffer, and a long one again. However the bytes are cut, each
// record arrives whole, in order, with zeroes behind it.
TEST_F(ClientWireTest, RecordsArriveWholeWhateverPiecesTheStreamComesIn) {
    const struct {
        const char* name;
        size_t piece;         // bytes a write, 0: the whole stream at once
        bool nextDispatch;    // GetNextDispatch, else CallDispatch
    } cases[] = {
        {"whole", 0, true}, {"whole", 0, false},    {"bytes", 1, true},
        {"odd", 777, false}, {"halves", 2200, true}, {"words", 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.nextDispatch ? " next" : " call"));
        TearDown();
        SetUp();
        Connect(false);
        std::vector<std::vector<uint8_t>> sent = {Record(45, 4, 0, 9), Record(2120, 16, 7, 1), Record(2120, 16, 7, 1),
                                                  Record(37, 4, 0, 3), Record(1000, 8, 2, 4)};
        sent[2][100] ^= 0xFF;
        sent[2][2000] = 0;
        std::vector<uint8_t> stream;
        wire::RecordCache cache;
        size_t whole = 0;
        for (const auto& r : sent) {
            wire::AppendRecord(&stream, &cache, r.data(), r.size());
            whole += 8 + r.size();
        }
        ASSERT_LT(stream.size(), whole - 2000) << "the repeat went as a delta";

        std::vector<Received> got;
        auto drain = [&] {
            if (!c.nextDispatch) {
                ASSERT_EQ(sim::CallDispatch(h_, Collect, &got), sim::kOk);
                return;
            }
            const sim::Recv* m = nullptr;
            uint32_t size = 0;
            while (sim::GetNextDispatch(h_, &m, &size) == sim::kOk) got.push_back(Take(m, size));
        };
        // A local socket's bytes are there to read once the write returns.
        const size_t piece = c.piece ? c.piece : stream.size();
        for (size_t at = 0; at < stream.size(); at += piece) {
            const size_t n = std::min(piece, stream.size() - at);
            Write(std::vector<uint8_t>(stream.begin() + at, stream.begin() + at + n));
            drain();
        }
        drain();
        ASSERT_EQ(got.size(), sent.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(got[i].bytes, sent[i]) << "record " << i;
            EXPECT_EQ(got[i].after, std::vector<uint8_t>(8, 0)) << "record " << i;
        }
        EXPECT_TRUE(sim::IsConnected(h_));
    }
}

// Calls go out as the wire's encoding of them, byte for byte, whether sent
// at once or held back in a lock-step frame and sent with its ack.
TEST_F(ClientWireTest, CallsGoOutAsTheWiresEncoding) {
    for (const bool lockstep : {false, true}) {
        SCOPED_TRACE(lockstep ? "in a frame" : "at once");
        TearDown();
        SetUp();
        Connect(lockstep);
        if (lockstep) {
            wire::Writer f;
            f.I64(simtest::kStartUtcMs + 40);
            f.U32(3);
            Write(wire::Frame(wire::kHostFrame, f.bytes));
            int64_t t = 0;
            ASSERT_TRUE(sim::LockstepWait(h_, &t, 5000, false));
        }
        const uint8_t data[5] = {1, 0, 255, 7, 9};
        sim::InitPosition at{};
        at.latitude = 47.5;
        at.heading = -0.25;
        at.airspeed = 140;
        EXPECT_EQ(sim::AddToDataDefinition(h_, 4, "PLANE ALTITUDE", "feet", sim::DataType::Float64, 0, 9), sim::kOk);
        EXPECT_EQ(sim::SetSystemState(h_, "Sim", 2, 1.5f, ""), sim::kOk);
        EXPECT_EQ(sim::SetClientData(h_, 44, 47, 0, 0, sizeof data, data), sim::kOk);
        EXPECT_EQ(sim::AICreateNonATCAircraft(h_, "Jet", "N1", at, 12), sim::kOk);
        EXPECT_EQ(sim::ClearDataDefinition(h_, 4), sim::kOk);
        if (lockstep) sim::LockstepDone(h_);

        const std::vector<Message> calls = ReadMessages(lockstep ? 6 : 5);
        ASSERT_EQ(calls.size(), lockstep ? 6u : 5u);
        const uint32_t ops[] = {wire::kOpAddDataDef, wire::kOpSetSystemState, wire::kOpSetClientData,
                                wire::kOpAiCreateNonAtc, wire::kOpClearDataDef};
        for (size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(calls[i].type, wire::kClientCall);
            wire::Call c;
            ASSERT_TRUE(wire::DecodeCall(calls[i].payload.data(), calls[i].payload.size(), &c));
            EXPECT_EQ(c.op, ops[i]);
            EXPECT_EQ(c.sendId, i + 1);
            EXPECT_EQ(wire::EncodeCall(c), calls[i].payload);
        }
        wire::Call def;
        wire::DecodeCall(calls[0].payload.data(), calls[0].payload.size(), &def);
        EXPECT_EQ(def.u, (std::vector<uint32_t>{4, static_cast<uint32_t>(sim::DataType::Float64), 9}));
        EXPECT_EQ(def.s, (std::vector<std::string>{"PLANE ALTITUDE", "feet"}));
        wire::Call set;
        wire::DecodeCall(calls[2].payload.data(), calls[2].payload.size(), &set);
        EXPECT_EQ(set.blob, std::vector<uint8_t>(data, data + sizeof data));
        wire::Call ai;
        wire::DecodeCall(calls[3].payload.data(), calls[3].payload.size(), &ai);
        EXPECT_EQ(ai.d, (std::vector<double>{47.5, 0, 0, 0, 0, -0.25}));
        EXPECT_EQ(ai.s, (std::vector<std::string>{"Jet", "N1"}));
        if (lockstep) {
            EXPECT_EQ(calls[5].type, wire::kClientAck);
            wire::Reader r(calls[5].payload.data(), calls[5].payload.size());
            EXPECT_EQ(r.U32(), 3u);
        }
    }
}

} // namespace
