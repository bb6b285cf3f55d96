// Corvane: voice editor and librarian for the SY77 and SY99.
#include <QApplication>
#include <QStringList>

#include "app/WireProgram.h"
#include "platform/ProgramDir.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvane");
    // The whole argument text: "n" starts without MIDI, "s" asks for the synth type.
    const QString commandLine = QApplication::arguments().mid(1).join(' ');
    corvane::Shell shell(corvane::ProgramDirOfExecutable(), commandLine.toStdString());
    corvane::WireProgram(shell);
    shell.Load();
    return QApplication::exec();
}
