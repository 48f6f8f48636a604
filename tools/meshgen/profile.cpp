/*
 * Finds the first point not left of x and blends it with its predecessor: through (0, 10) and (4,
 * 20), x = 1 gives 12.5.
 */
#include "tools/meshgen/profile.h"

#include <cstddef>
#include <vector>

double Through(std::initializer_list<std::pair<double, double>> points, double x) {
  std::vector<std::pair<double, double>> p(points);
  if (x <= p.front().first) return p.front().second;
  for (size_t i = 1; i < p.size(); ++i) {
    if (x <= p[i].first) {
      const double t = (x - p[i - 1].first) / (p[i].first - p[i - 1].first);
      return p[i - 1].second + t * (p[i].second - p[i - 1].second);
    }
  }
  return p.back().second;
}
