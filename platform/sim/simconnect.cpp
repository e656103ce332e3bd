#include "platform/sim/simconnect.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/sim/ring.h"
#include "platform/sim/server.h"
#include "platform/sim/wire.h"
#include "platform/win/clock.h"

namespace sim {

using detail::RecordBuf;

struct Client {
    std::string name;
    bool inProcess = false;
    std::shared_ptr<detail::Conn> conn;   // in-process
    int fd = -1;                          // socket
    bool dead = false;
    uint32_t lastSendId = 0;
    std::deque<RecordBuf> queue;          // socket records received
    uint64_t nextSeq = 1;
    std::vector<uint8_t> in;
    size_t inAt = 0;                      // where in `in` the unparsed bytes start
    std::vector<uint8_t> callOut;         // a call's message, sent outside a frame
    wire::RecordCache received;   // the last record of each key, for deltas
    RecordBuf current;                    // GetNextDispatch's record
    bool quitQueued = false;
    // Lock-step.
    bool havePendingFrame = false;
    uint32_t pendingFrame = 0;
    int64_t pendingTimeMs = 0;
    bool frameTaken = false;
    uint32_t takenFrame = 0;
    // Calls made inside a lock-step frame. The host runs a frame's calls
    // only while it waits for the frame's ack, so they travel with the ack
    // in one message: the same calls in the same order, one wake-up.
    std::vector<uint8_t> held;
    bool readOnRequest = false;   // only ReadNow reads the socket
    // A lock-step client's shared rings (ring.h): offered at open, used
    // each way once the host has said yes.
    ring::Area* area = nullptr;
    ring::End ringIn;
    ring::End ringOut;
    bool fromRing = false;
    bool toRing = false;
    // Another connection of a process whose lock-step link is on the rings:
    // the host's count of its sends to this process when last read.
    uint32_t elsewhereSeen = 0;
    uint32_t skippedReads = 0;
};

namespace {

// The rings of this process's lock-step link, whose counts say when the
// process's other connections have something to read (ring.h).
ring::Area* ProcessArea = nullptr;


bool SendAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, 1000);
                continue;
            }
            return false;
        }
        off += static_cast<size_t>(n);
    }
    if (ProcessArea) ring::CountElsewhere(&ProcessArea->toHost);
    return true;
}

void LetGoOfArea(const ring::Area* area);

void DropArea(Client* h) {
    if (h->area && h->area == ProcessArea) ProcessArea = nullptr;
    LetGoOfArea(h->area);
    ring::UnmapArea(h->area);
    h->area = nullptr;
    h->fromRing = h->toRing = false;
}

// Once the host writes to the ring, its socket only carries doorbells.
bool DrainDoorbells(Client* h) {
    for (;;) {
        uint8_t buf[256];
        const ssize_t n = ::recv(h->fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// Writes all of bytes to the ring, waiting for room as a full socket would.
bool RingSendAll(Client* h, const uint8_t* p, size_t n) {
    size_t off = 0;
    while (off < n) {
        const long put = ring::PutAndWake(&h->ringOut, h->fd, p + off, n - off);
        if (put < 0) return false;
        off += static_cast<size_t>(put);
        if (off < n) {
            if (!DrainDoorbells(h)) return false;   // the host has gone
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    return true;
}

bool Send(Client* h, const std::vector<uint8_t>& bytes) {
    if (h->toRing) return RingSendAll(h, bytes.data(), bytes.size());
    return SendAll(h->fd, bytes);
}

void MarkDead(Client* h) {
    if (h->dead) return;
    h->dead = true;
    if (h->fd >= 0) {
        ::close(h->fd);
        h->fd = -1;
    }
    DropArea(h);
    // The simulator has gone: the client sees a QUIT, as when it shuts down.
    if (!h->quitQueued) {
        RecordBuf b;
        b.assign(detail::MakeQuitRecord());
        b.seq = h->nextSeq++;
        h->queue.push_back(std::move(b));
        h->quitQueued = true;
    }
}

bool TakeRing(Client* h) {
    if (!h->fromRing) return true;
    if (ring::Get(&h->ringIn, &h->in) >= 0) return true;
    MarkDead(h);
    return false;
}

// The host's answer to the offered rings: on yes, what follows comes from
// the ring, and the client's own next bytes go there after it says so.
bool TurnToRing(Client* h, const uint8_t* payload, size_t plen) {
    wire::Reader r(payload, plen);
    const uint32_t yes = r.U32();
    if (!r.ok() || h->fromRing || h->dead) return false;
    if (yes != 1 || !h->area) {
        DropArea(h);
        return true;
    }
    h->ringIn = ring::ReaderOf(&h->area->toClient, h->area->clientBytes);
    h->ringOut = ring::WriterOf(&h->area->toHost, h->area->hostBytes);
    h->fromRing = true;
    if (!ProcessArea) {
        ProcessArea = h->area;
        ring::StartCounting(&ProcessArea->toHost);
    }
    if (!SendAll(h->fd, wire::Frame(wire::kClientRingStart, {}))) return false;
    h->toRing = true;
    return true;
}

// Drops the parsed bytes up to pos. The rest stays where it is unless it is
// the smaller part, so a message that comes in pieces is not moved again
// for every piece.
void ConsumeInput(Client* h, size_t pos) {
    if (pos >= h->in.size()) {
        h->in.clear();
        h->inAt = 0;
    } else if (pos > h->in.size() - pos) {
        h->in.erase(h->in.begin(), h->in.begin() + static_cast<long>(pos));
        h->inAt = 0;
    } else {
        h->inAt = pos;
    }
}

// Parses whole messages out of the input buffer.
void ParseInput(Client* h) {
    size_t pos = h->inAt;
    while (h->in.size() - pos >= 8) {
        wire::Reader r(h->in.data() + pos, h->in.size() - pos);
        uint32_t len = r.U32();
        if (len < 4 || len > wire::kMaxMessage) {
            MarkDead(h);
            return;
        }
        if (h->in.size() - pos - 4 < len) break;
        uint32_t type = r.U32();
        const uint8_t* payload = h->in.data() + pos + 8;
        size_t plen = len - 4;
        if (type == wire::kHostRecordDelta) {
            const std::vector<uint8_t>* rec = wire::ApplyRecordDeltaInPlace(&h->received, payload, plen);
            if (!rec) {
                MarkDead(h);
                return;
            }
            RecordBuf b;
            b.assign(rec->data(), rec->size());
            b.seq = h->nextSeq++;
            h->queue.push_back(std::move(b));
        } else if (type == wire::kHostRecord && plen >= sizeof(Recv)) {
            wire::NoteRecord(&h->received, payload, plen);
            RecordBuf b;
            b.assign(payload, plen);
            b.seq = h->nextSeq++;
            if (b.get()->kind == RecvKind::Quit) h->quitQueued = true;
            h->queue.push_back(std::move(b));
        } else if (type == wire::kHostFrame) {
            wire::Reader f(payload, plen);
            int64_t t = f.I64();
            uint32_t frame = f.U32();
            if (f.ok()) {
                h->havePendingFrame = true;
                h->pendingTimeMs = t;
                h->pendingFrame = frame;
            }
        } else if (type == wire::kHostRing) {
            if (!TurnToRing(h, payload, plen)) {
                MarkDead(h);
                return;
            }
            if (h->fromRing) {
                // What followed on the socket were doorbells.
                h->in.clear();
                pos = 0;
                h->inAt = 0;
                if (!TakeRing(h)) return;
                continue;
            }
        } else if (type == wire::kHostQuit) {
            ConsumeInput(h, pos + 4 + len);
            MarkDead(h);
            return;
        }
        pos += 4 + len;
    }
    ConsumeInput(h, pos);
}

// Sends the calls held back in a lock-step frame, and `tail` after them.
bool SendHeld(Client* h, const std::vector<uint8_t>& tail) {
    h->held.insert(h->held.end(), tail.begin(), tail.end());
    const bool ok = h->held.empty() || Send(h, h->held);
    h->held.clear();
    return ok;
}

// Reads what the host has sent; waits up to timeoutMs for the first bytes.
// Inside a lock-step frame there is nothing to read: the host sends a
// client nothing between a frame and its ack.
void Read(Client* h, int timeoutMs);

void Pump(Client* h, int timeoutMs) {
    if (h->readOnRequest) return;
    Read(h, timeoutMs);
}

void Read(Client* h, int timeoutMs) {
    if (h->inProcess || h->dead || h->fd < 0 || h->frameTaken) return;
    // What the ring holds needs no system call; the socket is looked at
    // when the ring is empty, for the end of the connection.
    if (h->fromRing && timeoutMs == 0 && ring::HasData(h->ringIn)) {
        if (TakeRing(h)) ParseInput(h);
        return;
    }
    // Beside a lock-step link on the rings, the host says when it has sent
    // this process something elsewhere; every 16th read looks anyway, for
    // the end of the connection.
    if (timeoutMs == 0 && h->readOnRequest && !h->fromRing && ProcessArea) {
        const uint32_t count = ProcessArea->toClient.elsewhere.load(std::memory_order_acquire);
        if (count != 0 && count == h->elsewhereSeen && (++h->skippedReads % 16) != 0) return;
        h->elsewhereSeen = count;
    }
    // A zero wait needs no poll: a non-blocking read says whether anything
    // is there. A short read has taken all there was.
    if (timeoutMs != 0 && (!h->fromRing || ring::PrepareSleep(&h->ringIn))) {
        pollfd p{h->fd, POLLIN, 0};
        int r;
        do r = ::poll(&p, 1, timeoutMs);
        while (r < 0 && errno == EINTR);
        if (h->fromRing) ring::EndSleep(&h->ringIn);
        if (r <= 0) {
            if (TakeRing(h)) ParseInput(h);
            return;
        }
    }
    for (;;) {
        uint8_t buf[65536];
        ssize_t n = ::recv(h->fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n <= 0) {
            // What came before the end still counts.
            if (TakeRing(h)) ParseInput(h);
            MarkDead(h);
            return;
        }
        if (!h->fromRing) h->in.insert(h->in.end(), buf, buf + n);
        if (static_cast<size_t>(n) < sizeof buf) break;
    }
    if (TakeRing(h)) ParseInput(h);
}

std::deque<RecordBuf>& Queue(Client* h) { return h->inProcess ? h->conn->queue : h->queue; }

Result Submit(Client* h, wire::Call& call) {
    if (!h || h->dead) return kFail;
    if (h->inProcess && h->conn->dead) return kFail;
    call.sendId = ++h->lastSendId;
    if (h->inProcess) return detail::ExecuteCall(*h->conn, call);
    if (h->frameTaken) {
        wire::AppendCallFrame(&h->held, wire::kClientCall, call);
        return kOk;
    }
    h->callOut.clear();
    wire::AppendCallFrame(&h->callOut, wire::kClientCall, call);
    if (!Send(h, h->callOut)) {
        MarkDead(h);
        return kFail;
    }
    return kOk;
}

wire::Call MakeCall(uint32_t op, std::initializer_list<uint32_t> u = {}, std::initializer_list<double> d = {},
                    std::initializer_list<std::string> s = {}) {
    wire::Call c;
    c.op = op;
    c.u = u;
    c.d = d;
    c.s = s;
    return c;
}

std::string Str(const char* s) { return s ? s : ""; }

// Offers the host a shared area for the lock-step traffic. Without one the
// socket carries it all, as it does for every other client. False only when
// the socket fails.
bool OfferRing(Client* h) {
    const int fd = ring::CreateArea();
    if (fd < 0) return true;
    h->area = ring::MapArea(fd, false);
    if (!h->area) {
        ::close(fd);
        return true;
    }
    wire::Writer w;
    w.U32(ring::kAreaSize);
    const std::vector<uint8_t> msg = wire::Frame(wire::kClientRing, w.bytes);
    const long n = ring::SendArea(h->fd, msg, fd);
    ::close(fd);
    if (n < 0) return false;
    // The descriptor went with the first bytes; the rest as any bytes.
    if (static_cast<size_t>(n) < msg.size()) {
        const std::vector<uint8_t> rest(msg.begin() + n, msg.end());
        return SendAll(h->fd, rest);
    }
    return true;
}

void SetClockTo(int64_t t) {
    if (!win::VirtualClockActive()) {
        win::UseVirtualClock(t);
        return;
    }
    int64_t diff = t - win::NowUtcMs();
    if (diff > 0) win::AdvanceVirtualClock(diff);
}

} // namespace

uint32_t DataTypeSize(DataType t) {
    switch (t) {
    case DataType::Int32: case DataType::Float32: return 4;
    case DataType::Int64: case DataType::Float64: return 8;
    case DataType::String8: return 8;
    case DataType::String32: return 32;
    case DataType::String64: return 64;
    case DataType::String128: return 128;
    case DataType::String256: return 256;
    case DataType::String260: return 260;
    case DataType::InitPosition: return sizeof(InitPosition);
    case DataType::LatLonAlt: return 24;
    default: return 0;
    }
}

std::string SimSocketPath() {
    const char* env = std::getenv("SKH_SIM_SOCKET");
    if (env && *env) return env;
    return "/tmp/skh-sim-" + std::to_string(::getuid()) + ".sock";
}

bool SimulatorListening() {
    const std::string path = SimSocketPath();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return up;
}

// ---------------------------------------------------------------- connection

namespace {
bool g_openRefused = false;
}

void SetSimConnectRefused(bool refused) { g_openRefused = refused; }

Result Open(Handle* out, const char* clientName) {
    if (!out) return kFail;
    *out = nullptr;
    if (g_openRefused) return kFail;
    auto h = std::make_unique<Client>();
    h->name = Str(clientName);
    if (detail::HostActive()) {
        h->inProcess = true;
        h->conn = detail::NewConn(h->name, true);
        *out = h.release();
        return kOk;
    }
    std::string path = SimSocketPath();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof(addr.sun_path)) return kFail;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return kFail;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return kFail;
    }
    h->fd = fd;
    const char* ls = std::getenv("SKH_SIM_LOCKSTEP");
    const bool lockstep = ls && std::strcmp(ls, "1") == 0;
    wire::Writer w;
    w.Text(h->name);
    w.U32(lockstep ? 1 : 0);
    if (!SendAll(fd, wire::Frame(wire::kClientOpen, w.bytes)) || (lockstep && !OfferRing(h.get()))) {
        ::close(fd);
        DropArea(h.get());
        return kFail;
    }
    *out = h.release();
    return kOk;
}

Result Close(Handle h) {
    if (!h) return kOk;
    if (h->inProcess) {
        detail::DropConn(h->conn, false);
    } else if (h->fd >= 0) {
        if (!h->dead) SendHeld(h, wire::Frame(wire::kClientClose, {}));
        ::close(h->fd);
    }
    DropArea(h);
    delete h;
    return kOk;
}

Result CallDispatch(Handle h, DispatchProc proc, void* context) {
    if (!h) return kFail;
    Pump(h, 0);
    std::deque<RecordBuf>& q = Queue(h);
    if (q.empty()) return (h->dead || (h->inProcess && h->conn->dead && !h->conn->queue.size())) ? kFail : kOk;
    const uint64_t limit = h->inProcess ? h->conn->nextSeq : h->nextSeq;
    while (!Queue(h).empty() && Queue(h).front().seq < limit) {
        RecordBuf b = std::move(Queue(h).front());
        Queue(h).pop_front();
        if (proc) proc(b.get(), b.size, context);
    }
    return kOk;
}

Result GetNextDispatch(Handle h, const Recv** msg, uint32_t* size) {
    if (!h || !msg) return kFail;
    Pump(h, 0);
    std::deque<RecordBuf>& q = Queue(h);
    if (q.empty()) return kFail;
    h->current = std::move(q.front());
    q.pop_front();
    *msg = h->current.get();
    if (size) *size = h->current.size;
    return kOk;
}

Result GetLastSentPacketID(Handle h, uint32_t* sendId) {
    if (!h || !sendId) return kFail;
    *sendId = h->lastSendId;
    return kOk;
}

bool IsInProcess(Handle h) { return h && h->inProcess; }
bool IsConnected(Handle h) { return h && !h->dead && !(h->inProcess && h->conn->dead); }
const char* ClientName(Handle h) { return h ? h->name.c_str() : ""; }

// ---------------------------------------------------------------- lock-step

Result SetLockstep(Handle h, bool on) {
    wire::Call c = MakeCall(wire::kOpSetLockstep, {on ? 1u : 0u});
    return Submit(h, c);
}

namespace {
// Interrupts of the frame wait: moved by InterruptLockstepWait, taken by the
// wait that ends on them (the program's main thread).
std::atomic<uint32_t> WaitInterrupts{0};
uint32_t InterruptsTaken = 0;
// The ring a frame wait sleeps on, while it does; a handler that has loaded
// it is waited for before the wait lets go of it.
std::atomic<ring::Side*> WaitingOn{nullptr};
std::atomic<int> Interrupting{0};

bool Interrupted() {
    const uint32_t now = WaitInterrupts.load(std::memory_order_seq_cst);
    if (now == InterruptsTaken) return false;
    InterruptsTaken = now;
    return true;
}

// The wait's ring is let go of, and a handler that had it done with.
void StopWaiting() {
    WaitingOn.store(nullptr, std::memory_order_seq_cst);
    while (Interrupting.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
}

// An area unmapped under a wait (the connection ended inside it) takes
// the handler's way into it first.
void LetGoOfArea(const ring::Area* area) {
    const auto* at = reinterpret_cast<const char*>(WaitingOn.load(std::memory_order_seq_cst));
    const auto* from = reinterpret_cast<const char*>(area);
    if (at && from && at >= from && at < from + ring::kAreaSize) StopWaiting();
}
} // namespace

void InterruptLockstepWait() {
    const int savedErrno = errno;   // a handler leaves errno as it found it
    Interrupting.fetch_add(1, std::memory_order_seq_cst);
    ring::Interrupt(&WaitInterrupts, WaitingOn.load(std::memory_order_seq_cst));
    Interrupting.fetch_sub(1, std::memory_order_seq_cst);
    errno = savedErrno;
}

bool LockstepWait(Handle h, int64_t* simTimeMs, int timeoutMs, bool moveClock) {
    if (!h) return false;
    if (h->inProcess) {
        if (simTimeMs) *simTimeMs = win::NowUtcMs();
        return !h->conn->dead;
    }
    if (h->frameTaken) LockstepDone(h);
    int remaining = timeoutMs;
    if (h->fromRing && !h->readOnRequest) {
        // On the ring the host wakes the futex word when it publishes; the
        // socket is looked at between waits, for the end of the connection.
        const auto start = std::chrono::steady_clock::now();
        const uint32_t seen = InterruptsTaken;
        WaitingOn.store(h->ringIn.side, std::memory_order_seq_cst);
        while (!h->havePendingFrame && !h->dead && !Interrupted()) {
            int slice = 50;
            if (timeoutMs >= 0) {
                const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now() - start).count();
                if (spent >= timeoutMs) break;
                slice = static_cast<int>(std::min<int64_t>(slice, timeoutMs - spent));
            }
            if (ring::WaitForData(&h->ringIn, slice, &WaitInterrupts, seen)) {
                if (TakeRing(h)) ParseInput(h);
            } else {
                Read(h, 0);
            }
        }
        StopWaiting();
        if (!h->havePendingFrame) return false;
        remaining = 0;
    }
    // The next frame mostly follows within a fraction of a millisecond:
    // looking for it without sleeping first saves the wake-up.
    const auto spinStart = std::chrono::steady_clock::now();
    const auto spinUntil = spinStart + detail::LockstepSpin();
    while (!h->havePendingFrame && !h->dead && !h->readOnRequest && std::chrono::steady_clock::now() < spinUntil) {
        Read(h, 0);
        if (!h->havePendingFrame) detail::LockstepRelax(spinStart);
    }
    while (!h->havePendingFrame) {
        if (h->dead || Interrupted()) return false;
        int step = remaining < 0 ? 1000 : std::min(remaining, 1000);
        Pump(h, step);
        if (remaining >= 0) {
            remaining -= step;
            if (remaining <= 0 && !h->havePendingFrame) return false;
        }
    }
    h->havePendingFrame = false;
    h->frameTaken = true;
    h->takenFrame = h->pendingFrame;
    if (moveClock || !win::VirtualClockActive()) SetClockTo(h->pendingTimeMs);
    if (simTimeMs) *simTimeMs = h->pendingTimeMs;
    return true;
}

void LockstepDone(Handle h) {
    if (!h || h->inProcess || !h->frameTaken) return;
    h->frameTaken = false;
    if (h->dead) return;
    wire::Writer w;
    w.U32(h->takenFrame);
    if (!SendHeld(h, wire::Frame(wire::kClientAck, w.bytes))) MarkDead(h);
}

void SetReadOnRequest(Handle h, bool on) {
    if (h && !h->inProcess) h->readOnRequest = on;
}

void ReadNow(Handle h) {
    if (h) Read(h, 0);
}

// ---------------------------------------------------------------- data definitions

Result AddToDataDefinition(Handle h, uint32_t defineId, const char* datumName, const char* unitName,
                           DataType type, float epsilon, uint32_t datumId) {
    (void)epsilon;
    wire::Call c = MakeCall(wire::kOpAddDataDef, {defineId, static_cast<uint32_t>(type), datumId}, {},
                            {Str(datumName), Str(unitName)});
    return Submit(h, c);
}

Result ClearDataDefinition(Handle h, uint32_t defineId) {
    wire::Call c = MakeCall(wire::kOpClearDataDef, {defineId});
    return Submit(h, c);
}

Result RequestDataOnSimObject(Handle h, uint32_t requestId, uint32_t defineId, uint32_t objectId,
                              Period period, uint32_t flags, uint32_t origin, uint32_t interval,
                              uint32_t limit) {
    wire::Call c = MakeCall(wire::kOpRequestData, {requestId, defineId, objectId, static_cast<uint32_t>(period),
                                                   flags, origin, interval, limit});
    return Submit(h, c);
}

Result RequestDataOnSimObjectType(Handle h, uint32_t requestId, uint32_t defineId, uint32_t radiusM,
                                  ObjectKind kind) {
    wire::Call c = MakeCall(wire::kOpRequestDataByType, {requestId, defineId, radiusM, static_cast<uint32_t>(kind)});
    return Submit(h, c);
}

Result SetDataOnSimObject(Handle h, uint32_t defineId, uint32_t objectId, uint32_t flags,
                          uint32_t arrayCount, uint32_t unitSize, const void* data) {
    wire::Call c = MakeCall(wire::kOpSetData, {defineId, objectId, flags, arrayCount, unitSize});
    uint64_t n = static_cast<uint64_t>(arrayCount ? arrayCount : 1) * unitSize;
    if (n > wire::kMaxMessage / 2) return kFail;
    if (data && n) c.blob.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + n);
    return Submit(h, c);
}

// ---------------------------------------------------------------- events

Result SubscribeToSystemEvent(Handle h, uint32_t eventId, const char* systemEventName) {
    wire::Call c = MakeCall(wire::kOpSubscribe, {eventId}, {}, {Str(systemEventName)});
    return Submit(h, c);
}

Result UnsubscribeFromSystemEvent(Handle h, uint32_t eventId) {
    wire::Call c = MakeCall(wire::kOpUnsubscribe, {eventId});
    return Submit(h, c);
}

Result SetSystemEventState(Handle h, uint32_t eventId, bool on) {
    wire::Call c = MakeCall(wire::kOpSetSystemEventState, {eventId, on ? 1u : 0u});
    return Submit(h, c);
}

Result RequestSystemState(Handle h, uint32_t requestId, const char* state) {
    wire::Call c = MakeCall(wire::kOpRequestSystemState, {requestId}, {}, {Str(state)});
    return Submit(h, c);
}

Result SetSystemState(Handle h, const char* state, uint32_t integer, float number, const char* text) {
    wire::Call c = MakeCall(wire::kOpSetSystemState, {integer}, {number}, {Str(state), Str(text)});
    return Submit(h, c);
}

Result MapClientEventToSimEvent(Handle h, uint32_t eventId, const char* simEventName) {
    wire::Call c = MakeCall(wire::kOpMapEvent, {eventId}, {}, {Str(simEventName)});
    return Submit(h, c);
}

Result TransmitClientEvent(Handle h, uint32_t objectId, uint32_t eventId, uint32_t data,
                           uint32_t groupId, uint32_t flags) {
    wire::Call c = MakeCall(wire::kOpTransmitEvent, {objectId, eventId, data, groupId, flags});
    return Submit(h, c);
}

Result AddClientEventToNotificationGroup(Handle h, uint32_t groupId, uint32_t eventId, bool maskable) {
    wire::Call c = MakeCall(wire::kOpAddToGroup, {groupId, eventId, maskable ? 1u : 0u});
    return Submit(h, c);
}

Result SetNotificationGroupPriority(Handle h, uint32_t groupId, uint32_t priority) {
    wire::Call c = MakeCall(wire::kOpGroupPriority, {groupId, priority});
    return Submit(h, c);
}

Result MapInputEventToClientEvent(Handle h, uint32_t groupId, const char* inputDefinition,
                                  uint32_t downEventId, uint32_t downValue, uint32_t upEventId,
                                  uint32_t upValue, bool maskable) {
    wire::Call c = MakeCall(wire::kOpMapInput, {groupId, downEventId, downValue, upEventId, upValue, maskable ? 1u : 0u},
                            {}, {Str(inputDefinition)});
    return Submit(h, c);
}

Result SetInputGroupState(Handle h, uint32_t groupId, uint32_t state) {
    wire::Call c = MakeCall(wire::kOpInputGroupState, {groupId, state});
    return Submit(h, c);
}

Result SetInputGroupPriority(Handle h, uint32_t groupId, uint32_t priority) {
    wire::Call c = MakeCall(wire::kOpInputGroupPriority, {groupId, priority});
    return Submit(h, c);
}

// ---------------------------------------------------------------- client data

Result MapClientDataNameToID(Handle h, const char* name, uint32_t clientDataId) {
    wire::Call c = MakeCall(wire::kOpMapClientData, {clientDataId}, {}, {Str(name)});
    return Submit(h, c);
}

Result CreateClientData(Handle h, uint32_t clientDataId, uint32_t size, uint32_t flags) {
    wire::Call c = MakeCall(wire::kOpCreateClientData, {clientDataId, size, flags});
    return Submit(h, c);
}

Result AddToClientDataDefinition(Handle h, uint32_t defineId, uint32_t offset, int32_t sizeOrType,
                                 float epsilon, uint32_t datumId) {
    (void)epsilon;
    wire::Call c = MakeCall(wire::kOpAddClientDataDef, {defineId, offset, static_cast<uint32_t>(sizeOrType), datumId});
    return Submit(h, c);
}

Result ClearClientDataDefinition(Handle h, uint32_t defineId) {
    wire::Call c = MakeCall(wire::kOpClearClientDataDef, {defineId});
    return Submit(h, c);
}

Result RequestClientData(Handle h, uint32_t clientDataId, uint32_t requestId, uint32_t defineId,
                         ClientDataPeriod period, uint32_t flags, uint32_t origin, uint32_t interval,
                         uint32_t limit) {
    wire::Call c = MakeCall(wire::kOpRequestClientData, {clientDataId, requestId, defineId,
                                                         static_cast<uint32_t>(period), flags, origin, interval, limit});
    return Submit(h, c);
}

Result SetClientData(Handle h, uint32_t clientDataId, uint32_t defineId, uint32_t flags,
                     uint32_t reserved, uint32_t size, const void* data) {
    if (size > 65536) return kFail;
    if (h && !h->dead && h->inProcess) {
        // Every status reply passes here: no call is put together for it.
        if (h->conn->dead) return kFail;
        const uint32_t n = data ? size : 0;
        return detail::SetClientDataFrom(*h->conn, ++h->lastSendId, clientDataId, defineId,
                                         static_cast<const uint8_t*>(data), n);
    }
    wire::ScratchCall scratch;   // sent on every status reply and command
    wire::Call& c = scratch.get();
    c.op = wire::kOpSetClientData;
    c.u.assign({clientDataId, defineId, flags, reserved, size});
    if (data && size) c.blob.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return Submit(h, c);
}

// ---------------------------------------------------------------- AI objects

Result AICreateSimulatedObject(Handle h, const char* title, const InitPosition& p, uint32_t requestId) {
    wire::Call c = MakeCall(wire::kOpAiCreateSimulated, {requestId, p.onGround, p.airspeed},
                            {p.latitude, p.longitude, p.altitude, p.pitch, p.bank, p.heading}, {Str(title)});
    return Submit(h, c);
}

Result AICreateNonATCAircraft(Handle h, const char* title, const char* tailNumber, const InitPosition& p,
                              uint32_t requestId) {
    wire::Call c = MakeCall(wire::kOpAiCreateNonAtc, {requestId, p.onGround, p.airspeed},
                            {p.latitude, p.longitude, p.altitude, p.pitch, p.bank, p.heading},
                            {Str(title), Str(tailNumber)});
    return Submit(h, c);
}

Result AICreateParkedATCAircraft(Handle h, const char* title, const char* tailNumber, const char* airportIcao,
                                 uint32_t requestId) {
    wire::Call c = MakeCall(wire::kOpAiCreateParked, {requestId}, {}, {Str(title), Str(tailNumber), Str(airportIcao)});
    return Submit(h, c);
}

Result AIRemoveObject(Handle h, uint32_t objectId, uint32_t requestId) {
    wire::Call c = MakeCall(wire::kOpAiRemove, {objectId, requestId});
    return Submit(h, c);
}

Result AIReleaseControl(Handle h, uint32_t objectId, uint32_t requestId) {
    wire::Call c = MakeCall(wire::kOpAiRelease, {objectId, requestId});
    return Submit(h, c);
}

// ---------------------------------------------------------------- weather, flights, menus, text

Result WeatherRequestObservationAtStation(Handle h, uint32_t requestId, const char* icao) {
    wire::Call c = MakeCall(wire::kOpWeatherStation, {requestId}, {}, {Str(icao)});
    return Submit(h, c);
}

Result WeatherRequestObservationAtNearestStation(Handle h, uint32_t requestId, float latDeg, float lonDeg) {
    wire::Call c = MakeCall(wire::kOpWeatherNearest, {requestId}, {latDeg, lonDeg});
    return Submit(h, c);
}

Result FlightLoad(Handle h, const char* fileName) {
    wire::Call c = MakeCall(wire::kOpFlightLoad, {}, {}, {Str(fileName)});
    return Submit(h, c);
}

Result FlightSave(Handle h, const char* fileName, const char* title, const char* description, uint32_t flags) {
    wire::Call c = MakeCall(wire::kOpFlightSave, {flags}, {}, {Str(fileName), Str(title), Str(description)});
    return Submit(h, c);
}

Result FlightPlanLoad(Handle h, const char* fileName) {
    wire::Call c = MakeCall(wire::kOpFlightPlanLoad, {}, {}, {Str(fileName)});
    return Submit(h, c);
}

Result MenuAddItem(Handle h, const char* text, uint32_t menuEventId, uint32_t data) {
    wire::Call c = MakeCall(wire::kOpMenuAdd, {menuEventId, data}, {}, {Str(text)});
    return Submit(h, c);
}

Result MenuAddSubItem(Handle h, uint32_t menuEventId, const char* text, uint32_t subMenuEventId, uint32_t data) {
    wire::Call c = MakeCall(wire::kOpMenuAddSub, {menuEventId, subMenuEventId, data}, {}, {Str(text)});
    return Submit(h, c);
}

Result MenuDeleteItem(Handle h, uint32_t menuEventId) {
    wire::Call c = MakeCall(wire::kOpMenuDelete, {menuEventId});
    return Submit(h, c);
}

Result MenuDeleteSubItem(Handle h, uint32_t menuEventId, uint32_t subMenuEventId) {
    wire::Call c = MakeCall(wire::kOpMenuDeleteSub, {menuEventId, subMenuEventId});
    return Submit(h, c);
}

Result Text(Handle h, uint32_t type, float seconds, uint32_t eventId, uint32_t size, const void* text) {
    wire::Call c = MakeCall(wire::kOpText, {type, eventId}, {seconds});
    if (size > 65536) return kFail;
    if (text && size) {
        const uint8_t* p = static_cast<const uint8_t*>(text);
        // Only up to the terminating zero travels.
        uint32_t n = 0;
        while (n < size && p[n]) ++n;
        c.blob.assign(p, p + n);
    }
    return Submit(h, c);
}

} // namespace sim
