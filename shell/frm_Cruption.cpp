#include "frm_Cruption.h"

#include "FormToolkit.h"
#include "platform/login/TextScrambler.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

frm_Cruption::frm_Cruption(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_Cruption"));
    setWindowTitle(QString(53, QLatin1Char(' ')) + QStringLiteral("Cruption Vs Decrption"));
    auto *layout = new QGridLayout(this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txt_String"));
    m_result = new QLineEdit(this);
    m_result->setObjectName(QStringLiteral("txt_Result"));
    m_scramble = new QPushButton(QStringLiteral("DECRUPTION"), this);
    m_scramble->setObjectName(QStringLiteral("cmd_DE"));
    m_unscramble = new QPushButton(QStringLiteral("CRUPTION"), this);
    m_unscramble->setObjectName(QStringLiteral("cmd_Go"));
    layout->addWidget(m_text, 0, 0, 1, 2);
    layout->addWidget(m_result, 1, 0, 1, 2);
    layout->addWidget(m_scramble, 2, 0);
    layout->addWidget(m_unscramble, 2, 1);
    // Either button turns a scrambled text back: the scrambling is its own inverse.
    connect(m_scramble, &QPushButton::clicked, this, [this] { m_result->setText(ScrambleText(m_text->text(), 20)); });
    connect(m_unscramble, &QPushButton::clicked, this, [this] { m_result->setText(UnscrambleText(m_text->text())); });
    resize(460, sizeHint().height());
}

void frm_Cruption::activated()
{
    m_text->clear();
    m_result->clear();
    m_text->setFocus();
}

bool frm_Cruption::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) activated();
    if (event->type() == QEvent::Show && !m_hooked) {
        // Inside the main window the frame around it is what gets activated.
        m_hooked = true;
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            connect(frame, &QMdiSubWindow::aboutToActivate, this, &frm_Cruption::activated);
    }
    return QWidget::event(event);
}

void frm_Cruption::keyPressEvent(QKeyEvent *event)
{
    // Enter moves on to the next control, as in every window of the program;
    // on the last one it stays there rather than starting over at the top.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        MoveToNextControl(this, focusWidget());
        return;
    }
    QWidget::keyPressEvent(event);
}
