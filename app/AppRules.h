#pragma once
// The rules of one subsystem that another's action sets off, wired once at
// start: the shell loads the settings, the documents keep the days before
// the working date read-only; the day's closing and its revert, and the
// marking of bills paid, write on the documents through the documents' own
// records. Wiring twice changes nothing.

namespace AppRules {
void wire();
}
