// Calculator code as modules hand it to the panel: any text runs to a
// result or a refusal, and a text gives the same at any address, again and
// again, whichever texts ran before it (its parsed form is kept).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/panel/calc.h"

namespace {

class Vars : public panel::CalcVars {
public:
    std::map<std::string, double> values;
    int depth = 0;
    bool Read(const panel::CalcVarRef& r, panel::CalcValue* out) override {
        auto it = values.find(r.name);
        if (it == values.end()) return false;
        out->number = it->second;
        return true;
    }
    bool Write(const panel::CalcVarRef& r, double v) override {
        values[r.name] = v;
        return r.kind == 'L';
    }
    // A key event runs the text it names from inside the run, once deep.
    bool Key(const std::string& event, double) override {
        if (depth > 0) return false;
        ++depth;
        panel::CalcResult inner;
        panel::ExecuteCalc(event.c_str(), *this, &inner);
        --depth;
        return true;
    }
};

bool Same(const panel::CalcResult& a, const panel::CalcResult& b) {
    const bool numbers = a.number == b.number || (std::isnan(a.number) && std::isnan(b.number));
    return numbers && a.integer == b.integer && a.text == b.text && a.error == b.error;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    Vars v1, v2;
    panel::CalcResult first, again, moved, quiet;
    const int ok = panel::ExecuteCalc(text.c_str(), v1, &first);
    if (ok != 0 && ok != 1) __builtin_trap();
    if (!ok && (first.number != 0 || first.integer != 0 || !first.text.empty() || first.error.empty()))
        __builtin_trap();
    // The same buffer again, and a copy elsewhere, over a fresh store.
    if (panel::ExecuteCalc(text.c_str(), v2, &again) != ok || !Same(first, again)) __builtin_trap();
    std::vector<char> elsewhere(text.begin(), text.end());
    elsewhere.push_back('\0');
    Vars v3;
    if (panel::ExecuteCalc(elsewhere.data(), v3, &moved) != ok || !Same(first, moved)) __builtin_trap();
    // The buffer rewritten in place with another text, then back.
    std::vector<char> buffer(elsewhere);
    std::memset(buffer.data(), 0, buffer.size());
    std::memcpy(buffer.data(), "1 2 +", std::min<size_t>(5, buffer.size() - 1));
    panel::CalcResult other;
    Vars v4;
    panel::ExecuteCalc(buffer.data(), v4, &other);
    std::memcpy(buffer.data(), elsewhere.data(), elsewhere.size());
    Vars v5;
    if (panel::ExecuteCalc(buffer.data(), v5, &quiet, false) != ok) __builtin_trap();
    if (quiet.number != first.number && !(std::isnan(quiet.number) && std::isnan(first.number))) __builtin_trap();
    return 0;
}
