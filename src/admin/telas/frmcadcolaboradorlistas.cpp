// The staff editor's link tabs and goal tab.
#include "admin/telas/frmautenticacaousuario.h"
#include "admin/telas/frmcadcolaborador.h"
#include "admin/telas/gradescolaborador.h"
#include "core/components/zncompetencia.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/components/znstg.h"
#include "core/forms/vinculos.h"
#include "core/base/mensagem.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

QWidget *TFrmCadColaborador::criaAbaVinculo(AbaVinculo &aba, TipoVinculo tipo, int tipoF2, const QString &nomeEdit,
                                            const QString &nomeBotao, const QString &dica, const QString &busca)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *linha = new QWidget(w);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(criaCampoBusca(linha, aba.campo, nomeEdit, QString(), tipoF2, busca), 1);
    // Marks the lookup as a line entry: what it holds is only a candidate for the list until
    // IncluiVinculo runs.
    DefineEntradaDeLinha(aba.campo.campo);  // it adds to the list, the save never checks it
    aba.incluir = new QPushButton(QStringLiteral("+"), linha);
    aba.incluir->setObjectName(nomeBotao);
    aba.incluir->setToolTip(dica);
    // In a QDialog an auto-default button can be pressed by Enter typed in another field; this one
    // must answer only to its own click or key.
    aba.incluir->setAutoDefault(false);
    aba.incluir->setEnabled(false);
    h->addWidget(aba.incluir);
    l->addWidget(linha);
    aba.grade = new TZNStg(w);
    l->addWidget(aba.grade, 1);
    aba.lista = new GradeVinculo(aba.grade, tipo);
    aba.lista->ConfiguraGrade();
    // The handlers below run long after this call has returned, so they keep the address of aba.
    // The struct must live as long as the form and stay at the same address, as the form's own
    // AbaVinculo members do.
    AbaVinculo *a = &aba;
    connect(aba.incluir, &QPushButton::clicked, this, [this, a] { IncluiVinculo(*a); });
    // A code found enables the include and takes the focus there.
    connect(aba.campo.campo, &TCampoConsulta::conferido, this, [a](bool achou) {
        a->incluir->setEnabled(achou);
        if (achou) a->incluir->setFocus();
    });
    return w;
}

void TFrmCadColaborador::IncluiVinculo(AbaVinculo &aba)
{
    // Empty or non-numeric text gives 0 from toInt, and the test on the next line then skips
    // inclui altogether. With "12" the list is asked to take code 12 together with the description
    // on show.
    const int codigo = aba.campo.codigo->text().trimmed().toInt();
    const bool incluiu = codigo > 0 && aba.lista->inclui(codigo, aba.campo.descricao->text());
    // Specialities clear the edits also after a refusal; the other lists keep the typed code.
    if (!incluiu && aba.lista->lista().tipo() != TipoVinculo::Especialidade) {
        aba.campo.codigo->setFocus();
        return;
    }
    aba.campo.campo->limpa();
    // The button stays off until the lookup reports a found code again through conferido.
    aba.incluir->setEnabled(false);
    aba.campo.codigo->setFocus();
}

QWidget *TFrmCadColaborador::criaAbaMeta()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->addWidget(criaCampoBusca(w, edGrupoMeta, QStringLiteral("edGrupoMeta"), QStringLiteral("Grupo"), 25,
                                QStringLiteral("GrupoMeta")));
    // The entry widgets are created together and then kept in the form's fields, because the exit
    // handlers and btIncMetaClick read them from there.
    const EntradaMetas entrada = CriaEntradaMetas(w, l);
    edMetaMesAno = entrada.mesAno;
    edMetaValor = entrada.valor;
    btIncMeta = entrada.incluir;
    btIncMeta->setEnabled(false);
    stMeta = entrada.grade;
    l->addWidget(stMeta, 1);
    metas = new GradeMetas(stMeta);
    metas->ConfiguraGrade();
    AoSairDoCampo(edMetaMesAno, this, [this] { edMetaMesAnoExit(); });
    AoSairDoCampo(edMetaValor, this, [this] { edMetaValorExit(); });
    connect(btIncMeta, &QPushButton::clicked, this, &TFrmCadColaborador::btIncMetaClick);
    return w;
}

void TFrmCadColaborador::edMetaMesAnoExit()
{
    // The result is empty when there is nothing to compare; otherwise its sign tells the side.
    // With 2024 as the current year, a typed 2025 gives a positive value and the "maior" question,
    // and 2024 itself gives 0 and asks nothing.
    const auto comparacao = ComparaAnoMeta(edMetaMesAno->displayText(), QDate::currentDate().year());
    if (comparacao && *comparacao != 0) {
        const QString texto = *comparacao > 0 ? QStringLiteral("O ano da data é maior do que o ano atual, prossegue ?")
                                              : QStringLiteral("O ano da data é menor do que o ano atual, prossegue ?");
        // The user is authenticated only after answering yes, since a no already ends the test.
        if (!Pergunta(texto) || !AutenticaUsuario(this, true, false)) edMetaMesAno->setFocus();
    }
    HabilitaIncluirMeta();
}

void TFrmCadColaborador::edMetaValorExit() { HabilitaIncluirMeta(); }

// Both exit handlers end here, so month and value may be filled in either order. An unreadable
// value, zero or a negative one keeps the button off.
void TFrmCadColaborador::HabilitaIncluirMeta()
{
    const auto valor = LeValor(edMetaValor);
    const bool pode = MesAnoValido(edMetaMesAno->displayText()) && valor && *valor > Money{};
    btIncMeta->setEnabled(pode);
    if (pode) btIncMeta->setFocus();
}

void TFrmCadColaborador::btIncMetaClick()
{
    // A refused goal leaves the button enabled, so the same entry can be tried again.
    if (metas->incluiDaEntrada({edMetaMesAno, edMetaValor, btIncMeta, stMeta})) btIncMeta->setEnabled(false);
}

}  // namespace velkor
