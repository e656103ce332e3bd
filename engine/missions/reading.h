#pragma once
#include <cstdint>
// Helpers the contract reader and the statement processors share: the
// step to the next value of a statement, number conversions that never
// overflow, the airport lookup that keeps the line being read, formatted
// mission-log lines and the paths of the product's contract folders.

// Steps over one separator and reads the next value (flags of ReadToken);
// returns its length. Never steps past the end of the line.
int NextField(int flags);
// The statement line being read, without its line end, for the detail log.
const char* StatementText();
// The token just read is that name.
bool Is(const char* name);
// Reads the next parameter name (upper case) and checks it.
bool Param(const char* name);
// atoi and atof of the token, saturated to int.
int TokenInt();
double TokenReal();
int TextToInt(const char* text);
// The token as a 16-bit field value, held to that range.
int16_t TokenInt16();

// FindIcao with the shared line and read position saved around the call.
int FindIcaoKeepLine(const char* code);

// Formats into a line and hands it to MissionLog.
void MissionLogF(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// {root}Skyhollow\Contracts\ followed by the parts (nullptr ends), each
// part joined as given. 1 when it fit.
int ContractsPath(char* out, int size, const char* a, const char* b = nullptr, const char* c = nullptr,
                  const char* d = nullptr);
