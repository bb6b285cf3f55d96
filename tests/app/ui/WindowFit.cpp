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
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "editors/shared/ui/DrawingSurface.h"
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

// The room a label keeps on the side its text is aligned to, within its
// margin. An indent left unset (-1) on a label with a frame is half an "x"
// wide, as QLabel draws it; a centred text keeps none.
int HorizontalIndent(const QLabel& label) {
    const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    if (!(align & (Qt::AlignLeft | Qt::AlignRight))) return 0;
    if (label.indent() >= 0) return label.indent();
    if (label.frameWidth() == 0) return 0;
    return std::max(0, label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label.margin());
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
            const QRect room =
                label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
            if (label->wordWrap()) {
                Fits(w, text, label->heightForWidth(label->width()), label->height(), "wrapped text height");
                // A word longer than the line cannot wrap: it runs past the edge.
                for (const QString& word : Drawn(text).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                    Fits(w, text, ShownWidth(w->fontMetrics(), word), room.width(), "word");
            } else {
                Fits(w, text, TextWidth(w, text) + HorizontalIndent(*label), room.width());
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
                const QFontMetrics metrics(font);
                const auto* table = qobject_cast<const QTableView*>(view);
                if (table && table->isRowHidden(r)) continue;
                if (table && table->wordWrap() && ShownWidth(metrics, text) + margin > has) {
                    // A cell too narrow for its text wraps it at its blanks:
                    // each word fits across, and the lines down the row.
                    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                        Fits(view, text, ShownWidth(metrics, word) + margin, has, "word of item");
                    const QRect lines =
                        metrics.boundingRect(QRect(0, 0, has - margin, 10000), Qt::TextWordWrap, text.trimmed());
                    Fits(view, text, lines.height(), table->rowHeight(r), "wrapped item height");
                    continue;
                }
                Fits(view, text, ShownWidth(metrics, text) + margin, has, "item");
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
        if (auto* surface = qobject_cast<DrawingSurface*>(parent)) CheckPrinted(surface, shown);
        for (QWidget* w : shown) {
            const QRect r = w->geometry();
            if (!parent->rect().contains(r) && !AcceptedAs(w, "placement"))
                Misfit(w, Caption(w),
                       QString("placement (%1,%2 %3x%4) in %5x%6")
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
        for (QWidget* w : shown) CheckRunningInto(w, shown);
        CheckLinesOverCaptions(shown);
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const QRect overlap = shown[i]->geometry().intersected(shown[j]->geometry());
                if (overlap.isEmpty()) continue;
                CheckCellsCovered(shown[i], shown[j]);
                CheckCellsCovered(shown[j], shown[i]);
                if (AcceptedAs(shown[i], "overlap") || AcceptedAs(shown[j], "overlap")) continue;
                // A control drawn over a container it does not belong to.
                Misfit(shown[j], Caption(shown[j]), "overlap with " + Name(shown[i]) + " \"" + Caption(shown[i]) + "\"",
                       overlap.width() * overlap.height(), 0);
            }
    }

    // A caption that ends against the control beside it reads as one with
    // that control's text ("Awm" before a cell of "126"): a left-aligned
    // label's text keeps two pixels clear of a neighbour on its right.
    void CheckRunningInto(const QWidget* w, const std::vector<QWidget*>& siblings) {
        const auto* label = qobject_cast<const QLabel*>(w);
        if (!label || label->wordWrap() || label->textFormat() == Qt::RichText || label->text().trimmed().isEmpty())
            return;
        if (!(label->alignment() & Qt::AlignLeft) && (label->alignment() & Qt::AlignHorizontal_Mask)) return;
        const int textRight = label->x() + label->contentsRect().left() + label->margin() + HorizontalIndent(*label) +
                              TextWidth(label, label->text());
        for (const QWidget* other : siblings) {
            if (other == w || other->x() < label->geometry().right() - 1 || other->x() > textRight + 1) continue;
            if (other->geometry().bottom() < label->y() || other->y() > label->geometry().bottom()) continue;
            // Only a neighbour's text reads on from the caption.
            const auto* otherLabel = qobject_cast<const QLabel*>(other);
            if (!(otherLabel && !otherLabel->text().trimmed().isEmpty()) && !qobject_cast<const QLineEdit*>(other))
                continue;
            const int gap = other->x() - textRight;
            if (gap < 2) Misfit(w, label->text(), "text running into " + Name(other), 2, gap);
        }
    }

    // A line of a diagram: a plain widget a pixel or two thick that paints
    // its background.
    static bool IsLine(const QWidget* w) {
        return w->metaObject() == &QWidget::staticMetaObject && w->autoFillBackground() &&
               std::min(w->width(), w->height()) <= 2 && w->findChildren<QWidget*>().isEmpty();
    }

    // Where a control's caption is drawn, in its parent's pixels; empty for
    // a control without one.
    static QRect CaptionRect(const QWidget* w) {
        QRect text;
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().trimmed().isEmpty() || label->textFormat() == Qt::RichText) return {};
            const QRect room =
                label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
            const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
            const int lines = static_cast<int>(label->text().count('\n')) + 1;
            const int indent = HorizontalIndent(*label);
            const QSize size(std::min(TextWidth(label, label->text()), room.width() - indent),
                             std::min(lines * label->fontMetrics().height(), room.height()));
            const QRect within =
                room.adjusted((align & Qt::AlignLeft) ? indent : 0, 0, (align & Qt::AlignRight) ? -indent : 0, 0);
            text = QStyle::alignedRect(Qt::LeftToRight, align, size, within);
        } else if (auto* group = qobject_cast<const QGroupBox*>(w)) {
            if (group->title().isEmpty()) return {};
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.textAlignment = group->alignment();
            text = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            // Blanks before the title draw nothing.
            const QString title = Drawn(group->title());
            qsizetype blanks = 0;
            while (blanks < title.size() && title[blanks].isSpace()) ++blanks;
            text.setLeft(text.left() + group->fontMetrics().horizontalAdvance(title.left(blanks)));
        } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (button->text().isEmpty()) return {};
            text = button->rect();
        }
        return text.translated(w->pos());
    }

    // A line drawn over a caption crosses its letters, and one that ends
    // against them reads as part of them: it stops a clear pixel short of
    // the caption or goes round it. A caption that paints its background
    // over the line hides the line beneath it.
    void CheckLinesOverCaptions(const std::vector<QWidget*>& shown) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (!IsLine(shown[i])) continue;
            for (std::size_t j = 0; j < shown.size(); ++j) {
                const QWidget* captioned = shown[j];
                if (i == j || IsLine(captioned)) continue;
                const QRect text = CaptionRect(captioned);
                if (text.isEmpty()) continue;
                // The pixels of the line on or beside the text.
                const QRect touching = text.adjusted(-1, -1, 1, 1).intersected(shown[i]->geometry());
                if (touching.isEmpty()) continue;
                // Later siblings are drawn over the earlier ones.
                const bool hidden = j > i && captioned->autoFillBackground();
                if (hidden && captioned->geometry().contains(touching)) continue;
                Misfit(shown[i], "",
                       QString(text.intersects(shown[i]->geometry()) && !hidden ? "line over caption"
                                                                                : "line against caption") +
                           " \"" + Caption(captioned) + "\" of " + Name(captioned),
                       touching.width() * touching.height(), 0);
            }
        }
    }

    // A control laid over a grid edits the grid's current column (a cell
    // editor over its value cell, a tall slider over the cells above or
    // below): it covers no text of another column.
    void CheckCellsCovered(const QWidget* view, const QWidget* over) {
        auto* grid = qobject_cast<const QAbstractItemView*>(view);
        if (!grid || qobject_cast<const QAbstractItemView*>(over) || !grid->model()) return;
        const QAbstractItemModel* model = grid->model();
        const QPoint origin = grid->viewport()->mapTo(grid->parentWidget(), QPoint(0, 0));
        const QRect viewport(origin, grid->viewport()->size());
        // The column the control stands on: the one under its middle.
        const QPoint middle = over->geometry().center() - origin;
        const auto* table = qobject_cast<const QTableView*>(grid);
        const int editing = table ? table->columnAt(middle.x()) : grid->indexAt(middle).column();
        // What the control shows in place of a cell.
        QString shows = Caption(over).trimmed();
        if (auto* edit = qobject_cast<const QLineEdit*>(over)) shows = edit->text().trimmed();
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        for (int r = 0; r < model->rowCount(grid->rootIndex()); ++r)
            for (int c = 0; c < model->columnCount(grid->rootIndex()); ++c) {
                if (c == editing) continue;
                const QModelIndex index = model->index(r, c, grid->rootIndex());
                const QString text = index.data().toString();
                if (text.trimmed().isEmpty() || text.trimmed() == shows) continue;
                // Where the text stands in its cell.
                const QRect cell = grid->visualRect(index).translated(origin).intersected(viewport);
                const QRect room = cell.adjusted(margin, 0, -margin, 0);
                const QVariant align = index.data(Qt::TextAlignmentRole);
                const Qt::Alignment alignment =
                    align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
                const QFontMetrics metrics(grid->font());
                const QRect drawn = QStyle::alignedRect(
                    Qt::LeftToRight, alignment,
                    QSize(std::min(ShownWidth(metrics, text), room.width()), metrics.height()), room);
                const QRect covered = drawn.intersected(over->geometry());
                if (!covered.isEmpty())
                    Misfit(over, Caption(over), "covering cell \"" + text + "\" of " + Name(grid),
                           covered.width() * covered.height(), 0);
            }
    }

    // The texts drawn on a surface show whole: inside it, clear of each other
    // and of the controls standing on it.
    void CheckPrinted(DrawingSurface* surface, const std::vector<QWidget*>& onIt) {
        const std::vector<DrawingSurface::PrintedText>& printed = surface->Printed();
        const QRectF room(surface->rect());
        for (std::size_t i = 0; i < printed.size(); ++i) {
            const DrawingSurface::PrintedText& t = printed[i];
            // Half a pixel of antialiasing at an edge hides nothing.
            const QRectF ink = t.ink.adjusted(0.5, 0.5, -0.5, -0.5);
            if (!room.contains(ink))
                Misfit(surface, t.text, "drawn text inside " + Name(surface),
                       qRound(std::max({room.left() - ink.left(), ink.right() - room.right(), room.top() - ink.top(),
                                        ink.bottom() - room.bottom()})),
                       0);
            for (const QWidget* w : onIt) {
                const QRectF covered = ink.intersected(QRectF(w->geometry()));
                if (!covered.isEmpty())
                    Misfit(w, Caption(w), "covering drawn text \"" + t.text + "\"", qCeil(covered.width()), 0);
            }
            // A line through a text, or one against its letters, reads as
            // part of it: a clear pixel lies between them.
            for (const DrawingSurface::DrawnLine& l : surface->DrawnLines()) {
                if (l.colour == surface->BackColor) continue;
                const double gap = Distance(ink, l.line) - l.width / 2.0;
                if (gap < 1)
                    Misfit(surface, t.text, "drawn text touching a drawn line", 1, static_cast<int>(std::floor(gap)));
            }
            for (std::size_t j = i + 1; j < printed.size(); ++j) {
                const DrawingSurface::PrintedText& u = printed[j];
                // The same text drawn again in its place.
                if (u.text == t.text && u.ink == t.ink) continue;
                const QRectF crossed = ink.intersected(u.ink.adjusted(0.5, 0.5, -0.5, -0.5));
                if (!crossed.isEmpty())
                    Misfit(surface, t.text, "drawn text crossing \"" + u.text + "\"", qCeil(crossed.width()), 0);
            }
        }
    }

    // The distance between a rectangle and a line segment, 0 where they meet.
    static double Distance(const QRectF& r, const QLineF& l) {
        const auto toRect = [&r](const QPointF& p) {
            const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
            const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
            return std::hypot(dx, dy);
        };
        // Level and upright lines are the lines drawn near texts; a slanting
        // one is measured at points along it.
        const int steps = std::max(1, static_cast<int>(std::ceil(l.length() * 2)));
        double nearest = std::numeric_limits<double>::max();
        for (int k = 0; k <= steps; ++k) nearest = std::min(nearest, toRect(l.pointAt(static_cast<double>(k) / steps)));
        return nearest;
    }

    static QString Caption(const QWidget* w) {
        if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
        if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
        return {};
    }
    // The pixels of `r` past `room`, on the side it reaches farthest.
    static int Outside(const QRect& r, const QRect& room) {
        return std::max(
            {room.left() - r.left(), r.right() - room.right(), room.top() - r.top(), r.bottom() - room.bottom()});
    }

    QWidget* window_;
    const std::vector<AcceptedMisfit>& accepted_;
    QString windowName_;
    std::vector<std::string> misfits_;
};

// Where a design itself gives a control less room than its caption takes, or
// lays controls over each other, in the design's words.
std::vector<AcceptedMisfit> MakeDesignedMisfits() {
    std::vector<AcceptedMisfit> accepted = {
        {"AFMAlgorithm_Editor", "Picture1 placement",
         "Its design size is 6525 x 6930 twips, but opening sets it to 6630 x 4725 twips, which leaves the frame "
         "\"Source Bytes\" below the visible area"},
        {"Display_Algorithms", "Image1_0 placement",
         "The window's width becomes that control's width and its height that control's height + 1350"},
        {"Display_Algorithms", "Image1_1 placement",
         "The window's width becomes that control's width and its height that control's height + 1350"},
        {"Display_Algorithms", "Image1_2 placement",
         "The window's width becomes that control's width and its height that control's height + 1350"},
        {"Common_Editor", "Combo1_1 overlap",
         "a click on a controller cell hides the cell and lays Combo1(1) over it with the cell's name chosen"},
        {"Common_Editor", "TabStrip1 overlap", "frame of the page area, placed inside the tab strip's client area"},
        {"Corvane_Startup_Form", "Editor_Button0 overlap", "Editor_Button 0 at 30, 1 at 870, each 855 wide"},
        {"Corvane_Startup_Form", "Editor_Button6 overlap", "Editor_Button 6 to 13 at 45, 585, 1140, ... each 555 wide"},
        {"Corvane_Startup_Form", "Editor_Frame3 overlap",
         "Editor_Frame 3 (36,31; 1848x312); Editor_Frame 4's left = Editor_Frame 3's width + 20"},
        {"Drum_Editor", "Panel3D1 placement",
         "on an SY99 set the page change reduces this window to its top strip and shows SY99_Effects"},
        {"SY99_Effects", "Panel3D2_0 overlap", "Panel3D2(e), the value panel, laid over the value cell of that row"},
        {"SY99_Effects", "Panel3D2_1 overlap", "Panel3D2(e), the value panel, laid over the value cell of that row"},
        {"SY99_Effects", "VScroll1_0 overlap", "VScroll1(e) fills the rest of the value cell right of the panel"},
        {"SY99_Effects", "VScroll1_1 overlap", "VScroll1(e) fills the rest of the value cell right of the panel"},
        {"SY99_Effects", "Line1_0 overlap", "a \"Pan\" label on each group line"},
        {"SY99_Effects", "Line1_2 overlap", "a \"Pan\" label on each group line"},
        {"SY99_Effects", "Picture1_1 overlap", "Its right edge lies over the output boxes"},
        {"Effects_LFOCont", "Panel3D1_0 overlap", "a value panel laid over the cell"},
        {"Effects_LFOCont", "Panel3D1_1 overlap", "a value panel laid over the cell"},
        {"Effects_LFOCont", "VScroll1_0 overlap", "a narrow vertical value slider at the right end of the cell"},
        {"Effects_LFOCont", "VScroll1_1 overlap", "a narrow vertical value slider at the right end of the cell"},
        {"Common_Editor", "P62 - Velocity Wide + EG Narrow",
         "Combo1(1): pan, micro tuning and controller choice; laid over the cell it edits"},
    };
    // The longest controller names, in the controller list of width 48.
    static const std::vector<std::string> generalPurpose = [] {
        std::vector<std::string> names;
        const int rows[] = {16, 17, 18, 19, 80, 81, 82, 83};
        for (int i = 0; i < 8; ++i)
            names.push_back(
                QString("%1  General Purpose Controller %2").arg(rows[i], 3, 10, QChar('0')).arg(i + 1).toStdString());
        return names;
    }();
    // The routing diagram's lines lead into the boxes and under the send boxes.
    static const std::vector<std::string> routingLines = [] {
        std::vector<std::string> lines;
        for (int l = 4; l <= 13; ++l) lines.push_back("Line1_" + std::to_string(l) + " overlap");
        return lines;
    }();
    for (const std::string& line : routingLines)
        accepted.push_back({"SY99_Effects", line.c_str(), "Line1(4)-(13): the routing diagram's lines"});
    for (const std::string& name : generalPurpose)
        accepted.push_back(
            {"Common_Editor", name.c_str(), "Fill Combo1(1) ... add ControllerNames rows 0 to 121; width 48"});
    // The AFM sensitivity window's cells share their borders with their
    // neighbours.
    static const std::vector<std::string> sensitivityCells = [] {
        std::vector<std::string> names;
        for (int cell = 0; cell < 30; ++cell) names.push_back(QString("Label3_%1 overlap").arg(cell).toStdString());
        return names;
    }();
    for (const std::string& name : sensitivityCells)
        accepted.push_back(
            {"AFMSensitivity_Editor", name.c_str(), "Label3(0-29) 615 x 315, columns 600 apart, rows 300 apart"});
    // The wave and sample editor's cell editors over their grids.
    for (const char* name : {"Edit1_0 overlap", "Edit1_1 overlap", "Panel3D2_0 overlap", "Panel3D2_1 overlap",
                             "VScroll2_0 overlap", "VScroll2_1 overlap"})
        accepted.push_back({"Wave_Sample_Editor", name, "the name box, value display and slider over the chosen cell"});
    // The send matrix: boxes 240 x 285 twips, 225 apart across and 270
    // down, share a pixel with their neighbours; the box and its tick stand
    // clear.
    static const std::vector<std::string> matrix = [] {
        std::vector<std::string> names;
        for (int k = 0; k < 16; ++k) names.push_back("Check3D1_" + std::to_string(k) + " overlap");
        return names;
    }();
    for (const std::string& name : matrix)
        accepted.push_back({"SY99_Effects", name.c_str(), "Check3D1(k): 240 x 285 at 630 + 225 j, 225 + 270 (s - 1)"});
    return accepted;
}

}  // namespace

const std::vector<AcceptedMisfit>& DesignedMisfits() {
    static const std::vector<AcceptedMisfit> accepted = MakeDesignedMisfits();
    return accepted;
}

std::vector<std::string> Misfits(QWidget* window, const std::vector<AcceptedMisfit>& accepted) {
    return Checker(window, accepted).Run();
}

}  // namespace corvane::test
