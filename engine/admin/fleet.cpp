#include "engine/admin/fleet.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// 64 entries (about 1.1 MB) a chunk: a fleet of a few aircraft stays small,
// a full one never copies entries while it grows and addresses stay put.
constexpr int ChunkEntries = 64;
constexpr int ChunkMax = FleetMax / ChunkEntries;
static_assert(FleetMax % ChunkEntries == 0);

struct FleetTable {
    int Count = 0;
    std::vector<std::unique_ptr<FleetEntry[]>> Chunks;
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
        // value-initialised: every text empty, every number 0
        std::unique_ptr<FleetEntry[]> block(new (std::nothrow) FleetEntry[ChunkEntries]());
        if (!block) return nullptr;
        Fleet.Chunks.push_back(std::move(block));
    }
    return &Fleet.Chunks[chunk][i % ChunkEntries];
}

void SetFleetCount(int count) {
    if (count < 0) count = 0;
    if (count > FleetMax) count = FleetMax;
    Fleet.Count = count;
}

void ResetAircraftTables() {
    Fleet.Count = 0;
    for (auto& chunk : Fleet.Chunks) std::memset(static_cast<void*>(chunk.get()), 0, sizeof(FleetEntry) * ChunkEntries);
}

void FreeFleetTable() {
    Fleet.Count = 0;
    Fleet.Chunks.clear();
    Fleet.Chunks.shrink_to_fit();
}
