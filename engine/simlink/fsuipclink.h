#pragma once
// The FSUIPC fallback of every build's connection: opens FSUIPC for the
// simulator kind found and reads its clock once to prove the link.
void CheckFsuipc();

// What every build's connection does once it knows its simulator: SimConnect
// with the module link (this build's own), else (unless `simConnectOnly`)
// the interface marked as FSUIPC's, and FSUIPC checked.
void ConnectSimThenFsuipc(int simConnectOnly);
