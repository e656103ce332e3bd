// Every page of the three Administrators' sheets (the module's inside
// simhost, the Admin program, admin07) as the stand-in draws it, on a small
// and a large screen: the window on the screen, every control inside it, no
// two shown controls over each other unless their template lays them so,
// every drop list showing its chosen entry, every label drawn whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, without an error.
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The words of a line, "..." with \" and \\ inside one word.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> out;
    size_t i = 0;
    // Each pass skips the blanks and then takes one word, with i left on the first character not
    // yet read.
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        // Blanks at the line's end would otherwise add an empty word and upset the word counts
        // Parse goes by.
        if (i >= line.size()) break;
        std::string w;
        // A quoted word may hold blanks, and "" still counts as a word, so a control without text
        // keeps its eleven words.
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // The character after a backslash is taken as it stands, so \" does not end the
                // word. A backslash that ends the line has nothing to escape and is kept.
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                w += line[i];
            }
            // Steps over the closing quote. Without one, i ends up one past the line's size, which
            // still ends the outer loop.
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ') w += line[i++];
        }
        out.push_back(w);
    }
    return out;
}

// Left, top, right and bottom edges; the right and bottom ones lie just outside the box.
struct Box {
    int l = 0, t = 0, r = 0, b = 0;
};
// The compares are strict, so boxes that only touch do not overlap: 0..10 and 10..20 share the
// edge 10, and 10 < 10 is false.
bool Overlap(const Box& a, const Box& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }
// Equal edges count as inside, so a control may fill the window to its border.
bool Inside(const Box& in, const Box& out) { return in.l >= out.l && in.t >= out.t && in.r <= out.r && in.b <= out.b; }

// `dialog` names the template the control came from, or is "-" for none; `index` is its place in
// that template and picks its box from TemplateBoxes.
struct Control {
    std::string dialog, kind, text;
    int index = 0, id = 0;
    Box box;
    bool shown = false;
};
// `rect` is the room the whole text takes and `shown` the part that can be seen; the text is cut
// when `rect` is not inside `shown`.
struct Text {
    Box rect, shown;
    std::string text;
};
struct Layout {
    int screenW = 0, screenH = 0;
    int x = 0, y = 0, w = 0, h = 0, clientW = 0, clientH = 0;
    std::vector<Control> controls;
    std::vector<Text> texts;
};

// Goes by a line's first word and its exact number of words; other lines are passed over. A word
// that should be a number and is not makes std::stoi throw, which fails the test.
Layout Parse(const std::string& s)
{
    Layout l;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        if (w[0] == "screen" && w.size() == 3) {
            l.screenW = std::stoi(w[1]);
            l.screenH = std::stoi(w[2]);
        } else if (w[0] == "window" && w.size() == 7) {
            l.x = std::stoi(w[1]), l.y = std::stoi(w[2]), l.w = std::stoi(w[3]), l.h = std::stoi(w[4]);
            l.clientW = std::stoi(w[5]), l.clientH = std::stoi(w[6]);
        } else if (w[0] == "control" && w.size() == 11) {
            // The eleven words are the keyword, dialog, index, id, kind, four edges, the shown
            // state and the text.
            Control c;
            c.dialog = w[1];
            c.index = std::stoi(w[2]);
            c.id = std::stoi(w[3]);
            c.kind = w[4];
            c.box = Box{std::stoi(w[5]), std::stoi(w[6]), std::stoi(w[7]), std::stoi(w[8])};
            c.shown = w[9] == "shown";
            c.text = w[10];
            l.controls.push_back(c);
        } else if (w[0] == "text" && w.size() == 10) {
            Text t;
            t.rect = Box{std::stoi(w[1]), std::stoi(w[2]), std::stoi(w[3]), std::stoi(w[4])};
            t.shown = Box{std::stoi(w[5]), std::stoi(w[6]), std::stoi(w[7]), std::stoi(w[8])};
            t.text = w[9];
            l.texts.push_back(t);
        }
    }
    return l;
}

// The controls' rectangles of a template, in its own units, by their place
// in it (combo boxes at their dropped height).
std::vector<Box> TemplateBoxes(const std::string& module, const std::string& name)
{
    // These boxes are only compared with each other, so their units need not be turned into
    // pixels.
    std::vector<Box> out;
    std::istringstream in(ReadAll(fs::path(SKH_SOURCE_DIR) / "resources" / "dialogs" / module / (name + ".dlg")));
    static const char* const kinds[] = {"static", "groupbox", "button", "defbutton", "checkbox", "radio",
                                        "edit",   "combo",    "listbox", "listview", "trackbar", "progress"};
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> w = Words(line);
        if (w.size() < 7) continue;
        // A line that is no control must add no box, and every kind the templates use must be in
        // the list: one box too many or too few shifts the places of all that follow, and
        // CheckPage would look up the wrong pair.
        bool control = false;
        for (const char* k : kinds) control = control || w[0] == k;
        if (!control) continue;
        int x = std::stoi(w[3]), y = std::stoi(w[4]);
        // The template gives a width and a height, the box wants edges: x 7 with width 50 becomes
        // 7..57.
        out.push_back(Box{x, y, x + std::stoi(w[5]), y + std::stoi(w[6])});
    }
    return out;
}

// Makes a label comparable with what was drawn: the & that marks a shortcut key is not drawn, and
// blanks or line breaks can go where a text wraps. "S&ave as" becomes "Saveas".
std::string NoBlanks(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '&' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

std::string Where(const std::string& page, const Control& c)
{
    return page + ": dialog " + c.dialog + " control " + std::to_string(c.id) + " (" + c.kind + " \"" + c.text + "\")";
}

// Every check of one page's layout; the failures, one a line.
std::string CheckPage(const std::string& page, const std::string& module, const Layout& l)
{
    // Failures are gathered rather than stopping at the first, so one run names them all; an empty
    // result means the page passed.
    std::ostringstream bad;
    const Box client{0, 0, l.clientW, l.clientH};
    // On the screen along each side it fits in; at the screen's edge along
    // one it does not (the real window then shows it scaled down).
    auto onScreen = [](int at, int size, int screen) { return size <= screen ? at >= 0 && at + size <= screen : at == 0; };
    // On a 1024x768 screen a window 600 wide may start at 0 to 424, while one 800 high does not
    // fit and has to start at 0.
    if (!onScreen(l.x, l.w, l.screenW) || !onScreen(l.y, l.h, l.screenH))
        bad << page << ": the window " << l.x << "," << l.y << " " << l.w << "x" << l.h << " is off the " << l.screenW
            << "x" << l.screenH << " screen\n";
    // Shown: the control and every window it stands in.
    std::vector<const Control*> shown;
    // The dialogs' own rows are left out, since a dialog covers all the controls in it.
    for (const Control& c : l.controls)
        if (c.kind != "dialog" && c.shown) shown.push_back(&c);
    // Keeps each template's boxes by dialog name, so its file is read once a page however many
    // controls it has.
    std::map<std::string, std::vector<Box>> templates;
    for (const Control* c : shown) {
        if (!Inside(c->box, client)) bad << Where(page, *c) << " lies outside the window\n";
        if (c->dialog != "-" && !templates.count(c->dialog)) templates[c->dialog] = TemplateBoxes(module, c->dialog);
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            // Each pair is met once, as j starts after i. Controls of different dialogs are not
            // compared.
            const Control& a = *shown[i];
            const Control& b = *shown[j];
            if (a.dialog != b.dialog || !Overlap(a.box, b.box)) continue;
            const std::vector<Box>& t = templates[a.dialog];
            // Overlapping is allowed when the same two places overlap in the template too, by
            // whatever amount. The sizes are checked before the boxes are looked up, and a
            // negative index turns into a huge size_t and fails that check. Controls without a
            // template get no such allowance.
            bool laidSo = a.dialog != "-" && size_t(a.index) < t.size() && size_t(b.index) < t.size() &&
                          Overlap(t[size_t(a.index)], t[size_t(b.index)]);
            if (!laidSo) bad << Where(page, a) << " and control " << b.id << " (" << b.kind << ") overlap\n";
        }
    for (const Control* c : shown) {
        if (c->text.empty()) continue;
        // Controls of other kinds, such as edits and lists, had their place checked above, but
        // their text is not looked at.
        bool label = c->kind == "static" || c->kind == "button" || c->kind == "checkbox" || c->kind == "radio";
        if (c->kind == "combo") {
            // One drawn text has to equal the entry exactly, lie inside the combo box and be
            // uncut.
            bool whole = false;
            for (const Text& t : l.texts)
                if (t.text == c->text && Inside(t.rect, c->box) && Inside(t.rect, t.shown)) whole = true;
            if (!whole) bad << Where(page, *c) << " does not show its chosen entry whole\n";
        } else if (label) {
            // The texts drawn inside it: none cut, and all of its text there.
            std::string drawn;
            for (const Text& t : l.texts) {
                // A text belongs to the control its middle falls in, so one that spills a little
                // over the edge is still found. A text from 10 to 31 has its middle at 20.
                int cx = (t.rect.l + t.rect.r) / 2, cy = (t.rect.t + t.rect.b) / 2;
                if (cx < c->box.l || cx >= c->box.r || cy < c->box.t || cy >= c->box.b) continue;
                if (!Inside(t.rect, t.shown)) bad << Where(page, *c) << ": \"" << t.text << "\" is cut\n";
                // A label drawn in several lines is joined again in drawing order: "Save the" and
                // "log" compare as "Savethelog".
                drawn += t.text;
            }
            // Searches rather than compares for equality, because texts of another control lying
            // in the same box may be joined in as well.
            if (NoBlanks(drawn).find(NoBlanks(c->text)) == std::string::npos)
                bad << Where(page, *c) << " draws only \"" << drawn << "\"\n";
        }
    }
    return bad.str();
}

struct Scratch {
    fs::path dir;
    explicit Scratch(const std::string& name)
        : dir(fs::temp_directory_path() / ("skh-layout-" + name + "-" + std::to_string(::getpid())))
    {
        // A folder left by an earlier process with the same id is cleared first; the error code
        // keeps a missing folder from throwing.
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir / "frames");
    }
    ~Scratch()
    {
        // Takes the error code as well, since an exception leaving a destructor would end the test
        // program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// "tab #0; layout page-0; ..." for the sheet's pages.
std::string PageSteps(int pages, const char* between)
{
    // PageSteps(2, "; ") gives "tab #0; layout page-0; tab #1; layout page-1". No separator
    // follows the last step, so the callers add their own before "cancel".
    std::string s;
    for (int i = 0; i < pages; ++i)
        s += std::string(i ? between : "") + "tab #" + std::to_string(i) + between + "layout page-" + std::to_string(i);
    return s;
}

std::string CheckAll(const fs::path& frames, int pages, const std::string& module)
{
    std::string bad;
    for (int i = 0; i < pages; ++i) {
        const fs::path f = frames / ("page-" + std::to_string(i) + ".layout");
        // A page without a layout is a failure of its own, and the later pages are still checked.
        if (!fs::exists(f)) {
            bad += "no layout of page " + std::to_string(i) + "\n";
            continue;
        }
        bad += CheckPage("page " + std::to_string(i), module, Parse(ReadAll(f)));
    }
    return bad;
}

const char* const kScreens[] = {"1024x768", "1920x1080"};
// The steps and the check both count to this number, so it has to match the pages of all three
// sheets.
constexpr int kPages = 8;

TEST(SheetLayout, TheAdminProgramsPagesFitAndShowTheirTexts)
{
    for (const char* screen : kScreens) {
        SCOPED_TRACE(screen);
        Scratch s(std::string("admin-") + screen);
        const fs::path run = s.dir / "Lockheed Martin" / "Prepar3D V4";
        fs::create_directories(run.parent_path());
        fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", run, fs::copy_options::recursive);
        fs::remove(run / "dll.xml");
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream(s.dir / "pages.ui") << PageSteps(kPages, "\n") << "\ncancel\n";
        // SKH_WINDOW is taken out so that the caller's environment has no say in the run. The
        // paths are quoted because the run folder's name holds blanks.
        const std::string cmd = std::string("env -u SKH_WINDOW SKH_SCREEN=") + screen + " '" ADMIN_EXE "' --root '" +
                                run.string() + "' --drives 'D=" + s.dir.string() +
                                "' --appdata D: --answers yes,ok,yes --ui-script '" + (s.dir / "pages.ui").string() +
                                "' --ui-frames '" + (s.dir / "frames").string() + "' > '" +
                                (s.dir / "out.txt").string() + "' 2>&1";
        // A failed run ends the test here with the program's output, as there would be no layouts
        // worth checking.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(s.dir / "out.txt");
        EXPECT_EQ(CheckAll(s.dir / "frames", kPages, "admin"), "");
    }
}

TEST(SheetLayout, TheModulesAdministratorsPagesFitAndShowTheirTexts)
{
    for (const char* screen : kScreens) {
        SCOPED_TRACE(screen);
        Scratch s(std::string("module-") + screen);
        const fs::path run = s.dir / "root";
        fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", run, fs::copy_options::recursive);
        // The steps are parted by "; " here because they all belong to the one "ui" line of the
        // scenario.
        std::ofstream(s.dir / "pages.scn") << "start 2024-06-03 14:20:00\n+1s menu Skyhollow 11\n+0s ui "
                                           << PageSteps(kPages, "; ") << "; cancel\n+2s end\n";
        const std::string cmd = std::string("env -u SKH_WINDOW SKH_SCREEN=") + screen + " SKH_SIM_SOCKET='" +
                                (s.dir / "sim.sock").string() + "' SKH_MODULE_PATH='" MODULE_DIR "' '" SIMHOST_EXE
                                "' --root '" + run.string() + "' --scenario '" + (s.dir / "pages.scn").string() +
                                "' --ui-frames '" + (s.dir / "frames").string() + "' > '" +
                                (s.dir / "out.txt").string() + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(s.dir / "out.txt");
        // The module's pages are compared with the same template folder as the Admin program's.
        EXPECT_EQ(CheckAll(s.dir / "frames", kPages, "admin"), "");
    }
}

TEST(SheetLayout, TheOlderAdministratorsPagesFitAndShowTheirTexts)
{
    for (const char* screen : kScreens) {
        SCOPED_TRACE(screen);
        Scratch s(std::string("admin07-") + screen);
        const fs::path fsx = s.dir / "FS";
        fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", fsx, fs::copy_options::recursive);
        std::ofstream(fsx / "FSX.EXE") << "";
        fs::create_directories(s.dir / "AppData" / "MICROSOFT" / "FSX");
        // D: stands for the AppData folder in the command below, so this list lies where --appdata
        // points.
        fs::copy_file(fs::path(SKH_SOURCE_DIR) / "demo" / "legacy" / "admin07-modules.xml",
                      s.dir / "AppData" / "MICROSOFT" / "FSX" / "DLL.XML");
        std::ofstream(s.dir / "pages.ui") << PageSteps(kPages, "\n") << "\ncancel\n";
        const std::string cmd = std::string("env -u SKH_WINDOW SKH_SCREEN=") + screen + " '" ADMIN07_EXE "' --root '" +
                                fsx.string() + "' --drives 'D=" + (s.dir / "AppData").string() +
                                "' --appdata D: --ui-script '" + (s.dir / "pages.ui").string() + "' --ui-frames '" +
                                (s.dir / "frames").string() + "' > '" + (s.dir / "out.txt").string() + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(s.dir / "out.txt");
        // This sheet has a template folder of its own.
        EXPECT_EQ(CheckAll(s.dir / "frames", kPages, "admin07"), "");
    }
}

} // namespace
