/*
 * Reads prescriptions and exam requests and lays them out, along with referrals and certificates,
 * as A5 reports with a shared frame: novoDocumento sets paper and margins, rodapeMedico the
 * signature foot. A prescription takes the longest path: LePrescricaoImpressa loads it,
 * GruposImpressao splits its lines, parte makes a report of each group, and ImpressoPrescricao
 * keeps these until gera joins them into one document. Texts may wrap, so excesso measures
 * beforehand how far the controls below have to move, which holds only if it gets the same font
 * and width as the control it measures.
 */
#include "clinic/impressoclinica.h"

#include "clinic/vias.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/report/fontes.h"

#include <QSqlQuery>

#include <algorithm>

namespace velkor {

using relatorio::Banda;
using relatorio::Fonte;
using relatorio::px;

namespace {

// Heights given in pixels of a 96-dpi design.
Fonte courier(double pixels, bool negrito = false)
{
    Fonte f;
    f.familia = QStringLiteral("Courier New");
    // One inch is 96 pixels or 72 points, so 13 pixels give 9.75 points.
    f.tamanho = pixels * 72.0 / 96.0;
    f.negrito = negrito;
    return f;
}

QString detalhesLinha(const LinhaPrescricaoImpressa &l)
{
    // Blank dosages are skipped so that they leave no empty lines; the note comes last. A medicine
    // with neither gives an empty text.
    QStringList t;
    for (const QString &p : l.posologias)
        if (!p.trimmed().isEmpty()) t << p;
    if (!l.obs.trimmed().isEmpty()) t << l.obs;
    return t.join(u'\n');
}

std::unique_ptr<relatorio::Relatorio> novoDocumento(const QString &nome)
{
    auto r = std::make_unique<relatorio::Relatorio>();
    r->nome = nome;
    r->papel = relatorio::Papel::A5();
    r->papel.margemTopo = 20;
    r->papel.margemEsquerda = r->papel.margemDireita = 10;
    return r;
}

// What a text broken into lines at that width takes beyond the `passo` of
// its one-line place: what the controls below it move down.
double excesso(const Fonte &fonte, const QString &texto, double largura, double passo = px(20))
{
    // An empty text still takes its one-line place, hence the minimum of 1.
    const qsizetype linhas = std::max<qsizetype>(1, relatorio::quebraLinhas(fonte, texto, largura).size());
    return std::max(0.0, double(linhas) * relatorio::alturaLinha(fonte) - passo);
}

// A one-line field breaks into lines rather than run off the page.
relatorio::Controle &quebra(relatorio::Controle &c)
{
    c.cresce = true;
    return c;
}

relatorio::Controle &centrado(Banda &b, double y, double largura, const QString &texto, const Fonte &fonte)
{
    relatorio::Controle &c = b.rotulo(0, y, largura, px(20), texto);
    c.fonte = fonte;
    c.alinhamento = Qt::AlignHCenter;
    return quebra(c);
}

// A text that breaks into lines, justified, and grows its band.
relatorio::Controle &paragrafo(Banda &b, double y, double largura, const QString &texto, const Fonte &fonte)
{
    relatorio::Controle &c = b.rotulo(0, y, largura, px(20), texto);
    c.fonte = fonte;
    c.cresce = true;
    c.alinhamento = Qt::AlignJustify;
    return c;
}

// The doctor's name and CRM, centred and bold, then a line of height 12. The
// foot is as tall as a long name makes it: the page's body ends above it
// (the page reserves the foot's height before the foot is printed).
void rodapeMedico(relatorio::Relatorio &r, const AssinaturaImpressa &medico, const QString &ultima)
{
    const double largura = r.papel.larguraUtil();
    Banda &f = r.rodapePagina;
    const double nome = excesso(courier(13, true), medico.nome, largura);
    // The last line starts at 44 and is 20 high, which gives the 64; the lines after the name
    // shift by the same excess.
    f.altura = px(64) + nome;
    centrado(f, px(4), largura, medico.nome, courier(13, true));
    centrado(f, px(24) + nome, largura, QStringLiteral("CRM ") + medico.crm, courier(13, true));
    centrado(f, px(44) + nome, largura, ultima, courier(12));
}

// The route, the medicine with its quantity and the dosage lines one under
// the other: a medicine line that takes more lines moves the dosage lines
// down (the band grows with the texts by itself).
void empilhaLinhaPrescricao(relatorio::ContextoImpressao &ctx)
{
    const relatorio::Controle &medicamento = ctx.controle(QStringLiteral("MEDICAMENTO"));
    const double desce =
        excesso(medicamento.fonte, ctx.registro.texto(QStringLiteral("MEDICAMENTO")), medicamento.caixa.width());
    // Placed from the medicine's box and not from the last position of the dosage lines, so a
    // shift made for one record is not added to the next.
    ctx.controle(QStringLiteral("DETALHES")).caixa.moveTop(medicamento.caixa.bottom() + desce);
}

// Makes one report from one print group. Header and foot are built alike for each part, while
// ultima lets the prescription's note appear after the last group only.
std::unique_ptr<relatorio::Relatorio> parte(const QList<LinhaPrescricaoImpressa> &linhas, const PrescricaoImpressa &p,
                                            const QString &paciente, const QString &momento, bool ultima)
{
    auto r = novoDocumento(QStringLiteral("Prescrição de medicamentos"));
    const double largura = r->papel.larguraUtil();

    Banda &c = r->cabecalhoPagina;
    c.altura = px(88);
    centrado(c, px(64), largura, paciente, courier(13, true)).nome = QStringLiteral("lbPaciente");

    Banda &d = r->detalhe;
    d.altura = px(62);
    d.campo(0, 0, largura, px(20), QStringLiteral("USO")).fonte = courier(13);
    quebra(d.campo(px(20), px(20), largura - px(20), px(20), QStringLiteral("MEDICAMENTO"))).fonte = courier(13, true);
    d.memo(px(40), px(40), largura - px(40), px(20), QStringLiteral("DETALHES")).fonte = courier(13);
    d.antesImprimir = empilhaLinhaPrescricao;

    auto dados = std::make_shared<relatorio::DadosMemoria>(
        QStringList{QStringLiteral("USO"), QStringLiteral("MEDICAMENTO"), QStringLiteral("DETALHES")});
    for (const LinhaPrescricaoImpressa &l : linhas)
        dados->adiciona({LinhaUso(l.via), LinhaMedicamentoImpressa(l.nome, l.apresentacao), detalhesLinha(l)});
    r->dados = dados;

    Banda &s = r->resumo;
    s.visivel = ultima && !p.obs.trimmed().isEmpty();
    s.altura = px(48);
    s.rotulo(0, px(8), largura, px(20), QStringLiteral("Observação")).fonte = courier(13, true);
    // OBS is not a column of dados; the calculation supplies the text from a copy held by the
    // lambda, so the report does not depend on p staying alive.
    s.memo(0, px(28), largura, px(20), QStringLiteral("OBS")).calculo = [obs = p.obs](const relatorio::Registro &) {
        return obs;
    };

    rodapeMedico(*r, {p.nomeMedico, p.crm}, momento);
    return r;
}

}  // namespace

PrescricaoImpressa LePrescricaoImpressa(TDm &dm, qint64 prescricao)
{
    PrescricaoImpressa p;
    QSqlQuery q = dm.executa(QStringLiteral("select p.pre_obs, p.col_codigo, c.col_nome, c.col_crm from prescricao p "
                                            "left join colaborador c on c.col_codigo = p.col_codigo "
                                            "where p.pre_codigo = ?"),
                             {prescricao});
    // Only a prescription that exists gets past this point and has achada set, even if it turns
    // out to have no lines.
    if (!ProximaLinha(dm, q)) return p;
    p.achada = true;
    p.obs = q.value(0).toString();
    p.medico = q.value(1).toInt();
    p.nomeMedico = q.value(2).toString();
    p.crm = q.value(3).toString();
    // The item order matters for more than looks: GruposImpressao joins only neighbours of the
    // same group. An item without a group counts as group 1.
    QSqlQuery i = dm.executa(QStringLiteral("select pit_via, mto_descricao, pit_apresentacao, pit_posologia, "
                                            "pit_posologia2, pit_posologia3, pit_posologia4, pit_posologia5, pit_obs, "
                                            "coalesce(pit_imprimejunto, 1) from prescricaoitem "
                                            "where pre_codigo = ? order by pit_codigo"),
                             {prescricao});
    while (ProximaLinha(dm, i)) {
        LinhaPrescricaoImpressa l;
        // Uses -1 to keep a route that was not filled in apart from code 0, which toInt would give
        // for null.
        l.via = i.value(0).isNull() ? -1 : i.value(0).toInt();
        l.nome = i.value(1).toString();
        l.apresentacao = i.value(2).toString();
        // The five dosage columns are 3 to 7 of the select, the note is 8 and the group 9; a new
        // column in between shifts those after it.
        for (int k = 0; k < 5; ++k) l.posologias[size_t(k)] = i.value(3 + k).toString();
        l.obs = i.value(8).toString();
        l.grupo = i.value(9).toInt();
        p.linhas.append(l);
    }
    return p;
}

QString LinhaMedicamentoImpressa(const QString &nome, const QString &apresentacao)
{
    // A dose that ends the name never runs into the quantity ("500" and "30"
    // read as "50030" or "500.30"): a blank on each side of the dots.
    const qsizetype entre = std::max<qsizetype>(1, LarguraLinhaMedicamento - nome.size() - apresentacao.size());
    // With 10 characters to fill, the separator is a blank, eight dots and a blank; with 2 or 1
    // there is no room for dots and blanks are used. Texts too long for the line still get one
    // blank and make it longer than LarguraLinhaMedicamento.
    const QString separador =
        entre >= 3 ? u' ' + QString(entre - 2, u'.') + u' ' : QString(entre, u' ');
    return nome + separador + apresentacao;
}

QList<QList<LinhaPrescricaoImpressa>> GruposImpressao(const QList<LinhaPrescricaoImpressa> &linhas)
{
    QList<QList<LinhaPrescricaoImpressa>> grupos;
    for (int i = 0; i < linhas.size(); ++i) {
        // Groups 1, 1, 2, 1 give three parts, as the last line does not rejoin the first two. The
        // i == 0 test comes first so that index -1 is not read and last() has a list to append to.
        if (i == 0 || linhas[i].grupo != linhas[i - 1].grupo) grupos.append(QList<LinhaPrescricaoImpressa>());
        grupos.last().append(linhas[i]);
    }
    return grupos;
}

ImpressoPrescricao::ImpressoPrescricao(const PrescricaoImpressa &prescricao, const QString &paciente,
                                       const QDateTime &momento)
{
    const QString quando = momento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
        momento.toString(QStringLiteral("HH:mm"));
    QList<QList<LinhaPrescricaoImpressa>> grupos = GruposImpressao(prescricao.linhas);
    // A prescription without lines still gives one part, with its header, its foot and the note if
    // there is one.
    if (grupos.isEmpty()) grupos.append(QList<LinhaPrescricaoImpressa>());
    for (int i = 0; i < grupos.size(); ++i)
        m_partes.push_back(parte(grupos[i], prescricao, paciente, quando, i + 1 == grupos.size()));
}

relatorio::Documento ImpressoPrescricao::gera()
{
    // The chain borrows the pointers; m_partes keeps the reports alive while the document is
    // generated.
    std::vector<relatorio::Relatorio *> cadeia;
    for (auto &p : m_partes) cadeia.push_back(p.get());
    return relatorio::gera(cadeia);
}

SolicitacaoImpressa LeSolicitacaoImpressa(TDm &dm, qint64 exame)
{
    SolicitacaoImpressa s;
    // The left join keeps a request whose CID is empty or unknown; its description is then empty.
    QSqlQuery q = dm.executa(QStringLiteral("select e.exs_obs, e.cid_codigo, c.cid_descricao, e.exs_data, e.exs_hora, "
                                            "e.col_codigo from exame e left join cid c on c.cid_codigo = e.cid_codigo "
                                            "where e.exs_codigo = ?"),
                             {exame});
    if (!ProximaLinha(dm, q)) return s;
    s.achada = true;
    s.obs = q.value(0).toString();
    s.cid = q.value(1).toString();
    s.cidDescricao = q.value(2).toString();
    s.data = q.value(3).toDate();
    s.hora = q.value(4).toString();
    s.medico = q.value(5).toInt();
    // Here the join is an inner one, so an item whose code has no row in amb is left out.
    QSqlQuery i = dm.executa(QStringLiteral("select i.amb_codigo, a.amb_descricao from exameitem i "
                                            "join amb a on a.amb_codigo = i.amb_codigo "
                                            "where i.exs_codigo = ? order by i.exi_codigo"),
                             {exame});
    while (ProximaLinha(dm, i)) s.itens.append({i.value(0).toString(), i.value(1).toString()});
    return s;
}

std::unique_ptr<relatorio::Relatorio> LayoutSolicitacaoExame(const SolicitacaoImpressa &s, const QString &paciente,
                                                             const AssinaturaImpressa &medico)
{
    auto r = novoDocumento(QStringLiteral("Solicitação de exames"));
    const double largura = r->papel.larguraUtil();
    Banda &c = r->cabecalhoPagina;
    // A long name grows the band by itself; the lines under it move down.
    const double nome = excesso(courier(13, true), paciente, largura);
    c.altura = px(132);
    centrado(c, px(64), largura, paciente, courier(13, true)).nome = QStringLiteral("lbPaciente");
    centrado(c, px(88) + nome, largura, QStringLiteral("FAVOR REALIZAR OS SEGUINTES EXAMES :"), courier(12));
    c.rotulo(0, px(112) + nome, px(80), px(20), QStringLiteral("Código")).fonte = courier(12, true);
    c.rotulo(px(80), px(112) + nome, largura - px(80), px(20), QStringLiteral("Exame")).fonte = courier(12, true);

    Banda &d = r->detalhe;
    d.altura = px(20);
    d.campo(0, 0, px(80), px(20), QStringLiteral("AMB_CODIGO")).fonte = courier(12);
    quebra(d.campo(px(80), 0, largura - px(80), px(20), QStringLiteral("AMB_DESCRICAO"))).fonte = courier(12);
    auto dados = std::make_shared<relatorio::DadosMemoria>(
        QStringList{QStringLiteral("AMB_CODIGO"), QStringLiteral("AMB_DESCRICAO")});
    for (const ItemExameImpresso &i : s.itens) dados->adiciona({i.codigo, i.descricao});
    r->dados = dados;

    Banda &b = r->resumo;
    const bool temCid = !s.cid.trimmed().isEmpty(), temObs = !s.obs.trimmed().isEmpty();
    b.visivel = temCid || temObs;
    b.altura = px(72);
    double y = px(8);
    if (temCid) {
        const QString cid = QStringLiteral("CID:  ") + s.cid + QStringLiteral(" - ") + s.cidDescricao;
        quebra(b.rotulo(0, y, largura, px(20), cid)).fonte = courier(12);
        // The next text starts at y: 8 plus 24 gives 32 after a CID that fits on one line, and
        // more by the excess of one that wraps. Without a CID the clinical data starts at 8.
        y += px(24) + excesso(courier(12), cid, largura);
    }
    if (temObs) {
        b.rotulo(0, y, largura, px(20), QStringLiteral("Dados de interesse clínico")).fonte = courier(12, true);
        // This is the last text of the band, so it may grow with nothing below it to move.
        paragrafo(b, y + px(20), largura, s.obs, courier(12));
    }
    rodapeMedico(*r, medico,
                 s.data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + s.hora);
    return r;
}

std::unique_ptr<relatorio::Relatorio> LayoutEncaminhamento(const QString &texto, const QString &paciente,
                                                           const QString &para, const AssinaturaImpressa &medico,
                                                           const QString &localData)
{
    auto r = novoDocumento(QStringLiteral("Encaminhamento"));
    const double largura = r->papel.larguraUtil();
    Banda &c = r->cabecalhoPagina;
    c.altura = px(96);
    quebra(c.rotulo(0, px(64), largura, px(20), para)).fonte = courier(13, true);
    // Each growing text in a band of its own, so a longer one pushes the next down.
    r->titulo.altura = px(40);
    // The line break puts the patient's name on its own line under the phrase.
    paragrafo(r->titulo, 0, largura, QStringLiteral("ESTOU ENCAMINHANDO \n") + paciente, courier(13));
    r->resumo.altura = px(24);
    paragrafo(r->resumo, 0, largura, texto, courier(13));
    rodapeMedico(*r, medico, localData);
    return r;
}

std::unique_ptr<relatorio::Relatorio> LayoutAtestado(const QString &texto, const QStringList &blocoCid,
                                                     const AssinaturaImpressa &medico, const QString &localData)
{
    auto r = novoDocumento(QStringLiteral("Atestado médico"));
    const double largura = r->papel.larguraUtil();
    Banda &c = r->cabecalhoPagina;
    c.altura = px(64);
    centrado(c, px(16), largura, QStringLiteral("ATESTADO MÉDICO"), courier(16, true));
    // The paragraph and the consent block in bands of their own: a long
    // paragraph pushes the block down instead of running over it.
    r->titulo.altura = px(48);
    paragrafo(r->titulo, 0, largura, texto, courier(13));
    r->resumo.altura = px(28);
    // An empty list hides the whole band; otherwise its lines are joined into one paragraph that
    // grows as a unit.
    r->resumo.visivel = !blocoCid.isEmpty();
    if (!blocoCid.isEmpty()) paragrafo(r->resumo, 0, largura, blocoCid.join(u'\n'), courier(12));
    rodapeMedico(*r, medico, localData);
    return r;
}

relatorio::DestinoImpressao DestinoDocumentoClinico(bool tela, const std::optional<QString> &impressora, int copias)
{
    relatorio::DestinoImpressao d;
    d.visualizar = tela;
    d.copias = copias;
    // An empty name counts as no printer. With none, the user is asked to choose only when the
    // output is not for the screen; a named printer is passed on in both cases.
    if (impressora && !impressora->isEmpty())
        d.impressora = *impressora;
    else
        d.escolherImpressora = !tela;
    return d;
}

}  // namespace velkor
