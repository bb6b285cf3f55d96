#pragma once
// SaveAll_Dialog: "Get all SY data", shown modally by the Receive menu. It
// stands with its buttons until the run of downloads is built: OK does
// nothing yet, Cancel closes it.
#include <QDialog>

#include "platform/ui/Forms.h"

class QPushButton;

namespace corvane {

class SaveAll_Dialog : public QDialog, public MdiForm {
    Q_OBJECT
public:
    explicit SaveAll_Dialog(QWidget* parent = nullptr);

    // 0 "OK", 1 "Cancel".
    QPushButton* Command1[2] = {};

    void Command1_Click(int index);
};

}  // namespace corvane
