#include "engine/admin/fleet.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// 64 entries (about 1.1 MB) a chunk: a fleet of a few aircraft stays small,
// a full one never copies entries while it grows and addresses stay put.
constexpr int ChunkEntries = 64;
constexpr int ChunkMax = FleetMax / ChunkEntries;
static_assert(FleetMax % ChunkEntries == 0);

// Chunks come from calloc: the system hands out zeroed pages and only the
// parts of an entry that are written cost memory and time (a full fleet is
// 141 MB of which a loaded database fills little).
static_assert(std::is_trivially_copyable_v<FleetEntry> && std::is_trivially_default_constructible_v<FleetEntry>);
struct FreeChunk {
    void operator()(FleetEntry* p) const { std::free(p); }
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
        Chunk block(static_cast<FleetEntry*>(std::calloc(ChunkEntries, sizeof(FleetEntry))));
        if (!block) return nullptr;
        Fleet.Chunks.push_back(std::move(block));
    }
    if (i >= Fleet.Touched) Fleet.Touched = i + 1;
    return &Fleet.Chunks[chunk][i % ChunkEntries];
}

void SetFleetCount(int count) {
    if (count < 0) count = 0;
    if (count > FleetMax) count = FleetMax;
    Fleet.Count = count;
}

void ResetAircraftTables() {
    Fleet.Count = 0;
    for (int i = 0; i < Fleet.Touched; ++i)
        std::memset(static_cast<void*>(&Fleet.Chunks[static_cast<size_t>(i / ChunkEntries)][i % ChunkEntries]), 0,
                    sizeof(FleetEntry));
    Fleet.Touched = 0;
}

void FreeFleetTable() {
    Fleet.Count = 0;
    Fleet.Touched = 0;
    Fleet.Chunks.clear();
    Fleet.Chunks.shrink_to_fit();
}
