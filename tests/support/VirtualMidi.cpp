/*
 * Implements the virtual bus and the driver that runs over it. The bus keeps its devices, one
 * receiver per open input keyed by id, open counts per name, and what the program sent to each
 * device. Ports call back into the bus when they send or are destroyed. VirtualMidiDevices gives
 * the bus to MidiDriver and ticks it before each notification peek.
 */
#include "support/VirtualMidi.h"

#include <algorithm>

namespace corvane::test {

namespace {

class VirtualInPort final : public MidiInPort {
public:
    VirtualInPort(VirtualMidiBus& bus, std::string name, int id) : bus_(bus), name_(std::move(name)), id_(id) {}
    // Removing its receiver id stops Deliver from reaching this port.
    ~VirtualInPort() override { bus_.CloseInput(name_, id_); }

private:
    VirtualMidiBus& bus_;
    std::string name_;
    int id_;
};

class VirtualOutPort final : public MidiOutPort {
public:
    // name: the device the bytes go to; opened: the name it was opened by
    // (the mapper's, when opened through the mapper).
    VirtualOutPort(VirtualMidiBus& bus, std::string name, std::string opened)
        : bus_(bus), name_(std::move(name)), opened_(std::move(opened)) {}
    // Closes under the name it was opened by, which is the key OpenOutput counted, so a mapper
    // port decrements the mapper's count.
    ~VirtualOutPort() override { bus_.CloseOutput(opened_); }
    int Send(const std::uint8_t* bytes, std::size_t length) override {
        // Bytes go to the resolved device, so Sent() records them under the real device name, not
        // the mapper's.
        return bus_.SendFromProgram(name_, bytes, length);
    }

private:
    VirtualMidiBus& bus_;
    std::string name_, opened_;
};

}  // namespace

void VirtualMidiBus::AddDevice(const std::string& name, bool withInput, bool withOutput) {
    devices_.push_back({name, withInput, withOutput, nullptr});
}

void VirtualMidiBus::RemoveDevice(const std::string& name) {
    // Only the device entry goes; ports already open on it and their receivers stay.
    std::erase_if(devices_, [&](const Device& d) { return d.name == name; });
}

VirtualMidiBus::Device* VirtualMidiBus::Find(const std::string& name) {
    for (auto& d : devices_)
        if (d.name == name) return &d;
    return nullptr;
}

void VirtualMidiBus::SetReceiver(const std::string& name, std::function<void(const MidiBytes&)> receiver) {
    if (Device* d = Find(name)) d->receiver = std::move(receiver);
}

void VirtualMidiBus::Deliver(const std::string& name, const MidiBytes& bytes) {
    // Copied first: a receiver may close its port meanwhile.
    std::vector<MidiReceiver> targets;
    for (auto& [id, r] : receivers_)
        if (r.first == name) targets.push_back(r.second);
    for (auto& t : targets) t(bytes.data(), bytes.size());
}

void VirtualMidiBus::Tick() {
    // The size is read on each pass and the loop uses an index, so tickers added during a tick run
    // in the same pass.
    for (std::size_t i = 0; i < tickers_.size(); ++i) tickers_[i]();
}

std::vector<std::string> VirtualMidiBus::Names(bool inputs) const {
    std::vector<std::string> names;
    for (const auto& d : devices_)
        if (inputs ? d.in : d.out) names.push_back(d.name);
    return names;
}

int VirtualMidiBus::InputCount() {
    return static_cast<int>(Names(true).size());
}

int VirtualMidiBus::InputName(int index, std::string& name) {
    const auto names = Names(true);
    if (index < 0 || index >= static_cast<int>(names.size())) return MMSYSERR_BADDEVICEID;
    // The range check comes first, so a bad index fails with BADDEVICEID even when capabilities
    // are set to fail.
    if (failInputCaps.count(names[index])) return MMSYSERR_NODRIVER;
    name = names[index];
    return MMSYSERR_NOERROR;
}

int VirtualMidiBus::OutputCount() {
    return static_cast<int>(Names(false).size());
}

int VirtualMidiBus::OutputName(int index, std::string& name) {
    const auto names = Names(false);
    if (index < 0 || index >= static_cast<int>(names.size())) return MMSYSERR_BADDEVICEID;
    if (failOutputCaps.count(names[index])) return MMSYSERR_NODRIVER;
    name = names[index];
    return MMSYSERR_NOERROR;
}

bool VirtualMidiBus::MapperName(std::string& name) {
    if (mapper.empty()) return false;
    name = mapper;
    return true;
}

int VirtualMidiBus::OpenInput(const std::string& name, MidiReceiver receive, std::unique_ptr<MidiInPort>& port) {
    // A nonzero configured result fails the open before any lookup; an entry of 0 opens normally.
    if (auto it = inputOpenResult.find(name); it != inputOpenResult.end() && it->second != 0) return it->second;
    const Device* d = Find(name);
    if (!d || !d->in) return MMSYSERR_BADDEVICEID;
    // Each open gets a new id, so two inputs open on one device each keep their own receiver.
    const int id = nextReceiver_++;
    receivers_[id] = {name, std::move(receive)};
    ++openInputs[name];
    port = std::make_unique<VirtualInPort>(*this, name, id);
    return MMSYSERR_NOERROR;
}

int VirtualMidiBus::OpenOutput(const std::string& name, std::unique_ptr<MidiOutPort>& port) {
    if (auto it = outputOpenResult.find(name); it != outputOpenResult.end() && it->second != 0) return it->second;
    std::string target = name;
    // Opening by the mapper's name opens the first output device, and fails with NOMAP when there
    // are none; the count is still kept under the mapper's name.
    if (!mapper.empty() && name == mapper) {
        const auto names = Names(false);
        if (names.empty()) return MIDIERR_NOMAP;
        target = names.front();
    }
    const Device* d = Find(target);
    if (!d || !d->out) return MMSYSERR_BADDEVICEID;
    ++openOutputs[name];
    port = std::make_unique<VirtualOutPort>(*this, target, name);
    return MMSYSERR_NOERROR;
}

void VirtualMidiBus::CloseInput(const std::string& name, int id) {
    receivers_.erase(id);
    // A name is erased when its count reaches zero, so openInputs lists only names that are open
    // now.
    if (--openInputs[name] <= 0) openInputs.erase(name);
}

void VirtualMidiBus::CloseOutput(const std::string& name) {
    if (--openOutputs[name] <= 0) openOutputs.erase(name);
}

int VirtualMidiBus::SendFromProgram(const std::string& name, const std::uint8_t* bytes, std::size_t length) {
    ++sendAttempts;
    // The attempt is counted before any fault, so the numbers in refuseAttempts include failed
    // sends; sendResult takes precedence over refusals.
    if (sendResult != 0) return sendResult;
    if (refuseAttempts.count(sendAttempts)) return MIDIERR_NOTREADY;
    MidiBytes message(bytes, bytes + length);
    // The message is recorded before the receiver runs, so the receiver already sees it in Sent().
    sent_[name].push_back(message);
    if (Device* d = Find(name); d && d->receiver) {
        auto receiver = d->receiver;  // a receiver may replace itself
        receiver(message);
    }
    return MMSYSERR_NOERROR;
}

VirtualMidiDevices::VirtualMidiDevices(std::size_t maxPendingMemory)
    : MidiDriver(std::make_unique<VirtualMidiBus>(), maxPendingMemory) {
    // System() returns the bus created in the initialiser, so the cast matches its real type.
    bus_ = static_cast<VirtualMidiBus*>(&System());
}

bool VirtualMidiDevices::InPeekNotification(MidiInNotification& notification) {
    // Ticking first lets a late answer queued by a ticker appear in this same peek.
    bus_->Tick();
    return MidiDriver::InPeekNotification(notification);
}

}  // namespace corvane::test
