/*
 * Edits one procedure with its prices, shares and revenue accounts, and shows the parts that the
 * configured way of pricing uses. The constructor builds the fields and ties each to a database
 * column with `ligaColuna`; the base form's editing state then feeds `Grava`. `Prepara` picks what
 * is visible, marks the general account as mandatory or not, and sets the height. The hidden
 * fields still exist and stay tied to their columns.
 */
#include "clinic/telas/frmprocedimento.h"

#include "clinic/procedimentos.h"
#include "core/base/sessao.h"
#include "core/components/editnumerico.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/vinculos.h"
#include "core/shell/teclado.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace velkor {

namespace {
// Builds a lookup field for the chart of accounts. The object name comes as plain Latin-1 text,
// which lets the callers keep their names in simple tables.
TCampoConsulta *conta(QWidget *pai, const char *nome)
{
    auto *c = new TCampoConsulta(pai, QString::fromLatin1(nome), QStringLiteral("PlanoConta"), 2);
    c->btConsulta->setToolTip(QStringLiteral("Consulta plano de contas."));
    return c;
}

// Builds a money field with two decimals that starts at "0,00". It is returned as a plain
// `QWidget`, the type that the members and the tables in the constructor hold.
QWidget *valor(QWidget *pai, const char *nome)
{
    auto *e = new TeditNumerico(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->CasaDecimal = 2;
    e->MostraTexto = true;
    e->setText(QStringLiteral("0,00"));
    return e;
}
}  // namespace

TFrmCadProcedimento::TFrmCadProcedimento(QWidget *owner)
    : TFrmCadRegistro(owner, Registro(QStringLiteral("Procedimento")))
{
    QWidget *geral = aba(QStringLiteral("&1 - Informações gerais"));
    // The page must come with a form layout: the cast gives null for another kind, and the rows
    // below are added through it.
    auto *form = qobject_cast<QFormLayout *>(geral->layout());
    edPlanoContas = conta(geral, "edPlanoContas");
    lbPlanoContas = new QLabel(QStringLiteral("P.Contas"), geral);
    // The buddy is the code box inside the lookup field, so it is the part that takes the focus
    // from the caption.
    lbPlanoContas->setBuddy(edPlanoContas->edCodigo);
    form->addRow(lbPlanoContas, edPlanoContas);
    ligaColuna(QStringLiteral("plc_codigo"), edPlanoContas);

    // One group per kind of patient: a line for the clinician and one for the
    // specialist, each with price, share and revenue account.
    const auto grupo = [&](const QString &titulo, QWidget *&cli, QWidget *&esp, QWidget *&repCli, QWidget *&repEsp,
                           TCampoConsulta *&plcCli, TCampoConsulta *&plcEsp, const char *nomes[6],
                           const char *colunas[6]) {
        // The widget parameters are references to the form's members, and this is where those
        // members get their values. The group box becomes the parent of its fields.
        auto *g = new QGroupBox(titulo, geral);
        auto *grade = new QGridLayout(g);
        cli = valor(g, nomes[0]);
        esp = valor(g, nomes[1]);
        repCli = valor(g, nomes[2]);
        repEsp = valor(g, nomes[3]);
        plcCli = conta(g, nomes[4]);
        plcEsp = conta(g, nomes[5]);
        // Arranged as on the screen: one row per kind of doctor, with price, share and account
        // across. This isn't the order of `nomes` and `colunas`, which go kind by kind.
        QWidget *linhas[2][3] = {{cli, repCli, plcCli}, {esp, repEsp, plcEsp}};
        const QString rotulos[2] = {QStringLiteral("Clínico"), QStringLiteral("Especialista")};
        for (int l = 0; l < 2; ++l) {
            // Captions as buddies: a refused price names its field.
            auto *preco = new QLabel(rotulos[l], g);
            preco->setBuddy(linhas[l][0]);
            auto *repasse = new QLabel(QStringLiteral("Repasse"), g);
            repasse->setBuddy(linhas[l][1]);
            grade->addWidget(preco, l, 0);
            grade->addWidget(linhas[l][0], l, 1);
            grade->addWidget(repasse, l, 2);
            grade->addWidget(linhas[l][1], l, 3);
            grade->addWidget(new QLabel(QStringLiteral("Plc.Conta"), g), l, 4);
            grade->addWidget(linhas[l][2], l, 5);
        }
        // Must keep the order of `colunas`: clinician and specialist price, then their shares,
        // then their accounts. Index 2, for instance, ties the clinician's share to
        // "pto_vlrrepplacli" in the plan group. Two entries swapped would store one field's value
        // in another's column, with no error to show it.
        QWidget *controles[6] = {cli, esp, repCli, repEsp, plcCli, plcEsp};
        for (int i = 0; i < 6; ++i) ligaColuna(QString::fromLatin1(colunas[i]), controles[i]);
        form->addRow(g);
        return g;
    };
    // Entry i here and entry i of the columns below describe the same field, so the two lists
    // change together.
    const char *nomesPlano[6] = {"edVlrPlanoClinico", "edVlrPlanoEsp", "edVlrRepPlaCli",
                                 "edVlrRepPlaEsp",    "edPlcPlaCli",   "edPlcPlaEsp"};
    const char *colunasPlano[6] = {"pto_vlrplanocli",  "pto_vlrplanoesp", "pto_vlrrepplacli",
                                   "pto_vlrrepplaesp", "plc_planocli",    "plc_planoesp"};
    gbPlano = grupo(QStringLiteral("Consulta e repasse pelo Plano"), edVlrPlanoClinico, edVlrPlanoEsp,
                    edVlrRepPlaCli, edVlrRepPlaEsp, edPlcPlaCli, edPlcPlaEsp, nomesPlano, colunasPlano);
    gbPlano->setObjectName(QStringLiteral("gbPlano"));
    const char *nomesParticular[6] = {"edVlrPartClinico", "edVlrPartEsp", "edVlrRepPartCli",
                                      "edVlrRepPartEsp",  "edPlcParCli",  "edPlcParEsp"};
    const char *colunasParticular[6] = {"pto_vlrpartcli",   "pto_vlrpartesp", "pto_vlrrepparcli",
                                        "pto_vlrrepparesp", "plc_partcli",    "plc_partesp"};
    gbParticular = grupo(QStringLiteral("Consulta e repasse pelo Particular "), edVlrPartClinico, edVlrPartEsp,
                         edVlrRepPartCli, edVlrRepPartEsp, edPlcParCli, edPlcParEsp, nomesParticular,
                         colunasParticular);
    gbParticular->setObjectName(QStringLiteral("gbParticular"));
}

Desfecho TFrmCadProcedimento::Grava()
{
    // Starts as the form's current code and goes into the save, which can hand back another, as
    // for a new procedure.
    qint64 chave = codigo();
    // The save gets the edited values and the ones first read, plus the pricing mode that also
    // rules `Prepara`.
    const Desfecho d = GravaProcedimento(Dm(), modo(), chave, editados(), sessao().InfoCfg.Cfg_TpAgendamento,
                                         registro().tituloEditor, lidos());
    if (d.ok()) {
        // Done on success alone, so a refused save leaves the form's code and the one displayed as
        // they were.
        DefineCodigo(chave);
        edCodigo->setText(QString::number(chave));
    }
    return d;
}

void TFrmCadProcedimento::Prepara()
{
    // Priced by the matrix: its groups, no general account; priced by the
    // agreements: the general account alone, and it is mandatory.
    const int tipo = sessao().InfoCfg.Cfg_TpAgendamento;
    // Any other mode makes both tests false: groups and general account are then all shown, the
    // account isn't mandatory and the height stays.
    const bool matriz = tipo == static_cast<int>(PrecoAgendamento::Matriz);
    const bool convenio = tipo == static_cast<int>(PrecoAgendamento::Convenio);
    gbPlano->setVisible(!convenio);
    gbParticular->setVisible(!convenio);
    lbPlanoContas->setVisible(!matriz);
    edPlanoContas->setVisible(!matriz);
    // Written in both cases, so that the mark doesn't stay on when the account is optional.
    DefineTag(lbPlanoContas, convenio ? 1 : 0);
    // 440 pixels for the two groups, 190 for the account alone.
    resize(width(), matriz ? 440 : convenio ? 190 : height());
    // Comes last, so the base class prepares the form with the visibility and the mandatory mark
    // already settled.
    TFrmCadRegistro::Prepara();
}

}  // namespace velkor
