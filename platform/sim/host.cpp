#include "platform/sim/host.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/sim/ring.h"
#include "platform/sim/server.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/wire.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"

namespace sim {

namespace {

// A client whose unread output grows past this is not reading: drop it.
constexpr size_t kMaxPendingOutput = 64u << 20;

struct Sock {
    int fd = -1;
    std::shared_ptr<detail::Conn> conn;   // set by the client's open message
    std::vector<uint8_t> in;
    std::vector<uint8_t> out;
    wire::RecordCache sent;   // the last record of each key sent to it
    bool dead = false;
    bool peerGone = false;   // a send failed: read what it sent, then close
    // A lock-step client's shared rings (ring.h). The answer that turns the
    // host's side over is the last thing sent on the socket: `switchAt`
    // counts the bytes of `out` still to go there first.
    ring::Area* area = nullptr;
    ring::End ringOut;
    ring::End ringIn;
    bool toRing = false;
    bool fromRing = false;
    bool switchPending = false;
    size_t switchAt = 0;
    int heldFd = -1;   // a descriptor that came with the client's bytes
    pid_t peerPid = 0;   // the process at the other end (0: not known)
    // A socket of the same process as a ring client: the ring's count of
    // that process's other sends when this socket was last looked at.
    uint32_t elsewhereSeen = 0;
    bool looked = false;
};

struct Host {
    bool running = false;
    HostOptions options;
    std::string path;
    int listenFd = -1;
    std::vector<Sock> socks;
    uint32_t frame = 0;
    bool started = false;
    int64_t startMs = 0;
    std::chrono::steady_clock::time_point lastFrameWall;
    uint32_t idleChecks = 0;   // zero-wait services with no client connected
    uint32_t zeroWaitPollFrame = UINT32_MAX;   // the frame of the last zero-wait poll
    // Between frames a lock-step client only waits for the next frame, so
    // what is queued for it goes out with that frame's message: one wake-up
    // a frame, the same bytes in the same order.
    bool holdLockstep = false;
};

Host& H() {
    static Host* h = new Host();
    return *h;
}

using Clock = std::chrono::steady_clock;

int64_t ElapsedMs(Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

void CloseSock(Sock& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    s.dead = true;
    if (s.heldFd >= 0) ::close(s.heldFd);
    s.heldFd = -1;
    ring::UnmapArea(s.area);
    s.area = nullptr;
    s.toRing = s.fromRing = s.switchPending = false;
    // Its subscriptions go with it; the host carries on.
    if (s.conn) detail::DropConn(s.conn, false);
}

bool OnRing(const Sock& s);

// Another connection of a process whose lock-step link is on the rings:
// false when there is none. `count` sums what the process's rings say of
// its sends elsewhere; `counting` is false when one of them does not count.
bool RingSiblings(const Sock& s, uint32_t* count, bool* counting) {
    if (s.peerPid <= 0 || s.area) return false;
    bool any = false;
    *count = 0;
    *counting = true;
    for (const Sock& r : H().socks) {
        if (&r == &s || r.peerPid != s.peerPid || !r.area || !OnRing(r)) continue;
        any = true;
        const uint32_t c = r.area->toHost.elsewhere.load(std::memory_order_acquire);
        if (c == 0) *counting = false;
        *count += c;
    }
    return any;
}

// Tells the process's ring clients that bytes went out on another of its
// connections.
void CountElsewhere(const Sock& s) {
    if (s.peerPid <= 0 || s.area) return;
    for (Sock& r : H().socks) {
        if (&r == &s || r.peerPid != s.peerPid || !r.area || !OnRing(r)) continue;
        ring::CountElsewhere(&r.area->toClient);
    }
}

void QueueOutput(Sock& s) {
    if (!s.conn) return;
    auto& q = s.conn->queue;
    while (!q.empty()) {
        const detail::RecordBuf& b = q.front();
        wire::AppendRecord(&s.out, &s.sent, b.words.data(), b.size);
        q.pop_front();
    }
}

void ReadSock(Sock& s, bool fromSocket = true);
void ServeOnce(int timeoutMs, bool lookAtSockets = false);

void FlushRing(Sock& s) {
    if (s.out.empty()) return;
    const long n = ring::PutAndWake(&s.ringOut, s.fd, s.out.data(), s.out.size());
    if (n < 0) {
        CloseSock(s);
        return;
    }
    s.out.erase(s.out.begin(), s.out.begin() + n);
    if (s.out.size() > kMaxPendingOutput) CloseSock(s);
}

void FlushSock(Sock& s) {
    if (s.dead || s.peerGone) return;
    if (H().holdLockstep && s.conn && s.conn->lockstep) return;
    QueueOutput(s);
    if (s.toRing) {
        FlushRing(s);
        return;
    }
    const size_t end = s.switchPending ? s.switchAt : s.out.size();
    size_t off = 0;
    while (off < end) {
        ssize_t n = ::send(s.fd, s.out.data() + off, end - off, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            // The client has gone, but what it sent before going is still
            // to be read: its last calls count.
            s.out.clear();
            s.peerGone = true;
            ReadSock(s);
            return;
        }
        off += static_cast<size_t>(n);
    }
    if (off > 0) CountElsewhere(s);
    s.out.erase(s.out.begin(), s.out.begin() + static_cast<long>(off));
    if (s.switchPending) {
        s.switchAt -= off;
        if (s.switchAt == 0) {
            // The answer has gone: the rest goes through the ring.
            s.switchPending = false;
            s.toRing = true;
            FlushRing(s);
            return;
        }
    }
    if (s.out.size() > kMaxPendingOutput) CloseSock(s);
}

void FlushAll() {
    for (Sock& s : H().socks) FlushSock(s);
}

void HandleMessage(Sock& s, uint32_t type, const uint8_t* p, size_t n) {
    wire::Reader r(p, n);
    switch (type) {
    case wire::kClientOpen: {
        if (s.conn) return;
        std::string name = r.Text();
        uint32_t lockstep = r.U32();
        if (!r.ok() || name.size() > 256) {
            CloseSock(s);
            return;
        }
        s.conn = detail::NewConn(name, false);
        s.conn->lockstep = lockstep != 0;
        // It joins lock-step from the next frame on.
        s.conn->frameSent = s.conn->frameAcked = H().frame;
        break;
    }
    case wire::kClientCall: {
        wire::ScratchCall scratch;
        wire::Call& call = scratch.get();
        if (!s.conn || !wire::DecodeCall(p, n, &call)) {
            CloseSock(s);
            return;
        }
        detail::ExecuteCall(*s.conn, call);
        break;
    }
    case wire::kClientAck: {
        uint32_t frame = r.U32();
        if (s.conn && r.ok()) s.conn->frameAcked = std::max(s.conn->frameAcked, frame);
        break;
    }
    case wire::kClientRing: {
        const uint32_t size = r.U32();
        const int fd = s.heldFd;
        s.heldFd = -1;
        ring::Area* a = nullptr;
        // Only a lock-step client's one area of the right size, sealed.
        if (s.conn && s.conn->lockstep && !s.area && !s.switchPending && r.ok() && size == ring::kAreaSize)
            a = ring::MapArea(fd, true);
        if (fd >= 0) ::close(fd);
        if (!s.conn) {
            CloseSock(s);
            return;
        }
        // What is due for it goes on the socket before the answer, in order.
        QueueOutput(s);
        wire::Writer w;
        w.U32(a ? 1 : 0);
        wire::AppendFrame(&s.out, wire::kHostRing, w.bytes.data(), w.bytes.size());
        if (a) {
            s.area = a;
            if (s.peerPid > 0) ring::StartCounting(&a->toClient);
            s.ringOut = ring::WriterOf(&a->toClient, a->clientBytes);
            s.ringIn = ring::ReaderOf(&a->toHost, a->hostBytes);
            s.switchPending = true;
            s.switchAt = s.out.size();
        }
        break;
    }
    case wire::kClientRingStart:
        // Only after the host's yes, and only on the socket.
        if (!s.area || s.fromRing || !(s.toRing || s.switchPending)) {
            CloseSock(s);
            return;
        }
        s.fromRing = true;
        break;
    case wire::kClientClose:
        CloseSock(s);
        break;
    default:
        CloseSock(s);
        break;
    }
}

// Reads what the socket has; a descriptor sent with the bytes is kept for
// the message that names it. Once the client writes to its ring, the socket
// only carries doorbells. True at the end of the stream.
bool ReadSocketBytes(Sock& s) {
    for (;;) {
        uint8_t buf[65536];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 4)];
        iovec iov{buf, sizeof buf};
        msghdr m{};
        m.msg_iov = &iov;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        ssize_t n = ::recvmsg(s.fd, &m, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno != EAGAIN && errno != EWOULDBLOCK;
        }
        if (m.msg_controllen > 0) {
            for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
                if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
                const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
                for (size_t i = 0; i < count; ++i) {
                    int fd;
                    std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
                    if (s.heldFd < 0 && !s.area) s.heldFd = fd;
                    else ::close(fd);
                }
            }
        }
        if (n == 0) return true;
        if (!s.fromRing) s.in.insert(s.in.end(), buf, buf + n);
        if (static_cast<size_t>(n) < sizeof buf && !s.peerGone) return false;
    }
}

void ParseSockInput(Sock& s) {
    size_t pos = 0;
    while (!s.dead && s.in.size() - pos >= 8) {
        wire::Reader r(s.in.data() + pos, s.in.size() - pos);
        uint32_t len = r.U32();
        if (len < 4 || len > wire::kMaxMessage) {
            CloseSock(s);
            return;
        }
        if (s.in.size() - pos - 4 < len) break;
        uint32_t type = r.U32();
        HandleMessage(s, type, s.in.data() + pos + 8, len - 4);
        pos += 4 + len;
        if (type == wire::kClientRingStart && !s.dead) {
            pos = s.in.size();   // what followed it on the socket were doorbells
            break;
        }
    }
    if (s.dead) return;
    s.in.erase(s.in.begin(), s.in.begin() + static_cast<long>(pos));
}

// `fromSocket` false: only the ring is looked at (no system call).
void ReadSock(Sock& s, bool fromSocket) {
    const bool eof = (fromSocket || !s.fromRing) && ReadSocketBytes(s);
    // Whole messages read before the end still count.
    ParseSockInput(s);
    if (s.dead) return;
    if (s.fromRing) {
        const long n = ring::Get(&s.ringIn, &s.in);
        if (n < 0) {
            CloseSock(s);
            return;
        }
        if (n > 0) ParseSockInput(s);
        if (s.dead) return;
    }
    if (eof || s.peerGone) CloseSock(s);
}

void AcceptAll() {
    Host& h = H();
    if (h.listenFd < 0) return;
    for (;;) {
        int fd = ::accept4(h.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        Sock s;
        s.fd = fd;
        ucred cred{};
        socklen_t len = sizeof cred;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred) s.peerPid = cred.pid;
        h.socks.push_back(std::move(s));
    }
}

bool OnRing(const Sock& s) { return !s.dead && s.fromRing && s.toRing && !s.switchPending; }

// One round of socket service: wait up to timeoutMs, accept, read, flush.
// `lookAtSockets`: the sockets of clients on rings too, for their end.
void ServeOnce(int timeoutMs, bool lookAtSockets) {
    Host& h = H();
    // A zero-wait service looks for newcomers, and at the sockets of clients
    // on rings (which carry only doorbells and the end), on every 8th call
    // only: a scenario flown without clients, or with clients on rings only,
    // then costs no system call in most frames.
    constexpr uint32_t kIdleCheckEvery = 8;
    const bool look = timeoutMs != 0 || lookAtSockets || (h.idleChecks++ % kIdleCheckEvery) == 0;
    // The other sockets are looked at once a frame when nobody waits: the
    // frame loop serves them at its end, and again as the next frame starts
    // with nothing but the scenario's step in between.
    const bool polledThisFrame = timeoutMs == 0 && !lookAtSockets && h.zeroWaitPollFrame == h.frame;
    static std::vector<pollfd> fds;
    static std::vector<size_t> sockOf;   // fds[i] belongs to socks[sockOf[i]]
    fds.clear();
    sockOf.clear();
    bool others = false;
    const bool skipPoll = polledThisFrame && !look;
    for (size_t k = 0; k < h.socks.size() && !skipPoll; ++k) {
        Sock& s = h.socks[k];
        if (OnRing(s) && !look) continue;
        if (!OnRing(s) && !s.dead) {
            // Another connection of a ring client's process: it has sent
            // nothing since it was last looked at unless the count moved.
            uint32_t count = 0;
            bool counting = false;
            if (RingSiblings(s, &count, &counting)) {
                if (!look && counting && s.looked && count == s.elsewhereSeen) continue;
                s.elsewhereSeen = count;
                s.looked = true;
            }
        }
        others = others || !OnRing(s);
        // A ring has no use for the socket's room; a client that writes to
        // its ring rings the socket when the host says it sleeps.
        const bool wantOut = !s.out.empty() && !s.toRing;
        fds.push_back({s.fd, static_cast<short>(POLLIN | (wantOut ? POLLOUT : 0)), 0});
        sockOf.push_back(k);
        if (timeoutMs != 0 && s.fromRing && !s.dead && !ring::PrepareSleep(&s.ringIn)) timeoutMs = 0;
    }
    const bool listen = h.listenFd >= 0 && (look || others) && !skipPoll;
    if (listen) {
        fds.push_back({h.listenFd, POLLIN, 0});
        sockOf.push_back(SIZE_MAX);
    }
    if (!fds.empty()) {
        if (timeoutMs == 0) h.zeroWaitPollFrame = h.frame;
        int r = ::poll(fds.data(), fds.size(), timeoutMs);
        for (Sock& s : h.socks)
            if (s.fromRing) ring::EndSleep(&s.ringIn);
        if (r < 0 && errno != EINTR) return;
    } else if (h.socks.empty()) {
        return;
    }
    static std::vector<uint8_t> ready;
    ready.assign(h.socks.size(), 0);
    bool accept = false;
    for (size_t i = 0; i < fds.size(); ++i) {
        if (sockOf[i] == SIZE_MAX) {
            accept = (fds[i].revents & POLLIN) != 0;
            continue;
        }
        ready[sockOf[i]] = (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
    const size_t served = h.socks.size();   // newcomers are read next round
    if (accept) AcceptAll();
    for (size_t k = 0; k < served; ++k) {
        Sock& s = h.socks[k];
        if (s.dead) continue;
        if (ready[k] || s.fromRing) ReadSock(s, ready[k] != 0);
    }
    FlushAll();
    h.socks.erase(std::remove_if(h.socks.begin(), h.socks.end(), [](const Sock& s) { return s.dead; }),
                  h.socks.end());
}

bool AllAcked() {
    for (Sock& s : H().socks)
        if (!s.dead && s.conn && s.conn->lockstep && s.conn->frameAcked < s.conn->frameSent) return false;
    return true;
}

void FireTimers(int64_t before, int64_t after, uint32_t dtMs) {
    auto crossed = [&](int64_t period) { return before / period != after / period; };
    SystemEventInfo ev;
    ev.event = IsPaused() ? SystemEvent::PauseFrame : SystemEvent::Frame;
    ev.data = dtMs ? static_cast<uint32_t>(std::lround(1000.0 / dtMs)) : 0;
    FireSystemEvent(ev);
    if (IsPaused()) return;
    ev.data = 0;
    if (crossed(1000 / 6)) { ev.event = SystemEvent::SixHz; FireSystemEvent(ev); }
    if (crossed(1000)) { ev.event = SystemEvent::OneSec; FireSystemEvent(ev); }
    if (crossed(4000)) { ev.event = SystemEvent::FourSec; FireSystemEvent(ev); }
}

} // namespace

bool StartHost(const HostOptions& options) {
    Host& h = H();
    if (h.running) return false;
    h.options = options;
    h.path = options.socketPath.empty() ? SimSocketPath() : options.socketPath;
    h.listenFd = -1;
    if (options.listen) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (h.path.size() >= sizeof(addr.sun_path)) return false;
        std::memcpy(addr.sun_path, h.path.c_str(), h.path.size() + 1);
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return false;
        // A socket file nobody answers on is left over from a host that died.
        int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (probe >= 0) {
            if (::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
                ::close(probe);
                ::close(fd);
                errno = EADDRINUSE;   // another host answers there
                return false;
            }
            ::close(probe);
        }
        struct stat st{};
        if (::lstat(h.path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(h.path.c_str());
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
            ::close(fd);
            return false;
        }
        ::chmod(h.path.c_str(), 0600);
        h.listenFd = fd;
        ::setenv("SKH_SIM_SOCKET", h.path.c_str(), 1);
    }
    if (options.startUtcMs) win::UseVirtualClock(options.startUtcMs);
    h.frame = 0;
    h.zeroWaitPollFrame = UINT32_MAX;
    h.started = false;
    h.holdLockstep = false;   // no frame yet: nothing to hold output for
    h.startMs = win::NowUtcMs();
    h.lastFrameWall = Clock::now();
    h.running = true;
    detail::SetHostActive(true);
    SetSystemStateInt("Sim", 1);
    return true;
}

void StopHost() {
    Host& h = H();
    if (!h.running) return;
    for (auto& c : detail::Conns()) detail::DropConn(c, true);
    for (Sock& s : h.socks) {
        if (s.dead) continue;
        // The QUIT record was queued on the connection; DropConn marked it
        // dead, so send what is left directly.
        QueueOutput(s);
        auto quit = wire::Frame(wire::kHostQuit, {});
        s.out.insert(s.out.end(), quit.begin(), quit.end());
        if (!s.toRing) {
            const size_t end = s.switchPending ? s.switchAt : s.out.size();
            const ssize_t n = ::send(s.fd, s.out.data(), end, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (s.switchPending && n == static_cast<ssize_t>(end)) {
                s.out.erase(s.out.begin(), s.out.begin() + static_cast<long>(end));
                s.toRing = true;
            }
        }
        if (s.toRing) ring::PutAndWake(&s.ringOut, s.fd, s.out.data(), s.out.size());
        ::close(s.fd);
        s.fd = -1;
        ring::UnmapArea(s.area);
        s.area = nullptr;
        if (s.heldFd >= 0) ::close(s.heldFd);
    }
    h.socks.clear();
    if (h.listenFd >= 0) {
        ::close(h.listenFd);
        ::unlink(h.path.c_str());
        h.listenFd = -1;
    }
    h.running = false;
    detail::SetHostActive(false);
    SetSystemStateInt("Sim", 0);
}

bool HostRunning() { return H().running; }
const std::string& HostSocketPath() { return H().path; }

void HostFrame(uint32_t dtMs) {
    Host& h = H();
    if (!h.running) return;
    ServeOnce(0);
    if (!h.started) {
        h.started = true;
        SystemEventInfo ev;
        ev.event = SystemEvent::SimStart;
        FireSystemEvent(ev);
        ev.event = SystemEvent::Sim;
        ev.data = 1;
        FireSystemEvent(ev);
    }
    if (h.options.realTime) {
        int64_t spent = ElapsedMs(h.lastFrameWall);
        if (spent < dtMs) std::this_thread::sleep_for(std::chrono::milliseconds(dtMs - spent));
        h.lastFrameWall = Clock::now();
    }
    const int64_t before = win::NowUtcMs() - h.startMs;
    if (win::VirtualClockActive()) win::AdvanceVirtualClock(dtMs);
    const int64_t now = win::NowUtcMs();
    h.frame++;
    CountFrame();
    FireTimers(before, now - h.startMs, dtMs);
    AdvanceObjects(dtMs);
    detail::ServeRequests(now);

    if (h.socks.empty()) return;   // nobody to tell or wait for
    h.holdLockstep = false;

    // Tell lock-step clients the new time, then wait for them to catch up.
    wire::Writer w;
    w.I64(now);
    w.U32(h.frame);
    auto frameMsg = wire::Frame(wire::kHostFrame, w.bytes);
    // What the other connections have due goes first: a lock-step program
    // finds it there when the frame wakes it.
    for (Sock& s : h.socks)
        if (!s.dead && s.conn && !s.conn->lockstep) FlushSock(s);
    for (Sock& s : h.socks) {
        if (s.dead || !s.conn) continue;
        QueueOutput(s);
        if (s.conn->lockstep) {
            s.out.insert(s.out.end(), frameMsg.begin(), frameMsg.end());
            s.conn->frameSent = h.frame;
        }
    }
    FlushAll();
    Clock::time_point waitStart = Clock::now();
    // With every lock-step client on its ring, the host waits on the ring's
    // futex word for the ack; the sockets (newcomers, other clients, the end
    // of a ring client's connection) are looked at between waits.
    bool lockstepOnSockets = false, others = false;
    for (const Sock& s : h.socks) {
        if (s.dead) continue;
        if (s.conn && s.conn->lockstep && !OnRing(s)) lockstepOnSockets = true;
        if (!OnRing(s)) others = true;
    }
    while (!lockstepOnSockets && !AllAcked()) {
        bool got = false;
        for (Sock& s : h.socks)
            if (s.fromRing && !s.dead && ring::HasData(s.ringIn)) {
                ReadSock(s, false);
                got = true;
            }
        if (got) {
            FlushAll();
            continue;
        }
        Sock* waitOn = nullptr;
        for (Sock& s : h.socks)
            if (!s.dead && s.conn && s.conn->lockstep && s.fromRing && s.conn->frameAcked < s.conn->frameSent) {
                waitOn = &s;
                break;
            }
        const int64_t left = h.options.lockstepTimeoutMs - ElapsedMs(waitStart);
        if (!waitOn || left <= 0) break;
        if (!ring::WaitForData(&waitOn->ringIn, static_cast<int>(std::min<int64_t>(left, others ? 2 : 20))))
            ServeOnce(0, true);
    }
    // The ack mostly comes within a fraction of a millisecond: looking for
    // it without sleeping saves the wake-up, which costs more than the wait.
    const Clock::time_point spinUntil = waitStart + detail::LockstepSpin();
    // Clients on rings are looked at without a system call; their sockets
    // (and the rest) are served now and then.
    uint32_t spins = 0;
    while (!AllAcked()) {
        if (Clock::now() < spinUntil) {
            if (lockstepOnSockets || (++spins % 64) == 0) {
                ServeOnce(0);
            } else {
                for (Sock& s : h.socks)
                    if (s.fromRing && !s.dead && ring::HasData(s.ringIn)) ReadSock(s, false);
                FlushAll();
            }
            if (!AllAcked()) detail::LockstepRelax(waitStart);
            continue;
        }
        int64_t left = h.options.lockstepTimeoutMs - ElapsedMs(waitStart);
        if (left <= 0) break;
        ServeOnce(static_cast<int>(std::min<int64_t>(left, 50)));
    }
    FlushAll();
    h.holdLockstep = true;
}

void HostPoll(int timeoutMs) {
    if (!H().running) return;
    ServeOnce(timeoutMs);
}

int64_t HostSimTimeMs() { return win::NowUtcMs(); }
uint32_t HostFrameNumber() { return H().frame; }

int HostClientCount() { return static_cast<int>(detail::Conns().size()); }

std::vector<std::string> HostClientNames() {
    std::vector<std::string> out;
    for (auto& c : detail::Conns()) out.push_back(c->name);
    return out;
}

bool HostWaitForClient(const char* name, int timeoutMs) {
    Clock::time_point start = Clock::now();
    for (;;) {
        for (auto& c : detail::Conns())
            if (!c->inProcess && c->name == (name ? name : "")) return true;
        if (ElapsedMs(start) >= timeoutMs) return false;
        HostPoll(20);
    }
}

} // namespace sim
