// Texts as the release's HTML twin and the kneeboard page show them.
#include <string>

#include "engine/groundops/dispatch.h"

std::string HtmlEscaped(const char* text, bool apostrophe) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += apostrophe ? "&#39;" : "'"; break;
        default: out += *p; break;
        }
    }
    return out;
}
