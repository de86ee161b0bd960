/*
 * Shows one history entry of a member, or takes a new one and stores it. The mode given to the
 * constructor decides which: mode 1 fills date, time and user from the session and leaves title
 * and text open, while other modes copy the caller's strings and lock everything. Saving goes
 * through IncluiHistorico, and bConfirmou tells the caller whether a note was stored.
 */
#include "members/telas/frmdethistorico.h"

#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/components/criacampos.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "members/notasassociado.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace velkor {

// The five strings share one type, with hora before data and titulo last, so a swapped argument
// compiles and simply shows in the wrong field. In mode 1 they are ignored.
TFrmDetHistorico::TFrmDetHistorico(QWidget *owner, qint64 codAssoc, int modo, const QString &texto,
                                   const QString &hora, const QString &data, const QString &usuario,
                                   const QString &titulo)
    : TFrmAuxPadrao(owner), iCodAssoc(codAssoc)
{
    setObjectName(QStringLiteral("FrmDetHistorico"));
    setWindowTitle(QStringLiteral("ZN4 - Velkor"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    resize(640, 460);
    auto *g = new QGridLayout(corpo);
    g->addWidget(new QLabel(QStringLiteral("Detalhamento do histórico"), corpo), 0, 0, 1, 6);
    edData = CriaEdit(corpo, QStringLiteral("edData"));
    edHora = CriaEdit(corpo, QStringLiteral("edHora"));
    edUsuario = CriaEdit(corpo, QStringLiteral("edUsuario"));
    edTitulo = CriaEdit(corpo, QStringLiteral("edTitulo"), 400, true);
    edTexto = new TMemoFormatado(corpo);
    edTexto->setObjectName(QStringLiteral("edTexto"));
    edTexto->TextoMaiusculo = true;
    LinhaNaGrade(g, 1, {{QStringLiteral("Data"), edData}, {QStringLiteral("Hora"), edHora},
                        {QStringLiteral("Usuário"), edUsuario}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Título"), edTitulo, 5}});
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Texto"), edTexto, modo == 1), 3, 0, Qt::AlignTop);
    // Three label and field pairs on row 1 take six columns, so the memo starts at column 1 and
    // spans the remaining five.
    g->addWidget(edTexto, 3, 1, 1, 5);
    g->setRowStretch(3, 1);
    for (TZNEdit *e : {edData, edHora, edUsuario}) e->setReadOnly(true);
    btCancelar->setText(QStringLiteral("Sair"));
    connect(btGravar, &QPushButton::clicked, this, &TFrmDetHistorico::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        bConfirmou = false;
        reject();
    });
    if (modo == 1) {
        // Date, time and user are for display: btGravarClick passes on the member code, title and
        // text, not these fields.
        edData->setText(formataData(QDate::currentDate()));
        edHora->setText(HoraAtual());
        edUsuario->setText(UsuarioLog());
        edTitulo->setFocus();
    } else {
        edData->setText(data);
        edHora->setText(hora);
        edUsuario->setText(usuario);
        edTitulo->setText(titulo);
        edTexto->setPlainText(texto);
        edTitulo->setReadOnly(true);
        edTexto->setReadOnly(true);
        btGravar->hide();
    }
}

void TFrmDetHistorico::btGravarClick()
{
    // Disabled during the save so that a second click cannot store the same note twice.
    btGravar->setEnabled(false);
    const Desfecho d = IncluiHistorico(Dm(), iCodAssoc, edTitulo->text(), edTexto->toPlainText());
    btGravar->setEnabled(true);
    // a failure leaves the dialog open with what was typed
    if (Apresenta(d, this)) {
        bConfirmou = true;
        accept();
    }
}

}  // namespace velkor
