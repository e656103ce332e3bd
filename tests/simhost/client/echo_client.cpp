// A separate program the simhost tests start next to a host that has the
// echo module loaded. It talks to the module through client data, reads
// back what the module's calculator code wrote, provokes an exception, and
// then leaves without closing. Prints "ECHOCLIENT OK" and exits 0 when every
// check held; otherwise prints the first failed check and exits 1.
//   echo_client echo     the exchange above (lock-step)
//   echo_client nohost   Open must fail cleanly when no host listens
//   echo_client lastwords  free-running; on SIGTERM it sends far more than a
//                        socket holds, then closes and exits 0
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/sim/simconnect.h"

namespace {

constexpr uint32_t kIn = 10, kOut = 11, kDefText = 20, kReqOut = 5;
constexpr uint32_t kDefVars = 1, kReqVars = 7, kReqBad = 8, kDefMissing = 99;
constexpr uint32_t kAreaSize = 64;

struct State {
    std::string lastOut;
    double belts = -1, brake = -1;
    bool haveVars = false;
    uint32_t badSendId = 0;
    uint32_t exceptionCode = 0, exceptionSendId = 0;
    bool quit = false;
};

void OnRecord(const sim::Recv* msg, uint32_t, void* ctx) {
    auto* s = static_cast<State*>(ctx);
    switch (msg->kind) {
    case sim::RecvKind::ClientData: {
        auto* d = reinterpret_cast<const sim::RecvClientData*>(msg);
        if (d->requestId != kReqOut) break;
        char text[kAreaSize + 1] = {};
        std::memcpy(text, d->data, kAreaSize);
        s->lastOut = text;
        break;
    }
    case sim::RecvKind::SimObjectData: {
        auto* d = reinterpret_cast<const sim::RecvSimObjectData*>(msg);
        if (d->requestId != kReqVars) break;
        std::memcpy(&s->belts, d->data, 8);
        std::memcpy(&s->brake, reinterpret_cast<const uint8_t*>(d) + sim::kSimObjectDataHeader + 8, 8);
        s->haveVars = true;
        break;
    }
    case sim::RecvKind::Exception: {
        auto* e = reinterpret_cast<const sim::RecvException*>(msg);
        s->exceptionCode = e->exception;
        s->exceptionSendId = e->sendId;
        break;
    }
    case sim::RecvKind::Quit: s->quit = true; break;
    default: break;
    }
}

int Fail(const char* what, const State& s) {
    std::printf("ECHOCLIENT FAIL %s (out '%s' belts %g brake %g)\n", what, s.lastOut.c_str(), s.belts,
                s.brake);
    std::fflush(stdout);
    return 1;
}

// Runs frames until `done` holds, at most `frames` of them.
template <typename F>
bool Frames(sim::Handle h, State& s, int frames, F done) {
    for (int i = 0; i < frames && !s.quit; ++i) {
        if (!sim::LockstepWait(h, nullptr, 5000)) return false;
        sim::CallDispatch(h, OnRecord, &s);
        bool ok = done();
        sim::LockstepDone(h);
        if (ok) return true;
    }
    return false;
}

void Send(sim::Handle h, const char* text) {
    char buf[kAreaSize] = {};
    std::snprintf(buf, sizeof buf, "%s", text);
    sim::SetClientData(h, kIn, kDefText, 0, 0, kAreaSize, buf);
}

int RunEcho() {
    sim::Handle h = nullptr;
    for (int i = 0; i < 100 && sim::Open(&h, "ECHOCLIENT") != sim::kOk; ++i) ::usleep(50 * 1000);
    State s;
    if (!h) return Fail("open", s);
    sim::SetLockstep(h, true);
    sim::MapClientDataNameToID(h, "SKH.ECHO.IN", kIn);
    sim::MapClientDataNameToID(h, "SKH.ECHO.OUT", kOut);
    sim::AddToClientDataDefinition(h, kDefText, 0, kAreaSize);
    sim::RequestClientData(h, kOut, kReqOut, kDefText, sim::ClientDataPeriod::OnSet);
    sim::AddToDataDefinition(h, kDefVars, "L:ORVOBELTS", "enum");
    sim::AddToDataDefinition(h, kDefVars, "BRAKE PARKING POSITION", "bool");
    sim::RequestDataOnSimObject(h, kReqVars, kDefVars, sim::kObjectIdUser, sim::Period::SimFrame);
    // A request on a definition never made: an exception naming this call.
    sim::RequestDataOnSimObject(h, kReqBad, kDefMissing, sim::kObjectIdUser, sim::Period::Once);
    sim::GetLastSentPacketID(h, &s.badSendId);

    if (!Frames(h, s, 50, [&] { return s.exceptionSendId != 0 && s.haveVars; }))
        return Fail("exception or first data", s);
    if (s.exceptionCode != sim::kExceptionUnrecognizedId || s.exceptionSendId != s.badSendId)
        return Fail("exception for the unknown definition", s);

    Send(h, "hello module");
    if (!Frames(h, s, 50, [&] { return !s.lastOut.empty(); })) return Fail("echo answer", s);
    if (s.lastOut != "echo:hello module") return Fail("echo text", s);

    Send(h, "calc 5 (>L:ORVOBELTS,enum)");
    if (!Frames(h, s, 50, [&] { return s.belts == 5; })) return Fail("L:ORVOBELTS read back", s);
    if (s.lastOut.rfind("ok", 0) != 0) return Fail("calc answer", s);

    const double before = s.brake;
    Send(h, "calc (>K:PARKING_BRAKES)");
    if (!Frames(h, s, 50, [&] { return s.brake == 1 - before; })) return Fail("parking brake toggle", s);

    std::printf("ECHOCLIENT OK\n");
    std::fflush(stdout);
    // Leave mid-run without Close: the host must notice and carry on.
    _exit(0);
}

int RunNoHost() {
    sim::Handle h = reinterpret_cast<sim::Handle>(1);
    if (sim::Open(&h, "ECHOCLIENT") != sim::kFail || h != nullptr) return 1;
    if (sim::CallDispatch(h, OnRecord, nullptr) != sim::kFail) return 1;
    std::printf("ECHOCLIENT OK\n");
    return 0;
}

volatile std::sig_atomic_t Stopped = 0;

void OnTerm(int) { Stopped = 1; }

// A program that has much to say on its way out: its end comes only when
// the host reads it all.
int RunLastWords() {
    std::signal(SIGTERM, OnTerm);
    sim::Handle h = nullptr;
    for (int i = 0; i < 100 && sim::Open(&h, "ECHOCLIENT") != sim::kOk; ++i) ::usleep(50 * 1000);
    State s;
    if (!h) return Fail("open", s);
    std::printf("ECHOCLIENT CONNECTED\n");
    std::fflush(stdout);
    while (!Stopped) {
        sim::CallDispatch(h, OnRecord, &s);
        ::usleep(10 * 1000);
    }
    const std::string name(200, 'W');
    for (uint32_t i = 0; i < 20000; ++i) sim::AddToDataDefinition(h, 1000 + i % 50, ("L:" + name).c_str(), "number");
    sim::Close(h);
    std::printf("ECHOCLIENT OK\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "echo") return RunEcho();
    if (mode == "nohost") return RunNoHost();
    if (mode == "lastwords") return RunLastWords();
    std::fprintf(stderr, "usage: echo_client echo|nohost|lastwords\n");
    return 2;
}
