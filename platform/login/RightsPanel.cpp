/*
 * Puts the rights grid above a row of buttons and tracks whether its letters differ from the
 * stored ones. The owner hands in read and write functions through setHolder; showLetters and save
 * work through these alone. An edit in the grid sets the dirty mark, which also enables Save.
 * Database errors are caught here and shown as messages.
 */
#include "RightsPanel.h"

#include "RightsGrid.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

RightsPanel::RightsPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new RightsGrid(this);
    layout->addWidget(m_grid, 1);
    m_buttons = new QHBoxLayout;
    auto *all = new QPushButton(QStringLiteral("Allow &Everything"), this);
    all->setObjectName(QStringLiteral("cmd_AllowAll"));
    auto *none = new QPushButton(QStringLiteral("Allow N&othing"), this);
    none->setObjectName(QStringLiteral("cmd_AllowNothing"));
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setObjectName(QStringLiteral("cmd_Save"));
    m_buttons->addWidget(all);
    m_buttons->addWidget(none);
    m_buttons->addStretch(1);
    m_buttons->addWidget(m_save);
    layout->addLayout(m_buttons);
    // The quick choices need no setDirty of their own: the boxes they change make the grid send
    // edited().
    connect(all, &QPushButton::clicked, this, [this] { m_grid->setAll(RightsStore::kEverything); });
    connect(none, &QPushButton::clicked, this, [this] { m_grid->setAll(RightsStore::kNothing); });
    connect(m_grid, &RightsGrid::edited, this, [this] { setDirty(true); });
    connect(m_save, &QPushButton::clicked, this, &RightsPanel::save);
    setDirty(false);
}

void RightsPanel::setDirty(bool dirty)
{
    m_dirty = dirty;
    m_save->setEnabled(dirty);
}

// Loads the new holder's letters over those in the grid and clears the dirty mark without asking.
// Call settle() first, while the old write function and question are still in place.
void RightsPanel::setHolder(std::function<QString()> read, std::function<void(const QString &)> write,
                            const QString &question, const QString &caption)
{
    m_read = std::move(read);
    m_write = std::move(write);
    m_question = question;
    m_caption = caption;
    showLetters();
}

void RightsPanel::clearHolder()
{
    m_read = nullptr;
    m_write = nullptr;
    setDirty(false);
}

void RightsPanel::showLetters()
{
    if (!m_read) return;
    try {
        m_grid->setLetters(m_read());
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The rights could not be read: %1").arg(e.message()), m_caption);
    }
    setDirty(false);
}

void RightsPanel::settle()
{
    if (m_dirty && m_write && MessageService::instance().askYesNo(this, m_question, m_caption)) save();
    setDirty(false);
}

void RightsPanel::save()
{
    // After clearHolder there is nowhere to write to.
    if (!m_write) return;
    try {
        m_write(m_grid->letters());
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The rights could not be saved: %1").arg(e.message()), m_caption);
        // Leaves the dirty mark set, so Save stays enabled for another try.
        return;
    }
    setDirty(false);
}
