#pragma once
// The program's entry: reach the books through the log-in component, show the
// log-in window and, once the user is in, the main window.

class frm_Main;

// False when the books cannot be reached (the message has been shown) or
// the first start was given up; the program then ends.
bool StartApplication(frm_Main *mainWindow);
