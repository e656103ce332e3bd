// The older VADefault.cfg: five lines, no port and no style, the password
// protected as the current export keeps it, so either reader opens it.
#include "legacy/admin/vasettings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/admin/shell.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "legacy/admin/adminstate.h"
#include "legacy/common/log.h"
#include "platform/win/files.h"

namespace legacy {

namespace {

// The size is tested before each read, not after, so the text can pass this limit by less than one
// 4,096-byte block.
constexpr size_t FileMax = size_t(1) << 20;

// A value as one line: a line break in it would start another key.
std::string OneLine(const char* text) {
    // A value "A\nSITE=B" comes out as "ASITE=B" and stays within its own key.
    std::string out;
    for (const char* p = text; *p; ++p)
        if (*p != '\r' && *p != '\n') out.push_back(*p);
    return out;
}

// A longer text keeps its first max characters: with 127, the terminator lands at index 127, so
// the buffer needs max + 1 bytes.
void Cut(char* text, int max) {
    if (static_cast<int>(std::strlen(text)) > max) text[max] = '\0';
}

} // namespace

void VaSettingsPath(char* out, int size) {
    std::snprintf(out, static_cast<size_t>(size), "%sSkyhollow\\Config\\VADefault.cfg", AdminState.Root);
}

int WriteVaSettings() {
    std::string stored;
    // The password is protected before the file is begun, so a failure here leaves an existing
    // VADefault.cfg as it was.
    if (StoredVaPassword(VaConfig.Password, &stored) != 1) {
        LogMessage("VADefault.cfg: the VA password could not be protected; the file was not written.");
        return -1;
    }
    char path[AdminPathSize + 64];
    VaSettingsPath(path, sizeof path);
    win::AtomicFile f;
    if (!win::BeginAtomic(path, &f, "w")) return -1;
    std::fprintf(f.fp, "NAME=%s\n", OneLine(VaConfig.Name).c_str());
    std::fprintf(f.fp, "SITE=%s\n", OneLine(VaConfig.Site).c_str());
    std::fprintf(f.fp, "EXPORT=%s\n", OneLine(VaConfig.Export).c_str());
    std::fprintf(f.fp, "USER=%s\n", OneLine(VaConfig.User).c_str());
    std::fprintf(f.fp, "PASSWORD=%s\n", stored.c_str());
    // The stream's error flag stays set once a write fails, so one test covers all five lines.
    if (std::ferror(f.fp)) {
        win::AbortAtomic(&f);
        return -1;
    }
    if (win::CommitAtomic(&f) != 1) return -1;
    // Cleared only after the commit: a failed write leaves the flag set.
    VaConfig.PlainPasswordRead = 0;
    return 1;
}

void ParseVaSettings(const char* text, size_t size, VaSettings* out) {
    ParseVaDefaults(text, size, out);
    Cut(out->Name, VaTextMax);
    Cut(out->Site, VaTextMax);
    Cut(out->Export, VaTextMax);
    Cut(out->User, VaLoginMax);
    Cut(out->Password, VaLoginMax);
}

int ReadVaSettings() {
    char path[AdminPathSize + 64];
    VaSettingsPath(path, sizeof path);
    FILE* fp = win::OpenFile(path, "rb");
    if (!fp) {
        // Without a file, VaConfig still goes through the parser, with a text of length 0.
        ParseVaSettings(nullptr, 0, &VaConfig);
        return -1;
    }
    std::string text;
    char block[4096];
    size_t n;
    while (text.size() < FileMax && (n = std::fread(block, 1, sizeof block, fp)) > 0) text.append(block, n);
    std::fclose(fp);
    ParseVaSettings(text.data(), text.size(), &VaConfig);
    // The rewrite takes its values from VaConfig after the cuts, so overlong fields are shortened
    // in the file too. If it fails, the settings just read stay in use and the result is still 1.
    if (VaConfig.PlainPasswordRead) {
        if (WriteVaSettings() == 1)
            LogMessage("VADefault.cfg: the VA password is now stored protected.");
        else
            LogMessage("VADefault.cfg: the VA password could not be stored protected.");
    }
    return 1;
}

win::INT_PTR ConfigureVirtualAirlineProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    return ConfigureVaDialog(dialog, message, wParam, WriteVaSettings);
}

// The leading :: is needed: without it the function would call itself endlessly.
void ShowFileDialogError(unsigned code, win::HWND owner) { ::ShowFileDialogError(code, owner); }

// A null source is copied as an empty string.
char* CopyString(char* destination, int size, const char* source) {
    scpy(destination, size, source ? source : "");
    return destination;
}

int DaysBeforeMonth(int year, int month, int day) { return DateToDayOfYear(year, month, day); }

} // namespace legacy
