/*
 * Builds the AFM sensitivity window on the grid frame from the layout's rectangles, all in twips.
 * It places the operator heading, one caption per row and the frame's value cells on Picture1,
 * with the Reset button below. Editing and display are left to the frame and AfmSensitivityModel.
 */
#include "editors/element/ui/AFMSensitivity_Editor.h"

#include <QPushButton>

#include "base/Geometry.h"
#include "editors/element/AfmSensitivity.h"
#include "editors/element/AfmSensitivityLayout.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/ui/Latin1.h"

namespace corvane {

namespace {

constexpr int Label1Count = AfmSensitivityRow::Count;
// The cells and their captions stand on Picture1, above the Reset button.
constexpr int PictureHeight = 2100;

// Converts a twips rectangle to pixels for a widget set straight on the window, such as Command1,
// rather than placed through Picture1.
void Place(QWidget* widget, const TwipsRect& r) {
    widget->setGeometry(Px(r.left), Px(r.top), Px(r.width), Px(r.height));
}

}  // namespace

AFMSensitivity_Editor::AFMSensitivity_Editor(QWidget* parent)
    : GridEditorWindow(std::make_unique<AfmSensitivityModel>(), parent) {
    SetTag(this, AfmSensitivityTag);
    setFixedSize(Px(AfmSensitivityForm.width), Px(AfmSensitivityForm.height));
    Picture1->setGeometry(0, 0, Px(AfmSensitivityForm.width), Px(PictureHeight));

    Label2 = new QLabel(
        Latin1(AfmSensitivityHeading),
        Picture1);
    Label2->setObjectName("Label2");
    const TwipsRect heading = AfmSensitivityHeadingRect;
    Picture1->Place(Label2, heading.left, heading.top, heading.width, heading.height);

    // Label1Count must not exceed Label1's size, since each caption is stored at Label1[row].
    for (int row = 0; row < Label1Count; ++row) {
        auto* caption =
            new QLabel(QString::fromLatin1(AfmSensitivityRowCaptions[static_cast<std::size_t>(row)]), Picture1);
        caption->setObjectName(QString("Label1_%1").arg(row));
        const TwipsRect r = AfmSensitivityCaptionRect(row);
        Picture1->Place(caption, r.left, r.top, r.width, r.height);
        Label1[static_cast<std::size_t>(row)] = caption;
    }
    for (int cell = 0; cell < AfmSensitivityCellCount; ++cell) {
        const TwipsRect r = AfmSensitivityCellRect(cell);
        // Cells are numbered 0 to AfmSensitivityCellCount - 1 and named Label3_n by that number.
        AddCell(cell, r.left, r.top, r.width, r.height)->setObjectName(QString("Label3_%1").arg(cell));
    }
    VScroll1->setObjectName("VScroll1");
    VScroll1->setPageStep(5);  // large change
    Command1->setObjectName("Command1");
    Place(Command1, AfmSensitivityResetRect);
}

// Fixes the border before the frame's own Form_Load runs.
void AFMSensitivity_Editor::Form_Load() {
    SetFixedBorder(this);
    GridEditorWindow::Form_Load();
}

}  // namespace corvane
