#pragma once
// The editors' tab strip (TabStrip1): a frame with rows of tabs along its
// top, as many rows as its width needs, and a client area below them where
// the page goes. One tab is selected at a time. A click on a tab by the user
// runs Click (also on the tab already selected); selecting a tab from code
// runs Click when the selection changes.
#include <QFrame>
#include <QRect>
#include <vector>

class QAbstractButton;
class QButtonGroup;

namespace corvane {

class TabStrip : public QFrame {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    void AddTab(const QString& caption);
    int TabCount() const { return static_cast<int>(tabs_.size()); }
    QString Caption(int index) const;
    QAbstractButton* Tab(int index) const;

    // The selected tab's position, -1 when none is.
    int SelectedIndex() const;
    // Selects the tab at `index` as the user's click would; another index
    // selects none.
    void Select(int index);

    // The client area below the tabs, in the strip's own pixels.
    QRect ClientRect() const;

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lays the tabs out in rows from the top, each row as full as it goes.
    void LayTabs();

    std::vector<QAbstractButton*> tabs_;
    QButtonGroup* group_;
    int tabsBottom_ = 0;
};

}  // namespace corvane
