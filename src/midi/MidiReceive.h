#pragma once
// What the MIDI input brings: the input loop that takes the driver's
// notifications on the program's own thread, the receive path that turns
// every returned input buffer into a packet of a receive store (SysexStore,
// or PatchView's patch buffer for single patches) and decides when a download
// is complete, and the reset that empties the receive store.
//
// The receive state itself (DumpsReceived, DumpsExpected, CurrentDumpType,
// LastSysexText, SysexCollectState) is part of the MIDI state (MidiState.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MidiDevices.h"

namespace corvane {

// DumpTypeCodes the receive path tells apart.
constexpr std::int16_t DumpTypeIdle = 45;
constexpr std::int16_t DumpTypeAllVoicesUnsolicited = 27;  // counted, never completes here

// The longest the input loop polls before it lets the interface run, in ms.
constexpr std::uint32_t MidiInputSliceMs = 100;

// Log lines of the receive path.
constexpr const char* InvalidBufferText = "Midi Long Message Error - Invalid or Empty Buffer returned";
constexpr const char* LongErrorText = "Midi Long Sysex Error";

// The input loop. The program's idle loop while the MIDI input is open: a
// timer on the GUI thread (Start_Midi_Input_Loop) runs a turn when the input
// has something, a turn at once after a turn cut off by its slice, and a
// fallback turn a slice after a turn that left something waiting for it;
// it stops when a turn finds the input closed. Midi_Input_Loop starts it and
// returns at once; it does nothing while the input is closed or the loop
// runs already (a new set-up from inside the loop keeps the one loop).
void Midi_Input_Loop();

// What the input loop waits for after a turn.
enum class MidiInputNext {
    // Nothing waits: the next turn when the input queues something.
    Input,
    // The turn ended at its slice with input left: the next turn at once,
    // once the interface has run.
    AtOnce,
    // Something waits that no input will announce: messages held back
    // while a download waited (Hold_Unasked_Sysex), or input that came while
    // the loop was paused. The next turn a slice (MidiInputSliceMs) later.
    Fallback,
};

// One turn: polls until the queue is empty or MidiInputSliceMs have passed
// (unsigned differences of the millisecond clock), then returns so that the
// interface runs. It takes nothing while a wait polls the input itself or a
// dialog of the receive path is up (MidiInputLoopPause). False once
// MidiInputOn is clear: the loop has ended. `next` tells when the next turn
// is due (Input once the loop has ended).
bool Midi_Input_Loop_Turn();
bool Midi_Input_Loop_Turn(MidiInputNext& next);

// Keeps the input loop from polling while it lives: held by every wait that
// polls the input itself (a packet it waits for must reach it, not the loop)
// and around the completion of a download (its questions and dialogs).
class MidiInputLoopPause {
public:
    MidiInputLoopPause();
    ~MidiInputLoopPause();
    MidiInputLoopPause(const MidiInputLoopPause&) = delete;
    MidiInputLoopPause& operator=(const MidiInputLoopPause&) = delete;
};

// Takes at most one notification from the driver's queue and handles it:
// short messages (but for timing clock F8h and active sensing FEh) and the
// open, close and error notifications go to Show_Short_Message, returned long
// data to the receive path, a long error to the log. 0 when there was none or
// it was F8h or FEh, else the notification's id (961-966). `taken` tells
// whether a notification was taken. A dump held while a download waited
// (Hold_Unasked_Sysex) is taken before the driver's queue.
int Poll_Midi_Input();
int Poll_Midi_Input(bool& taken);

// A returned input buffer: stored (Store_Sysex_Buffer) and queued with the
// driver again. The bytes stored, or -1 when the buffer is not one of ours,
// came back empty or could not be stored. Every buffer of ours goes back to
// the driver, stored or not, once the receive path and whatever it started
// have returned, unless the input was closed meanwhile.
std::int32_t Midi_LongData_Returned(const MidiInNotification& notification);

// Stores the packet of input buffer `slot` (1 .. MidiInBufferCount): a single
// patch (dump types 7, 8, 13, 14, 16) into the patch buffer, anything else
// into SysexStore, counts it, and on the expected count completes the
// download (Dump_Complete), or for the types that complete silently sets the
// monitor's caption back to "Midi Manager"; short of it the caption counts
// the packets. 0, or -1 when the store cannot take the packet (nothing is
// counted then).
int Store_Sysex_Buffer(std::int16_t dumpType, std::int32_t byteCount, int slot);
// The same for a packet in any header.
int StoreSysexPacket(std::int16_t dumpType, std::int32_t byteCount, const MidiHeader& header);

// Keeps a dump that the synthesizer sent unasked while a download waits:
// Poll_Midi_Input takes it again, before anything newer, once no download
// waits, and hands the messages after it to the wait it starts. A held
// message that completes inside that wait again keeps its place and waits
// for that wait's end.
void Hold_Unasked_Sysex(const std::uint8_t* store, std::int32_t length);

// Appends the first `byteCount` bytes of the header's data block to a store
// (heap: whether the store has a block), growing it by SysexStoreStep bytes
// at a time; never reads past the header's buffer nor writes past the
// store's block, whatever count is given. Sets LastSysexText and logs the
// bytes while "Show Incoming MIDI Messa&ges" is ticked. 0, or -1 with the
// store unchanged.
int Append_Sysex(bool heap, std::vector<std::uint8_t>& block, std::int32_t byteCount, std::int32_t& used,
                 std::int32_t& capacity, const MidiHeader& header);

// How far SysexStore was filled at a moment: its bytes, its packets and the
// last packet's text. Taking the store back to a mark forgets what was
// appended since, as if it had never come (the block keeps its room).
struct SysexStoreMark {
    std::int32_t used = 0;
    std::int32_t received = 0;
    std::string lastText;
};
SysexStoreMark Mark_Sysex_Store();
void Take_Back_Sysex_Store(const SysexStoreMark& mark);

// Frees SysexStore's block and takes a fresh, empty one of SysexStoreStep
// bytes: 0, or -1 when none can be had (the store then has no block).
int Take_Fresh_Sysex_Block();

// Empties the receive store back to one fresh block of SysexStoreStep bytes
// and returns the receive state to idle (type 45, one packet expected).
// With the devices closed it changes nothing and returns 0; -1 when no fresh
// block can be had (the store then stays empty until the next reset).
int Reset_Sysex_Receive();

}  // namespace corvane
