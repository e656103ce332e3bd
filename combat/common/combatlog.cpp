/*
 * Appends time-stamped lines to a log file that stays open between calls, with all state in the
 * caller's CombatLogWriter. A writer is reset first, then given a file by CreateCombatLog, and
 * only then do lines reach the disk. Each write filters the text, asks KeptFile whether the open
 * file is still good, and reopens it by path if not.
 */
#include "combat/common/combatlog.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/win/clock.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace {

// Keeps f as the writer's file: not handed to programs it starts.
void Keep(CombatLogWriter* w, FILE* f) {
    ::fcntl(fileno(f), F_SETFD, FD_CLOEXEC);
    w->kept = f;
    w->generation = win::PathSettingsGeneration();
}

// The kept file while the drive map holds and it has not been removed.
FILE* KeptFile(CombatLogWriter* w) {
    if (!w->kept) return nullptr;
    struct stat st{};
    // A removed file that is still open goes on taking writes without an error; a link count of 0
    // is how that shows, and without this test the lines would vanish with it.
    if (w->generation != win::PathSettingsGeneration() || ::fstat(fileno(w->kept), &st) != 0 || st.st_nlink == 0) {
        CloseCombatLog(w);
        return nullptr;
    }
    return w->kept;
}

} // namespace

void CloseCombatLog(CombatLogWriter* w) {
    if (w->kept) std::fclose(w->kept);
    w->kept = nullptr;
}

void ResetCombatLog(CombatLogWriter* w, int maxText) {
    // Has to come before the memset, which would wipe the pointer and leave the file open. The
    // writer must therefore hold null or an open file on entry.
    CloseCombatLog(w);
    std::memset(w, 0, sizeof *w);
    w->maxText = maxText;
}

int CreateCombatLog(CombatLogWriter* w, const char* winPath) {
    CloseCombatLog(w);
    w->path[0] = '\0';
    if (!winPath || std::strlen(winPath) >= sizeof w->path) return -1;
    FILE* f = win::OpenFile(winPath, "w");
    if (!f) return -1;
    Keep(w, f);
    std::snprintf(w->path, sizeof w->path, "%s", winPath);
    return 0;
}

int WriteCombatLog(CombatLogWriter* w, const char* text) {
    if (!text) return -1;
    const size_t n = strnlen(text, CombatLogTextSize);
    // With maxText 256, 255 characters pass and 256 are refused, before the remembered texts are
    // touched.
    if (w->maxText > 0 && n >= static_cast<size_t>(w->maxText)) return -1;
    char kept[CombatLogTextSize];
    std::memcpy(kept, text, n < sizeof kept ? n : sizeof kept - 1);
    kept[n < sizeof kept ? n : sizeof kept - 1] = '\0';
    // For A, B, A, B only the first two are written; for A, B, C, A the last A is written again,
    // since C has pushed it out.
    if (std::strcmp(kept, w->last) == 0 || std::strcmp(kept, w->beforeLast) == 0) return 1;
    // Done before the file is tried, so a text that fails below still counts as accepted.
    std::memcpy(w->beforeLast, w->last, sizeof w->last);
    std::memcpy(w->last, kept, sizeof kept);
    if (!w->path[0]) return -1;
    FILE* f = KeptFile(w);
    if (!f) {
        // Append mode keeps the lines already written, where the "w" of CreateCombatLog empties
        // the file.
        f = win::OpenFile(w->path, "a");
        if (!f) return -1;
        Keep(w, f);
    }
    const struct tm t = win::LocalTm();
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S ", &t);
    if (std::fputs(stamp, f) < 0 || std::fputs(kept, f) < 0 || std::fputc('\n', f) == EOF || std::fflush(f) != 0) {
        CloseCombatLog(w);
        return -1;
    }
    return 0;
}

void CombatLogName(const char* stem, char* out, size_t size) {
    const struct tm t = win::LocalTm();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &t);
    std::snprintf(out, size, "%s_%s.log", stem, stamp);
}
