/*
 * Fills picture and text controls from stored bytes, the configuration row and the session's user,
 * decoding a picture completely before the control is touched.
 */
#include "core/report/figuras.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/base/sessao.h"

namespace velkor::relatorio {

bool CarregaImagemRelatorio(Controle &figura, const QByteArray &bytes)
{
    if (bytes.isEmpty()) return false;
    QImage img = QImage::fromData(bytes);
    if (img.isNull()) return false;
    figura.imagem = std::move(img);
    return true;
}

bool CarregaLogo(Controle &figura, TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral("select cfg_logo from config"));
    // The && keeps value(0) from being read when ProximaLinha returns false.
    return ProximaLinha(dm, q) && CarregaImagemRelatorio(figura, q.value(0).toByteArray());
}

void CarregaAssinaturaMedico(Controle &nome, Controle &crm)
{
    const auto &u = sessao().InfoUsuario;
    nome.texto = u.Usr_nomeCompleto;
    crm.texto = QStringLiteral("CRM ") + u.Usr_crm;
}

}  // namespace velkor::relatorio
