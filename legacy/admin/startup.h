#pragma once
// The older Administrator's start-up services that its pages call.

namespace legacy {

// Writes profile.cfg from the profile in memory (WriteCfg), logged; the
// writer's result (1 written, -1 not).
int SaveProfile();
// Adds the airline files of the Airlines folder to the profile's airline
// list; how many were added.
int ListAirlineFiles();

} // namespace legacy
