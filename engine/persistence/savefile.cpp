// The flight save writer, its names, the existence test and the removal.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/persistence/flightsave.h"
#include "engine/persistence/logbook.h"
#include "engine/persistence/savecheck.h"
#include "engine/persistence/savestream.h"
#include "engine/persistence/savetable.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/device.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "platform/win/byteorder.h"
#include "platform/win/files.h"

// Written into the save header after the position; RestoreFlight refuses a file whose value
// differs from the current one.
int SaveDeviceType = 1;
// Called before each write with the number of writes already made; returning 0 stops the save at
// that point. Null lets every write through.
int (*SaveWriteHook)(long write) = nullptr;

namespace {

constexpr int PathMax = 2048;
constexpr int ModelTextMax = 10;

// A text that becomes part of a file name: characters that would name
// another folder or are not allowed in names become "_".
void SafeNamePart(const char* in, char* out, int size) {
    int n = 0;
    for (; in[n] && n < size - 1; ++n) {
        // The unsigned type keeps bytes above 127 from comparing as negative and being replaced as
        // control characters.
        const unsigned char c = static_cast<unsigned char>(in[n]);
        out[n] = (c < 32 || std::strchr("\\/:*?\"<>|", c)) ? '_' : static_cast<char>(c);
    }
    out[n] = '\0';
    // Only the first dot is replaced, which is enough: "." becomes "_" and ".." becomes "_.", and
    // neither names a folder any more.
    if (std::strcmp(out, ".") == 0 || std::strcmp(out, "..") == 0) out[0] = '_';
}

// The aircraft's ATC model (its ATC type when the model is empty), at most
// ten characters, safe as a file-name part.
void ModelText(char* out, int size) {
    char text[256] = "";
    GetAVar("(A:ATC MODEL,string)", nullptr, nullptr, text);
    if (!text[0]) GetAVar("(A:ATC TYPE,string)", nullptr, nullptr, text);
    // Cut before cleaning, so a twelve-character model keeps its first ten characters, and two
    // models that differ only after those share one save name.
    text[ModelTextMax] = '\0';
    SafeNamePart(text, out, size);
}

// The sizes are fixed here: callers must pass at least 64 characters for shortName and 16 for
// model.
void NameParts(char* shortName, char* model) {
    SafeNamePart(Airline.ShortName, shortName, 64);
    ModelText(model, 16);
}

// The save's stream goes field by field into the temporary file; a write
// that fails, or the test hook, stops it.
class FileSink : public SaveSink {
public:
    explicit FileSink(FILE* fp) : fp_(fp) {}
    bool Put(const uint8_t* bytes, size_t n) override {
        if (SaveWriteHook && !SaveWriteHook(writes_)) {
            killed_ = true;
            return false;
        }
        ++writes_;
        // A short write counts as a failure, so a full disk ends the save instead of leaving a gap
        // in the stream.
        return std::fwrite(bytes, 1, n, fp_) == n;
    }
    bool PutI32(int32_t v) {
        uint8_t b[4];
        win::PutI32(b, v);
        return Put(b, 4);
    }
    bool PutF64(double v) {
        uint8_t b[8];
        win::PutF64(b, v);
        return Put(b, 8);
    }
    bool killed() const { return killed_; }

private:
    // Not owned: SaveFlight, or the atomic-file calls it makes, ends the use of this handle.
    FILE* fp_;
    long writes_ = 0;
    bool killed_ = false;
};

} // namespace

void SaveFileName(char* out, int size) {
    char shortName[64], model[16];
    NameParts(shortName, model);
    std::snprintf(out, size, "Saves\\%s_%s.sav", shortName, model);
}

void SaveFilePath(char* out, int size) {
    char name[128];
    SaveFileName(name, sizeof name);
    DataFolderPath(out, size);
    BoundedCat(out, size, name);
}

// Flight number and save stamp are part of the name, so the same path comes back only while both
// are unchanged; DeleteSave depends on that.
void SaveBackupPath(char* out, int size) {
    char shortName[64], model[16], stamp[32];
    NameParts(shortName, model);
    SafeNamePart(Times.SaveStamp, stamp, sizeof stamp);
    char name[256];
    std::snprintf(name, sizeof name, "Saves\\%s_%s_%d_%s-backup.sav", shortName, model, CurrentFlight.FlightNumber,
                  stamp);
    DataFolderPath(out, size);
    BoundedCat(out, size, name);
}

// Returns 1 when the save is in place, -2 without a saved position, -4 without a flight number and
// -1 when the file could not be written. The first two leave before any folder or file is touched.
int SaveFlight() {
    if (SimLink.SavedLatitude == 0.0) return -2;
    if (CurrentFlight.FlightNumber == 0) return -4;

    char path[PathMax];
    SaveFilePath(path, sizeof path);
    char folder[PathMax];
    DataFolderPath(folder, sizeof folder);
    BoundedCat(folder, sizeof folder, "Saves\\");
    win::CreateDirectories(folder);

    // The new save goes to a temporary file and replaces the old one only
    // once it is whole, so a failed or cut-off save leaves the last one.
    win::AtomicFile file;
    if (!win::BeginAtomic(path, &file, "wb")) {
        LogF("ERROR: Save file could not be created (%s)", path);
        return -1;
    }
    FileSink sink(file.fp);
    bool ok = true;
    // Every step is guarded by ok, so nothing is written after the first failure. The order of
    // versions, latitude, longitude, altitude and device type is the order in which RestoreFlight
    // reads them.
    for (int v : SaveVersion) ok = ok && sink.PutI32(v);
    ok = ok && sink.PutF64(SimLink.SavedLatitude) && sink.PutF64(SimLink.SavedLongitude) &&
         sink.PutI32(SimLink.SavedAltitude) && sink.PutI32(SaveDeviceType);
    EnsureTimeStamp();
    int fields = 0;
    const char* fault = nullptr;
    int faultRow = 0;
    ok = ok && WriteSaveBody(sink, &fields, &fault, &faultRow);
    const int count = SaveHeaderFields + fields;
    // The trailer counts header and body fields but not itself. The restore accepts a file only if
    // exactly these four bytes follow the body and the number matches.
    ok = ok && sink.PutI32(count);
    if (sink.killed()) {
        // Stopped as a killed program would be: nothing more happens.
        std::fclose(file.fp);
        // Neither abort nor commit runs here, so the save at path stays as it was.
        file.fp = nullptr;
        return -1;
    }
    if (!ok) {
        win::AbortAtomic(&file);
        // A row position is known only when the body walk failed; header and trailer failures get
        // the plain message.
        if (fault && faultRow) LogF("ERROR: Save file not written: %s at position %d (%s)", fault, faultRow, path);
        else LogF("ERROR: Save file not written (%s)", path);
        return -1;
    }
    if (!win::CommitAtomic(&file)) {
        LogF("ERROR: Save file not written (%s)", path);
        return -1;
    }

    if (!Options.DisableLogSavefile) {
        int year = 0, day = 0, hour = 0, minute = 0;
        GetZuluTime(&year, &day, &hour, &minute);
        GetTimeText(year, day, hour, minute);
        LogF("Saved %d bytes(%d) to %s @ Lat %f Long %f Alt %d Time %s", count + 1, SaveDeviceType, path,
             SimLink.SavedLatitude, SimLink.SavedLongitude, SimLink.SavedAltitude, Times.TimeText);
    }
    char backup[PathMax];
    SaveBackupPath(backup, sizeof backup);
    // The main save is already committed, so a failed copy is logged and the result is still 1.
    if (!win::CopyFile(path, backup, 0)) LogMessage("Backup save file not created.");
    if (Pages.TimeHighlight == 0) Pages.TimeHighlight = -10;
    return 1;
}

// Tests only that the file opens for reading; even an empty file gives 1, and its content is first
// judged by RestoreFlight.
int CheckForSave() {
    char path[PathMax];
    SaveFilePath(path, sizeof path);
    FILE* fp = win::OpenFile(path, "rb");
    if (!fp) return -1;
    std::fclose(fp);
    return 1;
}

int DeleteSave() {
    char path[PathMax];
    SaveFilePath(path, sizeof path);
    const int r = win::DeleteFile(path);
    if (!Options.DisableLogSavefile) {
        if (r) LogF("Save File Deleted: %s", path);
        else LogF("Save File Not Deleted (%d): %s", -1, path);
    }
    char backup[PathMax];
    // Built from the current flight number and stamp, so this must run before either is changed
    // for the next flight, or the backup is not found.
    SaveBackupPath(backup, sizeof backup);
    const int b = win::DeleteFile(backup);
    if (!Options.DisableLogSavefile) {
        if (b) LogF("Save File Backup Deleted: %s", backup);
        else LogF("Save File Backup Not Deleted (%d): %s", -1, backup);
    }
    return 1;
}
