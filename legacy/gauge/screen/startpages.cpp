// The start and setup pages: start page, pilot choice, configuration and
// link errors, the aircraft notices, the wrong-aircraft and wrong-airport
// refusals and the failure trigger tests.
#include <cstdarg>
#include <cstdio>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/screen/sim.h"

namespace legacy {

namespace {

// One screen line formatted (cut to 40 characters by the add).
const char* Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Every call writes the same static buffer, so a result holds only until the next Fmt. The pages
// pass it straight to an add and never keep it; two Fmt calls within one argument list would both
// show the same text. vsnprintf cuts at 127 characters and ends the line with a null.
const char* Fmt(const char* format, ...) {
    static char line[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

// Column -1 stands for centring here, in place of a real column number. Green is the colour unless
// the caller names another.
void Centre(int row, const char* text, int colourClass = ClassGreen) { AddDisplayText(row, -1, text, colourClass); }

// The lines go on consecutive rows with no check against the screen's height, so count must match
// the array and leave the key row free. Five lines from row 5 end on row 9.
void Lines(int firstRow, int column, const char* const* lines, int count) {
    for (int i = 0; i < count; ++i) AddPlainText(firstRow + i, column, lines[i]);
}

// Keys 1..10 as given (0 or 1), the power key left alone.
void Keys(int k1, int k2, int k3, int k4, int k5, int k6, int k7, int k8, int k9, int k10) {
    SetLskEnables(k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, -1);
}

// The codes are grouped by tens: -3x Aircraft, -2x Airlines, -1x Logs and -1 to -4 Config, while
// the last digit picks the letter in brackets. For example, -23 gives the Airlines folder with
// (r).
const char* FolderLine(int code) {
    switch (code) {
    case -34: return "* Permissions - Aircraft folder (d)";
    case -33: return "* Permissions - Aircraft folder (r)";
    case -32: return "* Permissions - Aircraft folder (rn)";
    case -31: return "* Permissions - Aircraft folder (w)";
    case -24: return "* Permissions - Airlines folder (d)";
    case -23: return "* Permissions - Airlines folder (r)";
    case -22: return "* Permissions - Airlines folder (rn)";
    case -21: return "* Permissions - Airlines folder (w)";
    case -14: return "* Permissions your Logs folder (d)";
    case -13: return "* Permissions your Logs folder (r)";
    case -12: return "* Permissions your Logs folder (rn)";
    case -11: return "* Permissions your Logs folder (w)";
    case -4: return "* Permissions in Config folder (d)";
    case -3: return "* Permissions in Config folder (r)";
    case -2: return "* Permissions in Config folder (rn)";
    case -1: return "* Permissions in Config folder (w)";
    // Codes outside the four groups, such as -5 or -40, get the general folder line, so the caller
    // always has text to show.
    default: return "* Permissions in the Skyhollow Folder";
    }
}

} // namespace

// Offers no way onward from the screen: key 10 is the one key enabled, to go with the text's
// advice to press RST after converting the log.
void PageOldLogbook() {
    ClearScreen(-3);
    Centre(0, Airline.Name);
    Centre(2, Fmt("S/W Rev. %02d.%02d.%02d", RevisionMajor, RevisionMinor, RevisionBuild));
    static const char* const text[] = {"Your flight log is out of date.", "Run the log conversion utility",
                                       "provided with the latest update,", "then press the RST key or restart",
                                       "your flight."};
    Lines(5, 6, text, 5);
    Screen.Live = 0;
    Keys(0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

void PagePilotChoice() {
    ClearScreen(-2);
    Centre(0, "Select Pilot for this Mission");
    // The stored count is capped at the array's size, so the loop below cannot read past the last
    // pilot entry.
    const int count = Pilots.Count < PilotMax ? Pilots.Count : PilotMax;
    // Pilot numbers on the screen start at 1 but the array starts at 0: F3 shows entry 2, on row
    // 4.
    for (int i = 1; i <= count; ++i) AddPlainText(i + 1, 5, Fmt("F%d=%s", i, Pilots.Pilots[i - 1].Name));
    Screen.Live = 0;
    // Keys 3 to 8 follow the number of pilots listed. With four pilots, keys 3 and 4 are on and 5
    // to 8 are off.
    Keys(1, 1, count >= 3, count >= 4, count >= 5, count >= 6, count >= 7, count >= 8, 1, 1);
}

void PageStart() {
    ClearScreen(-1);
    Centre(0, Airline.Name);
    Centre(2, Fmt("S/W Rev. %02d.%02d.%02d BETA %d", RevisionMajor, RevisionMinor, RevisionBuild, RevisionBeta));
    // Kind 10 shows as FSX and every other kind as FS9; a link through FSUIPC adds its name, as in
    // "FS9 FSUIPC".
    Centre(3, Fmt("%s%s", SimulatorKind() == 10 ? "FSX" : "FS9", FsuipcConnected() ? " FSUIPC" : ""));
    // Both files must have been read for the self-test to pass. The result overwrites
    // Profile.DebugMode on each draw, and it has to be settled here because the red line and key 7
    // below depend on it.
    if (Startup.ConfigRead && Startup.AirlineRead) {
        Centre(6, "SELF-TEST OK", ClassWhite);
        Profile.DebugMode = 0;
    } else {
        Centre(6, "SELF-TEST FAIL", ClassWhite);
        Profile.DebugMode = 1;
    }
    // Read once, so that the prompt and key 1 agree within a draw: login is offered only on the
    // ground, while offline mode is open in the air too.
    const int ground = OnGround();
    Centre(11, ground ? "F1 to login or F2 for Offline Mode" : "Press F2 for Offline Mode", ClassBlue);
    if (Profile.DebugMode > 0) Centre(7, "Debug Mode", ClassRed);
    // The log notice uses the same row as the debug line and is added after it.
    if (Startup.LogNotice[0]) Centre(7, Startup.LogNotice, ClassRed);
    Screen.Live = 1;
    Keys(ground, 1, 0, 0, 0, 0, Profile.DebugMode > 0, 0, 0, 1);
}

// Each problem has its own fixed row from 4 to 7, so several can show together without moving one
// another. The checks repeat the start-up results and change nothing; F1 is the key offered for
// trying again.
void PageConfigError() {
    ClearScreen(0);
    AddPlainText(0, 10, "Configuration Error");
    AddPlainText(1, 3, "Your installation is not configured");
    AddPlainText(2, 3, "properly.  The problem(s) is/are:");
    if (!Startup.ConfigRead) AddPlainText(4, 3, "* The Base.cfg file not located");
    // Only the value 1 counts as loaded; any other state reports the airports file as missing.
    if (Airports.Loaded != 1) AddPlainText(5, 3, "* The Airports.cfg file unfound");
    const char* airport = CurrentAirport();
    // A null and an empty airport code are treated alike, and the null test must come first
    // because the second test reads the first character.
    if (!airport || !airport[0]) AddPlainText(6, 3, "* The FDR gauge not installed");
    // Only negative codes are problems; zero and above leave row 7 blank.
    if (Startup.FolderAccess < 0) AddPlainText(7, 3, FolderLine(Startup.FolderAccess));
    AddPlainText(8, 1, "Consult the documentation and correct");
    AddPlainText(9, 1, "this/these problem(s) then try F1.");
    AddDisplayText(11, 9, "F1=Re-initialize", ClassBlue);
    Screen.Live = 0;
    Keys(1, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

// Leaves Screen.Live and the key enables to others, unlike most pages here, which set them after
// drawing.
void PageEmpty(int page) { ClearScreen(page); }

void PageMapMismatch() {
    DrawHeader(0, "Notice", 4);
    Centre(2, "The configuration for this Aircraft:");
    Centre(3, Fmt("'%s.cfg'", Aircraft.Model), ClassWhite);
    // The trailing blanks are part of the layout: they bring each line to 36 characters, so the
    // centred lines share one left edge. An edited line should keep that length.
    static const char* const text[] = {"The load or fuel map does not match ", "the fuel or payload defined in the  ",
                                       "aircraft.cfg file.  Default mapping ", "will be used.  We suggest you should",
                                       "review its load maps located in the ", "Skyhollow\\Aircraft\\Maps folder.     "};
    for (int i = 0; i < 6; ++i) Centre(4 + i, text[i]);
    Centre(11, "F1=Continue", ClassBlue);
    Screen.Live = 0;
    Keys(1, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

void PageWrongAircraft() {
    DrawHeader(0, "Wrong Aircraft", 7);
    Centre(2, Fmt("A/C Type %s Registration %s", Aircraft.Model, Aircraft.AtcId));
    Centre(3, "Has the following in atc_airline:");
    char atcAirline[64];
    // Asks the simulator for the airline text at each draw, so the page shows the aircraft's
    // present value beside the one the airline requires.
    CalcText("(A:ATC AIRLINE, string)", atcAirline, sizeof atcAirline);
    Centre(4, Fmt("'%s'", atcAirline));
    Centre(5, Fmt("To be flown for %s it must be:", Airline.Code));
    // This is the text that atc_airline must hold, quoted so that stray blanks can be seen; the
    // line above names the airline by its code instead.
    Centre(6, Fmt("'%s'", Airline.AtcName));
    static const char* const text[] = {"You must select another airplane, or", "change the atc_airline on this one, or",
                                       "remove the restriction on the airline."};
    Lines(7, 1, text, 3);
    Centre(11, "F9=Exit", ClassBlue);
    Screen.Live = 0;
    Keys(0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
}

void PageWrongAirport() {
    // An open flight decides both the title and the body: with one, the aircraft is away from the
    // departure airport; without one, the airport is not in the database. Either body fills rows 4
    // to 7.
    DrawHeader(0, Startup.OpenFlight ? "Wrong Airport" : "Unknown Airport", 8);
    GetCurrentAirport(0);
    const char* airport = CurrentAirport();
    // A null code is replaced by an empty string, since %s must not be given a null pointer; the
    // brackets then show empty.
    AddPlainText(3, 1, Fmt("The airport at your location (%s),", airport ? airport : ""));
    if (Startup.OpenFlight) {
        AddPlainText(4, 1, "is not the departure airport for your");
        AddPlainText(5, 1, Fmt("current flight, which is %s.  You must", Startup.OpenDeparture));
        AddPlainText(6, 1, "be located at this airport to start or");
        AddPlainText(7, 1, "resume your current flight.");
    } else {
        static const char* const text[] = {"is not in the Airport Database.", "You will need to rebuild or modify the",
                                           "database before you can fly from this", "airport."};
        Lines(4, 1, text, 4);
    }
    Centre(11, "F9=Exit", ClassBlue);
    Screen.Live = 0;
    Keys(0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
}

void PageNotConfigured() {
    DrawHeader(0, "Notice", 9);
    // Set ahead of the branch because the case without a model returns early.
    Screen.Live = 0;
    // Without a model there is no name to build a configuration file from, so this case explains
    // the missing parameter and leaves only key 10 on. With a model, F1 continues on the default
    // file.
    if (!Aircraft.Model[0]) {
        static const char* const top[] = {"This aircraft cannot be used with", "the QORM device because it does not",
                                          "have an aircraft model defined in its",
                                          "configuration (the aircraft.cfg file)"};
        static const char* const bottom[] = {"To fly in this aircraft with the QORM", "you must supply the 'atc_model='",
                                             "parameter in the aircraft.cfg file", "with an aircraft type code."};
        Lines(2, 2, top, 4);
        Lines(7, 2, bottom, 4);
        Keys(0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        return;
    }
    Centre(2, Fmt("This aircraft type: '%s'", Aircraft.Model));
    Centre(3, "is not configured in the database.");
    Centre(4, "A default configuration file:");
    Centre(5, Fmt("'%s.cfg'", Aircraft.Model), ClassWhite);
    Centre(6, "has been created in the folder:");
    Centre(7, "Skyhollow\\Aircraft", ClassWhite);
    Centre(8, "It is recommended that you review");
    Centre(9, "and edit this configuration using");
    Centre(10, "the Skyhollow Administrator program.");
    Centre(11, "F1=Continue", ClassBlue);
    Keys(1, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

void PageFdrLost() {
    ClearScreen(33);
    static const char* const text[] = {"Communication with the FDR in", "this A/C is not operational. Check",
                                       "your documentation and the placement", "of the FDR devices in panel.cfg and",
                                       "reload the A/C and try again."};
    Lines(3, 2, text, 5);
    Screen.Live = 0;
    Keys(0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

// Turns off all ten keys, key 10 included, so no page key leads away; the text asks for the
// aircraft to be loaded again.
void PageNoFdr() {
    ClearScreen(46);
    Centre(1, "Configuration Error", ClassRed);
    static const char* const text[] = {"This ACARS cannot establish a link", "with the Flight Data Recorder",
                                       "gauge, which must be installed in the", "aircraft's panel.cfg file. Consult",
                                       "your installation instructions", "to fix this problem then re-load this",
                                       "aircraft to use it with the ORVO system."};
    Lines(3, 1, text, 7);
    Keys(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void PageFailureTests() {
    ClearScreen(47);
    Centre(1, "Failure Trigger Tests", ClassWhite);
    int row = Pages.FailureRow;
    // An out-of-range row falls back to the first table entry, which keeps the read below inside
    // FailureTable. Only the local copy is corrected; Pages.FailureRow keeps its value.
    if (row < 0 || row >= FailureRows) row = 0;
    // Whole-number division drops the last digit of the table's code: 215 would show as 21.
    const int code = FailureTable[row].Code / 10;
    Centre(4, Fmt("Fault Code: %d", code), ClassWhite);
    // Sent: what the simulator link kept of its last action (code, the
    // engine bits written, the engine number).
    if (Pages.FailureSent)
        Centre(6, Fmt("Sent! Code=%d,%d,%d", LastActionCode(), LastEngineBits(), LastActionValue()), ClassRed);
    else Centre(6, "Pending", ClassBlue);
    Centre(11, "F1=DEC F2=INC F3=NOW F4=FAULT F9=Return", ClassBlue);
    // Keys 1 to 4 and 9 match the prompt on row 11; key 10 is off on this page.
    Keys(1, 1, 1, 1, 0, 0, 0, 0, 1, 0);
}

} // namespace legacy
