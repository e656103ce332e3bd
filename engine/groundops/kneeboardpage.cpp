// The simulator's kneeboard page (UIres\nobrief.htm): the page path, the
// copy of a text into it, the contract messages or the mission briefing,
// and the placeholder page the module leaves until a release is written.
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/releaseparts.h"
#include "engine/groundops/sounds.h"
#include "engine/state/folders.h"
#include "engine/state/missions.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "platform/win/errors.h"
#include "platform/win/files.h"

namespace {

constexpr int PieceSize = 255;

} // namespace

// The folder and the rest are joined without a separator, so RootFolder has to end in a backslash.
// A path longer than size is cut but still terminated.
void KneeboardPagePath(char* path, int size) {
    std::snprintf(path, static_cast<size_t>(size), "%sUIres\\nobrief.htm", Folders.RootFolder);
}

// A nonzero escape is for plain text going inside PRE, and zero is for a file that is HTML
// already. Neither file is closed here; that stays with the caller.
void CopyToPage(FILE* from, FILE* to, int escape) {
    // A line longer than 255 characters is copied in several pieces: 600 characters go out as 255,
    // 255 and the rest.
    char piece[PieceSize + 1];
    while (std::fgets(piece, sizeof piece, from)) std::fputs(escape ? HtmlEscaped(piece).c_str() : piece, to);
}

// With wrapMessages set, the contract messages are escaped and wrapped as a page; otherwise the
// briefing file is copied. Returns 1 when the page is committed, -1 when the messages cannot be
// read and -2 when the page cannot be written.
int CopyToKneeboard(int wrapMessages) {
    char messages[2400];
    std::snprintf(messages, sizeof messages, "%sSkyhollow\\Contracts\\Messages.txt", Folders.RootFolder);
    LogF("CopyToKneeboard:: pathname=%s", messages);
    FILE* in = win::OpenFile(messages, "rt");
    // Messages.txt has to open in both modes. Leaving here, before BeginAtomic, means the page has
    // not been touched.
    if (!in) {
        LogF("CopyToKneeboard %s not completed because Messages.txt could not be read - error %u", messages,
             win::GetLastError());
        return -1;
    }
    char page[2400];
    KneeboardPagePath(page, sizeof page);
    win::AtomicFile out;
    if (!win::BeginAtomic(page, &out)) {
        LogF("CopyToKneeboard %s not completed because kneeboard could not be written to - error %u", page,
             win::GetLastError());
        std::fclose(in);
        return -2;
    }
    LogF("CopyToKneeboard:: pathname5=%s", page);
    if (wrapMessages) {
        std::fputs("<HTML><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\n", out.fp);
        std::fputs("<BODY>\n", out.fp);
        std::fputs("<PRE>\n", out.fp);
        CopyToPage(in, out.fp, 1);
        std::fputs("</PRE>\n", out.fp);
        std::fputs("</BODY>\n", out.fp);
        std::fputs("</HTML>\n", out.fp);
    } else if (ContractState.BriefingFile[0]) {
        // The briefing is a page of its own.
        if (FILE* briefing = win::OpenFile(ContractState.BriefingFile, "rt")) {
            // Copied without escaping, because its tags must reach the page as markup.
            CopyToPage(briefing, out.fp, 0);
            std::fclose(briefing);
        }
    }
    std::fclose(in);
    if (!win::CommitAtomic(&out)) {
        LogF("CopyToKneeboard %s not completed because kneeboard could not be written to - error %u", page,
             win::GetLastError());
        return -2;
    }
    return 1;
}

// Returns 1 both when the page is written and when there is no page to write, so the result does
// not tell the two apart. Only a failed start or commit gives -1.
int WriteNoBrief() {
    if (Sim.P3dVersion >= 4 || Sim.Msfs) {
        LogMessage("No Kneeboard available for default release.");
        return 1;
    }
    if (!Options.Kneeboard) return 1;
    char page[2400];
    KneeboardPagePath(page, sizeof page);
    win::AtomicFile out;
    if (!win::BeginAtomic(page, &out)) return -1;
    // The text is fixed and has no character that HTML would read as markup, so it goes out
    // directly and not through CopyToPage.
    std::fputs("<HTML><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\"><BODY>\n"
               "<PRE>\n"
               "\n"
               "After you login via your VEXU device you may press\n"
               "'Briefing' above to view your Dispatch documents.\n"
               "</PRE>\n"
               "</BODY>\n"
               "</HTML>\n",
               out.fp);
    return win::CommitAtomic(&out) ? 1 : -1;
}
