// The extended report text of the simulator's weather observations, made
// from a station's plain METAR.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/world.h"
#include "platform/win/saturate.h"

namespace sim {
namespace {

// True only when n digits stand at from. A string that ends too soon gives false, and whatever
// follows the digits is not looked at, so BKN025CB passes for the three digits at 3.
bool Digits(const std::string& s, size_t from, size_t n) {
    if (s.size() < from + n) return false;
    for (size_t i = from; i < from + n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// A leading M means minus: M05 gives -5. An empty or non-numeric string gives 0.
int Signed(const std::string& s) { return !s.empty() && s[0] == 'M' ? -std::atoi(s.c_str() + 1) : std::atoi(s.c_str()); }

} // namespace

// Sorts each word after the station by its shape, not its position, so groups may come in any
// order. A later time, wind, visibility, temperature or pressure replaces an earlier one, while
// cloud layers add up.
std::string ObservationText(const std::string& metar) {
    // An ampersand marks text that is already extended. The result built below contains one too,
    // so converting twice changes nothing.
    if (metar.find('&') != std::string::npos) return metar;
    std::istringstream in(metar);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        // Stops here so that groups in remarks or a trend cannot overwrite the observed ones.
        if (w == "RMK" || w == "TEMPO" || w == "BECMG" || w == "NOSIG") break;
        words.push_back(w);
    }
    size_t i = 0;
    if (i < words.size() && (words[i] == "METAR" || words[i] == "SPECI")) ++i;
    if (i >= words.size()) return metar;
    const std::string station = words[i++];
    // These values stand for groups the report leaves out.
    std::string time = "000000Z", wind = "00000KT", visibility = "9999", temperature = "15/05", pressure = "Q1013";
    std::vector<std::string> clouds;
    char rate = 'N', kind = 'N';
    std::string wholeMiles;
    for (; i < words.size(); ++i) {
        const std::string& w = words[i];
        const size_t n = w.size();
        if (n == 7 && w[6] == 'Z' && Digits(w, 0, 6)) {
            time = w;
        } else if (n >= 7 && w.compare(n - 2, 2, "KT") == 0) {
            wind = w.compare(0, 3, "VRB") == 0 ? "000" + w.substr(3) : w;
        } else if (w == "CAVOK") {
            visibility = "9999";
        } else if (n == 4 && Digits(w, 0, 4)) {
            visibility = w;
        } else if (n == 1 && Digits(w, 0, 1)) {
            // Whole miles before a fraction are a word of their own, kept for the SM word that
            // follows: 1 1/2SM gives 1.5 miles, about 2414 metres.
            wholeMiles = w;
        } else if (n > 2 && w.compare(n - 2, 2, "SM") == 0) {
            std::string v = w.substr(0, n - 2);
            if (!v.empty() && (v[0] == 'M' || v[0] == 'P')) v.erase(0, 1);
            double miles = std::atof(wholeMiles.c_str());
            const size_t slash = v.find('/');
            if (slash != std::string::npos) {
                const double den = std::atof(v.c_str() + slash + 1);
                // A zero or unreadable denominator adds nothing instead of dividing by zero.
                if (den > 0) miles += std::atof(v.substr(0, slash).c_str()) / den;
            } else {
                miles += std::atof(v.c_str());
            }
            // Any number of miles may be written: saturate, do not overflow.
            visibility = std::to_string(SaturateInt(miles * 1609.344));
            wholeMiles.clear();
        } else if (n >= 5 && (w.compare(0, 3, "FEW") == 0 || w.compare(0, 3, "SCT") == 0 ||
                              w.compare(0, 3, "BKN") == 0 || w.compare(0, 3, "OVC") == 0 ||
                              w.compare(0, 2, "VV") == 0)) {
            const bool vv = w[0] == 'V';
            const size_t at = vv ? 2 : 3;
            // A layer without a numeric height, such as BKN///, is dropped.
            if (!Digits(w, at, 3)) continue;
            const int octas = vv ? 8 : w[0] == 'F' ? 2 : w[0] == 'S' ? 4 : w[0] == 'B' ? 6 : 8;
            const char* type = w.find("CB") != std::string::npos ? "CB" : (octas == 8 ? "ST" : "CU");
            // One digit, two letters, three digits, which the output loop relies on: BKN025CB
            // becomes 6CB025.
            clouds.push_back(std::to_string(octas) + type + w.substr(at, 3));
        } else if ((n >= 5 && n <= 7) && w.find('/') != std::string::npos && w.find('/') >= 2 &&
                   (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == 'M')) {
            const size_t slash = w.find('/');
            char t[32];
            std::snprintf(t, sizeof t, "%d/%d", Signed(w.substr(0, slash)), Signed(w.substr(slash + 1)));
            temperature = t;
        } else if (n == 5 && (w[0] == 'Q' || w[0] == 'A') && Digits(w, 1, 4)) {
            const int v = std::atoi(w.c_str() + 1);
            // Inches become hectopascals, rounded by the added half: A2992 gives 1013.2, so Q1013.
            pressure = "Q" + std::to_string(w[0] == 'Q' ? v : static_cast<int>(v * 33.8639 / 100.0 + 0.5));
        } else if (kind == 'N') {
            std::string body = w;
            char sign = 0;
            if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
                sign = body[0];
                body.erase(0, 1);
            }
            const bool rain = body.find("RA") != std::string::npos, drizzle = body.find("DZ") != std::string::npos;
            const bool snow = body.find("SN") != std::string::npos;
            if (body.size() <= 6 && (rain || drizzle || snow)) {
                kind = snow ? 'S' : 'R';
                // Drizzle outranks the sign, so -DZ gives V, while -RA gives L and +RA gives H.
                rate = drizzle ? 'V' : sign == '-' ? 'L' : sign == '+' ? 'H' : 'M';
            }
        }
    }
    std::string out = station + "&A0 " + time + " " + wind + "&D980NG " + visibility + "&B-448&D3048 ";
    if (clouds.empty()) {
        out += "CLR ";
    } else {
        for (size_t k = 0; k < clouds.size(); ++k) {
            const std::string type = clouds[k].substr(1, 2);
            std::string ext = type + "001FN";
            // Only the first layer carries the precipitation: 6CB025 with +TSRA becomes
            // 6CB025&CB001FNHR000N. Without layers it is not written.
            ext += k == 0 ? rate : 'N';
            ext += k == 0 ? kind : 'N';
            ext += "000N";
            out += clouds[k] + "&" + ext + " ";
        }
    }
    out += temperature + " " + pressure;
    return out;
}

} // namespace sim
