// The route action parser: one "[KEYWORD,param,...]" entry into
// RouteAction. What each action does is the object interpreter's.
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/strings.h"
#include "engine/missions/objects.h"
#include "engine/missions/reading.h"
#include "engine/missions/routeactions.h"
#include "engine/state/missions.h"

namespace {

// The parameters each keyword takes, in order: 'N' a number, 'T' a name.
// A number's slot counts from Value1; a name shifts nothing, so "TN" fills
// Text and Value2.
struct ActionShape {
    const char* Keyword;
    const char* Params;
};
constexpr ActionShape Shapes[] = {
    {"HUU", ""},      {"HUL", ""},      {"HUD", ""},       {"HUEO", ""},    {"HUEC", ""},   {"IFHIT", ""},
    {"KILL", ""},     {"HUC", "N"},     {"HUF", "N"},      {"HUR", "N"},    {"PTADJ", "N"}, {"JUMP", "N"},
    {"WAIT", "N"},    {"OBJUP", "T"},   {"OBJDN", "T"},    {"HUOD", "T"},   {"HUOA", "T"},  {"XFR", "T"},
    {"MSG", "T"},     {"EFFDN", "T"},   {"TOD", "NN"},     {"*******", "NN"}, {"HUOC", "TN"}, {"SET", "TN"},
    {"ROLE", "TN"},   {"EFFUP", "TN"},  {"HUOF", "TN"},    {"-NONE-", "TNN"}, {"BOMB", "TNNN"},
};

constexpr int NameMax = 31;

} // namespace

int ParseRouteAction(const char* entry) {
    // Only the keyword is cleared: fields this action's group does not read
    // keep what the previous parse left.
    RouteAction.Keyword[0] = '\0';
    char copy[512];
    scpy(copy, sizeof copy, entry ? entry : "");
    const size_t len = std::strlen(copy);
    if (len == 0 || copy[len - 1] != ']') return -1;
    copy[len - 1] = '\0';

    SetLine(copy);
    Reader.Position = 1;
    ReadToken(RT_UPPER);
    if (Reader.Token[0] == '\0') return -2;
    const ActionShape* shape = nullptr;
    for (const ActionShape& s : Shapes)
        if (std::strcmp(Reader.Token, s.Keyword) == 0) shape = &s;
    if (!shape) return -3;
    char keyword[sizeof RouteAction.Keyword];
    scpy(keyword, sizeof keyword, Reader.Token);

    double* const values[] = {&RouteAction.Value1, &RouteAction.Value2, &RouteAction.Value3, &RouteAction.Value4};
    int slot = 0;
    bool nameTooLong = false;
    for (const char* p = shape->Params; *p; ++p, ++slot) {
        NextField(RT_UPPER);
        if (*p == 'N') {
            *values[slot] = TokenReal();
        } else if (std::strlen(Reader.Token) > NameMax) {
            MissionLogF("Mission Parameter is too long: '%s'", Reader.Token);
            nameTooLong = true;
        } else {
            scpy(RouteAction.Text, sizeof RouteAction.Text, Reader.Token);
        }
    }
    // An action without its name would act on nothing or on the wrong
    // object: it is not carried out.
    if (nameTooLong) return -4;
    scpy(RouteAction.Keyword, sizeof RouteAction.Keyword, keyword);
    return 1;
}
