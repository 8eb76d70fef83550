#pragma once
// The ledger as the reading side of the program sees it: every voucher line
// once, with its header, its account's title and its amount split into a
// debit and a credit column, and each account's opening balance per session.
//
//   JV-7  15-Dec-2026  110001 CASH IN HAND   Debit 150.00  Credit 0
//   JV-7  15-Dec-2026  400001 SALES          Debit 0       Credit 150.00
//
// The views name the business units' titles, so they are created after the
// master data; the program lists this part after it.

#include "platform/db/SchemaPart.h"

SchemaPart ledgerViewsSchema();
