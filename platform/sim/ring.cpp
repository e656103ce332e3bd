#include "platform/sim/ring.h"

#include <algorithm>
#include <cstring>

#include <cerrno>

#include <ctime>

#include <fcntl.h>
#include <sched.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim::ring {

namespace {
constexpr uint64_t kMask = kRingBytes - 1;
static_assert((kRingBytes & kMask) == 0, "a power of two");
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t), "the futex word is a plain word");

// The area is shared between processes: no FUTEX_PRIVATE_FLAG.
long Futex(std::atomic<uint32_t>* word, int op, uint32_t value, const timespec* timeout) {
    return ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), op, value, timeout, nullptr, 0);
}

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// A few looks first (some 3 us; a pause is about 30 ns), for an answer that
// is already on its way, then the futex word. Looking longer only burns the
// CPU the other side needs: measured on a loaded machine, a longer spin cost
// more CPU per frame and no less wall time.
constexpr int kSpinLooks = 100;
constexpr int kYields = 16;

// Read by every waiting thread, set again by NoteCpus.
int LooksFor(bool again) {
    static std::atomic<int> looks{-1};
    int n = looks.load(std::memory_order_relaxed);
    if (n < 0 || again) {
        cpu_set_t set;
        CPU_ZERO(&set);
        n = ::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) == 1 ? 0 : kSpinLooks;
        looks.store(n, std::memory_order_relaxed);
    }
    return n;
}
} // namespace

void NoteCpus() { (void)LooksFor(true); }

void StartCounting(Side* side) {
    if (side->elsewhere.load(std::memory_order_relaxed) == 0) side->elsewhere.store(1, std::memory_order_release);
}

void CountElsewhere(Side* side) {
    uint32_t v = side->elsewhere.load(std::memory_order_relaxed) + 1;
    if (v == 0) v = 1;
    side->elsewhere.store(v, std::memory_order_release);
}

End WriterOf(Side* side, uint8_t* bytes) {
    End e;
    e.side = side;
    e.bytes = bytes;
    e.count = side->head.load(std::memory_order_acquire);
    return e;
}

End ReaderOf(Side* side, uint8_t* bytes) {
    End e;
    e.side = side;
    e.bytes = bytes;
    e.count = side->tail.load(std::memory_order_acquire);
    return e;
}

long Put(End* w, const uint8_t* p, size_t n) {
    const uint64_t tail = w->side->tail.load(std::memory_order_acquire);
    const uint64_t used = w->count - tail;
    if (used > kRingBytes) return -1;
    n = std::min<size_t>(n, kRingBytes - used);
    if (n == 0) return 0;
    const size_t at = static_cast<size_t>(w->count & kMask);
    const size_t first = std::min<size_t>(n, kRingBytes - at);
    std::memcpy(w->bytes + at, p, first);
    if (n > first) std::memcpy(w->bytes, p + first, n - first);
    w->count += n;
    w->side->head.store(w->count, std::memory_order_release);
    return static_cast<long>(n);
}

uint32_t TakeSleeper(End* w) {
    // Pairs with PrepareSleep's fence: either the reader sees the new head
    // before it sleeps, or this sees its flag.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (w->side->sleeping.load(std::memory_order_relaxed) == kAwake) return kAwake;
    return w->side->sleeping.exchange(kAwake, std::memory_order_relaxed);
}

long PutAndWake(End* w, int socket, const uint8_t* p, size_t n) {
    const long put = Put(w, p, n);
    if (put <= 0) return put;
    const uint32_t how = TakeSleeper(w);
    if (how == kOnFutex) {
        (void)Futex(&w->side->sleeping, FUTEX_WAKE, 1, nullptr);
    } else if (how != kAwake) {
        // A full socket holds doorbells enough to wake the reader.
        const uint8_t bell = 0;
        (void)::send(socket, &bell, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    return put;
}

long Get(End* r, std::vector<uint8_t>* out) {
    const uint64_t head = r->side->head.load(std::memory_order_acquire);
    const uint64_t avail = head - r->count;
    if (avail > kRingBytes) return -1;
    if (avail == 0) return 0;
    const size_t at = static_cast<size_t>(r->count & kMask);
    const size_t first = std::min<size_t>(static_cast<size_t>(avail), kRingBytes - at);
    out->insert(out->end(), r->bytes + at, r->bytes + at + first);
    out->insert(out->end(), r->bytes, r->bytes + (avail - first));
    r->count = head;
    r->side->tail.store(head, std::memory_order_release);
    return static_cast<long>(avail);
}

bool HasData(const End& r) { return r.side->head.load(std::memory_order_acquire) != r.count; }

bool PrepareSleep(End* r, uint32_t how) {
    r->side->sleeping.store(how, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (r->side->head.load(std::memory_order_relaxed) != r->count) {
        r->side->sleeping.store(0, std::memory_order_relaxed);
        return false;
    }
    return true;
}

void EndSleep(End* r) { r->side->sleeping.store(kAwake, std::memory_order_relaxed); }

bool WaitForData(End* r, int timeoutMs, const std::atomic<uint32_t>* interrupts, uint32_t seen) {
    const int looks = LooksFor(false);
    for (int i = 0; i < looks; ++i) {
        if (HasData(*r)) return true;
        Pause();
    }
    // On one CPU the writer is most likely the task next in line: handing it
    // the CPU costs half a sleep and a wake-up, and the writer then has no
    // sleeper to wake. A writer that is blocked itself leaves nobody to yield
    // to; the futex word takes over after a few turns.
    if (looks == 0 && timeoutMs > 0) {
        for (int i = 0; i < kYields; ++i) {
            if (HasData(*r)) return true;
            ::sched_yield();
        }
    }
    if (timeoutMs <= 0) return HasData(*r);
    if (!PrepareSleep(r, kOnFutex)) return true;
    // Pairs with Interrupt: either this sees the count moved, or Interrupt
    // sees the word and clears it (the futex then does not sleep).
    if (interrupts && interrupts->load(std::memory_order_seq_cst) != seen) {
        EndSleep(r);
        return HasData(*r);
    }
    timespec t{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
    // A wake, a word the writer already cleared, a signal or the time: the
    // caller looks again in each case.
    (void)Futex(&r->side->sleeping, FUTEX_WAIT, kOnFutex, &t);
    EndSleep(r);
    return HasData(*r);
}

void Interrupt(std::atomic<uint32_t>* interrupts, Side* side) {
    interrupts->fetch_add(1, std::memory_order_seq_cst);
    if (!side) return;
    uint32_t onFutex = kOnFutex;
    if (side->sleeping.compare_exchange_strong(onFutex, kAwake, std::memory_order_seq_cst))
        (void)Futex(&side->sleeping, FUTEX_WAKE, 1, nullptr);
}

int CreateArea() {
    const int fd = ::memfd_create("skh-sim-ring", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return -1;
    if (::ftruncate(fd, kAreaSize) != 0 ||
        ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

Area* MapArea(int fd, bool check) {
    if (fd < 0) return nullptr;
    if (check) {
        // A file that could shrink would fault the host on its next access.
        const int seals = ::fcntl(fd, F_GET_SEALS);
        struct stat st{};
        if (seals < 0 || !(seals & F_SEAL_SHRINK) || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_size != static_cast<off_t>(kAreaSize))
            return nullptr;
    }
    void* p = ::mmap(nullptr, kAreaSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) return nullptr;
    return static_cast<Area*>(p);
}

void UnmapArea(Area* a) {
    if (a) ::munmap(a, kAreaSize);
}

long SendArea(int socket, const std::vector<uint8_t>& bytes, int areaFd) {
    iovec iov{const_cast<uint8_t*>(bytes.data()), bytes.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr m{};
    m.msg_iov = &iov;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&m);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &areaFd, sizeof areaFd);
    ssize_t n;
    do n = ::sendmsg(socket, &m, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

} // namespace sim::ring
