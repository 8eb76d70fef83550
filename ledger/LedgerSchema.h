#pragma once
// The tables this subsystem owns, and what a new database holds of them.

#include "platform/db/SchemaPart.h"

SchemaPart ledgerSchema();
