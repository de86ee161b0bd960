/*
 * Loads a loan and lays out its two papers, the promissory note and the return receipt.
 * CarregaImpressoEmprestimo copies the loan and the session's company into one struct, and both
 * builders work from that struct alone, with no query of their own. The note can be built for any
 * loaded loan, while the receipt comes back null until a return is recorded. The note prints as a
 * single framed detail band; the receipt spreads over title, detail and summary.
 */
#include "services/impressoemprestimo.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/report/dados.h"
#include "services/impressos.h"

namespace velkor {

namespace {
using namespace relatorio;
}  // namespace

std::optional<ImpressoEmprestimo> CarregaImpressoEmprestimo(TDm &dm, qint64 codigo)
{
    // The loan's total and its items of one moment (LeituraDeUmMomento).
    LeituraDeUmMomento momento(dm);
    // Has to run after the declaration above, which stays in force until the function returns and
    // so covers every read made in here.
    auto e = CarregaEmprestimo(dm, codigo);
    if (!e) return std::nullopt;
    ImpressoEmprestimo i;
    i.emprestimo = *e;
    const auto &emp = sessao().InfoEmp;
    i.empresaRazao = emp.Emp_Razao;
    i.empresaCnpj = emp.Emp_cnpj;
    i.empresaCidade = emp.Emp_Cidade;
    i.empresaUf = emp.Emp_UF;
    return i;
}

// Passes the due date in its short form, and the logged company where the funeral's notes pass the
// funeral home.
QString TextoPromissoriaEmprestimo(const ImpressoEmprestimo &i)
{
    return TextoNotaPromissoria(formataData(i.emprestimo.vencimento), i.empresaCidade, i.empresaUf, i.empresaRazao,
                                i.empresaCnpj, i.emprestimo.total);
}

std::unique_ptr<Relatorio> PromissoriaEmprestimo(const ImpressoEmprestimo &i)
{
    const DadosEmprestimo &e = i.emprestimo;
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Nota promissória");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    // One row: the note is a detail band of its own.
    r->dados = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("EPT_CODIGO")},
                                              std::vector<QVariantList>{{e.codigo}});
    Banda &b = r->detalhe;
    b.altura = 80;
    // The frame is 76 high in a band of 80, and every label has to end inside it; the lowest
    // starts at 69 and is 5 high.
    b.retangulo(0, 0, l, 76, Qt::black);
    Negrito(b.rotulo(4, 3, 60, 7, QStringLiteral("Nota promissória"))).fonte.tamanho = 13;
    Negrito(b.rotulo(70, 4, 10, 5, QStringLiteral("Nº")));
    b.rotulo(80, 4, 30, 5, QString::number(e.codigo));
    Negrito(b.rotulo(115, 4, 15, 5, QStringLiteral("Valor")));
    b.rotulo(130, 4, l - 134, 5, e.total.toBr());
    Negrito(b.rotulo(4, 12, 25, 5, QStringLiteral("Vencimento")));
    b.rotulo(30, 12, 40, 5, formataData(e.vencimento));
    Negrito(b.rotulo(75, 12, 25, 5, QStringLiteral("Emissão")));
    b.rotulo(100, 12, 40, 5, formataData(e.data));
    // May grow past its 20 units when the text wraps further. It starts at 20 and the next label
    // sits at 50, which leaves 10 units to spare.
    b.rotulo(4, 20, l - 8, 20, TextoPromissoriaEmprestimo(i)).cresce = true;
    Negrito(b.rotulo(4, 50, 20, 5, QStringLiteral("Emitente")));
    b.rotulo(25, 50, l - 29, 5, e.associado);
    b.rotulo(l / 2, 64, l / 2 - 4, 5, QStringLiteral("_________________________________")).alinhamento =
        Qt::AlignHCenter;
    b.rotulo(l / 2, 69, l / 2 - 4, 5, QStringLiteral("Assinatura do emitente")).alinhamento = Qt::AlignHCenter;
    return r;
}

// Takes a non-blank micrologDevolucao as the proof of a return, not the return date. Without it
// the result is null, which the caller must test before use.
std::unique_ptr<Relatorio> ComprovanteDevolucao(const ImpressoEmprestimo &i)
{
    const DadosEmprestimo &e = i.emprestimo;
    if (e.micrologDevolucao.trimmed().isEmpty()) return nullptr;
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Comprovante de devolução de empréstimo");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();

    Banda &t = r->titulo;
    t.altura = 44;
    Negrito(t.rotulo(0, 0, l, 7, i.empresaRazao)).alinhamento = Qt::AlignHCenter;
    Negrito(t.rotulo(0, 9, l - 40, 6, QStringLiteral("Comprovante de devolução de empréstimo ")));
    Negrito(t.rotulo(l - 40, 9, 10, 6, QStringLiteral("Nº")));
    t.rotulo(l - 30, 9, 30, 6, QString::number(e.codigo));
    // A contract of 0 prints as an empty value, not as the digit 0.
    const std::pair<const char *, QString> campos[] = {{"Dt.Devolução", formataData(e.dtDevolucao)},
                                                       {"Hr.Devolução", e.hrDevolucao},
                                                       {"Contrato", e.contrato > 0 ? QString::number(e.contrato)
                                                                                   : QString()}};
    double x = 0;
    for (const auto &[rotulo, valor] : campos) {
        Negrito(t.rotulo(x, 18, 28, 5, QString::fromUtf8(rotulo)));
        t.rotulo(x + 28, 18, 30, 5, valor);
        // A label of 28 and a value of 30 take 58 units, so a step of 62 leaves a gap of 4: the
        // pairs start at 0, 62 and 124.
        x += 62;
    }
    t.rotulo(0, 25, l, 5, e.associado);
    Negrito(t.rotulo(0, 35, l, 6, QStringLiteral("Equipamento")));
    t.linha(0, 42, l, 42);

    // One row per item; the column name here must match the one the detail band's field asks for.
    auto dados = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("DESCRICAO")});
    for (const auto &it : e.itens) dados->adiciona({it.descricao});
    r->dados = dados;
    Banda &d = r->detalhe;
    d.altura = 6;
    d.campo(0, 0, l, 5, QStringLiteral("DESCRICAO"));

    Banda &s = r->resumo;
    s.altura = 40;
    s.rotulo(l / 4, 24, l / 2, 5, QStringLiteral("_________________________________________")).alinhamento =
        Qt::AlignHCenter;
    s.rotulo(l / 4, 30, l / 2, 5, e.micrologDevolucao).alinhamento = Qt::AlignHCenter;
    return r;
}

}  // namespace velkor
