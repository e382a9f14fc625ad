#pragma once
// The entry points of libquillbay_input.so, resolved by name by remoteinputs.cpp (which loads
// it after the first frame):
//   quillbay_input_start(cec)   on a thread of the caller's that may block for seconds: starts
//                               the game controllers on a thread of their own, then opens
//                               HDMI-CEC on the calling thread when cec is true
//   quillbay_input_stop()       on the GUI thread, once start has returned: closes both
extern "C" {
void quillbay_input_start(bool cec);
void quillbay_input_stop();
}
