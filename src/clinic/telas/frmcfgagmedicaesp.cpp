/*
 * Shows and saves a doctor's weekly hours for one speciality. The constructor builds six weekday
 * boxes of four hour fields each, keeps the fields in m_horas, and fills them if a configuration
 * is already stored. Saving checks the fields, gathers them into an AgendaSemanal through le(),
 * and closes the dialog only on success. Weekdays count from 1 in the interface and from 0 in the
 * arrays, so each access subtracts one.
 */
#include "clinic/telas/frmcfgagmedicaesp.h"

#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/aparencia.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The edits of each weekday: morning start, break start, break end, end.
constexpr const char *NomesHorasAgenda[AgendaSemanal::Dias][AgendaSemanal::Marcos] = {
    {"edSegHinicial", "edSegIInicial", "edSegIFinal", "edSegHFinal"},
    {"edTerHInicial", "edTerIInicial", "edTerIFinal", "edTerHFinal"},
    {"edQuaHrInicial", "edQuaIIncial", "edQuaIFinal", "edQuaHrFinal"},
    {"edQuiHrInicial", "edQuiInicial", "edQuiIFinal", "edQuiHrFinal"},
    {"edSexHrInicial", "edSexIInicial", "edSexIFinal", "edSexHrFinal"},
    {"edSabHrInicial", "edSabIInicial", "edSabIFinal", "edSabHrFinal"},
};

// Indexed by the same position as the columns of the table above and the values of MarcoDia; the
// three orders must stay equal.
constexpr const char *NomesMarcos[AgendaSemanal::Marcos] = {"início", "início do intervalo", "fim do intervalo",
                                                           "fim"};

QLabel *as(QWidget *pai) { return new QLabel(QStringLiteral("ás"), pai); }
}  // namespace

TFrmCfgAgMedicaEsp::TFrmCfgAgMedicaEsp(QWidget *pformulario, int pEspCodigo, int pColCodigo)
    : TFrmAuxPadrao(pformulario), iEspCodigo(pEspCodigo), iColCodigo(pColCodigo)
{
    setObjectName(QStringLiteral("FrmCfgAgMedicaEsp"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(560, 430);
    auto *raiz = new QVBoxLayout(corpo);
    raiz->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Configuração da agenda para a especialidade")));

    auto *topo = new QHBoxLayout;
    edIntervalo = CriaEditNumero(corpo, QStringLiteral("edIntervalo"), 3);
    // This zero remains when no stored configuration is found.
    edIntervalo->setText(QStringLiteral("0"));
    edIntervalo->setFixedWidth(50);
    pmt7 = CriaCaixa(corpo, QStringLiteral("pmt7"), QStringLiteral("Especialista"));
    topo->addWidget(CriaRotulo(corpo, QStringLiteral("Intervalo"), edIntervalo, false));
    topo->addWidget(edIntervalo);
    topo->addWidget(new QLabel(QStringLiteral("Minutos de intervalo entre as consultas"), corpo));
    topo->addStretch();
    topo->addWidget(pmt7);
    raiz->addLayout(topo);

    auto *dias = new QGridLayout;
    for (int dia = 1; dia <= AgendaSemanal::Dias; ++dia) {
        auto *gb = new QGroupBox(AgendaSemanal::NomeDia(dia), corpo);
        auto *linha = new QHBoxLayout(gb);
        auto &horas = m_horas.at(std::size_t(dia - 1));
        for (int m = 0; m < AgendaSemanal::Marcos; ++m) {
            // The field names follow no single pattern (edSegHinicial, edQuaIIncial,
            // edQuiInicial), so they are taken from the table and cannot be composed from the
            // weekday.
            TZNHora *h = CriaHora(gb, QString::fromLatin1(NomesHorasAgenda[dia - 1][m]));
            // No caption of its own: a refused hour is named by its weekday and place.
            h->setAccessibleName(AgendaSemanal::NomeDia(dia) + QStringLiteral(" - ") + QString::fromUtf8(NomesMarcos[m]));
            h->setFixedWidth(60);
            horas.at(std::size_t(m)) = h;
        }
        // The four fields read as two working stretches, start to break start and break end to
        // end, with the gap between them standing for the break.
        linha->addWidget(horas[0]);
        linha->addWidget(as(gb));
        linha->addWidget(horas[1]);
        linha->addSpacing(16);
        linha->addWidget(horas[2]);
        linha->addWidget(as(gb));
        linha->addWidget(horas[3]);
        linha->addStretch();
        gbDias.at(std::size_t(dia - 1)) = gb;
        // Two boxes to a row: day 1 goes to row 0, column 0, day 2 to row 0, column 1, and day 6
        // to row 2, column 1.
        dias->addWidget(gb, (dia - 1) / 2, (dia - 1) % 2);
    }
    raiz->addLayout(dias);
    raiz->addStretch();

    btGravar->setToolTip(QStringLiteral("Confirmar informações da agenda."));
    DefineDicas(Dicas::Cadastro);
    connect(btGravar, &QPushButton::clicked, this, [this] { btGravarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last because mostra writes to the fields built above. Without a stored configuration
    // the hours stay as created.
    if (const auto lida = LeConfiguracaoAgenda(Dm(), iColCodigo, iEspCodigo)) mostra(*lida);
}

TZNHora *TFrmCfgAgMedicaEsp::edHora(int dia, MarcoDia marco) const
{
    // at() checks the range: day 0 wraps to a huge index and throws std::out_of_range, as does a
    // day past the last.
    return m_horas.at(std::size_t(dia - 1)).at(std::size_t(marco));
}

void TFrmCfgAgMedicaEsp::mostra(const AgendaSemanal &agenda)
{
    edIntervalo->setText(QString::number(agenda.intervalo));
    pmt7->setChecked(agenda.especialista);
    // The cast relies on MarcoDia numbering its values from 0 in the order start, break start,
    // break end, end.
    for (int dia = 1; dia <= AgendaSemanal::Dias; ++dia)
        for (int m = 0; m < AgendaSemanal::Marcos; ++m) edHora(dia, MarcoDia(m))->setText(agenda.hora(dia, MarcoDia(m)));
}

AgendaSemanal TFrmCfgAgMedicaEsp::le() const
{
    AgendaSemanal a;
    // An empty or non-numeric interval becomes 0, since toInt returns 0 on failure.
    a.intervalo = edIntervalo->text().trimmed().toInt();
    a.especialista = pmt7->isChecked();
    for (int dia = 1; dia <= AgendaSemanal::Dias; ++dia)
        for (int m = 0; m < AgendaSemanal::Marcos; ++m)
            a.defineHora(dia, MarcoDia(m), edHora(dia, MarcoDia(m))->displayText());
    return a;
}

// The check must precede le(), which copies the field texts without judging them. Apresenta's
// result decides whether the dialog closes.
void TFrmCfgAgMedicaEsp::btGravarClick()
{
    // An hour its field refuses is named before the week is judged.
    if (!ConfereValores(this)) return;
    // Refused or failed: what was typed stays for the user to mend or save again.
    if (Apresenta(GravaConfiguracaoAgenda(Dm(), iColCodigo, iEspCodigo, le()), this)) accept();
}

}  // namespace velkor
