#pragma once
// The three states of a list-and-detail window: the entry screens' own.

#include "shell/EntryMode.h"

using EditorMode = EntryMode;
