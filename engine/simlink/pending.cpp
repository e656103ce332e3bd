// Readers of this subsystem that are not built yet. They answer from a table
// of stand-in values keyed by the variable's kind and name (unit ignored),
// zero when nothing was set.
#include "engine/simlink/vars.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, double>& StandIns() {
    static std::map<std::string, double> values;
    return values;
}

// "(A:PLANE LATITUDE,degrees)" -> "A:PLANE LATITUDE"
std::string KeyOf(const char* text) {
    std::string key;
    if (!text) return key;
    const char* p = text;
    if (*p == '(') ++p;
    for (; *p && *p != ',' && *p != ')'; ++p) key += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return key;
}

void Answer(const char* text, double* number, int* integer, char* valueText) {
    double v = 0.0;
    auto it = StandIns().find(KeyOf(text));
    if (it != StandIns().end()) v = it->second;
    if (number) *number = v;
    if (integer) {
        if (v > 2147483646.0) *integer = 2147483646;
        else if (v < -2147483648.0) *integer = -2147483647 - 1;
        else *integer = static_cast<int>(std::trunc(v));
    }
    if (valueText) valueText[0] = '\0';
}

} // namespace

void GetAVar(const char* text, double* number, int* integer, char* valueText) { Answer(text, number, integer, valueText); }
void GetEVar(const char* text, double* number, int* integer, char* valueText) { Answer(text, number, integer, valueText); }
void GetPVar(const char* text, double* number, int* integer, char* valueText) { Answer(text, number, integer, valueText); }
void GetLVar(const char* text, double* number, int* integer, char* valueText) { Answer(text, number, integer, valueText); }

void SetStandInVar(const char* text, double value) { StandIns()[KeyOf(text)] = value; }
void ClearStandInVars() { StandIns().clear(); }
