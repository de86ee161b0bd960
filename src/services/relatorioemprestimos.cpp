/*
 * Lays out the equipment loans as a landscape report in one of three models. The model first
 * decides the columns; the same column list then feeds the detail row, the headings and, in the
 * product model, the position of the second count. The rows go into an in-memory table that has
 * the same fields for every model, including the keys the groups break on. Nothing is sorted here:
 * the rows keep the order of `linhas`.
 */
#include "services/relatorioemprestimos.h"

#include "core/base/locale.h"
#include "core/report/dados.h"
#include "services/impressos.h"

namespace velkor {

using namespace relatorio;

namespace {

// The columns of each model; the first takes the width the others leave.
std::vector<ColunaListagem> colunasEmprestimo(ModeloEmprestimos modelo, double largura)
{
    // The left edge stays 0 here; the real one is set at the end, once the widths are final.
    const auto coluna = [](const char *titulo, const char *campo, double l) {
        return ColunaListagem{0, l, QString::fromUtf8(titulo), QString::fromLatin1(campo)};
    };
    // The order matters: the code below changes columns 0 and 4 by position, and
    // RelatorioEmprestimos finds "Pcl.Atraso" at position 8. The first width must be 0 here, as it
    // takes part in the sum of the occupied widths.
    std::vector<ColunaListagem> c = {
        coluna("Associado", "ASSOCIADO", 0),         coluna("Dt. Empréstimo", "DTEMPRESTIMO", 24),
        coluna("Dt. Vencimento", "DTVENCIMENTO", 24), coluna("Dt.Devolução", "DTDEVOLUCAO", 24),
        coluna("Responsável", "RESPONSAVEL", 44),     coluna("Fone", "FONE", 27),
        coluna("Celular", "CELULAR", 27),             coluna("Contrato", "CONTRATO", 20)};
    if (modelo != ModeloEmprestimos::Sintetico) {
        c.push_back(coluna("Pcl.Atraso", "VENCIDAS", 18));
        c.back().alinhamento = Qt::AlignRight;
    }
    // "Responsável" gives up 8 mm to make room for the collector, and the 3 mm column without a
    // field keeps the right-aligned count of "Pcl.Atraso" from touching the collector's name.
    if (modelo == ModeloEmprestimos::PorEquipamento) {
        c[4].largura = 36;
        c.push_back(coluna("", "", 3));
        c.push_back(coluna("Cobrador", "COBRADORNOME", 40));
    }
    double ocupado = 0;
    for (const ColunaListagem &k : c) ocupado += k.largura;
    // The other columns take 190 mm in the Sintetico model, 208 mm in PorCobrador and 243 mm in
    // PorEquipamento; "Associado" gets the rest of `largura`. A wider or additional column
    // therefore narrows the member's name.
    c[0].largura = largura - ocupado;
    double x = 0;
    for (ColunaListagem &k : c) {
        k.x = x;
        x += k.largura;
    }
    return c;
}

// The names pair by position with the values dadosEmprestimos adds, so a field added, removed or
// moved here needs the same change there. COBRADOR, PRODUTO and AGROUP are not printed; they serve
// as group keys.
const QStringList CamposEmprestimo = {QStringLiteral("ASSOCIADO"),   QStringLiteral("DTEMPRESTIMO"), QStringLiteral("DTVENCIMENTO"),
                            QStringLiteral("DTDEVOLUCAO"), QStringLiteral("RESPONSAVEL"),  QStringLiteral("FONE"),
                            QStringLiteral("CELULAR"),     QStringLiteral("CONTRATO"),     QStringLiteral("VENCIDAS"),
                            QStringLiteral("COBRADOR"),    QStringLiteral("COBRADORNOME"), QStringLiteral("PRODUTO"),
                            QStringLiteral("PRODUTODESC"), QStringLiteral("AGROUP")};

std::shared_ptr<DadosMemoria> dadosEmprestimos(const QList<LinhaEmprestimo> &linhas)
{
    auto d = std::make_shared<DadosMemoria>(CamposEmprestimo);
    // A contract of zero or less prints as a blank cell rather than as a number.
    for (const LinhaEmprestimo &l : linhas)
        d->adiciona({l.associado, formataData(l.data), formataData(l.vencimento), formataData(l.devolucao),
                     l.responsavel, l.fone, l.celular, l.contrato > 0 ? QString::number(l.contrato) : QString(),
                     l.vencidas, l.cobrador, l.cobradorNome, l.produto, l.produtoDescricao, l.grupo});
    return d;
}

Controle &cabecalhoGrupoEmprestimo(Banda &b, double y, const QString &prefixo, const char *campo, double largura)
{
    const QString nome = QString::fromLatin1(campo);
    // The function is kept by the control and needs the row being printed, so it captures its own
    // copies of the prefix and field name instead of references to locals.
    Controle &c = b.calculado(0, y, largura, 5, [prefixo, nome](const relatorio::Registro &r) { return prefixo + r.texto(nome); });
    c.fonte.negrito = true;
    return c;
}

}  // namespace

std::unique_ptr<Relatorio> RelatorioEmprestimos(const QList<LinhaEmprestimo> &linhas, ModeloEmprestimos modelo,
                                                const EcoEmprestimos &eco)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Empréstimo de equipamentos");
    r->papel = Papel::A4Paisagem();
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    cab.altura = 22;
    const std::pair<const char *, QString> ecos[] = {
        {"EMISSÃO :", eco.emissao}, {"VENCIMENTO :", eco.vencimento}, {"TIPO :", eco.tipo}};
    double x = 0;
    // Each echo takes 26 mm of caption and 64 mm of value; the step of 95 mm leaves 5 mm before
    // the next one.
    for (const auto &[rotulo, valor] : ecos) {
        cab.rotulo(x, 16, 26, 5, QString::fromUtf8(rotulo)).fonte.negrito = true;
        cab.rotulo(x + 26, 16, 64, 5, valor);
        x += 95;
    }

    const std::vector<ColunaListagem> c = colunasEmprestimo(modelo, l);
    DetalheListagem(r->detalhe, c);
    r->dados = dadosEmprestimos(linhas);

    // A product group: "Equipamento : " and the column headings over its
    // lines, "Qtde de contratos : " and their count under them.
    const auto grupoProduto = [&](const QString &chave) -> Grupo & {
        Grupo &g = r->adicionaGrupo(chave);
        g.cabecalho.altura = 13;
        cabecalhoGrupoEmprestimo(g.cabecalho, 1, QStringLiteral("Equipamento : "), "PRODUTODESC", l);
        // The headings' rule falls at 6.5 + 5.5 = 12 mm, inside the 13 mm of the header.
        TitulosListagem(g.cabecalho, 6.5, c, l);
        g.rodape.altura = 8;
        g.rodape.linha(0, 0.5, l, 0.5);
        g.rodape.contagem(0, 1.5, 90, 5).texto = QStringLiteral("Qtde de contratos : ");
        return g;
    };
    switch (modelo) {
    case ModeloEmprestimos::Sintetico: {
        Banda &col = r->cabecalhoColunas;
        col.altura = 7;
        TitulosListagem(col, 1, c, l);
        Banda &s = r->resumo;
        s.altura = 8;
        s.linha(0, 1, l, 1);
        break;
    }
    case ModeloEmprestimos::PorCobrador: {
        // The collector's group is added first, so it is the outer one. The product group inside
        // it breaks on AGROUP, the key that comes with each line, and not on PRODUTO as in the
        // product model.
        Grupo &cobrador = r->adicionaGrupo(QStringLiteral("COBRADOR"));
        cobrador.cabecalho.altura = 7;
        cabecalhoGrupoEmprestimo(cobrador.cabecalho, 1, QStringLiteral("Cobrador : "), "COBRADORNOME", l);
        grupoProduto(QStringLiteral("AGROUP"));
        break;
    }
    case ModeloEmprestimos::PorEquipamento: {
        Grupo &produto = grupoProduto(QStringLiteral("PRODUTO"));
        // Must follow the position of "Pcl.Atraso" in colunasEmprestimo; the count takes that
        // column's edge, width and alignment to stand right under it.
        const size_t atraso = 8;  // "Pcl.Atraso"
        produto.rodape.contagem(c[atraso].x, 1.5, c[atraso].largura, 5).alinhamento = Qt::AlignRight;
        break;
    }
    }
    return r;
}

}  // namespace velkor
