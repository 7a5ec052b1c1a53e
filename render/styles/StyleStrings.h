#pragma once

// String-table ids of the display styles.
constexpr int kIdsStyleFileFirst = 228;  // "Style1.css" ... "Style6.css" (228-233)
constexpr int kIdsStyleNameFirst = 238;  // "style1" ... "style6" (238-243)
constexpr int kIdsNightStyleFile = 244;  // "Style7.css"
constexpr int kIdsNightStyleName = 245;  // "Night"
constexpr int kIdsErrorInResource = 60001;
constexpr int kIdsStyleNotSaved = 60005;
constexpr int kIdsStyleRulesDropped = 60006;
constexpr int kIdsBookStyleNotSaved = 60007;
