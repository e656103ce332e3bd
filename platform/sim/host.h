#pragma once
// The frame driver of the stand-in simulator. simhost starts one host per
// process: the world plus a Unix-socket server for client programs. Clients
// opened inside this process while the host runs reach the world directly.
//
// Each HostFrame advances the virtual clock, fires the frame and timer
// system events, answers every client's data requests and sends the queued
// records. Socket clients in lock-step then get the new sim time and the
// host waits until each reports it has run its timers up to that time
// (sim::LockstepDone in simconnect.h), so their timers follow virtual time.
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct HostOptions {
    std::string socketPath;        // "" = SimSocketPath() (SKH_SIM_SOCKET or /tmp/skh-sim-<uid>.sock)
    bool listen = true;            // false: in-process clients only
    int64_t startUtcMs = 0;        // non-zero: start the virtual clock at this instant
    bool realTime = false;         // pace frames against the wall clock
    int lockstepTimeoutMs = 10000; // a lock-step client that stays silent this long is waited for no more this frame
};

// Starts the host. Sets SKH_SIM_SOCKET in the environment so child programs
// find it. False when a host already runs or the socket cannot be bound.
bool StartHost(const HostOptions& options);
// Sends QUIT to every client, closes the server and removes the socket file.
// The world keeps its contents.
void StopHost();
bool HostRunning();
const std::string& HostSocketPath();

// Runs one simulator frame of dtMs milliseconds.
void HostFrame(uint32_t dtMs);
// Serves socket clients between frames (accepts, reads calls, sends records),
// waiting up to timeoutMs for something to happen.
void HostPoll(int timeoutMs = 0);

int64_t HostSimTimeMs();              // the clock the host stamps messages with
uint32_t HostFrameNumber();           // frames run since StartHost
int HostClientCount();                // open clients, in-process and socket
std::vector<std::string> HostClientNames();
// Waits (serving sockets) until a socket client of that name has opened, up
// to timeoutMs. True when it is there.
bool HostWaitForClient(const char* name, int timeoutMs);

} // namespace sim
