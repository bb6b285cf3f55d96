// The main of test programs that drive real widgets: the fork server's first
// (see support/ForkServer.h), then one QApplication for all their tests, on
// the offscreen platform unless told otherwise, drawing in the program's own
// font.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/DesignFont.h"
#include "support/ForkServer.h"

int main(int argc, char** argv) {
    const bool forked = corvane::test::ServeForks(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int result;
    {
        QApplication app(argc, argv);
        corvane::InstallDesignFont();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    corvane::test::EndTestProcess(forked, result);
}
