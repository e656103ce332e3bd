#pragma once
// Memory straight from the system for large tables: committed pages read as
// zero and cost nothing until first written. Only the calls the engine
// makes: a fresh reservation committed whole, decommitting a range of one
// (its pages read as zero again once committed), and releasing it whole.
#include <cstddef>

namespace win {

constexpr unsigned MEM_COMMIT = 0x1000;
constexpr unsigned MEM_RESERVE = 0x2000;
constexpr unsigned MEM_DECOMMIT = 0x4000;
constexpr unsigned MEM_RELEASE = 0x8000;
constexpr unsigned PAGE_READWRITE = 0x04;

// address nullptr with MEM_RESERVE | MEM_COMMIT: a new zeroed block, or
// nullptr. An address inside a block with MEM_COMMIT: that address again.
void* VirtualAlloc(void* address, size_t size, unsigned type, unsigned protect);
// MEM_DECOMMIT: size bytes at address (inside one block) are given back
// and read as zero from then on.
// MEM_RELEASE with size 0: the whole block that address begins. 1 done, 0 not.
int VirtualFree(void* address, size_t size, unsigned type);

} // namespace win
