// The statements that populate a stage: POINT, ROUTE, OBJECT, EFFECT,
// MESSAGE and SIMOBJECT, and the lookups over their tables. Names keep
// their case where they are defined; references are read upper-cased.
#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/missions/contracts.h"
#include "engine/missions/objects.h"
#include "engine/missions/reading.h"
#include "engine/missions/statements.h"
#include "engine/state/missions.h"
#include "engine/state/options.h"

namespace {

// max does not count the terminator: a name of exactly MissionNameMax characters passes and fills
// a buffer of MissionNameMax + 1.
bool Longer(const char* text, size_t max) { return std::strlen(text) > max; }

// Logs the whole statement line and not the current token, so the text is the same wherever the
// Reader stands in it. Nothing is logged unless EnableMissionDetails is 1.
void Detail(const char* what, int contract, int stage) {
    if (Options.EnableMissionDetails == 1)
        LogF("MISSION: [%d-%d] %s '%s'", contract, stage, what, StatementText());
}

// The search behind all the lookups below, for tables that have a Count and Entries with a Name.
// Returns the index of the first exact match, letter case included, or -1 for no match or a null
// name. The max bound keeps it inside the array whatever Count says.
template <typename Table> int FindName(const Table& t, int max, const char* name) {
    if (!name) return -1;
    for (int i = 0; i < t.Count && i < max; ++i)
        if (std::strcmp(t.Entries[i].Name, name) == 0) return i;
    return -1;
}

} // namespace

int FindPoint(const char* name) { return FindName(MissionPoints, MissionPointMax, name); }
int FindRoute(const char* name) { return FindName(MissionRoutes, MissionRouteMax, name); }
int FindMessage(const char* name) { return FindName(MissionMessages, MissionMessageMax, name); }
int FindObjectName(const char* name) { return FindName(MissionObjects, MissionObjectMax, name); }
int FindEffectName(const char* name) { return FindName(MissionEffects, MissionEffectMax, name); }
int FindSimObject(const char* name) { return FindName(SimObjects, SimObjectMax, name); }

// ---------------------------------------------------------------- POINT

int ProcessPointStmt(int contract, int stage) {
    Detail("ProcessPointStmt", contract, stage);
    if (MissionPoints.Count >= MissionPointMax) {
        MissionLogF("Contract ID %d-%d - Too many Point statements\n", contract, stage);
        return -1;
    }
    MissionPoint p;
    std::memset(&p, 0, sizeof p);
    // Stays in force when the statement ends before its Speed parameter.
    p.Speed = 20;
    NextField(0);
    if (Longer(Reader.Token, MissionNameMax)) {
        MissionLogF("Contract ID %d-%d - Point name '%s' longer than max allowed\n", contract, stage, Reader.Token);
        return -2;
    }
    // FindPoint returns the first match, so a second point of the same name could never be
    // reached.
    if (FindPoint(Reader.Token) >= 0) {
        MissionLogF("Contract ID %d-%d - Point name '%s' duplicated\n", contract, stage, Reader.Token);
        return -3;
    }
    scpy(p.Name, sizeof p.Name, Reader.Token);
    if (!Param("LAT")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Lat' is not the 2nd parameter in Point statement\n", contract,
                    stage);
        return -2;
    }
    NextField(RT_UPPER);
    p.Lat = TokenReal();
    if (!Param("LONG")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Long' is not the 3rd parameter in Point statement\n",
                    contract, stage);
        return -2;
    }
    NextField(RT_UPPER);
    p.Long = TokenReal();
    struct Optional {
        const char* name;
        const char* message;
        int16_t* field;
    };
    const Optional optional[] = {
        {"ALTITUDE", "Contract ID %d-%d - Syntax error: 'Altitude' is not the 4th parameter in Point statement\n",
         &p.Altitude},
        {"HEADING", "Contract ID %d-%d - Syntax error: 'Heading' is not the 5th parameter in Point statement\n",
         &p.Heading},
        {"SPEED", "Contract ID %d-%d - Syntax error: 'Speed' is not the 6th parameter in Point statement\n",
         &p.Speed},
    };
    // The optional parameters may stop early but not skip one: with only Altitude given, heading
    // stays 0 and speed 20, while Heading straight after Long is a syntax error.
    for (const Optional& o : optional) {
        if (NextField(RT_UPPER) == 0) break;
        if (!Is(o.name)) {
            MissionLogF(o.message, contract, stage);
            return -2;
        }
        // The number is held to the 16-bit range and loses any fraction: 90.7 is stored as 90.
        NextField(RT_UPPER);
        *o.field = TokenInt16();
    }
    MissionPoints.Entries[MissionPoints.Count++] = p;
    return 1;
}

// ---------------------------------------------------------------- ROUTE

int ProcessRouteStmt(int contract, int stage) {
    if (Options.EnableMissionDetails == 1) {
        LogF("MISSION: [%d-%d] ProcessRouteStmt '%s'", contract, stage, StatementText());
        MissionLogF("MISSION: [%d-%d] ProcessRouteStmt '%s'", contract, stage, StatementText());
    }
    if (MissionRoutes.Count >= MissionRouteMax) {
        MissionLogF("Contract ID %d-%d - Too many Route statements\n", contract, stage);
        return -1;
    }
    // This slot lies past the last counted route, so the lookups do not see it until Count is
    // raised at the end. A route rejected halfway is simply overwritten by the next one.
    MissionRoute& r = MissionRoutes.Entries[MissionRoutes.Count];
    r.EntryCount = 0;
    NextField(0);
    if (Longer(Reader.Token, MissionNameMax)) {
        MissionLogF("Contract ID %d-%d - Route name '%s' longer than max allowed\n", contract, stage, Reader.Token);
        return -2;
    }
    if (FindRoute(Reader.Token) >= 0) {
        MissionLogF("Contract ID %d-%d - Route name '%s' duplicated\n", contract, stage, Reader.Token);
        return -3;
    }
    // The name is copied because each NextField below replaces the token, while the messages and
    // the final store still need it.
    char name[MissionNameMax + 1];
    scpy(name, sizeof name, Reader.Token);
    if (!Param("POINTS")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Points' is not the 2nd parameter in Route statement\n",
                    contract, stage);
        return -4;
    }
    int count = 0;
    // The first empty value ends the list, so a comma after the last entry does no harm and
    // "Points=" with nothing behind it gives a route of no entries.
    while (NextField(RT_UPPER) > 0) {
        if (count >= RouteEntryMax) {
            MissionLogF("Contract ID %d-%d - Route '%s' Point '%s': Too Many Points (max is %d)\n", contract, stage,
                        name, Reader.Token, RouteEntryMax);
            return -5;
        }
        if (Reader.Token[0] == '[') {
            // An action that does not fit with its terminator is rejected and not cut, since a cut
            // one would lose the closing bracket that ParseRouteAction requires.
            if (std::strlen(Reader.Token) >= RouteEntrySize) {
                MissionLogF("Contract ID %d-%d - Route '%s' Action '%s' is longer than 63 characters\n", contract,
                            stage, name, Reader.Token);
                return -7;
            }
            // Commas already separate the entries of the route, so an action writes its own
            // separators as semicolons. "[HUOC;LAMP;1]" is stored as "[HUOC,LAMP,1]", the form
            // ParseRouteAction reads.
            for (char* c = Reader.Token; *c; ++c)
                if (*c == ';') *c = ',';
        } else if (FindPoint(Reader.Token) < 0) {
            MissionLogF("Contract ID %d-%d - Route '%s' entry '%s' not a named point \n", contract, stage, name,
                        Reader.Token);
            return -6;
        }
        scpy(r.Entries[count], RouteEntrySize, Reader.Token);
        ++count;
    }
    scpy(r.Name, sizeof r.Name, name);
    r.EntryCount = static_cast<int16_t>(count);
    ++MissionRoutes.Count;
    return 1;
}

// ---------------------------------------------------------------- OBJECT

int ProcessObjectStmt(int contract, int stage) {
    Detail("ProcessObjectStmt", contract, stage);
    if (MissionObjects.Count >= MissionObjectMax) {
        MissionLogF("Contract ID %d-%d - Too many Object statements\n", contract, stage);
        return -1;
    }
    NextField(0);
    if (Longer(Reader.Token, MissionNameMax)) {
        MissionLogF("Contract ID %d-%d - Object name '%s' longer than max allowed\n", contract, stage, Reader.Token);
        return -2;
    }
    if (FindObjectName(Reader.Token) >= 0) {
        MissionLogF("Contract ID %d-%d - Object name '%s' duplicated\n", contract, stage, Reader.Token);
        return -3;
    }
    // Every new object starts with its run-time fields at zero.
    MissionObject& o = MissionObjects.Entries[MissionObjects.Count];
    std::memset(&o, 0, sizeof o);
    scpy(o.Name, sizeof o.Name, Reader.Token);
    if (!Param("TITLE")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Title' is not the 2nd parameter in Object statement\n",
                    contract, stage);
        return -2;
    }
    NextField(0);
    scpy(o.Title, sizeof o.Title, Reader.Token);
    if (!Param("TYPE")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Type' is not the 3rd parameter in Object statement\n",
                    contract, stage);
        return -2;
    }
    NextField(RT_UPPER);
    static const char* const types[] = {"GROUND", "AIR", "SEA", "MISC", "CONTROL", "DROP"};
    bool known = false;
    // Is only compares and does not move the Reader, so the same token can be tested against the
    // whole list and still be there for the copy below.
    for (const char* t : types) known |= Is(t);
    if (!known) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Type' is not valid in Object statement\n", contract, stage);
        return -3;
    }
    scpy(o.Type, sizeof o.Type, Reader.Token);

    // The token is still the type value; reading another field before this test would break the
    // choice of branch.
    if (!Is("DROP")) {
        if (!Param("POINT")) {
            MissionLogF("Contract ID %d-%d - Syntax error: 'Point' is not the 4th parameter in Object statement\n",
                        contract, stage);
            return -6;
        }
        NextField(RT_UPPER);
        const int point = FindPoint(Reader.Token);
        if (point < 0) {
            MissionLogF("Contract ID %d-%d - Syntax error: Point '%s' is not defined\n", contract, stage,
                        Reader.Token);
            return -6;
        }
        const MissionPoint& p = MissionPoints.Entries[point];
        scpy(o.Point, sizeof o.Point, p.Name);
        // The position is copied into the object, so the object no longer depends on the point's
        // entry. The point's speed is not taken over.
        o.Lat = p.Lat;
        o.Long = p.Long;
        o.Altitude = p.Altitude;
        o.Heading = p.Heading;
        if (!Param("ODDS")) {
            MissionLogF("Contract ID %d-%d - Syntax error: 'Odds' is not the 5th parameter in Object statement\n",
                        contract, stage);
            return -7;
        }
        NextField(RT_UPPER);
        const int odds = TokenInt();
        // Tested as a full int before it is narrowed, so 65636 is refused and cannot wrap round to
        // 100. Both 0 and 100 are allowed.
        if (odds < 0 || odds > 100) {
            MissionLogF("Contract ID %d-%d - Syntax error: 'Odds' lower than zero or greater than 100\n", contract,
                        stage);
            return -8;
        }
        o.Odds = static_cast<int16_t>(odds);
        if (!Param("ROLE")) {
            MissionLogF("Contract ID %d-%d - Syntax error: 'Role' is not the 6th parameter in Object statement\n",
                        contract, stage);
            return -9;
        }
        NextField(RT_UPPER);
        o.Role = TokenInt16();
        // A statement that ends after Role is complete: the object then has no route, and its
        // Route stays empty from the clearing above.
        if (NextField(RT_UPPER) > 0) {
            if (!Is("ROUTE")) {
                MissionLogF("Contract ID %d-%d - Syntax error: 'Route' is not the 7th parameter in Object statement\n",
                            contract, stage);
                return -10;
            }
            NextField(RT_UPPER);
            const int route = FindRoute(Reader.Token);
            if (route < 0) {
                MissionLogF("Contract ID %d-%d - Syntax error: Route '%s' is not defined\n", contract, stage,
                            Reader.Token);
                return -11;
            }
            scpy(o.Route, sizeof o.Route, MissionRoutes.Entries[route].Name);
        }
    } else {
        if (!Param("TIMES")) {
            MissionLogF(
                "Contract ID %d-%d - Syntax error: 'Times' is not the 4th parameter in Object DROP statement\n",
                contract, stage);
            return -4;
        }
        NextField(RT_UPPER);
        o.Times = TokenInt16();
        // Each release takes a share of the load: no releases, no shares.
        if (o.Times < 1) {
            MissionLogF("Contract ID %d-%d - Syntax error: 'Times' must be 1 or more in Object DROP statement\n",
                        contract, stage);
            return -4;
        }
        if (!Param("MANUAL")) {
            MissionLogF(
                "Contract ID %d-%d - Syntax error: 'Manual' is not the 5th parameter in Object DROP statement\n",
                contract, stage);
            return -5;
        }
        NextField(RT_UPPER);
        // The value has been read either way, which keeps the Reader in step for Zone. With a
        // single release it is ignored and Manual is 0.
        o.Manual = o.Times == 1 ? 0 : TokenInt16();
        if (!Param("ZONE")) {
            MissionLogF(
                "Contract ID %d-%d - Syntax error: 'Zone' is not the 6th parameter in Object DROP statement\n",
                contract, stage);
            return -6;
        }
        NextField(RT_UPPER);
        // The zone goes to the contract reader and not into the object, so the last DROP statement
        // read decides it.
        ContractReader.DefaultZone = TokenInt();
        // Used when the statement has no Delay parameter.
        o.Delay = 18;
        if (NextField(RT_UPPER) > 0) {
            if (!Is("DELAY")) {
                MissionLogF(
                    "Contract ID %d-%d - Syntax error: 'Delay' is not the 7th parameter in Object DROP statement\n",
                    contract, stage);
                return -6;
            }
            NextField(RT_UPPER);
            o.Delay = TokenInt16();
        }
    }
    // Only now does the object become visible to FindObjectName. After an earlier return its
    // half-filled slot stays outside the table and is cleared by the next Object statement that
    // reaches it.
    ++MissionObjects.Count;
    return 1;
}

// ---------------------------------------------------------------- EFFECT

int ProcessEffectStmt(int contract, int stage) {
    Detail("ProcessEffectStmt", contract, stage);
    // The table also takes the effects the mission creates as it runs.
    if (MissionEffects.Count >= MissionEffectMax) {
        MissionLogF("Contract ID %d-%d - Too many Effect statements\n", contract, stage);
        return -11;
    }
    MissionEffect e;
    std::memset(&e, 0, sizeof e);
    NextField(0);
    if (Longer(Reader.Token, MissionNameMax)) {
        MissionLogF("Contract ID %d-%d - Effect name '%s' longer than max allowed\n", contract, stage, Reader.Token);
        return -1;
    }
    if (FindEffectName(Reader.Token) >= 0) {
        MissionLogF("Contract ID %d-%d - Effect name '%s' duplicated\n", contract, stage, Reader.Token);
        return -2;
    }
    scpy(e.Name, sizeof e.Name, Reader.Token);
    if (!Param("TITLE")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Title' is not the 2nd parameter in Effect statement\n",
                    contract, stage);
        return -3;
    }
    NextField(0);
    scpy(e.Title, sizeof e.Title, Reader.Token);
    if (!Param("POINT")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Point' is not the 3rd parameter in Effect statement\n",
                    contract, stage);
        return -6;
    }
    NextField(RT_UPPER);
    const int point = FindPoint(Reader.Token);
    if (point < 0) {
        MissionLogF("Contract ID %d-%d - Syntax error: Point '%s' is not defined\n", contract, stage, Reader.Token);
        return -7;
    }
    // The effect keeps its own copy of the position and no reference to the point. The point's
    // heading and speed are not used.
    e.Lat = MissionPoints.Entries[point].Lat;
    e.Long = MissionPoints.Entries[point].Long;
    e.Altitude = MissionPoints.Entries[point].Altitude;
    if (!Param("ACTIVE")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Active' is not the 4th parameter in Effect statement\n",
                    contract, stage);
        return -8;
    }
    NextField(RT_UPPER);
    // Compared as text and not as a number, so "01" or an empty value is refused.
    if (!Is("0") && !Is("1")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Active' is not 0 or 1\n", contract, stage);
        return -9;
    }
    // The field has the opposite sense of the parameter: Active=0 stores Dormant 1, and Active=1
    // stores 0.
    e.Dormant = Is("0") ? 1 : 0;
    if (!Param("DURATION")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Duration' is not the 5th parameter in Effect statement\n",
                    contract, stage);
        return -10;
    }
    NextField(RT_UPPER);
    // Taken as it stands, with no range check; text that is not a number gives 0.
    e.Duration = TokenInt();
    MissionEffects.Entries[MissionEffects.Count++] = e;
    return 1;
}

// ---------------------------------------------------------------- MESSAGE

int ProcessMessageStmt(int contract, int stage) {
    Detail("ProcessMessageStmt", contract, stage);
    if (MissionMessages.Count >= MissionMessageMax) {
        MissionLogF("Contract ID %d-%d - Too many Message statements\n", contract, stage);
        return -5;
    }
    MissionMessage m;
    std::memset(&m, 0, sizeof m);
    NextField(0);
    if (Longer(Reader.Token, MissionNameMax)) {
        MissionLogF("Contract ID %d-%d - Message name '%s' longer than max allowed\n", contract, stage, Reader.Token);
        return -1;
    }
    if (FindMessage(Reader.Token) >= 0) {
        MissionLogF("Contract ID %d-%d - Message name '%s' duplicated\n", contract, stage, Reader.Token);
        return -2;
    }
    scpy(m.Name, sizeof m.Name, Reader.Token);
    if (!Param("TEXT")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Text' is not the 2nd parameter in Message statement\n",
                    contract, stage);
        return -3;
    }
    // Steps over the separator after Text, as NextField would, but without reading a token,
    // because the message is taken as one piece from here to the end of the line.
    if (Reader.Line[Reader.Position] != '\0') ++Reader.Position;
    ReadRestOfLine(0);
    // A text that does not fit with its terminator is refused and not shown cut short.
    if (std::strlen(Reader.Token) >= sizeof m.Text) {
        MissionLogF("Contract ID %d-%d - Syntax error: Message text longer than 63 characters\n", contract, stage);
        return -4;
    }
    scpy(m.Text, sizeof m.Text, Reader.Token);
    MissionMessages.Entries[MissionMessages.Count++] = m;
    return 1;
}

// ---------------------------------------------------------------- SIMOBJECT

int ProcessSimObjectStmt(const char* fileName, int contract, int lineOrStage) {
    const bool fileMode = contract <= 0;
    if (!fileName) fileName = "";
    char prefix[320];
    if (fileMode) std::snprintf(prefix, sizeof prefix, "Error in %s line %d - ", fileName, lineOrStage);
    else std::snprintf(prefix, sizeof prefix, "Contract ID %d-%d - ", contract, lineOrStage);
    const char* syntax = fileMode ? "" : "Syntax error: ";
    // Builds the message from the prefix and the text, logs it and hands back the code, so that a
    // caller can return it directly. With a value, text is used as a format; without one it is
    // printed as plain text. Errors in a Config list also go to the general log, without their
    // line end.
    auto fail = [&](int code, const char* text, const char* value = nullptr) {
        char line[1152];
        char body[768];
        if (value) std::snprintf(body, sizeof body, text, value);
        else std::snprintf(body, sizeof body, "%s", text);
        std::snprintf(line, sizeof line, "%s%s", prefix, body);
        MissionLog(line);
        if (fileMode) {
            StripCrLf(line);
            LogMessage(line);
        }
        return code;
    };
    char text[256];

    // This comes before the name is read, so a full table also refuses the redefinition of a known
    // object.
    if (SimObjects.Count >= SimObjectMax) return fail(-1, "Too many SimObject statements\n");
    NextField(0);
    if (Longer(Reader.Token, 32)) return fail(-2, "SimObject name '%s' longer than max allowed\n", Reader.Token);
    const int existing = FindSimObject(Reader.Token);
    SimObjectEntry& e = SimObjects.Entries[existing >= 0 ? existing : SimObjects.Count];
    // Only a new entry is cleared. A redefined one keeps its old title when none of the titles
    // listed below is found.
    if (existing < 0) std::memset(&e, 0, sizeof e);
    scpy(e.Name, sizeof e.Name, Reader.Token);

    if (!Param("TYPE")) {
        std::snprintf(text, sizeof text, "%s'Type' is not the 2nd parameter in SimObject statement\n", syntax);
        return fail(-3, text);
    }
    NextField(RT_UPPER);
    if (!Is("AIR") && !Is("SEA") && !Is("GROUND") && !Is("MISC")) {
        std::snprintf(text, sizeof text, "%s'Type' is not valid in SimObject statement\n", syntax);
        return fail(-4, text);
    }
    // Has to be stored before the titles are read: FindSimObjectTitle uses the type to choose the
    // folder it looks in.
    scpy(e.Type, sizeof e.Type, Reader.Token);
    if (!Param("CLASS")) {
        std::snprintf(text, sizeof text, "%s'Class' is not the 3rd parameter in SimObject statement\n", syntax);
        return fail(-5, text);
    }
    NextField(RT_UPPER);
    static const char* const classes[] = {"EMS", "TRUCK", "BUS", "CAR", "MISC", "MIL", "SHIP", "PLANE", "HELI", "STATIC"};
    bool known = false;
    for (const char* c : classes) known |= Is(c);
    if (!known) {
        std::snprintf(text, sizeof text, "%s'Class' is not valid in SimObject statement\n", syntax);
        return fail(-6, text);
    }
    scpy(e.Class, sizeof e.Class, Reader.Token);
    if (!Param("SIMOBJECTTITLE")) {
        std::snprintf(text, sizeof text, "%s'SimObjectTitle' is not the 4th parameter in SimObject statement\n",
                      syntax);
        return fail(-8, text);
    }
    // The titles are alternatives in order of preference, and the first one the simulator has is
    // kept. With "SimObjectTitle=A,B,C" and only B and C present, B is stored and C is never
    // looked at.
    while (NextField(0) > 0) {
        if (Longer(Reader.Token, 256)) return fail(-9, "SimObject Title '%s' longer than max allowed\n", Reader.Token);
        // Room for the 256 characters allowed above and the terminator.
        char title[257];
        if (FindSimObjectTitle(Reader.Token, e.Type, title, sizeof title) == 1) {
            scpy(e.SimObjectTitle, sizeof e.SimObjectTitle, title);
            break;
        }
    }
    // A new entry counts even when none of its titles was found; its SimObjectTitle is then empty.
    // A redefined entry is counted already.
    if (existing < 0) ++SimObjects.Count;
    return 1;
}
