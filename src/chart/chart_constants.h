// The chart engine's own value of pi and its degree factor: they decide the pixels existing
// charts show, so they stay as the engine has always had them.
#pragma once

inline constexpr double kChartPi = 3.141592653;
inline constexpr double kChartDegreesToRadians = 0.017453292;
