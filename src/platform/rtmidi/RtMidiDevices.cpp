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
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/rtmidi/JackMidiPorts.h"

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
    RtOutPort(std::unique_ptr<RtMidiOut> out, std::unique_ptr<ErrorFlag> error)
        : out_(std::move(out)), error_(std::move(error)) {}
    ~RtOutPort() override {
        try {
            out_->closePort();
        } catch (const RtMidiError&) {
        }
    }
    int Send(const std::uint8_t* bytes, std::size_t length) override {
        error_->failed = false;
        try {
            out_->sendMessage(bytes, length);
        } catch (const RtMidiError&) {
            return MMSYSERR_ERROR;
        }
        return error_->failed ? MMSYSERR_ERROR : MMSYSERR_NOERROR;
    }

private:
    std::unique_ptr<RtMidiOut> out_;
    std::unique_ptr<ErrorFlag> error_;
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

// Lists the ports through a client of its own, opened for the listing and
// closed after it: a JACK client runs on every cycle of the server while it
// is open, and the listing clients have no port. A count lists the ports
// anew; a name comes from the last listing.
class RtMidiPortSystem final : public MidiPortSystem {
public:
    RtMidiPortSystem(MidiSystemApi api, std::string clientName) : api_(api), client_(std::move(clientName)) {}

    int InputCount() override {
        return Count(inputs_, [this] { return MakeIn(api_, client_ + " list", &listError_); });
    }
    int OutputCount() override {
        return Count(outputs_, [this] { return MakeOut(api_, client_ + " list", &listError_); });
    }
    int InputName(int index, std::string& name) override {
        if (!inputs_) InputCount();
        return Name(*inputs_, index, name);
    }
    int OutputName(int index, std::string& name) override {
        if (!outputs_) OutputCount();
        return Name(*outputs_, index, name);
    }

    int OpenInput(const std::string& name, MidiReceiver receive, std::unique_ptr<MidiInPort>& port) override {
        if (api_ == MidiSystemApi::Jack) {
            // Read by the program itself: each piece as it arrives.
            port = OpenJackMidiInput(JackClient(), client_ + " In", name, std::move(receive));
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
        if (api_ == MidiSystemApi::Jack) {
            // Written by the program itself, on the input's client.
            const std::shared_ptr<JackMidiClient> client = JackClient();
            if (!client) return MMSYSERR_ALLOCATED;
            if (!JackPortExists(*client, name)) return MMSYSERR_BADDEVICEID;
            port = OpenJackMidiOutput(client, client_ + " Out", name);
            return port ? MMSYSERR_NOERROR : MMSYSERR_ALLOCATED;
        }
        auto flag = std::make_unique<ErrorFlag>();
        try {
            auto out = MakeOut(api_, client_, flag.get());
            unsigned index = 0;
            if (const int r = FindPort(*out, name, index); r != MMSYSERR_NOERROR) return r;
            out->openPort(index, client_ + " Out");
            if (flag->failed || !out->isPortOpen()) return MMSYSERR_ALLOCATED;
            port = std::make_unique<RtOutPort>(std::move(out), std::move(flag));
            return MMSYSERR_NOERROR;
        } catch (const RtMidiError&) {
            return MMSYSERR_ALLOCATED;
        }
    }

private:
    using Names = std::vector<std::string>;

    // Lists the ports through a client made by `make`, closed again at once.
    template <typename Make>
    int Count(std::optional<Names>& names, Make make) {
        names.emplace();
        try {
            auto port = make();
            const unsigned count = port->getPortCount();
            for (unsigned i = 0; i < count; ++i) names->push_back(port->getPortName(i));
        } catch (const RtMidiError&) {
            names->clear();
        }
        return static_cast<int>(names->size());
    }
    static int Name(const Names& names, int index, std::string& name) {
        if (index < 0 || index >= static_cast<int>(names.size()) || names[static_cast<std::size_t>(index)].empty())
            return MMSYSERR_BADDEVICEID;
        name = names[static_cast<std::size_t>(index)];
        return MMSYSERR_NOERROR;
    }

    // The program's JACK client, shared by the ports open on it: opened
    // with the first of them, closed with the last.
    std::shared_ptr<JackMidiClient> JackClient() {
        std::shared_ptr<JackMidiClient> client = jack_.lock();
        if (!client) {
            client = OpenJackMidiClient(client_);
            jack_ = client;
        }
        return client;
    }

    MidiSystemApi api_;
    std::string client_;
    ErrorFlag listError_;
    std::optional<Names> inputs_, outputs_;
    std::weak_ptr<JackMidiClient> jack_;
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
    if (api == MidiSystemApi::Jack)
        return OpenJackMidiInput(OpenJackMidiClient(clientName), portName, "", std::move(receive));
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
    if (api == MidiSystemApi::Jack) return OpenJackMidiOutput(OpenJackMidiClient(clientName), portName, "");
    auto flag = std::make_unique<ErrorFlag>();
    try {
        auto out = MakeOut(api, clientName, flag.get());
        out->openVirtualPort(portName);
        if (flag->failed) return nullptr;
        return std::make_unique<RtOutPort>(std::move(out), std::move(flag));
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

}  // namespace corvane
