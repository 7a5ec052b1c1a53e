#pragma once

// String-table ids of the library data store.
constexpr int kIdsXmlNotLoaded = 60002; // "Did not load the xml file because: "
