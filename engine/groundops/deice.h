#pragma once
// The de-icing trucks as the simulator link reports them.

// Stores the simulator object id of de-icing truck `truck` (created with
// request 11000 + truck) and marks its sprayer present while a de-ice
// sprayer is active.
void StoreDeIcerObject(int truck, int simObjectId);
