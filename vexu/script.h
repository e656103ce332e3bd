#pragma once
// Unattended input for the device program: keys to press, text to type,
// clicks, frames to save and the end of the run, each at an engine cycle.
// One step a line, "<cycle> <command> [arguments]", from --script <file>
// or --do "<step>; <step>":
//   120 key ON            presses device keys by their face labels
//   200 type KSEA         types characters on the keyboard
//   210 click 60 75       a click at window coordinates
//   300 frame selftest    saves <frames>/00000300-selftest.png and .txt, prints the grid
//   300 frame selftest -1 the same, meant to show page -1: when the device
//                         shows another, the frame is named after that page
//   900 quit              closes the window
#include <string>
#include <vector>

struct ScriptStep {
    int cycle;
    std::string command;
    std::vector<std::string> args;
};

struct ScriptState {
    std::vector<ScriptStep> steps;   // in cycle order
    size_t next = 0;
    std::string framesFolder;        // host folder; "" keeps frames in memory only
    int frameEvery = 0;              // also a frame every that many cycles
    int lastCycle = -1;
    bool printGrid = true;
    std::vector<std::string> saved;  // names of the frames written
    int lastPage = -1000;            // the page last noted in pages.txt
    std::string lastTitle;
};
constexpr int kAnyPage = -1000;
extern ScriptState Script;

// Parses steps; false (and a message in error) for a line it cannot read.
bool ParseScript(const std::string& text, std::string* error);
// The index of a device key by its face label ("ON", "L1", "A", "SP", ...), -1 none.
int KeyByLabel(const std::string& label);
// The scenario's device steps (simhost's `key` and `type`): a connection of
// their own to the simulator, polled at every tick. False when there is no
// simulator to open it on.
bool OpenScenarioInput();
void PollScenarioInput();
void CloseScenarioInput();
// Reads what the host has sent the input link (each lock-step frame).
void ReadScenarioInput();
// Takes the scenario's device steps, then runs the script's steps due at the
// current engine cycle (the shell's AfterTick).
void RunScriptTick();
// Paints the window and writes its frame and its screen's text grid, as
// <frames>/<cycle, 8 digits>-<name>.png and .txt, with a line in
// <frames>/frames.txt: the file's stem, the page shown and its title. A frame
// meant to show expectPage that shows another is named after the page shown.
bool SaveFrame(const std::string& name, int expectPage = kAnyPage);
// The page the device shows, and its title (the top row's first text).
int ShownPage(std::string* title);
// Adds a line to <frames>/pages.txt when the page shown has changed: the
// cycle, the page and its title.
void NotePageReached();
// The device screen as text, one line per row.
std::string ScreenGrid();
