/*
 * Gives each test its own directory on disk and whole-file helpers for reading and writing raw
 * bytes. The constructor creates the directory, paths are built from it with the slash operator,
 * and the destructor deletes it, so files in it must be closed and finished with before the object
 * goes out of scope.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace arena::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "arena-store-XXXXXX").string();
        // mkdtemp replaces the X's in this buffer with the unique name, so the path is taken from
        // it only afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the same folder a second time, under its other owner.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    // Files in the folder whose name starts with `prefix`, sorted.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::directory_iterator(_path))
            if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::filesystem::path _path;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace arena::test
