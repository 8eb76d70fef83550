#pragma once
// The nine pick lists that F1 opens from a code or title box: accounts by
// number and by title, parties by code and by title, products by code and by
// title, units, brand names and panel areas. Each sets up the shared search
// list (PickSearch::shared()), shows it, and returns when the user has chosen
// or closed it; the chosen key is then PickSearch::shared().ReturnValue(),
// which each launcher also returns. Empty when nothing was chosen.
//
// A list argument is a text of comma-separated values ("0,2"); each value is
// bound as a parameter of an IN condition; an empty text asks for no
// condition. Every list but the brand names leaves out discontinued rows.
//
// The twins hand back different keys: the party code list the PartyCode, the
// party title list the PartyID; the product code list the Product_Code, the
// product title list the ProductID; both account lists the AccountNo.

#include <QString>
#include <QVariant>

// nature 1: General (heading) accounts; any other value: Detail accounts.
QVariant SearchAccountByNo(int nature, const QString &accountTypes, bool excludeReadOnly,
                           const QString &parentAccounts);
QVariant SearchAccountByTitle(int nature, const QString &accountTypes, bool excludeReadOnly,
                              const QString &parentAccounts);
// showIn: "0,2" for the sale windows, "0,1" for purchases, "0,1,2" for reports.
QVariant SearchPartyByCode(const QString &showIn, const QString &sectors);
QVariant SearchPartyByTitle(const QString &showIn, const QString &sectors);
QVariant SearchProductByCode(const QString &groups, const QString &categories);
QVariant SearchProductByTitle(const QString &groups, const QString &categories);
QVariant SearchUnit();
QVariant SearchBrand();
QVariant SearchArea(const QString &regions);
