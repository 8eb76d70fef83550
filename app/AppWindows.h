#pragma once
// Every subsystem's windows, registered under the names the command table uses.
// Each subsystem keeps its own list; this only calls them in the order of the
// subsystems.

namespace AppWindows {
void registerAll();
}
