/*
 * Prints a funeral's service contract or its promissory notes. VisualizaImpressoFuneral drives the
 * work: CarregaImpressoFuneral gathers the funeral, the funeral home, the member, the logged
 * company and today's date into one struct, a builder turns that struct into a layout, and the
 * generated document goes to the preview. The builders run no queries, so whatever a paper shows
 * must be loaded first. A missing funeral, or notes asked for a funeral without titles, ends the
 * path early with nothing shown.
 */
#include "services/impressofuneral.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/report/dados.h"
#include "core/report/destino.h"
#include "services/impressos.h"

#include <QSqlQuery>

#include <algorithm>

namespace velkor {

namespace {
using namespace relatorio;
}  // namespace

// Zero-pads the day to two digits and takes the month's name from the Brazilian locale in lower
// case: 5 March 2024 gives "05 de março de 2024". An invalid date gives an empty string.
QString DataExtensoMinusculo(const QDate &d)
{
    if (!d.isValid()) return {};
    return QStringLiteral("%1 de %2 de %3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(ptBR().monthName(d.month(), QLocale::LongFormat).toLower())
        .arg(d.year());
}

// Only a missing funeral stops the load. A home or a member that isn't found leaves its part of
// the struct as constructed, and the paper is still built.
std::optional<ImpressoFuneral> CarregaImpressoFuneral(TDm &dm, qint64 funeral, qint64 funeraria)
{
    auto f = CarregaFuneral(dm, funeral);
    if (!f) return std::nullopt;
    ImpressoFuneral i;
    i.funeral = *f;
    // A positive argument wins over the home stored in the funeral: with argument 3 and stored
    // home 8, home 3 is printed; with argument 0, home 8.
    if (auto h = CarregaFuneraria(dm, funeraria > 0 ? funeraria : f->funeraria)) i.funeraria = *h;
    static const ColunasRegistro<MembroImpresso> colunas = [] {
        using M = MembroImpresso;
        ColunasRegistro<M> t;
        t.inteiro(QStringLiteral("pes_contrato"), &M::contrato);
        const std::pair<const char *, QString M::*> textos[] = {
            {"pes_nome", &M::nome},   {"pes_endereco", &M::endereco}, {"pes_numero", &M::numero},
            {"cid_descricao", &M::cidade}, {"cid_uf", &M::uf}, {"pes_cpfcnpj", &M::cpf},
            {"pes_rgie", &M::rg},     {"pes_fone", &M::fone}};
        for (const auto &[coluna, membro] : textos) t.texto(QString::fromLatin1(coluna), membro);
        return t;
    }();
    // The member must have pes_natureza 1. The left join keeps one without a matching city, who
    // would otherwise lose the name and documents too.
    if (auto m = colunas.primeiro(dm,
                                  QStringLiteral("select p.pes_contrato, p.pes_nome, p.pes_endereco, p.pes_numero, "
                                                 "c.cid_descricao, c.cid_uf, p.pes_cpfcnpj, p.pes_rgie, p.pes_fone "
                                                 "from pessoa p left join cidade c on (c.cid_codigo = p.cid_codigo) "
                                                 "where p.pes_natureza = 1 and p.pes_codigo = ?"),
                                  {f->membro}))
        i.membro = *m;
    const auto &emp = sessao().InfoEmp;
    i.empresaRazao = emp.Emp_Razao;
    i.empresaCidade = emp.Emp_Cidade;
    i.empresaUf = emp.Emp_UF;
    // Read once here, so the contract's date comes from the struct and the builder depends on no
    // clock.
    i.hoje = QDate::currentDate();
    return i;
}

// Puts the heading, the parties and the column captions in the title band, one detail line per
// item, and the totals, payment form and signatures in the summary.
std::unique_ptr<Relatorio> ContratoFuneral(const ImpressoFuneral &i)
{
    const DadosFuneral &f = i.funeral;
    const DadosFuneraria &h = i.funeraria;
    const MembroImpresso &m = i.membro;
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Contrato de Prestação de Serviços");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();

    Banda &t = r->titulo;
    t.altura = 118;
    Negrito(t.rotulo(0, 0, l, 7, h.nome)).fonte.tamanho = 13;
    QString fone = QStringLiteral("Fone: ") + h.fone;
    // The separator goes in with the fax, so a home without one doesn't end its phone line with a
    // loose slash.
    if (!h.fax.trimmed().isEmpty()) fone += QStringLiteral(" / ") + h.fax;
    t.rotulo(0, 8, l, 5, fone);
    t.rotulo(0, 13, l, 5,
             h.endereco + QStringLiteral(", ") + h.numero + QStringLiteral(" - ") + h.bairro + QStringLiteral(" - ") +
                 h.cidade + QStringLiteral(" - ") + h.uf);
    t.rotulo(0, 18, l, 5, QStringLiteral("CNPJ ") + h.cnpj);
    Negrito(t.rotulo(0, 25, l, 7, QStringLiteral("S E R V I Ç O  F U N E R Á R I O "))).alinhamento = Qt::AlignHCenter;
    Negrito(t.rotulo(0, 33, l, 7, QStringLiteral("Contrato de Prestação de Serviços"))).alinhamento = Qt::AlignHCenter;
    // Blank when the member has no contract number; the holder's line then starts at its dash.
    const QString contrato = m.contrato > 0 ? QString::number(m.contrato) : QString();
    // Positions and texts in one table: x and y place the label, and the value follows 20 units to
    // its right.
    const struct {
        double x, y;
        const char *rotulo;
        QString valor;
    } campos[] = {
        {0, 43, "Nº :", contrato},
        {0, 50, "Titular:", contrato + QStringLiteral(" - ") + m.nome},
        {0, 56, "Endereço:", m.endereco + QStringLiteral(", ") + m.numero},
        {0, 62, "Cidade:", m.cidade + QStringLiteral(" - ") + m.uf},
        {0, 68, "CPF:", m.cpf},
        {65, 68, "RG:", m.rg},
        {130, 68, "Fone", m.fone},
        {0, 76, "Falecido:", f.falecido},
        {0, 82, "Data:", formataData(f.dtSepultamento)},
        {65, 82, "Hora:", f.hrSepultamento},
        {0, 88, "Local:", f.localSepultamento},
    };
    for (const auto &c : campos) {
        Negrito(t.rotulo(c.x, c.y, 20, 5, QString::fromUtf8(c.rotulo)));
        // Rows at 68 and 82 share their height with fields further right, so their values get 40
        // units: from 20 to 60, clear of the next label at 65. The other values run to the margin.
        // A new field placed beside an existing one needs its y added to this test.
        t.rotulo(c.x + 20, c.y, c.x == 0 && c.y != 68 && c.y != 82 ? l - 20 : 40, 5, c.valor);
    }
    t.rotulo(0, 97, l, 5,
             i.empresaCidade + QStringLiteral(" - ") + i.empresaUf + QStringLiteral(" - ") + DataExtensoMinusculo(i.hoje))
        .alinhamento = Qt::AlignRight;
    Negrito(t.rotulo(0, 110, 25, 5, QStringLiteral("QUANT.")));
    Negrito(t.rotulo(25, 110, l - 60, 5, QStringLiteral("SERVIÇOS PRESTADOS")));
    Negrito(t.rotulo(l - 35, 110, 35, 5, QStringLiteral("TOTAL"))).alinhamento = Qt::AlignRight;
    t.linha(0, 116, l, 116);

    // The offsets and widths repeat those of the captions in the title band; move both together or
    // the columns no longer line up.
    Banda &d = r->detalhe;
    d.altura = 6;
    d.campo(0, 0, 25, 5, QStringLiteral("QTDE"));
    d.campo(25, 0, l - 60, 5, QStringLiteral("DESCRICAO"));
    d.campo(l - 35, 0, 35, 5, QStringLiteral("TOTAL")).alinhamento = Qt::AlignRight;
    auto dados = std::make_shared<DadosMemoria>(
        QStringList{QStringLiteral("QTDE"), QStringLiteral("DESCRICAO"), QStringLiteral("TOTAL")});
    // The values go in the order of the column names given above, already formatted as text.
    for (const auto &it : f.itens) dados->adiciona({it.qtde.toBr(), it.descricao, it.total.toBr()});
    r->dados = dados;

    Banda &s = r->resumo;
    s.altura = 80;
    s.linha(0, 1, l, 1);
    const std::pair<const char *, Money> totais[] = {
        {"SUB-TOTAL R$", f.subtotal}, {"DESCONTO R$", f.desconto}, {"TOTAL R$", f.total}};
    // The three totals fall at 3, 9 and 15, so the last ends at 20, above the payment line at 24.
    // A fourth one would run into it.
    double y = 3;
    for (const auto &[rotulo, valor] : totais) {
        Negrito(s.rotulo(l - 90, y, 50, 5, QString::fromLatin1(rotulo))).alinhamento = Qt::AlignRight;
        s.rotulo(l - 35, y, 35, 5, valor.toBr()).alinhamento = Qt::AlignRight;
        y += 6;
    }
    Negrito(s.rotulo(0, 24, 45, 5, QStringLiteral("Forma de Pagamento ")));
    s.rotulo(45, 24, 80, 5, QStringLiteral("(   ) À Vista     (   )  À Prazo"));
    // Drawn over the blanks between the parentheses of the label above, so both offsets depend on
    // that label's position, wording and font. Any form other than 1 marks the first box.
    s.rotulo(f.formaPgto == 1 ? 70.3 : 45.9, 24, 4, 5, QStringLiteral("X"));
    // Goes through ParcelasDoFuneral rather than the stored number, which may differ from the
    // titles really held.
    if (f.formaPgto == 1) s.rotulo(130, 24, 50, 5, QStringLiteral("Parcelas : ") + QString::number(ParcelasDoFuneral(f)));
    const double meia = l / 2;
    s.rotulo(5, 58, meia - 10, 5, QStringLiteral("_________________________________")).alinhamento = Qt::AlignHCenter;
    s.rotulo(5, 63, meia - 10, 5, i.empresaRazao).alinhamento = Qt::AlignHCenter;
    s.rotulo(meia + 5, 58, meia - 10, 5, QStringLiteral("_________________________________")).alinhamento =
        Qt::AlignHCenter;
    s.rotulo(meia + 5, 63, meia - 10, 5, QStringLiteral("Cliente")).alinhamento = Qt::AlignHCenter;
    return r;
}

// Here the funeral home, not the logged company, supplies the city, state, name and CNPJ, and the
// due date is written out in words.
QString TextoPromissoria(const ImpressoFuneral &i, const QDate &vencimento, Money valor)
{
    const DadosFuneraria &h = i.funeraria;
    return TextoNotaPromissoria(DataExtensoMinusculo(vencimento), h.cidade, h.uf, h.nome, h.cnpj, valor);
}

// Makes one data row, and so one detail band, per title. Returns null when the funeral has no
// titles, as one paid without instalments may have.
std::unique_ptr<Relatorio> PromissoriasFuneral(const ImpressoFuneral &i)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Nota promissória");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    auto dados = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("NUMERO"), QStringLiteral("VALOR"),
                                                            QStringLiteral("VENCIMENTO"), QStringLiteral("TEXTO"),
                                                            QStringLiteral("LOCAL")});
    // The titles as the funeral was read, in instalment order: by due date here.
    QList<LinhaParcela> titulos = i.funeral.financeiro;
    // Sorts a copy, leaving the loaded funeral untouched. Being stable, the sort keeps titles with
    // the same due date in instalment order.
    std::stable_sort(titulos.begin(), titulos.end(),
                     [](const LinhaParcela &a, const LinhaParcela &b) { return a.vencimento < b.vencimento; });
    // NUMERO is the series, so the notes of one funeral share it; value, due date and text are
    // what tell them apart.
    for (const LinhaParcela &t : titulos)
        dados->adiciona({QString::number(i.funeral.serie), t.valor.toBr(), DataExtensoMinusculo(t.vencimento),
                         TextoPromissoria(i, t.vencimento, t.valor),
                         i.empresaCidade + QStringLiteral(" - ") + i.empresaUf + QStringLiteral(" ") +
                             formataData(t.vencimento)});
    if (dados->quantidade() == 0) return nullptr;
    r->dados = dados;

    // Fields bound to a column change from note to note, while labels repeat on each one. The
    // field names must match the columns declared above.
    Banda &b = r->detalhe;
    b.altura = 88;
    b.retangulo(0, 0, l, 84, Qt::black);
    Negrito(b.rotulo(4, 3, 60, 7, QStringLiteral("Nota promissória"))).fonte.tamanho = 13;
    Negrito(b.rotulo(70, 4, 10, 5, QStringLiteral("Nº")));
    b.campo(80, 4, 30, 5, QStringLiteral("NUMERO"));
    Negrito(b.rotulo(115, 4, 15, 5, QStringLiteral("Valor")));
    b.campo(130, 4, l - 134, 5, QStringLiteral("VALOR"));
    Negrito(b.rotulo(4, 12, 25, 5, QStringLiteral("Vencimento")));
    b.campo(30, 12, l - 34, 5, QStringLiteral("VENCIMENTO"));
    // Free to grow for a long text, but LOCAL starts at 44, only 4 units below this field's normal
    // end.
    Controle &texto = b.campo(4, 20, l - 8, 20, QStringLiteral("TEXTO"));
    texto.cresce = true;
    b.campo(4, 44, l - 8, 5, QStringLiteral("LOCAL"));
    const MembroImpresso &m = i.membro;
    const std::pair<const char *, QString> emitente[] = {{"Nome", m.nome}, {"CPF", m.cpf}, {"RG", m.rg}};
    // The signer's lines fall at 54, 61 and 68, the last ending at 73, inside the frame's height
    // of 84.
    double y = 54;
    for (const auto &[rotulo, valor] : emitente) {
        Negrito(b.rotulo(4, y, 15, 5, QString::fromLatin1(rotulo)));
        b.rotulo(20, y, l - 24, 5, valor);
        y += 7;
    }
    return r;
}

void VisualizaImpressoFuneral(TDm &dm, int tipo, qint64 funeraria, qint64 funeral, QWidget *pai)
{
    // All its blocks of one moment (LeituraDeUmMomento).
    LeituraDeUmMomento momento(dm);
    // Needed because the choice below treats whatever isn't the contract as the notes; without it
    // an unknown type would print promissory notes.
    if (tipo != ImpressoContratoFuneral && tipo != ImpressoPromissoriasFuneral) return;
    auto dados = CarregaImpressoFuneral(dm, funeral, funeraria);
    if (!dados) return;
    const auto relatorio = tipo == ImpressoContratoFuneral ? ContratoFuneral(*dados) : PromissoriasFuneral(*dados);
    // Covers the null that PromissoriasFuneral gives for a funeral without titles.
    if (!relatorio) return;
    // The local variable called relatorio doesn't hide the namespace here: before :: the language
    // looks up only namespaces and types.
    const relatorio::Documento doc = relatorio->gera();
    if (doc.quantidadePaginas() == 0) return;
    relatorio::DestinoImpressao destino;
    // Asks for the preview; pai is handed on as the parent widget.
    destino.visualizar = true;
    relatorio::EmiteDocumento(doc, destino, pai);
}

}  // namespace velkor
