#pragma once
// The three states of a list-and-detail window. In Browse the operator looks
// through the records and nothing can be typed; New and Edit open the boxes
// for one entry, which ends only by saving it or cancelling it.

enum class EditorMode : int {
    Browse = 0,
    Edit = 1,
    New = 2,
};
