/*
 * Plays one or more clients against a simulator host running in the test process and checks which
 * records each call brings back. A test makes its calls, runs host frames where answers depend on
 * time or on a frame, then pumps the client's queue and reads the copied records. Faults seldom
 * show in a call's return value: they arrive as exception records carrying the failed call's send
 * id, so that id has to be read before the next call on the same handle. World state such as
 * variables, objects and client data areas is shared by the clients, while ids for definitions,
 * areas and events belong to one handle.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "sim_fixture.h"

namespace {

using simtest::SimTest;

// Every record of one pump, copied.
struct Got {
    sim::RecvKind kind;
    std::vector<uint8_t> bytes;
    // Views the copied bytes as a record type with no check, so test the kind first. The reference
    // points into this object's own buffer and is gone when the object is.
    template <class T> const T& as() const { return *reinterpret_cast<const T*>(bytes.data()); }
};

// Runs a single pump and empties what it delivers into a vector. The callback has no captures, so
// the vector travels through the context pointer.
std::vector<Got> Drain(sim::Handle h) {
    std::vector<Got> out;
    sim::CallDispatch(h, [](const sim::Recv* m, uint32_t size, void* ctx) {
        auto* v = static_cast<std::vector<Got>*>(ctx);
        Got g{m->kind, {}};
        // The eight extra bytes are zero from the resize. A text that fills its record to the last
        // byte therefore still ends when read as a C string. Anyone working out a payload length
        // from the buffer's size must take these eight off again.
        g.bytes.resize(size + 8);
        std::memcpy(g.bytes.data(), m, size);
        v->push_back(std::move(g));
    }, &out);
    return out;
}

// Keeps the order of arrival. When it is handed a fresh drain, the records of other kinds are
// lost, so a test that needs two kinds has to drain once and filter twice.
std::vector<Got> OfKind(const std::vector<Got>& v, sim::RecvKind k) {
    std::vector<Got> out;
    for (const Got& g : v)
        if (g.kind == k) out.push_back(g);
    return out;
}

// The offset counts from the first datum, after the record's header. Datums are packed without
// padding, so the value is copied out instead of read through a double pointer. There is no bounds
// check: offset plus 8 must lie within the record's data.
double DatumF64(const Got& g, size_t offset) {
    double v;
    std::memcpy(&v, g.as<sim::RecvSimObjectData>().data + offset, 8);
    return v;
}

class SimConnectTest : public SimTest {
protected:
    // The order matters: the base class resets the world and clock, then the host starts, and only
    // then can a client open. The open record is taken off the queue here, so each test begins
    // with nothing pending.
    void SetUp() override {
        SimTest::SetUp();
        ASSERT_TRUE(StartInProcessHost());
        ASSERT_EQ(sim::Open(&h_, "QORM"), sim::kOk);
        auto first = Drain(h_);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].kind, sim::RecvKind::Open);
        EXPECT_STREQ(first[0].as<sim::RecvOpen>().applicationName, "QORM");
    }
    // The client closes while the host is still running, since the base class stops it.
    void TearDown() override {
        sim::Close(h_);
        SimTest::TearDown();
    }
    // Gives the id of the latest call made on the fixture's own handle. Call it directly after the
    // call of interest; one more call on that handle and it names that one instead.
    uint32_t LastSend() {
        uint32_t id = 0;
        sim::GetLastSentPacketID(h_, &id);
        return id;
    }
    sim::Handle h_ = nullptr;
};

TEST_F(SimTest, OpenFailsWithoutASimulator) {
    // Starts as a non-null value so that the null check below proves a failed open overwrites the
    // handle.
    sim::Handle h = reinterpret_cast<sim::Handle>(1);
    EXPECT_EQ(sim::Open(&h, "QORM"), sim::kFail);
    EXPECT_EQ(h, nullptr);
    // A host that has stopped is no simulator either.
    ASSERT_TRUE(StartSocketHost());
    sim::StopHost();
    EXPECT_EQ(sim::Open(&h, "QORM"), sim::kFail);
    EXPECT_EQ(sim::CallDispatch(nullptr, nullptr, nullptr), sim::kFail);
}

TEST_F(SimConnectTest, UnknownDefinitionGivesAnExceptionWithTheSendId) {
    // Definitions 42 and 43 were never filled. The call still returns success, and the fault shows
    // up only as a record in the queue.
    ASSERT_EQ(sim::RequestDataOnSimObjectType(h_, 0, 42, 0, sim::ObjectKind::User), sim::kOk);
    const uint32_t badRequest = LastSend();
    sim::SetDataOnSimObject(h_, 43, sim::kObjectIdUser, 0, 1, 8, "\0\0\0\0\0\0\0\0");
    const uint32_t badSet = LastSend();
    // Each call takes the next send id, even when the call before it was faulty.
    EXPECT_EQ(badSet, badRequest + 1);
    sim::HostFrame(10);
    auto got = OfKind(Drain(h_), sim::RecvKind::Exception);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].as<sim::RecvException>().exception, sim::kExceptionUnrecognizedId);
    EXPECT_EQ(got[0].as<sim::RecvException>().sendId, badRequest);
    EXPECT_EQ(got[1].as<sim::RecvException>().sendId, badSet);
    // The request on a vanished object ends with an exception too, once.
    sim::AddToDataDefinition(h_, 4, "PLANE LATITUDE", "degrees");
    sim::ObjectInfo o;
    o.title = "Truck";
    uint32_t id = sim::AddObject(o, 1, 1, 0, 0, 0, 0, true, 0);
    sim::RequestDataOnSimObject(h_, 388, 4, id, sim::Period::Second);
    const uint32_t watch = LastSend();
    // The object goes before any frame has run, so the request has nothing left to report on. Two
    // frames follow because a standing request could otherwise raise its exception again on the
    // second one.
    sim::RemoveObject(id);
    sim::HostFrame(10);
    sim::HostFrame(10);
    got = OfKind(Drain(h_), sim::RecvKind::Exception);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].as<sim::RecvException>().sendId, watch);
}

TEST_F(SimConnectTest, DefinitionPacksDatumsInOrder) {
    sim::SetVar('A', "SIM ON GROUND", 0, 1, "bool");
    // 304.8 meters is exactly 1000 feet, the unit the definition below asks for, so the answer
    // proves the conversion as well as the packing.
    sim::SetVar('A', "PLANE ALTITUDE", 0, 304.8, "meters");
    sim::SetVarString('A', "ATC FLIGHT NUMBER", 0, "123456789");
    sim::SetVar('A', "PAYLOAD STATION COUNT", 0, 12, "number");
    sim::AddToDataDefinition(h_, 0, "Sim On Ground", "bool");
    sim::AddToDataDefinition(h_, 0, "Plane Altitude", "feet");
    sim::AddToDataDefinition(h_, 0, "ATC FLIGHT NUMBER", nullptr, sim::DataType::String8);
    sim::AddToDataDefinition(h_, 0, "PAYLOAD STATION COUNT", "number", sim::DataType::Int32);
    sim::RequestDataOnSimObjectType(h_, 0, 0, 0, sim::ObjectKind::User);
    sim::HostFrame(10);
    auto got = OfKind(Drain(h_), sim::RecvKind::SimObjectDataByType);
    ASSERT_EQ(got.size(), 1u);
    const auto& d = got[0].as<sim::RecvSimObjectData>();
    // The datums lie end to end at offsets 0, 8, 16 and 24: two doubles, an eight-byte string and
    // a four-byte integer, 28 bytes after the header. The bool comes as a double because no data
    // type was given for it.
    EXPECT_EQ(d.size, sim::kSimObjectDataHeader + 8 + 8 + 8 + 4);
    EXPECT_EQ(d.requestId, 0u);
    EXPECT_EQ(d.objectId, sim::kUserObjectId);
    EXPECT_EQ(d.entryNumber, 1u);
    EXPECT_EQ(d.outOf, 1u);
    EXPECT_EQ(d.defineCount, 4u);
    EXPECT_EQ(DatumF64(got[0], 0), 1);
    EXPECT_NEAR(DatumF64(got[0], 8), 1000, 1e-9);
    // The flight number has nine characters but the field holds eight bytes, so seven survive and
    // the last byte is the terminator. The explicit length makes the comparison include that zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.data + 16), 8), std::string("1234567\0", 8));
    int32_t count;
    std::memcpy(&count, d.data + 24, 4);
    EXPECT_EQ(count, 12);
    // A one-shot by-type request is answered once.
    sim::HostFrame(10);
    EXPECT_TRUE(OfKind(Drain(h_), sim::RecvKind::SimObjectDataByType).empty());
}

// One request to try: how often it should report, how long and how many frames run, and how many
// records must come of it.
struct PeriodCase {
    sim::Period period;
    uint32_t flags;
    uint32_t frameMs;
    int frames;
    bool changeEachFrame;
    size_t expected;
};

TEST_F(SimConnectTest, RequestPeriodsAndFlags) {
    // Nine frames of 250 ms make 2250 ms, which holds two full seconds. With the changed flag the
    // first value is still sent, hence 1 for a steady altitude; an altitude of 1000, 1001 and so
    // on up to 1004 feet gives one record per frame, 5 in all.
    const PeriodCase cases[] = {
        {sim::Period::Once, 0, 10, 5, false, 1},
        {sim::Period::SimFrame, 0, 10, 5, false, 5},
        {sim::Period::VisualFrame, 0, 10, 3, false, 3},
        {sim::Period::Second, 0, 250, 9, false, 2},   // at 1000 and 2000 ms
        {sim::Period::SimFrame, sim::kRequestFlagChanged, 10, 5, false, 1},
        {sim::Period::SimFrame, sim::kRequestFlagChanged, 10, 5, true, 5},
        {sim::Period::Never, 0, 10, 3, false, 0},
    };
    sim::AddToDataDefinition(h_, 1, "PLANE ALTITUDE", "feet");
    uint32_t requestId = 100;
    for (const PeriodCase& c : cases) {
        // A fresh id for each case keeps its first report independent of what earlier cases sent,
        // and lets the count ignore records of any other request.
        ++requestId;
        sim::RequestDataOnSimObject(h_, requestId, 1, sim::kObjectIdUser, c.period, c.flags);
        size_t n = 0;
        for (int f = 0; f < c.frames; ++f) {
            if (c.changeEachFrame) sim::SetVar('A', "PLANE ALTITUDE", 0, 1000 + f, "feet");
            sim::HostFrame(c.frameMs);
            for (const Got& g : OfKind(Drain(h_), sim::RecvKind::SimObjectData))
                if (g.as<sim::RecvSimObjectData>().requestId == requestId) ++n;
        }
        EXPECT_EQ(n, c.expected) << "request " << requestId;
        // Ends the standing request, which would otherwise go on filling the queue during the
        // later cases.
        sim::RequestDataOnSimObject(h_, requestId, 1, sim::kObjectIdUser, sim::Period::Never);
    }
}

TEST_F(SimConnectTest, ByTypeListsEveryObjectInRange) {
    sim::SetVar('A', "PLANE LATITUDE", 0, 47.0, "degrees");
    sim::SetVar('A', "PLANE LONGITUDE", 0, 11.0, "degrees");
    sim::AddToDataDefinition(h_, 4, "TITLE", nullptr, sim::DataType::String256);
    sim::AddToDataDefinition(h_, 4, "PLANE LATITUDE", "degrees");
    sim::InitPosition p;
    // A thousandth of a degree of latitude is about 111 m, within the radius of 400 used below.
    // The jet and the truck share this position, so only their kinds and titles differ.
    p.latitude = 47.001;
    p.longitude = 11.0;
    sim::AICreateNonATCAircraft(h_, "Near Jet", "SKHOBJ", p, 2000);
    sim::AICreateSimulatedObject(h_, "Fuel Truck", p, 2001);
    p.latitude = 48.0;   // about 111 km away
    sim::AICreateNonATCAircraft(h_, "Far Jet", "SKH001", p, 2002);
    // The ids are there without a host frame, in the order of the create calls. The second record,
    // at index 1, belongs to the truck.
    auto assigned = OfKind(Drain(h_), sim::RecvKind::AssignedObjectId);
    ASSERT_EQ(assigned.size(), 3u);
    EXPECT_EQ(assigned[0].as<sim::RecvAssignedObjectId>().requestId, 2000u);
    EXPECT_EQ(assigned[2].as<sim::RecvAssignedObjectId>().requestId, 2002u);
    // The tail number passed at creation becomes the new object's own ATC ID variable.
    EXPECT_EQ(sim::GetObjectVarString(assigned[0].as<sim::RecvAssignedObjectId>().objectId, "ATC ID", 0), "SKHOBJ");

    sim::RequestDataOnSimObjectType(h_, 387, 4, 400, sim::ObjectKind::All);
    sim::HostFrame(10);
    auto got = OfKind(Drain(h_), sim::RecvKind::SimObjectDataByType);
    ASSERT_EQ(got.size(), 3u);   // the user, the near jet and the truck
    for (uint32_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].as<sim::RecvSimObjectData>().entryNumber, i + 1);
        EXPECT_EQ(got[i].as<sim::RecvSimObjectData>().outOf, 3u);
    }
    // The title was added to the definition first, so it sits at the start of the data. The user's
    // aircraft takes entry 1, which leaves the near jet at index 1.
    EXPECT_STREQ(reinterpret_cast<const char*>(got[1].as<sim::RecvSimObjectData>().data), "Near Jet");

    // No object has the id 999. The exception is already queued when the next pump runs, without a
    // frame in between.
    sim::AIRemoveObject(h_, 999, 55502);
    const uint32_t badRemove = LastSend();
    auto ex = OfKind(Drain(h_), sim::RecvKind::Exception);
    ASSERT_EQ(ex.size(), 1u);
    EXPECT_EQ(ex[0].as<sim::RecvException>().sendId, badRemove);
}

TEST_F(SimConnectTest, ClientDataJoinsByNameAndDeliversEverySet) {
    sim::Handle module = nullptr;
    ASSERT_EQ(sim::Open(&module, "Skyhollow"), sim::kOk);
    Drain(module);
    // The reader maps the name before the writer has created the area.
    sim::MapClientDataNameToID(module, "VEXU_Output", 47774);
    sim::AddToClientDataDefinition(module, 47, 0, 8);
    sim::RequestClientData(module, 47774, 88, 47, sim::ClientDataPeriod::OnSet);

    // The name differs in case from the module's, yet both must reach the same area. The numeric
    // ids are private: 44744 here and 47774 there name one area, and each client has its own
    // definition 47.
    sim::MapClientDataNameToID(h_, "vexu_output", 44744);
    sim::AddToClientDataDefinition(h_, 47, 0, 8);
    sim::CreateClientData(h_, 44744, 8, sim::kClientDataReadOnly);
    // The literal holds seven characters and its own terminator, which makes the eight bytes the
    // definition asks for. The other texts in this test are padded the same way.
    sim::SetClientData(h_, 44744, 47, 0, 0, 8, "first\0\0");
    sim::SetClientData(h_, 44744, 47, 0, 0, 8, "second\0");
    auto got = OfKind(Drain(module), sim::RecvKind::ClientData);
    ASSERT_EQ(got.size(), 2u);   // one per set, in order, both in one pump
    EXPECT_EQ(got[0].as<sim::RecvClientData>().requestId, 88u);
    EXPECT_STREQ(reinterpret_cast<const char*>(got[0].as<sim::RecvClientData>().data), "first");
    EXPECT_STREQ(reinterpret_cast<const char*>(got[1].as<sim::RecvClientData>().data), "second");

    // Read-only for everyone but its creator; writing it whole must fit.
    sim::SetClientData(module, 47774, 47, 0, 0, 8, "third\0\0");
    // Eight bytes from offset 4 would end at 12, past the area's 8. Even the creator, who may
    // write, is refused.
    sim::AddToClientDataDefinition(h_, 48, 4, 8);
    sim::SetClientData(h_, 44744, 48, 0, 0, 8, "overrun");
    auto mex = OfKind(Drain(module), sim::RecvKind::Exception);
    ASSERT_EQ(mex.size(), 1u);
    EXPECT_EQ(mex[0].as<sim::RecvException>().exception, sim::kExceptionIllegalOperation);
    auto hex = OfKind(Drain(h_), sim::RecvKind::Exception);
    ASSERT_EQ(hex.size(), 1u);
    EXPECT_EQ(hex[0].as<sim::RecvException>().exception, sim::kExceptionOutOfBounds);
    // Neither refused set left a trace, not even the part of the overrun that would have fitted.
    // The upper-case name shows that this lookup ignores case too.
    EXPECT_STREQ(reinterpret_cast<const char*>(sim::FindClientDataArea("VEXU_OUTPUT")->bytes.data()), "second");
    sim::Close(module);
}

TEST_F(SimConnectTest, ClientDataSetsAnswerFaultsUnderTheirOwnSendId) {
    sim::MapClientDataNameToID(h_, "AREA_W", 3);
    sim::MapClientDataNameToID(h_, "AREA_NEVER", 4);
    sim::CreateClientData(h_, 3, 16, 0);
    // The data of a set is packed while the area is not: source bytes 0 to 3 go to offset 0 and
    // source bytes 4 to 11 to offset 8. Area bytes 4 to 7 belong to no datum and must stay zero.
    sim::AddToClientDataDefinition(h_, 1, 0, 4);    // two datums: 12 bytes a set
    sim::AddToClientDataDefinition(h_, 1, 8, 8);
    sim::AddToClientDataDefinition(h_, 2, 12, 8);   // past the area's end
    Drain(h_);
    const char bytes[12] = {'a', 'b', 'c', 'd', 'w', 'x', 'y', 'z', 'e', 'f', 'g', 0};
    // The expected index is the position of the argument at fault, counting the handle as 1: the
    // area id is 2, the definition 3 and the size 6. Missing data is reported against the size,
    // and a datum outside the area against the definition.
    struct Case {
        const char* what;
        uint32_t id, def, size;
        const void* data;
        uint32_t exception, index;
    } cases[] = {
        {"an unmapped id", 9, 1, 12, bytes, sim::kExceptionUnrecognizedId, 2},
        {"an unknown definition", 3, 9, 12, bytes, sim::kExceptionUnrecognizedId, 3},
        {"an area never created", 4, 1, 12, bytes, sim::kExceptionUnrecognizedId, 2},
        {"fewer bytes than the definition", 3, 1, 11, bytes, sim::kExceptionSizeMismatch, 6},
        {"no bytes at all", 3, 1, 12, nullptr, sim::kExceptionSizeMismatch, 6},
        {"a datum outside the area", 3, 2, 12, bytes, sim::kExceptionOutOfBounds, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t records = sim::RecordCount();
        // The call succeeds even for a faulty set; the exception record below is the only sign of
        // the fault.
        EXPECT_EQ(sim::SetClientData(h_, c.id, c.def, 0, 0, c.size, c.data), sim::kOk);
        const auto ex = OfKind(Drain(h_), sim::RecvKind::Exception);
        ASSERT_EQ(ex.size(), 1u);
        EXPECT_EQ(ex[0].as<sim::RecvException>().exception, c.exception);
        EXPECT_EQ(ex[0].as<sim::RecvException>().index, c.index);
        EXPECT_EQ(ex[0].as<sim::RecvException>().sendId, LastSend());
        EXPECT_EQ(sim::RecordCount(), records);   // nothing was written
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sim::FindClientDataArea("AREA_W")->bytes.data()), 16),
              std::string(16, '\0'));

    // A good set puts each datum at its offset and is recorded once, as its last datum.
    const uint32_t before = LastSend();
    sim::SetClientData(h_, 3, 1, 0, 0, 12, bytes);
    EXPECT_EQ(LastSend(), before + 1);
    EXPECT_TRUE(Drain(h_).empty());
    // A reference and not a copy, so the checks further down see the bytes as later sets leave
    // them. It depends on the area staying in place while ids and definitions are remade.
    const std::vector<uint8_t>& area = sim::FindClientDataArea("AREA_W")->bytes;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(area.data()), 16), std::string("abcd\0\0\0\0wxyzefg\0", 16));
    const sim::Record& last = sim::Records().back();
    EXPECT_EQ(last.client, "QORM");
    EXPECT_EQ(last.kind, "clientdata");
    EXPECT_EQ(last.name, "AREA_W");
    EXPECT_EQ(last.value, "8+8");

    // The definition and the id made again between sets: each set follows them.
    auto fault = [&]() -> uint32_t {
        // Returns the index of the faulty argument, or 0 when there was not exactly one exception.
        // A result of 0 is thus read as no fault, though two exceptions at once would give it as
        // well.
        const auto ex = OfKind(Drain(h_), sim::RecvKind::Exception);
        return ex.size() == 1 ? ex[0].as<sim::RecvException>().index : 0;
    };
    // Clearing leaves the definition unknown, so the same set that worked a moment ago now fails
    // on argument 3.
    sim::ClearClientDataDefinition(h_, 1);
    sim::SetClientData(h_, 3, 1, 0, 0, 12, bytes);
    EXPECT_EQ(fault(), 3u);
    sim::AddToClientDataDefinition(h_, 1, 12, 4);
    sim::SetClientData(h_, 3, 1, 0, 0, 4, "WXYZ");
    EXPECT_EQ(fault(), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(area.data()) + 12, 4), "WXYZ");
    // Id 3 now names an area that was never created, so the set fails on argument 2. The last
    // check makes sure it did not fall back to the area the id named before.
    sim::MapClientDataNameToID(h_, "AREA_NEVER", 3);
    sim::SetClientData(h_, 3, 1, 0, 0, 4, "wxyz");
    EXPECT_EQ(fault(), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(area.data()) + 12, 4), "WXYZ");
}

TEST_F(SimConnectTest, ClientDataRequestsFollowTheirIdAndDefinitionWhenRemade) {
    sim::MapClientDataNameToID(h_, "AREA_A", 1);
    sim::MapClientDataNameToID(h_, "AREA_B", 2);
    sim::CreateClientData(h_, 1, 8, 0);
    sim::CreateClientData(h_, 2, 8, 0);
    sim::AddToClientDataDefinition(h_, 5, 0, 8);
    sim::Handle module = nullptr;
    ASSERT_EQ(sim::Open(&module, "Skyhollow"), sim::kOk);
    Drain(module);
    sim::MapClientDataNameToID(module, "AREA_A", 10);
    sim::AddToClientDataDefinition(module, 7, 0, 8);
    sim::RequestClientData(module, 10, 99, 7, sim::ClientDataPeriod::OnSet);
    auto delivered = [&]() {
        std::vector<std::string> texts;
        for (const Got& g : OfKind(Drain(module), sim::RecvKind::ClientData)) {
            const char* text = reinterpret_cast<const char*>(g.as<sim::RecvClientData>().data);
            // The payload length is the buffer less the eight padding bytes and the header. The
            // limit is needed because a datum may fill its bytes with no terminator, as the
            // four-byte one at the end of this test does.
            texts.emplace_back(text, strnlen(text, g.bytes.size() - 8 - sim::kSimObjectDataHeader));
        }
        return texts;
    };
    sim::SetClientData(h_, 1, 5, 0, 0, 8, "a-first");
    EXPECT_EQ(delivered(), std::vector<std::string>{"a-first"});
    // The same id now names the other area.
    sim::MapClientDataNameToID(module, "AREA_B", 10);
    // This set goes to the area the module's id no longer names, so it must not be delivered. Only
    // the set on the second area may come through.
    sim::SetClientData(h_, 1, 5, 0, 0, 8, "a-again");
    sim::SetClientData(h_, 2, 5, 0, 0, 8, "b-first");
    EXPECT_EQ(delivered(), std::vector<std::string>{"b-first"});
    // The definition made again over the area's second half.
    sim::ClearClientDataDefinition(module, 7);
    sim::AddToClientDataDefinition(module, 7, 4, 4);
    // All eight bytes are text here. The remade definition covers bytes 4 to 7, so the standing
    // request delivers just the last four characters without being made again.
    sim::SetClientData(h_, 2, 5, 0, 0, 8, "b-2-ndxy");
    EXPECT_EQ(delivered(), std::vector<std::string>{"ndxy"});
    sim::Close(module);
}

TEST_F(SimConnectTest, SystemEventsReachSubscribers) {
    sim::SubscribeToSystemEvent(h_, 0, "FlightLoaded");
    sim::SubscribeToSystemEvent(h_, 3, "ObjectAdded");
    sim::SubscribeToSystemEvent(h_, 5, "Paused");
    sim::SubscribeToSystemEvent(h_, 9, "NoSuchEvent");
    const uint32_t bad = LastSend();
    sim::SubscribeToSystemEvent(h_, 10, "1sec");
    // Subscribed but switched off. The 120 frames of 10 ms below span 1200 ms, long enough for a
    // one-second event to fire if this had no effect.
    sim::SetSystemEventState(h_, 10, false);

    sim::SetPaused(true);
    sim::ObjectInfo o;
    o.kind = sim::ObjectKind::Boat;
    o.title = "Boat";
    uint32_t id = sim::AddObject(o, 1, 1, 0, 0, 0, 0, true, 0);
    sim::SystemEventInfo loaded;
    loaded.event = sim::SystemEvent::FlightLoaded;
    loaded.fileName = "C:\\Flights\\test.FLT";
    sim::FireSystemEvent(loaded);
    sim::SetPaused(false);
    for (int i = 0; i < 120; ++i) sim::HostFrame(10);

    auto got = Drain(h_);
    // The exception leads because the bad subscription came before any event. Pausing gives a
    // record but unpausing gives none, and the silenced timer adds nothing, which leaves four.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, sim::RecvKind::Exception);
    EXPECT_EQ(got[0].as<sim::RecvException>().sendId, bad);
    EXPECT_EQ(got[1].kind, sim::RecvKind::Event);
    EXPECT_EQ(got[1].as<sim::RecvEvent>().eventId, 5u);
    ASSERT_EQ(got[2].kind, sim::RecvKind::EventObjectAddRemove);
    EXPECT_EQ(got[2].as<sim::RecvEventObjectAddRemove>().eventId, 3u);
    EXPECT_EQ(got[2].as<sim::RecvEventObjectAddRemove>().data, id);
    EXPECT_EQ(got[2].as<sim::RecvEventObjectAddRemove>().objectKind, static_cast<uint32_t>(sim::ObjectKind::Boat));
    ASSERT_EQ(got[3].kind, sim::RecvKind::EventFilename);
    EXPECT_STREQ(got[3].as<sim::RecvEventFilename>().fileName, "C:\\Flights\\test.FLT");
}

TEST_F(SimConnectTest, MappedEventsDriveTheWorldAndComeBackThroughGroups) {
    sim::Handle other = nullptr;
    ASSERT_EQ(sim::Open(&other, "KVIX"), sim::kOk);
    Drain(other);
    sim::MapClientEventToSimEvent(other, 8, "PARKING_BRAKES");
    sim::AddClientEventToNotificationGroup(other, 0, 8);
    sim::MapClientEventToSimEvent(h_, 371, "PARKING_BRAKES");
    // The sender's id 371 and the other client's id 8 both map to the same simulator event. The
    // world changes at once, with no host frame, and the other client is told under its own id and
    // group.
    sim::TransmitClientEvent(h_, sim::kObjectIdUser, 371, 0, sim::kGroupPriorityHighestMaskable,
                             sim::kEventFlagGroupIdIsPriority);
    sim::TransmitClientEvent(h_, sim::kObjectIdUser, 999, 0, 0, 0);   // never mapped
    EXPECT_EQ(sim::GetVar('A', "BRAKE PARKING POSITION", 0, "bool"), 1);
    auto seen = OfKind(Drain(other), sim::RecvKind::Event);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].as<sim::RecvEvent>().eventId, 8u);
    EXPECT_EQ(seen[0].as<sim::RecvEvent>().groupId, 0u);
    // The one exception comes from the unmapped id 999; the mapped event raised none.
    EXPECT_EQ(OfKind(Drain(h_), sim::RecvKind::Exception).size(), 1u);
    sim::Close(other);
}

TEST_F(SimConnectTest, MenuWeatherStateAndText) {
    sim::MenuAddItem(h_, "Skyhollow", 10, 0);
    sim::MenuAddSubItem(h_, 10, "About", 19, 0);
    sim::SetMetar("EDDF", "EDDF 100550Z 24008KT CAVOK 14/09 Q1015");
    sim::LoadAircraft("Test Jet", "C:\\FSX\\SimObjects\\Airplanes\\Jet\\jet.air");
    sim::WeatherRequestObservationAtStation(h_, 3, "EDDF");
    // No report was set for this station. It reuses request id 3, so the send id is what ties the
    // exception to this call.
    sim::WeatherRequestObservationAtStation(h_, 3, "ZZZZ");
    const uint32_t noWeather = LastSend();
    sim::RequestSystemState(h_, 1, "AircraftLoaded");
    sim::SetSystemState(h_, "DialogMode", 1, 0, "");
    // Choosing an item puts the event id given with it, 19, in the client's queue. A name that is
    // not in the menu returns false and queues nothing.
    EXPECT_TRUE(sim::SelectMenuItem("About"));
    EXPECT_FALSE(sim::SelectMenuItem("Missing"));
    char text[4800] = "[Skyhollow] Boarding complete";
    // The whole 4800-byte buffer is passed, zeros after the text included. The stored text must
    // stop at the first zero.
    sim::Text(h_, sim::kTextPrintYellow, 5, 8, sizeof text, text);

    auto got = Drain(h_);
    ASSERT_EQ(got.size(), 4u);
    ASSERT_EQ(got[0].kind, sim::RecvKind::WeatherObservation);
    // The report does not come back as it was set: CAVOK turns into 9999 and CLR, and the dew
    // point 09 into 9, while the time, wind and pressure values stay as they were.
    EXPECT_STREQ(got[0].as<sim::RecvWeatherObservation>().metar,
                 "EDDF&A0 100550Z 24008KT&D980NG 9999&B-448&D3048 CLR 14/9 Q1015");
    ASSERT_EQ(got[1].kind, sim::RecvKind::Exception);
    EXPECT_EQ(got[1].as<sim::RecvException>().exception, sim::kExceptionWeatherUnableToGetObservation);
    EXPECT_EQ(got[1].as<sim::RecvException>().sendId, noWeather);
    ASSERT_EQ(got[2].kind, sim::RecvKind::SystemState);
    EXPECT_EQ(got[2].as<sim::RecvSystemState>().requestId, 1u);
    // The answer is the file path given when the aircraft was loaded, not its title.
    EXPECT_STREQ(got[2].as<sim::RecvSystemState>().text, "C:\\FSX\\SimObjects\\Airplanes\\Jet\\jet.air");
    ASSERT_EQ(got[3].kind, sim::RecvKind::Event);
    EXPECT_EQ(got[3].as<sim::RecvEvent>().eventId, 19u);
    EXPECT_EQ(sim::GetSystemStateInt("DialogMode"), 1);
    ASSERT_EQ(sim::ScreenTexts().size(), 1u);
    EXPECT_EQ(sim::ScreenTexts()[0].text, "[Skyhollow] Boarding complete");
    EXPECT_EQ(sim::ScreenTexts()[0].type, static_cast<int>(sim::kTextPrintYellow));
}

TEST_F(SimConnectTest, DispatchEndsEvenWhenCallbacksKeepFailing) {
    struct Ctx {
        sim::Handle h;
        int calls = 0;
    } ctx{h_};
    // Each exception makes another request with an undefined definition, which queues one more
    // exception. A pump that ran until its queue was empty would never return.
    auto failAgain = [](const sim::Recv* m, uint32_t, void* p) {
        auto* c = static_cast<Ctx*>(p);
        ++c->calls;
        if (m->kind == sim::RecvKind::Exception)
            sim::RequestDataOnSimObject(c->h, 3, 79, sim::kObjectIdUser, sim::Period::Once);
    };
    // A handler whose every call fails again: one pump delivers what was
    // queued when it started, and returns.
    sim::RequestDataOnSimObject(h_, 1, 77, sim::kObjectIdUser, sim::Period::Once);
    sim::RequestDataOnSimObject(h_, 2, 78, sim::kObjectIdUser, sim::Period::Once);
    sim::CallDispatch(h_, failAgain, &ctx);
    // Two records were waiting, so there are two calls. The two exceptions raised during the pump
    // stay queued for the next part.
    EXPECT_EQ(ctx.calls, 2);

    // A nested pump takes the rest, each record once.
    ctx.calls = 0;
    // The outer callback takes the first of the two leftovers and pumps again from inside, and the
    // inner pump takes the second. A third call would mean the outer pump handed out a record the
    // inner one had already delivered.
    sim::CallDispatch(h_, [](const sim::Recv*, uint32_t, void* p) {
        auto* c = static_cast<Ctx*>(p);
        if (++c->calls == 1)
            sim::CallDispatch(c->h, [](const sim::Recv*, uint32_t, void* q) { ++static_cast<Ctx*>(q)->calls; }, c);
    }, &ctx);
    EXPECT_EQ(ctx.calls, 2);
    EXPECT_TRUE(Drain(h_).empty());
}

} // namespace
