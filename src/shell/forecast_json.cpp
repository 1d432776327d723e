/*
 * Turns the text of one forecast line into figures that can be reported or added up again.
 * JsonParser builds a tree of Json values from the text, FieldReader picks named fields out of
 * that tree, and the read functions copy them into a ForecastFigures. They share one message
 * string: it stays empty while things go well, and the first failure fills it while later reads
 * carry on harmlessly. Order matters, because the fixture gives the program that shapes the tally
 * and the codes by which results and margins find their side, and the match count must be in
 * before seeds and results are checked against it.
 */
#include "shell/forecast_json.h"

#include <charconv>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace tv {

namespace {

// A JSON value as the reader needs it: numbers are kept as their text.
struct Json {
    // The default doubles as the parsed value of a JSON null, which the parser leaves untouched.
    enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = Kind::kNull;
    bool flag = false;
    std::string text;  // a number's digits or a string's bytes (UTF-8)
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    // Searches from the front, so the first of two equal keys counts. A value that is not an
    // object has no members and gives null too. The pointer leads into this value and holds only
    // while the tree is alive and unchanged.
    const Json* member(std::string_view name) const {
        for (const auto& [key, value] : members) {
            if (key == name) return &value;
        }
        return nullptr;
    }
};

class JsonParser {
  public:
    // Keeps a view and no copy, so the text must outlive the parser.
    explicit JsonParser(std::string_view text) : text_(text) {}

    // Accepts one value with blanks around it; anything left over after it, such as a second
    // object on the line, refuses the whole text.
    bool parseWhole(Json& value) {
        if (!parseValue(value, 0)) return false;
        skipBlanks();
        return at_ == text_.size();
    }

  private:
    // Bounds the recursion of arrays and objects, so that a long run of opening brackets cannot
    // exhaust the stack. The outermost value has depth 0; a forecast's own fields reach depth 3
    // (object, list, object, value).
    static constexpr int kDeepest = 16;

    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
    }

    // Blanks are skipped even when the character is not there; only a match is consumed. Callers
    // can therefore try one character after another, as with a comma and then the closing bracket.
    bool take(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Does not look at what follows the word: of "nullx" it takes "null", and the x is then
    // refused by whoever expects a comma, a closing bracket or the end.
    bool takeWord(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // Chooses by the first character that is not blank. The value passed in must be fresh, since
    // null returns without setting its kind and strings and lists are appended to.
    bool parseValue(Json& value, int depth) {
        if (depth > kDeepest) return false;
        skipBlanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{') return parseObject(value, depth);
        if (c == '[') return parseArray(value, depth);
        if (c == '"') {
            value.kind = Json::Kind::kString;
            return parseString(value.text);
        }
        if (takeWord("null")) return true;
        for (const bool word : {true, false}) {
            if (takeWord(word ? "true" : "false")) {
                value.kind = Json::Kind::kBool;
                value.flag = word;
                return true;
            }
        }
        return parseNumber(value);
    }

    // Gathers the characters a number may be made of without checking their order, so "1-2" passes
    // here and is refused only when wholeOf converts it.
    bool parseNumber(Json& value) {
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos)
            ++at_;
        // No such character means that no value starts here at all, which is also how a stray
        // comma or bracket is refused.
        if (at_ == start) return false;
        value.kind = Json::Kind::kNumber;
        value.text = std::string(text_.substr(start, at_ - start));
        return true;
    }

    // Expects to stand on the opening quote and steps over it unchecked. The bytes are copied as
    // they are: no byte of a longer UTF-8 sequence can equal a quote or a backslash, so looking at
    // single bytes is enough.
    bool parseString(std::string& out) {
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char escaped = text_[at_++];
            if (escaped == '"' || escaped == '\\' || escaped == '/') {
                out += escaped;
            } else {
                return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    bool parseArray(Json& value, int depth) {
        ++at_;
        value.kind = Json::Kind::kArray;
        // The empty list is settled first, because the loop demands a value after the bracket and
        // after each comma. That is also why "[1,]" is refused.
        if (take(']')) return true;
        do {
            // The element is parsed in place. Its nested values grow its own vectors and not this
            // one, so the reference to the last item stays good throughout.
            value.items.emplace_back();
            if (!parseValue(value.items.back(), depth + 1)) return false;
        } while (take(','));
        return take(']');
    }

    bool parseObject(Json& value, int depth) {
        ++at_;
        value.kind = Json::Kind::kObject;
        if (take('}')) return true;
        do {
            skipBlanks();
            std::string key;
            // The tests must run in this order: the bounds before the character is looked at, and
            // the quote before parseString, which skips its first character blindly.
            if (at_ >= text_.size() || text_[at_] != '"' || !parseString(key) || !take(':'))
                return false;
            value.members.emplace_back(std::move(key), Json{});
            if (!parseValue(value.members.back().second, depth + 1)) return false;
        } while (take(','));
        return take('}');
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// UTF-8 back to the code page 437 bytes it was written from; nothing for a text that is not.
std::optional<std::string> cp437Of(std::string_view utf8) {
    // Decodes one character at a time and maps it to its single byte, so the result has one byte a
    // glyph, as the report's column widths need.
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length; 0 marks a continuation byte where a character should
        // begin.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > utf8.size()) return std::nullopt;
        // The lead byte gives its low bits and each further byte adds six. For C3 A9 that is 3,
        // then 3 * 64 + 0x29 = 0xE9, the letter é.
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        for (std::size_t k = 1; k < length; ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        const std::optional<std::uint8_t> byte = unicodeToCp437(code);
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

// The fields of the line, each read into its place; the first that is missing or of the wrong
// kind is what is wrong.
class FieldReader {
  public:
    // The string belongs to the caller and should start empty, as an empty one means that nothing
    // has failed.
    explicit FieldReader(std::string& why) : why_(why) {}

    // A missing field and one of the wrong kind get the same message. The pointer returned leads
    // into the parsed tree.
    const Json* get(const Json& object, std::string_view name, Json::Kind kind) {
        const Json* value = object.member(name);
        if (value == nullptr || value->kind != kind) {
            fail("no " + std::string(name));
            return nullptr;
        }
        return value;
    }

    // With orNull a JSON null becomes an empty text, but a field that is absent still fails. On
    // failure the output keeps its old value.
    void text(const Json& object, std::string_view name, std::string& out, bool orNull = false) {
        const Json* value = object.member(name);
        if (orNull && value != nullptr && value->kind == Json::Kind::kNull) {
            out.clear();
            return;
        }
        value = get(object, name, Json::Kind::kString);
        if (value == nullptr) return;
        std::optional<std::string> bytes = cp437Of(value->text);
        if (!bytes) return fail(std::string(name) + " is not a text of the programs");
        out = std::move(*bytes);
    }

    // Takes a number or a string of digits, since writeJson puts a range's first seed in quotes
    // and its counts without them.
    template <typename Whole>
    void whole(const Json& object, std::string_view name, Whole& out) {
        const Json* value = object.member(name);
        if (value != nullptr && value->kind == Json::Kind::kString) {
            wholeOf(value->text, name, out);
            return;
        }
        value = get(object, name, Json::Kind::kNumber);
        if (value != nullptr) wholeOf(value->text, name, out);
    }

    void flag(const Json& object, std::string_view name, bool& out) {
        if (const Json* value = get(object, name, Json::Kind::kBool)) out = value->flag;
    }

    const std::vector<Json>* list(const Json& object, std::string_view name) {
        const Json* value = get(object, name, Json::Kind::kArray);
        return value == nullptr ? nullptr : &value->items;
    }

    // Keeps the first message only, so that later failures that follow from it do not hide the
    // cause.
    void fail(const std::string& why) {
        if (why_.empty()) why_ = why;
    }
    bool failed() const { return !why_.empty(); }

  private:
    template <typename Whole>
    void wholeOf(const std::string& digits, std::string_view name, Whole& out) {
        Whole value{};
        // The conversion must use up the whole text and fit the type: "1.5" and "1e3" stop early,
        // a figure too large reports an error, and so does a minus sign for an unsigned type. The
        // output is set only on success.
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size())
            return fail(std::string(name) + " is not a whole number");
        out = value;
    }

    std::string& why_;
};

// An unknown name gives kNone, which readMargins takes as a failure.
Margin marginNamed(std::string_view name) {
    if (name == "innings") return Margin::kInnings;
    if (name == "runs") return Margin::kRuns;
    if (name == "wickets") return Margin::kWickets;
    return Margin::kNone;
}

void readFixture(FieldReader& read, const Json& line, ForecastFigures& figures) {
    ForecastFixture& f = figures.fixture;
    std::string program;
    read.text(line, "program", program);
    if (program != "fivedays" && program != "fiftyover") read.fail("no program");
    // An unknown program also lands on kFivedays here, but the failure is recorded by then and
    // readForecastLine returns before the tally is shaped by it.
    f.program = program == "fiftyover" ? Program::kFiftyover : Program::kFivedays;
    read.text(line, "team1", f.codes[0]);
    read.text(line, "team1_name", f.names[0]);
    read.text(line, "team2", f.codes[1]);
    read.text(line, "team2_name", f.names[1]);
    read.text(line, "home", f.home, true);
    read.whole(line, "length", f.length);
    read.text(line, "venue", f.venue, true);
    read.text(line, "pitch", f.pitch);
    read.text(line, "team_files_digest", f.teamFilesDigest);
    read.whole(line, "matches", figures.tally.matches);
    read.flag(line, "interrupted", figures.interrupted);
}

// Needs the match count to be in place already. The ranges must cover it exactly: 1000 matches may
// come as 600 and 400, but not as 600 and 300.
void readSeeds(FieldReader& read, const Json& line, ForecastFigures& figures) {
    const std::vector<Json>* seeds = read.list(line, "seeds");
    if (seeds == nullptr) return;
    std::uint64_t matches = 0;
    for (const Json& range : *seeds) {
        SeedRange seed;
        read.whole(range, "first", seed.first);
        read.whole(range, "matches", seed.matches);
        figures.seeds.push_back(seed);
        matches += seed.matches;
    }
    if (matches != static_cast<std::uint64_t>(figures.tally.matches))
        read.fail("its seeds do not add up to its matches");
}

// Matches winners by team code, so the fixture must have been read. The shares and intervals in
// the line are ignored; only the counts are taken, and their total must equal the forecast's
// matches.
void readResults(FieldReader& read, const Json& line, ForecastFigures& figures) {
    const std::vector<Json>* results = read.list(line, "results");
    if (results == nullptr) return;
    ForecastTally& tally = figures.tally;
    long counted = 0;
    for (const Json& result : *results) {
        std::string decision;
        std::string winner;
        long matches = 0;
        read.text(result, "decision", decision);
        read.text(result, "winner", winner, true);
        read.whole(result, "matches", matches);
        counted += matches;
        if (decision == "won" && winner == figures.fixture.codes[0]) {
            tally.won[0] = matches;
        } else if (decision == "won" && winner == figures.fixture.codes[1]) {
            tally.won[1] = matches;
        } else if (decision == "drawn") {
            tally.drawn = matches;
        } else if (decision == "tied") {
            tally.tied = matches;
        } else {
            read.fail("a result of no side");
        }
    }
    if (counted != tally.matches) read.fail("its results do not add up to its matches");
}

void readInnings(FieldReader& read, const Json& line, ForecastFigures& figures) {
    const std::vector<Json>* innings = read.list(line, "innings");
    if (innings == nullptr) return;
    std::vector<ForecastTally::Innings>& sums = figures.tally.innings;
    // The tally's list was sized for the program, and checking the length here keeps the indexing
    // below within both lists.
    if (innings->size() != sums.size()) return read.fail("innings of another kind of match");
    // An entry's place in the list decides its innings; its own "innings" number is not read, nor
    // are the mean and the deviation.
    for (std::size_t i = 0; i < sums.size(); ++i) {
        read.whole((*innings)[i], "matches", sums[i].matches);
        read.whole((*innings)[i], "sum", sums[i].sum);
        read.whole((*innings)[i], "sum_of_squares", sums[i].sumOfSquares);
    }
}

// The key orders the tally's margins, so the position written in the line is not needed. The
// wording of the result is kept with the count because the report prints it.
void readMargins(FieldReader& read, const Json& line, ForecastFigures& figures) {
    const std::vector<Json>* margins = read.list(line, "margins");
    if (margins == nullptr) return;
    for (const Json& margin : *margins) {
        std::string winner;
        std::string kind;
        MarginKey key;
        ForecastTally::MarginCount count;
        read.text(margin, "winner", winner);
        read.text(margin, "margin", kind);
        read.whole(margin, "margin_figure", key.figure);
        read.text(margin, "result", count.result);
        read.whole(margin, "matches", count.matches);
        key.winner = winner == figures.fixture.codes[1] ? 2 : 1;
        key.margin = marginNamed(kind);
        if (key.margin == Margin::kNone) read.fail("a margin of no kind");
        figures.tally.margins[key] = count;
    }
}

void readPlayers(FieldReader& read, const Json& line, ForecastFigures& figures) {
    const std::vector<Json>* players = read.list(line, "players");
    if (players == nullptr) return;
    if (players->size() != 2 * kPlayingEleven) return read.fail("not two elevens of players");
    for (std::size_t i = 0; i < players->size(); ++i) {
        // The list holds the first side's players and then the second's. With eleven a side, entry
        // 13 is side 1, player 2, both counted from 0.
        const std::size_t side = i / kPlayingEleven;
        const std::size_t k = i % kPlayingEleven;
        read.text((*players)[i], "player", figures.fixture.players[side][k]);
        read.whole((*players)[i], "runs", figures.tally.players[side][k].runs);
        read.whole((*players)[i], "wickets", figures.tally.players[side][k].wickets);
    }
}

}  // namespace

std::string readForecastLine(std::string_view line, ForecastFigures& figures) {
    Json json;
    if (!JsonParser(line).parseWhole(json) || json.kind != Json::Kind::kObject)
        return "not a JSON object";
    std::string why;
    FieldReader read(why);
    std::string type;
    read.text(json, "type", type);
    // A line with no type, or with one that is not a text, gets this same answer.
    if (type != "forecast") return "not of type forecast";
    // Up to here the caller's figures are untouched. After this a failure leaves them partly
    // filled, so they are of use only when the returned text is empty.
    figures = ForecastFigures{};
    readFixture(read, json, figures);
    if (read.failed()) return why;
    // Only now is the program known, and with it the number of innings. The new tally replaces the
    // one readFixture put the match count in, so the count is read again before the seeds and
    // results are checked against it.
    figures.tally = ForecastTally(figures.fixture.program);
    read.whole(json, "matches", figures.tally.matches);
    readSeeds(read, json, figures);
    readResults(read, json, figures);
    readInnings(read, json, figures);
    readMargins(read, json, figures);
    readPlayers(read, json, figures);
    return why;
}

}  // namespace tv
