#include "engine/admin/fleet.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/win/virtualmem.h"

namespace {

// 64 entries (about 1.1 MB) a chunk: a fleet of a few aircraft stays small,
// a full one never copies entries while it grows and addresses stay put.
constexpr int ChunkEntries = 64;
constexpr int ChunkMax = FleetMax / ChunkEntries;
static_assert(FleetMax % ChunkEntries == 0);

// Chunks come straight from the system: its pages read as zero and only the
// parts of an entry that are written cost memory and time (a full fleet is
// 141 MB of which a loaded database fills little). The heap would hand a
// freed chunk back and clear all of it for the next load; a reset gives the
// used pages back for the same reason rather than clearing them.
constexpr size_t ChunkBytes = ChunkEntries * sizeof(FleetEntry);
static_assert(std::is_trivially_copyable_v<FleetEntry> && std::is_trivially_default_constructible_v<FleetEntry>);
struct FreeChunk {
    void operator()(FleetEntry* p) const { win::VirtualFree(p, 0, win::MEM_RELEASE); }
};
using Chunk = std::unique_ptr<FleetEntry[], FreeChunk>;

struct FleetTable {
    int Count = 0;
    int Touched = 0;   // slots handed out since the last reset; the rest are clear
    std::vector<Chunk> Chunks;
};
FleetTable Fleet;

} // namespace

int FleetCount() { return Fleet.Count; }

FleetEntry* FleetAt(int i) {
    if (i < 0 || i >= Fleet.Count) return nullptr;
    return FleetSlot(i);
}

FleetEntry* FleetSlot(int i) {
    if (i < 0 || i >= FleetMax) return nullptr;
    const size_t chunk = static_cast<size_t>(i / ChunkEntries);
    if (Fleet.Chunks.empty()) Fleet.Chunks.reserve(ChunkMax);
    while (Fleet.Chunks.size() <= chunk) {
        // Every text empty, every number 0.
        Chunk block(static_cast<FleetEntry*>(
            win::VirtualAlloc(nullptr, ChunkBytes, win::MEM_RESERVE | win::MEM_COMMIT, win::PAGE_READWRITE)));
        if (!block) return nullptr;
        Fleet.Chunks.push_back(std::move(block));
    }
    if (i >= Fleet.Touched) Fleet.Touched = i + 1;
    return &Fleet.Chunks[chunk][i % ChunkEntries];
}

FleetEntry* ClearedFleetSlot(int i) {
    const bool fresh = i >= Fleet.Touched;
    FleetEntry* e = FleetSlot(i);
    if (e && !fresh) std::memset(static_cast<void*>(e), 0, sizeof *e);
    return e;
}

void SetFleetCount(int count) {
    if (count < 0) count = 0;
    if (count > FleetMax) count = FleetMax;
    Fleet.Count = count;
}

void ResetAircraftTables() {
    Fleet.Count = 0;
    for (int first = 0; first < Fleet.Touched; first += ChunkEntries) {
        FleetEntry* chunk = Fleet.Chunks[static_cast<size_t>(first / ChunkEntries)].get();
        const int used = Fleet.Touched - first < ChunkEntries ? Fleet.Touched - first : ChunkEntries;
        const size_t bytes = static_cast<size_t>(used) * sizeof(FleetEntry);
        if (!win::VirtualFree(chunk, bytes, win::MEM_DECOMMIT) ||
            !win::VirtualAlloc(chunk, bytes, win::MEM_COMMIT, win::PAGE_READWRITE))
            std::memset(static_cast<void*>(chunk), 0, bytes);
    }
    Fleet.Touched = 0;
}

void FreeFleetTable() {
    Fleet.Count = 0;
    Fleet.Touched = 0;
    Fleet.Chunks.clear();
    Fleet.Chunks.shrink_to_fit();
}
