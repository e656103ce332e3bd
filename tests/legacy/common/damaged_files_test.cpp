// The older generation's options, profile and logbook that are there but
// cannot be read whole: kept byte for byte with their backups, named once
// to the program that shows it (the older Administrator's dialog), and the
// run goes on from what it has in memory.
#include <cstring>
#include <string>
#include <vector>

#include "legacy/common/airline.h"
#include "legacy/common/logbook.h"
#include "legacy_env.h"
#include "platform/win/textfile.h"

namespace {

using namespace legacy;

// Kept outside the fixture because Show is a free function and cannot reach a fixture's members.
std::vector<win::FileRefusal> Shown;
void Show(const win::FileRefusal& why) { Shown.push_back(why); }

// Works for ASCII only, by adding a zero byte to each character: "A" becomes 00 41 in big-endian
// order and 41 00 in little-endian. The mark is optional, so the same text can be made with and
// without it.
std::string Utf16(const std::string& ascii, bool big, bool mark) {
    std::string out = mark ? (big ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char c : ascii) {
        out += big ? '\0' : c;
        out += big ? c : '\0';
    }
    return out;
}

class LegacyDamagedFiles : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        Shown.clear();
        // The listener is global, so TearDown takes it off again; otherwise later tests would go
        // on filling Shown.
        win::SetRefusalListener(Show);
        ResetLogbook();
        Airline = LegacyAirline{};
        // The airline's code names the logbook file: CCX leads to Data/CCX.log.
        std::strcpy(Airline.Code, "CCX");
    }
    void TearDown() override {
        win::SetRefusalListener(nullptr);
        win::ForgetTextFiles();
        ResetLogbook();
        LegacyEnv::TearDown();
    }
    // Counts the refusals with exactly this path and this piece of the reason. A file named twice
    // fails just as one not named at all.
    bool ShownOnce(const std::string& rel, const std::string& reason) const {
        const std::string host = (sim / "Skyhollow" / rel).string();
        int n = 0;
        for (const win::FileRefusal& r : Shown)
            if (r.HostPath == host && std::string(r.Reason).find(reason) != std::string::npos) ++n;
        return n == 1;
    }
    std::string ShownText() const { return Shown.empty() ? "nothing shown" : win::RefusalText(Shown[0]); }
};

// In this file Profile means this text: the constant hides the global of the same name in
// namespace legacy.
const std::string Profile = "PILOT=7,Jo,1\nAIRLINE=CCX,1\nDISPATCHER=Ann Smith\n";
const std::string OptionsText = "FSUIPCWX=1\n";

TEST_F(LegacyDamagedFiles, OptionsAndProfileNotReadWholeAreKeptAndShown) {
    const struct {
        const char* kind;
        // Held with its length, because some cases contain zero bytes that would end a plain C
        // string early.
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"garbage", std::string("\x8F\x01\x00\xFFK\x00\x9C\x10", 8), "it is not text"},
        {"cut short", "; shipped prof", "could be read in it"},
        {"empty", "", "it is empty"},
        {"UTF-16 without a mark", Utf16(Profile, false, false), "it is UTF-16 without a byte-order mark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ResetLegacyConfig();
        // All cases use the same file names, so what is remembered about the previous case has to
        // go first.
        win::ForgetTextFiles();
        Shown.clear();
        Put("Config/profile.cfg", c.bytes);
        Put("Config/base.cfg", "PILOT=1,Base Pilot,1\n");
        Put("Config/Options.cfg", c.bytes);

        EXPECT_EQ(LoadCfg(), 1) << "the template serves in memory";
        EXPECT_STREQ(Pilots.Pilots[0].Name, "Base Pilot");
        // Memory now holds the template's pilot. Writing that out would replace the pilot's own
        // file, which may still be repairable by hand.
        EXPECT_EQ(WriteCfg("profile.cfg"), -1) << "the pilot's file is not written over";
        EXPECT_EQ(Get("Config/profile.cfg"), c.bytes) << "byte for byte";
        EXPECT_EQ(Get("Config/Options.cfg"), c.bytes);
        EXPECT_TRUE(ShownOnce("Config/profile.cfg", c.reason)) << ShownText();
        EXPECT_TRUE(ShownOnce("Config/Options.cfg", c.reason)) << ShownText();
        // One for each damaged file: the refused write adds no third, and the sound template is
        // not named.
        EXPECT_EQ(Shown.size(), 2u);
    }
}

TEST_F(LegacyDamagedFiles, ALogbookNotReadWholeIsKeptWithItsBackupAndShown) {
    // A record of zero bytes with only its log number set, enough to count as one whole flight.
    std::string record(FlightRecordSize, '\0');
    record[0] = 1;  // log number 1
    // The length is given because the header ends in zero bytes. Its first three bytes serve as
    // the case cut short in the header.
    const std::string header = std::string("A\x07\0\0\0", 5);
    const struct {
        const char* kind;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"garbage", std::string("\x8F\x01\x00\xFFK\x00\x9C\x10", 8), "no logbook"},
        {"cut short", header + record + record.substr(0, 95), "it is cut short (95 bytes"},
        {"cut short in its header", header.substr(0, 3), "it is cut short"},
        {"empty", "", "it is empty"},
        {"UTF-16 without a mark", Utf16(";Version,7\nCCX,1\n", false, false), "UTF-16 without a byte-order mark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ResetLogbook();
        win::ForgetTextFiles();
        Shown.clear();
        Put("Data/CCX.log", c.bytes);
        // Known text, so any backup written over it would show below.
        Put("Backup/CCX_Flt_0.log", "the last backup");

        EXPECT_LT(OpenLogbook(), 0);
        EXPECT_EQ(Logbook.Loaded, 0);
        CurrentFlight = FlightRecord{};
        CurrentFlight.Logno = 2;
        EXPECT_EQ(Writelog(0), -2) << "a dispatch does not write over it";
        CurrentFlight.Logno = 0;
        EXPECT_EQ(Writelog(1), -2) << "nor a backup of what was not read";
        EXPECT_EQ(Get("Data/CCX.log"), c.bytes) << "byte for byte";
        EXPECT_EQ(Get("Backup/CCX_Flt_0.log"), "the last backup");
        EXPECT_TRUE(ShownOnce("Data/CCX.log", c.reason)) << ShownText();
        // The open and both refused writes together name the file only once.
        EXPECT_EQ(Shown.size(), 1u);
    }
}

TEST_F(LegacyDamagedFiles, AProfileAndATextLogbookWithAByteOrderMarkAreReadAndWrittenInTheirEncoding) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        ResetLegacyConfig();
        ResetLogbook();
        win::ForgetTextFiles();
        Put("Config/profile.cfg", Utf16(Profile, big, true));
        Put("Config/Options.cfg", Utf16(OptionsText, big, true));
        EXPECT_EQ(LoadCfg(), 1);
        EXPECT_STREQ(Pilots.Pilots[0].Name, "Jo");
        EXPECT_EQ(legacy::Options.FsuipcWx, 1);
        // Changed in memory only, so the new name can reach the file only through WriteCfg.
        std::strcpy(Pilots.Pilots[0].Name, "Jo Vale");
        ASSERT_EQ(WriteCfg("profile.cfg"), 1);
        const std::string written = Get("Config/profile.cfg");
        EXPECT_EQ(written.substr(0, 2), big ? "\xFE\xFF" : "\xFF\xFE");
        // Searched without a mark, since the mark stands only at the start of the file.
        EXPECT_NE(written.find(Utf16("Jo Vale", big, false)), std::string::npos);
        ResetLegacyConfig();
        EXPECT_EQ(LoadCfg(), 1);
        EXPECT_STREQ(Pilots.Pilots[0].Name, "Jo Vale");

        Put("Data/CCX.log", Utf16(";Version,7\nCCX,12\n", big, true));
        // Success is 0 here, while LoadCfg returns 1.
        EXPECT_EQ(LoadLog(), 0);
        EXPECT_EQ(Logbook.Count, 1);
        EXPECT_EQ(Logbook.Records[0].Logno, 12);
        // With its mark the encoding is accepted without a notice; the tests above refuse the same
        // kind of text when the mark is absent.
        EXPECT_TRUE(Shown.empty()) << ShownText();
    }
}

} // namespace
