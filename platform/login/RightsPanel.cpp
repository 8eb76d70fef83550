#include "RightsPanel.h"

#include "RightsGrid.h"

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
    auto *none = new QPushButton(QStringLiteral("Allow &Nothing"), this);
    none->setObjectName(QStringLiteral("cmd_AllowNothing"));
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setObjectName(QStringLiteral("cmd_Save"));
    m_buttons->addWidget(all);
    m_buttons->addWidget(none);
    m_buttons->addStretch(1);
    m_buttons->addWidget(m_save);
    layout->addLayout(m_buttons);
    connect(all, &QPushButton::clicked, this, [this] { m_grid->setAll(RightsStore::kEverything); });
    connect(none, &QPushButton::clicked, this, [this] { m_grid->setAll(RightsStore::kNothing); });
    connect(m_grid, &RightsGrid::edited, this, [this] { setDirty(true); });
    connect(m_save, &QPushButton::clicked, this, &RightsPanel::saveRequested);
    setDirty(false);
}

void RightsPanel::setDirty(bool dirty)
{
    m_dirty = dirty;
    m_save->setEnabled(dirty);
}
