#include "platform/rtmidi/JackMidiPorts.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <semaphore.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane {

namespace {

using Steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Ports a client can carry at once (the program uses an input, its output
// and the MIDI file player's output).
constexpr std::size_t MaxPorts = 8;

// Room for what arrives while an input's reading thread is held up: dozens
// of periods of a full port buffer. Events that find no room are dropped.
constexpr std::size_t InputRingBytes = 1u << 20;
// Room for what an output's sender may get ahead of the server: a few full
// buffers at least.
constexpr std::size_t OutputRingBytes = 1u << 16;

// How long a closing output waits for what it still holds to go out.
constexpr auto DrainLimit = 1s;

using EventSize = std::uint32_t;  // each event in a ring: its size, then its bytes

}  // namespace

// What a port does in each cycle of the server.
class JackPortStep {
public:
    virtual ~JackPortStep() = default;
    // JACK's process thread: no locks, no allocation.
    virtual void Process(jack_nframes_t frames) = 0;
};

class JackMidiClient {
public:
    JackMidiClient() = default;
    ~JackMidiClient() {
        if (!client_) return;
        // No process step runs once the client is deactivated (or the
        // server is gone).
        if (!serverGone_) jack_deactivate(client_);
        jack_client_close(client_);
    }
    JackMidiClient(const JackMidiClient&) = delete;
    JackMidiClient& operator=(const JackMidiClient&) = delete;

    bool Open(const std::string& name) {
        jack_status_t status;
        // A busy server may refuse one client open: ask again, twice at most.
        for (int attempt = 0; attempt < 3 && !client_; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(100ms);
            client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
            if (!client_ && (status & JackServerFailed)) break;
        }
        if (!client_) return false;
        if (jack_set_process_callback(client_, &JackMidiClient::Process, this) != 0) return false;
        jack_on_shutdown(client_, &JackMidiClient::ServerGone, this);
        const double rate = jack_get_sample_rate(client_);
        const jack_nframes_t frames = jack_get_buffer_size(client_);
        if (rate > 0 && frames > 0)
            period_ = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(frames / rate));
        return jack_activate(client_) == 0;
    }

    jack_client_t* client() const { return client_; }
    bool ServerIsGone() const { return serverGone_.load(); }
    // Cycles the client has run.
    std::uint64_t Cycles() const { return cycles_.load(); }
    // A quarter of a period, within 0.5 to 5 ms: how long a wait for the
    // next cycle sleeps between two looks.
    Steady::duration WaitStep() const {
        return std::clamp<Steady::duration>(period_ / 4, std::chrono::microseconds(500), 5ms);
    }

    // A MIDI port for a port of the program named `name`: one this client
    // registered before and was given back, or a new one under the name, or
    // the name with " 2", " 3" ... when the client has a port of that name
    // in use; null when it cannot.
    //
    // A port is never unregistered while the client is active: libjack was
    // seen to crash in its own thread when an input port was unregistered
    // during the cycles. A port given back is disconnected and kept for the
    // next port of its name and direction; the ports go with the client.
    jack_port_t* TakePort(const std::string& name, unsigned long flags) {
        const std::lock_guard lock(attaching_);
        for (KeptPort& kept : ports_) {
            if (!kept.inUse && kept.name == name && kept.flags == flags) {
                kept.inUse = true;
                return kept.port;
            }
        }
        const std::string own = jack_get_client_name(client_);
        for (std::size_t n = 1; n <= MaxPorts + 1; ++n) {
            const std::string candidate = n == 1 ? name : name + " " + std::to_string(n);
            if (jack_port_by_name(client_, (own + ":" + candidate).c_str())) continue;
            jack_port_t* port = jack_port_register(client_, candidate.c_str(), JACK_DEFAULT_MIDI_TYPE, flags, 0);
            if (port) ports_.push_back({port, name, flags, true});
            return port;
        }
        return nullptr;
    }
    // Gives a port taken with TakePort back, disconnected from every other.
    void GivePortBack(jack_port_t* port) {
        if (!port) return;
        if (!serverGone_) jack_port_disconnect(client_, port);
        const std::lock_guard lock(attaching_);
        for (KeptPort& kept : ports_)
            if (kept.port == port) kept.inUse = false;
    }

    // Waits until the client has run `cycles` more cycles (until `deadline`
    // at the most, and not at all once the server has gone).
    void WaitCycles(std::uint64_t cycles, Steady::time_point deadline) const {
        const std::uint64_t until = Cycles() + cycles;
        while (Cycles() < until && !ServerIsGone() && Steady::now() < deadline) std::this_thread::sleep_for(WaitStep());
    }
    // Connects the output port `from` to the input port `to` (full names; a
    // connection already there counts) and returns once the connection
    // carries what is sent: it takes effect at the start of a cycle, so two
    // cycles after it is made (a second at the most).
    bool Connect(const char* from, const char* to) const {
        const int r = jack_connect(client_, from, to);
        if (r != 0 && r != EEXIST) return false;
        WaitCycles(2, Steady::now() + 1s);
        return true;
    }

    // Puts a port's step into the cycle; false when the client carries as
    // many as it can.
    bool Attach(JackPortStep* step) {
        const std::lock_guard lock(attaching_);
        for (auto& place : steps_) {
            if (!place.load()) {
                place.store(step);
                return true;
            }
        }
        return false;
    }
    // Takes a port's step out of the cycle: once this returns, the step does
    // not run again and is not running.
    void Detach(JackPortStep* step) {
        const std::lock_guard lock(attaching_);
        for (auto& place : steps_)
            if (place.load() == step) place.store(nullptr);
        // A cycle that took the step before it was taken out may still be
        // running it (the flag is set before the steps are read). A step
        // never blocks: it ends, however busy the machine.
        while (inProcess_.load()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

private:
    static int Process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<JackMidiClient*>(arg);
        self->inProcess_.store(true);
        for (auto& place : self->steps_)
            if (JackPortStep* step = place.load()) step->Process(frames);
        self->inProcess_.store(false);
        self->cycles_.fetch_add(1);
        return 0;
    }
    // The server closed or dropped the client: no more cycles come.
    static void ServerGone(void* arg) { static_cast<JackMidiClient*>(arg)->serverGone_ = true; }

    struct KeptPort {
        jack_port_t* port;
        std::string name;  // the name asked for
        unsigned long flags;
        bool inUse;
    };

    jack_client_t* client_ = nullptr;
    Steady::duration period_ = 20ms;
    std::mutex attaching_;  // the places of the steps, and the ports
    std::vector<KeptPort> ports_;
    std::array<std::atomic<JackPortStep*>, MaxPorts> steps_{};
    std::atomic<bool> inProcess_{false};
    std::atomic<std::uint64_t> cycles_{0};
    std::atomic<bool> serverGone_{false};
};

namespace {

// An input port: the process step copies the cycle's events into a ring; a
// thread of the port's own hands them to the receiver.
class JackInPort final : public MidiInPort, public JackPortStep {
public:
    JackInPort(std::shared_ptr<JackMidiClient> client, MidiReceiver receive)
        : client_(std::move(client)), receive_(std::move(receive)) {
        sem_init(&arrived_, 0, 0);
    }
    ~JackInPort() override {
        if (attached_) client_->Detach(this);
        if (reader_.joinable()) {
            stop_ = true;
            sem_post(&arrived_);
            reader_.join();
        }
        client_->GivePortBack(port_);
        if (ring_) jack_ringbuffer_free(ring_);
        sem_destroy(&arrived_);
    }
    JackInPort(const JackInPort&) = delete;
    JackInPort& operator=(const JackInPort&) = delete;

    bool Open(const std::string& portName, const std::string& source) {
        port_ = client_->TakePort(portName, JackPortIsInput);
        ring_ = jack_ringbuffer_create(InputRingBytes);
        if (!port_ || !ring_) return false;
        reader_ = std::thread(&JackInPort::ReadLoop, this);
        attached_ = client_->Attach(this);
        if (!attached_) return false;
        return source.empty() || client_->Connect(source.c_str(), jack_port_name(port_));
    }

    void Process(jack_nframes_t frames) override {
        void* buffer = jack_port_get_buffer(port_, frames);
        const std::uint32_t count = jack_midi_get_event_count(buffer);
        bool wrote = false;
        for (std::uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0) continue;
            const auto size = static_cast<EventSize>(event.size);
            if (jack_ringbuffer_write_space(ring_) < sizeof size + size) continue;
            jack_ringbuffer_write(ring_, reinterpret_cast<const char*>(&size), sizeof size);
            jack_ringbuffer_write(ring_, reinterpret_cast<const char*>(event.buffer), size);
            wrote = true;
        }
        if (wrote) sem_post(&arrived_);
    }

private:
    void ReadLoop() {
        std::vector<std::uint8_t> bytes;
        for (;;) {
            if (sem_wait(&arrived_) != 0 && errno == EINTR) continue;
            if (stop_) return;
            // An event counts once its bytes are in: the process thread may
            // be writing the next one meanwhile.
            EventSize size = 0;
            while (jack_ringbuffer_peek(ring_, reinterpret_cast<char*>(&size), sizeof size) == sizeof size &&
                   jack_ringbuffer_read_space(ring_) >= sizeof size + size) {
                jack_ringbuffer_read_advance(ring_, sizeof size);
                bytes.resize(size);
                jack_ringbuffer_read(ring_, reinterpret_cast<char*>(bytes.data()), size);
                receive_(bytes.data(), bytes.size());
            }
        }
    }

    std::shared_ptr<JackMidiClient> client_;
    MidiReceiver receive_;
    jack_port_t* port_ = nullptr;
    jack_ringbuffer_t* ring_ = nullptr;
    bool attached_ = false;
    sem_t arrived_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

// An output port: a send puts its bytes into a ring; each cycle's process
// step moves what fits in that cycle's buffer from the ring into it.
class JackOutPort final : public MidiOutPort, public JackPortStep {
public:
    JackOutPort(std::shared_ptr<JackMidiClient> client, Steady::duration stallLimit)
        : client_(std::move(client)), stallLimit_(stallLimit) {}
    ~JackOutPort() override {
        if (attached_) {
            Drain();
            client_->Detach(this);
        }
        client_->GivePortBack(port_);
        if (ring_) jack_ringbuffer_free(ring_);
    }
    JackOutPort(const JackOutPort&) = delete;
    JackOutPort& operator=(const JackOutPort&) = delete;

    bool Open(const std::string& portName, const std::string& destination) {
        port_ = client_->TakePort(portName, JackPortIsOutput);
        if (!port_) return false;
        const std::size_t bufferBytes = jack_port_type_get_buffer_size(client_->client(), JACK_DEFAULT_MIDI_TYPE);
        // A piece must fit an empty buffer beside the buffer's own header.
        if (bufferBytes <= 128) return false;
        maxPiece_ = (bufferBytes - 64) / 2;
        ring_ = jack_ringbuffer_create(std::max(OutputRingBytes, 4 * maxPiece_));
        if (!ring_) return false;
        attached_ = client_->Attach(this);
        if (!attached_) return false;
        return destination.empty() || client_->Connect(jack_port_name(port_), destination.c_str());
    }

    int Send(const std::uint8_t* bytes, std::size_t length) override {
        std::size_t done = 0;
        while (done < length) {
            const std::size_t piece = std::min(length - done, maxPiece_);
            const auto size = static_cast<EventSize>(piece);
            if (!WaitForRoom(sizeof size + piece)) return MMSYSERR_ERROR;
            jack_ringbuffer_write(ring_, reinterpret_cast<const char*>(&size), sizeof size);
            jack_ringbuffer_write(ring_, reinterpret_cast<const char*>(bytes + done), piece);
            done += piece;
        }
        return MMSYSERR_NOERROR;
    }

    void Process(jack_nframes_t frames) override {
        void* buffer = jack_port_get_buffer(port_, frames);
        jack_midi_clear_buffer(buffer);
        // An event goes once its bytes are in: the sender may be writing the
        // next one meanwhile.
        EventSize size = 0;
        while (jack_ringbuffer_peek(ring_, reinterpret_cast<char*>(&size), sizeof size) == sizeof size &&
               jack_ringbuffer_read_space(ring_) >= sizeof size + size && jack_midi_max_event_size(buffer) >= size) {
            jack_midi_data_t* into = jack_midi_event_reserve(buffer, 0, size);
            if (!into) break;
            jack_ringbuffer_read_advance(ring_, sizeof size);
            jack_ringbuffer_read(ring_, reinterpret_cast<char*>(into), size);
        }
    }

private:
    // Waits until the ring has room for `bytes`; false when the server has
    // run no cycle for the stall limit, or has gone. A send that finds the
    // server still stalled since the last wait gave up does not wait again.
    bool WaitForRoom(std::size_t bytes) {
        if (jack_ringbuffer_write_space(ring_) >= bytes) return true;
        if (client_->ServerIsGone()) return false;
        if (stalled_ && client_->Cycles() == stalledAt_) return false;
        stalled_ = false;
        std::uint64_t seen = client_->Cycles();
        auto lastCycle = Steady::now();
        while (jack_ringbuffer_write_space(ring_) < bytes) {
            if (client_->ServerIsGone()) return false;
            const std::uint64_t now = client_->Cycles();
            if (now != seen) {
                seen = now;
                lastCycle = Steady::now();
            } else if (Steady::now() - lastCycle >= stallLimit_) {
                stalled_ = true;
                stalledAt_ = now;
                return false;
            }
            std::this_thread::sleep_for(client_->WaitStep());
        }
        return true;
    }

    // Waits until what the ring holds has gone into a cycle and that cycle
    // has ended, while the server runs cycles, DrainLimit at the most.
    void Drain() {
        const auto deadline = Steady::now() + DrainLimit;
        while (jack_ringbuffer_read_space(ring_) > 0 && !client_->ServerIsGone() && Steady::now() < deadline)
            std::this_thread::sleep_for(client_->WaitStep());
        client_->WaitCycles(2, deadline);
    }

    std::shared_ptr<JackMidiClient> client_;
    Steady::duration stallLimit_;
    jack_port_t* port_ = nullptr;
    jack_ringbuffer_t* ring_ = nullptr;
    std::size_t maxPiece_ = 0;
    bool attached_ = false;
    bool stalled_ = false;
    std::uint64_t stalledAt_ = 0;
};

}  // namespace

std::shared_ptr<JackMidiClient> OpenJackMidiClient(const std::string& clientName) {
    auto client = std::make_shared<JackMidiClient>();
    if (!client->Open(clientName)) return nullptr;
    return client;
}

bool JackPortExists(const JackMidiClient& client, const std::string& name) {
    return jack_port_by_name(client.client(), name.c_str()) != nullptr;
}

std::unique_ptr<MidiInPort> OpenJackMidiInput(const std::shared_ptr<JackMidiClient>& client,
                                              const std::string& portName, const std::string& source,
                                              MidiReceiver receive) {
    if (!client) return nullptr;
    auto port = std::make_unique<JackInPort>(client, std::move(receive));
    if (!port->Open(portName, source)) return nullptr;
    return port;
}

std::unique_ptr<MidiOutPort> OpenJackMidiOutput(const std::shared_ptr<JackMidiClient>& client,
                                                const std::string& portName, const std::string& destination,
                                                std::chrono::milliseconds stallLimit) {
    if (!client) return nullptr;
    auto port = std::make_unique<JackOutPort>(client, stallLimit);
    if (!port->Open(portName, destination)) return nullptr;
    return port;
}

}  // namespace corvane
