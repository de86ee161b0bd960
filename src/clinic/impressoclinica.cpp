#include "clinic/impressoclinica.h"

#include "clinic/vias.h"
#include "core/database/dm.h"

#include <QSqlQuery>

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
    f.tamanho = pixels * 72.0 / 96.0;
    f.negrito = negrito;
    return f;
}

QString detalhesLinha(const LinhaPrescricaoImpressa &l)
{
    QStringList t;
    for (const QString &p : l.posologias)
        if (!p.trimmed().isEmpty()) t << p;
    if (!l.obs.trimmed().isEmpty()) t << l.obs;
    return t.join(u'\n');
}

std::unique_ptr<relatorio::Relatorio> parte(const QList<LinhaPrescricaoImpressa> &linhas, const PrescricaoImpressa &p,
                                            const QString &paciente, const QString &momento, bool ultima)
{
    auto r = std::make_unique<relatorio::Relatorio>();
    r->nome = QStringLiteral("Prescrição de medicamentos");
    r->papel = relatorio::Papel::A5();
    r->papel.margemTopo = 20;
    r->papel.margemEsquerda = r->papel.margemDireita = 10;
    const double largura = r->papel.larguraUtil();

    Banda &c = r->cabecalhoPagina;
    c.altura = px(88);
    relatorio::Controle &nome = c.rotulo(0, px(64), largura, px(20), paciente);
    nome.nome = QStringLiteral("lbPaciente");
    nome.fonte = courier(13, true);
    nome.alinhamento = Qt::AlignHCenter;

    Banda &d = r->detalhe;
    d.altura = px(62);
    d.campo(0, 0, largura, px(20), QStringLiteral("USO")).fonte = courier(13);
    d.campo(px(20), px(20), largura - px(20), px(20), QStringLiteral("MEDICAMENTO")).fonte = courier(13, true);
    d.memo(px(40), px(40), largura - px(40), px(20), QStringLiteral("DETALHES")).fonte = courier(13);

    auto dados = std::make_shared<relatorio::DadosMemoria>(
        QStringList{QStringLiteral("USO"), QStringLiteral("MEDICAMENTO"), QStringLiteral("DETALHES")});
    for (const LinhaPrescricaoImpressa &l : linhas)
        dados->adiciona({LinhaUso(l.via), LinhaMedicamentoImpressa(l.nome, l.apresentacao), detalhesLinha(l)});
    r->dados = dados;

    Banda &s = r->resumo;
    s.visivel = ultima && !p.obs.trimmed().isEmpty();
    s.altura = px(48);
    s.rotulo(0, px(8), largura, px(20), QStringLiteral("Observação")).fonte = courier(13, true);
    s.memo(0, px(28), largura, px(20), QStringLiteral("OBS")).calculo = [obs = p.obs](const relatorio::Registro &) {
        return obs;
    };

    Banda &f = r->rodapePagina;
    f.altura = px(64);
    const QString textos[] = {p.nomeMedico, QStringLiteral("CRM ") + p.crm, momento};
    for (int i = 0; i < 3; ++i) {
        relatorio::Controle &t = f.rotulo(0, px(4 + 20 * i), largura, px(20), textos[i]);
        t.fonte = i < 2 ? courier(13, true) : courier(12);
        t.alinhamento = Qt::AlignHCenter;
    }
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
    if (!q.next()) return p;
    p.achada = true;
    p.obs = q.value(0).toString();
    p.medico = q.value(1).toInt();
    p.nomeMedico = q.value(2).toString();
    p.crm = q.value(3).toString();
    QSqlQuery i = dm.executa(QStringLiteral("select pit_via, mto_descricao, pit_apresentacao, pit_posologia, "
                                            "pit_posologia2, pit_posologia3, pit_posologia4, pit_posologia5, pit_obs, "
                                            "coalesce(pit_imprimejunto, 1) from prescricaoitem "
                                            "where pre_codigo = ? order by pit_codigo"),
                             {prescricao});
    while (i.next()) {
        LinhaPrescricaoImpressa l;
        l.via = i.value(0).isNull() ? -1 : i.value(0).toInt();
        l.nome = i.value(1).toString();
        l.apresentacao = i.value(2).toString();
        for (int k = 0; k < 5; ++k) l.posologias[size_t(k)] = i.value(3 + k).toString();
        l.obs = i.value(8).toString();
        l.grupo = i.value(9).toInt();
        p.linhas.append(l);
    }
    return p;
}

QString LinhaMedicamentoImpressa(const QString &nome, const QString &apresentacao)
{
    const qsizetype n = nome.size() + apresentacao.size();
    const qsizetype pontos = n < LarguraLinhaMedicamento ? LarguraLinhaMedicamento - n : 0;
    return nome + QString(pontos, u'.') + apresentacao;
}

QList<QList<LinhaPrescricaoImpressa>> GruposImpressao(const QList<LinhaPrescricaoImpressa> &linhas)
{
    QList<QList<LinhaPrescricaoImpressa>> grupos;
    for (int i = 0; i < linhas.size(); ++i) {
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
    if (grupos.isEmpty()) grupos.append(QList<LinhaPrescricaoImpressa>());
    for (int i = 0; i < grupos.size(); ++i)
        m_partes.push_back(parte(grupos[i], prescricao, paciente, quando, i + 1 == grupos.size()));
}

relatorio::Documento ImpressoPrescricao::gera()
{
    std::vector<relatorio::Relatorio *> cadeia;
    for (auto &p : m_partes) cadeia.push_back(p.get());
    return relatorio::gera(cadeia);
}

relatorio::DestinoImpressao DestinoDocumentoClinico(bool tela, const std::optional<QString> &impressora, int copias)
{
    relatorio::DestinoImpressao d;
    d.visualizar = tela;
    d.copias = copias;
    if (impressora && !impressora->isEmpty())
        d.impressora = *impressora;
    else
        d.escolherImpressora = !tela;
    return d;
}

}  // namespace velkor
