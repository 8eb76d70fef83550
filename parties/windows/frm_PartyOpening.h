#pragma once
// "Parties Opening Balances": the bill-tracking openings of one sector's
// parties in a grid, the opening amount typed in place, the two totals under
// the grid, and the list of non-zero openings printed. The table is seeded
// from the session's account openings the first time it is opened empty.

#include "SectorGridWindow.h"

class QCheckBox;

class frm_PartyOpening : public SectorGridWindow
{
    Q_OBJECT
public:
    explicit frm_PartyOpening(QWidget *parent = nullptr);

    QCheckBox *Chk_OrderBy = nullptr;
    QLineEdit *txt_NetDebit = nullptr;
    QLineEdit *txt_NetCredit = nullptr;

protected:
    QString missingPrecondition() override;
    void firstOpening() override;
    ListRows sectors() override;
    qint64 listCount(const QVariant &sectorID) override;
    QList<QStringList> loadRows(const QVariant &sectorID) override;
    QString loadingText() const override;
    QString sectorStatus(const QString &sectorText) const override;
    void rowsChanged() override;
    bool accepts(int column, const QString &textAfter, QChar typed) const override;
    std::optional<QPair<int, int>> nextCell(int row, int column, int key) const override;
    bool storesAndMoves(int key) const override;
    QVariant pickParty() override;
    std::optional<Refusal> save(const QList<QStringList> &rows) override;
    void print() override;
};
