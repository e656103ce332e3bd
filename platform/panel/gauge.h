#pragma once
// What a gauge or add-on module shares with the host simulator: the panel
// services table, the exported tables (`Linkage`, `ImportTable`), gauge
// headers, element lists, click zones and the drawing surface.
//
// This header is self-contained (plain structs and function pointers) so a
// shared library built as a gauge or module needs nothing else: the host
// fills the table and hands it over through `ImportTable` / `Panels`.
#include <cstdint>

namespace panel {

// ---------------------------------------------------------------- drawing
// A gauge element's drawing surface: 32-bit pixels, bytes R, G, B, A in
// memory order, `stride` bytes per row. The host owns the pixels. `dc`,
// where the host gives one, is its device context over these same pixels
// (a platform/win HDC): what a gauge copies there keeps its texts, so the
// host's frames of the gauge have a text grid.
struct DrawSurface {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    void* dc = nullptr;
    void* bitmap = nullptr;     // the host's: the bitmap the pixels belong to
};

// ---------------------------------------------------------------- elements
constexpr uint32_t IMAGE_TRANSPARENT = 0x01;
constexpr uint32_t IMAGE_ERASE = 0x02;
constexpr uint32_t IMAGE_BRIGHT = 0x04;
constexpr uint32_t IMAGE_SURFACE = 0x20;        // device-independent drawing surface
constexpr uint32_t IMAGE_HIDDEN = 0x40000000u;
constexpr uint32_t IMAGE_ON_SCREEN = 0x80000000u;

constexpr int ELEMENT_STATIC_IMAGE = 0;

// One element of a gauge's element list (a static image). Elements chain
// through `next`: a null-terminated array whose first entry is "the next
// element".
struct ElementHeader {
    int kind = ELEMENT_STATIC_IMAGE;
    int resourceId = 0;           // bitmap resource
    int x = 0, y = 0;             // position in gauge pixels
    int width = 0, height = 0;    // image size in pixels
    uint32_t imageFlags = 0;
    ElementHeader* const* next = nullptr;
    DrawSurface* surface = nullptr; // set by the element-list install, freed by kill
};

// ---------------------------------------------------------------- mouse
constexpr int CLICK_END = 0;
constexpr int CLICK_PARENT = 1;
constexpr int CLICK_CHILD = 2;
constexpr int CLICK_END_PARENT = 3;

constexpr int CURSOR_HAND = 5;

constexpr uint32_t MOUSE_RIGHTSINGLE = 0x80000000u;
constexpr uint32_t MOUSE_MIDDLESINGLE = 0x40000000u;
constexpr uint32_t MOUSE_LEFTSINGLE = 0x20000000u;
constexpr uint32_t MOUSE_RIGHTDRAG = 0x10000000u;
constexpr uint32_t MOUSE_LEFTDRAG = 0x04000000u;
constexpr uint32_t MOUSE_MOVE = 0x00800000u;
constexpr uint32_t MOUSE_LEFTRELEASE = 0x00020000u;

struct PixPoint {
    int x = 0;
    int y = 0;
};

// A click routine gets the point relative to its zone and the mouse flags.
using ClickRoutine = int (*)(PixPoint* relative, uint32_t mouseFlags);

struct ClickZone {
    int kind = CLICK_END;
    int x = 0, y = 0, width = 0, height = 0;  // gauge pixels
    int cursor = 0;
    int helpId = 0;
    uint32_t mouseFlags = 0;   // the flags the zone answers to
    uint32_t eventId = 0;      // a key event sent on a click (0 = none)
    ClickRoutine routine = nullptr;
};

// ---------------------------------------------------------------- gauges
constexpr int GAUGE_HEADER_VERSION = 0x320;

// Panel-service ids handed to gauge callbacks.
constexpr int PANEL_SERVICE_PRE_QUERY = 0;
constexpr int PANEL_SERVICE_POST_QUERY = 1;
constexpr int PANEL_SERVICE_PRE_INSTALL = 2;
constexpr int PANEL_SERVICE_POST_INSTALL = 3;
constexpr int PANEL_SERVICE_PRE_INITIALIZE = 4;
constexpr int PANEL_SERVICE_POST_INITIALIZE = 5;
constexpr int PANEL_SERVICE_PRE_UPDATE = 6;
constexpr int PANEL_SERVICE_POST_UPDATE = 7;
constexpr int PANEL_SERVICE_PRE_GENERATE = 8;
constexpr int PANEL_SERVICE_POST_GENERATE = 9;
constexpr int PANEL_SERVICE_PRE_DRAW = 10;
constexpr int PANEL_SERVICE_POST_DRAW = 11;
constexpr int PANEL_SERVICE_PRE_KILL = 12;
constexpr int PANEL_SERVICE_POST_KILL = 13;
constexpr int PANEL_SERVICE_CONNECT_TO_WINDOW = 14;
constexpr int PANEL_SERVICE_DISCONNECT = 15;

struct GaugeHeader;
using GaugeCallback = void (*)(GaugeHeader* gauge, int serviceId, uintptr_t extra);
using GaugeRoutine = void (*)();
using GaugeInstallRoutine = void (*)(void* resource);
using GaugeGenerateRoutine = void (*)(int phase);

struct GaugeHeader {
    int version = GAUGE_HEADER_VERSION;
    const char* name = nullptr;
    ElementHeader* elements = nullptr;    // first element of the list
    GaugeRoutine query = nullptr;
    GaugeInstallRoutine install = nullptr;
    GaugeRoutine initialize = nullptr;
    GaugeRoutine update = nullptr;
    GaugeGenerateRoutine generate = nullptr;
    GaugeRoutine draw = nullptr;
    GaugeRoutine kill = nullptr;
    int defaultWidthMm = 0;
    ClickZone* mouseRects = nullptr;
    GaugeCallback callback = nullptr;
    uintptr_t userData = 0;
    void* hostData = nullptr;             // the host's own bookkeeping
};

// ---------------------------------------------------------------- variables
// Token variables read with lookup_var, by token id.
constexpr int TOKEN_ZULU_HOUR = 6;
constexpr int TOKEN_ZULU_MINUTE = 7;
constexpr int TOKEN_ZULU_DAY_OF_YEAR = 8;
constexpr int TOKEN_ZULU_YEAR = 9;
constexpr int TOKEN_AIRSPEED = 61;
constexpr int TOKEN_VERTICAL_SPEED = 65;
constexpr int TOKEN_MAGVAR = 82;
constexpr int TOKEN_PARKING_BRAKE = 323;
constexpr int TOKEN_POWER = 364;
constexpr int TOKEN_ENG1_COMBUSTION = 406;
constexpr int TOKEN_ENG2_COMBUSTION = 445;
constexpr int TOKEN_ENG3_COMBUSTION = 484;
constexpr int TOKEN_ENG4_COMBUSTION = 523;
constexpr int TOKEN_ELAPSED_SECONDS = 557;
constexpr int TOKEN_GROUND_HEIGHT = 614;
constexpr int TOKEN_MAIN_EXIT = 868;
constexpr int TOKEN_NO_SMOKING_SWITCH = 988;
constexpr int TOKEN_SEAT_BELTS_SWITCH = 989;

struct ModuleVar {
    int id = 0;              // token id
    double value = 0.0;      // filled by lookup_var
    int integer = 0;         // the value truncated
};

// ---------------------------------------------------------------- services
// A table of L: handles a caller reads together again and again into a
// record of its own (a status reply reads the same table on every device
// tick). The caller fills count, handles and at, and sets `found` to 0
// whenever it changes them; the panel keeps each variable's place in the
// rest between reads.
constexpr int LVAR_LIST_MAX = 256;
struct LvarReadList {
    int count;                             // 0..LVAR_LIST_MAX
    int handles[LVAR_LIST_MAX];
    uint32_t at[LVAR_LIST_MAX];            // byte offset of each value in the record
    uint64_t found;                        // the panel's: 0 until the places are found
    const double* places[LVAR_LIST_MAX];   // the panel's
};

// The panel-services table the host hands to gauges and modules.
struct PanelServices {
    int version;

    // Calculator code: fills the three outputs that are given (any may be
    // null); the text stays valid until the next call. 1 on success.
    int (*execute_calculator_code)(const char* code, double* number, int* integer, char** text);

    // Named variables (shared with the L: variables of the same name).
    int (*register_named_variable)(const char* name);   // id, -1 on failure
    int (*check_named_variable)(const char* name);      // id, -1 when unknown
    double (*get_named_variable_value)(int id);
    void (*set_named_variable_value)(int id, double value);
    const char* (*get_name_of_named_variable)(int id);  // null for a bad id

    // Key events by id, and a name's id (0 when unknown).
    int (*trigger_key_event)(uint32_t eventId, uint32_t value);
    uint32_t (*get_key_event_id)(const char* name);

    // Aircraft variables by name: an id for the name, an id for the unit,
    // then the value. -1 for an unknown name or unit.
    int (*get_aircraft_var_enum)(const char* name);
    int (*get_units_enum)(const char* unit);
    double (*aircraft_varget)(int varId, int unitId, int index);

    // Token variables.
    int (*lookup_var)(ModuleVar* var);

    // A handle for calculator code that only reads one L: variable, so a
    // caller that reads it every frame skips the calculator: -1 for any
    // other code (run that through execute_calculator_code). The handle's
    // value is what the code would give.
    int (*resolve_lvar_read)(const char* code);
    double (*read_lvar_handle)(int handle);

    // Element lists: each walks the chain from `element`.
    void (*element_list_query)(ElementHeader* element);
    void (*element_list_install)(ElementHeader* element, void* resource);
    void (*element_list_initialize)(ElementHeader* element);
    void (*element_list_update)(ElementHeader* element);
    void (*element_list_generate)(ElementHeader* element, int phase);
    void (*element_list_plot)(ElementHeader* element);
    void (*element_list_erase)(ElementHeader* element);
    void (*element_list_kill)(ElementHeader* element);

    // Several L: handles at once: out[i] is what read_lvar_handle(handles[i])
    // gives, for a caller that reads a table of them every frame. Last, so
    // the entries before it keep their places.
    void (*read_lvar_handles)(const int* handles, double* out, int count);

    // The list's handles into the record: the 8 bytes at record + at[i]
    // become, little-endian, what read_lvar_handle(handles[i]) gives.
    void (*read_lvar_list)(LvarReadList* list, uint8_t* record);
};

constexpr int PANEL_SERVICES_VERSION = 1;

// ---------------------------------------------------------------- exported tables
constexpr uint32_t IMPORT_PANELS = 0x0F;

struct ImportEntry {
    uint32_t id;
    void* pointer;     // for IMPORT_PANELS: the PanelServices table
};

using ModuleRoutine = void (*)();

struct Linkage {
    uint32_t moduleId;
    ModuleRoutine init;
    ModuleRoutine deinit;
    uint32_t flags;
    uint32_t priority;
    uint32_t version;
    GaugeHeader* const* gauges;   // null-terminated; may be null for none
};

constexpr uint32_t MODULE_VERSION = 0x0900;

} // namespace panel
