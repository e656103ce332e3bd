#pragma once
// The action processor: every line-select key, NEXT, PREV, EXEC and the
// power knob end in one call D(code) on the current page.

// Runs an action code. A code sent while a page is being drawn is kept and
// run once when the drawing is done.
void D(int code);
// The action of a page, selected by its number.
void PageAction(int page, int code);
// Page actions of the start states and the message pages.
void SelfTestAction(int code);
void PilotChoiceAction(int code);
void LogbookStateAction(int code);
void MessageQueueAction(int code);
void MessagePopupAction(int code);
