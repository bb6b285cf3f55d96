#include "app/ui/WindowFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

#include "platform/ui/DesignFont.h"

namespace corvane::test {
namespace {

// A caption as it is drawn: "&&" shows one ampersand, a single one marks the
// access key and is not drawn.
QString Drawn(QString text) {
    text.replace("&&", QChar(1));
    text.remove('&');
    text.replace(QChar(1), "&");
    return text;
}

// The width of what shows of a line: trailing blanks hide nothing.
int ShownWidth(const QFontMetrics& metrics, QString line) {
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    return metrics.horizontalAdvance(line);
}

// The widest line of `text` in the control's font.
int TextWidth(const QWidget* w, const QString& text) {
    int widest = 0;
    for (const QString& line : Drawn(text).split('\n')) widest = std::max(widest, ShownWidth(w->fontMetrics(), line));
    return widest;
}

class Checker {
public:
    Checker(QWidget* window, const std::vector<AcceptedMisfit>& accepted)
        : window_(window), accepted_(accepted), windowName_(window->objectName()) {
        if (windowName_.isEmpty()) windowName_ = window->metaObject()->className();
    }

    std::vector<std::string> Run() {
        CheckTitle();
        // An MDI child shows whole in its frame.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window_->parentWidget())) {
            const QSize needs = window_->minimumSizeHint().expandedTo(window_->minimumSize());
            if (window_->width() < needs.width() || window_->height() < needs.height())
                Misfit(window_, "", "room in its frame", needs.width() * needs.height(),
                       window_->width() * window_->height());
            const QRect inside = frame->contentsRect();
            if (!frame->rect().contains(window_->geometry()) || window_->geometry().bottom() > inside.bottom() + 1)
                Misfit(window_, "", "placement in its frame", Outside(window_->geometry(), frame->rect()), 0);
        }
        Walk(window_);
        return misfits_;
    }

private:
    bool Accepted(const QString& control) const {
        for (const AcceptedMisfit& a : accepted_)
            if (windowName_ == a.window && control == a.control) return true;
        return false;
    }
    static QString Name(const QWidget* w) {
        QString name = w->metaObject()->className();
        if (!w->objectName().isEmpty()) name += " " + w->objectName();
        return name;
    }
    void Misfit(const QWidget* w, const QString& text, const QString& what, int needs, int has) {
        misfits_.push_back(QString("%1: %2 \"%3\": %4 needs %5 px, has %6")
                               .arg(windowName_, Name(w), text, what)
                               .arg(needs)
                               .arg(has)
                               .toStdString());
    }
    // A caption or item accepted by its text.
    void Fits(const QWidget* w, const QString& text, int needs, int has, const char* what = "text") {
        if (needs > has && !Accepted(text)) Misfit(w, text, what, needs, has);
    }
    // A placement, an overlap or sideways scrolling accepted for a control by
    // its object name and the kind ("Combo1_1 overlap").
    bool AcceptedAs(const QWidget* w, const char* kind) const {
        return !w->objectName().isEmpty() && Accepted(w->objectName() + " " + kind);
    }

    // A dialog or a window of its own shows its whole title on a title bar;
    // an MDI child on its frame's.
    void CheckTitle() {
        const QString title = window_->windowTitle();
        if (title.isEmpty()) return;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window_->parentWidget())) {
            QStyleOptionTitleBar option;
            option.initFrom(frame);
            option.rect = QRect(0, 0, frame->width(), 20);
            option.titleBarFlags = frame->windowFlags();
            option.subControls = QStyle::SC_All;
            const QRect label =
                frame->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, frame);
            QFont font = frame->font();
            font.setBold(true);
            Fits(window_, title, QFontMetrics(font).horizontalAdvance(title), label.width(), "title");
        } else if (window_->isWindow()) {
            Fits(window_, title, TitleBarWidthPixels(title), window_->width(), "title");
        }
    }

    void CheckText(QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = label->text();
            if (text.trimmed().isEmpty() || label->textFormat() == Qt::RichText) return;
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                              -label->margin());
            if (label->wordWrap()) {
                Fits(w, text, label->heightForWidth(label->width()), label->height(), "wrapped text height");
            } else {
                const int indent = label->indent() > 0 ? label->indent() : 0;
                Fits(w, text, TextWidth(w, text) + indent, room.width());
                const int lines = static_cast<int>(text.count('\n')) + 1;
                Fits(w, text, lines * label->fontMetrics().height() - 2, room.height(), "text height");
            }
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton option;
            option.initFrom(check);
            const QRect room = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
            if (!check->text().isEmpty()) Fits(w, check->text(), TextWidth(w, check->text()), room.width());
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            const QRect room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            if (!radio->text().isEmpty()) Fits(w, radio->text(), TextWidth(w, radio->text()), room.width());
        } else if (auto* push = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.features = push->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
            const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            int needs = TextWidth(w, push->text());
            if (!push->icon().isNull() && !push->text().isEmpty()) needs += push->iconSize().width() + 4;
            if (!push->text().isEmpty()) Fits(w, push->text(), needs, room.width());
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            if (!tool->text().isEmpty() && tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
                Fits(w, tool->text(), TextWidth(w, tool->text()) + 4, tool->width());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (group->title().isEmpty()) return;
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.textAlignment = group->alignment();
            const QRect titleRect =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            Fits(w, group->title(), titleRect.right() + 1, group->width(), "title");
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i)
                Fits(w, combo->itemText(i), TextWidth(w, combo->itemText(i)), field.width(), "item");
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            CheckItems(view);
        }
    }

    // The headers' captions fit their sections, and every item its column
    // (a list's items the list), with nothing scrolled sideways.
    void CheckItems(QAbstractItemView* view) {
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        QHeaderView* header = nullptr;
        if (auto* table = qobject_cast<QTableView*>(view)) header = table->horizontalHeader();
        if (auto* tree = qobject_cast<QTreeView*>(view)) header = tree->header();
        QAbstractItemModel* model = view->model();
        if (!model) return;
        if (header && header->isVisible()) {
            const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int c = 0; c < model->columnCount(); ++c) {
                if (header->isSectionHidden(c)) continue;
                const QString text = model->headerData(c, Qt::Horizontal).toString();
                if (text.isEmpty()) continue;
                Fits(header, text, TextWidth(header, text) + headerMargin, header->sectionSize(c), "header");
            }
        }
        const QModelIndex root = view->rootIndex();
        const int columns = model->columnCount(root);
        // A list wrapped into columns gives each item its grid's width.
        const auto* list = qobject_cast<const QListView*>(view);
        const bool grid = list && list->gridSize().isValid();
        for (int c = 0; c < columns; ++c) {
            int has = grid ? list->gridSize().width() : view->viewport()->width();
            if (header && columns > 1) {
                if (header->isSectionHidden(c)) continue;
                has = header->sectionSize(c);
            }
            for (int r = 0; r < model->rowCount(root); ++r) {
                const QModelIndex index = model->index(r, c, root);
                const QString text = index.data().toString();
                if (text.isEmpty()) continue;
                QFont font = view->font();
                const QVariant itemFont = index.data(Qt::FontRole);
                if (itemFont.isValid()) font = itemFont.value<QFont>();
                Fits(view, text, ShownWidth(QFontMetrics(font), text) + margin, has, "item");
            }
        }
        if (view->horizontalScrollBar()->isVisible() && !AcceptedAs(view, "sideways"))
            Misfit(view, "", "sideways scrolling", view->horizontalScrollBar()->maximum(), 0);
    }

    // Compound controls draw their own parts.
    static bool Compound(const QWidget* w) {
        return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QScrollBar*>(w) ||
               qobject_cast<const QLineEdit*>(w) || qobject_cast<const QStatusBar*>(w) ||
               qobject_cast<const QAbstractButton*>(w);
    }

    // The controls inside `parent`: each within it, apart from its siblings,
    // and its text whole.
    void Walk(QWidget* parent) {
        std::vector<QWidget*> shown;
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || !w->isVisibleTo(parent)) continue;
            if (w->geometry().width() <= 0 || w->geometry().height() <= 0) continue;
            shown.push_back(w);
        }
        for (QWidget* w : shown) {
            const QRect r = w->geometry();
            if (!parent->rect().contains(r) && !AcceptedAs(w, "placement"))
                Misfit(w, Caption(w), QString("placement (%1,%2 %3x%4) in %5x%6")
                                          .arg(r.x())
                                          .arg(r.y())
                                          .arg(r.width())
                                          .arg(r.height())
                                          .arg(parent->width())
                                          .arg(parent->height()),
                       Outside(r, parent->rect()), 0);
            CheckText(w);
            if (!Compound(w)) Walk(w);
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const QRect overlap = shown[i]->geometry().intersected(shown[j]->geometry());
                if (overlap.isEmpty() || AcceptedAs(shown[i], "overlap") || AcceptedAs(shown[j], "overlap")) continue;
                // A control drawn over a container it does not belong to.
                Misfit(shown[j], Caption(shown[j]),
                       "overlap with " + Name(shown[i]) + " \"" + Caption(shown[i]) + "\"",
                       overlap.width() * overlap.height(), 0);
            }
    }

    static QString Caption(const QWidget* w) {
        if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
        if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
        return {};
    }
    // The pixels of `r` past `room`, on the side it reaches farthest.
    static int Outside(const QRect& r, const QRect& room) {
        return std::max({room.left() - r.left(), r.right() - room.right(), room.top() - r.top(),
                         r.bottom() - room.bottom()});
    }

    QWidget* window_;
    const std::vector<AcceptedMisfit>& accepted_;
    QString windowName_;
    std::vector<std::string> misfits_;
};

}  // namespace

std::vector<std::string> Misfits(QWidget* window, const std::vector<AcceptedMisfit>& accepted) {
    return Checker(window, accepted).Run();
}

}  // namespace corvane::test
