// The pictures of the LFO waves, judged by the shapes they show: each wave of
// the lists, in list order, at the size the windows show and larger.
#include <gtest/gtest.h>

#include <QImage>

#include "editors/shared/ui/LfoWavePainter.h"
#include "support/WaveShapes.h"

namespace corvane {
namespace {

TEST(LfoWavePictures, EachPictureShowsItsWaveInListOrder) {
    const struct {
        int side;
        double tolerance;  // in levels: a pixel is a larger part of a small picture
    } sizes[] = {{32, 0.3}, {120, 0.2}};
    for (const auto& size : sizes) {
        for (int v = 0; v < 6; ++v) {
            SCOPED_TRACE(testing::Message() << test::WaveNamesInListOrder[v] << ", " << size.side << " pixels");
            test::ExpectWavePicture(LfoWavePicture(v, size.side).toImage(), static_cast<test::Wave>(v), size.tolerance);
        }
    }
    EXPECT_TRUE(LfoWavePicture(6).isNull());
    EXPECT_TRUE(LfoWavePicture(-1).isNull());
}

}  // namespace
}  // namespace corvane
