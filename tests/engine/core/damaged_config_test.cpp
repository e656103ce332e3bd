// Options and profile that are there but cannot be read whole: the run goes
// on from defaults in memory, neither the file nor its backup changes, and
// the user is told which file and why. Files with a byte-order mark are
// read as their text and written back in their encoding.
#include <string>

#include "engine/core/options.h"
#include "engine/core/profile.h"
#include "engine/core/startup.h"
#include "engine/core/usernotice.h"
#include "engine/state/usernotices.h"
#include "options_env.h"
#include "platform/win/textfile.h"

namespace {

// Widens ASCII to two bytes a character: 'A' becomes 00 41 big-endian and 41 00 little-endian. The
// zeros are appended as single characters, so the string keeps them and its full length.
std::string Utf16(const std::string& ascii, bool big, bool mark) {
    std::string out = mark ? (big ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char c : ascii) {
        out += big ? '\0' : c;
        out += big ? c : '\0';
    }
    return out;
}

// Inside this namespace the plain names Options and Profile mean these file texts; the program's
// global records need the leading :: in the tests below.
const std::string Options = "; the pilot's own\r\nALLOW_BYPASS_OF_READYTO=1\r\nPATH_NAVDATA=D:\\Nav\r\n";
const std::string Profile = "LOGROOT=Skyhollow\\Data\\\nPILOT=1,Jordan Avery,1,0,19850412,15,3,3\n"
                            "AIRLINE=Cascadia Connect,1\nDISPATCHER=R. Vale\n";

// One kind of damage, applied to both files in turn. The reason is the part of the user's notice
// that must explain it.
struct Damage {
    const char* kind;
    std::string options;
    std::string profile;
    const char* reason;
};

// The garbage strings carry explicit lengths because they contain zero bytes. Without its length
// the second, which starts with one, would be an empty string and repeat the "empty" case. The
// last row is built from the two texts above, which must therefore be defined first.
const Damage Damages[] = {
    {"garbage", std::string("\x8F\x01\x00\xFFK\x00\x9C\x10", 8), std::string("\x00\xFE\x81PILOT=\x00", 9),
     "it is not text"},
    {"cut short", "; the pil", "; This file is wri", "could be read in it"},
    {"empty", "", "", "it is empty"},
    {"UTF-16 without a mark", Utf16(Options, false, false), Utf16(Profile, false, false),
     "it is UTF-16 without a byte-order mark"},
};

class DamagedConfig : public OptionsEnv {
protected:
    void SetUp() override {
        OptionsEnv::SetUp();
        win::ForgetTextFiles();
        ResetUserNotices();
    }
    void TearDown() override {
        win::ForgetTextFiles();
        ResetUserNotices();
        OptionsEnv::TearDown();
    }
    // File and reason must stand in the same notice line, and the file is looked for by its full
    // host path.
    bool Told(const std::string& file, const std::string& reason) const {
        const std::string host = (config / file).string();
        for (int i = 0; i < UserNotices.Count; ++i) {
            const std::string line = UserNotices.Lines[i];
            if (line.find(host) != std::string::npos && line.find(reason) != std::string::npos) return true;
        }
        return false;
    }
};

// The profile is sound here and the options damaged, so LoadCfg must still return 1. Each kind of
// damage starts from reset records and forgotten files, or a notice from the previous round would
// upset the count.
TEST_F(DamagedConfig, OptionsNotReadWholeAreKeptWithTheirBackupAndNamed) {
    for (const Damage& d : Damages) {
        SCOPED_TRACE(d.kind);
        ResetAll();
        win::ForgetTextFiles();
        ResetUserNotices();
        WriteConfig("profile.cfg", Profile);
        WriteConfig("options.cfg", d.options);
        // The backup's text differs from each damaged file, so a save that first copied
        // options.cfg over it would show.
        WriteConfig("options.bak", "; last run's backup\n");

        EXPECT_EQ(LoadCfg(), 1) << "the profile was read";
        // The unmarked UTF-16 text sets this option to 1, so 0 also shows that nothing was taken
        // from it.
        EXPECT_EQ(::Options.AllowBypassOfReadyto, 0) << "defaults in memory";
        EXPECT_EQ(::Options.OptionsFileUnreadable, 1);
        EXPECT_EQ(WriteOptions(""), -1) << "nor later in the run";
        EXPECT_EQ(LoadOptions(), -1);
        EXPECT_EQ(ReadConfig("options.cfg"), d.options) << "the file byte for byte";
        EXPECT_EQ(ReadConfig("options.bak"), "; last run's backup\n") << "and its backup";
        EXPECT_TRUE(Told("options.cfg", d.reason)) << (UserNotices.Count ? UserNotices.Lines[0] : "nothing told");
        // Counted after LoadCfg, WriteOptions and LoadOptions have each met the unreadable file; a
        // notice per call would give more than one.
        EXPECT_EQ(UserNotices.Count, 1) << "said once";
        EXPECT_FALSE(LoggedStarting("Options loaded"));
    }
}

TEST_F(DamagedConfig, ProfileNotReadWholeIsKeptAndTheTemplateServesInMemory) {
    for (const Damage& d : Damages) {
        SCOPED_TRACE(d.kind);
        ResetAll();
        win::ForgetTextFiles();
        ResetUserNotices();
        WriteConfig("profile.cfg", d.profile);
        // CABINPCT=9 stands in the template and not in the profile texts, so a CabinPct of 9
        // proves where the values came from.
        WriteConfig("base.cfg", "LOGROOT=Skyhollow\\Data\\\nCABINPCT=9\n");
        WriteConfig("options.cfg", Options);

        EXPECT_EQ(LoadCfg(), 1) << "the template was read";
        EXPECT_EQ(::Profile.CabinPct, 9);
        // Both ways of saving must refuse with -1; the template's values in memory would otherwise
        // replace the pilot's data.
        EXPECT_EQ(WriteCfg("profile.cfg"), -1) << "the pilot's file is not written over";
        EXPECT_EQ(UpdateProfile(), -1);
        EXPECT_EQ(ReadConfig("profile.cfg"), d.profile) << "the file byte for byte";
        EXPECT_TRUE(Told("profile.cfg", d.reason)) << (UserNotices.Count ? UserNotices.Lines[0] : "nothing told");
        EXPECT_EQ(UserNotices.Count, 1) << "said once";
    }
}

TEST_F(DamagedConfig, OptionsAndProfileWithAByteOrderMarkAreReadAndWrittenBackInTheirEncoding) {
    const struct {
        const char* kind;
        bool big;
    } encodings[] = {{"UTF-16 little-endian", false}, {"UTF-16 big-endian", true}};
    for (const auto& e : encodings) {
        SCOPED_TRACE(e.kind);
        ResetAll();
        win::ForgetTextFiles();
        ResetUserNotices();
        WriteConfig("profile.cfg", Utf16(Profile, e.big, true));
        WriteConfig("options.cfg", Utf16(Options, e.big, true));

        ASSERT_EQ(LoadCfg(), 1);
        EXPECT_EQ(::Options.AllowBypassOfReadyto, 1) << "read as its text";
        EXPECT_STREQ(::Options.PathNavdata, "D:\\Nav");
        EXPECT_STREQ(Pilots.Pilots[0].Name, "Jordan Avery");
        EXPECT_EQ(UserNotices.Count, 0);

        // A change written back keeps the encoding, and reads back as written.
        ::Options.AllowBypassOfReadyto = 0;
        ::Options.OptionsOverwriteAllowed = 1;
        // The option was just changed from 1 to 0, so the new text can be told from the old one in
        // the saved file.
        ASSERT_EQ(WriteOptions(""), 1);
        ASSERT_EQ(WriteCfg("profile.cfg"), 1);
        const std::string options = ReadConfig("options.cfg");
        const std::string profile = ReadConfig("profile.cfg");
        EXPECT_EQ(options.substr(0, 2), e.big ? "\xFE\xFF" : "\xFF\xFE");
        EXPECT_EQ(profile.substr(0, 2), e.big ? "\xFE\xFF" : "\xFF\xFE");
        // Encoded without a mark, because the mark stands at the very start of the file and would
        // not be found before a setting.
        EXPECT_NE(options.find(Utf16("ALLOW_BYPASS_OF_READYTO=0", e.big, false)), std::string::npos);
        EXPECT_NE(profile.find(Utf16("Jordan Avery", e.big, false)), std::string::npos);
        // In UTF-16 the first byte would belong to a mark, not be a semicolon.
        EXPECT_EQ(ReadConfig("options.bak").substr(0, 1), ";") << "the program's own backup stays plain";

        // Clears the values still in memory, so the checks below depend on the saved files. As 0
        // is also the option's default, the path and the pilot's name are the stronger proof of a
        // real read.
        ResetState();
        win::ForgetTextFiles();
        ASSERT_EQ(LoadCfg(), 1);
        EXPECT_EQ(::Options.AllowBypassOfReadyto, 0);
        EXPECT_STREQ(::Options.PathNavdata, "D:\\Nav");
        EXPECT_STREQ(Pilots.Pilots[0].Name, "Jordan Avery");
    }
}

} // namespace
