/*
 * Drives a scripted scenario against the simulated world and a flight model, one frame at a time.
 * BeginRun resets the Runner and hooks a key listener, RunFrame is then called until it returns 0
 * (ended) or -1 (reason in r->error), and EndRun unhooks the listener. A frame reads the world
 * into the model, applies ramps, starts and finishes steps until one has to wait, flies dt seconds
 * unless paused, and writes the model back. Between frames the Runner holds all progress: while
 * inStep is set, the running step is steps[next - 1], because next already points past it.
 */
#include "simhost/runner.h"

#include <cctype>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/panel/gauge.h"
#include "platform/panel/loader.h"
#include "platform/sim/world.h"
#include "simhost/deviceinput.h"
#include "platform/win/dialogs.h"
#include "platform/win/saturate.h"
#include "platform/win/window.h"
#include "platform/input/keyboard.h"
#include "platform/win/uiscript.h"

namespace simhost {

namespace {

// A scenario that never reaches its end is stopped after two simulated days.
constexpr double kMaxScenarioSec = 48 * 3600.0;

// The listener set up in BeginRun turns these two key ids into tug turns 1 and 2, which RunFrame
// acts on at its next start.
constexpr uint32_t kKeySelect1 = 65538;
constexpr uint32_t kKeySelect2 = 65539;

} // namespace

// A key step also presses the keys on a loaded device gauge: a click in
// the middle of each key's zone.
int ClickGaugeKeys(const std::string& labels) {
    const panel::GaugeHeader* g = panel::FindGauge("ACARS");
    if (!g || !g->mouseRects) return 0;
    int children = 0;
    // The number of child zones decides which label table applies, so this count must be done
    // before a label is looked up.
    for (const panel::ClickZone* z = g->mouseRects; z->kind != panel::CLICK_END; ++z)
        children += z->kind == panel::CLICK_CHILD;
    // The communicator's face has its own keys.
    const bool comm = children == devinput::kCommZoneCount;
    int clicked = 0;
    size_t i = 0;
    while (i < labels.size()) {
        // At the last label find gives npos, which min cuts down to the text's length; i then
        // becomes length + 1 and the loop ends.
        const size_t j = std::min(labels.find(' ', i), labels.size());
        const std::string label = labels.substr(i, j - i);
        const int zone = comm ? devinput::CommZoneOfLabel(label) : devinput::GaugeZoneOfLabel(label);
        i = j + 1;
        if (zone <= 0) continue;
        // The zones are children of the table's first record, in order.
        const panel::ClickZone* z = g->mouseRects;
        // Zones are numbered from 1 among the child records only: zone 3 stops at the third
        // CLICK_CHILD, whatever other kinds lie between. If the table has fewer children, z ends
        // on CLICK_END and the label is skipped without a click or a count.
        int n = 0;
        for (; z->kind != panel::CLICK_END; ++z)
            if (z->kind == panel::CLICK_CHILD && ++n == zone) break;
        if (z->kind != panel::CLICK_CHILD) continue;
        panel::PanelMouse("ACARS", z->x + z->width / 2, z->y + z->height / 2, panel::MOUSE_LEFTSINGLE);
        ++clicked;
    }
    return clicked;
}

namespace {

// A device step for the device program (see deviceinput.h). The area holds
// the run's steps so far; a re-run in the same world starts it afresh.
void PutDeviceInput(uint32_t kind, const std::string& text) {
    // Put gets a bare pointer with no length, so an area of another size is refused first. The
    // edit is made on a copy of the whole area, earlier steps included, and goes back through
    // WriteClientData in one piece.
    sim::ClientDataArea* a = sim::FindClientDataArea(devinput::kAreaName);
    if (!a || !a->created || a->bytes.size() != devinput::kAreaSize) return;
    std::vector<uint8_t> bytes = a->bytes;
    devinput::Put(bytes.data(), kind, text);
    sim::WriteClientData(devinput::kAreaName, 0, bytes.data(), devinput::kAreaSize);
}

// A key of the system keyboard goes down or up: for every keyboard device
// and, as a key message, for the simulator's main window.
void MoveKey(const input::KeyName& k, bool down) {
    // The key state changes before the message goes out, so code that handles the message and asks
    // for the state finds the new one. A key without a name is recorded by its scan code, and one
    // without a virtual key ends after the record, as there is nothing to put in a message.
    input::SetKeyDown(k.scanCode, down);
    sim::AddRecord("", "keyboard", down ? "down" : "up", *k.name ? k.name : std::to_string(k.scanCode));
    if (!k.virtualKey) return;
    win::SetKeyDown(k.virtualKey, down);
    win::HWND w = win::FindWindow("FS98MAIN", nullptr);
    if (!w) return;
    // A key message carries the make code; DirectInput's codes from 0x80 on
    // are the extended keys (arrows, Home, ...), flagged by bit 24.
    const uint32_t make = (uint32_t(k.scanCode) & 0x7F) << 16;
    // Scan code 0xC8 gives make code 0x48 and the extended bit, so lParam is 0x01480001 going
    // down. Going up adds bits 30 and 31 (the key was down, and is being released), which makes it
    // 0xC1480001.
    const uint32_t extended = (k.scanCode & 0x80) ? 1u << 24 : 0u;
    const win::LPARAM lp = win::LPARAM(1 | make | extended | (down ? 0u : 0xC0000000u));
    // SendMessage returns only after the window's procedure has run, and that may have destroyed
    // the window; hence the IsWindow test before the character follows. A key going up sends no
    // character.
    win::SendMessage(w, down ? win::WM_KEYDOWN : win::WM_KEYUP, k.virtualKey, lp);
    // The simulator's message loop translates a key that types into its
    // character, which is what the window's procedure acts on.
    if (down)
        if (const char c = win::KeyCharacter(k.virtualKey); c && win::IsWindow(w))
            win::SendMessage(w, win::WM_CHAR, win::WPARAM(static_cast<unsigned char>(c)), lp);
}

// A keyboard step that happens at once; a "type" step starts here and goes
// on a key every fourth frame (down one frame, up three), so a gauge that
// polls each frame and waits three after a key takes each once.
int StartKeyboard(Runner* r, const Step& s) {
    if (s.text == "background" || s.text == "foreground") {
        win::SetForegroundWindow(s.text == "foreground" ? win::FindWindow("FS98MAIN", nullptr) : nullptr);
        sim::AddRecord("", "keyboard", s.text, "");
        return 0;
    }
    // With typeLastStep at -1, the first TypeOn call begins at step 0 and presses the first
    // character in this same frame.
    if (s.text == "type") {
        r->typeStartFrame = r->frame;
        r->typeLastStep = -1;
        return 1;
    }
    size_t i = 0;
    while (i < s.text2.size()) {
        size_t j = s.text2.find(' ', i);
        if (j == std::string::npos) j = s.text2.size();
        // Names are split at single spaces, and one that FindKey doesn't know is passed over. Only
        // the word "down" presses; other words that get this far release.
        input::KeyName k{};
        if (input::FindKey(s.text2.substr(i, j - i).c_str(), &k)) MoveKey(k, s.text == "down");
        i = j + 1;
    }
    return 0;
}

// Each character takes four steps: "ab" presses a at step 0 and releases it at 1, presses b at 4
// and releases it at 5, and is done at step 8. The loop starts after typeLastStep, so a second
// call in one frame repeats no key and a skipped frame is caught up. A character without a key
// still uses its four steps, and an empty text is done at once.
int TypeOn(Runner* r, const Step& s) {
    const long step = r->frame - r->typeStartFrame;
    for (long k = r->typeLastStep + 1; k <= step; ++k) {
        const size_t c = size_t(k / 4);
        if (c >= s.text2.size()) return 0;
        const input::KeyName* key = input::KeyForCharacter(s.text2[c]);
        if (key && k % 4 == 0) MoveKey(*key, true);
        if (key && k % 4 == 1) MoveKey(*key, false);
        r->typeLastStep = k;
    }
    return size_t(step / 4) >= s.text2.size() ? 0 : 1;
}

// An empty text is not a number, so an event without a name is never taken for id 0. The cast is
// needed because isdigit is undefined for negative char values.
bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Writes a variable the way messages show it, such as (A:FUEL TOTAL QUANTITY,gallons). Index 0 is
// left out, while index 2 would add ":2" before the comma.
std::string VarText(const VarRef& v) {
    std::string s = "(";
    s += v.kind;
    s += ':';
    s += v.name;
    if (v.index) {
        s += ':';
        s += std::to_string(v.index);
    }
    s += ',';
    s += v.unit;
    s += ')';
    return s;
}

double ReadVar(const VarRef& v) {
    if (v.kind == 'L') return sim::GetLVar(v.name.c_str());
    return sim::GetVar(v.kind, v.name.c_str(), v.index, v.unit.c_str());
}

// The model gets the first chance at an A variable, because WriteVariables copies the model over
// the world at the end of the frame. What the model doesn't take goes straight to the world; L
// variables are stored without index or unit.
void WriteVar(Runner* r, const VarRef& v, double value) {
    if (v.kind == 'A' && SetModelVariable(&r->model, v.name, v.index, v.unit, value)) return;
    if (v.kind == 'L') sim::SetLVar(v.name.c_str(), value);
    else sim::SetVar(v.kind, v.name.c_str(), v.index, value, v.unit.c_str());
}

// Stores the reason with the step's script line. The false it returns is for convenience; the step
// functions ignore it and return -1 themselves.
bool Fail(Runner* r, const Step& s, const std::string& why) {
    r->error.file = r->scenario.file;
    r->error.line = s.line;
    r->error.message = why;
    return false;
}

// Each report line is kept in r->lines and also printed if an output is set. The flush lets a
// reader follow the run live and keeps the lines if the process dies. Text past 511 characters is
// cut by snprintf.
void Line(Runner* r, const char* label, const std::string& extra) {
    const AircraftState& a = r->model.ac;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "phase %s %-11s lat %.5f lon %.5f alt %.0f ft agl %.0f ft ias %.0f kt gs %.1f kt "
                  "vs %.0f fpm hdg %03.0f fuel %.0f gal%s%s",
                  ClockText(r->simSec).c_str(), label, a.latDeg, a.lonDeg, a.altFt,
                  a.altFt - a.groundElevFt, a.iasKt, a.gsKt, a.vsFpm, a.headingTrue,
                  TotalFuelGal(a), extra.empty() ? "" : " ", extra.c_str());
    r->lines.push_back(buf);
    if (r->out) {
        std::fprintf(r->out, "%s\n", buf);
        std::fflush(r->out);
    }
}

std::string PhaseExtra(const Runner& r, const PhaseOrder& o) {
    const AircraftState& a = r.model.ac;
    char buf[128];
    switch (o.kind) {
    case PhaseKind::Takeoff: case PhaseKind::Land:
        return o.name.empty() ? "" : "runway " + o.name;
    case PhaseKind::EnginesOn: case PhaseKind::EnginesOff:
        std::snprintf(buf, sizeof buf, "n1 %.1f", a.n1Pct[0]);
        return buf;
    case PhaseKind::Park: case PhaseKind::Pushback:
        return a.parkingBrake ? "brake set" : "";
    default:
        return "";
    }
}

// The value follows the clock, not the number of frames: a ramp from 10 to 20 over 4 s that began
// at 100 s writes 12.5 at 101 s. Since f is capped at 1, a late frame can't overshoot; that last
// write ends the ramp. Erasing moves the next ramp into slot i, so i advances only when nothing
// was erased.
void ApplyRamps(Runner* r) {
    for (size_t i = 0; i < r->ramps.size();) {
        const Ramp& p = r->ramps[i];
        double f = (r->simSec - p.startSec) / p.seconds;
        if (f > 1) f = 1;
        WriteVar(r, p.var, p.from + (p.to - p.from) * f);
        if (f >= 1) r->ramps.erase(r->ramps.begin() + static_cast<long>(i));
        else ++i;
    }
}

// Starts a step: 0 when done at once, 1 when it runs on, -1 on an error,
// 2 at the end of the scenario.
int StartStep(Runner* r, const Step& s) {
    switch (s.kind) {
    case StepKind::At: case StepKind::Wait: case StepKind::Until:
        return 1;
    case StepKind::Place:
        PlaceAircraft(&r->model, s.latDeg, s.lonDeg, s.headingDeg,
                      s.hasElev ? s.elevFt : r->model.ac.groundElevFt);
        sim::SetAirportParking(s.text.c_str(), s.latDeg, s.lonDeg, s.headingDeg);
        sim::SetStationPosition(s.text.c_str(), s.latDeg, s.lonDeg);
        Line(r, "place", s.text + (s.text2.empty() ? "" : " " + s.text2));
        return 0;
    case StepKind::Set:
        // Text goes directly to the world, past the model; ValidateScenario has a check that turns
        // down text for variables the model holds as numbers.
        if (s.isString) sim::SetVarString('A', s.var.name.c_str(), s.var.index, s.text);
        else WriteVar(r, s.var, s.value);
        return 0;
    case StepKind::Ramp: {
        Ramp p;
        p.var = s.var;
        p.from = ReadVar(s.var);
        p.to = s.value;
        p.startSec = r->simSec;
        p.seconds = s.timeSec;
        // A new ramp replaces the running one for the same variable, or both would write it each
        // frame. Names are compared folded and the unit is ignored. As this keeps at most one ramp
        // per variable, stopping at the first match is enough.
        for (size_t i = 0; i < r->ramps.size(); ++i) {
            const VarRef& v = r->ramps[i].var;
            if (v.kind == p.var.kind && v.index == p.var.index &&
                sim::FoldName(v.name.c_str()) == sim::FoldName(p.var.name.c_str())) {
                r->ramps.erase(r->ramps.begin() + static_cast<long>(i));
                break;
            }
        }
        r->ramps.push_back(p);
        return 0;
    }
    case StepKind::Event: {
        sim::SystemEvent ev = sim::SystemEventFromName(s.text.c_str());
        if (ev != sim::SystemEvent::Count) {
            sim::SystemEventInfo info;
            info.event = ev;
            // The detour through int64_t lets negative values wrap, so -1 becomes 0xFFFFFFFF;
            // converting a negative double straight to an unsigned type is undefined. The key
            // event below does the same.
            info.data = static_cast<uint32_t>(static_cast<int64_t>(s.value));
            sim::FireSystemEvent(info);
            return 0;
        }
        uint32_t id = AllDigits(s.text) ? static_cast<uint32_t>(std::strtoul(s.text.c_str(), nullptr, 10))
                                        : sim::KeyEventId(s.text.c_str());
        // The key acts on the world's variables: hand it the model's state
        // of this frame first and take its effect back at once, or the
        // frame's own write would undo it.
        WriteVariables(&r->sync, r->model);
        sim::SendKeyEvent(id, static_cast<uint32_t>(static_cast<int64_t>(s.value)));
        ReadBackVariables(&r->sync, &r->model);
        return 0;
    }
    case StepKind::Key:
        sim::AddRecord("", "devicekey", s.text, "");
        PutDeviceInput(devinput::kKey, s.text);
        ClickGaugeKeys(s.text);
        return 0;
    case StepKind::Type:
        sim::AddRecord("", "typetext", s.text, "");
        PutDeviceInput(devinput::kType, s.text);
        return 0;
    case StepKind::Keyboard:
        return StartKeyboard(r, s);
    case StepKind::Menu: {
        const bool sent = s.hasValue ? sim::SendMenuEvent(s.text.c_str(), static_cast<uint32_t>(s.value))
                                     : sim::SelectMenuItem(s.text.c_str());
        if (!sent) {
            Fail(r, s, s.hasValue ? "menu: '" + s.text + "' has no menu" : "menu: no entry '" + s.text + "'");
            return -1;
        }
        return 0;
    }
    case StepKind::Answer:
        win::PushAnswer(s.text);
        sim::AddRecord("", "answer", s.text, "");
        return 0;
    case StepKind::Ui: {
        std::string why;
        if (!win::AddUiScript(s.text, true, s.line, &why, true)) {
            Fail(r, s, "ui: " + why);
            return -1;
        }
        sim::AddRecord("", "ui", s.text, "");
        return 0;
    }
    case StepKind::Pause:
        sim::SetPaused(true);
        return 0;
    case StepKind::Unpause:
        sim::SetPaused(false);
        return 0;
    case StepKind::Route:
        SetRoute(&r->model, s.points);
        return 0;
    case StepKind::Model:
        SetModelParam(&r->model.params, s.text, s.value);
        // The engine count lives both in the parameters and in the aircraft's state, so a change
        // to the first is copied to the second.
        if (s.text == "engines") r->model.ac.engineCount = r->model.params.engines;
        return 0;
    case StepKind::Aircraft:
        sim::LoadAircraft(s.text, s.text2);
        return 0;
    case StepKind::Metar:
        sim::SetMetar(s.text.c_str(), s.text2);
        return 0;
    case StepKind::AiObject: {
        sim::ObjectInfo info;
        info.kind = s.text2 == "aircraft" ? sim::ObjectKind::Aircraft
                  : s.text2 == "boat"     ? sim::ObjectKind::Boat
                                          : sim::ObjectKind::Ground;
        info.title = s.text;
        const uint32_t id = sim::AddObject(info, s.latDeg, s.lonDeg, s.hasElev ? s.elevFt : 0, 0, 0, s.headingDeg,
                                           !s.hasElev, 0);
        if (s.armed) {
            // What a combat add-on looks for before a vehicle may fire.
            sim::SetObjectVar(id, "GENERAL ENG COMBUSTION", 1, 1, "bool");
            sim::SetObjectVar(id, "ELECTRICAL MASTER BATTERY", 0, 1, "bool");
        }
        sim::AddRecord("", "aicreate", s.text, std::to_string(id) + (s.armed ? " armed" : ""));
        return 0;
    }
    case StepKind::AiRemove:
        // Every object with this title is removed, but the user's own aircraft stays even if its
        // title matches.
        for (uint32_t id : sim::AllObjects()) {
            const sim::ObjectInfo* o = sim::FindObject(id);
            if (o && id != sim::kUserObjectId && o->title == s.text) {
                sim::AddRecord("", "airemove", std::to_string(id), "");
                sim::RemoveObject(id);
            }
        }
        return 0;
    case StepKind::Station:
        sim::SetStationPosition(s.text.c_str(), s.latDeg, s.lonDeg);
        return 0;
    case StepKind::Phase: {
        std::string why;
        if (!StartPhase(&r->model, s.order, &why)) {
            Fail(r, s, std::string(PhaseName(s.order.kind)) + ": " + why);
            return -1;
        }
        return 1;
    }
    case StepKind::End:
        return 2;
    }
    return 0;
}

// A running step: 1 while it runs, 0 when done, -1 on an error.
int CheckStep(Runner* r, const Step& s) {
    switch (s.kind) {
    case StepKind::At:
        return r->simSec + 1e-9 >= s.timeSec ? 0 : 1;
    case StepKind::Wait:
        return r->simSec + 1e-9 >= r->stepStartSec + s.timeSec ? 0 : 1;
    case StepKind::Until:
        // The condition is tested before the limit, so one met in the very frame the time runs out
        // still succeeds. A limit of 0 means none, which leaves only the cap on the whole run.
        if (Compare(ReadVar(s.var), s.op, s.value)) return 0;
        if (s.timeSec > 0 && r->simSec >= r->stepStartSec + s.timeSec) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", s.value);
            Fail(r, s, "until " + VarText(s.var) + " " + CompareOpText(s.op) + " " + buf +
                           ": not met within " + std::to_string(SaturateCast<long>(s.timeSec)) + " s");
            return -1;
        }
        return 1;
    case StepKind::Phase:
        return r->model.active ? 1 : 0;
    case StepKind::Keyboard:
        return s.text == "type" ? TypeOn(r, s) : 0;
    default:
        return 0;
    }
}

void Finish(Runner* r) {
    r->ended = true;
    Line(r, "end", "");
}

} // namespace

// The small addition keeps a rounded-down sum from showing the second before: 59.9999999 gives
// 00:01:00, and 3725.2 gives 01:02:05. Negative times show as zero.
std::string ClockText(double seconds) {
    long s = SaturateCast<long>(std::floor(seconds + 1e-6));
    if (s < 0) s = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

// Finds script errors before a run starts, stopping at the first; err may be null. A model
// variable whose binding has no setter can be waited for with "until" but not set or ramped.
bool ValidateScenario(const Scenario& sc, ScenarioError* err) {
    auto fail = [&](const Step& s, const std::string& why) {
        if (err) {
            err->file = sc.file;
            err->line = s.line;
            err->message = why;
        }
        return false;
    };
    for (const Step& s : sc.steps) {
        if (s.kind == StepKind::Event) {
            bool known = AllDigits(s.text) || sim::KeyEventId(s.text.c_str()) != 0 ||
                         sim::SystemEventFromName(s.text.c_str()) != sim::SystemEvent::Count;
            if (!known) return fail(s, "unknown event '" + s.text + "'");
        }
        if ((s.kind == StepKind::Set || s.kind == StepKind::Ramp || s.kind == StepKind::Until) && s.var.kind == 'A' &&
            !IsKnownVariable(s.var.name))
            return fail(s, "unknown variable " + VarText(s.var));
        if ((s.kind == StepKind::Set || s.kind == StepKind::Ramp) && s.var.kind == 'A') {
            const VarBinding* b = FindModelVariable(s.var.name, s.var.index);
            if (b && !b->set) return fail(s, VarText(s.var) + " is computed by the flight model");
            if (b && s.isString) return fail(s, VarText(s.var) + " is a number");
        }
    }
    return true;
}

// Only the output and the trace interval survive the reset. A Runner that still has a listener
// needs EndRun first, because the reset forgets its number. sc and params must not refer to this
// Runner's own members, which are cleared before they are copied.
void BeginRun(Runner* r, const Scenario& sc, const ModelParams& params) {
    FILE* out = r->out;
    double trace = r->traceSec;
    *r = Runner{};
    r->out = out;
    r->traceSec = trace;
    r->scenario = sc;
    InitModel(&r->model, params);
    WriteAircraftDefaults();
    input::ReleaseAllKeys();
    if (sim::CreateClientDataArea(devinput::kAreaName, devinput::kAreaSize, true)) {
        if (sim::ClientDataArea* a = sim::FindClientDataArea(devinput::kAreaName))
            std::fill(a->bytes.begin(), a->bytes.end(), 0);
    }
    sim::WorldListener l;
    // The listener keeps this pointer, so the Runner must stay at the same address until EndRun.
    // It only notes the turn; the change itself waits for RunFrame.
    Runner* self = r;
    l.keyEvent = [self](uint32_t keyId, uint32_t, uint32_t objectId, const char*) {
        if (objectId != sim::kUserObjectId) return;
        if (keyId == kKeySelect1) self->pendingTugTurn = 1;
        if (keyId == kKeySelect2) self->pendingTugTurn = 2;
    };
    r->listener = sim::AddWorldListener(l);
}

// Can be called twice, since the number is set to -1 once the listener is gone.
void EndRun(Runner* r) {
    if (r->listener >= 0) sim::RemoveWorldListener(r->listener);
    r->listener = -1;
}

int RunFrame(Runner* r, double dt) {
    if (r->ended) return 0;
    // The dialog script drives the modules' modeless dialogs between frames
    // (a modal one runs it from its own loop).
    win::RunUiScriptPending();
    if (win::UiScriptFailed()) {
        r->error.file = r->scenario.file;
        r->error.line = win::UiScriptErrorLine();
        r->error.message = "ui: " + win::UiScriptErrorMessage();
        return -1;
    }
    ReadBackVariables(&r->sync, &r->model);
    if (r->pendingTugTurn) {
        // A turn key while the tug pushes straight picks the way the nose goes.
        bool found = false;
        // The turn is written to both the world and the model, as this frame's read-back has
        // already happened. A key that comes when the tug isn't pushing straight is dropped, not
        // saved for later.
        double st = sim::GetVar('A', "PUSHBACK STATE", 0, "enum", &found);
        if (found && st == 0) {
            sim::SetVar('A', "PUSHBACK STATE", 0, r->pendingTugTurn, "enum");
            r->model.ac.tugState = r->pendingTugTurn;
        }
        r->pendingTugTurn = 0;
    }
    ApplyRamps(r);

    const std::vector<Step>& steps = r->scenario.steps;
    // Steps that finish at once all run in the same frame; the loop leaves only for a step that
    // must wait, the end or an error.
    for (;;) {
        if (r->inStep) {
            int st = CheckStep(r, steps[r->next - 1]);
            if (st < 0) return -1;
            if (st > 0) break;
            r->inStep = false;
        }
        if (r->next >= steps.size()) {
            WriteVariables(&r->sync, r->model);
            Finish(r);
            return 0;
        }
        const Step& s = steps[r->next++];
        int st = StartStep(r, s);
        if (st < 0) return -1;
        if (st == 2) {
            WriteVariables(&r->sync, r->model);
            Finish(r);
            return 0;
        }
        if (st == 1) {
            r->inStep = true;
            r->stepStartSec = r->simSec;
            // A time that has already come passes without a frame.
            int again = CheckStep(r, s);
            if (again < 0) return -1;
            if (again == 0 && s.kind != StepKind::Phase) r->inStep = false;
            else break;
        }
    }

    if (!sim::IsPaused()) {
        int fr = StepFlight(&r->model, dt);
        // Engines that stop for want of fuel end the run at once: the flight
        // cannot go on, and waiting for a phase's end would take two days.
        bool burning = false;
        for (bool c : r->model.ac.combustion) burning = burning || c;
        // Only the change from burning to not burning with empty tanks is an error. Engines shut
        // down with fuel left, or never started, let the run go on.
        if (r->enginesBurning && !burning && TotalFuelGal(r->model.ac) <= 0) {
            const Step& s = steps[r->next ? r->next - 1 : 0];
            Fail(r, s, "the engines stopped: the tanks are empty (give the aircraft fuel with "
                       "set (A:FUEL TOTAL QUANTITY,gallons) before the engines start)");
            return -1;
        }
        r->enginesBurning = burning;
        const Step* cur = r->inStep ? &steps[r->next - 1] : nullptr;
        bool phase = cur && cur->kind == StepKind::Phase;
        if (fr < 0) {
            const Step& s = phase ? *cur : steps[r->next ? r->next - 1 : 0];
            Fail(r, s, std::string(PhaseName(r->model.order.kind)) + ": " + r->model.error);
            return -1;
        }
        // One line per touchdown: the flag is cleared again once the model drops touchedDown, so a
        // second landing is reported too.
        if (!r->model.touchedDown) r->touchdownShown = false;
        if (r->model.touchedDown && !r->touchdownShown) {
            r->touchdownShown = true;
            char buf[64];
            std::snprintf(buf, sizeof buf, "touchdown vs %.0f fpm", r->model.touchdownVsFpm);
            Line(r, "touchdown", buf);
        }
        if (phase && !r->model.active) {
            r->simSec += dt;   // the line shows the time the phase ended
            Line(r, PhaseName(cur->order.kind), PhaseExtra(*r, cur->order));
            r->simSec -= dt;
            r->inStep = false;
        }
    }
    WriteVariables(&r->sync, r->model);
    if (r->traceSec > 0 && r->simSec >= r->nextTraceSec) {
        r->nextTraceSec = r->simSec + r->traceSec;
        Line(r, "trace", r->inStep ? "step line " + std::to_string(steps[r->next - 1].line) : "");
    }
    // Time and frame count advance even while paused, so a wait, a ramp or typed text goes on and
    // a later unpause step can be reached.
    r->simSec += dt;
    ++r->frame;
    if (r->simSec > kMaxScenarioSec) {
        const Step& s = steps[r->next ? r->next - 1 : 0];
        Fail(r, s, "the scenario ran 48 simulated hours without reaching its end");
        return -1;
    }
    return 1;
}

} // namespace simhost
