#include "widgets/WindowHelpers.h"

#include <gtest/gtest.h>

namespace {

struct TwipsCase {
    double twips;
    double twipsPerPixel;
    int pixels;
};

void PrintTo(const TwipsCase &c, std::ostream *os) {
    *os << c.twips << " twips at " << c.twipsPerPixel;
}

class TwipsToPixels : public ::testing::TestWithParam<TwipsCase> {};

TEST_P(TwipsToPixels, RoundsHalvesToEven) {
    EXPECT_EQ(WindowHelpers::TwipsToPixels(GetParam().twips, GetParam().twipsPerPixel),
              GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, TwipsToPixels,
                         ::testing::Values(TwipsCase{6315, 15, 421}, TwipsCase{4785, 15, 319},
                                           TwipsCase{5505, 12, 459}, // 458.75
                                           TwipsCase{4710, 12, 392}, // 392.5, to even
                                           TwipsCase{6045, 12, 504}, // 503.75
                                           TwipsCase{4080, 12, 340}, TwipsCase{22.5, 15, 2},
                                           TwipsCase{37.5, 15, 2}, TwipsCase{0, 15, 0}));

} // namespace
