#pragma once
// The project's own copies of real dumps, kept in tests/fixtures/.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace corvane::test {

// A voice dumped from a real SY77: mode 8, "GrandPiano", 587 bytes.
constexpr const char* RealSY77Voice = "sy77-grandpiano-mode8.syx";

// Reads tests/fixtures/<name> whole. Meant for ASSERT_TRUE: a fixture that is
// missing or cannot be read fails the test with its path.
inline ::testing::AssertionResult ReadFixture(const std::string& name, std::vector<std::uint8_t>& bytes) {
    const std::string path = std::string(CORVANE_FIXTURES_DIR) + "/" + name;
    std::ifstream f(path, std::ios::binary);
    if (!f) return ::testing::AssertionFailure() << "cannot read the fixture " << path;
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    if (f.bad() || bytes.empty())
        return ::testing::AssertionFailure() << "the fixture " << path << " is empty or unreadable";
    return ::testing::AssertionSuccess();
}

}  // namespace corvane::test
