#pragma once
// A sequencer for tests that passes every command on to a real one, records
// the commands by name ("Open", "Close", "Play", "Stop", "Seek", "Release")
// and makes chosen commands fail with an error number instead of running.
#include <map>
#include <string>
#include <vector>

#include "platform/Sequencer.h"

namespace corvane::test {

class FaultySequencer final : public Sequencer {
public:
    explicit FaultySequencer(Sequencer& real) : real_(real) {}

    std::vector<std::string> commands;
    // Commands that fail, by name, with their error number, until removed.
    std::map<std::string, int> failures;

    int Open(const std::string& path, const std::string& outputDevice) override {
        return Run("Open", [&] { return real_.Open(path, outputDevice); });
    }
    int Close() override {
        return Run("Close", [&] { return real_.Close(); });
    }
    int Play(std::optional<std::uint32_t> from, std::optional<std::uint32_t> to) override {
        return Run("Play", [&] { return real_.Play(from, to); });
    }
    int Stop() override {
        return Run("Stop", [&] { return real_.Stop(); });
    }
    int Seek(std::uint32_t position) override {
        return Run("Seek", [&] { return real_.Seek(position); });
    }
    void Release() override {
        commands.push_back("Release");
        real_.Release();
    }
    std::uint32_t Length() override { return real_.Length(); }
    std::uint32_t Position() override { return real_.Position(); }
    int Mode() override { return real_.Mode(); }
    void SetUpdateInterval(std::uint32_t ms) override { real_.SetUpdateInterval(ms); }
    bool TakeNotice(SequencerNotice& notice) override { return real_.TakeNotice(notice); }
    void SetNoticeWaker(std::function<void()> wake) override { real_.SetNoticeWaker(std::move(wake)); }

    // The commands recorded since the last call.
    std::vector<std::string> TakeCommands() {
        std::vector<std::string> taken;
        taken.swap(commands);
        return taken;
    }

private:
    template <class Command>
    int Run(const std::string& name, Command command) {
        commands.push_back(name);
        if (auto it = failures.find(name); it != failures.end()) return it->second;
        return command();
    }

    Sequencer& real_;
};

}  // namespace corvane::test
