// The release viewer (dialog 160): shows the release text, prints it in the
// Administrator program and approves it for the cockpit in the module.
#include <cstring>

#include "engine/admin/dispatchplan.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/pages.h"
#include "engine/admin/print.h"
#include "engine/admin/shell.h"
#include "platform/win/window.h"

namespace {

constexpr int ViewerEdit = 1018;
constexpr int ViewerPrint = 2;
constexpr int ViewerApprove = 3;
// The edit's text after the line ends are doubled.
constexpr size_t ViewerTextMax = 32000;
constexpr char CutNote[] = "\r\n[The rest of this document is too long to show here.]";


// Every line feed becomes CR LF. A text that would not fit ends at its last
// whole line with a note, so the pilot never takes a cut release for all.
void ExpandLineEnds(const char* text, char* out, size_t size) {
    const size_t note = sizeof CutNote - 1;
    const size_t room = size - 1 - note;   // the note always fits after a cut
    size_t n = 0, lastLine = 0;
    bool cut = false;
    for (const char* p = text; *p; ++p) {
        const bool lf = *p == '\n' && (p == text || p[-1] != '\r');
        const size_t need = lf ? 2 : 1;
        if (n + need > room) {
            cut = true;
            break;
        }
        if (lf) out[n++] = '\r';
        out[n++] = *p;
        if (*p == '\n') lastLine = n;
    }
    if (cut) {
        n = lastLine;
        std::memcpy(out + n, CutNote, note);
        n += note;
    }
    out[n] = '\0';
}

void CloseViewer(win::HWND d, win::INT_PTR result) {
    ReleaseView.ViewerOpen = 0;
    win::EndDialog(d, result);
}

} // namespace

win::INT_PTR DocumentViewerProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG: {
        ReportWriteFailure();
        ReleaseView.ViewerOpen = 1;
        if (!ReleaseView.Text[0]) {
            win::SetDlgItemText(d, ViewerEdit, "(Document is not available at this time)");
            Enable(d, ViewerPrint, false);
            Enable(d, ViewerApprove, false);
            return 1;
        }
        static char expanded[ViewerTextMax + 1];
        ExpandLineEnds(ReleaseView.Text, expanded, sizeof expanded);
        win::SetDlgItemText(d, ViewerEdit, expanded);
        const int approved = ReleaseApprovedSwitch();
        if (approved >= 0) {
            // The module: no printer of its own; Approve until the release
            // has been approved.
            Enable(d, ViewerPrint, false);
            Enable(d, ViewerApprove, approved == 0);
        } else {
            Enable(d, ViewerPrint, true);
            Enable(d, ViewerApprove, false);
        }
        return 1;
    }
    case win::WM_CLOSE:
        CloseViewer(d, 0);
        return 1;
    case win::WM_COMMAND:
        switch (static_cast<int>(win::LOWORD(static_cast<unsigned long>(wParam)))) {
        case win::IDOK:
            CloseViewer(d, win::IDOK);
            return 1;
        case ViewerPrint:
            // Escape arrives with this id too: it prints only where Print is offered.
            if (ReleaseView.Text[0] && win::IsWindowEnabled(win::GetDlgItem(d, ViewerPrint))) {
                PrintBuffer = ReleaseView.Text;
                PrintText(win::ResourceModule("admin"), d);
            }
            CloseViewer(d, ViewerPrint);
            return 1;
        case ViewerApprove:
            if (win::IsWindowEnabled(win::GetDlgItem(d, ViewerApprove))) ApproveShownRelease();
            Enable(d, ViewerApprove, false);
            CloseViewer(d, ViewerApprove);
            return 1;
        default: break;
        }
        break;
    default: break;
    }
    return 0;
}
