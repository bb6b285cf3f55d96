/*
 * Keeps the Save dialog from handing back a file pattern. SaveFileDialog shows the dialog again
 * while the answer is a pattern, each time with the request rewritten by WithPatternApplied, which
 * moves to the pattern's folder and picks or appends a filter entry for it.
 */
#include "platform/Ui.h"

#include "platform/Files.h"

namespace corvane {

namespace {

std::string TrimmedBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Keeps the text from the first to the last non-blank, so "  *.syx " gives "*.syx".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "text|patterns|text|patterns": the fields between the bars.
std::vector<std::string> FilterFields(const std::string& filter) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = filter.find('|', start);
        // Where no bar follows, substr takes npos - start as "to the end", so the last field needs
        // no special case: "a|b|" gives "a", "b" and "".
        fields.push_back(filter.substr(start, bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

}  // namespace

FileDialogRequest WithPatternApplied(const FileDialogRequest& request, const std::string& typedPath) {
    FileDialogRequest next = request;
    const std::string title = FileTitleOf(typedPath);
    // The folder is whatever precedes the title in the typed path; when it is empty, initialDir
    // stays as it was.
    const std::string folder = typedPath.substr(0, typedPath.size() - title.size());
    if (!folder.empty()) next.initialDir = folder;
    const std::string pattern = TrimmedBlanks(title);
    next.fileName = pattern;
    // A bar would split the pattern's entry in two.
    if (pattern.find('|') != std::string::npos) return next;
    const std::vector<std::string> fields =
        request.filter.empty() ? std::vector<std::string>() : FilterFields(request.filter);
    // An odd field at the end, a text without its patterns, is left out of the entries.
    const std::size_t entries = fields.size() / 2;
    std::string kept;
    for (std::size_t i = 0; i < entries; ++i) {
        if (fields[2 * i + 1] == pattern) {
            next.filterIndex = static_cast<int>(i) + 1;
            return next;
        }
        kept += fields[2 * i] + "|" + fields[2 * i + 1] + "|";
    }
    // For example, filter "Voices|*.dat" with pattern "*.syx" becomes "Voices|*.dat|*.syx|*.syx",
    // with filterIndex 2.
    next.filter = kept + pattern + "|" + pattern;
    next.filterIndex = static_cast<int>(entries) + 1;
    return next;
}

std::optional<std::string> Ui::SaveFileDialog(const FileDialogRequest& request) {
    FileDialogRequest shown = request;
    for (;;) {
        std::optional<std::string> chosen = ShowSaveFileDialog(shown);
        if (!chosen || !NamesPattern(*chosen)) return chosen;
        shown = WithPatternApplied(shown, *chosen);
    }
}

}  // namespace corvane
