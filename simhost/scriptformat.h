#pragma once
// The device script's format, read by the device program (`vexu --script`)
// and by simhost for the device gauge: one step a line, "<cycle> <command>
// [arguments]", `#` to the line's end a comment. Header-only: the device
// program links none of simhost.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "simhost/deviceinput.h"

namespace devscript {

struct Step {
    int cycle = 0;
    int line = 0;
    std::string command;              // upper case
    std::vector<std::string> args;    // `type`: the rest of the line, one argument
};

constexpr long kMaxCycle = 100000000;

inline std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The device key that types a character: the character's own key, SP for
// a blank; "" for a character no key types.
inline std::string KeyOfCharacter(char c) {
    if (c == ' ') return "SP";
    if (devinput::IsCharacterKey(c)) return std::string(1, c);
    return "";
}

// A frame name is a file name's part: letters, digits, '-', '_', '.'.
inline bool IsFrameName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

// A page's title as a frame name: lower case, each run of other characters
// one '-' ("Resume Flight" -> "resume-flight").
inline std::string Slug(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!out.empty() && out.back() != '-') out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

// Parses a script into *steps (in cycle order, kept as they were on a
// refusal); false with *error ("line 3: ...") for a line it cannot use.
// forProgram: the device program's own steps are taken too (`click x y`,
// `quit`, and `type` of any text, which its keyboard types); without it,
// as for the gauge, they are refused.
inline bool Parse(const std::string& text, std::vector<Step>* steps, std::string* error, bool forProgram = false) {
    auto fail = [&](int line, const std::string& what) {
        if (error) *error = "line " + std::to_string(line) + ": " + what;
        return false;
    };
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::vector<Step> out;
    while (std::getline(lines, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string cycle;
        if (!(words >> cycle)) continue;
        Step s;
        s.line = number;
        char* end = nullptr;
        const long c = std::strtol(cycle.c_str(), &end, 10);
        if (*end || cycle[0] == '-' || c > kMaxCycle || !(words >> s.command))
            return fail(number, "expected '<cycle> <command> ...'");
        s.cycle = static_cast<int>(c);
        s.command = Upper(s.command);
        if (s.command == "TYPE") {
            std::string rest;
            std::getline(words, rest);
            const size_t b = rest.find_first_not_of(" \t");
            rest = b == std::string::npos ? "" : rest.substr(b);
            rest.erase(rest.find_last_not_of(" \t\r") + 1);
            if (!forProgram)
                for (char ch : rest)
                    if (KeyOfCharacter(ch).empty()) return fail(number, std::string("no device key types '") + ch + "'");
            s.args.push_back(rest);
        } else {
            for (std::string w; words >> w;) s.args.push_back(w);
        }
        if (s.command == "KEY") {
            if (s.args.empty()) return fail(number, "key: no key named");
            for (const std::string& k : s.args)
                if (devinput::GaugeZoneOfLabel(k) <= 0 && (forProgram || devinput::CommZoneOfLabel(k) <= 0))
                    return fail(number, "no device key '" + k + "'");
        } else if (s.command == "FRAME") {
            // The page a frame is meant to show: a number.
            if (s.args.empty() || s.args.size() > 2 || !IsFrameName(s.args[0]))
                return fail(number, "frame: expected 'frame <name> [<page>]' (a name of letters, digits, '-', '_', '.')");
            if (s.args.size() == 2) {
                char* e = nullptr;
                std::strtol(s.args[1].c_str(), &e, 10);
                if (s.args[1].empty() || *e) return fail(number, "frame: '" + s.args[1] + "' is not a page number");
            }
        } else if (forProgram && s.command == "CLICK") {
            if (s.args.size() != 2) return fail(number, "click: expected 'click <x> <y>'");
        } else if (forProgram && s.command == "QUIT") {
        } else if (s.command == "CLICK" || s.command == "QUIT") {
            return fail(number, s.command + " is the device program's own step; the gauge takes key, type and frame");
        } else if (s.command != "TYPE") {
            return fail(number, "unknown step '" + s.command + "'");
        }
        out.push_back(std::move(s));
    }
    std::stable_sort(out.begin(), out.end(), [](const Step& a, const Step& b) { return a.cycle < b.cycle; });
    *steps = std::move(out);
    return true;
}

} // namespace devscript
