/*
 * Lists the removals one per row on a portrait page, closed by their count and the sum of their
 * values. One column list gives the headings, the detail fields and the names of the data, and the
 * caller supplies the rows and the two texts echoed in the header. Rows print in the order
 * received.
 */
#include "services/relatorioremocoes.h"

#include "core/base/locale.h"
#include "core/report/dados.h"
#include "services/impressos.h"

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

    // "Valor" ends at 164 mm and is right-aligned, so "Contrato" starts at 166 to leave 2 mm
    // between the two numbers, and takes what is left of the page width.
    const std::vector<ColunaListagem> colunas = {
        {0, 22, QStringLiteral("Data"), QStringLiteral("DATA")},
        {22, 14, QStringLiteral("Hora"), QStringLiteral("HORA")},
        {36, 84, QStringLiteral("Removido"), QStringLiteral("REMOVIDO")},
        {120, 22, QStringLiteral("Vencimento"), QStringLiteral("VENCIMENTO")},
        {142, 22, QStringLiteral("Valor"), QStringLiteral("VALOR"), QStringLiteral(",0.00"), Qt::AlignRight},
        {166, l - 166, QStringLiteral("Contrato"), QStringLiteral("CONTRATO")}};
    r->cabecalhoColunas.altura = 7;
    TitulosListagem(r->cabecalhoColunas, 1, colunas, l);
    DetalheListagem(r->detalhe, colunas);
    auto dados = std::make_shared<DadosMemoria>(CamposListagem(colunas));
    // The values follow the order of `colunas`, whose fields name the data. The amount goes in as
    // a value and not as formatted text: the mask formats it in the row, and the summary adds up
    // the same VALOR field.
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
