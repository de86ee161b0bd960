#include "services/telas/entradaparcelas.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/vinculos.h"

#include <QEvent>
#include <QLabel>

namespace velkor {

EntradaParcelas::EntradaParcelas(TZNStg *grade, TData *vencimento, TZNEdit *valor, QLabel *soma, Textos textos)
    : m_grade(grade), m_vencimento(vencimento), m_valor(valor), m_soma(soma), m_textos(std::move(textos))
{
    // The line adds to the grid when its button says so: the record's save
    // neither checks it nor waits on it.
    DefineEntradaDeLinha(m_vencimento);
    DefineEntradaDeLinha(m_valor);
    mostra();
}

void EntradaParcelas::define(const QList<LinhaParcela> &linhas)
{
    m_linhas = linhas;
    mostra();
}

void EntradaParcelas::propoeValor(std::optional<Money> total) const
{
    // A value the field refused is back for correction, not replaced. Lines
    // that already reach the total (the discount raised past them) leave
    // nothing to propose: the field keeps its 0,00, never a negative amount
    // it would refuse.
    const auto valor = LeValor(m_valor);
    if (!total || !valor || !valor->isZero()) return;
    const Money falta = *total - SomaParcelas(m_linhas);
    if (falta > Money()) m_valor->setText(falta.toBr());
}

namespace {
// Runs `aoEntrar` whenever its field takes the focus; it lives as long as the field.
class AoEntrarNoCampo : public QObject {
public:
    AoEntrarNoCampo(QWidget *campo, std::function<void()> aoEntrar) : QObject(campo), m_aoEntrar(std::move(aoEntrar))
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) m_aoEntrar();
        return false;
    }

private:
    std::function<void()> m_aoEntrar;
};
}  // namespace

void EntradaParcelas::propoeAoEntrar(std::function<std::optional<Money>()> total)
{
    new AoEntrarNoCampo(m_valor, [this, total = std::move(total)] { propoeValor(total()); });
}

void EntradaParcelas::inclui()
{
    if (!ConfereValor(m_valor) || !ConfereValor(m_vencimento)) return;
    const Money valor = LeValorConferido(m_valor);
    const QDate vencimento = m_vencimento->data();
    if (valor <= Money() || !vencimento.isValid()) return;
    m_linhas << LinhaParcela{vencimento, valor};
    mostra();
    m_valor->setText(QStringLiteral("0,00"));
    m_vencimento->clear();
    m_valor->setFocus();
}

void EntradaParcelas::exclui()
{
    const int linha = m_grade->currentRow();
    if (linha < 0 || linha >= m_linhas.size()) {
        Mensagem(m_textos.selecione, MsgInformacao);
        return;
    }
    if (!Pergunta(m_textos.pergunta)) return;
    m_linhas.removeAt(linha);
    mostra();
}

void EntradaParcelas::mostra()
{
    m_grade->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        m_grade->setItem(i, 0, CelulaGrade(formataData(m_linhas[i].vencimento)));
        m_grade->setItem(i, 1, CelulaGrade(m_linhas[i].valor.toBr(), true));
    }
    m_soma->setText(m_textos.soma + SomaParcelas(m_linhas).toBr());
}

}  // namespace velkor
