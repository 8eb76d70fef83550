#pragma once
// Every subsystem's windows, registered under the names the command table uses.

namespace AppWindows {
void registerAll();
}
