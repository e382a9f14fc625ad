#pragma once
// The entry points of libquillbay_input.so, resolved by name by remoteinputs.cpp (which loads
// it after the first frame):
//   quillbay_input_start(cec, away)   on a thread of the caller's that may block for seconds:
//                                     starts the game controllers on a thread of their own, then
//                                     opens HDMI-CEC on the calling thread when cec is true;
//                                     away (may be null: the TV's standby is ignored) is called,
//                                     from libcec's thread, with true when the TV goes to standby
//                                     or another source and false when it comes back
//   quillbay_input_stop()             on the GUI thread, once start has returned: closes both
extern "C" {
void quillbay_input_start(bool cec, void (*away)(bool));
void quillbay_input_stop();
}
