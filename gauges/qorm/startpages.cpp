// The pages before a flight exists or when the installation, aircraft or
// airport is not usable: the start page, configuration error, notices,
// wrong aircraft and airport, the recorder link failures, the pilot choice,
// the failure trigger tests and the exit confirmation.
#include <cstdio>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/device/actions.h"
#include "engine/device/pages.h"
#include "engine/device/selftest.h"
#include "engine/persistence/flightsave.h"
#include "engine/persistence/savecheck.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/emergency.h"
#include "engine/state/failures.h"
#include "engine/state/flightinit.h"
#include "engine/state/folders.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/state/commpages.h"
#include "engine/world/airports.h"
#include "gauges/qorm/screen.h"

namespace qorm {

namespace {

// The airline file's DISPLAYNAME as it stands (empty when the file has none).
const char* AirlineTitle() { return Airline.DisplayName; }

// Each part is zero-padded to two digits, so parts 4, 2 and 11 would read "S/W Rev. 04.02.11".
void RevisionLine(int row) {
    Centre(row, ColourGreen, "S/W Rev. %02d.%02d.%02d", SoftwareRevision[0], SoftwareRevision[1], SoftwareRevision[2]);
}

// Puts rows[i] on row firstRow + i, all at one column, where -1 centres each line by itself. The
// count is taken as given: it must not exceed the array, and firstRow + count must stay within the
// screen's 12 rows.
void Lines(int firstRow, int column, int colour, const char* const* rows, int count) {
    for (int i = 0; i < count; ++i) AddDisplayText(firstRow + i, column, rows[i], colour);
}

// ------------------------------------------------------------ page -3

void DrawLogOutOfDate() {
    ClearScreen(-3);
    // The name goes through "%s" because it comes from a file: used as the format itself, a
    // percent sign in it would be read as a conversion.
    Centre(0, ColourGreen, "%s", AirlineTitle());
    RevisionLine(2);
    static const char* const rows[] = {"Your flight log is out of date.", "Run the log conversion utility",
                                       "provided with the latest update,", "then press the RST key or restart",
                                       "your flight."};
    Lines(5, 6, ColourGreen, rows, 5);
    Keys({10});
    Live(0);
}

// ------------------------------------------------------------ page -2

void DrawPilotChoice() {
    ClearScreen(-2);
    Centre(0, ColourGreen, "Select Pilot for this Mission");
    // Brings the count into 0..PilotMax before it bounds the loop, so a negative or oversized
    // value cannot drive the index into Pilots.Pilots.
    const int count = Pilots.Count < 0 ? 0 : (Pilots.Count > PilotMax ? PilotMax : Pilots.Count);
    // F1 and F2 are set from the start, which is why the loop adds bits from pilot 3 on. Five
    // pilots give F1 to F5 plus F9 and F10, a mask of 1598.
    unsigned mask = F(1) | F(2) | F(9) | F(10);
    // F9 and F10 return and restart, so only eight pilots have a key.
    for (int n = 1; n <= count && n <= 8; ++n) {
        // The name field may be filled to its last byte with no terminator. The local copy is one
        // byte longer than the field, so there is room for the terminator in that case too.
        char name[sizeof Pilots.Pilots[0].Name + 1];
        // strnlen stops at the field size, where strlen would run on past a name that has no
        // terminator.
        const size_t len = strnlen(Pilots.Pilots[n - 1].Name, sizeof Pilots.Pilots[0].Name);
        std::memcpy(name, Pilots.Pilots[n - 1].Name, len);
        name[len] = '\0';
        // Pilot n stands on row n + 1, so pilots 1 to 8 take rows 2 to 9 below the title. The
        // number shown is also the function key that the mask enables.
        Text(n + 1, 5, ColourGreen, "F%d=%s", n, name);
        if (n >= 3 && n <= 8) mask |= F(n);
    }
    KeyMask(mask);
    Live(0);
}

// ------------------------------------------------------------ page -1

void DrawStartPage() {
    ClearScreen(-1);
    Centre(0, ColourGreen, "%s", AirlineTitle());
    RevisionLine(2);
    // Either field holding 10 is enough. P3dVersion is looked at only in that case; otherwise the
    // line says FS9 whatever it holds.
    const bool simConnect = Sim.SimVersion == 10 || Sim.InterfaceKind == 10;
    Centre(3, ColourGreen, "%s%s", simConnect ? (Sim.P3dVersion ? "Prepar3d" : "FSX") : "FS9",
           SimLink.FsuipcOpen ? " FSUIPC" : "");

    // Both the configuration and the airline must be loaded; one of them alone still shows
    // SELF-TEST FAIL.
    const bool passed = Folders.ConfigLoaded && Airline.Loaded;
    Centre(6, ColourWhite, passed ? "SELF-TEST OK" : "SELF-TEST FAIL");
    // Drawing this page writes engine state: debug mode is set again from the self-test on every
    // render, replacing any earlier value. It must come before the "Debug Mode" line and the F7
    // bit below, which read it.
    Profile.DebugMode = passed ? 0 : 1;

    if (Adapters.InterfaceLabel[0]) Centre(9, ColourWhite, "<%s>", Adapters.InterfaceLabel);
    if (CommPages.RestoredDeviceFlight) Centre(9, ColourWhite, "[USE THE VEXU]");
    if (CommPages.RestoreResultText[0]) Centre(9, ColourWhite, "%s", CommPages.RestoreResultText);

    const bool onGround = Monitor.OnGround == 1;
    // The save check runs once per render and its result is kept, so the menu text and the F4 bit
    // agree. Only a result of exactly 1 counts as a save.
    const bool saved = CheckForSave() == 1;
    // The default covers being off the ground with no save. F1 is offered only on the ground and
    // F4 only with a save, which makes four menu texts in all; F2 is in each of them.
    const char* menu = "Press F2 for Offline Mode";
    if (onGround && saved) menu = "F1=Login  F2=Offline  F4=Restore";
    else if (onGround) menu = "F1 to login or F2 for Offline Mode";
    else if (saved) menu = "F2=Offline  F4=Restore";
    Centre(11, ColourBlue, "%s", menu);

    // A result of 2 or more offers the airport choice, and the same flag later enables F3, so the
    // prompt and the key appear together.
    const bool choice = GetCurrentAirport(0) >= 2;
    if (choice) Centre(10, ColourBlue, "Press F3 to Select Airport");
    if (Profile.DebugMode) Centre(7, ColourRed, "Debug Mode");
    if (CommPages.LogbookTextNotice[0]) Centre(7, ColourRed, "%s", CommPages.LogbookTextNotice);

    // The mask is built from the same flags as the texts above, and a change to one needs the
    // other. On the ground with a save, no airport choice and a passed self-test, it holds F1, F2,
    // F4 and F10, which is 1046. F7 has no prompt in the menu line and is enabled only in debug
    // mode.
    unsigned mask = F(2) | F(10);
    if (onGround) mask |= F(1);
    if (choice) mask |= F(3);
    if (saved) mask |= F(4);
    if (Profile.DebugMode) mask |= F(7);
    KeyMask(mask);
    // The page is live because ground contact, the save and the airport can change while it is
    // shown; a static page would keep an old menu and old keys until something else rendered it.
    Live(1);
}

// Turns a failed RestoreFlight result into the text for row 9. StartPageAction treats 1 and -6 as
// success and does not pass them here; any other unlisted code, 0 included, gets the general text.
const char* RestoreText(int r) {
    switch (r) {
    case -1: return "NO SAVE FILE FOUND";
    case -2: return "LAT/LONG MISMATCH";
    case -3: return "ALTITUDE MISMATCH";
    case -4: return "WRONG VERSION";
    case -5: return "INCORRECT SAVE FORMAT";
    default: return "DATA NOT RESTORED";
    }
}

// F4 restores the saved flight, F7 opens the failure trigger tests; the
// rest is the start page's own action.
void StartPageAction(int code) {
    if (code == 4) {
        const int r = RestoreFlight(1);
        // A save of the previous format is restored as well.
        if (r == 1 || r == -6) {
            // Clears the message of an earlier failed attempt before rendering, or the start page
            // would still show it after a restore that worked.
            CommPages.RestoreResultText[0] = '\0';
            RenderPage();
            return;
        }
        // The reason is stored instead of drawn, since RenderPage builds the item list anew and
        // DrawStartPage picks the text up from here. In this routine only a successful restore
        // clears it.
        scpy(CommPages.RestoreResultText, sizeof CommPages.RestoreResultText, RestoreText(r));
        RenderPage();
        return;
    }
    if (code == 7) {
        // The page has to change before the render, because RenderPage draws whichever page is
        // current.
        SetPage(47);
        RenderPage();
        return;
    }
    // The start page registers its own routine, so the engine's action for the page is not used by
    // default. Codes not handled above must be passed on here, or F1, F2 and F3 would do nothing.
    SelfTestAction(code);
}

// ------------------------------------------------------------ page 0

const char* PermissionLine(int code) {
    static const char* const lines[4][4] = {
        {"* Permissions in Config folder (w)", "* Permissions in Config folder (rn)",
         "* Permissions in Config folder (r)", "* Permissions in Config folder (d)"},
        {"* Permissions your Logs folder (w)", "* Permissions your Logs folder (rn)",
         "* Permissions your Logs folder (r)", "* Permissions your Logs folder (d)"},
        {"* Permissions - Airlines folder (w)", "* Permissions - Airlines folder (rn)",
         "* Permissions - Airlines folder (r)", "* Permissions - Airlines folder (d)"},
        {"* Permissions - Aircraft folder (w)", "* Permissions - Aircraft folder (rn)",
         "* Permissions - Aircraft folder (r)", "* Permissions - Aircraft folder (d)"},
    };
    // Undoes the encoding -1 - (10 k + t), with k the folder row and t the test column. Code -24
    // gives 23, so folder 2 and test 3: "* Permissions - Airlines folder (d)".
    const int v = -1 - code;   // 10 k + t
    const int folder = v / 10, test = v % 10;
    // The v >= 0 test is needed as well as the upper limits: code 0 gives v = -1, whose remainder
    // is -1 and would index before the row. Codes outside the table, such as -15 (test 4) or -41
    // (folder 4), get the general line.
    if (v >= 0 && folder < 4 && test < 4) return lines[folder][test];
    return "* Permissions in the Skyhollow Folder";
}

// "* <file>: <why>" at column 3 when the row holds it (as wide as the
// page's widest line), else "* <file> cannot be read": the whole reason is
// on the terminal and in the log.
void RefusedFileRow(int row, const char* file, const char* why) {
    char line[96];
    std::snprintf(line, sizeof line, "* %s: %s", file, why);
    // The limit is 35 characters, which from column 3 still fits the 40 columns. "* Options.cfg: "
    // uses 15, leaving 20 for the reason. A reason cut short by the 96-byte buffer is still over
    // the limit, so it is replaced too and never shown half finished.
    if (std::strlen(line) > std::strlen("Your installation is not configured"))
        std::snprintf(line, sizeof line, "* %s cannot be read", file);
    AddDisplayText(row, 3, line, ColourGreen);
}

// Each kind of problem has its own fixed row from 3 to 7, so several can show together and the row
// of an absent one stays blank. F1 tries the initialisation again.
void DrawConfigurationError() {
    ClearScreen(0);
    AddDisplayText(0, 10, "Configuration Error", ColourGreen);
    AddDisplayText(1, 3, "Your installation is not configured", ColourGreen);
    AddDisplayText(2, 3, "properly.  The problem(s) is/are:", ColourGreen);
    const bool airports = AirportTable.Count > 0;
    // A file that is there but cannot be read says so, and why.
    if (Options.OptionsFileUnreadable) RefusedFileRow(3, "Options.cfg", Options.OptionsFileError);
    // An unreadable Profile.cfg is tested first and takes row 4, so the missing Base.cfg message
    // appears only when that is not the cause already given.
    if (Folders.ProfileFileUnreadable)
        RefusedFileRow(4, "Profile.cfg", Folders.ProfileFileError);
    else if (!Folders.ConfigLoaded)
        AddDisplayText(4, 3, "* Base.cfg file not found", ColourGreen);
    // The current airport is tested only when the airport table has entries; with an empty table
    // just the missing file is reported.
    if (!airports) AddDisplayText(5, 3, "* Airports.cfg file not found", ColourGreen);
    else if (!CurrentAirport.Icao[0]) AddDisplayText(6, 3, "* FDR gauge not installed", ColourGreen);
    // Only negative results are failures, and they are the only values PermissionLine can decode.
    if (FlightInit.FolderAccessResult < 0)
        AddDisplayText(7, 3, PermissionLine(FlightInit.FolderAccessResult), ColourGreen);
    AddDisplayText(8, 1, "Consult the documentation and correct", ColourGreen);
    AddDisplayText(9, 1, "this/these problem(s) then try F1.", ColourGreen);
    AddDisplayText(11, 9, "F1=Re-initialize", ColourBlue);
    Keys({1, 10});
    Live(0);
}

// ------------------------------------------------------------ pages 2, 3

void DrawBlank2() { ClearScreen(2); }
void DrawBlank3() { ClearScreen(3); }

// ------------------------------------------------------------ page 4

void DrawMapNotice() {
    DrawPageHeader("Notice", 9);
    Centre(2, ColourGreen, "The configuration for this Aircraft:");
    Centre(3, ColourWhite, "'%s.cfg'", Aircraft.Type);
    // The trailing spaces are deliberate padding: they bring all six lines to 36 characters, so
    // that centring by length gives the block one straight left edge. Keep the widths equal when
    // editing the text.
    static const char* const rows[] = {"The load or fuel map does not match ", "the fuel or payload defined in the  ",
                                       "aircraft.cfg file.  Default mapping ", "will be used.  We suggest you should",
                                       "review its load maps located in the ", "Skyhollow\\Aircraft\\Maps folder.     "};
    Lines(4, -1, ColourGreen, rows, 6);
    Centre(11, ColourBlue, "F1=Continue");
    Keys({1, 10});
    Live(0);
}

// ------------------------------------------------------------ page 7

void DrawWrongAircraft() {
    DrawPageHeader("Wrong Aircraft", 7);
    Centre(2, ColourGreen, "A/C Type %s Registration %s", Plane.PlaneModel, Plane.PlaneRegistration);
    Centre(3, ColourGreen, "Has the following in atc_airline:");
    // Starts empty so that the row shows '' if the call below leaves the buffer untouched.
    char atc[256] = "";
    GetAVar("(A:ATC AIRLINE, string)", nullptr, nullptr, atc);
    Centre(4, ColourGreen, "'%s'", atc);
    Centre(5, ColourGreen, "To be flown for %s it must be:", Airline.Name);
    // This is the value the airline expects, shown in the same quotes as the aircraft's own value
    // on row 4, so the two can be compared character by character. The page only explains the
    // mismatch and does not test for it.
    Centre(6, ColourGreen, "'%s'", Airline.AtcName);
    static const char* const rows[] = {"You must select another airplane, or", "change the atc_airline on this one, or",
                                       "remove the restriction on the airline."};
    Lines(7, 1, ColourGreen, rows, 3);
    Centre(11, ColourBlue, "F9=Return");
    Keys({9, 10});
    Live(0);
}

// ------------------------------------------------------------ page 8

void DrawWrongAirport() {
    // A flight counts only with both a positive number and a departure airport. Without them there
    // is nothing to compare the location with, so the page speaks of an unknown airport instead.
    const bool flight = CurrentFlight.FlightNumber > 0 && CurrentFlight.Departure[0];
    // The result is dropped here; the call stands ahead of the line that prints
    // CurrentAirport.Icao.
    GetCurrentAirport(0);
    DrawPageHeader(flight ? "Wrong Airport" : "Unknown Airport", 8);
    // This sentence is shared and ends in one of two ways from row 4 on, so a change of wording
    // here must suit both branches.
    Text(3, 1, ColourGreen, "The airport at your location (%s),", CurrentAirport.Icao);
    if (flight) {
        AddDisplayText(4, 1, "is not the departure airport for your", ColourGreen);
        Text(5, 1, ColourGreen, "current flight, which is %s.  You must", CurrentFlight.Departure);
        AddDisplayText(6, 1, "be located at this airport to start or", ColourGreen);
        AddDisplayText(7, 1, "resume your current flight.", ColourGreen);
    } else {
        static const char* const rows[] = {"is not in the Airport Database.", "You will need to rebuild or modify the",
                                           "database before you can fly from this", "airport."};
        Lines(4, 1, ColourGreen, rows, 4);
    }
    Centre(11, ColourBlue, "F9=Return");
    Keys({9, 10});
    Live(0);
}

// ------------------------------------------------------------ page 9

void DrawConfigNotice() {
    DrawPageHeader("Notice", 9);
    // Without a type there is no name for a default configuration file, so this form of the page
    // explains what to add and returns early. It offers no F1=Continue and leaves only F10
    // enabled.
    if (!Aircraft.Type[0]) {
        static const char* const rows[] = {"This aircraft cannot be used with", "the QORM device because it does not",
                                           "have an aircraft model defined in its",
                                           "configuration (the aircraft.cfg file)"};
        static const char* const more[] = {"To fly in this aircraft with the QORM", "you must supply the 'atc_model='",
                                           "parameter in the aircraft.cfg file", "with an aircraft type code."};
        // The two blocks fill rows 2 to 5 and 7 to 10, with row 6 left blank between them.
        Lines(2, 2, ColourGreen, rows, 4);
        Lines(7, 2, ColourGreen, more, 4);
        Keys({10});
        Live(0);
        return;
    }
    Centre(2, ColourGreen, "This aircraft type: '%s'", Aircraft.Type);
    Centre(3, ColourGreen, "is not configured in the database.");
    Centre(4, ColourGreen, "A default configuration file:");
    Centre(5, ColourWhite, "'%s.cfg'", Aircraft.Type);
    Centre(6, ColourGreen, "has been created in the folder:");
    Centre(7, ColourWhite, "Skyhollow\\Aircraft");
    static const char* const rows[] = {"It is recommended that you review", "and edit this configuration using",
                                       "the Skyhollow Administrator program."};
    Lines(8, -1, ColourGreen, rows, 3);
    Centre(11, ColourBlue, "F1=Continue");
    Keys({1, 10});
    Live(0);
}

// ------------------------------------------------------------ pages 33, 46

void DrawLinkFailure() {
    ClearScreen(33);
    static const char* const rows[] = {"Communication with the FDR in", "this A/C is not operational. Check",
                                       "your documentation and the placement", "of the FDR devices in panel.cfg and",
                                       "reload the A/C and try again."};
    Lines(3, 2, ColourGreen, rows, 5);
    Keys({10});
    Live(0);
}

// Unlike page 33, which keeps F10, this page ends with an empty mask and disables all of F1 to
// F10. The power flag is not part of the mask and is kept.
void DrawGaugeLinkError() {
    ClearScreen(46);
    Centre(1, ColourRed, "Configuration Error");
    static const char* const rows[] = {"This ACARS cannot establish a link", "with the Flight Data Recorder",
                                       "gauge, which must be installed in the", "aircraft's panel.cfg file. Consult",
                                       "your installation instructions", "to fix this problem then re-load this",
                                       "aircraft to use it with the ORVO system."};
    Lines(3, 1, ColourGreen, rows, 7);
    KeyMask(0);
}

// ------------------------------------------------------------ page 47

void DrawFailureTriggerTests() {
    ClearScreen(47);
    Centre(1, ColourWhite, "Failure Trigger Tests");
    int i = FailureTest.FailureTestIndex;
    // An index outside the table falls back to row 0 for the display only; FailureTestIndex itself
    // is not corrected.
    if (i < 0 || i >= FailureRowCount) i = 0;
    // The division drops the last decimal digit of the combined value, so 1234 would show as 123.
    Centre(4, ColourWhite, "Fault Code: %d", FailureTable[i].CodeAndChannels / 10);
    // Once the test is sent, the three numbers come from SimWrites, which holds the last action
    // written, and not from the table row shown above.
    if (FailureTest.FailureTestSent == 0) Centre(6, ColourBlue, "Pending");
    else Centre(6, ColourRed, "Sent! Code=%d,%d,%d", SimWrites.LastActionCode, SimWrites.LastActionNumber,
                SimWrites.LastEngineBits);
    // At 39 characters this line is exactly as long as an item may be; one more character would be
    // cut.
    Centre(11, ColourBlue, "F1=DEC F2=INC F3=NOW F4=FAULT F9=Return");
    Keys({1, 2, 3, 4, 9});
}

// ------------------------------------------------------------ page 68

void DrawConfirmExit() {
    DrawPageHeader("Confirm Exit", 68);
    // Shows the page that was left, not the number of this one, so the pilot can see which page F1
    // would exit and F9 return to.
    Centre(5, ColourGreen, "Confirm Exit from Page %d", DeviceShell.PreviousPage);
    Centre(11, ColourBlue, "F1=Exit Page   F9=Return to Page");
    Keys({1, 9});
    Live(0);
}

// Only page -1 has its own action routine. A new page needs a row here, with a number that no
// other file registers.
const PageRow Rows[] = {
    {-3, DrawLogOutOfDate, nullptr},
    {-2, DrawPilotChoice, nullptr},
    {-1, DrawStartPage, StartPageAction},
    {0, DrawConfigurationError, nullptr},
    {2, DrawBlank2, nullptr},
    {3, DrawBlank3, nullptr},
    {4, DrawMapNotice, nullptr},
    {7, DrawWrongAircraft, nullptr},
    {8, DrawWrongAirport, nullptr},
    {9, DrawConfigNotice, nullptr},
    {33, DrawLinkFailure, nullptr},
    {46, DrawGaugeLinkError, nullptr},
    {47, DrawFailureTriggerTests, nullptr},
    {68, DrawConfirmExit, nullptr},
};
// Constructing this object at start-up is what enters the rows in the page table, though nothing
// refers to it by name. The row count comes from the array type, so adding a row needs no other
// change.
const PageRegistration Registered(Rows);

} // namespace

} // namespace qorm
