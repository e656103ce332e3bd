#pragma once
// A lock-step client's messages can travel through a shared-memory area
// instead of the socket: two byte rings, one each way, carrying exactly the
// bytes the socket would. A side waiting for the other looks at the ring's
// counter instead of making a system call; the socket stays for the start,
// for the end of the connection and as a doorbell for a side that sleeps.
//
// The client makes the area (a sealed memory file, so its size cannot
// change under the host) and hands it over on the socket. Each end keeps its
// own counters privately and only publishes them: a peer that scribbles on
// the area can garble its own stream, never reach outside the area.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim::ring {

constexpr uint32_t kRingBytes = 1u << 20;   // each way; a power of two

struct alignas(64) Side {
    std::atomic<uint64_t> head{0};   // bytes the writer has put in
    char pad1[56];
    std::atomic<uint64_t> tail{0};   // bytes the reader has taken out
    char pad2[56];
    // How the reader sleeps: kAwake, kOnSocket (ring the socket) or
    // kOnFutex (wake this word). A peer's other values count as kOnSocket.
    std::atomic<uint32_t> sleeping{0};
    // A count the writer's process moves after it has sent bytes to the
    // reader's process on one of their other connections (0: it does not
    // count). The reader looks at those sockets only when it has moved; a
    // peer that garbles it only delays its own other connections.
    std::atomic<uint32_t> elsewhere{0};
    char pad3[56];
};

struct Area {
    Side toClient;
    Side toHost;
    uint8_t clientBytes[kRingBytes];   // host -> client
    uint8_t hostBytes[kRingBytes];     // client -> host
};

constexpr uint32_t kAreaSize = static_cast<uint32_t>(sizeof(Area));
static_assert(std::atomic<uint64_t>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free,
              "the rings' counters are shared between processes");
static_assert(sizeof(Side) == 192 && kAreaSize == 384 + 2 * kRingBytes, "the area's layout");

// One end's hold on one direction.
struct End {
    Side* side = nullptr;
    uint8_t* bytes = nullptr;
    uint64_t count = 0;   // writer: bytes put in; reader: bytes taken out
};

End WriterOf(Side* side, uint8_t* bytes);   // starts from the published head
End ReaderOf(Side* side, uint8_t* bytes);   // starts from the published tail

enum : uint32_t { kAwake = 0, kOnSocket = 1, kOnFutex = 2 };

// Puts as much of p[0..n) as there is room for; -1 when the reader's
// published tail makes no sense (the ring is then unusable).
long Put(End* w, const uint8_t* p, size_t n);
// The reader said it sleeps: clears the flag and says how it sleeps
// (kAwake: nobody to wake).
uint32_t TakeSleeper(End* w);
// Put, then wakes the reader if it sleeps: on its futex word, or with the
// doorbell on `socket`.
long PutAndWake(End* w, int socket, const uint8_t* p, size_t n);

// Appends everything waiting to *out; the count, or -1 when the writer's
// published head makes no sense.
long Get(End* r, std::vector<uint8_t>* out);
bool HasData(const End& r);
// Before sleeping on the socket: says the reader sleeps, unless bytes are
// already there (false: do not sleep). EndSleep after waking.
bool PrepareSleep(End* r, uint32_t how = kOnSocket);
void EndSleep(End* r);
// Waits for bytes without a system call for a short while, then on the
// futex word, up to timeoutMs. True when bytes are there. A process bound
// to one CPU does not look first: the writer cannot run while it looks.
// With `interrupts`, a count that has moved from `seen` ends the wait too
// (see Interrupt).
bool WaitForData(End* r, int timeoutMs, const std::atomic<uint32_t>* interrupts = nullptr, uint32_t seen = 0);
// Moves *interrupts and wakes the reader of `side` if it sleeps on its futex
// word, as a writer would, without putting anything in. Safe in a signal
// handler; a reader sleeping on the socket is left to the signal itself.
void Interrupt(std::atomic<uint32_t>* interrupts, Side* side);
// Reads again which CPUs this thread may run on (after changing them).
void NoteCpus();

// A side's count of sends elsewhere (Side::elsewhere): started at 1, so the
// other end trusts it, and moved on after each send, never back to 0.
void StartCounting(Side* side);
void CountElsewhere(Side* side);

// The client's side: a new sealed, zeroed area as a file descriptor, or -1.
int CreateArea();
// Maps an area. `check`: the descriptor came from a peer, so it must be a
// memory file sealed against shrinking, of exactly the area's size.
Area* MapArea(int fd, bool check);
void UnmapArea(Area* a);
// Sends bytes on a socket with an area's descriptor alongside: the count
// sent (the descriptor went with the first of them), or -1.
long SendArea(int socket, const std::vector<uint8_t>& bytes, int areaFd);

} // namespace sim::ring
