// corvane_simsynth: the simulated SY77/SY99 on JACK (or ALSA) MIDI ports, for
// end-to-end tests of the program over a real MIDI system.
//
//   corvane_simsynth [--model 77|99] [--device 1-16|all|off] [--rx 1-16]
//                    [--tx 1-16] [--samples 0-64] [--waveforms 0-64]
//                    [--name NAME] [--echo] [--record FILE] [--wire-speed]
//                    [--hold KIND:MEMORY:SECONDS]...
//
// --samples N and --waveforms N give it sample and waveform headers in
// memory numbers 0 to N - 1 (none by default), as SimSynthConfig names them;
// as an SY99 it answers all 64 entries of its user waveform table, those
// past N as empty headers.
// Opens the ports "NAME In" / "NAME Out" (clients of those names), prints
// "ready" on its output, and runs until its input is closed. --echo sends
// back every message as it came, instead of acting as the synthesizer.
// --record writes every message it sends to FILE too, as sent, in order.
// --wire-speed paces its replies at the MIDI wire's rate (3,125 bytes a
// second), as a synthesizer's dumps arrive.
// --hold holds back its answer of a kind (the identifier's last two letters,
// "SS" for the sequencer setup) and memory number for SECONDS more, as a
// stalled link would; what it sends after it waits behind it. A line
// "pending" on its input prints "pending N": the replies still waiting for
// their time.
// A line "panel bank" on its input sends the internal voices as its panel
// does, unasked; a line "notes" prints the notes it was played on its receive
// channel so far, one line: "notes", then " KEY:VELOCITY" for each in order
// (a note-off as velocity 0); a line "changes" prints the parameter changes
// it took since it started, one line: "changes", then for each in order its
// group, sub-addresses, parameter and two value bytes, each after a blank; a
// line "sample N" or "waveform N" (N from 1 to 64, as the wave and sample
// editor numbers its rows) prints that header as it holds it now: "sample",
// then each byte of the message after a blank (nothing more for an empty
// sample slot; an empty waveform entry prints its empty header).
#include <poll.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtmidi/RtMidiDevices.h"
#include "platform/Clock.h"
#include "support/SimSynth.h"

namespace {

int Channel(const char* text) {
    const int v = std::atoi(text);
    return v >= 1 && v <= 16 ? v - 1 : 0;
}

// A whole decimal number from 0 to `most`, or nothing.
std::optional<int> Count(const std::string& text, int most) {
    int v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || v < 0 || v > most) return std::nullopt;
    return v;
}

// KIND:MEMORY:SECONDS: two letters, a memory number from 0 to 127 and
// seconds from 0 to 60.
std::optional<corvane::test::SimSynth::HeldAnswer> Held(const std::string& text) {
    const auto colon = text.find(':');
    const auto second = colon == std::string::npos ? colon : text.find(':', colon + 1);
    if (colon != 2 || second == std::string::npos) return std::nullopt;
    const auto memory = Count(text.substr(colon + 1, second - colon - 1), 127);
    const std::string seconds = text.substr(second + 1);
    char* end = nullptr;
    const double s = std::strtod(seconds.c_str(), &end);
    if (!memory || seconds.empty() || end != seconds.c_str() + seconds.size() || !(s >= 0 && s <= 60))
        return std::nullopt;
    return corvane::test::SimSynth::HeldAnswer{text.substr(0, 2), *memory, s};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace corvane;
    test::SimSynthConfig config;
    std::string name = "SY Simulator";
    bool echo = false;
    bool wireSpeed = false;
    std::vector<test::SimSynth::HeldAnswer> heldAnswers;
    std::string recordPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--model") {
            config.model = std::strcmp(next, "77") == 0 ? 1 : 2;
            ++i;
        } else if (a == "--device") {
            const std::string d = next;
            config.deviceNumber = d == "all" ? test::SimDeviceAll : d == "off" ? test::SimDeviceOff : Channel(next);
            ++i;
        } else if (a == "--rx") {
            config.rxChannel = Channel(next);
            ++i;
        } else if (a == "--tx") {
            config.txChannel = Channel(next);
            ++i;
        } else if (a == "--samples" || a == "--waveforms") {
            const auto n = Count(next, 64);
            if (!n) {
                std::fprintf(stderr, "corvane_simsynth: %s takes a number from 0 to 64\n", a.c_str());
                return 2;
            }
            (a == "--samples" ? config.samples : config.waveforms) = *n;
            ++i;
        } else if (a == "--name") {
            name = next;
            ++i;
        } else if (a == "--record") {
            recordPath = next;
            ++i;
        } else if (a == "--echo") {
            echo = true;
        } else if (a == "--wire-speed") {
            wireSpeed = true;
        } else if (a == "--hold") {
            const auto held = Held(next);
            if (!held) {
                std::fprintf(stderr, "corvane_simsynth: --hold takes KIND:MEMORY:SECONDS, as SS:0:1.5\n");
                return 2;
            }
            heldAnswers.push_back(*held);
            ++i;
        } else {
            std::fprintf(stderr, "corvane_simsynth: unknown argument %s\n", a.c_str());
            return 2;
        }
    }

    MidiSystemOptions options;
    options.jackAnswerMs = 10000;  // a loaded machine's server may be slow to accept
    const auto asked = std::chrono::steady_clock::now();
    const MidiSystemApi api = ChooseMidiSystem(options);
    if (api == MidiSystemApi::None) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count();
        const char* server = std::getenv("JACK_DEFAULT_SERVER");
        std::fprintf(stderr,
                     "corvane_simsynth: no MIDI system (no ALSA sequencer, no JACK server \"%s\" within %lld ms)\n",
                     server ? server : "default", static_cast<long long>(ms));
        return 1;
    }
    SteadyClock clock;
    test::SimSynth sim(config, &clock);
    sim.wireSpeed = wireSpeed;
    sim.heldAnswers = heldAnswers;
    std::mutex mutex;
    auto out = OpenRtMidiVirtualOutput(api, name + " Out", name + " Out");
    if (!out) {
        std::fprintf(stderr, "corvane_simsynth: cannot open the output port\n");
        return 1;
    }
    std::FILE* record = nullptr;
    if (!recordPath.empty() && !(record = std::fopen(recordPath.c_str(), "wb"))) {
        std::fprintf(stderr, "corvane_simsynth: cannot write %s\n", recordPath.c_str());
        return 1;
    }
    // Recorded before it goes out, so that what has arrived is on file.
    sim.send = [&out, record](const test::MidiBytes& m) {
        if (record) {
            std::fwrite(m.data(), 1, m.size(), record);
            std::fflush(record);
        }
        out->Send(m.data(), m.size());
    };
    auto in = OpenRtMidiVirtualInput(api, name + " In", name + " In", [&](const std::uint8_t* b, std::size_t n) {
        std::lock_guard lock(mutex);
        if (echo) {
            out->Send(b, n);
        } else {
            sim.Receive(test::MidiBytes(b, b + n));
        }
    });
    if (!in) {
        std::fprintf(stderr, "corvane_simsynth: cannot open the input port\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    // Runs until the input closes; late replies go out as they fall due.
    std::string said;  // what came on its input, up to a line not yet whole
    for (;;) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 5) > 0) {
            char buf[256];
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) break;
            said.append(buf, static_cast<std::size_t>(n));
        }
        std::lock_guard lock(mutex);
        for (std::size_t end; (end = said.find('\n')) != std::string::npos; said.erase(0, end + 1)) {
            const std::string line = said.substr(0, end);
            if (line == "panel bank") sim.SendFromPanel(test::PanelDump::Bank);
            if (line == "pending") {
                std::printf("pending %zu\n", sim.PendingReplies());
                std::fflush(stdout);
                continue;
            }
            if (line == "changes") {
                std::string changes = "changes";
                for (const auto& c : sim.parameterChanges)
                    for (int field : {c.group, c.sub1, c.sub2, c.parameter, c.value1, c.value2})
                        changes += " " + std::to_string(field);
                std::printf("%s\n", changes.c_str());
                std::fflush(stdout);
                continue;
            }
            if (line.starts_with("sample ") || line.starts_with("waveform ")) {
                const bool sample = line[0] == 's';
                // Counted from 1; the simulator's memory numbers from 0.
                const auto row = Count(line.substr(line.find(' ') + 1), 64);
                const auto number = !row || *row == 0 ? std::nullopt : std::optional<int>(*row - 1);
                std::string text = sample ? "sample" : "waveform";
                if (const auto m = !number ? std::nullopt : sample ? sim.Sample(*number) : sim.Waveform(*number)) {
                    for (const auto b : *m) text += " " + std::to_string(b);
                }
                std::printf("%s\n", text.c_str());
                std::fflush(stdout);
                continue;
            }
            if (line != "notes") continue;
            std::string notes = "notes";
            for (const auto& note : sim.notes)
                notes += " " + std::to_string(note.note) + ":" + std::to_string(note.velocity);
            std::printf("%s\n", notes.c_str());
            std::fflush(stdout);
        }
        sim.Poll();
    }
    in.reset();
    out.reset();
    if (record) std::fclose(record);
    return 0;
}
