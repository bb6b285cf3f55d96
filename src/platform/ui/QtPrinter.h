#pragma once
// The Printer seam on QPrinter and QPrintDialog. A document is kept as its
// pages of placed texts until it ends and only then painted on the printer,
// so that a document cut short is discarded whole and never printed in part.
#include <QFont>
#include <QPointF>
#include <QPrinter>
#include <QString>
#include <vector>

#include "platform/Printer.h"

class QFontMetricsF;
class QPrintDialog;
class QWidget;

namespace corvane {

// The font's average character as fonts have long measured it: the widths of
// the lowercase letters and the blank, weighted by how often each occurs in
// a thousand characters of English text. Newer fonts give a plain mean of
// all their glyphs as their own average, which would widen every column.
double AverageCharWidth(const QFontMetricsF& metrics);

class QtPrinter : public Printer {
public:
    // dialogParent: the window the print dialog belongs to.
    explicit QtPrinter(QWidget* dialogParent);
    ~QtPrinter() override = default;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    PrintDialogResult ShowPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer& answer) override;
    bool BeginDocument(const std::string& fontName, int points) override;
    bool PrintLine(const std::vector<PrintCell>& cells) override;
    bool NewPage() override;
    bool EndDocument() override;
    void AbortDocument() override;

    // The printer the dialog chooses and the document goes to.
    QPrinter& Device() { return printer_; }

protected:
    // Runs the dialog that the request has set up: QDialog::Accepted when the
    // user chose to print. A test answers it in the user's place.
    virtual int RunDialog(QPrintDialog& dialog);

private:
    struct PlacedText {
        QPointF baseline;  // in device pixels from the page's printable corner
        QString text;
    };
    using Page = std::vector<PlacedText>;

    QWidget* dialogParent_;
    QPrinter printer_;
    QFont font_;
    double columnWidth_ = 0;  // device pixels
    double lineHeight_ = 0;
    double ascent_ = 0;
    double pageHeight_ = 0;
    double y_ = 0;  // the top of the next line
    std::vector<Page> pages_;
};

}  // namespace corvane
