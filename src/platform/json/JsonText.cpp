#include "platform/json/JsonText.h"

namespace tarla {
namespace {
// Walks the text again after a failed parse, only to learn where and why it failed.
struct FaultFinder : nlohmann::json_sax<nlohmann::json> {
    using json = nlohmann::json;
    JsonFault fault;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(json::number_integer_t) override { return true; }
    bool number_unsigned(json::number_unsigned_t) override { return true; }
    bool number_float(json::number_float_t, const json::string_t&) override { return true; }
    bool string(json::string_t&) override { return true; }
    bool binary(json::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(json::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        // Keep the parser's own words after its "[json.exception.parse_error.101] " prefix.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        fault.message = what;
        at = byte;
        return false;
    }
    size_t at = 0;
};

// Line and column of a byte offset (the parser counts bytes read, the faulty one included).
void place(std::string_view text, size_t byte, JsonFault& fault) {
    const size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    fault.line = line;
    fault.column = int(at - lineStart) + 1;
}
}  // namespace

std::string JsonFault::where() const {
    if (line <= 0) return "";
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool parseJsonText(std::string_view text, nlohmann::json& out, JsonFault& fault) {
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!out.is_discarded()) return true;
    out = nullptr;
    FaultFinder finder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
    fault = finder.fault;
    if (fault.message.empty()) fault.message = "malformed JSON";
    place(text, finder.at, fault);
    return false;
}
}  // namespace tarla
