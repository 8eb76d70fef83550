#pragma once
// The whole schema of the books, part by part in the order of the subsystems.

#include "platform/db/SchemaPart.h"

#include <QList>

namespace AppSchema {
QList<SchemaPart> parts();
}
