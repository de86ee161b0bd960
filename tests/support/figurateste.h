#pragma once
// A plain picture of one colour, as the PNG bytes a BLOB column or a rich
// text holds.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace velkor::teste {

inline QByteArray PngDeTeste(int largura, int altura, const QColor &cor = Qt::red)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}

}  // namespace velkor::teste
