/*
 * Lists a folder's entries through std::filesystem with error codes instead of exceptions, so a
 * folder that can't be read gives an empty or partial list. Entries does the walk, hides dot names
 * and sorts, and a small filter lambda from FilesMatching or Subfolders decides what to keep.
 * PatternMatches splits a ";" list and tries each piece with WildcardMatches. The remaining
 * helpers turn typed text into absolute folders or into a folder and a remainder.
 */
#include "shell/FolderLists.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace corvane {

namespace {

char Lower(char c) {
    // Folds ASCII letters only, with no locale involved.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// One wildcard pattern against the whole name.
bool WildcardMatches(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The last "*" seen, and where in the name it began, are remembered as the point to
            // backtrack to.
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch after a "*", the star takes one more character of the name and
            // matching resumes just after it. For "ab.dat" against "*.dat", "." fails at 'a' and
            // at 'b', then matches from n = 2.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool Hidden(const std::string& name) {
    return name.empty() || name[0] == '.';
}

template <class Keep>
std::vector<std::string> Entries(const std::string& folder, Keep keep) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // Iteration stops at the first error, keeping the names gathered up to then.
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!Hidden(name) && keep(it->path(), name)) names.push_back(name);
    }
    // Sorts by plain byte order, so capitals come before lower-case letters.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

bool PatternMatches(std::string_view name, std::string_view pattern) {
    std::size_t start = 0;
    // The <= lets a trailing ";" yield an empty final piece; empty pieces are skipped. An empty
    // pattern therefore matches nothing.
    while (start <= pattern.size()) {
        const std::size_t end = std::min(pattern.find(';', start), pattern.size());
        const std::string_view one = pattern.substr(start, end - start);
        // "*.*" is taken literally as "everything", even a name with no dot, which WildcardMatches
        // would refuse.
        if (one == "*.*" || (!one.empty() && WildcardMatches(name, one))) return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::string> FilesMatching(const std::string& folder, const std::string& pattern) {
    return Entries(folder, [&pattern](const fs::path& path, const std::string& name) {
        std::error_code ec;
        return fs::is_regular_file(path, ec) && PatternMatches(name, pattern);
    });
}

std::vector<std::string> Subfolders(const std::string& folder) {
    return Entries(folder, [](const fs::path& path, const std::string&) {
        std::error_code ec;
        return fs::is_directory(path, ec);
    });
}

std::vector<std::string> FolderAncestors(const std::string& folder) {
    std::vector<std::string> chain{RootFolder};
    std::string path;
    // relative_path drops any root, so each part is appended after a "/"; a relative "a/b" also
    // gives "/", "/a", "/a/b".
    for (const fs::path& part : fs::path(folder).relative_path()) {
        // A trailing "/" shows up as an empty last part, which adds no entry.
        if (part.empty()) continue;
        path += "/" + part.string();
        chain.push_back(path);
    }
    return chain;
}

std::string ResolveFolder(const std::string& base, const std::string& text) {
    if (text.empty()) return "";
    fs::path path(text);
    if (path.is_relative()) path = fs::path(base) / path;
    // Normalization is purely textual: ".." removes the previous part without following links.
    path = path.lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return "";
    std::string s = path.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

TypedPath SplitTypedPath(const std::string& text) {
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos) return {"", text};
    return {slash == 0 ? std::string(RootFolder) : text.substr(0, slash), text.substr(slash + 1)};
}

}  // namespace corvane
