/*
 * Loads the Liberation Sans faces as application fonts, maps the families that controls name onto
 * it, and makes it the application's font at the design size. The title bar width is measured in
 * the same family, bold at 11 points.
 */
#include "platform/ui/DesignFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace corvane {
namespace {

constexpr const char* DesignFamily = "Liberation Sans";
// Where Debian's fonts-liberation2 puts the faces.
constexpr const char* FontFolder = "/usr/share/fonts/truetype/liberation2/";
constexpr const char* FontFiles[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                     "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"};
// Families that controls name, drawn in the design font.
constexpr const char* NamedFamilies[] = {"MS Sans Serif", "Small Fonts", "System", "Arial", "Helvetica"};

}  // namespace

QString DesignFontFamily() {
    return DesignFamily;
}

int TitleBarWidthPixels(const QString& title) {
    constexpr double TitlePoints = 11;
    constexpr int IconAndButtons = 120;
    QFont font(DesignFamily);
    font.setPointSizeF(TitlePoints);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + IconAndButtons;
}

// A face that fails to load makes the result false but stops nothing else: the substitutions and
// the application font are still set, and the system then resolves the family.
bool InstallDesignFont() {
    bool loaded = true;
    for (const char* file : FontFiles)
        if (QFontDatabase::addApplicationFont(QString(FontFolder) + file) < 0) loaded = false;
    for (const char* family : NamedFamilies) QFont::insertSubstitution(family, DesignFamily);
    QFont font(DesignFamily);
    font.setPointSizeF(DesignFontPoints);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    return loaded;
}

}  // namespace corvane
