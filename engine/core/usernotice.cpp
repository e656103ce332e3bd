#include "engine/core/usernotice.h"

#include <cstdarg>

#include "engine/core/log.h"
#include "engine/state/usernotices.h"

int TellUser(const char* fmt, ...) {
    char text[UserNoticeSize];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    LogF("%s", text);
    UserNoticeState& q = UserNotices;
    if (q.Count >= UserNoticeMax) {
        ++q.Dropped;
        return -1;
    }
    std::snprintf(q.Lines[q.Count++], UserNoticeSize, "%s", text);
    return 0;
}

int FlushUserNotices(FILE* to) {
    UserNoticeState& q = UserNotices;
    int n = 0;
    for (; n < q.Count; ++n)
        if (to) std::fprintf(to, "%s\n", q.Lines[n]);
    if (q.Dropped && to) std::fprintf(to, "(%d more line(s) in the program log)\n", q.Dropped);
    q.Count = q.Dropped = 0;
    if (to) std::fflush(to);
    return n;
}
