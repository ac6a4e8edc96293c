/*
 * Prints texts of the cartridge, either those named on the command line or, without arguments,
 * every id the reader lists. RunText first turns all words into ids, then decodes each one through
 * a single TextReader and writes tab-separated lines or one JSON document.
 */
#include "export/cli/TextCommand.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "model/TextReader.h"

namespace quillot::cli {
namespace {

using Json = nlohmann::ordered_json;

// "TX_0307", "0307" or "0x0307"; groups beyond the text table are refused.
std::optional<uint16_t> ParseTextId(const std::string& word) {
    std::string digits = word;
    for (const char* prefix : {"TX_", "tx_", "0x", "0X"})
        if (digits.rfind(prefix, 0) == 0) {
            // Only one prefix is taken off, so "0xTX_0307" still has too many characters
            // afterwards and is refused.
            digits = digits.substr(std::char_traits<char>::length(prefix));
            break;
        }
    // Exactly four digits are required, so "307" is refused rather than read as 0307, and the
    // value fits 16 bits.
    if (digits.size() != 4) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(d);
    }
    // The high byte of the id is its group, 3 for 0307. The dictionary groups are added before the
    // comparison because they take up part of the table's count.
    if ((value >> 8) + kDictionaryGroups >= kTableGroups) return std::nullopt;
    return static_cast<uint16_t>(value);
}

std::string HexBytes(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

}  // namespace

int RunText(const Invocation& call) {
    const TextReader texts(call.image, call.game.Game());
    std::vector<uint16_t> ids;
    for (const std::string& word : call.args) {
        const std::optional<uint16_t> id = ParseTextId(word);
        if (!id)
            return Fail(call.streams, "'" + word + "' is not a text id (TX_hhll or four hex digits, hh up to 5F)",
                        kUsageError);
        // Nothing is written until every word has been parsed, so one bad id ends the command with
        // no partial output.
        ids.push_back(*id);
    }
    if (call.args.empty()) ids = texts.AllIds();
    if (!call.options.json) {
        std::string out;
        for (uint16_t id : ids) out += TextIdName(id) + "\t" + TextOnOneLine(texts.Decode(id)) + "\n";
        call.streams.out << out;
        return kSuccess;
    }
    Json list = Json::array();
    for (uint16_t id : ids)
        list.push_back(Json{{"id", TextIdName(id)},
                            {"text", texts.Decode(id)},
                            {"offset", texts.Offset(id)},
                            {"bytes", HexBytes(texts.Stored(id))}});
    const Json document{{"variant", VariantName(call.game.Game())}, {"texts", std::move(list)}};
    call.streams.out << document.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
    return kSuccess;
}

}  // namespace quillot::cli
