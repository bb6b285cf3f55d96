/*
 * Builds the raised panel as a QFrame with a vertical layout: the caption label on top, then a
 * nested body layout that callers fill through Body().
 */
#include "platform/ui/Panel3D.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane {

namespace {
constexpr int PanelBevel = 2;   // pixels of the raised edge
constexpr int PanelMargin = 4;  // pixels between the edge and the controls
}  // namespace

Panel3D::Panel3D(const QString& caption, QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(PanelBevel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PanelMargin, PanelMargin, PanelMargin, PanelMargin);
    layout->setSpacing(PanelMargin);
    caption_ = new QLabel(caption, this);
    caption_->setObjectName("Caption");
    layout->addWidget(caption_);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the body the panel's spare height, so the caption keeps its own
    // height at the top.
    layout->addLayout(body_, 1);
}

QString Panel3D::Caption() const {
    return caption_->text();
}

void Panel3D::SetCaption(const QString& caption) {
    caption_->setText(caption);
}

}  // namespace corvane
