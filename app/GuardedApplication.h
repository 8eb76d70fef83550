#pragma once
// The program's QApplication. A refusal that reaches the event loop (an amount
// beyond what the books keep, worked out in a window's slot) is shown and the
// action dropped, where Qt would otherwise end the program.

#include <QApplication>

class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};
