// Test client run by the socket tests: connects to the host named by
// SKH_SIM_SOCKET and does one job, chosen by the first argument.
//   data <out> <frames>   lock-step; writes "t now altitude title" per frame
//   cdwrite               writes two records into client data "TEST_AREA"
//   vanish                subscribes to everything, then exits mid-run
//   ticks <frames>        lock-step; writes "f<frame>t<tick>" into "TEST_AREA"
//                         three times a frame
//   beside <out> <frames> lock-step, with a second link read only as each
//                         frame arrives; writes "<frame> <before> <text>..."
//   stopped               lock-step; after one frame waits up to 10 s for the
//                         next, which SIGTERM interrupts: exits 0 when it did
//                         so within 3 s and the link still stands
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/sim/simconnect.h"
#include "platform/win/clock.h"

namespace {

struct DataOut {
    FILE* f = nullptr;
    int64_t frameTime = 0;
};

void OnData(const sim::Recv* msg, uint32_t, void* ctx) {
    auto* out = static_cast<DataOut*>(ctx);
    if (msg->kind != sim::RecvKind::SimObjectData) return;
    auto* d = reinterpret_cast<const sim::RecvSimObjectData*>(msg);
    double alt;
    std::memcpy(&alt, d->data, 8);
    char title[257] = {};
    std::memcpy(title, d->data + 8, 256);
    std::fprintf(out->f, "%lld %lld %.3f %s\n", static_cast<long long>(out->frameTime),
                 static_cast<long long>(win::NowUtcMs()), alt, title);
}

void Ready(sim::Handle h) { sim::SetSystemState(h, "TESTREADY", 1, 0, ""); }

int RunData(const char* path, int frames) {
    sim::Handle h = nullptr;
    if (sim::Open(&h, "DATACLIENT") != sim::kOk) return 2;
    DataOut out;
    out.f = std::fopen(path, "w");
    if (!out.f) return 3;
    sim::AddToDataDefinition(h, 1, "Plane Altitude", "feet");
    sim::AddToDataDefinition(h, 1, "TITLE", nullptr, sim::DataType::String256);
    sim::RequestDataOnSimObject(h, 7, 1, sim::kObjectIdUser, sim::Period::SimFrame);
    Ready(h);
    for (int i = 0; i < frames; ++i) {
        if (!sim::LockstepWait(h, &out.frameTime, 10000)) break;
        sim::CallDispatch(h, OnData, &out);
        sim::LockstepDone(h);
    }
    std::fclose(out.f);
    sim::Close(h);
    return 0;
}

int RunClientDataWriter() {
    sim::Handle h = nullptr;
    if (sim::Open(&h, "WRITER") != sim::kOk) return 2;
    sim::MapClientDataNameToID(h, "test_area", 5);
    sim::AddToClientDataDefinition(h, 9, 0, 16);
    char a[16] = "first";
    char b[16] = "second";
    sim::SetClientData(h, 5, 9, 0, 0, 16, a);
    sim::SetClientData(h, 5, 9, 0, 0, 16, b);
    Ready(h);
    sim::Close(h);
    return 0;
}

int RunTicks(int frames) {
    sim::Handle h = nullptr;
    if (sim::Open(&h, "TICKS") != sim::kOk) return 2;
    sim::MapClientDataNameToID(h, "TEST_AREA", 5);
    sim::AddToClientDataDefinition(h, 9, 0, 16);
    Ready(h);
    for (int f = 0; f < frames; ++f) {
        if (!sim::LockstepWait(h, nullptr, 10000)) break;
        for (int t = 0; t < 3; ++t) {
            char text[16] = {};
            std::snprintf(text, sizeof text, "f%dt%d", f, t);
            sim::SetClientData(h, 5, 9, 0, 0, 16, text);
            sim::CallDispatch(h, nullptr, nullptr);
        }
        sim::LockstepDone(h);
    }
    sim::Close(h);
    return 0;
}

void OnSide(const sim::Recv* msg, uint32_t, void* ctx) {
    if (msg->kind != sim::RecvKind::ClientData) return;
    auto* d = reinterpret_cast<const sim::RecvClientData*>(msg);
    char text[17] = {};
    std::memcpy(text, d->data, 16);
    *static_cast<std::string*>(ctx) += std::string(" ") + text;
}

int RunBeside(const char* path, int frames) {
    sim::Handle h = nullptr;
    sim::Handle side = nullptr;
    if (sim::Open(&h, "BESIDE") != sim::kOk) return 2;
    ::setenv("SKH_SIM_LOCKSTEP", "0", 1);
    if (sim::Open(&side, "BESIDE INPUT") != sim::kOk) return 2;
    sim::SetReadOnRequest(side, true);
    sim::MapClientDataNameToID(side, "TEST_AREA", 5);
    sim::AddToClientDataDefinition(side, 9, 0, 16);
    sim::RequestClientData(side, 5, 3, 9, sim::ClientDataPeriod::OnSet);
    FILE* f = std::fopen(path, "w");
    if (!f) return 3;
    // Ready on both links: the host has the side link's request before the
    // first frame.
    Ready(side);
    Ready(h);
    for (int i = 0; i < frames; ++i) {
        if (!sim::LockstepWait(h, nullptr, 10000)) break;
        std::string before, after;
        sim::CallDispatch(side, OnSide, &before);   // nothing read yet
        sim::ReadNow(side);
        for (int t = 0; t < 3; ++t) sim::CallDispatch(side, OnSide, &after);
        std::fprintf(f, "%d [%s] [%s]\n", i, before.c_str(), after.c_str());
        sim::LockstepDone(h);
    }
    std::fclose(f);
    sim::Close(side);
    sim::Close(h);
    return 0;
}

int RunVanish() {
    sim::Handle h = nullptr;
    if (sim::Open(&h, "VANISH") != sim::kOk) return 2;
    sim::SetLockstep(h, true);
    sim::AddToDataDefinition(h, 1, "PLANE ALTITUDE", "feet");
    sim::RequestDataOnSimObject(h, 1, 1, sim::kObjectIdUser, sim::Period::VisualFrame);
    sim::SubscribeToSystemEvent(h, 1, "Frame");
    sim::MapClientDataNameToID(h, "TEST_AREA", 1);
    sim::AddToClientDataDefinition(h, 1, 0, 16);
    sim::RequestClientData(h, 1, 2, 1, sim::ClientDataPeriod::OnSet);
    sim::MenuAddItem(h, "Vanish", 3, 0);
    Ready(h);
    for (int i = 0; i < 2; ++i) {
        if (!sim::LockstepWait(h, nullptr, 10000)) break;
        sim::CallDispatch(h, nullptr, nullptr);
        sim::LockstepDone(h);
    }
    // Gone without closing, in the middle of a frame.
    sim::LockstepWait(h, nullptr, 10000);
    _exit(0);
}

void OnTerm(int) { sim::InterruptLockstepWait(); }

int RunStopped() {
    std::signal(SIGTERM, OnTerm);
    sim::Handle h = nullptr;
    if (sim::Open(&h, "STOPPED") != sim::kOk) return 2;
    Ready(h);
    if (!sim::LockstepWait(h, nullptr, 10000)) return 3;
    sim::LockstepDone(h);
    const auto t0 = std::chrono::steady_clock::now();
    if (sim::LockstepWait(h, nullptr, 10000)) return 4;
    if (std::chrono::steady_clock::now() - t0 > std::chrono::seconds(3)) return 5;
    if (!sim::IsConnected(h)) return 6;
    sim::Close(h);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    std::string mode = argv[1];
    if (mode == "data" && argc >= 4) return RunData(argv[2], std::atoi(argv[3]));
    if (mode == "cdwrite") return RunClientDataWriter();
    if (mode == "vanish") return RunVanish();
    if (mode == "stopped") return RunStopped();
    if (mode == "beside" && argc >= 4) return RunBeside(argv[2], std::atoi(argv[3]));
    if (mode == "ticks" && argc >= 3) return RunTicks(std::atoi(argv[2]));
    return 1;
}
