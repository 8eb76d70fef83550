#pragma once
// A statement sent to the server waits there, silently, while another
// workstation holds what it needs (a table, a row, a numbering series), for
// as long as a statement may run. So that the clerk hears of the wait, such a
// statement runs on a helper thread of its own while the workstation's
// thread looks at the clock: after a second it is told how long the wait has
// lasted, and again now and then, until the statement is done.
//
// The statement is the connection's only user meanwhile: the workstation's
// thread does nothing but tell (it paints a notice, it runs nothing), so the
// connection is used by one thread at a time, as it must be.

#include <QtGlobal>
#include <functional>

namespace StatementWatch {

// Runs `statement` and gives its result; `waiting` hears the milliseconds
// waited so far once a second has passed, and then every quarter second.
bool run(const std::function<bool()> &statement, const std::function<void(qint64 waitedMs)> &waiting);

// How long a statement runs before the clerk hears of it.
constexpr qint64 kNoticeAfterMs = 1000;

} // namespace StatementWatch
