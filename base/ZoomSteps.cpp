/*
 * Converts between zoom percentages, table indexes and slider positions in whole-number
 * arithmetic. The searches stop at the first match, so the table must stay in ascending order.
 */
#include "base/ZoomSteps.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, ZoomSteps::kCount> kSteps = {
    25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 120, 140, 160, 180, 200, 240, 280, 320, 360, 400};

} // namespace

int ZoomSteps::Step(int index)
{
    return kSteps[static_cast<std::size_t>(std::clamp(index, 0, kCount - 1))];
}

int ZoomSteps::PositionOfZoom(double zoomPercent, int min, int max)
{
    int i = kCount - 1;
    for (int k = 0; k < kCount; ++k) {
        if (zoomPercent <= kSteps[static_cast<std::size_t>(k)]) {
            i = k;
            break;
        }
    }
    // 103 stops at 120 and drops back to 100, being 3 away against 17; 110 is a tie and stays at
    // 120.
    if (i > 0 && zoomPercent - Step(i - 1) < Step(i) - zoomPercent)
        --i;
    return min + (max - min) * i / (kCount - 1);
}

int ZoomSteps::ZoomOfPosition(int position, int min, int max)
{
    // An empty range would divide by zero below.
    if (max <= min)
        return Step(0);
    // The division rounds down: in 0..100, position 54 gives index 10, which is 100 %.
    return Step((position - min) * (kCount - 1) / (max - min));
}

int ZoomSteps::NextZoom(double zoomPercent, int direction)
{
    // A step counts as reached within rounding of the stored factor.
    constexpr double kSlack = 0.01;
    if (direction > 0) {
        for (const int step : kSteps) {
            if (step > zoomPercent + kSlack)
                return step;
        }
        return kSteps.back();
    }
    for (auto step = kSteps.rbegin(); step != kSteps.rend(); ++step) {
        if (*step < zoomPercent - kSlack)
            return *step;
    }
    return kSteps.front();
}
