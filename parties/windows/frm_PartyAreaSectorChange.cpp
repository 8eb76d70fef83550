/*
 * Moves one party to a chosen area and sector after a confirmation, then closes the window. An
 * activation first checks that the window can be used, then reads the three lists anew and
 * restores the keys chosen before. The area box drives the sector list, while the code box and the
 * party box drive each other, the keyboard focus deciding which of the two follows. The transfer
 * checks the three keys and leaves the change in the books to PartyShifting. After a database
 * error or a vanished party the window stays open.
 */
#include "frm_PartyAreaSectorChange.h"

#include "parties/PartyShifting.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/PickListLaunchers.h"
#include "shell/ScalarLookups.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frm_PartyAreaSectorChange::frm_PartyAreaSectorChange(QWidget *parent)
    : PartyToolWindow(QStringLiteral("frm_PartyAreaSectorChange"), QStringLiteral(" Party Area Sector Shifting"),
                      QStringLiteral("Party Area Sector Shifting"), parent)
{
    auto *grid = new QGridLayout(body());
    dbc_Area = addSelectionBox(QStringLiteral("dbc_Area"));
    dbc_Sector = addSelectionBox(QStringLiteral("dbc_Sector"));
    txt_PCode = new QLineEdit(body());
    txt_PCode->setObjectName(QStringLiteral("txt_PCode"));
    txt_PCode->setMaxLength(10);
    txt_PCode->setAlignment(Qt::AlignCenter);
    txt_PCode->setFixedWidth(110);
    // The code box is made here and not by addSelectionBox, so the filter is installed by hand;
    // eventFilter needs it to see Enter in this box.
    txt_PCode->installEventFilter(this);
    dbc_Party = addSelectionBox(QStringLiteral("dbc_Party"));
    dbc_Party->setMinimumWidth(320);
    cmd_Transfer = new QPushButton(QStringLiteral("&Transfer Data"), body());
    cmd_Transfer->setObjectName(QStringLiteral("cmd_Transfer"));
    cmd_Close = new QPushButton(QStringLiteral("&Close"), body());
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));

    grid->addWidget(new QLabel(QStringLiteral("Area :"), body()), 0, 0);
    grid->addWidget(dbc_Area, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sector :"), body()), 1, 0);
    grid->addWidget(dbc_Sector, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Party :"), body()), 2, 0);
    grid->addWidget(txt_PCode, 2, 1);
    grid->addWidget(dbc_Party, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_Transfer);
    buttons->addWidget(cmd_Close);
    grid->addLayout(buttons, 3, 0, 1, 3);
    setTabOrder(dbc_Area, dbc_Sector);
    setTabOrder(dbc_Sector, txt_PCode);
    setTabOrder(txt_PCode, dbc_Party);
    setTabOrder(dbc_Party, cmd_Transfer);
    setTabOrder(cmd_Transfer, cmd_Close);

    // The edit line is watched, so text typed into the box counts as a change just like a pick
    // from its list.
    connect(dbc_Area->lineEdit(), &QLineEdit::textChanged, this, [this] { areaChanged(); });
    connect(dbc_Party->lineEdit(), &QLineEdit::textChanged, this, [this] { partyChanged(); });
    // Only a change made while the box has the focus is looked up; a code filled in by
    // partyChanged must not choose the party again.
    connect(txt_PCode, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (txt_PCode->hasFocus()) codeTyped(t);
    });
    connect(cmd_Transfer, &QPushButton::clicked, this, &frm_PartyAreaSectorChange::transfer);
    connect(cmd_Close, &QPushButton::clicked, this, &PartyToolWindow::closeWindow);
    resize(560, 230);
}

void frm_PartyAreaSectorChange::activated(bool)
{
    // Every activation: another window may have closed the session or
    // deleted the last party meanwhile.
    const QString missing = PartyShifting::missingPrecondition();
    if (!missing.isEmpty()) {
        MessageService::instance().inform(this, missing);
        closeWindow();
        return;
    }
    LoadShiftingLists();
    if (dbc_Party->isEnabled()) dbc_Party->setFocus();
}

void frm_PartyAreaSectorChange::LoadShiftingLists()
{
    // The lists are read anew; what was chosen stays chosen where it still exists.
    const QVariant area = chosenKey(dbc_Area), sector = chosenKey(dbc_Sector), party = chosenKey(dbc_Party);
    // The area is restored before the sectors are read, because FillSectorList asks for the
    // sectors of the chosen area, and a changed area text refills the sector box through
    // areaChanged. With area 3 and sector 7 chosen before, area 3 is chosen again, its sectors are
    // loaded, and only then is 7 looked for among them.
    FillAreaList();
    choose(dbc_Area, area);
    FillSectorList();
    choose(dbc_Sector, sector);
    PopulateParty();
    choose(dbc_Party, party);
    setStatus(QStringLiteral("Party Data Shifting..."));
}

void frm_PartyAreaSectorChange::FillAreaList()
{
    fillBox(dbc_Area, PartyShifting::areas());
}

void frm_PartyAreaSectorChange::FillSectorList()
{
    fillBox(dbc_Sector, PartyShifting::sectors(chosenKey(dbc_Area)));
}

void frm_PartyAreaSectorChange::PopulateParty()
{
    fillBox(dbc_Party, PartyShifting::parties());
}

void frm_PartyAreaSectorChange::areaChanged()
{
    // The sector must be chosen again among the new area's sectors.
    FillSectorList();
}

void frm_PartyAreaSectorChange::partyChanged()
{
    // While a code is being typed the party follows the code; writing the party's code back here
    // would overwrite the half-typed text.
    if (txt_PCode->hasFocus()) return;
    const QVariant party = chosenKey(dbc_Party);
    // The blocker holds back textChanged until the method ends, so filling in the code starts no
    // lookup. With no party chosen the code box is emptied.
    const QSignalBlocker quiet(txt_PCode);
    txt_PCode->setText(party.isValid() ? GetPartyCode(party.toInt()) : QString());
}

void frm_PartyAreaSectorChange::codeTyped(const QString &text)
{
    if (text.isEmpty()) {
        choose(dbc_Party, QVariant());
        return;
    }
    // Only the leading digits count: "12a4" looks up 12, while "a12" gives no digits, skips the
    // lookup and ends as party 0, which is passed on as a null key.
    QString digits;
    for (const QChar c : text) {
        if (!c.isDigit()) break;
        digits += c;
    }
    const int party = digits.isEmpty() ? 0 : GetPartyID(digits);
    choose(dbc_Party, party > 0 ? QVariant(party) : QVariant());
}

void frm_PartyAreaSectorChange::pickParty()
{
    const QVariant picked = SearchPartyByTitle(QStringLiteral("0,1,2"), QString());
    // A pick that comes back null or as empty text leaves the party chosen before in place.
    if (picked.isValid() && !picked.toString().isEmpty()) choose(dbc_Party, picked.toInt());
}

bool frm_PartyAreaSectorChange::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter goes straight to the transfer button once the code has found a party, otherwise to
        // the party box. Returning true ends the key's handling here.
        if (watched == txt_PCode && isEnter(key)) {
            if (chosenKey(dbc_Party).isValid()) cmd_Transfer->setFocus();
            else dbc_Party->setFocus();
            return true;
        }
        const bool inParty = watched == dbc_Party || watched == dbc_Party->lineEdit();
        // F1 opens the pick list even when a party is chosen; Enter does so only when none is, and
        // otherwise goes on to the base class.
        if (inParty && (key->key() == Qt::Key_F1 || (isEnter(key) && !chosenKey(dbc_Party).isValid()))) {
            pickParty();
            return true;
        }
    }
    return PartyToolWindow::eventFilter(watched, event);
}

void frm_PartyAreaSectorChange::transfer()
{
    MessageService &m = MessageService::instance();
    const QVariant area = chosenKey(dbc_Area), sector = chosenKey(dbc_Sector), party = chosenKey(dbc_Party);
    // The checks below run in the order area, sector, party, and the first that fails shows its
    // message and takes the focus to its box.
    const auto refuse = [&](const QString &text, QWidget *focus) {
        m.critical(this, text);
        focus->setFocus();
    };
    if (!area.isValid()) return refuse(QStringLiteral("Pleases Select a Valid Area Title..."), dbc_Area);
    if (!sector.isValid()) return refuse(QStringLiteral("Pleases Select a Valid Sector Title..."), dbc_Sector);
    if (!party.isValid())
        return refuse(QStringLiteral("Pleases Select A Valid Party To Shifts Its Area And Sector."), dbc_Party);
    if (m.show(this,
               QStringLiteral("Are You Sure..... You Want to Change The All Transaction Of Given Party in Selected "
                              "Area And Sector..."),
               {}, MessageService::Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;

    // The buttons and the main window are disabled so that no second transfer or other entry
    // starts while the shift runs. mainWindow may return this very window, which is then left
    // enabled.
    QWidget *main = mainWindow();
    cmd_Transfer->setEnabled(false);
    cmd_Close->setEnabled(false);
    if (main != this) main->setEnabled(false);
    bool shifted = false;
    QString failure;
    // The error text is kept and shown later, so that the controls are enabled again before a
    // message box appears.
    try {
        shifted = PartyShifting::ShiftPartyAreaSector(party.toLongLong(), area.toLongLong(), sector.toLongLong());
    } catch (const DbError &e) {
        failure = e.message();
    }
    cmd_Transfer->setEnabled(true);
    cmd_Close->setEnabled(true);
    if (main != this) main->setEnabled(true);
    if (!failure.isEmpty()) {
        m.critical(this, QStringLiteral("The party could not be shifted; nothing was changed.\n") + failure);
        return;
    }
    if (!shifted) {
        m.critical(this, QStringLiteral("The party is no longer in the books; nothing was changed."));
        // Reading the lists again brings the party box in line with the books after the chosen
        // party was not found there.
        LoadShiftingLists();
        return;
    }
    // The confirmation takes the code and the title from the boxes, so it comes before the window
    // closes.
    m.show(this, PartyShifting::confirmation(txt_PCode->text(), dbc_Party->currentText()),
           QStringLiteral("Shifting Data Confirmation"), MessageService::Icon::Information, QMessageBox::Ok,
           QMessageBox::Ok);
    closeWindow();
}
