#pragma once
// The module's end of the device program's command link: commands arrive in
// "VEXU_Output", replies go out in "VEXU_Input".
#include <cstddef>
#include <cstdint>

#include "module/linkdecode.h"
#include "platform/sim/simconnect.h"

constexpr uint32_t ModuleCommandRequest = 88;

// The SimConnect dispatch callback of the module.
void DispatchProc(const sim::Recv* msg, uint32_t size, void* context);
// The OPEN handler: the menu, then the two client data areas.
void OnRecvOpen();
// Checks one record from "VEXU_Output" and executes it. LINK_OK, or the
// failure of the check (logged; the command has no effect).
int ReceiveModuleCommand(const uint8_t* bytes, size_t size);
// Executes a command that passed DecodeLinkCommand.
void ExecuteModuleCommand(const LinkCommand& command);
// Builds and writes the ModuleReply: 1 sent, -1 refused.
int SendClientStatus();

// The menu part of the OPEN handler and the menu's event handler.
void AddSkyhollowMenu();
void OnRecvEvent(const sim::RecvEvent* event);
