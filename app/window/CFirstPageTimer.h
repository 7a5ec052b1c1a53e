#pragma once

class CCVirtualHtmlEditBase;

// Start-up timing for the first-paint benchmark. With the environment
// variable VESK_TIME_FIRST_PAGE set, the first book view that shows its
// first page prints how long after the start of the process that page was
// on screen ("first page: <ms> ms") and ends the program.
class CFirstPageTimer {
public:
    static bool Enabled();
    // Watches a book view; the first watched view to show its page ends the run.
    static void Watch(CCVirtualHtmlEditBase* view);
};
