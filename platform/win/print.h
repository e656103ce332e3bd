#pragma once
// Printing into files. The default printer is a 600 dpi Letter page (5100
// by 6600 dots) drawn at a quarter of that, so text at the programs'
// printer coordinates lands where it would on paper. Each page ended is
// written into the print folder as job<id>-page<n>.png and .txt (the text
// grid of what was drawn), and every job ends as one line of jobs.txt:
// "<id>\t<pages>\t<printed|aborted>\t<document name>". All of them go
// through the atomic writers of files.h.
//
// The print folder is a Windows path: --print-folder / SKH_PRINT_FOLDER,
// else "Printed" in the current folder; it is made when missing.
//
// The abort procedure is called at every StartPage and after every page
// is written in EndPage; when it answers 0 the job is aborted: the pages
// written stay, the job line says "aborted", and the calls that follow
// fail with SP_ERROR.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/types.h"

namespace win {

constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;

struct DOCINFO {
    int cbSize;
    const char* lpszDocName;
    const char* lpszOutput;    // not used: the print folder takes every page
    const char* lpszDatatype;
    uint32_t fwType;
};
using ABORTPROC = BOOL (*)(HDC, int);

constexpr int kPrinterDpi = 600;
constexpr int kPrinterPageW = 5100;
constexpr int kPrinterPageH = 6600;
constexpr int kPrinterScale = 4;

// A context of the default printer; DeleteDC frees it.
HDC CreatePrinterDC();
int SetAbortProc(HDC dc, ABORTPROC proc);  // 1, or SP_ERROR for a context that is no printer's
int StartDoc(HDC dc, const DOCINFO* doc);  // the job id (> 0), or SP_ERROR
int StartPage(HDC dc);                     // > 0, or SP_ERROR
int EndPage(HDC dc);                       // > 0; SP_APPABORT when aborted; SP_ERROR
int EndDoc(HDC dc);                        // > 0, or SP_ERROR (an aborted or unstarted job)
int AbortDoc(HDC dc);                      // > 0, or SP_ERROR

// The print folder in Windows form, absolute.
std::string PrintFolder();

} // namespace win
