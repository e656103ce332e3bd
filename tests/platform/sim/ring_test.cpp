#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/sim/host.h"
#include "platform/sim/ring.h"
#include "platform/sim/wire.h"
#include "platform/sim/world.h"
#include "ring_fuzz_body.h"
#include "sim_fixture.h"

namespace {

using namespace sim::ring;

struct Rings {
    std::unique_ptr<Area> area{new Area()};
    End w = WriterOf(&area->toHost, area->hostBytes);
    End r = ReaderOf(&area->toHost, area->hostBytes);
};

std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 9));
    return v;
}

// Whatever the sizes of the writes, the reader gets the same stream, across
// the ring's end many times over.
TEST(SimRing, BytesComeOutInTheOrderWrittenAcrossTheWrap) {
    for (size_t chunk : {size_t(1), size_t(4095), size_t(65537), size_t(kRingBytes / 2 + 3), size_t(kRingBytes)}) {
        Rings g;
        std::vector<uint8_t> sent, got;
        for (int round = 0; round < 7; ++round) {
            const std::vector<uint8_t> p = Pattern(chunk, static_cast<uint8_t>(round));
            ASSERT_EQ(Put(&g.w, p.data(), p.size()), static_cast<long>(chunk));
            sent.insert(sent.end(), p.begin(), p.end());
            EXPECT_TRUE(HasData(g.r));
            ASSERT_EQ(Get(&g.r, &got), static_cast<long>(chunk));
            EXPECT_FALSE(HasData(g.r));
        }
        EXPECT_EQ(got, sent) << "chunk " << chunk;
        EXPECT_EQ(Get(&g.r, &got), 0);
    }
}

TEST(SimRing, AFullRingTakesWhatFitsAndTheRestAfterARead) {
    Rings g;
    const std::vector<uint8_t> p = Pattern(kRingBytes + 1000, 3);
    ASSERT_EQ(Put(&g.w, p.data(), p.size()), static_cast<long>(kRingBytes));
    EXPECT_EQ(Put(&g.w, p.data() + kRingBytes, 1000), 0);
    std::vector<uint8_t> got;
    ASSERT_EQ(Get(&g.r, &got), static_cast<long>(kRingBytes));
    ASSERT_EQ(Put(&g.w, p.data() + kRingBytes, 1000), 1000);
    ASSERT_EQ(Get(&g.r, &got), 1000);
    EXPECT_EQ(got, p);
}

// The peer can write anything into the area: counters that make no sense
// leave the ring unusable, never read or write outside it.
TEST(SimRing, PeerCountersThatMakeNoSenseAreRefused) {
    struct Case {
        const char* what;
        uint64_t head, tail;   // as the peer publishes them; ours are at 100
    };
    const Case cases[] = {
        {"a head a ring and one past ours", 100 + kRingBytes + 1, 100},
        {"a head behind ours", 99, 100},
        {"a tail ahead of our head", 100, 101},
        {"a tail more than a ring behind", 100, 100 - kRingBytes - 1},
    };
    for (const Case& c : cases) {
        Rings g;
        g.w.count = g.r.count = 100;
        g.area->toHost.head = c.head;
        g.area->toHost.tail = c.tail;
        std::vector<uint8_t> got;
        const bool headBad = c.head - 100 > kRingBytes;
        const bool tailBad = 100 - c.tail > kRingBytes;
        EXPECT_EQ(Get(&g.r, &got) < 0, headBad) << c.what;
        EXPECT_TRUE(got.empty()) << c.what;
        const uint8_t b[4] = {1, 2, 3, 4};
        EXPECT_EQ(Put(&g.w, b, 4) < 0, tailBad) << c.what;
    }
    // The same refusals, and the bounds, under the fuzz body's seeds.
    for (const auto& e : std::filesystem::directory_iterator(SIM_RING_SEEDS)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        RingFuzzOne(bytes.data(), bytes.size());
    }
}

TEST(SimRing, ASleepingReaderIsRungOnceAndNotWhenBytesWait) {
    Rings g;
    ASSERT_TRUE(PrepareSleep(&g.r));
    const uint8_t b = 9;
    ASSERT_EQ(Put(&g.w, &b, 1), 1);
    EXPECT_TRUE(TakeSleeper(&g.w));
    EXPECT_FALSE(TakeSleeper(&g.w));
    // Bytes already there: the reader must not sleep, and nobody rings.
    EXPECT_FALSE(PrepareSleep(&g.r));
    ASSERT_EQ(Put(&g.w, &b, 1), 1);
    EXPECT_FALSE(TakeSleeper(&g.w));
    std::vector<uint8_t> got;
    EXPECT_EQ(Get(&g.r, &got), 2);
    ASSERT_TRUE(PrepareSleep(&g.r));
    EndSleep(&g.r);
    ASSERT_EQ(Put(&g.w, &b, 1), 1);
    EXPECT_FALSE(TakeSleeper(&g.w));
}

// A reader asleep on the futex word is woken by the writer's put, without
// a doorbell on any socket; one that is not woken gives up at its time.
TEST(SimRing, AFutexSleeperIsWokenByThePutAndTimesOutWithoutIt) {
    Rings g;
    ASSERT_TRUE(PrepareSleep(&g.r, kOnFutex));
    EXPECT_EQ(TakeSleeper(&g.w), kOnFutex);
    EndSleep(&g.r);

    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitForData(&g.r, 30));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(25));
    EXPECT_EQ(g.area->toHost.sleeping.load(), kAwake);

    for (int round = 0; round < 200; ++round) {
        std::atomic<bool> woke{false};
        std::thread reader([&] {
            woke = WaitForData(&g.r, 5000);
        });
        if (round % 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));   // asleep by then
        const uint8_t b = static_cast<uint8_t>(round);
        ASSERT_EQ(PutAndWake(&g.w, -1, &b, 1), 1);
        reader.join();
        EXPECT_TRUE(woke);
        std::vector<uint8_t> got;
        ASSERT_EQ(Get(&g.r, &got), 1);
        EXPECT_EQ(got[0], b);
    }
}

// Bound to one CPU, a waiter hands the CPU to the writer instead of
// sleeping first; it still sees every byte, and without a writer it still
// waits out its time on the futex word.
TEST(SimRing, OnOneCpuAWaiterYieldsToTheWriterAndStillTimesOut) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    int cpu = 0;
    while (cpu < CPU_SETSIZE && !CPU_ISSET(cpu, &all)) ++cpu;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    NoteCpus();

    Rings g;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitForData(&g.r, 30));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(25));
    EXPECT_EQ(g.area->toHost.sleeping.load(), kAwake);

    Rings back;   // the reader's answer, so each round is a full hand-over
    std::thread peer([&] {
        for (int round = 0; round < 300; ++round) {
            if (!WaitForData(&g.r, 5000)) return;
            std::vector<uint8_t> got;
            if (Get(&g.r, &got) != 1) return;
            if (PutAndWake(&back.w, -1, got.data(), 1) != 1) return;
        }
    });
    for (int round = 0; round < 300; ++round) {
        const uint8_t b = static_cast<uint8_t>(round * 3);
        ASSERT_EQ(PutAndWake(&g.w, -1, &b, 1), 1);
        ASSERT_TRUE(WaitForData(&back.r, 5000)) << round;
        std::vector<uint8_t> got;
        ASSERT_EQ(Get(&back.r, &got), 1);
        EXPECT_EQ(got[0], b);
    }
    peer.join();

    ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
    NoteCpus();
}

// An interrupt wakes a reader on its futex word, and one that came before
// the reader went to sleep keeps it from sleeping; neither puts bytes in.
TEST(SimRing, AnInterruptEndsAFutexWaitWhenItComes) {
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before ? "before the wait" : "during the wait");
        Rings g;
        std::atomic<uint32_t> interrupts{5};
        if (before) Interrupt(&interrupts, &g.area->toHost);
        std::thread late;
        if (!before)
            late = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                Interrupt(&interrupts, &g.area->toHost);
            });
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(WaitForData(&g.r, 10000, &interrupts, 5));
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
        if (late.joinable()) late.join();
        EXPECT_EQ(interrupts.load(), 6u);
        EXPECT_EQ(g.area->toHost.sleeping.load(), kAwake);
        // The count taken, the next wait sleeps its time out.
        EXPECT_FALSE(WaitForData(&g.r, 20, &interrupts, 6));
    }
}

// Only a memory file sealed against shrinking, of the area's size, is
// mapped from a peer: anything else could fault the host later.
TEST(SimRing, OnlyASealedAreaOfTheRightSizeIsTakenFromAPeer) {
    const int good = CreateArea();
    ASSERT_GE(good, 0);
    Area* a = MapArea(good, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->toHost.head.load(), 0u);
    UnmapArea(a);
    ::close(good);

    const int unsealed = ::memfd_create("t", MFD_CLOEXEC);
    ASSERT_EQ(::ftruncate(unsealed, kAreaSize), 0);
    EXPECT_EQ(MapArea(unsealed, true), nullptr);
    Area* own = MapArea(unsealed, false);   // the client's own needs no check
    EXPECT_NE(own, nullptr);
    UnmapArea(own);
    ::close(unsealed);

    const int small = ::memfd_create("t", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    ASSERT_EQ(::ftruncate(small, kAreaSize - 4096), 0);
    ASSERT_EQ(::fcntl(small, F_ADD_SEALS, F_SEAL_SHRINK), 0);
    EXPECT_EQ(MapArea(small, true), nullptr);
    ::close(small);

    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    EXPECT_EQ(MapArea(p[0], true), nullptr);
    ::close(p[0]);
    ::close(p[1]);
    EXPECT_EQ(MapArea(-1, true), nullptr);
}

// A client written by hand against the host: it offers an area, and on the
// host's yes speaks through the rings; on its no, through the socket.
class SimRingHostTest : public simtest::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        ASSERT_TRUE(StartSocketHost());
    }
    void TearDown() override {
        stop_ = true;
        if (client_.joinable()) client_.join();
        SimTest::TearDown();
    }

    static bool SendBytes(int fd, const std::vector<uint8_t>& b) {
        return ::send(fd, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size());
    }
    // Takes whole messages from the front of `in`: (type, payload).
    static bool NextMessage(std::vector<uint8_t>* in, uint32_t* type, std::vector<uint8_t>* payload) {
        if (in->size() < 8) return false;
        uint32_t len;
        std::memcpy(&len, in->data(), 4);
        if (in->size() < 4 + size_t(len)) return false;
        std::memcpy(type, in->data() + 4, 4);
        payload->assign(in->begin() + 8, in->begin() + 4 + len);
        in->erase(in->begin(), in->begin() + 4 + len);
        return true;
    }
    std::vector<uint8_t> StateCall(const char* name, uint32_t value) {
        sim::wire::Call c;
        c.op = sim::wire::kOpSetSystemState;
        c.sendId = ++sendId_;
        c.u = {value};
        c.d = {0.0};
        c.s = {name, ""};
        return sim::wire::Frame(sim::wire::kClientCall, sim::wire::EncodeCall(c));
    }
    std::vector<uint8_t> Ack(uint32_t frame) {
        sim::wire::Writer w;
        w.U32(frame);
        return sim::wire::Frame(sim::wire::kClientAck, w.bytes);
    }

    // The client's thread: opens in lock-step, offers `offered` (closed
    // here), and answers `frames` frames with a state call and the ack.
    void RunClient(int offered, int frames) {
        client_ = std::thread([this, offered, frames] {
            int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::memcpy(addr.sun_path, socketPath_.c_str(), socketPath_.size() + 1);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
            sim::wire::Writer open;
            open.Text("RAW");
            open.U32(1);
            sim::wire::Writer offer;
            offer.U32(kAreaSize);
            // In one piece: the host takes the offer with the open, before
            // any frame.
            std::vector<uint8_t> hello = sim::wire::Frame(sim::wire::kClientOpen, open.bytes);
            const std::vector<uint8_t> offerMsg = sim::wire::Frame(sim::wire::kClientRing, offer.bytes);
            hello.insert(hello.end(), offerMsg.begin(), offerMsg.end());
            Area* area = MapArea(offered, false);
            SendArea(fd, hello, offered);
            ::close(offered);
            std::vector<uint8_t> in;
            End r, w;
            bool ring = false;
            int answered = 0;
            while (!stop_ && answered < frames) {
                uint8_t buf[4096];
                ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
                if (n == 0) break;
                if (n > 0 && !ring) in.insert(in.end(), buf, buf + n);
                if (ring) Get(&r, &in);
                uint32_t type;
                std::vector<uint8_t> p;
                while (NextMessage(&in, &type, &p)) {
                    if (type == sim::wire::kHostRing) {
                        uint32_t yes;
                        std::memcpy(&yes, p.data(), 4);
                        answer_ = static_cast<int>(yes);
                        if (yes == 1) {
                            r = ReaderOf(&area->toClient, area->clientBytes);
                            w = WriterOf(&area->toHost, area->hostBytes);
                            ring = true;
                            in.clear();
                            SendBytes(fd, sim::wire::Frame(sim::wire::kClientRingStart, {}));
                            break;
                        }
                    } else if (type == sim::wire::kHostFrame) {
                        uint32_t frame;
                        std::memcpy(&frame, p.data() + 8, 4);
                        std::vector<uint8_t> reply = StateCall(ring ? "VIARING" : "VIASOCKET", frame);
                        const std::vector<uint8_t> ack = Ack(frame);
                        reply.insert(reply.end(), ack.begin(), ack.end());
                        if (ring) {
                            PutAndWake(&w, fd, reply.data(), reply.size());
                        } else {
                            SendBytes(fd, reply);
                        }
                        ++answered;
                    }
                }
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            // Gone without a word: what it put in the ring before still counts.
            if (ring) {
                const std::vector<uint8_t> last = StateCall("LASTWORD", 7);
                Put(&w, last.data(), last.size());
            }
            ::close(fd);
            UnmapArea(area);
        });
    }
    // The frame number each state record `name` of RAW carried, in order.
    static std::vector<std::string> States(const char* name) {
        std::vector<std::string> v;
        for (const sim::Record& r : sim::Records())
            if (r.kind == "state" && r.client == "RAW" && r.name == name) v.push_back(r.value);
        return v;
    }

    std::thread client_;
    std::atomic<bool> stop_{false};
    std::atomic<int> answer_{-1};
    uint32_t sendId_ = 0;
};

TEST_F(SimRingHostTest, AClientOnTheRingsIsServedFrameByFrame) {
    RunClient(CreateArea(), 3);
    ASSERT_TRUE(sim::HostWaitForClient("RAW", 10000));
    // The answer may go with the first frame: output for a lock-step
    // client between frames waits for the next one.
    for (int f = 0; f < 3; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        sim::HostFrame(10);
        // Acked, not timed out (the host waits 5 s at most).
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(4)) << "frame " << f;
    }
    EXPECT_EQ(answer_, 1);
    for (int i = 0; i < 500 && sim::HostClientCount() > 0; ++i) sim::HostPoll(10);
    EXPECT_EQ(sim::HostClientCount(), 0);
    EXPECT_EQ(States("VIARING").size(), 3u);
    EXPECT_TRUE(States("VIASOCKET").empty());
    EXPECT_EQ(States("LASTWORD"), std::vector<std::string>{"7"});
}

TEST_F(SimRingHostTest, AnAreaThatCouldShrinkIsRefusedAndTheSocketServes) {
    const int unsealed = ::memfd_create("t", MFD_CLOEXEC);
    ASSERT_EQ(::ftruncate(unsealed, kAreaSize), 0);
    RunClient(unsealed, 2);
    ASSERT_TRUE(sim::HostWaitForClient("RAW", 10000));
    sim::HostFrame(10);
    sim::HostFrame(10);
    EXPECT_EQ(answer_, 0);
    EXPECT_EQ(States("VIASOCKET").size(), 2u);
    EXPECT_TRUE(States("VIARING").empty());
}

} // namespace
