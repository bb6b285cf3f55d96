#include "platform/rtmidi/RtMidiDevices.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/rtmidi/JackMidiInput.h"

namespace corvane {

namespace {

// Messages RtMidi may hold before our callback takes them (its default is
// 100, less than one bank of an SY99's 128 voice messages).
constexpr unsigned int InputQueueLimit = 4096;

RtMidi::Api ToRtApi(MidiSystemApi api) {
    return api == MidiSystemApi::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

// RtMidi reports through this callback instead of throwing; the object that
// set it looks at the flag after each call.
struct ErrorFlag {
    bool failed = false;
    std::string text;
};

void OnRtMidiError(RtMidiError::Type type, const std::string& text, void* user) {
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) return;
    auto* flag = static_cast<ErrorFlag*>(user);
    flag->failed = true;
    flag->text = text;
}

// JACK carries each cycle's MIDI in one buffer of the port's size. RtMidi's
// JACK output puts a message into a ring of 16 KiB, and its client's process
// callback copies all the ring holds into that cycle's buffer, dropping what
// does not fit. Long messages sent back to back are therefore spread over the
// cycles the server actually runs, not over wall-clock time (a loaded machine
// runs cycles late and then back to back): a client of the pacer's own counts
// them, and after each batch of at most a buffer (and RtMidi's ring) the
// sender waits until RtMidi's client has certainly run once since the
// batch's last byte went into the ring. The server starts a cycle only when
// every client has finished the one before, but may run clients that are not
// connected to each other in any order or at once within a cycle, so that is
// once the count has gone three past its value after the write. A server
// that runs no cycle for a few seconds counts as stalled: the message is not
// sent (RtMidi would wait for room in its ring for ever) and Send fails.
class JackPacer {
public:
    JackPacer() {
        jack_status_t status;
        // A busy server may refuse one client open: ask again, twice at most.
        for (int attempt = 0; attempt < 3 && !client_; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            client_ = jack_client_open("corvane-pacer", JackNoStartServer, &status);
        }
        if (!client_) return;
        const double frames = jack_get_buffer_size(client_);
        const double rate = jack_get_sample_rate(client_);
        const std::size_t bytes = jack_port_type_get_buffer_size(client_, JACK_DEFAULT_MIDI_TYPE);
        if (rate <= 0 || frames <= 0 || bytes == 0 ||
            jack_set_process_callback(client_, &JackPacer::Process, this) != 0) {
            Close();
            return;
        }
        jack_on_shutdown(client_, &JackPacer::ServerGone, this);
        if (jack_activate(client_) != 0) {
            Close();
            return;
        }
        period_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(frames / rate));
        bufferBytes_ = bytes;
        budget_ = std::min(bytes, RtMidiRingBytes) > 2 * Margin ? std::min(bytes, RtMidiRingBytes) - Margin : 0;
    }
    ~JackPacer() { Close(); }
    JackPacer(const JackPacer&) = delete;
    JackPacer& operator=(const JackPacer&) = delete;

    // Waits until a piece of `length` bytes may go; false when the server
    // has run no cycle for StallLimit (the piece must not go then).
    bool BeforeSend(std::size_t length) {
        if (budget_ == 0) return true;
        const std::size_t cost = length + EventOverhead;
        if (sent_ > 0 && sent_ + cost > budget_) {
            if (!WaitForCycle(afterLastWrite_ + 3)) return false;
            sent_ = 0;
        }
        sent_ += cost;
        return true;
    }
    // To be called once a piece is in RtMidi's ring.
    void AfterSend() {
        if (budget_ > 0) afterLastWrite_ = cycles_.load();
    }

    // The largest message that can cross in one piece.
    std::size_t MaxPiece() const { return bufferBytes_ > 64 ? (bufferBytes_ - 64) / 2 : 0; }

private:
    // RtMidi's JACK output ring, and what a message costs beside its bytes
    // (the size RtMidi's ring holds with it; JACK's event header).
    static constexpr std::size_t RtMidiRingBytes = 16384;
    static constexpr std::size_t EventOverhead = 16;
    static constexpr std::size_t Margin = 64;  // the buffer's own header
    static constexpr auto StallLimit = std::chrono::seconds(5);

    // JACK's process thread: no locks, no allocation.
    static int Process(jack_nframes_t, void* arg) {
        static_cast<JackPacer*>(arg)->cycles_.fetch_add(1);
        return 0;
    }
    static void ServerGone(void* arg) { static_cast<JackPacer*>(arg)->serverGone_ = true; }

    bool WaitForCycle(std::uint64_t target) {
        if (cycles_.load() >= target) return true;
        // Still stalled since the last wait gave up: no second wait.
        if (stalled_ && cycles_.load() == stalledAt_) return false;
        stalled_ = false;
        const auto deadline = std::chrono::steady_clock::now() + StallLimit;
        const auto step = std::clamp<std::chrono::steady_clock::duration>(period_ / 4, std::chrono::microseconds(500),
                                                                          std::chrono::milliseconds(5));
        while (cycles_.load() < target) {
            if (serverGone_ || std::chrono::steady_clock::now() >= deadline) {
                stalled_ = true;
                stalledAt_ = cycles_.load();
                return false;
            }
            std::this_thread::sleep_for(step);
        }
        return true;
    }
    void Close() {
        if (!client_) return;
        if (!serverGone_) jack_deactivate(client_);
        jack_client_close(client_);
        client_ = nullptr;
    }

    jack_client_t* client_ = nullptr;
    std::atomic<std::uint64_t> cycles_{0};
    std::atomic<bool> serverGone_{false};
    std::chrono::steady_clock::duration period_{};
    std::size_t bufferBytes_ = 0;
    std::size_t budget_ = 0;
    std::size_t sent_ = 0;
    std::uint64_t afterLastWrite_ = 0;
    bool stalled_ = false;
    std::uint64_t stalledAt_ = 0;
};

class RtInPort final : public MidiInPort {
public:
    RtInPort(std::unique_ptr<RtMidiIn> in, std::unique_ptr<MidiReceiver> receive, std::unique_ptr<ErrorFlag> error)
        : receive_(std::move(receive)), error_(std::move(error)), in_(std::move(in)) {}
    ~RtInPort() override {
        // The callback stays set: RtMidi clears it without stopping its
        // receiving thread, which may be about to call it. The port closes
        // first, the receiving thread ends with in_, and only then do the
        // receiver and the error flag go.
        try {
            in_->closePort();
        } catch (const RtMidiError&) {
        }
        in_.reset();
    }

private:
    std::unique_ptr<MidiReceiver> receive_;
    // Errors of the receiving thread land here rather than throwing there.
    std::unique_ptr<ErrorFlag> error_;
    std::unique_ptr<RtMidiIn> in_;  // declared last: destroyed first
};

class RtOutPort final : public MidiOutPort {
public:
    RtOutPort(std::unique_ptr<RtMidiOut> out, std::unique_ptr<ErrorFlag> error, bool jack)
        : out_(std::move(out)), error_(std::move(error)) {
        if (jack) pacer_ = std::make_unique<JackPacer>();
    }
    ~RtOutPort() override {
        try {
            out_->closePort();
        } catch (const RtMidiError&) {
        }
    }
    int Send(const std::uint8_t* bytes, std::size_t length) override {
        std::size_t done = 0;
        while (done < length) {
            std::size_t piece = length - done;
            // A message longer than a period's buffer goes in pieces; the
            // receiving side joins system-exclusive data up to its F7h.
            if (pacer_ && pacer_->MaxPiece() > 0) piece = std::min(piece, pacer_->MaxPiece());
            if (pacer_ && !pacer_->BeforeSend(piece)) return MMSYSERR_ERROR;
            error_->failed = false;
            try {
                out_->sendMessage(bytes + done, piece);
            } catch (const RtMidiError&) {
                return MMSYSERR_ERROR;
            }
            if (pacer_) pacer_->AfterSend();
            if (error_->failed) return MMSYSERR_ERROR;
            done += piece;
        }
        return MMSYSERR_NOERROR;
    }

private:
    std::unique_ptr<RtMidiOut> out_;
    std::unique_ptr<ErrorFlag> error_;
    std::unique_ptr<JackPacer> pacer_;
};

void OnRtMidiInput(double /*stamp*/, std::vector<unsigned char>* message, void* user) {
    if (!message || message->empty()) return;
    (*static_cast<MidiReceiver*>(user))(message->data(), message->size());
}

std::unique_ptr<RtMidiIn> MakeIn(MidiSystemApi api, const std::string& client, ErrorFlag* flag) {
    auto in = std::make_unique<RtMidiIn>(ToRtApi(api), client, InputQueueLimit);
    in->setErrorCallback(OnRtMidiError, flag);
    // System-exclusive, timing and active sensing all come through; the
    // program decides what to ignore.
    in->ignoreTypes(false, false, false);
    return in;
}

std::unique_ptr<RtMidiOut> MakeOut(MidiSystemApi api, const std::string& client, ErrorFlag* flag) {
    auto out = std::make_unique<RtMidiOut>(ToRtApi(api), client);
    out->setErrorCallback(OnRtMidiError, flag);
    return out;
}

template <typename Port>
int FindPort(Port& port, const std::string& name, unsigned& index) {
    const unsigned count = port.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        if (port.getPortName(i) == name) {
            index = i;
            return MMSYSERR_NOERROR;
        }
    }
    return MMSYSERR_BADDEVICEID;
}

class NoPortSystem final : public MidiPortSystem {
public:
    int InputCount() override { return 0; }
    int InputName(int, std::string&) override { return MMSYSERR_BADDEVICEID; }
    int OutputCount() override { return 0; }
    int OutputName(int, std::string&) override { return MMSYSERR_BADDEVICEID; }
    int OpenInput(const std::string&, MidiReceiver, std::unique_ptr<MidiInPort>&) override { return MMSYSERR_NODRIVER; }
    int OpenOutput(const std::string&, std::unique_ptr<MidiOutPort>&) override { return MMSYSERR_NODRIVER; }
};

class RtMidiPortSystem final : public MidiPortSystem {
public:
    RtMidiPortSystem(MidiSystemApi api, std::string clientName) : api_(api), client_(std::move(clientName)) {
        try {
            in_ = MakeIn(api_, client_ + " list", &listError_);
            out_ = MakeOut(api_, client_ + " list", &listError_);
        } catch (const RtMidiError&) {
            in_.reset();
            out_.reset();
        }
    }

    int InputCount() override { return Count(in_.get()); }
    int OutputCount() override { return Count(out_.get()); }
    int InputName(int index, std::string& name) override { return Name(in_.get(), index, name); }
    int OutputName(int index, std::string& name) override { return Name(out_.get(), index, name); }

    int OpenInput(const std::string& name, MidiReceiver receive, std::unique_ptr<MidiInPort>& port) override {
        if (api_ == MidiSystemApi::Jack) {
            // Read by the program itself: each piece as it arrives.
            port = OpenJackMidiInput(client_, client_ + " In", name, std::move(receive));
            return port ? MMSYSERR_NOERROR : MMSYSERR_ALLOCATED;
        }
        auto flag = std::make_unique<ErrorFlag>();
        try {
            auto in = MakeIn(api_, client_, flag.get());
            unsigned index = 0;
            if (const int r = FindPort(*in, name, index); r != MMSYSERR_NOERROR) return r;
            auto receiver = std::make_unique<MidiReceiver>(std::move(receive));
            in->setCallback(OnRtMidiInput, receiver.get());
            in->openPort(index, client_ + " In");
            if (flag->failed || !in->isPortOpen()) return MMSYSERR_ALLOCATED;
            port = std::make_unique<RtInPort>(std::move(in), std::move(receiver), std::move(flag));
            return MMSYSERR_NOERROR;
        } catch (const RtMidiError&) {
            return MMSYSERR_ALLOCATED;
        }
    }

    int OpenOutput(const std::string& name, std::unique_ptr<MidiOutPort>& port) override {
        auto flag = std::make_unique<ErrorFlag>();
        try {
            auto out = MakeOut(api_, client_, flag.get());
            unsigned index = 0;
            if (const int r = FindPort(*out, name, index); r != MMSYSERR_NOERROR) return r;
            out->openPort(index, client_ + " Out");
            if (flag->failed || !out->isPortOpen()) return MMSYSERR_ALLOCATED;
            port = std::make_unique<RtOutPort>(std::move(out), std::move(flag), api_ == MidiSystemApi::Jack);
            return MMSYSERR_NOERROR;
        } catch (const RtMidiError&) {
            return MMSYSERR_ALLOCATED;
        }
    }

private:
    template <typename Port>
    int Count(Port* port) {
        if (!port) return 0;
        try {
            return static_cast<int>(port->getPortCount());
        } catch (const RtMidiError&) {
            return 0;
        }
    }
    template <typename Port>
    int Name(Port* port, int index, std::string& name) {
        if (!port || index < 0) return MMSYSERR_BADDEVICEID;
        try {
            name = port->getPortName(static_cast<unsigned>(index));
        } catch (const RtMidiError&) {
            return MMSYSERR_BADDEVICEID;
        }
        return name.empty() ? MMSYSERR_BADDEVICEID : MMSYSERR_NOERROR;
    }

    MidiSystemApi api_;
    std::string client_;
    ErrorFlag listError_;
    std::unique_ptr<RtMidiIn> in_;
    std::unique_ptr<RtMidiOut> out_;
};

}  // namespace

namespace {
void QuietJack(const char*) {}
void JackToStderr(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}
}  // namespace

bool JackServerAnswers(int limitMs) {
    // The library reports a missing server on stderr; without one the
    // program simply has no JACK, which is no error.
    jack_set_error_function(QuietJack);
    jack_set_info_function(QuietJack);
    // A server that has stopped answering (one stalled by a dead client)
    // keeps a client's open waiting far longer than the limit: the open runs
    // on a thread of its own, which closes what it gets however late, and
    // past the limit the server counts as not there.
    struct Probe {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool answered = false;
    };
    const auto probe = std::make_shared<Probe>();
    // A running server may refuse one open while it is busy with other
    // clients coming and going: it is asked again, three times at most, until
    // it says there is no server. Past the limit nobody waits for the answer.
    std::thread([probe] {
        jack_client_t* client = nullptr;
        for (int attempt = 0; attempt < 3 && !client; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
            jack_status_t status{};
            client = jack_client_open("corvane-probe", JackNoStartServer, &status);
            if (!client && (status & JackServerFailed)) break;
        }
        if (client) jack_client_close(client);
        const std::lock_guard lock(probe->mutex);
        probe->finished = true;
        probe->answered = client != nullptr;
        probe->done.notify_all();
    }).detach();
    std::unique_lock lock(probe->mutex);
    if (!probe->done.wait_for(lock, std::chrono::milliseconds(std::max(limitMs, 0)),
                              [&probe] { return probe->finished; }))
        return false;  // the late open still reports quietly
    jack_set_error_function(JackToStderr);
    jack_set_info_function(JackToStderr);
    return probe->answered;
}

MidiSystemApi ChooseMidiSystem(const MidiSystemOptions& options) {
    if (!options.alsaSequencer.empty() && access(options.alsaSequencer.c_str(), R_OK | W_OK) == 0) {
        return MidiSystemApi::Alsa;
    }
    // RtMidi opens a JACK port without checking for a server, and fails
    // badly when there is none: ask the server first.
    if (options.allowJack && JackServerAnswers(options.jackAnswerMs)) return MidiSystemApi::Jack;
    return MidiSystemApi::None;
}

std::unique_ptr<MidiPortSystem> CreateRtMidiPortSystem(MidiSystemApi api, const std::string& clientName) {
    if (api == MidiSystemApi::None) return std::make_unique<NoPortSystem>();
    return std::make_unique<RtMidiPortSystem>(api, clientName);
}

namespace {

// Chooses the MIDI system when the devices are first counted or opened, not
// before: a program started without MIDI opens no client of any system.
class ChosenOnFirstUse final : public MidiPortSystem {
public:
    explicit ChosenOnFirstUse(MidiSystemOptions options) : options_(std::move(options)) {}
    int InputCount() override { return System().InputCount(); }
    int InputName(int index, std::string& name) override { return System().InputName(index, name); }
    int OutputCount() override { return System().OutputCount(); }
    int OutputName(int index, std::string& name) override { return System().OutputName(index, name); }
    bool MapperName(std::string& name) override { return System().MapperName(name); }
    int OpenInput(const std::string& name, MidiReceiver receive, std::unique_ptr<MidiInPort>& port) override {
        return System().OpenInput(name, std::move(receive), port);
    }
    int OpenOutput(const std::string& name, std::unique_ptr<MidiOutPort>& port) override {
        return System().OpenOutput(name, port);
    }

private:
    MidiPortSystem& System() {
        std::call_once(chosen_, [this] {
            system_ = CreateRtMidiPortSystem(ChooseMidiSystem(options_), options_.clientName);
        });
        return *system_;
    }
    MidiSystemOptions options_;
    std::once_flag chosen_;
    std::unique_ptr<MidiPortSystem> system_;
};

}  // namespace

std::unique_ptr<MidiDevices> CreateSystemMidiDevices(const MidiSystemOptions& options) {
    return std::make_unique<MidiDriver>(std::make_unique<ChosenOnFirstUse>(options));
}

std::unique_ptr<MidiInPort> OpenRtMidiVirtualInput(MidiSystemApi api, const std::string& clientName,
                                                   const std::string& portName, MidiReceiver receive) {
    if (api == MidiSystemApi::None) return nullptr;
    if (api == MidiSystemApi::Jack) return OpenJackMidiInput(clientName, portName, "", std::move(receive));
    auto flag = std::make_unique<ErrorFlag>();
    try {
        auto in = MakeIn(api, clientName, flag.get());
        auto receiver = std::make_unique<MidiReceiver>(std::move(receive));
        in->setCallback(OnRtMidiInput, receiver.get());
        in->openVirtualPort(portName);
        if (flag->failed) return nullptr;
        return std::make_unique<RtInPort>(std::move(in), std::move(receiver), std::move(flag));
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

std::unique_ptr<MidiOutPort> OpenRtMidiVirtualOutput(MidiSystemApi api, const std::string& clientName,
                                                     const std::string& portName) {
    if (api == MidiSystemApi::None) return nullptr;
    auto flag = std::make_unique<ErrorFlag>();
    try {
        auto out = MakeOut(api, clientName, flag.get());
        out->openVirtualPort(portName);
        if (flag->failed) return nullptr;
        return std::make_unique<RtOutPort>(std::move(out), std::move(flag), api == MidiSystemApi::Jack);
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

}  // namespace corvane
