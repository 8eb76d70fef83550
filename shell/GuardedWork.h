#pragma once
// Work a window does on the books, with a refusal of the books told to the
// operator: by then whatever was being written has been rolled back by its
// transaction guard, so the message stands over books as they were.

#include <functional>

class QWidget;

// Runs the work; false after showing the database's refusal.
bool GuardedWork(QWidget *parent, const std::function<void()> &work);
