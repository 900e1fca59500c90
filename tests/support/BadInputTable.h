#pragma once
// Tables of hostile inputs for the loaders' tests: one case a line,
//
//   <input> => <the one-line message expected>
//
// where <input> is one of
//   /json/pointer = RAW   the loader's small valid document with the value at
//                         the pointer replaced by RAW, written as is (so
//                         1e400 or a bad escape reach the parser untouched);
//                         a pointer to a missing member adds it; several
//                         edits are joined by " && "
//   text: RAW             the whole file is RAW
//   <folder>              the file's path is a folder
// "\xHH" in an input stands for that byte. Blank lines and lines starting
// with '#' are skipped. The message is compared with the loader's error
// after the temporary folder's path (and its slash) is cut out of it.
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

struct BadInput {
    int line = 0;
    std::string input;
    std::string expected;
};

inline std::string DecodeByteEscapes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

inline std::vector<BadInput> ReadBadInputTable(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the table " + file.string());
    std::vector<BadInput> cases;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        const auto arrow = text.rfind(" => ");
        if (arrow == std::string::npos) throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": no ' => '");
        cases.push_back({line, DecodeByteEscapes(text.substr(0, arrow)), text.substr(arrow + 4)});
    }
    return cases;
}

// A fresh folder, removed with its contents.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "arena-bad-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Writes the case's input to `folder`/`name` (the valid document `base`
// edited as the input says) and returns the file's path.
inline std::filesystem::path WriteBadInput(const BadInput& c, const nlohmann::json& base, const std::filesystem::path& folder,
                                           const std::string& name) {
    const std::filesystem::path file = folder / name;
    if (c.input == "<folder>") {
        std::filesystem::create_directories(file);
        return file;
    }
    std::string text;
    if (c.input.rfind("text: ", 0) == 0) {
        text = c.input.substr(6);
    } else if (!c.input.empty() && c.input[0] == '/') {
        std::vector<std::pair<std::string, std::string>> edits; // marker, raw text
        nlohmann::json document = base;
        for (std::size_t from = 0; from <= c.input.size();) {
            std::size_t to = c.input.find(" && ", from);
            if (to == std::string::npos) to = c.input.size();
            const std::string edit = c.input.substr(from, to - from);
            const auto eq = edit.find(" = ");
            if (eq == std::string::npos) throw std::runtime_error("line " + std::to_string(c.line) + ": no ' = '");
            const std::string marker = "@@raw-value-" + std::to_string(edits.size()) + "@@";
            document[nlohmann::json::json_pointer(edit.substr(0, eq))] = marker;
            edits.emplace_back(marker, edit.substr(eq + 3));
            from = to + 4;
        }
        text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        for (const auto& [marker, raw] : edits) text.replace(text.find('"' + marker + '"'), marker.size() + 2, raw);
    } else {
        throw std::runtime_error("line " + std::to_string(c.line) + ": an input starts with '/', 'text: ' or is <folder>");
    }
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// `message` without `folder` + "/".
inline std::string WithoutFolder(std::string message, const std::filesystem::path& folder) {
    const std::string prefix = folder.string() + "/";
    for (std::size_t at; (at = message.find(prefix)) != std::string::npos;) message.erase(at, prefix.size());
    return message;
}

} // namespace test

namespace test {

// True when `text` matches `pattern`, where '*' in the pattern stands for
// any run of characters (for line and column numbers that follow the shape
// of the base document).
inline bool MatchesPattern(const std::string& text, const std::string& pattern) {
    std::size_t t = 0, p = 0, star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p, ++t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

} // namespace test
