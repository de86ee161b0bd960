/*
 * Edits a doctor's blocked period on top of the generic record form. The constructor inserts its
 * own fields into the inherited tab and binds each to a member of Compromisso in m_vinculos. Those
 * bindings then serve both directions: Carrega shows the record through them, and Grava reads the
 * altered fields over the copy kept in m_lido.
 */
#include "clinic/telas/frmcompromisso.h"

#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"

#include <QFormLayout>
#include <QLabel>
#include <QToolButton>

#include <tuple>

namespace velkor {

namespace {
// Staff whose flags make them doctors, in the lookup and its F2 list.
constexpr int ConsultaColaborador = 5;
}  // namespace

TFrmCadCompromisso::TFrmCadCompromisso(QWidget *owner)
    : TFrmCadRegistro(owner, Registro(QStringLiteral("Compromisso")))
{
    QWidget *geral = aba(QStringLiteral("&1 - Informações gerais"));
    // The inherited tab must have a QFormLayout: with another layout the cast gives null and the
    // insertions below would fail.
    auto *form = qobject_cast<QFormLayout *>(geral->layout());
    edColaborador = new TCampoConsulta(geral, QStringLiteral("edColaborador"), QStringLiteral("ColaboradorMedico"),
                                       ConsultaColaborador);
    edColaborador->btConsulta->setToolTip(QStringLiteral("Consulta colaborador."));
    edDataInicial = CriaData(geral, QStringLiteral("edDataInicial"));
    edDataFinal = CriaData(geral, QStringLiteral("edDataFinal"));
    edHoraInicial = CriaHora(geral, QStringLiteral("edHoraInicial"));
    edHoraFinal = CriaHora(geral, QStringLiteral("edHoraFinal"));
    // Between the code and the description, every one mandatory.
    int linha = 1;
    // Rows go in at 1 to 5, from Colaborador to Hora Final, so what stood at row 1 ends at row 6.
    // The third value is the widget the caption focuses, which for the lookup is its inner code
    // edit.
    for (const auto &[rotulo, campo, foco] :
         {std::tuple<QString, QWidget *, QWidget *>{QStringLiteral("Colaborador"), edColaborador, edColaborador->edCodigo},
          {QStringLiteral("Data Inicial"), edDataInicial, edDataInicial},
          {QStringLiteral("Data Final"), edDataFinal, edDataFinal},
          {QStringLiteral("Hora Inicial"), edHoraInicial, edHoraInicial},
          {QStringLiteral("Hora Final"), edHoraFinal, edHoraFinal}})
        form->insertRow(linha++, CriaRotulo(geral, rotulo, foco), campo);

    // The lookup needs a pair of functions because its value sits in an inner edit: a stored "12"
    // is set as the number 12 and read back as trimmed text.
    m_vinculos.liga(
        edColaborador, [this](const Compromisso &c) { edColaborador->defineCodigo(c.colaborador.toLongLong()); },
        [this](Compromisso &c) { c.colaborador = edColaborador->edCodigo->text().trimmed(); });
    m_vinculos.liga(edDataInicial, &Compromisso::dataInicial);
    m_vinculos.liga(edDataFinal, &Compromisso::dataFinal);
    m_vinculos.liga(edHoraInicial, &Compromisso::horaInicial);
    m_vinculos.liga(edHoraFinal, &Compromisso::horaFinal);
    m_vinculos.liga(edDescricao, &Compromisso::descricao);
}

void TFrmCadCompromisso::Carrega()
{
    const auto c = LeCompromisso(Dm(), codigo());
    if (!c) return;
    edCodigo->setText(QString::number(codigo()));
    // The copy is kept before anything is edited, so Grava can return members the user left alone.
    m_lido = *c;
    m_vinculos.mostra(*c);
}

Desfecho TFrmCadCompromisso::Grava()
{
    Compromisso c = m_lido;
    m_vinculos.le(c, alterados());
    qint64 chave = codigo();
    const Desfecho d = GravaCompromisso(Dm(), modo(), chave, c);
    if (d.ok()) {
        // chave is read back after a successful save, so a code set by GravaCompromisso reaches
        // the form and its field.
        DefineCodigo(chave);
        edCodigo->setText(QString::number(chave));
    }
    return d;
}

void TFrmCadCompromisso::Prepara() { edColaborador->edCodigo->setFocus(); }

}  // namespace velkor
