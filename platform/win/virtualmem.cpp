#include "platform/win/virtualmem.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/win/errors.h"

namespace win {

namespace {

// Start -> length of every live block. Never destroyed: tables freed by
// static destructors at exit still give their blocks back here.
struct Blocks {
    std::mutex lock;
    std::map<uintptr_t, size_t> map;
};
Blocks& TheBlocks() {
    static Blocks* b = new Blocks;
    return *b;
}

size_t PageSize() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

// The block holding [p, p + size), or blocks.end().
std::map<uintptr_t, size_t>::iterator BlockOf(uintptr_t p, size_t size) {
    auto& blocks = TheBlocks().map;
    auto it = blocks.upper_bound(p);
    if (it == blocks.begin()) return blocks.end();
    --it;
    if (p + size > it->first + it->second || p + size < p) return blocks.end();
    return it;
}

} // namespace

void* VirtualAlloc(void* address, size_t size, unsigned type, unsigned protect) {
    if (size == 0 || protect != PAGE_READWRITE || !(type & MEM_COMMIT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(TheBlocks().lock);
    auto& blocks = TheBlocks().map;
    if (address) {
        if (BlockOf(reinterpret_cast<uintptr_t>(address), size) == blocks.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        return address;   // the pages are there; decommitted ones read as zero
    }
    if (!(type & MEM_RESERVE)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    blocks[reinterpret_cast<uintptr_t>(p)] = size;
    return p;
}

int VirtualFree(void* address, size_t size, unsigned type) {
    const uintptr_t p = reinterpret_cast<uintptr_t>(address);
    std::lock_guard<std::mutex> lock(TheBlocks().lock);
    auto& blocks = TheBlocks().map;
    if (type == MEM_RELEASE) {
        auto it = blocks.find(p);
        if (size != 0 || it == blocks.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        munmap(address, it->second);
        blocks.erase(it);
        return 1;
    }
    if (type == MEM_DECOMMIT && size > 0) {
        auto it = BlockOf(p, size);
        if (it == blocks.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Whole pages go back to the system; the bytes of a page only partly
        // in the range are cleared by hand.
        const size_t page = PageSize();
        uintptr_t from = (p + page - 1) / page * page, to = (p + size) / page * page;
        if (from >= to) {
            std::memset(address, 0, size);
            return 1;
        }
        std::memset(address, 0, from - p);
        std::memset(reinterpret_cast<void*>(to), 0, p + size - to);
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
        return 1;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

} // namespace win
