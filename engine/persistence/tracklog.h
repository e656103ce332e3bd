#pragma once
// The dead-reckoning track of a flight: "<Data>Logs\DR_<local stamp>.log"
// per flight and "DR_active.log" with the current flight only, each with a
// header, the flight and route lines and one row per position sample.

// Kind 0 a regular sample, 1 a confirmed position. 0 written, else -1.
int WriteFlightTrack(int kind);

// The callers' rules, each only while the aircraft's track interval
// (Monitor.DeadReckoningMinutes) is at least 1:
// the monitor's minute step: airborne in airline mode, a regular row every interval;
void TrackLogMinute();
// the position reports (first officer and device key): a confirmed row;
void TrackLogPositionReport();
// the "Load Complete" page, once per flight: the first, confirmed row.
void TrackLogLoadComplete();
// At IN: the next flight starts new files.
void ClearTrackLogNames();
