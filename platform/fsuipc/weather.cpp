// The weather record the offset space answers with, built from the world's
// METAR text of a station.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/weatherrecord.h"

namespace fsuipc {
namespace {

// Smaller than the 24 cloud slots in the record. Groups after the eighth match no later test and
// are dropped.
constexpr int kMaxClouds = 8;

// The size test comes first, so a word that is too short gives false and is never indexed past its
// end.
bool AllDigits(const std::string& s, size_t from, size_t n) {
    if (s.size() < from + n) return false;
    for (size_t i = from; i < from + n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// METAR marks a negative temperature with a leading M, so "M05" gives -5 and "05" gives 5. Empty
// text gives 0.
int Temp(const std::string& s) {
    if (s.empty()) return 0;
    return s[0] == 'M' ? -std::atoi(s.c_str() + 1) : std::atoi(s.c_str());
}

// Limits before the cast, because converting a double outside the target range is undefined.
// Fractions are cut off, not rounded.
int ClampU16(double v) { return v < 0 ? 0 : v > 65535 ? 65535 : static_cast<int>(v); }

} // namespace

// Splits the report on blanks and tries each word against the patterns below in a fixed order. The
// first match consumes the word through continue, and a word that matches nothing is ignored. The
// result is collected in a WeatherRecord and written out in one go at the end, so out needs room
// for the full record.
void EncodeWeatherRecord(const std::string& icao, const std::string& metar, uint8_t* out) {
    WeatherRecord rec;
    // Any field whose group is absent from the report therefore reads 0.
    std::memset(&rec, 0, sizeof rec);
    // Codes shorter than four characters stay padded with blanks. Longer ones are cut, and no
    // terminator is stored.
    std::memset(rec.Icao, ' ', 4);
    for (size_t i = 0; i < 4 && i < icao.size(); ++i) rec.Icao[i] = icao[i];

    std::istringstream in(metar);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        // Remarks can hold words that look like report groups, so parsing stops before them.
        if (w == "RMK") break;
        words.push_back(w);
    }

    int clouds = 0;
    int precipKind = 0, precipRate = 0;
    std::string pendingWhole;   // "1" of "1 1/2SM"
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        size_t kt = w.find("KT");
        // KT must end the word. "24015G25KT" gives direction 240, speed 15 and gust 25.
        if (kt != std::string::npos && kt + 2 == w.size() && w.size() >= 7 &&
            (AllDigits(w, 0, 3) || w.compare(0, 3, "VRB") == 0)) {
            int dir = w.compare(0, 3, "VRB") == 0 ? 0 : std::atoi(w.substr(0, 3).c_str());
            int speed = std::atoi(w.substr(3).c_str());
            size_t g = w.find('G');
            int gust = g != std::string::npos ? std::atoi(w.c_str() + g + 1) : 0;
            WeatherWindLayer& layer = rec.Winds[0];
            layer.Altitude = 0;
            layer.Speed = static_cast<uint16_t>(speed);
            // The record keeps the gust as the excess over the steady wind: 25 over 15 is stored
            // as 10.
            layer.Gust = static_cast<uint16_t>(gust > speed ? gust - speed : 0);
            // Scales a full circle to 65536, so 240 degrees becomes 43691. The remainder turns 360
            // into 0.
            layer.Direction = static_cast<uint16_t>(std::lround(dir % 360 * 65536.0 / 360.0));
            rec.WindCount = 1;
            continue;
        }
        if (w == "CAVOK") {
            rec.Visibility = 1000;
            continue;
        }
        if (w.size() > 2 && w.compare(w.size() - 2, 2, "SM") == 0) {
            std::string v = w.substr(0, w.size() - 2);
            // A leading M means "less than"; the limit itself is used, so "M1/4SM" is stored as
            // 25.
            if (!v.empty() && v[0] == 'M') v.erase(0, 1);
            double miles = 0;
            size_t slash = v.find('/');
            if (slash != std::string::npos) {
                double den = std::atof(v.c_str() + slash + 1);
                miles = den > 0 ? std::atof(v.substr(0, slash).c_str()) / den : 0;
            } else {
                miles = std::atof(v.c_str());
            }
            // Adds the whole miles held back from the previous word: "1 1/2SM" gives 1 + 0.5
            // miles, stored as 150. With nothing pending this adds 0.
            miles += std::atof(pendingWhole.c_str());
            rec.Visibility = static_cast<uint16_t>(ClampU16(miles * 100.0));
            pendingWhole.clear();
            continue;
        }
        if (w.size() == 1 && std::isdigit(static_cast<unsigned char>(w[0]))) {
            pendingWhole = w;
            continue;
        }
        // Four bare digits are a visibility in metres. The first three words are left out, as the
        // report's leading groups stand there. 9999 becomes 621 hundredths of a mile.
        if (w.size() == 4 && AllDigits(w, 0, 4) && i > 2) {
            rec.Visibility = static_cast<uint16_t>(ClampU16(std::atoi(w.c_str()) / 1609.344 * 100.0));
            continue;
        }
        if (w.size() >= 6 && clouds < kMaxClouds &&
            (w.compare(0, 3, "FEW") == 0 || w.compare(0, 3, "SCT") == 0 || w.compare(0, 3, "BKN") == 0 ||
             w.compare(0, 3, "OVC") == 0 || w.compare(0, 2, "VV") == 0)) {
            bool vv = w.compare(0, 2, "VV") == 0;
            size_t digits = vv ? 2 : 3;
            // A group without a numeric height, such as "OVC///", is dropped and takes up no
            // layer.
            if (!AllDigits(w, digits, 3)) continue;
            int hundreds = std::atoi(w.substr(digits, 3).c_str());
            int octas = vv ? 8 : w[0] == 'F' ? 2 : w[0] == 'S' ? 4 : w[0] == 'B' ? 6 : 8;
            int kind = w.find("CB") != std::string::npos ? 10 : (octas == 8 ? 8 : 9);
            WeatherCloudLayer& layer = rec.Clouds[clouds];
            // Heights come in hundreds of feet: "BKN012CB" is 1200 feet, stored as 365 metres with
            // cover 6 and kind 10.
            layer.Base = static_cast<uint16_t>(ClampU16(hundreds * 100 * 0.3048));
            layer.Cover = static_cast<uint8_t>(octas);
            layer.Kind = static_cast<uint8_t>(kind);
            ++clouds;
            continue;
        }
        size_t slash = w.find('/');
        // The slash position admits two digits with or without the M, as in "15/10" or "M05/M10".
        if (slash != std::string::npos && slash >= 2 && slash <= 3 && w.find("SM") == std::string::npos &&
            (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == 'M')) {
            rec.Temperature = static_cast<int16_t>(Temp(w.substr(0, slash)));
            // The dew point may be missing after the slash; it then stays 0.
            if (slash + 1 < w.size()) rec.DewPoint = static_cast<int16_t>(Temp(w.substr(slash + 1)));
            continue;
        }
        if (w.size() == 5 && (w[0] == 'A' || w[0] == 'Q') && AllDigits(w, 1, 4)) {
            // Q groups are whole hectopascals, A groups hundredths of an inch of mercury. "A2992"
            // is about 1013.2 hPa and is stored as 16211.
            double hpa = w[0] == 'Q' ? std::atof(w.c_str() + 1) : std::atof(w.c_str() + 1) / 100.0 * 33.8639;
            rec.PressureX16 = static_cast<uint16_t>(ClampU16(hpa * 16.0));
            continue;
        }
        // Present weather: the first rain or snow group sets the precipitation.
        std::string body = w;
        int rate = 3;
        if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
            rate = body[0] == '-' ? 2 : 4;
            body.erase(0, 1);
        }
        if (precipKind == 0 && (body.find("RA") != std::string::npos || body.find("DZ") != std::string::npos) &&
            body.size() <= 6) {
            precipKind = 1;
            // Drizzle takes rate 1 whatever its sign, while rain follows it: "+TSRA" gives rate 4.
            precipRate = body.find("DZ") != std::string::npos ? 1 : rate;
        } else if (precipKind == 0 && (body.find("SN") != std::string::npos || body.find("SG") != std::string::npos) &&
                   body.size() <= 6) {
            precipKind = 2;
            precipRate = rate;
        }
    }
    rec.CloudCount = clouds;
    // The record has room for precipitation only inside a cloud layer, so it goes into the first
    // one and is left out when no cloud was reported.
    if (precipKind && clouds > 0) {
        rec.Clouds[0].PrecipKind = static_cast<uint8_t>(precipKind);
        rec.Clouds[0].PrecipRate = static_cast<uint8_t>(precipRate);
    }
    EncodeWeather(rec, out);
}

} // namespace fsuipc
