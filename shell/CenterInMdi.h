#pragma once
// Every window opens in the middle of the main window's work area (or of the
// screen, for the few top-level windows); its size does not change, and a
// window larger than the area gets a negative offset.

class QWidget;

void CenterInMdi(QWidget *window, QWidget *mainWindow);
