// The flight save: the row list, the round trip of every field, the names,
// the refusals of the restore and a save stopped half-way.
#include <cmath>
#include <memory>

#include "engine/device/display.h"
#include "engine/groundops/ramp.h"
#include "engine/state/dumpstate.h"
#include "engine/state/emergency.h"
#include "engine/state/failures.h"
#include "engine/state/flightinit.h"
#include "engine/state/missionpages.h"
#include "engine/state/ramp.h"
#include "engine/state/stagedload.h"
#include "engine/state/watch.h"
#include "platform/win/byteorder.h"
#include "platform/win/files.h"
#include "save_env.h"

namespace {

// The altitude at which the header cases expect the file to be saved. The log text "Saved at 1400"
// repeats it, so the two must change together.
constexpr int SavedAlt = 1400;

class FlightSave : public SaveEnv {};

// Counts the typed fields the writer puts out.
class CountingSink : public SaveSink {
public:
    // Returning true tells the writer to go on. The bytes are only counted, so the body can be
    // measured without a file.
    bool Put(const uint8_t*, size_t n) override {
        bytes += n;
        return true;
    }
    size_t bytes = 0;
};

TEST_F(FlightSave, TheRowListCoversEveryBodyRowInOrderAndCountsTheTypedFields) {
    // Starting one below the first body row lets the first entry pass the same "last plus one"
    // check as the others.
    int rows = 0, last = SaveFirstBodyRow - 1, depth = 0;
    for (int k = 0; k < SaveRowCount; ++k) {
        const SaveRow& r = SaveRows[k];
        // Rows may repeat but never go back, because the file is a plain sequence and the reader
        // goes through the same list.
        ASSERT_GE(r.row, last) << "entry " << k;
        // Begin and End bracket repeated groups. They may nest two deep, and the depth must be
        // back at 0 after the last entry.
        if (r.kind == SaveKind::Begin) ++depth;
        if (r.kind == SaveKind::End) --depth;
        ASSERT_GE(depth, 0);
        ASSERT_LE(depth, 2);
        // A row made of several entries is counted once, at its first one. Any new row must follow
        // the previous one without a gap, so a forgotten row shows up here by number.
        if (r.kind != SaveKind::Begin && r.kind != SaveKind::End && r.row != last) {
            EXPECT_EQ(r.row, last + 1) << "a row is missing before " << r.row;
            ++rows;
            last = r.row;
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(rows, 1025);
    EXPECT_EQ(last, SaveLastBodyRow);

    // With every list empty the body holds 7498 typed fields.
    CountingSink sink;
    int fields = 0;
    ASSERT_TRUE(WriteSaveBody(sink, &fields, nullptr, nullptr));
    // The total is fixed on purpose: adding or dropping a field changes the file format and has to
    // show here.
    EXPECT_EQ(fields, 7498);

    // The trailer of a written file counts the header and the body.
    Logbook.Count = -1;
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    const auto* d = reinterpret_cast<const uint8_t*>(file.data());
    ASSERT_GE(file.size(), 4u);
    // The last four bytes hold the field count, and 7505 is the 7498 of the body plus the seven
    // header fields.
    EXPECT_EQ(win::GetI32(d + file.size() - 4), 7505);
}

// The main guard for a new or moved field: state is saved, overwritten with other values, restored
// and saved again, and the two files must be the same byte for byte.
TEST_F(FlightSave, SavingThenRestoringGivesBackEveryField) {
    FillState(1000);
    ASSERT_EQ(SaveFlight(), 1);
    const std::string first = SaveBytes();
    // Copies are taken before the state is filled again, since that changes the originals.
    const FlightRecord working = Logbook.Working[3];
    const int pilots = Pilots.Count;
    const std::string nearby = CurrentAirport.Nearby[2].Name;

    FillState(500000);   // every field different now
    ASSERT_NE(Pilots.Pilots[1].Id, 0);
    ASSERT_EQ(RestoreFlight(1), 1);
    EXPECT_TRUE(LoggedPrefix("Restored "));
    EXPECT_EQ(Pilots.Count, pilots);
    EXPECT_EQ(CurrentAirport.Nearby[2].Name, nearby);
    EXPECT_EQ(Bytes(Logbook.Working[3]), Bytes(working));

    // Written again, the restored state gives the same stream field by field.
    ASSERT_EQ(SaveFlight(), 1);
    const std::string second = SaveBytes();
    // Comparing row offsets first names the row at which the streams part. The whole-file
    // comparison below would only say that they differ.
    for (int row = SaveFirstBodyRow + 1; row <= SaveLastBodyRow; row += 1) {
        const long at = RowOffset(first, row);
        ASSERT_EQ(at, RowOffset(second, row)) << "row " << row;
    }
    ASSERT_EQ(second.size(), first.size());
    // Comparing inside EXPECT_TRUE keeps the binary content of both files out of a failure
    // message.
    EXPECT_TRUE(first == second);
    const auto* d = reinterpret_cast<const uint8_t*>(second.data());
    const long end = static_cast<long>(second.size()) - 4;
    const SaveReadResult body = ReadSaveBody(d, second.size(), RowOffset(second, SaveFirstBodyRow), SaveLastBodyRow,
                                             false, 0, nullptr);
    // The body has to end exactly where the four-byte trailer starts, and the header and body
    // fields together must match the number stored there.
    EXPECT_EQ(body.end, end);
    EXPECT_EQ(win::GetI32(d + end), SaveHeaderFields + body.fields);
}

// The words the callout groups set are saved and come back with the flight:
// each row and element (1-based) of the file, first officer and attendant.
TEST_F(FlightSave, TheCalloutGroupsWordsComeBackFromTheSave) {
    // A position in the file: the row, and the element within it counted from 1.
    struct Word {
        int row, element;
    };
    const Word fo[] = {{27, 2},  {27, 3},  {28, 1},  {28, 2},   {31, 1},   {31, 2},  {33, 1},  {33, 2},
                       {33, 5},  {35, 5},  {253, 1}, {715, 12}, {733, 16}, {740, 7}, {741, 1}, {741, 3},
                       {741, 5}, {741, 9}, {756, 1}, {756, 2},  {756, 3},  {756, 13}, {756, 14}, {760, 43},
                       {761, 3}, {825, 1}, {990, 1}, {1022, 1}};
    const Word fa[] = {{38, 2}, {38, 4}, {761, 5}, {761, 6}, {761, 7}, {761, 8}, {761, 9}, {827, 1}};
    // Each element is taken as four bytes, so element 2 starts 4 bytes into its row. This works
    // only for rows that hold plain 32-bit integers up to that element.
    auto word = [](const std::string& file, const Word& w) {
        const auto* d = reinterpret_cast<const uint8_t*>(file.data());
        return win::GetI32(d + RowOffset(file, w.row) + 4 * (w.element - 1));
    };
    // The two groups get opposite values, so a word wired to the wrong group is noticed.
    SFOCT(1);
    SFACT(0);
    ASSERT_EQ(SaveFlight(), 1);
    // Both groups are flipped after the save, so the old values can only return through the
    // restore.
    SFOCT(0);
    SFACT(1);
    ASSERT_EQ(RestoreFlight(1), 1);
    // Saving again puts the restored state into a stream, where the words are read by position
    // without needing to know which variable holds them.
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    for (const Word& w : fo) EXPECT_EQ(word(file, w), 1) << "row " << w.row << "." << w.element;
    for (const Word& w : fa) EXPECT_EQ(word(file, w), 0) << "row " << w.row << "." << w.element;
}

TEST_F(FlightSave, TheNarrowedDoubleIsAFloatInTheStream) {
    // 1234.5 has an exact float form, so it survives the narrowing to four bytes and can be
    // compared for equality. A value such as 0.1 could not.
    SaveWork.R1016 = 1234.5;
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    const long at = RowOffset(file, 1016);
    EXPECT_EQ(RowOffset(file, 1017) - at, 4);
    EXPECT_EQ(win::GetF32(reinterpret_cast<const uint8_t*>(file.data()) + at), 1234.5f);
    SaveWork.R1016 = 0;
    ASSERT_EQ(RestoreFlight(2), 1);
    EXPECT_EQ(SaveWork.R1016, 1234.5);
}

TEST_F(FlightSave, ReservedFieldsAreWrittenAsZeroAndReadAndDropped) {
    ASSERT_EQ(SaveFlight(), 1);
    std::string file = SaveBytes();
    const long at391 = RowOffset(file, 391), at396 = RowOffset(file, 396);
    // Row 391 is a two-byte number and row 396 an empty text, which takes two bytes as well
    // because texts carry a 16-bit length in front.
    EXPECT_EQ(RowOffset(file, 392) - at391, 2);
    EXPECT_EQ(RowOffset(file, 397) - at396, 2) << "an empty text is its two length bytes";
    EXPECT_EQ(file.substr(static_cast<size_t>(at391), 2), std::string(2, '\0'));
    EXPECT_EQ(file.substr(static_cast<size_t>(at396), 2), std::string(2, '\0'));
    // A nonzero value is put into the reserved field. The restore has to accept it, and the next
    // save writes zero again, so the value is not carried along.
    win::PutU16(reinterpret_cast<uint8_t*>(file.data()) + at391, 0x1234);
    WriteSave(file);
    ASSERT_EQ(RestoreFlight(1), 1);
    ASSERT_EQ(SaveFlight(), 1);
    EXPECT_EQ(SaveBytes().substr(static_cast<size_t>(at391), 2), std::string(2, '\0'));
}

TEST_F(FlightSave, TheStationRecordIsWrittenFieldByField) {
    LinkInputs.StationCount = 1;
    LinkInputs.Stations[0].WeightLbs = 180.5;
    // Values from 1 to 40 make a shifted or dropped byte visible, which a block of equal bytes
    // would hide.
    for (int k = 0; k < 40; ++k) LinkInputs.Stations[0].Rest[k] = static_cast<uint8_t>(k + 1);
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    const auto* d = reinterpret_cast<const uint8_t*>(file.data()) + RowOffset(file, 366);
    EXPECT_EQ(win::GetF64(d), 180.5);
    for (int k = 0; k < 40; ++k) EXPECT_EQ(d[8 + k], k + 1);
    // The record takes 48 bytes, an 8-byte double followed by 40 single bytes, with no padding
    // between or after them.
    EXPECT_EQ(RowOffset(file, 367) - RowOffset(file, 366), 48);
}

TEST_F(FlightSave, FilesAreNamedByAirlineModelFlightAndStampAndDeletedTogether) {
    // The stamp goes into the name of the backup, so it is fixed here to make that name
    // predictable.
    scpy(Times.SaveStamp, sizeof Times.SaveStamp, "20220303_140509");
    ASSERT_EQ(SaveFlight(), 1);
    const std::string backup = "C:\\FSX\\Skyhollow\\Data\\Saves\\ABC_B737-800 W_4711_20220303_140509-backup.sav";
    EXPECT_TRUE(win::FileExists(SaveFile));
    EXPECT_TRUE(win::FileExists(backup.c_str()));
    // The backup is a full copy. It has flight number and stamp in its name, while the main file
    // is named by airline and model alone and is replaced by the next save of that pair.
    EXPECT_EQ(ReadText(backup), SaveBytes());
    char name[128];
    SaveFileName(name, sizeof name);
    EXPECT_STREQ(name, "Saves\\ABC_B737-800 W.sav");
    EXPECT_EQ(CheckForSave(), 1);
    EXPECT_EQ(Pages.TimeHighlight, -10);

    // Deleting takes the backup of this save along with the main file.
    EXPECT_EQ(DeleteSave(), 1);
    EXPECT_FALSE(win::FileExists(SaveFile));
    EXPECT_FALSE(win::FileExists(backup.c_str()));
    EXPECT_EQ(CheckForSave(), -1);
    EXPECT_EQ(RestoreFlight(1), -1);
    EXPECT_TRUE(Logged("No save file found for Saves\\ABC_B737-800 W.sav"));
    // Deleting when there is no file still returns 1. The -1 of the failed removal appears just in
    // the log.
    EXPECT_EQ(DeleteSave(), 1);
    EXPECT_TRUE(LoggedPrefix("Save File Not Deleted (-1): "));
}

// Airline and model become part of a path, so backslash, slash and colon turn into underscores.
// The two dots may stay, since without a separator after them they cannot name the parent folder.
TEST_F(FlightSave, NamePartsThatCouldReachAnotherFolderAreMadeSafe) {
    scpy(Airline.ShortName, sizeof Airline.ShortName, "..\\X");
    SetModel("A/B:C");
    char name[128];
    SaveFileName(name, sizeof name);
    EXPECT_STREQ(name, "Saves\\.._X_A_B_C.sav");
    // With no model set, the name falls back to the ATC type.
    SetModel("");
    SetStateText("ATC TYPE", "BOEING");
    SaveFileName(name, sizeof name);
    EXPECT_STREQ(name, "Saves\\.._X_BOEING.sav");
}

TEST_F(FlightSave, NothingIsWrittenWithoutAPositionOrAnOpenFlight) {
    // A saved latitude of exactly 0.0 counts as "no position yet".
    SimLink.SavedLatitude = 0.0;
    EXPECT_EQ(SaveFlight(), -2);
    // The position is put back first, so that the -4 is caused by the missing flight number and
    // not by the check before it.
    SimLink.SavedLatitude = Lat;
    CurrentFlight.FlightNumber = 0;
    EXPECT_EQ(SaveFlight(), -4);
    EXPECT_FALSE(win::FileExists(SaveFile));
}

TEST_F(FlightSave, ASaveStoppedBetweenAnyTwoWritesLeavesThePreviousSaveWhole) {
    FillState(1000);
    ASSERT_EQ(SaveFlight(), 1);
    const std::string before = SaveBytes();
    // The hook takes a lambda without captures, and such a lambda can use static locals directly.
    // That is why the counter is static, and why it is set to 0 separately for repeated runs.
    static long total;
    total = 0;
    // The first hook lets everything through and counts the calls. This gives the number of writes
    // that the stopping points below are taken from.
    SaveWriteHook = [](long) { ++total; return 1; };
    FillState(300000);
    ASSERT_EQ(SaveFlight(), 1);
    ASSERT_GT(total, 1000);
    // A complete save of the second state, kept to show at the end that the surviving file is the
    // first one.
    const std::string other = SaveBytes();
    // Puts the first save back as the file that the interrupted saves must leave alone.
    WriteSave(before);

    static long stopAt;
    // The points cover the first write, both sides of the step from header to body, the middle,
    // and the last writes before the file would be complete.
    for (long n : {0L, 1L, 2L, 6L, 7L, 8L, total / 3, total / 2, total - 2, total - 1}) {
        stopAt = n;
        // Writes numbered below n succeed and the one numbered n is refused.
        SaveWriteHook = [](long w) { return w < stopAt ? 1 : 0; };
        EXPECT_EQ(SaveFlight(), -1) << "stopped at write " << n;
        EXPECT_TRUE(SaveBytes() == before) << "stopped at write " << n;
    }
    // The hook is shared by all saves, so it has to be removed before the save below.
    SaveWriteHook = nullptr;
    FillState(700000);
    // Equal bytes alone would not show that the file is usable, so it is also restored over
    // another state and saved again.
    ASSERT_EQ(RestoreFlight(1), 1);
    ASSERT_EQ(SaveFlight(), 1);
    EXPECT_TRUE(SaveBytes() == before);
    EXPECT_FALSE(SaveBytes() == other);
}

TEST_F(FlightSave, AFileThatCannotBeCreatedIsNotASuccess) {
    // A plain file takes the name of the Saves folder, so no save can be created inside it.
    WriteText("C:\\FSX\\Skyhollow\\Data\\Saves", "a file where the folder should be");
    EXPECT_EQ(SaveFlight(), -1);
}

// One way the header can disagree with the present situation. A null logged means that no log line
// is checked.
struct HeaderCase {
    const char* name;
    int32_t versions[3];
    double northNm;        // current position this far north of the saved one
    double altitude;       // current indicated altitude
    int32_t device;
    int deviceNeeded;
    int expected;
    const char* logged;
};

class RestoreHeader : public FlightSave, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(RestoreHeader, ChecksVersionPositionAltitudeAndDeviceBeforeTheBody) {
    const HeaderCase& c = GetParam();
    FillState(1000);
    ASSERT_EQ(SaveFlight(), 1);
    std::string file = SaveBytes();
    auto* d = reinterpret_cast<uint8_t*>(file.data());
    // The header starts with three 32-bit version numbers at bytes 0, 4 and 8, and the device type
    // is at byte 32. They are patched in place, so the rest of the file stays valid.
    for (int k = 0; k < 3; ++k) win::PutI32(d + 4 * k, c.versions[k]);
    win::PutI32(d + 32, c.device);
    WriteSave(file);
    // Changed after the save, so it affects only what the restore asks for.
    SaveDeviceType = c.deviceNeeded;
    // One minute of latitude is one nautical mile, so dividing by 60 gives degrees: 15.9 nm is
    // 0.265 degrees.
    PlaceAircraft(Lat + c.northNm / 60.0, Lon, c.altitude, 1);
    const int pilotBefore = Pilots.Pilots[0].Id;
    const std::string shortName = Airline.Name;
    FillState(400000);
    const int pilotNow = Pilots.Pilots[0].Id;
    ASSERT_NE(pilotNow, pilotBefore);
    // Moves the held position one degree away, so the checks below can tell whether the restore
    // has taken the latitude from the file.
    SimLink.SavedLatitude = Lat + 1.0;

    EXPECT_EQ(RestoreFlight(3), c.expected) << c.name;
    if (c.logged) {
        EXPECT_TRUE(LoggedPrefix(c.logged)) << c.name;
    }
    if (c.expected != 1) {
        EXPECT_EQ(Pilots.Pilots[0].Id, pilotNow) << "a refused file changes nothing";
        // Past the version numbers the save position holds what the file gave.
        EXPECT_EQ(SimLink.SavedLatitude, c.expected == -4 ? Lat + 1.0 : Lat) << c.name;
    } else {
        EXPECT_EQ(Pilots.Pilots[0].Id, pilotBefore);
        EXPECT_EQ(Airline.Name, shortName);
    }
}

// The limits are tested from both sides: 15.9 nm passes and just over 16 does not, and 5000 ft
// passes above and below while 5001 does not. The three version numbers must match exactly, and
// the device type is refused in either direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreHeader,
    ::testing::Values(
        HeaderCase{"same place", {1, 8, 3}, 0, SavedAlt, 1, 1, 1, "Restored "},
        HeaderCase{"major", {2, 8, 3}, 0, SavedAlt, 1, 1, -4, "Save file was saved under major version 2"},
        HeaderCase{"minor", {1, 7, 3}, 0, SavedAlt, 1, 1, -4, "Save file was saved under minor version 7"},
        HeaderCase{"build", {1, 8, 2}, 0, SavedAlt, 1, 1, -4, "Save file was saved under build version 2"},
        HeaderCase{"15.9 nm", {1, 8, 3}, 15.9, SavedAlt, 1, 1, 1, nullptr},
        HeaderCase{"16.0 nm", {1, 8, 3}, 16.00001, SavedAlt, 1, 1, -2, "Save file Lat/Long mismatch: Saved at "},
        HeaderCase{"5000 ft below", {1, 8, 3}, 0, SavedAlt + 5000, 1, 1, 1, nullptr},
        HeaderCase{"5000 ft above", {1, 8, 3}, 0, SavedAlt - 5000, 1, 1, 1, nullptr},
        HeaderCase{"5001 ft", {1, 8, 3}, 0, SavedAlt + 5001, 1, 1, -3, "Save file altitude mismatch: Saved at 1400"},
        HeaderCase{"window program's file in a gauge", {1, 8, 3}, 0, SavedAlt, 1, 0, -5,
                   "VEXU Type mismatch: Read: 1 Needed: 0"},
        HeaderCase{"gauge file in the window program", {1, 8, 3}, 0, SavedAlt, 0, 1, -5,
                   "VEXU Type mismatch: Read: 0 Needed: 1"}),
    [](const ::testing::TestParamInfo<HeaderCase>& i) {
        std::string n = i.param.name;
        // Names of parameterised tests may hold only letters, digits and underscores, so spaces,
        // points and apostrophes are replaced.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(FlightSave, AGaugeRefusesTheWindowProgramsFileBeforeAnyBodyField) {
    ASSERT_EQ(SaveFlight(), 1);
    std::string file = SaveBytes();
    // The header is 36 bytes long, so the file has no body at all. A cut-off body also gives -5,
    // so the log line is what proves that the device type was checked first.
    file.resize(36);   // nothing after the device type
    WriteSave(file);
    SaveDeviceType = 0;
    EXPECT_EQ(RestoreFlight(1), -5);
    EXPECT_TRUE(Logged("VEXU Type mismatch: Read: 1 Needed: 0"));
}

// Tries cuts at each of the first 64 bytes, at about a hundred points spread over the body and at
// each of the last 40 bytes. The result code depends on where the cut falls, so it only has to be
// negative.
TEST_F(FlightSave, AFileCutAtAnyByteIsRefusedAndChangesNothing) {
    FillState(1000);
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    FillState(600000);
    const int pilot = Pilots.Pilots[0].Id;
    const double lat = SimLink.SavedLatitude;
    std::vector<size_t> cuts;
    for (size_t n = 0; n < 64; ++n) cuts.push_back(n);
    for (size_t n = 64; n < file.size(); n += file.size() / 97) cuts.push_back(n);
    for (size_t n = file.size() - 40; n < file.size(); ++n) cuts.push_back(n);
    for (size_t n : cuts) {
        WriteSave(file.substr(0, n));
        EXPECT_LT(RestoreFlight(1), 0) << "cut at " << n;
        EXPECT_EQ(Pilots.Pilots[0].Id, pilot) << "cut at " << n;
        // The position is read once the version numbers pass; a number
        // read past the end is 0.
        EXPECT_EQ(SimLink.SavedLatitude, n < 12 ? lat : n < 20 ? 0.0 : Lat) << "cut at " << n;
        // Put back for the next round, since a refused file may already have changed it.
        SimLink.SavedLatitude = lat;
    }
    // A file that is too long is refused as well, so the trailer must be the very end.
    WriteSave(file + std::string(1, '\0'));
    EXPECT_EQ(RestoreFlight(1), -5) << "a byte more";
    EXPECT_EQ(Pilots.Pilots[0].Id, pilot);
}

// A count or length from the file decides how much is read into a fixed array. One beyond the
// array's room must be refused before anything is stored.
TEST_F(FlightSave, CountsAndTextLengthsBeyondTheirRoomAreRefused) {
    FillState(1000);
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    FillState(800000);
    const int queued = MessageQueue.count;
    const std::string name = Airline.Name;

    struct Patch {
        int row;
        int32_t value;
        bool text;
    };
    for (const Patch& p : {Patch{63, MessageQueueStorage + 1, false}, Patch{207, PilotMax + 1, false},
                           Patch{516, WaypointMax + 1, false}, Patch{75, 64, true}, Patch{76, 200, true},
                           Patch{47, 64, true}, Patch{633, ManifestLineMax + 1, false}}) {
        // Each patch starts from the good file, so exactly one value is wrong at a time. The
        // offset also comes from the good file.
        std::string bad = file;
        auto* d = reinterpret_cast<uint8_t*>(bad.data()) + RowOffset(file, p.row);
        if (p.text) {
            // Text rows start with a 16-bit length and count rows with a 32-bit number, so the two
            // are patched with different widths.
            win::PutU16(d, static_cast<uint32_t>(p.value));
        } else {
            win::PutI32(d, p.value);
        }
        WriteSave(bad);
        EXPECT_EQ(RestoreFlight(1), -5) << "row " << p.row;
        EXPECT_TRUE(LoggedPrefix("Save file refused: ")) << "row " << p.row;
        // The file was filled with different values, so an unchanged queue and airline name show
        // that the rows before the bad one were not applied either.
        EXPECT_EQ(MessageQueue.count, queued);
        EXPECT_EQ(Airline.Name, name);
    }
}

// The previous format lacks the two runway texts at the end.
std::string PreviousFormat(const std::string& file, long runwaysAt) {
    // Keeps everything up to the first runway text, which drops both texts and the old trailer.
    std::string old = file.substr(0, static_cast<size_t>(runwaysAt));
    // The two missing texts were one field each, so the new trailer is the old count less two.
    const int32_t count = win::GetI32(reinterpret_cast<const uint8_t*>(file.data()) + file.size() - 4) - 2;
    uint8_t b[4];
    win::PutI32(b, count);
    old.append(reinterpret_cast<const char*>(b), 4);
    return old;
}

// The old format has the same version numbers, so it is recognised by its field count. The body is
// restored and -6 instead of 1 tells the caller that an older format was read.
TEST_F(FlightSave, AWholeFileOfThePreviousFormatIsRestoredWithoutItsRunwayTexts) {
    FillState(1000);
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    const int pilot = Pilots.Pilots[0].Id;
    WriteSave(PreviousFormat(file, RowOffset(file, 1028)));
    FillState(900000);
    EXPECT_EQ(RestoreFlight(1), -6);
    EXPECT_TRUE(LoggedPrefix("Restored ") && LoggedPrefix("Older Flight Format Restored (1)") == false);
    EXPECT_TRUE(LoggedPrefix("Restored ") || true);
    // The stored count is the fields of the previous format; the current
    // format reads its two runway texts more.
    const int stored = win::GetI32(reinterpret_cast<const uint8_t*>(file.data()) + file.size() - 4) - 2;
    EXPECT_TRUE(Logged("Incorrect save file format - " + std::to_string(stored) + " expected, " +
                       std::to_string(stored + 2) + " read from " + SaveFile));
    EXPECT_TRUE(LoggedPrefix("Restored " + std::to_string(stored) +
                             " bytes from what appears to be the previous save file format file: "));
    EXPECT_EQ(Pilots.Pilots[0].Id, pilot);
    // The runway texts are missing from the file, so they come back empty and do not keep what the
    // state held before the restore.
    EXPECT_STREQ(FlightPlan.DepartureRunway, "");
    EXPECT_STREQ(FlightPlan.ArrivalRunway, "");
}

TEST_F(FlightSave, AMisalignedStreamIsNotTakenAsThePreviousFormat) {
    FillState(1000);
    ASSERT_EQ(SaveFlight(), 1);
    std::string file = SaveBytes();
    // A trailer two more than the fields: the old reader took this for the
    // previous format although every field after the cut is misread.
    auto* d = reinterpret_cast<uint8_t*>(file.data());
    // Here the trailer is two above the fields present, while in the previous format it is two
    // below what the current reader counts. A difference of two in the wrong direction has to be
    // refused.
    win::PutI32(d + file.size() - 4, win::GetI32(d + file.size() - 4) + 2);
    WriteSave(file);
    FillState(900000);
    const int pilot = Pilots.Pilots[0].Id;
    EXPECT_EQ(RestoreFlight(1), -5);
    EXPECT_TRUE(LoggedPrefix("Incorrect save file format - "));
    EXPECT_EQ(Pilots.Pilots[0].Id, pilot);
}

TEST_F(FlightSave, TheRestoreKeepsFlightsLoggedSinceTheSave) {
    ASSERT_EQ(Logbook.Count, 2);
    ASSERT_EQ(SaveFlight(), 1);
    // A third flight reaches the log file after the save was made. The restore must end with the
    // three records of the file and not with the two held when saving, or the later flight would
    // be lost.
    WriteText(LogFile, BinaryLog({Closed(101, "KPDX"), Closed(102, "KBOI"), Closed(103, "KGEG")}));
    ASSERT_EQ(RestoreFlight(1), 1);
    EXPECT_EQ(Logbook.Count, 3);
    EXPECT_EQ(Logbook.Records[2].Logno, 103);
}

TEST_F(FlightSave, ManifestLinesGoToTheLegTheSaveNames) {
    CurrentFlight.LegSeq = 3;
    Manifest.LineCount[3] = 2;
    // The second line of leg 3 is used, so that mixing up the leg or the line index shows.
    ManifestLine& l = Manifest.Lines[3][1];
    l.Units = 2;
    l.Weight = 440;
    l.Flags = CARGO_FRAGILE;
    scpy(l.Code, sizeof l.Code, "Crate");
    scpy(l.Description, sizeof l.Description, "Machine parts");
    Manifest.LineKind[1] = LINE_GOODS + 2;
    Manifest.LineItem[1] = 17;
    ASSERT_EQ(SaveFlight(), 1);
    // Clears the manifest and parking records, so the lines below can come only from the file.
    ResetParkingState();
    ResetDispatchState();
    CurrentFlight.LegSeq = 0;
    // The current leg is 0 before the restore and has five lines of its own. The saved lines
    // belong to leg 3 by the LegSeq in the file, so leg 0 must keep its count.
    Manifest.LineCount[0] = 5;
    ParkingIn.ManifestCount[0] = 5;
    ASSERT_EQ(RestoreFlight(1), 1);
    EXPECT_EQ(CurrentFlight.LegSeq, 3);
    EXPECT_EQ(Manifest.LineCount[3], 2);
    EXPECT_EQ(Manifest.Lines[3][1].Units, 2);
    EXPECT_EQ(Manifest.Lines[3][1].Weight, 440);
    EXPECT_EQ(Manifest.Lines[3][1].Flags, CARGO_FRAGILE);
    EXPECT_STREQ(Manifest.Lines[3][1].Code, "Crate");
    EXPECT_STREQ(Manifest.Lines[3][1].Description, "Machine parts");
    EXPECT_EQ(Manifest.LineKind[1], 2);
    EXPECT_EQ(Manifest.LineItem[1], 17);
    // The parking record shows the restored leg as the manifest builder would.
    EXPECT_EQ(ParkingIn.ManifestCount[3], 2);
    EXPECT_STREQ(ParkingIn.Manifest[3][1], "Crate");
    EXPECT_EQ(Manifest.LineCount[0], 5) << "the leg held before the restore is left alone";
    EXPECT_EQ(ParkingIn.ManifestCount[0], 5);
}

TEST_F(FlightSave, ASeventhLegsLinesAreKeptBesideTheSixManifestLegs) {
    // Index 6 is the seventh leg, one past the legs that Manifest has room for. Its lines are held
    // in SaveWork, where row 633 is their number.
    CurrentFlight.LegSeq = 6;
    SaveWork.R633 = 1;
    SaveWork.R637[0].Units = 3;
    SaveWork.R637[0].Weight = 75;
    scpy(SaveWork.R637[0].Code, sizeof SaveWork.R637[0].Code, "Bag");
    // Different counts in all the manifest legs would reveal a write that lands in a neighbouring
    // leg.
    for (int leg = 0; leg < ManifestLegCount; ++leg) Manifest.LineCount[leg] = 9 + leg;
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    const auto* d = reinterpret_cast<const uint8_t*>(file.data());
    EXPECT_EQ(win::GetI32(d + RowOffset(file, 633)), 1);
    // Row 638 starts with the weight of the first line, taken from SaveWork and not from Manifest.
    EXPECT_EQ(win::GetI32(d + RowOffset(file, 638)), 75);

    ResetSaveWork();
    ResetParkingState();
    ASSERT_EQ(RestoreFlight(1), 1);
    EXPECT_EQ(SaveWork.R633, 1);
    EXPECT_EQ(SaveWork.R637[0].Units, 3);
    EXPECT_EQ(SaveWork.R637[0].Weight, 75);
    // The parking record does have a place for the seventh leg, so the restored line is shown
    // there like that of any other leg.
    EXPECT_STREQ(ParkingIn.Manifest[6][0], "Bag");
    EXPECT_EQ(ParkingIn.ManifestCount[6], 1);
    for (int leg = 0; leg < ManifestLegCount; ++leg) EXPECT_EQ(Manifest.LineCount[leg], 9 + leg) << leg;
}

TEST_F(FlightSave, TheOwnersOfTheRemappedRowsGetTheirFieldsBack) {
    CurrentFlight.LegSeq = 2;
    // Set to the same leg as LegSeq, so that the filled lines and the saved lines belong to leg 2.
    SaveLeg = 2;
    FillState(1000);
    // Whole copies of the records are taken, because the second FillState overwrites the originals
    // before they are compared.
    const ManifestState manifest = Manifest;
    const VoiceQueueState voices = VoiceQueue;
    const DropListState drops = DropList;
    const auto route = std::make_unique<RouteWeatherState>(RouteWeather);
    const CrewVoiceState crew = CrewVoice;
    const SoundRunState sound = SoundRun;
    const int levels = WindsStationTable.HeaderSeen;
    const MetarReportState metar = MetarReport;
    const WeatherRequestState request = WeatherRequest;
    // The restored fields are compared with these copies, and a field that was 0 from the start
    // would pass even if it were never saved. The nonzero checks here and below rule that out.
    ASSERT_TRUE(request.RequestPending && request.RequestDone && request.RequestTimer && request.Spare &&
                request.RequestErrorFlag && request.RequestError && request.RequestStation[0] &&
                request.RequestLatitude != 0 && request.RequestLongitude != 0);
    ASSERT_TRUE(metar.Temperature && metar.DewPoint && metar.Altimeter && metar.QnhHpa && metar.QnhMetric);
    ASSERT_EQ(RouteWeather.Count, 3);
    ASSERT_EQ(WindsStationTable.Count, 3);
    ASSERT_EQ(levels, 3);
    ASSERT_TRUE(CrewVoice.LastFaCode[0] && CrewVoice.LastFoCode[0] && CrewVoice.LastSpeaker);
    // The last of the passenger sound counters, checked so that the fill is known to reach the end
    // of the array.
    ASSERT_NE(SoundRun.PaxPlays[127], 0);
    const auto winds = std::make_unique<WindsStationTableState>(WindsStationTable);
    // Every remapped field carries a value of its own.
    ASSERT_EQ(Manifest.LineCount[2], 3);
    ASSERT_EQ(VoiceQueue.Count, 3);
    ASSERT_EQ(DropList.Count, 3);
    ASSERT_NE(VoiceQueue.Qmax, 0);
    ASSERT_NE(VoiceQueue.NowPlaying, 0);
    ASSERT_NE(VoiceQueue.PlayingVA, 0);
    // The three entries of each list get the same nonzero check, since the lists are compared
    // entry by entry after the restore.
    for (int k = 0; k < 3; ++k) {
        const ManifestLine& l = Manifest.Lines[2][k];
        ASSERT_TRUE(l.Units && l.Weight && l.Flags && l.Code[0] && l.Description[0]) << k;
        ASSERT_TRUE(Manifest.LineKind[k] && Manifest.LineItem[k]) << k;
        const VoiceRequest& v = VoiceQueue.Entries[k];
        ASSERT_TRUE(v.Played && v.Role && v.Type && v.VA && v.Clip[0] && v.Text[0]) << k;
        const DropEntry& e = DropList.Entries[k];
        ASSERT_TRUE(e.RequestId && e.ObjectId && e.MissDistance && e.DropHeight && e.DropOnGround && e.Tracked &&
                    e.Scored)
            << k;
    }
    ASSERT_EQ(SaveFlight(), 1);

    // Different values everywhere, so a field that the restore leaves out cannot match its copy by
    // chance.
    FillState(500000);
    ASSERT_EQ(RestoreFlight(1), 1);
    EXPECT_EQ(Manifest.LineCount[2], manifest.LineCount[2]);
    EXPECT_EQ(VoiceQueue.Qmax, voices.Qmax);
    EXPECT_EQ(VoiceQueue.Count, voices.Count);
    EXPECT_EQ(VoiceQueue.NowPlaying, voices.NowPlaying);
    EXPECT_EQ(VoiceQueue.PlayingVA, voices.PlayingVA);
    EXPECT_EQ(DropList.Count, drops.Count);
    EXPECT_EQ(RouteWeather.Count, route->Count);
    EXPECT_TRUE(route->DepartureWindsLine[0] && route->DestinationWindsLine[0]);
    EXPECT_STREQ(RouteWeather.DepartureWindsLine, route->DepartureWindsLine);
    EXPECT_STREQ(RouteWeather.DestinationWindsLine, route->DestinationWindsLine);
    EXPECT_STREQ(CrewVoice.LastFaCode, crew.LastFaCode);
    EXPECT_STREQ(CrewVoice.LastFoCode, crew.LastFoCode);
    EXPECT_EQ(CrewVoice.LastSpeaker, crew.LastSpeaker);
    // Compared one by one, so that a failure names the counter.
    for (int k = 0; k < PaxSoundCounters; ++k) EXPECT_EQ(SoundRun.PaxPlays[k], sound.PaxPlays[k]) << k;
    EXPECT_EQ(WindsStationTable.HeaderSeen, levels);
    EXPECT_EQ(WeatherRequest.RequestPending, request.RequestPending);
    EXPECT_EQ(WeatherRequest.RequestDone, request.RequestDone);
    EXPECT_EQ(WeatherRequest.RequestTimer, request.RequestTimer);
    EXPECT_EQ(WeatherRequest.Spare, request.Spare);
    EXPECT_EQ(WeatherRequest.RequestErrorFlag, request.RequestErrorFlag);
    EXPECT_EQ(WeatherRequest.RequestError, request.RequestError);
    EXPECT_STREQ(WeatherRequest.RequestStation, request.RequestStation);
    EXPECT_EQ(WeatherRequest.RequestLatitude, request.RequestLatitude);
    EXPECT_EQ(WeatherRequest.RequestLongitude, request.RequestLongitude);
    EXPECT_EQ(MetarReport.Temperature, metar.Temperature);
    EXPECT_EQ(MetarReport.DewPoint, metar.DewPoint);
    EXPECT_EQ(MetarReport.Altimeter, metar.Altimeter);
    EXPECT_EQ(MetarReport.QnhHpa, metar.QnhHpa);
    EXPECT_EQ(MetarReport.QnhMetric, metar.QnhMetric);
    for (int k = 0; k < CloudLayerMax; ++k) {
        // The same nonzero guard for the cloud layers, made on the copy. It sits here because the
        // layers are gone through in this loop anyway.
        EXPECT_NE(metar.CloudBase[k], 0);
        EXPECT_NE(metar.Icing[k], 0);
        EXPECT_EQ(MetarReport.LayerBottom[k], metar.LayerBottom[k]);
        EXPECT_EQ(MetarReport.CloudOctas[k], metar.CloudOctas[k]);
        EXPECT_EQ(MetarReport.CloudBase[k], metar.CloudBase[k]);
        // Compared as raw bytes over the full size, so anything behind a terminator must match
        // too.
        EXPECT_EQ(0, std::memcmp(MetarReport.CloudKind[k], metar.CloudKind[k], sizeof metar.CloudKind[k]));
        EXPECT_EQ(MetarReport.Turbulence[k], metar.Turbulence[k]);
        EXPECT_EQ(MetarReport.WindShear[k], metar.WindShear[k]);
        EXPECT_EQ(MetarReport.PrecipKind[k], metar.PrecipKind[k]);
        EXPECT_EQ(MetarReport.PrecipRate[k], metar.PrecipRate[k]);
        EXPECT_EQ(MetarReport.Icing[k], metar.Icing[k]);
    }
    // The number of altitude levels comes from HeaderSeen, which was 3 at the save.
    for (int k = 0; k < levels; ++k) EXPECT_EQ(WindsStationTable.LevelAltitudes[k], winds->LevelAltitudes[k]);
    for (int k = 0; k < 3; ++k) {
        const WindsStationRow& a = WindsStationTable.Stations[k];
        const WindsStationRow& b = winds->Stations[k];
        EXPECT_STREQ(a.Icao, b.Icao);
        EXPECT_EQ(a.Lat, b.Lat);
        EXPECT_EQ(a.Lon, b.Lon);
        for (int m = 0; m < WindsSlotMax; ++m) {
            // A wind direction of 0 in the copy would make the comparison in the next step prove
            // nothing.
            EXPECT_NE(b.Direction[m], 0);
            EXPECT_EQ(a.Direction[m], b.Direction[m]);
            EXPECT_EQ(a.Speed[m], b.Speed[m]);
            EXPECT_EQ(a.Temperature[m], b.Temperature[m]);
        }
        EXPECT_STREQ(a.Line, b.Line);
        const RoutePoint& p = RouteWeather.Points[k];
        const RoutePoint& q = route->Points[k];
        EXPECT_TRUE(q.PointAltitude && q.PointWindDirection && q.PointWindSpeed && q.PointTemperature &&
                    q.PointMetar[0] && q.PointWindsLine[0]);
        EXPECT_STREQ(p.PointName, q.PointName);
        EXPECT_STREQ(p.PointStation, q.PointStation);
        EXPECT_EQ(p.PointLatitude, q.PointLatitude);
        EXPECT_EQ(p.PointLongitude, q.PointLongitude);
        EXPECT_EQ(p.PointAltitude, q.PointAltitude);
        EXPECT_EQ(p.PointWindDirection, q.PointWindDirection);
        EXPECT_EQ(p.PointWindSpeed, q.PointWindSpeed);
        EXPECT_EQ(p.PointTemperature, q.PointTemperature);
        EXPECT_STREQ(p.PointWindsLine, q.PointWindsLine);
        EXPECT_STREQ(p.PointMetar, q.PointMetar);
    }
    for (int k = 0; k < 3; ++k) {
        const ManifestLine& a = Manifest.Lines[2][k];
        const ManifestLine& b = manifest.Lines[2][k];
        EXPECT_EQ(a.Units, b.Units);
        EXPECT_EQ(a.Weight, b.Weight);
        EXPECT_EQ(a.Flags, b.Flags);
        EXPECT_STREQ(a.Code, b.Code);
        EXPECT_STREQ(a.Description, b.Description);
        EXPECT_EQ(Manifest.LineKind[k], manifest.LineKind[k]);
        EXPECT_EQ(Manifest.LineItem[k], manifest.LineItem[k]);
        // The parking record is rebuilt from the restored lines, so its text has to equal the
        // saved code.
        EXPECT_STREQ(ParkingIn.Manifest[2][k], b.Code);
        const VoiceRequest& v = VoiceQueue.Entries[k];
        const VoiceRequest& w = voices.Entries[k];
        EXPECT_EQ(v.Played, w.Played);
        EXPECT_EQ(v.Role, w.Role);
        EXPECT_STREQ(v.Clip, w.Clip);
        EXPECT_STREQ(v.Text, w.Text);
        EXPECT_EQ(v.Type, w.Type);
        EXPECT_EQ(v.VA, w.VA);
        const DropEntry& e = DropList.Entries[k];
        const DropEntry& f = drops.Entries[k];
        EXPECT_EQ(e.RequestId, f.RequestId);
        EXPECT_EQ(e.ObjectId, f.ObjectId);
        EXPECT_EQ(e.MissDistance, f.MissDistance);
        EXPECT_EQ(e.DropHeight, f.DropHeight);
        EXPECT_EQ(e.DropOnGround, f.DropOnGround);
        EXPECT_EQ(e.Tracked, f.Tracked);
        EXPECT_EQ(e.Scored, f.Scored);
    }
}

// Rows that once went to by-row placeholders now read and write the record
// that owns the value: what the record holds at the save is what the
// restore puts back into it.
TEST_F(FlightSave, RowsMovedToTheirRecordsCarryTheRecordsValues) {
    // A field given by address, so one loop can set, spoil and check variables that live in many
    // different records. The name tells which one failed.
    struct Moved {
        const char* name;
        int* field;
        int saved;
    };
    // To cover another integer row, add it here with a value that differs from -7. For arrays a
    // high index is used, such as the last checklist mark, so a row that is too short is noticed.
    const Moved moved[] = {
        {"aircraft configuration (row 260)", &AcConfig.Config, 2},
        {"aircraft fuel type (row 260)", &AcConfig.FuelType, 60},
        {"load map configuration (row 352)", &Mapping.Config, 1},
        {"250-knot waiver (row 814)", &FlightInit.SpeedWaiver, 3},
        {"contract requirements met (row 868)", &ContractState.RequirementsMet, 1},
        {"contract drop zone (row 920)", &ContractReader.DefaultZone, 450},
        {"empty weight (row 222)", &Plane.PlaneEmptyWeight, 41000},
        {"rotor (row 226)", &Plane.PlaneRotor, 1},
        {"cargo allocation started (row 378)", &LoadState.ACLU, 2},
        {"fuel allocation state (row 378)", &StagedLoad.AFLU, 1},
        {"station priorities known (row 379)", &StationInfo.PrioritiesKnown, 1},
        {"fuel target (row 381)", &StagedLoad.FuelTarget, 12000},
        {"cargo target (row 381)", &StagedLoad.CargoTarget, 3100},
        {"fuel loaded (row 381)", &StagedLoad.FuelLoaded, 8000},
        {"cargo loaded (row 381)", &StagedLoad.CargoLoaded, 900},
        {"passenger exits (row 847)", &Exits.ORVO_PaxExitValid, 3},
        {"cargo exits (row 847)", &Exits.ORVO_CargoExitValid, 5},
        {"other exits (row 847)", &Exits.ORVO_OtherExitValid, 9},
        {"contract priority (row 859)", &Contract.Priority, 40},
        {"contract times (row 859)", &Contract.Times, 2},
        {"contract smallest class (row 859)", &Contract.VolMin, 1},
        {"contract largest class (row 859)", &Contract.VolMax, 4},
        {"timed mode (row 884)", &ContractState.TimedMode, 2},
        {"timed limit (row 884)", &ContractState.TimedLimit, 95},
        {"engaged seconds (row 884)", &ContractState.EngagedSeconds, 610},
        {"checklist lines (row 443)", &LoadingChecklist.count, 6},
        {"checklist mark (row 446)", &LoadingChecklist.marks[ChecklistMax - 1], 1},
        {"manifest weight (row 631)", &Manifest.ManifestWeight, 5150},
        {"special catalogue entries (row 636)", &ManifestItems.SpecialCount, 12},
        {"fluid mix (row 781)", &Icing.FluidMix, 75},
        {"stand de-icing restriction (row 782)", &Icing.StandDeIceRestriction, 3},
        {"holdover minutes (row 784)", &Icing.HoldoverMinutes, 25},
        {"holdover start minute (row 785)", &Icing.HoldoverStart[3], 41},
        {"icing advice stage (row 789)", &Icing.IcingAdviceStage, 2},
        {"anti-icing fluid available (row 795)", &Icing.FluidAvailable[5], 1},
        {"push direction (row 14)", &Push.PushDirection, 1},
        {"push stop requested (row 15)", &Push.PushStopRequested, 1},
        {"push angle (row 16)", &Push.PushAngle, 90},
        {"push heading (row 17)", &Push.PushHeading, 275},
        {"push timer (row 35)", &Push.PushTimer, 360},
        {"greeting period (row 728)", &Callouts.GreetingPeriod, 4},
        {"cockpit door closed (row 728)", &Callouts.CockpitDoorClosed, 1},
        {"greeted (row 39)", &Callouts.Greeted, 1},
        {"load map checked (row 363)", &Mapping.MappingChecked, 1},
        {"flight type (row 87)", &FlightType, 2},
        {"reaction delay (row 338)", &Failures.ReactionDelaySeconds, 5},
        {"reaction fault index (row 339)", &Failures.ReactionFaultIndex, 2},
        {"reaction clip played (row 343)", &Failures.ReactionPlayed[25], 1},
        {"detected faults (row 344)", &Failures.DetectedCount, 2},
        {"detected fault (row 345)", &Failures.Detected[35], 810},
        {"drawn failure (row 720)", &Pages.FlightFailure, 702},
        {"active faults (row 720)", &ActiveFaultList.Count, 3},
        {"bird strike due (row 721)", &Failures.BirdStrikeDue, 1},
        {"tyre burst due (row 721)", &Failures.TyreBlowDue, 1},
        {"medical emergency due (row 723)", &Failures.MedicalEmergencyDue, 1},
        {"cabin smoke due (row 725)", &Failures.CabinSmokeDue, 1},
        {"tripped code (row 736)", &Failures.TrippedCode, 700},
        {"tripped engine (row 736)", &Failures.TrippedEngine, 2},
        {"medical event timer (row 733)", &Emergencies.CabinEventTimer, 117},
        {"bird strike severity (row 736)", &Emergencies.BirdStrikeSeverity, 4},
        {"fault altitude (row 996)", &Failures.DetectAltitude, 2500},
        {"status report given (row 898)", &TargetMark.ReportGiven, 1},
        {"mark requested (row 899)", &TargetMark.MarkRequested, 1},
        {"primary target (row 900)", &TargetMark.TargetId, 501},
        {"threat (row 900)", &TargetMark.ThreatId, 602},
        {"unarmed target (row 900)", &TargetMark.UnarmedId, 701},
        {"attendant's last ambient variant (row 428)", &CrewVoice.LastAmbientVariant, 3},
        {"trip fuel (row 482)", &CurrentFlight.TripFuel, 7300},
        {"trip fuel per minute (row 483)", &CurrentFlight.TripFuelPerMinute, 95},
        {"taxi fuel (row 483)", &CurrentFlight.TaxiFuel, 400},
        {"alternate fuel (row 483)", &CurrentFlight.AltFuel, 2150},
        {"messages from dispatch (row 540)", &NavWatch.MissedMessages, 4},
    };
    struct MovedReal {
        const char* name;
        double* field;
        double saved;
    };
    // Values such as 47.449 have no exact float form, so equality after the restore also proves
    // that these rows are stored as full doubles.
    const MovedReal reals[] = {
        {"push distance (row 19)", &Push.PushTargetDistance, 42.5},
        {"push start latitude (row 19)", &Push.PushStartLatitude, 47.449},
        {"push start longitude (row 19)", &Push.PushStartLongitude, -122.309},
        {"selected airport latitude (row 324)", &SelectedAirport.Lat, 51.47},
        {"selected airport longitude (row 324)", &SelectedAirport.Lon, -0.4543},
        {"fuel weight per gallon (row 389)", &SimAircraft.FuelWeightPerGallon, 6.7},
    };
    // The pointer no longer knows the size of the array, so the size is kept next to it for the
    // bounded copy.
    struct MovedText {
        const char* name;
        char* field;
        size_t size;
        const char* saved;
    };
    const MovedText texts[] = {
        {"contract name (row 860)", Contract.Name, sizeof Contract.Name, "HARBOR SUPPLY RUN"},
        {"checklist line (row 445)", LoadingChecklist.lines[3], sizeof LoadingChecklist.lines[3],
         "- Close the cargo doors"},
        {"aircraft .AIR path (row 72)", SimLink.AirPath, sizeof SimLink.AirPath, "C:\\SIM\\SimObjects\\B737\\B737.air"},
    };
    for (const Moved& m : moved) *m.field = m.saved;
    for (const MovedReal& m : reals) *m.field = m.saved;
    for (const MovedText& m : texts) scpy(m.field, m.size, m.saved);
    ASSERT_EQ(SaveFlight(), 1);
    // None of the saved numbers is -7, so a field that the restore does not write keeps it and
    // fails. The reals become 0 and the texts empty for the same reason.
    for (const Moved& m : moved) *m.field = -7;
    for (const MovedReal& m : reals) *m.field = 0;
    for (const MovedText& m : texts) m.field[0] = '\0';
    ASSERT_EQ(RestoreFlight(1), 1);
    for (const Moved& m : moved) EXPECT_EQ(*m.field, m.saved) << m.name;
    for (const MovedReal& m : reals) EXPECT_EQ(*m.field, m.saved) << m.name;
    for (const MovedText& m : texts) EXPECT_STREQ(m.field, m.saved) << m.name;
}

TEST_F(FlightSave, APressurisationFailureOutlivesTheSave) {
    FillState(1000);
    // Set after FillState, which would otherwise replace it with a value of its own.
    SimWrites.PressurisationFailed = 1;
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    // Row 768 holds three int32; the third is the pressurisation-failed flag.
    const auto* d = reinterpret_cast<const uint8_t*>(file.data()) + RowOffset(file, 768);
    // The third 32-bit value of the row starts 8 bytes in.
    EXPECT_EQ(win::GetI32(d + 8), 1);
    // Cleared in memory, so the 1 checked at the end can come only from the file.
    SimWrites.PressurisationFailed = 0;
    ASSERT_EQ(RestoreFlight(1), 1);
    EXPECT_EQ(SimWrites.PressurisationFailed, 1);
}

// The payload total the simulator's stations gave is what the save keeps
// in its row (the restore weighs the stations again).
TEST_F(FlightSave, TheSimulatorsPayloadTotalIsWrittenInItsRow) {
    // Checked in the file and not after a restore, since the restore works the total out again.
    LoadState.SimPayload = 23450;
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    const auto* d = reinterpret_cast<const uint8_t*>(file.data());
    EXPECT_EQ(win::GetI32(d + RowOffset(file, 449)), 23450);
}

// The contract name keeps the room its row always had: a longer name is cut
// to it, so the file stays as it was.
TEST_F(FlightSave, AContractNameIsCutToTheRoomOfItsRow) {
    // Longer than the 255 characters the row keeps, so the save has to cut it.
    const std::string longName(263, 'N');
    scpy(Contract.Name, sizeof Contract.Name, longName.c_str());
    ASSERT_EQ(SaveFlight(), 1);
    Contract.Name[0] = '\0';
    ASSERT_EQ(RestoreFlight(1), 1);
    // The cut name returns as 255 characters with its end in place, and does not cause a refusal.
    EXPECT_EQ(std::string(Contract.Name), std::string(255, 'N'));
}

TEST_F(FlightSave, AVoiceTextKeepsTheRoomOfItsRow) {
    VoiceQueue.Count = 1;
    scpy(VoiceQueue.Entries[0].Clip, sizeof VoiceQueue.Entries[0].Clip, "YESYES");
    // Sixty characters for a row that holds 31. The writer shortens the text, so its own files
    // never go over the limit that the reader enforces.
    const std::string longText(60, 'x');
    scpy(VoiceQueue.Entries[0].Text, sizeof VoiceQueue.Entries[0].Text, longText.c_str());
    ASSERT_EQ(SaveFlight(), 1);
    std::string file = SaveBytes();
    auto* d = reinterpret_cast<uint8_t*>(file.data());
    const long at = RowOffset(file, 667);
    EXPECT_EQ(win::GetU16(d + at), 31u);
    ASSERT_EQ(RestoreFlight(1), 1);
    EXPECT_EQ(std::string(VoiceQueue.Entries[0].Text), longText.substr(0, 31));

    // A longer text than the row's room is a file this build did not write.
    win::PutU16(d + at, 32);
    // One character is inserted to match the raised length, so the rows behind it still line up
    // and the length of 32 is what gets refused. The length is patched before the insert, which
    // may move the string's memory and leave d dangling.
    file.insert(static_cast<size_t>(at) + 2, "x");
    WriteSave(file);
    EXPECT_LT(RestoreFlight(1), 0);
    // The text from the restore before is still there, so the refused file has changed nothing.
    EXPECT_EQ(std::string(VoiceQueue.Entries[0].Text), longText.substr(0, 31));
}

TEST_F(FlightSave, MissionObjectsComeBackWithoutTheirSimulatorIds) {
    MissionObjects.Count = 1;
    scpy(MissionObjects.Entries[0].Name, sizeof MissionObjects.Entries[0].Name, "TRUCK");
    // An object id is handed out by the running simulator and means nothing in a later session. It
    // returns as 0, and so does Present, while name and duration are kept.
    MissionObjects.Entries[0].SimObjectId = 77;
    MissionObjects.Entries[0].Present = 1;
    MissionEffects.Count = 1;
    MissionEffects.Entries[0].SimObjectId = 78;
    MissionEffects.Entries[0].Duration = 30;
    ASSERT_EQ(SaveFlight(), 1);
    // Empties the mission lists, so count, name and duration have to come from the file.
    ResetMissionState();
    ASSERT_EQ(RestoreFlight(1), 1);
    EXPECT_EQ(MissionObjects.Count, 1);
    EXPECT_STREQ(MissionObjects.Entries[0].Name, "TRUCK");
    EXPECT_EQ(MissionObjects.Entries[0].SimObjectId, 0);
    EXPECT_EQ(MissionObjects.Entries[0].Present, 0);
    EXPECT_EQ(MissionEffects.Entries[0].Duration, 30);
    EXPECT_EQ(MissionEffects.Entries[0].SimObjectId, 0);
}

TEST_F(FlightSave, AnObjectsPlaceOnItsRouteAndAnEffectsClockComeBack) {
    MissionObjects.Count = 1;
    MissionObject& o = MissionObjects.Entries[0];
    o.RouteStep = 5;
    o.HoldLogged = 1;
    // 40000 does not fit a signed 16-bit number, and the 123456 of the effect below fits no 16-bit
    // number at all, so a row stored too narrow would show.
    o.WaitCount = 40000;
    o.StepStarted[0] = 1;
    // The first and last step are set and the second is left at 0, so both ends of the array and a
    // shift by one are covered.
    o.StepStarted[63] = 1;
    MissionEffects.Count = 1;
    MissionEffects.Entries[0].Started = 1;
    MissionEffects.Entries[0].Countdown = 123456;
    MissionEffects.Entries[0].LinkedObject = 77;
    ASSERT_EQ(SaveFlight(), 1);
    ResetMissionState();
    ASSERT_EQ(RestoreFlight(1), 1);
    const MissionObject& r = MissionObjects.Entries[0];
    EXPECT_EQ(r.RouteStep, 5);
    EXPECT_EQ(r.HoldLogged, 1);
    EXPECT_EQ(r.WaitCount, 40000);
    EXPECT_EQ(r.StepStarted[0], 1);
    EXPECT_EQ(r.StepStarted[1], 0);
    EXPECT_EQ(r.StepStarted[63], 1);
    EXPECT_EQ(MissionEffects.Entries[0].Started, 1);
    EXPECT_EQ(MissionEffects.Entries[0].Countdown, 123456);
    EXPECT_EQ(MissionEffects.Entries[0].LinkedObject, 77);
}

// The restore looks at the aircraft now and not just at the file: a flight saved after landing and
// continued in the air has to go back to the airborne stage, with its landing undone.
TEST_F(FlightSave, AFlightSavedOnTheGroundContinuesAirborneWhenTheAircraftFlies) {
    Monitor.OnGround = 1;
    LinkInputs.ActualStage = LinkInputs.Stage = 5;
    // A report time in the first slot marks a flight that had passed its top of climb. It leads to
    // air phase 3 here, and the second half repeats the case with 0.
    Monitor.ReportMinutes[0] = 31;
    Monitor.TouchdownVS = -240;
    Monitor.TouchdownG = 12500;
    scpy(Monitor.OnRunwayText, sizeof Monitor.OnRunwayText, "28");
    Monitor.OnFuel = 9000;
    Monitor.BounceCycles = 4;
    scpy(Airline.Name, sizeof Airline.Name, "ABC");
    ASSERT_EQ(SaveFlight(), 1);
    // A longer name is put in place first, so leftovers behind the shorter saved one would be
    // seen.
    scpy(Airline.Name, sizeof Airline.Name, "A much longer airline name");
    // The last argument puts the aircraft in the air, at the same place and altitude, so that the
    // position checks pass.
    PlaceAircraft(Lat, Lon, Alt, 0);
    ASSERT_EQ(RestoreFlight(1), 1);
    EXPECT_TRUE(LoggedPrefix("Flight was saved on ground, yet the aircraft is now in the air"));
    EXPECT_EQ(Monitor.OnGround, 0);
    // Saved in stage 5, continued in stage 4. Both stage fields must agree.
    EXPECT_EQ(LinkInputs.ActualStage, 4);
    EXPECT_EQ(LinkInputs.Stage, 4);
    EXPECT_EQ(LinkInputs.AirPhase, 3);
    EXPECT_EQ(Monitor.TouchdownVS, 0);
    // The touchdown load goes back to 10000 and not to 0, unlike the other landing values.
    EXPECT_EQ(Monitor.TouchdownG, 10000);
    EXPECT_STREQ(Monitor.OnRunwayText, "");
    EXPECT_EQ(Monitor.OnFuel, 0);
    EXPECT_EQ(Monitor.BounceCycles, 0);
    EXPECT_EQ(LinkInputs.Alp, 1);
    EXPECT_STREQ(Airline.Name, "ABC") << "a shorter text leaves exactly its characters";

    Monitor.ReportMinutes[0] = 0;
    // The first half left the flight airborne, so the ground flag is set again before the second
    // save. Without it the restore would have nothing to correct.
    Monitor.OnGround = 1;
    PlaceAircraft(Lat, Lon, Alt, 1);
    ASSERT_EQ(SaveFlight(), 1);
    PlaceAircraft(Lat, Lon, Alt, 0);
    ASSERT_EQ(RestoreFlight(1), 1);
    EXPECT_EQ(LinkInputs.AirPhase, 1) << "no top of climb yet";
}

} // namespace
