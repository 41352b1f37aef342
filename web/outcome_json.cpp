#include "outcome_json.h"

#include <cstdio>

namespace duct::web {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;  // below: control characters, escaped

void AppendString(std::string& out, const std::string& text)
{
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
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

std::string OutcomeJson(const TCalcOutcome& outcome)
{
    struct {
        std::string out;

        void operator()(const TResultTexts& texts)
        {
            out = "{\"results\":[";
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
