#pragma once
// With QUILLBAY_STALL_LOG=FILE set, watches the GUI thread: every time its event loop goes more
// than 20 ms without turning, a line "stall_ms <length> at_ms <time since start>" is appended to
// FILE. Without the variable it does nothing.
void startStallMonitor();
