#pragma once
// Dialogs of the headless windows, built from templates of our own.
//
// A template is a text file, resources/dialogs/<module>/<name>.dlg, where
// <module> is the resource module's folder name (ResourceModule("admin") ->
// dialogs/admin/) and <name> the dialog's id ("157") or its name
// ("PrintDlgBox"). Lines ("#" starts a comment):
//
//   caption "Flight Dispatch"          the title (may be "")
//   size 320 200                       the client area, dialog units
//   at 40 30                           top-left on the screen (else centred)
//   font 8 "MS Sans Serif"             kept and reported; drawing uses the built-in font
//   style caption sysmenu              window styles: caption sysmenu popup child
//                                      visible disabled modalframe center
//   <kind> <id> "<text>" <x> <y> <w> <h> [style ...]
//
// A control's kind is one of static, groupbox, button, defbutton, checkbox,
// radio, edit, combo, listbox, listview, trackbar, progress; its styles are
// words: disabled hidden group tabstop, and by kind center right (static),
// multiline readonly number password autohscroll (edit), sort (combo,
// list box), notify multiple (list box), singlesel showselalways (list
// view). Ids run from -1 (static texts nobody reads) to 65535.
//
// Every size and place of a template is in dialog units, turned into pixels
// as Windows turns them, by the dialog font's average character size: a
// horizontal unit is a quarter of its average width, a vertical one an
// eighth of its height. A drop-down combo box's height is that of its
// dropped list; closed, it is one line high.
//
// A missing template makes DialogBoxParam return -1 and CreateDialogParam
// null, as on Windows, and is reported once on stderr; a bad one the same,
// naming its line. A control asked for by id that the dialog does not have
// is reported once per dialog and id ("[dialog] 162: no control 1005").
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/controls.h"

namespace win {

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// A template by id, in the form the real calls take it.
inline const char* MAKEINTRESOURCE(int id) { return reinterpret_cast<const char*>(uintptr_t(uint16_t(id))); }
inline bool IS_INTRESOURCE(const char* name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }

constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x800;

// Window extra bytes of a dialog: the message result, the procedure, and
// the program's own value.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = 8;
constexpr int DWLP_USER = 16;

constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT MF_BYCOMMAND = 0x0;
constexpr UINT MF_ENABLED = 0x0;
constexpr UINT MF_GRAYED = 0x1;
constexpr UINT MF_DISABLED = 0x2;

// ---- Templates -------------------------------------------------------------
struct DialogControlTemplate {
    std::string kind;      // as written: "edit", "radio", ...
    std::string className; // the window class: "Edit", "Button", ...
    int id = 0;
    std::string text;
    int x = 0, y = 0, w = 0, h = 0;
    DWORD style = 0;
};
struct DialogTemplate {
    std::string name;      // "162", "PrintDlgBox"
    std::string caption;
    int width = 200, height = 100;
    bool placed = false;
    int x = 0, y = 0;
    int fontPoints = 8;
    std::string fontFace = "MS Sans Serif";
    DWORD style = 0;
    // Sizes and places already in pixels (a frame the stand-in builds in
    // code, such as a property sheet's); else in dialog units.
    bool pixels = false;
    std::vector<DialogControlTemplate> controls;
};
constexpr size_t kMaxTemplateControls = 512;
// Reads a template's text. On a bad line returns false with *error
// "line <n>: <what>". At most kMaxTemplateControls controls; texts at most
// 1023 characters; rectangles inside 0..16384.
bool ParseDialogTemplate(const std::string& text, DialogTemplate* out, std::string* error);
// The template file of a module and name (id or text), read and parsed.
bool LoadDialogTemplate(HINSTANCE module, const char* name, DialogTemplate* out, std::string* error);
std::string DialogTemplatePath(HINSTANCE module, const char* name); // host path
// The dialog font's base units: its average character width and height.
SIZE DialogBaseUnits();
// Dialog units to pixels, as MapDialogRect maps them.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
// A template in dialog units turned into one in pixels (no change to one
// already in pixels).
void DialogTemplateToPixels(DialogTemplate* t);
BOOL MapDialogRect(HWND dialog, RECT* r);
// The closed height of a drop-down combo box drawn in the dialog font.
int ComboFieldHeight();

// ---- Running dialogs -------------------------------------------------------
// Modal: the owner is disabled, the dialog shown, and its own loop runs
// until EndDialog; returns EndDialog's value, -1 when the template is
// missing or bad. When nothing more can happen (no script step, no timer,
// nothing queued) the dialog is closed as a user closing it would (WM_CLOSE,
// then IDCANCEL) and that is reported. A WM_QUIT taken by the loop ends the
// dialog with 0 and is posted again for the program's loop.
INT_PTR DialogBoxParam(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBox(HINSTANCE module, const char* name, HWND owner, DLGPROC proc);
// Modeless: shown when its template says visible; the program's loop
// passes its messages through IsDialogMessage.
HWND CreateDialogParam(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialog(HINSTANCE module, const char* name, HWND owner, DLGPROC proc);
BOOL EndDialog(HWND dialog, INT_PTR result);
// Enter presses the default button (IDOK unless a defbutton says
// otherwise), Escape Cancel, Tab moves the focus; anything else for the
// dialog is translated and dispatched. False for a message of another
// window.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

BOOL SetDlgItemText(HWND dialog, int id, const char* text);
// Copies at most size-1 characters and always terminates; size <= 0
// writes nothing. Returns the length copied.
UINT GetDlgItemText(HWND dialog, int id, char* out, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The leading blanks skipped, an optional '-' when signed, then digits to
// the end; *ok 0 (and 0 returned) for anything else or an overflow.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// The system menu: its handle stands for the window; only the Close entry
// (SC_CLOSE) is kept. A greyed Close makes WM_SYSCOMMAND SC_CLOSE do
// nothing, as the greyed entry and caption button do.
HMENU GetSystemMenu(HWND window, BOOL revert);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags); // the previous state, -1 for no such entry
bool SystemCloseEnabled(HWND window);

// ---- For property sheets, scripts, frames and tests ------------------------
// Makes a dialog from a template already read: a child dialog (a sheet's
// page) when `child` is set.
HWND CreateDialogFromTemplate(const DialogTemplate& t, HINSTANCE module, HWND owner, DLGPROC proc, LPARAM param,
                              bool child);
// Runs the modal loop of a dialog made with CreateDialogFromTemplate, as
// DialogBoxParam does (owner disabled, shown, EndDialog's value back).
INT_PTR RunModalDialog(HWND dialog, HWND owner);
// Top-level dialogs and sheets, oldest first, shown or not.
std::vector<HWND> OpenDialogs();
bool IsDialog(HWND window);
std::string DialogName(HWND dialog);  // its template's name ("162"), "" for a sheet
bool DialogIsModalRunning(HWND dialog);
// Paints what is pending in the dialog's tree, then writes the stable text
// dump: the dialog line ("dialog 162 \"Caption\""), then each control's
// ControlDump indented by two, child dialogs (a sheet's pages) nested, and
// the tooltips the dialog owns.
std::string DialogDump(HWND dialog);
// The control table of a dialog as drawn, for layout checks: the screen
// line ("screen <w> <h>"), the window line ("window <x> <y> <w> <h>", outer
// rectangle on the screen, then the client size), one line per control
// ("control <dialog> <index> <id> <kind> <left> <top> <right> <bottom>
// shown|hidden \"<text>\"", in the client coordinates of `dialog`, index
// its place in its own dialog's list), child dialogs' controls after their
// own line, and every text drawn in the picture ("text <left> <top> <right>
// <bottom> <shown left> <top> <right> <bottom> \"<text>\"").
std::string DialogLayout(HWND dialog);
// <base>.png (PresentWindow's picture) and <base>.txt (the dump); host
// paths. 1 when both were written.
int SaveDialogFrame(HWND dialog, const std::string& hostBase);
// Tests: forgets which templates and controls were reported missing.
void ResetDialogReports();

} // namespace win
