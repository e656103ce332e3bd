// What a data record holds while the world changes under a running request:
// variables that appear only after the request began, change unit, turn to
// text or vanish with their object or a reset; strings, clock variables, L:
// variables, positions, tagged and changed-only records, by-type answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sim/host.h"
#include "platform/sim/server.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "sim_fixture.h"

namespace {

using simtest::SimTest;

// One received message, kept as its own copy of the bytes so it can be read after the dispatch
// callback has returned. data() views the front of that copy as a record header, so it is only
// meaningful for kinds that carry object data.
struct Got {
    sim::RecvKind kind;
    std::vector<uint8_t> bytes;
    const sim::RecvSimObjectData& data() const { return *reinterpret_cast<const sim::RecvSimObjectData*>(bytes.data()); }
    // The datum bytes alone.
    std::vector<uint8_t> body() const {
        // The end comes from the record's own size field, so padding counts as body: a lone 4-byte
        // float in a 48-byte record gives 8 bytes here.
        const uint8_t* p = bytes.data() + sim::kSimObjectDataHeader;
        return std::vector<uint8_t>(p, p + (data().size - sim::kSimObjectDataHeader));
    }
};

// Runs one host frame, then empties the whole queue and returns only the messages of `kind`, in
// arrival order. Messages of other kinds are dropped, so two calls in a row look at two different
// frames, never at one frame twice.
std::vector<Got> Frame(sim::Handle h, sim::RecvKind kind, uint32_t ms = 10) {
    sim::HostFrame(ms);
    std::vector<Got> all;
    sim::CallDispatch(h, [](const sim::Recv* m, uint32_t size, void* ctx) {
        Got g{m->kind, std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(m), reinterpret_cast<const uint8_t*>(m) + size)};
        static_cast<std::vector<Got>*>(ctx)->push_back(std::move(g));
    }, &all);
    std::vector<Got> out;
    for (Got& g : all)
        if (g.kind == kind) out.push_back(std::move(g));
    return out;
}

// A record's bytes put together from the world's plain reads.
struct Expect {
    std::vector<uint8_t> b;
    void Raw(const void* p, size_t n) { b.insert(b.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void F64(double v) { Raw(&v, 8); }
    void F32(float v) { Raw(&v, 4); }
    void I32(int32_t v) { Raw(&v, 4); }
    void I64(int64_t v) { Raw(&v, 8); }
    void Text(const std::string& s, size_t n) {
        // One byte is kept back for the ending zero: with n of 8, "N123456789" becomes "N123456"
        // and a zero, while "Jet" is filled up with five zeros.
        std::string t = s.substr(0, n - 1);
        t.resize(n, '\0');
        Raw(t.data(), n);
    }
};

struct Field {
    const char* name;
    const char* unit;
    sim::DataType type;
};

// The definition every case below reads: numbers in each width, a unit
// other than the one written, an index given in the name, the clock, the
// simulation rate's default, texts, a text read as a number and a number
// read as text, an L: variable.
const Field kFields[] = {
    {"PLANE ALTITUDE", "feet", sim::DataType::Float64},
    {"Airspeed  True", "knots", sim::DataType::Float32},
    {"GENERAL ENG RPM:2", "rpm", sim::DataType::Int32},
    {"FUEL TOTAL QUANTITY WEIGHT", "pounds", sim::DataType::Int64},
    {"GEAR HANDLE POSITION", "bool", sim::DataType::Float64},
    {"ZULU TIME", "hours", sim::DataType::Float64},
    {"ZULU YEAR", "number", sim::DataType::Int32},
    {"SIMULATION RATE", "number", sim::DataType::Float64},
    {"ATC ID", nullptr, sim::DataType::String8},
    {"TITLE", nullptr, sim::DataType::String32},
    {"ATC AIRLINE", "number", sim::DataType::Float64},
    {"PLANE ALTITUDE", nullptr, sim::DataType::String8},
    {"L:SKH_PROBE", "number", sim::DataType::Float64},
};

// Builds the body for object `id` by reading the variables one at a time through the plain
// getters, in the order of kFields. It sees the world as it stands at the call, so it has to run
// after the frame under test and before anything else is written or the clock moves.
std::vector<uint8_t> Expected(uint32_t id) {
    Expect e;
    for (const Field& f : kFields) {
        const char* unit = f.unit ? f.unit : "";
        auto num = [&] {
            // L: variables have a getter of their own that takes the name without the
            // two-character prefix and no object id, so their value is the same whatever `id` is.
            if (std::strncmp(f.name, "L:", 2) == 0) return sim::GetLVar(f.name + 2);
            return sim::GetObjectVar(id, f.name, 0, unit);
        };
        switch (f.type) {
        case sim::DataType::Float64: e.F64(num()); break;
        case sim::DataType::Float32: e.F32(static_cast<float>(num())); break;
        // The cast drops the fraction instead of rounding: 2400.7 rpm is expected as 2400.
        case sim::DataType::Int32: e.I32(static_cast<int32_t>(num())); break;
        case sim::DataType::Int64: e.I64(static_cast<int64_t>(num())); break;
        case sim::DataType::String8: e.Text(sim::GetObjectVarString(id, f.name, 0), 8); break;
        // Any type without a case above is taken as a 32-byte text, so a new numeric type in
        // kFields needs a case of its own.
        default: e.Text(sim::GetObjectVarString(id, f.name, 0), 32); break;
        }
    }
    return e.b;
}

// Copied out, not read through a pointer, because datums are packed and may start at offsets such
// as 44 that are no multiple of 8.
double F64At(const std::vector<uint8_t>& b, size_t at) {
    double v;
    std::memcpy(&v, b.data() + at, 8);
    return v;
}

class DataRecordTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        ASSERT_TRUE(StartInProcessHost());
        ASSERT_EQ(sim::Open(&h_, "QORM"), sim::kOk);
        // This frame and the empty dispatch after it use up whatever opening the connection
        // queued, so a test's first Frame starts from an empty queue.
        sim::HostFrame(10);
        sim::CallDispatch(h_, [](const sim::Recv*, uint32_t, void*) {}, nullptr);
    }
    void TearDown() override {
        sim::Close(h_);
        SimTest::TearDown();
    }
    // Adds the datums in table order, which fixes the offsets the tests use: altitude 0, speed 8,
    // rpm 12, fuel 16, gear 24, time 32, year 40, rate 44, ATC ID 52, title 60, airline 92,
    // altitude as text 100, the L: variable 108, 116 bytes in all.
    void Define(uint32_t defineId) {
        for (const Field& f : kFields) sim::AddToDataDefinition(h_, defineId, f.name, f.unit, f.type);
    }
    sim::Handle h_ = nullptr;
};

// A running request's record keeps up with every change of the world.
TEST_F(DataRecordTest, PeriodicRecordFollowsTheWorld) {
    Define(1);
    ASSERT_EQ(sim::RequestDataOnSimObject(h_, 7, 1, sim::kObjectIdUser, sim::Period::SimFrame), sim::kOk);
    // Each call runs exactly one frame and so expects exactly one record. The comparison with
    // Expected covers the whole body; the single values tested between the calls guard against
    // both ways of reading being wrong alike.
    auto check = [&](const char* when) -> std::vector<uint8_t> {
        auto got = Frame(h_, sim::RecvKind::SimObjectData);
        EXPECT_EQ(got.size(), 1u) << when;
        // Zeros longer than the 116-byte body, so that the callers' reads at fixed offsets stay in
        // bounds after a failed check.
        if (got.size() != 1) return std::vector<uint8_t>(200);
        EXPECT_EQ(got[0].data().defineCount, std::size(kFields)) << when;
        EXPECT_EQ(got[0].body(), Expected(sim::kUserObjectId)) << when;
        return got[0].body();
    };
    std::vector<uint8_t> b = check("nothing set");
    EXPECT_EQ(F64At(b, 0), 0);
    EXPECT_NEAR(F64At(b, 32), 6.0 + 13.0 / 60 + 20.0 / 3600, 1e-4);    // 06:13:20 in hours
    EXPECT_EQ(F64At(b, 44), 1);                                          // the rate's default
    check("again");

    // Every variable set for the first time after the request began.
    sim::SetVar('A', "PLANE ALTITUDE", 0, 304.8, "meters");
    // Written with one space and in capitals, while kFields asks for "Airspeed  True"; likewise
    // the engine index is an argument below but part of the name in the definition. Both spellings
    // have to lead to one variable.
    sim::SetVar('A', "AIRSPEED TRUE", 0, 250, "knots");
    sim::SetVar('A', "GENERAL ENG RPM", 2, 2400.7, "rpm");
    sim::SetVar('A', "FUEL TOTAL QUANTITY WEIGHT", 0, 12345.9, "pounds");
    // Read back as a bool, any value but zero counts as 1, so 0.5 shows as 1 and not as a half.
    sim::SetVar('A', "GEAR HANDLE POSITION", 0, 0.5, "percent over 100");
    sim::SetVarString('A', "ATC ID", 0, "N123456789");
    sim::SetVarString('A', "TITLE", 0, "Skyhollow Jet");
    sim::SetVarString('A', "ATC AIRLINE", 0, "Qorm");
    sim::SetLVar("SKH_PROBE", 3.5);
    win::AdvanceVirtualClock(1800 * 1000);
    b = check("set");
    // 304.8 meters divided by 0.3048 is 1000 feet: the record converts from the unit written to
    // the unit defined.
    EXPECT_NEAR(F64At(b, 0), 1000, 1e-9);
    EXPECT_EQ(F64At(b, 24), 1);
    EXPECT_EQ(std::memcmp(b.data() + 52, "N123456\0", 8), 0);

    // Written again in other units, a number turned to text, the rate set.
    sim::SetVar('A', "PLANE ALTITUDE", 0, 1, "kilometers");
    sim::SetVar('A', "AIRSPEED TRUE", 0, 100, "meters per second");
    sim::SetVar('A', "GEAR HANDLE POSITION", 0, 0, "bool");
    // The index stands in the name this time, yet it must hit the same variable that was set above
    // with 2 as an argument.
    sim::SetVarString('A', "GENERAL ENG RPM:2", 0, "off");
    sim::SetVar('P', "SIMULATION RATE", 0, 4, "number");
    // The rate was just written as 4 under 'P'; this later write under 'A' is the one the record
    // has to show.
    sim::SetVar('A', "SIMULATION RATE", 0, 2, "number");
    sim::SetVarString('A', "TITLE", 0, "Short");
    b = check("changed");
    EXPECT_NEAR(F64At(b, 0), 3280.839895, 1e-6);
    EXPECT_EQ(F64At(b, 44), 2);

    // A reset takes every variable away under the running request.
    sim::ResetWorld();
    // The request itself outlives the reset: check still wants one record, now with the values of
    // variables that do not exist.
    b = check("reset");
    EXPECT_EQ(F64At(b, 0), 0);
    sim::SetVar('A', "PLANE ALTITUDE", 0, 500, "feet");
    check("set after the reset");
}

// Variables that only change unit or kind, with none coming or going: each
// such change alone shows in the next record.
TEST_F(DataRecordTest, AVariableChangingUnitOrKindAloneIsReadAnew) {
    Define(1);
    sim::SetVar('A', "PLANE ALTITUDE", 0, 1000, "feet");
    sim::SetVar('A', "AIRSPEED TRUE", 0, 250, "knots");
    sim::SetVar('A', "GENERAL ENG RPM", 2, 2400, "rpm");
    sim::SetVar('A', "FUEL TOTAL QUANTITY WEIGHT", 0, 900, "pounds");
    sim::SetVar('A', "GEAR HANDLE POSITION", 0, 0.5, "percent over 100");
    // Set to its default value on purpose, so that turning it to text in the last step changes an
    // existing variable and does not create one.
    sim::SetVar('A', "SIMULATION RATE", 0, 1, "number");
    sim::SetVarString('A', "ATC ID", 0, "N1");
    sim::SetVarString('A', "TITLE", 0, "Jet");
    sim::SetVarString('A', "ATC AIRLINE", 0, "Qorm");
    ASSERT_EQ(sim::RequestDataOnSimObject(h_, 7, 1, sim::kObjectIdUser, sim::Period::SimFrame), sim::kOk);
    // The steps build on each other and nothing is reset between them: "back to the unit read in"
    // needs the kilometers written before it, and "the text a number again" needs the text.
    struct Step {
        const char* what;
        void (*change)();
    } steps[] = {
        {"as they were", [] {}},
        {"another unit", [] { sim::SetVar('A', "PLANE ALTITUDE", 0, 2, "kilometers"); }},
        {"back to the unit read in", [] { sim::SetVar('A', "PLANE ALTITUDE", 0, 1200, "feet"); }},
        {"a bool unit", [] { sim::SetVar('A', "GEAR HANDLE POSITION", 0, 0.25, "bool"); }},
        {"a number turned text", [] { sim::SetVarString('A', "GENERAL ENG RPM:2", 0, "off"); }},
        {"the text a number again", [] { sim::SetVar('A', "GENERAL ENG RPM", 2, 1800, "rpm"); }},
        {"a text turned number", [] { sim::SetVar('A', "ATC AIRLINE", 0, 7, "number"); }},
        {"the rate turned text", [] { sim::SetVarString('A', "SIMULATION RATE", 0, "fast"); }},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        // One change per frame, so a conversion kept from an earlier record cannot hide behind
        // another change that would refresh it.
        st.change();
        auto got = Frame(h_, sim::RecvKind::SimObjectData);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].body(), Expected(sim::kUserObjectId));
    }
}

// The clock's fields of one record, local and universal, as plain reads give
// them while the local day turns.
TEST_F(DataRecordTest, ClockFieldsFollowTheirOwnCalendar) {
    win::SetTimeZoneMinutes(90);
    const Field clock[] = {
        {"ZULU TIME", "seconds", sim::DataType::Float64},       {"LOCAL TIME", "seconds", sim::DataType::Float64},
        {"TIME OF DAY", "enum", sim::DataType::Float64},        {"ZULU DAY OF MONTH", "number", sim::DataType::Float64},
        {"LOCAL DAY OF MONTH", "number", sim::DataType::Float64}, {"ZULU DAY OF WEEK", "number", sim::DataType::Float64},
        {"LOCAL DAY OF WEEK", "number", sim::DataType::Float64},  {"LOCAL DAY OF YEAR", "number", sim::DataType::Float64},
        {"ZULU YEAR", "number", sim::DataType::Float64},
    };
    for (const Field& f : clock) sim::AddToDataDefinition(h_, 4, f.name, f.unit, f.type);
    ASSERT_EQ(sim::RequestDataOnSimObject(h_, 8, 4, sim::kObjectIdUser, sim::Period::SimFrame), sim::kOk);
    // 06:13:20 UTC is 07:43:20 local; on to 400 ms before local midnight.
    win::AdvanceVirtualClock((16 * 3600 + 16 * 60 + 39) * 1000 + 600 - 300);
    // Counting 300 ms a frame, the four records fall at about 23:59:59.6, 23:59:59.9, 00:00:00.2
    // and 00:00:00.5 local time, so midnight lies between the second and the third.
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        auto got = Frame(h_, sim::RecvKind::SimObjectData, 300);
        ASSERT_EQ(got.size(), 1u);
        Expect e;
        for (const Field& f : clock) e.F64(sim::GetObjectVar(sim::kUserObjectId, f.name, 0, f.unit));
        EXPECT_EQ(got[0].body(), e.b);
    }
    // Proves that the loop really crossed local midnight: with the zone 90 minutes ahead, it is
    // then 22:30 of the day before in UTC. Before the crossing both days would be equal.
    EXPECT_NE(sim::GetVar('E', "LOCAL DAY OF MONTH", 0, "number"), sim::GetVar('E', "ZULU DAY OF MONTH", 0, "number"));
}

// A by-type answer is packed straight into recycled room: what its datum
// leaves of the record reads 0.
TEST_F(DataRecordTest, AShortByTypeAnswerReadsZeroAfterItsDatum) {
    for (int i = 0; i < 8; ++i) {
        // Filled to the size of the answer below and given up at the end of each turn, so the room
        // handed back holds 0xFF. With room that happened to be zero, the last check would prove
        // nothing.
        sim::detail::RecordBuf dirty;
        dirty.assign(std::vector<uint8_t>(48, 0xFF));
    }
    sim::AddToDataDefinition(h_, 9, "AIRSPEED TRUE", "knots", sim::DataType::Float32);
    sim::SetVar('A', "AIRSPEED TRUE", 0, 250, "knots");
    sim::RequestDataOnSimObjectType(h_, 60, 9, 0, sim::ObjectKind::User);
    auto got = Frame(h_, sim::RecvKind::SimObjectDataByType);
    ASSERT_EQ(got.size(), 1u);
    const std::vector<uint8_t>& b = got[0].bytes;
    // The header takes 40 bytes and the float 4; the record is still sent at the full 48 bytes of
    // its struct, which leaves bytes 44 to 47 to be cleared.
    ASSERT_EQ(b.size(), sizeof(sim::RecvSimObjectData));
    float v;
    std::memcpy(&v, b.data() + sim::kSimObjectDataHeader, 4);
    EXPECT_EQ(v, 250.0f);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 44, b.end()), std::vector<uint8_t>(4, 0));
}

// Several objects through one definition, objects that come and go between
// answers, and the position datums.
TEST_F(DataRecordTest, ByTypeAnswersReadEachObject) {
    Define(2);
    sim::AddToDataDefinition(h_, 3, "TITLE", nullptr, sim::DataType::String32);
    // No type is given, and the default is a Float64. The body of definition 3 is thus title at 0,
    // altitude at 32, InitPosition at 40 and LatLonAlt at 96, 120 bytes in all.
    sim::AddToDataDefinition(h_, 3, "PLANE ALTITUDE", "meters");
    sim::AddToDataDefinition(h_, 3, "INITIAL POSITION", nullptr, sim::DataType::InitPosition);
    sim::AddToDataDefinition(h_, 3, "STRUCT LATLONALT", nullptr, sim::DataType::LatLonAlt);
    sim::SetVar('A', "PLANE LATITUDE", 0, 47.0, "degrees");
    sim::SetVar('A', "PLANE LONGITUDE", 0, 11.0, "degrees");
    sim::SetVar('A', "PLANE ALTITUDE", 0, 1000, "feet");
    sim::SetVarString('A', "TITLE", 0, "User Jet");
    sim::ObjectInfo o;
    o.title = "Near Jet";
    const uint32_t a = sim::AddObject(o, 47.001, 11.0, 2000, 1.5, -2.5, 90, false, 180);
    o.title = "Fuel Truck";
    const uint32_t b = sim::AddObject(o, 47.0, 11.001, 0, 0, 0, 270, true, 12);
    sim::SetObjectVar(a, "GENERAL ENG RPM:2", 0, 1900, "rpm");

    // Asks anew on each call and checks that one record per object arrives in the order of `ids`,
    // numbered from 1. The loop stops at the shorter of the two lists, so a missing answer is
    // reported and not read past the end.
    auto answer = [&](uint32_t def, const std::vector<uint32_t>& ids) {
        sim::RequestDataOnSimObjectType(h_, 50 + def, def, 1000, sim::ObjectKind::All);
        auto got = Frame(h_, sim::RecvKind::SimObjectDataByType);
        EXPECT_EQ(got.size(), ids.size());
        for (size_t i = 0; i < got.size() && i < ids.size(); ++i) {
            EXPECT_EQ(got[i].data().objectId, ids[i]);
            EXPECT_EQ(got[i].data().entryNumber, i + 1);
            EXPECT_EQ(got[i].data().outOf, ids.size());
        }
        return got;
    };
    // Nothing changes between the rounds, so whatever is kept from the first answer must give the
    // same bytes in the second.
    for (int round = 0; round < 2; ++round) {
        auto got = answer(2, {sim::kUserObjectId, a, b});
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].body(), Expected(got[i].data().objectId)) << i;
    }

    auto pos = answer(3, {sim::kUserObjectId, a, b});
    ASSERT_EQ(pos.size(), 3u);
    std::vector<uint8_t> p = pos[1].body();
    ASSERT_EQ(p.size(), 32u + 8 + 56 + 24);
    EXPECT_STREQ(reinterpret_cast<const char*>(p.data()), "Near Jet");
    // Meters were asked for here, and 2000 feet are 609.6 meters. The two position datums below
    // give the same altitude in feet, exactly as it was passed to AddObject.
    EXPECT_NEAR(F64At(p, 32), 609.6, 1e-9);
    sim::InitPosition ip;
    std::memcpy(&ip, p.data() + 40, sizeof ip);
    EXPECT_EQ(ip.latitude, 47.001);
    EXPECT_EQ(ip.longitude, 11.0);
    EXPECT_EQ(ip.altitude, 2000);
    EXPECT_EQ(ip.pitch, 1.5);
    EXPECT_EQ(ip.bank, -2.5);
    EXPECT_EQ(ip.heading, 90);
    EXPECT_EQ(ip.onGround, 0u);
    EXPECT_EQ(ip.airspeed, 180u);
    EXPECT_EQ(F64At(p, 96), 47.001);
    EXPECT_EQ(F64At(p, 104), 11.0);
    EXPECT_EQ(F64At(p, 112), 2000);
    // body() returns a temporary, which lives until the end of this statement; a pointer into it
    // must not be kept beyond that.
    std::memcpy(&ip, pos[2].body().data() + 40, sizeof ip);
    EXPECT_EQ(ip.onGround, 1u);
    EXPECT_EQ(ip.airspeed, 12u);

    // The first object gone, a new one in its place, the user moved.
    sim::RemoveObject(a);
    o.title = "Tug";
    const uint32_t c = sim::AddObject(o, 47.0005, 11.0, 5, 0, 0, 10, true, 3);
    sim::SetObjectVarString(c, "ATC ID", 0, "TUG1");
    sim::SetObjectPosition(sim::kUserObjectId, 47.0002, 11.0, 1500, 45);
    // The new object comes last, after `b`, and does not take over the place of the one removed.
    auto got = answer(2, {sim::kUserObjectId, b, c});
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].body(), Expected(got[i].data().objectId)) << i;
    pos = answer(3, {sim::kUserObjectId, b, c});
    ASSERT_EQ(pos.size(), 3u);
    EXPECT_STREQ(reinterpret_cast<const char*>(pos[2].body().data()), "Tug");
    EXPECT_EQ(F64At(pos[0].body(), 96), 47.0002);
    EXPECT_EQ(F64At(pos[0].body(), 112), 1500);
}

// Tagged records carry each datum's id before its value (a waypoint datum
// adds nothing); changed-only records go out when the bytes differ from the
// request's last record, also with other requests served in between.
TEST_F(DataRecordTest, TaggedAndChangedOnlyRecords) {
    // The last argument is the datum's id, written before its value only in tagged records.
    sim::AddToDataDefinition(h_, 4, "PLANE ALTITUDE", "feet", sim::DataType::Float64, 0, 11);
    sim::AddToDataDefinition(h_, 4, "AI WAYPOINT LIST", "number", sim::DataType::Waypoint, 0, 12);
    sim::AddToDataDefinition(h_, 4, "ATC ID", nullptr, sim::DataType::String8, 0, 13);
    sim::AddToDataDefinition(h_, 4, "GENERAL ENG RPM", "rpm", sim::DataType::Int32, 0, 14);
    sim::AddToDataDefinition(h_, 5, "AIRSPEED TRUE", "knots");
    const uint32_t tagged = sim::kRequestFlagTagged, changed = sim::kRequestFlagChanged;
    // Requests 1 and 4 lack the changed flag and go out every frame; 2 and 3 read the same two
    // definitions with it, so each frame shows side by side what was skipped and what was not.
    sim::RequestDataOnSimObject(h_, 1, 4, sim::kObjectIdUser, sim::Period::SimFrame, tagged);
    sim::RequestDataOnSimObject(h_, 2, 4, sim::kObjectIdUser, sim::Period::SimFrame, tagged | changed);
    sim::RequestDataOnSimObject(h_, 3, 5, sim::kObjectIdUser, sim::Period::SimFrame, changed);
    sim::RequestDataOnSimObject(h_, 4, 5, sim::kObjectIdUser, sim::Period::SimFrame);

    // A step may write the value a variable already has: 900 feet a second time must not wake
    // request 2. Going back to speed 0 must wake request 3, because the comparison is with the
    // last record sent (120), not with the first.
    struct Step {
        double altFt;    // < 0: left alone
        double speedKt;  // < 0: left alone
        const char* tail;
        std::vector<uint32_t> requests;   // the records this frame, in order
    };
    const Step steps[] = {
        {-1, -1, nullptr, {1, 2, 3, 4}},          // the first record always goes
        {-1, -1, nullptr, {1, 4}},
        {900, -1, nullptr, {1, 2, 4}},
        {900, -1, nullptr, {1, 4}},
        {-1, 120, nullptr, {1, 3, 4}},
        {-1, 120, "SKH1", {1, 2, 4}},
        {-1, 0, nullptr, {1, 3, 4}},              // back to the first record's value
        {-1, -1, nullptr, {1, 4}},
    };
    for (size_t s = 0; s < std::size(steps); ++s) {
        const Step& st = steps[s];
        if (st.altFt >= 0) sim::SetVar('A', "PLANE ALTITUDE", 0, st.altFt, "feet");
        if (st.speedKt >= 0) sim::SetVar('A', "AIRSPEED TRUE", 0, st.speedKt, "knots");
        if (st.tail) sim::SetVarString('A', "ATC ID", 0, st.tail);
        auto got = Frame(h_, sim::RecvKind::SimObjectData);
        std::vector<uint32_t> ids;
        for (const Got& g : got) ids.push_back(g.data().requestId);
        EXPECT_EQ(ids, st.requests) << "step " << s;
        for (const Got& g : got) {
            Expect e;
            // Values follow their ids without padding, 32 bytes in all. Id 12, the waypoint,
            // leaves no trace in the bytes, yet defineCount still counts it and is 4.
            if (g.data().defineId == 4) {
                e.U32(11);
                e.F64(sim::GetObjectVar(sim::kUserObjectId, "PLANE ALTITUDE", 0, "feet"));
                e.U32(13);
                e.Text(sim::GetObjectVarString(sim::kUserObjectId, "ATC ID", 0), 8);
                e.U32(14);
                // No engine speed is set in this test, so the datum reads 0 throughout.
                e.I32(0);
                EXPECT_EQ(g.data().defineCount, 4u);
            } else {
                e.F64(sim::GetObjectVar(sim::kUserObjectId, "AIRSPEED TRUE", 0, "knots"));
            }
            EXPECT_EQ(g.body(), e.b) << "step " << s << " request " << g.data().requestId;
            EXPECT_EQ(g.data().flags, g.data().requestId == 1 ? tagged
                                      : g.data().requestId == 2 ? tagged | changed
                                      : g.data().requestId == 3 ? changed : 0u);
        }
    }

    // A datum added under a running request is in its next record; a
    // definition cleared and made again ends the request with an exception.
    auto byRequest = [](const std::vector<Got>& got) {
        // One slot for each request id from 0 to 4; a request that sent nothing leaves its slot
        // empty.
        std::vector<std::vector<uint8_t>> b(5);
        for (const Got& g : got) b[g.data().requestId % 5] = g.body();
        return b;
    };
    sim::AddToDataDefinition(h_, 5, "PLANE ALTITUDE", "meters");
    auto got = Frame(h_, sim::RecvKind::SimObjectData);
    ASSERT_EQ(got.size(), 3u);   // 2 has nothing new
    EXPECT_EQ(got[2].data().defineCount, 2u);
    auto b = byRequest(got);
    // Speed and the added altitude, 8 bytes each; the 900 feet set above are 274.32 meters.
    // Request 3 goes out too, since its record has grown.
    ASSERT_EQ(b[4].size(), 16u);
    EXPECT_NEAR(F64At(b[4], 8), 274.32, 1e-9);
    EXPECT_EQ(b[3], b[4]);
    // Cleared and filled again before the next frame, so requests 3 and 4 carry on and read the
    // new datum. Only the second clear below, with nothing added before a frame runs, ends them.
    sim::ClearDataDefinition(h_, 5);
    sim::AddToDataDefinition(h_, 5, "TITLE", nullptr, sim::DataType::String8);
    sim::SetVarString('A', "TITLE", 0, "Jet");
    got = Frame(h_, sim::RecvKind::SimObjectData);
    ASSERT_EQ(got.size(), 3u);   // the definition exists again
    b = byRequest(got);
    EXPECT_EQ(b[4], std::vector<uint8_t>({'J', 'e', 't', 0, 0, 0, 0, 0}));
    EXPECT_EQ(b[3], b[4]);
    sim::ClearDataDefinition(h_, 5);
    auto ex = Frame(h_, sim::RecvKind::Exception);
    // One exception for each of the two requests on definition 5.
    EXPECT_EQ(ex.size(), 2u);
    // Request 1 alone is left: 3 and 4 have ended, and 2 has no change to report.
    EXPECT_EQ(Frame(h_, sim::RecvKind::SimObjectData).size(), 1u);
}

} // namespace
