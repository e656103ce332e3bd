// The virtual-airline export: VADefault.cfg, the login and flight form
// posts, the VA's replies, and dialogs 158 and 159.
#include "engine/admin/vaexport.h"

#include <cctype>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

#include "engine/admin/airportrebuild.h"
#include "engine/admin/dispatch.h"
#include "engine/admin/economics.h"
#include "engine/admin/flightlog.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/shell.h"
#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/monitor/career.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/timeinfo.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/net/protect.h"
#include "platform/net/response.h"
#include "platform/net/sockets.h"
#include "platform/net/tls.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"
#include "platform/win/window.h"

// The settings that the request builders, ShowStatus and dialog 159 share. ReadVaDefaults fills
// them from the file and WriteVaDefaults saves them. The password is held here in plain form and
// is protected only on its way into the file.
VaSettings VaConfig = {};
// Counters and flags of the export dialogs: how many list lines were added, how many flights were
// saved or already present in the current run, and whether a run or dialog 159 is open.
VaExportState VaExport = {};

namespace {

constexpr int ListControl = 1000;
constexpr int StatusControl = 1259;
// The most characters of one request or reply written to the log. The "%.*s" formats take it as
// their precision, so longer text is cut there and the buffers themselves stay whole.
constexpr int ReplyLogMax = 4092;
// The longest answer text kept from a reply, and also the longest welcome line. ExportRun's answer
// buffer is one larger to leave room for the terminator.
constexpr int AnswerMax = 3071;
// The receive attempts of one reply: 32 tries 256 ms apart.
constexpr int ReplyDeadlineMs = 32 * 256;
// The size of the reply buffer with its terminator, so the longest reply that fits is 65535 bytes.
// Exchange's note on an oversized reply gives that figure as ReplyCap - 1.
constexpr size_t ReplyCap = 65536;

// Set after the first successful WSAStartup, so later runs skip the start. A failed start leaves
// it 0 and the next run tries again.
int SocketsReady = 0;   // the socket library was started this run

// ---------------------------------------------------------------- settings file

void SettingsPath(char* out, int size) {
    // The two folder texts are joined with nothing between them, so each has to bring its own
    // trailing separator.
    std::snprintf(out, static_cast<size_t>(size), "%s%sVADefault.cfg", Folders.RootFolder, Folders.ConfigFolder);
}

// Writes two upper-case digits per byte, so 0xAF becomes "AF". The loop variable is unsigned on
// purpose: with a signed char, a byte of 0x80 or more would give a negative index into the digits.
void HexOf(const std::string& bytes, std::string* out) {
    static const char digits[] = "0123456789ABCDEF";
    out->clear();
    for (unsigned char b : bytes) {
        out->push_back(digits[b >> 4]);
        out->push_back(digits[b & 15]);
    }
}

// Accepts both letter cases, though HexOf writes upper case only. The result is 0 to 15, or -1 for
// a character that is no hexadecimal digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The bytes a stored value stands for when it is hexadecimal; false when not.
bool BytesOfHex(const char* text, std::string* out) {
    // Empty text and an odd number of digits are refused before out is touched. A bad digit
    // further on also gives false, but out then holds the bytes read so far, so callers must look
    // at the result first. "4A6F" gives the two bytes 0x4A and 0x6F.
    const size_t n = std::strlen(text);
    if (n == 0 || n % 2) return false;
    out->clear();
    for (size_t i = 0; i < n; i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out->push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

// The host part of a site as written: a leading scheme goes.
const char* SiteHost(const char* site) {
    // Compares without regard to case and returns a pointer into the given text, not a copy, so
    // the result lives as long as site does. A port or path behind the host stays in place.
    for (const char* scheme : {"http://", "https://"})
        if (!strncasecmp(site, scheme, std::strlen(scheme))) return site + std::strlen(scheme);
    return site;
}

// A value from the read position, which stands on the key's separator.
// Texts run to ":", "=", "," or the line end, tabs dropped; the site runs
// to "=", ";", "," or the line end and is trimmed; a trailing ";" goes.
void ReadValue(bool site, char* out, int size) {
    // Works on the shared Reader, whose Line, Length and Position must still describe the line
    // that holds the key. Position is read but not moved.
    const char* line = Reader.Line;
    int pos = Reader.Position;
    while (pos < Reader.Length && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    // One separator is skipped, no more. Blanks behind it are kept for a text value, while a site
    // has its blanks trimmed further down.
    if (pos < Reader.Length && (line[pos] == '=' || line[pos] == ':' || line[pos] == ',')) ++pos;
    std::string v;
    for (; pos < Reader.Length; ++pos) {
        const char c = line[pos];
        if (c == '\r' || c == '\n' || c == '\0' || c == ',' || c == '=') break;
        // A site may hold ":" because both a scheme and a port need it, so ";" ends it instead.
        // For the other values ":" is the end. "SITE = host:8443 ; note" therefore gives
        // "host:8443".
        if (site ? c == ';' : c == ':') break;
        if (c == '\t' && !site) continue;
        v.push_back(c);
    }
    if (site) {
        while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.pop_back();
        size_t lead = 0;
        while (lead < v.size() && std::isspace(static_cast<unsigned char>(v[lead]))) ++lead;
        v.erase(0, lead);
    }
    // Reached mainly by text values, since a ";" already ends a site in the loop. One is removed
    // at most: "Sky Air;" becomes "Sky Air", and "A;B;" becomes "A;B".
    if (!v.empty() && v.back() == ';') v.pop_back();
    scpy(out, size, v.c_str());
}

// Receives one key at a time, with ctx pointing to the VaSettings to fill. Most settings answer to
// two key names, of which WriteVaDefaults writes the first. A key that is not listed changes
// nothing, and when a key is repeated the later line wins.
void OnSetting(const char* key, void* ctx) {
    VaSettings& s = *static_cast<VaSettings*>(ctx);
    char value[256];
    if (!std::strcmp(key, "NAME") || !std::strcmp(key, "MENU_NAME")) {
        ReadValue(false, s.Name, sizeof s.Name);
    } else if (!std::strcmp(key, "SITE") || !std::strcmp(key, "BASE_URL")) {
        ReadValue(true, value, sizeof value);
        scpy(s.Site, sizeof s.Site, SiteHost(value));
    } else if (!std::strcmp(key, "EXPORT") || !std::strcmp(key, "PATH_EXPORT")) {
        ReadValue(false, s.Export, sizeof s.Export);
    } else if (!std::strcmp(key, "USER") || !std::strcmp(key, "USERNAME")) {
        ReadValue(false, s.User, sizeof s.User);
    } else if (!std::strcmp(key, "PASSWORD")) {
        ReadValue(false, value, sizeof value);
        std::string sealed, plain;
        // Two tests decide that a value is a protected one: it must be hexadecimal and its bytes
        // must pass IsProtectedText. A typed password that happens to consist of hexadecimal
        // digits still has to fail the second test to be taken as typed.
        if (BytesOfHex(value, &sealed) && net::IsProtectedText(sealed.data(), sealed.size())) {
            // Another user's (or a damaged) value opens as an empty password.
            if (net::CryptUnprotectData(sealed.data(), sealed.size(), &plain) != 1) plain.clear();
            s.PlainPasswordRead = 0;
            scpy(s.Password, sizeof s.Password, plain.c_str());
        } else {
            scpy(s.Password, sizeof s.Password, value);
            // A typed, non-empty password raises this flag, which makes ReadVaDefaults write the
            // file again with the protected form. An empty value needs no rewrite.
            s.PlainPasswordRead = value[0] != '\0';
        }
    } else if (!std::strcmp(key, "STYLE") || !std::strcmp(key, "PORT")) {
        ReadValue(false, value, sizeof value);
        const long n = std::strtol(value, nullptr, 10);
        // Limits the number before it is narrowed to int, so a huge entry such as 9999999999
        // becomes 65535 instead of wrapping. Text without digits gives 0.
        const int v = n > 65535 ? 65535 : n < -65535 ? -65535 : static_cast<int>(n);
        // The second letter tells the two keys apart: "STYLE" has a T there, "PORT" an O. Another
        // numeric key added to this branch would need a test of its own.
        if (key[1] == 'T')
            s.Style = v;
        else
            s.Port = v;
    }
}

// A value as one line of the file: a line break in it would start a key.
std::string OneLine(const char* text) {
    // Removes CR and LF and joins what stood around them: a name of "Sky", a line break and
    // "PORT=80" is written as "SkyPORT=80" on one line, and no PORT key comes into being.
    std::string out;
    for (const char* p = text; *p; ++p)
        if (*p != '\r' && *p != '\n') out.push_back(*p);
    return out;
}

void Defaults(VaSettings* s) {
    *s = VaSettings{};
    // The login and the flights carry the password: TLS unless told otherwise.
    s->Port = VaSecurePort;
}

} // namespace

// Starts from the defaults, so a key that the text lacks keeps its default and nothing survives
// from an earlier read. Null or empty text, or a stream that cannot be opened, leaves out with the
// defaults alone.
void ParseVaDefaults(const char* text, size_t size, VaSettings* out) {
    Defaults(out);
    if (!text || size == 0) return;
    // fmemopen takes a pointer to non-const memory, hence the cast. The mode "r" keeps the stream
    // from writing to the text.
    FILE* fp = fmemopen(const_cast<char*>(text), size, "r");
    if (!fp) return;
    ForEachConfigLine(fp, OnSetting, out);
    std::fclose(fp);
}

// Returns 1 when the file could be opened and -1 when not, in which case VaConfig holds the
// defaults. VaExportProc compares the result with 1 to decide whether the program counts as
// configured. A failed rewrite of the password is logged and does not change the result.
int ReadVaDefaults() {
    char path[2400];
    SettingsPath(path, sizeof path);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        Defaults(&VaConfig);
        return -1;
    }
    std::string text;
    char block[4096];
    // The read stops at the end of the file or once 1 MiB has been gathered, so a file of
    // unexpected size cannot fill the memory.
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, fp)) > 0 && text.size() < (1u << 20)) text.append(block, n);
    std::fclose(fp);
    ParseVaDefaults(text.data(), text.size(), &VaConfig);
    // This test must come after parsing, because the rewrite takes its values from VaConfig. On
    // success WriteVaDefaults clears the flag, and the next read finds the protected form.
    if (VaConfig.PlainPasswordRead) {
        // A password written as typed is stored protected from now on.
        if (WriteVaDefaults() == 1)
            LogMessage("VADefault.cfg: the VA password is now stored protected.");
        else
            LogMessage("VADefault.cfg: the VA password could not be stored protected.");
    }
    return 1;
}

// Turns a password into the form the file holds: protected, then written as hexadecimal digits.
// The digits matter because ReadValue ends a text at ":", "=" or ",", which raw protected bytes
// could contain. An empty password is stored as an empty value and counts as success; 0 means that
// protecting failed.
int StoredVaPassword(const char* plain, std::string* stored) {
    stored->clear();
    if (!plain[0]) return 1;
    std::string sealed;
    if (net::CryptProtectData(plain, &sealed) != 1) return 0;
    HexOf(sealed, stored);
    return 1;
}

// Writes the file anew from VaConfig with seven keys. Returns 1 when it was committed, else 0. The
// flag for a typed password is cleared last, so it stays set when the protected form did not reach
// the file.
int WriteVaDefaults() {
    std::string stored;
    // The password is protected before the file is begun. If that fails, the existing file has not
    // been touched, and the password is not written in plain form as a way out.
    if (StoredVaPassword(VaConfig.Password, &stored) != 1) return 0;
    char path[2400];
    SettingsPath(path, sizeof path);
    win::AtomicFile f;
    if (!win::BeginAtomic(path, &f, "w")) return 0;
    std::fprintf(f.fp, "NAME=%s\n", OneLine(VaConfig.Name).c_str());
    std::fprintf(f.fp, "EXPORT=%s\n", OneLine(VaConfig.Export).c_str());
    std::fprintf(f.fp, "PASSWORD=%s\n", stored.c_str());
    std::fprintf(f.fp, "PORT=%d\n", VaConfig.Port);
    std::fprintf(f.fp, "SITE=%s\n", OneLine(VaConfig.Site).c_str());
    std::fprintf(f.fp, "STYLE=%d\n", VaConfig.Style);
    std::fprintf(f.fp, "USER=%s\n", OneLine(VaConfig.User).c_str());
    // Checks for failed writes before the commit, since a full disk shows up here and not in the
    // results of the fprintf calls, which are not looked at. The half-written text is then given
    // up.
    if (std::ferror(f.fp)) {
        win::AbortAtomic(&f);
        return 0;
    }
    if (win::CommitAtomic(&f) != 1) return 0;
    VaConfig.PlainPasswordRead = 0;
    return 1;
}

// ---------------------------------------------------------------- form encoding and replies

void VaEncode(const char* text, std::string* out) {
    // Appends to out without clearing it, and treats null as empty. Three characters are escaped:
    // "&" and "=" would split the form's fields, and "%" would start an escape. "A&B=5%" becomes
    // "A%26B%3D5%25". Working through the source in one pass keeps the new "%" signs from being
    // escaped again.
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
        case '&': *out += "%26"; break;
        case '=': *out += "%3D"; break;
        case '%': *out += "%25"; break;
        default: out->push_back(*p); break;
        }
    }
}

void VaEncodeScoreText(const char* text, std::string* out) {
    // The text is encoded into a string of its own so that the change of blanks to "+" cannot
    // reach what out already held. "Hard landing" is appended as "Hard+landing".
    std::string kept;
    VaEncode(text, &kept);
    for (char& c : kept)
        if (c == ' ') c = '+';
    *out += kept;
}

namespace {

// Reads the number behind the first occurrence of key. A missing key and a key without digits both
// give 0, which the unit functions take as the metric choice. Values are kept within plus or minus
// 1000000.
int IntAfter(const char* reply, const char* key) {
    const char* at = std::strstr(reply, key);
    if (!at) return 0;
    const long v = std::strtol(at + std::strlen(key), nullptr, 10);
    return v > 1000000 ? 1000000 : v < -1000000 ? -1000000 : static_cast<int>(v);
}

} // namespace

// Clears units and welcome first, so any result other than accepted leaves them empty. The order
// of the tests sets the verdict: no text, then no "#Answer#" marker, then no "connected". Units
// and the welcome text are read only from an accepted login.
int ParseVaLogin(const char* reply, VaUnits* units, std::vector<std::string>* welcome) {
    *units = VaUnits{};
    welcome->clear();
    if (!reply || !reply[0]) return VaLoginNothing;
    if (!std::strstr(reply, "#Answer#")) return VaLoginUnknown;
    if (!std::strstr(reply, "connected")) return VaLoginRefused;
    units->Weight = IntAfter(reply, "Weight=");
    units->Distance = IntAfter(reply, "Dist=");
    units->Liquid = IntAfter(reply, "Liqu=");
    units->Speed = IntAfter(reply, "Speed=");
    units->Altitude = IntAfter(reply, "Alt=");
    const char* from = std::strstr(reply, "#welcome#");
    if (!from) return VaLoginAccepted;
    // Skips the nine characters of "#welcome#", so the text starts right behind the marker.
    from += 9;
    const char* end = std::strstr(from, "#endwelcome");
    if (!end)
        end = from + std::strlen(from);
    else
        end = end - from >= 2 ? end - 2 : from;
    std::string line;
    for (const char* p = from; p < end; ++p) {
        if (*p == '\r') continue;
        if (*p == '\n') {
            welcome->push_back(line);
            line.clear();
            continue;
        }
        // A line longer than AnswerMax loses its tail but still ends at its own line feed, so the
        // following lines are not shifted.
        if (line.size() < static_cast<size_t>(AnswerMax)) line.push_back(*p);
    }
    // Adds a last line that had no line feed behind it. Blank lines inside the text were kept in
    // the loop; an empty remainder at the end is not.
    if (!line.empty()) welcome->push_back(line);
    return VaLoginAccepted;
}

// Copies the answer for the user and returns the verdict. The copy starts at the "#Answer#" marker
// itself and ends before the first ";". "#Answer# Ok - Saved;12" gives "#Answer# Ok - Saved" and
// VaAnswerSaved. Without a marker the answer is the fixed text, which matches neither phrase, so
// the flight counts as refused.
int ParseVaAnswer(const char* reply, char* answer, size_t size) {
    if (!answer || size == 0) return VaAnswerRefused;
    const char* at = reply ? std::strstr(reply, "#Answer#") : nullptr;
    std::string text = "No answer was received from the VA ('#Answer#' not found)";
    if (at) {
        text.assign(at, strnlen(at, AnswerMax));
        const size_t semi = text.find(';');
        if (semi != std::string::npos) text.resize(semi);
    }
    scpy(answer, static_cast<int>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size), text.c_str());
    // The verdict is taken from the full text, not from the copy, so a small answer buffer cannot
    // turn a saved flight into a refused one.
    if (text.find("Ok - Saved") != std::string::npos) return VaAnswerSaved;
    if (text.find("already exist") != std::string::npos) return VaAnswerAlreadyPresent;
    return VaAnswerRefused;
}

// ---------------------------------------------------------------- the flight's fields

namespace {

// Values of one flight that several fields share, gathered before the body.
struct FlightForm {
    const FlightRecord* r;
    int Index;
    VaUnits Units;
    char DepartureName[64];
    char ArrivalName[64];
    int Distance;
    int Score;
    int PaxOpinion;
    std::string Bonus, Penalty;
    int BonusPoints, PenaltyPoints;
    int EconomicsType;
    int Reputation;
    double Revenue, CrewPay, OperationalCosts, Profit;
    int Style;
};

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...) {
    // Room for a request line with the longest site and script path.
    char text[1024];
    va_list args;
    va_start(args, fmt);
    // Longer results are cut at 1023 characters. Request therefore appends the body outside of
    // this function.
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    return text;
}

std::string Enc(const char* text) {
    std::string out;
    VaEncode(text, &out);
    return out;
}

std::string ScoreText(const char* text) {
    std::string out;
    VaEncodeScoreText(text, &out);
    return out;
}

// The "+" stands for a blank in form data, so 12500 and "kg" give "12500+kg". The result is held
// to 12 characters; a longer one loses its end, unit first.
std::string Quantity(int value, const char* unit) {
    std::string s = Format("%d+%s", value, unit);
    if (s.size() > 12) s.resize(12);
    return s;
}

std::string Weight(const FlightForm& f, int pounds) {
    // The login reply's units decide. A VA that names no weight unit leaves 0 and gets kilograms,
    // and any other value gives pounds as stored.
    if (f.Units.Weight == 0) return Quantity(SaturateInt(pounds / PoundsPerKg + 0.5), "kg");
    return Quantity(pounds, "lb");
}

std::string Fuel(const FlightForm& f, int pounds) {
    char scratch[UnitTextMax];
    switch (f.Units.Liquid) {
    // Litres and gallons come from DisplayFuelPadded, which needs the flight's fuel density to
    // turn pounds into a volume. Its return value is used here and the text it may leave in
    // scratch is not.
    case 0: return Quantity(DisplayFuelPadded(pounds, 0, 0, f.r->FuelDensity, 0, scratch, 0), "lt");
    case 1: return Quantity(DisplayFuelPadded(pounds, 1, 0, f.r->FuelDensity, 0, scratch, 0), "gl");
    case 2: return Quantity(SaturateInt(pounds / PoundsPerKg + 0.5), "kg");
    case 3: return Quantity(pounds, "lb");
    // An unknown unit code sends the stored number with an empty unit, so 500 becomes "500+".
    // Distance, Speed and Altitude do the same.
    default: return Quantity(pounds, "");
    }
}

std::string Distance(const FlightForm& f, int nm) {
    switch (f.Units.Distance) {
    case 0: return Quantity(SaturateInt(nm * KmPerNm + 0.5), "km");
    case 1: return Quantity(SaturateInt(nm * SmPerNm + 0.5), "sm");
    case 2: return Quantity(nm, "nm");
    default: return Quantity(nm, "");
    }
}

std::string Speed(const FlightForm& f, int knots) {
    switch (f.Units.Speed) {
    // A knot is one nautical mile per hour, so the factor for distances also turns knots into
    // kilometres per hour: 100 knots are 185.2.
    case 0: return Quantity(SaturateInt(knots * KmPerNm + 0.5), "kh");
    case 1: return Quantity(knots, "kt");
    default: return Quantity(knots, "");
    }
}

std::string Altitude(const FlightForm& f, int feet) {
    switch (f.Units.Altitude) {
    case 0: return Quantity(SaturateInt(feet / FeetPerMetre + 0.5), "m");
    case 1: return Quantity(feet, "ft");
    default: return Quantity(feet, "");
    }
}

// Hours, minutes and a fixed 0 for the seconds, without leading zeros: 125 minutes give "2:5:0".
std::string Clock(int minutes) { return Format("%d:%d:%d", minutes / 60, minutes % 60, 0); }

int StartFuel(const FlightRecord& r) { return r.TakeoffFuel * (r.FuelDensity / 10); }

std::string Result(const FlightForm& f) {
    // Fills the shared GradeText, which the rest of the function reads, so it must be called first
    // for both styles.
    GradeFromScore(f.Score);
    // Any style but 0 sends the letter grade and the score, for example "B+" and 85 as "B++85".
    // This branch comes before the crash test, so "Crash" is sent in style 0 alone.
    if (f.Style != 0) return Enc(GradeText) + "+" + std::to_string(f.Score);
    if (!std::strcmp(f.r->Code, "XX")) return "Crash";
    const char* g = GradeText;
    const char* word = "Average";
    // The first letter settles the A and B grades with or without a sign, while the D grades are
    // compared in full because each has its own word. What matches nothing, such as the C grades,
    // stays "Average".
    if (g[0] == 'A') word = "Perfect";
    else if (g[0] == 'B') word = "Good";
    else if (!std::strcmp(g, "D+")) word = "Poor";
    else if (!std::strcmp(g, "D")) word = "Very Poor";
    else if (!std::strcmp(g, "D-")) word = "Bad";
    else if (!std::strcmp(g, "F")) word = "Horrible";
    return Enc(word);
}

std::string PilotName(uint16_t number) {
    for (int i = 0; i < Pilots.Count && i < PilotMax; ++i)
        if ((Pilots.Pilots[i].Id & 0xFFFF) == number) return Pilots.Pilots[i].Name;
    return "";
}

std::string AircraftKind(const FlightRecord& r) {
    // Builds a short code from the engine count and type: two engines of type 1 give "MEJ", one
    // engine of type 5 gives "SET". Types other than 1 and 5 end in P, and a record without
    // engines gives "---".
    const uint16_t count = static_cast<uint16_t>(r.Engines), type = static_cast<uint16_t>(r.EngineType);
    if (count == 0) return "---";
    std::string s = count == 1 ? "SE" : "ME";
    s += type == 1 ? "J" : type == 5 ? "T" : "P";
    return s;
}

std::string LocalHour(int year, int hour, int minute, int zuluHour, int zuluMinute) {
    // A local year of 0 selects the GMT time instead, so the field is never left empty.
    return year != 0 ? Format("%d:%d", hour, minute) : Format("%d:%d", zuluHour, zuluMinute);
}

// One form field: its name and the function that produces its value. The entries are lambdas
// without captures, which convert to a plain function pointer, so what they need has to come
// through FlightForm or the global state. Values must arrive already encoded, because FlightBody
// appends them as they are.
struct VaField {
    const char* Name;
    std::string (*Value)(const FlightForm&);
    bool Economics;   // sent only when the airline's economy gave a flight type
};

// The flight's form fields, in the order the VA's script reads them.
const VaField FlightFields[] = {
    {"CompanyName", [](const FlightForm&) { return Enc(Profile.CurrentAirline); }, false},
    {"PilotName", [](const FlightForm& f) { return Enc(PilotName(f.r->PilotNo).c_str()); }, false},
    {"FlightId", [](const FlightForm& f) {
         // The field is 16 bits unsigned: a number above 32767 is still one.
         const int assigned = static_cast<uint16_t>(f.r->AssignedNo);
         // Without an assigned number the logbook number is used: with airline code "SH" and Logno
         // 12 the field is "SH12".
         const int number = assigned >= 1 ? assigned : f.r->Logno;
         return Enc(Airline.Code) + std::to_string(number);
     }, false},
    {"OnlineNetworkNbr", [](const FlightForm&) { return std::string("0"); }, false},
    {"FlightDate", [](const FlightForm& f) {
         const int year = std::abs(f.r->OutYear);
         // Fills Times.Month and Times.DayOfMonth, which the next line reads, so the call has to
         // stay ahead of it. The year is made positive first and used for both.
         GetTimeText(year, f.r->OutDay, f.r->OutHour, f.r->LogOutMin);
         return Format("%d-%d-%d", year, Times.Month, Times.DayOfMonth);
     }, false},
    {"AircraftName", [](const FlightForm& f) { return Enc(f.r->ACType) + "+" + Enc(f.r->ACID); }, false},
    {"AircraftType", [](const FlightForm& f) { return AircraftKind(*f.r); }, false},
    {"NbrPassengers", [](const FlightForm& f) { return std::to_string(f.r->PAX); }, false},
    {"CargoWeight", [](const FlightForm& f) {
         // The payload includes the passengers, so their share is taken off: 20000 pounds with 100
         // passengers at the fallback of 170 leaves 3000 pounds of cargo. The sum is done in
         // double, so large values cannot overflow before SaturateInt limits them.
         const int perPax = Mapping.Pounds_Per_PAX > 0 ? Mapping.Pounds_Per_PAX : 170;
         return Weight(f, SaturateInt(static_cast<double>(f.r->Payload) - static_cast<double>(f.r->PAX) * perPax));
     }, false},
    {"Mtow", [](const FlightForm&) { return std::string("0+lb"); }, false},
    {"StartAircraftWeight", [](const FlightForm& f) { return Weight(f, f.r->TakeoffWeight); }, false},
    {"EndAircraftWeight", [](const FlightForm& f) {
         // The fuel burned is subtracted whatever its stored sign: 150000 with a burn of 20000 or
         // -20000 gives 130000. EndFuelQuantity treats the burn the same way.
         return Weight(f, SaturateInt(static_cast<double>(f.r->TakeoffWeight) - std::fabs(double(f.r->FuelBurn))));
     }, false},
    {"StartFuelQuantity", [](const FlightForm& f) { return Fuel(f, StartFuel(*f.r)); }, false},
    {"EndFuelQuantity", [](const FlightForm& f) {
         return Fuel(f, SaturateInt(StartFuel(*f.r) - std::fabs(double(f.r->FuelBurn))));
     }, false},
    {"DepartureIcaoName", [](const FlightForm& f) { return Enc(f.r->SRC) + "+" + Enc(f.DepartureName); }, false},
    {"ArrivalIcaoName", [](const FlightForm& f) { return Enc(f.r->DST) + "+" + Enc(f.ArrivalName); }, false},
    {"DepartureLocalHour", [](const FlightForm& f) {
         return LocalHour(f.r->OutYearLocal, f.r->OutHourLocal, f.r->OutMinLocal, f.r->OutHour, f.r->LogOutMin);
     }, false},
    {"ArrivalLocalHour", [](const FlightForm& f) {
         // The arrival's minute is in the field Min, the departure's in LogOutMin. ArrivalGmtHour
         // uses the same pair.
         return LocalHour(f.r->InYearLocal, f.r->InHourLocal, f.r->InMinLocal, f.r->InHour, f.r->Min);
     }, false},
    {"DepartureGmtHour", [](const FlightForm& f) { return Format("%d:%d:%d", f.r->OutHour, f.r->LogOutMin, 0); },
     false},
    {"ArrivalGmtHour", [](const FlightForm& f) { return Format("%d:%d:%d", f.r->InHour, f.r->Min, 0); }, false},
    {"TotalBlockTime", [](const FlightForm& f) { return Clock(f.r->Minutes); }, false},
    {"TotalBlockTimeNight", [](const FlightForm& f) { return Clock(static_cast<uint16_t>(f.r->NightMinutes)); }, false},
    {"TotalAirbornTime", [](const FlightForm& f) { return Clock(f.r->Minutes - static_cast<uint16_t>(f.r->GroundMinutes)); }, false},
    {"TotalTimeOnGround", [](const FlightForm& f) { return Clock(static_cast<uint16_t>(f.r->GroundMinutes)); }, false},
    {"TotalDistance", [](const FlightForm& f) { return Distance(f, f.Distance); }, false},
    {"MaxAltitude", [](const FlightForm& f) { return Altitude(f, static_cast<uint16_t>(f.r->MaxAlt)); }, false},
    {"CruiseSpeed", [](const FlightForm& f) { return Speed(f, f.r->AvgGS); }, false},
    {"CruiseMachSpeed", [](const FlightForm&) { return Format("%f", 0.0); }, false},
    {"CruiseTimeStartSec", [](const FlightForm&) { return std::string("0"); }, false},
    {"CruiseTimeStopSec", [](const FlightForm&) { return std::string("0"); }, false},
    {"CruiseFuelStart", [](const FlightForm&) { return std::string("0"); }, false},
    {"CruiseFuelStop", [](const FlightForm&) { return std::string("0"); }, false},
    {"LandingSpeed", [](const FlightForm& f) { return Speed(f, f.r->TouchdownIas); }, false},
    {"LandingPitch", [](const FlightForm& f) { return Format("%3.2f", f.r->TouchdownPitch / 100.0); }, false},
    {"TouchDownVertSpeedFt", [](const FlightForm& f) { return std::to_string(f.r->LandSpeed); }, false},
    {"CaptainSentMayday", [](const FlightForm& f) { return std::to_string(f.r->Emergency); }, false},
    {"CrashFlag", [](const FlightForm& f) { return std::string(std::strcmp(f.r->Code, "XX") ? "0" : "1"); }, false},
    {"FlightResult", [](const FlightForm& f) { return std::string("+").append(Result(f)); }, false},
    {"PassengersOpinion", [](const FlightForm& f) { return std::to_string(f.PaxOpinion); }, false},
    {"PassengersOpinionText", [](const FlightForm&) { return std::string(); }, false},
    {"FailureText", [](const FlightForm& f) { return f.r->Fault > 0 ? std::to_string(f.r->Fault) : std::string(); },
     false},
    {"CasualitiesText", [](const FlightForm&) { return std::string(); }, false},
    {"PilotBonusText", [](const FlightForm& f) { return f.Bonus; }, false},
    {"BonusPoints", [](const FlightForm& f) { return std::to_string(f.BonusPoints); }, false},
    {"PilotPenalityText", [](const FlightForm& f) { return f.Penalty; }, false},
    {"PenalityPoints", [](const FlightForm& f) { return std::to_string(f.PenaltyPoints); }, false},
    {"BitsPenaltyDisable", [](const FlightForm&) { return std::string("0"); }, false},
    {"FlightType", [](const FlightForm& f) {
         // FlightBody leaves this field out for types of 0 and below, so "Ferry" is sent for types
         // above 2.
         return std::string(f.EconomicsType == 1 ? "Cargo" : f.EconomicsType == 2 ? "PAX" : "Ferry");
     }, true},
    {"CurrentReputation", [](const FlightForm& f) { return std::to_string(f.Reputation); }, true},
    {"Revenue", [](const FlightForm& f) { return Format("%f", f.Revenue); }, true},
    {"CrewPay", [](const FlightForm& f) { return Format("%f", f.CrewPay); }, true},
    {"OperationalCosts", [](const FlightForm& f) { return Format("%f", f.OperationalCosts); }, true},
    {"Profit", [](const FlightForm& f) { return Format("%f", f.Profit); }, true},
};
// Stops the build when a field is added or removed. It checks the number only: a changed order
// passes unnoticed. Six of the fields depend on the airline's economy, so a flight without it
// sends 47.
static_assert(sizeof FlightFields / sizeof FlightFields[0] == 53, "the VA's script reads 53 flight fields");

// The score sheet's parts of the form (fields 39 and 43 to 46).
void ScoreParts(FlightForm& f) {
    // The scoring call comes first because the loop below goes through the ScoreSheet that belongs
    // to this flight.
    f.Score = VaLog.score(f.Index);
    int paxPenalty = 0;
    for (int i = 0; i < ScoreSheet.Count && i < ScoreItemMax; ++i) {
        const ScoreItem& item = ScoreSheet.Items[i];
        // Only items of kind 1 that carry points are sent. An item worth exactly 0 passes this
        // test but lands in neither list.
        if (item.Kind != 1 || item.Points == ScoreNoPoints) continue;
        char text[ScoreTextSize + 1];
        scpy(text, sizeof text, item.Text);
        if (item.Points > 0) {
            // The doubled percent signs are for the format function. With 5 points it yields
            // "+%28%2b5%29%3cbr%3e%0a", which the receiver decodes to " (+5)", an HTML line break
            // and a line feed. It is added after ScoreText has encoded the item's text, so the
            // escapes are not encoded twice.
            f.Bonus += ScoreText(text) + Format("+%%28%%2b%d%%29%%3cbr%%3e%%0a", item.Points);
            f.BonusPoints += item.Points;
        } else if (item.Points < 0) {
            // The minus sign comes from the number itself, so no sign is written into the format.
            // PenaltyPoints adds up negative values: items of -10 and -5 give -15.
            f.Penalty += ScoreText(text) + Format("+%%28%d%%29%%3cbr%%3e%%0a", item.Points);
            f.PenaltyPoints += item.Points;
            if (!std::strncmp(text, "PAXCOM", 6)) paxPenalty += item.Points;
        }
    }
    f.PaxOpinion = f.r->PAX == 0 ? 0 : 100 - paxPenalty;
}

} // namespace

// The user name and password are encoded, so an "&" in either cannot end its field. LogRequest
// relies on this too: the first "&" behind "&Password=" is the end of the value.
std::string VaLoginBody(const char* user, const char* password) {
    return "FsPAskConnexion=yes&UserName=" + Enc(user) + "&Password=" + Enc(password) + "&\r\n";
}

namespace {

std::string FlightBody(const FlightForm& f) {
    // Each flight carries the login again, since every post goes over a connection of its own. The
    // password must be followed by "&" here as well, for LogRequest to find its end.
    std::string body = "FsPAskToRegister=yes&UserName=" + Enc(VaConfig.User) + "&Password=" + Enc(VaConfig.Password) + "&";
    for (const VaField& field : FlightFields) {
        // Skips the economy fields when there is no flight type, so the VA gets no made-up zeros
        // for revenue and costs.
        if (field.Economics && f.EconomicsType <= 0) continue;
        body += field.Name;
        body += '=';
        body += field.Value(f);
        body += '&';
    }
    return body + "\r\n";
}

} // namespace

int VaFlightBody(int index, const VaUnits& units, const char* departureName, const char* arrivalName,
                 int distance, std::string* body) {
    // An index outside the logbook returns 0 and leaves body as it was. The test against
    // LogbookMax guards the array in case Count is larger than it.
    if (index < 0 || index >= Logbook.Count || index >= LogbookMax) return 0;
    FlightForm f{};
    f.r = &Logbook.Records[index];
    f.Index = index;
    f.Units = units;
    f.Style = VaConfig.Style;
    scpy(f.DepartureName, sizeof f.DepartureName, departureName ? departureName : "");
    scpy(f.ArrivalName, sizeof f.ArrivalName, arrivalName ? arrivalName : "");
    f.Distance = distance;
    ScoreParts(f);
    // Without routes the economy is not computed and EconomicsType stays 0, which keeps the six
    // economy fields out of the body.
    if (AirlineHasRoutes) {
        double payRate = 0, fuelBurn = 0;
        int cargo = 0, km = 0, change = 0;
        // FlightEconomics receives the reputation by address, so the run's starting value has to
        // be in place before the call. The pay rate, burn, cargo, distance and change it also
        // returns are not sent.
        f.Reputation = ReputationRunStart;
        f.EconomicsType = FlightEconomics(index, &payRate, &f.Revenue, &cargo, &km, &f.Profit, &f.OperationalCosts,
                                          &f.CrewPay, &fuelBurn, &f.Reputation, &change);
    }
    *body = FlightBody(f);
    return 1;
}

// ---------------------------------------------------------------- the connection

namespace {

// The state of one connection. Tls is null on a plain one. Connect and Close both put it back to
// the initial state, so the same object serves the login and then one flight after another.
struct Connection {
    net::Socket Sock = net::INVALID_SOCKET;
    net::TlsSession* Tls = nullptr;
};

// A site is a host name, optionally with ":port"; nothing in it may change
// the request's lines.
bool CleanText(const char* text) {
    // Null and empty text fail too, so a missing site or script path is caught here. What passes
    // is printable ASCII from "!" to "~", which leaves out blanks, CR and LF.
    if (!text || !text[0]) return false;
    for (const char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) <= ' ' || static_cast<unsigned char>(*p) >= 0x7F) return false;
    return true;
}

// Every port setting except VaPlainPort means TLS, so an odd value in the file does not lead to an
// unencrypted login.
bool Secure() { return VaConfig.Port != VaPlainPort; }

// 0 connected, -1 not.
int Connect(Connection* c) {
    *c = Connection{};
    // The site and the script's path go into the request's lines as they are.
    if (!CleanText(VaConfig.Site) || !CleanText(VaConfig.Export)) {
        LogMessage("VA export: the site or export path holds blanks or control characters.");
        return -1;
    }
    std::string host = VaConfig.Site;
    // The PORT setting picks between two standard ports and whether TLS is used; a different port
    // number comes from the site. With TLS chosen, "host:8443" is split into "host" and 8443 and
    // still speaks TLS.
    int port = Secure() ? VaSecurePort : VaPlainPort;
    if (const size_t colon = host.rfind(':'); colon != std::string::npos) {
        port = std::atoi(host.c_str() + colon + 1);
        host.resize(colon);
        // Text that is no number gives 0 and is refused here, as are ports above 65535 and a site
        // like ":8443" that has no host.
        if (port <= 0 || port > 65535 || host.empty()) return -1;
    }
    c->Sock = net::ConnectTcp(host.c_str(), port);
    if (c->Sock == net::INVALID_SOCKET) return -1;
    if (Secure()) {
        // TLS is given the host without its port. When the session cannot be set up, the socket is
        // closed here, so a failed Connect leaves nothing for the caller to close.
        c->Tls = net::TlsConnect(c->Sock, host.c_str());
        if (!c->Tls) {
            net::CloseSocket(c->Sock);
            c->Sock = net::INVALID_SOCKET;
            return -1;
        }
    }
    return 0;
}

// Ends either the TLS session or the bare socket, never both. The object is then reset, so a
// second call does nothing.
void Close(Connection* c) {
    if (c->Tls)
        net::TlsClose(c->Tls);
    else if (c->Sock != net::INVALID_SOCKET)
        net::CloseSocket(c->Sock);
    *c = Connection{};
}

std::string Request(const std::string& body) {
    // The request line carries the full URL, and the site goes in as configured, with its port if
    // it has one. CleanText has to have accepted both parts before; Connect does that.
    std::string r = Format(Secure() ? "POST https://%s/%s HTTP/1.1\r\n" : "POST http://%s/%s HTTP/1.1\r\n",
                           VaConfig.Site, VaConfig.Export);
    r += "Accept: */*\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    r += Format("User-Agent: Skyhollow %d.%d.%s\r\n", 1, 8, "3");
    // Content-Length counts the whole body, including the CR LF that ends it. The empty line
    // behind the last header separates head and body.
    r += Format("Host: %s\r\nContent-Length: %zd\r\nCache-Control: no-cache\r\n\r\n", VaConfig.Site, body.size());
    return r + body;
}

// The request as the log shows it: the password's value as asterisks.
void LogRequest(const std::string& request) {
    if (!Options.EnableDiscoveryLogging) return;
    // The value is overwritten in a copy, so the request itself is unchanged. The search finds the
    // real field, since an "&" typed into the user name has been encoded and cannot form the mark.
    std::string shown = request;
    const std::string mark = "&Password=";
    const size_t at = shown.find(mark);
    if (at != std::string::npos) {
        const size_t from = at + mark.size();
        const size_t end = shown.find('&', from);
        const size_t n = (end == std::string::npos ? shown.size() : end) - from;
        shown.replace(from, n, n, '*');
    }
    LogF("%.*s", ReplyLogMax, shown.c_str());
}

// Sends the request and reads the whole reply's body into reply, or the
// first block of a reply that has no HTTP head. 1 a reply came, 0 none, -1
// one that cannot be read: larger than the buffer or a broken HTTP reply
// (reply then holds a note).
int Exchange(Connection* c, const std::string& request, char* reply) {
    reply[0] = '\0';
    const int sent = c->Tls ? net::TlsSend(c->Tls, request.data(), request.size())
                            : net::SendAll(c->Sock, request.data(), request.size());
    LogRequest(request);
    // A request that went out in part counts as no reply, and the caller ends the run instead of
    // waiting for an answer.
    if (sent != static_cast<int>(request.size())) return 0;
    net::HttpResponse head;
    const int got = c->Tls ? net::ReadHttpResponse(c->Tls, reply, ReplyCap, ReplyDeadlineMs, &head)
                           : net::ReadHttpResponse(c->Sock, reply, ReplyCap, ReplyDeadlineMs, &head);
    if (got == net::kHttpTooLarge) {
        std::snprintf(reply, ReplyCap, "(a reply of more than %zu bytes)", ReplyCap - 1);
        return -1;
    }
    // A block shorter than five bytes is compared as far as it goes: "HT" might be the start of a
    // head and is not taken as an answer, while "Ok" is. A block of length 0 is left to the tests
    // below.
    if (got == net::kHttpMalformed && head.firstBlockLength > 0 &&
        std::strncmp(head.firstBlock, "HTTP/", head.firstBlockLength < 5 ? head.firstBlockLength : 5) != 0) {
        // A reply without an HTTP head: its first block is the answer.
        std::memcpy(reply, head.firstBlock, head.firstBlockLength + 1);
        return 1;
    }
    if (got == net::kHttpMalformed && head.received > 0) {
        // Something came, so this is no time-out; the log has the details.
        std::snprintf(reply, ReplyCap, "(a reply that is not a readable HTTP answer)");
        return -1;
    }
    // What remains is a missing or incomplete reply. The buffer is emptied so that no fragment is
    // taken for an answer.
    if (got != net::kHttpComplete) {
        reply[0] = '\0';
        return 0;
    }
    return 1;
}

// Shared by the login and all flight posts and overwritten by each Exchange, so whatever is needed
// later must be copied out first. ParseVaLogin and ParseVaAnswer do that.
char ReplyBuffer[ReplyCap];

// ---------------------------------------------------------------- dialog 158

void AddLine(win::HWND dialog, const char* text) {
    win::SendDlgItemMessage(dialog, ListControl, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text));
    ++VaExport.ListLine;
}

// For messages that belong in the log as well as the list. Lines that are only for the screen,
// such as the welcome text, go through AddLine directly.
void Tell(win::HWND dialog, const char* text) {
    LogMessage(text);
    AddLine(dialog, text);
}

// VaState is 0 for a flight not yet exported, 1 for one the VA saved and 2 for one it already had.
// The pilot is compared by the low 16 bits of the id, as in PilotName.
bool ReadyForExport(const FlightRecord& r) {
    return r.PilotNo == static_cast<uint16_t>(Pilots.CurrentId & 0xFFFF) && r.Status == 1 && r.VaState == 0;
}

// The run takes every flight that is not open, where the count above takes
// the closed ones only.
bool ReadyForExportRun(const FlightRecord& r) {
    return r.PilotNo == static_cast<uint16_t>(Pilots.CurrentId & 0xFFFF) && r.Status != 0 && r.VaState == 0;
}

int CountReady() {
    int n = 0;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i)
        if (ReadyForExport(Logbook.Records[i])) ++n;
    return n;
}

void ShowStatus(win::HWND dialog, int configured) {
    const int ready = CountReady();
    char text[512];
    int enable = 0;
    // Any empty setting counts as not configured. That includes a password that could not be
    // unprotected, which was read as empty, so the user is led back to Configure.
    if (!configured || !VaConfig.Name[0] || !VaConfig.Site[0] || !VaConfig.Export[0] || !VaConfig.User[0] ||
        !VaConfig.Password[0]) {
        scpy(text, sizeof text, "(You must configure your Virtual Airline first)");
    } else if (ready > 0) {
        std::snprintf(text, sizeof text, "You have %d flight%s ready for export to %s", ready, ready > 1 ? "s" : "",
                      VaConfig.Name);
        // The start button is enabled in this case alone: everything is filled in and at least one
        // closed flight waits.
        enable = 1;
    } else {
        std::snprintf(text, sizeof text, "You have no flights ready for export to %s", VaConfig.Name);
    }
    win::SetDlgItemText(dialog, StatusControl, text);
    win::EnableWindow(win::GetDlgItem(dialog, win::IDOK), enable);
}

int Configured = 0;   // the settings file was read when the dialog opened

// Sets the export state of the whole logbook, whichever pilot flew: 0 offers the flights for
// export again, 1 takes them out. The status line is refreshed at once; the change is only flagged
// here and not written to disk.
void MarkAll(win::HWND dialog, int state) {
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) Logbook.Records[i].VaState = static_cast<int8_t>(state);
    ShowStatus(dialog, Configured);
    FlightLog.LogChanged = 1;
}

// Each way out of ExportRun passes through here, and a new early return has to do so too, or Busy
// stays set.
void EndRun() { VaExport.Busy = 0; }

// Looks up one airport of the flight (departure 0, destination 1): 1 and
// its name and position, 0 the run ends.
int LookUpAirport(win::HWND dialog, const char* icao, int which, char* name, int nameSize, double* lat,
                  double* lon) {
    char id[8];
    scpy(id, sizeof id, icao);
    name[0] = '\0';
    const char* what = which == 0 ? "Departure" : "Destination";
    const char* caption = which == 0 ? "Export" : "Flights";
    // The lookup gives 1 for found, 0 when a rebuild of the airport database is offered, and a
    // negative value when the run ends without that offer.
    int found = VaLog.airport(id, name, nameSize, lat, lon);
    char text[256];
    if (found == 0) {
        LogMessage(which == 0 ? "APDB-DlgE(0)" : "APDB-DlgE(1)");
        const int rebuilt = AirportRebuildOffer(dialog, "Flights");
        // The name is still empty and the position is untouched. ExportRun sees the empty name and
        // sends a distance of 0 instead of one measured from a false position.
        if (rebuilt < 0) return 1;   // the run goes on with an empty name
        if (rebuilt != 1) return 0;
        scpy(id, sizeof id, icao);
        // After a rebuild the airport is looked up once more, and any result but 1 now ends the
        // run. The message ends in "Exp0" here and in "Exp-1" below, which tells the two cases
        // apart.
        if (VaLog.airport(id, name, nameSize, lat, lon) != 1) {
            std::snprintf(text, sizeof text, "The %s ICAO ( %s ) was not found in the Airline's database. Exp0", what,
                          icao);
            LoggedBox(dialog, text, caption);
            return 0;
        }
        found = 1;
    }
    if (found < 0) {
        std::snprintf(text, sizeof text, "The %s ICAO ( %s ) was not found in the Airline's database. Exp-1", what,
                      icao);
        LoggedBox(dialog, text, caption);
        return 0;
    }
    return 1;
}

// Logs in over one connection to get the VA's units and welcome text, then posts each waiting
// flight over a new one. A lost connection or a missing reply ends the run, while a refused flight
// is reported and the next one follows. Flights stored before an early end keep their new state.
void ExportRun(win::HWND dialog) {
    if (!SocketsReady) {
        LogMessage("IS(1)");
        LogMessage("IS(2)");
        if (net::WSAStartup(net::MakeWord(1, 1)) != 0) {
            LogMessage("IS(3)");
            LoggedBox(dialog, "Windows TCP/IP Socket Init Failed", "VA Export Connect");
            EndRun();
            return;
        }
        SocketsReady = 1;
        LogMessage("IS(4)");
    }
    win::SendDlgItemMessage(dialog, ListControl, win::LB_RESETCONTENT, 0, 0);
    VaExport.ListLine = 0;
    VaExport.Saved = VaExport.AlreadyPresent = 0;
    char text[4096];
    std::snprintf(text, sizeof text, "Connecting to %s...", VaConfig.Site);
    AddLine(dialog, text);
    if (!Secure())
        Tell(dialog, "Warning: port 80 sends your VA user name and password unencrypted; set PORT=443 in "
                     "VADefault.cfg if your VA accepts secure connections.");

    // Connect refuses such a site as well, but the user would then see no more than "Unable to
    // connect". This line names the reason in the list first.
    if (!CleanText(VaConfig.Site) || !CleanText(VaConfig.Export))
        Tell(dialog, "The VA site or export script holds blanks or control characters; correct it under Configure.");
    Connection c;
    if (Connect(&c) < 0) {
        std::snprintf(text, sizeof text, Secure() ? "Unable to connect to host https://%s" : "Unable to connect to host http://%s",
                      VaConfig.Site);
        LoggedBox(dialog, text, Secure() ? "VA Export HTTPS Connect" : "VA Export Connect");
        EndRun();
        return;
    }
    const int got = Exchange(&c, Request(VaLoginBody(VaConfig.User, VaConfig.Password)), ReplyBuffer);
    VaUnits units;
    std::vector<std::string> welcome;
    // A reply that came with an empty body holds no answer: it is no time-out.
    const int login = got > 0 ? (ReplyBuffer[0] ? ParseVaLogin(ReplyBuffer, &units, &welcome) : VaLoginUnknown)
                      : got < 0 ? VaLoginUnknown
                                : VaLoginNothing;
    if (login != VaLoginAccepted) {
        // The log gets the reply, or Exchange's note on it, for any outcome except silence, where
        // the buffer holds nothing to show.
        if (login != VaLoginNothing) LogF("%.*s", ReplyLogMax, ReplyBuffer);
        Tell(dialog, login == VaLoginNothing   ? "Connection Timed Out...Disconnected"
                     : login == VaLoginUnknown ? "Invalid or Unknown Answer from Host... Check Your Administrator Log... "
                                                 "Disconnected"
                                               : "Invalid Username or Password...Disconnected");
        Close(&c);
        EndRun();
        return;
    }
    if (Options.EnableDiscoveryLogging) LogF("%.*s", ReplyLogMax, ReplyBuffer);
    for (const std::string& line : welcome) AddLine(dialog, line.c_str());
    Close(&c);
    Tell(dialog, "Starting Export...");

    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        FlightRecord& r = Logbook.Records[i];
        if (!ReadyForExportRun(r)) continue;
        char departure[64], arrival[64];
        double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
        // Both airports are looked up before connecting, because the lookup may open dialogs and
        // wait for the user, and no connection should stand idle meanwhile.
        if (!LookUpAirport(dialog, r.SRC, 0, departure, sizeof departure, &lat1, &lon1) ||
            !LookUpAirport(dialog, r.DST, 1, arrival, sizeof arrival, &lat2, &lon2)) {
            EndRun();
            return;
        }
        const int distance = departure[0] && arrival[0] ? GetDistance(lat1, lon1, lat2, lon2, 0) : 0;
        if (Connect(&c) < 0) {
            Tell(dialog, "Unable to send...disconnected");
            EndRun();
            return;
        }
        std::string body;
        // The result is not checked, since the loop's bounds are the ones VaFlightBody tests.
        VaFlightBody(i, units, departure, arrival, distance, &body);
        const int got = Exchange(&c, Request(body), ReplyBuffer);
        if (got == 0) {
            Tell(dialog, "Send timed out...disconnected");
            Close(&c);
            EndRun();
            return;
        }
        char answer[AnswerMax + 1];
        int verdict = VaAnswerRefused;
        // A negative result means ReplyBuffer holds Exchange's note. It is shown as the answer,
        // and the verdict stays refused.
        if (got > 0)
            verdict = ParseVaAnswer(ReplyBuffer, answer, sizeof answer);
        else
            scpy(answer, sizeof answer, ReplyBuffer);
        if (verdict == VaAnswerSaved) {
            r.VaState = 1;
            ++VaExport.Saved;
            std::snprintf(text, sizeof text, "Flight %d Exported Successfully.", r.Logno);
            Tell(dialog, text);
        } else if (verdict == VaAnswerAlreadyPresent) {
            r.VaState = 2;
            ++VaExport.AlreadyPresent;
            std::snprintf(text, sizeof text, "Flight %d Already Exists in Database.", r.Logno);
            Tell(dialog, text);
        } else {
            // VaState remains 0 here, so the flight is taken up again by the next run.
            std::snprintf(text, sizeof text, "Flight %d was NOT exported; the reply was: %s", r.Logno, answer);
            Tell(dialog, text);
            LogF("%.*s", AnswerMax, ReplyBuffer);
        }
        if (verdict != VaAnswerRefused) {
            // Each accepted flight is kept at once, so a later failure of
            // the run never has it posted again.
            FlightLog.LogChanged = 1;
            if (VaLog.store() != 0) {
                std::snprintf(text, sizeof text,
                              "The logbook could not be written: flight %d is marked exported in memory only.",
                              r.Logno);
                Tell(dialog, text);
            }
        }
        win::InvalidateRect(win::GetDlgItem(dialog, ListControl), nullptr, 1);
        Close(&c);
        if (Options.EnableDiscoveryLogging) LogF("%.*s", ReplyLogMax, ReplyBuffer);
    }
    std::snprintf(text, sizeof text, "A total of %d were exported.", VaExport.Saved);
    Tell(dialog, text);
    EndRun();
}

} // namespace

namespace {

// The lookup of this program's own airport data: CopyAirport leaves its find in SelectedAirport,
// and the values are copied from there. On any other result the outputs are not written, and the
// code goes back to LookUpAirport as it is.
int ThisBuildAirport(const char* icao, char* name, int nameSize, double* lat, double* lon) {
    char id[8];
    scpy(id, sizeof id, icao);
    const int found = CopyAirport(id);
    if (found != 1) return found;
    scpy(name, nameSize, SelectedAirport.Name);
    *lat = SelectedAirport.Lat;
    *lon = SelectedAirport.Lon;
    return 1;
}

int CurrentLogStore() { return WriteLogBin(0); }

} // namespace

// VaExportProc reads the settings and opens dialog 159 through this table, not by direct calls. A
// replacement for the reader must return 1 when settings were read and must fill VaConfig.
VaSettingsForm VaForm = {ReadVaDefaults, ConfigureVaProc, "admin"};
// The scoring, airport lookup and logbook writing that the export uses. A replacement has to keep
// the result codes: the airport lookup gives 1, 0 or a negative value, and the store gives 0 for
// success.
VaLogbookForm VaLog = {ScoreFlight, ThisBuildAirport, CurrentLogStore};

win::INT_PTR VaExportProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG:
        ReportWriteFailure();
        VaExport.Busy = 1;
        VaExport.ListLine = 0;
        win::SendDlgItemMessage(dialog, ListControl, win::LB_RESETCONTENT, 0, 0);
        // Emptied before the read, so a reader that fills nothing in leaves a state which
        // ShowStatus reports as not configured.
        VaConfig.Name[0] = '\0';
        Configured = VaForm.read() == 1;
        ShowStatus(dialog, Configured);
        return 1;
    case win::WM_COMMAND:
        switch (win::LOWORD(wParam)) {
        case win::IDCANCEL:
            VaExport.Busy = 0;
            win::EndDialog(dialog, win::IDCANCEL);
            return 1;
        case 1087: MarkAll(dialog, 0); return 1;
        case 1088: MarkAll(dialog, 1); return 1;
        case 1089:
            // ConfigureVaDialog sets this flag when it opens and clears it on both ways out, so a
            // second click cannot open the dialog twice.
            if (!VaExport.ConfigureOpen)
                win::DialogBox(win::ResourceModule(VaForm.resources), win::MAKEINTRESOURCE(159), dialog,
                               VaForm.configure);
            return 1;
        case win::IDOK:
            VaExport.Busy = 1;
            // Runs inside the message handler, so the command is not finished until the run has
            // ended.
            ExportRun(dialog);
            return 1;
        default: break;
        }
        break;
    default: break;
    }
    return 0;
}

// ---------------------------------------------------------------- dialog 159

win::INT_PTR ConfigureVaProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    return ConfigureVaDialog(dialog, message, wParam, WriteVaDefaults);
}

// The dialog's work, with the saving left to the caller's function, which must return 1 on
// success. ConfigureVaProc passes WriteVaDefaults.
win::INT_PTR ConfigureVaDialog(win::HWND dialog, win::UINT message, win::WPARAM wParam, int (*write)()) {
    switch (message) {
    case win::WM_INITDIALOG:
        ReportWriteFailure();
        VaExport.ConfigureOpen = 1;
        win::SetDlgItemText(dialog, 1018, VaConfig.Name);
        win::SetDlgItemText(dialog, 1019, VaConfig.Site);
        win::SetDlgItemText(dialog, 1010, VaConfig.Export);
        win::SetDlgItemText(dialog, 1011, VaConfig.User);
        win::SetDlgItemText(dialog, 1012, VaConfig.Password);
        win::CheckDlgButton(dialog, 1067, VaConfig.Style == 0 ? win::BST_CHECKED : win::BST_UNCHECKED);
        return 1;
    case win::WM_COMMAND:
        switch (win::LOWORD(wParam)) {
        case win::IDOK: {
            char text[128];
            win::GetDlgItemText(dialog, 1018, text, 128);
            scpy(VaConfig.Name, sizeof VaConfig.Name, text);
            win::GetDlgItemText(dialog, 1019, text, 128);
            // As typed: a scheme goes only when the file is read again.
            scpy(VaConfig.Site, sizeof VaConfig.Site, text);
            win::GetDlgItemText(dialog, 1010, text, 128);
            scpy(VaConfig.Export, sizeof VaConfig.Export, text);
            // User and password are read straight into the settings, with the limit given as their
            // longest text plus the terminator. The fields above go through text, and scpy then
            // cuts them to their own size.
            win::GetDlgItemText(dialog, 1011, VaConfig.User, VaUserMax + 1);
            win::GetDlgItemText(dialog, 1012, VaConfig.Password, VaPasswordMax + 1);
            // The checked box means style 0, where Result sends a word such as "Good". Unchecked
            // means 1, the letter grade with the score.
            VaConfig.Style = win::IsDlgButtonChecked(dialog, 1067) == win::BST_CHECKED ? 0 : 1;
            // A failed save is logged and shown, but the dialog still closes, and the values typed
            // stay in effect in VaConfig for this session.
            if (write() != 1) {
                LogMessage("VADefault.cfg could not be written.");
                win::MessageBox(dialog, "The Virtual Airline settings could not be saved (VADefault.cfg).",
                                "Configure Virtual Airline", win::MB_OK);
            }
            VaExport.ConfigureOpen = 0;
            win::EndDialog(dialog, win::IDOK);
            return 1;
        }
        // VaConfig is changed under OK only, so leaving this way keeps the settings as they were.
        case win::IDCANCEL:
            VaExport.ConfigureOpen = 0;
            win::EndDialog(dialog, win::IDCANCEL);
            return 1;
        default: break;
        }
        break;
    default: break;
    }
    return 0;
}

// Puts the settings, the counters and the configured flag back to their initial state.
// SocketsReady is left alone, because the socket library stays started, and so are the two
// function tables.
void ResetVaExport() {
    VaConfig = VaSettings{};
    VaExport = VaExportState{};
    Configured = 0;
}
