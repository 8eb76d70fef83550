#pragma once
// The about window: the program's version and the company it is licensed to.

#include <QDialog>

class frm_About : public QDialog
{
    Q_OBJECT
public:
    explicit frm_About(QWidget *parent = nullptr);
};
