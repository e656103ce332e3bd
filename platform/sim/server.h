#pragma once
// The host side of a client connection: what a client registered (data
// definitions, requests, subscriptions, mapped events, client data) and the
// queue of receive records waiting for it. In-process clients hold their
// connection directly; socket clients reach theirs through host.cpp.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "platform/sim/wire.h"

namespace sim::detail {

// The 8-byte words of a record. Records come and go many times a frame, so
// their room is handed back to a small pool of the thread on destruction and
// taken from it again; Room leaves the words unset, for the caller to fill.
class RecordWords {
public:
    RecordWords() = default;
    RecordWords(const RecordWords&) = delete;
    RecordWords(RecordWords&& o) noexcept : p_(o.p_), cap_(o.cap_), n_(o.n_) { o.p_ = nullptr, o.cap_ = o.n_ = 0; }
    RecordWords& operator=(const RecordWords&) = delete;
    RecordWords& operator=(RecordWords&& o) noexcept;
    ~RecordWords() {
        if (p_) Release();   // most are moved from
    }
    uint64_t* data() { return p_; }
    const uint64_t* data() const { return p_; }
    size_t size() const { return n_; }
    // n words of room, their contents unset.
    uint64_t* Room(size_t n);

private:
    void Release();
    uint64_t* p_ = nullptr;
    size_t cap_ = 0, n_ = 0;
};

// One receive record, kept 8-byte aligned so callbacks may read its doubles
// in place; a zero word follows its bytes.
struct RecordBuf {
    RecordWords words;
    uint32_t size = 0;
    uint64_t seq = 0;
    const Recv* get() const { return reinterpret_cast<const Recv*>(words.data()); }
    void assign(const std::vector<uint8_t>& bytes) { assign(bytes.data(), bytes.size()); }
    void assign(const uint8_t* bytes, size_t n);
};

struct Datum {
    std::string name;
    int index = 0;
    std::string unit;
    DataType type = DataType::Float64;
    uint32_t datumId = kUnused;
    uint32_t size = 0;          // bytes in a record (DataTypeSize)
    bool lvar = false;          // "L:NAME", an L: variable
    mutable VarReader reader;   // a text datum's read, resolved when it is added
};

// A data definition: its datums, and the reads of their numbers resolved
// when they are added, in datum order (a position datum reads several).
struct Definition {
    std::vector<Datum> datums;
    // What packing a record does per datum (waypoints write nothing), small
    // so the walk over a long definition stays in few cache lines.
    struct Step {
        DataType type;
        uint32_t datumId;
        uint32_t datum;         // its index in `datums`
        bool lvar;
        // Plain numbers (Float64 object variables) from this step on, in a
        // row: an untagged record takes them as they were read, in one copy.
        uint32_t plainRun;
    };
    std::vector<Step> steps;
    mutable VarBatch numbers;
    uint32_t size = 0;          // bytes of an untagged record
};

struct DataRequest {
    uint32_t sendId = 0;
    uint32_t requestId = 0, defineId = 0, objectId = 0;
    Period period = Period::Never;
    uint32_t flags = 0, origin = 0, interval = 0, limit = 0;
    uint32_t periodsSeen = 0, sent = 0;
    int64_t nextDueMs = 0;
    bool byType = false;
    double radiusM = 0;
    ObjectKind kind = ObjectKind::User;
    bool hasLast = false;
    std::vector<uint8_t> last;
    bool done = false;
};

struct ClientDatum {
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t datumId = kUnused;
};

struct ClientDataRequest {
    uint32_t sendId = 0;
    uint32_t clientDataId = 0, requestId = 0, defineId = 0;
    ClientDataPeriod period = ClientDataPeriod::Never;
    uint32_t flags = 0, origin = 0, interval = 0, limit = 0;
    uint32_t periodsSeen = 0, sent = 0;
    int64_t nextDueMs = 0;
    bool hasLast = false;
    std::vector<uint8_t> last;
    bool done = false;
    // Its area and definition as the connection's maps gave them at
    // `resolved` (Conn::clientMaps): every status reply and command looks.
    uint64_t resolved = 0;
    int areaIndex = -1;                               // -1: the id is not mapped
    const std::vector<ClientDatum>* datums = nullptr; // null: no such definition
};

struct SystemSubscription {
    SystemEvent event = SystemEvent::Count;
    bool on = true;
};

struct MappedEvent {
    std::string simName;   // folded; "" for a private event
    uint32_t keyId = 0;    // 0 when the name is not a known key event
};

struct Conn {
    uint32_t id = 0;
    std::string name;
    bool inProcess = false;
    bool dead = false;
    uint64_t nextSeq = 1;
    std::deque<RecordBuf> queue;

    std::map<uint32_t, Definition> defs;
    // The definitions by id in one flat sorted list, made anew after one
    // came or went: requests look theirs up every frame (FindDefinition).
    std::vector<std::pair<uint32_t, Definition*>> defIndex;
    bool defIndexStale = true;
    std::vector<DataRequest> requests;
    std::map<uint32_t, SystemSubscription> systemSubs;
    std::map<uint32_t, MappedEvent> events;
    std::map<uint32_t, std::set<uint32_t>> groups;   // group -> client events
    std::map<uint32_t, uint32_t> groupPriority;
    std::map<uint32_t, int> clientDataMap;            // client data id -> world area index
    std::map<uint32_t, std::vector<ClientDatum>> clientDefs;
    std::vector<ClientDataRequest> clientRequests;
    std::set<int> createdAreas;
    uint64_t clientMaps = 1;   // bumped whenever clientDataMap or clientDefs change
    // The last client data set's id and definition as the maps gave them at
    // `maps`: the status replies and commands set the same ones every time.
    struct LastSet {
        uint64_t maps = 0;
        uint32_t clientDataId = 0, defineId = 0;
        int areaIndex = -1;                               // -1: the id is not mapped
        const std::vector<ClientDatum>* datums = nullptr; // null: no such definition
        uint32_t need = 0;                                // their bytes together
    } lastSet;

    // Lock-step bookkeeping for socket clients.
    bool lockstep = false;
    uint32_t frameSent = 0;
    uint32_t frameAcked = 0;
};

// How long a lock-step side looks for the other side's message before it
// sleeps: none on a machine too small for both programs to run at once.
std::chrono::microseconds LockstepSpin();
// One pause of a lock-step spin begun at `since`: the processor's own pause
// at first, then the rest of the machine is let in.
void LockstepRelax(std::chrono::steady_clock::time_point since);

// The host switch: while on, Open makes in-process connections.
void SetHostActive(bool on);
bool HostActive();

std::shared_ptr<Conn> NewConn(const std::string& name, bool inProcess);
// Ends a connection: QUIT is queued when `sendQuit`, then it stops
// receiving anything and its subscriptions are gone.
void DropConn(const std::shared_ptr<Conn>& c, bool sendQuit);
std::vector<std::shared_ptr<Conn>> Conns();

void PushRecord(Conn& c, const std::vector<uint8_t>& bytes);
// PushRecord(c, MakeDataRecord(...)) without the record's copy in between.
void PushDataRecord(Conn& c, RecvKind kind, uint32_t requestId, uint32_t objectId, uint32_t defineId,
                    uint32_t flags, uint32_t entry, uint32_t outOf, uint32_t count, const std::vector<uint8_t>& data);
void PushDataRecord(Conn& c, RecvKind kind, uint32_t requestId, uint32_t objectId, uint32_t defineId,
                    uint32_t flags, uint32_t entry, uint32_t outOf, uint32_t count, const uint8_t* data, size_t size);
Result ExecuteCall(Conn& c, const wire::Call& call);
// What a SetClientData call does, with its bytes where they are: an
// in-process client's go straight from its own buffer.
Result SetClientDataFrom(Conn& c, uint32_t sendId, uint32_t clientDataId, uint32_t defineId, const uint8_t* data,
                         size_t size);
// The connection's definition of `defineId`, nullptr when there is none.
Definition* FindDefinition(Conn& c, uint32_t defineId);

// Answers every connection's data requests due this frame.
void ServeRequests(int64_t nowMs);

// Receive record builders (explicit little-endian layouts).
std::vector<uint8_t> MakeOpenRecord(const std::string& appName);
std::vector<uint8_t> MakeQuitRecord();
std::vector<uint8_t> MakeExceptionRecord(uint32_t code, uint32_t sendId, uint32_t index);
std::vector<uint8_t> MakeEventRecord(uint32_t groupId, uint32_t eventId, uint32_t data);
std::vector<uint8_t> MakeFilenameRecord(uint32_t eventId, uint32_t data, const std::string& file);
std::vector<uint8_t> MakeAddRemoveRecord(uint32_t eventId, uint32_t objectId, ObjectKind kind);
std::vector<uint8_t> MakeFrameRecord(uint32_t eventId, float frameRate, float simSpeed);
std::vector<uint8_t> MakeDataRecord(RecvKind kind, uint32_t requestId, uint32_t objectId,
                                    uint32_t defineId, uint32_t flags, uint32_t entry,
                                    uint32_t outOf, uint32_t count, const std::vector<uint8_t>& data);
std::vector<uint8_t> MakeWeatherRecord(uint32_t requestId, const std::string& metar);
std::vector<uint8_t> MakeAssignedRecord(uint32_t requestId, uint32_t objectId);
std::vector<uint8_t> MakeSystemStateRecord(uint32_t requestId, uint32_t integer, float number,
                                           const std::string& text);

} // namespace sim::detail
