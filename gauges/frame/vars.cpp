// The gauge build of the simulator readers and writers: a variable text
// goes straight to the panel's calculator-code service, L: variables are
// written by a short calculator expression and key events go to the
// panel's key-event trigger.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/options.h"
#include "gauges/frame/frame.h"
#include "gauges/frame/vars.h"

namespace {

// The reader's text output holds 256 characters (see vars.h).
constexpr int ValueTextSize = 256;

bool WellFormed(const char* text, char kind) {
    return text && text[0] && text[1] == kind && std::strchr(text, '(') && std::strchr(text, ',') &&
           std::strchr(text, ')');
}

// A malformed text leaves the caller's outputs as they were: callers that
// keep a previous value on a failed read rely on that.
void ReadVar(const char* text, char kind, const char* kindName, double* number, int* integer, char* valueText) {
    if (!WellFormed(text, kind)) {
        LogF("ERROR: Misformatted %s: %s", kindName, text ? text : "");
        return;
    }
    panel::PanelServices* p = GaugePanels();
    double n = 0.0;
    int i = 0;
    char* s = nullptr;
    // The text is asked for only when the caller takes it: printing the
    // number is most of a read's cost.
    if (p && p->execute_calculator_code) p->execute_calculator_code(text, &n, &i, valueText ? &s : nullptr);
    if (number) *number = n;
    if (integer) *integer = i;
    if (valueText) scpy(valueText, ValueTextSize, s ? s : "");
}

// "<value> (>" and the text from its second character, in the 256-character
// expression buffer; a text that would not fit is refused.
template <typename Value>
void WriteLvar(const char* format, Value value, const char* text) {
    if (!WellFormed(text, 'L')) {
        LogF("ERROR: Misformatted SetLvarInt: %s", text ? text : "");
        return;
    }
    char expression[WriteExpressionSize];
    const int n = std::snprintf(expression, sizeof expression, format, value, text + 1);
    if (n < 0 || n >= static_cast<int>(sizeof expression)) {
        LogF("ERROR: Lvar text too long to write (%d characters): %.60s...", static_cast<int>(std::strlen(text)),
             text);
        return;
    }
    panel::PanelServices* p = GaugePanels();
    if (p && p->execute_calculator_code) p->execute_calculator_code(expression, nullptr, nullptr, nullptr);
}

} // namespace

void GetAVar(const char* text, double* number, int* integer, char* valueText) {
    ReadVar(text, 'A', "Avar", number, integer, valueText);
}
void GetEVar(const char* text, double* number, int* integer, char* valueText) {
    ReadVar(text, 'E', "Evar", number, integer, valueText);
}
void GetPVar(const char* text, double* number, int* integer, char* valueText) {
    ReadVar(text, 'P', "Pvar", number, integer, valueText);
}
void GetLVar(const char* text, double* number, int* integer, char* valueText) {
    ReadVar(text, 'L', "Lvar", number, integer, valueText);
}

// The service evaluates every text afresh, so a fixed text needs no memo.
void GetFixedAVar(const char* text, double* number, int* integer, char* valueText) {
    GetAVar(text, number, integer, valueText);
}
void GetFixedEVar(const char* text, double* number, int* integer, char* valueText) {
    GetEVar(text, number, integer, valueText);
}
void GetFixedPVar(const char* text, double* number, int* integer, char* valueText) {
    GetPVar(text, number, integer, valueText);
}
void GetFixedLVar(const char* text, double* number, int* integer, char* valueText) {
    GetLVar(text, number, integer, valueText);
}

void SetLvar(double value, const char* text) { WriteLvar("%f (>%s", value, text); }
void SetLvarInt(int value, const char* text) { WriteLvar("%d (>%s", value, text); }
void SetFixedLvarInt(int value, const char* text) { SetLvarInt(value, text); }

// "<parameter> <code>", as the module would execute it for the device
// program; a text that would not fit the expression buffer is refused.
void ExecCalcCode(const char* code, int parameter) {
    if (!code) return;
    char expression[WriteExpressionSize];
    const int n = std::snprintf(expression, sizeof expression, "%d %s", parameter, code);
    if (n < 0 || n >= static_cast<int>(sizeof expression)) {
        LogF("ERROR: Calculator code too long to execute (%d characters): %.60s...", static_cast<int>(std::strlen(code)),
             code);
        return;
    }
    panel::PanelServices* p = GaugePanels();
    if (p && p->execute_calculator_code) p->execute_calculator_code(expression, nullptr, nullptr, nullptr);
}

void SendKeyEvent(int eventId, int parameter) {
    // The same suppression as the device program's sender.
    if (eventId >= 66313 && eventId <= 66316 && InterfaceEnginesValue() > 0) return;
    const bool systemFailure = eventId == 66305 || eventId == 66306 || eventId == 66307 || eventId == 66309;
    if (systemFailure && Options.DisableTotalSystemFailures != 0 && GetEngineCount() > 1) return;
    panel::PanelServices* p = GaugePanels();
    if (p && p->trigger_key_event)
        p->trigger_key_event(static_cast<uint32_t>(eventId), static_cast<uint32_t>(parameter));
}
