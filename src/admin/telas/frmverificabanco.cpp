/*
 * Process dialog that runs the database check, or its correction, and shows the resulting text in
 * a read-only box. The base form supplies the start question and the progress object.
 */
#include "admin/telas/frmverificabanco.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/custodia/verificacaobanco.h"
#include "core/forms/apresenta.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velkor {

TFrmVerificaBanco::TFrmVerificaBanco(QWidget *owner)
    : TFrmProcessoPadrao(owner, QStringLiteral("Verificação do banco de dados"), QStringLiteral("Aguardando inicio"))
{
    setObjectName(QStringLiteral("FrmVerificaBanco"));
    setWindowTitle(constantes::TituloSistema);
    resize(620, 420);
    perguntaInicio = QStringLiteral("A verificação fecha e reabre a conexão com o banco de dados e pode demorar vários "
                                    "minutos. Deseja prosseguir ?");
    mmResultado = new QPlainTextEdit(this);
    mmResultado->setObjectName(QStringLiteral("mmResultado"));
    mmResultado->setReadOnly(true);
    AdicionaControle(mmResultado, 1);
}

void TFrmVerificaBanco::Executa(const Progresso &progresso)
{
    // The rule is called with corrigir false to check and true to mend. Each call replaces the
    // box's text, so the last report is the one left showing.
    ExecutaRegra(
        [&](bool corrigir) {
            const Desfecho d = corrigir ? CorrecaoDoBanco(Dm(), progresso) : VerificacaoDoBanco(Dm(), progresso);
            mmResultado->setPlainText(d.texto);
            return d;
        },
        this);
}

}  // namespace velkor
