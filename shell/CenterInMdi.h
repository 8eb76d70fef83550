#pragma once
// Every window opens in the middle of the main window's work area (or of the
// screen, for the few top-level windows); its size does not change, and a
// window larger than the area gets a negative offset.

class QMdiArea;
class QMdiSubWindow;
class QTableView;
class QWidget;

void CenterInMdi(QWidget *window, QWidget *mainWindow);

// A window's frame takes the size the window asks for as it first shows, no
// larger than the work area (a window asking more than a small screen has
// lays itself out in the room there is), never below the window's least.
void FitFrameToWorkArea(QMdiSubWindow *sub);

// A finder opened for a calling window stands in the caller's work area,
// centred and gone when closed, or on its own over the caller where there is
// no work area.
void ShowInWorkArea(QWidget *window, QMdiArea *area, QWidget *caller);

// A window that has just shown a grid it kept hidden until there was
// something to list (an inquiry's Show Data) grows, with its frame, until
// the grid has room for its rows, as far as the work area goes; grown, it
// stands in the middle of the work area again, and always inside it.
void GrowForGrid(QWidget *window, QTableView *grid);
