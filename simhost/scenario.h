#pragma once
// Scenario files: a plain-text list of timed steps that simhost runs on the
// virtual clock. One step per line, "#" starts a comment, a line may start
// with a time ("+10s" after the previous step, "00:05:00" from the start).
// The format is described in simhost/SCENARIO.md.
#include <cstdint>
#include <string>
#include <vector>

#include "simhost/flight.h"

namespace simhost {

enum class StepKind {
    At,        // wait until timeSec from the start
    Wait,      // wait timeSec
    Until,     // wait until var op value, at most timeSec (0 = no limit)
    Place,
    Set,
    Ramp,
    Event,
    Key,
    Type,
    Keyboard,  // the system keyboard: text down, up, type, background or foreground; text2 keys or typed text
    Answer,
    Ui,        // dialog script steps for the loaded modules' dialogs: text
    Pause,
    Unpause,
    Route,
    Phase,     // a flight phase: order
    Model,
    Aircraft,
    Metar,
    AiObject,  // an AI aircraft or object of the host: text title, position, heading, text2 kind
    AiRemove,  // removes the AI objects of a title
    Station,   // a weather station's position: text (ICAO), latDeg, lonDeg
    Menu,      // a menu event: text the entry's text, or text the client and value its event id
    End,
};

enum class CompareOp { Lt, Le, Gt, Ge, Eq, Ne };

// A variable as calculator text names it: "(A:GENERAL ENG COMBUSTION:1,bool)".
struct VarRef {
    char kind = 'A';       // A, L, E or P
    std::string name;      // as written, without the index
    int index = 0;
    std::string unit;
};

struct Step {
    StepKind kind = StepKind::End;
    int line = 0;
    double timeSec = 0;          // At, Wait, Until (limit), Ramp (duration)
    VarRef var;                  // Set, Ramp, Until
    CompareOp op = CompareOp::Eq;
    double value = 0;            // Set, Ramp (target), Until, Event, Model
    bool isString = false;       // Set of a text variable
    bool hasValue = false;       // Event
    std::string text;            // names and texts: event, key, type, answer, ICAO, model param, title
    std::string text2;           // parking name, aircraft file, METAR
    double latDeg = 0, lonDeg = 0, headingDeg = 0;  // Place
    bool hasElev = false;
    double elevFt = 0;
    bool armed = false;            // AiObject: engine burning and battery on, as a manned vehicle
    std::vector<Waypoint> points;  // Route
    PhaseOrder order;              // Phase
};

struct Scenario {
    std::string file;            // as given, for messages
    std::vector<Step> steps;
    bool hasStart = false;
    int64_t startUtcMs = 0;      // "start" line
    bool hasZone = false;
    int zoneMinutes = 0;         // "zone" line, minutes east of UTC
    bool fs2004 = false;         // "simulator fs2004": no SimConnect, FSUIPC as FS2004
};

struct ScenarioError {
    std::string file;
    int line = 0;
    std::string message;
    std::string Text() const;    // "file:line: message"
};

// Parses a whole scenario text. On the first bad line returns false with
// *err filled; *out then holds the steps read before it.
bool ParseScenario(const std::string& text, const std::string& fileName, Scenario* out,
                   ScenarioError* err);
// Reads and parses a host file. A folder, an unreadable file and a file
// without a step are errors (line 0).
bool LoadScenario(const std::string& hostPath, Scenario* out, ScenarioError* err);

// The pieces, for the parser's callers and tests.
bool ParseDuration(const std::string& tok, double* seconds);   // "90", "10s", "1.5m", "2h"
bool ParseClock(const std::string& tok, double* seconds);      // "HH:MM:SS"
bool ParseVarRef(const std::string& tok, VarRef* out);         // "(A:NAME[:i],unit)"
bool ParseAltitude(const std::string& tok, double* feet);      // "17000", "FL170"
bool ParseLatitude(const std::string& tok, double* deg);       // "47.4436", "47.4436N", "-45.1"
bool ParseLongitude(const std::string& tok, double* deg);      // "-122.3", "122.3W"
const char* CompareOpText(CompareOp op);
bool Compare(double a, CompareOp op, double b);

} // namespace simhost
