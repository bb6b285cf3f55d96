#pragma once
// The system printer with its print dialog. A document is a run of lines of
// text in one font, each text at a column; the program prints it through
// Qt, tests print it to a PDF file or record it.
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// Bits of the print dialog's flags, as the system print dialog numbers them.
constexpr std::uint32_t PrintFlagSelection = 0x1;    // the selection is to print
constexpr std::uint32_t PrintFlagPageNums = 0x2;     // the pages From to To are to print
constexpr std::uint32_t PrintFlagNoSelection = 0x4;  // the dialog offers no selection
constexpr std::uint32_t PrintFlagRangeBits = PrintFlagSelection | PrintFlagPageNums;

struct PrintDialogRequest {
    std::string title;
    // The choice shown first: PrintFlagPageNums the range From to To, else
    // PrintFlagSelection the selection (unless PrintFlagNoSelection), else
    // everything. Bits without a meaning here are handed back as they came.
    std::uint32_t flags = 0;
    int min = 1, max = 1;  // the pages the range may name
    int from = 1, to = 1;  // the range shown first
};

enum class PrintDialogResult { Chosen, Cancelled, Failed };

// What the user chose: the request's flags with the range bits as chosen,
// the range (min <= from <= to <= max) and the number of copies (1 or more).
struct PrintDialogAnswer {
    std::uint32_t flags = 0;
    int from = 1, to = 1;
    int copies = 1;
};

// A text at a column of a printed line. Columns count from 1 in widths of
// the font's average character; the text is printed as stored, each byte
// one character of the Latin-1 set.
struct PrintCell {
    int column = 1;
    std::string text;
    friend bool operator==(const PrintCell&, const PrintCell&) = default;
};

class Printer {
public:
    virtual ~Printer() = default;

    // The print dialog for the printer, the range and the copies. Failed:
    // the dialog could not be shown for this request (a range of no pages,
    // no printer to choose).
    virtual PrintDialogResult ShowPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer& answer) = 0;

    // A document for the printer chosen last, in the named font at `points`
    // size. Every call below returns false when the printer fails; the
    // document then goes no further than AbortDocument.
    virtual bool BeginDocument(const std::string& fontName, int points) = 0;
    // One line below the last (no cells: an empty line). A line that does
    // not fit below the last on the page starts the next page; a line wider
    // than the page is cut at its edge.
    virtual bool PrintLine(const std::vector<PrintCell>& cells) = 0;
    // The next line goes on a new page.
    virtual bool NewPage() = 0;
    // Ends the document and sends it to the printer.
    virtual bool EndDocument() = 0;
    // Discards the document begun: none of it is printed.
    virtual void AbortDocument() = 0;
};

}  // namespace corvane
