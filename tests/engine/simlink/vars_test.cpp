// The A:, E:, P: and L: readers of the device program: parsing of the
// calculator text, the state block by datum offset, the payload tables and
// the L: variables' three states.
#include "link_env.h"

#include "engine/simlink/modulelink.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/vars.h"

namespace {

using namespace linktest;

// Runs the readers mostly against a state block, payload tables and replies written in place,
// without a connected simulator; only the flight number test starts the host.
class VarsTest : public LinkEnv {
protected:
    void SetUp() override {
        LinkEnv::SetUp();
        // The A: readers take the block as implausible when this flag holds a fraction such as 0.5
        // and then answer zero, so the tests need a proper value here before they set anything
        // else.
        SetStandInVar("(A:SIM ON GROUND,bool)", 1);
    }
    // The odd starting values let a test tell an output that was left alone from one that was
    // written as 0 or as an empty text.
    struct Out {
        double number = -99;
        int integer = -99;
        char text[256] = "untouched";
    };
    static Out A(const char* t) {
        Out o;
        GetAVar(t, &o.number, &o.integer, o.text);
        return o;
    }
    // Writes straight into the state block at the datum's own offset. The whole field is zeroed
    // first, so a shorter text leaves no tail of a longer one. The value must fit the datum's
    // Size, since the second copy goes by the text's length.
    static void SetText(int datum, const char* value) {
        const int at = StateDatumOffset(datum);
        std::memset(StateBlock.Bytes + at, 0, static_cast<size_t>(StateDatums[datum].Size));
        std::memcpy(StateBlock.Bytes + at, value, std::strlen(value));
    }
    // The block, the replies and the L: table changing, a step at a time,
    // under readers that keep what they found.
    static void ChangeState(int step) {
        // The steps build on each other and are meant to run from 0 to 5: what a step does not
        // touch, such as the payload name of step 0, is still there in the later ones.
        switch (step) {
        case 0:
            SetStandInVar("(A:INDICATED ALTITUDE,feet)", 5280.75);
            // 3e9 is beyond the int range, so the integer output of this text has to saturate.
            SetStandInVar("(A:TOTAL WEIGHT,pounds)", 3e9);
            SetStandInVar("(E:ZULU TIME,seconds)", 45000.5);
            SetStandInVar("(P:SIMULATION RATE,number)", 4);
            // Station texts count from 1 and the tables from 0, so station 3 has its weight 16
            // bytes past the header and its name 512 bytes past it.
            WriteF64(Payload.Weights, PayloadHeaderSize + 8 * 2, 815.5);
            std::strcpy(reinterpret_cast<char*>(Payload.Names + PayloadHeaderSize + 256 * 2), "Forward cabin");
            SetText(22, "Boeing 737-800 Paint1");
            break;
        case 1:
            SetStandInVar("(A:INDICATED ALTITUDE,feet)", -12.5);
            SetStandInVar("(E:ZULU TIME,seconds)", 3e9);
            WriteF64(Payload.Weights, PayloadHeaderSize + 8 * 2, 99.25);
            break;
        // The fraction makes the block implausible, so texts already resolved must now read zero
        // as well; step 3 ends this with a flag of 0.
        case 2: SetStandInVar("(A:SIM ON GROUND,bool)", 0.5); break;
        case 3: {
            SetStandInVar("(A:SIM ON GROUND,bool)", 0);
            // The first poll reply of the sequence, which makes the L: values live. Row 2 gets
            // 3e10, another value that no int can hold.
            ModuleReply r = BlankReply(MC_POLL);
            r.Values[0] = 6.75;
            r.Values[1] = -2.5;
            r.Values[2] = 3e10;
            Deliver(ReplyRecord(r));
            break;
        }
        case 4:
            // A new table with the rows the other way round.
            std::memset(&LvarTable, 0, sizeof LvarTable);
            AddLvar("SECOND_ONE,number");
            AddLvar("ZODADURAZ,enum");
            break;
        case 5: {
            // The kept rows now hold names that only start the same, or
            // run on past the key.
            std::memset(&LvarTable, 0, sizeof LvarTable);
            // ZODADURAZ,enum ends up in row 3, behind a row that shares its name but not its unit.
            // AB,n ends up in row 4, behind AB,nn, which starts with the whole of the shorter key.
            // A comparison that stopped early, or that left out the terminating zero, would settle
            // on row 1 or row 2.
            AddLvar("SECOND_ONE,number");
            AddLvar("ZODADURAZ,number");
            AddLvar("AB,nn");
            AddLvar("ZODADURAZ,enum");
            AddLvar("AB,n");
            ModuleReply r = BlankReply(MC_POLL);
            r.Values[1] = -2.5;
            r.Values[3] = 4.25;
            Deliver(ReplyRecord(r));
            break;
        }
        }
    }
    static void PollReply(int slot, double value) {
        ModuleReply r = BlankReply(MC_POLL);
        r.Values[slot] = value;
        Deliver(ReplyRecord(r));
    }
};

TEST_F(VarsTest, ANamesAreCaseInsensitiveAndTheUnitIsIgnored) {
    SetStandInVar("(A:INDICATED ALTITUDE,feet)", 5280.75);
    SetStandInVar("(A:GENERAL ENG RPM:4,Rpm)", 2400);
    SetStandInVar("(A:ENG ANTI ICE:4,bool)", 1);
    SetStandInVar("(A:GPS IS ARRIVED,bool)", 1);
    struct Case {
        const char* text;
        double number;
        int integer;
    };
    // 5280.75 gives the integer 5280, cut and not rounded. Asking for meters returns the same
    // number as feet, so the unit does not convert anything.
    const Case cases[] = {
        {"(A:INDICATED ALTITUDE,feet)", 5280.75, 5280},
        {"(A:indicated altitude,meters)", 5280.75, 5280},
        {"(A:Indicated Altitude,Feet)", 5280.75, 5280},
        {"(A:GENERAL ENG RPM:4,Rpm)", 2400, 2400},
        {"(A:ENG ANTI ICE:4,bool)", 1, 1},
        {"(A:GPS IS ARRIVED,bool)", 1, 1},
        {"(A:SIM ON GROUND,bool)", 1, 1},
    };
    for (const Case& c : cases) {
        const Out o = A(c.text);
        EXPECT_EQ(o.number, c.number) << c.text;
        EXPECT_EQ(o.integer, c.integer) << c.text;
        // A numeric variable still writes its text output, and writes it empty; "untouched" would
        // mean that the reader had skipped it.
        EXPECT_STREQ(o.text, "") << c.text;
    }
}

TEST_F(VarsTest, BadTextsAreReportedAndLeaveTheOutputsAlone) {
    struct Case {
        // The four readers have the same signature, so one table can hold them all.
        void (*reader)(const char*, double*, int*, char*);
        const char* text;
        const char* logged;
    };
    // A misformatted text has the wrong prefix, no comma or no closing parenthesis; an
    // unimplemented one parses but names nothing known. The E: name in small letters is unknown,
    // unlike an A: name. Payload stations run from 1 to 160, so 0 and 161 fall just outside.
    const Case cases[] = {
        {GetAVar, "(a:INDICATED ALTITUDE,feet)", "ERROR: Misformatted Avar: (a:INDICATED ALTITUDE,feet)"},
        {GetAVar, "(A:INDICATED ALTITUDE feet)", "ERROR: Misformatted Avar: (A:INDICATED ALTITUDE feet)"},
        {GetAVar, "(A:GENERAL ENG RPM:5,Rpm)", "ERROR: Unimplemented Avar: (A:GENERAL ENG RPM:5,Rpm)"},
        {GetAVar, "(A:PAYLOAD STATION WEIGHT:0,pounds)", "ERROR: Unimplemented Avar: (A:PAYLOAD STATION WEIGHT:0,pounds)"},
        {GetAVar, "(A:PAYLOAD STATION WEIGHT:161,pounds)",
         "ERROR: Unimplemented Avar: (A:PAYLOAD STATION WEIGHT:161,pounds)"},
        {GetAVar, "(A:PAYLOAD STATION SIZE:3,pounds)", "ERROR: Unimplemented Avar: (A:PAYLOAD STATION SIZE:3,pounds)"},
        {GetEVar, "(E:zulu time,seconds)", "ERROR: Unimplemented Evar: (E:zulu time,seconds)"},
        {GetEVar, "(E:ZULU TIME,seconds", "ERROR: Misformatted Evar: (E:ZULU TIME,seconds"},
        {GetEVar, "(A:ZULU TIME,seconds)", "ERROR: Misformatted Evar: (A:ZULU TIME,seconds)"},
        {GetPVar, "(P:SIM RATE,number)", "ERROR: Unimplemented Pvar: (P:SIM RATE,number)"},
        {GetPVar, "P:SIMULATION RATE,number)", "ERROR: Misformatted Pvar: P:SIMULATION RATE,number)"},
        {GetLVar, "(L:Cabin_Init number)", "ERROR: Misformatted Lvar: (L:Cabin_Init number)"},
    };
    for (const Case& c : cases) {
        Out o;
        c.reader(c.text, &o.number, &o.integer, o.text);
        EXPECT_TRUE(Logged(c.logged)) << c.text;
        EXPECT_EQ(o.number, -99) << c.text;
        EXPECT_EQ(o.integer, -99) << c.text;
        EXPECT_STREQ(o.text, "untouched") << c.text;
    }
    // The L: text without a comma was refused before it could take a row in the table.
    EXPECT_EQ(LvarTable.Count, 0);
}

TEST_F(VarsTest, ImplausibleBlockReadsZeroAndBlankBlockReadsZero) {
    SetStandInVar("(A:INDICATED ALTITUDE,feet)", 5000);
    // The altitude set above is a good value; it is this flag alone that turns the read to zero.
    SetStandInVar("(A:SIM ON GROUND,bool)", 0.5);
    Out o = A("(A:INDICATED ALTITUDE,feet)");
    EXPECT_EQ(o.number, 0);
    EXPECT_EQ(o.integer, 0);
    EXPECT_STREQ(o.text, "");
    // Not even a name check then.
    A("(A:NO SUCH THING,bool)");
    EXPECT_EQ(CountLogged("ERROR: Unimplemented Avar"), 0);

    // This also clears the ground flag that SetUp had set.
    ClearStandInVars();
    o = A("(A:SIM ON GROUND,bool)");
    EXPECT_EQ(o.number, 0);
    EXPECT_EQ(o.integer, 0);
}

TEST_F(VarsTest, IntegerOutputSaturates) {
    struct Case {
        double value;
        int integer;
    };
    // The upper limit is 2147483646, one below the largest int: 3e9 is clamped to it, and
    // 2147483646.9 is cut to it. The lower limit is the smallest int, written as -2147483647 - 1
    // because 2147483648 does not fit an int literal. In between, fractions are cut toward zero,
    // so -7.9 gives -7.
    const Case cases[] = {
        {3e9, 2147483646}, {2147483646.9, 2147483646}, {-3e9, -2147483647 - 1}, {-7.9, -7}, {7.9, 7},
    };
    for (const Case& c : cases) {
        SetStandInVar("(A:TOTAL WEIGHT,pounds)", c.value);
        EXPECT_EQ(A("(A:TOTAL WEIGHT,pounds)").integer, c.integer) << c.value;
    }
}

TEST_F(VarsTest, EAndPNamesReadTheirDatums) {
    SetStandInVar("(E:ZULU TIME,seconds)", 45000.5);
    SetStandInVar("(E:LOCAL DAY OF WEEK,enum)", 3);
    SetStandInVar("(P:SIMULATION RATE,number)", 4);
    Out o;
    GetEVar("(E:ZULU TIME,seconds)", &o.number, &o.integer, o.text);
    EXPECT_EQ(o.number, 45000.5);
    EXPECT_EQ(o.integer, 45000);
    EXPECT_STREQ(o.text, "");
    // Any output may be null and is then skipped, so o.integer keeps the 45000 of the read before.
    GetEVar("(E:LOCAL DAY OF WEEK,enum)", &o.number, nullptr, nullptr);
    EXPECT_EQ(o.number, 3);
    GetPVar("(P:SIMULATION RATE,number)", &o.number, &o.integer, nullptr);
    EXPECT_EQ(o.integer, 4);
    // An E: name is not an A: name.
    A("(A:ZULU TIME,seconds)");
    EXPECT_TRUE(Logged("ERROR: Unimplemented Avar: (A:ZULU TIME,seconds)"));
}

TEST_F(VarsTest, AtcTextsAndTheMsfsMarker) {
    struct Case {
        int datum;
        const char* stored;
        const char* text;
        const char* expected;
        int msfs;
    };
    const std::string longModel(100, 'M'), cutModel(63, 'M');
    // A text starting with TT:ATCCOM. is a localisation key, and reading one sets Sim.Msfs as a
    // side effect. The answer is the part after AC_MODEL or ATC_NAME and its separator, an
    // underscore or a space, up to the next dot: AC_MODEL_B738.0.text gives B738. A key without
    // such a part gives an empty text but still sets the flag. A plain text of 100 characters is
    // cut to 63.
    const Case cases[] = {
        {17, "B738", "(A:ATC MODEL,string)", "B738", 0},
        {17, longModel.c_str(), "(A:ATC MODEL,string)", cutModel.c_str(), 0},
        {17, "TT:ATCCOM.AC_MODEL_B738.0.text", "(A:ATC MODEL,string)", "B738", 1},
        {17, "TT:ATCCOM.AC_MODEL A320.0.text", "(A:ATC MODEL,string)", "A320", 1},
        {17, "TT:ATCCOM.NOTHING", "(A:ATC MODEL,string)", "", 1},
        {19, "TT:ATCCOM.ATC_NAME Boeing.0.text", "(A:ATC TYPE,string)", "Boeing", 1},
        {19, "Boeing", "(A:atc type,string)", "Boeing", 0},
        {22, "Boeing 737-800 Paint1", "(A:TITLE,string)", "Boeing 737-800 Paint1", 0},
    };
    for (const Case& c : cases) {
        // The reader sets the flag, so it is cleared for each case; otherwise an MSFS case would
        // leave a 1 for the plain one that follows.
        Sim.Msfs = 0;
        SetText(c.datum, c.stored);
        const Out o = A(c.text);
        EXPECT_STREQ(o.text, c.expected) << c.stored;
        // A text variable still writes its number output, as 0, over the -99 it started with.
        EXPECT_EQ(o.number, 0) << c.stored;
        EXPECT_EQ(Sim.Msfs, c.msfs) << c.stored;
    }
    Sim.Msfs = 0;
}

TEST_F(VarsTest, FlightNumberArrivesCutToEightBytes) {
    ASSERT_TRUE(StartHost());
    PlaceUser();
    // Both texts are set before the link comes up, so that the state block that arrives with the
    // frame already carries them.
    sim::SetVarString('A', "ATC FLIGHT NUMBER", 0, "KLM1234567");
    sim::SetVarString('A', "ATC AIRLINE", 0, "KLM");
    CheckSimInterface(1);
    Frame();
    // Without an arrived block the reads below would say nothing about the cut.
    ASSERT_EQ(SimLink.StateBlockArrived, 1);
    // The 8-byte field holds its terminating zero too.
    EXPECT_STREQ(A("(A:ATC FLIGHT NUMBER,string)").text, "KLM1234");
    EXPECT_STREQ(A("(A:ATC AIRLINE,string)").text, "KLM");
}

TEST_F(VarsTest, UnimplementedAvarStopsAfter200Lines) {
    char text[64];
    // The number makes each text different, because the log drops a line equal to one of its last
    // two. Numbers 0 to 199 use up the 200 lines, and the last five reads stay silent.
    for (int i = 0; i < 205; ++i) {
        std::snprintf(text, sizeof text, "(A:NO SUCH VARIABLE %d,bool)", i);
        A(text);
    }
    EXPECT_EQ(CountLogged("ERROR: Unimplemented Avar: "), 200);
    EXPECT_TRUE(Logged("ERROR: Unimplemented Avar: (A:NO SUCH VARIABLE 199,bool)"));
    EXPECT_FALSE(Logged("ERROR: Unimplemented Avar: (A:NO SUCH VARIABLE 200,bool)"));
}

TEST_F(VarsTest, LvarIsNewThenRegisteredThenLive) {
    double v = -1;
    int i = -1;
    char t[256] = "x";
    // A name met for the first time is registered, here as row 0, and answers zero because no
    // value has come for it yet.
    GetLVar("(L:ZODADURAZ,enum)", &v, &i, t);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(i, 0);
    EXPECT_STREQ(t, "");
    ASSERT_EQ(LvarTable.Count, 1);
    EXPECT_STREQ(LvarTable.Names[0], "ZODADURAZ,enum");
    // The same text again finds its row, so the count stays at 1.
    GetLVar("(L:ZODADURAZ,enum)", &v, nullptr, nullptr);
    EXPECT_EQ(LvarTable.Count, 1);

    // The Hello reply alone doesn't make values live; the first poll does.
    ModuleReply hello = BlankReply(MC_HELLO);
    // The reply carries a 6 for the very slot that is read next, so the 0 read there shows that
    // the kind of reply decides.
    hello.Values[0] = 6;
    Deliver(ReplyRecord(hello));
    GetLVar("(L:ZODADURAZ,enum)", &v, nullptr, nullptr);
    EXPECT_EQ(v, 0);
    // Slot 0 is the row that the first read registered. Its 6.75 comes back whole as a number and
    // as 6 in the integer.
    PollReply(0, 6.75);
    GetLVar("(L:ZODADURAZ,enum)", &v, &i, t);
    EXPECT_EQ(v, 6.75);
    EXPECT_EQ(i, 6);
    EXPECT_STREQ(t, "");

    // Case and unit are part of the key.
    GetLVar("(L:ZODADURAZ,number)", &v, nullptr, nullptr);
    GetLVar("(L:zodaduraz,enum)", &v, nullptr, nullptr);
    EXPECT_EQ(LvarTable.Count, 3);
    // v held 6.75 before these two reads, so the 0 shows that both texts were taken as new names
    // and not matched to row 0.
    EXPECT_EQ(v, 0);
}

TEST_F(VarsTest, LvarKeyOf64CharactersIsNeverRegistered) {
    // 56 letters and the seven of ",number" make a key of 63 characters; 57 letters make the 64
    // that are refused.
    const std::string name63(63 - 7, 'k'), name64(64 - 7, 'k');   // ",number" makes up the rest
    const std::string text63 = "(L:" + name63 + ",number)", text64 = "(L:" + name64 + ",number)";
    GetLVar(text64.c_str(), nullptr, nullptr, nullptr);
    EXPECT_EQ(LvarTable.Count, 0);
    // The report names the bare key, without the "(L:" in front and the closing parenthesis.
    EXPECT_TRUE(Logged("ERROR: Max Lvar Name Length Exceeded - " + name64 + ",number"));
    GetLVar(text63.c_str(), nullptr, nullptr, nullptr);
    ASSERT_EQ(LvarTable.Count, 1);
    EXPECT_EQ(std::string(LvarTable.Names[0]), name63 + ",number");
}

TEST_F(VarsTest, PayloadStationsReadTheirBlocks) {
    WriteF64(Payload.Weights, PayloadHeaderSize + 8 * 2, 815.5);
    std::strcpy(reinterpret_cast<char*>(Payload.Names + PayloadHeaderSize + 256 * 2), "Forward cabin");
    // A name that fills its field without a terminating zero stays inside it.
    std::memset(Payload.Names + PayloadHeaderSize + 256 * 159, 'N', 256);
    const Out w = A("(A:PAYLOAD STATION WEIGHT:3,pounds)");
    EXPECT_EQ(w.number, 815.5);
    EXPECT_EQ(w.integer, 815);
    EXPECT_STREQ(A("(A:PAYLOAD STATION NAME:3,string)").text, "Forward cabin");
    // Station 160 is index 159 in the names. Its 256 letters come back as 255, because the output
    // is 256 bytes long and needs one for the terminating zero.
    EXPECT_EQ(std::string(A("(A:PAYLOAD STATION NAME:160,string)").text), std::string(255, 'N'));
}

// The names the registrations are recorded under name them in exception
// reports; the station definitions are not recorded.
TEST_F(VarsTest, DefinitionsAreRecordedInRegistrationOrder) {
    DefineSimData();
    // Names are compared slot by slot, so a registration that is added, dropped or moved in
    // DefineSimData has to be matched here at the same place.
    const char* expected[] = {
        "End Of State Definition", "End Of Client Event Mapping", "End Of AIG_DEFINITION",
        "KEY_FREEZE_LATITUDE_LONGITUDE_SET", "KEY_FREEZE_ALT_SET", "KEY_FREEZE_ATTITUDE_SET",
        "TOGGLE_BEACON_LIGHTS", "STROBES_OFF", "TOGGLE_NAV_LIGHTS", "PANEL_LIGHTS_TOGGLE",
        "LANDING_LIGHTS_TOGGLE", "TOGGLE_TAXI_LIGHTS", "TOGGLE_RECOGNITION_LIGHTS", "TOGGLE_WING_LIGHTS",
        "TOGGLE_LOGO_LIGHTS", "TOGGLE_CABIN_LIGHTS", "TOGGLE_MASTER_BATTERY",
        "AddToDataDefinition(BATTERY_SET)", "AddToDataDefinition(ENGINE_SET)",
        "AddToDataDefinition[FUEL TANK CENTER QUANTITY]", "AddToDataDefinition[FUEL TANK CENTER2 QUANTITY]",
        "AddToDataDefinition[FUEL TANK CENTER3 QUANTITY]", "AddToDataDefinition[FUEL TANK LEFT MAIN QUANTITY]",
        "AddToDataDefinition[FUEL TANK LEFT AUX QUANTITY]", "AddToDataDefinition[FUEL TANK LEFT TIP QUANTITY]",
        "AddToDataDefinition[FUEL TANK RIGHT MAIN QUANTITY]", "AddToDataDefinition[FUEL TANK RIGHT AUX QUANTITY]",
        "AddToDataDefinition[FUEL TANK RIGHT TIP QUANTITY]", "AddToDataDefinition[FUEL TANK EXTERNAL1 QUANTITY]",
        "AddToDataDefinition[FUEL TANK EXTERNAL2 QUANTITY]",
    };
    const int n = static_cast<int>(sizeof expected / sizeof expected[0]);
    // Checked with ASSERT before the loop, so that the loop reads only slots this call has filled.
    ASSERT_EQ(RequestRing.Position, n);
    for (int i = 0; i < n; ++i) EXPECT_STREQ(RequestRing.Slots[i].Name, expected[i]) << i;
}

} // namespace

namespace {

// A text read again and again follows the state block; a text longer than
// the reader's copy is still reported each time it is read.
TEST_F(VarsTest, RepeatedTextsFollowTheBlockAndLongTextsStayReported) {
    for (double v : {100.0, 250.5, -3.0}) {
        SetStandInVar("(A:INDICATED ALTITUDE,feet)", v);
        // The first read of a text resolves it and the next ones may use what was remembered. A
        // reader that remembered the value and not its place would fail as soon as v changes.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(A("(A:INDICATED ALTITUDE,feet)").number, v);
            EXPECT_EQ(A("(A:indicated altitude,feet)").number, v);
        }
    }
    // On the ground as 0.5 every read is zero, the remembered texts too.
    SetStandInVar("(A:SIM ON GROUND,bool)", 0.5);
    EXPECT_EQ(A("(A:INDICATED ALTITUDE,feet)").number, 0.0);
    SetStandInVar("(A:SIM ON GROUND,bool)", 1);

    const std::string longText = "(A:INDICATED ALTITUDE," + std::string(300, 'f') + ")";
    for (int i = 0; i < 2; ++i) {
        // Cleared before each read, or the 1 left by the first would hide a second read that
        // reported nothing.
        OverrunFlag = 0;
        A(longText.c_str());
        EXPECT_EQ(OverrunFlag, 1) << "read " << i;
    }
}

// Readers remember what a text resolved to by the text's address: one
// buffer rewritten with other texts reads each text, A: and L: alike, and a
// malformed text in it is still reported.
TEST_F(VarsTest, OneBufferRewrittenReadsEachText) {
    SetStandInVar("(A:INDICATED ALTITUDE,feet)", 5280);
    SetStandInVar("(A:PLANE ALTITUDE,feet)", 6100);
    char buf[96];
    auto readA = [&](const char* text) {
        // The address stays the same while the text changes, so a reader that went by the address
        // alone would answer for the text before. The buffer's 96 bytes hold the longest text used
        // here.
        std::strcpy(buf, text);
        return A(buf).number;
    };
    auto readL = [&](const char* text) {
        std::strcpy(buf, text);
        double v = -1;
        GetLVar(buf, &v, nullptr, nullptr);
        return v;
    };
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(readA("(A:INDICATED ALTITUDE,feet)"), 5280) << round;
        EXPECT_EQ(readA("(A:PLANE ALTITUDE,feet)"), 6100) << round;
        // In round 0 this read registers the name and gets 0. The poll reply at the end of that
        // round makes the value live, so rounds 1 and 2 must read 1.5, and 2.5 for the second
        // name.
        EXPECT_EQ(readL("(L:FIRST,number)"), round == 0 ? 0 : 1.5) << round;
        EXPECT_EQ(readL("(L:SECOND,number)"), round == 0 ? 0 : 2.5) << round;
        EXPECT_EQ(readA("(A:INDICATED ALTITUDE,feet)"), 5280) << round;
        if (round == 0) {
            ASSERT_EQ(LvarTable.Count, 2);
            ModuleReply r = BlankReply(MC_POLL);
            // FIRST was read before SECOND, so they hold rows 0 and 1, and the slots of the reply
            // follow that order.
            r.Values[0] = 1.5;
            r.Values[1] = 2.5;
            Deliver(ReplyRecord(r));
        }
    }
    EXPECT_EQ(LvarTable.Count, 2);
    // A: text in an L: read and the other way round.
    std::strcpy(buf, "(A:PLANE ALTITUDE,feet)");
    // The other reader last resolved this same text at this same address; what it remembered must
    // not keep this one from seeing the wrong prefix.
    GetLVar(buf, nullptr, nullptr, nullptr);
    EXPECT_TRUE(Logged("ERROR: Misformatted Lvar: (A:PLANE ALTITUDE,feet)"));
    std::strcpy(buf, "(L:FIRST,number)");
    A(buf);
    EXPECT_TRUE(Logged("ERROR: Misformatted Avar: (L:FIRST,number)"));
    // Neither of the two wrong texts took a row.
    EXPECT_EQ(LvarTable.Count, 2);
}

} // namespace

namespace {

// The fixed-text readers answer, log and register exactly as the plain
// ones, for every kind of text and through the states that change an
// answer: new values, an implausible block, live L: values, a table wiped
// under a text whose row was kept.
TEST_F(VarsTest, FixedTextReadersAnswerAsThePlainOnes) {
    using Reader = void (*)(const char*, double*, int*, char*);
    struct Text {
        Reader plain, fixed;
        const char* text;
    };
    static const Text texts[] = {
        {GetAVar, GetFixedAVar, "(A:INDICATED ALTITUDE,feet)"},
        {GetAVar, GetFixedAVar, "(A:indicated altitude,meters)"},
        {GetAVar, GetFixedAVar, "(A:TOTAL WEIGHT,pounds)"},
        {GetAVar, GetFixedAVar, "(A:PAYLOAD STATION WEIGHT:3,pounds)"},
        {GetAVar, GetFixedAVar, "(A:PAYLOAD STATION WEIGHT:161,pounds)"},
        {GetAVar, GetFixedAVar, "(A:PAYLOAD STATION NAME:3,string)"},
        {GetAVar, GetFixedAVar, "(A:TITLE,string)"},
        {GetAVar, GetFixedAVar, "(A:NO SUCH THING,bool)"},
        {GetAVar, GetFixedAVar, "(A:INDICATED ALTITUDE feet)"},
        {GetEVar, GetFixedEVar, "(E:ZULU TIME,seconds)"},
        {GetEVar, GetFixedEVar, "(E:zulu time,seconds)"},
        {GetPVar, GetFixedPVar, "(P:SIMULATION RATE,number)"},
        {GetPVar, GetFixedPVar, "(P:SIM RATE,number)"},
        {GetLVar, GetFixedLVar, "(L:ZODADURAZ,enum)"},
        {GetLVar, GetFixedLVar, "(L:SECOND_ONE,number)"},
        {GetLVar, GetFixedLVar, "(L:Cabin_Init number)"},
        {GetLVar, GetFixedLVar, "(L:KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK,number)"},
    };
    for (int step = 0; step < 6; ++step) {
        ChangeState(step);
        // The second round reads every text again in the same state, so the answer from a kept
        // place is compared as well as the one that first resolved it.
        for (int round = 0; round < 2; ++round) {
            for (const Text& t : texts) {
                // A read can change the table, the count of unimplemented names and the log's
                // memory of its last two lines. All three are saved here and put back between the
                // two reads, so that both start from the same state.
                const LvarTableState table = LvarTable;
                const int unimplemented = SimLink.UnimplementedAvarCount;
                // The log drops a line equal to one of the last two.
                char last[sizeof Log.LastText], beforeLast[sizeof Log.TextBeforeLast];
                std::memcpy(last, Log.LastText, sizeof last);
                std::memcpy(beforeLast, Log.TextBeforeLast, sizeof beforeLast);
                Out plain, fixed;
                // Returns the log lines added after the first "from" ones; the count has to be
                // taken just before the read.
                auto since = [this](size_t from) {
                    const std::vector<std::string> all = LogTexts();
                    return std::vector<std::string>(all.begin() + long(from), all.end());
                };
                size_t logged = LogTexts().size();
                t.plain(t.text, &plain.number, &plain.integer, plain.text);
                const std::vector<std::string> plainLog = since(logged);
                const LvarTableState plainTable = LvarTable;
                LvarTable = table;
                SimLink.UnimplementedAvarCount = unimplemented;
                // Without this, an error line from the fixed reader would equal the one the plain
                // reader has just logged and be dropped, and the two logs would differ for no
                // fault of the reader.
                std::memcpy(Log.LastText, last, sizeof last);
                std::memcpy(Log.TextBeforeLast, beforeLast, sizeof beforeLast);
                logged = LogTexts().size();
                t.fixed(t.text, &fixed.number, &fixed.integer, fixed.text);
                const std::vector<std::string> fixedLog = since(logged);
                const std::string at = std::string(t.text) + " step " + std::to_string(step);
                EXPECT_EQ(fixed.number, plain.number) << at;
                EXPECT_EQ(fixed.integer, plain.integer) << at;
                EXPECT_STREQ(fixed.text, plain.text) << at;
                EXPECT_EQ(fixedLog, plainLog) << at;
                // The whole table is compared, so a name registered in another row fails even when
                // the answers agree.
                EXPECT_EQ(std::memcmp(&LvarTable, &plainTable, sizeof LvarTable), 0) << at;
            }
        }
    }
    // The steps did reach the answers they were meant to.
    double v = 0;
    // 4.25 is what the last reply holds for row 3, where ZODADURAZ,enum stands after step 5; a row
    // kept from an earlier table would give another value.
    GetFixedLVar("(L:ZODADURAZ,enum)", &v, nullptr, nullptr);
    EXPECT_EQ(v, 4.25);
    // Step 1 wrote this weight over the 815.5 of step 0, and no later step touched it.
    GetFixedAVar("(A:PAYLOAD STATION WEIGHT:3,pounds)", &v, nullptr, nullptr);
    EXPECT_EQ(v, 99.25);
}

// The texts a step keeps the places of answer as the fixed-text readers,
// number and integer alike, with their logs and registrations, while the
// block, the replies and the table change under the places kept.
TEST_F(VarsTest, KeptPlacesAnswerAsTheFixedTextReaders) {
    // Each element carries its text together with the place found for it, Value for an A: text and
    // Row for an L: text, so the same objects have to be used through all the steps.
    static FixedAText as[] = {
        {"(A:INDICATED ALTITUDE,feet)"}, {"(A:indicated altitude,meters)"},
        {"(A:TOTAL WEIGHT,pounds)"},     {"(A:PAYLOAD STATION WEIGHT:3,pounds)"},
        {"(A:PAYLOAD STATION WEIGHT:161,pounds)"}, {"(A:PAYLOAD STATION NAME:3,string)"},
        {"(A:TITLE,string)"},            {"(A:NO SUCH THING,bool)"},
        {"(A:INDICATED ALTITUDE feet)"},
    };
    static FixedLText ls[] = {
        {"(L:ZODADURAZ,enum)"}, {"(L:SECOND_ONE,number)"}, {"(L:Cabin_Init number)"},
        {"(L:KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK,number)"},
        {"(L:AB,n)"},   // a key shorter than a word
    };
    // One read of each form, its answer, log and table as the reference's.
    auto same = [this](const char* at, auto reference, auto kept) {
        const LvarTableState table = LvarTable;
        const int unimplemented = SimLink.UnimplementedAvarCount;
        char last[sizeof Log.LastText], beforeLast[sizeof Log.TextBeforeLast];
        std::memcpy(last, Log.LastText, sizeof last);
        std::memcpy(beforeLast, Log.TextBeforeLast, sizeof beforeLast);
        // Puts the saved state back before each read, so neither form sees what the other logged
        // or registered, and returns the new log lines with the resulting table.
        auto run = [&](auto read, double* number, int* integer) {
            LvarTable = table;
            SimLink.UnimplementedAvarCount = unimplemented;
            std::memcpy(Log.LastText, last, sizeof last);
            std::memcpy(Log.TextBeforeLast, beforeLast, sizeof beforeLast);
            const size_t from = LogTexts().size();
            read(number, integer);
            const std::vector<std::string> all = LogTexts();
            return std::make_pair(std::vector<std::string>(all.begin() + long(from), all.end()), LvarTable);
        };
        // Number and integer have reading functions of their own, so they are asked for one at a
        // time; a null pointer marks the one that is not wanted.
        for (bool asInteger : {false, true}) {
            double n1 = 0, n2 = 0;
            int i1 = 0, i2 = 0;
            const auto [log1, table1] = run(reference, asInteger ? nullptr : &n1, asInteger ? &i1 : nullptr);
            const auto [log2, table2] = run(kept, asInteger ? nullptr : &n2, asInteger ? &i2 : nullptr);
            // The output not asked for stays 0 on both sides, so both comparisons hold in either
            // pass.
            EXPECT_EQ(n2, n1) << at;
            EXPECT_EQ(i2, i1) << at;
            EXPECT_EQ(log2, log1) << at;
            EXPECT_EQ(std::memcmp(&table1, &table2, sizeof table1), 0) << at;
        }
    };
    for (int step = 0; step < 6; ++step) {
        ChangeState(step);
        for (int round = 0; round < 2; ++round) {
            // The kept form picks its function by which pointer is not null: with n set it reads
            // the number, otherwise the integer. The casts to void give both branches of the
            // conditional the same type. The label is a temporary that lives until the call to
            // same has returned.
            for (FixedAText& a : as)
                same((std::string(a.Text) + " step " + std::to_string(step)).c_str(),
                     [&a](double* n, int* i) { GetFixedAVar(a.Text, n, i, nullptr); },
                     [&a](double* n, int* i) { n ? void(*n = ReadFixedA(a)) : void(*i = ReadFixedAInt(a)); });
            for (FixedLText& l : ls)
                same((std::string(l.Text) + " step " + std::to_string(step)).c_str(),
                     [&l](double* n, int* i) { GetFixedLVar(l.Text, n, i, nullptr); },
                     [&l](double* n, int* i) { n ? void(*n = ReadFixedL(l)) : void(*i = ReadFixedLInt(l)); });
        }
    }
    // The steps did reach the answers they were meant to, through kept places.
    EXPECT_NE(as[0].Value, nullptr);
    EXPECT_NE(as[3].Value, nullptr);
    // Element 4 is station 161, which does not exist, so no place is ever kept for it and its
    // reads have to go on being reported like the plain ones.
    EXPECT_EQ(as[4].Value, nullptr);
    EXPECT_EQ(ReadFixedL(ls[0]), 4.25);
    // These are the rows of the step 5 table: ZODADURAZ,enum was found past the row with the other
    // unit, and AB,n past the longer AB,nn.
    EXPECT_EQ(ls[0].Row, 3);
    EXPECT_EQ(ls[4].Row, 4);
    EXPECT_EQ(ReadFixedA(as[3]), 99.25);
    // The weight is still the 3e9 of step 0, so the integer form saturates at the same limit as
    // the plain reader.
    EXPECT_EQ(ReadFixedAInt(as[2]), 2147483646);
}

TEST_F(VarsTest, PayloadWeightTextsAreTheFormattedOnes) {
    // One, two and three digits, with both ends of the range of stations among them.
    for (int n : {1, 10, 160}) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "(A:PAYLOAD STATION WEIGHT:%d,pounds)", n);
        ASSERT_NE(PayloadWeightText(n), nullptr);
        EXPECT_STREQ(PayloadWeightText(n), expected);
        // On char pointers EXPECT_EQ compares addresses, not characters: each call must return the
        // same stored text, as readers that remember a text by its address need.
        EXPECT_EQ(PayloadWeightText(n), PayloadWeightText(n));
    }
    // Numbers just outside 1 to 160 give null, so a caller has to check the number or the result
    // before reading with it.
    EXPECT_EQ(PayloadWeightText(0), nullptr);
    EXPECT_EQ(PayloadWeightText(161), nullptr);
}

} // namespace
