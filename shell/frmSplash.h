#pragma once
// The window shown while the program reaches its books.

#include <QWidget>

class QLabel;

class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
};
