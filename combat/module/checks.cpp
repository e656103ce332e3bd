/*
 * Decides by pattern and by list whether a text may be used as a variable name, an event code or a
 * sound file name. The three public checks are independent, keep no state and change nothing; they
 * expect a terminated, non-null string and answer false at the first thing that does not fit.
 * Events are matched against the fixed table, while variable names are judged by form alone.
 */
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "combat/module/koriv.h"
#include "module/linkdecode.h"

namespace {

// The simulator events the combat program maps as client events.
const char* const ProgramEvents[] = {
    "TOGGLE_HYDRAULIC_FAILURE", "TOGGLE_VACUUM_FAILURE", "TOGGLE_ELECTRICAL_FAILURE", "TOGGLE_PITOT_BLOCKAGE",
    "TOGGLE_TOTAL_BRAKE_FAILURE", "TOGGLE_LEFT_BRAKE_FAILURE", "TOGGLE_RIGHT_BRAKE_FAILURE",
    "PRESSURIZATION_PRESSURE_DUMP_SWITCH", "AILERON_SET", "ELEVATOR_SET", "GEAR_SET", "TOGGLE_ENGINE1_FAILURE",
    "TOGGLE_ENGINE2_FAILURE", "TOGGLE_ENGINE3_FAILURE", "TOGGLE_ENGINE4_FAILURE", "SMOKE_ON",
    "FREEZE_LATITUDE_LONGITUDE_SET", "FREEZE_ALTITUDE_SET", "FREEZE_ATTITUDE_SET", "TOGGLE_BEACON_LIGHTS",
    "STROBES_TOGGLE", "TOGGLE_NAV_LIGHTS", "PANEL_LIGHTS_TOGGLE", "LANDING_LIGHTS_TOGGLE", "TOGGLE_TAXI_LIGHTS",
    "TOGGLE_RECOGNITION_LIGHTS", "TOGGLE_WING_LIGHTS", "TOGGLE_LOGO_LIGHTS", "TOGGLE_CABIN_LIGHTS", "SLEW_ON",
};

bool NameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == ' '; }

// Takes a length because the number sits inside a longer text, and copies it so that strtod finds
// an end. The 24-character limit keeps the copy within buf.
bool IsNumber(const char* s, size_t n) {
    if (n == 0 || n > 24) return false;
    char buf[32];
    std::memcpy(buf, s, n);
    buf[n] = '\0';
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(buf[i]);
        // Leaves out forms strtod would accept, such as "1e5", "0x10", "inf" and "nan".
        if (!std::isdigit(c) && c != '.' && c != '-' && c != '+') return false;
    }
    char* end = nullptr;
    const double v = std::strtod(buf, &end);
    // The end test catches what the character filter lets through: "1-2" is read only as far as
    // "1" and is refused.
    return end == buf + n && std::isfinite(v);
}

} // namespace

bool IsCombatLvarName(const char* text) {
    const char* comma = std::strchr(text, ',');
    if (!comma || comma == text || text[0] == ' ') return false;
    bool letter = false;
    for (const char* p = text; p < comma; ++p) {
        if (!NameChar(static_cast<unsigned char>(*p))) return false;
        if (*p != ' ') letter = true;
    }
    if (!letter) return false;
    // The unit: one word, blanks around it allowed.
    const char* p = comma + 1;
    while (*p == ' ') ++p;
    const char* word = p;
    while (std::isalpha(static_cast<unsigned char>(*p))) ++p;
    if (p == word) return false;
    while (*p == ' ') ++p;
    // Whatever follows the unit refuses the text, a second comma included: "A,bool,x" stops at
    // that comma.
    return *p == '\0';
}

// For "1 (>K:GEAR_SET)" the bracket is found at offset 2, the blank before it is trimmed, "1"
// passes as the number, and the 8 characters up to ")" match a table entry. With nothing before
// the bracket the number is simply absent, which is allowed.
bool IsCombatEventCode(const char* text) {
    const char* p = text;
    while (*p == ' ') ++p;
    const char* open = std::strstr(p, "(>K:");
    if (!open) return false;
    if (open != p) {
        const char* end = open;
        while (end > p && end[-1] == ' ') --end;
        if (!IsNumber(p, static_cast<size_t>(end - p))) return false;
    }
    const char* name = open + 4;
    const char* close = std::strchr(name, ')');
    if (!close) return false;
    const char* rest = close + 1;
    while (*rest == ' ') ++rest;
    // Only blanks may follow the bracket, so a second expression after the first is refused.
    if (*rest) return false;
    const size_t n = static_cast<size_t>(close - name);
    for (const char* e : ProgramEvents)
        if (std::strlen(e) == n && std::strncmp(e, name, n) == 0) return true;
    return false;
}

// The allowed characters leave out slashes, backslashes and colons, so no folder or drive can be
// named; a leading dot and ".." are refused too. The extension is left to IsSoundFilePath.
bool IsBareSoundName(const char* text) {
    if (text[0] == '\0' || text[0] == '.' || text[0] == ' ') return false;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!std::isalnum(c) && c != '_' && c != '-' && c != ' ' && c != '.') return false;
    }
    if (std::strstr(text, "..")) return false;
    return IsSoundFilePath(text);
}
