#pragma once
// Clearing the current flight, asked by the flight initialisation.

void ClearFlight();
