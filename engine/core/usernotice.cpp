#include "engine/core/usernotice.h"

#include <cstdarg>

#include "engine/core/log.h"
#include "engine/state/usernotices.h"
#include "platform/win/textfile.h"

namespace {

// A user file refused by any reader is told once, where the user looks:
// the program's terminal and its log (a program with a dialog of its own
// replaces this while the dialog is up).
void TellRefusal(const win::FileRefusal& why) {
    TellUser("ERROR: %s cannot be read: %s; it is left as it is", why.HostPath, why.Reason);
}

const bool RefusalsTold = (win::SetRefusalListener(TellRefusal), true);

}  // namespace

void TellRefusalsToUser() { win::SetRefusalListener(TellRefusal); }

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
