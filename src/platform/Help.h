#pragma once
// The program's help: a document of its own with one anchor per help
// context id, shown in a help window.
namespace corvane {

// Help commands passed by the Help menu's Contents, Index and Search items.
constexpr int HelpContents = 15;
constexpr int HelpIndex = 257;
constexpr int HelpSearch = 11;

class Help {
public:
    virtual ~Help() = default;
    // Shows the topic of a context id.
    virtual void ShowContext(int contextId) = 0;
    // Runs a help command (contents, index, search) with no data.
    virtual void ShowCommand(int command) = 0;
    // The program needs help no more: the help window closes.
    virtual void Quit() = 0;
};

}  // namespace corvane
