#pragma once
// The shell's own windows that no command opens, registered under their
// names for maintenance use.

namespace ShellWindows {
void registerAll();
}
