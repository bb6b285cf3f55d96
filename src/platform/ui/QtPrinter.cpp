/*
 * Puts the printer interface on QPrinter: ShowPrintDialog sets up and runs the print dialog and
 * turns its choices back into flags, a page range and a copy count. BeginDocument measures the
 * font and printable page, PrintLine and NewPage collect placed texts into pages held in memory,
 * and EndDocument paints every page at once while AbortDocument drops them. PrintLine and NewPage
 * refuse while no page is held, as after EndDocument or AbortDocument.
 */
#include "platform/ui/QtPrinter.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <algorithm>
#include <array>

#include "platform/Files.h"
#include "platform/ui/Latin1.h"

namespace corvane {

namespace {

// How often each lowercase letter a-z, then the blank, occurs in a thousand
// characters of English text.
constexpr std::array<int, 27> AverageCharWeights{64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                                 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
constexpr double AverageCharWeightTotal = 1000.0;

// Page numbers win over a selection, and a selection counts only while PrintFlagNoSelection is
// clear: with both selection flags set the dialog opens on all pages.
QAbstractPrintDialog::PrintRange RangeOfFlags(std::uint32_t flags) {
    if (flags & PrintFlagPageNums) return QAbstractPrintDialog::PageRange;
    if ((flags & PrintFlagSelection) && !(flags & PrintFlagNoSelection)) return QAbstractPrintDialog::Selection;
    return QAbstractPrintDialog::AllPages;
}

// All pages, or any other range, maps to no range flag.
std::uint32_t FlagsOfRange(QPrinter::PrintRange range) {
    switch (range) {
        case QPrinter::PageRange: return PrintFlagPageNums;
        case QPrinter::Selection: return PrintFlagSelection;
        default: return 0;
    }
}

// The print dialog. A name with "*" or "?" is a pattern, never the file to
// print to: the dialog stays open with the name ready to be typed over.
class PrintDialog final : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    // Turning the click away leaves the dialog open, so exec() has not yet returned to
    // ShowPrintDialog.
    void accept() override {
        // The output file's box, enabled while printing to a file.
        auto* name = findChild<QLineEdit*>("filename");
        if (name && name->isEnabled() && NamesPattern(name->text().toStdString())) {
            name->setFocus();
            name->selectAll();
            return;
        }
        QPrintDialog::accept();
    }
};

}  // namespace

// The loop stops one short of the table's end, covering a to z; the blank's weight, the last
// entry, is added after it. Dividing by the weights' total gives the weighted mean width.
double AverageCharWidth(const QFontMetricsF& metrics) {
    double sum = 0;
    for (std::size_t i = 0; i + 1 < AverageCharWeights.size(); ++i)
        sum += AverageCharWeights[i] * metrics.horizontalAdvance(QChar(static_cast<char16_t>(u'a' + i)));
    sum += AverageCharWeights.back() * metrics.horizontalAdvance(QChar(u' '));
    return sum / AverageCharWeightTotal;
}

QtPrinter::QtPrinter(QWidget* dialogParent) : dialogParent_(dialogParent), printer_(QPrinter::HighResolution) {
    printer_.setPageOrientation(QPageLayout::Portrait);
}

int QtPrinter::RunDialog(QPrintDialog& dialog) {
    return dialog.exec();
}

PrintDialogResult QtPrinter::ShowPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer& answer) {
    // An empty bound range fails before any dialog opens.
    if (request.max < request.min) return PrintDialogResult::Failed;
    // With min 1, max 10, from 0 and to 20, the dialog opens on pages 1 to 10; to is never below
    // from.
    const int from = std::clamp(request.from, request.min, request.max);
    const int to = std::clamp(request.to, from, request.max);
    // Each copy is printed as a document of its own: the printer makes one.
    printer_.setCopyCount(1);

    PrintDialog dialog(&printer_, dialogParent_);
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(request.flags & PrintFlagNoSelection));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(request.min, request.max);
    dialog.setFromTo(from, to);
    dialog.setPrintRange(RangeOfFlags(request.flags));
    if (RunDialog(dialog) != QDialog::Accepted) return PrintDialogResult::Cancelled;

    // The request's flags other than the range bits come back unchanged, the range bits as the
    // dialog left them.
    answer.flags = (request.flags & ~PrintFlagRangeBits) | FlagsOfRange(printer_.printRange());
    // A range of several pieces ("1-2,5") counts from its first page to its
    // last; none given (page 0) leaves the range shown first.
    answer.from = printer_.fromPage() == 0 ? from : std::clamp(printer_.fromPage(), request.min, request.max);
    answer.to = printer_.fromPage() == 0 ? to : std::clamp(printer_.toPage(), answer.from, request.max);
    // A zero or negative count still gives one copy; the device is set back to one copy
    // afterwards.
    answer.copies = std::max(1, printer_.copyCount());
    printer_.setCopyCount(1);
    return PrintDialogResult::Chosen;
}

bool QtPrinter::BeginDocument(const std::string& fontName, int points) {
    pages_.assign(1, Page{});
    y_ = 0;
    if (!printer_.isValid()) return false;
    // The font is bound to the printer, so its metrics and the values below are in device pixels.
    font_ = QFont(QFont(QString::fromStdString(fontName), points), &printer_);
    const QFontMetricsF metrics(font_, &printer_);
    columnWidth_ = AverageCharWidth(metrics);
    lineHeight_ = metrics.lineSpacing();
    ascent_ = metrics.ascent();
    pageHeight_ = printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
    return true;
}

bool QtPrinter::PrintLine(const std::vector<PrintCell>& cells) {
    if (pages_.empty()) return false;
    // Only a line that is not the first on its page starts a new one, so a line taller than the
    // page still goes on an empty page instead of opening page after page.
    if (y_ > 0 && y_ + lineHeight_ > pageHeight_) NewPage();
    for (const PrintCell& cell : cells) {
        // Columns count from 1, so column 1 starts at the printable area's left edge.
        const QPointF baseline((cell.column - 1) * columnWidth_, y_ + ascent_);
        pages_.back().push_back(
            {baseline, Latin1(cell.text)});
    }
    y_ += lineHeight_;
    return true;
}

bool QtPrinter::NewPage() {
    if (pages_.empty()) return false;
    pages_.emplace_back();
    y_ = 0;
    return true;
}

bool QtPrinter::EndDocument() {
    // Moving the pages out leaves nothing held, whatever the painting's outcome.
    const std::vector<Page> pages = std::move(pages_);
    pages_.clear();
    if (pages.empty()) return false;
    QPainter painter;
    if (!painter.begin(&printer_)) return false;
    const QRectF printable(QPointF(0, 0), printer_.pageLayout().paintRectPixels(printer_.resolution()).size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // A new page is asked for between pages, never before the first; a refusal aborts the
        // whole job.
        if (i > 0 && !printer_.newPage()) {
            printer_.abort();
            painter.end();
            return false;
        }
        painter.setFont(font_);
        // The clip keeps text from running past the printable area.
        painter.setClipRect(printable);
        for (const PlacedText& placed : pages[i]) painter.drawText(placed.baseline, placed.text);
    }
    const bool ended = painter.end();
    // Success needs both the painter to end and the printer to report no error.
    return ended && printer_.printerState() != QPrinter::Error;
}

void QtPrinter::AbortDocument() {
    pages_.clear();
    y_ = 0;
}

}  // namespace corvane
