// The options file, Options.cfg in the Config folder, and the option keys
// the profile may carry too.
#include <cstdio>
#include <cstring>

#include "legacy/common/config.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "legacy/common/optionkeys.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"

namespace legacy {

namespace {

enum class Kind { Int, Byte, Text };

// One row of the key table. Of the three member pointers only the one that kind stands for is set;
// the other two are null, so kind decides which may be used.
struct OptionKey {
    const char* key;
    Kind kind;
    int32_t LegacyOptions::*intField;
    uint8_t LegacyOptions::*byteField;
    char (LegacyOptions::*textField)[OptionTextSize];
    // Heeded for text keys only; number and byte values are echoed whenever the caller logs.
    bool logged;
    bool inProfile;   // the profile accepts the key too
};

// Only INT_KEY lets a row choose inProfile; BYTE_KEY and TEXT_KEY fix it to true, so their keys
// are open to the profile.
#define INT_KEY(k, f, p) {k, Kind::Int, &LegacyOptions::f, nullptr, nullptr, true, p}
#define BYTE_KEY(k, f) {k, Kind::Byte, nullptr, &LegacyOptions::f, nullptr, true, true}
#define TEXT_KEY(k, f, logged) {k, Kind::Text, nullptr, nullptr, &LegacyOptions::f, logged, true}

// In the file's documented order; the first match wins.
const OptionKey Keys[] = {
    INT_KEY("FSUIPCWX", FsuipcWx, false),
    INT_KEY("DISABLENOTIFICATIONS", DisableNotifications, false),
    INT_KEY("DISABLEIFFD", DisableIffd, false),
    INT_KEY("DISABLESPEED", DisableSpeed, true),
    INT_KEY("DISABLECG", DisableCg, true),
    INT_KEY("DISABLESTD", DisableStd, true),
    INT_KEY("DISABLEGEAR", DisableGear, true),
    INT_KEY("DISABLEFLAP", DisableFlap, true),
    INT_KEY("DISABLE250", Disable250, true),
    INT_KEY("DISABLEFUELCHEAT", DisableFuelCheat, true),
    INT_KEY("DISABLELOADCHEAT", DisableLoadCheat, true),
    INT_KEY("DISABLEEXCESS", DisableExcess, true),
    INT_KEY("DISABLEPROMPT", DisablePrompt, true),
    INT_KEY("DISABLESTALL", DisableStall, true),
    INT_KEY("DISABLESURFACE", DisableSurface, false),
    INT_KEY("DISABLESHUTDOWN", DisableShutdown, false),
    INT_KEY("DISABLENOSERV", DisableNoServ, false),
    INT_KEY("PROTECTIONZONE", ProtectionZone, false),
    INT_KEY("PROTECTIONANGLE", ProtectionAngle, false),
    BYTE_KEY("KEY_BELTS", KeyBelts),
    BYTE_KEY("KEY_SMOKING", KeySmoking),
    BYTE_KEY("KEY_QORM", KeyQorm),
    TEXT_KEY("WXSITE1", WxSite1, false),
    TEXT_KEY("WXGET1", WxGet1, true),
    TEXT_KEY("WINDSITE1", WindSite1, true),
    TEXT_KEY("WINDGET1", WindGet1, true),
    TEXT_KEY("WXSITE2", WxSite2, true),
    TEXT_KEY("WXGET2", WxGet2, true),
    TEXT_KEY("WINDSITE2", WindSite2, true),
    TEXT_KEY("WINDGET2", WindGet2, true),
};

} // namespace

// The shared reader must stand just after the key. The value is consumed only on a match, so a
// caller that gets 0 can still treat the line as a key of its own.
int ReadOptionKey(const char* key, int fromProfile) {
    const bool log = !fromProfile;
    for (const OptionKey& k : Keys) {
        if (std::strcmp(key, k.key) != 0) continue;
        if (fromProfile && !k.inProfile) return 0;
        SkipSeparator();
        switch (k.kind) {
        case Kind::Int:
            ReadToken(1);
            Options.*k.intField = TokenNumber();
            if (log) LogF("%s=%d", k.key, Options.*k.intField);
            break;
        case Kind::Byte:
            ReadToken(1);
            // Only the low eight bits are kept: 256 is stored as 0 and -1 as 255.
            Options.*k.byteField = static_cast<uint8_t>(static_cast<unsigned>(TokenNumber()) & 0xFFu);
            if (log) LogF("%s=%d", k.key, Options.*k.byteField);
            break;
        case Kind::Text:
            ReadToken(0);
            CopyToken(Options.*k.textField, OptionTextSize);
            if (log && k.logged) LogF("%s=%s", k.key, Options.*k.textField);
            break;
        }
        return 1;
    }
    return 0;
}

// Returns 1 when at least one line with a key was read, else -1. Options is not reset first, so a
// key the file lacks keeps the value it had.
int LoadOptions() {
    char path[FolderSize + 16];
    std::snprintf(path, sizeof path, "%sOptions.cfg", Folders.Config);
    win::FileRefusal why{};
    FILE* fp = win::OpenTextFile(path, &why);
    if (!fp) {
        // A file that could not be opened but was not refused gives -1 without a log line.
        if (why.Refused) LogF("Options.cfg not read: %s (%s); it is left as it is", why.Reason, why.HostPath);
        return -1;
    }
    LogMessage("Reading Options.cfg");
    int keyed = 0;
    while (ReadLine(fp)) {
        if (!ReadKey()) continue;
        char key[TokenBufferSize];
        // Copied because the value is read through the same Reader, whose Token then no longer
        // holds the key.
        std::memcpy(key, Reader.Token, sizeof key);
        // The result is not looked at: an unknown key is passed over but still counts in keyed, so
        // only a file without a single key line is refused below.
        ReadOptionKey(key, 0);
        ++keyed;
    }
    LogMessage("- Load Complete");
    std::fclose(fp);
    if (keyed == 0) {
        win::RefuseFile(path, "no option line could be read in it", &why);
        LogF("Options.cfg not read: %s (%s); it is left as it is", why.Reason, why.HostPath);
        return -1;
    }
    win::AcceptFile(path);
    return 1;
}

} // namespace legacy
