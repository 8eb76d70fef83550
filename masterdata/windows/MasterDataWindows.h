#pragma once
// This subsystem's windows, registered under the names the command table and
// other windows open them by. The program calls this once at start.

class WindowRegistry;

void registerMasterDataWindows(WindowRegistry &registry);
