/*
 * Turns short table entries into VarCheck and AdapterStep values. A check function describes one
 * variable and its test; a step function fills in an AdapterStep around such checks, mostly by way
 * of Form and WithChecks; a modifier takes a finished step by value and returns a changed copy, so
 * that calls can be nested in a table. None of these constexpr functions reads a variable, they
 * only record what is to be read. The two inline helpers at the end do touch live values and are
 * meant for functions called from Run steps.
 */
#pragma once
// Shorthands the adapter tables are written in: variable checks and the
// common step forms, so that each adapter reads as its list of steps.
#include <initializer_list>

#include "engine/simlink/adapters.h"

namespace cat {

// ---------------------------------------------------------------- checks

constexpr VarCheck On(const char* v, int bit = 0) {
    // The 0 fills the operand slot, which a test against zero does not need. The bit matters to
    // steps that sort their checks into engines or exits, such as EngIce and ExitGroups.
    return {v, VarTest::NonZero, 0, bit, false};
}
constexpr VarCheck Off(const char* v, int bit = 0) {
    return {v, VarTest::Zero, 0, bit, false};
}
constexpr VarCheck Eq(const char* v, double k, int bit = 0) {
    return {v, VarTest::Eq, k, bit, false};
}
constexpr VarCheck Ne(const char* v, double k, int bit = 0) {
    return {v, VarTest::Ne, k, bit, false};
}
constexpr VarCheck Gt(const char* v, double k, int bit = 0) {
    return {v, VarTest::Gt, k, bit, false};
}
constexpr VarCheck Ge(const char* v, double k, int bit = 0) {
    return {v, VarTest::Ge, k, bit, false};
}
constexpr VarCheck Lt(const char* v, double k, int bit = 0) {
    return {v, VarTest::Lt, k, bit, false};
}
// A variable read in its integer form.
constexpr VarCheck Int(VarCheck c) {
    // c is a copy, so the test, operand and bit of the given check are kept and the caller's own
    // check stays as it was.
    c.Integer = true;
    return c;
}
constexpr VarCheck Int(const char* v) {
    return Int(On(v));
}
// Yields the same check as On. In the tables it stands where a step uses the number itself, as
// Value and Mean do, instead of a yes or no.
constexpr VarCheck Raw(const char* v) {
    return On(v);
}

// ---------------------------------------------------------------- steps

constexpr AdapterStep WithChecks(AdapterStep s, std::initializer_list<VarCheck> checks) {
    // Checks beyond StepCheckMax are dropped without a message. The longest list in the adapter
    // tables, the DC10 exit groups, has nine entries, so the limit must not fall below that.
    int i = 0;
    for (const VarCheck& c : checks)
        if (i < StepCheckMax) s.Checks[i++] = c;
    return s;
}

constexpr AdapterStep Signs(int off, int on, const char* smoking, const char* belts) {
    AdapterStep s;
    s.Form = StepForm::Signs;
    s.Off = off;
    s.On = on;
    return WithChecks(s, {Raw(smoking), Raw(belts)});
}
constexpr AdapterStep SmokingSign(int off, int on, const char* var, int otherOff) {
    AdapterStep s;
    s.Form = StepForm::SmokingSign;
    s.Off = off;
    s.On = on;
    s.OtherOff = otherOff;
    return WithChecks(s, {Raw(var)});
}
// With a single off position OtherOff repeats off: SmokingSign(0, 2, var) gives Off 0, On 2 and
// OtherOff 0.
constexpr AdapterStep SmokingSign(int off, int on, const char* var) {
    return SmokingSign(off, on, var, off);
}
constexpr AdapterStep BeltsSign(int off, int on, const char* var, int otherOff) {
    AdapterStep s;
    s.Form = StepForm::BeltsSign;
    s.Off = off;
    s.On = on;
    s.OtherOff = otherOff;
    return WithChecks(s, {Raw(var)});
}
constexpr AdapterStep BeltsSign(int off, int on, const char* var) {
    return BeltsSign(off, on, var, off);
}

constexpr AdapterStep Form(StepForm form, IfField field, std::initializer_list<VarCheck> checks) {
    AdapterStep s;
    s.Form = form;
    s.Field = field;
    return WithChecks(s, checks);
}
// 2 when the check passes, else 1.
constexpr AdapterStep Switch(IfField f, VarCheck c) {
    return Form(StepForm::Switch, f, {c});
}
constexpr AdapterStep AllOf(IfField f, std::initializer_list<VarCheck> c) {
    return Form(StepForm::AllOf, f, c);
}
constexpr AdapterStep AnyOf(IfField f, std::initializer_list<VarCheck> c) {
    return Form(StepForm::AnyOf, f, c);
}
constexpr AdapterStep PlusOne(IfField f, const char* v) {
    return Form(StepForm::PlusOne, f, {Raw(v)});
}
constexpr AdapterStep EngIce(std::initializer_list<VarCheck> c) {
    return Form(StepForm::EngIce, IfField::ENGICE, c);
}
// ENGICE where a bit needs every one of its checks.
constexpr AdapterStep EngIceAll(std::initializer_list<VarCheck> c) {
    AdapterStep s = EngIce(c);
    s.BitsNeedAll = true;
    return s;
}
constexpr AdapterStep Engines(std::initializer_list<VarCheck> c) {
    return Form(StepForm::Engines, IfField::ENGINES, c);
}
// Sets BitsNeedAll, so that an engine counts only if every check carrying its bit passes.
constexpr AdapterStep EnginesAll(std::initializer_list<VarCheck> c) {
    AdapterStep s = Engines(c);
    s.BitsNeedAll = true;
    return s;
}
constexpr AdapterStep ExitGroups(std::initializer_list<VarCheck> c) {
    return Form(StepForm::Exits, IfField::EXITS, c);
}
constexpr AdapterStep Autopilot(std::initializer_list<VarCheck> c) {
    return Form(StepForm::Autopilot, IfField::AUTOPILOT, c);
}
constexpr AdapterStep EngineCount(int n) {
    AdapterStep s;
    s.Form = StepForm::EngineCount;
    s.Add = n;
    return s;
}
// The field = (v + pre) × scale ÷ div + add, in the field's unit.
constexpr AdapterStep Value(IfField f, VarCheck c, double scale = 1, double add = 0, double pre = 0,
                            double div = 1) {
    // The parameters are not in the order they are applied: pre comes first, then scale, div and
    // add. With scale 5, pre -32 and div 9, a reading of 68 °F gives (68 - 32) × 5 ÷ 9 = 20 °C.
    // The divisor must not be 0.
    AdapterStep s = Form(StepForm::Value, f, {c});
    s.Scale = scale;
    s.Add = add;
    s.Pre = pre;
    s.Div = div;
    return s;
}
constexpr AdapterStep Mean(IfField f, std::initializer_list<VarCheck> c) {
    return Form(StepForm::Mean, f, c);
}
constexpr AdapterStep Max(IfField f, std::initializer_list<VarCheck> c) {
    return Form(StepForm::Max, f, c);
}
constexpr AdapterStep SumSwitch(IfField f, VarTest t, double k, std::initializer_list<VarCheck> c) {
    AdapterStep s = Form(StepForm::SumSwitch, f, c);
    s.SumTest = t;
    s.SumK = k;
    return s;
}
// The quantity travels in Add; no variable is involved.
constexpr AdapterStep Const(IfField f, double quantity) {
    AdapterStep s;
    s.Form = StepForm::Constant;
    s.Field = f;
    s.Add = quantity;
    return s;
}
constexpr AdapterStep ReadOnly(std::initializer_list<VarCheck> c) {
    return Form(StepForm::ReadOnly, IfField::None, c);
}
constexpr AdapterStep Failure(const GaugeWrite& g) {
    AdapterStep s;
    s.Form = StepForm::FailureWrite;
    // Keeps the address, not a copy, so g must outlive the step. Pass a constant at namespace
    // scope, never a temporary.
    s.Gauges = &g;
    return s;
}
constexpr AdapterStep Run(void (*fn)()) {
    AdapterStep s;
    s.Form = StepForm::Custom;
    s.Run = fn;
    return s;
}
// Ends the run when the gate answers false.
constexpr AdapterStep Gate(bool (*gate)()) {
    AdapterStep s;
    s.Form = StepForm::Custom;
    // Fills Continue where Run fills the Run member, although both are Custom steps. Steps listed
    // before the gate are not affected by its answer.
    s.Continue = gate;
    return s;
}

// ---------------------------------------------------------------- modifiers

constexpr AdapterStep If(bool (*pred)(), AdapterStep s) {
    // The function is stored, not its answer. A step has room for one predicate, so a second If
    // around it replaces the first; join conditions in one function instead, as AirbusCabinRead
    // does.
    s.If = pred;
    return s;
}
constexpr AdapterStep When(VarCheck c, AdapterStep s) {
    s.When = c;
    return s;
}
constexpr AdapterStep Times(double scale, AdapterStep s) {
    // Replaces the scale instead of multiplying it: Times(2, ...) around a Value with scale 3 ends
    // up with 2, not 6.
    s.Scale = scale;
    return s;
}
constexpr AdapterStep Clamped(AdapterStep s) {
    s.ClampAtZero = true;
    return s;
}
constexpr AdapterStep Limit(double lo, double hi, AdapterStep s) {
    s.Lo = lo;
    s.Hi = hi;
    return s;
}

// ---------------------------------------------------------------- custom steps

// A switch field: 2 when on, else 1.
inline void SetSwitch(IfField f, bool on) {
    // A field for which InterfaceField gives no storage is skipped.
    if (int32_t* v = InterfaceField(f)) *v = on ? 2 : 1;
}
inline bool Lvar(const char* v, VarTest t, double k) {
    return PassesTest(ReadAdapterVar(v), t, k);
}

} // namespace cat
