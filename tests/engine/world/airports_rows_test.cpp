// The airport table loaded from files that hit every oddity of the row
// format (widths and cuts, separators inside fields, blanks, empty and
// missing fields, CR/LF, lines past the line limit, comments, bad numbers),
// compared whole with a recorded result: every column of every row, the
// slot after the last row, a digest of the whole table and the log.
// SKH_UPDATE_GOLDEN=1 in the environment records the result again.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/strings.h"
#include "engine/state/geodesy.h"
#include "engine/world/airports.h"
#include "tests/engine/world/airport_fixture.h"

namespace {

// Starts with a slash because ReadSource and the recording branch both append it straight to
// SKH_SOURCE_DIR.
const char GoldenPath[] = "/tests/fixtures/world/airports_loaded.golden";

// Reads in binary so carriage returns and high bytes arrive unchanged. A file that cannot be
// opened gives an empty string, which the check on the recorded result relies on; for an input
// file it only means no rows.
std::string ReadSource(const std::string& rel) {
    std::ifstream in(std::string(SKH_SOURCE_DIR) + rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The rows of a cfg file after its header line.
std::string RowsOf(const std::string& text) {
    // Text without a line feed counts as a header alone and gives no rows.
    const size_t nl = text.find('\n');
    return nl == std::string::npos ? std::string() : text.substr(nl + 1);
}

// Makes a fixed-width text column printable on one line. Control bytes, bytes from 127 up, the
// backslash and the column bar become \xNN, so a tab prints as \x09 and a bar in the data cannot
// pass for a column break. The size bounds the scan when a column has no terminator.
std::string Escaped(const char* s, size_t size) {
    std::string out;
    const size_t n = strnlen(s, size);
    for (size_t i = 0; i < n; ++i) {
        // Where char is signed, 0xE9 would otherwise be widened as a negative number and print as
        // FFFFFFE9.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 32 || c >= 127 || c == '\\' || c == '|') {
            char e[8];
            std::snprintf(e, sizeof e, "\\x%02X", c);
            out += e;
        } else {
            out += static_cast<char>(c);
        }
    }
    // Nothing within the width ended the text. Escaped bytes begin with \x, so this mark cannot be
    // confused with data.
    if (n == size) out += "\\<unterminated>";
    return out;
}

// Hexadecimal floating point shows the exact double, so a parse that is off in the last bit
// differs from the recorded text, where a rounded decimal could hide it.
std::string Real(double v) {
    char t[64];
    std::snprintf(t, sizeof t, "%a", v);
    return t;
}

// Each byte is mixed in by xor and then a multiplication that wraps modulo 2^64, so the order of
// the bytes counts as well as their values. The recorded digests depend on both constants.
uint64_t Digest(const void* data, size_t size) {
    uint64_t h = 1469598103934665603ULL;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

// Every column of rows 0 .. Count (the slot after the last row holds what a
// rejected row left there).
std::string DumpTable(const char* title, int result) {
    const AirportColumns& t = AirportTable;
    std::ostringstream o;
    o << "== " << title << "\n";
    o << "result " << result << " count " << t.Count << " status " << t.LoadStatus << " failed "
      << t.FileFailed << " at " << Real(t.LoadLat) << " " << Real(t.LoadLon) << " overrun "
      << static_cast<int>(OverrunFlag) << "\n";
    // A full table has no slot after its last row, so the index stops at AirportMax - 1; otherwise
    // the loop prints Count + 1 rows.
    const int last = t.Count < AirportMax ? t.Count : AirportMax - 1;
    for (int i = 0; i <= last; ++i) {
        // The sizes given to Escaped limit how far each text column is read, so they must not
        // exceed the column's real width.
        o << i << "|" << Escaped(t.Icao[i], 8) << "|" << Escaped(t.ListedIcao[i], 8) << "|" << Real(t.Lat[i])
          << "|" << Real(t.Lon[i]) << "|" << t.Alt[i] << "|" << t.Rwy[i] << "|" << t.Hard[i] << "|"
          << t.Tower[i] << "|" << t.Ils[i] << "|" << Escaped(t.Name[i], 64) << "|" << t.Surface[i] << "|"
          << t.HardRwy[i] << "|" << t.Private[i] << "|" << t.Helicopter[i] << "|" << t.Military[i] << "|"
          << Escaped(t.Iata[i], 8) << "|" << t.Ta[i] << "|" << t.Tl[i] << "|" << t.Ground[i] << "|"
          << t.Customs[i] << "|" << t.Status[i] << "|" << Escaped(t.Country[i], 64) << "|"
          << Escaped(t.Scenery[i], 128) << "|" << Escaped(t.Bgl[i], 128) << "|" << t.Utco[i] << "|"
          << t.GenerationMark[i] << "|" << t.RefDistance[i] << "|" << t.AlternateScore[i] << "\n";
    }
    // Covers the whole record, including slots beyond the printed ones, so a stray write far past
    // Count still shows. A change to the record's layout changes the digest too.
    char digest[40];
    std::snprintf(digest, sizeof digest, "%016" PRIx64, Digest(&t, sizeof t));
    o << "table digest " << digest << "\n";
    // The distance and courses the last distance worked out leaves behind.
    o << "last distance " << Real(Geo.LastDistance) << " " << Real(Geo.LastBackCourse) << " "
      << Real(Geo.LastMagneticCourse) << "\n";
    return o.str();
}

// Rows made to hit one oddity each (after the real rows of the demo and the
// basic fixture).
std::string QuirkRows() {
    // A full row has 26 fields, numbered here from 0. The middle part supplies 1 to 7 and ends
    // with a comma, the caller writes the name as field 8, and this tail opens with a comma and
    // supplies 9 to 25.
    const std::string tail = ",0,5000,0,0,0,QRK,18000,180,1,0,,0,Country,Scenery,FILE.BGL,-8,16/34";
    const std::string mid = "47.5,-122.3,100,5000,1,1,3,";
    std::string s;
    // Adds no line end, since the line ends are themselves among the things varied.
    auto row = [&](const std::string& r) { s += r; };
    row("ksea," + mid + "Lower Case Ident" + tail + "\n");
    row("KSEAXY," + mid + "Six Letter Ident" + tail + "\n");
    row("KSEAXYZ," + mid + "Seven Letter Ident" + tail + "\n");
    row("ABCDEFGHIJ,47.5,-122.3,100,5000,1,1,3,Ident Past Its Width" + tail + "\n");
    // Names are dumped 64 bytes wide, so 63 characters and a terminator just fill the column: 70
    // is past it, 61 to 63 lie at its edge. The comma after the 63 in KNM4 also pushes every later
    // field one place on.
    row("KNAM," + mid + std::string(70, 'n') + tail + "\n");
    row("KNM2," + mid + std::string(62, 'm') + tail + "\n");
    row("KNM3," + mid + std::string(61, 'o') + tail + "\n");
    row("KNM4," + mid + std::string(63, 'p') + "," + std::string(3, 'x') + tail + "\n");
    row("KCOL," + mid + "Name:With Colon=And Equals" + tail + "\n");
    row("KEQU=47.5=-122.3=100:5000:1:1:3=Separators Everywhere" + tail + "\n");
    row("KTAB\t," + mid + "Tab\tIn\tName" + tail + "\n");
    row("KSCN," + mid +
        "Scenery Quirks,0,5000,0,0,0,SCN,18000,180,1,0,,0,Country,scenery:with colon=equals,"
        "file:one\tb.bgl,-8,rwy\n");
    // Country, scenery and file are dumped 64, 128 and 128 bytes wide: 70 and 140 characters are
    // too long, while 127 with its terminator fits exactly. The next row stays just below, with
    // 126 and 125.
    row("KSC2," + mid + "Long Scenery,0,5000,0,0,0,SC2,18000,180,1,0,,0," + std::string(70, 'c') + "," +
        std::string(140, 's') + "," + std::string(127, 'b') + ",5,09/27\n");
    row("KSC3," + mid + "Scenery 126,0,5000,0,0,0,SC3,18000,180,1,0,,0,C," + std::string(126, 's') + "," +
        std::string(125, 'b') + ",5,\n");
    row("KEMP,47.5,-122.3,,,,,,,,,,,,,,,,,,,,,,,\n");
    // This row and the next three stop after 9, 3, 2 and 1 fields, unlike KEMP, whose later fields
    // are present but empty.
    row("KMIS,47.5,-122.3,100,5000,1,1,3,Missing Trailing Fields\n");
    row("KMS2,47.5,-122.3\n");
    row("KMS3,47.5\n");
    row("KMS4\n");
    row("KCRL," + mid + "Carriage Return" + tail + "\r\n");
    row("KCR2," + mid + "Lone\rCR In Name" + tail + "\n");
    row("KCR3,47.5,-122.3,100\r,5000,1,1,3,CR After Number" + tail + "\r\n");
    row("KLNG," + mid + std::string(1100, 'L') + tail + "\n");
    // Filler in the last field brings the line to exactly 1020 characters before its line feed: 5
    // for the identifier and comma, 27, 17 for the name, 68 and 903 of filler. KLN5 comes to 1019
    // in the same way. The 17 and 16 are the name lengths and must follow any change to the names;
    // the subtraction is unsigned, so a longer tail could make it wrap.
    row("KLN2," + mid + "Line At The Limit" + tail +
        std::string(1020 - 5 - mid.size() - 17 - tail.size(), 'z') + "\n");
    row("KLN5," + mid + "Line Below Limit" + tail +
        std::string(1019 - 5 - mid.size() - 16 - tail.size(), 'y') + "\n");
    row("KLN3," + mid + "Number Past The Token," + std::string(600, '7') + ",5000,0,0,0\n");
    row("KLN4," + mid + "Number Of 48," + std::string(48, '1') + "," + std::string(47, '2') + ",0,0,0\n");
    // The semicolon comes first, after blanks, inside the identifier and at its end, to pin down
    // which lines are taken as comments.
    row(";KCMT,47.5,-122.3,comment\n");
    row("  ;KCMT\n");
    row("KC;MT,47.5,-122.3\n");
    row("KCMT;," + mid + "Semicolon Fifth" + tail + "\n");
    row("\n\r\n\r\n");
    // The NUL is added as a string of length one, because a NUL inside a literal would end the
    // text there.
    row("KNUL," + mid + "Nul" + std::string(1, '\0') + "Inside" + tail + "\n");
    row("KBAD,0x1F,-122.3,0x10,1e3,+7,-1,65537,Bad Numbers,70000,-65536,  "
        "12,12abc,9x,QQQ,99999999999,-99999999999,"
        "4\t2,\t5,,-,Country,,,+,\n");
    row("KBD2,1e1,-1.22e2,+,-,  ,+-1,--2,Bad Numbers "
        "Two,.,1.,-.5,00000000000000000000000000000000000000000000000001,"
        "0,0,,18000,180,1,0,,0,C,,,abc,\n");
    // The altitude and the runway length are each one past the range of a signed 32-bit integer.
    row("KBD3,47.5e0,  -122.25,2147483648,-2147483649,1,1,1,Bad Numbers Three" + tail + "\n");
    row("KBD4,4\t7.5,-122.3\t,1\t00,5000,1,1,3,Tabs In Numbers" + tail + "\n");
    row("KBD5,47.1234567890123456789,-122.123456789012345,100,5000,1,1,3,Long Decimals" + tail + "\n");
    // The longitude differs from -122.3 by 1e-15, less than the spacing of doubles near 122, about
    // 1.4e-14.
    row("KBD6,47.50000000000000,-122.300000000000001,100,5000,1,1,3,Fifteen Digits" + tail + "\n");
    // Comparisons with NaN are false, so whether this row is kept depends on how the range test is
    // written.
    row("KNAN,nan,-122.3,100,5000,1,1,3,Not A Number" + tail + "\n");
    row("KINF,47.5,inf,100,5000,1,1,3,Infinite" + tail + "\n");
    row("KP91,91,-122.3,100,5000,1,1,3,Past The Pole" + tail + "\n");
    row("KM90,-90,180,100,5000,1,1,3,At The Pole" + tail + "\n");
    row("KFAR,51.47,-0.45,100,5000,1,1,3,Far Away" + tail + "\n");
    row("KUT1," + mid + "Utc 121,0,5000,0,0,0,U1,18000,180,1,0,,0,C,S,B,121,\n");
    row("KUT2," + mid + "Utc -120,0,5000,0,0,0,U2,18000,180,1,0,,0,C,S,B,-120,\n");
    row("KUT3," + mid + "Utc Text,0,5000,0,0,0,U3,18000,180,1,0,,0,C,S,B,abc,\n");
    row("KUT4," + mid + "Utc Long,0,5000,0,0,0,U4,18000,180,1,0,,0,C,S,B," + std::string(60, '9') + ",\n");
    // Field 19 holds the identifier that replaces the first one when EnableNewAirportIds is set.
    // These five rows vary its length and case.
    row("KNEW," + mid + "New Ident,0,5000,0,0,0,NEW,18000,180,1,0,NEWID,0,C,S,B,1,\n");
    row("KNE2," + mid + "New Ident Short,0,5000,0,0,0,NE2,18000,180,1,0,ABC,0,C,S,B,1,\n");
    row("KNE3," + mid + "New Ident Lower,0,5000,0,0,0,NE3,18000,180,1,0,newid,0,C,S,B,1,\n");
    row("KNE4," + mid + "New Ident Long,0,5000,0,0,0,NE4,18000,180,1,0,NEWIDENTITY,0,C,S,B,1,\n");
    row("KNE5," + mid + "New Ident Six,0,5000,0,0,0,NE5,18000,180,1,0,NEWIDX,0,C,S,B,1,\n");
    row("KIAT," + mid + "Long Iata,0,5000,0,0,0,ABCDEFGHIJ,18000,180,1,0,,0,C,S,B,1,\n");
    row("KIA2," + mid + "Iata Six,0,5000,0,0,0,abcdef,18000,180,1,0,,0,C,S,B,1,\n");
    // A hex escape takes in every hex digit that follows it, so the character after each one here
    // must not be 0-9 or a-f.
    row("KHI," + mid +
        "High Bytes \xE9\xFF,0,5000,0,0,0,\xE9,18000,180,1,0,,0,Pa\xEDs,sc\xE9ne\xFF,b\xE9,1,\n");
    row("KSEA," + mid + "Duplicate Row" + tail + "\n");
    row(",47.5,-122.3,100,5000,1,1,3,No Ident" + tail + "\n");
    // Must stay last to end the file without a line feed. Rows put after it need their own leading
    // line feed, as the Sydney row has, or they would run on into its last field.
    row("KEND," + mid + "No Line End At The End" + tail);
    return s;
}

// Rows from a fixed pseudo-random mix of the fields' spellings.
std::string MixedRows(int count) {
    // Unsigned arithmetic wraps the same way everywhere, so the rows are identical on every
    // machine. The low 8 bits are dropped because they repeat with short periods. The first call
    // moves the state to 3554416254, and next(20) gives 18. Adding, removing or reordering a draw
    // changes all the rows after it.
    uint32_t state = 12345;
    auto next = [&](uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    // The number passed to next() for each of these lists is its length written out, so it must
    // change with the list.
    const char* idents[] = {"KSEA", "ksea", "EG", "ABCDEFGHIJ", "KSEAXYZ", "1N7", "", " KBF", "K\tX", "KPDX"};
    const char* lats[] = {"47.5",  "47.4436", "-47.5", "46",     "48.25", "0x2F",
                          "nan",   "91",      "",      "47.5e0", "4\t7",  "47.000000000000000001",
                          "51.47", "-33.9",   "47.45x"};
    const char* lons[] = {"-122.3",
                          "-122.25",
                          "-121",
                          "-123.75",
                          "",
                          "-0.45",
                          "151.2",
                          "181",
                          "-122.3e0",
                          "  -122.3",
                          "-122.30000000000001"};
    const char* ints[] = {"0",     "1",  "3",  "18000", "-8",          "",  "65536", "-1",
                          "12abc", "+5", " 7", "\t9",   "99999999999", "-", "0x10",  "2147483647"};
    const char* texts[] = {"Field",
                           "",
                           "Name:Colon",
                           "Eq=Sign",
                           "lower case",
                           "Tab\tHere",
                           "A Name Long Enough To Be Cut At Its Width Of Sixty Three Chars Or More",
                           "semi;colon",
                           " blanks "};
    // Repeated entries act as weights: a comma is drawn six times in eight, a colon or an equals
    // sign once each.
    const char* seps[] = {",", ",", ",", ",", ",", ",", ":", "="};
    // The lone carriage return leaves the next row on the same line as far as line feeds go, and
    // the endings with commas add empty fields past the 26th.
    const char* ends[] = {"\n", "\n", "\n", "\r\n", "\r", ",\n", ",,,\n"};
    std::string s;
    for (int r = 0; r < count; ++r) {
        if (next(20) == 0) {
            s += next(2) ? ";comment,1,2\n" : "\n";
            continue;
        }
        // About one row in eight is cut to between 1 and 26 fields; the rest are full.
        const int fields = next(8) == 0 ? 1 + static_cast<int>(next(26)) : 26;
        for (int f = 0; f < fields; ++f) {
            if (f > 0) s += seps[next(8)];
            switch (f) {
            case 0:
                s += idents[next(10)];
                break;
            case 1:
                s += lats[next(15)];
                break;
            case 2:
                s += lons[next(11)];
                break;
            case 8:
            case 14:
            case 21:
            case 22:
            case 23:
            case 25:
                s += texts[next(9)];
                break;
            case 19:
                // Empty two times in three. The second draw happens only when the first gives 0,
                // so rows use differing numbers of draws.
                s += next(3) ? "" : (next(2) ? "NEWID" : "AB");
                break;
            default:
                s += ints[next(16)];
                break;
            }
        }
        s += ends[next(7)];
    }
    return s;
}

class AirportRowsTest : public AirportFixture {
  protected:
    void WriteAirports(const std::string& rows) const {
        // The header is written once here, which is why RowsOf strips it from the files being
        // joined.
        WriteHost("SIM/Skyhollow/Config/airports.cfg", std::string(AirportsHeader) + "\n" + rows);
    }
};

// The stages share one table and one log, and several loads run on purpose over what the previous
// one left, so their order is part of the recorded result. Return values go into the text and are
// compared with it at the end.
TEST_F(AirportRowsTest, LoadedTableMatchesTheRecordedOne) {
    PlaceAircraft(47.449, -122.309);
    std::string out;

    // Every row kept, new identifiers enabled, on a fresh table.
    WriteAirports(RowsOf(ReadSource("/demo/Skyhollow/Config/airports.cfg")) +
                  RowsOf(ReadSource("/tests/fixtures/world/airports_basic.cfg")) + QuirkRows());
    Options.EnableNewAirportIds = 1;
    // No two points on earth are more than about 10,800 nm apart, so this range drops no valid
    // position; the 11000 used later works the same way.
    Aircraft.AircraftRange = 20000;
    int r = LoadAirports();
    out += DumpTable("quirks, every row", r);

    // The same file over the loaded table, within 50 nm: the rows out of
    // range are read and dropped, empty fields keep what the slot held.
    Options.EnableNewAirportIds = 0;
    Aircraft.AircraftRange = 50;
    r = LoadAirports();
    out += DumpTable("quirks again, within 50 nm", r);

    // The last row far to the south: its distance is the one left behind.
    WriteAirports(
        QuirkRows() +
        "\nYSSY,-33.9461,151.1772,21,12999,1,1,3,Sydney,0,12999,0,0,0,SYD,,,1,1,,0,Australia,,,10,\n");
    Aircraft.AircraftRange = 100;
    r = LoadAirports();
    out += DumpTable("quirks and a far last row, within 100 nm", r);

    // Mixed spellings over what is left, within 300 nm, then on a fresh table
    // with every row kept.
    WriteAirports(MixedRows(600));
    Aircraft.AircraftRange = 300;
    r = LoadAirports();
    out += DumpTable("mixed, within 300 nm", r);
    // Clears the slots first, so empty fields cannot pick up values from earlier loads.
    ResetAirportState();
    Options.EnableNewAirportIds = 1;
    Aircraft.AircraftRange = 11000;
    r = LoadAirports();
    out += DumpTable("mixed, fresh, every row", r);

    // The loaders beside it read the same rows.
    WriteAirports(RowsOf(ReadSource("/tests/fixtures/world/airports_basic.cfg")) + QuirkRows());
    ResetAirportState();
    Aircraft.AircraftRange = 500;
    ASSERT_EQ(LoadAirports(), 1);
    char departure[8] = "KSEA";
    // The numbers are the least distance, the greatest distance and the least runway length.
    r = LSA(departure, 0, 300, 3000);
    out += DumpTable("band around the departure", r);
    char copy[8] = "KBD3";
    r = CopyAirport(copy);
    const SelectedAirportRecord& s = SelectedAirport;
    out += "selected " + std::to_string(r) + "|" + Escaped(s.Icao, 8) + "|" + Escaped(s.Name, 64) + "|" +
           Real(s.Lat) + "|" + Real(s.Lon) + "|" + std::to_string(s.Alt) + "|" + std::to_string(s.Rwy) + "|" +
           Escaped(s.Scenery, 128) + "\n";

    // Rows appended one by one from the file.
    ResetAirportState();
    Options.EnableNewAirportIds = 1;
    for (const char* id : {"KBD3", "KNM4", "KIAT", "KSC2", "KNE4", "KCOL", "KLN3", "KEND", "KNAN", "ZZZZ"}) {
        char icao[8];
        // Copied into a writable eight-byte buffer, as the function takes no string literal.
        std::snprintf(icao, sizeof icao, "%s", id);
        out += std::string("add ") + id + " " + std::to_string(AddAirport(icao)) + "\n";
    }
    out += DumpTable("rows added", 1);

    out += "== log\n" + LogText();

    const std::string golden = std::string(SKH_SOURCE_DIR) + GoldenPath;
    // Only the variable's presence counts, so even an empty value records. The run then ends as
    // skipped, not passed, since nothing was compared.
    if (std::getenv("SKH_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << out;
        GTEST_SKIP() << "recorded " << golden;
    }
    const std::string want = ReadSource(GoldenPath);
    ASSERT_FALSE(want.empty()) << "no recorded result at " << golden;
    // Line by line, so a difference points at its row.
    std::istringstream a(out), b(want);
    std::string la, lb;
    int line = 0;
    while (true) {
        // Both sides are read before either is tested, so they stay in step and a shorter side
        // shows up as a mismatch in the next check.
        const bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
        ++line;
        if (!ga && !gb) break;
        ASSERT_EQ(ga, gb) << "line " << line << " present on one side only";
        ASSERT_EQ(la, lb) << "line " << line;
    }
}

} // namespace
