/*
 * Draws the program icon in code, shows the start-up splash and builds the About box. The splash's
 * Load keeps the event loop running until SplashSeconds have passed on the injected clock, so the
 * interface stays live while it waits. Both windows size themselves in twips through Px, and the
 * About box spreads its parts down its height with equal stretches.
 */
#include "shell/ui/Splash.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "base/Geometry.h"
#include "platform/Clock.h"
#include "shell/ShellLogic.h"

namespace corvane {

// A 32×32 transparent pixmap holding a rounded dark square with a "C" on it.
QIcon ProgramIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 40, 90));
    p.setPen(QColor(255, 255, 200));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    p.setFont(QFont("Arial", 16, QFont::Bold));
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, "C");
    // The painter is ended so the drawing is complete before the pixmap is handed to QIcon.
    p.end();
    return QIcon(pixmap);
}

StartUpSplash::StartUpSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("StartUpSplash");
    setFixedSize(Px(6405), Px(4605));
    // Centres the splash on the primary screen; with no primary screen it keeps its default place.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void StartUpSplash::Load(Clock& clock) {
    show();
    // repaint paints at once, so the splash is drawn before the wait begins.
    repaint();
    // The interface runs until a second has passed on the seconds timer. In
    // between events the thread sleeps: the loop below handles each event
    // as it comes, and the timer ends it when the time the clock has left
    // is up, after which the clock is read again.
    const double end = clock.Seconds() + SplashSeconds;
    QEventLoop loop;
    QTimer due;
    due.setSingleShot(true);
    due.setTimerType(Qt::PreciseTimer);
    // The timer's timeout leaves loop.exec(), returning to the for loop.
    connect(&due, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (double left = end - clock.Seconds(); left > 0; left = end - clock.Seconds()) {
        // ceil keeps a small positive wait from becoming a 0 ms timer; for example a remaining
        // 0.0004 s gives a 1 ms timer rather than 0. After each timeout the clock is read again
        // and the loop repeats while time is left.
        due.start(static_cast<int>(std::ceil(clock.RealSleepFor(left) * 1000)));
        loop.exec();
    }
}

void StartUpSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 192));
    // The picture panel, inset by 90 twips.
    const QRect picture(Px(90), Px(90), Px(6195), Px(4395));
    QLinearGradient g(picture.topLeft(), picture.bottomRight());
    g.setColorAt(0, QColor(20, 40, 90));
    g.setColorAt(1, QColor(60, 20, 70));
    p.fillRect(picture, g);
    p.setPen(QColor(255, 255, 200));
    QFont f("Arial", 28, QFont::Bold);
    p.setFont(f);
    // The name is centred in the picture with its bottom quarter cut off, so it sits above the
    // middle. The subtitle below is centred in the part that starts a third of the way down.
    p.drawText(picture.adjusted(0, 0, 0, -picture.height() / 4), Qt::AlignCenter, "Corvane");
    f.setPointSize(11);
    f.setBold(false);
    p.setFont(f);
    p.drawText(picture.adjusted(0, picture.height() / 3, 0, 0), Qt::AlignCenter, "Voice Editor and Librarian");
}

// CustomizeWindowHint turns off the default frame hints, so only the title bar is kept.
AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("AboutBox");
    setWindowTitle("About Corvane");
    setFixedSize(Px(5370), Px(3855));
    QFont system("System");
    system.setPointSizeF(9.75);
    system.setBold(true);
    setFont(system);
    // The parts stand spread over the whole box, the name beside the icon.
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    top->addWidget(icon, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* name = new QLabel("Corvane");
    name->setObjectName("ProductName");
    name->setFont(QFont("Arial", 18));
    name->setStyleSheet("color: #ffffc0; background: #404040; padding: 2px");
    name->setAlignment(Qt::AlignCenter);
    top->addWidget(name, 1);
    layout->addLayout(top);
    layout->addStretch(1);
    auto* version = new QLabel("Version 2.2.2");
    version->setObjectName("Version");
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
    layout->addStretch(1);
    // Two separator lines, each followed by its own stretch, so the stretches share the spare
    // height equally between the parts.
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet("color: grey");
        layout->addWidget(line);
        layout->addStretch(1);
    }
    auto* ok = new QPushButton("OK");
    ok->setObjectName("Cmd_OK");
    ok->setDefault(true);
    // OK closes the box, which the shell shows with exec().
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
}

}  // namespace corvane
