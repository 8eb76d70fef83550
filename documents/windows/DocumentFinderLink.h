#pragma once
// The finder a document-entry screen opens from Search: the document the
// clerk chooses there is shown once he is back on the screen, never while
// the finder still stands over it.

#include <QPointer>

class DocumentEntryScreen;
class frm_SearchWindowSystem;

class DocumentFinderLink
{
public:
    explicit DocumentFinderLink(DocumentEntryScreen &screen) : m_screen(screen) {}

    // The finder opened in the work area, for the screen's kind of document; Browse only.
    void open();
    // Back on the screen: the finder's choice shown, once.
    void cameBack();
    // The finder opened last; null once it is closed.
    frm_SearchWindowSystem *finder() const;
    void close();

private:
    DocumentEntryScreen &m_screen;
    QPointer<frm_SearchWindowSystem> m_finder;
    bool m_openedLast = false;
    qint64 m_choice = 0;
};
