// The picture of the bars: the one part of the barcode that needs Qt Gui.

#include "bankslips/codigobarra.h"

#include <QImage>

#include <cstring>

namespace velkor {

namespace {
constexpr int kAltura = 50;
constexpr int kLargo = 3;

// "Erro" in a 5x7 pixel font of its own, so the picture needs no font system.
constexpr const char *kErro[3][7] = {
    {"11111", "10000", "10000", "11110", "10000", "10000", "11111"},  // E
    {"00000", "00000", "10110", "11001", "10000", "10000", "10000"},  // r
    {"00000", "00000", "01110", "10001", "10001", "10001", "01110"},  // o
};
constexpr int kLetrasErro[4] = {0, 1, 1, 2};

QImage imagemErro()
{
    QImage img(1 + 4 * 6, kAltura, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int l = 0; l < 4; ++l)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (kErro[kLetrasErro[l]][y][x] == '1') img.setPixel(1 + l * 6 + x, 1 + y, qRgb(0, 0, 0));
    return img;
}
}  // namespace

QImage TRLCobCodBar::Imagem() const
{
    const QString barras = GerarBarras();
    if (barras == QStringLiteral("Erro")) return imagemErro();
    int largura = 0;
    for (QChar e : barras) largura += e == u'1' ? kLargo : 1;
    QImage img(largura, kAltura, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QRgb preto = qRgb(0, 0, 0);
    QRgb *linha = reinterpret_cast<QRgb *>(img.scanLine(0));
    int x = 0;
    for (qsizetype i = 0; i < barras.size(); ++i) {
        const int w = barras[i] == u'1' ? kLargo : 1;
        if (i % 2 == 0)
            for (int k = 0; k < w; ++k) linha[x + k] = preto;
        x += w;
    }
    // Every row is the first one.
    for (int y = 1; y < kAltura; ++y) memcpy(img.scanLine(y), linha, size_t(largura) * sizeof(QRgb));
    return img;
}

}  // namespace velkor
