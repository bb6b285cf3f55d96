#include "support/SimSynth.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "support/VoiceBuilder.h"

namespace corvane::test {

namespace {

constexpr std::uint8_t RequestBase = 0x20;  // 20h + n: dump requests
constexpr std::uint8_t ChangeBase = 0x10;   // 10h + n: parameter changes
constexpr std::uint8_t UniversalNonRealTime = 0x7E;
constexpr std::size_t DumpRequestLength = 31;
constexpr std::size_t SequencerRequestLength = 15;
constexpr std::size_t SdsRequestLength = 7;
constexpr std::size_t ParamChangeLength = 11;
constexpr std::size_t BulkHeadLength = 32;  // up to the memory number

constexpr int GroupVoiceCommon = 2;
constexpr int GroupRemoteSwitch = 13;
constexpr int GroupSystemSetup = 15;

// Remote switches that key a page number.
constexpr int SwitchPageStart = 27;
constexpr int SwitchDigitZero = 34;
constexpr int SwitchPageEnd = 36;
constexpr int SwitchDigitOne = 37;
constexpr int SwitchDigitNine = 45;

// Data lengths of the dumps the program stores without reading inside them.
constexpr std::size_t SystemSetupData = 64;  // a parameter p is at offset 32 + p
constexpr std::size_t PanData = 16;
constexpr std::size_t MicroTuningData = 256;
constexpr std::size_t MasterControlData = 64;
constexpr std::size_t SequencerSetupData = 32;

constexpr const char* IdSystemSetup = "LM  8101SY";
constexpr const char* IdPan = "LM  8101PN";
constexpr const char* IdMicroTuning = "LM  8101MT";
constexpr const char* IdMasterControl = "LM  0040MS";
constexpr const char* IdSequencerSetup = "LM  8101SS";
// Identifiers only an SY99 answers ("0040" after the four-character prefix).
bool IsSY99Only(std::string_view id) {
    return id.substr(4, 4) == "0040";
}

MidiBytes PatternData(std::size_t length, int seed) {
    MidiBytes d(length);
    for (std::size_t i = 0; i < length; ++i)
        d[i] = static_cast<std::uint8_t>((seed * 13 + static_cast<int>(i) * 5) % 128);
    return d;
}

std::string IdAt(const MidiBytes& m, std::size_t offset) {
    if (m.size() < offset + IdLength) return {};
    return std::string(reinterpret_cast<const char*>(m.data() + offset), IdLength);
}

}  // namespace

MidiBytes BuildBulkMessage(const char* id, int memoryType, int memoryNumber, const MidiBytes& data,
                           std::uint8_t format) {
    MidiBytes m(BulkHeadLength + data.size() + 2, 0);
    m[0] = SysexStart;
    m[1] = YamahaId;
    m[3] = format;
    SetByteCount(m.data(), m.size());
    std::memcpy(m.data() + IdOffset, id, IdLength);
    m[30] = static_cast<std::uint8_t>(memoryType);
    m[31] = static_cast<std::uint8_t>(memoryNumber);
    std::copy(data.begin(), data.end(), m.begin() + BulkHeadLength);
    SetMessageChecksum(m.data(), m.size());
    return m;
}

std::vector<MidiBytes> SplitSysex(const MidiBytes& bytes) {
    std::vector<MidiBytes> out;
    MidiBytes cur;
    for (std::uint8_t b : bytes) {
        if (b == SysexStart) cur.clear();
        cur.push_back(b);
        if (b == SysexEnd && !cur.empty() && cur.front() == SysexStart) {
            out.push_back(cur);
            cur.clear();
        }
    }
    return out;
}

SimSynth::SimSynth(SimSynthConfig config, Clock* clock) : config_(config), clock_(clock) {
    const int model = config_.model;
    auto fill = [&](int memoryType, int count, const char* prefix) {
        for (int i = 0; i < count && i < 64; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%s%02d", prefix, i + 1);
            VoiceSpec s;
            s.mode = i % VoiceModeCount;
            s.model = model;
            s.name = name;
            s.seed = memoryType * 64 + i + 1;
            s.memoryType = memoryType;
            s.memoryNumber = i;
            voices_[memoryType][i] = BuildVoice(s);
        }
    };
    fill(SimInternal, config_.internalVoices, "INT VC ");
    fill(SimPreset1, config_.presetVoices, "PR1 VC ");
    fill(SimPreset2, config_.presetVoices, "PR2 VC ");
    VoiceSpec init;
    init.model = model;
    init.name = "INIT VOICE";
    init.memoryType = SimEditBuffer;
    editBuffer_ = BuildVoice(init);
    for (int i = 0; i < config_.multis && i < 16; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "MULTI %02d", i + 1);
        multis_[i] = BuildMulti(model, name, i);
    }
    for (int i = 0; i < 32; ++i) pans_[i] = BuildBulkMessage(IdPan, SimInternal, i, PatternData(PanData, i));
    for (int i = 0; i < 2; ++i)
        microTunings_[i] = BuildBulkMessage(IdMicroTuning, SimInternal, i, PatternData(MicroTuningData, i));
    masterControl_ = BuildBulkMessage(IdMasterControl, SimInternal, 0, PatternData(MasterControlData, 1));
    MidiBytes setup = PatternData(SystemSetupData, 7);
    setup[79 - BulkHeadLength] = static_cast<std::uint8_t>(config_.txChannel);
    setup[80 - BulkHeadLength] = static_cast<std::uint8_t>(config_.rxChannel);
    setup[84 - BulkHeadLength] = 0;
    systemSetup_ = BuildBulkMessage(IdSystemSetup, SimInternal, 0, setup);
    sequencer_[IdSequencerSetup] = {
        BuildBulkMessage(IdSequencerSetup, SimInternal, 0, PatternData(SequencerSetupData, 3), UniversalNonRealTime)};
}

void SimSynth::SetVoice(int memoryType, int number, const MidiBytes& voice) {
    voices_[memoryType][number] = voice;
}

void SimSynth::ClearVoice(int memoryType, int number) {
    voices_[memoryType].erase(number);
}

std::optional<MidiBytes> SimSynth::Voice(int memoryType, int number) const {
    auto bank = voices_.find(memoryType);
    if (bank == voices_.end()) return std::nullopt;
    auto it = bank->second.find(number);
    if (it == bank->second.end()) return std::nullopt;
    return it->second;
}

void SimSynth::SetMulti(int number, const MidiBytes& multi) {
    multis_[number] = multi;
}

std::optional<MidiBytes> SimSynth::Multi(int number) const {
    auto it = multis_.find(number);
    return it == multis_.end() ? std::nullopt : std::optional<MidiBytes>(it->second);
}

void SimSynth::SetWaveform(int number, const MidiBytes& message) {
    waveforms_[number] = message;
}

void SimSynth::SetSample(int number, const MidiBytes& message) {
    samples_[number] = message;
}

std::optional<MidiBytes> SimSynth::Waveform(int number) const {
    auto it = waveforms_.find(number);
    return it == waveforms_.end() ? std::nullopt : std::optional<MidiBytes>(it->second);
}

std::optional<MidiBytes> SimSynth::Sample(int number) const {
    auto it = samples_.find(number);
    return it == samples_.end() ? std::nullopt : std::optional<MidiBytes>(it->second);
}

void SimSynth::SetSdsSample(int number, const MidiBytes& dump) {
    sdsSamples_[number] = dump;
}

void SimSynth::SetSequencerData(const std::string& id, const std::vector<MidiBytes>& messages) {
    sequencer_[id] = messages;
}

void SimSynth::SetSystemSetupByte(std::size_t offset, std::uint8_t value) {
    if (offset < BulkHeadLength || offset + 2 >= systemSetup_.size()) return;
    systemSetup_[offset] = value;
    SetMessageChecksum(systemSetup_.data(), systemSetup_.size());
}

double SimSynth::Now() const {
    return clock_ ? clock_->Seconds() : 0.0;
}

void SimSynth::Attach(VirtualMidiBus& bus, const std::string& device) {
    send = [&bus, device](const MidiBytes& m) { bus.Deliver(device, m); };
    bus.SetReceiver(device, [this](const MidiBytes& m) { Receive(m); });
    bus.AddTicker([this] { Poll(); });
}

bool SimSynth::Addressed(std::uint8_t deviceByte, std::uint8_t base) const {
    if (config_.deviceNumber == SimDeviceOff) return false;
    if ((deviceByte & 0xF0) != base) return false;
    return config_.deviceNumber == SimDeviceAll || (deviceByte & 0x0F) == config_.deviceNumber;
}

std::uint8_t SimSynth::OwnDevice() const {
    return config_.deviceNumber >= 0 && config_.deviceNumber < 16 ? static_cast<std::uint8_t>(config_.deviceNumber) : 0;
}

void SimSynth::Receive(const MidiBytes& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t b = bytes[i];
        if (!partial_.empty() || b == SysexStart) {
            if (b == SysexStart) partial_.clear();
            if (b >= 0x80 && b != SysexStart && b != SysexEnd && b < 0xF8) {
                partial_.clear();  // cut short by a status byte
                continue;
            }
            if (b < 0xF8) partial_.push_back(b);
            ++i;
            if (b == SysexEnd) {
                MidiBytes m;
                m.swap(partial_);
                Handle(m);
            }
            continue;
        }
        const int len = ShortMessageLength(b);
        if (len == 0 || i + static_cast<std::size_t>(len) > bytes.size()) {
            ++i;  // a stray data or end byte
            continue;
        }
        MidiBytes m(bytes.begin() + static_cast<long>(i), bytes.begin() + static_cast<long>(i + len));
        i += static_cast<std::size_t>(len);
        Handle(m);
    }
    Poll();
}

void SimSynth::Handle(const MidiBytes& m) {
    received.push_back(m);
    if (m.front() != SysexStart) {
        HandleShort(m);
        return;
    }
    if (m.size() == SdsRequestLength && m[1] == UniversalNonRealTime && m[3] == 0x03) {
        HandleSdsRequest(m);
        return;
    }
    if (m.size() < 4 || m[1] != YamahaId) return;
    if (Addressed(m[2], RequestBase)) {
        if (m.size() == DumpRequestLength) HandleRequest(m);
        if (m.size() == SequencerRequestLength) HandleSequencerRequest(m);
        return;
    }
    if (Addressed(m[2], ChangeBase) && m[3] == ParamChangeFormat && m.size() == ParamChangeLength) {
        HandleParameterChange(m);
        return;
    }
    if (Addressed(m[2], 0x00) && m.size() > BulkHeadLength + 2) HandleBulk(m);
}

void SimSynth::HandleShort(const MidiBytes& m) {
    channelMessages.push_back(m);
    const int kind = m[0] & 0xF0;
    if ((m[0] & 0x0F) != config_.rxChannel || m.size() < 3) return;
    if (kind == 0x90) notes.push_back({m[1], m[2]});
    if (kind == 0x80) notes.push_back({m[1], 0});
}

void SimSynth::HandleRequest(const MidiBytes& m) {
    if (m[3] != BulkFormat) return;
    const std::string id = IdAt(m, 4);
    const int type = m[28];
    const int number = m[29];
    if (IsSY99Only(id) && config_.model != 2) return;  // an SY77 does not know it

    auto slot = [](const Slots& s, int n) -> const MidiBytes* {
        auto it = s.find(n);
        return it == s.end() ? nullptr : &it->second;
    };
    if (id == IdVoice || id == IdSY99Extra) {
        const MidiBytes* voice = nullptr;
        if (type == SimEditBuffer) {
            voice = &editBuffer_;
        } else if (auto bank = voices_.find(type); bank != voices_.end()) {
            voice = slot(bank->second, number);
        }
        if (!voice) return;  // an empty slot: no answer
        const auto parts = SplitSysex(*voice);
        // "LM  8101VC" asks for the voice alone, "LM  0040VC" for the voice
        // and its SY99 part.
        const std::size_t count = id == IdVoice ? 1 : parts.size();
        for (std::size_t p = 0; p < count && p < parts.size(); ++p) Reply(parts[p], type, number);
    } else if (id == IdMulti || id == IdSY99Multi) {
        if (const MidiBytes* multi = slot(multis_, number)) {
            const auto parts = SplitSysex(*multi);
            const std::size_t count = id == IdMulti ? 1 : parts.size();
            for (std::size_t p = 0; p < count && p < parts.size(); ++p) Reply(parts[p], type, number);
        }
    } else if (id == IdSystemSetup) {
        Reply(systemSetup_, type, number);
    } else if (id == IdPan) {
        if (const MidiBytes* pan = slot(pans_, number)) Reply(*pan, type, number);
    } else if (id == IdMicroTuning) {
        if (const MidiBytes* mt = slot(microTunings_, number)) Reply(*mt, type, number);
    } else if (id == IdMasterControl) {
        Reply(masterControl_, type, number);
    } else if (id == IdWaveform) {
        if (const MidiBytes* wv = slot(waveforms_, number)) Reply(*wv, type, number);
    } else if (id == IdSample) {
        if (const MidiBytes* sa = slot(samples_, number)) Reply(*sa, type, number);
    }
}

void SimSynth::HandleSequencerRequest(const MidiBytes& m) {
    auto it = sequencer_.find(IdAt(m, 4));
    if (it == sequencer_.end()) return;
    for (const auto& message : it->second) {
        MidiBytes out = message;
        if (out.size() > 2) out[2] = OwnDevice();
        ReplyRaw(out);
    }
}

void SimSynth::HandleSdsRequest(const MidiBytes& m) {
    if (config_.model != 2 || config_.deviceNumber == SimDeviceOff) return;
    if (config_.deviceNumber != SimDeviceAll && m[2] != config_.deviceNumber) return;
    auto it = sdsSamples_.find(m[4]);
    if (it == sdsSamples_.end()) return;
    for (const auto& packet : SplitSysex(it->second)) ReplyRaw(packet);
}

void SimSynth::HandleParameterChange(const MidiBytes& m) {
    const SimParameterChange c{m[4], m[5], m[6], m[7], m[8], m[9]};
    parameterChanges.push_back(c);
    if (c.group == GroupRemoteSwitch) {
        const int s = c.parameter;
        remoteSwitches.push_back(s);
        if (s == SwitchPageStart) {
            keyingPage_ = true;
            pageDigits_.clear();
        } else if (keyingPage_ && s == SwitchDigitZero) {
            pageDigits_ += '0';
        } else if (keyingPage_ && s >= SwitchDigitOne && s <= SwitchDigitNine) {
            pageDigits_ += static_cast<char>('1' + (s - SwitchDigitOne));
        } else if (keyingPage_ && s == SwitchPageEnd) {
            keyingPage_ = false;
            if (!pageDigits_.empty()) keyedPages.push_back(std::stoi(pageDigits_));
        }
        return;
    }
    if (c.group == GroupSystemSetup) {
        SetSystemSetupByte(BulkHeadLength + static_cast<std::size_t>(c.parameter), static_cast<std::uint8_t>(c.value2));
        return;
    }
    if (c.group == GroupVoiceCommon) {
        // Voice common parameter p: 0 the mode, 1-10 the name, from 11 the
        // common block (not in a drum voice).
        auto parts = SplitSysex(editBuffer_);
        if (parts.empty()) return;
        MidiBytes& voice = parts[0];
        std::size_t at = 0;
        if (c.parameter <= 10) {
            at = VoiceHeader::Mode + static_cast<std::size_t>(c.parameter);
        } else if (voice[VoiceHeader::Mode] != DrumMode) {
            at = VoiceHeader::Size + static_cast<std::size_t>(c.parameter - 11);
            if (at >= VoiceHeader::Size + VoiceCommon::Size) return;
        } else {
            return;
        }
        voice[at] = static_cast<std::uint8_t>(c.value2);
        SetMessageChecksum(voice.data(), voice.size());
        editBuffer_.clear();
        for (const auto& p : parts) editBuffer_.insert(editBuffer_.end(), p.begin(), p.end());
    }
    // Other groups are recorded only.
}

void SimSynth::HandleBulk(const MidiBytes& m) {
    if (m[3] != BulkFormat) return;
    if (!MessageChecksumOk(m.data(), m.size())) {
        ++badChecksums;
        return;
    }
    const std::string id = IdAt(m, IdOffset);
    const int type = m[30];
    const int number = m[31];
    auto store = [&](std::optional<std::pair<int, int>>& last, bool first, auto&& place) {
        if (first) {
            last = std::make_pair(type, number);
            place(type, number, true);
        } else if (last) {
            place(last->first, last->second, false);
        }
    };
    if (id == IdVoice || id == IdSY99Extra) {
        store(lastVoiceSlot_, id == IdVoice, [&](int t, int n, bool first) {
            MidiBytes& target = t == SimEditBuffer ? editBuffer_ : voices_[t][n];
            if (first) target.clear();
            target.insert(target.end(), m.begin(), m.end());
        });
    } else if (id == IdMulti || id == IdSY99Multi) {
        store(lastMultiSlot_, id == IdMulti, [&](int, int n, bool first) {
            MidiBytes& target = multis_[n];
            if (first) target.clear();
            target.insert(target.end(), m.begin(), m.end());
        });
    } else if (id == IdWaveform) {
        waveforms_[number] = m;
    } else if (id == IdSample) {
        samples_[number] = m;
    } else if (id == IdSystemSetup) {
        systemSetup_ = m;
    } else if (id == IdPan) {
        pans_[number] = m;
    } else if (id == IdMicroTuning) {
        microTunings_[number] = m;
    } else if (id == IdMasterControl) {
        masterControl_ = m;
    }
}

void SimSynth::Reply(const MidiBytes& message, int memoryType, int memoryNumber) {
    MidiBytes out = message;
    out[2] = OwnDevice();
    out[30] = static_cast<std::uint8_t>(memoryType);
    out[31] = static_cast<std::uint8_t>(memoryNumber);
    SetMessageChecksum(out.data(), out.size());
    ReplyRaw(out);
}

void SimSynth::ReplyRaw(const MidiBytes& message) {
    if (silent) return;
    ++repliesSent;
    if (dropReplies.count(repliesSent)) return;
    pending_.push_back({Now() + replyDelaySeconds, message});
}

void SimSynth::Poll() {
    while (!pending_.empty() && (replyDelaySeconds <= 0 || Now() >= pending_.front().due)) {
        MidiBytes m = std::move(pending_.front().bytes);
        pending_.pop_front();
        if (send) send(m);
    }
}

}  // namespace corvane::test
