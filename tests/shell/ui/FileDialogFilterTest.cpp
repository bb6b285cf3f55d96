// The Windows-style filter lists the program passes ("text|patterns|...")
// as the file dialogs show them: each description once with its patterns
// once, in the form the dialog reads its patterns from.
#include <gtest/gtest.h>

#include "shell/ui/MainWindowUi.h"

namespace corvane {
namespace {

TEST(FileDialogFilter, EachDescriptionShowsItsPatternsOnce) {
    struct Case {
        const char* filter;
        const char* shown;
    };
    const Case cases[] = {
        // Descriptions that name their patterns themselves.
        {"SY voice files (*.dat)|*.dat|All Files (*.*)|*.*", "SY voice files (*.dat);;All Files (*.*)"},
        {"Midi Files (*.mid)|*.mid", "Midi Files (*.mid)"},
        {"SY voice files (*.dat)|*.dat|SDS sample files (*.sds)|*.sds|All Files (*.*)|*.*",
         "SY voice files (*.dat);;SDS sample files (*.sds);;All Files (*.*)"},
        // Descriptions without them.
        {"Voice files|*.SYX", "Voice files (*.SYX)"},
        // Several patterns: the dialog reads them apart by blanks.
        {"DX7 files (*.syx;*.dx7)|*.syx;*.dx7", "DX7 files (*.syx *.dx7)"},
        {"DX7 files|*.syx;*.dx7", "DX7 files (*.syx *.dx7)"},
    };
    for (const Case& c : cases) EXPECT_EQ(QtFilterList(c.filter).toStdString(), c.shown) << c.filter;
}

}  // namespace
}  // namespace corvane
