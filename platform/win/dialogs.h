#pragma once
// Message boxes, Yes/No questions and the common file dialogs, answered from
// a script queue. Tests push answers; programs take them from the command
// line (--answers "yes,no,file:C:\Sim\fsx.exe") or SKH_ANSWERS. With the
// queue empty the platform answers as a user closing the box would (No for
// Yes/No, Cancel otherwise, OK for a plain OK box, Abort for
// Abort/Retry/Ignore) and logs the question to stderr as
// "[dialog] <caption>: <text> -> <answer>". A scripted answer the box cannot
// give (a "yes" for an OK box) is used up, reported on stderr, and the box
// answers as with an empty queue. A null caption is recorded as "Error", the
// title Windows shows for it.
#include <string>
#include <vector>
#include "platform/win/types.h"

namespace win {

int MessageBox(HWND owner, const char* text, const char* caption, unsigned type);

struct OpenFileName {
    HWND owner = nullptr;
    char* file = nullptr;        // in: initial name; out: full chosen path
    unsigned fileSize = 0;
    char* fileTitle = nullptr;   // out: name without folder (may be null)
    unsigned fileTitleSize = 0;
    const char* filter = nullptr;      // "Desc\0*.EXE\0\0"
    const char* initialDir = nullptr;
    const char* title = nullptr;
    const char* defExt = nullptr;
    unsigned flags = 0;
    int (*hook)(HWND, unsigned, long, long) = nullptr;
};
constexpr unsigned OFN_READONLY = 0x1;
constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
constexpr unsigned OFN_HIDEREADONLY = 0x4;
constexpr unsigned OFN_SHOWHELP = 0x10;
constexpr unsigned OFN_ENABLEHOOK = 0x20;
constexpr unsigned OFN_NOCHANGEDIR = 0x8;
constexpr unsigned OFN_PATHMUSTEXIST = 0x800;
constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;
constexpr unsigned OFN_EXPLORER = 0x80000;
constexpr unsigned OFN_ENABLESIZING = 0x800000;

// CommDlgExtendedError codes this stand-in gives.
constexpr unsigned CDERR_INITIALIZATION = 0x0002;
constexpr unsigned FNERR_BUFFERTOOSMALL = 0x3003;

// 1 when a file was chosen (file and fileTitle filled), 0 on cancel/error.
// The answer "file:<path>" chooses the file; a relative path is taken from
// initialDir (else the current folder), and defExt is added to a name
// without an extension. With OFN_FILEMUSTEXIST (or OFN_PATHMUSTEXIST) a file
// (folder) that is not there counts as a cancel. A full path that does not
// fit `file` fails with FNERR_BUFFERTOOSMALL and leaves `file` empty;
// fileTitle is cut to fit. The hook is not called: there is no dialog
// window to give it.
int GetOpenFileName(OpenFileName* ofn);
int GetSaveFileName(OpenFileName* ofn);
unsigned CommDlgExtendedError();   // 0 after a cancel

// Script queue. An answer is "ok", "cancel", "yes", "no", "tryagain",
// "continue", or "file:<windows path>" for a file dialog.
void PushAnswer(const std::string& answer);
void PushAnswers(const std::string& commaList);
void ClearAnswers();
size_t PendingAnswers();

// Every box and dialog shown, in order, for tests.
struct DialogRecord {
    std::string kind;     // "messagebox", "open", "save"
    std::string caption;  // a file dialog's title ("Open"/"Save As" when null)
    std::string text;     // a file dialog's chosen path, "" when cancelled
    unsigned type;        // a file dialog's flags
    int result;
};
const std::vector<DialogRecord>& DialogLog();
void ClearDialogLog();

} // namespace win
