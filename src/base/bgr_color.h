// Colours of the screens are kept as 24-bit $BBGGRR values (blue in the high byte).
#pragma once

#include <QColor>

inline QColor bgr_color(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
