// The program's Open and Save dialogs, used again and again as a musician
// does in an evening: the program does not grow with each set saved under a
// new name, each set opened, or each drawing of a dialog left open; the
// icons they show are there all the same; and what the dialogs remember goes
// to no settings file of the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ShellFixture.h"
#include "support/ActiveWindowWait.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"
#include "voicedata/midistate/SynthType.h"

// GCC names an address sanitizer build by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(CORVANE_ADDRESS_SANITIZER)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace corvane {
namespace {

// The bytes the program holds on its heap. (The address sanitizer has an
// allocator of its own, which it counts itself.)
std::size_t LiveHeapBytes() {
#if defined(CORVANE_ADDRESS_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// Plays the user at the next file dialog the program shows: once it has the
// keyboard, the steps run once inside it. The program may take events before
// its dialog is up: the steps wait for it without holding them. So that a
// failing test ends, a dialog the steps give up on (false) is cancelled, and
// so is any other dialog that comes up after them, or while they run (such
// as a question whether to replace a file): that one counts as unexpected.
class AtFileDialog {
public:
    explicit AtFileDialog(std::function<bool(QFileDialog*)> steps) : steps_(std::move(steps)) {
        QObject::connect(&answer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (started_ || !dialog || !dialog->isVisible() || QApplication::activeWindow() != dialog) return;
            started_ = true;
            dialog_ = dialog;
            const bool done = steps_(dialog);
            finished_ = true;
            if (!done) dialog->reject();
        });
        // A timer of its own: the answer's does not fire again while the steps run.
        QObject::connect(&guard_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!started_ || !dialog || (dialog == dialog_.data() && !finished_)) return;
            unexpected_ = true;
            dialog->reject();
        });
        answer_.start(10);
        guard_.start(10);
    }
    bool unexpected() const { return unexpected_; }

private:
    std::function<bool(QFileDialog*)> steps_;
    QPointer<QDialog> dialog_;
    bool started_ = false, finished_ = false, unexpected_ = false;
    QTimer answer_, guard_;
};

// Growth in bytes from `before` to `after` (none when it shrank).
double Growth(std::size_t before, std::size_t after) {
    return after > before ? static_cast<double>(after - before) : 0.0;
}

class FileDialogRepeatTest : public test::LoadedShellTest {
protected:
    void SetUp() override {
        LoadedShellTest::SetUp();
        // An SY99 set opens without the question whether to convert it.
        Midi().SynthType = SynthSY99;
        dir.Write("BASE.DAT", test::BuildMixedSet(SynthSY99, 64));
        w().activateWindow();
    }
    // The main window has the keyboard (again, after a dialog).
    bool MainWindowActive() {
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &w(); }, test::ActivationWaitMs);
    }

    // Types the menu key on the main window; in the file dialog it shows,
    // the path into the name box and Enter. False when no file dialog came.
    bool ThroughDialog(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::string& path) {
        if (!MainWindowActive()) return false;
        bool named = false;
        const AtFileDialog answer([&](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (!name) return false;
            named = true;
            name->setText(QString::fromStdString(path));
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
            return true;
        });
        QTest::keyClick(w().windowHandle(), key, modifiers);
        return named && !answer.unexpected();
    }
    bool Open(const std::string& path) { return ThroughDialog(Qt::Key_O, Qt::ControlModifier, path); }

    // What a closed dialog left to be done after it is done.
    static void Settle() {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

// Save As under a new name each time, or Open of the same set each time,
// 60 times: after the first ten, the program holds no more than a few kB
// more for each. (Each dialog used to keep some 17 to 24 kB here until the
// program ended. The bound leaves room for what the allocator keeps aside
// for reuse and counts as in use, a few hundred kB at most, spread over the
// rounds measured.)
TEST_F(FileDialogRepeatTest, SavingUnderANewNameOrOpeningAgainAndAgainDoesNotGrowTheProgram) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<std::string(int)> path;  // the path chosen in round n
    };
    const Case cases[] = {
        {"File > Save As... (Shift+F12) under a new name", Qt::Key_F12, Qt::ShiftModifier,
         [this](int round) { return dir.File("SET" + std::to_string(round) + ".DAT"); }},
        {"File > Open... (Ctrl+O) of the same set", Qt::Key_O, Qt::ControlModifier,
         [this](int) { return dir.File("BASE.DAT"); }},
    };
    constexpr int WarmRounds = 10;
    constexpr int MeasuredRounds = 50;
    constexpr double BytesPerRound = 8 << 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(dir.File("BASE.DAT")));
        ASSERT_EQ(ProgramGlobals().CurrentFileTitle, "BASE.DAT");
        int round = 0;
        // Runs n rounds; false at the first that did not make the chosen
        // file the open set.
        const auto rounds = [&](int n) {
            for (int i = 0; i < n; ++i) {
                const std::string path = c.path(++round);
                if (!ThroughDialog(c.key, c.modifiers, path)) return false;
                if (ProgramGlobals().CurrentFileDir + ProgramGlobals().CurrentFileTitle != path) return false;
            }
            Settle();
            return true;
        };
        ASSERT_TRUE(rounds(WarmRounds)) << "round " << round;
        const std::size_t before = LiveHeapBytes();
        ASSERT_TRUE(rounds(MeasuredRounds)) << "round " << round;
        const std::size_t after = LiveHeapBytes();
        EXPECT_LT(Growth(before, after) / MeasuredRounds, BytesPerRound)
            << "the heap grew from " << before << " to " << after << " bytes in " << MeasuredRounds << " rounds";
    }
}

// A Save dialog left open in its list of details, its header drawn again and
// again (as when the pointer passes over it): the program holds no more
// than it did after the first drawings.
TEST_F(FileDialogRepeatTest, TheDetailsHeaderOfAnOpenDialogDrawnAgainAndAgainDoesNotGrowTheProgram) {
    ASSERT_TRUE(Open(dir.File("BASE.DAT")));
    constexpr int WarmDrawings = 20;
    constexpr int MeasuredDrawings = 400;
    bool drawn = false;
    std::size_t before = 0, after = 0;
    const AtFileDialog answer([&](QFileDialog* dialog) {
        dialog->setViewMode(QFileDialog::Detail);
        auto* details = dialog->findChild<QTreeView*>("treeView");
        if (!details || !details->isVisible()) return false;
        QHeaderView* header = details->header();
        const auto draw = [&](int n) {
            for (int i = 0; i < n; ++i) header->viewport()->repaint();
            Settle();
        };
        draw(WarmDrawings);
        before = LiveHeapBytes();
        draw(MeasuredDrawings);
        after = LiveHeapBytes();
        drawn = true;
        return false;  // cancelled
    });
    ASSERT_TRUE(MainWindowActive());
    QTest::keyClick(w().windowHandle(), Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_TRUE(drawn) << "no Save dialog with a list of details came";
    // A drawing that kept an image of its own kept some 700 bytes; the bound
    // leaves room for what the allocator keeps aside for reuse.
    EXPECT_LT(Growth(before, after), 64.0 * MeasuredDrawings)
        << "the heap grew from " << before << " to " << after << " bytes in " << MeasuredDrawings << " drawings";
}

// The Open dialog shows the toolkit's standard icons on its buttons (back,
// forward, up, new folder, list and details), and its folders and files
// have theirs, as the program's style hands them out.
TEST_F(FileDialogRepeatTest, TheOpenDialogsButtonsFoldersAndFilesHaveTheirIcons) {
    std::vector<std::string> iconless;
    bool seen = false;
    const AtFileDialog answer([&](QFileDialog* dialog) {
        for (const char* name : {"backButton", "forwardButton", "toParentButton", "newFolderButton", "listModeButton",
                                 "detailModeButton"}) {
            auto* button = dialog->findChild<QToolButton*>(name);
            if (!button || button->icon().isNull()) iconless.push_back(name);
        }
        seen = true;
        return false;  // cancelled
    });
    ASSERT_TRUE(MainWindowActive());
    QTest::keyClick(w().windowHandle(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(seen) << "no Open dialog came";
    EXPECT_EQ(iconless, std::vector<std::string>{});

    const QFileIconProvider files;
    EXPECT_FALSE(files.icon(QAbstractFileIconProvider::Folder).isNull());
    EXPECT_FALSE(files.icon(QAbstractFileIconProvider::File).isNull());
    EXPECT_FALSE(files.icon(QFileInfo(QString::fromStdString(dir.path()))).isNull());
    for (const QStyle::StandardPixmap icon : {QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon, QStyle::SP_FileIcon})
        EXPECT_FALSE(QApplication::style()->standardIcon(icon).isNull()) << icon;
}

// The file dialogs remember their folder, view and column widths for the run
// only: the toolkit's file of their state is one of the run's own, not the
// user's settings file of the toolkit in the user's configuration folder,
// and a closed dialog's last folder is in it.
TEST_F(FileDialogRepeatTest, TheDialogsStateIsKeptForTheRunOutsideTheUsersSettings) {
    ASSERT_TRUE(Open(dir.File("BASE.DAT")));
    const QSettings state(QSettings::UserScope, "QtProject");
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_FALSE(userFolder.isEmpty());
    EXPECT_FALSE(QDir::cleanPath(state.fileName()).startsWith(QDir::cleanPath(userFolder) + "/"))
        << state.fileName().toStdString();
    const QString lastFolder = QUrl(state.value("FileDialog/lastVisited").toString()).toLocalFile();
    EXPECT_EQ(QDir::cleanPath(lastFolder).toStdString(),
              QDir::cleanPath(QString::fromStdString(dir.path())).toStdString());
}

}  // namespace
}  // namespace corvane
