#include "platform/ui/ToolkitKeeping.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QSettings>
#include <QStyleFactory>
#include <QWidget>
#include <map>
#include <utility>

namespace corvane {
namespace {

// The platform's own style, handing out each standard icon it is asked for
// without an option as one icon for the run (by icon and writing direction,
// which turns the arrows). An icon asked for with an option may depend on it
// and is made as asked.
class IconKeepingStyle final : public QProxyStyle {
public:
    explicit IconKeepingStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if (option) return QProxyStyle::standardIcon(icon, option, widget);
        const Qt::LayoutDirection direction = widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
        QIcon& kept = icons_[{icon, direction}];
        if (kept.isNull()) kept = QProxyStyle::standardIcon(icon, option, widget);
        return kept;
    }

private:
    mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> icons_;
};

}  // namespace

ToolkitKeeping::ToolkitKeeping() {
    // The style the toolkit chose (the desktop's, or the one named by -style
    // or QT_STYLE_OVERRIDE) goes on underneath.
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name()))
        QApplication::setStyle(new IconKeepingStyle(base));

    // Where no folder of the run's own can be made, the state goes where
    // nothing can be written: a file is no folder.
    const QString folder = dialogState_.isValid() ? dialogState_.path() : QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}

}  // namespace corvane
