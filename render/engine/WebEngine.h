#pragma once

class QWebEngineProfile;

// The one web profile of the program. Every page of the program (book
// windows, copy controls, print pages) is created on it, so that the
// resource scheme, the request filter and the page scripts are configured
// in this one place.
class CCWebEngine {
public:
    // Registers the "res" scheme; must run before the application object is
    // created.
    static void RegisterSchemes();

    // The profile, created on first use: off the record, no cache, no
    // cookies kept, "res" served from the embedded resources, every other
    // request refused except files inside the data folder.
    static QWebEngineProfile* Profile();
};
