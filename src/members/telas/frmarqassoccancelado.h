#pragma once
// "Arquivo de associados cancelados": cancelled members found by date,
// district, city, contract, name or CPF; a contract is restored when its
// number is free; the result is printed or exported; a double click opens
// the member in the archive mode of the editor.

#include "core/forms/frmauxpadrao.h"

class QLineEdit;
class QPushButton;

namespace velkor {

class ModeloLista;
class TData;
class TZNCombo;
class TZNDBGrid;

class TFrmArqAssocCancelado : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmArqAssocCancelado(QWidget *owner);

    TData *edDtInicial, *edDtFinal;
    QLineEdit *edBairro, *edCidade, *edFiltro;
    TZNCombo *cbFiltro;
    QPushButton *btBuscar, *btRestaurar, *btImprimir, *btExportar;
    TZNDBGrid *dbgResultado;

    int linhas() const;
    bool localiza(qint64 codigo);
    QString valor(int linha, const QString &campo) const;

public slots:
    void btBuscarClick();
    void btRestaurarClick();
    void btImprimirClick();
    void btExportarClick();
    void dbgResultadoDblClick();

private:
    qint64 codigoAtual() const;
    ModeloLista *m_modelo;
};

}  // namespace velkor
