/*
 * Writes a calculation's outcome, the window's shown texts and one schedule row as JSON, built by
 * appending to strings. Every text goes through AppendString, which quotes it and escapes only
 * quotes, backslashes and bytes below 0x20, so UTF-8 bytes pass unchanged. Each visitor struct
 * writes one object shape per alternative of its variant.
 */
#include "web/outcome_json.h"

#include <cstdio>

namespace duct::web {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;  // below: control characters, escaped

void AppendString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The byte is compared unsigned, so every byte of a multi-byte UTF-8 character (0x80 and
        // up) is copied as it is.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < kFirstPrintable) {
            char escape[7];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

const char* StopName(TStopKind kind)
{
    // A value outside the listed enumerators falls through to an empty name.
    switch (kind) {
    case TStopKind::MissingFlow: return "MissingFlow";
    case TStopKind::MissingSegmentLength: return "MissingSegmentLength";
    case TStopKind::NoConvergence: return "NoConvergence";
    }
    return "";
}

const char* ErrorName(TErrorKind kind)
{
    switch (kind) {
    case TErrorKind::EConvertError: return "EConvertError";
    case TErrorKind::EZeroDivide: return "EZeroDivide";
    case TErrorKind::EInvalidOp: return "EInvalidOp";
    case TErrorKind::EOverflow: return "EOverflow";
    }
    return "";
}

}  // namespace

std::string JsonString(std::string_view text)
{
    std::string out;
    AppendString(out, text);
    return out;
}

std::string ShownJson(const design::TShown& shown)
{
    struct {
        std::string operator()(const design::TShownTexts& shown) const
        {
            std::string out = "{\"texts\":[";
            for (const design::TControlText& change : shown.texts) {
                // A comma goes before every pair but the first, found by address. An empty list
                // writes {"texts":[]}, and front() is never called because the loop body never
                // runs.
                if (&change != &shown.texts.front())
                    out += ',';
                out += '[';
                AppendString(out, change.control);
                out += ',';
                AppendString(out, change.text);
                out += ']';
            }
            return out + "]}";
        }

        std::string operator()(const design::TShownMessage& message) const
        {
            std::string out = "{\"message\":{\"caption\":";
            AppendString(out, message.caption);
            out += ",\"text\":";
            AppendString(out, message.text);
            out += ",\"captionLanguage\":";
            AppendString(out, message.captionLanguage);
            out += ",\"textLanguage\":";
            AppendString(out, message.textLanguage);
            return out + "}}";
        }
    } json;
    return std::visit(json, shown);
}

std::string ShownRowJson(const design::TScheduleRowShown& shown)
{
    // Flags are bare JSON booleans; each cell text is escaped by JsonString inside Array.
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    return "{\"cells\":" + Array(shown.cells, [](const std::string& t) { return JsonString(t); }) +
           ",\"failed\":" + flag(shown.failed) + ",\"chosen\":" + flag(shown.chosen) +
           ",\"critical\":" + flag(shown.critical) + ",\"flagged\":" + flag(shown.flagged) + '}';
}

std::string OutcomeJson(const TCalcOutcome& outcome)
{
    // The visitor keeps its text in `out`, so one object serves all three alternatives, and the
    // result is read from json.out after visit returns.
    struct {
        std::string out;

        void operator()(const TResultTexts& texts)
        {
            out = "{\"results\":[";
            // Fields go in kResultFields' order; the comma is left out only for the field equal to
            // the first one.
            for (const TResultField field : kResultFields) {
                if (field != kResultFields.front())
                    out += ',';
                AppendString(out, texts[field]);
            }
            out += "]}";
        }

        void operator()(const TStop& stop) { Tagged("stop", StopName(stop.kind), stop.message); }

        void operator()(const TCalcError& error) { Tagged("error", ErrorName(error.kind), error.message); }

        // {"<key>":"<kind>","message":"<message>"}
        void Tagged(const char* key, const char* kind, const std::string& message)
        {
            // `kind` comes from StopName or ErrorName, fixed names with no quote or backslash, so
            // it is written unescaped; only the message goes through AppendString.
            out = "{\"";
            out += key;
            out += "\":\"";
            out += kind;
            out += "\",\"message\":";
            AppendString(out, message);
            out += '}';
        }
    } json;
    std::visit(json, outcome);
    return json.out;
}

}  // namespace duct::web
