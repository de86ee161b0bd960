#pragma once
// Fonts of the layouts. Tahoma and Arial are not on Debian workstations: they
// map to Liberation Sans (metric-compatible with Arial). Texts are measured at
// one fixed resolution, so a page breaks alike on screen, PDF and paper.

#include "core/report/modelo.h"

#include <QFont>
#include <QStringList>

namespace velkor::relatorio {

// Layout units per inch: fonts are sized in pixels of this resolution and every
// output scales its painter to it.
constexpr double kResolucao = 720.0;
constexpr double mmParaUnidade(double mm) { return mm * kResolucao / 25.4; }
constexpr double unidadeParaMm(double u) { return u * 25.4 / kResolucao; }

QString familiaInstalada(const QString &familia);
// The face most printouts are laid out in.
Fonte Tahoma(double tamanho, bool negrito = false);
// The font at the layout resolution (pixel size = points * 10).
QFont fonteQt(const Fonte &f);

// Height of one line of the font, in millimetres.
double alturaLinha(const Fonte &f);
double larguraTexto(const Fonte &f, const QString &texto);
// The text broken into lines that fit `largura` millimetres (hard breaks kept).
QStringList quebraLinhas(const Fonte &f, const QString &texto, double largura);

}  // namespace velkor::relatorio
