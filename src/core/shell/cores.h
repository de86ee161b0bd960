#pragma once
// The program's colours: title panels, highlights, alternate grid rows.

#include <QColor>

namespace velkor::constantes {

inline const QColor CorTitulo = QColor(0x66, 0x3C, 0x81);  // 8469606 as BGR: purple
inline const QColor CorFonteTitulo = QColor(255, 255, 255);
inline const QColor CorDestaque = QColor(232, 0, 0);
inline const QColor CorLinhaAlternada = QColor(238, 242, 254);

}  // namespace velkor::constantes
