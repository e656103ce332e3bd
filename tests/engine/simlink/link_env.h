#pragma once
// The simulator link against the stand-in simulator: a scratch product tree
// with the program log ready (CoreEnv), every link record reset, an
// in-process host on demand, a test double of the in-simulator module, and
// builders of the receive records the simulator sends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/core_env.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/ids.h"
#include "engine/simlink/linkrecords.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/simdata.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"

namespace linktest {

// The module's side of the command link, as small as the tests need: it
// keeps its own registration table, writes L: variables into the world and
// answers Hello and poll with a ModuleReply.
class FakeModule {
public:
    static constexpr uint32_t OutputId = 1, InputId = 2, OutputDef = 10, InputDef = 11, CommandRequest = 7;

    bool Open() {
        if (sim::Open(&h_, "Skyhollow") != sim::kOk) return false;
        sim::MapClientDataNameToID(h_, ModuleOutputArea, OutputId);
        sim::AddToClientDataDefinition(h_, OutputDef, 0, ModuleCommandSize);
        sim::RequestClientData(h_, OutputId, CommandRequest, OutputDef, sim::ClientDataPeriod::OnSet);
        sim::MapClientDataNameToID(h_, ModuleInputArea, InputId);
        sim::CreateClientData(h_, InputId, ModuleReplySize, 0);
        sim::AddToClientDataDefinition(h_, InputDef, 0, ModuleReplySize);
        return true;
    }
    void Close() {
        sim::Close(h_);
        h_ = nullptr;
    }
    // Handles every command written since the last pump.
    void Pump() {
        sim::CallDispatch(h_, [](const sim::Recv* m, uint32_t size, void* self) {
            static_cast<FakeModule*>(self)->OnRecord(m, size);
        }, this);
    }

    std::vector<ModuleCommand> commands;
    std::vector<std::vector<uint8_t>> raw;   // the 296 bytes of each command
    std::string names[ModuleReplyValues];
    int32_t flags = 0;
    int32_t oneShots[6] = {};                // belts, no smoking, attendant, window, release, say again

private:
    void OnRecord(const sim::Recv* m, uint32_t size) {
        if (m->kind != sim::RecvKind::ClientData) return;
        const auto& d = *static_cast<const sim::RecvClientData*>(m);
        if (d.requestId != CommandRequest || size < sim::kSimObjectDataHeader) return;
        ModuleCommand c;
        if (!DecodeModuleCommand(d.data, size - sim::kSimObjectDataHeader, &c)) return;
        commands.push_back(c);
        raw.emplace_back(d.data, d.data + ModuleCommandSize);
        const bool slotOk = c.Index >= 0 && c.Index < ModuleReplyValues;
        switch (c.Command) {
        case MC_HELLO:
            for (std::string& n : names) n.clear();
            Reply(MC_HELLO);
            break;
        case MC_REGISTER_LVAR:
            if (slotOk) names[c.Index] = c.Text;
            break;
        case MC_REGISTER_SET_LVAR:
        case MC_SET_LVAR:
            if (slotOk) {
                names[c.Index] = c.Text;
                sim::SetLVar(VarName(c.Text).c_str(), c.Value, "Skyhollow");
            }
            break;
        case MC_POLL: Reply(MC_POLL); break;
        default: break;
        }
    }
    static std::string VarName(const std::string& key) { return key.substr(0, key.find(',')); }
    void Reply(int command) {
        ModuleReply r;
        std::memset(&r, 0, sizeof r);
        r.Version[0] = 1;
        r.Version[1] = 8;
        r.Version[2] = 3;
        r.Sequence = 1;
        r.Command = command;
        r.Flags = flags;
        r.LinkNumber = ModuleLinkNumber;
        r.Belts = oneShots[0];
        r.Smoking = oneShots[1];
        r.AlertAttendant = oneShots[2];
        r.DeviceToggle = oneShots[3];
        r.ReleaseApproved = oneShots[4];
        r.SayAgain = oneShots[5];
        for (int i = 0; i < ModuleReplyValues; ++i)
            if (!names[i].empty()) r.Values[i] = sim::GetLVar(VarName(names[i]).c_str());
        uint8_t bytes[ModuleReplySize];
        EncodeModuleReply(r, bytes);
        sim::SetClientData(h_, InputId, InputDef, 0, 0, ModuleReplySize, bytes);
    }
    sim::Handle h_ = nullptr;
};

// A receive record built in a byte buffer, as the simulator would send it.
struct Record {
    std::vector<uint8_t> bytes;
    const sim::Recv* get() const { return reinterpret_cast<const sim::Recv*>(bytes.data()); }
    uint32_t size() const { return static_cast<uint32_t>(bytes.size()); }
    void Put32(size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
};

inline Record MakeRecord(sim::RecvKind kind, size_t size) {
    Record r;
    r.bytes.assign(size, 0);
    r.Put32(0, static_cast<uint32_t>(size));
    r.Put32(4, sim::kRecordVersion);
    r.Put32(8, static_cast<uint32_t>(kind));
    return r;
}

// SimObjectData / by type / client data: the header, then the datums.
inline Record DataRecord(sim::RecvKind kind, uint32_t request, uint32_t define, uint32_t objectId,
                         const std::vector<uint8_t>& datums, uint32_t entry = 1, uint32_t outOf = 1) {
    Record r = MakeRecord(kind, sim::kSimObjectDataHeader + datums.size());
    r.Put32(12, request);
    r.Put32(16, objectId);
    r.Put32(20, define);
    r.Put32(28, entry);
    r.Put32(32, outOf);
    std::memcpy(r.bytes.data() + sim::kSimObjectDataHeader, datums.data(), datums.size());
    return r;
}

inline Record ExceptionRecord(uint32_t exception, uint32_t sendId, uint32_t index) {
    Record r = MakeRecord(sim::RecvKind::Exception, sizeof(sim::RecvException));
    r.Put32(12, exception);
    r.Put32(16, sendId);
    r.Put32(20, index);
    return r;
}

inline Record EventRecord(sim::RecvKind kind, uint32_t eventId, uint32_t data, size_t size = sizeof(sim::RecvEvent)) {
    Record r = MakeRecord(kind, size);
    r.Put32(12, sim::kUnused);
    r.Put32(16, eventId);
    r.Put32(20, data);
    return r;
}

inline Record FilenameRecord(uint32_t eventId, const char* file) {
    Record r = EventRecord(sim::RecvKind::EventFilename, eventId, 0, sizeof(sim::RecvEventFilename));
    std::strncpy(reinterpret_cast<char*>(r.bytes.data() + sizeof(sim::RecvEvent)), file, 259);
    return r;
}

inline Record AssignedIdRecord(uint32_t request, uint32_t objectId) {
    Record r = MakeRecord(sim::RecvKind::AssignedObjectId, sizeof(sim::RecvAssignedObjectId));
    r.Put32(12, request);
    r.Put32(16, objectId);
    return r;
}

inline Record ReplyRecord(const ModuleReply& reply) {
    std::vector<uint8_t> bytes(ModuleReplySize);
    EncodeModuleReply(reply, bytes.data());
    return DataRecord(sim::RecvKind::ClientData, SimConnectIds::ReqModuleReply, ModuleInputDefinition, 0, bytes);
}

inline ModuleReply BlankReply(int command) {
    ModuleReply r;
    std::memset(&r, 0, sizeof r);
    r.Version[0] = 1;
    r.Version[1] = 8;
    r.Version[2] = 3;
    r.Sequence = 1;
    r.Command = command;
    r.LinkNumber = ModuleLinkNumber;
    return r;
}

inline void Deliver(const Record& r) { SimConnectDispatch(r.get(), r.size(), nullptr); }

// A 2816-byte state block whose header datums are given.
inline std::vector<uint8_t> StateBytes(double onGround, double latitude, double longitude, double altitude = 0) {
    std::vector<uint8_t> b(SimStateBlockSize, 0);
    WriteF64(b.data(), 0, onGround);
    WriteF64(b.data(), 8, altitude);
    WriteF64(b.data(), 16, latitude);
    WriteF64(b.data(), 24, longitude);
    return b;
}

class LinkEnv : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        // No stray simulator of another test run is ever found.
        socket_ = "/tmp/skh-simlink-test-" + std::to_string(::getpid()) + ".sock";
        ::setenv("SKH_SIM_SOCKET", socket_.c_str(), 1);
        ::unsetenv("SKH_SIM_LOCKSTEP");
        sim::ResetWorld();
        fsuipc::ResetFsuipc();
        ResetSimLinkState();
        ResetWorldInputs();
    }
    void TearDown() override {
        module.Close();
        if (SimLink.Handle) sim::Close(SimLink.Handle);
        sim::StopHost();
        sim::ResetWorld();
        fsuipc::ResetFsuipc();
        ResetSimLinkState();
        ::unsetenv("SKH_SIM_SOCKET");
        CoreEnv::TearDown();
    }

    bool StartHost() {
        sim::HostOptions o;
        o.listen = false;
        return sim::StartHost(o);
    }
    // The user aircraft where a state block is plausible.
    static void PlaceUser(double lat = 47.25, double lon = 8.5, double onGround = 1, double altFt = 1400) {
        sim::SetVar('A', "SIM ON GROUND", 0, onGround, "bool");
        sim::SetVar('A', "PLANE LATITUDE", 0, lat, "degrees");
        sim::SetVar('A', "PLANE LONGITUDE", 0, lon, "degrees");
        sim::SetVar('A', "PLANE ALTITUDE", 0, altFt, "feet");
    }
    // Opens SimConnect for the link without the rest of the connection.
    void OpenBare() {
        ASSERT_EQ(sim::Open(&SimLink.Handle, "QORM"), sim::kOk);
        SimLink.SimConnectOpen = 1;
        PumpSimConnect();   // the Open record
    }
    // One simulator frame and one pump of the program.
    static void Frame() {
        sim::HostFrame(100);
        PumpSimConnect();
    }

    int CountLogged(const std::string& prefix) const {
        int n = 0;
        for (const std::string& l : LogTexts())
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    FakeModule module;
    std::string socket_;
};

} // namespace linktest
