/*
 * Turns the text of a scenario into a Scenario: a list of steps in file order, plus a few settings
 * for the whole run. Control goes down from LoadScenario, which reads a file, to ParseScenario,
 * which walks the lines, to a LineParser built for each line, which splits it into tokens and
 * matches the first word against the command names. The small token parsers return false on bad
 * input and leave the wording of the error to their caller in most cases. Parsing stops at the
 * first bad line, whose number and reason go into a ScenarioError. Steps are not run here; names
 * and ranges are checked now so that mistakes show before the run starts.
 */
#include "simhost/scenario.h"

#include "platform/win/uiscript.h"
#include "simhost/deviceinput.h"
#include "platform/input/keyboard.h"

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace simhost {

namespace {

// The most characters one keyboard step types or names.
constexpr size_t kKeyboardTextMax = 119;

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A whole token must be a finite number.
bool ParseNumber(const std::string& tok, double* out) {
    if (tok.empty()) return false;
    const char* s = tok.c_str();
    char* end = nullptr;
    double v = std::strtod(s, &end);
    // The end pointer must reach the terminator, so "12abc" fails rather than reading as 12. A
    // number too large for a double comes back as infinity and fails isfinite. The character check
    // that follows also refuses exponents: "1e5" is not accepted, write 100000. *out is written
    // only on success.
    if (end == s || *end != '\0' || !std::isfinite(v)) return false;
    // strtod takes "inf", "nan" and hex; a scenario number is plain decimal.
    for (char c : tok)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'))
            return false;
    *out = v;
    return true;
}

// Reads degrees with a sign or with a hemisphere letter in either case, but not both. With limit
// 180 and letters E and W, "122.5W" becomes 122.5, then -122.5; "-122.5" gives the same. The limit
// itself is allowed. pos and neg must be passed in upper case, since the last character is raised
// before it is compared.
bool ParseCoordinate(const std::string& tok, double limit, char pos, char neg, double* deg) {
    if (tok.empty()) return false;
    std::string num = tok;
    double sign = 1;
    char last = static_cast<char>(std::toupper(static_cast<unsigned char>(tok.back())));
    if (last == pos || last == neg) {
        num = tok.substr(0, tok.size() - 1);
        if (!num.empty() && (num[0] == '-' || num[0] == '+')) return false;  // "-47N" is ambiguous
        if (last == neg) sign = -1;
    }
    double v = 0;
    // A letter on its own, such as "N", leaves num empty and fails here.
    if (!ParseNumber(num, &v)) return false;
    v *= sign;
    if (v < -limit || v > limit) return false;
    *deg = v;
    return true;
}

// Splits a line into tokens: blanks separate, "(...)" and "\"...\"" are one
// token each, "#" outside them ends the line (unless a digit follows). Returns false on an open group.
bool Tokenize(const std::string& line, std::vector<std::string>* toks, std::vector<size_t>* starts,
              std::string* why) {
    size_t i = 0, n = line.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        // "#2" is a ui step's index, not a comment.
        if (c == '#' && !(i + 1 < n && std::isdigit(static_cast<unsigned char>(line[i + 1])))) break;
        // Grouping and the comment sign are looked for only where a token begins. In a plain word
        // they are ordinary characters, so ab#cd is one token. A closing quote or parenthesis ends
        // its token at once, even when no blank follows.
        size_t start = i;
        std::string tok;
        if (c == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                *why = "unclosed quote";
                return false;
            }
            // The quotes and parentheses stay in the token. Commands strip quotes later with
            // Unquote, and ParseVarRef expects to see its parentheses.
            tok = line.substr(i, close - i + 1);
            i = close + 1;
        } else if (c == '(') {
            size_t close = line.find(')', i + 1);
            if (close == std::string::npos) {
                *why = "unclosed parenthesis";
                return false;
            }
            tok = line.substr(i, close - i + 1);
            i = close + 1;
        } else {
            while (i < n && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            tok = line.substr(start, i - start);
        }
        toks->push_back(tok);
        // starts runs parallel to toks: the column where each token begins in the line. RestOfLine
        // needs it to recover the text with its blanks as typed.
        starts->push_back(start);
    }
    return true;
}

// Removes one enclosing pair of quotes and nothing else. A single quote character alone is left as
// it is, because the size must be at least two.
std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Days since 1970-01-01 of a civil date.
int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // January and February count as months of the year before, so the year starts in March and a
    // leap day falls at its very end. The day-of-year formula then needs no leap case.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. For 1970-01-01 the year is 1969, so era is 4 and yoe 369; doy is (153 *
    // 10 + 2) / 5 + 0 = 306 and doe is 135080. 4 * 146097 + 135080 - 719468 gives 0, as it should.
    // For months after February, adding -3 to an unsigned wraps around to the right value.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool ParseDate(const std::string& tok, int64_t* days) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The extra %c catches trailing text: with something after the day the scan fills four fields,
    // not three, and the date is refused.
    if (std::sscanf(tok.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    if (y < 1970 || y > 2100 || m < 1 || m > 12 || d < 1) return false;
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The table gives February 29 days, so the 29th needs its own test. The century rule matters
    // within the accepted years: 2000-02-29 is a date, 2100-02-29 is not.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] || (m == 2 && d == 29 && !leap)) return false;
    *days = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
    return true;
}

// "HH:MM" or "HH:MM:SS" time of day.
bool ParseTimeOfDay(const std::string& tok, double* seconds) {
    int h = 0, m = 0, s = 0;
    char tail = 0;
    int got = std::sscanf(tok.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail);
    // The short form must be five characters long, so "1:30" and "12:30:" both fail here although
    // the scan reads two numbers from each of them.
    if (got == 2) {
        if (tok.size() != 5) return false;
        s = 0;
    } else if (got != 3) {
        return false;
    }
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
    *seconds = h * 3600.0 + m * 60.0 + s;
    return true;
}

struct Cursor {
    const std::vector<std::string>& toks;
    size_t i;
    bool More() const { return i < toks.size(); }
    size_t Left() const { return toks.size() - i; }
    const std::string& Next() { return toks[i++]; }
    const std::string& Peek() const { return toks[i]; }
};

// Parses one comma-joined point into *w. allowTargets permits the altitude and speed parts;
// without it two parts are the limit. *w may be partly filled when this returns false, so the
// caller must drop it then. A blank after a comma splits the point into two tokens, and the first
// of them fails as a bad position.
bool ParsePoint(const std::string& tok, bool allowTargets, Waypoint* w, std::string* why) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : tok) {
        if (c == ',') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last part has no comma after it and is pushed here. Empty parts are kept, which is what
    // lets a part be skipped by position.
    parts.push_back(cur);
    size_t maxParts = allowTargets ? 4 : 2;
    if (parts.size() < 2 || parts.size() > maxParts) {
        *why = allowTargets ? "a waypoint is lat,lon[,altitude[,knots]]: '" + tok + "'"
                            : "a point is lat,lon: '" + tok + "'";
        return false;
    }
    if (!ParseLatitude(parts[0], &w->latDeg) || !ParseLongitude(parts[1], &w->lonDeg)) {
        *why = "bad position '" + tok + "'";
        return false;
    }
    // An empty altitude is allowed so that a speed can be given alone: "47.4,8.5,,120" has four
    // parts, leaves hasAlt unset and sets the speed to 120. An empty speed part, by contrast, is
    // an error.
    if (parts.size() >= 3 && !parts[2].empty()) {
        if (!ParseAltitude(parts[2], &w->altFt)) {
            *why = "bad altitude in '" + tok + "'";
            return false;
        }
        w->hasAlt = true;
    }
    if (parts.size() == 4) {
        if (!ParseNumber(parts[3], &w->kt) || w->kt <= 0 || w->kt > 600) {
            *why = "bad speed in '" + tok + "'";
            return false;
        }
        w->hasKt = true;
    }
    return true;
}

// Accepts 0 to 360 with both ends included; 360 is stored as given, not folded to 0.
bool ParseHeading(const std::string& tok, double* deg) {
    double v = 0;
    if (!ParseNumber(tok, &v) || v < 0 || v > 360) return false;
    *deg = v;
    return true;
}

bool ParseSpeed(const std::string& tok, double* kt) {
    double v = 0;
    if (!ParseNumber(tok, &v) || v <= 0 || v > 600) return false;
    *kt = v;
    return true;
}

bool ParseOp(const std::string& tok, CompareOp* op) {
    static const struct { const char* t; CompareOp op; } kOps[] = {
        {"<", CompareOp::Lt}, {"<=", CompareOp::Le}, {">", CompareOp::Gt},
        {">=", CompareOp::Ge}, {"==", CompareOp::Eq}, {"!=", CompareOp::Ne}};
    // The whole token must match, so the order of "<" and "<=" in the table has no effect.
    for (const auto& o : kOps)
        if (tok == o.t) {
            *op = o.op;
            return true;
        }
    return false;
}

// The rest of the line from token i as written (blanks kept), unquoted.
std::string RestOfLine(const std::string& line, const std::vector<std::string>& toks,
                       const std::vector<size_t>& starts, size_t i) {
    if (i >= toks.size()) return "";
    size_t from = starts[i];
    // The text ends with the last token, so trailing blanks and a comment are left out.
    size_t to = starts.back() + toks.back().size();
    std::string s = line.substr(from, to - from);
    // Quotes come off only when the rest is a single token. "A  B" in quotes yields A  B, while A
    // "B C" is returned with its inner quotes, since they are part of what was typed.
    if (i + 1 == toks.size()) return Unquote(s);
    return s;
}

// Parses one line and appends the resulting steps to the scenario it was given. An object serves
// for one line and one call of Run, because the token lists are filled there and not cleared.
class LineParser {
public:
    LineParser(const std::string& line, int lineNo, Scenario* sc) : line_(line), lineNo_(lineNo), sc_(sc) {}

    // True with nothing added for a blank or comment line. A line can add two steps: a leading
    // time becomes an At or Wait step of its own, placed before the command's step. A line with
    // just a time is valid too.
    bool Run(std::string* why) {
        if (!Tokenize(line_, &toks_, &starts_, why)) return false;
        if (toks_.empty()) return true;
        size_t i = 0;
        // A leading time: "+10s" waits after the previous step, "HH:MM:SS" from the start.
        const std::string& first = toks_[0];
        double t = 0;
        // "+90s" drops the plus sign and adds a Wait of 90. A lone "+" is too short for this
        // branch and ends up as an unknown command. A first word that is no clock time is not an
        // error here; it is taken as the command.
        if (first.size() > 1 && first[0] == '+') {
            if (!ParseDuration(first.substr(1), &t)) return Fail(why, "bad time '" + first + "'");
            Add(StepKind::Wait).timeSec = t;
            i = 1;
        } else if (ParseClock(first, &t)) {
            Add(StepKind::At).timeSec = t;
            i = 1;
        }
        if (i >= toks_.size()) return true;
        return Command(i, why);
    }

private:
    // Appends a step with its kind and line number set and returns a reference to it. The
    // reference points into the steps vector, so it must not be used after the next Add, which may
    // move the elements.
    Step& Add(StepKind k) {
        Step s;
        s.kind = k;
        s.line = lineNo_;
        sc_->steps.push_back(s);
        return sc_->steps.back();
    }

    // Returns false so that callers can store the reason and leave in one statement.
    static bool Fail(std::string* why, const std::string& w) {
        *why = w;
        return false;
    }

    bool NeedArgs(const std::string& cmd, size_t have, size_t lo, size_t hi, const char* usage,
                  std::string* why) {
        if (have < lo || have > hi) return Fail(why, "usage: " + cmd + " " + usage);
        return true;
    }

    // Shared end of the flight commands: wraps the order in a Phase step. The kind is written
    // after the copy, so whatever kind the caller's order held is replaced.
    bool Phase(PhaseKind k, const PhaseOrder& o) {
        Step& s = Add(StepKind::Phase);
        s.order = o;
        s.order.kind = k;
        return true;
    }

    bool Points(size_t from, bool targets, std::vector<Waypoint>* out, std::string* why) {
        for (size_t j = from; j < toks_.size(); ++j) {
            Waypoint w;
            if (!ParsePoint(toks_[j], targets, &w, why)) return false;
            out->push_back(w);
        }
        return true;
    }

    // Handles the command at token i. Arguments are counted from 0 through arg(), which adds a;
    // calls that take a token index, such as RestOfLine and Points, need a added by hand. Command
    // words are matched in lower case. arg() does no bounds check, so each branch tests n first.
    bool Command(size_t i, std::string* why) {
        std::string cmd = Lower(toks_[i]);
        size_t a = i + 1;                 // first argument
        size_t n = toks_.size() - a;      // argument count
        auto arg = [&](size_t k) -> const std::string& { return toks_[a + k]; };

        if (cmd == "start") {
            if (!NeedArgs(cmd, n, 2, 2, "<YYYY-MM-DD> <HH:MM[:SS]> (UTC)", why)) return false;
            // start, zone and simulator set fields of the scenario and add no step. They must come
            // before any step, and a leading time on the same line counts as one, so "+5s start
            // ..." is refused. If one of them is repeated, the last line wins.
            if (!sc_->steps.empty()) return Fail(why, "start must come before the first step");
            int64_t days = 0;
            double secs = 0;
            if (!ParseDate(arg(0), &days)) return Fail(why, "bad date '" + arg(0) + "'");
            if (!ParseTimeOfDay(arg(1), &secs)) return Fail(why, "bad time of day '" + arg(1) + "'");
            sc_->hasStart = true;
            // Milliseconds since 1970 in UTC: 1970-01-02 01:00 is 1 * 86400000 + 3600 * 1000 =
            // 90000000.
            sc_->startUtcMs = days * 86400000LL + static_cast<int64_t>(secs) * 1000;
            return true;
        }
        if (cmd == "zone") {
            double v = 0;
            if (!NeedArgs(cmd, n, 1, 1, "<minutes east of UTC>", why)) return false;
            if (!sc_->steps.empty()) return Fail(why, "zone must come before the first step");
            // Whole minutes up to 14 hours either way; 330 means five and a half hours east.
            if (!ParseNumber(arg(0), &v) || v != std::floor(v) || v < -840 || v > 840)
                return Fail(why, "bad zone '" + arg(0) + "'");
            sc_->hasZone = true;
            sc_->zoneMinutes = static_cast<int>(v);
            return true;
        }
        if (cmd == "simulator") {
            if (!NeedArgs(cmd, n, 1, 1, "fsx | fs2004", why)) return false;
            if (!sc_->steps.empty()) return Fail(why, "simulator must come before the first step");
            const std::string kind = Lower(arg(0));
            if (kind != "fsx" && kind != "fs2004") return Fail(why, "bad simulator '" + arg(0) + "' (fsx or fs2004)");
            sc_->fs2004 = kind == "fs2004";
            return true;
        }
        if (cmd == "at") {
            double t = 0;
            if (!NeedArgs(cmd, n, 1, 1, "<HH:MM:SS | duration>", why)) return false;
            // The clock form is tried first. A duration works as well and counts from the start:
            // "at 5m" and "at 00:05:00" both store 300.
            if (!ParseClock(arg(0), &t) && !ParseDuration(arg(0), &t))
                return Fail(why, "bad time '" + arg(0) + "'");
            Add(StepKind::At).timeSec = t;
            return true;
        }
        if (cmd == "wait") {
            double t = 0;
            if (!NeedArgs(cmd, n, 1, 1, "<duration>", why)) return false;
            if (!ParseDuration(arg(0), &t)) return Fail(why, "bad duration '" + arg(0) + "'");
            Add(StepKind::Wait).timeSec = t;
            return true;
        }
        if (cmd == "until") {
            if (n != 3 && n != 5) return Fail(why, "usage: until (X:NAME,unit) <op> <value> [within <duration>]");
            // The step is built in a local, so an argument that fails adds nothing to the
            // scenario. place, set, ramp, traffic and object follow the same pattern.
            Step s;
            if (!ParseVarRef(arg(0), &s.var)) return Fail(why, "bad variable '" + arg(0) + "'");
            if (!ParseOp(arg(1), &s.op)) return Fail(why, "bad comparison '" + arg(1) + "'");
            if (!ParseNumber(arg(2), &s.value)) return Fail(why, "bad value '" + arg(2) + "'");
            if (n == 5) {
                if (Lower(arg(3)) != "within") return Fail(why, "expected 'within', got '" + arg(3) + "'");
                if (!ParseDuration(arg(4), &s.timeSec) || s.timeSec <= 0)
                    return Fail(why, "bad duration '" + arg(4) + "'");
            }
            // Add has set kind and line on the new element. They are copied into s first because
            // assigning s replaces the whole element.
            Step& d = Add(StepKind::Until);
            s.kind = d.kind;
            s.line = d.line;
            d = s;
            return true;
        }
        if (cmd == "place") {
            if (n < 4) return Fail(why, "usage: place <ICAO> <lat> <lon> <heading> [elev <ft>] [parking <name>]");
            Step s;
            s.text = Upper(arg(0));
            if (s.text.size() < 3 || s.text.size() > 4) return Fail(why, "bad ICAO '" + arg(0) + "'");
            for (char c : s.text)
                if (!std::isalnum(static_cast<unsigned char>(c))) return Fail(why, "bad ICAO '" + arg(0) + "'");
            if (!ParseLatitude(arg(1), &s.latDeg)) return Fail(why, "bad latitude '" + arg(1) + "'");
            if (!ParseLongitude(arg(2), &s.lonDeg)) return Fail(why, "bad longitude '" + arg(2) + "'");
            if (!ParseHeading(arg(3), &s.headingDeg)) return Fail(why, "bad heading '" + arg(3) + "'");
            // k walks over the optional tail. elev, if given, must come before parking, as the
            // parking name takes the rest of the line: "elev 1416 parking Gate 12" moves k from 4
            // to 6 and stores Gate 12.
            size_t k = 4;
            if (k < n && Lower(arg(k)) == "elev") {
                if (k + 1 >= n || !ParseNumber(arg(k + 1), &s.elevFt) || s.elevFt < -1500 || s.elevFt > 15000)
                    return Fail(why, "bad elevation");
                s.hasElev = true;
                k += 2;
            }
            if (k < n) {
                if (Lower(arg(k)) != "parking" || k + 1 >= n)
                    return Fail(why, "expected 'elev <ft>' or 'parking <name>' after the heading");
                s.text2 = RestOfLine(line_, toks_, starts_, a + k + 1);
            }
            Step& d = Add(StepKind::Place);
            s.kind = d.kind;
            s.line = d.line;
            d = s;
            return true;
        }
        if (cmd == "set") {
            if (n < 2) return Fail(why, "usage: set (X:NAME[:i],unit) <value>");
            Step s;
            if (!ParseVarRef(arg(0), &s.var)) return Fail(why, "bad variable '" + arg(0) + "'");
            // The unit decides how the value is read. Text may be several words; empty text has to
            // be written as "" because the command needs two arguments. With other units exactly
            // one number must follow.
            if (Lower(s.var.unit) == "string") {
                if (s.var.kind != 'A') return Fail(why, "only A: variables hold text");
                s.isString = true;
                s.text = RestOfLine(line_, toks_, starts_, a + 1);
            } else {
                if (n != 2 || !ParseNumber(arg(1), &s.value)) return Fail(why, "bad value '" + arg(1) + "'");
            }
            Step& d = Add(StepKind::Set);
            s.kind = d.kind;
            s.line = d.line;
            d = s;
            return true;
        }
        if (cmd == "ramp") {
            if (n != 4 || Lower(arg(2)) != "over")
                return Fail(why, "usage: ramp (X:NAME[:i],unit) <to> over <duration>");
            Step s;
            if (!ParseVarRef(arg(0), &s.var)) return Fail(why, "bad variable '" + arg(0) + "'");
            if (Lower(s.var.unit) == "string") return Fail(why, "a text variable cannot ramp");
            if (!ParseNumber(arg(1), &s.value)) return Fail(why, "bad value '" + arg(1) + "'");
            if (!ParseDuration(arg(3), &s.timeSec) || s.timeSec <= 0)
                return Fail(why, "bad duration '" + arg(3) + "'");
            Step& d = Add(StepKind::Ramp);
            s.kind = d.kind;
            s.line = d.line;
            d = s;
            return true;
        }
        if (cmd == "event") {
            if (!NeedArgs(cmd, n, 1, 2, "<name> [value]", why)) return false;
            double v = 0;
            // The range spans both signed and unsigned 32-bit values, so -1 and 4294967295 are
            // both accepted. They are kept as a double, which holds whole numbers of this size
            // exactly.
            if (n == 2 && (!ParseNumber(arg(1), &v) || v != std::floor(v) || v < -2147483648.0 || v > 4294967295.0))
                return Fail(why, "bad event value '" + arg(1) + "'");
            Step& s = Add(StepKind::Event);
            s.text = arg(0);
            s.hasValue = n == 2;
            s.value = v;
            return true;
        }
        if (cmd == "key") {
            if (n < 1) return Fail(why, "usage: key <device key> [<device key> ...]");
            std::string keys;
            // This i hides the token index of the same name; arg() counts from a and is not
            // affected. The labels are stored in upper case, joined by single blanks.
            for (size_t i = 0; i < n; ++i) {
                if (!devinput::IsKeyLabel(arg(i))) return Fail(why, "unknown device key '" + arg(i) + "'");
                if (!keys.empty()) keys += ' ';
                keys += Upper(arg(i));
            }
            // The limit applies to the joined string, so the blanks between the labels count too.
            if (keys.size() > devinput::kTextMax) return Fail(why, "too many keys in one step");
            Add(StepKind::Key).text = keys;
            return true;
        }
        if (cmd == "type") {
            if (n < 1) return Fail(why, "usage: type <text>");
            std::string text = RestOfLine(line_, toks_, starts_, a);
            if (text.size() > devinput::kTextMax)
                return Fail(why, "typed text longer than " + std::to_string(devinput::kTextMax) + " characters");
            Add(StepKind::Type).text = text;
            return true;
        }
        if (cmd == "menu") {
            if (!NeedArgs(cmd, n, 1, 2, "\"<entry>\" | <client> <event id>", why)) return false;
            // One argument is a menu entry's text; two are a client and the id of its event,
            // marked by hasValue. The step is added before the id is checked, so a bad id leaves
            // it in the list, but ParseScenario then stops and reports failure.
            Step& s = Add(StepKind::Menu);
            s.text = Unquote(arg(0));
            if (n == 2) {
                double v = 0;
                if (!ParseNumber(arg(1), &v) || v != std::floor(v) || v < 0 || v > 4294967295.0)
                    return Fail(why, "bad event id '" + arg(1) + "'");
                s.hasValue = true;
                s.value = v;
            }
            return true;
        }
        if (cmd == "answer") {
            if (!NeedArgs(cmd, n, 1, 1, "yes|no|ok|cancel|tryagain|continue|file:<path>", why)) return false;
            std::string v = arg(0);
            std::string lv = Lower(v);
            // rfind(x, 0) == 0 tests for a prefix. The size checks ask for at least one character
            // after the colon, so "file:" alone is refused.
            bool ok = lv == "yes" || lv == "no" || lv == "ok" || lv == "cancel" || lv == "tryagain" ||
                      lv == "continue" || lv == "help" || lv == "print" ||
                      (lv.rfind("file:", 0) == 0 && v.size() > 5) || (lv.rfind("folder:", 0) == 0 && v.size() > 7) ||
                      (lv.rfind("share:", 0) == 0 && v.size() > 6) || (lv.rfind("print:", 0) == 0 && v.size() > 6);
            if (!ok) return Fail(why, "bad answer '" + v + "'");
            size_t colon = lv.find(':');
            bool path = lv.rfind("file:", 0) == 0 || lv.rfind("folder:", 0) == 0 || lv.rfind("share:", 0) == 0;
            // For these three prefixes the part after the colon keeps its case and loses enclosing
            // quotes: "File:C:\Data\A.txt" becomes "file:C:\Data\A.txt". The first colon is the
            // prefix's own, so one in the path does no harm. The other answers are stored in lower
            // case whole.
            Add(StepKind::Answer).text = path ? lv.substr(0, colon + 1) + Unquote(v.substr(colon + 1)) : lv;
            return true;
        }
        if (cmd == "ui") {
            if (n < 1) return Fail(why, "usage: ui <step>[; <step> ...]");
            std::string text = RestOfLine(line_, toks_, starts_, a);
            // The script is parsed only to find errors now; the parsed steps are dropped and the
            // step keeps the text.
            std::vector<win::UiStep> steps;
            std::string bad;
            if (!win::ParseUiScript(text, true, 0, &steps, &bad, true)) {
                // The text up to the first ": " of the script parser's message is cut off, since
                // this message gets its own "ui: " and later the scenario's file and line.
                size_t cut = bad.find(": ");
                return Fail(why, "ui: " + (cut == std::string::npos ? bad : bad.substr(cut + 2)));
            }
            Add(StepKind::Ui).text = text;
            return true;
        }
        if (cmd == "keyboard") {
            const char* usage = "usage: keyboard down|up <key> [<key> ...] | keyboard type <text> | keyboard background|foreground";
            if (n < 1) return Fail(why, usage);
            const std::string action = Lower(arg(0));
            std::string keys;
            if (action == "down" || action == "up") {
                if (n < 2) return Fail(why, usage);
                // Argument 0 is the action, so the keys start at 1.
                for (size_t k = 1; k < n; ++k) {
                    input::KeyName key{};
                    if (!input::FindKey(arg(k).c_str(), &key)) return Fail(why, "unknown key '" + arg(k) + "'");
                    if (!keys.empty()) keys += ' ';
                    // The table's name for the key is stored where it has one; otherwise the token
                    // in lower case.
                    keys += *key.name ? std::string(key.name) : Lower(arg(k));
                }
                if (keys.size() > kKeyboardTextMax) return Fail(why, "too many keys in one step");
            } else if (action == "type") {
                if (n < 2) return Fail(why, usage);
                keys = RestOfLine(line_, toks_, starts_, a + 1);
                if (keys.size() > kKeyboardTextMax)
                    return Fail(why, "typed text longer than " + std::to_string(kKeyboardTextMax) + " characters");
                // Each character must have a key that types it, so text that cannot be typed is
                // refused here instead of during the run.
                for (char c : keys)
                    if (!input::KeyForCharacter(c)) return Fail(why, std::string("no key types '") + c + "'");
            } else if (action == "background" || action == "foreground") {
                if (n != 1) return Fail(why, usage);
            } else {
                return Fail(why, usage);
            }
            Step& s = Add(StepKind::Keyboard);
            // text holds the action and text2 the key names or the typed text. For background and
            // foreground text2 is empty.
            s.text = action;
            s.text2 = keys;
            return true;
        }
        if (cmd == "pause" || cmd == "unpause") {
            if (!NeedArgs(cmd, n, 0, 0, "", why)) return false;
            Add(cmd == "pause" ? StepKind::Pause : StepKind::Unpause);
            return true;
        }
        if (cmd == "route") {
            if (n < 1) return Fail(why, "usage: route <lat,lon[,alt[,kt]]> ...");
            std::vector<Waypoint> pts;
            if (!Points(a, true, &pts, why)) return false;
            // Stored as a plain Route step with its points, whereas fly takes the same arguments
            // but becomes a Phase order.
            Add(StepKind::Route).points = pts;
            return true;
        }
        if (cmd == "fly") {
            if (n < 1) return Fail(why, "usage: fly <lat,lon[,alt[,kt]]> ...");
            PhaseOrder o;
            if (!Points(a, true, &o.points, why)) return false;
            return Phase(PhaseKind::Fly, o);
        }
        if (cmd == "taxi") {
            if (n < 1) return Fail(why, "usage: taxi <lat,lon> ...");
            PhaseOrder o;
            // Taxi points are positions only: false makes ParsePoint refuse an altitude or a
            // speed.
            if (!Points(a, false, &o.points, why)) return false;
            return Phase(PhaseKind::Taxi, o);
        }
        if (cmd == "pushback") {
            if (!NeedArgs(cmd, n, 1, 2, "<feet> [heading]", why)) return false;
            PhaseOrder o;
            if (!ParseNumber(arg(0), &o.distanceFt) || o.distanceFt <= 0 || o.distanceFt > 3000)
                return Fail(why, "bad pushback distance '" + arg(0) + "'");
            if (n == 2) {
                if (!ParseHeading(arg(1), &o.headingDeg)) return Fail(why, "bad heading '" + arg(1) + "'");
                o.hasHeading = true;
            }
            return Phase(PhaseKind::Pushback, o);
        }
        if (cmd == "takeoff" || cmd == "land") {
            bool land = cmd == "takeoff" ? false : true;
            // land needs one argument more than takeoff, the elevation. need is therefore also the
            // index of the optional runway, which is a single token.
            size_t need = land ? 4 : 3;
            if (n < need || n > need + 1)
                return Fail(why, land ? "usage: land <lat> <lon> <heading> <elev ft> [runway]"
                                      : "usage: takeoff <lat> <lon> <heading> [runway]");
            PhaseOrder o;
            o.hasPosition = true;
            if (!ParseLatitude(arg(0), &o.latDeg)) return Fail(why, "bad latitude '" + arg(0) + "'");
            if (!ParseLongitude(arg(1), &o.lonDeg)) return Fail(why, "bad longitude '" + arg(1) + "'");
            if (!ParseHeading(arg(2), &o.headingDeg)) return Fail(why, "bad heading '" + arg(2) + "'");
            if (land) {
                if (!ParseNumber(arg(3), &o.elevFt) || o.elevFt < -1500 || o.elevFt > 15000)
                    return Fail(why, "bad elevation '" + arg(3) + "'");
                o.hasElev = true;
            }
            if (n == need + 1) o.name = Upper(arg(need));
            return Phase(land ? PhaseKind::Land : PhaseKind::Takeoff, o);
        }
        if (cmd == "climb") {
            if (!NeedArgs(cmd, n, 2, 2, "<altitude> <knots>", why)) return false;
            PhaseOrder o;
            if (!ParseAltitude(arg(0), &o.altFt)) return Fail(why, "bad altitude '" + arg(0) + "'");
            if (!ParseSpeed(arg(1), &o.kt)) return Fail(why, "bad speed '" + arg(1) + "'");
            // The has flags record which targets were given. cruise and descend share the order
            // type but may leave targets out, and then the flags stay unset.
            o.hasAlt = o.hasKt = true;
            return Phase(PhaseKind::Climb, o);
        }
        if (cmd == "cruise") {
            if (!NeedArgs(cmd, n, 0, 1, "[knots]", why)) return false;
            PhaseOrder o;
            if (n == 1) {
                if (!ParseSpeed(arg(0), &o.kt)) return Fail(why, "bad speed '" + arg(0) + "'");
                o.hasKt = true;
            }
            return Phase(PhaseKind::Cruise, o);
        }
        if (cmd == "descend") {
            if (!NeedArgs(cmd, n, 0, 2, "[altitude [knots]]", why)) return false;
            PhaseOrder o;
            if (n >= 1) {
                if (!ParseAltitude(arg(0), &o.altFt)) return Fail(why, "bad altitude '" + arg(0) + "'");
                o.hasAlt = true;
            }
            if (n == 2) {
                if (!ParseSpeed(arg(1), &o.kt)) return Fail(why, "bad speed '" + arg(1) + "'");
                o.hasKt = true;
            }
            return Phase(PhaseKind::Descend, o);
        }
        if (cmd == "park") {
            // All three values or none: a position without a heading is not accepted.
            if (n != 0 && n != 3) return Fail(why, "usage: park [<lat> <lon> <heading>]");
            PhaseOrder o;
            if (n == 3) {
                o.hasPosition = true;
                if (!ParseLatitude(arg(0), &o.latDeg)) return Fail(why, "bad latitude '" + arg(0) + "'");
                if (!ParseLongitude(arg(1), &o.lonDeg)) return Fail(why, "bad longitude '" + arg(1) + "'");
                if (!ParseHeading(arg(2), &o.headingDeg)) return Fail(why, "bad heading '" + arg(2) + "'");
            }
            return Phase(PhaseKind::Park, o);
        }
        if (cmd == "engines") {
            if (n != 1 || (Lower(arg(0)) != "on" && Lower(arg(0)) != "off"))
                return Fail(why, "usage: engines on|off");
            return Phase(Lower(arg(0)) == "on" ? PhaseKind::EnginesOn : PhaseKind::EnginesOff, PhaseOrder{});
        }
        if (cmd == "model") {
            if (!NeedArgs(cmd, n, 2, 2, "<parameter> <value>", why)) return false;
            std::string p = Lower(arg(0));
            double v = 0;
            if (!IsModelParam(p)) return Fail(why, "unknown model parameter '" + arg(0) + "'");
            // A scratch parameter set: SetModelParam is called on it just to learn whether the
            // value is acceptable. The step stores the name in lower case and the number.
            ModelParams check;
            if (!ParseNumber(arg(1), &v) || !SetModelParam(&check, p, v))
                return Fail(why, "bad value for " + p + ": '" + arg(1) + "'");
            Step& s = Add(StepKind::Model);
            s.text = p;
            s.value = v;
            return true;
        }
        if (cmd == "aircraft") {
            if (!NeedArgs(cmd, n, 2, 2, "\"<title>\" \"<.air path>\"", why)) return false;
            Step& s = Add(StepKind::Aircraft);
            s.text = Unquote(arg(0));
            s.text2 = Unquote(arg(1));
            return true;
        }
        if (cmd == "metar") {
            if (n < 2) return Fail(why, "usage: metar <ICAO> <report>");
            Step& s = Add(StepKind::Metar);
            s.text = Upper(arg(0));
            // The report is kept as written, with its inner blanks, so it needs no quotes.
            s.text2 = RestOfLine(line_, toks_, starts_, a + 1);
            return true;
        }
        if (cmd == "traffic" || cmd == "object") {
            const char* usage = cmd == "traffic"
                                    ? "usage: traffic \"<title>\" <lat> <lon> <heading> [alt <ft>] [armed]"
                                    : "usage: object \"<title>\" <lat> <lon> <heading> [ground|boat] [armed]";
            if (n < 4) return Fail(why, usage);
            Step s;
            s.text = Unquote(arg(0));
            if (s.text.empty()) return Fail(why, usage);
            if (!ParseLatitude(arg(1), &s.latDeg)) return Fail(why, "bad latitude '" + arg(1) + "'");
            if (!ParseLongitude(arg(2), &s.lonDeg)) return Fail(why, "bad longitude '" + arg(2) + "'");
            if (!ParseHeading(arg(3), &s.headingDeg)) return Fail(why, "bad heading '" + arg(3) + "'");
            s.text2 = cmd == "traffic" ? "aircraft" : "ground";
            // more is the count of arguments still to explain. A final "armed" is taken off first,
            // so the tests below see the same counts with or without it: "alt 5000 armed" gives 7
            // arguments, then 6. The test for more than 4 keeps the four required arguments out of
            // this.
            int more = n;
            if (more > 4 && Lower(arg(more - 1)) == "armed") {
                s.armed = true;
                --more;
            }
            if (more > 4 && cmd == "traffic") {
                // Takes a flight level as well as feet. The altitude goes into elevFt, the field
                // that place uses for the ground elevation.
                if (more != 6 || Lower(arg(4)) != "alt" || !ParseAltitude(arg(5), &s.elevFt)) return Fail(why, usage);
                s.hasElev = true;
            } else if (more > 4) {
                const std::string k = Lower(arg(4));
                if (more != 5 || (k != "ground" && k != "boat")) return Fail(why, usage);
                s.text2 = k;
            }
            Step& d = Add(StepKind::AiObject);
            s.kind = d.kind;
            s.line = d.line;
            d = s;
            return true;
        }
        if (cmd == "remove") {
            if (!NeedArgs(cmd, n, 1, 1, "\"<title>\"", why)) return false;
            Step& s = Add(StepKind::AiRemove);
            s.text = Unquote(arg(0));
            return true;
        }
        if (cmd == "station") {
            if (!NeedArgs(cmd, n, 3, 3, "<ICAO> <lat> <lon>", why)) return false;
            Step& s = Add(StepKind::Station);
            s.text = Upper(arg(0));
            if (!ParseLatitude(arg(1), &s.latDeg)) return Fail(why, "bad latitude '" + arg(1) + "'");
            if (!ParseLongitude(arg(2), &s.lonDeg)) return Fail(why, "bad longitude '" + arg(2) + "'");
            return true;
        }
        if (cmd == "end") {
            if (!NeedArgs(cmd, n, 0, 0, "", why)) return false;
            // Lines after end are still parsed, so an error further down fails the whole scenario.
            Add(StepKind::End);
            return true;
        }
        return Fail(why, "unknown command '" + toks_[i] + "'");
    }

    // A reference, not a copy: the line must outlive the parser. ParseScenario keeps both within
    // one pass of its loop.
    const std::string& line_;
    int lineNo_;
    Scenario* sc_;
    std::vector<std::string> toks_;
    std::vector<size_t> starts_;
};

} // namespace

std::string ScenarioError::Text() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

// A number with an optional s, m or h in either case; without a letter it means seconds. "1.5m" is
// 1.5 * 60 = 90 and "2h" is 7200. Zero is accepted, and callers that need a positive time check
// for it themselves.
bool ParseDuration(const std::string& tok, double* seconds) {
    if (tok.empty()) return false;
    double scale = 1;
    std::string num = tok;
    char last = static_cast<char>(std::tolower(static_cast<unsigned char>(tok.back())));
    if (last == 's' || last == 'm' || last == 'h') {
        scale = last == 's' ? 1 : (last == 'm' ? 60 : 3600);
        num = tok.substr(0, tok.size() - 1);
    }
    double v = 0;
    // The sign test goes further than v < 0: it also refuses "-0" and "+5", so "++5s" is not a
    // valid leading time.
    if (!ParseNumber(num, &v) || v < 0 || num[0] == '-' || num[0] == '+') return false;
    *seconds = v * scale;
    return true;
}

// Elapsed time since the start, not a time of day, so hours may run to 999. "00:42:10" is 42 * 60
// + 10 = 2530. Seconds are required: "12:30" is too short to be a clock.
bool ParseClock(const std::string& tok, double* seconds) {
    int h = 0, m = 0, s = 0;
    char tail = 0;
    if (tok.size() < 7 || std::sscanf(tok.c_str(), "%d:%2d:%2d%c", &h, &m, &s, &tail) != 3) return false;
    // The scan would accept signs and blanks before a number, so the characters are checked
    // separately.
    for (char c : tok)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ':') return false;
    if (h < 0 || h > 999 || m > 59 || s > 59 || m < 0 || s < 0) return false;
    *seconds = h * 3600.0 + m * 60.0 + s;
    return true;
}

// Reads "(A:NAME:2,unit)" into its four parts. The kind letter is raised to upper case; name and
// unit keep their case. *out is written only once everything has passed.
bool ParseVarRef(const std::string& tok, VarRef* out) {
    if (tok.size() < 6 || tok.front() != '(' || tok.back() != ')') return false;
    std::string body = tok.substr(1, tok.size() - 2);
    if (body.size() < 3 || body[1] != ':') return false;
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(body[0])));
    if (kind != 'A' && kind != 'L' && kind != 'E' && kind != 'P') return false;
    // The last comma divides name from unit, so a name may contain commas itself. The position
    // test leaves room for at least one character of name.
    size_t comma = body.rfind(',');
    if (comma == std::string::npos || comma < 3) return false;
    std::string name = body.substr(2, comma - 2);
    std::string unit = body.substr(comma + 1);
    auto trim = [](std::string s) {
        size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    name = trim(name);
    unit = trim(unit);
    if (name.empty() || unit.empty()) return false;
    int index = 0;
    size_t colon = name.rfind(':');
    // Only A variables have an index; in the other kinds a colon stays part of the name.
    // "(A:NAME:2,unit)" gives NAME with index 2. The index has one to three digits, and 0 is
    // stored when there is none.
    if (colon != std::string::npos && kind == 'A') {
        std::string idx = name.substr(colon + 1);
        if (idx.empty() || idx.size() > 3) return false;
        for (char c : idx)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        index = std::atoi(idx.c_str());
        name = trim(name.substr(0, colon));
        if (name.empty()) return false;
    }
    out->kind = kind;
    out->name = name;
    out->index = index;
    out->unit = unit;
    return true;
}

bool ParseAltitude(const std::string& tok, double* feet) {
    double v = 0;
    // A flight level is a whole number of hundreds of feet: FL350 is 35000. Its top, FL600, equals
    // the 60000 limit for plain feet. "FL" alone falls through and fails as a number.
    if (tok.size() > 2 && (tok[0] == 'F' || tok[0] == 'f') && (tok[1] == 'L' || tok[1] == 'l')) {
        std::string n = tok.substr(2);
        if (!ParseNumber(n, &v) || v < 0 || v > 600 || v != std::floor(v)) return false;
        *feet = v * 100.0;
        return true;
    }
    if (!ParseNumber(tok, &v) || v < -1500 || v > 60000) return false;
    *feet = v;
    return true;
}

bool ParseLatitude(const std::string& tok, double* deg) { return ParseCoordinate(tok, 90, 'N', 'S', deg); }
bool ParseLongitude(const std::string& tok, double* deg) { return ParseCoordinate(tok, 180, 'E', 'W', deg); }

// The reverse of ParseOp. A new operator needs an entry here, in Compare and in ParseOp's table;
// if missed here it prints as "?".
const char* CompareOpText(CompareOp op) {
    switch (op) {
    case CompareOp::Lt: return "<";
    case CompareOp::Le: return "<=";
    case CompareOp::Gt: return ">";
    case CompareOp::Ge: return ">=";
    case CompareOp::Eq: return "==";
    case CompareOp::Ne: return "!=";
    }
    return "?";
}

// Equality is exact, with no tolerance, so == suits values that are set rather than computed step
// by step. If a value is NaN, != is the one comparison that holds.
bool Compare(double a, CompareOp op, double b) {
    switch (op) {
    case CompareOp::Lt: return a < b;
    case CompareOp::Le: return a <= b;
    case CompareOp::Gt: return a > b;
    case CompareOp::Ge: return a >= b;
    case CompareOp::Eq: return a == b;
    case CompareOp::Ne: return a != b;
    }
    return false;
}

// Line numbers in errors count from 1, with blank and comment lines included. err may be null. On
// false, *out keeps what was read before the error and should not be used.
bool ParseScenario(const std::string& text, const std::string& fileName, Scenario* out,
                   ScenarioError* err) {
    // Only the file name is set here; steps are appended to what *out already holds, so pass a
    // fresh Scenario.
    out->file = fileName;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF line ending, which would otherwise count as
        // a last character of the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string why;
        LineParser p(line, lineNo, out);
        if (!p.Run(&why)) {
            if (err) {
                err->file = fileName;
                err->line = lineNo;
                err->message = why;
            }
            return false;
        }
    }
    return true;
}

bool LoadScenario(const std::string& hostPath, Scenario* out, ScenarioError* err) {
    auto fail = [&](const char* why) {
        if (err) {
            err->file = hostPath;
            err->line = 0;
            err->message = why;
        }
        return false;
    };
    struct stat st {};
    // Checked before opening, because on POSIX systems a folder may open as a stream and then
    // yield nothing, which would give a misleading message. If stat itself fails, the open below
    // decides.
    if (::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail("a folder, not a scenario file");
    std::ifstream f(hostPath, std::ios::binary);
    if (!f) return fail("cannot read the scenario file");
    std::ostringstream ss;
    ss << f.rdbuf();
    if (!ParseScenario(ss.str(), hostPath, out, err)) return false;
    // Catches an empty file, one with nothing but comments, and one that holds only settings such
    // as start or zone, which add no steps.
    if (out->steps.empty()) return fail("the scenario has no steps");
    return true;
}

} // namespace simhost
