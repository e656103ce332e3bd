#include "platform/panel/services.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/panel/loader.h"
#include "platform/sim/world.h"
#include "platform/win/byteorder.h"
#include "platform/win/gdi.h"

namespace panel {
namespace {

std::string g_client = "panel";
std::string g_lastError;
std::vector<char> g_textBuf(1, '\0');
std::vector<std::string> g_named;        // named-variable id -> name
std::vector<std::string> g_varNames;     // aircraft-variable id -> folded name
std::vector<std::string> g_unitNames;    // unit id -> name
std::vector<ElementCall> g_elementCalls;

bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int Truncate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// Key-event data is a 32-bit word; negative values travel as two's complement.
uint32_t KeyData(double v) { return static_cast<uint32_t>(static_cast<int32_t>(Truncate(v))); }

// What WorldVars keeps of a reference: its lookups done once.
const char kWorldTag = 0;

struct WorldRef : CalcVarCache {
    WorldRef() : CalcVarCache(&kWorldTag) {}
    int lvar = -1;            // L: the world's handle
    bool text = false;        // the unit "string"
    sim::VarReader reader;    // A: E: P: numbers
};

WorldRef& Resolved(const CalcVarRef& ref) {
    if (ref.cache && ref.cache->owner == &kWorldTag) return static_cast<WorldRef&>(*ref.cache);
    auto h = std::make_shared<WorldRef>();
    if (ref.kind == 'L') {
        h->lvar = sim::LVarHandle(ref.name.c_str());
    } else {
        h->text = SameNoCase(ref.unit, "string");
        sim::ResolveVarReader(&h->reader, ref.name.c_str(), ref.index, ref.unit.c_str());
    }
    ref.cache = h;
    return *h;
}

class WorldVars : public CalcVars {
public:
    // Each reference is resolved on its first read and read through the
    // world's handles after: a gauge reads the same texts every frame.
    bool Read(const CalcVarRef& ref, CalcValue* out) override {
        WorldRef& h = Resolved(ref);
        if (ref.kind == 'L') {
            out->number = sim::LVarByHandle(h.lvar);
            return true;
        }
        bool found = false;
        if (h.text) {
            out->isText = true;
            out->text = sim::GetVarString(ref.kind, ref.name.c_str(), ref.index, &found);
            return found;
        }
        // A: and the clock read the user aircraft's handle; other E: and
        // P: names have their own stores and fall back to the aircraft.
        if (ref.kind == 'A' || h.reader.timeVar)
            out->number = sim::ReadObjectVar(&h.reader, sim::kUserObjectId, &found);
        else
            out->number = sim::GetVar(ref.kind, ref.name.c_str(), ref.index, ref.unit.c_str(), &found);
        return found;
    }
    bool Write(const CalcVarRef& ref, double value) override {
        if (ref.kind == 'L') {
            sim::SetLVar(ref.name.c_str(), value, g_client.c_str());
            return true;
        }
        if (ref.kind == 'A') {
            sim::ClientSetObjectVar(g_client.c_str(), sim::kUserObjectId, ref.name.c_str(), ref.index,
                                    value, ref.unit.c_str());
            return true;
        }
        return false;
    }
    bool Key(const std::string& event, double value) override {
        return sim::SendKeyEventByName(event.c_str(), KeyData(value), g_client.c_str());
    }
};

void Record(const char* routine, ElementHeader* e, int arg = 0) {
    // Every frame adds calls: a long run keeps only the newer half.
    if (g_elementCalls.size() >= kElementCallsKept)
        g_elementCalls.erase(g_elementCalls.begin(), g_elementCalls.begin() + kElementCallsKept / 2);
    ElementCall c;
    c.routine = routine;
    c.resourceId = e ? e->resourceId : 0;
    c.arg = arg;
    g_elementCalls.push_back(c);
}

// Visits every element reachable from `e` once (lists are chains, but a
// shared element must not be freed twice).
template <class F>
void Walk(ElementHeader* e, F&& f, std::vector<ElementHeader*>* seen) {
    if (!e) return;
    for (ElementHeader* s : *seen)
        if (s == e) return;
    seen->push_back(e);
    f(e);
    if (e->next)
        for (ElementHeader* const* n = e->next; *n; ++n) Walk(*n, f, seen);
}

template <class F>
void WalkAll(ElementHeader* e, F&& f) {
    // Kept between walks (every frame plots): no walk runs inside another.
    thread_local std::vector<ElementHeader*> seen;
    seen.clear();
    Walk(e, f, &seen);
}

struct TokenVar {
    int id;
    char kind;
    const char* name;
    int index;
    const char* unit;
};

const TokenVar kTokens[] = {
    {TOKEN_ZULU_DAY_OF_YEAR, 'E', "ZULU DAY OF YEAR", 0, "number"},
    {TOKEN_ZULU_YEAR, 'E', "ZULU YEAR", 0, "number"},
    {TOKEN_AIRSPEED, 'A', "AIRSPEED INDICATED", 0, "knots"},
    {TOKEN_VERTICAL_SPEED, 'A', "VERTICAL SPEED", 0, "feet per minute"},
    {TOKEN_MAGVAR, 'A', "MAGVAR", 0, "degrees"},
    {TOKEN_PARKING_BRAKE, 'A', "BRAKE PARKING POSITION", 0, "bool"},
    {TOKEN_POWER, 'A', "ELECTRICAL MASTER BATTERY", 0, "bool"},
    {TOKEN_ENG1_COMBUSTION, 'A', "GENERAL ENG COMBUSTION", 1, "bool"},
    {TOKEN_ENG2_COMBUSTION, 'A', "GENERAL ENG COMBUSTION", 2, "bool"},
    {TOKEN_ENG3_COMBUSTION, 'A', "GENERAL ENG COMBUSTION", 3, "bool"},
    {TOKEN_ENG4_COMBUSTION, 'A', "GENERAL ENG COMBUSTION", 4, "bool"},
    {TOKEN_ELAPSED_SECONDS, 'E', "ABSOLUTE TIME", 0, "seconds"},
    {TOKEN_GROUND_HEIGHT, 'A', "PLANE ALT ABOVE GROUND", 0, "feet"},
    {TOKEN_NO_SMOKING_SWITCH, 'A', "CABIN NO SMOKING ALERT SWITCH", 0, "bool"},
    {TOKEN_SEAT_BELTS_SWITCH, 'A', "CABIN SEATBELTS ALERT SWITCH", 0, "bool"},
};

} // namespace

// ---------------------------------------------------------------- calculator code

namespace {

int RunCalc(const char* code, CalcResult* r, const char* client, bool printNumber) {
    static WorldVars vars;   // keeps nothing itself
    std::string saved;
    if (client) {
        saved = std::move(g_client);
        g_client = client;
    }
    int ok = panel::ExecuteCalc(code, vars, r, printNumber);
    if (client) g_client = std::move(saved);
    g_lastError = r->error;
    if (!r->error.empty())
        sim::AddRecord(client ? client : g_client.c_str(), "calcerror", code ? code : "", r->error);
    return ok;
}

} // namespace

int ExecuteCalc(const char* code, CalcResult* out, const char* client) {
    CalcResult r;
    int ok = RunCalc(code, &r, client, true);
    if (out) *out = std::move(r);
    return ok;
}

namespace {

// Results kept between calls, one per nesting depth (a key event may run
// another text from inside a run): a read allocates nothing.
thread_local std::vector<std::unique_ptr<CalcResult>> t_results;
thread_local size_t t_resultDepth = 0;

struct PooledResult {
    CalcResult& r;
    PooledResult() : r(Take()) {}
    ~PooledResult() { --t_resultDepth; }
    PooledResult(const PooledResult&) = delete;
    PooledResult& operator=(const PooledResult&) = delete;
    static CalcResult& Take() {
        if (t_results.size() <= t_resultDepth) t_results.push_back(std::make_unique<CalcResult>());
        return *t_results[t_resultDepth++];
    }
};

} // namespace

int ExecuteCalculatorCode(const char* code, double* number, int* integer, char** text) {
    // The number is printed only for a caller that takes the text.
    PooledResult pooled;
    CalcResult& r = pooled.r;
    int ok = RunCalc(code, &r, nullptr, text != nullptr);
    if (number) *number = r.number;
    if (integer) *integer = r.integer;
    if (text) {
        g_textBuf.assign(r.text.begin(), r.text.end());
        g_textBuf.push_back('\0');
        *text = g_textBuf.data();
    }
    return ok;
}

void SetPanelClient(const char* name) { g_client = name && *name ? name : "panel"; }
const char* PanelClient() { return g_client.c_str(); }
const std::string& LastCalcError() { return g_lastError; }

// ---------------------------------------------------------------- named variables

int RegisterNamedVariable(const char* name) {
    if (!name || !*name) return -1;
    int id = CheckNamedVariable(name);
    if (id >= 0) return id;
    g_named.push_back(name);
    if (!sim::LVarExists(name)) sim::SetLVar(name, 0.0);
    return static_cast<int>(g_named.size()) - 1;
}

int CheckNamedVariable(const char* name) {
    if (!name || !*name) return -1;
    for (size_t i = 0; i < g_named.size(); ++i)
        if (SameNoCase(g_named[i], name)) return static_cast<int>(i);
    // A variable someone else created (an L: write) counts as registered.
    if (sim::LVarExists(name)) {
        g_named.push_back(name);
        return static_cast<int>(g_named.size()) - 1;
    }
    return -1;
}

double GetNamedVariableValue(int id) {
    if (id < 0 || static_cast<size_t>(id) >= g_named.size()) return 0.0;
    return sim::GetLVar(g_named[static_cast<size_t>(id)].c_str());
}

void SetNamedVariableValue(int id, double value) {
    if (id < 0 || static_cast<size_t>(id) >= g_named.size()) return;
    sim::SetLVar(g_named[static_cast<size_t>(id)].c_str(), value, g_client.c_str());
}

const char* GetNameOfNamedVariable(int id) {
    if (id < 0 || static_cast<size_t>(id) >= g_named.size()) return nullptr;
    return g_named[static_cast<size_t>(id)].c_str();
}

// ---------------------------------------------------------------- key events

int TriggerKeyEvent(uint32_t eventId, uint32_t value) {
    if (eventId == 0) return 0;
    sim::SendKeyEvent(eventId, value, g_client.c_str());
    return 1;
}

uint32_t GetKeyEventId(const char* name) { return name ? sim::KeyEventId(name) : 0; }

// ---------------------------------------------------------------- variables by id

int GetAircraftVarEnum(const char* name) {
    if (!name) return -1;
    std::string folded = sim::FoldName(name);
    if (folded.empty()) return -1;
    for (size_t i = 0; i < g_varNames.size(); ++i)
        if (g_varNames[i] == folded) return static_cast<int>(i);
    g_varNames.push_back(folded);
    return static_cast<int>(g_varNames.size()) - 1;
}

int GetUnitsEnum(const char* unit) {
    if (!unit) return -1;
    bool known = true;
    sim::FindUnit(unit, &known);
    if (!known) return -1;
    for (size_t i = 0; i < g_unitNames.size(); ++i)
        if (SameNoCase(g_unitNames[i], unit)) return static_cast<int>(i);
    g_unitNames.push_back(unit);
    return static_cast<int>(g_unitNames.size()) - 1;
}

double AircraftVarget(int varId, int unitId, int index) {
    if (varId < 0 || static_cast<size_t>(varId) >= g_varNames.size()) return 0.0;
    const char* unit = "";
    if (unitId >= 0 && static_cast<size_t>(unitId) < g_unitNames.size())
        unit = g_unitNames[static_cast<size_t>(unitId)].c_str();
    return sim::GetVar('A', g_varNames[static_cast<size_t>(varId)].c_str(), index, unit);
}

int LookupVar(ModuleVar* var) {
    if (!var) return 0;
    double v = 0.0;
    bool found = false;
    switch (var->id) {
    case TOKEN_ZULU_HOUR:
    case TOKEN_ZULU_MINUTE: {
        double s = sim::GetVar('E', "ZULU TIME", 0, "seconds", &found);
        v = var->id == TOKEN_ZULU_HOUR ? std::floor(s / 3600.0) : std::floor(std::fmod(s, 3600.0) / 60.0);
        break;
    }
    case TOKEN_MAIN_EXIT:
        // The exit token is a state: open reads 1, closed 0.
        v = sim::GetVar('A', "EXIT OPEN", 0, "percent", &found) > 0.0 ? 1.0 : 0.0;
        break;
    default:
        for (const TokenVar& t : kTokens)
            if (t.id == var->id) {
                v = sim::GetVar(t.kind, t.name, t.index, t.unit, &found);
                found = true;
                break;
            }
        if (!found) {
            var->value = 0.0;
            var->integer = 0;
            return 0;
        }
    }
    var->value = v;
    var->integer = Truncate(v);
    return 1;
}

// ---------------------------------------------------------------- L: handles

int ResolveLvarRead(const char* code) {
    CalcVarRef ref;
    if (!IsSingleVarRead(code, &ref) || ref.kind != 'L') return -1;
    return sim::LVarHandle(ref.name.c_str());
}

double ReadLvarHandle(int handle) {
    // A clean calculator read leaves no error behind; neither does this.
    if (!g_lastError.empty()) g_lastError.clear();
    return sim::LVarByHandle(handle);
}

void ReadLvarHandles(const int* handles, double* out, int count) {
    if (count > 0 && !g_lastError.empty()) g_lastError.clear();
    for (int i = 0; i < count; ++i) out[i] = sim::LVarByHandle(handles[i]);
}

namespace {

// What a bad handle and a variable that does not exist read.
const double kNoLvar = 0.0;

// The list's places as the world's handles have them now. A list with a
// handle the world never gave is found again on every read (the handle may
// be given later).
void FindListPlaces(LvarReadList* list, int count) {
    bool good = true;
    for (int i = 0; i < count; ++i) {
        const int h = list->handles[i];
        if (h < 0 || static_cast<size_t>(h) >= sim::detail::g_lvarHandles.size()) {
            list->places[i] = &kNoLvar;
            good = false;
            continue;
        }
        sim::LVarByHandle(h);   // brings the handle's place up to date
        const double* v = sim::detail::g_lvarHandles[static_cast<size_t>(h)].value;
        list->places[i] = v ? v : &kNoLvar;
    }
    list->found = good ? sim::detail::g_lvarEpoch : 0;
}

} // namespace

void ReadLvarList(LvarReadList* list, uint8_t* record) {
    const int count = std::clamp(list->count, 0, LVAR_LIST_MAX);
    if (count == 0) return;
    if (!g_lastError.empty()) g_lastError.clear();
    // The places stay good until an L: variable comes or goes.
    if (list->found != sim::detail::g_lvarEpoch) FindListPlaces(list, count);
    const double* const* places = list->places;
    const uint32_t* at = list->at;
#pragma GCC unroll 4
    for (int i = 0; i < count; ++i) win::PutF64(record + at[i], *places[i]);
}

// ---------------------------------------------------------------- element lists

void ElementListQuery(ElementHeader* element) { Record("query", element); }

namespace {

// Puts the element's bitmap resource into its new surface, cut to the
// element's size; false when the module has no such bitmap.
bool FillFromResource(win::HINSTANCE resources, const ElementHeader* e, DrawSurface* s) {
    win::HBITMAP image = win::LoadBitmap(resources, static_cast<unsigned>(e->resourceId));
    const win::Surface* px = image ? win::SurfaceOfBitmap(image) : nullptr;
    if (!px) {
        if (image) win::DeleteObject(image);
        return false;
    }
    const int w = std::min(px->width, s->width);
    const int h = std::min(px->height, s->height);
    for (int y = 0; y < h; ++y)
        std::memcpy(s->pixels + static_cast<size_t>(y) * static_cast<size_t>(s->stride),
                    px->rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(px->width) * 4,
                    static_cast<size_t>(w) * 4);
    win::DeleteObject(image);
    return true;
}

} // namespace

void ElementListInstall(ElementHeader* element, void* resource) {
    Record("install", element);
    // A module's images come from its resources; other handles give none.
    auto* resources = static_cast<win::HINSTANCE>(ModuleResources(resource));
    WalkAll(element, [resources](ElementHeader* e) {
        if (e->surface || e->width <= 0 || e->height <= 0) return;
        // The pixels are a bitmap's, with a context selecting it, so a
        // gauge can draw or copy there with GDI and keep its texts.
        win::HBITMAP bmp = win::CreateBitmapRgb(e->width, e->height, 0);
        const win::Surface* px = win::SurfaceOfBitmap(bmp);
        if (!px || px->width != e->width || px->height != e->height) {
            if (bmp) win::DeleteObject(bmp);
            return;
        }
        auto* s = new DrawSurface;
        s->width = e->width;
        s->height = e->height;
        s->stride = e->width * 4;
        s->pixels = const_cast<uint8_t*>(px->rgba.data());
        std::memset(s->pixels, 0, static_cast<size_t>(s->stride) * static_cast<size_t>(s->height));
        win::HDC dc = win::CreateCompatibleDC(nullptr);
        win::SelectObject(dc, bmp);
        s->dc = dc;
        s->bitmap = bmp;
        e->surface = s;
        if (resources && e->resourceId > 0 && !FillFromResource(resources, e, s))
            LoaderNote("no image " + std::to_string(e->resourceId) + " in " + win::ResourceFolder(resources));
    });
}

void ElementListInitialize(ElementHeader* element) { Record("initialize", element); }
void ElementListUpdate(ElementHeader* element) { Record("update", element); }
void ElementListGenerate(ElementHeader* element, int phase) { Record("generate", element, phase); }

void ElementListPlot(ElementHeader* element) {
    Record("plot", element);
    WalkAll(element, [](ElementHeader* e) {
        if (!(e->imageFlags & IMAGE_HIDDEN)) e->imageFlags |= IMAGE_ON_SCREEN;
    });
}

void ElementListErase(ElementHeader* element) { Record("erase", element); }

void ElementListKill(ElementHeader* element) {
    Record("kill", element);
    WalkAll(element, [](ElementHeader* e) {
        if (!e->surface) return;
        win::DeleteDC(static_cast<win::HDC>(e->surface->dc));
        win::DeleteObject(static_cast<win::HBITMAP>(e->surface->bitmap));
        delete e->surface;
        e->surface = nullptr;
    });
}

const std::vector<ElementCall>& ElementCalls() { return g_elementCalls; }
void ClearElementCalls() { g_elementCalls.clear(); }

// ---------------------------------------------------------------- the table

PanelServices* Services() {
    static PanelServices table = {
        PANEL_SERVICES_VERSION,
        ExecuteCalculatorCode,
        RegisterNamedVariable,
        CheckNamedVariable,
        GetNamedVariableValue,
        SetNamedVariableValue,
        GetNameOfNamedVariable,
        TriggerKeyEvent,
        GetKeyEventId,
        GetAircraftVarEnum,
        GetUnitsEnum,
        AircraftVarget,
        LookupVar,
        ResolveLvarRead,
        ReadLvarHandle,
        ElementListQuery,
        ElementListInstall,
        ElementListInitialize,
        ElementListUpdate,
        ElementListGenerate,
        ElementListPlot,
        ElementListErase,
        ElementListKill,
        ReadLvarHandles,
        ReadLvarList,
    };
    return &table;
}

void ResetPanelServices() {
    g_named.clear();
    g_varNames.clear();
    g_unitNames.clear();
    g_elementCalls.clear();
    g_lastError.clear();
    g_client = "panel";
}

} // namespace panel
