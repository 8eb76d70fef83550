#pragma once
// "Update Parties Information": the names and contact data of one sector's
// parties, customers and suppliers alike, corrected in one grid and written
// together; and the printed list of party types with their parties.

#include "SectorGridWindow.h"

class frm_UpdatePartyInfo : public SectorGridWindow
{
    Q_OBJECT
public:
    explicit frm_UpdatePartyInfo(QWidget *parent = nullptr);

protected:
    QString missingPrecondition() override;
    ListRows sectors() override;
    qint64 listCount(const QVariant &sectorID) override;
    QList<QStringList> loadRows(const QVariant &sectorID) override;
    QString loadingText() const override;
    QString sectorStatus(const QString &sectorText) const override;
    bool accepts(int column, const QString &textAfter, QChar typed) const override;
    QString guarded(int column, const QString &text) const override;
    std::optional<QPair<int, int>> nextCell(int row, int column, int key) const override;
    bool storesAndMoves(int key) const override;
    QVariant pickParty() override;
    std::optional<Refusal> save(const QList<QStringList> &rows) override;
    void print() override;
};
