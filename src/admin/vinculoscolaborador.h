#pragma once
// The five lists that link a staff member to accounts, suppliers, chart
// accounts, cost centres and (doctors) specialities. The editor keeps each
// list while it is open; the save writes the net difference between the rows
// loaded and the rows left, so a code removed and added again stays linked.

#include "core/base/desfecho.h"

#include <QString>

#include <vector>

namespace velkor {

class TDm;

enum class TipoVinculo { Conta, Fornecedor, PlanoConta, CentroCusto, Especialidade };

// The texts a list shows.
struct TextosVinculo {
    QString repetido;   // the code is already in the list
    QString pergunta;   // before removing a row
    QString selecione;  // Delete without a focused grid
};
TextosVinculo TextosDoVinculo(TipoVinculo tipo);

struct ItemVinculo {
    int codigo = 0;
    QString descricao;
    bool novo = false;  // the "I" marker: added since the editor opened
};

class ListaVinculo {
public:
    explicit ListaVinculo(TipoVinculo tipo) : m_tipo(tipo) {}

    TipoVinculo tipo() const { return m_tipo; }
    // The rows as loaded from the database; they are what the save compares with.
    void carrega(std::vector<ItemVinculo> itens);
    bool existe(int codigo) const;
    // Appends a new row; false (nothing changes) when the code is already listed.
    bool inclui(int codigo, const QString &descricao);
    // Removes a row by position; an index out of range does nothing.
    void remove(int indice);

    const std::vector<ItemVinculo> &itens() const { return m_itens; }
    // Codes listed now that were not loaded, and loaded codes no longer listed.
    std::vector<int> aInserir() const;
    std::vector<int> aExcluir() const;
    const std::vector<int> &carregados() const { return m_carregados; }

private:
    TipoVinculo m_tipo;
    std::vector<int> m_carregados;
    std::vector<ItemVinculo> m_itens;
};

// The staff member's rows of one list, in the database's order.
std::vector<ItemVinculo> CarregaVinculos(TDm &dm, TipoVinculo tipo, int colCodigo);

// In the caller's transaction: links what came, unlinks what left (for a
// speciality also the doctor's agenda set-up of it), since the list was
// loaded (GravaCodigosLigados): another desk's links stay. Not written to
// logsql.
Desfecho GravaVinculos(TDm &dm, int colCodigo, const ListaVinculo &lista);

}  // namespace velkor
