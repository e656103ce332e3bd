#pragma once
// The host's socket protocol and its little-endian codecs. Every message is
// a u32 length (of what follows), a u32 message type and the payload. A
// client call travels as one generic Call: an operation code, the send id
// and lists of integers, doubles, texts and one byte blob, so in-process and
// socket clients run exactly the same server code.
#include <cstdint>
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sim::wire {

constexpr uint32_t kMaxMessage = 16u << 20;   // a peer announcing more is dropped
constexpr uint32_t kMaxListItems = 4096;

enum MessageType : uint32_t {
    kClientOpen = 1,     // text name, u32 lockstep
    kClientCall = 2,     // Call
    kClientAck = 3,      // u32 frame number
    kClientClose = 4,
    kClientRing = 5,        // u32 area size, the area's descriptor alongside (ring.h)
    kClientRingStart = 6,   // what the client sends next goes through the ring
    kHostRecord = 101,   // the bytes of one receive record
    kHostFrame = 102,    // i64 sim time ms, u32 frame number
    kHostQuit = 103,
    kHostRecordDelta = 104,   // a record as its changes against the last one of its key (RecordCache)
    kHostRing = 105,          // u32 1: what the host sends next goes through the ring; 0: it stays here
};

enum Op : uint32_t {
    kOpAddDataDef = 1, kOpClearDataDef, kOpRequestData, kOpRequestDataByType, kOpSetData,
    kOpSubscribe, kOpUnsubscribe, kOpSetSystemEventState, kOpRequestSystemState, kOpSetSystemState,
    kOpMapEvent, kOpTransmitEvent, kOpAddToGroup, kOpGroupPriority, kOpMapInput,
    kOpInputGroupState, kOpInputGroupPriority,
    kOpMapClientData, kOpCreateClientData, kOpAddClientDataDef, kOpClearClientDataDef,
    kOpRequestClientData, kOpSetClientData,
    kOpAiCreateSimulated, kOpAiCreateNonAtc, kOpAiCreateParked, kOpAiRemove, kOpAiRelease,
    kOpWeatherStation, kOpWeatherNearest, kOpFlightLoad, kOpFlightSave, kOpFlightPlanLoad,
    kOpMenuAdd, kOpMenuAddSub, kOpMenuDelete, kOpMenuDeleteSub, kOpText, kOpSetLockstep,
    kOpLast
};

struct Call {
    uint32_t op = 0;
    uint32_t sendId = 0;
    std::vector<uint32_t> u;
    std::vector<double> d;
    std::vector<std::string> s;
    std::vector<uint8_t> blob;
};

class Writer {
public:
    // Most messages are short; the reserve also keeps GCC 12 from a false
    // overflow warning on the first growth of an empty vector.
    Writer() { bytes.reserve(64); }
    std::vector<uint8_t> bytes;
    void U8(uint8_t v) { bytes.push_back(v); }
    void U32(uint32_t v) {
        uint8_t b[4];
        for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
        bytes.insert(bytes.end(), b, b + 4);
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v) {
        uint8_t b[8];
        for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
        bytes.insert(bytes.end(), b, b + 8);
    }
    void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
    void F64(double v) {
        uint64_t b;
        std::memcpy(&b, &v, 8);
        U64(b);
    }
    void F32(float v) {
        uint32_t b;
        std::memcpy(&b, &v, 4);
        U32(b);
    }
    void Raw(const void* p, size_t n) {
        if (n == 0) return;
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    // A fixed text field: up to n-1 characters, zero-filled.
    void Chars(const std::string& s, size_t n) {
        size_t len = s.size() < n ? s.size() : (n ? n - 1 : 0);
        Raw(s.data(), len);
        bytes.insert(bytes.end(), n - len, 0);
    }
    void Text(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        Raw(s.data(), s.size());
    }
    void PutU32At(size_t pos, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[pos + i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    bool ok() const { return ok_; }
    size_t left() const { return n_ - pos_; }
    uint32_t U32() {
        if (!Need(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    uint64_t U64() {
        if (!Need(8)) return 0;
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p_[pos_ + i]) << (8 * i);
        pos_ += 8;
        return v;
    }
    int64_t I64() { return static_cast<int64_t>(U64()); }
    double F64() {
        uint64_t b = U64();
        double v;
        std::memcpy(&v, &b, 8);
        return v;
    }
    std::string Text() {
        uint32_t n = U32();
        if (!Need(n)) return {};
        std::string s(reinterpret_cast<const char*>(p_ + pos_), n);
        pos_ += n;
        return s;
    }
    // The next n bytes in place, nullptr when fewer are left.
    const uint8_t* Take(size_t n) {
        if (!Need(n)) return nullptr;
        const uint8_t* q = p_ + pos_;
        pos_ += n;
        return q;
    }
    bool Bytes(std::vector<uint8_t>* out, uint32_t n) {
        if (!Need(n)) return false;
        out->assign(p_ + pos_, p_ + pos_ + n);
        pos_ += n;
        return true;
    }

private:
    bool Need(size_t k) {
        if (!ok_ || n_ - pos_ < k) {
            ok_ = false;
            return false;
        }
        return true;
    }
    const uint8_t* p_;
    size_t n_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// An empty call whose lists keep their room from one use to the next on
// this thread (the status replies and commands pass every few milliseconds);
// a use that starts while another is running gets a fresh one.
class ScratchCall {
public:
    ScratchCall() : call_(Depth()++ == 0 ? Kept() : own_) {
        call_.op = call_.sendId = 0;
        call_.u.clear();
        call_.d.clear();
        call_.s.clear();
        call_.blob.clear();
    }
    ~ScratchCall() { --Depth(); }
    ScratchCall(const ScratchCall&) = delete;
    ScratchCall& operator=(const ScratchCall&) = delete;
    Call& get() { return call_; }

private:
    static Call& Kept() {
        thread_local Call kept;
        return kept;
    }
    static int& Depth() {
        thread_local int depth = 0;
        return depth;
    }
    Call own_;
    Call& call_;
};

// A call's encoded size, and its bytes written at p (CallSize of them):
// what EncodeCall gives.
inline size_t CallSize(const Call& c) {
    size_t size = 24 + 4 * c.u.size() + 8 * c.d.size() + c.blob.size();
    for (const std::string& v : c.s) size += 4 + v.size();
    return size;
}

inline uint8_t* PutCall(uint8_t* p, const Call& c) {
    auto u32 = [&p](uint32_t v) {
        for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    };
    auto raw = [&p](const void* bytes, size_t n) {
        if (n) std::memcpy(p, bytes, n);
        p += n;
    };
    u32(c.op);
    u32(c.sendId);
    u32(static_cast<uint32_t>(c.u.size()));
    for (uint32_t v : c.u) u32(v);
    u32(static_cast<uint32_t>(c.d.size()));
    for (double v : c.d) {
        uint64_t b;
        std::memcpy(&b, &v, 8);
        u32(static_cast<uint32_t>(b));
        u32(static_cast<uint32_t>(b >> 32));
    }
    u32(static_cast<uint32_t>(c.s.size()));
    for (const std::string& v : c.s) {
        u32(static_cast<uint32_t>(v.size()));
        raw(v.data(), v.size());
    }
    u32(static_cast<uint32_t>(c.blob.size()));
    raw(c.blob.data(), c.blob.size());
    return p;
}

inline std::vector<uint8_t> EncodeCall(const Call& c) {
    std::vector<uint8_t> out(CallSize(c));
    PutCall(out.data(), c);
    return out;
}

// Frames a call at the end of `out`: the bytes Frame(type, EncodeCall(c))
// gives, written in place (a client makes a call every device tick).
inline void AppendCallFrame(std::vector<uint8_t>* out, uint32_t type, const Call& c) {
    const size_t size = CallSize(c);
    const size_t start = out->size();
    out->resize(start + 8 + size);
    uint8_t* p = out->data() + start;
    for (const uint32_t v : {static_cast<uint32_t>(size + 4), type})
        for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    PutCall(p, c);
}

// False when the bytes are not one well-formed call. Each list's room is
// checked once and its items read straight (the device makes several calls
// a frame); the lists grow from what `c` holds.
inline bool DecodeCall(const uint8_t* p, size_t n, Call* c) {
    const uint8_t* const end = p + n;
    auto get32 = [](const uint8_t* q) {
        return static_cast<uint32_t>(q[0]) | static_cast<uint32_t>(q[1]) << 8 | static_cast<uint32_t>(q[2]) << 16 |
               static_cast<uint32_t>(q[3]) << 24;
    };
    auto left = [&] { return static_cast<size_t>(end - p); };
    // A count of items of `size` bytes each, with the next count's room after them.
    auto count = [&](size_t size, uint32_t* k) {
        if (left() < 4) return false;
        *k = get32(p);
        p += 4;
        return *k <= kMaxListItems && left() >= size * *k;
    };
    if (n < 8) return false;
    c->op = get32(p);
    c->sendId = get32(p + 4);
    p += 8;
    uint32_t k = 0;
    if (!count(4, &k)) return false;
    // Reserved, not resized: the room a kept call has is not cleared first.
    c->u.reserve(c->u.size() + k);
    for (uint32_t i = 0; i < k; ++i, p += 4) c->u.push_back(get32(p));
    if (!count(8, &k)) return false;
    c->d.reserve(c->d.size() + k);
    for (uint32_t i = 0; i < k; ++i, p += 8) {
        const uint64_t b = get32(p) | static_cast<uint64_t>(get32(p + 4)) << 32;
        double v;
        std::memcpy(&v, &b, 8);
        c->d.push_back(v);
    }
    if (!count(4, &k)) return false;
    for (uint32_t i = 0; i < k; ++i) {
        if (left() < 4) return false;
        const uint32_t len = get32(p);
        p += 4;
        if (left() < len) return false;
        c->s.emplace_back(reinterpret_cast<const char*>(p), len);
        p += len;
    }
    if (left() < 4) return false;
    const uint32_t nb = get32(p);
    p += 4;
    if (left() < nb) return false;
    c->blob.assign(p, p + nb);
    return left() == nb;
}

// Frames one message at the end of `out`: the bytes Frame gives, without
// building them apart first.
inline void AppendFrame(std::vector<uint8_t>* out, uint32_t type, const void* payload, size_t size) {
    const uint32_t head[2] = {static_cast<uint32_t>(size + 4), type};
    uint8_t bytes[8];
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(head[i] >> (8 * b));
    out->insert(out->end(), bytes, bytes + 8);
    const uint8_t* p = static_cast<const uint8_t*>(payload);
    out->insert(out->end(), p, p + size);
}

// Frames one message: length, type, payload.
inline std::vector<uint8_t> Frame(uint32_t type, const std::vector<uint8_t>& payload) {
    Writer w;
    w.U32(static_cast<uint32_t>(payload.size() + 4));
    w.U32(type);
    w.Raw(payload.data(), payload.size());
    return std::move(w.bytes);
}

// ---------------------------------------------------------------- record deltas
// The data answers and client data a connection gets every frame mostly
// repeat the last record of the same request and object. Both ends keep the
// last record of each such key; the host then sends only the 8-byte words
// that changed. Both ends store every record in the same order under the same
// rule, so their caches stay alike without a word about them on the wire.

struct RecordKey {
    uint32_t kind = 0, size = 0, requestId = 0, objectId = 0, entry = 0;
    bool operator==(const RecordKey&) const = default;
};

// Only data answers and client data (kinds 8, 9 and 16) have a key.
inline bool RecordKeyOf(const uint8_t* rec, size_t n, RecordKey* key) {
    if (n < 40 || n > kMaxMessage) return false;
    auto at = [rec](size_t off) {
        uint32_t v;
        std::memcpy(&v, rec + off, 4);
        return v;
    };
    const uint32_t kind = at(8);
    if (kind != 8 && kind != 9 && kind != 16) return false;
    *key = {kind, static_cast<uint32_t>(n), at(12), at(16), at(28)};
    return true;
}

class RecordCache {
public:
    static constexpr size_t kMaxKeys = 64;   // keys past this are sent whole
    const std::vector<uint8_t>* Find(const RecordKey& k) const {
        for (const auto& e : entries_)
            if (e.first == k) return &e.second;
        return nullptr;
    }
    // The same record to bring up to date in place (its size is the key's).
    std::vector<uint8_t>* Find(const RecordKey& k) {
        for (auto& e : entries_)
            if (e.first == k) return &e.second;
        return nullptr;
    }
    void Store(const RecordKey& k, const uint8_t* rec, size_t n) {
        for (auto& e : entries_)
            if (e.first == k) {
                e.second.assign(rec, rec + n);
                return;
            }
        if (entries_.size() < kMaxKeys) entries_.emplace_back(k, std::vector<uint8_t>(rec, rec + n));
    }

private:
    std::vector<std::pair<RecordKey, std::vector<uint8_t>>> entries_;
};

// Bit k set: word k of the 64 bytes at a and b differs.
inline uint32_t ChangedWordsOf64(const uint8_t* a, const uint8_t* b) {
#if defined(__SSE2__)
    uint64_t same = 0;
    for (int q = 0; q < 4; ++q) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16 * q));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * q));
        same |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)))} << (16 * q);
    }
    if (same == ~uint64_t{0}) return 0;
    // A byte's bit for each differing byte; each word's eight folded into
    // its lowest, and those eight gathered into the top byte by one multiply.
    uint64_t diff = ~same;
    diff |= (diff >> 1) & 0x7F7F7F7F7F7F7F7Full;
    diff |= (diff >> 2) & 0x3F3F3F3F3F3F3F3Full;
    diff |= (diff >> 4) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<uint32_t>(((diff & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
#else
    uint32_t bits = 0;
    for (int k = 0; k < 8; ++k) {
        uint64_t x, y;
        std::memcpy(&x, a + 8 * k, 8);
        std::memcpy(&y, b + 8 * k, 8);
        bits |= static_cast<uint32_t>(x != y) << k;
    }
    return bits;
#endif
}

// Frames one record at the end of `out`, as a delta when its key's last
// record makes that shorter.
inline void AppendRecord(std::vector<uint8_t>* out, RecordCache* cache, const void* record, size_t n) {
    const uint8_t* rec = static_cast<const uint8_t*>(record);
    RecordKey key;
    if (!RecordKeyOf(rec, n, &key)) {
        AppendFrame(out, kHostRecord, rec, n);
        return;
    }
    if (std::vector<uint8_t>* base = cache->Find(key)) {
        // Put together apart and given up once it is no shorter than the record.
        // The runs go into the kept record as they are found: the rest of it
        // already holds the new bytes, so it need not be copied whole.
        uint8_t* const was = base->data();
        thread_local std::vector<uint8_t> scratch;
        if (scratch.size() < n) scratch.resize(n);
        uint8_t* const body = scratch.data();
        size_t len = 0;
        auto put32 = [&](uint32_t v) {
            for (int b = 0; b < 4; ++b) body[len++] = static_cast<uint8_t>(v >> (8 * b));
        };
        for (uint32_t v : {key.kind, key.size, key.requestId, key.objectId, key.entry}) put32(v);
        // Most client data comes back as it was (a status reply repeats
        // itself for many frames): one wide compare tells it.
        if (std::memcmp(rec, was, n) == 0) {
            AppendFrame(out, kHostRecordDelta, body, len);
            return;
        }
        auto differs = [&](size_t i) {
            const size_t off = i * 8;
            if (n - off < 8) return std::memcmp(rec + off, was + off, n - off) != 0;
            uint64_t a, b;
            std::memcpy(&a, rec + off, 8);
            std::memcpy(&b, was + off, 8);
            return a != b;
        };
        // Which words changed, first for the whole record: 64 bytes at a
        // time, the part-block at the end word by word.
        const size_t words = (n + 7) / 8;
        const size_t maskWords = (words + 63) / 64;
        thread_local std::vector<uint64_t> changedMask;
        if (changedMask.size() < maskWords) changedMask.resize(maskWords);
        uint64_t* const mask = changedMask.data();
        std::fill(mask, mask + maskWords, 0);
        size_t w = 0;
        for (; (w + 8) * 8 <= n; w += 8)
            if (const uint32_t m = ChangedWordsOf64(rec + w * 8, was + w * 8)) mask[w / 64] |= uint64_t{m} << (w % 64);
        for (; w < words; ++w)
            if (differs(w)) mask[w / 64] |= uint64_t{1} << (w % 64);
        auto changed = [mask](size_t i) { return ((mask[i / 64] >> (i % 64)) & 1) != 0; };
        // Runs of changed words; a gap of one unchanged word does not split a run.
        bool fits = true;
        for (size_t i = 0; i < words;) {
            size_t q = i / 64;
            uint64_t ahead = mask[q] & (~uint64_t{0} << (i % 64));
            while (!ahead && ++q < maskWords) ahead = mask[q];
            if (!ahead) break;
            i = q * 64 + static_cast<size_t>(std::countr_zero(ahead));
            size_t j = i + 1;
            while (j < words) {
                if (changed(j)) ++j;
                else if (j + 1 < words && changed(j + 1)) j += 2;
                else break;
            }
            const size_t off = i * 8, run = std::min(j * 8, n) - off;
            if (len + 8 + run >= n) {
                fits = false;
                break;
            }
            put32(static_cast<uint32_t>(off));
            put32(static_cast<uint32_t>(run));
            std::memcpy(body + len, rec + off, run);
            std::memcpy(was + off, rec + off, run);
            len += run;
            i = j;
        }
        if (fits) {
            AppendFrame(out, kHostRecordDelta, body, len);
            return;
        }
        AppendFrame(out, kHostRecord, rec, n);
        base->assign(rec, rec + n);
        return;
    }
    AppendFrame(out, kHostRecord, rec, n);
    cache->Store(key, rec, n);
}

// The receiving end: a whole record (kHostRecord) is noted in the cache as
// it is; a delta is rebuilt from its key's last record into *out. False when
// the delta names no known record or runs outside it.
inline void NoteRecord(RecordCache* cache, const uint8_t* rec, size_t n) {
    RecordKey key;
    if (RecordKeyOf(rec, n, &key)) cache->Store(key, rec, n);
}

// Brings the kept record of a delta's key up to date and returns it, or
// nullptr (the kept record untouched) when the delta does not fit it.
inline const std::vector<uint8_t>* ApplyRecordDeltaInPlace(RecordCache* cache, const uint8_t* p, size_t n) {
    Reader r(p, n);
    RecordKey key;
    key.kind = r.U32();
    key.size = r.U32();
    key.requestId = r.U32();
    key.objectId = r.U32();
    key.entry = r.U32();
    if (!r.ok()) return nullptr;
    std::vector<uint8_t>* base = cache->Find(key);
    if (!base || base->size() != key.size || base->size() < 40) return nullptr;
    // The runs are checked, and the key's fields as they would end up,
    // before the kept record takes any of them.
    constexpr size_t kHead = 32;
    uint8_t head[kHead];
    std::memcpy(head, base->data(), kHead);
    const Reader runs = r;
    while (r.left() > 0) {
        const uint32_t off = r.U32();
        const uint32_t len = r.U32();
        if (!r.ok() || off > base->size() || len > base->size() - off) return nullptr;
        const uint8_t* run = r.Take(len);
        if (!run) return nullptr;
        if (off < kHead && len) std::memcpy(head + off, run, std::min<size_t>(len, kHead - off));
    }
    // The key's own fields cannot be changed by a delta: they chose the base.
    RecordKey check;
    if (!RecordKeyOf(head, base->size(), &check) || !(check == key)) return nullptr;
    for (Reader again = runs; again.left() > 0;) {
        const uint32_t off = again.U32();
        const uint32_t len = again.U32();
        if (len) std::memcpy(base->data() + off, again.Take(len), len);
    }
    return base;
}

// The same, with the whole record copied to `out`.
inline bool ApplyRecordDelta(RecordCache* cache, const uint8_t* p, size_t n, std::vector<uint8_t>* out) {
    const std::vector<uint8_t>* rec = ApplyRecordDeltaInPlace(cache, p, n);
    if (!rec) return false;
    *out = *rec;
    return true;
}

} // namespace sim::wire
