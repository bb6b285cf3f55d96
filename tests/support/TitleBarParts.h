#pragma once
// Where the parts of an MDI frame's title bar are drawn, for clicks on them.
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace corvane::test {

// The rectangle of one part of a frame's title bar (of its icon's, when it
// is minimised), in the frame's own pixels.
inline QRect TitleBarPart(QMdiSubWindow* frame, QStyle::SubControl part) {
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame->windowFlags();
    option.titleBarState = frame->windowState();
    option.rect = frame->rect();
    if (!frame->isMinimized())
        option.rect.setHeight(frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    return frame->style()->subControlRect(QStyle::CC_TitleBar, &option, part, frame);
}

}  // namespace corvane::test
