/*
 * Splits PrintBuffer into pages and draws the chosen ones on a printer in 9-point Courier New,
 * with a modeless abort box on screen. PrintText drives the job: it counts the pages, shows the
 * print dialog, then draws page by page. GDI calls AbortPrintCallback during the job, which pumps
 * messages so that the box stays alive and PrintAbortProc can set printAborted. The three
 * variables in the unnamed namespace are the only link between these callbacks and PrintText, so
 * one job can run at a time.
 */
#include "engine/admin/print.h"

#include <cstring>
#include <vector>

#include "engine/admin/shell.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/print.h"
#include "platform/win/window.h"

std::string PrintBuffer;

namespace {

bool printAborted = false;
win::HWND abortBox = nullptr;
// The owner that PrintAbortProc enables again on an abort; null outside a job.
win::HWND printOwner = nullptr;

} // namespace

// Returns at least 1, even for empty text. The return value counts every page, while only the
// first maxStarts offsets are stored, so a caller must cap the count before it indexes starts.
// With 100 plain lines the second page starts just after the 76th line break.
int CountPrintPages(const std::string& text, size_t* starts, int maxStarts) {
    int pages = 1;
    int lines = 0;
    if (starts && maxStarts > 0) starts[0] = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        bool next = false;
        if (text[i] == '\f') {
            next = true;
        } else if (text[i] == '\n' && ++lines == PrintLinesPerPage && i + 1 < text.size() && text[i + 1] != '\f') {
            next = true;
        }
        if (!next) continue;
        // Text ending in a form feed would otherwise report one blank page too many.
        if (text[i] == '\f' && i + 1 >= text.size()) break;  // a closing form feed opens no page
        if (starts && pages < maxStarts) starts[pages] = i + 1;
        ++pages;
        lines = 0;
    }
    return pages;
}

win::HFONT CreatePointFont(win::HDC dc, const char* face, int, int, int, int usePixelsPerInch) {
    // The mapping changes below last until RestoreDC, so the caller's device context comes back as
    // it was.
    const int saved = win::SaveDC(dc);
    win::SetGraphicsMode(dc, win::GM_ADVANCED);
    win::XFORM identity{};
    identity.eM11 = identity.eM22 = 1.0f;
    win::SetWorldTransform(dc, &identity);
    win::SetViewportOrgEx(dc, 0, 0, nullptr);
    win::SetWindowOrgEx(dc, 0, 0, nullptr);
    int dpi = 96;
    if (usePixelsPerInch == 1) {
        dpi = win::GetDeviceCaps(dc, win::LOGPIXELSY);
    } else {
        const int mm = win::GetDeviceCaps(dc, win::VERTSIZE);
        if (mm > 0) dpi = static_cast<int>(win::GetDeviceCaps(dc, win::VERTRES) * 25.4 / mm);
    }
    // 90 tenths of a point over 720 tenths per inch gives an eighth of an inch: at 600 dpi the
    // height is -75. The minus sign asks for character height without the internal leading.
    const int height = -win::MulDiv(90, dpi, 720);
    win::HFONT probe = win::CreateFont(height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, face);
    win::HGDIOBJ old = win::SelectObject(dc, probe);
    win::TEXTMETRIC tm{};
    win::GetTextMetrics(dc, &tm);
    win::SelectObject(dc, old);
    win::DeleteObject(probe);
    // The measured width only confirms the face; the font keeps width 0.
    win::HFONT font = win::CreateFont(height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, face);
    if (saved) win::RestoreDC(dc, saved);
    return font;
}

win::INT_PTR PrintAbortProc(win::HWND box, win::UINT message, win::WPARAM, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        ReportWriteFailure();
        // With Close greyed, the box's own command is the way out, and it passes through the abort
        // branch below.
        win::EnableMenuItem(win::GetSystemMenu(box, 0), win::SC_CLOSE, win::MF_GRAYED);
        return 1;
    }
    if (message == win::WM_COMMAND) {
        printAborted = true;
        // The owner is enabled before the box is destroyed, because Windows would otherwise
        // activate some other window while the owner is still disabled.
        if (printOwner) win::EnableWindow(printOwner, 1);
        win::DestroyWindow(box);
        abortBox = nullptr;
        return 1;
    }
    return 0;
}

// Returning 0 tells GDI to stop the job. The loop also ends as soon as a dispatched message sets
// printAborted.
win::BOOL AbortPrintCallback(win::HDC, int) {
    win::MSG msg{};
    while (!printAborted && win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        if (!abortBox || !win::IsDialogMessage(abortBox, &msg)) {
            win::TranslateMessage(&msg);
            win::DispatchMessage(&msg);
        }
    }
    return printAborted ? 0 : 1;
}

int PrintText(win::HINSTANCE instance, win::HWND owner) {
    win::PRINTDLG defaults{};
    defaults.Flags = win::PD_RETURNDEFAULT;
    win::PrintDlg(&defaults);

    constexpr int MaxPages = 4096;
    std::vector<size_t> starts(MaxPages);
    const int pages = CountPrintPages(PrintBuffer, starts.data(), MaxPages);
    // Page numbers stay within the recorded starts, so starts[page - 1] is always a stored offset.
    const int known = pages < MaxPages ? pages : MaxPages;

    win::PRINTDLG pd{};
    pd.hwndOwner = owner;
    pd.Flags = win::PD_RETURNDC | win::PD_PAGENUMS | win::PD_COLLATE | win::PD_NOSELECTION;
    pd.nFromPage = pd.nMinPage = 1;
    pd.nToPage = pd.nMaxPage = static_cast<uint16_t>(known > 65535 ? 65535 : known);
    pd.nCopies = 1;
    if (!win::PrintDlg(&pd)) {
        const unsigned code = win::CommDlgExtendedError();
        if (code == 0) return 1;  // cancelled
        ShowFileDialogError(code, owner);
        return 0;
    }
    win::HDC dc = pd.hDC;
    win::HFONT font = CreatePointFont(dc, "Courier New", 0, 0, 0, 1);
    win::HGDIOBJ oldFont = win::SelectObject(dc, font);
    win::TEXTMETRIC tm{};
    win::GetTextMetrics(dc, &tm);
    const int lineHeight = tm.tmHeight + tm.tmExternalLeading;

    if (owner) win::EnableWindow(owner, 0);
    // Must be cleared before the abort procedure is installed, or a flag left by an earlier abort
    // would end this job at once.
    printAborted = false;
    printOwner = owner;
    int first = 1, last = known;
    // The flag is still set on return only if the user chose a page range; otherwise all known
    // pages print.
    if (pd.Flags & win::PD_PAGENUMS) {
        first = pd.nFromPage < 1 ? 1 : pd.nFromPage;
        last = pd.nToPage > known ? known : pd.nToPage;
    }

    abortBox = win::CreateDialog(instance ? instance : win::ResourceModule("admin"), "PrintDlgBox", owner,
                                 PrintAbortProc);
    if (abortBox) win::SetDlgItemText(abortBox, 100, "Now Printing...");
    win::SetAbortProc(dc, AbortPrintCallback);
    char title[4] = {};
    if (owner) win::GetWindowText(owner, title, sizeof title);
    win::DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title;

    bool ok = win::StartDoc(dc, &doc) > 0;
    for (int page = first; ok && page <= last && !printAborted; ++page) {
        if (win::StartPage(dc) <= 0) {
            ok = false;
            break;
        }
        const size_t begin = starts[page - 1];
        // A page ends where the next begins, and the last known page runs to the end of the
        // buffer.
        const size_t end = page < known ? starts[page] : PrintBuffer.size();
        std::string line;
        int y = 400 + lineHeight;
        int lines = 0;
        for (size_t i = begin; i < end && lines < PrintLinesPerPage; ++i) {
            const char ch = PrintBuffer[i];
            if (ch == '\r') continue;
            if (ch == '\f') break;
            if (ch == '\n') {
                win::TextOut(dc, 500, y, line.c_str(), static_cast<int>(line.size()));
                line.clear();
                y += lineHeight;
                ++lines;
                continue;
            }
            line.push_back(ch);
        }
        // Text after the last line break is still in line here, as when the buffer ends without a
        // newline.
        if (!line.empty()) win::TextOut(dc, 500, y, line.c_str(), static_cast<int>(line.size()));
        if (win::EndPage(dc) <= 0) ok = false;
    }
    if (printAborted) ok = false;
    if (ok) win::EndDoc(dc);
    else win::AbortDoc(dc);

    // After an abort, PrintAbortProc has already enabled the owner and destroyed the box.
    if (!printAborted) {
        if (owner) win::EnableWindow(owner, 1);
        if (abortBox) win::DestroyWindow(abortBox);
    }
    abortBox = nullptr;
    printOwner = nullptr;
    // The font must be out of the device context before it can be deleted.
    win::SelectObject(dc, oldFont);
    win::DeleteObject(font);
    win::DeleteDC(dc);
    return ok ? 1 : 0;
}
