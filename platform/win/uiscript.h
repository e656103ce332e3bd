#pragma once
// The user-interface script: one set of steps that tests, programs
// (--ui-script <file>, --ui "<step>; <step>") and simhost's `ui` step use to
// drive dialogs and property sheets as a user would.
//
// Steps run from the message loop (window.h's UI driver), one each time the
// queue has run dry, so every step sees what the previous one caused. A
// control is named by its id (1001) or its text ("OK", the "&" of a
// mnemonic left out, any case); it is looked for in the current dialog (the
// one the last `dialog` step waited for, else the newest one shown and
// enabled) and, for a sheet, in its page on show first. "#" starts a
// comment, except before a digit ("#2", an index).
//
//   dialog <"caption"|name> [<seconds>]  wait until that dialog (caption, or
//                                 template name like 162) is shown and
//                                 enabled; 10 s of clock at most
//   type <ctl> "<text>"           type into a control (it gets the focus)
//   set <ctl> "<text>"            replace an edit's text by typing
//   click <ctl> [shift]           click a control, SHIFT held when asked
//   check <ctl> / uncheck <ctl>   click a check box or radio button into that state
//   select <ctl> <"text"|#index>  a combo or list-box entry, a list-view row
//   row <ctl> <"text"|#index> [shift] [double]   click a list-view row
//   column <ctl> <"text"|#index>  click a list-view column header
//   slider <ctl> <position>       move a trackbar
//   tab <"title"|#index>          bring a sheet's page to the front
//   apply | ok | cancel           press the button (a sheet's Apply, OK, Cancel)
//   close                         the system menu's Close
//   key <ctl> enter|escape|tab|space|left|right   a key to a control
//   answer <answer>               queue an answer for a message box or chooser
//   expect <ctl> "<text>"|enabled|disabled|checked|unchecked|shown|hidden
//   frame <name>                  print the dialog's dump; with a frames
//                                 folder also <name>.png and <name>.txt
//   layout <name>                 <name>.layout in the frames folder: the
//                                 dialog's control table as drawn (DialogLayout)
//   wait <ms>                     let the clock run
//
// A step that names a control or dialog that is not there, or an expect
// that does not hold, stops the script with "ui script: line <n>: <what>"
// on stderr and posts WM_QUIT with code 1. Steps given on one line with ";"
// between are numbered from 1 in that order.
#include <string>
#include <vector>

namespace win {

struct UiStep {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::vector<bool> quoted;
};

// Reads steps: one a line, or with `semicolons` one list with ";" between.
// Lines are numbered from firstLine. False with *error "line <n>: <what>"
// for a bad step (an unknown verb, missing words); *out keeps the steps
// read before it.
// With oneLine every step keeps firstLine (a scenario's `ui` line).
bool ParseUiScript(const std::string& text, bool semicolons, int firstLine, std::vector<UiStep>* out,
                   std::string* error, bool oneLine = false);
// Adds steps to the running script (starting it when there is none).
bool AddUiScript(const std::string& text, bool semicolons, int firstLine, std::string* error, bool oneLine = false);
// For a host loop that does not wait in GetMessage (simhost's frames): runs
// what is queued and the steps that can run now, until one waits.
void RunUiScriptPending();
bool LoadUiScriptFile(const std::string& hostPath, std::string* error);
// Where `frame` steps write (a host folder); "" prints only. The setting
// --ui-frames / SKH_UI_FRAMES gives it to programs.
void SetUiFramesFolder(const std::string& hostFolder);

size_t PendingUiSteps();
bool UiScriptFailed();
std::string UiScriptError();     // "line <n>: <what>", "" when none
int UiScriptErrorLine();
std::string UiScriptErrorMessage();  // <what> alone
// Tests: forgets the script, its error and the frames folder, and takes the
// driver off the loop.
void ResetUiScript();

} // namespace win
