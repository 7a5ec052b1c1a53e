#pragma once

// The 21 zoom steps of the status-bar zoom slider, in percent, and the
// mapping between a zoom and a slider position within min..max.
namespace ZoomSteps {

constexpr int kCount = 21;
int Step(int index);

// Position of `zoomPercent`: the nearest step (a tie takes the larger step;
// zooms above the last step take the last one), spread evenly over min..max.
int PositionOfZoom(double zoomPercent, int min, int max);

// Step (in percent) for a slider position.
int ZoomOfPosition(int position, int min, int max);

// The step after `zoomPercent` (direction > 0) or before it (direction < 0),
// from the zoom itself when it lies between steps; the first and last steps
// stay where they are.
int NextZoom(double zoomPercent, int direction);

} // namespace ZoomSteps
