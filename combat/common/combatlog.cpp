#include "combat/common/combatlog.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/win/clock.h"
#include "platform/win/files.h"

void ResetCombatLog(CombatLogWriter* w, int maxText) {
    std::memset(w, 0, sizeof *w);
    w->maxText = maxText;
}

int CreateCombatLog(CombatLogWriter* w, const char* winPath) {
    w->path[0] = '\0';
    if (!winPath || std::strlen(winPath) >= sizeof w->path) return -1;
    FILE* f = win::OpenFile(winPath, "w");
    if (!f) return -1;
    std::fclose(f);
    std::snprintf(w->path, sizeof w->path, "%s", winPath);
    return 0;
}

int WriteCombatLog(CombatLogWriter* w, const char* text) {
    if (!text) return -1;
    const size_t n = strnlen(text, CombatLogTextSize);
    if (w->maxText > 0 && n >= static_cast<size_t>(w->maxText)) return -1;
    char kept[CombatLogTextSize];
    std::memcpy(kept, text, n < sizeof kept ? n : sizeof kept - 1);
    kept[n < sizeof kept ? n : sizeof kept - 1] = '\0';
    if (std::strcmp(kept, w->last) == 0 || std::strcmp(kept, w->beforeLast) == 0) return 1;
    std::memcpy(w->beforeLast, w->last, sizeof w->last);
    std::memcpy(w->last, kept, sizeof kept);
    if (!w->path[0]) return -1;
    FILE* f = win::OpenFile(w->path, "a");
    if (!f) return -1;
    const struct tm t = win::LocalTm();
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S ", &t);
    std::fputs(stamp, f);
    std::fputs(kept, f);
    std::fputc('\n', f);
    std::fclose(f);
    return 0;
}

void CombatLogName(const char* stem, char* out, size_t size) {
    const struct tm t = win::LocalTm();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &t);
    std::snprintf(out, size, "%s_%s.log", stem, stamp);
}
