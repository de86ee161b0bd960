#include "core/report/dados.h"

#include <QSqlRecord>

namespace velkor::relatorio {

Registro::Registro(const QStringList &campos)
{
    auto indice = std::make_shared<Indice>();
    indice->campos = campos;
    for (int i = 0; i < campos.size(); ++i) indice->posicao.insert(campos[i].toUpper(), i);
    m_indice = std::move(indice);
}

QVariant Registro::valor(const QString &campo) const
{
    const int i = m_indice->posicao.value(campo.toUpper(), -1);
    return i >= 0 && i < m_valores.size() ? m_valores[i] : QVariant();
}

bool Registro::temCampo(const QString &campo) const { return m_indice->posicao.contains(campo.toUpper()); }

DadosConsulta::DadosConsulta(QSqlQuery consulta) : m_consulta(std::move(consulta))
{
    QStringList campos;
    const QSqlRecord rec = m_consulta.record();
    for (int i = 0; i < rec.count(); ++i) campos << rec.fieldName(i);
    m_modelo = Registro(campos);
}

bool DadosConsulta::proximo(Registro &r)
{
    // The caller may have stepped onto the first row already (to test for rows).
    if (m_primeiro) {
        m_primeiro = false;
        if (!m_consulta.isValid() && !m_consulta.next()) return false;
    } else if (!m_consulta.next()) {
        return false;
    }
    r = m_modelo;
    QVariantList v;
    const int n = int(m_modelo.campos().size());
    v.reserve(n);
    for (int i = 0; i < n; ++i) v << m_consulta.value(i);
    r.defineValores(std::move(v));
    return true;
}

void DadosConsulta::reinicia()
{
    // A forward-only query cannot seek back: run it again.
    if (m_consulta.isForwardOnly() || !m_consulta.first()) m_consulta.exec();
    m_primeiro = true;
}

DadosMemoria::DadosMemoria(QStringList campos, std::vector<QVariantList> linhas)
    : m_modelo(campos), m_linhas(std::move(linhas))
{
}

bool DadosMemoria::proximo(Registro &r)
{
    if (m_posicao >= m_linhas.size()) return false;
    r = m_modelo;
    r.defineValores(m_linhas[m_posicao++]);
    return true;
}

}  // namespace velkor::relatorio
