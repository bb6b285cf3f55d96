/*
 * Qt list widgets for a folder-and-file picker. FolderList resolves a requested path against its
 * current one and checks that the folder can be read. It then rebuilds its entries: ancestors
 * first, then the subfolders, each storing its full path. FileList lists the files of a directory
 * that match a pattern. Its filling_ flag keeps its own refills from reporting Click.
 */
#include "shell/ui/FilePicker.h"

#include <QStyle>
#include <filesystem>
#include <system_error>

#include "shell/FolderLists.h"

namespace corvane {

namespace {

// Each folder entry keeps its full path here, while its visible text is only the indented last
// part.
constexpr int PathRole = Qt::UserRole;
// Each level of the folder list stands this many blanks further in.
constexpr int IndentBlanks = 2;

std::string Std(const QString& s) {
    return s.toStdString();
}

QString Qt6(const std::string& s) {
    return QString::fromStdString(s);
}

QString LastPart(const std::string& folder) {
    // The root has no filename component, so it is shown as itself.
    if (folder == RootFolder) return RootFolder;
    return Qt6(std::filesystem::path(folder).filename().string());
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this] { emit Click(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { OpenHighlighted(); });
}

bool FolderList::SetPath(const QString& path, QString* error) {
    // The request is resolved against the open folder, or against RootFolder before any is open;
    // an empty result means not found.
    const std::string folder = ResolveFolder(Std(path_.isEmpty() ? QString(RootFolder) : path_), Std(path));
    std::error_code ec;
    // Constructing an iterator probes the folder; ec is set when it cannot be opened.
    if (!folder.empty()) std::filesystem::directory_iterator probe(folder, ec);
    if (folder.empty() || ec) {
        if (error) *error = folder.empty() ? "Path not found" : Qt6(ec.message());
        return false;
    }
    // Compared before path_ is replaced; Fill still runs when the folder is unchanged, so its
    // subfolders are read again.
    const bool changed = Qt6(folder) != path_;
    path_ = Qt6(folder);
    Fill();
    if (changed) emit Change();
    return true;
}

void FolderList::Fill() {
    clear();
    const std::string folder = Std(path_);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int level = 0;
    QListWidgetItem* current = nullptr;
    for (const std::string& above : FolderAncestors(folder)) {
        // Indent grows two blanks per level: the third ancestor stands four blanks in.
        auto* item = new QListWidgetItem(open, QString(level * IndentBlanks, ' ') + LastPart(above), this);
        item->setData(PathRole, Qt6(above));
        current = item;
        ++level;
    }
    for (const std::string& name : Subfolders(folder)) {
        // Keeps the root from producing a double slash.
        const std::string below = folder == RootFolder ? folder + name : folder + "/" + name;
        auto* item = new QListWidgetItem(closed, QString(level * IndentBlanks, ' ') + Qt6(name), this);
        item->setData(PathRole, Qt6(below));
    }
    // The last ancestor entry becomes current; with none, current is null and nothing is
    // highlighted.
    setCurrentItem(current);
}

QString FolderList::Highlighted() const {
    const QListWidgetItem* item = currentItem();
    // With no highlight it falls back to path_, so OpenHighlighted reopens the same folder.
    return item ? item->data(PathRole).toString() : path_;
}

void FolderList::OpenHighlighted() {
    SetPath(Highlighted());
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rows changed by clear() and setCurrentRow(-1) during Refresh, and row -1 itself, emit no
        // Click.
        if (!filling_ && row >= 0) emit Click();
    });
    connect(this, &QListWidget::itemClicked, this, [this] { emit Click(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

bool FileList::SetPath(const QString& path) {
    std::error_code ec;
    // A path that is no directory returns before path_ or the list changes.
    if (!std::filesystem::is_directory(Std(path), ec)) return false;
    const bool changed = path != path_;
    path_ = path;
    Refresh();
    if (changed) emit PathChange();
    return true;
}

void FileList::SetPattern(const QString& pattern) {
    pattern_ = pattern;
    Refresh();
}

void FileList::Refresh() {
    filling_ = true;
    clear();
    if (!path_.isEmpty())
        for (const std::string& name : FilesMatching(Std(path_), Std(pattern_))) addItem(Qt6(name));
    setCurrentRow(-1);
    filling_ = false;
}

bool FileList::Holds(const QString& name) const {
    // Exact, case-sensitive match on the item text.
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == name) return true;
    return false;
}

}  // namespace corvane
