// The main of test programs that drive real widgets: one QApplication for
// all their tests, on the offscreen platform unless told otherwise, drawing
// in the program's own font and keeping what the program keeps of the
// toolkit's.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/DesignFont.h"
#include "platform/ui/ToolkitKeeping.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const corvane::ToolkitKeeping keeping;
    corvane::InstallDesignFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
