/*
 * Builds two independent printouts over in-memory data: a listing of deaths with a total, and a
 * page of identical memorial cards. In the listing, the column list defines both the layout and
 * the field names. In the cards, the detail band is the card itself, and repeating the data row
 * repeats the card.
 */
#include "services/relatoriosobito.h"

#include "core/base/locale.h"
#include "core/report/dados.h"
#include "services/impressos.h"

namespace velkor {

using namespace relatorio;

std::unique_ptr<Relatorio> RelatorioObitos(const QList<LinhaObito> &linhas, const QString &periodo)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Óbitos por período");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    cab.altura = 26;
    cab.rotulo(0, 20, 22, 5, QStringLiteral("Período :")).fonte.negrito = true;
    cab.rotulo(22, 20, 100, 5, periodo);

    // The first three columns take 80 mm and the name gets the remaining width.
    const std::vector<ColunaListagem> colunas = {{0, 30, QStringLiteral("Tipo"), QStringLiteral("TIPO")},
                                                 {30, 25, QStringLiteral("Dt.Óbito"), QStringLiteral("DTOBITO")},
                                                 {55, 25, QStringLiteral("Contrato"), QStringLiteral("CONTRATO")},
                                                 {80, l - 80, QStringLiteral("Nome"), QStringLiteral("NOME")}};
    r->cabecalhoColunas.altura = 7;
    TitulosListagem(r->cabecalhoColunas, 1, colunas, l);
    DetalheListagem(r->detalhe, colunas);
    auto dados = std::make_shared<DadosMemoria>(CamposListagem(colunas));
    // The values must keep the order of `colunas`. A death without a contract number, zero or
    // less, shows a blank cell.
    for (const auto &o : linhas)
        dados->adiciona({o.tipo, formataData(o.falecimento), o.contrato > 0 ? QString::number(o.contrato) : QString(),
                         o.nome});
    r->dados = dados;

    Banda &s = r->resumo;
    s.altura = 9;
    s.linha(0, 1, l, 1);
    s.contagem(0, 2.5, 80, 5, QStringLiteral("0000")).texto = QStringLiteral("Total de pessoas : ");
    return r;
}

std::unique_ptr<Relatorio> RelatorioLembrancinha(const QString &nome, const QString &nascimento,
                                                 const QString &falecimento)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Lembrancinha");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    auto dados = std::make_shared<DadosMemoria>(
        QStringList{QStringLiteral("NOME"), QStringLiteral("NASCIMENTO"), QStringLiteral("FALECIMENTO")});
    // One row per card. Seven bands of 38 mm take 266 mm, which fits the 297 mm height of an A4
    // sheet with 31 mm left for margins; a taller card or an eighth row has to be checked against
    // that. Each text is cut to 100 characters.
    for (int i = 0; i < 7; ++i) dados->adiciona({nome.left(100), nascimento.left(100), falecimento.left(100)});
    r->dados = dados;
    Banda &b = r->detalhe;
    b.altura = 38;
    // The frame is 36 mm high in a band of 38, which leaves 2 mm between one card and the next.
    b.retangulo(0, 0, l, 36, Qt::gray);
    // Centres a fixed line inside the frame, 2 mm clear of each side. The name below uses the same
    // margins but is a data field with a larger font, so it is set up on its own.
    const auto centro = [&b, l](double y, const QString &texto) -> Controle & {
        Controle &c = b.rotulo(2, y, l - 4, 5, texto);
        c.alinhamento = Qt::AlignHCenter;
        return c;
    };
    centro(3, QStringLiteral("A família agradece o gesto fraterno e amigo externado"));
    centro(8, QStringLiteral("por sua presença nas homenagens póstumas à:"));
    Controle &n = b.campo(2, 15, l - 4, 6, QStringLiteral("NOME"));
    n.alinhamento = Qt::AlignHCenter;
    n.fonte.negrito = true;
    n.fonte.tamanho = 11;
    b.rotulo(30, 25, 25, 5, QStringLiteral("Nascimento:")).fonte.negrito = true;
    b.campo(55, 25, 35, 5, QStringLiteral("NASCIMENTO"));
    b.rotulo(100, 25, 25, 5, QStringLiteral("Falecimento:")).fonte.negrito = true;
    b.campo(125, 25, 35, 5, QStringLiteral("FALECIMENTO"));
    return r;
}

}  // namespace velkor
