// Writing the options: the golden backup of a known file, the round trip of
// every key, the conditional lines and the writer's failures.
#include <cstring>
#include <functional>

#include "engine/core/options.h"
#include "engine/state/optiontable.h"
#include "options_env.h"

namespace {

class OptionsWriter : public OptionsEnv {};

TEST_F(OptionsWriter, BackupOfAKnownFileMatchesTheGolden) {
    // The load itself writes options.bak, so this checks a whole read and write in one go:
    // custom.cfg goes in, custom.bak must come out.
    WriteConfig("options.cfg", Fixture("custom.cfg"));
    ASSERT_EQ(LoadOptions(), 1);
    EXPECT_EQ(ReadConfig("options.bak"), Fixture("custom.bak"));
    EXPECT_TRUE(Logged("C:\\FSX\\Skyhollow\\Config\\options.bak written"));
    // The writer leaves nothing but the two files behind.
    int files = 0;
    // A temporary file left in the folder would raise the count to 3.
    for (const auto& e : fs::directory_iterator(config)) files += e.is_regular_file();
    EXPECT_EQ(files, 2);
}

// A value other than the default that the reader keeps as it is.
int NonDefault(const OptionRow& r) {
    if (r.Kind == OK_HOTKEY) return r.Default + 35;
    // This field is held in cycles, 9 to the half-second, so 27 is written as 3 and read back as
    // 27. A value that 9 does not divide would come back changed, which is why this test stands
    // before the general rules.
    if (r.Effect == OE_RUNWAY_DETECT) return 27;  // three half-seconds
    if (!r.Clamp) return r.Default + 1;
    // High serves unless it is the default itself. Low comes next, but a Low of 0 means no lower
    // bound, so the last resort is one below High: a row from 0 to 1 with default 1 gets 0.
    if (r.High != r.Default) return r.High;
    if (r.Low != 0) return r.Low;
    return r.High - 1;
}

TEST_F(OptionsWriter, EveryWrittenKeyReadsBackUnchanged) {
    // Moving the int and hot-key rows off their defaults exposes a key that the writer or the
    // reader misses: it would come back as its default and differ.
    for (const OptionRow& r : OptionTable) {
        if (r.Kind == OK_INT) *OptionInt(Options, r) = NonDefault(r);
        if (r.Kind == OK_HOTKEY) *OptionByte(Options, r) = static_cast<unsigned char>(NonDefault(r));
    }
    // Both ZIR switches on would settle each other; P3D4 clears
    // DISABLE_ORVOSOUND after the load; 1 is the one-shot discovery value.
    Options.DisableZirFeatures = 0;
    Options.P3d4 = 0;
    Options.EnableDiscoveryLogging = 3;
    Options.RunwayFactorForSchedule = 0.87;
    // The six numbers all differ from the defaults, because the writer omits a table in which just
    // one value changed, and they rise strictly, because the reader refuses them otherwise.
    const int minutes[6] = {7, 14, 22, 31, 41, 60};
    const int odds[6] = {3, 5, 9, 13, 19, 25};
    std::memcpy(Options.CpiMinutes, minutes, sizeof minutes);
    std::memcpy(Options.CpiOdds, odds, sizeof odds);
    Options.WaloftCautionLevels[0] = 12;
    Options.WaloftCautionLevels[1] = 5000;
    std::strcpy(Options.TruckName, "MyTruck");
    std::strcpy(Options.PathNavdata, "D:\\Nav Data");
    std::strcpy(Options.PathDispatchTxt, "D:\\Out\\txt");
    std::strcpy(Options.PathDispatchHtm, "E:\\Out\\htm");
    std::strcpy(Options.DispatchUrls[0], "https://a.example/x?y=1");
    std::strcpy(Options.DispatchUrls[1], "https://b.example/");
    Options.DispatchUrlLast = 1;

    // With the backup marked as done this write makes no options.bak, so the one compared below
    // comes from the load.
    Options.OptionsOverwriteAllowed = 1;
    Options.OptionsBackupDone = 1;
    ASSERT_EQ(WriteOptions(""), 1);
    // Copied before the reset clears Options, since the comparison needs the values that went into
    // the file.
    const OptionSet written = Options;
    const std::string file = ReadConfig("options.cfg");

    // The written file has to outlive this reset, because the next load reads it.
    ResetState();
    ASSERT_EQ(LoadOptions(), 1);
    // The backup the load writes is the file it read, byte for byte.
    EXPECT_EQ(ReadConfig("options.bak"), file);

    OptionSet& now = Options;
    OptionSet was = written;
    for (const OptionRow& r : OptionTable) {
        // These rows get no line in the file under this simulator, so their values cannot read
        // back.
        if (r.When == WW_NEVER || r.When == WW_FS9_NONZERO) continue;
        SCOPED_TRACE(r.Key);
        switch (r.Kind) {
        case OK_INT: EXPECT_EQ(*OptionInt(now, r), *OptionInt(was, r)); break;
        case OK_HOTKEY: EXPECT_EQ(*OptionByte(now, r), *OptionByte(was, r)); break;
        case OK_REAL: EXPECT_DOUBLE_EQ(*OptionReal(now, r), *OptionReal(was, r)); break;
        case OK_PATH:
        case OK_NAME: EXPECT_STREQ(OptionText(now, r), OptionText(was, r)); break;
        case OK_CPI: EXPECT_EQ(0, std::memcmp(OptionInt(now, r), OptionInt(was, r), 6 * sizeof(int))); break;
        case OK_WALOFT: EXPECT_EQ(0, std::memcmp(OptionInt(now, r), OptionInt(was, r), 2 * sizeof(int))); break;
        case OK_URL:
            ASSERT_EQ(now.DispatchUrlLast, 1);
            EXPECT_STREQ(now.DispatchUrls[1], was.DispatchUrls[1]);
            break;
        case OK_SITE: break;
        }
    }
}

// A change to freshly reset options, with the text it must put in the file and the text that must
// not be there. A case may use both strings.
struct WriterCase {
    const char* name;
    std::function<void()> set;
    const char* present;  // nullptr: nothing to find
    const char* absent;   // nullptr: nothing to miss
};

TEST_F(OptionsWriter, ConditionalAndConvertedLines) {
    // The line break at the start of a string ties the key to the start of its line, and a tab
    // after a number ends it, so RUNWAY_DETECT=2 with a tab does not match 200. Runway detection
    // is divided by 9 on the way out, 36 to 4 and 1800 to 200, and the runway factor is multiplied
    // by 100, 0.95 to 95.
    const WriterCase cases[] = {
        {"hot key at default", [] {}, nullptr, "KEY_BELTS="},
        {"customised hot key", [] { Options.KeyBelts = 'A'; },
         "\nKEY_BELTS=65\t\t\t\t;  Customized key value to toggle the seat belt sign.\n", nullptr},
        {"winds-aloft levels at default", [] {}, nullptr, "WALOFT_CAUTION_LEVELS="},
        {"zulu adjustment outside FS2004", [] { Options.ZDoyAdj = 3; }, nullptr, "Z_DOY_ADJ="},
        {"zulu adjustment under FS2004", [] { Sim.InterfaceKind = 9; Options.ZDoyAdj = 3; },
         "\nZ_DOY_ADJ=3\t\t\t\t\t\t; Number of whole days", nullptr},
        {"one CPI value changed",
         [] { Options.CpiMinutes[5] = 60; }, nullptr, "CPI_MINS="},
        {"every CPI value changed",
         [] {
             const int v[6] = {7, 14, 22, 31, 41, 60};
             std::memcpy(Options.CpiMinutes, v, sizeof v);
         },
         "\nCPI_MINS=7,14,22,31,41,60\t\t\t\t  (Secret Option - will not be noted if removed.)\n", nullptr},
        {"no URLs", [] {}, nullptr, "; URLs to use in Dispatch Releases."},
        {"three URLs",
         [] {
             std::strcpy(Options.DispatchUrls[0], "u1");
             std::strcpy(Options.DispatchUrls[1], "u2");
             std::strcpy(Options.DispatchUrls[2], "u3");
             // Index of the last URL, so 2 goes with three of them.
             Options.DispatchUrlLast = 2;
         },
         "\n;\n; URLs to use in Dispatch Releases.\nDISPATCH_URL=u1\nDISPATCH_URL=u2\nDISPATCH_URL=u3\n", nullptr},
        {"MBWHSC without time logging", [] { Options.EnableMbwhsc = 1; },
         "\nENABLE_MBWHSC=1\t\t\t\t\t\t; Secret option", "ENABLE_TIME_LOGGING="},
        {"runway detection 36 cycles", [] { Options.RunwayDetect = 36; }, "\nRUNWAY_DETECT=4\t", nullptr},
        {"runway detection off", [] { Options.RunwayDetect = RunwayDetectOff; }, "\nRUNWAY_DETECT=0\t", nullptr},
        {"runway detection default", [] {}, "\nRUNWAY_DETECT=2\t", nullptr},
        {"slow runway detection", [] { Options.RunwayDetect = 1800; }, "\nRUNWAY_DETECT=200\t", nullptr},
        {"runway factor", [] { Options.RunwayFactorForSchedule = 0.95; }, "\nRUNWAY_FACTOR_FOR_SCHEDULE=95\t", nullptr},
        {"built-in truck", [] { std::strcpy(Options.TruckName, "VEH_ORVO_deicer_2"); }, nullptr, "TRUCK_NAME="},
        {"remote voices outside MSFS", [] { Options.RemoteVoices = 1; },
         "\nREMOTE_VOICES=1\t\t\t\t\t\t; 1 = Play voices through the VEXU.EXE and not the simulator.  Will not affect "
         "gauges.\n",
         "and not MSFS."},
        {"autosave block", [] {},
         "\n;\n; ATTENTION - The following SIM_AUTOSAVE options should be set to their default (or otherwise safe) "
         "values if you use any other program's autosave function!\nSIM_AUTOSAVE_CLEANUP=0\t",
         nullptr},
        {"P3D4 set", [] { Options.P3d4 = 1; }, "\n;\n;\nP3D4=1\n", nullptr},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        c.set();
        // A named file is written without overwrite permission, which these cases do not set; an
        // empty name, meaning options.cfg, needs it.
        ASSERT_EQ(WriteOptions("case.cfg"), 1);
        const std::string text = ReadConfig("case.cfg");
        if (c.present) {
            EXPECT_NE(text.find(c.present), std::string::npos);
        }
        if (c.absent) {
            EXPECT_EQ(text.find(c.absent), std::string::npos);
        }
    }
}

TEST_F(OptionsWriter, OverwriteNeedsPermissionAndABackup) {
    // A refused write still has an effect: the backup is made although options.cfg is not.
    EXPECT_EQ(WriteOptions(""), -1);
    EXPECT_TRUE(ConfigHas("options.bak"));
    EXPECT_TRUE(Logged("options.cfg not overwritten."));
    EXPECT_FALSE(ConfigHas("options.cfg"));

    Options.OptionsOverwriteAllowed = 1;
    ASSERT_EQ(WriteOptions(""), 1);
    // The default path is filled into Options as well as into the file.
    EXPECT_STREQ(Options.PathNavdata, "C:\\Users\\Pilot\\Documents\\Skyhollow\\Navdata");
    EXPECT_NE(ReadConfig("options.cfg").find("\nPATH_NAVDATA=C:\\Users\\Pilot\\Documents\\Skyhollow\\Navdata\n"),
              std::string::npos);
}

TEST_F(OptionsWriter, FailedBackupStopsTheRewrite) {
    fs::remove_all(config);
    // Permission is granted so that the failed backup is what stops the write.
    Options.OptionsOverwriteAllowed = 1;
    EXPECT_EQ(WriteOptions(""), -1);
    EXPECT_TRUE(Logged("ERROR: options.cfg not written (C:\\FSX\\Skyhollow\\Config\\options.bak)"));
    EXPECT_TRUE(Logged("ERROR: options.cfg could not be backed up.  Aborting re-write (C:\\FSX\\Skyhollow\\Config\\)"));
    // Were the flag set here, the next call would skip the backup and rewrite options.cfg without
    // one.
    EXPECT_EQ(Options.OptionsBackupDone, 0);

    // Once the folder is back the next call makes the backup.
    fs::create_directories(config);
    EXPECT_EQ(WriteOptions(""), 1);
    EXPECT_EQ(Options.OptionsBackupDone, 1);
    EXPECT_TRUE(ConfigHas("options.bak"));
    EXPECT_TRUE(ConfigHas("options.cfg"));
}

}  // namespace
