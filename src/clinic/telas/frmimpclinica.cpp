#include "clinic/telas/frmimpclinica.h"

#include "clinic/impressoclinica.h"
#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/report/destino.h"

#include <QDateTime>

#include <exception>

namespace velkor {

TFrmImpClinica::TFrmImpClinica(QWidget *owner, const QString &paciente, const SaidaDocumentoClinico &saida,
                               qint64 exame, qint64 prescricao, DocumentoImpresso documento)
{
    Q_UNUSED(exame);
    if (documento != DocumentoImpresso::Prescricao) return;
    try {
        const PrescricaoImpressa lida = LePrescricaoImpressa(Dm(), prescricao);
        if (!lida.achada) return;
        ImpressoPrescricao impresso(lida, paciente, QDateTime::currentDateTime());
        emitiu = relatorio::EmiteDocumento(impresso.gera(),
                                           DestinoDocumentoClinico(saida.tela, saida.impressora, saida.copias), owner);
    } catch (const std::exception &e) {
        Mensagem(QString::fromUtf8(e.what()), MsgErro);
    }
}

}  // namespace velkor
