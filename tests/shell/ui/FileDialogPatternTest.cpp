// The program's Save dialog as the user types into it: a name with "*" or
// "?" filters the list and the dialog stays open; it never names a file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "DataFiles.h"
#include "DialogDriver.h"
#include "ShellFixture.h"
#include "platform/Files.h"
#include "shell/MainMenus.h"
#include "shell/VoiceList.h"
#include "shell/ui/MainWindowUi.h"
#include "shell/ui/WindowRegistry.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

QFileDialog* ShownDialog() {
    return test::ShownDialog<QFileDialog>();
}

QLineEdit* NameBox(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>("fileNameEdit");
}

// The files the dialog's list shows (folders left out).
std::set<std::string> Listed(QFileDialog* dialog) {
    std::set<std::string> names;
    auto* view = dialog->findChild<QListView*>("listView");
    if (!view || !view->model()) return names;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        const fs::path path = dialog->directory().filePath(index.data().toString()).toStdString();
        if ((model->flags(index) & Qt::ItemIsEnabled) && !fs::is_directory(path))
            names.insert(index.data().toString().toStdString());
    }
    return names;
}

// Waits until the list shows exactly these files; true when it did.
bool Lists(QFileDialog* dialog, const std::set<std::string>& names) {
    return QTest::qWaitFor([&] { return Listed(dialog) == names; }, test::DialogWaitMs);
}

void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

void Put(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "x";
}

// A Save dialog in the folder, offering "b.dat", with the filter entry
// chosen: 1 the voice files, 2 all files.
FileDialogRequest SaveRequestFor(const std::string& folder, int filterIndex) {
    return {.title = "Save",
            .filter = "SY voice files (*.dat)|*.dat|All Files (*.*)|*.*",
            .filterIndex = filterIndex,
            .initialDir = folder,
            .fileName = "b.dat"};
}

class FileDialogPatternTest : public test::LoadedShellTest {
protected:
    void SetUp() override {
        LoadedShellTest::SetUp();
        ASSERT_TRUE(WriteProgramDataFiles(dir.path()));
        QApplication::setActiveWindow(&w());
    }
    QAction* Item(int index) { return w().MenuAction(MainMenuArray::file_menu, index); }
    QString VoiceListCaption() {
        QWidget* list = w().Windows().Window(VoiceListName);
        return list ? list->windowTitle() : QString();
    }
};

// File, New, a change, File, Save As...: Enter on the offered name, then a
// pattern of another kind, then a name.
TEST_F(FileDialogPatternTest, SaveAsTakesTheOfferedPatternAsAFilterAndSavesOnlyARealName) {
    QString question;
    test::AnswerNextBox(QMessageBox::No, &question);  // no synthesizer: the new SY99 set stays SY99
    Item(FileNewItem)->trigger();
    ASSERT_EQ(ProgramGlobals().CurrentFileTitle, "SY99NEW.DAT");
    VoiceSet().FileChanged = -1;
    const std::string folder = ProgramGlobals().CurrentFileDir;
    Put(folder + "a.syx");
    const std::set<std::string> before = FilesIn(folder);
    const QString mainCaption = w().windowTitle();
    const QString listCaption = VoiceListCaption();
    ASSERT_FALSE(listCaption.isEmpty());

    bool seen = false;
    QString offered, filterAfterEnter, filterAfterSyx, nameAfterSyx;
    bool openAfterEnter = false, openAfterSyx = false, syxListed = false;
    std::set<std::string> filesAfterEnter, filesAfterSyx;
    QString captionAfterEnter;
    test::DialogDriver driver([&] {
        QFileDialog* dialog = ShownDialog();
        QLineEdit* name = dialog ? NameBox(dialog) : nullptr;
        if (!name) return false;
        seen = true;
        offered = name->text();

        QTest::keyClick(name, Qt::Key_Return);
        QApplication::processEvents();
        openAfterEnter = dialog->isVisible();
        filterAfterEnter = dialog->selectedNameFilter();
        filesAfterEnter = FilesIn(folder);
        captionAfterEnter = VoiceListCaption();
        if (!openAfterEnter) return false;

        Type(name, "*.syx");
        openAfterSyx = dialog->isVisible();
        if (!openAfterSyx) return false;
        filterAfterSyx = dialog->selectedNameFilter();
        nameAfterSyx = name->text();
        syxListed = Lists(dialog, {"a.syx"});
        filesAfterSyx = FilesIn(folder);

        Type(name, "mine.dat");
        return true;
    });
    // File, Save As... from the open menu.
    QMenu* file = w().Menu(MainMenuArray::Main_Menu, 0);
    file->popup(QPoint(10, 10));
    QTest::keyClick(file, Qt::Key_S);
    ASSERT_TRUE(seen);

    // The dialog puts its filter's extension on the offered "*.DAT".
    EXPECT_EQ(offered.toStdString(), "*.dat");
    EXPECT_TRUE(openAfterEnter) << "Enter on a pattern closed the dialog";
    EXPECT_EQ(filterAfterEnter.toStdString(), "SY voice files (*.dat)");
    EXPECT_EQ(filesAfterEnter, before);
    EXPECT_EQ(captionAfterEnter.toStdString(), listCaption.toStdString());
    EXPECT_TRUE(openAfterSyx);
    EXPECT_EQ(filterAfterSyx.toStdString(), "*.syx");
    EXPECT_EQ(nameAfterSyx.toStdString(), "*.syx");
    EXPECT_TRUE(syxListed) << "the list shows only what the pattern names";
    EXPECT_EQ(filesAfterSyx, before);

    // The name saves the set, and only it is written.
    std::set<std::string> expected = before;
    expected.insert("mine.dat");
    EXPECT_EQ(FilesIn(folder), expected);
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "mine.dat");
    std::error_code error;
    EXPECT_EQ(fs::file_size(folder + "mine.dat", error), fs::file_size(WorkingCopyPath()));
    EXPECT_NE(VoiceListCaption(), listCaption);
    EXPECT_TRUE(VoiceListCaption().contains("mine.dat")) << VoiceListCaption().toStdString();
    EXPECT_EQ(w().windowTitle().toStdString(), mainCaption.toStdString());
}

// Only the name after the last "/" can be a pattern: a "*" or "?" in a
// folder's name belongs to the folder. File, Save As... in such a folder,
// or to a path through such folders, writes the set under the name typed.
TEST_F(FileDialogPatternTest, SaveAsWritesARealNameInAFolderWhoseNameHoldsAWildcard) {
    test::TempDir root;
    struct Case {
        const char* what;
        std::string shownIn;  // the folder the dialog opens in
        std::string typed;
        std::string written;
    };
    const Case cases[] = {
        {"the name alone in a folder named with *", root.File("Sets*/"), "mine.dat", root.File("Sets*/mine.dat")},
        {"the name alone in a folder named with ?", root.File("Set?/"), "mine.dat", root.File("Set?/mine.dat")},
        {"a path through folders named with both", root.File("Sets*/"), root.File("a?b/c*d/other.dat"),
         root.File("a?b/c*d/other.dat")},
    };
    for (const char* folder : {"Sets*", "Set?", "a?b/c*d"}) fs::create_directories(root.File(folder));

    QString question;
    test::AnswerNextBox(QMessageBox::No, &question);  // no synthesizer: the new SY99 set stays SY99
    Item(FileNewItem)->trigger();
    ASSERT_EQ(ProgramGlobals().CurrentFileTitle, "SY99NEW.DAT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceSet().FileChanged = -1;
        ProgramGlobals().CurrentFileDir = c.shownIn;
        bool seen = false, closed = false;
        std::string shownFolder;
        test::DialogDriver driver([&] {
            QFileDialog* dialog = ShownDialog();
            QLineEdit* name = dialog ? NameBox(dialog) : nullptr;
            if (!name) return false;
            seen = true;
            shownFolder = dialog->directory().absolutePath().toStdString() + "/";
            const QString typed = QString::fromStdString(c.typed);
            if (typed.contains('/')) {
                // Put in whole: typed key by key, a path opens the box's
                // list of completions, which would take the Return.
                name->setText(typed);
                QTest::keyClick(name, Qt::Key_Return);
            } else {
                Type(name, typed);
            }
            QApplication::processEvents();
            closed = !dialog->isVisible();
            return false;  // no dialog comes after this one: any other is cancelled
        });
        QMenu* file = w().Menu(MainMenuArray::Main_Menu, 0);
        file->popup(QPoint(10, 10));
        QTest::keyClick(file, Qt::Key_S);
        ASSERT_TRUE(seen);
        EXPECT_EQ(shownFolder, c.shownIn);
        EXPECT_TRUE(closed) << "the name was taken for a pattern";
        std::error_code error;
        EXPECT_TRUE(fs::exists(c.written, error));
        EXPECT_EQ(fs::file_size(c.written, error), fs::file_size(WorkingCopyPath()));
        EXPECT_EQ(ProgramGlobals().CurrentFileTitle, FileTitleOf(c.written));
        EXPECT_EQ(ProgramGlobals().CurrentFileDir + ProgramGlobals().CurrentFileTitle, c.written);
        EXPECT_TRUE(VoiceListCaption().contains(QString::fromStdString(FileTitleOf(c.written))))
            << VoiceListCaption().toStdString();
    }
}

// A typed pattern may name a folder too: the dialog opens the folder, and a
// pattern that one of its entries lists selects that entry. The name box
// holds the pattern alone, selected: the name typed next replaces it.
TEST_F(FileDialogPatternTest, APatternWithAFolderOpensItAndSelectsTheEntryThatListsIt) {
    test::TempDir folder;
    fs::create_directory(folder.File("sub"));
    for (const char* file : {"b.dat", "c.syx", "sub/d.syx", "sub/e.dat"}) Put(folder.File(file));
    MainWindowUi ui(&w());
    Ui& seam = ui;
    bool seen = false, open1 = false, open2 = false, listed1 = false, listed2 = false, closed = false;
    QString filter1, filter2, folder2, name2;
    test::DialogDriver driver([&] {
        QFileDialog* dialog = ShownDialog();
        QLineEdit* name = dialog ? NameBox(dialog) : nullptr;
        if (!name) return false;
        seen = true;
        Type(name, "*.syx");
        open1 = dialog->isVisible();
        if (!open1) return false;
        filter1 = dialog->selectedNameFilter();
        listed1 = Lists(dialog, {"c.syx"});

        Type(name, "sub/*.dat");
        open2 = dialog->isVisible();
        if (!open2) return false;
        filter2 = dialog->selectedNameFilter();
        folder2 = dialog->directory().absolutePath();
        name2 = name->text();
        listed2 = Lists(dialog, {"e.dat"});

        // Typed straight over what the box holds.
        QTest::keyClicks(name, "new.dat");
        QTest::keyClick(name, Qt::Key_Return);
        closed = !dialog->isVisible();
        return closed;
    });
    const std::optional<std::string> chosen =
        seam.SaveFileDialog(SaveRequestFor(folder.path(), 2));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(open1) << "a pattern closed the dialog";
    EXPECT_EQ(filter1.toStdString(), "*.syx");
    EXPECT_TRUE(listed1);
    EXPECT_TRUE(open2);
    EXPECT_EQ(filter2.toStdString(), "SY voice files (*.dat)");
    EXPECT_EQ(folder2.toStdString() + "/", folder.File("sub/"));
    EXPECT_EQ(name2.toStdString(), "*.dat");
    EXPECT_TRUE(listed2);
    EXPECT_TRUE(closed) << "the name typed next did not replace the pattern";
    EXPECT_EQ(chosen, std::optional<std::string>(folder.File("sub/new.dat")));
    EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"b.dat", "c.syx", "sub"}));
    EXPECT_EQ(FilesIn(folder.File("sub")), (std::set<std::string>{"d.syx", "e.dat"}));
}

// File, Save As... with a blank typed before or after the name: the set is
// saved as the file typed, blanks and all, which the dialog asks about
// replacing when it exists; the file of the name without them is never
// touched.
TEST_F(FileDialogPatternTest, SaveAsWritesTheNameTypedWithItsBlanksAndNoOtherFile) {
    QString question;
    test::AnswerNextBox(QMessageBox::No, &question);  // no synthesizer: the new SY99 set stays SY99
    Item(FileNewItem)->trigger();
    ASSERT_EQ(ProgramGlobals().CurrentFileTitle, "SY99NEW.DAT");
    const std::string folder = ProgramGlobals().CurrentFileDir;
    Put(folder + "lead.dat");
    const std::set<std::string> before = FilesIn(folder);

    // Types the name and Enter; `replace` answers the dialog's question on
    // replacing a file, when one comes. False when the dialog did not close.
    auto saveAs = [&](const QString& typed, std::optional<QMessageBox::StandardButton> replace, QString* asked) {
        VoiceSet().FileChanged = -1;
        bool closed = false;
        test::DialogDriver driver([&] {
            QFileDialog* dialog = ShownDialog();
            QLineEdit* name = dialog ? NameBox(dialog) : nullptr;
            if (!name) return false;
            // The user types into the dialog's name box: the list then
            // follows what is typed, as it does only while the box has the
            // keyboard.
            dialog->activateWindow();
            name->setFocus();
            if (!QTest::qWaitFor([&] { return name->hasFocus(); }, test::DialogWaitMs)) return false;
            name->selectAll();
            QTest::keyClicks(name, typed);
            if (replace) test::AnswerNextBox(*replace, asked);
            QTest::keyClick(name, Qt::Key_Return);
            QApplication::processEvents();
            closed = !dialog->isVisible();
            return closed;
        });
        Item(FileSaveAsItem)->trigger();
        return closed;
    };
    auto fileSize = [&](const std::string& name) {
        std::error_code error;
        return fs::file_size(folder + name, error);
    };

    std::set<std::string> expected = before;
    for (const char* typed : {" lead.dat", "lead.dat "}) {
        SCOPED_TRACE(std::string("\"") + typed + "\"");
        EXPECT_TRUE(saveAs(typed, std::nullopt, nullptr));
        expected.insert(typed);
        EXPECT_EQ(FilesIn(folder), expected);
        EXPECT_EQ(fileSize(typed), fs::file_size(WorkingCopyPath()));
        EXPECT_EQ(fileSize("lead.dat"), 1u) << "another file was replaced";
        EXPECT_EQ(ProgramGlobals().CurrentFileTitle, typed);
        EXPECT_TRUE(VoiceListCaption().contains(typed)) << VoiceListCaption().toStdString();
    }

    // The file of the name typed exists now: the dialog asks, and No
    // writes nothing.
    Put(folder + " lead.dat");
    QString asked;
    EXPECT_FALSE(saveAs(" lead.dat", QMessageBox::No, &asked));
    EXPECT_TRUE(asked.contains(" lead.dat")) << asked.toStdString();
    EXPECT_EQ(fileSize(" lead.dat"), 1u);
    EXPECT_EQ(fileSize("lead.dat"), 1u);
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "lead.dat ");
}

// Only "/" separates folders: a "*" or "?" before a "\\" is in the name of
// the file the dialog would write, and the name typed is a pattern whole.
TEST_F(FileDialogPatternTest, AWildcardBeforeABackslashIsInTheFilesNameAndFilters) {
    test::TempDir folder;
    for (const char* file : {"b.dat", "x1\\y.dat"}) Put(folder.File(file));
    MainWindowUi ui(&w());
    Ui& seam = ui;
    struct Shape {
        QString typed;
        std::set<std::string> listed;  // empty: not looked at
    };
    const Shape shapes[] = {{"x*\\y.dat", {"x1\\y.dat"}}, {"?\\a.dat", {}}, {"*.d\\a0t", {}}, {"a|*.syx\\", {}}};
    struct Seen {
        bool open = false, listed = false;
        std::string kept;
    };
    std::vector<Seen> seenAfter(std::size(shapes));
    bool seen = false;
    test::DialogDriver driver([&] {
        QFileDialog* dialog = ShownDialog();
        QLineEdit* name = dialog ? NameBox(dialog) : nullptr;
        if (!name) return false;
        seen = true;
        for (std::size_t i = 0; i < std::size(shapes); ++i) {
            Type(name, shapes[i].typed);
            seenAfter[i].open = dialog->isVisible();
            if (!seenAfter[i].open) return false;
            seenAfter[i].kept = name->text().toStdString();
            seenAfter[i].listed = shapes[i].listed.empty() || Lists(dialog, shapes[i].listed);
        }
        Type(name, "new.dat");
        return true;
    });
    const std::optional<std::string> chosen =
        seam.SaveFileDialog(SaveRequestFor(folder.path(), 1));
    ASSERT_TRUE(seen);
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        SCOPED_TRACE(shapes[i].typed.toStdString());
        EXPECT_TRUE(seenAfter[i].open) << "the name closed the dialog";
        EXPECT_EQ(seenAfter[i].kept, shapes[i].typed.toStdString());
        EXPECT_TRUE(seenAfter[i].listed) << "the list shows only what the pattern names";
    }
    EXPECT_EQ(chosen, std::optional<std::string>(folder.File("new.dat")));
    EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"b.dat", "x1\\y.dat"}));
}

}  // namespace
}  // namespace corvane
