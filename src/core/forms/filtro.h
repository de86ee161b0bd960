#pragma once
// The custom filter of the member list, built element by element (field,
// condition, content) joined by operators. It keeps the readable text and
// the condition with "?" placeholders and the values they bind: typed
// contents never become SQL text.

#include "core/base/sessao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace velkor {

struct CampoFiltro {
    QString rotulo;
    QString campo;
    int tag = 0;  // 1 number, 2 text, 3 date
};
// The member columns offered, in the list's order.
const QList<CampoFiltro> &CamposFiltro();
QStringList CondicoesFiltro();
QStringList OperadoresFiltro();

QString MensagemExpressaoIncompleta();

class ConstrutorFiltro {
public:
    // Each step returns the message to show when it is refused (nothing changes
    // then), or an empty text.
    QString escolheCampo(int indice);
    QString escolheCondicao(int indice);
    QString informaConteudo(const QString &conteudo);
    // 0 "Fim ", 1 "E", 2 "Ou", 3 "(", 4 ")".
    void escolheOperador(int indice);
    // The operator list's selection (-1 none).
    int operadorSelecionado() const { return m_operador; }
    void defineOperadorSelecionado(int indice) { m_operador = indice; }
    // OK: refused while an element waits, the operator is not "Fim " or the
    // parentheses do not pair.
    QString confirma() const;
    void limpa();

    bool aguardandoCondicao() const { return m_campo >= 0 && m_condicao < 0; }
    bool aguardandoConteudo() const { return m_condicao >= 0; }
    int elementos() const { return m_elementos; }

    QString textoSql() const { return m_sql; }
    QString textoLegivel() const { return m_legivel; }
    QVariantList valores() const { return m_valores; }
    // " and (" + the condition + " )", the readable text and the values.
    TFiltroAdicional resultado() const;

private:
    QString m_sql;
    QString m_legivel;
    QVariantList m_valores;
    int m_campo = -1;
    int m_condicao = -1;
    int m_operador = -1;
    int m_elementos = 0;
    int m_abertos = 0;  // "(" not yet closed
    bool m_fechouSemAbrir = false;
};

}  // namespace velkor
