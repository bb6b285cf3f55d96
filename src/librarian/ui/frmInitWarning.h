#pragma once
// frmInitWarning: the notice shown while the first-run names download runs,
// asking the user not to interrupt it.
#include <QWidget>

class QGroupBox;
class QLabel;
class QMdiArea;

namespace corvane {

constexpr const char* InitWarningText = "Initialising - Please don't interrupt";
constexpr int InitWarningWidthTwips = 6810;
constexpr int InitWarningHeightTwips = 3045;

// Its place in a main window of the given size (twips): centred across, a
// quarter of its own height above the centre.
struct TwipsPoint {
    int left, top;
};
TwipsPoint InitWarningPlace(int mainWidthTwips, int mainHeightTwips);

class frmInitWarning : public QWidget {
    Q_OBJECT
public:
    explicit frmInitWarning(QWidget* parent = nullptr);
    QGroupBox* Frame1 = nullptr;
    QLabel* lblProductName = nullptr;
};

// Shows the notice in the main window's MDI area (true), or unloads it
// (false; nothing when it is not open).
void Show_frmInitWarning(QMdiArea* area, bool shown);

}  // namespace corvane
