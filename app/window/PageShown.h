#pragma once

#include <functional>

class CCVirtualHtmlEditBase;

// Calls `shown` once the book view's first window of items is on screen:
// when the second animation frame after the items reached the page has
// started (at once when the page had them with its first screen), the first
// of them has been painted. Not called when the view goes first,
// nor when its page never paints (a hidden window).
void WhenPageShown(CCVirtualHtmlEditBase* view, std::function<void()> shown);
