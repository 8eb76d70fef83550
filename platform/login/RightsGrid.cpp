/*
 * Shows the rights objects as table rows, each with a letter box, and turns a rights text into box
 * choices and back. setObjects comes first: it builds the rows and takes their depth and headings
 * from the main menu held by LoginManager. After that setLetters fills the boxes and letters()
 * reads them. A row's place in the table and its place in the text are separate things: the text
 * is indexed by objectId, counted from 1. Rows marked as every user's keep their fixed letter
 * throughout.
 */
#include "RightsGrid.h"

#include "LoginManager.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <functional>

RightsGrid::RightsGrid(QWidget *parent)
    : QTableWidget(parent)
{
    setObjectName(QStringLiteral("grd_Rights"));
    setColumnCount(4);
    setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Menu Item"), QStringLiteral("Key"),
                               QStringLiteral("Rights")});
    // The user sets rights on commands by their captions; numbers and keys are the program's own.
    setColumnHidden(0, true);
    // Hidden but still filled by setObjects.
    setColumnHidden(2, true);
    verticalHeader()->hide();
    QHeaderView *header = horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
}

namespace {
// What the menu tells about one item; everyUsers marks a command whose letter the grid fixes.
struct MenuPlace
{
    int depth = 0;
    bool heading = false;
    bool everyUsers = false;
};

// Where each item stands in the main menu the component was handed: how deep,
// and whether it heads a submenu. Keyed by the item's key.
QHash<QString, MenuPlace> menuPlaces()
{
    QHash<QString, MenuPlace> out;
    auto *bar = qobject_cast<QMenuBar *>(LoginManager::instance().MenuObject.data());
    // Without a menu bar the result is empty, and setObjects falls back on the captions.
    if (!bar) return out;
    // A std::function, because the lambda has to call itself for submenus.
    std::function<void(const QList<QAction *> &, int)> walk = [&](const QList<QAction *> &actions, int depth) {
        for (QAction *a : actions) {
            // Items without an object name have no key to be found by; a submenu under such an
            // item is passed over with it.
            if (a->isSeparator() || a->objectName().isEmpty()) continue;
            out.insert(a->objectName(), {depth, a->menu() != nullptr, a->property(RightsStore::kEveryUsersRight).toBool()});
            if (a->menu()) walk(a->menu()->actions(), depth + 1);
        }
    };
    walk(bar->actions(), 0);
    return out;
}
} // namespace

// Builds every row anew with its box at kNothing, apart from the every-user rows, so setLetters
// has to be called again afterwards.
void RightsGrid::setObjects(const QList<RightsStore::RightsObject> &objects)
{
    m_objects = objects;
    m_everyUsers = QList<bool>(objects.size(), false);
    setRowCount(int(objects.size()));
    const QString letters = RightsStore::allLetters();
    const QHash<QString, MenuPlace> places = menuPlaces();
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int row = 0; row < objects.size(); ++row) {
        const RightsStore::RightsObject &o = objects.at(row);
        QString caption = o.caption;
        caption.remove(QLatin1Char('&'));
        caption = caption.trimmed();
        // A separator line of the menu holds a letter too, but is nothing to set.
        setRowHidden(row, caption.isEmpty());
        // An object that isn't in the menu is placed by its caption: one that starts with '&'
        // stands at depth 0, any other at depth 1. This needs the raw caption, as the '&' is
        // already gone from the trimmed copy.
        const MenuPlace place = places.value(o.key, MenuPlace{o.caption.startsWith(QLatin1Char('&')) ? 0 : 1, false});
        // Four spaces a level: an item at depth 2 is drawn after eight.
        const QString shown = QString(place.depth * 4, QLatin1Char(' ')) + caption;
        setItem(row, 0, new QTableWidgetItem(QString::number(o.objectId)));
        auto *captionItem = new QTableWidgetItem(shown);
        if (place.depth == 0 || place.heading) {
            QFont bold = font();
            bold.setBold(true);
            captionItem->setFont(bold);
            // Bold text runs wider, so headings are measured in the bold font.
            widest = qMax(widest, QFontMetrics(bold).horizontalAdvance(shown));
        } else {
            widest = qMax(widest, metrics.horizontalAdvance(shown));
        }
        setItem(row, 1, captionItem);
        setItem(row, 2, new QTableWidgetItem(o.key));
        auto *box = new QComboBox(this);
        for (QChar letter : letters)
            box->addItem(QString(letter) + QStringLiteral(" - ") + RightsStore::letterText(letter), QString(letter));
        box->setCurrentIndex(int(letters.indexOf(RightsStore::kNothing)));
        if (place.everyUsers) {
            // Every user logs off, ends the program, changes the password and reads About.
            m_everyUsers[row] = true;
            box->setCurrentIndex(int(letters.indexOf(RightsStore::kAllowed)));
            box->setEnabled(false);
            box->setToolTip(QStringLiteral("Every user's"));
        }
        // Connected after the first choice is made, so that building the grid doesn't count as an
        // edit.
        connect(box, &QComboBox::currentIndexChanged, this, &RightsGrid::edited);
        setCellWidget(row, 3, box);
    }
    // Wide enough that no caption is cut: the longest, the letter box and the scroll bar.
    resizeColumnToContents(3);
    // Three times the width of an M is added as room around the longest caption. The result is
    // capped at 600 pixels, so one very long caption can't force the window wider.
    const int captions = widest + 3 * metrics.horizontalAdvance(QLatin1Char('M'));
    horizontalHeader()->setMinimumSectionSize(qMin(captions, 600));
    setMinimumWidth(qMin(captions, 600) + columnWidth(3) + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 4);
}

int RightsGrid::captionWidthNeeded(int row) const
{
    const QTableWidgetItem *it = item(row, 1);
    if (!it) return 0;
    return QFontMetrics(it->font()).horizontalAdvance(it->text());
}

QComboBox *RightsGrid::letterBox(int row) const
{
    return qobject_cast<QComboBox *>(cellWidget(row, 3));
}

bool RightsGrid::isEveryUsers(int row) const
{
    return row >= 0 && row < m_everyUsers.size() && m_everyUsers.at(row);
}

// Gives the first row when a key occurs more than once, and -1 when there is none.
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
        if (isEveryUsers(row)) continue;
        const int position = m_objects.at(row).objectId;
        // The letter for objectId 3 is the third one, at index 2. With the text "QA" that object
        // lies past the end and gets kNothing, as does a character that isn't in allLetters().
        QChar letter = position >= 1 && position <= letters.size() ? letters.at(position - 1).toUpper() : RightsStore::kNothing;
        if (!all.contains(letter)) letter = RightsStore::kNothing;
        // Keeps edited() from being sent: letters loaded from the books are not a change to save.
        QSignalBlocker block(letterBox(row));
        letterBox(row)->setCurrentIndex(int(all.indexOf(letter)));
    }
}

// The text is as long as the highest objectId, not the number of rows. With ids 1, 2 and 5 it has
// five letters, and places 3 and 4 hold kNothing. Hidden rows and every-user rows are written too.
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

// Signals are not blocked here, so each box that really changes sends edited(). The letter has to
// be one of allLetters(): for another, indexOf gives -1, the box is left without a choice and
// letters() finds no letter to read.
void RightsGrid::setAll(QChar letter)
{
    for (int row = 0; row < m_objects.size(); ++row)
        if (!isEveryUsers(row)) letterBox(row)->setCurrentIndex(int(RightsStore::allLetters().indexOf(letter)));
}
