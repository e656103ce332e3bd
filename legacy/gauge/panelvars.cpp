/*
 * Wraps the simulator's panel service table so the gauge can evaluate calculator code, read token
 * and named variables and send key events. Each call fetches the table afresh through Panels and
 * checks both it and the entry it needs, so calls made before the table is there do nothing or
 * return a neutral value: 0.0, an empty text or the id -1. The integer readers go through the
 * double readers and SaturateInt.
 */
#include "legacy/gauge/panelvars.h"

#include <cstring>

#include "platform/win/saturate.h"

#include "legacy/gauge/screen/sim.h"
#include "legacy/gauge/tables.h"

namespace legacy {

panel::PanelServices* Panels() { return GaugePanels(); }

double CalcNumber(const char* code) {
    panel::PanelServices* p = Panels();
    if (!p || !p->execute_calculator_code || !code) return 0.0;
    double d = 0.0;
    p->execute_calculator_code(code, &d, nullptr, nullptr);
    return d;
}

int CalcInt(const char* code) { return SaturateInt(CalcNumber(code)); }

void CalcText(const char* code, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = '\0';
    panel::PanelServices* p = Panels();
    if (!p || !p->execute_calculator_code || !code) return;
    char* text = nullptr;
    p->execute_calculator_code(code, nullptr, nullptr, &text);
    if (!text) return;
    // strncpy adds no terminator when the text fills the space, hence the next line. With size 5,
    // "ABCDEF" becomes "ABCD".
    std::strncpy(out, text, static_cast<size_t>(size) - 1);
    out[size - 1] = '\0';
}

void Execute(const char* code) {
    panel::PanelServices* p = Panels();
    if (p && p->execute_calculator_code && code) p->execute_calculator_code(code, nullptr, nullptr, nullptr);
}

double TokenValue(int token) {
    panel::PanelServices* p = Panels();
    if (!p || !p->lookup_var) return 0.0;
    panel::ModuleVar v;
    v.id = token;
    p->lookup_var(&v);
    return v.value;
}

int TokenInt(int token) { return SaturateInt(TokenValue(token)); }

int RegisterNamed(const char* name) {
    panel::PanelServices* p = Panels();
    // NamedValue and SetNamedValue ignore negative ids, so a failed registration can be stored and
    // used unchecked.
    if (!p || !p->register_named_variable || !name) return -1;
    return p->register_named_variable(name);
}

double NamedValue(int id) {
    panel::PanelServices* p = Panels();
    if (!p || !p->get_named_variable_value || id < 0) return 0.0;
    return p->get_named_variable_value(id);
}

void SetNamedValue(int id, double value) {
    panel::PanelServices* p = Panels();
    if (p && p->set_named_variable_value && id >= 0) p->set_named_variable_value(id, value);
}

void KeyEvent(uint32_t eventId, uint32_t value) {
    panel::PanelServices* p = Panels();
    if (p && p->trigger_key_event) p->trigger_key_event(eventId, value);
}

} // namespace legacy
