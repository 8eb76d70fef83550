#include "DataBoundList.h"
#include "ListKeys.h"

#include "TitleListModel.h"
#include "platform/db/DbConnection.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QAbstractProxyModel>
#include <QStandardItemModel>

DataBoundList::DataBoundList(QWidget *parent)
    : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    ListKeys::install(this);
    connect(this, &QComboBox::currentIndexChanged, this, &DataBoundList::picked);
}

DataBoundList::~DataBoundList()
{
    // The box lets go of the shared rows while it is still whole.
    dropSharedRows();
}

void DataBoundList::offerNothing()
{
    const QSignalBlocker block(this);
    m_quiet = true;
    auto *own = new QStandardItemModel(0, 1, this);
    setModel(own);
    if (isEditable()) {
        completer()->setModel(own);
        completer()->setModelSorting(QCompleter::UnsortedModel);
    }
    m_quiet = false;
}

void DataBoundList::dropSharedRows()
{
    if (!m_shared) return;
    disconnect(m_shared.get(), nullptr, this, nullptr);
    offerNothing();
    m_shared.reset();
}

void DataBoundList::setSharedRows(std::shared_ptr<TitleListModel> rows)
{
    m_quiet = true;
    {
        const QSignalBlocker block(this);
        m_rows.clear();
        m_keyRows.clear();
        std::shared_ptr<TitleListModel> before = std::move(m_shared);
        if (before) disconnect(before.get(), nullptr, this, nullptr);
        m_shared = std::move(rows);
        if (m_shared->isRead()) {
            setModel(m_shared.get());
            if (isEditable() && completer()) {
                completer()->setModel(m_shared->completionModel());
                completer()->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
            }
        } else {
            // The window is usable while a long list is still read: the box
            // offers nothing until its rows are in.
            offerNothing();
            connect(m_shared.get(), &TitleListModel::rowsRead, this, &DataBoundList::takeSharedRows);
        }
        setCurrentIndex(-1);
        if (isEditable()) lineEdit()->clear();
    }
    m_chosen = -1;
    m_quiet = false;
}

void DataBoundList::takeSharedRows()
{
    if (!m_shared || model() == m_shared.get()) return;
    disconnect(m_shared.get(), nullptr, this, nullptr);
    // Nothing can have been chosen before the rows came; what is typed in
    // the box stays as it stands.
    m_quiet = true;
    {
        const QSignalBlocker block(this);
        const QString text = isEditable() ? lineEdit()->text() : QString();
        const int cursor = isEditable() ? lineEdit()->cursorPosition() : 0;
        setModel(m_shared.get());
        if (isEditable() && completer()) {
            completer()->setModel(m_shared->completionModel());
            completer()->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
        }
        setCurrentIndex(m_chosen);
        if (isEditable()) {
            lineEdit()->setText(text);
            lineEdit()->setCursorPosition(cursor);
        }
    }
    m_quiet = false;
}

void DataBoundList::showPopup()
{
    if (m_shared) m_shared->waitUntilRead();
    QComboBox::showPopup();
}

void DataBoundList::focusInEvent(QFocusEvent *event)
{
    // A clerk who comes to the box to search for a title searches the whole list.
    if (m_shared) m_shared->waitUntilRead();
    QComboBox::focusInEvent(event);
}

QList<DataBoundList::Row> DataBoundList::rows() const
{
    if (!m_shared) return m_rows;
    QList<Row> out;
    out.reserve(m_shared->count());
    for (int i = 0; i < m_shared->count(); ++i) out.append({m_shared->key(i), m_shared->text(i)});
    return out;
}

int DataBoundList::rowTotal() const
{
    return m_shared ? m_shared->count() : int(m_rows.size());
}

QVariant DataBoundList::keyAt(int row) const
{
    return m_shared ? QVariant(m_shared->key(row)) : m_rows.at(row).key;
}

QString DataBoundList::textAt(int row) const
{
    return m_shared ? m_shared->text(row) : m_rows.at(row).text;
}

int DataBoundList::rowOfText(const QString &text) const
{
    if (m_shared) return m_shared->rowOfText(text);
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).text.compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void DataBoundList::setRows(const QList<Row> &rows)
{
    dropSharedRows();
    m_quiet = true;
    {
        const QSignalBlocker block(this);
        clear();
        if (auto *m = qobject_cast<QStandardItemModel *>(model())) {
            // All rows in one insertion: a product list of a hundred thousand
            // titles fills without a signal for each.
            QList<QStandardItem *> items;
            items.reserve(rows.size());
            for (const Row &r : rows) {
                auto *item = new QStandardItem(r.text);
                item->setData(r.key, Qt::UserRole);
                items << item;
            }
            if (!items.isEmpty()) {
                m->setColumnCount(0);
                m->appendColumn(items);
            }
        } else {
            for (const Row &r : rows) addItem(r.text, r.key);
        }
        setCurrentIndex(-1);
        if (isEditable()) lineEdit()->clear();
    }
    m_rows = rows;
    // A list of a hundred thousand products is looked up by key at every
    // keystroke of a code: the first row of each key, found at once.
    m_keyRows.clear();
    m_keyRows.reserve(rows.size());
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        if (rows.at(i).key.isValid() && !rows.at(i).key.isNull()) m_keyRows.insert(rows.at(i).key.toString(), i);
    m_chosen = -1;
    m_quiet = false;
}

void DataBoundList::fill(const QString &sql, const QVariantList &params)
{
    DbConnection *db = DbConnection::current();
    if (!db) throw DbError(QStringLiteral("There is no open connection to the books."));
    QList<Row> rows;
    QSqlQuery q = db->exec(sql, params);
    const bool keyed = q.record().count() > 1;
    while (q.next()) rows.append({q.value(0), q.value(keyed ? 1 : 0).toString()});
    setRows(rows);
}

void DataBoundList::setMatchesTypedText(bool on)
{
    m_matchesText = on;
    if (on && !isEditable()) {
        setEditable(true);
        completer()->setCaseSensitivity(Qt::CaseInsensitive);
        completer()->setCompletionMode(QCompleter::InlineCompletion);
        connect(lineEdit(), &QLineEdit::textEdited, this, &DataBoundList::typed);
        // The focus sits in the box's line, which is left first.
        lineEdit()->installEventFilter(this);
        if (m_shared && m_shared->isRead()) {
            completer()->setModel(m_shared->completionModel());
            completer()->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
        }
    }
}

void DataBoundList::setTakesTypedText(bool on)
{
    m_takesText = on;
    if (on) setMatchesTypedText(true);
}

QVariant DataBoundList::boundKey() const
{
    if (m_takesText) {
        const QString text = currentText();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    return m_chosen >= 0 && m_chosen < rowTotal() ? keyAt(m_chosen) : QVariant();
}

void DataBoundList::setBoundKey(const QVariant &key)
{
    int found = -1;
    if (key.isValid() && !key.isNull()) {
        if (m_shared) {
            bool number = false;
            const qint64 k = key.toLongLong(&number);
            if (number) found = m_shared->rowOfKey(k);
        } else {
            const int row = m_keyRows.value(key.toString(), -1);
            if (row >= 0 && m_rows.at(row).key == key) found = row;
        }
    }
    setChosen(found, false);
    if (found < 0 && m_takesText && isEditable()) lineEdit()->setText(key.isNull() ? QString() : key.toString());
}

void DataBoundList::choose(int row)
{
    setChosen(row >= 0 && row < rowTotal() ? row : -1, true);
}

void DataBoundList::clearChoice()
{
    setChosen(-1, false);
}

void DataBoundList::setChosen(int row, bool notify)
{
    m_quiet = true;
    {
        const QSignalBlocker block(this);
        setCurrentIndex(row);
        if (row < 0 && isEditable()) lineEdit()->clear();
    }
    m_quiet = false;
    const bool changed = m_chosen != row;
    m_chosen = row;
    if (notify && (changed || row >= 0)) emit choiceChanged(boundKey());
}

void DataBoundList::picked(int index)
{
    if (m_quiet) return;
    m_chosen = index;
    emit choiceChanged(boundKey());
}

void DataBoundList::typed(const QString &text)
{
    // The row whose text is typed, letter case aside; none while the text
    // names no row (the completer may already have finished the word).
    const int found = rowOfText(text.trimmed());
    if (found == m_chosen && !m_takesText) return;
    m_chosen = found;
    if (found >= 0) {
        m_quiet = true;
        {
            const QSignalBlocker block(this);
            const int cursor = lineEdit()->cursorPosition();
            setCurrentIndex(found);
            lineEdit()->setText(text);
            lineEdit()->setCursorPosition(cursor);
        }
        m_quiet = false;
    }
    emit choiceChanged(boundKey());
}

bool DataBoundList::takeCompletion()
{
    if (!m_matchesText || m_takesText || !isEditable()) return hasChoice();
    // The completer finishes the word in the box as it is typed ("S" shows
    // "STRIP - 1"): what the box shows is the clerk's choice.
    const int found = rowOfText(lineEdit()->text().trimmed());
    if (found >= 0 && found != m_chosen) setChosen(found, true);
    return hasChoice();
}

void DataBoundList::enterComing(QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride) return;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) takeCompletion();
}

bool DataBoundList::event(QEvent *event)
{
    enterComing(event);
    return QComboBox::event(event);
}

bool DataBoundList::eventFilter(QObject *watched, QEvent *event)
{
    // Enter takes the completed row before any window asks whether a row is
    // chosen: the key's shortcut check reaches the box ahead of the key itself.
    if (isEditable() && watched == lineEdit()) enterComing(event);
    if (isEditable() && watched == lineEdit() && event->type() == QEvent::FocusIn && m_shared) m_shared->waitUntilRead();
    if (isEditable() && watched == lineEdit() && event->type() == QEvent::FocusOut) left();
    return QComboBox::eventFilter(watched, event);
}

void DataBoundList::focusOutEvent(QFocusEvent *event)
{
    left();
    QComboBox::focusOutEvent(event);
}

void DataBoundList::left()
{
    // A text that names no row is not left standing as if it were a choice.
    if (!m_matchesText || m_takesText || !isEditable()) return;
    const QString text = lineEdit()->text();
    const int found = rowOfText(text.trimmed());
    if (found < 0) {
        const bool hadChoice = m_chosen >= 0;
        setChosen(-1, false);
        if (hadChoice) emit choiceChanged(QVariant());
    } else if (found != m_chosen) {
        setChosen(found, true);
    } else if (const QString shown = textAt(found); text != shown) {
        const QSignalBlocker block(this);
        lineEdit()->setText(shown);
    }
}
