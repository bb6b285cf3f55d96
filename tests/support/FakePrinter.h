#pragma once
// A printer for tests: the print dialog answers from a script, and the
// document is recorded line by line; any step may be told to fail.
#include <string>
#include <vector>

#include "platform/Printer.h"

namespace corvane::test {

class FakePrinter final : public Printer {
public:
    // The dialog's answer: Chosen with `answer`, Cancelled or Failed.
    PrintDialogResult result = PrintDialogResult::Chosen;
    PrintDialogAnswer answer;
    // The call that fails: "Begin", "Line", "NewPage" or "End"; failAtLine:
    // the line (counted from 1 in the document) whose printing fails.
    std::string failing;
    int failAtLine = 0;

    std::vector<PrintDialogRequest> requests;
    std::string fontName;
    int fontPoints = 0;
    // The document as printed so far: each page its lines of cells.
    std::vector<std::vector<std::vector<PrintCell>>> pages;
    int linesPrinted = 0;
    bool begun = false, ended = false, aborted = false;

    PrintDialogResult ShowPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer& chosen) override {
        requests.push_back(request);
        if (result == PrintDialogResult::Chosen) chosen = answer;
        return result;
    }
    bool BeginDocument(const std::string& font, int points) override {
        fontName = font;
        fontPoints = points;
        if (failing == "Begin") return false;
        begun = true;
        pages.assign(1, {});
        return true;
    }
    bool PrintLine(const std::vector<PrintCell>& cells) override {
        ++linesPrinted;
        if (failing == "Line" && linesPrinted == failAtLine) return false;
        pages.back().push_back(cells);
        return true;
    }
    bool NewPage() override {
        if (failing == "NewPage") return false;
        pages.emplace_back();
        return true;
    }
    bool EndDocument() override {
        if (failing == "End") return false;
        ended = true;
        return true;
    }
    void AbortDocument() override { aborted = true; }
};

}  // namespace corvane::test
