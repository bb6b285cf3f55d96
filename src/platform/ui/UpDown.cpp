/*
 * Builds the up-down control: two arrow buttons stacked with no margin or gap, each clicking into
 * Stepped with its own step.
 */
#include "platform/ui/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace corvane {

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Each button repeats while held, never takes focus, and grows to fill the control's height.
    for (auto [button, arrow, step] : {std::tuple{up_, Qt::UpArrow, 1}, std::tuple{down_, Qt::DownArrow, -1}}) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, s = step] { emit Stepped(s); });
    }
}

}  // namespace corvane
