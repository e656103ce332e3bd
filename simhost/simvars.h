#pragma once
// Moves the flight model's state into the world's user-aircraft variables
// each frame, and takes back what clients changed in between (a fuel load
// written by the engine, a parking-brake key event, a gear or flap lever):
// a variable whose world value differs from what the model wrote last is a
// client's write, and the model adopts it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/world.h"
#include "simhost/flight.h"

namespace simhost {

// One world variable the model owns.
struct VarBinding {
    std::string name;
    int index = 0;                 // the world's index (":n")
    const char* unit = "";
    int slot = 0;                  // engine (0..3) or tank (0..10) the accessors serve
    double (*get)(const FlightModel&, int slot) = nullptr;
    void (*set)(FlightModel&, int slot, double value) = nullptr;  // null: derived, not taken back
};

// The variables, in a fixed order.
const std::vector<VarBinding>& ModelVariables();
// The binding of a variable name (folded as the world folds it) and index;
// nullptr when the model does not own it.
const VarBinding* FindModelVariable(const std::string& name, int index);
// Whether the host knows the aircraft variable (the model's, the aircraft's
// figures, or one it keeps for its clients), whatever its index.
bool IsKnownVariable(const std::string& name);

struct VarSync {
    std::vector<double> lastWritten;
    bool primed = false;
    // Clients' writes and key events all leave a world record, so the
    // variables are read back only when the record log has moved (and once
    // a second regardless).
    uint64_t varChanges = 0;    // sim::VarChangesElsewhere() at the last read-back
    int framesSinceRead = 0;
    double dryWeightLb = 0;      // empty weight plus payload, refreshed on a read-back
    // The reads of the variables taken back (those with a setter), together,
    // and which binding each one is; the writes of every variable. All are
    // resolved once.
    sim::VarBatch readBack;
    std::vector<size_t> readBackBinding;
    std::vector<double> readBackValues;
    std::vector<sim::VarWriter> writers;
    sim::VarWriter totalWeight;
    sim::VarReader pushback;
    // The dry weight's reads: empty weight, station count, then each
    // station's weight, resolved as first needed.
    std::vector<sim::VarReader> weightReaders;
};

// Writes the constant figures of the aircraft that nothing else sets
// (engine type, gear kind, flap detents, weights, limits) unless the world
// already holds a value.
void WriteAircraftDefaults();
// Takes client writes back into the model (before a frame's step).
void ReadBackVariables(VarSync* sync, FlightModel* m);
// Writes every owned variable and TOTAL WEIGHT (after the step).
void WriteVariables(VarSync* sync, const FlightModel& m);
// A scenario "set" or "ramp" of an owned variable: converts from `unit` to
// the binding's unit and hands it to the model. False when not owned.
bool SetModelVariable(FlightModel* m, const std::string& name, int index, const std::string& unit,
                      double value);

} // namespace simhost
