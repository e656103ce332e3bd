#pragma once
// The de-icing trucks as the simulator link reports them.

// Stores the simulator object id of de-icing truck `truck` (created with
// request 11000 + truck) and marks its sprayer present while a de-ice
// sprayer is active.
void StoreDeIcerObject(int truck, int simObjectId);

// 1 when the aircraft interface publishes engine anti-ice (its bits then
// give the per-engine state), else 0 after reading the simulator's
// switches; also sets LinkInputs.AntiIceStructural.
int GetAntiIce();
