// Printing the voice list through the program's wiring and the Qt printer,
// the print dialog answered in the user's place and the document printed to
// a PDF file, which pdftotext reads back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <algorithm>
#include <functional>

#include "DialogDriver.h"
#include "ShellFixture.h"
#include "platform/Wiring.h"
#include "platform/ui/QtPrinter.h"
#include "shell/VoiceList.h"
#include "shell/VoiceListPrint.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Voice_List.h"
#include "shell/ui/WindowRegistry.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::AnswerNextBox;

// The Qt printer with its dialog answered by the test: the document goes to
// a PDF file on A4 paper; `choose` plays the user's choices on the printer.
class PdfPrinter final : public QtPrinter {
public:
    explicit PdfPrinter(QString path) : QtPrinter(nullptr), path_(std::move(path)) {}

    bool cancel = false;
    std::function<void(QPrinter&)> choose;
    int dialogs = 0;
    // The dialog as it was shown.
    QString title;
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    QAbstractPrintDialog::PrintRange range = QAbstractPrintDialog::AllPages;
    bool selectionOffered = true;

protected:
    int RunDialog(QPrintDialog& dialog) override {
        ++dialogs;
        title = dialog.windowTitle();
        minPage = dialog.minPage();
        maxPage = dialog.maxPage();
        fromPage = dialog.fromPage();
        toPage = dialog.toPage();
        range = dialog.printRange();
        selectionOffered = dialog.testOption(QAbstractPrintDialog::PrintSelection);
        if (cancel) return QDialog::Rejected;
        Device().setOutputFormat(QPrinter::PdfFormat);
        Device().setOutputFileName(path_);
        Device().setPageSize(QPageSize(QPageSize::A4));
        if (choose) choose(Device());
        return QDialog::Accepted;
    }

private:
    QString path_;
};

class VoiceListPrintTest : public test::LoadedShellTest {
protected:
    void SetUp() override {
        LoadedShellTest::SetUp();
        printer = std::make_unique<PdfPrinter>(QString::fromStdString(PdfPath()));
        Sys().printer = printer.get();
    }
    void TearDown() override {
        Sys().printer = nullptr;
        LoadedShellTest::TearDown();
    }

    std::string PdfPath() { return dir.path() + "list.pdf"; }
    // Opens a set of n voices, as File, Open does, showing page 1.
    void Open(int n) {
        Midi().MidiOutputOn = 0;
        dir.Write(WorkingCopyName, test::BuildMixedSet(1, n));
        VoiceSet().FileSynthType = 1;
        ASSERT_EQ(BuildVoiceIndex(WorkingCopyPath(), 1), n);
        ProgramGlobals().CurrentFileTitle = "MIXED.DAT";
        ProgramGlobals().CurrentFileDir = dir.path();
        RefreshVoiceList(1, 1, EditOpFileOpened);
        ASSERT_NE(list(), nullptr);
    }
    Voice_List* list() { return w().Windows().WindowAs<Voice_List>(VoiceListName); }
    // The PDF's text as pdftotext lays it out, each run of blanks made one;
    // pages end with a form feed.
    QString PdfText() {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty()) return {};
        QProcess run;
        run.start(pdftotext, {"-layout", QString::fromStdString(PdfPath()), "-"});
        EXPECT_TRUE(run.waitForFinished(30000));
        return QString::fromLatin1(run.readAllStandardOutput()).replace(QRegularExpression(" +"), " ");
    }
    bool HavePdfToText() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }
    bool HavePdfToPpm() { return !QStandardPaths::findExecutable("pdftoppm").isEmpty(); }
    // The boxes of the PDF's words in points from the page's top left corner,
    // page by page, as pdftotext places them (also where nothing shows).
    std::vector<std::vector<QRectF>> PdfWordBoxes() {
        QProcess run;
        run.start(QStandardPaths::findExecutable("pdftotext"), {"-bbox", QString::fromStdString(PdfPath()), "-"});
        EXPECT_TRUE(run.waitForFinished(30000));
        const QString html = QString::fromUtf8(run.readAllStandardOutput());
        const QRegularExpression tag(
            R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)")re");
        std::vector<std::vector<QRectF>> pages;
        for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
            if (m.captured(1).isEmpty()) {
                pages.emplace_back();
            } else if (!pages.empty()) {
                pages.back().push_back(QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                              QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
            }
        }
        return pages;
    }
    // The PDF's pages as pdftoppm draws them, in grey at `dpi` dots an inch.
    std::vector<QImage> PdfPages(int dpi) {
        const QString prefix = QString::fromStdString(dir.path() + "page");
        EXPECT_EQ(QProcess::execute(QStandardPaths::findExecutable("pdftoppm"),
                                    {"-r", QString::number(dpi), "-gray", QString::fromStdString(PdfPath()), prefix}),
                  0);
        std::vector<QImage> pages;
        const QDir folder(QString::fromStdString(dir.path()));
        for (const QString& file : folder.entryList({"page-*.pgm"}, QDir::Files, QDir::Name)) {
            pages.emplace_back(folder.filePath(file));
            QFile::remove(folder.filePath(file));
        }
        return pages;
    }
    // Every voice name of the open set, its trailing blanks cut.
    std::vector<QString> Names() {
        std::vector<QString> names;
        for (int v = 1; v <= VoiceSet().VoiceCount(); ++v)
            names.push_back(QString::fromStdString(TrimmedRight(VoiceSet().VoiceNames[static_cast<std::size_t>(v)])));
        return names;
    }
    QString status() { return w().StatusLine()->text(); }

    std::unique_ptr<PdfPrinter> printer;
};

#define REQUIRE_PDFTOTEXT() \
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed"
#define REQUIRE_PDFTOPPM() \
    if (!HavePdfToPpm()) GTEST_SKIP() << "pdftoppm (Debian package poppler-utils) is not installed"

TEST_F(VoiceListPrintTest, TheDialogOffersEverySetFromThePageShown) {
    Open(200);
    list()->HScroll1->setValue(2);
    printer->cancel = true;
    ProgramWiring().Print_Voice_List();
    EXPECT_EQ(printer->title, "Print Voices");
    EXPECT_EQ(printer->minPage, 1);
    EXPECT_EQ(printer->maxPage, 4);
    EXPECT_EQ(printer->fromPage, 2);
    EXPECT_EQ(printer->toPage, 2);
    EXPECT_EQ(printer->range, QAbstractPrintDialog::PageRange);
    EXPECT_FALSE(printer->selectionOffered);
}

TEST_F(VoiceListPrintTest, TheRangeShownPrintsTheSetOfThePage) {
    REQUIRE_PDFTOTEXT();
    Open(200);
    list()->HScroll1->setValue(2);
    ProgramWiring().Print_Voice_List();
    const QString text = PdfText();
    EXPECT_TRUE(text.contains("Voice Set 2")) << text.toStdString();
    EXPECT_FALSE(text.contains("Voice Set 1"));
    EXPECT_FALSE(text.contains("Voice Set 3"));
}

TEST_F(VoiceListPrintTest, ThePdfHoldsTheTitleBothSetsTheBanksAndEveryName) {
    REQUIRE_PDFTOTEXT();
    Open(128);
    clock.dateAndTime = 1700000000;
    printer->choose = [](QPrinter& p) { p.setPrintRange(QPrinter::AllPages); };
    const QString kept = status();
    ProgramWiring().Print_Voice_List();
    EXPECT_EQ(status(), kept);
    const QString text = PdfText();
    EXPECT_TRUE(text.contains(QString::fromStdString("Voice listing for MIXED.DAT at " + ListingDateTime(1700000000))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Voice Set 1 Voice Set 2")));
    EXPECT_TRUE(text.contains("BANK A BANK B BANK C BANK D BANK A BANK B BANK C BANK D"));
    for (const QString& name : Names()) EXPECT_TRUE(text.contains(name)) << name.toStdString();
    // A row: voices 1, 17, 33, 49, then set 2's 65, 81, 97, 113.
    const std::vector<QString> names = Names();
    EXPECT_TRUE(text.contains(names[0] + " " + names[16] + " " + names[32] + " " + names[48] + " " + names[64] + " " +
                              names[80] + " " + names[96] + " " + names[112]));
    EXPECT_EQ(text.count('\f'), 1) << "one page";
}

TEST_F(VoiceListPrintTest, WithTenSetsTheNinthBeginsAPageAndNoEmptyPageFollows) {
    REQUIRE_PDFTOTEXT();
    Open(640);
    printer->choose = [](QPrinter& p) { p.setPrintRange(QPrinter::AllPages); };
    ProgramWiring().Print_Voice_List();
    const QStringList pages = PdfText().split('\f');
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages.back().trimmed().isEmpty()) << "the text after the last page's form feed";
    // Sets 1-8 are longer than a page: they go on to the next, then set 9
    // begins a page of its own, the last.
    EXPECT_TRUE(pages[0].trimmed().startsWith("Voice listing for MIXED.DAT"));
    EXPECT_TRUE(pages[pages.size() - 2].trimmed().startsWith("Voice Set 9 Voice Set 10"))
        << pages[pages.size() - 2].toStdString();
    EXPECT_TRUE(pages[pages.size() - 3].contains("Voice Set 7 Voice Set 8") ||
                pages[pages.size() - 3].contains(Names()[511]));
}

TEST_F(VoiceListPrintTest, TwoCopiesPrintTheListingTwiceEachWithItsTitle) {
    REQUIRE_PDFTOTEXT();
    Open(50);
    printer->choose = [](QPrinter& p) { p.setCopyCount(2); };
    ProgramWiring().Print_Voice_List();
    const QString text = PdfText();
    EXPECT_EQ(text.count("Voice listing for MIXED.DAT"), 2);
    EXPECT_EQ(text.count('\f'), 2);
    EXPECT_EQ(printer->Device().copyCount(), 1) << "the printer makes no copies of its own";
}

// The listing stays within the page's printable area, whatever margins the
// user chooses: on every page the margins stay blank, and every line of text
// stands within the printable area's height, where it shows. A line wider
// than the area is cut at its edge; a group longer than a page goes on to
// the next.
TEST_F(VoiceListPrintTest, NothingIsDrawnOutsideThePrintableArea) {
    REQUIRE_PDFTOTEXT();
    REQUIRE_PDFTOPPM();
    struct Case {
        const char* what;
        QMarginsF margins;  // mm: left, top, right, bottom
    };
    const Case cases[] = {
        {"the printer's own margins", {}},
        {"deep margins above and below", {10, 50, 10, 50}},
        {"wide margins left and right, narrower than a line", {40, 10, 40, 10}},
    };
    Open(640);
    constexpr int Dpi = 36;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printer->choose = [&c](QPrinter& p) {
            p.setPrintRange(QPrinter::AllPages);
            if (!c.margins.isNull()) p.setPageMargins(c.margins, QPageLayout::Millimeter);
        };
        ProgramWiring().Print_Voice_List();
        const QRectF printable = printer->Device().pageLayout().paintRect(QPageLayout::Point);

        const std::vector<std::vector<QRectF>> words = PdfWordBoxes();
        ASSERT_GE(words.size(), 2u) << "the listing of ten sets takes pages";
        // Left, top and bottom (a line is cut on the right).
        const QRectF placeable = printable.adjusted(-0.5, -0.5, 1e6, 0.5);
        for (std::size_t page = 0; page < words.size(); ++page) {
            const auto placedOutside = std::count_if(words[page].begin(), words[page].end(),
                                                     [&](const QRectF& word) { return !placeable.contains(word); });
            EXPECT_EQ(placedOutside, 0) << "page " << page + 1 << ": words placed outside the printable area (left "
                                        << printable.left() << ", top " << printable.top() << ", bottom "
                                        << printable.bottom() << " points)";
        }

        // The printable area in the page's pixels, a pixel wider all round
        // for the smoothing of the letters at its edges.
        const double scale = Dpi / 72.0;
        const QRect inside =
            QRectF(printable.topLeft() * scale, printable.size() * scale).toAlignedRect().adjusted(-1, -1, 1, 1);
        const std::vector<QImage> pages = PdfPages(Dpi);
        ASSERT_EQ(pages.size(), words.size());
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const QImage& image = pages[page];
            int inked = 0, outside = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) == 255) continue;
                    ++inked;
                    if (!inside.contains(x, y)) ++outside;
                }
            EXPECT_GT(inked, 0) << "page " << page + 1 << " is blank";
            EXPECT_EQ(outside, 0) << "page " << page + 1 << ": pixels drawn in the margins";
        }
    }
}

TEST_F(VoiceListPrintTest, CancelPrintsNothingAndLeavesTheStatus) {
    Open(64);
    printer->cancel = true;
    const QString kept = status();
    ProgramWiring().Print_Voice_List();
    EXPECT_EQ(printer->dialogs, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PdfPath())));
    EXPECT_EQ(status(), kept);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(VoiceListPrintTest, APrinterFailureIsShownAndTheStatusPutBack) {
    Open(64);
    printer->choose = [this](QPrinter& p) {
        p.setOutputFileName(QString::fromStdString(dir.path() + "none/list.pdf"));
    };
    const QString kept = status();
    QString shown;
    AnswerNextBox(QMessageBox::Ok, &shown);
    ProgramWiring().Print_Voice_List();
    EXPECT_EQ(shown, "An error occured whilst printing");
    EXPECT_EQ(status(), kept);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// In the print dialog, the last printer (the file) chosen with a key: the
// box of the file's name, or null when the dialog has no such printer.
QLineEdit* FileNameBoxOfFilePrinter(QPrintDialog* dialog) {
    auto* printers = dialog->findChild<QComboBox*>("printers");
    auto* name = dialog->findChild<QLineEdit*>("filename");
    if (!printers || !name) return nullptr;
    printers->setFocus();
    QTest::keyClick(printers, Qt::Key_End);
    return name->isEnabled() ? name : nullptr;
}

// The real print dialog, printing to a file: a name with "*" or "?" is no
// file; the dialog stays open until a name is given, and only that is written.
TEST_F(VoiceListPrintTest, PrintingToAFileNamedByAPatternKeepsTheDialogOpen) {
    Open(64);
    QtPrinter real(&w());
    Sys().printer = &real;
    // Only "/" separates folders: before a "\\" a wildcard is in the file's
    // own name.
    const char* const patterns[] = {"*.pdf", "x*\\y.pdf", "?\\a.pdf", "*.p\\d0f"};
    std::string typed;
    bool seen = false, openAfterPattern = false, patternWritten = true;
    test::DialogDriver driver([&] {
        auto* dialog = test::ShownDialog<QPrintDialog>();
        QLineEdit* name = dialog ? FileNameBoxOfFilePrinter(dialog) : nullptr;
        if (!name) return false;
        seen = true;

        auto type = [name](const std::string& text) {
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QString::fromStdString(text));
            QTest::keyClick(name, Qt::Key_Return);
        };
        for (const char* pattern : patterns) {
            typed = pattern;
            type(dir.path() + pattern);
            openAfterPattern = dialog->isVisible();
            patternWritten = QFile::exists(QString::fromStdString(dir.path() + pattern));
            if (!openAfterPattern) return false;
        }
        type(PdfPath());
        return true;
    });
    ProgramWiring().Print_Voice_List();
    Sys().printer = printer.get();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(openAfterPattern) << typed << " closed the dialog";
    EXPECT_FALSE(patternWritten);
    for (const char* pattern : patterns)
        EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.path() + pattern))) << pattern;
    EXPECT_TRUE(QFile::exists(QString::fromStdString(PdfPath())));
    if (HavePdfToText()) {
        EXPECT_TRUE(PdfText().contains(Names()[0]));
    }
}

// Only the name after the last "/" can be a pattern: printing to a file
// whose folder's name holds "*" or "?" closes the dialog and writes the
// file there.
TEST_F(VoiceListPrintTest, PrintingToAFileInAFolderWhoseNameHoldsAWildcardWritesIt) {
    Open(64);
    const char* const folders[] = {"a*b", "q?", "x*/y?z"};
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        const std::string path = dir.path() + folder + "/list.pdf";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.path() + folder)));
        QtPrinter real(&w());
        Sys().printer = &real;
        bool seen = false, closed = false;
        test::DialogDriver driver([&] {
            auto* dialog = test::ShownDialog<QPrintDialog>();
            QLineEdit* name = dialog ? FileNameBoxOfFilePrinter(dialog) : nullptr;
            if (!name) return false;
            seen = true;
            // Put in whole: typed key by key, the folders open the box's
            // list of completions, which would take the Return.
            name->setFocus();
            name->setText(QString::fromStdString(path));
            QTest::keyClick(name, Qt::Key_Return);
            closed = !dialog->isVisible();
            return false;  // no dialog comes after this one: any other is cancelled
        });
        ProgramWiring().Print_Voice_List();
        Sys().printer = printer.get();
        ASSERT_TRUE(seen);
        EXPECT_TRUE(closed) << "the name was taken for a pattern";
        EXPECT_GT(QFile(QString::fromStdString(path)).size(), 0) << "the list printed to " << path;
    }
}

TEST(QtPrinterDialog, ARangeOfNoPagesCannotBeShown) {
    // A set of no voices has no sets to offer.
    PdfPrinter printer("unused.pdf");
    PrintDialogAnswer answer;
    EXPECT_EQ(printer.ShowPrintDialog({"Print Voices", 0x20007, 1, 0, 1, 1}, answer), PrintDialogResult::Failed);
    EXPECT_EQ(printer.dialogs, 0);
}

TEST(QtPrinterDialog, TheAnswerCarriesTheRangeAndCopiesChosen) {
    struct Case {
        const char* what;
        std::function<void(QPrinter&)> choose;
        PrintDialogAnswer expected;
    };
    const Case cases[] = {
        {"the range shown", {}, {0x20006, 2, 2, 1}},
        {"all", [](QPrinter& p) { p.setPrintRange(QPrinter::AllPages); }, {0x20004, 2, 2, 1}},
        {"pages 1 to 3, 3 copies",
         [](QPrinter& p) {
             p.setFromTo(1, 3);
             p.setCopyCount(3);
         },
         {0x20006, 1, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PdfPrinter printer("unused.pdf");
        printer.choose = c.choose;
        PrintDialogAnswer answer;
        ASSERT_EQ(printer.ShowPrintDialog({"Print Voices", 0x20007, 1, 4, 2, 2}, answer), PrintDialogResult::Chosen);
        EXPECT_EQ(answer.flags, c.expected.flags);
        EXPECT_EQ(answer.from, c.expected.from);
        EXPECT_EQ(answer.to, c.expected.to);
        EXPECT_EQ(answer.copies, c.expected.copies);
    }
}

TEST(QtPrinterFont, TheAverageCharacterIsTheClassicWeightedOne) {
    // A fixed-pitch font's average is its one width; a proportional font's
    // lies between its narrowest and widest lowercase letters.
    const QFontMetricsF fixed(QFont("DejaVu Sans Mono", 10));
    EXPECT_NEAR(AverageCharWidth(fixed), fixed.horizontalAdvance('x'), 0.01);
    const QFontMetricsF proportional(QFont("Arial", 10));
    EXPECT_GT(AverageCharWidth(proportional), proportional.horizontalAdvance('i'));
    EXPECT_LT(AverageCharWidth(proportional), proportional.horizontalAdvance('m'));
}

}  // namespace
}  // namespace corvane
