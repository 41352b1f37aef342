#include "cli/json_text.h"

#include "calc/utf8.h"

#include <cstddef>

namespace cli {

namespace {

void AppendEscape(std::string& out, unsigned code)
{
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(code >> shift) & 0xFu];
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = duct::Utf8SequenceLength(text.substr(i));
        const char c = text[i];
        if (length == 0) {
            AppendEscape(out, 0xFFFD);
            // Only that one byte is replaced and skipped, so reading resumes at the very next
            // byte.
            ++i;
            continue;
        }
        if (length == 1) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Compared as an unsigned byte, since char may be signed.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    AppendEscape(out, static_cast<unsigned char>(c));
                else
                    out += c;
            }
        } else if (text.substr(i, length) == "\u2028" || text.substr(i, length) == "\u2029") {
            AppendEscape(out, text.substr(i, length) == "\u2028" ? 0x2028 : 0x2029);
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    out += '"';
}

}  // namespace cli
