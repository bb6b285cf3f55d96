#include "platform/rtmidi/JackMidiInput.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>
#include <vector>

namespace corvane {

namespace {

// Room for what arrives while the reading thread is held up: dozens of
// periods of a full port buffer. Events that find no room are dropped.
constexpr std::size_t RingBytes = 1u << 20;

using EventSize = std::uint32_t;  // each event in the ring: its size, then its bytes

class JackInPort final : public MidiInPort {
public:
    explicit JackInPort(MidiReceiver receive) : receive_(std::move(receive)) { sem_init(&arrived_, 0, 0); }

    ~JackInPort() override {
        // No process callback runs once the client is deactivated (or the
        // server is gone); then the reading thread ends, and only then does
        // the ring go.
        if (client_ && !serverGone_) jack_deactivate(client_);
        if (reader_.joinable()) {
            stop_ = true;
            sem_post(&arrived_);
            reader_.join();
        }
        if (client_) jack_client_close(client_);
        if (ring_) jack_ringbuffer_free(ring_);
        sem_destroy(&arrived_);
    }
    JackInPort(const JackInPort&) = delete;
    JackInPort& operator=(const JackInPort&) = delete;

    bool Open(const std::string& clientName, const std::string& portName, const std::string& source) {
        jack_status_t status;
        client_ = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
        if (!client_) return false;
        port_ = jack_port_register(client_, portName.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        ring_ = jack_ringbuffer_create(RingBytes);
        if (!port_ || !ring_) return false;
        if (jack_set_process_callback(client_, &JackInPort::Process, this) != 0) return false;
        jack_on_shutdown(client_, &JackInPort::ServerGone, this);
        reader_ = std::thread(&JackInPort::ReadLoop, this);
        if (jack_activate(client_) != 0) return false;
        if (source.empty()) return true;
        const int r = jack_connect(client_, source.c_str(), jack_port_name(port_));
        return r == 0 || r == EEXIST;
    }

private:
    // JACK's process thread: no locks, no allocation.
    static int Process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<JackInPort*>(arg);
        void* buffer = jack_port_get_buffer(self->port_, frames);
        const std::uint32_t count = jack_midi_get_event_count(buffer);
        bool wrote = false;
        for (std::uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0) continue;
            const auto size = static_cast<EventSize>(event.size);
            if (jack_ringbuffer_write_space(self->ring_) < sizeof size + size) continue;
            jack_ringbuffer_write(self->ring_, reinterpret_cast<const char*>(&size), sizeof size);
            jack_ringbuffer_write(self->ring_, reinterpret_cast<const char*>(event.buffer), size);
            wrote = true;
        }
        if (wrote) sem_post(&self->arrived_);
        return 0;
    }

    // The server closed or dropped the client: no more input comes.
    static void ServerGone(void* arg) { static_cast<JackInPort*>(arg)->serverGone_ = true; }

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

    MidiReceiver receive_;
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    jack_ringbuffer_t* ring_ = nullptr;
    sem_t arrived_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> serverGone_{false};
    std::thread reader_;
};

}  // namespace

std::unique_ptr<MidiInPort> OpenJackMidiInput(const std::string& clientName, const std::string& portName,
                                              const std::string& source, MidiReceiver receive) {
    auto port = std::make_unique<JackInPort>(std::move(receive));
    if (!port->Open(clientName, portName, source)) return nullptr;
    return port;
}

}  // namespace corvane
