/*
 * Lays out three printouts and reads the patient data that two of them need. Positions are pixels
 * of a 96-dpi design converted by px, and each layout function returns a report that its caller
 * owns. RelatorioAgendaDia fills a table in memory whose column names the detail fields refer to,
 * while the envelope and the sheet put their texts as fixed labels in the title band. Their data
 * comes from LePacienteImpresso, which gives a holder and a dependant the same shape, so the
 * layouts need not tell them apart.
 */
#include "clinic/impressoagenda.h"

#include "core/base/textos.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/report/fontes.h"

#include <QSqlQuery>

namespace velkor {

using relatorio::Banda;
using relatorio::Fonte;
using relatorio::px;
using relatorio::Tahoma;

namespace {

const QColor Cinza(0xC0, 0xC0, 0xC0);
const QColor Sombreado(0xEE, 0xEE, 0xEE);

// A text without caption at a position of the 96-dpi design.
void texto(Banda &b, double esquerda, double topo, double largura, const QString &t)
{
    b.rotulo(px(esquerda), px(topo), px(largura), px(16), t).fonte = Fonte{};
}

}  // namespace

std::unique_ptr<relatorio::Relatorio> RelatorioAgendaDia(const QList<LinhaAgenda> &linhas, const QString &titulo)
{
    auto r = std::make_unique<relatorio::Relatorio>();
    r->nome = QStringLiteral("Agenda do dia");
    r->papel = relatorio::Papel::A4();
    // Read after the paper is set, since the usable width follows from it.
    const double largura = r->papel.larguraUtil();

    Banda &t = r->titulo;
    t.altura = px(100);
    t.rotulo(0, 0, largura, px(32), QStringLiteral("Agenda do dia")).fonte = Tahoma(19, true);
    relatorio::Controle &nome = t.rotulo(0, px(36), largura, px(24), titulo);
    nome.nome = QStringLiteral("lbTitulo");
    nome.fonte = Tahoma(13, true);
    t.linha(0, px(66), largura, px(66)).cor = Cinza;
    // These headings are paired with the fields of campos below by position, so move a heading and
    // its field together.
    const std::pair<double, const char *> cabecalhos[] = {
        {4, "Hora"}, {64, "Paciente"}, {340, "Tipo de compromisso"}, {624, "Status"}};
    for (const auto &[x, c] : cabecalhos)
        t.rotulo(px(x), px(70), px(270), px(22), QString::fromUtf8(c)).fonte = Tahoma(13, true);
    t.linha(0, px(96), largura, px(96)).cor = Cinza;

    Banda &d = r->detalhe;
    d.altura = px(24);
    d.corAlternada = Sombreado;
    const std::pair<double, const char *> campos[] = {{2, "HORA"}, {63, "PACIENTE"}, {338, "PROCEDIMENTO"}, {622, "STATUS"}};
    for (const auto &[x, c] : campos) {
        // The position 622 also marks the status column, so moving that column in campos needs the
        // same change here.
        const double ate = x == 622 ? 96 : 270;  // the status runs to the right margin
        d.campo(px(x), px(3), px(ate), px(20), QString::fromLatin1(c)).fonte = Tahoma(13);
    }

    Banda &p = r->rodapePagina;
    p.altura = px(30);
    p.linha(0, px(2), largura, px(2)).cor = Cinza;
    p.sistema(0, px(8), px(300), px(18), relatorio::InfoSistema::Data, QStringLiteral("#")).fonte = Fonte{};
    p.sistema(px(90), px(8), px(200), px(18), relatorio::InfoSistema::Hora, QStringLiteral("#")).fonte = Fonte{};
    // Starts 200 pixels before the right edge and is aligned right, so the page number ends at the
    // margin.
    relatorio::Controle &pagina =
        p.sistema(largura - px(200), px(8), px(200), px(18), relatorio::InfoSistema::Pagina, QStringLiteral("Pág : #"));
    pagina.alinhamento = Qt::AlignRight;

    // The values added below have to follow the order of these names.
    auto dados = std::make_shared<relatorio::DadosMemoria>(
        QStringList{QStringLiteral("HORA"), QStringLiteral("PACIENTE"), QStringLiteral("PROCEDIMENTO"),
                    QStringLiteral("STATUS"), QStringLiteral("CODIGO")});
    // Numbers the rows from 1 in list order; no field of this layout prints it.
    int codigo = 0;
    // Only the first 60 characters of the patient and 40 of the status reach the report.
    for (const LinhaAgenda &l : linhas)
        dados->adiciona({l[CaHora], l[CaPaciente].left(60), l[CaProcedimento], l[CaStatus].left(40), ++codigo});
    r->dados = dados;
    return r;
}

std::optional<PacienteImpresso> LePacienteImpresso(TDm &dm, qint64 titular, int dependente)
{
    // The holder himself (dependant 0) or one of his dependants, each with
    // his own address, district and city.
    const QString comum = QStringLiteral(
        ", b.bai_descricao, c.cid_descricao, c.cid_uf, t.pes_contrato "
        "from pessoa t ");
    // Both selects list the same 13 columns in the same order and comum adds four more, so indexes
    // 0 to 16 below serve either case. A column added to one needs its twin in the other. The
    // contract comes from the holder's row for a dependant too.
    QSqlQuery q = dependente == 0
        ? dm.executa(QStringLiteral("select t.pes_nome, t.pes_sexo, t.pes_dtnascimento, t.pes_estcivil, t.pes_profissao, "
                                    "t.pes_endereco, t.pes_numero, t.pes_cep, t.pes_fone, t.pes_celular, t.pes_email, "
                                    "t.pes_rgie, t.pes_cpfcnpj") +
                         comum +
                         QStringLiteral("left join bairro b on b.bai_codigo = t.bai_codigo "
                                        "left join cidade c on c.cid_codigo = t.cid_codigo "
                                        "where t.pes_natureza = 1 and t.pes_codigo = ?"),
                     {titular})
        : dm.executa(QStringLiteral("select d.dep_nome, d.dep_sexo, d.dep_dtnascimento, d.dep_estcivil, d.dep_profissao, "
                                    "d.dep_endereco, d.dep_numero, d.dep_cep, d.dep_fone, d.dep_celular, d.dep_email, "
                                    "d.dep_rg, d.dep_cpf") +
                         comum +
                         QStringLiteral("join dependente d on d.pes_codigo = t.pes_codigo "
                                        "left join bairro b on b.bai_codigo = d.bai_codigo "
                                        "left join cidade c on c.cid_codigo = d.cid_codigo "
                                        "where t.pes_natureza = 1 and t.pes_codigo = ? and d.dep_codigo = ?"),
                     {titular, dependente});
    if (!ProximaLinha(dm, q)) return std::nullopt;
    PacienteImpresso p;
    p.nome = q.value(0).toString();
    // A null sex reads as 0 and so gives M.
    p.sexo = q.value(1).toInt() == 0 ? QStringLiteral("M") : QStringLiteral("F");
    p.nascimento = q.value(2).toDate();
    // Null is tested first, since toInt would turn it into 0 and so into the text of code 0.
    p.estadoCivil = q.value(3).isNull() ? QString() : EstadoCivil(q.value(3).toInt());
    p.profissao = q.value(4).toString();
    const QString endereco = q.value(5).toString(), numero = q.value(6).toString();
    // The comma is left out only when both parts are empty; RUA A with 12 gives "RUA A, 12".
    p.logradouro = endereco.isEmpty() && numero.isEmpty() ? QString() : endereco + QStringLiteral(", ") + numero;
    p.cep = q.value(7).toString();
    p.fone = q.value(8).toString();
    p.celular = q.value(9).toString();
    p.email = q.value(10).toString();
    p.rg = q.value(11).toString();
    p.cpf = q.value(12).toString();
    p.bairro = q.value(13).toString();
    p.cidade = q.value(14).toString();
    p.uf = q.value(15).toString();
    p.contrato = q.value(16).toLongLong();
    return p;
}

std::unique_ptr<relatorio::Relatorio> RelatorioEnvelope(const PacienteImpresso &p)
{
    auto r = std::make_unique<relatorio::Relatorio>();
    r->nome = QStringLiteral("Envelope do paciente");
    r->papel = relatorio::Papel::personalizado(230, 115, 10);
    Banda &b = r->titulo;
    b.altura = px(60);
    b.rotulo(px(8), px(8), px(600), px(22), p.nome).fonte = Tahoma(12, true);
    return r;
}

std::unique_ptr<relatorio::Relatorio> RelatorioFicha(const PacienteImpresso &p, const QDate &hoje)
{
    auto r = std::make_unique<relatorio::Relatorio>();
    r->nome = QStringLiteral("Ficha do paciente");
    r->papel = relatorio::Papel::A4();
    // The positions below count from these margins, so a change here moves every text against the
    // printed boxes.
    r->papel.margemEsquerda = 18;
    r->papel.margemTopo = 33;
    r->papel.margemDireita = 0;
    Banda &b = r->titulo;
    // The lowest text starts at 139 and is 16 high, so it ends at 155, inside the band.
    b.altura = px(164);
    // Prints day, month and year as three separate texts, so that each falls in its own box; an
    // invalid date leaves all three empty.
    const auto data = [&](const QDate &d, double dia, double mes, double ano, double topo) {
        texto(b, dia, topo, 40, d.isValid() ? d.toString(QStringLiteral("dd")) : QString());
        texto(b, mes, topo, 40, d.isValid() ? d.toString(QStringLiteral("MM")) : QString());
        texto(b, ano, topo, 60, d.isValid() ? d.toString(QStringLiteral("yyyy")) : QString());
    };
    data(hoje, 332, 377, 424, 15);
    texto(b, 549, 15, 130, QString::number(p.contrato));
    texto(b, 42, 40, 390, p.nome);
    texto(b, 441, 40, 60, p.sexo);
    data(p.nascimento, 527, 579, 625, 40);
    texto(b, 78, 60, 300, p.estadoCivil);
    texto(b, 60, 80, 620, p.logradouro);
    texto(b, 42, 100, 400, p.bairro);
    texto(b, 450, 100, 200, p.cep);
    texto(b, 60, 120, 230, p.cidade);
    texto(b, 295, 120, 70, p.uf);
    texto(b, 376, 120, 160, p.fone);
    texto(b, 543, 120, 140, p.celular);
    texto(b, 42, 139, 640, p.email);
    return r;
}

}  // namespace velkor
