#pragma once

#include <QtGlobal>

// Shared font sizes and gaps: fixed numbers on desktops, design values scaled
// by ScreenUtil on phones. Each value is fixed at its first use.
class Dimens
{
public:
    static qreal font_sp10();
    static qreal font_sp12();
    static qreal font_sp14();
    static qreal font_sp15();
    static qreal font_sp16();
    static qreal font_sp17();
    static qreal font_sp18();
    static qreal font_sp24();
    static qreal gap_h4();
    static qreal gap_w4();
    static qreal gap_h5();
    static qreal gap_w5();
    static qreal gap_h8();
    static qreal gap_h10();
    static qreal gap_w10();
    static qreal gap_h12();
    static qreal gap_w12();
    static qreal gap_h15();
    static qreal gap_w15();
    static qreal gap_h20();
    static qreal gap_w22();
    static qreal gap_h30();
    static qreal gap_w30();
    static qreal gap_h40();
    static qreal gap_w48();
    static qreal gap_w60();

    // All values for a phone or a desktop; a phone needs ScreenUtil::init first.
    struct Values
    {
        qreal font_sp10;
        qreal font_sp12;
        qreal font_sp14;
        qreal font_sp15;
        qreal font_sp16;
        qreal font_sp17;
        qreal font_sp18;
        qreal font_sp24;
        qreal gap_h4;
        qreal gap_w4;
        qreal gap_h5;
        qreal gap_w5;
        qreal gap_h8;
        qreal gap_h10;
        qreal gap_w10;
        qreal gap_h12;
        qreal gap_w12;
        qreal gap_h15;
        qreal gap_w15;
        qreal gap_h20;
        qreal gap_w22;
        qreal gap_h30;
        qreal gap_w30;
        qreal gap_h40;
        qreal gap_w48;
        qreal gap_w60;
    };
    static Values make(bool phone);

private:
    static const Values &values();
};
