#pragma once
// The log-in component's own table: who may log in, and the hash of each
// user's password. The rights texts stay in LoginInfo.

#include "platform/db/SchemaPart.h"

SchemaPart loginSchema();
