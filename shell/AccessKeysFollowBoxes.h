#pragma once
// A caption's access key ("V.N&o :") leads to its box only while the box is
// open. Two captions of one window may carry the same letter when their boxes
// are never open together (the number to find in Browse, the product code
// while a document is typed): the closed one's caption lets the key go, so
// the letter reaches the open box at the first press, and with no box open
// it reaches the menu. The captions look the same either way.

#include <QObject>

class QLabel;
class QWidget;

class AccessKeysFollowBoxes : public QObject
{
    Q_OBJECT
public:
    // Every caption of the window that names a box follows that box from now on.
    static void install(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AccessKeysFollowBoxes(QLabel *caption);
    void follow();

    QLabel *m_caption;
};
