#pragma once
// The background picture of the utility windows: a light gradient with a
// faint weave, kept in the program's resources. The repair windows and the
// company profile stretch it over their whole face, behind their boxes.

#include <QPixmap>

class QPainter;
class QWidget;

namespace FormGraphics {

// The picture as the resources keep it.
QPixmap picture();
// Paints the picture stretched over the window.
void paint(QWidget *window);

} // namespace FormGraphics
