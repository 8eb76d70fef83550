#include "TitleStripBoxBehaviour.h"

#include "documents/windows/DocumentEntryScreen.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

TitleStripBoxBehaviour::TitleStripBoxBehaviour(DocumentEntryScreen &screen, Behaviour::TitleStripBox declared)
    : ScreenBehaviour(screen), m_declared(std::move(declared))
{
}

void TitleStripBoxBehaviour::wire()
{
    DocumentEntryScreen &s = m_screen;
    QWidget *box = s.headerControl(m_declared.box);
    const HeaderField *field = s.kind().headerField(m_declared.box);
    auto *outer = qobject_cast<QBoxLayout *>(s.layout());
    if (!box || !field || !s.lbl_Caption || !outer) return;
    const int at = outer->indexOf(s.lbl_Caption);
    if (at < 0) return;
    // The caption that stood beside the box where it was goes with it.
    if (QWidget *was = box->parentWidget())
        for (QLabel *l : was->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (l->text() == field->caption && !l->buddy()) delete l;

    auto *strip = new QWidget(&s);
    strip->setObjectName(QStringLiteral("TitleStrip"));
    auto *g = new QGridLayout(strip);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(1);
    auto *caption = new QLabel(field->caption, strip);
    caption->setBuddy(box);
    outer->insertWidget(at, strip);
    // Two equal sides keep the heading in the middle of the window.
    g->addWidget(s.lbl_Caption, 0, 1, 2, 1, Qt::AlignCenter);
    // As wide as the few characters it takes, at the window's right edge.
    box->setSizePolicy(QSizePolicy::Fixed, box->sizePolicy().verticalPolicy());
    auto *right = new QVBoxLayout;
    right->setSpacing(1);
    right->addWidget(caption);
    right->addWidget(box);
    g->addLayout(right, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    g->setColumnMinimumWidth(0, box->sizeHint().width());
    g->setColumnMinimumWidth(2, box->sizeHint().width());
}
