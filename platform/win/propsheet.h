#pragma once
// Property sheets of the headless windows: a sheet is a dialog with a tab
// strip (one tab a page, in page order), the pages as child dialogs made
// from their templates when first shown, and OK, Cancel and Apply buttons.
//
// Notices go to the pages as WM_NOTIFY with a PSHNOTIFY and are answered
// through DWLP_MSGRESULT, as on Windows:
//   PSN_SETACTIVE  a page is about to show; -1 keeps the previous page
//   PSN_KILLACTIVE the page is being left (another tab, Apply, OK); TRUE keeps it
//   PSN_APPLY      Apply (lParam 0) or OK (lParam 1), to every page made, in
//                  order; PSNRET_INVALID brings that page to the front and
//                  stops, PSNRET_INVALID_NOCHANGEPAGE stops on the page shown;
//                  either keeps the sheet open
//   PSN_RESET      Cancel, to every page made
// PSM_CHANGED / PSM_UNCHANGED from a page enable and disable Apply (it is
// enabled while any page is marked changed; a successful Apply clears the
// marks). PSM_SETCURSEL switches pages from code.
#include <cstdint>

#include "platform/win/dialog.h"

namespace win {

struct PROPSHEETPAGE;
using LPFNPSPCALLBACK = UINT (*)(HWND, UINT, PROPSHEETPAGE*);
using PFNPROPSHEETCALLBACK = int (*)(HWND, UINT, LPARAM);

struct PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    const char* pszTemplate;  // MAKEINTRESOURCE(id) or a name
    HICON hIcon;
    const char* pszTitle;     // with PSP_USETITLE; else the template's caption
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACK pfnCallback;  // with PSP_USECALLBACK
    UINT* pcRefParent;
};
constexpr DWORD PSP_DEFAULT = 0x0;
constexpr DWORD PSP_USETITLE = 0x8;
constexpr DWORD PSP_USECALLBACK = 0x80;
// Page callback notices: ADDREF when the sheet takes the page, CREATE just
// before its dialog is made (0 means do not make it), RELEASE when the
// sheet ends.
constexpr UINT PSPCB_ADDREF = 0;
constexpr UINT PSPCB_RELEASE = 1;
constexpr UINT PSPCB_CREATE = 2;

struct PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    HICON hIcon;
    const char* pszCaption;
    UINT nPages;
    UINT nStartPage;
    PROPSHEETPAGE* ppsp;     // pages as structures (PSH_PROPSHEETPAGE)
    PFNPROPSHEETCALLBACK pfnCallback;  // with PSH_USECALLBACK
};
constexpr DWORD PSH_USEHICON = 0x2;
constexpr DWORD PSH_PROPSHEETPAGE = 0x8;
constexpr DWORD PSH_NOAPPLYNOW = 0x80;
constexpr DWORD PSH_USECALLBACK = 0x100;
constexpr DWORD PSH_NOCONTEXTHELP = 0x02000000;
// Sheet callback: PRECREATE before the sheet's window is made, with its
// template (lParam: a DLGTEMPLATE the callback may change the style of),
// INITIALIZED once the sheet is up, before its first page is made.
constexpr UINT PSCB_INITIALIZED = 1;
constexpr UINT PSCB_PRECREATE = 2;

// The classic template header the pre-create notice carries: its second
// 16-bit word is never 0xFFFF (that marks the extended form, not given).
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    uint16_t cdit;
    int16_t x, y, cx, cy;
};

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};
constexpr UINT PSN_FIRST = UINT(-200);
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr LONG_PTR PSNRET_NOERROR = 0;
constexpr LONG_PTR PSNRET_INVALID = 1;
constexpr LONG_PTR PSNRET_INVALID_NOCHANGEPAGE = 2;

constexpr UINT PSM_SETCURSEL = WM_USER + 101;   // wParam: index
constexpr UINT PSM_CHANGED = WM_USER + 104;     // wParam: the page
constexpr UINT PSM_PRESSBUTTON = WM_USER + 113; // wParam: PSBTN_x
constexpr UINT PSM_UNCHANGED = WM_USER + 109;   // wParam: the page
constexpr UINT PSM_APPLY = WM_USER + 110;
constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;
constexpr UINT PSM_GETTABCONTROL = WM_USER + 116;
constexpr WPARAM PSBTN_OK = 3;
constexpr WPARAM PSBTN_APPLYNOW = 4;
constexpr WPARAM PSBTN_CANCEL = 5;

// The sheet's buttons and strip.
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int IDC_SHEET_TABS = 0x3020;

inline LRESULT PropSheet_Changed(HWND sheet, HWND page)
{
    return SendMessage(sheet, PSM_CHANGED, WPARAM(reinterpret_cast<uintptr_t>(page)), 0);
}
inline LRESULT PropSheet_UnChanged(HWND sheet, HWND page)
{
    return SendMessage(sheet, PSM_UNCHANGED, WPARAM(reinterpret_cast<uintptr_t>(page)), 0);
}
inline LRESULT PropSheet_SetCurSel(HWND sheet, int index) { return SendMessage(sheet, PSM_SETCURSEL, WPARAM(index), 0); }

// Modal: returns 1 when closed with OK or after an Apply that went through,
// 0 when cancelled (or closed) with nothing applied, -1 when
// the header or a page's template cannot be had (reported on stderr).
INT_PTR PropertySheet(const PROPSHEETHEADER* header);

// For scripts and tests.
bool IsPropertySheet(HWND window);
int SheetPageCount(HWND sheet);
int SheetCurrentPage(HWND sheet);
std::string SheetPageTitle(HWND sheet, int index);
HWND SheetPage(HWND sheet, int index);  // null until the page was made

} // namespace win
