#include "librarian/ui/SaveAll_Dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace corvane {

SaveAll_Dialog::SaveAll_Dialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Get all SY data");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const char* captions[2] = {"OK", "Cancel"};
    auto* layout = new QHBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(captions[i]);
        Command1[i]->setObjectName(QString("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        layout->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
}

void SaveAll_Dialog::Command1_Click(int index) {
    if (index == 1) reject();
}

}  // namespace corvane
