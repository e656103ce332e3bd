/*
 * Runs the simulator's side of each client connection: ExecuteCall turns a decoded call into
 * changes to the world or to the connection's tables, and answers leave as byte records on the
 * connection's queue. A call refused for its arguments is reported the same way, as an exception
 * record carrying its sendId. The world calls back through the listener that AttachWorld installs,
 * and ServeRequests answers the standing requests pass by pass. Queued records take their word
 * blocks from a pool per thread. Nothing here takes a lock, so calls that touch the registry, a
 * connection or its queue must not overlap.
 */
#include "platform/sim/server.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

#include "platform/sim/world.h"
#include "platform/win/byteorder.h"
#include "platform/win/clock.h"

namespace sim::detail {

using wire::Writer;

namespace {

// A larger radius in a request by type is cut to this, not refused: 250000 becomes 200000.
constexpr uint32_t kMaxRadiusM = 200000;

// State shared by the connections. conns holds a reference to each open connection until DropConn
// takes it out. nextConnId only counts up, which lets a menu entry be matched to its owner by id.
// listener is 0 until AttachWorld has run.
struct Registry {
    bool hostActive = false;
    uint32_t nextConnId = 1;
    std::vector<std::shared_ptr<Conn>> conns;
    int listener = 0;
};

// Built at first use and not deleted, so it outlives static objects and stays usable by code that
// runs while the process shuts down.
Registry& R() {
    static Registry* r = new Registry();
    return *r;
}

// Starts a record with three words, 12 bytes: size, version and kind. The size stays 0 until Done,
// so a builder has to end with Done even when it adds no fields.
Writer Header(RecvKind kind) {
    Writer w;
    w.U32(0);   // size, patched by Done
    w.U32(kRecordVersion);
    w.U32(static_cast<uint32_t>(kind));
    return w;
}

// Writes the final length over the first word and moves the bytes out, which leaves the writer
// spent. An event record has three header words and three fields, so its first word becomes 24.
std::vector<uint8_t> Done(Writer& w) {
    w.PutU32At(0, static_cast<uint32_t>(w.bytes.size()));
    return std::move(w.bytes);
}

// Arguments are looked up by position in the call's separate lists of integers, doubles and
// strings. A missing one reads as 0 or as an empty string, so a short call behaves as if zeroes
// had been sent: kOpSetLockstep without arguments turns lockstep off.
uint32_t Arg(const wire::Call& c, size_t i) { return i < c.u.size() ? c.u[i] : 0; }
double ArgD(const wire::Call& c, size_t i) { return i < c.d.size() ? c.d[i] : 0; }
std::string ArgS(const wire::Call& c, size_t i) { return i < c.s.size() ? c.s[i] : std::string(); }

// Queues the refusal of a call. sendId tells the client which call it was, and index tells the
// reasons apart: for a data request, 2 is the definition, 3 the object and 4 the period. It does
// not end the case it is used in; the caller has to break or return.
void Fail(Conn& c, uint32_t code, const wire::Call& call, uint32_t index) {
    PushRecord(c, MakeExceptionRecord(code, call.sendId, index));
}

// Width in bytes of a fixed text field, which bounds the search for its closing zero in
// SetObjectData. Other types give 0, and TextField then yields an empty string.
uint32_t StringSize(DataType t) {
    switch (t) {
    case DataType::String8: return 8;
    case DataType::String32: return 32;
    case DataType::String64: return 64;
    case DataType::String128: return 128;
    case DataType::String256: return 256;
    case DataType::String260: return 260;
    default: return 0;
    }
}

// kObjectIdUser is an alias, replaced here by the id the world knows the user's object by.
// kOpAiRemove and kOpAiRelease do not call this, so they compare with both ids.
uint32_t ResolveObject(uint32_t objectId) { return objectId == kObjectIdUser ? kUserObjectId : objectId; }

// Truncates toward zero and clamps before the cast, because casting a double outside the range of
// int32_t is undefined in C++. So -7.9 gives -7, 3e9 gives 2147483647 and NaN gives 0.
int32_t ToInt32(double v) {
    // NaN is unequal to itself. It has to be caught here, since it would slip through both range
    // tests below.
    if (!(v == v)) return 0;
    v = std::trunc(v);
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// "#<id> <what>", the record name of a write to an object. Appended in
// steps: GCC 12 warns falsely on "literal" + string.
std::string ObjectTag(uint32_t objectId, const char* what) {
    std::string s(1, '#');
    s += std::to_string(objectId);
    s += what;
    return s;
}

// An "L:NAME" datum stands for the L: variable NAME; the rest are object
// variables.
bool IsLVarDatum(const Datum& d) { return d.name.size() > 2 && d.name[0] == 'L' && d.name[1] == ':'; }

// One variable behind a position datum. The order of the table is part of the record layout:
// PackObjectData takes six doubles from it, then the ground flag and then the airspeed, without
// looking at the names.
struct PartVar {
    const char* name;
    const char* unit;
};
// What the position datums are made of; LatLonAlt is the first three.
const PartVar kPositionParts[] = {
    {"PLANE LATITUDE", "degrees"},      {"PLANE LONGITUDE", "degrees"},
    {"PLANE ALTITUDE", "feet"},         {"PLANE PITCH DEGREES", "degrees"},
    {"PLANE BANK DEGREES", "degrees"},  {"PLANE HEADING DEGREES TRUE", "degrees"},
    {"SIM ON GROUND", "bool"},          {"AIRSPEED TRUE", "knots"},
};

// Adds a datum to a definition with its reads resolved, so packing it every
// frame finds no name or unit again.
void AddDatum(Definition* def, Datum d) {
    d.size = DataTypeSize(d.type);
    d.lvar = IsLVarDatum(d);
    // Numbers enter the batch in datum order, and PackObjectData takes them back by moving one
    // pointer along the results. A case that adds a different number of slots here than it
    // consumes there would shift the values of the datums after it. Numeric L: variables take no
    // slot; they are read by name while packing.
    switch (d.type) {
    case DataType::Float64: case DataType::Float32: case DataType::Int32: case DataType::Int64:
        if (!d.lvar) AddToVarBatch(&def->numbers, d.name.c_str(), d.index, d.unit.c_str());
        break;
    case DataType::InitPosition:
    case DataType::LatLonAlt: {
        const size_t parts = d.type == DataType::InitPosition ? 8 : 3;
        for (size_t i = 0; i < parts; ++i)
            AddToVarBatch(&def->numbers, kPositionParts[i].name, 0, kPositionParts[i].unit);
        break;
    }
    case DataType::Waypoint: break;
    // What remains is text, read through a reader kept in the datum and not through the batch of
    // numbers.
    default: ResolveVarReader(&d.reader, d.name.c_str(), d.index, d.unit.c_str()); break;
    }
    def->size += d.size;
    // Waypoints get no step, so packing passes over them, although they still count as datums of
    // the definition.
    if (d.type != DataType::Waypoint) {
        // A plain datum is packed as just one double from the batch. plainRun counts the plain
        // steps from this one to the end of its row, so the packer can copy a row in one go. Three
        // plain datums added in turn give 1, then 2 1, then 3 2 1.
        const bool plain = d.type == DataType::Float64 && !d.lvar;
        // datums.size() is the index this datum gets at the end of the function, so nothing else
        // may be appended to datums in between.
        def->steps.push_back({d.type, d.datumId, static_cast<uint32_t>(def->datums.size()), d.lvar, plain ? 1u : 0u});
        // The row it ends grows by one at each of its steps.
        if (plain)
            for (size_t i = def->steps.size() - 1; i-- > 0 && def->steps[i].plainRun > 0;) ++def->steps[i].plainRun;
    }
    def->datums.push_back(std::move(d));
}

// Writes one number on a client's behalf. For an L: datum the name without its first two
// characters is the variable, and objectId and the unit play no part; other datums go to the
// object with their own index and unit.
void SetDatumValue(const char* who, uint32_t objectId, const Datum& d, double v) {
    if (d.lvar) SetLVar(d.name.c_str() + 2, v, who);
    else ClientSetObjectVar(who, objectId, d.name.c_str(), d.index, v, d.unit.c_str());
}

// Little-endian stores into a record being packed; each gives the next byte.
uint8_t* Put32(uint8_t* p, uint32_t v) {
    win::PutU32(p, v);
    return p + 4;
}
uint8_t* Put64(uint8_t* p, uint64_t v) {
    win::PutU64(p, v);
    return p + 8;
}
uint8_t* PutF64(uint8_t* p, double v) {
    win::PutF64(p, v);
    return p + 8;
}
uint8_t* PutF32(uint8_t* p, float v) {
    win::PutF32(p, v);
    return p + 4;
}

// A data answer's bytes into n zeroed bytes at p (n from DataRecordSize).
size_t DataRecordSize(size_t size) {
    // The result is never below the size of RecvSimObjectData, so a reader can lay that struct
    // over a record that has no data.
    return std::max<size_t>(kSimObjectDataHeader + size, sizeof(RecvSimObjectData));
}
// Writes ten header words, 40 bytes, and the data after them. Bytes beyond the data are left
// alone, so the caller must have cleared them. PushObjectData packs its datums at
// kSimObjectDataHeader beforehand, so that constant has to match the ten words written here.
void WriteDataRecord(uint8_t* p, size_t n, RecvKind kind, uint32_t requestId, uint32_t objectId, uint32_t defineId,
                     uint32_t flags, uint32_t entry, uint32_t outOf, uint32_t count, const uint8_t* data,
                     size_t size) {
    for (uint32_t v : {static_cast<uint32_t>(n), kRecordVersion, static_cast<uint32_t>(kind), requestId, objectId,
                       defineId, flags, entry, outOf, count})
        p = Put32(p, v);
    // Readers may look at the first datum word even when the definition is
    // empty: the zeroes after the data stay.
    if (size) std::memcpy(p, data, size);
}

double LVarDatum(const Definition& def, const Definition::Step& st) {
    return GetLVar(def.datums[st.datum].name.c_str() + 2);
}

// The bytes the datums of a definition take in a record.
size_t ObjectDataRoom(const Definition& def, bool tagged) {
    // A tag is the 4-byte id of a datum, put in front of its value. Three doubles take 24 bytes
    // untagged and 36 tagged.
    return def.size + (tagged ? 4 * def.steps.size() : 0);
}

// The datums of a definition as read from an object, packed in order at
// `start` (ObjectDataRoom bytes there); gives the bytes written.
size_t PackObjectData(const Definition& def, uint32_t objectId, bool tagged, uint8_t* const start) {
    // Kept per thread and only ever grown, so packing stops allocating here once the thread has
    // met its largest definition.
    thread_local std::vector<double> numbers;
    if (numbers.size() < def.numbers.slots.size()) numbers.resize(def.numbers.slots.size());
    // One call reads the numbers in slot order. v walks over them below and moves on by one for
    // each value taken; L: values and text do not move it.
    ReadVarBatch(&def.numbers, objectId, numbers.data());
    const double* v = numbers.data();
    uint8_t* p = start;
    const Definition::Step* const steps = def.steps.data();
    const size_t count = def.steps.size();
    for (size_t k = 0; k < count; ++k) {
        const Definition::Step& st = steps[k];
        // Untagged doubles in a row look the same in the batch as in the record, so the row is
        // copied whole. With plainRun 3 at step 0, 24 bytes are copied, k becomes 2 and the loop's
        // own increment leads to step 3. In a tagged record ids stand between the values, so it
        // goes step by step.
        if (!tagged && st.plainRun > 1) {
            const size_t run = st.plainRun;
            // Records are little-endian: a little-endian host can copy its doubles as they are,
            // another has to convert them one at a time.
            if constexpr (win::kHostLittle) {
                std::memcpy(p, v, 8 * run);
                p += 8 * run;
                v += run;
            } else {
                for (size_t i = 0; i < run; ++i) p = PutF64(p, *v++);
            }
            k += run - 1;
            continue;
        }
        if (tagged) p = Put32(p, st.datumId);
        // Most datums are plain numbers: tested first, the jump is rarely taken.
        if (st.type == DataType::Float64 && !st.lvar) {
            p = PutF64(p, *v++);
            continue;
        }
        switch (st.type) {
        // Reached for an L: double only, since plain ones were handled above. The batch has no
        // slot for it, so v stays where it is.
        case DataType::Float64: p = PutF64(p, LVarDatum(def, st)); break;
        case DataType::Float32: p = PutF32(p, static_cast<float>(st.lvar ? LVarDatum(def, st) : *v++)); break;
        case DataType::Int32: p = Put32(p, static_cast<uint32_t>(ToInt32(st.lvar ? LVarDatum(def, st) : *v++))); break;
        case DataType::Int64:
            p = Put64(p, static_cast<uint64_t>(static_cast<int64_t>(st.lvar ? LVarDatum(def, st) : *v++)));
            break;
        // Eight slots become 56 bytes: six doubles and two 32-bit words.
        case DataType::InitPosition:
            for (int i = 0; i < 6; ++i) p = PutF64(p, *v++);
            p = Put32(p, *v++ != 0 ? 1 : 0);
            // The airspeed is stored unsigned. max turns a negative value, and NaN as well, into 0
            // before the cast.
            p = Put32(p, static_cast<uint32_t>(std::max(0.0, *v++)));
            break;
        case DataType::LatLonAlt:
            for (int i = 0; i < 3; ++i) p = PutF64(p, *v++);
            break;
        default: {
            // A fixed text field: up to size-1 characters, zero-filled.
            const Datum& d = def.datums[st.datum];
            const std::string* text = ReadObjectVarText(&d.reader, objectId);
            const size_t n = d.size;
            // Text that leaves room for a closing zero is copied whole, longer text is cut to n -
            // 1. In a field of 8, ABC gives 3 characters and 5 zeroes, while ABCDEFGH gives
            // ABCDEFG and one zero. A null text gives a field of zeroes.
            const size_t len = !text ? 0 : text->size() < n ? text->size() : (n ? n - 1 : 0);
            if (len) std::memcpy(p, text->data(), len);
            std::memset(p + len, 0, n - len);
            p += n;
            break;
        }
        }
    }
    return static_cast<size_t>(p - start);
}

// The same into *out (its room kept from record to record).
void BuildObjectData(const Definition& def, uint32_t objectId, bool tagged, std::vector<uint8_t>* out) {
    // The buffer is grown to the upper bound before packing, then cut to the bytes written.
    // Cutting a vector keeps its capacity, so a reused buffer soon stops allocating.
    const size_t room = ObjectDataRoom(def, tagged);
    if (out->size() < room) out->resize(room);
    out->resize(PackObjectData(def, objectId, tagged, out->data()));
}

// PushDataRecord of an object's datums, packed straight into the queued
// record (the state block goes out every frame).
void PushObjectData(Conn& c, RecvKind kind, uint32_t requestId, uint32_t objectId, uint32_t defineId, uint32_t flags,
                    uint32_t entry, uint32_t outOf, const Definition& def, bool tagged) {
    if (c.dead) return;
    RecordBuf b;
    // The room is worked out before packing, because the datums are written in place and the block
    // cannot grow meanwhile. Whole words plus one leave at least 8 bytes after the record: 44
    // bytes take 6 words and 1 more, 56 bytes in all.
    const size_t room = ObjectDataRoom(def, tagged);
    const size_t words = (DataRecordSize(room) + 7) / 8 + 1;
    uint8_t* const p = reinterpret_cast<uint8_t*>(b.words.Room(words));
    const size_t size = PackObjectData(def, objectId, tagged, p + kSimObjectDataHeader);
    const size_t n = DataRecordSize(size);
    b.size = static_cast<uint32_t>(n);
    // What follows the data reads 0, as PushDataRecord leaves it.
    const size_t filled = kSimObjectDataHeader + size;
    std::memset(p + filled, 0, words * 8 - filled);
    // With null and 0 for the data just the header is written; the datums already stand behind it.
    WriteDataRecord(p, n, kind, requestId, objectId, defineId, flags, entry, outOf,
                    static_cast<uint32_t>(def.datums.size()), nullptr, 0);
    // Numbers are taken as records are queued, so seq follows the order of the queue.
    b.seq = c.nextSeq++;
    c.queue.push_back(std::move(b));
}

// The text ends at the first zero or after n bytes, so a field filled to its last byte is not read
// past its end.
std::string TextField(const uint8_t* p, uint32_t n) {
    size_t len = 0;
    while (len < n && p[len]) ++len;
    return std::string(reinterpret_cast<const char*>(p), len);
}

// Copied and not read through a cast pointer, since a double inside a packed blob need not be
// aligned.
double ReadF64(const uint8_t* p) {
    double v;
    std::memcpy(&v, p, 8);
    return v;
}

// Writes a client's packed values to an object, the reverse of PackObjectData: the definition
// gives the order and the types. Both ids and the size of the blob are checked before the first
// write, so a call refused here changes nothing.
void SetObjectData(Conn& c, const wire::Call& call) {
    const uint32_t defineId = Arg(call, 0), objectId = ResolveObject(Arg(call, 1));
    const uint32_t arrayCount = Arg(call, 3), unitSize = Arg(call, 4);
    const Definition* found = FindDefinition(c, defineId);
    if (!found || found->datums.empty()) return Fail(c, kExceptionUnrecognizedId, call, 1);
    if (!ObjectExists(objectId)) return Fail(c, kExceptionUnrecognizedId, call, 2);
    const std::vector<Datum>& def = found->datums;
    const std::vector<uint8_t>& blob = call.blob;
    // When the first datum is a waypoint, the whole blob is an array of arrayCount waypoints, and
    // later datums of the definition are not looked at.
    if (def.front().type == DataType::Waypoint) {
        uint32_t n = arrayCount;
        // Multiplied in 64 bits, because a huge count could wrap around in 32 bits and pass the
        // test. A blob longer than needed is accepted.
        if (static_cast<uint64_t>(n) * kWaypointSize > blob.size()) return Fail(c, kExceptionSizeMismatch, call, 6);
        std::vector<ObjectWaypoint> points(n);
        for (uint32_t i = 0; i < n; ++i) {
            // The fields are packed without padding: after the 4 bytes of flags at 24, the speed
            // sits at 28 and the throttle at 36, neither a multiple of 8.
            const uint8_t* w = blob.data() + static_cast<size_t>(i) * kWaypointSize;
            ObjectWaypoint& p = points[i];
            p.latDeg = ReadF64(w);
            p.lonDeg = ReadF64(w + 8);
            p.altFt = ReadF64(w + 16);
            std::memcpy(&p.flags, w + 24, 4);
            p.speedKt = ReadF64(w + 28);
            p.throttlePct = ReadF64(w + 36);
        }
        SetObjectWaypoints(objectId, points);
        SetObjectVar(objectId, "AI WAYPOINT COUNT", 0, n, "number");
        std::string v = std::to_string(n);
        if (n) {
            v += " first " + std::to_string(ReadF64(blob.data())) + "/" + std::to_string(ReadF64(blob.data() + 8));
        }
        // Appended piece by piece: GCC 12 warns falsely about a chain of "+".
        std::string name = "#";
        name += std::to_string(objectId);
        name += " AI WAYPOINT LIST";
        AddRecord(c.name.c_str(), "var", name, v);
        return;
    }
    (void)unitSize;
    const uint32_t need = found->size;
    // One test for the whole definition lets the loop below read each datum without another. Extra
    // bytes at the end are ignored.
    if (blob.size() < need) return Fail(c, kExceptionSizeMismatch, call, 6);
    const uint8_t* p = blob.data();
    const char* who = c.name.c_str();
    for (const Datum& d : def) {
        const char* n = d.name.c_str();
        switch (d.type) {
        case DataType::Float64: SetDatumValue(who, objectId, d, ReadF64(p)); break;
        case DataType::Float32: {
            float f;
            std::memcpy(&f, p, 4);
            SetDatumValue(who, objectId, d, f);
            break;
        }
        case DataType::Int32: {
            int32_t i;
            std::memcpy(&i, p, 4);
            SetDatumValue(who, objectId, d, i);
            break;
        }
        case DataType::Int64: {
            int64_t i;
            std::memcpy(&i, p, 8);
            SetDatumValue(who, objectId, d, static_cast<double>(i));
            break;
        }
        case DataType::InitPosition: {
            InitPosition pos;
            std::memcpy(&pos, p, sizeof pos);
            // SetObjectPosition takes no pitch, bank, ground flag or airspeed, so these follow as
            // single variables.
            SetObjectPosition(objectId, pos.latitude, pos.longitude, pos.altitude, pos.heading);
            SetObjectVar(objectId, "PLANE PITCH DEGREES", 0, pos.pitch, "degrees");
            SetObjectVar(objectId, "PLANE BANK DEGREES", 0, pos.bank, "degrees");
            SetObjectVar(objectId, "SIM ON GROUND", 0, pos.onGround ? 1 : 0, "bool");
            SetObjectVar(objectId, "AIRSPEED TRUE", 0, pos.airspeed, "knots");
            AddRecord(who, "var", ObjectTag(objectId, " INITIAL POSITION"),
                      std::to_string(pos.latitude) + " " + std::to_string(pos.longitude) + " " +
                          std::to_string(pos.altitude));
            break;
        }
        // The datum carries no heading but SetObjectPosition wants one, so the object's present
        // heading is handed back to it.
        case DataType::LatLonAlt:
            SetObjectPosition(objectId, ReadF64(p), ReadF64(p + 8), ReadF64(p + 16),
                              GetObjectVar(objectId, "PLANE HEADING DEGREES TRUE", 0, "degrees"));
            AddRecord(who, "var", ObjectTag(objectId, " LATLONALT"),
                      std::to_string(ReadF64(p)) + " " + std::to_string(ReadF64(p + 8)));
            break;
        default:
            ClientSetObjectVarString(who, objectId, n, d.index, TextField(p, StringSize(d.type)));
            break;
        }
        // These are the sizes AddDatum summed into the definition's size, which keeps p inside the
        // length tested above.
        p += DataTypeSize(d.type);
    }
}

// A client data request's area and definition, looked up again only after
// the connection's maps changed.
void ResolveClientData(const Conn& c, ClientDataRequest& r) {
    // clientMaps goes up when a mapping or a client data definition changes. While the numbers
    // agree, the stored index and the pointer into clientDefs still hold. A change made without
    // raising it could leave a pointer to a definition that was erased.
    if (r.resolved == c.clientMaps) return;
    auto m = c.clientDataMap.find(r.clientDataId);
    auto d = c.clientDefs.find(r.defineId);
    // -1 and null mark an id that is not known now. Delivery then sends nothing, but the request
    // stays, and it answers again once the id is back.
    r.areaIndex = m == c.clientDataMap.end() ? -1 : m->second;
    r.datums = d == c.clientDefs.end() ? nullptr : &d->second;
    r.resolved = c.clientMaps;
}

// Gathers the datums of a request into *out, one after another. False means there is nothing to
// send because the area or the definition does not resolve; *out is then as it was.
bool ClientDataSnapshot(const ClientDataRequest& r, std::vector<uint8_t>* out, uint32_t* count) {
    if (r.areaIndex < 0 || !r.datums) return false;
    ClientDataArea* a = ClientDataAreaAt(r.areaIndex);
    if (!a) return false;
    out->clear();
    for (const ClientDatum& cd : *r.datums) {
        // The part of the datum inside the area is copied, the rest reads 0.
        const uint64_t areaSize = a->bytes.size();
        uint64_t n = 0;
        // In an area of 12 bytes, a datum of 8 bytes at offset 10 copies 2 bytes and gets 6
        // zeroes. The test has to come first: areaSize - cd.offset would wrap around for an offset
        // beyond the end.
        if (cd.offset < areaSize) {
            n = std::min<uint64_t>(cd.size, areaSize - cd.offset);
            const uint8_t* from = a->bytes.data() + cd.offset;
            out->insert(out->end(), from, from + n);
        }
        out->resize(out->size() + (cd.size - n), 0);
    }
    *count = static_cast<uint32_t>(r.datums->size());
    return true;
}

// A periodic request is due this time (origin skips, interval spacing).
bool CountPeriod(uint32_t* seen, uint32_t origin, uint32_t interval) {
    // Each call counts, whether it leads to an answer or not. With origin 2 and interval 1, calls
    // 1 and 2 are skipped, 3 answers, 4 is skipped and 5 answers.
    ++*seen;
    if (*seen <= origin) return false;
    // The sum is made in 64 bits, since the largest interval plus 1 would become 0 in 32 bits and
    // divide by zero. *seen is above origin here, so the subtraction does not wrap.
    return ((*seen - origin - 1) % (static_cast<uint64_t>(interval) + 1)) == 0;
}

// Sends a request the present contents of its area. The caller has decided that it is due; here it
// is counted and marked done at its limit, where 0 means no limit. Done requests are taken out
// later by ServeRequests, so callers can go on walking the list.
void DeliverClientData(Conn& c, ClientDataRequest& r) {
    // A definition of one datum inside the area (a status reply, a command)
    // is sent straight from the area's bytes.
    ResolveClientData(c, r);
    // Requests that want changes only stay off this path, because it keeps no copy to compare the
    // next value with.
    if (r.areaIndex >= 0 && r.datums && r.datums->size() == 1 && !(r.flags & kRequestFlagChanged)) {
        const ClientDataArea* a = ClientDataAreaAt(r.areaIndex);
        const ClientDatum& cd = r.datums->front();
        // A datum that reaches past the area falls through to the snapshot below, which pads it
        // with zeroes.
        if (a && static_cast<uint64_t>(cd.offset) + cd.size <= a->bytes.size()) {
            PushDataRecord(c, RecvKind::ClientData, r.requestId, 0, r.defineId, r.flags, 1, 1, 1,
                           a->bytes.data() + cd.offset, cd.size);
            r.sent++;
            if (r.limit && r.sent >= r.limit) r.done = true;
            return;
        }
    }
    // Kept: after the swap below it holds the previous snapshot's buffer.
    thread_local std::vector<uint8_t> bytes;
    uint32_t count = 0;
    if (!ClientDataSnapshot(r, &bytes, &count)) return;
    // An unchanged value leaves sent alone, so the limit counts records and not checks. hasLast
    // lets the first value through whatever it is.
    if ((r.flags & kRequestFlagChanged) && r.hasLast && r.last == bytes) return;
    PushDataRecord(c, RecvKind::ClientData, r.requestId, 0, r.defineId, r.flags, 1, 1, count, bytes);
    r.last.swap(bytes);
    r.hasLast = true;
    r.sent++;
    if (r.limit && r.sent >= r.limit) r.done = true;
}

// Passes a world event on to the connections subscribed to it. The event picks the layout of the
// record, and eventId is the number the client chose: a client with two ids on one event gets two
// records. Subscriptions switched off by kOpSetSystemEventState are passed over.
void OnSystemEvent(const SystemEventInfo& ev) {
    for (auto& cp : Conns()) {
        Conn& c = *cp;
        if (c.dead) continue;
        for (auto& [eventId, sub] : c.systemSubs) {
            if (sub.event != ev.event || !sub.on) continue;
            switch (ev.event) {
            case SystemEvent::FlightLoaded: case SystemEvent::FlightSaved:
            case SystemEvent::FlightPlanActivated: case SystemEvent::AircraftLoaded:
                PushRecord(c, MakeFilenameRecord(eventId, ev.data, ev.fileName));
                break;
            case SystemEvent::ObjectAdded: case SystemEvent::ObjectRemoved:
                PushRecord(c, MakeAddRemoveRecord(eventId, ev.objectId, ev.objectKind));
                break;
            case SystemEvent::Frame: case SystemEvent::PauseFrame:
                // A frame event brings its frame rate in data; the simulation rate is read from
                // its variable here.
                PushRecord(c, MakeFrameRecord(eventId, static_cast<float>(ev.data),
                                              static_cast<float>(GetVar('P', "SIMULATION RATE", 0, "number"))));
                break;
            default:
                PushRecord(c, MakeEventRecord(kUnused, eventId, ev.data));
                break;
            }
        }
    }
}

// A client hears of a key event through the groups holding its mapped id: an id in two groups
// gives two records, an id in none gives none. Events with keyId 0 have no key to match, so they
// are skipped.
void OnKeyEvent(uint32_t keyId, uint32_t param, uint32_t objectId, const char*) {
    (void)objectId;
    for (auto& cp : Conns()) {
        Conn& c = *cp;
        if (c.dead) continue;
        for (auto& [eventId, m] : c.events) {
            if (m.keyId == 0 || m.keyId != keyId) continue;
            for (auto& [group, members] : c.groups)
                if (members.count(eventId)) PushRecord(c, MakeEventRecord(group, eventId, param));
        }
    }
}

void OnClientDataSet(int areaIndex, const char*) {
    // Delivering only queues records: no connection comes or goes meanwhile,
    // so the list is walked in place (every status reply passes here).
    for (auto& cp : R().conns) {
        Conn& c = *cp;
        if (c.dead) continue;
        for (ClientDataRequest& r : c.clientRequests) {
            // Requests to be answered at each write are served here, at the write itself;
            // ServeRequests does not find them due.
            if (r.done || r.period != ClientDataPeriod::OnSet) continue;
            ResolveClientData(c, r);
            // The area is compared before CountPeriod runs, so writes to other areas do not use up
            // a request's origin or interval.
            if (r.areaIndex != areaIndex) continue;
            if (!CountPeriod(&r.periodsSeen, r.origin, r.interval)) continue;
            DeliverClientData(c, r);
        }
    }
}

// A selection goes to the connection that added the entry. It is matched by id because nothing
// here keeps two clients from having the same name.
void OnMenuSelected(const MenuItem& item) {
    for (auto& cp : Conns())
        if (!cp->dead && cp->id == item.connId)
            PushRecord(*cp, MakeEventRecord(kUnused, item.clientEventId, item.data));
}

// Hooks the handlers above into the world once; with a listener stored, later calls return at
// once. SetHostActive and NewConn both call it, so whichever comes first does the work.
void AttachWorld() {
    if (R().listener) return;
    WorldListener l;
    l.systemEvent = OnSystemEvent;
    l.keyEvent = OnKeyEvent;
    l.clientDataSet = OnClientDataSet;
    l.menuSelected = OnMenuSelected;
    R().listener = AddWorldListener(l);
}

// The common end of the calls that create objects. The answer pairs the client's own requestId
// with the id the world gave, which is how the client learns the id to use from then on.
void CreateAi(Conn& c, const wire::Call& call, ObjectKind kind, const std::string& title,
              const std::string& tail, const InitPosition& pos, uint32_t requestId) {
    if (title.empty()) return Fail(c, kExceptionCreateObjectFailed, call, 1);
    ObjectInfo info;
    info.kind = kind;
    info.title = title;
    info.tail = tail;
    info.owner = c.name;
    info.requestId = requestId;
    uint32_t id = AddObject(info, pos.latitude, pos.longitude, pos.altitude, pos.pitch, pos.bank,
                            pos.heading, pos.onGround != 0, pos.airspeed);
    AddRecord(c.name.c_str(), "aicreate", title, std::to_string(id) + " req " + std::to_string(requestId));
    PushRecord(c, MakeAssignedRecord(requestId, id));
}

// Titles decide the kind of a simulated object, as the model's category would.
ObjectKind KindFromTitle(const std::string& title) {
    std::string t = FoldName(title.c_str());
    // Looks for pieces of the folded title, helicopters first, so a title with both HELI and SHIP
    // is a helicopter. A title without a match becomes a ground object.
    if (t.find("HELI") != std::string::npos) return ObjectKind::Helicopter;
    if (t.find("BOAT") != std::string::npos || t.find("SHIP") != std::string::npos) return ObjectKind::Boat;
    return ObjectKind::Ground;
}

// The doubles 0 to 5 hold the position. The integers start at 1, because integer 0 is the request
// id in the calls that use this.
InitPosition PositionFromArgs(const wire::Call& call) {
    InitPosition p;
    p.latitude = ArgD(call, 0);
    p.longitude = ArgD(call, 1);
    p.altitude = ArgD(call, 2);
    p.pitch = ArgD(call, 3);
    p.bank = ArgD(call, 4);
    p.heading = ArgD(call, 5);
    p.onGround = Arg(call, 1);
    p.airspeed = Arg(call, 2);
    return p;
}

} // namespace

namespace {

// Blocks of record words given back on this thread, for the next records:
// made at the thread's first record, freed when the thread ends. Plain
// thread_locals, so the common look is one load.
struct WordPool;
thread_local WordPool* t_wordPool = nullptr;
// Set once the thread's pool is gone: records that outlive it free their own.
thread_local bool t_wordPoolClosed = false;

// Room is handed out in powers of two from 8 words, so records of about one
// size share blocks; each size keeps its own stack of spare blocks.
struct WordPool {
    static constexpr int kSizes = 11;              // 8 .. 8192 words; bigger go back to the heap
    static constexpr size_t kMaxSpare = 32;        // spare blocks kept of each size
    // Fixed stacks: taking and giving back is a few loads and stores.
    uint64_t* spare[kSizes][kMaxSpare] = {};
    // spare[k] is in use below count[k]. Slots from there up may still hold pointers to blocks
    // that were taken, so they must not be freed.
    uint32_t count[kSizes] = {};
    ~WordPool() {
        for (int k = 0; k < kSizes; ++k)
            for (uint32_t i = 0; i < count[k]; ++i) delete[] spare[k][i];
    }
};

// Its destructor runs when the thread ends. Clearing the pointer matters as much as setting the
// flag, because Pool tests the pointer first.
struct WordPoolOwner {
    ~WordPoolOwner() {
        delete t_wordPool;
        t_wordPool = nullptr;
        t_wordPoolClosed = true;
    }
};

// Made apart, so the look every record makes stays a load and a test.
[[gnu::noinline]] WordPool* NewPool() {
    // Constructed when a thread first comes through here, which is what ties the pool to the end
    // of that thread.
    thread_local WordPoolOwner owner;
    t_wordPool = new WordPool();
    return t_wordPool;
}

inline WordPool* Pool() {
    if (t_wordPool) [[likely]]
        return t_wordPool;
    return t_wordPoolClosed ? nullptr : NewPool();
}

// The size class of n words, and its room.
int SizeClass(size_t n) { return n <= 8 ? 0 : static_cast<int>(std::bit_width(n - 1)) - 3; }

} // namespace

// Takes over the other's block and leaves the other empty, so a block has one owner. The block
// held before is given back first; without the self test, moving an object onto itself would
// release the very block it is to keep.
RecordWords& RecordWords::operator=(RecordWords&& o) noexcept {
    if (this != &o) {
        Release();
        p_ = o.p_;
        cap_ = o.cap_;
        n_ = o.n_;
        o.p_ = nullptr;
        o.cap_ = o.n_ = 0;
    }
    return *this;
}

// Gives room for n words. A block that is large enough stays, a smaller one is replaced without
// copying its words. Either way the contents are leftovers, so the caller has to write or clear
// every byte that will be read.
uint64_t* RecordWords::Room(size_t n) {
    if (n > cap_) {
        Release();
        // Class k has blocks of 8 << k words: up to 8 words are class 0, 9 to 16 are class 1, and
        // 8192 are class 10, the last one pooled. 8193 words are class 11 and come from the heap
        // as a block of 16384.
        const int k = SizeClass(n);
        WordPool* pool = k < WordPool::kSizes ? Pool() : nullptr;
        if (pool && pool->count[k] > 0)
            p_ = pool->spare[k][--pool->count[k]];
        else
            p_ = new uint64_t[size_t{8} << k];
        // The full size of the block is kept, not n, because Release finds the class from it.
        cap_ = size_t{8} << k;
    }
    n_ = n;
    return p_;
}

// Gives the block to the pool of the thread that runs this, which may not be the one that took it.
// cap_ is a power of two from 8 up, so SizeClass finds the class the block was made with. Blocks
// too big for the pool, or arriving at a full stack, go to the heap.
void RecordWords::Release() {
    if (!p_) return;
    const int k = SizeClass(cap_);
    WordPool* pool = k < WordPool::kSizes ? Pool() : nullptr;
    if (pool && pool->count[k] < WordPool::kMaxSpare)
        pool->spare[k][pool->count[k]++] = p_;
    else
        delete[] p_;
    p_ = nullptr;
    cap_ = n_ = 0;
}

// Takes one word more than the bytes need. For 12 bytes that is 3 words: words 1 and 2 are
// cleared, then the copy fills word 0 and half of word 1. Clearing after the copy would wipe the
// end of the record.
void RecordBuf::assign(const uint8_t* bytes, size_t n) {
    size = static_cast<uint32_t>(n);
    const size_t count = (n + 7) / 8 + 1;
    uint64_t* w = words.Room(count);
    // The last part-word and the word after the record read 0.
    w[count - 1] = 0;
    if (count >= 2) w[count - 2] = 0;
    if (n) std::memcpy(w, bytes, n);
}

// 500 microseconds on a machine with at least four hardware threads, otherwise 0.
// hardware_concurrency may return 0 when the number is not known, and that counts as few. Worked
// out at the first call and kept.
std::chrono::microseconds LockstepSpin() {
    static const std::chrono::microseconds spin{std::thread::hardware_concurrency() >= 4 ? 500 : 0};
    return spin;
}

// One step of a wait that began at since. During the first 50 microseconds it pauses the core
// briefly and returns; after that it offers the time slice to others. The looping, and the check
// for an answer between steps, are up to the caller.
void LockstepRelax(std::chrono::steady_clock::time_point since) {
    // Most answers come within tens of microseconds; yielding costs a system
    // call and, on a busy machine, the rest of a time slice.
    if (std::chrono::steady_clock::now() - since < std::chrono::microseconds(50)) {
        for (int i = 0; i < 4; ++i) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#elif defined(__aarch64__)
            asm volatile("yield");
#endif
        }
        return;
    }
    std::this_thread::yield();
}

// Turning the host off clears the flag and no more: the listener stays attached and open
// connections stay in the list.
void SetHostActive(bool on) {
    R().hostActive = on;
    if (on) AttachWorld();
}
bool HostActive() { return R().hostActive; }

// Registers a client and gives back its connection, which the registry holds as well. The open
// record is queued before the connection is returned, so it comes ahead of the answers to the
// caller's first calls.
std::shared_ptr<Conn> NewConn(const std::string& name, bool inProcess) {
    AttachWorld();
    auto c = std::make_shared<Conn>();
    c->id = R().nextConnId++;
    c->name = name;
    c->inProcess = inProcess;
    R().conns.push_back(c);
    AddRecord(name.c_str(), "open", name, inProcess ? "in-process" : "socket");
    PushRecord(*c, MakeOpenRecord(name));
    return c;
}

// Closes a connection; closing it again logs and queues nothing more. Other holders of the
// shared_ptr may keep the object alive after it has left the list, and dead then makes pushes and
// calls on it come to nothing.
void DropConn(const std::shared_ptr<Conn>& c, bool sendQuit) {
    if (!c) return;
    // This has to come before dead is set, because PushRecord drops whatever is meant for a dead
    // connection.
    if (sendQuit && !c->dead) PushRecord(*c, MakeQuitRecord());
    if (!c->dead) AddRecord(c->name.c_str(), "close", c->name, "");
    c->dead = true;
    auto& v = R().conns;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    // Menu entries vanish with their client.
    std::vector<MenuItem> items = MenuItems();
    // The loop runs over a copy of the menu, so removing entries does not disturb it.
    for (const MenuItem& m : items)
        if (m.connId == c->id) RemoveMenuItem(m.client.c_str(), m.clientEventId, m.parentEventId);
}

// A copy of the list: its pointers keep the connections alive, and a walk over it goes on
// undisturbed when connections come or go.
std::vector<std::shared_ptr<Conn>> Conns() { return R().conns; }

void PushDataRecord(Conn& c, RecvKind kind, uint32_t requestId, uint32_t objectId, uint32_t defineId,
                    uint32_t flags, uint32_t entry, uint32_t outOf, uint32_t count, const std::vector<uint8_t>& data) {
    PushDataRecord(c, kind, requestId, objectId, defineId, flags, entry, outOf, count, data.data(), data.size());
}

// Queues a data record without building it in a vector first. The data is copied into the record,
// so the caller may reuse its buffer at once.
void PushDataRecord(Conn& c, RecvKind kind, uint32_t requestId, uint32_t objectId, uint32_t defineId,
                    uint32_t flags, uint32_t entry, uint32_t outOf, uint32_t count, const uint8_t* data,
                    size_t size) {
    if (c.dead) return;
    // Written straight into the queued record.
    const size_t n = DataRecordSize(size);
    RecordBuf b;
    b.size = static_cast<uint32_t>(n);
    const size_t words = (n + 7) / 8 + 1;
    uint8_t* const p = reinterpret_cast<uint8_t*>(b.words.Room(words));
    // Only what follows the data is cleared: the rest is written over.
    const size_t filled = kSimObjectDataHeader + size;
    std::memset(p + filled, 0, words * 8 - filled);
    WriteDataRecord(p, n, kind, requestId, objectId, defineId, flags, entry, outOf, count, data, size);
    b.seq = c.nextSeq++;
    c.queue.push_back(std::move(b));
}

// Queues a finished record, copied into a block of its own. A dead connection returns before a
// number is taken, so dropped records leave no gap in seq.
void PushRecord(Conn& c, const std::vector<uint8_t>& bytes) {
    if (c.dead) return;
    RecordBuf b;
    b.assign(bytes);
    b.seq = c.nextSeq++;
    c.queue.push_back(std::move(b));
}

// ---------------------------------------------------------------- record builders

std::vector<uint8_t> MakeOpenRecord(const std::string& appName) {
    Writer w = Header(RecvKind::Open);
    w.Chars(appName, 256);
    w.U32(1);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    return Done(w);
}

std::vector<uint8_t> MakeQuitRecord() {
    Writer w = Header(RecvKind::Quit);
    return Done(w);
}

std::vector<uint8_t> MakeExceptionRecord(uint32_t code, uint32_t sendId, uint32_t index) {
    Writer w = Header(RecvKind::Exception);
    w.U32(code);
    w.U32(sendId);
    w.U32(index);
    return Done(w);
}

// The filename, add/remove and frame records also begin with a group and an event id in this
// order. They have no group and put kUnused there, as do system and menu events sent through this
// one.
std::vector<uint8_t> MakeEventRecord(uint32_t groupId, uint32_t eventId, uint32_t data) {
    Writer w = Header(RecvKind::Event);
    w.U32(groupId);
    w.U32(eventId);
    w.U32(data);
    return Done(w);
}

std::vector<uint8_t> MakeFilenameRecord(uint32_t eventId, uint32_t data, const std::string& file) {
    Writer w = Header(RecvKind::EventFilename);
    w.U32(kUnused);
    w.U32(eventId);
    w.U32(data);
    w.Chars(file, 260);
    w.U32(0);
    return Done(w);
}

std::vector<uint8_t> MakeAddRemoveRecord(uint32_t eventId, uint32_t objectId, ObjectKind kind) {
    Writer w = Header(RecvKind::EventObjectAddRemove);
    w.U32(kUnused);
    w.U32(eventId);
    w.U32(objectId);
    w.U32(static_cast<uint32_t>(kind));
    return Done(w);
}

std::vector<uint8_t> MakeFrameRecord(uint32_t eventId, float frameRate, float simSpeed) {
    Writer w = Header(RecvKind::EventFrame);
    w.U32(kUnused);
    w.U32(eventId);
    w.U32(0);
    w.F32(frameRate);
    w.F32(simSpeed);
    return Done(w);
}

// Gives the bytes PushDataRecord would queue, but as a vector. It is made zeroed, which
// WriteDataRecord counts on for whatever follows the data.
std::vector<uint8_t> MakeDataRecord(RecvKind kind, uint32_t requestId, uint32_t objectId,
                                    uint32_t defineId, uint32_t flags, uint32_t entry,
                                    uint32_t outOf, uint32_t count, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out(DataRecordSize(data.size()), 0);
    WriteDataRecord(out.data(), out.size(), kind, requestId, objectId, defineId, flags, entry, outOf, count,
                    data.data(), data.size());
    return out;
}

std::vector<uint8_t> MakeWeatherRecord(uint32_t requestId, const std::string& metar) {
    Writer w = Header(RecvKind::WeatherObservation);
    w.U32(requestId);
    w.Chars(metar, 2048);
    return Done(w);
}

std::vector<uint8_t> MakeAssignedRecord(uint32_t requestId, uint32_t objectId) {
    Writer w = Header(RecvKind::AssignedObjectId);
    w.U32(requestId);
    w.U32(objectId);
    return Done(w);
}

std::vector<uint8_t> MakeSystemStateRecord(uint32_t requestId, uint32_t integer, float number,
                                           const std::string& text) {
    Writer w = Header(RecvKind::SystemState);
    w.U32(requestId);
    w.U32(integer);
    w.F32(number);
    w.Chars(text, 260);
    return Done(w);
}

// ---------------------------------------------------------------- calls

Result SetClientDataFrom(Conn& c, uint32_t sendId, uint32_t clientDataId, uint32_t defineId, const uint8_t* data,
                         size_t size) {
    // kFail is kept for a dead connection. Other refusals queue an exception record and still
    // return kOk through the helper below.
    if (c.dead) return kFail;
    auto fail = [&](uint32_t code, uint32_t index) {
        PushRecord(c, MakeExceptionRecord(code, sendId, index));
        return kOk;
    };
    // The lookups of the previous write are kept, so a client writing the same area with the same
    // definition again skips them. The comparison of maps is essential: after a remap or a changed
    // definition the stored pointer may no longer be valid.
    Conn::LastSet& last = c.lastSet;
    if (last.maps != c.clientMaps || last.clientDataId != clientDataId || last.defineId != defineId) {
        auto m = c.clientDataMap.find(clientDataId);
        auto d = c.clientDefs.find(defineId);
        last.areaIndex = m == c.clientDataMap.end() ? -1 : m->second;
        last.datums = d == c.clientDefs.end() ? nullptr : &d->second;
        // need is the sum of the datum sizes. Datums of 4 and 8 bytes ask for 12 bytes of data,
        // packed without gaps whatever their offsets in the area are.
        last.need = 0;
        if (last.datums)
            for (const ClientDatum& cd : *last.datums) last.need += cd.size;
        last.maps = c.clientMaps;
        last.clientDataId = clientDataId;
        last.defineId = defineId;
    }
    if (last.areaIndex < 0) return fail(kExceptionUnrecognizedId, 2);
    if (!last.datums) return fail(kExceptionUnrecognizedId, 3);
    const int index = last.areaIndex;
    const std::vector<ClientDatum>& defs = *last.datums;
    ClientDataArea* a = ClientDataAreaAt(index);
    if (!a->created) return fail(kExceptionUnrecognizedId, 2);
    // A read-only area takes writes through here just from a connection that created it.
    if (a->readOnly && !c.createdAreas.count(index)) return fail(kExceptionIllegalOperation, 2);
    if (size < last.need) return fail(kExceptionSizeMismatch, 6);
    // The bounds of the whole definition are checked before the first byte is copied, so a refused
    // write leaves the area as it was.
    for (const ClientDatum& cd : defs)
        if (static_cast<uint64_t>(cd.offset) + cd.size > a->bytes.size()) return fail(kExceptionOutOfBounds, 3);
    // Datums after the first go in place quietly; the last write tells the readers.
    const uint8_t* p = data;
    // Stops short of the last datum. There is at least one, because kOpAddClientDataDef makes a
    // definition together with its first datum.
    for (size_t i = 0; i + 1 < defs.size(); ++i) {
        std::memcpy(a->bytes.data() + defs[i].offset, p, defs[i].size);
        p += defs[i].size;
    }
    // One notification per call, made when the other datums are already in place, so readers do
    // not get a half-written set.
    WriteClientDataAt(index, defs.back().offset, p, defs.back().size, c.name.c_str());
    return kOk;
}


// Binary search in a sorted array of pointers into c.defs, rebuilt at the next lookup after a
// definition was added or cleared. Code that adds or erases one must set defIndexStale, or the
// array would miss it or point to a deleted one. Adding a datum to an existing definition needs no
// rebuild. The result holds until that definition is cleared.
Definition* FindDefinition(Conn& c, uint32_t defineId) {
    if (c.defIndexStale) {
        c.defIndex.clear();
        for (auto& [id, def] : c.defs) c.defIndex.emplace_back(id, &def);   // the map keeps them sorted
        c.defIndexStale = false;
    }
    auto it = std::lower_bound(c.defIndex.begin(), c.defIndex.end(), defineId,
                               [](const std::pair<uint32_t, Definition*>& e, uint32_t id) { return e.first < id; });
    // lower_bound stops at the first id not below defineId, which may be a larger id or the end of
    // the array.
    return it != c.defIndex.end() && it->first == defineId ? it->second : nullptr;
}

// Runs one call against the connection's tables or the world. kOk says that the call was taken,
// not that it worked: the client learns of a refusal from the exception record in its queue.
Result ExecuteCall(Conn& c, const wire::Call& call) {
    if (c.dead) return kFail;
    using namespace wire;
    const char* who = c.name.c_str();
    switch (call.op) {
    case kOpAddDataDef: {
        DataType t = static_cast<DataType>(Arg(call, 1));
        // Type and name are checked before the definition is made, so a refused datum does not
        // leave an empty definition behind. Size 0 otherwise marks a type that cannot be used;
        // waypoints are let through.
        if (DataTypeSize(t) == 0 && t != DataType::Waypoint) {
            Fail(c, kExceptionInvalidDataType, call, 4);
            break;
        }
        Datum d;
        d.name = FoldName(ArgS(call, 0).c_str(), &d.index);
        d.unit = ArgS(call, 1);
        d.type = t;
        d.datumId = Arg(call, 2);
        if (d.name.empty()) {
            Fail(c, kExceptionNameUnrecognized, call, 2);
            break;
        }
        auto [def, added] = c.defs.try_emplace(Arg(call, 0));
        if (added) c.defIndexStale = true;
        AddDatum(&def->second, std::move(d));
        break;
    }
    case kOpClearDataDef:
        // Clearing a definition never made is harmless (definitions get rebuilt that way).
        if (c.defs.erase(Arg(call, 0))) c.defIndexStale = true;
        break;
    case kOpRequestData:
    case kOpRequestDataByType: {
        DataRequest r;
        r.sendId = call.sendId;
        r.requestId = Arg(call, 0);
        r.defineId = Arg(call, 1);
        const Definition* def = FindDefinition(c, r.defineId);
        if (!def || def->datums.empty()) {
            Fail(c, kExceptionUnrecognizedId, call, 2);
            break;
        }
        if (call.op == kOpRequestData) {
            r.objectId = ResolveObject(Arg(call, 2));
            r.period = static_cast<Period>(Arg(call, 3));
            r.flags = Arg(call, 4);
            r.origin = Arg(call, 5);
            r.interval = Arg(call, 6);
            r.limit = Arg(call, 7);
            // The raw number is compared, not the enum it was cast to. r is still local, so
            // breaking out here drops it and an earlier request with the same id goes on.
            if (Arg(call, 3) > static_cast<uint32_t>(Period::Second)) {
                Fail(c, kExceptionOutOfBounds, call, 4);
                break;
            }
            if (!ObjectExists(r.objectId)) {
                Fail(c, kExceptionUnrecognizedId, call, 3);
                break;
            }
        } else {
            // A request by type is answered once, by the next ServeRequests, and carries no object
            // id, origin or limit.
            r.byType = true;
            r.period = Period::Once;
            r.radiusM = std::min<uint32_t>(Arg(call, 2), kMaxRadiusM);
            r.kind = static_cast<ObjectKind>(Arg(call, 3));
            if (Arg(call, 3) > static_cast<uint32_t>(ObjectKind::Ground)) {
                Fail(c, kExceptionOutOfBounds, call, 5);
                break;
            }
        }
        // A request by the second gets its first answer a second from now. ServeRequests compares
        // this with the nowMs it is given, so that value must come from the same clock.
        r.nextDueMs = win::NowUtcMs() + 1000;
        // A request id asked again replaces the earlier request.
        c.requests.erase(std::remove_if(c.requests.begin(), c.requests.end(),
                                        [&](const DataRequest& o) { return o.requestId == r.requestId && o.byType == r.byType; }),
                         c.requests.end());
        // Asking with period Never therefore cancels: the earlier request with this id has just
        // been erased and none takes its place. Requests by type and by object do not replace each
        // other, even under the same id.
        if (r.period != Period::Never) c.requests.push_back(r);
        break;
    }
    case kOpSetData:
        SetObjectData(c, call);
        break;
    case kOpSubscribe: {
        SystemEvent ev = SystemEventFromName(ArgS(call, 0).c_str());
        if (ev == SystemEvent::Count) {
            Fail(c, kExceptionNameUnrecognized, call, 3);
            break;
        }
        // Subscribing again under the same id replaces its event and switches it on.
        c.systemSubs[Arg(call, 0)] = {ev, true};
        break;
    }
    case kOpUnsubscribe:
        if (!c.systemSubs.erase(Arg(call, 0))) Fail(c, kExceptionUnrecognizedId, call, 2);
        break;
    case kOpSetSystemEventState: {
        auto it = c.systemSubs.find(Arg(call, 0));
        if (it == c.systemSubs.end()) Fail(c, kExceptionUnrecognizedId, call, 2);
        else it->second.on = Arg(call, 1) != 0;
        break;
    }
    case kOpRequestSystemState: {
        std::string state = FoldName(ArgS(call, 0).c_str());
        uint32_t req = Arg(call, 0);
        if (state == "AIRCRAFTLOADED") PushRecord(c, MakeSystemStateRecord(req, 0, 0, GetSystemStateString("AircraftLoaded")));
        else if (state == "FLIGHTLOADED") PushRecord(c, MakeSystemStateRecord(req, 0, 0, GetSystemStateString("FlightLoaded")));
        else if (state == "FLIGHTPLAN") PushRecord(c, MakeSystemStateRecord(req, 0, 0, LoadedFlightPlan()));
        else if (state == "DIALOGMODE") PushRecord(c, MakeSystemStateRecord(req, static_cast<uint32_t>(GetSystemStateInt("DialogMode")), 0, ""));
        else if (state == "SIM") PushRecord(c, MakeSystemStateRecord(req, IsPaused() ? 0 : 1, 0, ""));
        else Fail(c, kExceptionNameUnrecognized, call, 3);
        break;
    }
    case kOpSetSystemState: {
        std::string state = ArgS(call, 0);
        SetSystemStateInt(state.c_str(), static_cast<int>(Arg(call, 0)));
        // An empty second string leaves the stored text alone, while the number above is written
        // either way.
        if (!ArgS(call, 1).empty()) SetSystemStateString(state.c_str(), ArgS(call, 1));
        AddRecord(who, "state", state, std::to_string(Arg(call, 0)));
        break;
    }
    case kOpMapEvent: {
        uint32_t id = Arg(call, 0);
        // An id keeps its first mapping; mapping it again is refused and changes nothing.
        if (c.events.count(id)) {
            Fail(c, kExceptionEventIdDuplicate, call, 2);
            break;
        }
        MappedEvent m;
        m.simName = FoldName(ArgS(call, 0).c_str());
        // kOpTransmitEvent tells two cases of keyId 0 apart: with a name the event is sent by that
        // name, without one it is private to the client.
        m.keyId = m.simName.empty() ? 0 : KeyEventId(m.simName.c_str());
        c.events[id] = m;
        break;
    }
    case kOpTransmitEvent: {
        uint32_t objectId = ResolveObject(Arg(call, 0));
        uint32_t eventId = Arg(call, 1), data = Arg(call, 2);
        auto it = c.events.find(eventId);
        if (it == c.events.end()) {
            Fail(c, kExceptionUnrecognizedId, call, 3);
            break;
        }
        if (!ObjectExists(objectId)) {
            Fail(c, kExceptionUnrecognizedId, call, 2);
            break;
        }
        // The value is logged as signed, so 4294967295 shows as -1. An event without a name is
        // logged as # and its id.
        AddRecord(who, "clientevent", it->second.simName.empty() ? "#" + std::to_string(eventId) : it->second.simName,
                  std::to_string(static_cast<int32_t>(data)));
        if (it->second.keyId) {
            SendKeyEvent(it->second.keyId, data, who, objectId);
        } else if (!it->second.simName.empty()) {
            SendKeyEventByName(it->second.simName.c_str(), data, who, objectId);
        } else {
            // A private event comes back to its own client through its groups.
            for (auto& [group, members] : c.groups)
                if (members.count(eventId)) PushRecord(c, MakeEventRecord(group, eventId, data));
        }
        break;
    }
    case kOpAddToGroup:
        c.groups[Arg(call, 0)].insert(Arg(call, 1));
        break;
    case kOpGroupPriority:
        c.groupPriority[Arg(call, 0)] = Arg(call, 1);
        break;
    case kOpMapInput:
        AddRecord(who, "input", ArgS(call, 0), std::to_string(Arg(call, 1)));
        break;
    case kOpInputGroupState:
    case kOpInputGroupPriority:
        break;
    case kOpMapClientData: {
        std::string name = ArgS(call, 0);
        if (name.empty()) {
            Fail(c, kExceptionNameUnrecognized, call, 2);
            break;
        }
        c.clientDataMap[Arg(call, 0)] = ClientDataAreaIndex(name.c_str());
        // Makes the requests and lastSet look up their area again before they are next used.
        ++c.clientMaps;
        break;
    }
    case kOpCreateClientData: {
        // The id must have been mapped to a name first; the area created is the one of that name.
        auto m = c.clientDataMap.find(Arg(call, 0));
        if (m == c.clientDataMap.end()) {
            Fail(c, kExceptionUnrecognizedId, call, 2);
            break;
        }
        ClientDataArea* a = ClientDataAreaAt(m->second);
        uint32_t size = Arg(call, 1);
        if (size == 0 || size > 8192) {
            Fail(c, kExceptionOutOfBounds, call, 3);
            break;
        }
        if (!CreateClientDataArea(a->name.c_str(), size, (Arg(call, 2) & kClientDataReadOnly) != 0)) {
            Fail(c, kExceptionAlreadyCreated, call, 2);
            break;
        }
        // Remembered so that SetClientDataFrom lets this connection write to the area when it is
        // read-only.
        c.createdAreas.insert(m->second);
        break;
    }
    case kOpAddClientDataDef: {
        int32_t sizeOrType = static_cast<int32_t>(Arg(call, 2));
        uint32_t size = 0;
        // One argument serves as type or as size. One of the type constants gives the width of
        // that type, another positive number is a count of bytes, and whatever is left becomes 0
        // and is refused below.
        switch (sizeOrType) {
        case kClientDataInt8: size = 1; break;
        case kClientDataInt16: size = 2; break;
        case kClientDataInt32: case kClientDataFloat32: size = 4; break;
        case kClientDataInt64: case kClientDataFloat64: size = 8; break;
        default: size = sizeOrType > 0 ? static_cast<uint32_t>(sizeOrType) : 0; break;
        }
        if (size == 0 || size > 8192) {
            Fail(c, kExceptionInvalidDataSize, call, 4);
            break;
        }
        c.clientDefs[Arg(call, 0)].push_back({Arg(call, 1), size, Arg(call, 3)});
        // Needed for an existing definition too: lastSet holds the sum of its sizes, and that has
        // just grown.
        ++c.clientMaps;
        break;
    }
    case kOpClearClientDataDef:
        c.clientDefs.erase(Arg(call, 0));
        ++c.clientMaps;
        break;
    case kOpRequestClientData: {
        ClientDataRequest r;
        r.sendId = call.sendId;
        r.clientDataId = Arg(call, 0);
        r.requestId = Arg(call, 1);
        r.defineId = Arg(call, 2);
        r.period = static_cast<ClientDataPeriod>(Arg(call, 3));
        r.flags = Arg(call, 4);
        r.origin = Arg(call, 5);
        r.interval = Arg(call, 6);
        r.limit = Arg(call, 7);
        // The mapping and the definition have to be known by now, but whether the area was created
        // is not checked.
        if (!c.clientDataMap.count(r.clientDataId)) {
            Fail(c, kExceptionUnrecognizedId, call, 2);
            break;
        }
        if (!c.clientDefs.count(r.defineId)) {
            Fail(c, kExceptionUnrecognizedId, call, 4);
            break;
        }
        if (Arg(call, 3) > static_cast<uint32_t>(ClientDataPeriod::Second)) {
            Fail(c, kExceptionOutOfBounds, call, 5);
            break;
        }
        r.nextDueMs = win::NowUtcMs() + 1000;
        c.clientRequests.erase(std::remove_if(c.clientRequests.begin(), c.clientRequests.end(),
                                              [&](const ClientDataRequest& o) { return o.requestId == r.requestId; }),
                               c.clientRequests.end());
        if (r.period != ClientDataPeriod::Never) c.clientRequests.push_back(r);
        break;
    }
    case kOpSetClientData:
        SetClientDataFrom(c, call.sendId, Arg(call, 0), Arg(call, 1), call.blob.data(), call.blob.size());
        break;
    case kOpAiCreateSimulated: {
        std::string title = ArgS(call, 0);
        CreateAi(c, call, KindFromTitle(title), title, "", PositionFromArgs(call), Arg(call, 0));
        break;
    }
    case kOpAiCreateNonAtc: {
        std::string title = ArgS(call, 0);
        // Without HELI in the title this is an aircraft, where kOpAiCreateSimulated would settle
        // on a ground object.
        ObjectKind k = FoldName(title.c_str()).find("HELI") != std::string::npos ? ObjectKind::Helicopter
                                                                                   : ObjectKind::Aircraft;
        CreateAi(c, call, k, title, ArgS(call, 1), PositionFromArgs(call), Arg(call, 0));
        break;
    }
    case kOpAiCreateParked: {
        InitPosition p;
        // If no parking place is found, the call is refused before an object is made. The search
        // fills in latitude, longitude and heading; the ground flag is set by hand below.
        if (!FindAirportParking(ArgS(call, 2).c_str(), &p.latitude, &p.longitude, &p.heading)) {
            Fail(c, kExceptionCreateObjectFailed, call, 4);
            break;
        }
        p.onGround = 1;
        CreateAi(c, call, ObjectKind::Aircraft, ArgS(call, 0), ArgS(call, 1), p, Arg(call, 0));
        break;
    }
    case kOpAiRemove: {
        uint32_t id = Arg(call, 0);
        // The user's own object cannot be removed, under either of its ids.
        if (id == kObjectIdUser || id == kUserObjectId || !ObjectExists(id)) {
            Fail(c, kExceptionUnrecognizedId, call, 2);
            break;
        }
        AddRecord(who, "airemove", std::to_string(id), std::to_string(Arg(call, 1)));
        RemoveObject(id);
        break;
    }
    case kOpAiRelease: {
        uint32_t id = Arg(call, 0);
        if (!ObjectExists(id) || id == kUserObjectId || id == kObjectIdUser) {
            Fail(c, kExceptionUnrecognizedId, call, 2);
            break;
        }
        AddRecord(who, "airelease", std::to_string(id), std::to_string(Arg(call, 1)));
        break;
    }
    case kOpWeatherStation:
    case kOpWeatherNearest: {
        // One form names the station, the other gives two coordinates and takes the station
        // nearest to them.
        std::string icao = call.op == kOpWeatherStation ? ArgS(call, 0) : NearestStation(ArgD(call, 0), ArgD(call, 1));
        std::string metar;
        AddRecord(who, "weather", icao, "");
        // An empty icao is tested first, so GetMetar is not asked about it. Both failures give the
        // client the same exception.
        if (icao.empty() || !GetMetar(icao.c_str(), &metar)) Fail(c, kExceptionWeatherUnableToGetObservation, call, 3);
        else PushRecord(c, MakeWeatherRecord(Arg(call, 0), ObservationText(metar)));
        break;
    }
    case kOpFlightLoad:
        if (!LoadFlight(ArgS(call, 0).c_str(), who)) Fail(c, kExceptionError, call, 2);
        break;
    case kOpFlightSave:
        if (!SaveFlight(ArgS(call, 0).c_str(), ArgS(call, 1).c_str(), ArgS(call, 2).c_str(), who))
            Fail(c, kExceptionError, call, 2);
        break;
    case kOpFlightPlanLoad:
        if (!LoadFlightPlan(ArgS(call, 0).c_str(), who)) Fail(c, kExceptionLoadFlightPlanFailed, call, 2);
        break;
    case kOpMenuAdd:
    case kOpMenuAddSub: {
        MenuItem m;
        m.client = c.name;
        m.connId = c.id;
        m.text = ArgS(call, 0);
        // The submenu form puts the parent's id in front, so its event id and data sit one place
        // further on.
        if (call.op == kOpMenuAdd) {
            m.clientEventId = Arg(call, 0);
            m.data = Arg(call, 1);
        } else {
            m.parentEventId = static_cast<int>(Arg(call, 0));
            m.clientEventId = Arg(call, 1);
            m.data = Arg(call, 2);
        }
        AddMenuItem(m);
        break;
    }
    case kOpMenuDelete:
        // An entry of the top level has no parent, which is passed as -1.
        RemoveMenuItem(who, Arg(call, 0), -1);
        break;
    case kOpMenuDeleteSub:
        RemoveMenuItem(who, Arg(call, 1), static_cast<int>(Arg(call, 0)));
        break;
    case kOpText: {
        ScreenText t;
        t.client = c.name;
        t.type = static_cast<int>(Arg(call, 0));
        t.eventId = Arg(call, 1);
        t.seconds = ArgD(call, 0);
        // The text travels in the blob, not as a string argument, and ends at its first zero if it
        // has one.
        t.text = TextField(call.blob.data(), static_cast<uint32_t>(call.blob.size()));
        ShowText(t);
        break;
    }
    case kOpSetLockstep:
        c.lockstep = Arg(call, 0) != 0;
        break;
    default:
        Fail(c, kExceptionError, call, 0);
        break;
    }
    return kOk;
}

// ---------------------------------------------------------------- frames

void ServeRequests(int64_t nowMs) {
    // Records are packed here, then swapped into a request's last record, so
    // their room is reused from frame to frame.
    thread_local std::vector<uint8_t> bytes;
    // Answering only queues records: no connection comes or goes meanwhile.
    for (auto& cp : R().conns) {
        // Object data is served first, then client data. Requests that end are only marked inside
        // the loops and erased after them, since erasing during the walk would invalidate its
        // iterators.
        Conn& c = *cp;
        if (c.dead) continue;
        for (DataRequest& r : c.requests) {
            if (r.done) continue;
            const Definition* def = FindDefinition(c, r.defineId);
            if (!def) {
                // The definition was cleared under a running request.
                PushRecord(c, MakeExceptionRecord(kExceptionUnrecognizedId, r.sendId, 2));
                r.done = true;
                continue;
            }
            if (r.byType) {
                r.done = true;
                thread_local std::vector<uint32_t> ids;
                ObjectsWithin(r.kind, r.radiusM, &ids);
                // entry and outOf tell the client how many records to expect: three objects give 1
                // of 3, 2 of 3 and 3 of 3. With no object in range no record is sent, and the
                // request still ends.
                uint32_t n = static_cast<uint32_t>(ids.size());
                for (uint32_t i = 0; i < n; ++i)
                    PushObjectData(c, RecvKind::SimObjectDataByType, r.requestId, ids[i], r.defineId, 0, i + 1, n, *def,
                                   false);
                continue;
            }
            if (!ObjectExists(r.objectId)) {
                PushRecord(c, MakeExceptionRecord(kExceptionUnrecognizedId, r.sendId, 3));
                r.done = true;
                continue;
            }
            bool due = false;
            switch (r.period) {
            case Period::Once: due = true; r.done = true; break;
            case Period::VisualFrame: case Period::SimFrame: due = true; break;
            case Period::Second:
                // Due times stay on the request's own grid of 1000 ms. If 7000 was due and the
                // pass comes at 9300, one answer goes out and the next is due at 10000; the
                // seconds missed are not made up for.
                if (nowMs >= r.nextDueMs) {
                    due = true;
                    while (r.nextDueMs <= nowMs) r.nextDueMs += 1000;
                }
                break;
            default: r.done = true; break;
            }
            if (!due) continue;
            // Once skips the counting: it is already marked done, so an origin above 0 would
            // swallow its single answer.
            if (r.period != Period::Once && !CountPeriod(&r.periodsSeen, r.origin, r.interval)) continue;
            BuildObjectData(*def, r.objectId, (r.flags & kRequestFlagTagged) != 0, &bytes);
            // The packed bytes are compared, so a change that the datum's type does not show, such
            // as 2.2 to 2.4 in an Int32, sends nothing and does not count toward the limit.
            if ((r.flags & kRequestFlagChanged) && r.hasLast && r.last == bytes) continue;
            uint32_t count = static_cast<uint32_t>(def->datums.size());
            PushDataRecord(c, RecvKind::SimObjectData, r.requestId, r.objectId, r.defineId, r.flags, 1, 1, count,
                           bytes);
            r.last.swap(bytes);
            r.hasLast = true;
            r.sent++;
            if (r.limit && r.sent >= r.limit) r.done = true;
        }
        c.requests.erase(std::remove_if(c.requests.begin(), c.requests.end(),
                                        [](const DataRequest& r) { return r.done; }),
                         c.requests.end());

        for (ClientDataRequest& r : c.clientRequests) {
            if (r.done) continue;
            bool due = false;
            switch (r.period) {
            case ClientDataPeriod::Once: due = true; r.done = true; break;
            case ClientDataPeriod::VisualFrame: due = true; break;
            case ClientDataPeriod::Second:
                if (nowMs >= r.nextDueMs) {
                    due = true;
                    while (r.nextDueMs <= nowMs) r.nextDueMs += 1000;
                }
                break;
            default: break;
            }
            if (!due) continue;
            if (r.period != ClientDataPeriod::Once && !CountPeriod(&r.periodsSeen, r.origin, r.interval)) continue;
            DeliverClientData(c, r);
        }
        c.clientRequests.erase(std::remove_if(c.clientRequests.begin(), c.clientRequests.end(),
                                              [](const ClientDataRequest& r) { return r.done; }),
                               c.clientRequests.end());
    }
}

} // namespace sim::detail
