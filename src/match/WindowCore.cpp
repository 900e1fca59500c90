/*
 * Opens, closes and queries a window through its object's active flag.
 */
#include "match/WindowCore.h"

#include "platform/core/GameObject.h"

void WindowCore::Show() { Owner()->SetActive(true); }
void WindowCore::Hide() { Owner()->SetActive(false); }
bool WindowCore::Opened() const { return Owner()->ActiveSelf(); }
