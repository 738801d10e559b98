// Which frame readings a dialog's placement trusts: only a frame the window
// manager has finished, never one caught before it was drawn or half drawn.

#include "platform/Colocacion.h"

#include <gtest/gtest.h>

namespace {

TEST(ColocacionMarcoTest, OnlyAFinishedFrameIsTrusted) {
    const QRect interior(579, 244, 443, 430);
    struct Caso {
        const char* nombre;
        QRect exterior;
        std::optional<QMargins> esperado;
    };
    const Caso casos[] = {
        {"title and thin border", interior.adjusted(-1, -22, 1, 1), QMargins(1, 22, 1, 1)},
        {"title only", interior.adjusted(0, -20, 0, 0), QMargins(0, 20, 0, 0)},
        {"no frame yet", interior, std::nullopt},
        // The frame window still 1x1 at the inside's corner.
        {"frame not sized yet", QRect(interior.topLeft(), QSize(1, 1)), std::nullopt},
        {"uneven sides", interior.adjusted(-4, -22, 1, 1), std::nullopt},
        {"bottom taller than the top", interior.adjusted(-1, -2, 1, 20), std::nullopt},
        {"absurdly wide", interior.adjusted(-300, -22, 300, 1), std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Colocacion::marcoPlausible(c.exterior, interior), c.esperado);
    }
}

} // namespace
