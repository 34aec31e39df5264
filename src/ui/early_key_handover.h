// The keys typed while the window came up (desktop/early_keys.h), handed to
// the UI library.
//
//   settleEarlyKeys(hasCaret)   once per frame, after the search box: queues
//                               the keys caught in the UI library, in order,
//                               once the box has the caret (characters as
//                               typed text; Enter, Backspace, Esc, the
//                               arrows and the like as key presses), and
//                               ends the catching when its second is up. The
//                               library takes them one frame at a time in
//                               this order.
#pragma once

void settleEarlyKeys(bool searchBoxHasCaret);
