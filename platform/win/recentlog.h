#pragma once
// A log of the newest `capacity` entries, oldest first. A full log hands its
// oldest entry to the newest one in place, so the entries keep their
// strings' buffers and a long run adds entries without allocating.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace win {

template <typename T>
class RecentLog {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator() = default;
        const_iterator(const RecentLog* ring, size_t i) : ring_(ring), i_(i) {}
        reference operator*() const { return (*ring_)[i_]; }
        pointer operator->() const { return &(*ring_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++i_;
            return old;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_ && ring_ == o.ring_; }
        bool operator!=(const const_iterator& o) const { return !(*this == o); }

    private:
        const RecentLog* ring_ = nullptr;
        size_t i_ = 0;
    };

    explicit RecentLog(size_t capacity) : capacity_(capacity ? capacity : 1) {}

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const T& operator[](size_t i) const { return slots_[Slot(i)]; }
    const T& front() const { return slots_[head_]; }
    const T& back() const { return slots_[Slot(count_ - 1)]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count_); }

    // The entry for a new newest one, which the caller fills whole: a new
    // entry, or the oldest one (still holding its old content) when full.
    T& Push() {
        if (count_ < capacity_) {
            // Room for the whole log at the first entry: growing by steps
            // would move every entry, strings and all, in the middle of a run.
            if (slots_.capacity() < capacity_) slots_.reserve(capacity_);
            const size_t at = Slot(count_);
            if (at == slots_.size()) slots_.emplace_back();
            ++count_;
            return slots_[at];
        }
        T& oldest = slots_[head_];
        head_ = head_ + 1 == capacity_ ? 0 : head_ + 1;
        return oldest;
    }
    // The entry the n-th next Push hands out again, or null while the log
    // is not full.
    const T* Ahead(size_t n) const { return count_ == capacity_ ? &slots_[Slot(n % capacity_)] : nullptr; }
    // Starts loading the n-th next entry: a full log is far larger than the
    // caches, and its oldest entry was last touched long ago.
    void Prefetch(size_t n) const {
        const T* t = Ahead(n);
        if (!t) return;
        const uintptr_t from = reinterpret_cast<uintptr_t>(t);
        for (uintptr_t line = from & ~uintptr_t(63); line < from + sizeof(T); line += 64)
            __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
    }
    // Empties the log; the entries' buffers stay for the next ones.
    void clear() {
        count_ = 0;
        head_ = 0;
    }

private:
    size_t Slot(size_t i) const {
        const size_t at = head_ + i;
        return at >= capacity_ ? at - capacity_ : at;
    }

    size_t capacity_;
    size_t head_ = 0;    // the oldest entry's slot
    size_t count_ = 0;
    std::vector<T> slots_;
};

// Fills a reused entry's string: often it holds the same short text
// already, which a word-wise look tells faster than a call to memcmp.
inline void RefillText(std::string& to, std::string_view text) {
    const size_t n = text.size();
    if (to.size() == n) {
        const char* a = to.data();
        const char* b = text.data();
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) break;
        }
        if (i + 8 > n) {
            while (i < n && a[i] == b[i]) ++i;
            if (i == n) return;
        }
    }
    to.assign(text);
}

} // namespace win
