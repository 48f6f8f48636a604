// The reciprocal that stands in for the span set-up's division: the same
// quotient for every width and numerator it is used for, and the division
// where it is not.
#include "raster/span_divide.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster/span_setup.h"
#include "tests/raster/raster_fixture.h"

namespace {

// Every numerator in range, both signs, for every width in the table: the
// quotient and remainder are counted up alongside, so the check itself does
// not divide.
TEST(SpanDivide, ReciprocalGivesTheQuotientOfEveryNumeratorAndWidth) {
  const auto limit = static_cast<int64_t>(kReciprocalNumerators);
  for (int64_t w = 1; w < kReciprocalWidths; ++w) {
    int64_t q = 0, r = 0, wrong = 0;
    for (int64_t n = 0; n < limit; ++n) {
      wrong += DivideByReciprocal(n, w) != q;
      wrong += DivideByReciprocal(-n, w) != -q;
      if (++r == w) r = 0, ++q;
    }
    ASSERT_EQ(0, wrong) << "width " << w;
  }
}

struct BoundCase {
  int64_t w, nz, nu, nv;
  bool reciprocal;
};

const BoundCase kBoundCases[] = {
    {1, 0, 0, 0, true},
    {1023, 131071, -131071, 0, true},
    {1024, 0, 0, 0, false},
    {5000, 1, 1, 1, false},
    {7, 131072, 0, 0, false},
    {7, 0, -131072, 0, false},
    {7, 0, 0, INT64_MIN, false},
    {7, 0, 0, INT64_MAX, false},
    {7, int64_t{1} << 40, 0, 0, false},
};

TEST(SpanDivide, ReciprocalIsUsedOnlyWithinItsBounds) {
  for (const BoundCase& c : kBoundCases) {
    EXPECT_EQ(c.reciprocal, ReciprocalsDivide(c.w, c.nz, c.nu, c.nv))
        << c.w << " " << c.nz << " " << c.nu << " " << c.nv;
  }
}

struct StepCase {
  int32_t xa, xb, za, zb, ua, ub, va, vb;
};

// Within the bounds, at their edges and beyond them (wide spans, far depths,
// texel ends far outside the texture): the steps are the division's.
const StepCase kStepCases[] = {
    {0, 1023, 0, 511, 0, 255, 255, 0},     {-400, 623, 100, -411, 255, 0, 3, 250},
    {-500, 600, 0, 511, 0, 255, 255, 0},   {-3000, 700, 17, 4000, 5, 250, 250, 5},
    {10, 500, 0, 511, 0, 255, 255, 0},     {10, 500, 0, 512, 0, 255, 255, 0},
    {10, 500, 900, 389, -256, 255, 0, 0},  {3, 9, 0, 100000, 0, 0, 0, 0},
    {639, 0, -70000, 70000, 0, 0, 0, 255}, {5, 6, 100, 611, 0, 0, 0, 0},
};

TEST_F(RasterTest, SpanStepsAreTheDivisionsQuotientsWithinAndBeyondTheBounds) {
  for (const StepCase& c : kStepCases) {
    SCOPED_TRACE(::testing::Message() << c.xa << ".." << c.xb << " z " << c.za << ".." << c.zb);
    SpanRun run;
    ASSERT_TRUE(SetUpSpan<true>(c.xa, c.xb, c.za, c.zb, c.ua, c.ub, c.va, c.vb, run));
    const bool swap = c.xa > c.xb;
    const int64_t width = swap ? c.xa - c.xb : c.xb - c.xa;
    const int64_t sign = swap ? -1 : 1;
    EXPECT_EQ(sign * (int64_t{c.zb} - c.za) * 256 / width, run.dz);
    EXPECT_EQ(sign * (int64_t{c.ub} - c.ua) * 256 / width, run.du);
    EXPECT_EQ(sign * (int64_t{c.vb} - c.va) * 256 / width, run.dv);
  }
}

}  // namespace
