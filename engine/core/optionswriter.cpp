// The options writer: options.bak once per run, options.cfg when allowed,
// or a named file in Config. Lines come from the option table in its
// writer order.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/state/folders.h"
#include "engine/state/optiontable.h"
#include "engine/state/simkind.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

const char OptionsFileHeader[] =
    "; This file is written by the Skyhollow Administrator and should only be hand-edited\n"
    "; by those Captains with nerves of steel, and who have first made a backup of the original.\n"
    "; Learn more at https://skyhollow.example\n"
    ";\n";

namespace {

// Decides whether a key line goes into the file at all. WriteAllRows asks this before WriteKeyRow,
// so a row that is refused here leaves no trace in the file, not even a blank line.
bool RowWanted(const OptionRow& r) {
    OptionSet& o = Options;
    switch (r.When) {
    case WW_NEVER: return false;
    case WW_NONZERO: return *OptionInt(o, r) != 0;
    case WW_NOT_DEFAULT: return *OptionByte(o, r) != r.Default;
    case WW_CPI_CHANGED: {
        const int* v = OptionInt(o, r);
        const int* d = v == o.CpiMinutes ? CpiMinutesDefault : CpiOddsDefault;
        for (int i = 0; i < 6; i++)
            if (v[i] == d[i]) return false;
        return true;
    }
    case WW_WALOFT_CHANGED:
        // The two levels share one line, so a change in either of them writes both.
        return !(o.WaloftCautionLevels[0] == WaloftCautionDefault[0] &&
                 o.WaloftCautionLevels[1] == WaloftCautionDefault[1]);
    case WW_FS9_NONZERO: return Sim.InterfaceKind == 9 && *OptionInt(o, r) != 0;
    case WW_TRUCK_CUSTOM: {
        const char* t = OptionText(o, r);
        // An empty text, or one that contains the stock vehicle name anywhere in it, counts as not
        // custom and is left out.
        return t[0] != 0 && std::strstr(t, "VEH_ORVO_deicer") == nullptr;
    }
    case WW_TEXT: return OptionText(o, r)[0] != 0;
    case WW_URLS: return o.DispatchUrlLast >= 0;
    case WW_NOT_MSFS: return !Sim.Msfs;
    case WW_MSFS_KEPT_VOICES: return Sim.Msfs != 0;
    default: return true;
    }
}

// The number a key line carries.
int RowNumber(const OptionRow& r) {
    OptionSet& o = Options;
    switch (r.Kind) {
    case OK_HOTKEY: return *OptionByte(o, r);
    // Real options are written as hundredths: 1.25 becomes 125.
    case OK_REAL: return SaturateInt(*OptionReal(o, r) * 100.0);
    default: break;
    }
    const int v = *OptionInt(o, r);
    // Stored in monitor cycles, written in half-seconds; the disabled value
    // is written as 0.
    if (r.Effect == OE_RUNWAY_DETECT) return v < RunwayDetectOff ? v / 9 : 0;
    return v;
}

// Table formats are the fixed lines of the written file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
void WriteKeyRow(FILE* fp, const OptionRow& r) {
    // The formats come from the table, and the warnings that would check them are switched off
    // here. Each WriterFormat must therefore match the arguments its Kind passes below.
    OptionSet& o = Options;
    const char* f = r.WriterFormat;
    switch (r.Kind) {
    case OK_PATH:
    case OK_NAME:
    case OK_SITE: std::fprintf(fp, f, OptionText(o, r)); return;
    case OK_URL:
        // DispatchUrlLast is the index of the last address, not a count: 2 writes three lines and
        // -1 writes none. The second test keeps the loop inside six entries.
        for (int i = 0; i <= o.DispatchUrlLast && i < 6; i++) std::fprintf(fp, f, o.DispatchUrls[i]);
        return;
    case OK_CPI: {
        const int* v = OptionInt(o, r);
        std::fprintf(fp, f, v[0], v[1], v[2], v[3], v[4], v[5]);
        return;
    }
    case OK_WALOFT: std::fprintf(fp, f, o.WaloftCautionLevels[0], o.WaloftCautionLevels[1]); return;
    default: break;
    }
    // The remaining kinds carry one number, which fills the first conversion of the format. The
    // fixed Args follow it, and ArgCount says how many of them the format takes.
    const int v = RowNumber(r);
    switch (r.ArgCount) {
    case 0: std::fprintf(fp, f, v); break;
    case 1: std::fprintf(fp, f, v, r.Args[0]); break;
    case 2: std::fprintf(fp, f, v, r.Args[0], r.Args[1]); break;
    default: std::fprintf(fp, f, v, r.Args[0], r.Args[1], r.Args[2]); break;
    }
}

void WriteExtraLine(FILE* fp, const OptionWriterLine& l) {
    switch (l.When) {
    case WW_HEADER: std::fputs(OptionsFileHeader, fp); break;
    case WW_URLS:
        // The same test as in RowWanted, so these fixed lines appear only when there are addresses
        // to go with them.
        if (Options.DispatchUrlLast >= 0) std::fputs(l.Format, fp);
        break;
    case WW_MSFS_KEPT_VOICES:
        // Before the reduced set is forced the field still holds the
        // pilot's value.
        if (Sim.Msfs)
            std::fprintf(fp, l.Format, Options.MsfsOptionsForced ? Options.RemoteVoicesKept : Options.RemoteVoices);
        break;
    // Written with fputs, so a percent sign in such a line is plain text, unlike in the voices
    // line above.
    default: std::fputs(l.Format, fp); break;
    }
}
#pragma GCC diagnostic pop

// Walks the places of the file from 1 upwards, so the order of the output follows WriterRow and
// not the order of the table. The two index arrays are built on the first call and reused
// afterwards.
void WriteAllRows(FILE* fp) {
    // Which table entry or fixed line fills each place of the file.
    static int entryAt[OptionWriterRowCount + 1];
    static int lineAt[OptionWriterRowCount + 1];
    static bool mapped = false;
    if (!mapped) {
        // -1 marks a place with nothing in it. Index 0 exists only so that row numbers can be used
        // directly.
        for (int i = 0; i <= OptionWriterRowCount; i++) entryAt[i] = lineAt[i] = -1;
        // Table entries without a positive WriterRow get no place and are not written.
        for (int i = 0; i < OptionEntryCount; i++)
            if (OptionTable[i].WriterRow > 0) entryAt[OptionTable[i].WriterRow] = i;
        // There is no range test here: each fixed line must have a WriterRow from 0 to
        // OptionWriterRowCount.
        for (int i = 0; i < static_cast<int>(sizeof OptionWriterLines / sizeof OptionWriterLines[0]); i++)
            lineAt[OptionWriterLines[i].WriterRow] = i;
        mapped = true;
    }
    for (int row = 1; row <= OptionWriterRowCount; row++) {
        // A fixed line takes precedence over a table entry that claims the same place.
        if (lineAt[row] >= 0) {
            WriteExtraLine(fp, OptionWriterLines[lineAt[row]]);
        } else if (entryAt[row] >= 0) {
            const OptionRow& r = OptionTable[entryAt[row]];
            if (RowWanted(r)) WriteKeyRow(fp, r);
        }
    }
}

}  // namespace

int WriteOptions(const char* name) {
    char folder[2400];
    std::snprintf(folder, sizeof folder, "%sSkyhollow\\Config\\", Folders.RootFolder);
    if (name == nullptr || name[0] == 0) {
        if (Options.OptionsFileUnreadable) {
            LogMessage("options.cfg not overwritten.");
            return -1;
        }
        if (Options.OptionsBackupDone == 0) {
            // The inner call passes a name, so it skips this whole block and cannot recurse again.
            if (WriteOptions("options.bak") != 1) {
                LogF("ERROR: options.cfg could not be backed up.  Aborting re-write (%s)", folder);
                return -1;
            }
            // Set only after success, so a failed backup is tried again on the next unnamed call.
            Options.OptionsBackupDone = 1;
        }
        if (Options.OptionsOverwriteAllowed == 0) {
            LogMessage("options.cfg not overwritten.");
            return -1;
        }
        // Runs after the backup, so options.bak still holds the navdata path as it was before the
        // default was filled in.
        SetDefaultNavdataPath();
        name = "options.cfg";
    }
    char path[2700];
    std::snprintf(path, sizeof path, "%s%s", folder, name);

    win::AtomicFile out;
    if (!win::BeginAtomic(path, &out)) {
        LogF("ERROR: options.cfg not written (%s)", path);
        return -1;
    }
    WriteAllRows(out.fp);
    // Checked before the commit, so output that hit a write error is dropped instead of taking the
    // place of the existing file.
    if (std::ferror(out.fp)) {
        win::AbortAtomic(&out);
        LogF("ERROR: options.cfg not written (%s)", path);
        return -1;
    }
    if (!win::CommitAtomic(&out)) {
        LogF("ERROR: options.cfg not written (%s)", path);
        return -1;
    }
    LogF("%s written", path);
    return 1;
}
