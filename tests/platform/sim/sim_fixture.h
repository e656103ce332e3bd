#pragma once
// Shared set-up: a fresh world on a virtual clock at a fixed UTC instant and
// a socket path of this test process's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"

namespace simtest {

constexpr int64_t kStartUtcMs = 1718000000000;   // 2024-06-10 06:13:20 UTC

class SimTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::SetTimeZoneMinutes(0);
        win::UseVirtualClock(kStartUtcMs);
        sim::ResetWorld();
        socketPath_ = "/tmp/skh-sim-test-" + std::to_string(::getpid()) + ".sock";
        ::setenv("SKH_SIM_SOCKET", socketPath_.c_str(), 1);
        ::unsetenv("SKH_SIM_LOCKSTEP");
    }
    void TearDown() override {
        sim::StopHost();
        sim::ResetWorld();
    }
    bool StartInProcessHost() {
        sim::HostOptions o;
        o.listen = false;
        return sim::StartHost(o);
    }
    bool StartSocketHost() {
        sim::HostOptions o;
        o.socketPath = socketPath_;
        o.lockstepTimeoutMs = 5000;
        return sim::StartHost(o);
    }
    std::string socketPath_;
};

} // namespace simtest
