// Piecewise-linear curves through given points, for the shapes of the hull
// and the sail.
#pragma once
#include <initializer_list>
#include <utility>

// Linear interpolation through (x, y) points sorted by x, held constant
// beyond the ends.
double Through(std::initializer_list<std::pair<double, double>> points, double x);
