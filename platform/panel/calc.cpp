/*
 * Runs short postfix expressions against a variable access supplied by the caller. A text is cut
 * into tokens, its blocks are linked, and the resulting program is kept per thread, so a repeated
 * text skips both steps. A number at the front is split off first and handed to the run
 * separately, which lets texts that differ in that number share one program. The run walks the
 * tokens over a value stack, calling the access for reads, writes and key events, and the top of
 * the stack becomes the result. Such a call may start another run on the same thread: stacks are
 * therefore handed out by depth, and a running count keeps stored programs alive until the
 * outermost run ends.
 */
#include "platform/panel/calc.h"
#include "platform/win/text_util.h"
#include "platform/win/saturate.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace panel {
namespace {

// Register words carry at most two digits, and Register() turns down numbers from this bound up,
// so "s49" is a register and "s50" is an unknown word.
constexpr int kRegisters = 50;

enum class TokKind { Number, Text, Var, Word };

struct Token {
    // Tokenize relies on this default: block words, operators and "}" leave it untouched, and the
    // other kinds are set explicitly.
    TokKind kind = TokKind::Word;
    double number = 0.0;
    // For a variable this is the part between the parentheses, "L:X" for "(L:X)", and error
    // messages put the parentheses back.
    std::string text;   // word, string contents or variable text
    // Filled for Var tokens alone, together with isWrite.
    CalcVarRef ref;
    bool isWrite = false;
};

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "[-]digits[.zeros]" with at most 15 digits: a whole number that strtod
// would give exactly (below 2^53), read without it. Most numbers in the
// texts are whole ones ("1.000000 (>L:X)").
bool WholeNumber(const char* w, double* out) {
    // The sign is kept aside and applied to the double at the end, so "-0" still gives negative
    // zero as strtod would.
    const bool negative = *w == '-';
    const char* p = negative ? w + 1 : w;
    uint64_t u = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // A sixteenth digit hands the word to strtod, leading zeros included, since they count as
        // digits too. The limit also keeps u far from overflowing.
        if (++digits > 15) return false;
        u = u * 10 + static_cast<uint64_t>(*p - '0');
    }
    // Refuses "-", "." and ".5" here; the last is still a number, but by way of strtod.
    if (digits == 0) return false;
    if (*p == '.')
        for (++p; *p == '0'; ++p) {}
    // Anything left over means this is no plain whole number: "2.000" ends here with 2, while
    // "2.50" stops at the 5 and "1e3" at the e, and both go on to strtod.
    if (*p != '\0') return false;
    const double v = static_cast<double>(u);
    *out = negative ? -v : v;
    return true;
}

bool ParseNumber(const char* w, double* out) {
    if (WholeNumber(w, out)) return true;
    char c = w[0];
    // Words must look like a number before strtod sees them, because strtod also accepts names
    // such as "inf" and "nan". A lone "-" or "+" is stopped here and stays an operator.
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || ((c == '-' || c == '+') && w[1] != '\0')))
        return false;
    char* end = nullptr;
    double v = std::strtod(w, &end);
    // The whole word has to be used up. "--" and "++" pass the test above, but strtod consumes
    // nothing of them, so they remain words; "3x" is refused for its tail.
    if (end == w || *end != '\0') return false;
    *out = v;
    return true;
}

bool ParseNumber(const std::string& w, double* out) { return !w.empty() && ParseNumber(w.c_str(), out); }

// Where a plain word starting at `p` ends.
const char* WordEnd(const char* p) {
    while (*p && !std::isspace(static_cast<unsigned char>(*p)) && *p != '(' && *p != '}') ++p;
    return p;
}

// Appends tokens in text order and stops at the first error, leaving the tokens read so far in
// place, so the list counts only when true is returned. Blanks are needed just between plain
// words: "5(L:X)" gives two tokens, whereas "if{5" stays one word, because WordEnd does not stop
// at "{".
bool Tokenize(const char* code, std::vector<Token>* toks, std::string* err) {
    const char* p = code;
    while (*p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (std::isspace(c)) { ++p; continue; }
        Token t;
        if (c == '(') {
            const char* close = std::strchr(p, ')');
            if (!close) { *err = "unclosed variable"; return false; }
            std::string body(p + 1, close);
            t.kind = TokKind::Var;
            t.text = body;
            if (!ParseVarRef(body, &t.ref, &t.isWrite)) {
                *err = "bad variable: (" + body + ")";
                return false;
            }
            p = close + 1;
        } else if (c == '\'' || c == '"') {
            // Text runs to the next quote of the same sort, with no escapes; the other sort may
            // stand inside it, as in "it's" between double quotes.
            const char* close = std::strchr(p + 1, static_cast<char>(c));
            if (!close) { *err = "unclosed text"; return false; }
            t.kind = TokKind::Text;
            t.text.assign(p + 1, close);
            p = close + 1;
        } else if (c == '}') {
            // A closing brace is a token of its own even without blanks around it, so "5}" splits
            // into 5 and "}".
            t.text = "}";
            ++p;
        } else {
            const char* b = p;
            p = WordEnd(p);
            t.text.assign(b, p);
            if (ParseNumber(t.text, &t.number)) t.kind = TokKind::Number;
        }
        toks->push_back(std::move(t));
    }
    return true;
}

bool IsWord(const Token& t, const char* w) { return t.kind == TokKind::Word && t.text == w; }

// Links every "if{" / "els{" to its "}" and checks that "els{" only follows
// the end of an if block.
bool MatchBraces(const std::vector<Token>& toks, std::vector<int>* match, std::string* err) {
    // Links go both ways, opener to closer and closer to opener, and other tokens keep -1. For "1
    // if{ 2 } els{ 3 }" the tokens are 0 to 6, giving match[1]=3, match[3]=1, match[4]=6 and
    // match[6]=4.
    match->assign(toks.size(), -1);
    std::vector<int> open;
    for (size_t i = 0; i < toks.size(); ++i) {
        if (IsWord(toks[i], "if{") || IsWord(toks[i], "els{")) {
            if (IsWord(toks[i], "els{")) {
                // The preceding "}" was linked when the loop passed it, so its opener can be
                // looked up already. An "els{" after the end of another "els{" is refused, since
                // that opener is not "if{".
                bool afterIf = i > 0 && IsWord(toks[i - 1], "}") && (*match)[i - 1] >= 0 &&
                               IsWord(toks[static_cast<size_t>((*match)[i - 1])], "if{");
                if (!afterIf) { *err = "els{ without if{"; return false; }
            }
            open.push_back(static_cast<int>(i));
        } else if (IsWord(toks[i], "}")) {
            if (open.empty()) { *err = "unmatched }"; return false; }
            int o = open.back();
            open.pop_back();
            (*match)[static_cast<size_t>(o)] = static_cast<int>(i);
            (*match)[i] = o;
        }
    }
    if (!open.empty()) { *err = "unclosed block"; return false; }
    return true;
}

int ToInt(double v) { return SaturateInt(v); }

std::string NumberText(double v) {
    char buf[64];
    // Whole values below 1e15 print all their digits without an exponent; others get ten
    // significant digits, so 2.5 prints "2.5" and one third "0.3333333333". NaN and infinity fail
    // this test and take the second form.
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// Evaluation stacks kept between runs, one per nesting depth (a key event
// may run another text from inside a run), so a run allocates nothing once
// the stacks have grown.
thread_local std::vector<std::unique_ptr<std::vector<CalcValue>>> t_stacks;
// Number of Machines alive on this thread, which is also the index of the next free stack.
thread_local size_t t_depth = 0;

std::vector<CalcValue>& TakeStack() {
    // Each stack sits behind its own pointer, so growing the outer vector for a nested run does
    // not move the stack an outer Machine holds by reference.
    if (t_stacks.size() <= t_depth) t_stacks.push_back(std::make_unique<std::vector<CalcValue>>());
    std::vector<CalcValue>& s = *t_stacks[t_depth++];
    // Clearing drops the values but keeps the capacity, which is what makes the next run at this
    // depth free of growth.
    s.clear();
    return s;
}

// One run's state: a borrowed stack, registers and the error string to report into. Machines on a
// thread must end in the reverse order of their creation, because the destructor gives back the
// deepest stack; keeping them as local variables ensures that. Copying is ruled out, as a copy
// would give the stack back twice.
class Machine {
public:
    Machine(CalcVars& vars, std::string* err) : vars_(vars), err_(err), stack_(TakeStack()) {}
    ~Machine() {
        stack_.clear();
        --t_depth;
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Needs the tokens and links of a program that passed MatchBraces, because the jumps use match
    // without checking it. Returns false at the first failing step; reaching the end or "quit"
    // returns true with the stack as it stands.
    bool Run(const std::vector<Token>& toks, const std::vector<int>& match) {
        size_t pc = 0;
        while (pc < toks.size()) {
            const Token& t = toks[pc];
            switch (t.kind) {
            case TokKind::Number: Push(t.number); ++pc; continue;
            case TokKind::Text: PushText(t.text); ++pc; continue;
            case TokKind::Var:
                if (!DoVar(t)) return false;
                ++pc;
                continue;
            case TokKind::Word: break;
            }
            const std::string& w = t.text;
            if (w == "if{") {
                double cond;
                if (!PopNumber(&cond)) return false;
                size_t close = static_cast<size_t>(match[pc]);
                if (cond != 0.0) {
                    ++pc;
                } else if (close + 1 < toks.size() && IsWord(toks[close + 1], "els{")) {
                    // Skips past "els{" into its block. In "0 if{ 2 } els{ 3 }" close is 3, so the
                    // run goes on at token 5, the number 3.
                    pc = close + 2;
                } else {
                    pc = close + 1;
                }
                continue;
            }
            if (w == "}") {
                // The end of a taken if block skips its else block.
                size_t o = static_cast<size_t>(match[pc]);
                // With a true condition in "1 if{ 2 } els{ 3 }" the run meets "}" at 3, sees
                // "els{" at 4 and jumps to match[4] + 1 = 7, past the end. The "}" of an else
                // block just steps on.
                if (IsWord(toks[o], "if{") && pc + 1 < toks.size() && IsWord(toks[pc + 1], "els{"))
                    pc = static_cast<size_t>(match[pc + 1]) + 1;
                else
                    ++pc;
                continue;
            }
            if (w == "quit") return true;
            if (!DoWord(w)) return false;
            ++pc;
        }
        return true;
    }

    std::vector<CalcValue>& Stack() { return stack_; }

    void Push(double v) {
        CalcValue cv;
        cv.number = v;
        stack_.push_back(cv);
    }
private:
    void PushText(const std::string& s) {
        CalcValue cv;
        cv.isText = true;
        cv.text = s;
        stack_.push_back(cv);
    }
    // Ends the run, while Note lets it continue. Both keep the first message, so a failed run may
    // report an earlier note, such as an unknown variable, instead of the step that stopped it.
    bool Fail(const std::string& why) {
        if (err_->empty()) *err_ = why;
        return false;
    }
    void Note(const std::string& why) {
        if (err_->empty()) *err_ = why;
    }
    // The same, put together in place: a text that reads an unknown
    // variable every frame makes no new string each time.
    void Note(const char* what, const std::string& subject, const char* after) {
        if (!err_->empty()) return;
        err_->assign(what);
        err_->append(subject);
        err_->append(after);
    }
    bool Pop(CalcValue* out) {
        if (stack_.empty()) return Fail("stack underflow");
        *out = stack_.back();
        stack_.pop_back();
        return true;
    }
    bool PopNumber(double* out) {
        CalcValue v;
        if (!Pop(&v)) return false;
        if (v.isText) return Fail("text where a number is needed: '" + v.text + "'");
        *out = v.number;
        return true;
    }

    bool DoVar(const Token& t) {
        const CalcVarRef& ref = t.ref;
        if (ref.kind == 'K') {
            if (!t.isWrite) return Fail("key events are written: (" + t.text + ")");
            double v = 0.0;
            // The value of a key event is optional: with an empty stack the event is sent with 0.
            // A text on top still fails the run.
            if (!stack_.empty() && !PopNumber(&v)) return false;
            if (!vars_.Key(ref.name, v)) Note("unknown key event: ", ref.name, "");
            return true;
        }
        if (t.isWrite) {
            double v;
            // Unlike a key event, a write must find a number on the stack, and it consumes it. A
            // refused write is noted and the run goes on.
            if (!PopNumber(&v)) return false;
            if (!vars_.Write(ref, v)) Note("cannot write: (", t.text, ")");
            return true;
        }
        CalcValue v;
        if (!vars_.Read(ref, &v)) {
            Note("unknown variable: (", t.text, ")");
            // Whatever a failed Read left in v is thrown away, so an unknown variable counts as
            // the number 0.
            v = CalcValue{};
        }
        stack_.push_back(std::move(v));
        return true;
    }

    bool Binary(const std::string& w) {
        CalcValue b, a;
        // The right operand lies on top and comes off first: "7 2 -" pops b = 2, then a = 7, and
        // gives 5.
        if (!Pop(&b) || !Pop(&a)) return false;
        bool isEq = w == "==" || w == "eq";
        bool isNe = w == "!=" || w == "ne";
        if (a.isText || b.isText) {
            // Texts can be compared for equality with each other and nothing more; a text beside a
            // number fails even for "==".
            if (!(a.isText && b.isText) || !(isEq || isNe))
                return Fail("text operands for " + w);
            bool same = a.text == b.text;
            Push(isEq ? same : !same);
            return true;
        }
        // r stays 0 when no branch matches, so a word added to kBinary needs a branch here as
        // well. Comparisons and logic give 1 or 0.
        double x = a.number, y = b.number, r = 0.0;
        if (w == "+") r = x + y;
        else if (w == "-") r = x - y;
        else if (w == "*") r = x * y;
        else if (w == "/") {
            if (y == 0.0) Note("division by zero");
            r = y == 0.0 ? 0.0 : x / y;
        } else if (w == "%") {
            if (y == 0.0) Note("division by zero");
            // fmod takes the sign of the left operand, so "-7 3 %" gives -1. A zero divisor yields
            // 0 with a note, and the run continues.
            r = y == 0.0 ? 0.0 : std::fmod(x, y);
        } else if (isEq) r = x == y;
        else if (isNe) r = x != y;
        else if (w == ">" || w == "gt" || w == "&gt;") r = x > y;
        else if (w == "<" || w == "lt" || w == "&lt;") r = x < y;
        else if (w == ">=" || w == "ge" || w == "&gt;=") r = x >= y;
        else if (w == "<=" || w == "le" || w == "&lt;=") r = x <= y;
        else if (w == "and" || w == "&&" || w == "&amp;&amp;") r = (x != 0.0) && (y != 0.0);
        else if (w == "or" || w == "||") r = (x != 0.0) || (y != 0.0);
        else if (w == "min") r = std::fmin(x, y);
        else if (w == "max") r = std::fmax(x, y);
        Push(r);
        return true;
    }

    bool Unary(const std::string& w) {
        double x;
        if (!PopNumber(&x)) return false;
        // As in Binary, a word from kUnary without a branch here would give 0. The roundings
        // differ below zero and at halves: -2.5 becomes -2 with int, -3 with flr, -2 with ceil and
        // -3 with near, which rounds halves away from zero.
        double r = 0.0;
        if (w == "!" || w == "not") r = x == 0.0;
        else if (w == "neg" || w == "/-/") r = -x;
        else if (w == "abs") r = std::fabs(x);
        else if (w == "int") r = std::trunc(x);
        else if (w == "flr") r = std::floor(x);
        else if (w == "ceil") r = std::ceil(x);
        else if (w == "near") r = std::round(x);
        else if (w == "++") r = x + 1.0;
        else if (w == "--") r = x - 1.0;
        Push(r);
        return true;
    }

    // "s3", "sp3", "l3" -> register 3; -1 when the word is not one.
    static int Register(const std::string& w, size_t prefix) {
        // Accepts one or two characters after the prefix, so a bare "s" or "l" and "s003" are not
        // registers.
        if (w.size() <= prefix || w.size() > prefix + 2) return -1;
        int n = 0;
        for (size_t i = prefix; i < w.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(w[i]))) return -1;
            n = n * 10 + (w[i] - '0');
        }
        return n < kRegisters ? n : -1;
    }

    bool DoWord(const std::string& w) {
        static const char* const kBinary[] = {
            "+", "-", "*", "/", "%", "==", "!=", ">", "<", ">=", "<=", "eq", "ne", "gt", "lt",
            "ge", "le", "&gt;", "&lt;", "&gt;=", "&lt;=", "and", "or", "&&", "||", "&amp;&amp;",
            "min", "max"};
        static const char* const kUnary[] = {"!", "not", "neg", "/-/", "abs", "int",
                                             "flr", "ceil", "near", "++", "--"};
        for (const char* b : kBinary)
            if (w == b) return Binary(w);
        for (const char* u : kUnary)
            if (w == u) return Unary(w);
        if (w == "d") {
            if (stack_.empty()) return Fail("stack underflow");
            // push_back may be given an element of the same vector; the standard library copes
            // with the reallocation.
            stack_.push_back(stack_.back());
            return true;
        }
        if (w == "r") {
            if (stack_.size() < 2) return Fail("stack underflow");
            std::swap(stack_[stack_.size() - 1], stack_[stack_.size() - 2]);
            return true;
        }
        if (w == "p") {
            CalcValue v;
            return Pop(&v);
        }
        int n;
        // The prefix must be checked as well as the number. For "s12" this Register call reads
        // just the "2" and succeeds, but the word does not start with "sp", so the next test reads
        // it again as register 12.
        if ((n = Register(w, 2)) >= 0 && w.compare(0, 2, "sp") == 0) {
            CalcValue v;
            if (!Pop(&v)) return false;
            Regs()[n] = v;
            return true;
        }
        if ((n = Register(w, 1)) >= 0 && w[0] == 's') {
            if (stack_.empty()) return Fail("stack underflow");
            Regs()[n] = stack_.back();
            return true;
        }
        if ((n = Register(w, 1)) >= 0 && w[0] == 'l') {
            // A register not stored to in this run holds a default value, the number 0.
            stack_.push_back(Regs()[n]);
            return true;
        }
        return Fail("unknown word: " + w);
    }

    // Made on first use: most texts never touch a register.
    std::vector<CalcValue>& Regs() {
        if (regs_.empty()) regs_.resize(kRegisters);
        return regs_;
    }

    CalcVars& vars_;
    std::string* err_;
    std::vector<CalcValue>& stack_;
    // Belongs to this Machine, so registers start afresh with each run, and a nested run cannot
    // see or change those of the outer one.
    std::vector<CalcValue> regs_;
};

// A text split into tokens with its blocks linked, or why it could not be.
struct Program {
    // The text the tokens came from, without a leading number that Parse split off. ParseWhole
    // compares it to confirm that a remembered address still holds the same text.
    std::string text;
    bool ok = false;
    std::string error;
    std::vector<Token> toks;
    std::vector<int> match;
};

using win::TextHash;

// The same few texts come many times a second, and a text's tokens depend on
// the text alone: parsed ones are kept by their text. A run may run another
// text inside it (a key event), so the store is only emptied by an outermost
// run, never under a program still running.
constexpr size_t kProgramsMax = 256;
// Counts the runs in progress on this thread. Above zero, ParseWhole adds programs but removes
// none, so nested runs can take the store past kProgramsMax.
thread_local int t_running = 0;

struct ProgramStore {
    std::unordered_map<std::string, std::unique_ptr<Program>, TextHash, std::equal_to<>> known;
    // Callers mostly pass the same few texts from the same places: a small
    // table by address answers those with one comparison of the text.
    struct Recent {
        const char* code;
        const Program* program;
    };
    static constexpr size_t kRecent = 512;
    Recent recent[kRecent] = {};
};

// Marks a run while a program of the store is in use.
struct RunningScope {
    RunningScope() { ++t_running; }
    ~RunningScope() { --t_running; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

// The returned program belongs to the store of this thread. It stays valid while a RunningScope is
// held; without one, a later call may empty the store.
const Program* ParseWhole(const char* code) {
    thread_local ProgramStore store;
    const auto at = reinterpret_cast<uintptr_t>(code);
    ProgramStore::Recent& slot = store.recent[(at ^ (at >> 9)) % ProgramStore::kRecent];
    // An address alone proves nothing, since a caller can reuse a buffer for another text, hence
    // the comparison of contents.
    if (slot.code == code && slot.program && std::strcmp(slot.program->text.c_str(), code) == 0)
        return slot.program;

    const std::string_view text(code);
    const Program* found = nullptr;
    if (auto it = store.known.find(text); it != store.known.end()) {
        found = it->second.get();
    } else {
        if (store.known.size() >= kProgramsMax && t_running == 0) {
            // Both tables must be emptied together, because the recent entries point at programs
            // owned by `known`.
            store.known.clear();
            for (ProgramStore::Recent& r : store.recent) r = {};
        }
        auto p = std::make_unique<Program>();
        p->text = text;
        // A text that fails is stored too, with its error, so the same bad text is not parsed
        // again on its next run.
        p->ok = Tokenize(code, &p->toks, &p->error) && MatchBraces(p->toks, &p->match, &p->error);
        // Taken before the pointer is moved into the map. The program itself stays where it is,
        // even when the map grows later.
        found = p.get();
        store.known.emplace(std::string(text), std::move(p));
    }
    slot.code = code;
    slot.program = found;
    return found;
}

// A leading number is kept apart from the program of the rest: a write of a
// changing value ("2.500000 (>L:X,enum)") is then one text, not one a value.
// The rest splits into the same tokens either way, and a number is never a
// block word, so the program runs as the whole text's would.
const Program* Parse(const char* code, bool* hasLead, double* lead) {
    *hasLead = false;
    const char* p = code;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* end = WordEnd(p);
    char word[64];
    const size_t n = static_cast<size_t>(end - p);
    // A first word of 64 characters or more is left in the text and parsed with the rest. When the
    // text starts with "(" or "}", n is 0.
    if (n > 0 && n < sizeof word) {
        std::memcpy(word, p, n);
        word[n] = '\0';
        if (ParseNumber(word, lead)) {
            *hasLead = true;
            return ParseWhole(end);
        }
    }
    return ParseWhole(code);
}
} // namespace

// Works on a copy and fills *out and *isWrite only on success. "(>A:flaps:2,percent)" gives write,
// kind A, name "FLAPS", index 2 and unit "percent". One parenthesis is dropped at each end if
// present, so the bare form works too.
bool ParseVarRef(const std::string& textIn, CalcVarRef* out, bool* isWrite) {
    std::string text = Trim(textIn);
    if (!text.empty() && text.front() == '(') text.erase(0, 1);
    if (!text.empty() && text.back() == ')') text.pop_back();
    text = Trim(text);
    bool write = false;
    if (!text.empty() && text.front() == '>') {
        write = true;
        text.erase(0, 1);
    }
    // At least a kind letter, a colon and one more character are needed. The kind must follow ">"
    // directly: in "> L:X" the second character is "L", not a colon, and the text is refused.
    if (text.size() < 3 || text[1] != ':') return false;
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (kind != 'A' && kind != 'E' && kind != 'L' && kind != 'P' && kind != 'K') return false;
    std::string rest = text.substr(2);
    CalcVarRef ref;
    ref.kind = kind;
    size_t comma = rest.find(',');
    std::string name = Trim(rest.substr(0, comma));
    if (comma != std::string::npos) ref.unit = Trim(rest.substr(comma + 1));
    // An L name keeps its colons and its case. For the other kinds the part after the last colon
    // must be all digits, so "A:NAME:x" is refused instead of becoming a name.
    if (kind != 'L') {
        size_t colon = name.rfind(':');
        if (colon != std::string::npos) {
            std::string idx = Trim(name.substr(colon + 1));
            bool digits = !idx.empty();
            for (char c : idx) digits = digits && std::isdigit(static_cast<unsigned char>(c));
            if (!digits) return false;
            ref.index = std::atoi(idx.c_str());
            name = Trim(name.substr(0, colon));
        }
        name = Upper(name);
    }
    if (name.empty()) return false;
    ref.name = name;
    *out = ref;
    if (isWrite) *isWrite = write;
    return true;
}

bool IsSingleVarRead(const char* code, CalcVarRef* ref) {
    std::vector<Token> toks;
    std::string err;
    // Blocks need no linking here, since a lone token that is a variable cannot be a brace.
    if (!code || !Tokenize(code, &toks, &err) || toks.size() != 1) return false;
    const Token& t = toks[0];
    if (t.kind != TokKind::Var || t.isWrite || t.ref.kind == 'K') return false;
    if (ref) *ref = t.ref;
    return true;
}

int ExecuteCalc(const char* code, CalcVars& vars, CalcResult* out) { return ExecuteCalc(code, vars, out, true); }

int ExecuteCalc(const char* code, CalcVars& vars, CalcResult* out, bool printNumber) {
    // Filled in place: a caller that keeps its result between runs keeps
    // the strings' room too.
    CalcResult local;
    // The run reports straight into the caller's object, which is cleared before the text is
    // parsed. `code` must therefore not point into out's own strings, and a nested run needs a
    // result of its own.
    CalcResult& r = out ? *out : local;
    r.number = 0.0;
    r.integer = 0;
    r.text.clear();
    r.error.clear();
    bool hasLead = false;
    double lead = 0.0;
    const Program* program = code ? Parse(code, &hasLead, &lead) : nullptr;
    bool ok = program && program->ok;
    if (!code) r.error = "no text";
    else if (!ok) r.error = program->error;
    if (ok && hasLead && program->toks.size() == 1 && program->toks[0].kind == TokKind::Var &&
        program->toks[0].isWrite && program->toks[0].ref.kind != 'K') {
        // "<number> (>X:NAME)": the machine would push the number, pop it
        // into the write and end with an empty stack. A set arrives with most
        // device ticks, so it is written without the machine.
        const RunningScope running;
        const Token& t = program->toks[0];
        if (!vars.Write(t.ref, lead)) {
            r.error.assign("cannot write: (");
            r.error.append(t.text);
            r.error.append(")");
        }
        // A refused write still counts as a completed run, as in DoVar: the return is 1 and
        // `error` tells of it.
        return 1;
    }
    if (ok) {
        // Declared before the Machine and so released after it; the program stays in the store for
        // the whole run.
        const RunningScope running;
        Machine m(vars, &r.error);
        // Stands in for the first token of the text, so it has to be on the stack before the first
        // step.
        if (hasLead) m.Push(lead);
        ok = m.Run(program->toks, program->match);
        // Values below the top are ignored. With an empty stack, as after a write, the result
        // keeps its zeros and empty text, and the run still succeeds.
        if (ok && !m.Stack().empty()) {
            CalcValue& top = m.Stack().back();
            if (top.isText) {
                r.text = std::move(top.text);
            } else {
                r.number = top.number;
                r.integer = ToInt(top.number);
                if (printNumber) r.text = NumberText(top.number);
            }
        }
    }
    if (!ok) {
        r.number = 0.0;
        r.integer = 0;
        r.text.clear();
    }
    return ok ? 1 : 0;
}

} // namespace panel
