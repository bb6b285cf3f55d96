#pragma once
// Display_Algorithms: the viewer of the 45 AFM algorithm charts, on three
// pages chosen by three ribbon buttons ("Select Range:"). Each page is drawn
// when the window loads, from the chart of each algorithm
// (editors/algorithm/AlgorithmCharts.h), at the page's size. Its load shows
// page 0 and, like its activation, writes "Ready" in the status line; its
// closing unticks "Sho&w Algorithms", whose tick says whether it is shown.
#include <QWidget>
#include <array>

#include "platform/ui/Forms.h"

class QCloseEvent;
class QFrame;
class QLabel;
class QToolButton;

namespace corvane {

class DrawingSurface;

class Display_Algorithms : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit Display_Algorithms(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // "Select Range:"
    QFrame* SSPanel1 = nullptr;
    std::array<QToolButton*, 3> SSRibbon1{};
    std::array<DrawingSurface*, 3> Image1{};  // the chart pages

    void Form_Load() override;
    void Form_Activate() override;
    // Shows chart page `index`: the window placed and sized for it.
    void SSRibbon1_Click(int index);

    // The page shown, -1 before any.
    int Page() const { return page_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Draw_Page(int page);

    int page_ = -1;
};

}  // namespace corvane
