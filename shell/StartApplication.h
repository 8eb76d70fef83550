#pragma once
// The program's entry: reach the books through the log-in component, show the
// log-in window and, once the user is in, the main window.

#include <functional>

class frm_Main;

// False when the books cannot be reached (the message has been shown) or
// the first start was given up; the program then ends.
bool StartApplication(frm_Main *mainWindow);

// The whole run: the start, the event loop, and the books closed on every
// road out (a start given up, a normal exit, the system ending the program).
// `closesBeside` closes what the program holds open beside the books (the
// reports' reader) when it ends where it stands, its display gone.
// The program's exit status.
int RunApplication(frm_Main *mainWindow, std::function<void()> closesBeside = {});
