#pragma once
// Reporting closed flights to a virtual airline: the Virtual Airline Export
// dialog (158) logs in to the VA's form script once, then posts each closed
// flight not yet exported over its own connection and marks what the VA
// accepted. The Configure Virtual Airline dialog (159) edits the settings
// kept in Config\VADefault.cfg.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/win/dialog.h"

constexpr int VaNameMax = 255;
constexpr int VaSiteMax = 255;
constexpr int VaExportPathMax = 255;
constexpr int VaUserMax = 63;
constexpr int VaPasswordMax = 63;
constexpr int VaSecurePort = 443;
constexpr int VaPlainPort = 80;

// The settings of VADefault.cfg. The password is kept here in the clear for
// the run only; the file holds it protected for the current user.
struct VaSettings {
    char Name[VaNameMax + 1];
    char Site[VaSiteMax + 1];          // host (a leading "http://" removed)
    char Export[VaExportPathMax + 1];  // form script path, no leading "/"
    char User[VaUserMax + 1];
    char Password[VaPasswordMax + 1];
    int Style;                         // 0: result as a word; other: grade and score
    int Port;                          // 80: plain HTTP; anything else: TLS
    // A plain password was read: the next write stores it protected.
    int PlainPasswordRead;
};
extern VaSettings VaConfig;

// The dialogs' state: busy while dialog 158 is open (the Flight Log page's
// "Export" does nothing then), the Configure dialog's open flag, and the
// run's counters.
struct VaExportState {
    int Busy;
    int ConfigureOpen;
    int Saved;
    int AlreadyPresent;
    int ListLine;
};
extern VaExportState VaExport;

win::INT_PTR VaExportProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

// How the export dialog reads its settings and which dialog (from which
// resource module) its "Configure" button opens: this build's unless a
// program of another build sets its own.
struct VaSettingsForm {
    int (*read)();
    win::DLGPROC configure;
    const char* resources;
};
extern VaSettingsForm VaForm;
// What the export reads and writes around the records of Logbook: the
// flight's score (the items left in ScoreSheet), an airport's name and
// place (1 found, -1 not in the table, 0 no table, as CopyAirport answers)
// and the logbook's write (0 written). This build's unless a program of
// another build, whose records it hands over in this build's shape, sets
// its own.
struct VaLogbookForm {
    int (*score)(int index);
    int (*airport)(const char* icao, char* name, int nameSize, double* lat, double* lon);
    int (*store)();
};
extern VaLogbookForm VaLog;
win::INT_PTR ConfigureVaProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// Dialog 159's body with the settings file's writer (1 written): the older
// Administrator writes its own form of VADefault.cfg.
win::INT_PTR ConfigureVaDialog(win::HWND, win::UINT, win::WPARAM, int (*write)());

// Reads Config\VADefault.cfg into VaConfig (defaults for absent keys): 1,
// or -1 when the file cannot be opened.
int ReadVaDefaults();
// The same over a text in memory (what the file reader and its fuzz target
// parse); a protected password that does not open for this user is empty.
void ParseVaDefaults(const char* text, size_t size, VaSettings* out);
// Writes VaConfig to Config\VADefault.cfg whole (password protected): 1
// written, 0 not.
int WriteVaDefaults();
// The password as the file stores it: protected for the current user, in
// hexadecimal ("" for an empty one). 1, or 0 when it could not be protected.
int StoredVaPassword(const char* plain, std::string* stored);

// Resets the settings and the dialogs' state (program start, tests).
void ResetVaExport();

// ---------------------------------------------------------------- the VA's protocol

// The units the VA asks for in its login reply (each 0 when not named):
// weight 0 kg, other lb; distance 0 km, 1 sm, 2 nm; liquid 0 litres, 1
// gallons, 2 kg, 3 lb; speed 0 km/h, 1 knots; altitude 0 metres, 1 feet.
struct VaUnits {
    int Weight;
    int Distance;
    int Liquid;
    int Speed;
    int Altitude;
};

// A form value as it is, but for the bytes that would end a field or
// start an escape: "&", "=" and "%" as "%26", "%3D" and "%25".
void VaEncode(const char* text, std::string* out);
// A score item's text: the same, and every blank as "+".
void VaEncodeScoreText(const char* text, std::string* out);

// The login's form body for a user and password.
std::string VaLoginBody(const char* user, const char* password);
// The flight post's body for logbook record index: the user and password
// of VaConfig, then the flight's fields in the units asked for (the
// airports' names and their distance in nm given). 0 for no such record.
int VaFlightBody(int index, const VaUnits& units, const char* departureName, const char* arrivalName,
                 int distance, std::string* body);

// The login reply: its units and welcome lines.
constexpr int VaLoginAccepted = 1;
constexpr int VaLoginNothing = 0;    // nothing came
constexpr int VaLoginUnknown = -1;   // no "#Answer#"
constexpr int VaLoginRefused = -2;   // an answer without "connected"
int ParseVaLogin(const char* reply, VaUnits* units, std::vector<std::string>* welcome);

// A flight post's reply: the answer text (from "#Answer#" to its first ";",
// at most 3071 characters, or the note that none came) in answer (size
// bytes, always terminated) and the verdict.
constexpr int VaAnswerRefused = 0;
constexpr int VaAnswerSaved = 1;
constexpr int VaAnswerAlreadyPresent = 2;
int ParseVaAnswer(const char* reply, char* answer, size_t size);
