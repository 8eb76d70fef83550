/*
 * Shows the company's name, report footer, contact person and logo, and lets the user change them.
 * The first show event locks the inputs and schedules showProfile(), which either fills the boxes
 * for viewing or, with no profile stored, opens them for entry. edit() unlocks the boxes,
 * choosePicture() keeps a new logo in memory, and save() hands everything to CompanyProfile and
 * then shows the stored profile again. The m_new button doubles as the Save button, so its text
 * and enabled state tell which mode the form is in.
 */
#include "frmCompanyInfo.h"

#include "utilities/CompanyProfile.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/CenterInMdi.h"
#include "shell/EnterAsTab.h"
#include "shell/frm_Main.h"
#include "FormGraphics.h"

#include <QFile>
#include <QFocusEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Returns a reference to one static function object, so setPictureChooser() can replace it for all
// windows of this class. The default opens a file dialog and gives an empty string when the user
// cancels.
frmCompanyInfo::PictureChooser &chooser()
{
    static frmCompanyInfo::PictureChooser c = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open Image File...."), QString(),
                                            QStringLiteral("Image Files (*.jpg *.jpeg)"));
    };
    return c;
}

// A box of several lines that holds at most `limit` characters.
QPlainTextEdit *textArea(const QString &name, int limit, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setTabChangesFocus(true);
    box->setFixedHeight(48);
    // QPlainTextEdit has no maximum length of its own, so the text is cut after each change: with
    // a limit of 60, pasting 75 characters into an empty box leaves the first 60.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        if (text.size() <= limit) return;
        // Without the block, setPlainText() would emit textChanged and enter this handler again.
        QSignalBlocker block(box);
        box->setPlainText(text.left(limit));
        // setPlainText() puts the cursor at the start, so typing would go on there without this.
        box->moveCursor(QTextCursor::End);
    });
    return box;
}

QLabel *caption(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// Takes effect for windows already open too, since choosePicture() asks for the chooser at each
// click.
void frmCompanyInfo::setPictureChooser(PictureChooser c)
{
    chooser() = std::move(c);
}

frmCompanyInfo::frmCompanyInfo(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCompanyInfo"));
    setWindowTitle(QStringLiteral(" Company Profiles / Company Information "));
    auto *layout = new QVBoxLayout(this);
    auto *heading = caption(QStringLiteral("lbl_Caption"), QStringLiteral("COMPANY PROFILES "), this);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    heading->setFont(f);
    layout->addWidget(heading);

    auto *body = new QHBoxLayout;
    auto *texts = new QGroupBox(this);
    texts->setObjectName(QStringLiteral("Frame1"));
    auto *t = new QVBoxLayout(texts);
    t->addWidget(caption(QStringLiteral("Lbl_2"), QStringLiteral("Company Name :"), texts));
    m_name = textArea(QStringLiteral("txt_CompanyName"), 60, texts);
    t->addWidget(m_name);
    t->addWidget(caption(QStringLiteral("Lbl_6"), QStringLiteral("Report Footer :"), texts));
    m_footer = textArea(QStringLiteral("txt_ReportFooter"), 150, texts);
    t->addWidget(m_footer);
    // The footer is also the note the sale slips print under the bill: the
    // note stands with its box.
    auto *slipNote = caption(QStringLiteral("Lbl_0"), QStringLiteral("Note In Print Slip"), texts);
    QFont noteFont = slipNote->font();
    noteFont.setItalic(true);
    slipNote->setFont(noteFont);
    // A buddy without an ampersand in its text gives no shortcut; it only links the note to the
    // footer box. The contact label does have one, so Alt+A goes to its box.
    slipNote->setBuddy(m_footer);
    t->addWidget(slipNote);
    auto *contactLabel = caption(QStringLiteral("Lbl_5"), QStringLiteral("Cont&act Person :"), texts);
    t->addWidget(contactLabel);
    m_contact = new QLineEdit(texts);
    m_contact->setObjectName(QStringLiteral("txt_ContactPerson"));
    m_contact->setMaxLength(50);
    contactLabel->setBuddy(m_contact);
    t->addWidget(m_contact);
    body->addWidget(texts, 2);

    auto *pictureFrame = new QGroupBox(this);
    pictureFrame->setObjectName(QStringLiteral("Frame4"));
    auto *p = new QVBoxLayout(pictureFrame);
    m_picture = new QLabel(pictureFrame);
    m_picture->setObjectName(QStringLiteral("Pic_Footer"));
    // The fixed size is also the frame the logo is scaled to, both on loading and on choosing a
    // picture.
    m_picture->setFixedSize(160, 120);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setAlignment(Qt::AlignCenter);
    p->addWidget(m_picture);
    m_browse = new QPushButton(QStringLiteral("  P     I    C    T    U   R  E"), pictureFrame);
    m_browse->setObjectName(QStringLiteral("cmd_BrowseF"));
    m_browse->setFocusPolicy(Qt::NoFocus);   // not a stop of the tab order
    p->addWidget(m_browse);
    body->addWidget(pictureFrame, 1);
    layout->addLayout(body);

    auto *buttonFrame = new QGroupBox(this);
    buttonFrame->setObjectName(QStringLiteral("Frame3"));
    auto *b = new QHBoxLayout(buttonFrame);
    m_new = new QPushButton(QStringLiteral("&New"), buttonFrame);
    m_new->setObjectName(QStringLiteral("cmd_New"));
    m_edit = new QPushButton(QStringLiteral("&Edit"), buttonFrame);
    m_edit->setObjectName(QStringLiteral("cmd_Edit"));
    m_close = new QPushButton(QStringLiteral("&Close"), buttonFrame);
    m_close->setObjectName(QStringLiteral("cmd_Close"));
    b->addStretch();
    b->addWidget(m_new);
    b->addWidget(m_edit);
    b->addWidget(m_close);
    layout->addWidget(buttonFrame);

    // setTabOrder() works on pairs, so the chain is built link by link, each call starting with
    // the widget that ended the one before.
    setTabOrder(m_name, m_footer);
    setTabOrder(m_footer, m_contact);
    setTabOrder(m_contact, m_new);
    setTabOrder(m_new, m_edit);
    setTabOrder(m_edit, m_close);

    connect(m_edit, &QPushButton::clicked, this, &frmCompanyInfo::edit);
    // The same slot serves New and Save. The button is enabled only when no profile is stored or
    // after edit().
    connect(m_new, &QPushButton::clicked, this, &frmCompanyInfo::save);
    connect(m_browse, &QPushButton::clicked, this, &frmCompanyInfo::choosePicture);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    for (QWidget *box : std::initializer_list<QWidget *>{m_name, m_footer, m_contact}) box->installEventFilter(this);
    EnterAsTab::install(this);   // Enter moves on and never breaks a line here
    // Closing deletes the window, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come after the layout is filled, because sizeHint() depends on its contents. The result
    // is at least 520 by 300.
    setFixedSize(sizeHint().expandedTo(QSize(520, 300)));
}

bool frmCompanyInfo::event(QEvent *event)
{
    // A window can be shown more than once; the flag keeps a later show from reloading the profile
    // over text being edited.
    if (event->type() == QEvent::Show && !m_loaded) {
        m_loaded = true;
        CenterInMdi(this, frm_Main::instance());
        // The boxes stay locked until showProfile() has decided between viewing and entry.
        setInputsEnabled(false);
        // Zero delay lets the show event finish first, so a message about a failed read does not
        // come up in the middle of it. If the window is destroyed before then, the call is
        // dropped.
        QTimer::singleShot(0, this, &frmCompanyInfo::showProfile);
    }
    return QWidget::event(event);
}

bool frmCompanyInfo::eventFilter(QObject *watched, QEvent *event)
{
    // A box taken by mouse, Tab or Enter has its whole text selected, ready to be typed over.
    if (event->type() == QEvent::FocusIn) {
        // The cast is valid because the type was just checked to be FocusIn.
        const bool byMouse = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
        auto select = [watched] {
            if (auto *line = qobject_cast<QLineEdit *>(watched)) line->selectAll();
            else if (auto *area = qobject_cast<QPlainTextEdit *>(watched)) area->selectAll();
        };
        // A click places the caret first; select after it.
        if (byMouse) QTimer::singleShot(0, this, select);
        else select();
    }
    // The event is passed on, so the box still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void frmCompanyInfo::setInputsEnabled(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_footer, m_contact, m_picture, m_browse})
        w->setEnabled(on);
}

void frmCompanyInfo::showProfile()
{
    CompanyProfile::Profile profile;
    try {
        profile = CompanyProfile::read(*DbConnection::current());
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The company profile could not be read:\n%1").arg(e.message()));
    }
    // With nothing stored there is nothing to edit, so the form goes straight to entry. The inputs
    // are enabled before setFocus(), because a disabled widget cannot take the focus.
    if (!profile.exists) {
        m_new->setText(QStringLiteral("&Save"));
        m_new->setEnabled(true);
        setInputsEnabled(true);
        m_edit->setEnabled(false);
        m_name->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The inputs are not locked on this path; event() and save() have done so before calling.
    m_name->setPlainText(profile.companyName);
    m_footer->setPlainText(profile.letterHeadFooter);
    m_contact->setText(profile.contactName);
    QPixmap logo;
    if (!profile.logo.isEmpty()) logo.loadFromData(profile.logo);
    // Keeps the proportions within 160 by 120: a logo of 800 by 400 is shown at 160 by 80. With no
    // readable logo an empty pixmap clears the label.
    m_picture->setPixmap(logo.isNull() ? QPixmap() : logo.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_new->setEnabled(false);
    m_edit->setEnabled(true);
}

// Enables the inputs before moving the focus, and leaves Save as the active button with Edit
// switched off.
void frmCompanyInfo::edit()
{
    setInputsEnabled(true);
    m_new->setText(QStringLiteral("&Save"));
    m_edit->setEnabled(false);
    m_new->setEnabled(true);
    m_name->setFocus(Qt::OtherFocusReason);
    m_name->selectAll();
}

void frmCompanyInfo::choosePicture()
{
    const QString file = chooser()(this);
    // A cancelled dialog leaves the earlier choice and the picture on screen as they were.
    if (file.isEmpty()) return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    if (!CompanyProfile::isPicture(bytes)) {
        // A file that is no picture is not kept for the next save either.
        MessageService::instance().warn(this, QStringLiteral("It's Not a picture..."));
        return;
    }
    // Keeps the file's own bytes, not the scaled preview, so save() hands over the picture at full
    // size. Nothing is written to the database here.
    m_chosenLogo = bytes;
    QPixmap logo;
    logo.loadFromData(bytes);
    m_picture->setPixmap(logo.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void frmCompanyInfo::save()
{
    MessageService &messages = MessageService::instance();
    CompanyProfile::Outcome out;
    try {
        // A null pointer says that no new picture was chosen in this window. The pointer refers to
        // a member, which outlives the call.
        out = CompanyProfile::save(*DbConnection::current(), m_name->toPlainText(), m_footer->toPlainText(),
                                   m_contact->text(), m_chosenLogo.isEmpty() ? nullptr : &m_chosenLogo);
    } catch (const DbError &e) {
        messages.critical(this, QStringLiteral("The company profile could not be saved; nothing was changed.\n%1").arg(e.message()));
        // Returns with the inputs still enabled, so the typed text is kept for another try.
        return;
    }
    if (!out.saved) {
        messages.inform(this, out.message);
        // The names compared are the object names set in the constructor, so renaming a box there
        // breaks this match. Other names leave the focus where it is.
        if (out.control == QLatin1String("txt_CompanyName")) m_name->setFocus(Qt::OtherFocusReason);
        else if (out.control == QLatin1String("txt_ReportFooter")) m_footer->setFocus(Qt::OtherFocusReason);
        return;
    }
    setInputsEnabled(false);
    // The reports print the new name and footer from the next print on.
    try {
        AppConfig::LoadAppConfig();
    } catch (const DbError &) {
    }
    // Reads the profile back, so the boxes show what was stored, and switches the buttons back to
    // viewing.
    showProfile();
}

void frmCompanyInfo::paintEvent(QPaintEvent *)
{
    FormGraphics::paint(this);
}
