#include "platform/core/JsonFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Resources.h"

namespace arena {

namespace {

// Deepest nesting of arrays and objects accepted; far beyond any authored
// file, and keeps a hostile one from exhausting the stack of code that walks
// the document.
constexpr std::size_t kMaxDepth = 200;

// The library's document builder, keeping the first error with its place
// instead of throwing it: a number overflow is reported the same way as a
// syntax error ("line 3, column 14: ...").
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
    explicit DocumentBuilder(nlohmann::json& document) : Base(document, /*allow_exceptions=*/false) {}

    bool start_object(std::size_t n) { return Deeper() && Base::start_object(n); }
    bool start_array(std::size_t n) { return Deeper() && Base::start_array(n); }
    bool end_object() { --_depth; return Base::end_object(); }
    bool end_array() { --_depth; return Base::end_array(); }

    template <typename Exception>
    bool parse_error(std::size_t offset, const std::string&, const Exception& e) {
        if (_error.empty()) {
            // Keep the library's text without its "[json.exception...] "
            // prefix and its own "parse error at line L, column C: ".
            std::string what = e.what();
            if (const auto end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos)
                what.erase(0, end + 2);
            if (const auto p = what.find(": "); what.rfind("parse error", 0) == 0 && p != std::string::npos)
                what.erase(0, p + 2);
            _error = what;
            _offset = offset;
        }
        return Base::parse_error(offset, {}, e);
    }

    const std::string& Error() const { return _error; }
    // Characters read when the error was found.
    std::size_t Offset() const { return _offset; }

private:
    bool Deeper() {
        if (++_depth <= kMaxDepth) return true;
        if (_error.empty()) _error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }

    std::size_t _depth = 0;
    std::string _error;
    std::size_t _offset = 0;
};

// Line and column (1-based) of the character before `offset` characters
// have been read, where the parser stopped.
std::string Position(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    const std::size_t end = offset > 0 ? offset - 1 : 0;
    for (std::size_t i = 0; i < end && i < text.size(); ++i) {
        if (text[i] == '\n') ++line, column = 1;
        else ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

nlohmann::json ParseJsonText(std::string_view text, const std::string& fileName, JsonReadOptions options) {
    nlohmann::json document;
    DocumentBuilder builder(document);
    const bool ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                                              options.comments);
    if (!ok || !builder.Error().empty()) {
        // A depth refusal stops the parse without a position of its own.
        const std::string where = builder.Offset() > 0 ? " at " + Position(text, builder.Offset()) : std::string();
        throw AssetError(fileName, "", "malformed JSON" + where + ": " + builder.Error());
    }
    return document;
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, JsonReadOptions options) {
    const std::string name = file.string();
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) throw AssetError(name, "", "no such file");
    if (status.type() == std::filesystem::file_type::directory) throw AssetError(name, "", "is a folder, not a file");
    if (error || status.type() != std::filesystem::file_type::regular) throw AssetError(name, "", "is not a readable file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(name, "", "cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AssetError(name, "", "cannot be read");
    return ParseJsonText(text.str(), name, options);
}

} // namespace arena
