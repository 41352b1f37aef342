/*
 * Reads the three texts the page sends (a calculation request, a whole schedule and a list of
 * schedule changes) with a small JSON reader built for exactly these shapes. TReader holds the
 * text, a byte position and the first failure. The free functions compose its steps, each
 * returning false on failure so that a chain of && stops at the first one. Each public reader
 * checks that every key it needs came exactly once and that only blanks follow. It then returns
 * either the value or the first error with its byte offset.
 */
#include "web/request_json.h"

#include "calc/utf8.h"
#include "design/schedule_design.h"

#include <utility>

namespace duct::web {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;  // below: control characters, escaped in JSON
// A lone surrogate, or a high one not followed by an escaped low one, decodes to U+FFFD rather
// than failing.
constexpr char32_t kReplacement = 0xFFFD;        // for a surrogate without its partner
constexpr char32_t kHighSurrogates = 0xD800, kLowSurrogates = 0xDC00, kSurrogatesEnd = 0xE000;
constexpr char32_t kSupplementary = 0x10000;     // the first code point a surrogate pair writes
constexpr int kHexDigits = 4;                    // of a \u escape
constexpr int kSurrogateBits = 10;               // the code point's bits each surrogate holds

constexpr std::string_view kNoHex = "a \\u escape without its four digits";
constexpr std::string_view kNoEnd = "a string without its end";

// A reader over the text: each step reads on from `at` and says whether it
// could; the first failure is kept, and every step after it fails too.
class TReader {
public:
    explicit TReader(std::string_view text) : text_(text) {}

    // Null until a step fails; after that, the first failure's offset and message, whatever later
    // steps tried.
    const TRequestJsonError* Error() const { return failed_ ? &error_ : nullptr; }

    // Always returns false, so callers can write `return Fail(...)` or `ok || Fail(...)`. The
    // offset kept is at_ at the first call.
    bool Fail(std::string_view message)
    {
        if (!failed_)
            error_ = {at_, message};
        failed_ = true;
        return false;
    }

    bool AtEnd()
    {
        SkipBlanks();
        return at_ == text_.size();
    }

    // The character `c`, after blanks, read if it is there.
    bool Next(char c)
    {
        SkipBlanks();
        // A missing character is no failure here, so the caller may try another, as ReadObject
        // does with '}' right after '{'. Once the reader has failed, this reads nothing.
        if (failed_ || Rest().empty() || Rest().front() != c)
            return false;
        ++at_;
        return true;
    }

    bool Expect(char c)
    {
        static constexpr std::string_view kMarks = "{}:\"[],";
        static constexpr std::string_view kExpected[] = {"expected '{'", "expected '}'", "expected ':'", "expected '\"'",
                                                          "expected '['", "expected ']'", "expected ','"};
        // The message is picked by c's index in kMarks, so c must be one of those seven
        // characters; each call in this reader passes one.
        return Next(c) || Fail(kExpected[kMarks.find(c)]);
    }

    // A count or an index below `bound`: digits, with no sign, fraction,
    // exponent or leading zero; else a failure `what`, where it starts.
    bool Below(std::size_t bound, std::size_t& out, std::string_view what)
    {
        SkipBlanks();
        const std::size_t start = at_;
        out = 0;
        // A bound of 0 admits no number, so a cell change against an empty schedule fails.
        bool within = bound > 0;
        while (!Rest().empty() && text_[at_] >= '0' && text_[at_] <= '9') {
            const auto digit = static_cast<std::size_t>(text_[at_] - '0');
            // This keeps out*10+digit at most bound-1 before it is formed, so no digit string can
            // overflow. With bound 25, "24" passes (2 ≤ 22/10, then 2 ≤ 20/10), but "25" fails at
            // the 5, since 2 > 19/10. From then on, out stays 0.
            within = within && digit <= bound - 1 && out <= (bound - 1 - digit) / 10;
            out = within ? out * 10 + digit : 0;
            ++at_;
        }
        // A following '.', 'e' or 'E' marks a fraction or exponent, which is refused rather than
        // left for the next step.
        const bool ended = Rest().empty() || (text_[at_] != '.' && text_[at_] != 'e' && text_[at_] != 'E');
        // No digits (a '-' sign included), a leading zero as in "07", or a value out of range all
        // fail, while "0" alone passes. The position goes back to where the number starts, so the
        // error points at it.
        if (failed_ || at_ == start || (text_[start] == '0' && at_ - start > 1) || !ended || !within) {
            at_ = start;
            return Fail(what);
        }
        return true;
    }

    // As with Next, a missing word is no failure, so ReadEntry can try true, then false, then a
    // string.
    bool Word(std::string_view word)
    {
        SkipBlanks();
        if (failed_ || !Rest().starts_with(word))
            return false;
        at_ += word.size();
        return true;
    }

    // A string, its escapes decoded, into `out`.
    bool String(std::string& out)
    {
        if (!Expect('"'))
            return false;
        while (!Rest().empty()) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            // Raw bytes from 0x20 up, UTF-8 included, are copied as they are, but control bytes
            // must come escaped. The text is appended to `out`, which callers pass empty.
            if (static_cast<unsigned char>(c) < kFirstPrintable)
                return Fail("a control character in a string");
            ++at_;
            if (c != '\\')
                out += c;
            else if (!Escape(out))
                return false;
        }
        return Fail(kNoEnd);
    }

private:
    std::string_view Rest() const { return {text_.data() + at_, text_.size() - at_}; }

    void SkipBlanks()
    {
        while (!Rest().empty() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    // The four hex digits of a \u escape, into `unit`.
    bool Hex(char32_t& unit)
    {
        unit = 0;
        for (int i = 0; i < kHexDigits; ++i, ++at_) {
            // Past the end reads as '\0', which is no digit, so a short text fails at the missing
            // digit instead of reading beyond the text.
            const char d = Rest().empty() ? '\0' : text_[at_];
            const int digit = d >= '0' && d <= '9'   ? d - '0'
                              : d >= 'a' && d <= 'f' ? d - 'a' + 10
                              : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return Fail(kNoHex);
            unit = unit * 16 + static_cast<char32_t>(digit);
        }
        return true;
    }

    // After a backslash: the escape, appended to `out`.
    bool Escape(std::string& out)
    {
        if (Rest().empty())
            return Fail(kNoEnd);
        // The two strings are parallel: the escape letter's index in kEscapes picks the byte, so
        // 'n', at index 5, gives '\n'.
        constexpr std::string_view kEscapes = "\"\\/bfnrt", kEscaped = "\"\\/\b\f\n\r\t";
        const char kind = text_[at_];
        if (const std::size_t simple = kEscapes.find(kind); simple != std::string_view::npos) {
            ++at_;
            out += kEscaped[simple];
            return true;
        }
        if (kind != 'u')
            return Fail("no such escape");
        ++at_;
        char32_t c = 0;
        if (!Hex(c))
            return false;
        if (c >= kHighSurrogates && c < kSurrogatesEnd) {
            const char32_t high = c;
            c = kReplacement;
            const std::size_t partner = at_;
            char32_t low = 0;
            // Only a high surrogate looks for a partner; a low one alone becomes U+FFFD directly.
            if (high < kLowSurrogates && Rest().starts_with("\\u")) {
                at_ += 2;
                if (!Hex(low))
                    return false;
                if (low >= kLowSurrogates && low < kSurrogatesEnd)
                    c = kSupplementary + ((high - kHighSurrogates) << kSurrogateBits) + (low - kLowSurrogates);
                else
                    at_ = partner;  // an escape of its own
            }
        }
        AppendUtf8(out, c);
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool failed_ = false;
    TRequestJsonError error_{};
};

// The request's keys, each a bit of what has been read.
constexpr unsigned kEntries = 1, kSeparator = 2, kTitle = 4, kAll = kEntries | kSeparator | kTitle;

// An entry's value, after its name and ':'.
bool ReadEntry(TReader& reader, std::string name, design::TEntries& entries)
{
    // Names are keys of a map, so a second entry with the same name fails instead of replacing the
    // first.
    if (entries.contains(name))
        return reader.Fail("an entry named twice");
    design::TEntryValue value;
    // A value that is neither true, false nor a string fails inside String, as expected '"' at the
    // value.
    if (reader.Word("true"))
        value = true;
    else if (reader.Word("false"))
        value = false;
    else if (std::string text; reader.String(text))
        value = std::move(text);
    else
        return false;
    entries.emplace(std::move(name), std::move(value));
    return true;
}

// {"name":value,...}, each value read by `value(name)` after its ':'.
template <class Value>
bool ReadObject(TReader& reader, Value value)
{
    if (!reader.Expect('{'))
        return false;
    // An empty object is complete here. Otherwise a trailing comma fails, because String then
    // expects the next name's quote: {"a":true,} fails at the '}'.
    if (reader.Next('}'))
        return true;
    do {
        std::string name;
        if (!reader.String(name) || !reader.Expect(':') || !value(std::move(name)))
            return false;
    } while (reader.Next(','));
    return reader.Expect('}');
}

// [item,...], each item read by `item(index)`.
template <class Item>
bool ReadArray(TReader& reader, Item item)
{
    if (!reader.Expect('['))
        return false;
    if (reader.Next(']'))
        return true;
    // Indices count from 0 in reading order, for callers that fill fixed slots.
    std::size_t index = 0;
    do {
        if (!item(index++))
            return false;
    } while (reader.Next(','));
    return reader.Expect(']');
}

// [text,...] of exactly `count` texts, each into `text(index)`.
template <class Text>
bool ReadTexts(TReader& reader, std::size_t count, Text text)
{
    std::size_t read = 0;
    return ReadArray(reader, [&](std::size_t index) {
               // Too many texts fail at the first extra one. Too few fail only after the ']' has
               // been read, so that error's offset lies past the array.
               ++read;
               return index < count ? reader.String(text(index)) : reader.Fail("more texts than it takes");
           }) &&
           (read == count || reader.Fail("fewer texts than it takes"));
}

// The decimal separator's text, one byte, into `separator`.
bool ReadSeparator(TReader& reader, char& separator)
{
    std::string text;
    if (!reader.String(text))
        return false;
    // One byte only: an empty separator fails, as does one whose UTF-8 takes two or more bytes.
    if (text.size() != 1)
        return reader.Fail("a decimal separator of other than one byte");
    separator = text[0];
    return true;
}

// After an object read: a failure when it lacked a key, or when more follows.
void Finish(TReader& reader, bool whole, std::string_view lacking)
{
    // A missing key is reported at the position just after the object. Trailing text is checked
    // only when nothing has failed yet.
    if (!whole)
        reader.Fail(lacking);
    if (!reader.Error() && !reader.AtEnd())
        reader.Fail("more after the request");
}

// [text,...] of any count, each into `texts`.
bool ReadTextList(TReader& reader, std::vector<std::string>& texts)
{
    return ReadArray(reader, [&](std::size_t) { return reader.String(texts.emplace_back()); });
}

constexpr std::string_view kBeyondRows = "a row beyond the schedule";

// {"entries":[kEntryCount texts],"extra":[texts]}
bool ReadRow(TReader& reader, schedule::TRow& row)
{
    // The two keys may come in either order, each once, and are tracked as bits; the row counts as
    // complete only when both were given.
    unsigned read = 0;  // 1: entries, 2: extra
    const bool object = ReadObject(reader, [&](const std::string& key) {
        const unsigned bit = key == "entries" ? 1 : key == "extra" ? 2 : 0;
        if (!bit)
            return reader.Fail("no such key");
        if (read & bit)
            return reader.Fail("a key given twice");
        read |= bit;
        if (bit == 2)
            return ReadTextList(reader, row.extra);
        std::size_t e = 0;
        return ReadArray(reader, [&](std::size_t) {
                   // Entries fill row.entries in TEntry order through a counter kept outside the
                   // item reader. More than kEntryCount fail at the extra one; fewer fail after
                   // the ']'.
                   return e < schedule::kEntryCount ? reader.String(row.entries[static_cast<schedule::TEntry>(e++)])
                                                    : reader.Fail("a row of other than its entries");
               }) &&
               (e == schedule::kEntryCount || reader.Fail("a row of other than its entries"));
    });
    return object && (read == 3 || reader.Fail("a row without its entries or extra cells"));
}

// One change, after its '[' and name, to its ']'; `rows` the schedule's count of rows, as it changes.
bool ReadChange(TReader& reader, const std::string& name, std::size_t& rows, std::vector<TScheduleChange>& changes)
{
    // The change's '[' and name are already read, and each further field follows a comma.
    const auto Comma = [&] { return reader.Expect(','); };
    if (name == "cell") {
        TCellChange cell;
        std::size_t entry = 0;
        // A cell's row must be below the current row count, and its entry below kEntryCount.
        if (!Comma() || !reader.Below(rows, cell.row, kBeyondRows) || !Comma() ||
            !reader.Below(schedule::kEntryCount, entry, "no such entry") || !Comma() || !reader.String(cell.text))
            return false;
        cell.entry = static_cast<schedule::TEntry>(entry);
        changes.emplace_back(std::move(cell));
    } else if (name == "setting") {
        TSettingChange setting;
        if (!Comma() || !reader.Below(design::ScheduleSettings().size(), setting.setting, "no such setting") ||
            !Comma() || !reader.String(setting.text))
            return false;
        changes.emplace_back(std::move(setting));
    } else if (name == "insert") {
        TRowsInserted inserted;
        // An insertion may start at any row up to the count itself, which appends. The count then
        // grows by the rows read, so later changes are checked against the new count.
        if (!Comma() || !reader.Below(rows + 1, inserted.at, kBeyondRows) || !Comma() ||
            !ReadArray(reader, [&](std::size_t) { return ReadRow(reader, inserted.rows.emplace_back()); }))
            return false;
        rows += inserted.rows.size();
        changes.emplace_back(std::move(inserted));
    } else if (name == "remove") {
        TRowsRemoved removed;
        // A removal starts at most at the count and takes at most the rows after that point. With
        // 5 rows and at 3, count may be 0 to 2, and the row count drops by that much.
        if (!Comma() || !reader.Below(rows + 1, removed.at, kBeyondRows) || !Comma() ||
            !reader.Below(rows - removed.at + 1, removed.count, kBeyondRows))
            return false;
        rows -= removed.count;
        changes.emplace_back(removed);
    } else if (name == "columns") {
        TColumnsNamed columns;
        if (!Comma() || !ReadTextList(reader, columns.names))
            return false;
        changes.emplace_back(std::move(columns));
    } else {
        return reader.Fail("no such change");
    }
    return reader.Expect(']');
}

}  // namespace

std::variant<TPageRequest, TRequestJsonError> ReadPageRequest(std::string_view json)
{
    TReader reader(json);
    TPageRequest request;
    unsigned read = 0;
    // Keys may come in any order, each once, recorded as bits of `read`; an unknown key fails.
    const auto Field = [&](std::string key) {
        const unsigned bit = key == "entries"            ? kEntries
                             : key == "decimalSeparator" ? kSeparator
                             : key == "title"            ? kTitle
                                                         : 0;
        if (!bit)
            return reader.Fail("no such key");
        if (read & bit)
            return reader.Fail("a key given twice");
        read |= bit;
        if (bit == kEntries)
            return ReadObject(reader, [&](std::string name) { return ReadEntry(reader, std::move(name), request.entries); });
        if (bit == kTitle)
            return reader.String(request.title);
        return ReadSeparator(reader, request.decimalSeparator);
    };
    // Finish runs only after a whole object has been read. Whatever failure the reader then holds
    // is returned in place of the request.
    if (ReadObject(reader, Field))
        Finish(reader, read == kAll, "a request without its entries, decimal separator or title");
    if (const TRequestJsonError* error = reader.Error())
        return *error;
    return request;
}

std::variant<TPageSchedule, TRequestJsonError> ReadPageSchedule(std::string_view json)
{
    constexpr unsigned kSettings = 1, kRows = 2, kScheduleSeparator = 4;
    TReader reader(json);
    TPageSchedule page;
    unsigned read = 0;
    // Each setting's description carries a pointer to its text member in the schedule's settings,
    // so the i-th text read lands in the i-th setting's field.
    const auto settings = design::ScheduleSettings();
    const auto Field = [&](std::string key) {
        const unsigned bit = key == "settings"           ? kSettings
                             : key == "rows"             ? kRows
                             : key == "decimalSeparator" ? kScheduleSeparator
                                                         : 0;
        if (!bit)
            return reader.Fail("no such key");
        if (read & bit)
            return reader.Fail("a key given twice");
        read |= bit;
        if (bit == kSettings)
            return ReadTexts(reader, settings.size(),
                             [&](std::size_t i) -> std::string& { return page.schedule.settings.*settings[i].text; });
        if (bit == kRows)
            return ReadArray(reader, [&](std::size_t) {
                // Each row is appended before its texts are read. Rows here hold exactly
                // kEntryCount entries and no extra cells.
                schedule::TRow& row = page.schedule.rows.emplace_back();
                return ReadTexts(reader, schedule::kEntryCount,
                                 [&](std::size_t e) -> std::string& { return row.entries[static_cast<schedule::TEntry>(e)]; });
            });
        return ReadSeparator(reader, page.decimalSeparator);
    };
    if (ReadObject(reader, Field))
        Finish(reader, read == (kSettings | kRows | kScheduleSeparator),
               "a schedule without its settings, rows or decimal separator");
    if (const TRequestJsonError* error = reader.Error())
        return *error;
    return page;
}

// `rows` is the schedule's row count before the first change. ReadChange updates it, so each
// change is checked against the count the earlier changes left.
std::variant<std::vector<TScheduleChange>, TRequestJsonError> ReadScheduleChanges(std::string_view json,
                                                                                   std::size_t rows)
{
    TReader reader(json);
    std::vector<TScheduleChange> changes;
    ReadArray(reader, [&](std::size_t) {
        std::string name;
        return reader.Expect('[') && reader.String(name) && ReadChange(reader, name, rows, changes);
    });
    // ReadArray's result is not needed, because any failure is kept in the reader. Blanks may
    // follow the array, but nothing else.
    if (!reader.Error() && !reader.AtEnd())
        reader.Fail("more after the changes");
    if (const TRequestJsonError* error = reader.Error())
        return *error;
    return changes;
}

}  // namespace duct::web
