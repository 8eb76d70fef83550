#pragma once
// Makes a text box an Urdu box: every typed character goes through
// UrduKeyMap and the box receives the Unicode letter of the code it gives.
// Master-data, party and chart boxes type nothing for Enter (the window moves
// on); the settings' warranty box lets Enter through, as Shift+Enter breaks
// its line there.

#include <QObject>

class QWidget;

class UrduInput : public QObject
{
    Q_OBJECT
public:
    enum class Enter { TypesNothing, Passes };

    static UrduInput *attach(QWidget *box, Enter enter = Enter::TypesNothing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    UrduInput(QWidget *box, Enter enter);
    QWidget *m_box;
    Enter m_enter;
};
