#include "editors/shared/ui/TabStrip.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QToolButton>

namespace corvane {

namespace {
// Pixels around the tabs and the client area.
constexpr int Margin = 2;
constexpr int TabPaddingX = 12;
constexpr int TabPaddingY = 4;
}  // namespace

TabStrip::TabStrip(QWidget* parent) : QFrame(parent), group_(new QButtonGroup(this)) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    group_->setExclusive(true);
}

void TabStrip::AddTab(const QString& caption) {
    auto* tab = new QToolButton(this);
    tab->setText(caption);
    tab->setCheckable(true);
    tab->setAutoRaise(false);
    tab->setFocusPolicy(Qt::TabFocus);
    group_->addButton(tab, static_cast<int>(tabs_.size()));
    // Only the user's clicks; a selection from code runs Click in Select.
    connect(tab, &QToolButton::clicked, this, [this] { emit Click(); });
    tabs_.push_back(tab);
    tab->show();
    LayTabs();
}

QString TabStrip::Caption(int index) const {
    const QAbstractButton* tab = Tab(index);
    return tab ? tab->text() : QString();
}

QAbstractButton* TabStrip::Tab(int index) const {
    return index >= 0 && index < TabCount() ? tabs_[static_cast<std::size_t>(index)] : nullptr;
}

int TabStrip::SelectedIndex() const {
    return group_->checkedId();
}

void TabStrip::Select(int index) {
    if (index == SelectedIndex()) return;
    if (QAbstractButton* tab = Tab(index)) {
        tab->setChecked(true);
    } else if (QAbstractButton* selected = group_->checkedButton()) {
        // An exclusive group lets no button go off by itself.
        const QSignalBlocker quiet(selected);
        group_->setExclusive(false);
        selected->setChecked(false);
        group_->setExclusive(true);
    }
    emit Click();
}

QRect TabStrip::ClientRect() const {
    return QRect(Margin, tabsBottom_ + Margin, width() - 2 * Margin, height() - tabsBottom_ - 2 * Margin);
}

void TabStrip::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayTabs();
}

void TabStrip::LayTabs() {
    int x = Margin;
    int y = Margin;
    int rowHeight = 0;
    const int room = width() - 2 * Margin;
    const QFontMetrics metrics(font());
    for (QAbstractButton* tab : tabs_) {
        // A tab holds its caption with a little room, as tabs do; a styled
        // button's own hint is larger.
        const QSize size(metrics.horizontalAdvance(tab->text()) + TabPaddingX, metrics.height() + TabPaddingY);
        if (x > Margin && x + size.width() > Margin + room) {
            x = Margin;
            y += rowHeight;
            rowHeight = 0;
        }
        tab->setGeometry(x, y, size.width(), size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    tabsBottom_ = y + rowHeight;
}

}  // namespace corvane
