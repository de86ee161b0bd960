/*
 * Holds report rows in memory and hands them out one by one, with values found by field name. The
 * rows of one DadosMemoria share a single name index.
 */
#include "core/report/dados.h"

#include "core/database/linhas.h"

namespace velkor::relatorio {

Registro::Registro(const QStringList &campos)
{
    auto indice = std::make_shared<Indice>();
    indice->campos = campos;
    // A repeated field name resolves to its last column, since insert replaces the earlier
    // position.
    for (int i = 0; i < campos.size(); ++i) indice->posicao.insert(campos[i].toUpper(), i);
    m_indice = std::move(indice);
}

QVariant Registro::valor(const QString &campo) const
{
    // Names are mostly written upper-case already: look them up as they
    // come before building the upper-case copy.
    int i = m_indice->posicao.value(campo, -1);
    if (i < 0) i = m_indice->posicao.value(campo.toUpper(), -1);
    // A row shorter than the field list yields an invalid QVariant, just as an unknown name does.
    return i >= 0 && i < m_valores.size() ? m_valores[i] : QVariant();
}

bool Registro::temCampo(const QString &campo) const { return m_indice->posicao.contains(campo.toUpper()); }

DadosMemoria::DadosMemoria(QStringList campos, std::vector<QVariantList> linhas)
    : m_modelo(campos), m_linhas(std::move(linhas))
{
}

bool DadosMemoria::proximo(Registro &r)
{
    if (m_posicao >= m_linhas.size()) return false;
    // Copying the model shares its index by pointer, so no row rebuilds it.
    r = m_modelo;
    r.defineValores(m_linhas[m_posicao++]);
    return true;
}

std::shared_ptr<DadosMemoria> DadosDasLinhas(const Linhas &linhas)
{
    return std::make_shared<DadosMemoria>(linhas.campos,
                                          std::vector<QVariantList>(linhas.valores.begin(), linhas.valores.end()));
}

}  // namespace velkor::relatorio
