#pragma once
// MIDI devices for tests: the program's driver (MidiDriver, the same one the
// program runs over RtMidi) over a virtual bus of named devices in the same
// process. Each device is a pair: an input the program can open (what the
// device sends) and an output the program can open (what the device
// receives). Delivery is immediate and on the caller's thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/MidiDriver.h"

namespace corvane::test {

using MidiBytes = std::vector<std::uint8_t>;

class VirtualMidiBus final : public MidiPortSystem {
public:
    // Adds a device; withInput / withOutput: whether the program sees it in
    // its input / output list.
    void AddDevice(const std::string& name, bool withInput = true, bool withOutput = true);
    void RemoveDevice(const std::string& name);
    // What the device does with a message the program sends to it (after it
    // is recorded in Sent()).
    void SetReceiver(const std::string& name, std::function<void(const MidiBytes&)> receiver);
    // The device sends bytes to every input of the program open on it.
    void Deliver(const std::string& name, const MidiBytes& bytes);
    // Every message the program sent to the device, in order.
    const std::vector<MidiBytes>& Sent(const std::string& name) { return sent_[name]; }
    // Called whenever the program looks for input notifications (a device
    // that answers late sends then).
    void AddTicker(std::function<void()> ticker) { tickers_.push_back(std::move(ticker)); }
    void Tick();

    // Faults: capabilities that cannot be read, opens that fail with a
    // result code, sends that the device refuses.
    std::set<std::string> failInputCaps, failOutputCaps;
    std::map<std::string, int> inputOpenResult, outputOpenResult;
    int sendResult = 0;
    // Sends from the program counted from 1 (refused ones included), and the
    // numbers of those the device refuses with MIDIERR_NOTREADY.
    int sendAttempts = 0;
    std::set<int> refuseAttempts;
    // The name of a mapper output (routes to the first output device);
    // empty: none.
    std::string mapper;
    // Inputs and outputs open now, by device name.
    std::map<std::string, int> openInputs, openOutputs;

    int InputCount() override;
    int InputName(int index, std::string& name) override;
    int OutputCount() override;
    int OutputName(int index, std::string& name) override;
    bool MapperName(std::string& name) override;
    int OpenInput(const std::string& name, MidiReceiver receive, std::unique_ptr<MidiInPort>& port) override;
    int OpenOutput(const std::string& name, std::unique_ptr<MidiOutPort>& port) override;

    // Called by the ports.
    void CloseInput(const std::string& name, int id);
    void CloseOutput(const std::string& name);
    int SendFromProgram(const std::string& name, const std::uint8_t* bytes, std::size_t length);

private:
    struct Device {
        std::string name;
        bool in = true, out = true;
        std::function<void(const MidiBytes&)> receiver;
    };
    Device* Find(const std::string& name);
    std::vector<std::string> Names(bool inputs) const;

    std::vector<Device> devices_;
    std::map<std::string, std::vector<MidiBytes>> sent_;
    std::map<int, std::pair<std::string, MidiReceiver>> receivers_;
    std::vector<std::function<void()>> tickers_;
    int nextReceiver_ = 1;
};

// The program's MIDI devices over a virtual bus.
class VirtualMidiDevices final : public MidiDriver {
public:
    explicit VirtualMidiDevices(std::size_t maxPendingMemory = DefaultMaxPendingMemory);
    VirtualMidiBus& Bus() { return *bus_; }
    // Driver faults: the oldest buffer queued with the input comes back at
    // once, as it stands (empty, unless the driver was filling it), as long
    // data or as a long error. False when no buffer is queued.
    bool ReturnEmptyBuffer(MidiHandle input) { return ReturnQueuedBuffer(input, MM_MIM_LONGDATA); }
    bool ReturnLongError(MidiHandle input) { return ReturnQueuedBuffer(input, MM_MIM_LONGERROR); }
    bool InPeekNotification(MidiInNotification& notification) override;

private:
    VirtualMidiBus* bus_;
};

}  // namespace corvane::test
