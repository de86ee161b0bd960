/*
 * Offers one check box per company maintenance item and runs the ticked ones in list order. Each
 * run adds its trace to the log box, and a single summary closes the process.
 */
#include "admin/telas/frmmanutencaoempresa.h"

#include "admin/manutencao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace velkor {

TFrmManutencaoEmpresa::TFrmManutencaoEmpresa(QWidget *owner)
    : TFrmProcessoPadrao(owner, QStringLiteral("Manutenção das empresas"), QStringLiteral("Preparando. . ."))
{
    setObjectName(QStringLiteral("FrmManutencaoEmpresa"));
    setWindowTitle(constantes::TituloSistema);
    resize(609, 480);
    perguntaInicio = QStringLiteral("Confirma início da manutenção do BD ?");
    AdicionaControle(new QLabel(QStringLiteral("Essa atualização pode demorar vários minutos . . ."), corpo));
    for (const auto &item : ItensManutencaoEmpresa()) {
        auto *cb = new QCheckBox(item.rotulo, corpo);
        // The position in cbCorrecoes is the link to the item: Executa pairs box i with item i, so
        // both must keep the same order.
        cbCorrecoes.push_back(cb);
        AdicionaControle(cb);
    }
    mmRastro = new QPlainTextEdit(corpo);
    mmRastro->setObjectName(QStringLiteral("mmRastro"));
    mmRastro->setReadOnly(true);
    AdicionaControle(mmRastro, 1);
    // These are second names for the base dialog's own labels, not new widgets.
    lbFase = lbStatus;
    lbFase->setObjectName(QStringLiteral("lbFase"));
    lbProgresso = lbPasso;
    lbProgresso->setObjectName(QStringLiteral("lbProgresso"));
    lbProgresso->setText(QStringLiteral("Preparando. . ."));
    lbProgresso->show();
}

void TFrmManutencaoEmpresa::Executa(const Progresso &progresso)
{
    const auto &itens = ItensManutencaoEmpresa();
    std::vector<ResultadoItemManutencao> resultados;
    for (int i = 0; i < int(itens.size()); ++i) {
        if (!cbCorrecoes[i]->isChecked()) continue;
        ResultadoManutencao r = ExecutaCorrecao(Dm(), itens[i].correcao, itens[i].modo, progresso);
        for (const QString &linha : r.rastro) mmRastro->appendPlainText(linha);
        mmRastro->appendPlainText(itens[i].rotulo + QStringLiteral(": ") + r.mensagem);
        // Moved only after the trace and message have been logged, since r is emptied here. A
        // failed item does not stop the following ones.
        resultados.push_back({itens[i].rotulo, std::move(r)});
    }
    // One failed item turns the summary into an alert. With nothing ticked the list is empty and
    // it stays informative.
    bool tudoCerto = true;
    for (const auto &r : resultados) tudoCerto = tudoCerto && r.resultado.ok;
    Mensagem(ResumoManutencaoEmpresa(resultados), tudoCerto ? MsgInformacao : MsgAlerta);
}

}  // namespace velkor
