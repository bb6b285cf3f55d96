#pragma once
// What the file picker of a window lists: the folders above and below a
// folder, the files of a folder that match a pattern, and how a typed text
// splits into a folder and a pattern. A folder's path here is absolute and
// has no trailing "/", the root "/" excepted. There are no drive letters:
// the one drive is the root "/".
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"  // HasWildcard

namespace corvane {

constexpr const char* RootFolder = "/";

// True when the name matches the pattern: one or more wildcard patterns
// separated by ";" ("*.dat;*.syx"), "*" any run of characters, "?" any one,
// letters in either case; "*.*" matches every name.
bool PatternMatches(std::string_view name, std::string_view pattern);

// The plain files of the folder (links to plain files among them) whose
// names match the pattern, hidden files (names beginning with ".") left out,
// sorted by name; empty when the folder cannot be read.
std::vector<std::string> FilesMatching(const std::string& folder, const std::string& pattern);

// The names of the folder's subfolders, hidden ones left out, sorted.
std::vector<std::string> Subfolders(const std::string& folder);

// The folder and every folder above it, the root first: "/a/b" gives "/",
// "/a", "/a/b".
std::vector<std::string> FolderAncestors(const std::string& folder);

// The folder named by `text`, taken from `base` when it is relative, without
// "." and ".." and a trailing "/"; "" when it names no folder that exists.
std::string ResolveFolder(const std::string& base, const std::string& text);

// A typed text split at its last "/": the folder before it (the root "/"
// when the text begins with its only "/") and what follows it.
struct TypedPath {
    std::string folder;
    std::string rest;
};
TypedPath SplitTypedPath(const std::string& text);

}  // namespace corvane
