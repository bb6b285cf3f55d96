// The MIDI subsystem's windows: the device choice dialog, the MIDI monitor,
// the one-message editor and the front panel.
