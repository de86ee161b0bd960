/*
 * Lays out a patient's stored record text for printing on A4. One overload takes text already in
 * hand and builds the report; the other reads the text from the database by its code and passes it
 * to the first, so both give the same layout. The heading, clock and patient lines sit in the
 * title band, and the text is one data row shown through the detail band.
 */
#include "clinic/impressoprontuario.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/report/fontes.h"

#include <QSqlQuery>

namespace velkor {

using relatorio::Banda;
using relatorio::px;
using relatorio::Tahoma;

std::unique_ptr<relatorio::Relatorio> RelatorioProntuario(const QByteArray &ficha, const CabecalhoProntuario &cabecalho,
                                                          const QDateTime &agora)
{
    auto r = std::make_unique<relatorio::Relatorio>();
    r->nome = QStringLiteral("Prontuário");
    r->papel = relatorio::Papel::A4();
    const double largura = r->papel.larguraUtil();

    Banda &t = r->titulo;
    t.altura = px(112);
    relatorio::Controle &titulo = t.rotulo(0, px(4), largura, px(24), QStringLiteral("P R O N T U Á R I O "));
    titulo.fonte = Tahoma(14, true);
    titulo.alinhamento = Qt::AlignHCenter;
    relatorio::Controle &hora = t.rotulo(largura - px(120), 0, px(120), px(16), agora.toString(QStringLiteral("HH:mm")));
    relatorio::Controle &data =
        t.rotulo(largura - px(120), px(16), px(120), px(16), agora.toString(QStringLiteral("dd/MM/yyyy")));
    for (relatorio::Controle *c : {&hora, &data}) {
        c->fonte = Tahoma(9, true);
        c->alinhamento = Qt::AlignRight;
    }
    const std::pair<const char *, QString> linhas[] = {{"Paciente....:", cabecalho.paciente},
                                                       {"Endereço...:", cabecalho.endereco},
                                                       {"Cidade.......:", cabecalho.cidade}};
    // Rows start at 42 and step by 20, so the three fall at 42, 62 and 82; the last ends at 100,
    // just above the rule at 106. A fourth row would cross it unless the band and the rule move
    // down.
    double topo = px(42);
    for (const auto &[legenda, valor] : linhas) {
        t.rotulo(0, topo, px(90), px(18), QString::fromUtf8(legenda)).fonte = Tahoma(9, true);
        t.rotulo(px(92), topo, largura - px(92), px(18), valor).fonte = Tahoma(9, false);
        topo += px(20);
    }
    t.linha(0, px(106), largura, px(106));

    Banda &d = r->detalhe;
    d.altura = px(12);
    // The control finds its text by this name, which has to stay the same as the column name given
    // to the data set below.
    relatorio::Controle &texto = d.textoRico(0, px(6), largura, px(6), QStringLiteral("PRO_FICHA"));
    texto.fonte.familia = QStringLiteral("Courier New");
    texto.fonte.tamanho = 11;
    r->dados = std::make_shared<relatorio::DadosMemoria>(QStringList{QStringLiteral("PRO_FICHA")},
                                                         std::vector<QVariantList>{{ficha}});
    return r;
}

std::unique_ptr<relatorio::Relatorio> RelatorioProntuario(TDm &dm, qint64 proCodigo, const CabecalhoProntuario &cabecalho,
                                                          const QDateTime &agora)
{
    QSqlQuery q = dm.executa(QStringLiteral("select pro_ficha from prontuario where pro_codigo = ?"), {proCodigo});
    // With no such record, or a null text, the report is still built, with its heading and an
    // empty body.
    const QByteArray ficha = ProximaLinha(dm, q) ? q.value(0).toByteArray() : QByteArray();
    return RelatorioProntuario(ficha, cabecalho, agora);
}

}  // namespace velkor
