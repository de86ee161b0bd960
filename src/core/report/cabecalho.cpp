/*
 * Rebuilds the standard heading on a report band from the session's company and user, the
 * installation's settings and the given title. The old controls are removed by name first, then
 * each new one takes its name from kControlesCabecalho by position, so the order of that list and
 * the indices used here must agree.
 */
#include "core/report/cabecalho.h"

#include "core/base/instalacao.h"
#include "core/base/sessao.h"

namespace velkor::relatorio {

const QStringList kControlesCabecalho = {
    QStringLiteral("cabTitulo"), QStringLiteral("cabEmpresa"), QStringLiteral("cabProduto"), QStringLiteral("cabSuporte"),
    QStringLiteral("cabUsuario"), QStringLiteral("cabPagina"), QStringLiteral("cabHora"),    QStringLiteral("cabData"),
};

void LiberaCabecalhoRelatorio(Banda &banda)
{
    for (const QString &n : kControlesCabecalho) banda.remove(n);
}

void ConfiguraCabecalhoRelatorio(Banda &banda, const QString &titulo, double largura)
{
    LiberaCabecalhoRelatorio(banda);
    const Fonte normal{QStringLiteral("tahoma"), 9};
    const double alto = px(16);
    const double direita = 45;  // width of the right-aligned texts
    auto poe = [&](Controle &c, const QString &nome, Qt::Alignment a = Qt::AlignLeft) {
        c.nome = nome;
        c.fonte = normal;
        c.alinhamento = a;
    };
    const auto &usuario = sessao().InfoUsuario;

    Controle &t = banda.rotulo(0, px(17), largura, px(18), titulo);
    poe(t, kControlesCabecalho[0], Qt::AlignHCenter);
    // Must follow poe, which sets the normal 9-point font on whatever it names.
    t.fonte = Fonte{QStringLiteral("tahoma"), 11, true};
    poe(banda.rotulo(0, 0, largura / 2, alto, sessao().InfoEmp.Emp_Razao), kControlesCabecalho[1]);
    poe(banda.rotulo(0, px(17), largura / 3, alto, constantes::TituloCurto), kControlesCabecalho[2]);
    poe(banda.rotulo(0, px(34), largura / 3, alto, Instalacao::valor(QStringLiteral("Suporte/Telefone")).toString()),
        kControlesCabecalho[3]);
    // The code is padded to two digits: user 7 named ANA prints as "07 - ANA". With a width of 190
    // the box runs from 100 to 190.
    poe(banda.rotulo(largura - 2 * direita, px(34), 2 * direita, alto,
                     QStringLiteral("%1 - %2").arg(usuario.Usr_Codigo, 2, 10, QChar(u'0')).arg(usuario.Usr_Nome)),
        kControlesCabecalho[4], Qt::AlignRight);
    poe(banda.sistema(largura - direita, 0, direita, alto, InfoSistema::PaginaDeTotal, QStringLiteral("Pagina.: # de #")),
        kControlesCabecalho[5], Qt::AlignRight);
    poe(banda.sistema(largura - direita, px(17), direita, alto, InfoSistema::Hora), kControlesCabecalho[6], Qt::AlignRight);
    // As wide as the hour's box but shifted left by px(58), so the right-aligned date ends there
    // and leaves that strip to the hour.
    poe(banda.sistema(largura - px(58) - direita, px(17), direita, alto, InfoSistema::Data), kControlesCabecalho[7],
        Qt::AlignRight);
    // The band only grows: the lowest texts end at 34 + 16 = 50, and a band already taller keeps
    // its height.
    banda.altura = std::max(banda.altura, px(52));
}

}  // namespace velkor::relatorio
