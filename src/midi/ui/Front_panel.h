#pragma once
// Front_panel: a drawing of the synthesizer's panel with its 70 switches as
// buttons Command3D1 0-69, each pressing the switch of its index on the
// synthesizer (FrontPanel.h), and the small labels printed beside them.
#include <QWidget>
#include <array>
#include <vector>

#include "midi/FrontPanel.h"
#include "platform/ui/Forms.h"

class QLabel;
class QPushButton;

namespace corvane {

class Front_panel : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit Front_panel(QWidget* parent = nullptr);

    std::array<QPushButton*, FrontPanelButtons> Command3D1{};
    // The labels, in the order of the panel's groups.
    std::vector<QLabel*> Labels;

    // Places the window at its design place and size, with its caption.
    void Form_Load() override;
    void Command3D1_Click(int index);

protected:
    // Unloading, by the program or by the user, unticks "Show &Front Panel".
    void closeEvent(QCloseEvent* event) override;
    // The panel: its face, the display, and a raised plate under each group.
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvane
