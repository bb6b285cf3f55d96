/*
 * Makes a randomly named folder under the system temporary folder, removes it with its contents on
 * destruction, and writes, reads and checks whole files in it by name.
 */
#include "support/TempDir.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace corvane::test {

TempDir::TempDir() {
    std::random_device rd;
    // create_directory returns false when the name is already taken, so up to 100 random names are
    // tried before the constructor throws.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("corvane-test-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            // With the trailing "/", File can append a name directly.
            path_ = p.string() + "/";
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing.
    fs::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream f(File(name), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> TempDir::Read(const std::string& name) const {
    std::ifstream f(File(name), std::ios::binary);
    // Reads to the end of the file; a file that cannot be opened gives an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bool TempDir::Exists(const std::string& name) const {
    return fs::exists(File(name));
}

}  // namespace corvane::test
