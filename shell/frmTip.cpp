/*
 * Shows one random line of a text file at a time. The constructor builds the window and loads the
 * file, LoadTips calls NextTip to pick a line, and NextTip calls DisplayCurrentTip to put it in
 * the label. All three share the list of tips and a current number that counts from 1. When the
 * file cannot be read, the label explains how to make one instead.
 */
#include "frmTip.h"

#include "CenterInMdi.h"
#include "frm_Main.h"
#include "platform/ui/UserOptions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextStream>
#include <QVBoxLayout>

QString frmTip::defaultTipsFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TIPOFDAY.TXT"));
}

frmTip::frmTip(QWidget *parent, const QString &tipsFile)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Tip of the Day"));

    auto *picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("picTip"));
    picture->setFrameShape(QFrame::StyledPanel);
    // A child widget does not paint its own palette background unless this is on, so the white set
    // below would not show.
    picture->setAutoFillBackground(true);
    QPalette pal = picture->palette();
    pal.setColor(QPalette::Window, Qt::white);
    picture->setPalette(pal);
    Label1 = new QLabel(QStringLiteral("Did you know..."), picture);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    Label1->setFont(bold);
    lblTipText = new QLabel(picture);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *pictureLayout = new QVBoxLayout(picture);
    pictureLayout->addWidget(Label1);
    pictureLayout->addWidget(lblTipText, 1);

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdNextTip);
    buttons->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(chkLoadTipsAtStartup);
    resize(460, 260);

    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::NextTip);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    // Listens to clicked, which only the user's own action raises, so the option is written as "1"
    // or "0" when someone ticks or clears the box.
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, [](bool ticked) {
        UserOptions::setValue(QStringLiteral("Show Tips at Startup"), ticked ? QStringLiteral("1") : QStringLiteral("0"));
    });

    // setChecked does not raise clicked, so opening the window writes no option.
    chkLoadTipsAtStartup->setChecked(true);
    // On success LoadTips has already put a tip in the label, so only a failure needs text here.
    if (!LoadTips(tipsFile)) {
        const QString name = QStringLiteral("TIPOFDAY.TXT");
        lblTipText->setText(QStringLiteral("That the ") + name + QStringLiteral(" file was not found? ")
                            + QStringLiteral("\n\n") + QStringLiteral("Create a text file named ") + name
                            + QStringLiteral(" using NotePad with 1 tip per line. ")
                            + QStringLiteral("Then place it in the same directory as the application. "));
    }
}

void frmTip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing centres the window; later ones leave it where the user moved it.
    if (!m_centred) {
        m_centred = true;
        CenterInMdi(this, frm_Main::instance());
    }
}

bool frmTip::LoadTips(const QString &filePath)
{
    if (filePath.isEmpty()) return false;
    QFile file(filePath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    // Lines are added to the tips already held, and blank lines count as tips too.
    QTextStream in(&file);
    while (!in.atEnd()) m_tips.append(in.readLine());
    file.close();
    NextTip();
    return true;
}

void frmTip::NextTip()
{
    if (m_tips.isEmpty()) return;
    // bounded(n) gives 0 to n - 1, so with 3 tips a draw of 2 makes the current number 3. The same
    // tip can come up twice running.
    m_current = int(QRandomGenerator::global()->bounded(m_tips.size())) + 1;
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    // Before the first pick the number is 0, which would ask the list for index -1.
    if (m_tips.isEmpty() || m_current < 1) return;
    lblTipText->setText(m_tips.at(m_current - 1));
}
