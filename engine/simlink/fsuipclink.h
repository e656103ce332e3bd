#pragma once
// The FSUIPC fallback of every build's connection: opens FSUIPC for the
// simulator kind found and reads its clock once to prove the link.
void CheckFsuipc();
