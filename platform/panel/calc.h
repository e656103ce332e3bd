#pragma once
// Calculator code: the panel's reverse-Polish expression language.
//
// A text is a sequence of tokens separated by blanks:
//   numbers            5  -2.5  1e3
//   strings            'text' or "text"
//   variable reads     (A:NAME[:index],unit) (E:NAME,unit) (P:NAME,unit)
//                      (L:NAME,unit) (L:NAME)
//   variable writes    value (>L:NAME,unit)   value (>A:NAME,unit)
//   key events         (>K:EVENT)  value (>K:EVENT)
//   arithmetic         + - * / % neg abs int flr ceil near min max ++ --
//   comparisons        == != > < >= <= eq ne gt lt ge le (and &gt; &lt; ...)
//   logic              and or ! not && ||
//   stack              d (duplicate) r (swap) p (pop)
//   registers          s0..s49 (store, keep)  sp0..sp49 (store, pop)  l0..l49
//   branches           if{ ... } els{ ... }   quit
//
// Evaluation runs over an abstract variable access so the language can be
// pinned by tests without a simulated world behind it.
#include <memory>
#include <string>

namespace panel {

// What a variable access keeps of one reference between runs (a resolved
// lookup). `owner` tells whose it is: parsed texts are shared by every
// access, and each one keeps only its own.
struct CalcVarCache {
    explicit CalcVarCache(const void* who) : owner(who) {}
    virtual ~CalcVarCache() = default;
    const void* const owner;
};

struct CalcValue {
    bool isText = false;
    double number = 0.0;
    std::string text;
};

// A variable reference as written in the text, already split.
struct CalcVarRef {
    char kind = 0;          // 'A', 'E', 'L', 'P', 'K'
    std::string name;       // upper-case for A/E/P/K; as written for L
    int index = 0;          // "NAME:3" gives 3
    std::string unit;       // trimmed; empty when the text gives none
    // Filled by the variable access on first use; the reference lives as
    // long as its parsed text.
    mutable std::shared_ptr<CalcVarCache> cache;
};

class CalcVars {
public:
    virtual ~CalcVars() = default;
    // false when the variable is unknown; the evaluator then reads 0.
    virtual bool Read(const CalcVarRef& ref, CalcValue* out) = 0;
    // false when the variable cannot be written.
    virtual bool Write(const CalcVarRef& ref, double value) = 0;
    // A key event by name; false when the name is unknown.
    virtual bool Key(const std::string& event, double value) = 0;
};

struct CalcResult {
    double number = 0.0;    // top of the stack (0 when empty or a text)
    int integer = 0;        // the number truncated toward zero, clamped
    std::string text;       // the text on top, or the number printed
    std::string error;      // first problem met; empty when none
};

// Evaluates `code`. Returns 1 when the text was well formed and ran to its
// end, 0 on a syntax error or a stack underflow (the result is then zeros).
// Unknown variables read as 0 and are noted in `error` without failing,
// as the simulator does.
int ExecuteCalc(const char* code, CalcVars& vars, CalcResult* out);
// The same; with printNumber false a number on top leaves `text` empty
// (callers that never read the text skip the printing).
int ExecuteCalc(const char* code, CalcVars& vars, CalcResult* out, bool printNumber);

// True when `code` is a single variable read and nothing else ("(L:NAME)",
// " (A:NAME,unit) "); *ref is then what ExecuteCalc would read.
bool IsSingleVarRead(const char* code, CalcVarRef* ref);

// Splits "(A:NAME:2,unit)" / "(>K:EVENT)" / "A:NAME,unit" into a reference.
// Returns false when the text has no kind letter and colon.
bool ParseVarRef(const std::string& text, CalcVarRef* out, bool* isWrite);

} // namespace panel
