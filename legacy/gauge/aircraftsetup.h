#pragma once
// The aircraft set-up of the older gauge: what aircraft the pilot flies and
// how the gauge treats it (Aircraft, legacy/common/aircraft.h).

namespace legacy {

// Identifies the aircraft from the simulator, reads (or writes) its
// definition and load map, derives its values, applies the profile's
// switches and loads the airports it can reach. Once per start-up.
void SA();

} // namespace legacy
