/*
 * Builds one complete set of font sizes and gaps and serves it through a getter per value. The
 * first getter called, whichever it is, makes the whole set for the kind of device found and keeps
 * it until the program ends. On a phone ScreenUtil must therefore be ready before even a font size
 * is asked for, and later screen changes do not reach these values.
 */
#include "res/dimens.h"

#include "util/device_utils.h"
#include "util/sys/screen_util.h"

// Builds a new set on each call and leaves the one kept by values() alone. The initializers must
// follow the order of the fields in Values, and a field left out would silently become 0.
Dimens::Values Dimens::make(bool phone)
{
    // Desktop gaps are set one by one, not by a common factor: gap_h4 is 6, gap_h15 stays 15, and
    // gap_w10 and gap_w12 are both 14.
    if (!phone) {
        return Values { .font_sp10 = 10,
            .font_sp12 = 12,
            .font_sp14 = 14,
            .font_sp15 = 15,
            .font_sp16 = 16,
            .font_sp17 = 17,
            .font_sp18 = 18,
            .font_sp24 = 24,
            .gap_h4 = 6,
            .gap_w4 = 6,
            .gap_h5 = 7,
            .gap_w5 = 7,
            .gap_h8 = 10,
            .gap_h10 = 12,
            .gap_w10 = 14,
            .gap_h12 = 14,
            .gap_w12 = 14,
            .gap_h15 = 15,
            .gap_w15 = 19,
            .gap_h20 = 22,
            .gap_w22 = 26,
            .gap_h30 = 30,
            .gap_w30 = 36,
            .gap_h40 = 44,
            .gap_w48 = 50,
            .gap_w60 = 64

        };
    }
    const ScreenUtil &screen = ScreenUtil::instance();
    const auto w = [&screen](qreal v) { return screen.setWidth(v); };
    const auto h = [&screen](qreal v) { return screen.setHeight(v); };
    // The font sizes equal the desktop ones and are not scaled; a changed size has to be changed
    // in both branches.
    return Values { .font_sp10 = 10,
        .font_sp12 = 12,
        .font_sp14 = 14,
        .font_sp15 = 15,
        .font_sp16 = 16,
        .font_sp17 = 17,
        .font_sp18 = 18,
        .font_sp24 = 24,
        .gap_h4 = h(4),
        .gap_w4 = w(4),
        .gap_h5 = h(5),
        .gap_w5 = w(5),
        .gap_h8 = h(8),
        .gap_h10 = h(10),
        .gap_w10 = w(10),
        .gap_h12 = h(12),
        .gap_w12 = w(12),
        .gap_h15 = h(15),
        .gap_w15 = w(15),
        .gap_h20 = h(20),
        .gap_w22 = w(22),
        .gap_h30 = h(30),
        .gap_w30 = w(30),
        .gap_h40 = h(40),
        .gap_w48 = w(48),
        .gap_w60 = w(60)

    };
}

const Dimens::Values &Dimens::values()
{
    // A local static is built once, even if several threads make the first call together.
    static const Values fixed = make(Device::isMobile());
    return fixed;
}

qreal Dimens::font_sp10()
{
    return values().font_sp10;
}

qreal Dimens::font_sp12()
{
    return values().font_sp12;
}

qreal Dimens::font_sp14()
{
    return values().font_sp14;
}

qreal Dimens::font_sp15()
{
    return values().font_sp15;
}

qreal Dimens::font_sp16()
{
    return values().font_sp16;
}

qreal Dimens::font_sp17()
{
    return values().font_sp17;
}

qreal Dimens::font_sp18()
{
    return values().font_sp18;
}

qreal Dimens::font_sp24()
{
    return values().font_sp24;
}

// The number in a gap's name is what a phone hands to ScreenUtil, not the result: on a desktop
// this returns 6.
qreal Dimens::gap_h4()
{
    return values().gap_h4;
}

qreal Dimens::gap_w4()
{
    return values().gap_w4;
}

qreal Dimens::gap_h5()
{
    return values().gap_h5;
}

qreal Dimens::gap_w5()
{
    return values().gap_w5;
}

qreal Dimens::gap_h8()
{
    return values().gap_h8;
}

qreal Dimens::gap_h10()
{
    return values().gap_h10;
}

qreal Dimens::gap_w10()
{
    return values().gap_w10;
}

qreal Dimens::gap_h12()
{
    return values().gap_h12;
}

qreal Dimens::gap_w12()
{
    return values().gap_w12;
}

qreal Dimens::gap_h15()
{
    return values().gap_h15;
}

qreal Dimens::gap_w15()
{
    return values().gap_w15;
}

qreal Dimens::gap_h20()
{
    return values().gap_h20;
}

qreal Dimens::gap_w22()
{
    return values().gap_w22;
}

qreal Dimens::gap_h30()
{
    return values().gap_h30;
}

qreal Dimens::gap_w30()
{
    return values().gap_w30;
}

qreal Dimens::gap_h40()
{
    return values().gap_h40;
}

qreal Dimens::gap_w48()
{
    return values().gap_w48;
}

qreal Dimens::gap_w60()
{
    return values().gap_w60;
}
