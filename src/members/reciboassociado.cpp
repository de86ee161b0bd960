/*
 * Turns a settlement into a printed receipt. CarregaRecibo gathers its data from the database into
 * a DadosRecibo, DocumentoRecibo draws that on a receipt roll without reading the database again,
 * and ImprimeRecibo sends the pages to the destination set up for this document. The overload that
 * takes a TDm loads the data and ends in the one that takes a gathered receipt, so both keep the
 * same rules on copies and preview.
 */
#include "members/reciboassociado.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/report/destino.h"
#include "core/report/layout.h"
#include "members/desenhoimpresso.h"
#include "members/documentosassociado.h"

namespace velkor {

using namespace relatorio;

// One row comes back per title settled, in order of due date. The joins to the title and the
// person filter rows out, while a missing city or cash desk owner does not, as those are left
// joins.
std::optional<DadosRecibo> CarregaRecibo(TDm &dm, qint64 baixa)
{
    // The money was received even when a renegotiation absorbed the title
    // afterwards (kind 3): its receipt is still reprinted. A supplier's
    // credit under a member's code is no money of his: no receipt of his.
    const Linhas l = LeLinhas(
        dm,
        QStringLiteral(
            "select r.rpg_dtvencimento, p.pes_nome, p.pes_contrato, "
            "coalesce(p.pes_endereco, '') || ', ' || coalesce(p.pes_numero, '') as pes_logradouro, "
            "coalesce(c.cid_descricao, '') || ' - ' || coalesce(c.cid_uf, '') as pes_cidade, "
            "col.col_codigo, col.col_nome, "
            "(select sum(x.bcx_valor) from bancocaixa x where x.bxa_codigo = b.bxa_codigo) as soma "
            "from baixa b join recpag r on r.rpg_codigo = b.rpg_codigo and r.rpg_parcela = b.rpg_parcela "
            "join pessoa p on p.pes_codigo = r.pes_codigo and p.pes_natureza = 1 and coalesce(r.pes_natureza, 1) = 1 "
            "left join cidade c on c.cid_codigo = p.cid_codigo "
            "left join caixa cx on cx.cai_codigo = b.cai_codigo left join colaborador col on col.col_codigo = cx.col_codigo "
            "where b.bxa_codigo = ? and r.rpg_tipo in (1, 3) order by r.rpg_dtvencimento, r.rpg_parcela"),
        {baixa});
    // Past this point row 0 exists, which the reads below rely on.
    if (l.vazio()) return std::nullopt;
    DadosRecibo d;
    auto v = [&l](const char *c) { return l.valor(0, QString::fromLatin1(c)); };
    d.nome = v("PES_NOME").toString();
    d.contrato = v("PES_CONTRATO").toString();
    d.endereco = v("PES_LOGRADOURO").toString();
    d.cidade = v("PES_CIDADE").toString();
    d.caixa = v("COL_CODIGO").toString() + QStringLiteral(" - ") + v("COL_NOME").toString();
    // The subquery adds the movements of the whole settlement, so the rows repeat one total: three
    // titles paid with 150,00 give three rows of 150,00. Adding the rows up would count the money
    // three times.
    d.valorPago = Money::fromVariant(v("SOMA"));
    for (int i = 0; i < l.tamanho(); ++i) d.vencimentos << l.valor(i, QStringLiteral("RPG_DTVENCIMENTO")).toDate();
    return d;
}

relatorio::Documento DocumentoRecibo(const DadosRecibo &d, const QDate &hoje)
{
    const TInfoEmp &emp = sessao().InfoEmp;
    Relatorio r;
    // The size grows by 5 for each due date, a little more than the 4.5 of the detail band that
    // prints it: three titles give 135.
    impresso::Bobina b(r, QStringLiteral("Recibo"), 120 + 5 * d.vencimentos.size(), 4.5);
    const double l = b.largura();
    b.empresa(QStringLiteral(" "));
    b.linha(QStringLiteral("RECIBO "), impresso::FonteTitulo);
    b.linha(QStringLiteral("Recebi de: ") + d.nome);
    b.linha(QStringLiteral("Contrato nº:") + d.contrato);
    b.linha(QStringLiteral("Residente a:") + d.endereco);
    b.linha(QStringLiteral("Cidade - Uf:") + d.cidade);
    b.linha(QStringLiteral("A importância de: ") + d.valorPago.toBr(), impresso::FonteValor);
    b.fecha(1);
    QStringList campos{QStringLiteral("VENCIMENTO")};
    auto dados = std::make_shared<DadosMemoria>(campos);
    for (const QDate &v : d.vencimentos) dados->adiciona({formataData(v)});
    r.dados = dados;
    r.detalhe.altura = 4.5;
    // Called for each record; the date was already formatted when the record was added.
    r.detalhe.calculado(0, 0, l, 4, [](const Registro &g) {
        return QStringLiteral("Com vencimento em : ") + g.texto(QStringLiteral("VENCIMENTO"));
    });
    r.resumo.altura = 14;
    r.resumo.rotulo(0, 2, l, 4, QStringLiteral("Caixa : ") + d.caixa);
    r.resumo.rotulo(0, 7, l, 4,
                    emp.Emp_CidadeUF + QStringLiteral(" ,") + impresso::DataPorExtenso(hoje) + QStringLiteral("."));
    return r.gera();
}

bool ImprimeRecibo(const DadosRecibo &recibo, bool visualizar, QWidget *pai)
{
    DestinoImpressao destino = DestinoDocumento(impresso::Recibo);
    // The caller can only add the preview: passing false leaves the user's own setting in force.
    destino.visualizar = destino.visualizar || visualizar;
    // No copies: nothing goes to the printer (the preview may still save it).
    if (!destino.visualizar && destino.copias <= 0) return false;
    // The date is left to its default, so a receipt printed again bears the day of the new
    // printing.
    return EmiteDocumento(DocumentoRecibo(recibo), destino, pai);
}

bool ImprimeRecibo(TDm &dm, qint64 baixa, QWidget *pai)
{
    // Read at one moment (LeituraDeUmMomento), ended as the receipt goes out.
    LeituraDeUmMomento momento(dm);
    const auto d = CarregaRecibo(dm, baixa);
    // With no receipt the && stops here with false, before `d` is dereferenced.
    return d && ImprimeRecibo(*d, false, pai);
}
}  // namespace velkor
