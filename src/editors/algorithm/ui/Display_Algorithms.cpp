#include "editors/algorithm/ui/Display_Algorithms.h"

#include <QCloseEvent>

#include "platform/Services.h"

namespace corvane {

Display_Algorithms::Display_Algorithms(QWidget* parent)
    : StandInWindow(*FindWindowDesign(AlgorithmChartsName), parent) {}

void Display_Algorithms::Form_Load() {
    Sys().ui->SetStatus("Ready");
}

void Display_Algorithms::Form_Activate() {
    Sys().ui->SetStatus("Ready");
}

void Display_Algorithms::closeEvent(QCloseEvent* event) {
    Sys().ui->SetMenuChecked(MenuItem::OptionsShowAlgorithms, false);
    event->accept();
}

}  // namespace corvane
