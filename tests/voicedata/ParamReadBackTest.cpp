// Every parameter a parameter change addresses, written into voices loaded
// from built sets and read back: the value read is the value written, the
// change moved exactly its own bytes and no other byte of any buffer of the
// loaded voice, and an address that holds no parameter reads as no value
// and writes nothing.
#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "LoadedVoiceBuffers.h"
#include "VoiceStoreTestSupport.h"
#include "voicedata/ParamChange.h"

namespace corvane {
namespace {

using namespace test;

// The voices a row applies to.
enum class Voices { Any, Normal, Drum };
constexpr int AnyModel = 0;

// A block a change is expected to land in: a buffer of LoadedVoiceBuffers,
// where the block begins in it, where its bytes end, and the table of its
// positions (none: parameter p is byte p of the block).
struct Target {
    std::string buffer;
    int offset;
    int end;
    std::optional<PositionTable> table = std::nullopt;
};

// Parameters first..last of the address (g, a) and the blocks they land in,
// the block read back first. A parameter that no block holds reads as no
// value and writes nothing.
struct Row {
    std::string what;
    Voices voices;
    int model;
    int g, a;
    int first, last;
    std::vector<Target> targets;
};

std::string Indexed(const std::string& name, int i) {
    return name + "[" + std::to_string(i) + "]";
}

// Every address of every group, for a voice whose current element slot is
// `element`. Ranges run from -1 and past their last parameter, so that both
// ends of every block are tried from outside too.
std::vector<Row> Rows(int element) {
    using V = Voices;
    std::vector<Row> r;
    // Group 2: mode and name in the head, then the common block.
    r.push_back({"voice head", V::Normal, AnyModel, 2, 0, -1, 10, {{"CurVoiceHeader", 32, 43}}});
    r.push_back({"voice common", V::Normal, AnyModel, 2, 0, 11, 66, {{"CurVoiceCommon", -11, 55}}});
    r.push_back({"drum voice head", V::Drum, AnyModel, 2, 0, -1, 10, {{"CurDrumVoice", 32, 98}}});
    r.push_back({"drum voice common", V::Drum, AnyModel, 2, 0, 11, 62, {{"CurDrumVoice", 33, 98}}});
    r.push_back({"drum parameter 63 on 62's byte", V::Drum, AnyModel, 2, 0, 63, 63, {{"CurDrumVoice", 32, 98}}});
    r.push_back({"drum voice common to the keys", V::Drum, AnyModel, 2, 0, 64, 66, {{"CurDrumVoice", 33, 98}}});
    // Group 3: element header and SY99 effect input of slot s (any low bits of a).
    for (int s = 1; s <= 4; ++s) {
        const int a = 32 * (s - 1);
        r.push_back({"element header", V::Any, AnyModel, 3, a, -1, 8, {{Indexed("SlotElementHeaders", s), 0, 9}}});
        r.push_back({"effect input", V::Any, AnyModel, 3, a + 31, 9, 13, {{Indexed("CurSY99EffectInputs", s), -9, 4}}});
    }
    for (int a : {-1, 128}) r.push_back({"no element slot", V::Any, AnyModel, 3, a, -1, 13, {}});
    // Group 4: drum keys.
    for (int k : {28, 35, 36, 60, 96, 97, 103}) {
        const bool main = k >= 36 && k <= 96;
        const int key = 98 + 8 * (k - 36);
        const Target record{"CurDrumVoice", key, key + 8, DrumKeyPositions};
        if (main) {
            const int slot = 99 + 6 * (k - 36);
            r.push_back({"SY77 drum key", V::Any, 1, 4, k, -1, 10, {record}});
            r.push_back({"SY99 drum key",
                         V::Any,
                         2,
                         4,
                         k,
                         -1,
                         10,
                         {record, {"CurSY99DrumExtra", slot, slot + 6, SY99DrumKeySlotPositions}}});
        } else {
            const int slot = k <= 35 ? 465 + 11 * (k - 28) : 553 + 11 * (k - 97);
            r.push_back({"SY77 key without a record", V::Any, 1, 4, k, -1, 10, {}});
            r.push_back({"SY99 extra drum key",
                         V::Any,
                         2,
                         4,
                         k,
                         -1,
                         11,
                         {{"CurSY99DrumExtra", slot, slot + 11, DrumKeyPositions}}});
        }
    }
    for (int k : {-1, 27, 104}) r.push_back({"no drum key", V::Any, AnyModel, 4, k, -1, 10, {}});
    // Group 5 and the six operators (6 + 16 x (6 - operator)) of the AFM element.
    r.push_back({"AFM element common", V::Any, AnyModel, 5, 0, -1, 87, {{"AfmEditBuffer", 270, 357}}});
    for (int op = 1; op <= 6; ++op) {
        const int block = 45 * (6 - op);
        r.push_back({"AFM operator " + std::to_string(op),
                     V::Any,
                     AnyModel,
                     6 + 16 * (6 - op),
                     32,
                     -1,
                     39,
                     {{"AfmEditBuffer", block, block + 45, AfmOperatorPositions}}});
    }
    // Group 7: the AWM element, and in an SY99 voice its wave beside it.
    const Target awm{"AwmEditBuffer", 0, 112, AwmElementPositions};
    r.push_back({"AWM element", V::Any, 1, 7, 0, -1, 99, {awm}});
    r.push_back({"AWM element and SY99 wave",
                 V::Any,
                 2,
                 7,
                 0,
                 -1,
                 99,
                 {awm, {Indexed("CurSY99ElementWaves", element), 0, 3, SY99ElementWavePositions}}});
    // Group 8: the effects.
    r.push_back({"SY99 effects", V::Any, 2, 8, 0, -1, 101, {{"CurSY99EffectBlock", 1, 99, SY99EffectPositions}}});
    r.push_back({"SY77 effects", V::Normal, 1, 8, 0, -1, 55, {{"CurVoiceCommon", 0, 55}}});
    r.push_back({"SY77 drum effects", V::Drum, 1, 8, 0, -1, 55, {{"CurDrumVoice", 43, 98}}});
    // Group 9: filter kind a And 7 (the element in the other bits of a).
    const std::vector<Target> filters = {
        {"AfmEditBuffer", 296, 325, FilterPositions}, {"AfmEditBuffer", 325, 354, FilterPositions},
        {"AfmEditBuffer", 354, 357, FilterPositions}, {"AwmEditBuffer", 27, 56, FilterPositions},
        {"AwmEditBuffer", 56, 85, FilterPositions},   {"AwmEditBuffer", 85, 88, FilterPositions},
    };
    for (int kind = 0; kind < 8; ++kind)
        r.push_back({"filter kind " + std::to_string(kind), V::Any, AnyModel, 9, 64 + kind, -1, 59,
                     kind < 6 ? std::vector<Target>{filters[static_cast<std::size_t>(kind)]} : std::vector<Target>{}});
    // Every other group byte has no block.
    for (int g = 0; g < 128; ++g) {
        const bool operatorGroup = g % 16 == 6 && g / 16 <= 5;
        if (!operatorGroup && (g < 2 || g > 9 || g == 6))
            r.push_back({"group " + std::to_string(g), V::Any, AnyModel, g, 0, -1, 2, {}});
    }
    return r;
}

// The bytes of every buffer of the loaded voice as one image.
class VoiceImage {
public:
    explicit VoiceImage(LoadedVoice& lv) {
        for (const auto& [name, bytes] : LoadedVoiceBuffers(lv)) {
            parts_.push_back({name, bytes, size_});
            size_ += bytes.size();
        }
    }
    std::vector<Byte> Take() const {
        std::vector<Byte> image(size_);
        for (const Part& p : parts_)
            if (!p.bytes.empty()) std::memcpy(image.data() + p.start, p.bytes.data(), p.bytes.size());
        return image;
    }
    // Where byte `at` of a buffer lies in the image.
    std::size_t At(const std::string& buffer, int at) const {
        const auto p = std::find_if(parts_.begin(), parts_.end(), [&](const Part& x) { return x.name == buffer; });
        EXPECT_NE(p, parts_.end()) << buffer;
        return p == parts_.end() ? 0 : p->start + static_cast<std::size_t>(at);
    }
    // The bytes where `actual` differs from `expected`, "" for none.
    std::string Diff(const std::vector<Byte>& expected, const std::vector<Byte>& actual) const {
        if (expected == actual) return "";
        std::ostringstream s;
        for (const Part& p : parts_)
            for (std::size_t i = 0; i < p.bytes.size(); ++i)
                if (expected[p.start + i] != actual[p.start + i])
                    s << p.name << "@" << i << " " << int{expected[p.start + i]} << "->" << int{actual[p.start + i]}
                      << "; ";
        return s.str();
    }

private:
    struct Part {
        std::string name;
        std::span<Byte> bytes;
        std::size_t start;
    };
    std::vector<Part> parts_;
    std::size_t size_ = 0;
};

// Where parameter p lies in a target's block, NotListed when the block does
// not hold it (not listed, or a byte outside the block).
ParamPosition Held(const Target& t, int p) {
    ParamPosition pos = t.table ? PositionOf(*t.table, p)
                                : (p >= 0 ? ParamPosition{NoPosition, static_cast<std::int16_t>(p)} : NotListed);
    if (!pos.Listed()) return NotListed;
    for (int at : {static_cast<int>(pos.low), static_cast<int>(pos.high)})
        if (at != NoPosition && (t.offset + at < 0 || t.offset + at >= t.end)) return NotListed;
    return pos;
}

struct VoiceCase {
    int model;
    int mode;
    int element;  // CurrentElement
};

class ParamReadBack : public LoadedVoiceFixture {
protected:
    // Loads a voice of the case and fills both edit buffers from its elements.
    void LoadVoice(const VoiceCase& c) {
        Loaded() = LoadedVoice{};
        VoiceSet().VoiceChanged = 0;
        UseSet(c.model, BuildSet(c.model, {c.mode}));
        ASSERT_EQ(Load(1), SetupOk);
        for (int slot = 1; c.mode != DrumMode && slot <= ElementCountOfMode(c.mode); ++slot)
            Select_Element_Buffer(c.mode, slot);
        Loaded().CurrentElement = static_cast<std::int16_t>(c.element);
    }
};

TEST_F(ParamReadBack, EveryParameterReadsBackWhatWasWrittenAndNothingElseMoves) {
    const std::vector<VoiceCase> voices = {{1, 9, 3}, {2, 9, 4}, {2, 8, 2}, {1, 5, 1}, {1, 10, 1}, {2, 10, 2}};
    const std::vector<int> oneByte = {127, 0, 64, 1};
    const std::vector<int> twoBytes = {16383, 0, 128, 127, 8191, 1};
    for (const VoiceCase& c : voices) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " mode " << c.mode);
        LoadVoice(c);
        const bool drum = c.mode == DrumMode;
        const VoiceImage image(Loaded());
        for (const Row& row : Rows(c.element)) {
            if ((row.voices == Voices::Drum && !drum) || (row.voices == Voices::Normal && drum)) continue;
            if (row.model != AnyModel && row.model != c.model) continue;
            SCOPED_TRACE(testing::Message() << row.what << " (g " << row.g << " a " << row.a << ")");
            int held = 0;
            for (int p = row.first; p <= row.last; ++p) {
                SCOPED_TRACE(testing::Message() << "p " << p);
                const auto g = static_cast<std::int16_t>(row.g);
                const auto a = static_cast<std::int16_t>(row.a);
                const auto param = static_cast<std::int16_t>(p);
                const std::vector<Byte> original = image.Take();

                // The blocks that hold p, the first of them read back.
                std::vector<std::pair<const Target*, ParamPosition>> at;
                for (const Target& t : row.targets)
                    if (const ParamPosition pos = Held(t, p); pos.Listed()) at.emplace_back(&t, pos);
                if (at.empty()) {
                    EXPECT_EQ(ReadParamValue(g, a, 0, param), std::nullopt);
                    for (auto [h, v] : {std::pair{0, 5}, std::pair{1, 5}, std::pair{0, 300}})
                        ApplyParamChange(g, a, 0, param, static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
                    EXPECT_EQ(image.Diff(original, image.Take()), "");
                    continue;
                }
                ++held;
                const bool two = at.front().second.TwoBytes();
                for (const auto& [t, pos] : at) EXPECT_EQ(pos.TwoBytes(), two) << t->buffer;

                // The value as loaded, from the bytes of the first block.
                const ParamPosition first = at.front().second;
                const Target& read = *at.front().first;
                const int loaded = original[image.At(read.buffer, read.offset + first.low)] +
                                   (two ? original[image.At(read.buffer, read.offset + first.high)] << 7 : 0);
                EXPECT_EQ(ReadParamValue(g, a, 0, param), loaded);

                // Each value in the message's two bytes and, when it needs
                // both, whole in the low byte.
                auto writeAndCheck = [&](int value, int h, int v) {
                    std::vector<Byte> expected = image.Take();
                    for (const auto& [t, pos] : at) {
                        expected[image.At(t->buffer, t->offset + pos.low)] = static_cast<Byte>(value & 0x7F);
                        if (two) expected[image.At(t->buffer, t->offset + pos.high)] = static_cast<Byte>(value >> 7);
                    }
                    ApplyParamChange(g, a, 0, param, static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
                    EXPECT_EQ(image.Diff(expected, image.Take()), "") << "value " << value << " as " << h << "," << v;
                    EXPECT_EQ(ReadParamValue(g, a, 0, param), value) << "as " << h << "," << v;
                };
                for (int value : two ? twoBytes : oneByte) {
                    writeAndCheck(value, value >> 7, value & 0x7F);
                    if (value > 0x7F) writeAndCheck(value, 0, value);
                }
                // Writing back the value first read restores every byte (a
                // second block may have held another value before).
                writeAndCheck(loaded, loaded >> 7, loaded & 0x7F);
                if (at.size() == 1) {
                    EXPECT_EQ(image.Diff(original, image.Take()), "");
                }
            }
            if (!row.targets.empty()) {
                EXPECT_GT(held, 0) << "no parameter of the row is held";
            }
        }
    }
}

}  // namespace
}  // namespace corvane
