/*
 * Stands in for the help system and records each call as a short text in call order, so a test can
 * compare calls with the list it expects.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/Help.h"

namespace corvane::test {

// Records every help call: "context 40", "command 257", "quit".
class FakeHelp final : public Help {
public:
    std::vector<std::string> calls;
    void ShowContext(int id) override { calls.push_back("context " + std::to_string(id)); }
    void ShowCommand(int command) override { calls.push_back("command " + std::to_string(command)); }
    void Quit() override { calls.push_back("quit"); }
};

}  // namespace corvane::test
