#pragma once
// The airline's economy over the logbook: the figures of one flight, kept
// in its extended-log record, and the profit and loss file
// "<data folder><airline>_Flights.csv" (CRLF lines).

// The figures of logbook record index, stored in its extended-log record.
// reputation is also an input: the reputation after the previous flight of
// the same run, or ReputationRunStart at its start; it holds the new one on
// return. Money is in the airline's currency. Returns the flight's Type.
constexpr int ReputationRunStart = -9999;
int FlightEconomics(int index, double* payRate, double* revenue, int* cargo, int* distance, double* profit,
                    double* operatingCost, double* crewPay, double* fuelBurn, int* reputation,
                    int* reputationChange);

// Writes the profit file: flights from start on are computed again, those
// before it are written from a stored record that still belongs to them.
// The Flight Log page's Export passes ExtendedLogMax. Writes the extended log
// back when records changed. 1 written, 0 not needed (no route network),
// -1 not written (the pilot chose Continue), -2 the pilot chose to leave
// the Administrator (the Administrator is closed, never its host).
int ExportProfit(int start);

// 1 while ExportProfit runs.
extern int ExportInProgress;
// The sum of the profit file's Flight Profit column after the last export.
extern double AirlineBottomLine;

void ProfitFilePath(char* out, int size);
