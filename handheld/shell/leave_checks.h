#pragma once
// The checks Back and Home make before a page of a test module is left: on a
// set-up page, changed settings may be kept as a configuration set; on a
// result page, a running test is stopped only when the user agrees, and
// results not yet saved are offered for saving. A result that could not be
// stored keeps its page.
class ActiveEngine;

// The set-up leave check for the module of setupIndex (nothing for the
// listen-and-speak module 11 and for indexes outside 0-14). The caller then
// sets the set-up index to none.
void LeaveSetupCheck(int setupIndex, ActiveEngine* engine);

// The result leave check for the module of resultIndex; fromBack: Back (the
// question names the menu) or Home (the main menu). 1 cancels the
// navigation, 0 lets it go on.
int LeaveResultCheck(int resultIndex, ActiveEngine* engine, bool fromBack);
