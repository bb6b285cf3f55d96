#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include "platform/ui/DesignFont.h"

namespace corvane {
namespace {

// The test programs start as the program does: every window, and every
// family a control names, is drawn in the design font at its size.
TEST(DesignFont, TheApplicationAndTheNamedFamiliesDrawInTheDesignFont) {
    const QFont font = QApplication::font();
    EXPECT_EQ(QFontInfo(font).family(), DesignFontFamily());
    EXPECT_EQ(QFontInfo(font).pixelSize(), 11) << "8.25 points at 96 dpi";
    for (const char* family : {"MS Sans Serif", "Small Fonts", "System", "Arial"}) {
        QFont named(family);
        named.setPointSizeF(8.25);
        EXPECT_EQ(QFontInfo(named).family(), DesignFontFamily()) << family;
    }
    EXPECT_GT(TitleBarWidthPixels("Please select input and output devices to use with Corvane"),
              QFontMetrics(font).horizontalAdvance("Please select input and output devices to use with Corvane"));
}

// The install reports failure only when a font file cannot be loaded: at the
// program's start its faces are the run's first fonts (the first of them
// numbered 0), and every one loads from the font package.
TEST(DesignFont, InstalledAsTheRunsFirstFontsItReportsEveryFaceLoaded) {
    QFontDatabase::removeAllApplicationFonts();
    EXPECT_TRUE(InstallDesignFont());
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), DesignFontFamily());
}

}  // namespace
}  // namespace corvane
