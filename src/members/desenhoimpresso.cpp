/*
 * Turns query rows into report data, formats dates and money for print, and builds roll slips by
 * stacking labels downwards from a running height.
 */
#include "members/desenhoimpresso.h"

#include "core/base/locale.h"
#include "core/base/money.h"
#include "core/base/sessao.h"

namespace velkor::impresso {

using namespace relatorio;

std::shared_ptr<DadosMemoria> DadosDasLinhas(const Linhas &l)
{
    std::vector<QVariantList> linhas(l.valores.begin(), l.valores.end());
    return std::make_shared<DadosMemoria>(l.campos, std::move(linhas));
}

QString DataPorExtenso(const QDate &d, bool zeroAEsquerda)
{
    return QStringLiteral("%1 de %2 de %3")
        .arg(zeroAEsquerda ? d.toString(QStringLiteral("dd")) : QString::number(d.day()), ptBR().monthName(d.month()),
             QString::number(d.year()));
}

QString ValorBr(const QVariant &v) { return Money::fromVariant(v).toBr(); }

Bobina::Bobina(Relatorio &r, const QString &nome, double altura, double passo) : m_t(r.titulo), m_passo(passo)
{
    r.nome = nome;
    r.papel = Papel::personalizado(80, altura, 3);
    // Depends on the paper set just above; every label of the slip takes this width.
    m_largura = r.papel.larguraUtil();
}

// The height advances by the fixed step, not by the label's real height: with a step of 4, lines
// start at 0, 4 and 8 even when a long text makes one grow.
void Bobina::linha(const QString &texto, const Fonte &f)
{
    Controle &c = m_t.rotulo(0, m_y, m_largura, 4, texto);
    c.fonte = f;
    c.cresce = true;
    m_y += m_passo;
}

void Bobina::empresa(const QString &antesDaCidade)
{
    const TInfoEmp &emp = sessao().InfoEmp;
    linha(emp.Emp_Razao, FonteValor);
    linha(emp.Emp_Logradouro);
    linha(emp.Emp_Cep + antesDaCidade + emp.Emp_CidadeUF);
    linha(emp.Emp_Fone);
    m_y += 2;
}

}  // namespace velkor::impresso
