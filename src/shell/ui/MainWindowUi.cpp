#include "shell/ui/MainWindowUi.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QTreeView>

#include "platform/Files.h"
#include "platform/Help.h"
#include "platform/Services.h"

namespace corvane {

QString QtFilterList(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString listed = parts[i + 1];
        QString patterns = listed;
        patterns.replace(';', ' ');
        // A description that names its patterns already ("SY voice files
        // (*.dat)") shows them once; the dialog reads them from the last
        // brackets, apart by blanks.
        QString description = parts[i];
        // An entry made of a pattern typed into the dialog ("*.syx|*.syx")
        // shows the pattern alone.
        if (description.trimmed() == listed) {
            out << patterns;
            continue;
        }
        for (const QString& named : {"(" + listed + ")", "(" + patterns + ")"})
            if (description.trimmed().endsWith(named)) {
                description = description.trimmed();
                description.chop(named.size());
                description = description.trimmed();
                break;
            }
        out << description + " (" + patterns + ")";
    }
    return out.join(";;");
}

namespace {

QMessageBox::Icon ToQt(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::Exclamation: return QMessageBox::Warning;
        case MsgIcon::Information: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

struct ButtonSet {
    std::vector<std::pair<QMessageBox::StandardButton, MsgAnswer>> buttons;
};

ButtonSet ButtonsOf(MsgButtons b) {
    using SB = QMessageBox::StandardButton;
    switch (b) {
        case MsgButtons::OkCancel: return {{{SB::Ok, MsgAnswer::Ok}, {SB::Cancel, MsgAnswer::Cancel}}};
        case MsgButtons::AbortRetryIgnore:
            return {{{SB::Abort, MsgAnswer::Abort}, {SB::Retry, MsgAnswer::Retry}, {SB::Ignore, MsgAnswer::Ignore}}};
        case MsgButtons::YesNoCancel:
            return {{{SB::Yes, MsgAnswer::Yes}, {SB::No, MsgAnswer::No}, {SB::Cancel, MsgAnswer::Cancel}}};
        case MsgButtons::YesNo: return {{{SB::Yes, MsgAnswer::Yes}, {SB::No, MsgAnswer::No}}};
        case MsgButtons::RetryCancel: return {{{SB::Retry, MsgAnswer::Retry}, {SB::Cancel, MsgAnswer::Cancel}}};
        default: return {{{SB::Ok, MsgAnswer::Ok}}};
    }
}

std::optional<std::string> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

void ShowHelpContext(int context) {
    if (Sys().help) Sys().help->ShowContext(context);
}

// F1 anywhere in the window opens the help at the context.
void HelpOnF1(QWidget& window, int context) {
    auto* f1 = new QShortcut(QKeySequence::HelpContents, &window);
    QObject::connect(f1, &QShortcut::activated, &window, [context] { ShowHelpContext(context); });
}

// A Help button and F1 in a file dialog, which open the help at the context
// while the dialog waits as it was. A desktop's own dialog cannot carry the
// button: the toolkit's own dialog is shown instead.
void AddHelp(QFileDialog& dialog, int context) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox")) {
        buttons->addButton(QDialogButtonBox::Help);
        QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, [context] { ShowHelpContext(context); });
    }
    HelpOnF1(dialog, context);
}

}  // namespace

MsgAnswer MainWindowUi::MsgBox(const MsgBoxRequest& r) {
    QMessageBox box(ToQt(r.icon), QString::fromStdString(r.title), QString::fromStdString(r.text),
                    QMessageBox::NoButton, window_);
    const ButtonSet set = ButtonsOf(r.buttons);
    for (std::size_t i = 0; i < set.buttons.size(); ++i) {
        QPushButton* b = box.addButton(set.buttons[i].first);
        if (static_cast<int>(i) + 1 == r.defaultButton) box.setDefaultButton(b);
    }
    if (r.helpContext > 0) HelpOnF1(box, r.helpContext);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [sb, answer] : set.buttons)
        if (sb == clicked) return answer;
    // Closed without a button: Cancel where there is one, else the last button.
    for (const auto& [sb, answer] : set.buttons)
        if (answer == MsgAnswer::Cancel) return answer;
    return set.buttons.back().second;
}

namespace {

// The file list as the dialog's views show it. The folder model gives the
// title of its name column a blank image, made anew each time the header is
// drawn, to set the title in by an icon's width; the toolkit keeps each image
// it draws in its pixmap cache under a key of that image's own, so every
// drawing of the header would grow the program. The title goes without it.
class FileListModel final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::DecorationRole) return {};
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

// The program's Open and Save dialog. A name typed with "*" or "?" is a
// pattern, never a file: where the dialog would take it (the Save dialog
// takes any name; the Open dialog only one of a file that exists), it applies
// it as its filter instead and stays open, as a desktop's dialog does.
class FileDialog final : public QFileDialog {
public:
    FileDialog(QWidget* parent, const FileDialogRequest& r, AcceptMode mode)
        : QFileDialog(parent, QString::fromStdString(r.title), QString::fromStdString(r.initialDir + r.fileName),
                      QtFilterList(r.filter)),
          request_(r) {
        setAcceptMode(mode);
        setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
        SelectFilter();
    }

    void accept() override {
        // A desktop's own dialog has closed already and has no name box: a
        // pattern it gives is the Ui seam's to show again.
        auto* name = findChild<QLineEdit*>("fileNameEdit");
        const QStringList files = selectedFiles();
        if (!name || files.isEmpty() || !NamesPattern(files.constFirst().toStdString())) {
            QFileDialog::accept();
            return;
        }
        const std::string folder = request_.initialDir;
        request_ = WithPatternApplied(request_, files.constFirst().toStdString());
        if (request_.initialDir != folder) setDirectory(QString::fromStdString(request_.initialDir));
        setNameFilters(QtFilterList(request_.filter).split(";;"));
        SelectFilter();
        // Choosing a filter puts its extension on the name: the pattern
        // stays as typed, whole, ready to be typed over.
        name->setText(QString::fromStdString(request_.fileName));
        name->selectAll();
    }

private:
    void SelectFilter() {
        const QStringList list = nameFilters();
        if (request_.filterIndex >= 1 && request_.filterIndex <= list.size())
            selectNameFilter(list[request_.filterIndex - 1]);
    }

    FileDialogRequest request_;
};

// Runs an Open or Save dialog with the request's title, folder, file name and filters.
std::optional<std::string> RunFileDialog(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
    FileDialog dialog(parent, r, mode);
    if (r.helpContext > 0) AddHelp(dialog, r.helpContext);
    dialog.setProxyModel(new FileListModel(&dialog));
    // Where the desktop offers no dialog of its own, the file list's Size,
    // Type and Date columns are as wide as their texts, and the names take
    // the rest.
    if (auto* details = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return Chosen(QString());
    return Chosen(dialog.selectedFiles().constFirst());
}

}  // namespace

std::optional<std::string> MainWindowUi::OpenFileDialog(const FileDialogRequest& r) {
    return RunFileDialog(window_, r, QFileDialog::AcceptOpen);
}

std::optional<std::string> MainWindowUi::ShowSaveFileDialog(const FileDialogRequest& r) {
    return RunFileDialog(window_, r, QFileDialog::AcceptSave);
}

void MainWindowUi::SetStatus(const std::string& text) {
    if (window_) window_->SetStatusText(QString::fromStdString(text));
}

std::string MainWindowUi::StatusText() {
    return window_ ? window_->StatusLine()->text().toStdString() : std::string();
}

void MainWindowUi::SetProgress(const std::string& text, int percent) {
    if (window_) window_->MemoryPanel()->SetCaption(QString::fromStdString(text), percent);
}

void MainWindowUi::SetSynthLabel(const std::string& text) {
    if (window_) window_->Status_Label3()->setText(QString::fromStdString(text));
}

void MainWindowUi::SetCaption(const std::string& text) {
    if (window_) window_->setWindowTitle(QString::fromStdString(text));
}

void MainWindowUi::SetBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
    }
}

bool MainWindowUi::MenuChecked(MenuItem item) {
    QAction* a = window_ ? window_->Action(item) : nullptr;
    return a && a->isChecked();
}

void MainWindowUi::SetMenuChecked(MenuItem item, bool checked) {
    if (QAction* a = window_ ? window_->Action(item) : nullptr) a->setChecked(checked);
}

bool MainWindowUi::MenuEnabled(MenuItem item) {
    QAction* a = window_ ? window_->Action(item) : nullptr;
    return a && a->isEnabled();
}

void MainWindowUi::SetMenuEnabled(MenuItem item, bool enabled) {
    if (window_) window_->SetItemEnabled(item, enabled);
}

void MainWindowUi::SetToolbarVisible(bool visible) {
    if (window_) window_->Picture1_2()->setVisible(visible);
}

void MainWindowUi::SetToolbarEnabled(bool enabled) {
    if (window_) window_->Picture1_2()->setEnabled(enabled);
}

void MainWindowUi::SetEditorFrameVisible(int frame, bool visible) {
    if (!window_ || frame < 0 || frame > 2) return;
    QFrame* panel = window_->Editor_Frame(frame);
    // A panel hidden with the focus on one of its buttons leaves no control
    // focused: the focus would otherwise pass to the next control in the tab
    // order, which may lie in another MDI window and so activate it.
    if (!visible)
        if (QWidget* focus = QApplication::focusWidget(); focus && panel->isAncestorOf(focus)) focus->clearFocus();
    panel->setVisible(visible);
}

void MainWindowUi::SetEditorButtonCaption(int button, const std::string& caption) {
    if (window_ && button >= 0 && button <= 13) window_->Editor_Button(button)->setText(QString::fromStdString(caption));
}

std::string MainWindowUi::EditorButtonCaption(int button) {
    if (!window_ || button < 0 || button > 13) return {};
    return window_->Editor_Button(button)->text().toStdString();
}

void MainWindowUi::SetEditorButtonVisible(int button, bool visible) {
    if (window_ && button >= 0 && button <= 13) window_->Editor_Button(button)->setVisible(visible);
}

void MainWindowUi::SetEditorButtonEnabled(int button, bool enabled) {
    if (window_ && button >= 0 && button <= 13) window_->Editor_Button(button)->setEnabled(enabled);
}

void MainWindowUi::FocusEditorButton(int button) {
    if (window_ && button >= 0 && button <= 13) window_->Editor_Button(button)->setFocus();
}

bool MainWindowUi::ControlKeyDown() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void MainWindowUi::DoEvents() {
    QApplication::processEvents();
}

}  // namespace corvane
