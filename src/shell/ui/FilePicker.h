#pragma once
// The folder and file lists of a file picker built into a window: a folder
// list that shows the folders above its path and the subfolders below it,
// and a file list that shows the files of its path matching its pattern.
// Paths are absolute, without a trailing "/" (the root "/" excepted).
#include <QListWidget>
#include <QString>

namespace corvane {

class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QString Path() const { return path_; }
    // Opens the folder: Change follows when the path changed. False, leaving
    // the list as it was, when it is no folder that can be read; `error`
    // then says why.
    bool SetPath(const QString& path, QString* error = nullptr);
    // The folder of the highlighted entry (the open one until another is
    // clicked).
    QString Highlighted() const;
    // Opens the highlighted entry.
    void OpenHighlighted();

signals:
    // The path changed.
    void Change();
    // The user highlighted an entry.
    void Click();

private:
    void Fill();
    QString path_;
};

class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    QString Path() const { return path_; }
    // Shows the files of another folder: PathChange follows when the path
    // changed. False, changing nothing, when it is no folder.
    bool SetPath(const QString& path);
    QString Pattern() const { return pattern_; }
    // Lists the files matching another pattern ("*.dat;*.syx").
    void SetPattern(const QString& pattern);
    // Reads the folder again; no file is selected afterwards.
    void Refresh();
    // True when the list holds a file of exactly this name.
    bool Holds(const QString& name) const;

signals:
    // The user chose a file (by mouse or keys); its name is the current item.
    void Click();
    void DblClick();
    void PathChange();

private:
    QString path_;
    QString pattern_;
    bool filling_ = false;
};

}  // namespace corvane
