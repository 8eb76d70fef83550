#include "RightsGrid.h"

#include <QComboBox>
#include <QHeaderView>

RightsGrid::RightsGrid(QWidget *parent)
    : QTableWidget(parent)
{
    setObjectName(QStringLiteral("grd_Rights"));
    setColumnCount(4);
    setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Menu Item"), QStringLiteral("Key"),
                               QStringLiteral("Rights")});
    verticalHeader()->hide();
    QHeaderView *header = horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void RightsGrid::setObjects(const QList<RightsStore::RightsObject> &objects)
{
    m_objects = objects;
    setRowCount(int(objects.size()));
    const QString letters = RightsStore::allLetters();
    for (int row = 0; row < objects.size(); ++row) {
        const RightsStore::RightsObject &o = objects.at(row);
        QString caption = o.caption;
        caption.remove(QLatin1Char('&'));
        if (caption.isEmpty()) caption = QStringLiteral("------------");
        setItem(row, 0, new QTableWidgetItem(QString::number(o.objectId)));
        setItem(row, 1, new QTableWidgetItem(caption));
        setItem(row, 2, new QTableWidgetItem(o.key));
        auto *box = new QComboBox(this);
        for (QChar letter : letters)
            box->addItem(QString(letter) + QStringLiteral(" - ") + RightsStore::letterText(letter), QString(letter));
        box->setCurrentIndex(int(letters.indexOf(RightsStore::kNothing)));
        connect(box, &QComboBox::currentIndexChanged, this, &RightsGrid::edited);
        setCellWidget(row, 3, box);
    }
}

QComboBox *RightsGrid::letterBox(int row) const
{
    return qobject_cast<QComboBox *>(cellWidget(row, 3));
}

int RightsGrid::rowOfKey(const QString &key) const
{
    for (int row = 0; row < m_objects.size(); ++row)
        if (m_objects.at(row).key == key) return row;
    return -1;
}

void RightsGrid::setLetters(const QString &letters)
{
    const QString all = RightsStore::allLetters();
    for (int row = 0; row < m_objects.size(); ++row) {
        const int position = m_objects.at(row).objectId;
        QChar letter = position >= 1 && position <= letters.size() ? letters.at(position - 1).toUpper() : RightsStore::kNothing;
        if (!all.contains(letter)) letter = RightsStore::kNothing;
        QSignalBlocker block(letterBox(row));
        letterBox(row)->setCurrentIndex(int(all.indexOf(letter)));
    }
}

QString RightsGrid::letters() const
{
    int length = 0;
    for (const RightsStore::RightsObject &o : m_objects) length = qMax(length, o.objectId);
    QString out(length, RightsStore::kNothing);
    for (int row = 0; row < m_objects.size(); ++row) {
        const int position = m_objects.at(row).objectId;
        if (position >= 1) out[position - 1] = letterBox(row)->currentData().toString().at(0);
    }
    return out;
}

void RightsGrid::setAll(QChar letter)
{
    for (int row = 0; row < m_objects.size(); ++row)
        letterBox(row)->setCurrentIndex(int(RightsStore::allLetters().indexOf(letter)));
}
