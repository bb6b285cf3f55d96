// Corvane: voice editor and librarian for the SY77 and SY99.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <cstdio>

#include "app/WireProgram.h"
#include "platform/InstanceLock.h"
#include "platform/MidiFileSequencer.h"
#include "platform/ProgramDir.h"
#include "platform/Services.h"
#include "platform/rtmidi/RtMidiDevices.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/ToolkitKeeping.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/PlayMidifile.h"
#include "shell/ui/Shell.h"
#include "voicedata/Globals.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvane");
    const corvane::ToolkitKeeping keeping;
    // Every window is drawn in the one font its sizes were made for.
    if (!corvane::InstallDesignFont())
        std::fprintf(stderr, "Corvane: the font %s was not found; captions may not fit their controls\n",
                     qPrintable(corvane::DesignFontFamily()));

    // ProgramDir: the folder of the program's files, or the user's own copy
    // of it when the program is installed where the user may not write.
    const corvane::ProgramFolders folders = corvane::FindProgramFolders(
        corvane::ProgramDirOfExecutable(), corvane::HelpFileName, CORVANE_INSTALLED_DATA, corvane::UserDataFolder());
    if (!folders.shippedDir.empty() && !corvane::FillProgramDir(folders.shippedDir, folders.programDir))
        std::fprintf(stderr, "Corvane: could not copy all of its files from %s to %s\n", folders.shippedDir.c_str(),
                     folders.programDir.c_str());

    // One program at a time works on the working copy in ProgramDir.
    const corvane::InstanceLock lock(folders.programDir + corvane::InstanceLockName);
    if (lock.state() == corvane::InstanceLock::State::HeldElsewhere) {
        const QString text = "Corvane is already running.\n\nOnly one Corvane at a time can work in its folder " +
                             QString::fromStdString(folders.programDir);
        std::fprintf(stderr, "%s\n", qPrintable(text));
        QMessageBox::information(nullptr, "Corvane", text);
        return 1;
    }

    // The whole argument text: "n" starts without MIDI, "s" asks for the synth type.
    const QString commandLine = QApplication::arguments().mid(1).join(' ');
    // The machine's MIDI devices: ALSA when its sequencer opens, else a JACK
    // server that answers within a moment, else none (the program then goes
    // off-line); chosen when the MIDI start-up first counts them, so that a
    // start without MIDI opens no client of either.
    const std::unique_ptr<corvane::MidiDevices> midi = corvane::CreateSystemMidiDevices();
    corvane::Sys().midi = midi.get();
    // The MIDI file player's sequencer, pumped by a thread of its own; its
    // notices are taken on this thread. It goes before the devices it plays
    // on.
    corvane::MidiFileSequencer sequencer(corvane::Sys());
    const corvane::SequencerPumpThread pump(sequencer);
    sequencer.SetNoticeWaker(corvane::PostPlayerNotices);
    corvane::Sys().sequencer = &sequencer;
    corvane::Shell shell(folders.programDir, commandLine.toStdString());
    corvane::WireProgram(shell);
    shell.Load();
    return QApplication::exec();
}
