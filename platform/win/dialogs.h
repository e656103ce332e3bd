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
#include "platform/win/gdi.h"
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
// fileTitle is cut to fit.
//
// With OFN_ENABLEHOOK the hook is called as the explorer-style dialog calls
// it: WM_INITDIALOG (lParam: the OpenFileName) on a child of the chooser's
// window (its parent, which the hook may move), then WM_NOTIFY CDN_INITDONE.
// Before the answer that closes the chooser, the answers "help" and
// "share:<windows path>" give the hook CDN_HELP and CDN_SHAREVIOLATION (the
// path in pszFile).
int GetOpenFileName(OpenFileName* ofn);
int GetSaveFileName(OpenFileName* ofn);
unsigned CommDlgExtendedError();   // 0 after a cancel

constexpr unsigned CDN_FIRST = unsigned(-601);
constexpr unsigned CDN_INITDONE = CDN_FIRST;
constexpr unsigned CDN_SHAREVIOLATION = CDN_FIRST - 3;
constexpr unsigned CDN_HELP = CDN_FIRST - 4;
// What the hook's WM_NOTIFY carries (lParam); hdr first, as NMHDR.
struct OFNOTIFY {
    HWND hwndFrom;
    uintptr_t idFrom;
    unsigned code;
    OpenFileName* lpOFN;
    char* pszFile;
};

// ---- Folder chooser --------------------------------------------------------
// Answered "folder:<windows path>" (a folder that is there) or "cancel".
// Returns null on a cancel, leaving every buffer of the caller as it was;
// the chosen folder's name (cut to 260 with its zero) goes into
// pszDisplayName. The list is freed with CoTaskMemFree.
struct ItemIdList;
using PIDLIST_ABSOLUTE = ItemIdList*;
struct BROWSEINFO {
    HWND hwndOwner = nullptr;
    const ItemIdList* pidlRoot = nullptr;
    char* pszDisplayName = nullptr;  // MAX_PATH characters, or null
    const char* lpszTitle = nullptr;
    unsigned ulFlags = 0;
    int (*lpfn)(HWND, unsigned, long, long) = nullptr;
    long lParam = 0;
    int iImage = 0;
};
constexpr unsigned BIF_RETURNONLYFSDIRS = 0x1;
constexpr unsigned BIF_NEWDIALOGSTYLE = 0x40;
PIDLIST_ABSOLUTE SHBrowseForFolder(BROWSEINFO* bi);
// Copies the folder's path (no trailing backslash) into `path`, MAX_PATH
// characters: 0, and an empty `path`, when it does not fit or the list is
// not one of ours.
int SHGetPathFromIDList(PIDLIST_ABSOLUTE list, char* path);
void CoTaskMemFree(void* p);

// ---- Print dialog ----------------------------------------------------------
struct PRINTDLG {
    uint32_t lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    void* hDevMode = nullptr;   // not kept: the one printer needs no settings
    void* hDevNames = nullptr;
    HDC hDC = nullptr;          // out with PD_RETURNDC: a printer context (print.h)
    uint32_t Flags = 0;
    uint16_t nFromPage = 0, nToPage = 0, nMinPage = 0, nMaxPage = 0, nCopies = 1;
    HINSTANCE hInstance = nullptr;
};
constexpr uint32_t PD_ALLPAGES = 0x0;
constexpr uint32_t PD_SELECTION = 0x1;
constexpr uint32_t PD_PAGENUMS = 0x2;
constexpr uint32_t PD_NOSELECTION = 0x4;
constexpr uint32_t PD_NOPAGENUMS = 0x8;
constexpr uint32_t PD_COLLATE = 0x10;
constexpr uint32_t PD_RETURNDC = 0x100;
constexpr uint32_t PD_RETURNDEFAULT = 0x400;
constexpr uint32_t PD_USEDEVMODECOPIESANDCOLLATE = 0x40000;
constexpr unsigned PDERR_INITFAILURE = 0x1006;
// PD_RETURNDEFAULT: nothing is shown and no answer taken; 1. Otherwise the
// dialog offers the preset range (logged as "pages <from>-<to> of
// <min>-<max>") and is answered "print" (that range), "print:<from>-<to>"
// (a range inside min..max: PD_PAGENUMS is set), or "cancel" (0, error 0).
// A preset range outside min..max fails with PDERR_INITFAILURE.
int PrintDlg(PRINTDLG* pd);

// Script queue. An answer is "ok", "cancel", "yes", "no", "tryagain",
// "continue", "file:<windows path>" for a file dialog, "help" and
// "share:<windows path>" for a file dialog's hook, "folder:<windows path>"
// for the folder chooser, "print" or "print:<from>-<to>" for the print
// dialog.
void PushAnswer(const std::string& answer);
void PushAnswers(const std::string& commaList);
void ClearAnswers();
size_t PendingAnswers();

// Every box and dialog shown, in order, for tests.
struct DialogRecord {
    std::string kind;     // "messagebox", "open", "save", "folder", "print"
    std::string caption;  // a file dialog's title ("Open"/"Save As" when null)
    std::string text;     // a file dialog's chosen path, "" when cancelled
    unsigned type;        // a file dialog's flags
    int result;
};
const std::vector<DialogRecord>& DialogLog();
void ClearDialogLog();

} // namespace win
