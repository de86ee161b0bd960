#include "services/relatorioremocoes.h"

#include "core/base/locale.h"
#include "core/report/dados.h"

namespace velkor {

using namespace relatorio;

std::unique_ptr<Relatorio> RelatorioRemocoes(const QList<LinhaRemocao> &linhas, const QString &cobrador,
                                             const QString &tipo)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Remoções pendentes");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    cab.altura = 26;
    cab.rotulo(0, 20, 22, 5, QStringLiteral("Situação :")).fonte.negrito = true;
    cab.rotulo(22, 20, 90, 5, cobrador);
    cab.rotulo(115, 20, 15, 5, QStringLiteral("Tipo :")).fonte.negrito = true;
    cab.rotulo(130, 20, 40, 5, tipo);

    Banda &col = r->cabecalhoColunas;
    col.altura = 7;
    const std::pair<double, const char *> titulos[] = {{0, "Data"},        {22, "Hora"},  {36, "Removido"},
                                                       {120, "Vencimento"}, {142, "Valor"}, {166, "Contrato"}};
    for (const auto &[x, t] : titulos) col.rotulo(x, 1, 24, 5, QString::fromUtf8(t)).fonte.negrito = true;
    col.linha(0, 6.5, l, 6.5);

    Banda &d = r->detalhe;
    d.altura = 5.5;
    d.corAlternada = QColor(238, 242, 254);
    d.campo(0, 0, 22, 5, QStringLiteral("DATA"));
    d.campo(22, 0, 14, 5, QStringLiteral("HORA"));
    d.campo(36, 0, 84, 5, QStringLiteral("REMOVIDO"));
    d.campo(120, 0, 22, 5, QStringLiteral("VENCIMENTO"));
    d.campo(142, 0, 22, 5, QStringLiteral("VALOR"), QStringLiteral(",0.00")).alinhamento = Qt::AlignRight;
    d.campo(166, 0, l - 166, 5, QStringLiteral("CONTRATO"));
    auto dados = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("DATA"), QStringLiteral("HORA"),
                                                            QStringLiteral("REMOVIDO"), QStringLiteral("VENCIMENTO"),
                                                            QStringLiteral("VALOR"), QStringLiteral("CONTRATO")});
    for (const auto &x : linhas)
        dados->adiciona({formataData(x.data), x.hora, x.removido, formataData(x.vencimento), x.valor.toVariant(),
                         QString::number(x.contrato)});
    r->dados = dados;

    Banda &s = r->resumo;
    s.altura = 15;
    s.linha(0, 1, l, 1);
    s.contagem(0, 2.5, 90, 5, QStringLiteral("0000")).texto = QStringLiteral("Quantidade de remoções : ");
    s.soma(0, 8, 90, 5, QStringLiteral("VALOR"), QStringLiteral("0.00")).texto =
        QStringLiteral("Valor total de remoções : ");
    return r;
}

}  // namespace velkor
