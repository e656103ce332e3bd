/*
 * Checks how the launch list dll.xml is read, repaired and backed up, first as plain text and then
 * through files and message boxes. The text test calls ModuleListEntries and RepairModuleList
 * directly. The fixture tests write a list, queue the pilot's answers, call CheckModuleList and
 * compare the list, the backup, the boxes and the log. CheckModuleList is expected to return 0
 * when the program may go on and 1 when it has to end. The dialog log, the answer queue and Sim
 * outlive a single call, so tests with several passes clear or set what they compare.
 */
#include "admin/modulelist.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "corpus.h"
#include "engine/core/core_env.h"
#include "engine/core/log.h"
#include "engine/state/simkind.h"
#include "platform/win/bomtext.h"
#include "platform/win/dialogs.h"
#include "platform/win/shell.h"

namespace {

// The pieces end in a line end and carry their own indentation, so a list and its expected repair
// can be joined from the same strings and compared byte for byte.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n\n"
                          "<SimBase.Document Type=\"Launch\" version=\"1,0\">\n";
const std::string kSky = "  <Launch.Addon>\n    <Name>Skyhollow</Name>\n    <Disabled>False</Disabled>\n"
                         "    <ManualLoad>False</ManualLoad>\n    <Path>Skyhollow\\bin\\Skyhollow.dll</Path>\n"
                         "  </Launch.Addon>\n";
const std::string kKoriv = "  <Launch.Addon>\n    <Name>KORIV</Name>\n    <Disabled>False</Disabled>\n"
                           "    <ManualLoad>False</ManualLoad>\n    <Path>Skyhollow\\bin\\Koriv.dll</Path>\n"
                           "  </Launch.Addon>\n";
// An unrelated add-on: wherever it stands in a list, the repair has to carry it over unchanged.
const std::string kOther = "  <Launch.Addon>\n    <Name>Other</Name>\n    <Path>Other\\other.dll</Path>\n"
                           "  </Launch.Addon>\n";
const std::string kEnd = "</SimBase.Document>\n";

// Well-formed enough for the simulator: tags nest and close by the same
// name, one root element, nothing but blanks outside it.
bool WellFormed(const std::string& x) {
    // Names of the elements still open, the innermost last; a closing tag may match only the last
    // one.
    std::vector<std::string> open;
    int roots = 0;
    size_t i = 0;
    while (i < x.size()) {
        // Comments and declarations start with '<' too, so they are tried before the plain tag
        // branch. A comment is skipped whole, which keeps tags inside it from opening or closing
        // anything. The search starts behind the four opening characters, so the dashes of "<!-->"
        // cannot also close it.
        if (x.compare(i, 4, "<!--") == 0) {
            const size_t e = x.find("-->", i + 4);
            if (e == std::string::npos) return false;
            i = e + 3;
        } else if (x.compare(i, 2, "<?") == 0) {
            const size_t e = x.find("?>", i);
            if (e == std::string::npos) return false;
            i = e + 2;
        } else if (x[i] == '<') {
            const size_t e = x.find('>', i);
            if (e == std::string::npos) return false;
            // The text between the brackets: "</Name>" gives "/Name" and "<x/>" gives "x/". The
            // first '>' ends the tag, even one inside a quoted attribute value.
            std::string tag = x.substr(i + 1, e - i - 1);
            i = e + 1;
            if (tag.empty()) return false;
            if (tag[0] == '/') {
                // The comparison is exact, so "</simbase.document>" does not close
                // "<SimBase.Document>". A closing tag with nothing open fails here as well.
                if (open.empty() || open.back() != tag.substr(1)) return false;
                open.pop_back();
                continue;
            }
            // An element like "<x/>" has no closing tag, so it is not pushed; at the top level it
            // still counts as a root.
            const bool empty = tag.back() == '/';
            // Cuts off attributes and the closing slash: "SimBase.Document Type=..." leaves
            // "SimBase.Document", the form its closing tag has.
            const std::string name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
            if (open.empty()) ++roots;
            if (!empty) open.push_back(name);
        } else {
            // Text counts only outside the root: the "tail" after an end tag fails at its 't',
            // while text inside an element passes unread.
            if (open.empty() && x[i] != ' ' && x[i] != '\n' && x[i] != '\r' && x[i] != '\t') return false;
            ++i;
        }
    }
    // Elements left open fail, and so does an empty text, which has no root at all.
    return open.empty() && roots == 1;
}

} // namespace

TEST(ModuleListText, RepairAddsWhatIsMissingBeforeTheEndTag) {
    // The closing tag here is 19 characters long. The expected text for this list cuts it off with
    // size() - 19, then puts a line end, the two entries and the tag in its own lower-case
    // spelling.
    const std::string oneLine = "<?xml version=\"1.0\"?><simbase.document Type=\"Launch\">"
                                "<Launch.Addon><Name>Other</Name><Path>o.dll</Path></Launch.Addon>"
                                "</simbase.document>";
    struct Case {
        const char* name;
        std::string list;
        // Also handed to RepairModuleList, which adds the blocks this value lacks:
        // MODULE_SKYHOLLOW brings only kKoriv, 0 brings both, MODULE_BOTH brings nothing.
        int found;      // what the check sees
        std::string repaired;
        // For example, an entry behind the end tag makes a second root. The repair drops what
        // follows the end tag, so its result is well-formed again.
        bool brokenFixture = false;   // the list itself is not well-formed
        // Set for the end tag without its '>': the repair keeps that fragment as content, and the
        // checker then reads "</SimBase.Document", the line end and "  <Launch.Addon" as one
        // closing tag that matches nothing.
        bool brokenResult = false;    // nor, then, the repaired list
    } cases[] = {
        {"only the module: the combat block alone", kHead + kSky + kEnd, MODULE_SKYHOLLOW, kHead + kSky + kKoriv + kEnd},
        {"an entry in a comment counts: the other block alone", kHead + "<!--\n" + kSky + "-->\n" + kEnd,
         MODULE_SKYHOLLOW, kHead + "<!--\n" + kSky + "-->\n" + kKoriv + kEnd},
        {"one line, lower-case tag: add-ons kept, tag as written", oneLine, 0,
         oneLine.substr(0, oneLine.size() - 19) + "\n" + kSky + kKoriv + "</simbase.document>\n"},
        {"blanks before the tag go, what follows it too", kHead + kOther + "   </SimBase.Document>  tail\nmore\n", 0,
         kHead + kOther + kSky + kKoriv + kEnd, true},
        {"an end tag in a comment is no end tag",
         kHead + kOther + "<!-- </SimBase.Document> -->\n" + kEnd, 0,
         kHead + kOther + "<!-- </SimBase.Document> -->\n" + kSky + kKoriv + kEnd},
        {"no end tag: kept whole, an open comment closed", kHead + kOther + "<!-- cut", 0,
         kHead + kOther + "<!-- cut-->\n" + kSky + kKoriv + kEnd, true},
        {"an entry after the end tag is outside the list", kHead + kEnd + kSky, 0, kHead + kSky + kKoriv + kEnd, true},
        {"a tag left open is no end tag", kHead + kOther + "</SimBase.Document" + kEnd, 0,
         kHead + kOther + "</SimBase.Document\n" + kSky + kKoriv + kEnd, true, true},
        {"both in any case", kHead + "<x>skyhollow\\Bin\\skyhollow.DLL</x><y>SKYHOLLOW\\BIN\\KORIV.DLL</y>\n" + kEnd,
         MODULE_BOTH, kHead + "<x>skyhollow\\Bin\\skyhollow.DLL</x><y>SKYHOLLOW\\BIN\\KORIV.DLL</y>\n" + kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModuleListEntries(c.list), c.found);
        const std::string r = RepairModuleList(c.list, c.found);
        EXPECT_EQ(r, c.repaired);
        // Whatever was found before, the repaired text must name both modules, or the check would
        // ask for the same repair again.
        EXPECT_EQ(ModuleListEntries(r), MODULE_BOTH);
        EXPECT_EQ(RepairModuleList(r, MODULE_BOTH), r);   // a second repair changes nothing
        EXPECT_EQ(WellFormed(c.list), !c.brokenFixture) << "fixture";
        EXPECT_EQ(WellFormed(r), !c.brokenResult) << r;
    }
}

// Gives each test an application data folder of its own with an FSX folder in it. The paths in
// list and backup hold for SimVersion 10 without a Steam, Prepar3D or MSFS setting; tests that
// change Sim work with other places.
class ModuleListTest : public CoreEnv {
protected:
    const std::string app = "C:\\Users\\Pilot\\AppData\\Roaming";
    const std::string list = app + "\\Microsoft\\FSX\\dll.xml";
    const std::string backup = app + "\\Microsoft\\FSX\\Skyhollow-backup-dll.xml";

    void SetUp() override {
        // The base environment comes up first and goes down last; TearDown gives the application
        // data folder back before the base is dismantled.
        CoreEnv::SetUp();
        LogReady();
        win::SetAppDataFolder(app);
        MakeDir(app + "\\Microsoft\\FSX");
        // The value matters: with 9 the check looks at no list at all, as the table in
        // ThePlaceFollowsTheSimulator shows.
        Sim.SimVersion = 10;
    }
    void TearDown() override {
        win::SetAppDataFolder("");
        CoreEnv::TearDown();
    }

    bool Exists(const std::string& win) const { return std::filesystem::exists(Host(win)); }

    // Takes every logged box in order, whatever its kind, so comparing the whole vector also
    // proves that no further box came up.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const win::DialogRecord& r : win::DialogLog()) out.push_back(r.caption + ": " + r.text);
        return out;
    }
};

TEST_F(ModuleListTest, RepairKeepsTheOldListAsBackup) {
    struct Case {
        const char* name;
        std::string list;
        std::string repaired;
        // The notices expected after the question, one for each entry written; an entry already
        // found gets none.
        std::vector<std::string> added;
    } cases[] = {
        {"only the module", kHead + kOther + kSky + kEnd, kHead + kOther + kSky + kKoriv + kEnd,
         {"dll.xml: Koriv.dll added to dll.xml configuration file."}},
        {"the module named in a comment", kHead + "<!--" + kSky + "-->\n" + kEnd,
         kHead + "<!--" + kSky + "-->\n" + kKoriv + kEnd,
         {"dll.xml: Koriv.dll added to dll.xml configuration file."}},
        {"one line, lower-case tag",
         "<simbase.document Type=\"Launch\"><Launch.Addon><Name>Other</Name></Launch.Addon><Launch.Addon>"
         "<Path>Skyhollow\\bin\\Skyhollow.dll</Path></Launch.Addon></simbase.document>",
         "<simbase.document Type=\"Launch\"><Launch.Addon><Name>Other</Name></Launch.Addon><Launch.Addon>"
         "<Path>Skyhollow\\bin\\Skyhollow.dll</Path></Launch.Addon>\n" + kKoriv + "</simbase.document>\n",
         {"dll.xml: Koriv.dll added to dll.xml configuration file."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win::ClearDialogLog();
        WriteText(list, c.list);
        // A backup from an earlier repair must be replaced, not kept: below, the file has to hold
        // this pass's list.
        WriteText(backup, "an older backup");
        // One answer for the one question. The notice that follows has no queued answer of its
        // own.
        win::PushAnswers("yes");
        EXPECT_EQ(CheckModuleList(), 0);
        EXPECT_EQ(ReadText(list), c.repaired);
        // The backup holds the bytes from before the repair, not the repaired list.
        EXPECT_EQ(ReadText(backup), c.list);
        std::vector<std::string> expect = {
            "Flights: Your dll.xml does not contain all entries for Skyhollow.\nWould you like to update dll.xml?"};
        expect.insert(expect.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(Shown(), expect);
        EXPECT_TRUE(WellFormed(ReadText(list)));
    }
    EXPECT_TRUE(Logged("dll.xml file is missing some Skyhollow information."));
    EXPECT_TRUE(Logged("Skyhollow-backup-dll.xml created as backup."));
}

TEST_F(ModuleListTest, AListWithBothIsLeftAloneAndTheLeftoverDllGoes) {
    // Both named, in any case and anywhere, a comment included.
    const std::string lists[] = {
        kHead + kKoriv + kOther + "<!-- note -->" + kSky + kEnd,
        kHead + kOther + "<!-- <Path>skyhollow\\BIN\\Skyhollow.Dll</Path>\n<Path>Skyhollow\\bin\\koriv.dll</Path> -->\n" +
            kEnd,
    };
    for (const std::string& full : lists) {
        SCOPED_TRACE(full);
        win::ClearDialogLog();
        WriteText(list, full);
        // Laid down again for each list, because the check deletes it when both modules are named.
        WriteText("C:\\FSX\\Skyhollow\\bin\\Admin.dll", "old");
        EXPECT_EQ(CheckModuleList(), 0);
        EXPECT_EQ(ReadText(list), full);
        // Nothing is rewritten, so no backup may appear either.
        EXPECT_FALSE(Exists(backup));
        EXPECT_FALSE(Exists("C:\\FSX\\Skyhollow\\bin\\Admin.dll"));
        EXPECT_TRUE(win::DialogLog().empty());
        EXPECT_TRUE(Logged("Skyhollow.dll was found."));
        EXPECT_TRUE(Logged("Koriv.dll was found."));
    }
}

TEST_F(ModuleListTest, RefusalsEndTheProgramAndLeaveTheListAsItWas) {
    // The repair refused: the list stays under its own name, the backup beside it.
    const std::string partial = kHead + kOther + kSky + kEnd;
    WriteText(list, partial);
    win::PushAnswers("no");
    EXPECT_EQ(CheckModuleList(), 1);
    EXPECT_EQ(ReadText(list), partial);
    // The backup is there although the repair was refused, so it does not depend on the answer.
    EXPECT_EQ(ReadText(backup), partial);
    // An assertion that stops the test, since the next line reads the second record and must not
    // run past the end of the log.
    ASSERT_EQ(win::DialogLog().size(), 2u);
    EXPECT_EQ(win::DialogLog()[1].text, "Skyhollow is not in dll.xml, and was prevented from automatically\nadding "
                                        "itself.  Skyhollow Administrator is exiting.");

    // No list, and none wanted.
    std::filesystem::remove(Host(list));
    // With the list gone too, the check takes the path that offers to create one; the refusal
    // there must leave no file behind.
    std::filesystem::remove(Host(backup));
    win::ClearDialogLog();
    win::PushAnswers("no");
    EXPECT_EQ(CheckModuleList(), 1);
    EXPECT_FALSE(Exists(list));
    ASSERT_EQ(win::DialogLog().size(), 2u);
    EXPECT_EQ(win::DialogLog()[0].text, "Skyhollow Administrator cannot find a dll.xml file in this location:\n" + list +
                                            "\nWould you like Skyhollow Administrator to create one\n and add "
                                            "Skyhollow to it?");
    EXPECT_EQ(win::DialogLog()[1].text, "A valid dll.xml file was not found, and per request\none was not created.  "
                                        "Skyhollow Administrator is exiting.");
}

TEST_F(ModuleListTest, AMissingListIsCreatedThenFilled) {
    // The first answer agrees to create the list, the second closes the notice about the
    // prototype, the third agrees to add the entries.
    win::PushAnswers("yes,ok,yes");
    EXPECT_EQ(CheckModuleList(), 0);
    EXPECT_EQ(ReadText(list), kHead + kSky + kKoriv + kEnd);
    // The backup is the bare prototype, head and end tag only. So the new list is written first
    // and then goes through the same backup and repair as an existing one.
    EXPECT_EQ(ReadText(backup), kHead + kEnd);
    // Three boxes take the queued answers; the remaining two come after the pilot agreed to the
    // update.
    ASSERT_EQ(win::DialogLog().size(), 5u);
    EXPECT_EQ(win::DialogLog()[1].text, "Dll.xml not found - a prototype dll.xml was requested to be created at " + list +
                                            "\nand Skyhollow will be added to it.\n");
}

TEST_F(ModuleListTest, FailuresTellThePilotAndOneEntryIsEnough) {
    // Steam edition with its own folder: the backup goes to the FSX folder,
    // which is not there, so no repair can be made.
    Sim.Steam = 2;
    // With Steam at 2 the list lies in FSX-SE but its backup belongs in FSX, so removing this
    // folder makes the backup fail while the list stays readable.
    std::filesystem::remove_all(Host(app + "\\Microsoft\\FSX"));
    const std::string se = app + "\\Microsoft\\FSX-SE\\dll.xml";
    const std::string partial = kHead + kSky + kEnd;
    WriteText(se, partial);
    // Still 0 without a repair: the list already names one of the two modules, and that is enough
    // to go on. No answer is queued, as the failed backup comes before any question.
    EXPECT_EQ(CheckModuleList(), 0);
    EXPECT_EQ(ReadText(se), partial);
    ASSERT_GE(win::DialogLog().size(), 1u);
    EXPECT_EQ(win::DialogLog()[0].text, "Skyhollow-backup-dll.xml was not able to be created.");

    // Nothing found and nothing added.
    WriteText(se, kHead + kEnd);
    win::ClearDialogLog();
    // The same failed backup, but now neither module is named, so the result turns to 1.
    EXPECT_EQ(CheckModuleList(), 1);
    EXPECT_EQ(ReadText(se), kHead + kEnd);
    ASSERT_FALSE(win::DialogLog().empty());
    EXPECT_EQ(win::DialogLog().back().caption, "Security issue?");
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the text and leaves the error number after it open.
    EXPECT_EQ(win::DialogLog().back().text.rfind("All Skyhollow entries were not found in dll.xml and could not be "
                                                 "added.\nPlease check the Skyhollow forum for possible solutions. "
                                                 "ERRNO = ",
                                                 0),
              0u);

    // A UTF-16 list cut inside a character: its entries count, but it is
    // not rewritten.
    std::string wide = "\xff\xfe";
    // Little-endian UTF-16: each ASCII character is followed by a zero byte. The zero is appended
    // as a character, since a string literal holding it would count as empty.
    for (char ch : kHead + kSky + kEnd) wide += std::string(1, ch) + '\0';
    // One byte too many makes the length odd, so the last character is only half there.
    wide += 'x';
    WriteText(se, wide);
    win::ClearDialogLog();
    EXPECT_EQ(CheckModuleList(), 0);
    EXPECT_EQ(ReadText(se), wide);
    // This is the only box. A backup attempt would have brought its own message, as the FSX folder
    // is still gone, so the check gives up on the list before that step.
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "dll.xml: ERROR: dll.xml is UTF-16 text cut inside a character and was left as it is."}));

    // A prototype that cannot be written (no simulator folder) is not there.
    Sim.Steam = 0;
    // With Steam back at 0 the list belongs in the removed FSX folder. The pilot agrees to a
    // prototype, but it cannot be written there.
    win::ClearDialogLog();
    win::PushAnswers("yes");
    EXPECT_EQ(CheckModuleList(), 1);
    // Only the captions are compared as a whole, because the text of the last box ends in an error
    // number.
    std::vector<std::string> captions;
    for (const win::DialogRecord& r : win::DialogLog()) captions.push_back(r.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"Flights", "dll.xml", "Security issue?"}));
    EXPECT_EQ(win::DialogLog()[1].text, "ERROR: dll.xml file not found!");
}

namespace {

// The text as UTF-16 with its mark, little- or big-endian.
std::string Utf16(const std::string& ascii, bool little) {
    // The byte order mark: FF FE for little-endian, FE FF for big-endian.
    std::string out = little ? "\xff\xfe" : "\xfe\xff";
    // 'A' becomes 41 00 or 00 41. This holds for ASCII only, which is all these lists contain.
    for (char ch : ascii) out += little ? std::string(1, ch) + '\0' : std::string(1, '\0') + ch;
    return out;
}

// Turns each "\n" into "\r\n" and expects text without "\r", since an existing "\r\n" would become
// "\r\r\n". It has to run before Utf16, so that the added character gets its zero byte as well.
std::string Crlf(const std::string& text) {
    std::string out;
    for (char ch : text) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return out;
}

} // namespace

TEST_F(ModuleListTest, RepairKeepsTheListsLineEndsAndEncoding) {
    // Each expected text passes through the same conversion as its list, so added entries in
    // another line end or encoding would show as a difference. The row without a final line end
    // gains one, in the style of the list.
    struct Case {
        const char* name;
        std::string list, repaired;
    } cases[] = {
        {"CRLF lines", Crlf(kHead + kOther + kEnd), Crlf(kHead + kOther + kSky + kKoriv + kEnd)},
        {"CRLF, end tag without a line end", Crlf(kHead + kOther) + "</SimBase.Document>",
         Crlf(kHead + kOther + kSky + kKoriv + kEnd)},
        {"UTF-16LE with CRLF", Utf16(Crlf(kHead + kOther + kEnd), true),
         Utf16(Crlf(kHead + kOther + kSky + kKoriv + kEnd), true)},
        {"UTF-16BE", Utf16(kHead + kOther + kEnd, false), Utf16(kHead + kOther + kSky + kKoriv + kEnd, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(list, c.list);
        win::PushAnswers("yes");
        EXPECT_EQ(CheckModuleList(), 0);
        EXPECT_EQ(ReadText(list), c.repaired);
        // Compared as raw bytes: the backup keeps mark, encoding and line ends.
        EXPECT_EQ(ReadText(backup), c.list);
    }
}

TEST_F(ModuleListTest, AListOfAnotherDocumentTypeIsNotAddedTo) {
    for (const std::string type : {"AddOnXml", "SimConnect"}) {
        SCOPED_TRACE(type);
        const std::string other = "<?xml version=\"1.0\"?>\n<SimBase.Document Type=\"" + type +
                                  "\" version=\"4,0\">\n" + kOther + kEnd;
        WriteText(list, other);
        // Removed before each pass, so that its absence afterwards shows the check made none.
        std::filesystem::remove(Host(backup));
        win::ClearDialogLog();
        // No answer is queued: a document of another type is turned down without a question, and
        // with no entry in it the program has to end.
        EXPECT_EQ(CheckModuleList(), 1);
        EXPECT_EQ(ReadText(list), other);
        EXPECT_FALSE(Exists(backup));
        const std::vector<std::string> shown = Shown();
        ASSERT_EQ(shown.size(), 2u);
        // The first box names the type as written in the document and the full path of the list.
        EXPECT_EQ(shown[0], "dll.xml: dll.xml is a document of type \"" + type +
                                "\", not a list of add-ons to launch; Skyhollow was not added to it:\n" + list);
        // Only the start is compared, because this box's text ends in an error number.
        EXPECT_EQ(shown[1].rfind("Security issue?: ", 0), 0u);
    }
    // The type in another case, and a list that names none, are lists to launch.
    for (const std::string head : {"<SimBase.Document Type='launch'>\n", "<SimBase.Document>\n"}) {
        WriteText(list, head + kEnd);
        // Both heads lead to the ordinary repair and its question. The first also has its type in
        // single quotes and in lower case.
        win::PushAnswers("yes");
        EXPECT_EQ(CheckModuleList(), 0);
        EXPECT_EQ(ReadText(list), head + kSky + kKoriv + kEnd);
    }
}

// The corpus's add-on lists (of every encoding) are of the AddOnXml type:
// none is added to, whatever its encoding.
TEST_F(ModuleListTest, CorpusAddOnListsAreNotAddedTo) {
    if (const std::string why = corpus::Missing("addon-xml"); !why.empty()) GTEST_SKIP() << why;
    // Counts the files compared, so that an empty folder fails the test instead of passing without
    // a check.
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus::Dir() + "/addon-xml")) {
        SCOPED_TRACE(entry.path().filename().string());
        // Binary mode keeps the bytes as stored; translated line ends would spoil the comparisons
        // below.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::string text;
        win::BomEncoding encoding;
        ASSERT_TRUE(win::DecodeBomText(bytes, &text, &encoding));
        // Decoding and encoding again must give the same bytes, or a rewritten list would change
        // in places the repair never touched.
        EXPECT_EQ(win::EncodeBomText(text, encoding), bytes);
        EXPECT_EQ(ModuleListType(text), "AddOnXml");
        EXPECT_FALSE(IsLaunchList(text));
        WriteText(list, bytes);
        std::filesystem::remove(Host(backup));
        win::ClearDialogLog();
        EXPECT_EQ(CheckModuleList(), 1);
        EXPECT_EQ(ReadText(list), bytes);
        EXPECT_FALSE(Exists(backup));
        ++read;
    }
    EXPECT_GT(read, 0);
}

TEST_F(ModuleListTest, ThePlaceFollowsTheSimulator) {
    struct Case {
        // Steam 0 and 1 share the FSX folder; only 2 moves the list, and the backup stays in FSX
        // even then. The Prepar3D rows keep version 10 and get their folder from p3d.
        int version, msfs, p3d, steam;
        const char* list;     // "" when nothing is checked
        // The Prepar3D folders are spelled in capitals here but not in the list path, and the
        // comparison is exact, so both spellings are part of the expected result.
        const char* backup;
    } cases[] = {
        {10, 0, 0, 0, "\\Microsoft\\FSX\\dll.xml", "\\Microsoft\\FSX\\Skyhollow-backup-dll.xml"},
        {10, 0, 0, 1, "\\Microsoft\\FSX\\dll.xml", "\\Microsoft\\FSX\\Skyhollow-backup-dll.xml"},
        {10, 0, 0, 2, "\\Microsoft\\FSX-SE\\dll.xml", "\\Microsoft\\FSX\\Skyhollow-backup-dll.xml"},
        {10, 0, 1, 0, "\\Lockheed Martin\\Prepar3D V2\\dll.xml",
         "\\LOCKHEED MARTIN\\PREPAR3D V2\\Skyhollow-backup-dll.xml"},
        {10, 0, 5, 0, "\\Lockheed Martin\\Prepar3D V5\\dll.xml",
         "\\LOCKHEED MARTIN\\PREPAR3D V5\\Skyhollow-backup-dll.xml"},
        {10, 1, 0, 0, "", ""},
        {9, 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.msfs) + " " + std::to_string(c.p3d) + " " +
                     std::to_string(c.steam));
        // All four are set on every pass, since Sim keeps the values of the row before.
        Sim.SimVersion = c.version;
        Sim.Msfs = c.msfs;
        Sim.P3dVersion = c.p3d;
        Sim.Steam = c.steam;
        // Rows without a list, MSFS and version 9: the check must let the program go on and show
        // nothing.
        if (!*c.list) {
            win::ClearDialogLog();
            EXPECT_EQ(CheckModuleList(), 0);
            EXPECT_TRUE(win::DialogLog().empty());
            continue;
        }
        std::string l, b;
        // A result of 1 means that both paths were filled in; the test stops otherwise, as the
        // comparisons would have nothing to read.
        ASSERT_EQ(ModuleListPaths(&l, &b), 1);
        EXPECT_EQ(l, app + c.list);
        EXPECT_EQ(b, app + c.backup);
    }
}
