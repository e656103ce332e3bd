#pragma once
// Message boxes, Yes/No questions and the common file dialogs, answered from
// a script queue. Tests push answers; programs take them from the command
// line (--answers "yes,no,file:C:\Sim\fsx.exe") or SKH_ANSWERS. With the
// queue empty the platform answers as a user closing the box would (No for
// Yes/No, Cancel otherwise, OK for a plain OK box) and logs the question to
// stderr.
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
// 1 when a file was chosen (file and fileTitle filled), 0 on cancel/error.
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
    std::string caption;
    std::string text;
    unsigned type;
    int result;
};
const std::vector<DialogRecord>& DialogLog();
void ClearDialogLog();

} // namespace win
