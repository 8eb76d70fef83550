#pragma once
// The rules of one subsystem that another's action sets off, wired once at
// start: the shell loads the settings, the documents keep the days before
// the working date read-only. Wiring twice changes nothing.

namespace AppRules {
void wire();
}
